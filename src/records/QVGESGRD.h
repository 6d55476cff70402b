#pragma once
// "GESGRD": the base of the screens that keep a small set of records in a
// grid and edit the current one in the fields page below it (attached
// documents, linked files, the detail loaders of a document row). The key
// panel of the archive base holds the grid; moving in the grid loads the row
// under the cursor into `tabella`. A screen sets `testo_query_codice` and
// the sort fields in imposta_archivio.
#include <QString>
#include <QVariantList>

#include "QVGESARC.h"

class QPainter;
class QRect;
class TDataSet;
class trzdbgrid_vx;
namespace vcl {
struct TCellColors;
class TColumn;
} // namespace vcl

class TGESGRD : public TGESARC {
    Q_OBJECT
public:
    explicit TGESGRD(QWidget* owner = nullptr);

    trzdbgrid_vx* v_griglia = nullptr;

protected:
    // The grid's query without its ordering; extended once at the show by
    // the program's column parameters.
    QString testo_query_codice;
    // Appended after `testo_query_codice`, with a blank, at every rebuild.
    QString testo_query_codice_extra;
    // The sort column; empty: no ordering and no sorting by title click.
    QString ordinamento;
    // No refresh of the grid after a deletion.
    bool no_refresh = false;
    QString secondo_campo_ordinamento, terzo_campo_ordinamento;
    // esegui_query_codice does nothing while a screen changes several inputs.
    bool salta_esegui_query_codice = false;

public:
    void CreateComponents() override;
    void FormCreate() override;
    void imposta_schermata() override;
    void FormShow() override;
    void pannello_codiceenter(QObject* sender) override;
    void pannello_codiceexit(QObject* sender) override;
    void pannello_campienter(QObject* sender) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void esci() override;
    void visualizza_descrizioni() override;
    void assegna_codice() override;
    void before_delete() override;
    // Rebuilds and reopens the grid's query with its extra text and sort.
    void esegui_query_codice() override;
    void after_post() override;
    void after_delete() override;

    // Loads into `tabella` the record whose key is in the grid's current
    // row; false when none came back (the descriptions are then refreshed).
    bool carica_record_griglia();

    // ---- Handlers ----
    void query_codiceAfterScroll(TDataSet* dataset);
    void v_grigliaEnter(QObject* sender);
    void v_grigliaExit(QObject* sender);
    void v_grigliaTitleClick(vcl::TColumn* column);
    void v_grigliaKeyPress(QObject* sender, QChar& key);
    // The current row while the grid has no focus: lime while a record is
    // being inserted, else the colour of disabled text; black text.
    void v_grigliaCellColors(int row, vcl::TCellColors& colori) const;

protected:
    // The grid's query takes `testo_query_codice` before the opening.
    void apri_archivio() override;

private:
    // The grid's query positioned on `valori` of `campi`; false, and the
    // grid where it was, when no row matches or the fields are not there.
    bool posiziona_griglia(const QString& campi, const QVariant& valori);
    // The key of the grid's current row as texts, one per key field; empty
    // for a key of no field or of more than eight.
    QVariantList chiave_riga_griglia() const;
};
