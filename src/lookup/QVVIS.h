#pragma once
// "VIS": the lookup window behind F4 of every linked field. What it shows
// comes from the lookup's row of `vis` (the user's own, else the default
// owner's): a standard definition's select list, sort column and filters,
// rebuilt into a query on every change, or a custom definition's own SQL
// shown in a table view. The openers set the fields of tfinestra_lookup and
// read the choice from the data module's valore_lookup.
#include <QStringList>
#include <QVariant>

#include "QVBASE.h"
#include "definizione_lookup.h"
#include "tfinestra_lookup.h"

class TDataSource;
class TMyQuery_vx;
class TVISARCFI;
class trzedit_vx;
namespace vcl {
class TColumn;
class TDBTableView;
class TMenuItem;
class TPopupMenu;
class TRzButton;
class TRzCheckBox;
class TRzComboBox;
class TRzGroupBox;
class TRzLabel;
class TRzMemo;
class TRzPanel;
class TRzStatusBar;
class TRzToolButton;
} // namespace vcl

class TVIS : public TBASE, public tfinestra_lookup {
    Q_OBJECT
public:
    explicit TVIS(QWidget* owner = nullptr);
    ~TVIS() override;

    // ---- components
    vcl::TRzPanel* Panel1 = nullptr;
    vcl::TRzPanel* Panel2 = nullptr;
    vcl::TRzPanel* v_box_filtro = nullptr;
    vcl::TRzGroupBox* v_gruppo_filtro = nullptr;
    trzedit_vx* v_filtro = nullptr;
    vcl::TRzToolButton* v_iniziale = nullptr;
    vcl::TRzToolButton* v_finale = nullptr;
    vcl::TRzToolButton* v_completo = nullptr;
    vcl::TRzToolButton* v_no_filtro = nullptr;
    vcl::TRzCheckBox* v_nullo = nullptr;
    vcl::TRzCheckBox* v_maiuscolo_minuscolo = nullptr;
    vcl::TRzCheckBox* v_tutte_colonne = nullptr;
    vcl::TRzGroupBox* v_box_filtro_extra = nullptr;
    vcl::TRzComboBox* v_campo_filtro_extra = nullptr;
    trzedit_vx* v_valore_filtro_extra = nullptr;
    vcl::TRzButton* v_abilita_filtro_multiplo = nullptr;
    vcl::TRzButton* v_disabilita_filtro_multiplo = nullptr;
    vcl::TRzButton* v_layout = nullptr;
    vcl::TRzButton* v_salva_layout = nullptr;
    vcl::TRzCheckBox* v_esercizio_fiscale = nullptr;
    vcl::TRzCheckBox* v_obsoleti = nullptr;
    vcl::TRzCheckBox* v_filtro_fisso = nullptr;
    vcl::TRzButton* v_programma_gestione = nullptr;
    vcl::TRzButton* v_applica_filtro_iniziale = nullptr;
    vcl::TRzButton* v_applica_filtro_finale = nullptr;
    vcl::TRzButton* v_applica_filtro_completo = nullptr;
    vcl::TRzMemo* v_filtro_impostato = nullptr;
    vcl::TRzButton* v_scegli = nullptr;
    vcl::TRzButton* v_esci = nullptr;
    vcl::TRzPanel* pannello_personalizzato = nullptr;
    trzedit_vx* v_filtro_personalizzato = nullptr;
    vcl::TRzLabel* v_numero_record = nullptr;
    vcl::TRzButton* v_bottone_personalizzato = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TDBTableView* cx_griglia_tabella = nullptr;
    vcl::TPopupMenu* Popup_griglia = nullptr;
    vcl::TMenuItem* menu_esporta = nullptr;
    vcl::TMenuItem* menu_salva_larghezze = nullptr;
    vcl::TRzStatusBar* statusbar = nullptr;
    TMyQuery_vx* query = nullptr;
    TDataSource* query_ds = nullptr;
    TMyQuery_vx* vis = nullptr;
    TMyQuery_vx* vis_utente = nullptr;

    // ---- working fields
    QString chiave;
    int campi_chiave = 0;
    QString testo_sql;
    QString campi_sql, from_sql, join_sql, where_sql;
    QString where_parametro_sql, where_parametro_sql_01;
    QString filtro_extra, salva_filtro_extra;
    QString filtro_multiplo, filtro_esercizio, filtro_obsoleto;
    QString order_sql, order_by = QStringLiteral("asc");
    QStringList lista_campi_fisici, lista_campi_logici, lista_tabelle, lista_larghezza_colonne;
    QList<int> colonne;
    QString nome_tabella;
    QString colonna_ordinamento;
    QString tipo_campo_codice;
    QString tipo_campo_filtro_extra;
    QString tipo_like;
    QString valore_locate;
    bool esiste_vis = false;
    bool primo_accesso = false;
    QString campo_ordinamento_secondario;
    // The values the query's parameters take: typed filter, caller filters,
    // extra filter, custom parameter.
    parametri_lookup parametri_where;
    parametri_lookup parametri_filtri;
    // The definition is custom.
    bool personalizzata = false;

