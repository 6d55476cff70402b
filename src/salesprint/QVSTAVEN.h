#pragma once
// "STAVEN": the print and emission program of the sales documents, one form
// for the eleven kinds. Each kind's program code (STAPREV, STAFAIV, ...)
// names a class of its own that sets `tipo_documento` before the creation
// runs; TSTAVEN itself is never registered. Batch mode prints the documents
// of the ranges; with a document's key as the launcher's parameter the form
// shows that document locked in its ranges and may start by itself.
// Bodies: QVSTAVEN.cpp (components, creation, show, the kind's classes),
// QVSTAVEN_documento.cpp (the single document: its set-up, attachments and
// auto-start), QVSTAVEN_campi.cpp (field checks, handlers, selections),
// QVSTAVEN_esecuzione.cpp (the run driver and its checks),
// QVSTAVEN_selezione.cpp (the run's queries), QVSTAVEN_servizi.cpp (the
// services of the per-document run), QVSTAVEN_staven.cpp (its frame and
// work table), QVSTAVEN_testata.cpp (a document's header, its parts
// tparti_testata's: parti_testata.h), QVSTAVEN_righe.cpp (its row
// records, their lots tlotti_riga's, their CONAI rows tconai_documento's:
// conai_documento.h, their provenance tprovenienza_riga's:
// provenienza_riga.h), QVSTAVEN_scheda_trasporto.cpp,
// QVSTAVEN_invio.cpp (the output step and its mode buttons),
// QVSTAVEN_bande.cpp (the report's band handlers); the containers box is
// tvuoti_documento's (vuoti_documento.h), the rows' origin texts
// triferimenti_origine's (riferimenti_origine.h), the dispatch by e-mail
// and file tinvio_documenti's (invio_documenti.h).
#include <QByteArray>
#include <QDate>
#include <functional>
#include <initializer_list>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "FormatSettings.h"
#include "QVSTAMPA.h"
#include "ReportTypes.h"
#include "TMyConnection.h"
#include "ZZCALSCA.h"
#include "ZZLIBRERIE.h"

class TDataSet;
class TParam;
class TMOVMAG;
class TMyQuery;
class TMyConnection_vx;
class TTOTACQ;
class tconai_documento;
class temissione_documenti;
class tinvio_documenti;
class tlotti_riga;
class tparti_testata;
class tprovenienza_riga;
class tvuoti_documento;
class triferimenti_origine;
class trzdbedit_vx;
class trzdatetimeedit_vx;
class trznumericedit_vx;
class trzedit_vx;
struct tipo_documento_vendita;

namespace vcl {
class TppComponent;
class TRzButton;
class TRzCheckBox;
class TRzLabel;
} // namespace vcl

class TSTAVEN : public TSTAMPA {
    Q_OBJECT
    // The CONAI summary sends the pending records before it reads the work
    // table back, and keys its records by the run's sort value.
    friend class tconai_documento;
    // The header's parts and the row's provenance fill the insert from the
    // selection's row and the document's lookups.
    friend class tparti_testata;
    friend class tprovenienza_riga;

public:
    explicit TSTAVEN(QWidget* owner = nullptr);
    ~TSTAVEN() override;

    // ---- Designed components ----
    trznumericedit_vx* v_dal_numero_documento = nullptr;
    trznumericedit_vx* v_al_numero_documento = nullptr;
    trzedit_vx* v_dalla_serie_documento = nullptr;
    trzedit_vx* v_alla_serie_documento = nullptr;
    trzdatetimeedit_vx* v_dalla_data_documento = nullptr;
    trzdatetimeedit_vx* v_alla_data_documento = nullptr;
    trzdatetimeedit_vx* v_data_consegna = nullptr;
    trzdatetimeedit_vx* v_data_validita = nullptr;
    trzcombobox_vx* v_tipo_stampa = nullptr;
    trzcombobox_vx* v_scheda_trasporto = nullptr;
    vcl::TRzCheckBox* v_stampa_allegati = nullptr;
    vcl::TRzCheckBox* v_stampa_italiano = nullptr;
    vcl::TRzCheckBox* v_stampa_cliente = nullptr;
    vcl::TRzCheckBox* v_prezzo_ddt = nullptr;
    vcl::TRzCheckBox* v_stampa_prezzo_netto = nullptr;
    vcl::TRzCheckBox* v_cancella_mmt_vuoti = nullptr;
    vcl::TRzCheckBox* v_autorizzazione_email = nullptr;
    vcl::TRzCheckBox* v_fattura_conto_vendita = nullptr;
    trzcombobox_vx* v_ordinamento = nullptr;
    vcl::TRzCheckBox* v_aggiorna_numerazione = nullptr;
    trzcombobox_vx* v_ordinamento_numerazione = nullptr;
    trzedit_vx* v_nom_codice_raggruppamento = nullptr;
    trzedit_vx* v_tiv_codice = nullptr;
    trzedit_vx* v_tcdc_codice = nullptr;
    vcl::TRzButton* v_selcli = nullptr;
    vcl::TRzButton* v_selfrn = nullptr;
    vcl::TRzButton* v_selnom = nullptr;
    vcl::TRzButton* v_seltag = nullptr;
    TMyQuery_vx* testata = nullptr;
    TMyQuery_vx* righe = nullptr;
    TMyQuery_vx* righe_situazione = nullptr;
    TMyQuery_vx* schtrs = nullptr;
    TMyQuery_vx* tr0 = nullptr;
    // The document and its rows the linked company's import copies from
    // (its copying class reads them).
    TMyQuery_vx* testata_collegato = nullptr;
    TMyQuery_vx* righe_collegato = nullptr;
    TMyQuery_vx* query_descrizioni_lingua = nullptr;
    // The linked company's connection of the intercompany import: it keeps
    // no password of its own and connects only through the data module with
    // the login's account.
    TMyConnection_vx* arcdit = nullptr;

