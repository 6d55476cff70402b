#pragma once
// "ETIART": article labels. The user picks the articles in one of seven
// modes (a manual grid of ten rows, criteria, documents, stock or the
// barcode reader), the columns per row and the start position on the
// sheet; the stock movement screen makes it by its registered name with a
// prepared label list. Conferma asks the criteria the mode needs, builds
// the mode's list and starts the print base's run.
// Bodies: QVETIART.cpp (the form, its fields and rows), QVETIART_selezione.cpp
// (Conferma, the criteria and the stock list), QVETIART_etichette.cpp (the
// label table etiart filled by the run), QVETIART_report.cpp (the label
// report: its own layout, the print order and what each line sets while it
// prints).
#include <QString>
#include <QStringList>
#include <memory>

#include "QVSTAMPA.h"
#include "ReportTypes.h"
#include "ZZLIBRERIE.h"
#include "tprogramma_etichette.h"

namespace vcl {
class TppDBPipeline;
class TRzButton;
class TRzCheckBox;
class TRzToolButton;
class TRzPanel;
} // namespace vcl
class trzcombobox_vx;
class trzdatetimeedit_vx;
class trzedit_vx;
class trznumericedit_vx;
class trzdbedit_vx;
class TMyQuery_vx;

class TETIART : public TSTAMPA, public tprogramma_etichette {
    Q_OBJECT
public:
    static constexpr int righe_manuali = 10;

    explicit TETIART(QWidget* owner = nullptr);
    ~TETIART() override;

    // Labels per work-table row (1 to 3).
    unsigned short colonne = 1;
    // The slot (1 to colonne) the next label fills, and the last line
    // number given in this run.
    unsigned short posizione = 1;
    int autoinc = 0;
    // The company's barcode kind, lower case ("code 128", "ean 13" ...).
    QString tipo_codice_barre;
    // Values a caller hands over in the program parameters.
    QString art_codice_passato, codice_barre_passato, tipo_barcode_passato, note_passato, cli_codice_passato;
    double quantita_passata = 0;
    double prezzo_costo = 0;
    // The display mask of the printed prices, from v_decimali.
    QString formato_display;
    // Fast manual entry: each row's code leaves for the next row.
    bool velocizzato = false;
    // The company's settings of the same names, read at show.
    QString codice_articolo_etiart, etichetta_extra;
    // The user's label list the document and stock modes read.
    QString tabella_ordinamento;

    // The article criteria (selezione_art_..., da_art_..., a_art_... and the
    // code lists) and the warehouse criterion; true once they were given in
    // this confirmation cycle, and whether their form was left with Esc.
    criteri_articoli criteri_art;
    bool art_escludi_obsoleti = true;
    bool art_eseguito = false, tasto_escape_art = false;
    criterio_selezione criterio_tma;
    bool tma_eseguito = false, tasto_escape_tma = false;

    trzedit_vx* v_tlv_codice = nullptr;
    trzdbedit_vx* v_tlv_descrizione = nullptr;
    trzdatetimeedit_vx* v_data_riferimento = nullptr;
    vcl::TRzCheckBox* v_con_iva = nullptr;
    trznumericedit_vx* v_decimali = nullptr;
    vcl::TRzToolButton* tool_pulisci = nullptr;
    TMyQuery_vx* tlv = nullptr;
    TMyQuery_vx* bar = nullptr;
    TMyQuery_vx* art_template = nullptr;

    trzcombobox_vx* v_selezione = nullptr;
    trzcombobox_vx* v_ordinamento = nullptr;
    trznumericedit_vx* v_colonne = nullptr;
    trznumericedit_vx* v_riga_inizio = nullptr;
    trznumericedit_vx* v_colonna_inizio = nullptr;
    vcl::TRzCheckBox* v_promozioni = nullptr;
    vcl::TRzButton* v_selart = nullptr;
    vcl::TRzButton* v_seltma = nullptr;
    vcl::TRzPanel* v_selezione_manuale = nullptr;
    trzedit_vx* v_art_codice[righe_manuali] = {};
    trznumericedit_vx* v_numero[righe_manuali] = {};
    trzedit_vx* v_note[righe_manuali] = {};
    trzedit_vx* v_codice_barre[righe_manuali] = {};
    trzcombobox_vx* v_tipo_barcode[righe_manuali] = {};
    trzdbedit_vx* v_art_descrizione[righe_manuali] = {};
    TMyQuery_vx* art[righe_manuali] = {};
    // The label report's pipeline over the print query.
    vcl::TppDBPipeline* ppDBEtiart = nullptr;
    // Remembered before each print: the price texts' font styles
    // (font_prezzo_01 to _03) and the symbology each barcode has in the
    // loaded model, which a label without a kind of its own prints in.
    vcl::TppFont font_prezzo[3];
    QString simbologia_modello[3];

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void controllo_campi() override;
    void visualizza_stampa_elabora() override;
    bool esegui_programma_etichette() const override { return esegui_form; }
    void v_confermaClick(QObject* sender) override;
    // The label table filled, then the report printed.
    void stampa() override;
    void esegue_stampa() override;
    void set_codice_archivio() override;
    void get_codice_archivio() override;
    // Margins 0, the price mask and the remembered styles and symbologies;
    // the detail band's handler wired.
    void ppReport_etichetteBeforePrint(QObject* sender) override;
    // One line: each barcode's symbology, the photos, the struck prices.
    void ppDetailBand_etiBeforePrint(QObject* sender);

