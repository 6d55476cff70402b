#pragma once
// "GESDOC": the base of every screen that keeps a document made of one header
// row and many numbered rows. The header is the archive base's record (key
// panel, fields panel, navigation, storing); on top of it a rows grid and a
// rows fields panel over `tabella_righe`, the row numbers in the gaps of a
// step, the row versions of the record hooks, the register of documents in
// use, an enlarged and a rows-only grid, and the export of the rows.
// A screen sets `tabella` and `tabella_righe` on its own tables, puts its
// header controls on `tab_pagina1` and its row controls on
// `tab_pagina_righe`, and overrides the hooks it needs.
// Bodies: QVGESDOC.cpp (components, creation, show, destroy, the panel flow),
// QVGESDOC_tasti.cpp (keys, Esc, refresh, buttons, printing, export, the
// enlarged and rows-only grid), QVGESDOC_righe.cpp (row numbers, row states
// and hooks, storing and deleting rows, the empty document, sorting and
// drawing of the rows grid).
#include <QString>
#include <QVariant>
#include <memory>

#include "QVGESARC.h"
#include "numerazione_righe.h"

class QPainter;
class QResizeEvent;
class TMyQuery_vx;
class registro_dcm;
class trzdbgrid_vx;
class trzdbnumericedit_vx;
namespace vcl {
struct TCellColors;
class TColumn;
class TMenuItem;
class TRzBitBtn;
class TRzLabel;
class TRzPageControl;
class TRzPanel;
class TRzTabSheet;
class TRzToolButton;
} // namespace vcl

class TGESDOC : public TGESARC {
    Q_OBJECT
public:
    explicit TGESDOC(QWidget* owner = nullptr);
    ~TGESDOC() override;

    // The highest row number a document may carry.
    static constexpr int riga_massima = ::riga_massima;

    // ---- Designed components ----
    vcl::TRzLabel* Label12 = nullptr;
    trzdbnumericedit_vx* v_progressivo = nullptr;
    vcl::TRzBitBtn* v_bottone_nuovo = nullptr;
    vcl::TRzPanel* pannello_griglia_righe = nullptr;
    trzdbgrid_vx* v_griglia_righe = nullptr;
    vcl::TRzPanel* pannello_righe = nullptr;
    vcl::TRzPageControl* tab_control_righe = nullptr;
    vcl::TRzTabSheet* tab_pagina_righe = nullptr;
    vcl::TRzToolButton* tool_ins_righe = nullptr;
    vcl::TRzToolButton* tool_inserisce_righe = nullptr;
    vcl::TRzToolButton* tool_inserisce_riga_precedente = nullptr;
    vcl::TRzToolButton* tool_altezza_righe = nullptr;
    vcl::TRzPanel* RzPanel2_bottoni_nuovi = nullptr;
    vcl::TRzBitBtn* v_bottone_dati_extra_testata = nullptr;
    vcl::TRzBitBtn* v_bottone_dati_extra_righe = nullptr;
    vcl::TRzBitBtn* v_bottone_progressivo = nullptr;
    vcl::TRzBitBtn* v_bottone_testata = nullptr;
    vcl::TRzBitBtn* v_bottone_righe = nullptr;
    vcl::TMenuItem* visualizzagrigliaapienovideo1 = nullptr;
    vcl::TMenuItem* EsportagrigliainGESQUERY1 = nullptr;

    // ---- Public fields ----
    // The current row exists in the database (false while a new one is entered).
    bool esiste_righe = false;
    // Offer to delete a document left without rows.
    bool cancella_senza_righe = true;
    // Key of the current row: [progressivo, riga].
    QVariant codice_righe;
    QString chiave_righe = QStringLiteral("progressivo;riga");
    int campi_chiave_righe = 2;
    // The same triples for a screen's VAT-summary and row-detail grids.
    QVariant codice_iva;
    QString chiave_iva;
    int campi_chiave_iva = 0;
    QVariant codice_dettaglio;
    QString chiave_dettaglio;
    int campi_chiave_dettaglio = 0;
    // Step between the numbers that appending assigns; at least 1.
    quint16 incremento_righe = 1;
    // True until the key panel is first left.
    bool primo_accesso_gesdoc = true;
    // The enlarged rows grid: 0 = not enlarged.
    quint16 pannello_griglia_righe_top_variato = 0;
    quint16 pannello_griglia_righe_height_variato = 0;
    bool aggiorna_consolidato = false;
    // The header fields were entered since the key panel last was.
    bool gestito_campi = false;