    // ---- Public fields ----
    // The kind: one of the eleven texts, set before the creation runs.
    QString tipo_documento;
    // The document of the single-document mode; 0 in batch mode.
    double progressivo_passato = 0;
    QString cfg_tipo_passato, cfg_codice_passato;
    // The instalments of the per-document run.
    std::vector<scadenze> tabella_scadenze;

    // ---- Set up for the run ----
    QString tipo_documento_nmldoc;
    QString stampa_ddt_articoli_non_fiscali;
    QString fattura_professionisti = QStringLiteral("no");
    QString lingua_01, lingua_02, lingua_03, lingua_04, lingua_05;
    // The four groups of criteria, each list a member of its record.
    // (The print base's own `nom` is its nominative query.)
    criteri_nominativi criteri_nom;
    criteri_clienti criteri_cli;
    criteri_fornitori criteri_frn;
    criterio_selezione tag_codice;
    bool nom_escludi_obsoleti = false, cli_escludi_obsoleti = false, frn_escludi_obsoleti = false;
    // The single document's header was found.
    bool documento_esistente = false;

    std::unique_ptr<TMOVMAG> movmag;
    std::unique_ptr<TCALSCA> calsca;
    std::unique_ptr<TTOTACQ> totacq;

    // The row of the kind (never null once created).
    const tipo_documento_vendita* tipo() const { return tipo_; }
    // A column of the work table's current row; empty when the table is
    // closed or has no such column. The topics read the row by it.
    QString testo_stampa(const char* campo) const;
    // A parameter of the work table's insert, which the topics fill too.
    TParam* parametro_sor(const char* nome) const;

    // ---- Form events ----
    void CreateComponents() override;
    // The document kind, the query groups and the engines the print's start
    // reads.
    void imposta_schermata() override;
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;

    // ---- Hooks ----
    void controllo_campi() override;
    void visualizza_stampa_elabora() override;
    // F4 on a document-number field: a document of the kind picked, its
    // number, series and date into that side's fields
    // (QVSTAVEN_collegato.cpp); elsewhere the inherited lookup.
    void visualizza_collegato(bool obbligatorio) override;
    // The run driver (QVSTAVEN_esecuzione.cpp): criteria, checks, the
    // selection, the receipt, then the output step.
    virtual void esegui_elaborazione_documenti();
    void v_confermaClick(QObject* sender) override;

    // ---- The run's queries (QVSTAVEN_selezione.cpp) ----
    // `query` gets the selection of the run (one row per document row, in
    // print order), every value bound; left closed.
    void costruisci_query_selezione();
    // The documents' distinct (template, tipo_template) pairs.
    std::unique_ptr<TMyQuery_vx> crea_query_template();
    // The keys of the documents whose total is zero, by key.
    std::unique_ptr<TMyQuery_vx> crea_query_totali_zero();

    // ---- Services of the per-document run (QVSTAVEN_servizi.cpp) ----
    void azzera_totali();
    // The oscillation parameters of query_sor from the origin order row of
    // the current row of `query`, when it has one.
    void assegna_oscillazione_cambio();
    // The three movement headers of the emission deleted when they got no
    // rows.
    void cancella_movimenti_vuoti();
    void apri_descrizioni_lingua(const QString& codice);
    // False when `tabella` (ltm, lcr) has no row of that origin row; while
    // the run fills the work table, one read per origin document answers
    // for all its rows. Outside the fill always true.
    bool riga_con_origine(const char* tabella, const QString& documento, qint64 progressivo, int riga);

