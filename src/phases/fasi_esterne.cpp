/*
 * Builds an in-memory table from a column list, fills it from a query by matching field names, and
 * shows it in a read-only grid. The tick has no field type of its own: it is the text in
 * `situazione`, toggled by spunta_fase and read by both fase_spuntata and the grid's colour
 * handler. The column list must hold `situazione`, which loading and ticking look up by name, and
 * the index's frn_codice and art_codice.
 */
#include "fasi_esterne.h"

#include "DMARC.h"
#include "FormKit.h"
#include "TDBGridColumns.h"
#include "TColumn.h"
#include "TDataSource.h"
#include "TField.h"
#include "TVirtualTable.h"
#include "ZZLIBRERIE.h"
#include "modi_selezione.h"
#include "convenzioni_griglia.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

const QString fase_esterna_selezionata = QStringLiteral("selezionata");

TVirtualTable* crea_tabella_fasi(QWidget* owner, std::span<const colonna_fase_esterna> colonne, TDataSource*& ds)
{
    auto* vt = vcl::componente<TVirtualTable>(owner, QStringLiteral("vt"));
    for (const colonna_fase_esterna& c : colonne)
        vt->FieldDefs().Add(QLatin1String(c.campo), c.tipo, c.dimensione);
    vt->set_IndexFieldNames(QStringLiteral("frn_codice;art_codice"));
    vt->Open();
    ds = vcl::componente<TDataSource>(owner, QStringLiteral("vt_ds"));
    ds->set_DataSet(vt);
    return vt;
}

void carica_tabella_fasi(TMyQuery_vx& query, TVirtualTable& vt, std::span<const colonna_fase_esterna> colonne)
{
    // Ticks of an earlier load go with the old rows.
    vt.Empty();
    for (query.First(); !query.Eof(); query.Next()) {
        vt.Append();
        for (const colonna_fase_esterna& c : colonne) {
            const QString campo = QLatin1String(c.campo);
            // A listed column that the query does not return is skipped, so the list can have
            // columns of its own.
            if (const TField* f = query.FindField(campo))
                vt.FieldByName(campo)->set_Value(f->Value());
        }
        vt.FieldByName(QStringLiteral("situazione"))->set_AsString(QString());
        vt.Post();
    }
    vt.First();
}

bool fase_spuntata(const TVirtualTable& vt)
{
    return vt.FieldByName(QStringLiteral("situazione"))->AsString() == fase_esterna_selezionata;
}

void spunta_fase(TVirtualTable& vt)
{
    // Read before the edit, then inverted; a text other than the ticked one counts as unticked.
    const bool spuntata = fase_spuntata(vt);
    if (!vt.editing())
        vt.Edit();
    vt.FieldByName(QStringLiteral("situazione"))->set_AsString(spuntata ? QString() : fase_esterna_selezionata);
    vt.Post();
}

void colora_fasi_spuntate(trzdbgrid_vx& griglia, TVirtualTable& vt)
{
    // The handler keeps a reference to the table, which must outlive the grid's use of it.
    griglia.OnCellColors = [&vt](QObject*, int riga, int, vcl::TColumn* colonna, vcl::TGridDrawState,
                                 vcl::TCellColors& colori) {
        if (!colonna || colonna->FieldName() != QLatin1String("frn_codice"))
            return;
        const TField* situazione = vt.FindField(QStringLiteral("situazione"));
        // Read by the painted row's number, because that row need not be the current one.
        if (situazione && vt.value_at(riga, situazione->Index()).toString() == fase_esterna_selezionata) {
            colori.background = colori_griglia::lime();
            colori.foreground = Qt::black;
        }
    };
}

void fornitori_tutti(criteri_fornitori& criteri)
{
    // With lunghezza_z 6 the range runs from the empty string to "zzzzzz".
    for (const membro_selezione<criteri_fornitori>& m : entita_fornitori().membri)
        criteri.*m.criterio = {modo_selezione::incluso_in, QString(), QString(m.lunghezza_z, u'z'), {}};
}

trzdbgrid_vx* crea_griglia_fasi(QWidget* form, TVirtualTable& vt, TDataSource* ds,
                                std::span<const vcl::definizione_colonna> colonne)
{
    auto* griglia = vcl::componente<trzdbgrid_vx>(form, QStringLiteral("v_griglia"), {8, 8, 1084, 508});
    griglia->set_ReadOnly(true);
    griglia->setToolTip(
        QStringLiteral("[Invio = seleziona riga per creazione DDT] [doppio click = esegui gestione movimento "
                       "selezionato]"));
    griglia->set_DataSource(ds);
    colora_fasi_spuntate(*griglia, vt);
    griglia->Columns()->Add(colonne);
    return griglia;
}