    // ---- Form events ----
    void CreateComponents() override;
    void FormCreate() override;
    void imposta_schermata() override;
    void FormShow() override;
    void FormDestroy() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    // The rows' defaults: progressive numbering, key "progressivo;riga",
    // step 1, sorted by row, deleted with the header.
    void imposta_archivio() override;
    void pannello_codiceenter(QObject* sender) override;
    void pannello_codiceexit(QObject* sender) override;
    void pannello_campienter(QObject* sender) override;
    void pannello_campiexit(QObject* sender) override;

    // ---- Archive-base operations overridden ----
    void esci() override;
    void stampa() override;
    void leggi_record() override;
    void memorizza() override;
    void cancella() override;
    void cancella_righe() override;
    void cancella_tutte_righe() override;
    void cancella_dettaglio() override;
    void cancella_tutto_dettaglio() override;
    void refresh() override;
    void assegna_gesdoc() override;
    void assegna_codice() override;
    void controllo_cancella_righe() override;
    void after_post() override;

    // ---- Operations added by the document base, in slot order ----
    virtual void ordina_righe();
    virtual void dati_extra_testata();
    virtual void dati_extra_iva();
    virtual void dati_extra_righe();
    virtual void dati_extra_dettaglio();
    virtual void documento_nuovo();
    virtual void documento_esistente();
    virtual void riga_nuova();
    virtual void riga_gia_presente();
    virtual void abilita_pannello_campi(bool attivo);
    virtual void abilita_pannello_griglia_righe(bool attivo);
    virtual void abilita_pannello_righe(bool attivo);
    virtual void controlli_documento();
    virtual void controlli_documento_extra();
    virtual void assegna_dataset();
    virtual void annulla_dataset();
    // `accoda`: 1 after the last stored row, 0 before the current row, 2
    // after it.
    virtual void assegna_righe(quint16 accoda);
    virtual void controllo_edit_righe();
    virtual void controllo_campi_righe();
    virtual void duplica_righe();
    virtual void before_post_righe();
    virtual void after_post_righe();
    virtual void before_delete_righe();
    virtual void after_delete_righe();
    virtual void dimensiona_pannello_griglia_righe();
    virtual void ridimensiona_pannello_griglia_righe();

    // ---- Non-virtual operations ----
    void abilita_pannello_codice(bool attivo);
    // Posts the row being entered or changed.
    void scrivi_record_righe();
    // codice_righe := [progressivo, riga] of the current row.
    void assegna_codice_righe();
    // Cancels pending row edits.
    void refresh_record_righe();
    void cancella_record_righe();
    // "edit" or "azzera" on the register; true only when an "edit" refused
    // the user.
    bool aggiorna_dcm(const QString& funzione, int progressivo);

    // ---- The rows panels' and the rows grid's events ----
    // Wired once by the base; a screen overrides one and calls the base's
    // where its own step goes.
    virtual void pannello_griglia_righeEnter(QObject* sender);
    virtual void pannello_griglia_righeExit(QObject* sender);
    virtual void pannello_righeEnter(QObject* sender);
    virtual void pannello_righeExit(QObject* sender);
    virtual void v_griglia_righeEnter(QObject* sender);
    virtual void v_griglia_righeExit(QObject* sender);
    virtual void v_griglia_righeKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void v_griglia_righeKeyPress(QObject* sender, QChar& key);
    virtual void v_griglia_righeTitleClick(vcl::TColumn* column);
    // The row being inserted marks its current cell while the grid has no
    // focus; a row taken from another document, its second column.
    virtual void v_griglia_righeCellColors(int row, int data_col, const vcl::TColumn* column,
                                           vcl::TCellColors& colori) const;
    virtual void v_griglia_righeColumnMoved(QObject* sender, int from_index, int to_index);