    // ---- The per-document run (QVSTAVEN_staven.cpp) ----
    // The user's staven rows emptied, then one record per printed row of the
    // selection, a document's header bound at its first row. An error
    // leaves with the cursor restored and the written rows kept.
    void stampa() override;
    // The insert's record with the values bound now, kept to go with the
    // next ones in one statement; scrivi_record_in_attesa() sends them, and
    // must before anything reads the work table or the run writes
    // elsewhere, so the table and the other writes keep the rows' order.
    void scrivi_record();
    // The progressivo whose header is in the insert's parameters; 0 at start.
    double test_codice = 0;

    // ---- The document start (QVSTAVEN_inizio.cpp) ----
    // The lookups of a document the tests read.
    TMyQuery_vx *tag = nullptr, *tag_ca = nullptr, *tcd_cli = nullptr, *nmd = nullptr, *nom_fatturazione = nullptr,
                *nmd_fatturazione = nullptr;

    // ---- The document's header (QVSTAVEN_testata.cpp) ----
    // A date as the run writes it into texts.
    static QString data_stampa(const QDate& data);
    // A lookup's column; a lookup closed or without a row reads as empty.
    static QString testo_ricerca(const TDataSet* d, const QString& campo);
    // ---- The row records (QVSTAVEN_righe.cpp) ----
    // The key columns of an extra record of the current row, its other row
    // columns emptied; the caller names its own and executes.
    void record_aggiuntivo();
    // The discount of a row's two codes (tsm_codice, tsm_codice_art of `d`
    // with their residual percentages and descriptions), their residuals
    // into p1 and p2 (100 without the code).
    static double catena_sconti(const TDataSet* d, QString& descrizione, double& p1, double& p2);
    // The payment types of the instalments' texts.
    TMyQuery_vx* tts = nullptr;
    // The clock split up when the transport start takes it.
    int ora = 0, minuto = 0, secondo = 0, millisecondo = 0;

    // ---- First-print numbering (QVSTAVEN_numerazione.cpp) ----
    // What gives the header query its lock mode back and the run its
    // hourglass once a document's transaction ended.
    std::function<void()> ripristino_testata();
    // `lavoro` in one document's transaction (`esegui_in_transazione`'s
    // policy); an error leaves no pending edit of the header behind.
    bool in_transazione_documento(const std::function<void()>& lavoro, const QString& testo);
    // How many documents had their header bound in the last run.
    int passaggi_testata = 0;
    // The row columns of the insert emptied, for a record that is not an
    // article row; the header ones, the barcode and the discount code kept.
    void azzera_campi_riga();
    // The number given at first print carried into the document's job, lot
    // and register movements (QVSTAVEN_movimenti.cpp).
    void aggiorna_numero_documento_movimenti(double numero_documento);
    // The job, lot and location postings of the stock row `movmag` has just
    // written, with the movement row as their origin; a movement type or an
    // article not found posts nothing (QVSTAVEN_movimenti.cpp).
    void crea_movimenti_commesse_documento();
    void crea_movimenti_lotti_documento();
    void crea_movimenti_ubicazioni_documento();
    // The origin texts of the rows (riferimenti_origine.h); public for the
    // tests, which run its row step alone.
    std::unique_ptr<triferimenti_origine> riferimenti;

    // The document totals of the per-document run, and its seven VAT slots.
    double totale = 0, totale_imponibile = 0, totale_iva = 0, totale_imponibile_euro = 0, totale_iva_euro = 0,
           importo_conai = 0, iva_no_rivalsa = 0;
    struct aliquota_iva {
        double percentuale_iva = 0, imponibile = 0, iva = 0;
        QString tiv_codice, tiv_descrizione;
    };
    aliquota_iva aliquote_iva[7];
    // The stock movements the emission wrote for the current document; the
    // clean-up of the empty ones reads them too.
    double progressivo_mmt = 0, progressivo_mmt_collegato = 0, progressivo_mmt_dsb = 0;

    // ---- The report's band handlers (QVSTAVEN_bande.cpp) ----
    // Each change of a component is skipped when the template lacks it.
    void ppReport_documentiBeforePrint(QObject* sender) override;
    void ppHeaderBand_documenti_01BeforePrint(QObject* sender) override;

    // ---- Handlers (QVSTAVEN_campi.cpp) ----
    void v_tipo_stampaChange(QObject* sender);
    // The linked company's connection pointed at `database` through the data
    // module's company check, with the login's account.
    void collega_ditta(const QString& database);

    // ---- Selections (QVSTAVEN_campi.cpp) ----
    void selezione_agenti();