    // ---- multiple filter, kept between uses of its dialog
    TVISARCFI* pr_visarcfi = nullptr;
    QString campo_01, campo_02, campo_03;
    QString operazione_01, operazione_02, operazione_03;
    QString valore_filtro_01, valore_filtro_02, valore_filtro_03;
    QString operatore_02, operatore_03;
    QString tipo_filtro_01, tipo_filtro_02, tipo_filtro_03;
    QString valore_filtro_01_alfa, valore_filtro_02_alfa, valore_filtro_03_alfa;
    double valore_filtro_01_numerico = 0, valore_filtro_02_numerico = 0, valore_filtro_03_numerico = 0;
    QDate valore_filtro_01_data, valore_filtro_02_data, valore_filtro_03_data;
    parametri_lookup parametri_multiplo;

    void CreateComponents() override;
    void FormCreate() override;
    void FormDestroy() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void prepara_sql();
    void esegui_ricerca();
    void prepara_where();
    void prepara_parametro_where();
    void tipo_campo(const QString& alias);
    void completa_codice(QString& codice);
    void esegui_query_personalizzata();
    void imposta_colonne_personalizzate();

    void imposta_tipo_filtro(const QString& modo, bool senza_ricerca);
    // False when the date does not convert (after the message).
    bool normalizza_data(trzedit_vx* campo, const QString& tipo);
    void controlla_tasto(QChar& key, const QString& tipo, trzedit_vx* campo);
    void carica_campi_filtro_extra();
    void abilita_filtro_extra(bool attivo);
    void cambia_ordinamento(const QString& alias);
    void imposta_ordinamento(const QString& alias);
    void inverti_ordinamento();
    void ordina_prima_colonna();
    void ordina_colonna_precedente();
    void ordina_colonna_successiva();
    void ordina_ultima_colonna();
    // False when nothing could be chosen (the window stays).
    bool restituisci_scelta();
    void apri_gestione();
    void salva_definizione();
    void salva_larghezza_colonne();
    void esporta_dati();
    // "definisci" and "disabilita" of the multiple filter, "definisci" of the
    // layout, "modifica query" of a custom definition.
    void definisci_filtro_multiplo();
    void disabilita_filtro_multiplo();
    void definisci_layout();
    void modifica_query();

private:
    void crea_pannello_filtri();
    void crea_griglie();
    void collega_eventi();
    // The match-mode buttons set the filter kind.
    void collega_modi_filtro();
    void collega_griglia();
    // The filter fields and the extra filter.
    void collega_filtri();
    // The fixed-filter, fiscal-year and obsolete checks.
    void collega_opzioni();
    void collega_bottoni();
    // The custom filter, the grid's menu and the table view.
    void collega_griglia_tabella();
    bool leggi_vis();
    void mostra_personalizzata();
    void mostra_standard();
    void applica_filtri_chiamante();
    void prova_campi();
    void valore_iniziale();
    void imposta_colonne_griglia();
    void posiziona();
    void apri_query();
    void assegna_parametri();
    void applica_valore_griglia(const QString& modo);
    void scegli_e_chiudi();
    void tasto_esc_premuto();
    void sposta_ordinamento(int verso);
    // The column expression of an alias of the select list, and back.
    QString espressione(const QString& alias) const;
    QString alias(const QString& espressione) const;
    QString valore_campo_corrente(const QString& alias) const;
    QVariant valore_ritorno(const QString& campo, int record) const;
    void griglia_KeyDown(int& key, Qt::KeyboardModifiers shift);
    void griglia_KeyPress(QChar& key);
    void griglia_TitleClick(vcl::TColumn* column);
    void filtro_KeyPress(QChar& key);
    void filtro_Enter();
    void filtro_Exit();
    void gruppo_filtro_Exit();
    void gruppo_filtro_Enter();
    void campo_filtro_extra_Change();
    void valore_filtro_extra_Enter();
    void box_filtro_extra_Exit();
    void filtro_personalizzato_Exit();
    QString testo_parametro_personalizzato() const;
    void ctrl_lookup_articoli(const QString& nome);
    void passa_filtro_multiplo();
    void leggi_filtro_multiplo();
    // Table + "." + lower-cased column of every column of the lookup's tables
    // that is not shown yet.
    QStringList campi_disponibili() const;
    // False (after the message) when the layout lost the sort column or a return field.
    bool controlla_layout() const;

    // A typed grid character waiting for the filter edit's entry.
    QChar carattere_digitato;
};