    void v_selezioneChange(QObject* sender);
    void v_selezioneExit(QObject* sender);
    void v_colonneChange(QObject* sender);
    void v_colonneExit(QObject* sender);
    void v_colonna_inizioExit(QObject* sender);
    void v_tlv_codiceEnter(QObject* sender);
    void v_tlv_codiceExit(QObject* sender);
    void v_codice_barreChange(int riga);
    void v_codice_barreEnter(int riga);
    void v_art_codiceExit(int riga);
    void tool_pulisciClick(QObject* sender);
    // Every manual row empty.
    void azzera_articoli();
    // The single article's own label template as the report model.
    void template_articolo(const QString& art_codice);

    // The mode's list made ready, then the print base's run; a criteria form
    // or the list editor left with Esc closes the program instead.
    void seleziona_articoli();
    // The article and the warehouse criteria forms, also behind "filtro
    // articoli" and "filtro depositi"; Esc there closes the program.
    bool apri_filtro_articoli();
    bool apri_filtro_depositi();
    // "giacenza deposito": one etiartmo row per selected article with its
    // stock in the firm's own deposits as the number of labels.
    void lista_giacenze();

    // The user's etiart filled from the mode's source; false, with nothing
    // written, when the caller's list name is no plain identifier.
    bool riempi_etichette();
    // `numero` labels of one article from the current slot on.
    void compila_etichette(const QString& art_codice, const QString& note, const QString& codice_barre,
                           const QString& tipo_barcode, quint16 numero, const QString& lotto);
    // The "lettore" source: the reads of the barcode acquisition.
    void acquisisci_da_lettore();
    // A count as the builder takes it: below 0 none, above 65535 cut (told).
    static quint16 numero_etichette(double numero, const QString& art_codice);

    void controlla_listino(bool blocco);
    // Row `riga` (0 to 9) of the manual grid; only row 01 needs a code.
    void controlla_articolo(int riga, bool blocco);

private:
    // Selection mode, columns, start and order.
    void crea_campi_stampa();
    // Promotions and the article and deposit filters.
    void crea_filtri();
    // Price list, reference date, VAT and decimals.
    void crea_campi_listino();
    void crea_tool_pulisci();
    void crea_selezione_manuale();
    void crea_riga_manuale(int i);
    void crea_query_articoli();
    void collega_campi();
    // The label report's own layout, used while no model file is loaded.
    void crea_report_etichette();
    // A column of the line being printed; empty when the query lacks it.
    QString campo_riga(const QString& nome) const;
    void simbologie_riga();
    void foto_riga();
    void promozioni_riga();
    // The criteria before any form: every range open.
    void criteri_iniziali();
    // The mode's name, as the combo shows it.
    QString modo() const;
    // The program parameters, read before the base's show clears them.
    void leggi_parametri();
    // The list's iva_inclusa is "si" (the list query open on its code).
    bool listino_trovato() const;
    bool listino_con_iva() const;
    // The manual row whose barcode field has the focus; -1 for none.
    int riga_codice_barre() const;
    QString tlv_codice_entrata;
    // The run's queries, the line being filled and its settings.
    struct stato_etichette;
    std::unique_ptr<stato_etichette> etichette_;
    void slot_etichetta(const QString& art_codice, const QString& note, const QString& codice_barre,
                        const QString& tipo_barcode, const QString& lotto);
    struct slot_corrente;
    // Code, descriptions, barcode and pack quantity.
    void metti_articolo_slot(const slot_corrente& sl, const QString& art_codice, const QString& codice_barre,
                             const QString& tipo_barcode, const QString& lotto);
    void metti_prezzo_slot(slot_corrente& sl);
    // Discount, note, brand, coded cost, location, VAT and list start.
    void metti_dati_slot(const slot_corrente& sl, const QString& note);
    void metti_documento_slot(const slot_corrente& sl);
    void metti_promozione_slot(const slot_corrente& sl);
    void scrivi_riga();
    void apri_riga();
    void inizio_stampa();
    void documento_vendita(const QString& tipo_documento, int progressivo, int riga);
    // The steps of riempi_etichette.
    QString lista_etichette(bool preparata) const;
    void prepara_stato_etichette(const QString& m);
    void svuota_etiart();
    // The insert of a line and the lookups of each label.
    void prepara_query_etichette();
    // The query of the mode's source; none for the reader's.
    std::unique_ptr<TMyQuery_vx> fonte_etichette(const QString& m, const QString& lista, bool documenti);
    QString apri_fonte_etichette(TMyQuery_vx* fonte);
    void compila_manuali();
    void compila_da_fonte(TMyQuery_vx& fonte, const QString& m, bool preparata);
    void compila_riga_fonte(TMyQuery_vx& fonte, const QString& m, bool preparata);
    void chiudi_etichette(const QString& primo);
};

// Each character of a formatted cost written once in the company's code:
// digits by `caratteri[0..9]`, the comma by `caratteri[10]`, an empty
// setting deleting its character; no code when `caratteri[0]` is empty.
QString codifica_costo(const QString& testo, const QString (&caratteri)[11]);
// The builder's article query: one article's data, list price, internal
// barcode, last load price and its promotion of no customer (the discounts'
// percentages 100 when not found); parameters tlv_codice, data_inizio,
// data_fine, oggi and art_codice.
QString testo_articolo_etiart();

// The order clause the print query `testo` gets for the order chosen in
// v_ordinamento; none when the stored query says its own ("/*ORDER BY*/").
QString ordine_etiart(const QString& testo, const QString& ordinamento);
// The eleven barcode kinds a label may name, as the manual grid offers
// them and the report takes them.
const QStringList& simbologie_etichette();
// The report symbology of a label's own kind, and of the company's
// lower-case setting codice_barre (also the kind a manual row proposes);
// empty for any other text.
QString simbologia_tipo_barcode(const QString& tipo);
QString simbologia_codice_barre_ditta(const QString& codice_barre);

void inizializza_QVETIART();