    // ---- The single document (QVSTAVEN_documento.cpp) ----
    // The folder of the automatic attachments of the document: the kind, the
    // date and the number (and series) under the document code's folder.
    QString cartella_allegati_documento(const QString& cartella, const QDate& data, double numero,
                                        const QString& serie) const;
    // The same of the single document's header.
    QString cartella_allegati_documento(const QString& cartella) const;

    // ---- Transport sheets (QVSTAVEN_scheda_trasporto.cpp) ----
    // The kind's transport-sheet query: the sheet's row with the document,
    // its carrier of kind 'vettore', customer and warehouse, by :progressivo.
    QString testo_query_scheda_trasporto() const;
    // The sheet of the single document when `schtrs` has its row; in batch
    // mode one sheet for each of `documenti` (the run's keys) with a row.
    // Virtual, so a test can record the call.
    virtual void apri_stampa_scheda_trasporto(const QList<int>& documenti = {});

    // ---- The linked company (QVSTAVEN_ditta_collegata.cpp) ----
    // The document type's (or the customer's) link of the document: the
    // company, the selling company's supplier code there and the purchase
    // type; set by the print run before the import.
    QString dit_codice_collegato, fornitore_collegato, documento_acquisto_collegato;
    // After the user's Yes, the document of `progressivo_passato` copied
    // into the linked company as a purchase document in one transaction on
    // `arcdit`; a missing type or supplier, or a kind without purchase
    // tables, is told and writes nothing. A failed write or commit is raised.
    void importa_documento_ditta_collegata();

    // ---- After the rows (QVSTAVEN_allegati.cpp, QVSTAVEN_emissione.cpp) ----
    // The attachments of every document of the run, in print order, into
    // lista_allegati; the choice is offered once for the whole list.
    void raccogli_allegati();
    // The work table printed by the print base, the default order added
    // when the query has no "/*ORDER BY*/" marker; `query_stampa` is left
    // open on its first record. Virtual, so a test can record the print.
    virtual void stampa_documenti();
    // The print base's print of the built query; virtual, so a test can
    // stand in for the report.
    virtual void stampa_report();
    // The printed work table walked once (emissione_documenti.h): each
    // document printed for the first time made "evaso" with its movements
    // and contact entry, quotes and orders marked printed, each document in
    // a transaction of its own. A failed document stops the pass; the ones
    // before stay posted.
    void emissione_documenti();

    // ---- Output and dispatch (QVSTAVEN_invio.cpp, invio_documenti.h) ----
    // Plain output in one run with its attachments opened; in the e-mail,
    // PDF and contextual-PDF modes one run per document of each recipient,
    // then the form closes.
    void esegue_stampa() override;
    // The print base's run of the one document the selection is filtered
    // to, its addresses and PDF name set; virtual, so a test can record it.
    virtual void stampa_documento_inviato();
    // The dispatch loop, its queries and files; public for the tests, which
    // build its queries and PDF names alone.
    std::unique_ptr<tinvio_documenti> invio;
    void tool_emailClick(QObject* sender) override;
    void tool_email_interattivoClick(QObject* sender) override;
    void tool_pdfClick(QObject* sender) override;
    // Public for the tests, which press the buttons by their handlers.
    void tool_stampa_pdfClick(QObject* sender);
    // Preview and file: in the PDF mode the printer is pressed again.
    void v_uscita_pdfClick(QObject* sender);

private:
    // A column of the selection's current row.
    QString testo_documento(const char* nome) const;

    // The steps of imposta_documento_singolo (QVSTAVEN_documento.cpp).
    void blocca_criteri_documento();
    void leggi_cliente_documento(double progressivo);
    void leggi_modalita_invio();
    void blocca_intervalli_documento();
    void leggi_codice_documento();
    void imposta_stampa_cliente();

    // The steps of testata_importi (QVSTAVEN_testata.cpp).
    double importo_documento(const char* nome) const;
    void note_cup_cig();
    void casse_e_ritenute();
    double pagato_e_dovuto();
    double quota_ecobonus() const;
    void apri_pagamento_personalizzato();
    // The steps of scadenze_documento.
    void calcola_scadenze();
    void coppia_scadenza(int i, double importo, const QString& data);
    QString testo_scadenza(const scadenze& r);
    void chiavi_documento();
    void aliquote_e_totali();

    // The steps of lega_riga_staven (QVSTAVEN_righe.cpp).
    void numerazione_riga();
    void articolo_cliente_riga();
    void azzera_origine_riga();
    void riferimenti_riga(const QString& origine);
    void azzera_articolo_riga(const QString& art_codice);
    void descrizioni_in_lingua(QString& descrizione1, QString& descrizione2) const;
    void dati_articolo_riga();
    QString note_riga(bool con_articolo) const;
    void descrizioni_riga(QString descrizione1, QString descrizione2);
    void azzera_importi_riga();
    void importo_riga_ddt();
    void conai_e_note_art_riga();
    void subtotale_riga(bool con_articolo);