    // ---- Handlers ----
    void tab_control_righeExit(QObject* sender);
    void v_progressivoEnter(QObject* sender);
    void v_progressivoMouseDown(QObject* sender);
    // Virtual, wired once: a screen overrides and chains to the base's.
    virtual void tabellaAfterScroll(TDataSet* dataset);
    void tabella_righeBeforePost(TDataSet* dataset);
    void tabella_righeAfterPost(TDataSet* dataset);
    void tabella_righeBeforeDelete(TDataSet* dataset);
    void tabella_righeAfterDelete(TDataSet* dataset);
    void tabella_righe_dsStateChange(QObject* sender);
    void tool_f2Click(QObject* sender);
    void tool_f3Click(QObject* sender);
    void tool_f8Click(QObject* sender);
    void tool_ins_righeClick(QObject* sender);
    void tool_inserisce_righeClick(QObject* sender);
    void tool_inserisce_riga_precedenteClick(QObject* sender);
    void tool_altezza_righeClick(QObject* sender);
    // Virtual: a screen's own step of the button chains to the base's.
    virtual void v_bottone_nuovoClick(QObject* sender);
    void v_bottone_nuovoEnter(QObject* sender);
    void v_bottone_nuovoExit(QObject* sender);
    void v_bottone_progressivoClick(QObject* sender);
    void v_bottone_testataClick(QObject* sender);
    void v_bottone_righeClick(QObject* sender);
    void v_bottone_dati_extra_testataClick(QObject* sender);
    void v_bottone_dati_extra_righeClick(QObject* sender);
    void visualizzagrigliaapienovideo1Click(QObject* sender);
    void EsportagrigliainGESQUERY1Click(QObject* sender);
    void Popup_grigliaPopup(QObject* sender);

protected:
    // "select max(riga) ultima_riga from <rows table> where progressivo = :progressivo".
    TMyQuery_vx* query_presenti_righe = nullptr;
    // The register's statements (owned by `registro`); null when it is off.
    TMyQuery_vx* query_dcm_insert = nullptr;
    TMyQuery_vx* query_dcm_delete = nullptr;
    TMyQuery_vx* query_dcm_read = nullptr;
    // The screen was opened with a non-blank parameter.
    bool valore_passato = false;
    quint16 pannello_griglia_righe_top = 0;
    quint16 pannello_griglia_righe_height = 0;
    // The number last confirmed in the key panel, stored or printed.
    int progressivo_confermato = 0;
    // The rows' sort column.
    QString ordinamento_righe = QStringLiteral("riga");
    // The register refused the document; cleared on entering the key panel.
    bool torna_progressivo = false;
    // Extra height of the enlarged rows grid (a screen's VAT panel).
    quint16 altezza_iva = 0;
    // Layout kept while the rows grid fills the window (all 0 otherwise).
    quint16 pannello_codice_height = 0;
    quint16 pannello_campi_height = 0;
    quint16 pannello_bottoni_nuovi_height = 0;
    quint16 pannello_bottoni_nuovi_width = 0;
    quint16 pannello_righe_top = 0;
    quint16 pannello_righe_width = 0;
    quint16 pannello_griglia_righe_topg = 0;
    quint16 pannello_griglia_righe_width = 0;
    // The row of an article ("x2x2" stands for the rows table).
    TMyQuery_vx* riga_barcode = nullptr;

    // The register of documents in use; its queries are the three above.
    std::unique_ptr<registro_dcm> registro;
    // The rows grid's height before the rows-only window, 0 outside it.
    quint16 pannello_griglia_righe_heightg = 0;
    // The row number the screen was opened on (slot 29), 0 when none.
    int riga_passata = 0;

    // The header's `progressivo`, 0 when unreadable.
    int progressivo_testata() const;
    // The current row's `riga`, 0 without one.
    int riga_corrente() const;
    // The documents-button mode is on.
    bool modo_bottone_documenti() const;
    // Ctrl+Alt+Shift+G: the rows grid alone in the window, or back.
    void griglia_righe_sola();
    // The control that has the focus sits directly on `contenitore`.
    static bool direttamente_su(const QWidget* controllo, const QWidget* contenitore);
    // The header and the rows panels follow the window's size.
    void resizeEvent(QResizeEvent* event) override;

private:
    void crea_pannello_codice();
    void crea_pannelli_righe();
    void crea_bottoni_documento();
    void crea_voci_popup();
    void disponi_pannelli_righe();
    void ordina_tabulazione();
    // The document screen's own keys, after the archive screen's.
    void tasti_documento(int& key, Qt::KeyboardModifiers m);
    void leggi_parametri_tra_programmi();
    void colonne_righe_da_parametri();
    void nascondi_colonne_righe();
    void entra_in_codice_da_chiamante();
    void abilita_bottoni_laterali(bool progr, bool testata, bool righe, bool dati_testata, bool dati_riga);
    void imposta_stato(const QString& testo);
    void imposta_look_pannello(QWidget* pannello, bool attivo);
    void rileggi_testata();
};
