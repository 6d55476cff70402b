#pragma once
// "VISESEGUI": the rows of an execute program's query in the table view.
// The opener sets the public fields and shows it; the viewer adds the
// program's situation columns and joins (pgp) to a copy of the query,
// formats and sums the columns, restores the user's default layout, runs
// the linked programs of a row, and opens the pivot, the query print, the
// fulfilment detail and the grids' help.
// Bodies: QVVISESEGUI.cpp (components, show, grid events, buttons),
// QVVISESEGUI_testi.cpp (the situation rewrite, the print order, the links
// a click may open).
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

#include "QVBASE.h"

class QAction;
class TDataSource;
class TMyQuery_vx;
namespace vcl {
class TDBTableView;
class TMenuItem;
class TPopupMenu;
class TRzPanel;
class TRzToolButton;
class TRzToolbar;
} // namespace vcl

class TVISESEGUI : public TBASE {
    Q_OBJECT
public:
    explicit TVISESEGUI(QWidget* owner = nullptr);
    ~TVISESEGUI() override;

    // ---- In, set by the caller before the show ----
    // The caller's query; never freed here, closed when the form closes.
    TMyQuery_vx* query = nullptr;
    QString programma_base;
    QString descrizione_programma;
    QString cod_programma;
    QString codice_query;
    QString programma_collegato;
    QString campo_programma_collegato;
    QString riga_programma_collegato;
    QString riga_dettaglio_programma_collegato;
    QString campo_condizione;
    QString valori_confronto;
    // "field|format|visibility" per entry ("no" hides the column).
    QStringList lista_campi;
    QString titoli_minuscoli = QStringLiteral("si");
    QString programma_stampa_esequery;
    bool modifica = false;

    // ---- Components ----
    vcl::TRzToolbar* barra = nullptr;
    vcl::TRzToolButton* tb_info = nullptr;
    vcl::TRzToolButton* tb_pivot = nullptr;
    vcl::TRzToolButton* tb_ordinamento = nullptr;
    vcl::TRzToolButton* tb_filtro = nullptr;
    vcl::TRzToolButton* tb_stampa = nullptr;
    vcl::TRzToolButton* tool_find = nullptr;
    vcl::TRzToolButton* ToolButton1 = nullptr;
    vcl::TRzToolButton* tool_chiama_programma = nullptr;
    vcl::TRzToolButton* tool_analisi_evasione = nullptr;
    QWidget* separatore1 = nullptr;
    vcl::TRzPanel* cx_griglia = nullptr;
    vcl::TDBTableView* cx_griglia_tabella = nullptr;
    TMyQuery_vx* query_vis = nullptr;
    TDataSource* query_vis_ds = nullptr;
    TMyQuery_vx* laydx = nullptr;
    vcl::TPopupMenu* popup_griglia = nullptr;
    vcl::TPopupMenu* mnu_ordinamento = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormClose(vcl::CloseAction& action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    // Configures "esegui programma": values 0 to 29 of `parametri_extra`
    // (at least 30) for the program's slots, the program and the fields
    // whose values it gets (at least one).
    void setta_tool_chiama_programma(const QVariantList& parametri_extra, const QString& nome_programma,
                                     const QStringList& parametri_programma);
    void setta_tool_analisi_evasione(const QString& p_eva_modulo, const QString& p_eva_origine,
                                     const QString& p_eva_cfg_codice, const QString& p_eva_cfg_descrizione,
                                     const QString& p_eva_art_codice, const QString& p_eva_art_descrizione,
                                     const QString& p_eva_progressivo, const QString& p_eva_riga,
                                     const QString& p_eva_differite);

    // ---- Grid and buttons (public for the programs' tests) ----
    // The linked program of the current row, when both fields are set.
    void apri_programma_collegato();
    void cx_griglia_tabellacelldblclick(int row, int column);
    void tool_chiama_programmaClick();
    void tool_analisi_evasioneClick();
    void tb_stampaClick();
    void tb_pivotClick();
    void tb_infoClick();
    void ToolButton1Click();
    void query_visAfterScroll();
    void esporta_griglia(const QString& estensione);
    void salva_impostazione_default();
    void salva_impostazione();
    void carica_impostazione();
    void sintassi_sql();
    // The sort menu anew: an item per sort column (at most six) in sort
    // order, captioned as the column and named "c_" + its field.
    void crea_voci_ordinamento();
    // The query that prints: query_vis's text ordered by the sort menu.
    QString testo_query_stampa();
    // The cell's colour rule of SITCCFES and SITCASES; invalid: default.
    QColor colore_cella(int record, int column) const;

    // ---- State ----
    QStringList lista_programmi_collegati;
    QStringList lista_valori_confronto;
    bool colonne_visibili = true;
    // Per sort menu item, whether its column sorts descending.
    QList<bool> discendenti;
    bool attiva_tool_chiama_programma = false;
    QString programma_tool_chiama;
    QStringList parametri_tool_chiama;
    std::array<QVariant, 32> parametri_extra_per_chiamata;
    bool attiva_tool_analisi_evasione = false;
    // Between a double click on the rows and its release.
    bool doppio_click_in_corso = false;
    QString eva_modulo, eva_origine, eva_cfg_codice, eva_cfg_descrizione, eva_art_codice, eva_art_descrizione,
        eva_progressivo, eva_riga, eva_differite;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void crea_barra();
    void crea_griglia();
    void crea_colonne();
    void imposta_riepiloghi();
    void riepiloghi_gruppi();
    void carica_impostazione_default();
    void registra_barra_programmi();
    QVariant valore_chiave_collegato() const;
    QString valore_riga(const QString& campo) const;
    void rimuovi_barra_programmi();
};

// One branch of a union: `campi_sit` before the guide table's "from " (the
// last one before "/*tabella guida*/", else the branch's last), `join_sit`
// at "/*join*/", else before the last "where ", else before the last
// "order by ", else at the end; each "[table=expression;...]" group gives
// way to the guide table's expression until one does not name it. The
// branch comes back on one line; one without "from " as it was.
QString inserisci_campi_situazione(const QString& ramo, const QString& campi_sit, const QString& join_sit);
// Every "union all" branch rewritten; nothing without `campi_sit`.
QString riscrivi_campi_situazione(const QString& sql, const QString& campi_sit, const QString& join_sit);

struct colonna_ordinata_stampa {
    QString campo;
    bool discendente = false;
};
// The text up to its first "order by" (all of it without one), then the
// columns in their order; no column leaves the text as it is.
QString testo_ordinato_stampa(const QString& sql, const std::vector<colonna_ordinata_stampa>& ordine);

// The trimmed text when it is one http or https address with a host, else
// empty: a cell's text opens only then.
QString indirizzo_apribile(const QString& testo);

void inizializza_QVVISESEGUI();