    // The steps of costruisci_query_selezione (QVSTAVEN_selezione.cpp).
    QString condizioni_selezione() const;
    void ordina_selezione();
    void lega_parametri_selezione();

    // A step of importa_documento_ditta_collegata (QVSTAVEN_ditta_collegata.cpp).
    bool collega_ditta_importazione(const QString& ditta);

    // The driver's steps (QVSTAVEN_esecuzione.cpp); false: the run stops.
    void chiedi_criteri();
    bool controllo_template();
    bool controllo_totali_zero();
    bool controllo_numerazione();
    void imposta_lingue();
    void stampa_solo_schede_trasporto();
    void emissione_scontrino();
    // The kind's header state filter, the ranges, the grouping nominative
    // and the party criteria shared by the template and zero-total queries
    // (QVSTAVEN_selezione.cpp).
    QString condizioni_lotto(bool accettazione, bool prima_stampa) const;
    void applica_criteri(TMyQuery* q);
    void lega_intervalli(TMyQuery* q);
    void lega_lotto(TMyQuery* q);
    void crea_query_servizi();
    void crea_query_inizio_documento();
    void prepara_query_sor();
    void lega_testata_staven();
    void lega_riga_staven();
    void crea_campi();
    void crea_opzioni();
    void crea_codici();
    void crea_query();
    void collega_eventi_campi();
    void imposta_query_tipo();
    void imposta_selezioni();
    void imposta_date();
    void imposta_scheda_trasporto(bool singolo);
    void imposta_modalita_invio();
    void imposta_modello_documento();
    bool cartella_con_file(const QString& cartella) const;
    void mostra_scheda_trasporto(const QString& testo, int progressivo);
    // Steps 2 to 6 of the document at the current record of `query`.
    void allegati_documento(int progressivo);
    // The mode buttons' steps (QVSTAVEN_invio.cpp).
    void stampa_per_cliente(bool premuto);
    void collega_eventi_invio();
    void abilita_tipo_stampa();
    std::unique_ptr<temissione_documenti> emissione;
    // The row's lots and configuration (lotti_riga.h).
    std::unique_ptr<tlotti_riga> lotti;
    // The rows' CONAI notes, prices and summary (conai_documento.h).
    std::unique_ptr<tconai_documento> righe_conai;
    // The returnable containers box (vuoti_documento.h).
    std::unique_ptr<tvuoti_documento> vuoti;
    // Band handler steps (QVSTAVEN_bande.cpp).
    vcl::TppComponent* componente_documento(const char* nome) const;
    void mostra_componenti(std::initializer_list<const char*> nomi, bool visibile) const;
    void didascalia(const char* nome, const QString& testo) const;
    bool testi_lingua() const;
    QString testo_lingua(const char* campo) const;
    void formato_documento();
    void marchio_documento();
    void didascalie_lingua();
    void blocchi_destinatario();
    void regioni_dettaglio();
    void stili_dettaglio();
    QString testo_piede_documento() const;
    // The document's number format, in force from the first page header to
    // the report's end; its release puts the program's own back.
    std::unique_ptr<vcl::ScopedFormatSettings> formato_stampa;
    // The sending mode of the single document's party, read by S3.
    QString modalita_invio;
    const tipo_documento_vendita* tipo_ = nullptr;

