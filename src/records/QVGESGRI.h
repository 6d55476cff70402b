#pragma once
// "GESGRI": the base of the screens that keep the detail records of one base
// code. The base code is chosen at the top (a record of another table, read
// into `tabella_righe`), its details fill the grid (`query`), and the
// current detail is edited below in `tabella`. The detail table's key
// columns come from its unique index named after the table in capitals with
// "_CODICE"; they order the grid after the chosen sort column. The grid can
// be filtered on its sort column, and the navigation between base codes can
// be restricted to codes that have details.
// Bodies: QVGESGRI.cpp (components, creation, show, panels, keys),
// QVGESGRI_griglia.cpp (the grid's query, filter, sorting and events).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "QVGESARC.h"

class TDataSet;
class TField;
class TDataSource;
class TMyQuery_vx;
class trzdbedit_vx;
class trzdbeditdescrizione_vx;
class trzdbgrid_vx;
class QPainter;
class QRect;
namespace vcl {
struct TCellColors;
class TColumn;
class TRzEdit;
class TRzLabel;
class TRzPanel;
class TRzToolButton;
} // namespace vcl

class TGESGRI : public TGESARC {
    Q_OBJECT
public:
    explicit TGESGRI(QWidget* owner = nullptr);
    ~TGESGRI() override;

    // ---- Designed components ----
    vcl::TRzPanel* pannello_codice_base = nullptr;
    vcl::TRzLabel* Label1 = nullptr;
    trzdbedit_vx* v_codice_base = nullptr;
    vcl::TRzLabel* Label_descrizione_base = nullptr;
    trzdbeditdescrizione_vx* v_descrizione_base = nullptr;
    trzdbedit_vx* v_codice_base_01 = nullptr;
    trzdbedit_vx* v_codice_base_02 = nullptr;
    trzdbedit_vx* v_codice_base_03 = nullptr;
    trzdbedit_vx* v_codice_base_04 = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzToolButton* tool_filtro = nullptr;
    vcl::TRzToolButton* tool_filtro_presenti = nullptr;
    vcl::TRzToolButton* tool_distinct = nullptr;
    TMyQuery_vx* query_codice_base = nullptr;

protected:
    QString codice_base;
    // "numero", "data", anything else: text.
    QString codice_base_tipo;
    bool codice_passato_chiamante = false;
    QString codice_fisso_gesgri;
    // The parameters of `tabella_righe` as the settings wrote them, read when
    // the archive opens: the fixed code's first when there is one.
    QStringList parametri_codice_base;
    bool salta_pannello_base = false;
    QString campi_codice;
    QString programma_colonna_f5, valore_colonna_f5;
    QString testo_query_distinct;
    QString testo_caption;
    QString filtro_extra;
    QWidget* codice_base_fuoco = nullptr;
    QDate data_codice;
    QString testo_query;
    QString testo_query_fisso;
    QString testo_query_extra;
    // The sort column, possibly followed by "desc".
    QString ordinamento;
    QString operazione_filtro, campo_filtro, titolo_filtro, valore_filtro;
    bool ordinamento_fisso = false;
    vcl::TRzEdit* control_codice_base = nullptr;
    // Set by after_delete: the next rebuild relocates on the grid's row.
    bool in_cancellazione = false;

public:
    // ---- Form events ----
    void CreateComponents() override;
    void FormCreate() override;
    void imposta_schermata() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void pannello_codiceenter(QObject* sender) override;

    // ---- Inherited operations overridden ----
    void esci() override;
    void visualizza_descrizioni() override;
    void primo_record() override;
    void record_precedente() override;
    void record_successivo() override;
    void ultimo_record() override;
    void assegna_codice() override;
    void after_post() override;
    void after_delete() override;

    // ---- Operations added by this base, in slot order ----
    virtual void aggiorna_griglia();
    virtual void prepara_griglia();
    virtual void codice_base_controllo(bool blocco);
    virtual void tabella_locate_extra();

    // Loads into `tabella` the detail of the grid's current row; true when
    // found.
    bool carica_record_griglia();

    // ---- Handlers ----
    void pannello_codice_baseEnter(QObject* sender);
    void pannello_codice_baseExit(QObject* sender);
    void v_codice_baseEnter(QObject* sender);
    void v_codice_baseExit(QObject* sender);
    void v_codice_baseKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void v_grigliaEnter(QObject* sender);
    void v_grigliaExit(QObject* sender);
    void v_grigliaColEnter(QObject* sender);
    void v_grigliaTitleClick(vcl::TColumn* column);
    void v_grigliaKeyPress(QObject* sender, QChar& key);
    // `selezionata`: the cell belongs to the selected row.
    void v_grigliaCellColors(bool selezionata, vcl::TCellColors& colori) const;
    void queryAfterScroll(TDataSet* dataset);
    void tabella_righeAfterScroll(TDataSet* dataset);
    void tool_filtroClick(QObject* sender);
    void tool_filtro_presentiClick(QObject* sender);
    void tool_distinctClick(QObject* sender);
    void tool_f2Click(QObject* sender);
    void tool_f5Click(QObject* sender);

protected:
    // The base record's query opens before `tabella`.
    void apri_archivio() override;
    // The SQL condition of the active column filter, its parameter bound on
    // `query` afterwards by lega_filtro_colonna; empty for a column of a
    // kind the filter does not know.
    QString riga_filtro_colonna() const;
    // The name of the filter's parameter in `query`.
    QString parametro_filtro() const;
    // The column's SQL expression for `campo_filtro`: the expression an alias
    // in the select list of `testo_query` stands for, else the name itself.
    QString espressione_filtro() const;
    // The field of the grid's query the filter works on.
    TField* campo_griglia_filtro() const;
    // The key of the detail being kept, before the grid is rebuilt.
    QVariantList chiave_da_ricordare();
    // Binds the base code's parameters of `query`.
    void lega_codice_base();
    // The F5 link of the grid's current column.
    void imposta_collegamento_f5();
    // The key columns of the detail table from its "_CODICE" index.
    void leggi_campi_codice();
    // The base table and the detail column of the "codes with details"
    // condition.
    QString condizione_codici_con_dettaglio() const;

private:
    void crea_pannello_base();
    void crea_griglia();
    void crea_bottoni_gesgri();
    // Reopens `tabella_righe` on the typed base code.
    void riapri_codice_base();
    bool griglia_a_fuoco() const;
    bool filtro_attivo() const { return !campo_filtro.isEmpty(); }
};