    // The steps and state only the screen's own files use, by topic.
    // ---- Designed components ----
    vcl::TRzCheckBox* v_controllo_totale = nullptr;
    trzdbedit_vx* v_nom_descrizione_raggruppamento = nullptr;
    trzdbedit_vx* v_tiv_descrizione = nullptr;
    trzdbedit_vx* v_tcdc_descrizione = nullptr;
    TMyQuery_vx* nom_raggruppamento = nullptr;
    TMyQuery_vx* tiv_01 = nullptr;
    TMyQuery_vx* tcdc = nullptr;
    TMyQuery_vx* pagamento_personalizzato = nullptr;
    // ---- Set up for the run ----
    QString tipo_numerazione, tipo_esistenza;
    QString art_codice_acconto_contratti, tiv_codice_acconto_contratti;
    bool nom_eseguito = false, cli_eseguito = false, frn_eseguito = false, tag_eseguito = false;
    bool tasto_escape_nom = false, tasto_escape_cli = false, tasto_escape_frn = false, tasto_escape_tag = false;
    // The document code's print settings of the single document.
    QString tdo_stampa_immediata, tdo_template;
    // ---- Hooks ----
    // The run's language: "00" (the base texts) with "stampa in italiano",
    // else empty (each party's own). Bound into the selection: the user's
    // own utn row is never written.
    QString lingua_stampa() const;
    // ---- Services of the per-document run (QVSTAVEN_servizi.cpp) ----
    // The insert's user, barcode and sort value, set before each execution.
    void query_sorBeforeExecute(TDataSet* sender);
    // The value the work table sorts by: the insert's parameter of the
    // sort item; empty for "data documento".
    QString chiave_ordinamento() const;
    using valori_per_nome = std::initializer_list<std::pair<QString, QVariant>>;
    struct codice_aperto {
        QList<std::pair<QString, QVariant>> valori;
        QVariantList parametri;
    };
    // A code table's lookup (the query's apri, values by parameter name).
    // While the run fills the work table, the query is opened again only
    // when its values differ from the ones it was last opened with here, or
    // it was opened or closed elsewhere since: consecutive documents mostly
    // share their codes, and a code table does not change during a run.
    bool apri_codice(TMyQuery* q, valori_per_nome valori);
    QHash<TMyQuery*, codice_aperto> codici_aperti;
    bool memo_codici = false;
    // The columns `colonne` (comma separated) of the record of `tabella`
    // of the company with that code, by column; none found, all empty.
    // While the run fills the work table (documenti_letti) each is read
    // once.
    QHash<QString, QString> cerca_codice(const QString& tabella, const QString& colonne, const QString& codice);
    QHash<QString, QHash<QString, QString>> record_codici;
    QHash<QString, QList<int>> righe_con_origine;
    static QString chiave_origine(const char* tabella, const QString& documento, qint64 progressivo);
    // ---- The reads of the whole selection (QVSTAVEN_letture.cpp) ----
    // While the run fills the work table, each document's VAT summary,
    // CONAI total, whether it has its own payment plan and its rows with an
    // origin (riga_con_origine) come from one read for all the selection's
    // documents; outside it, from a read of the document.
    struct riga_iva {
        QString tiv_codice, tipo_movimento, descrizione;
        double imponibile = 0, percentuale = 0, iva = 0, importo = 0;
    };
    QHash<qint64, QList<riga_iva>> iva_documenti;
    QHash<qint64, double> conai_documenti;
    QSet<qint64> con_rate_personalizzate; // the documents with their own payment plan
    void leggi_documenti_selezione();
    void dimentica_documenti_selezione();
    QList<riga_iva> righe_iva(qint64 progressivo);
    double totale_conai(qint64 progressivo);
    // The selection's documents, each once, in their order.
    QList<qint64> progressivi_selezione() const;
    // The VAT summary query, its documents by `documenti` ("= :progressivo",
    // "in (...)").
    QString testo_query_iva(const QString& documenti) const;
    static void aggiungi_righe_iva(TDataSet* d, QHash<qint64, QList<riga_iva>>& righe);
    bool documenti_letti = false;
    // The loop of stampa() over the selection's rows.
    void scrivi_documenti();
    void scrivi_record_in_attesa();
    QByteArray inserimento_staven; // "insert into staven (...) values "
    QList<QByteArray> record_in_attesa;
    qsizetype byte_in_attesa = 0;
    // The row accumulators of the row records, reset at a document start.
    double totale_progressivo = 0, totale_progressivo_quantita = 0;
    // The document may be written: the carrier check clears it, and so does
    // a first print whose number could not be stored.
    bool prosegui_durc = true;
    // The document the run left out, whose other rows are passed over
    // without checking it again; 0 when none.
    double documento_escluso = 0;
    QString test_note_conto_vendita;
    // The number of the current document in this run.
    double numero_documento_stampa = 0;
    // ---- The document start (QVSTAVEN_inizio.cpp) ----
    // A row of a deferred invoice that prints nothing: an article row of no
    // quantity and no price for a customer grouping by article, or a row of
    // a DDT not printed in detail other than its reference and destination.
    bool riga_esclusa() const;
    // The carrier check, the minimum amount, the resets, the balance note,
    // the lookups, the VAT summary, the CONAI and account totals and the
    // numbering of the document of the current row of `query`; a document
    // that may not be written clears prosegui_durc.
    void inizio_documento();
    // The expired certificate of a carrier told, prosegui_durc cleared.
    void controllo_durc();
    void azzera_inizio_documento();
    void controllo_importo_minimo();
    void riepilogo_iva();
    // The start's other lookups and queries.
    TMyQuery_vx *tpa = nullptr, *tcd_ape = nullptr, *tcd_chi = nullptr, *query_saldo = nullptr, *iva = nullptr,
                *conai = nullptr;
    // The document type's balance text with the overdue amount and the day
    // before the document; empty when nothing is overdue.
    QString nota_saldo();
    void apri_ricerche_documento();
    void totali_conai_e_conto();
    // ---- The document's header (QVSTAVEN_testata.cpp) ----
    // The header columns of the document of the current row of `query`,
    // after its start: mail texts and account into the print base's mail
    // fields, amounts, payment state and instalments, keys and VAT slots.
    void testata_importi();
    // The document code's mail subject, text and account in the document's
    // language; a code missing from tdo leaves them empty, port 0.
    void email_documento();
    // The instalments of `tabella_scadenze` into the twelve pairs: the
    // shares of withholding and enasarco taken off, the paid amount off the
    // first ones, the roundings of both shares on the first.
    void scadenze_documento(double totale_doc, double ritenuta, double enasarco_addebitato, double pagato,
                            double enasarco);
    // The print language's place: 1 for "01" .. 5 for "05", else 0.
    static int indice_lingua(const QString& codice);
    // A text column of the row in the document's language: `variante` and
    // the language's digit name its translation.
    QString riga_in_lingua(const QString& base, const QString& variante) const;
    void crea_query_testata();
    // The header's parts after its amounts (parti_testata.h).
    std::unique_ptr<tparti_testata> parti_testata;
    // ---- The row records (QVSTAVEN_righe.cpp) ----
    // The row's shipment and goods held for others (provenienza_riga.h).
    std::unique_ptr<tprovenienza_riga> provenienza;
    // The row steps before its insert; an article row's prices, discount
    // chain and movement word.
    void prezzi_riga();
    // The steps of prezzi_riga.
    struct prezzo_riga;
    void quantita_e_pesi_riga();
    void prezzo_netto_riga(prezzo_riga& v);
    bool prezzi_nascosti_riga() const;
    QString movimento_riga() const;
    // After a row of a consignment invoice: its note as a record of its
    // own, each time the note changes.
    void nota_conto_vendita();
    // ---- First-print numbering (QVSTAVEN_numerazione.cpp) ----
    // An unnumbered document of a fiscal numbering printed for the first
    // time with "aggiorna numerazione", not pro forma.
    bool da_numerare() const;
    // numero_documento_stampa: the document's number, drawn and stored with
    // the header and its postings in one transaction when it has none. A
    // header another user numbered meanwhile keeps its number; a failed
    // transaction, when the user does not stop, leaves the document out.
    void numera_documento();
    TMyQuery_vx* art_professionisti = nullptr;
    TMyQuery_vx* cancella_vuoti = nullptr;
    // ---- The report's band handlers (QVSTAVEN_bande.cpp) ----
    // The program's number format before the report started.
    QChar separatore_decimali, separatore_migliaia;
    QString simbolo_valuta;
    QString formato_quantita;
    // The language captions and the addressee captions of the page header.
    QString spettabile, destinatario;
    void ppReport_documentiAfterPrint(QObject* sender);
    void ppFooterBand_documenti_01BeforePrint(QObject* sender);
    void ppGroupHeaderBand1BeforePrint(QObject* sender);
    void ppGroupFooterBand1BeforePrint(QObject* sender);
    void ppDetailBand_documenti_01BeforePrint(QObject* sender);
    // The template's own styles of the description and of the row note.
    vcl::TppFont font_subtotale, font_ddt, font_memo1;
    // The logo and the document code the parameter query was last run for.
    QString test_marchio_percorso, test_tdo_codice_logo;
    // ---- Field checks (QVSTAVEN_campi.cpp) ----
    void controllo_al_numero();
    void controllo_alla_serie();
    void controllo_dalla_data();
    void controllo_alla_data();
    void controllo_data_consegna();
    void controllo_data_validita();
    void controllo_tcdc_codice(bool blocco);
    void controllo_tiv_codice(bool blocco);
    void controllo_nom_codice_raggruppamento(bool blocco);
    void abilita_ordinamento();
    // ---- Handlers (QVSTAVEN_campi.cpp) ----
    void v_al_numero_documentoEnter(QObject* sender);
    void v_al_numero_documentoExit(QObject* sender);
    void v_alla_serie_documentoEnter(QObject* sender);
    void v_alla_serie_documentoExit(QObject* sender);
    void v_alla_data_documentoEnter(QObject* sender);
    void v_alla_data_documentoExit(QObject* sender);
    void v_dalla_data_documentoExit(QObject* sender);
    void v_data_consegnaExit(QObject* sender);
    void v_data_validitaExit(QObject* sender);
    void v_tcdc_codiceEnter(QObject* sender);
    void v_tcdc_codiceExit(QObject* sender);
    void v_tiv_codiceExit(QObject* sender);
    void v_nom_codice_raggruppamentoExit(QObject* sender);
    void v_tipo_stampaExit(QObject* sender);
    void v_ordinamentoChange(QObject* sender);
    void v_aggiorna_numerazioneClick(QObject* sender);
    void v_selcliClick(QObject* sender);
    void v_selfrnClick(QObject* sender);
    void v_selnomClick(QObject* sender);
    void v_seltagClick(QObject* sender);
    // The linked company's connection went away: reconnect and run the
    // statement again.
    void arcditconnectionlost(TMyConnection* connessione, TRetryMode& modo);
    // ---- Selections (QVSTAVEN_campi.cpp) ----
    // Esc in a selection form closes the print form and stops the operation.
    void selezione_clienti();
    void selezione_nominativi();
    void selezione_fornitori();
    // ---- The single document (QVSTAVEN_documento.cpp) ----
    // S1 to S8: the document loaded, its ranges filled and locked, its
    // party's sending mode read; false when the header is missing.
    bool imposta_documento_singolo();
    // The first of the five attachment sources found checks the box.
    void controllo_allegati();
    // The attachment sources' queries of the kind (QVSTAVEN_allegati.cpp):
    // the customer's files by :cli_codice, the rows' article files and the
    // document's own files by :progressivo.
    QString testo_query_allegati_cliente() const;
    QString testo_query_allegati_articoli() const;
    QString testo_query_allegati_dettagli() const;
    // With a printer in the user's settings or straight PDF printing the run
    // starts and the form closes by itself; else Conferma gets the focus.
    void avvio_automatico();
    // ---- After the rows (QVSTAVEN_allegati.cpp, QVSTAVEN_emissione.cpp) ----
    // The attachments, the print, the emission pass and the transport
    // sheets of a run whose work table is written.
    void fine_stampa();
};

// One class per kind, registered under its program code: each sets the kind
// before the creation runs.
class TSTAPREV : public TSTAVEN {
    Q_OBJECT
public:
    explicit TSTAPREV(QWidget* owner = nullptr) : TSTAVEN(owner) { tipo_documento = QStringLiteral("preventivo"); }
};
class TSTAPREVNOM : public TSTAVEN {
    Q_OBJECT
public:
    explicit TSTAPREVNOM(QWidget* owner = nullptr) : TSTAVEN(owner)
    {
        tipo_documento = QStringLiteral("preventivo nominativi");
    }
};
class TSTAORDV : public TSTAVEN {
    Q_OBJECT
public:
    explicit TSTAORDV(QWidget* owner = nullptr) : TSTAVEN(owner) { tipo_documento = QStringLiteral("ordine"); }
};
class TSTABOLV : public TSTAVEN {
    Q_OBJECT
public:
    explicit TSTABOLV(QWidget* owner = nullptr) : TSTAVEN(owner) { tipo_documento = QStringLiteral("bolla"); }
};
class TSTADDTV : public TSTAVEN {
    Q_OBJECT
public:
    explicit TSTADDTV(QWidget* owner = nullptr) : TSTAVEN(owner) { tipo_documento = QStringLiteral("ddt"); }
};
class TSTADDTF : public TSTAVEN {
    Q_OBJECT
public:
    explicit TSTADDTF(QWidget* owner = nullptr) : TSTAVEN(owner) { tipo_documento = QStringLiteral("ddt fornitori"); }
};
class TSTACORV : public TSTAVEN {
    Q_OBJECT
public:
    explicit TSTACORV(QWidget* owner = nullptr) : TSTAVEN(owner) { tipo_documento = QStringLiteral("corrispettivo"); }
};
class TSTAFAAV : public TSTAVEN {
    Q_OBJECT
public:
    explicit TSTAFAAV(QWidget* owner = nullptr) : TSTAVEN(owner)
    {
        tipo_documento = QStringLiteral("fattura accompagnatoria");
    }
};
class TSTAFAIV : public TSTAVEN {
    Q_OBJECT
public:
    explicit TSTAFAIV(QWidget* owner = nullptr) : TSTAVEN(owner)
    {
        tipo_documento = QStringLiteral("fattura immediata");
    }
};
class TSTAFADV : public TSTAVEN {
    Q_OBJECT
public:
    explicit TSTAFADV(QWidget* owner = nullptr) : TSTAVEN(owner)
    {
        tipo_documento = QStringLiteral("fattura differita");
    }
};
class TSTANOCV : public TSTAVEN {
    Q_OBJECT
public:
    explicit TSTANOCV(QWidget* owner = nullptr) : TSTAVEN(owner) { tipo_documento = QStringLiteral("nota credito"); }
};

void inizializza_QVSTAVEN();
void finalizza_QVSTAVEN();
