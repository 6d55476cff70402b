/*
 * Carries out the filter, total and column search commands on a grid, working through its selected
 * column and the dataset behind its data source. The filter command asks for a value, turns it
 * into a condition and sets it on the dataset; the caller's `filtro` carries the result from one
 * call to the next, so conditions can pile up. The total walks the whole dataset and then goes
 * back to the record it started from. Both commands use the column's data type, as ARC names it,
 * to choose how to treat it.
 */
#include "comandi_griglia.h"

#include <QString>

#include "DMARC.h"
#include "DataFilter.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVIMPALF.h"
#include "TDBGridColumns.h"
#include "TColumnTitle.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "controlli_sospesi.h"
#include "cursore_schermo.h"
#include "mostra_messaggio.h"
#include "trzdbgrid_vx.h"

namespace {

vcl::TColumn* colonna_scelta(trzdbgrid_vx* griglia) { return griglia->Columns()->Items(griglia->SelectedIndex()); }

TDataSet* dataset_griglia(trzdbgrid_vx* griglia) { return griglia->DataSource()->DataSet(); }

QString tipo_dato_colonna(const TField* campo)
{
    // Without a field the type stays empty, so the column counts as neither a date nor a number:
    // it is filtered as text and refused by the total.
    QString tipo;
    if (campo)
        ARC->tipo_dato_campo(campo->DataType(), tipo);
    return tipo;
}

// The date typed as ddmmyy (a year of this century) or ddmmyyyy, written
// yyyy-mm-dd.
QString data_filtro(const QString& valore)
{
    // "150324" gives "2024-03-15" and "15031999" gives "1999-03-15". Only the length tells the two
    // forms apart.
    const QString anno = valore.size() == 6 ? QStringLiteral("20") + valore.mid(4, 2) : valore.mid(4, 4);
    return anno + u'-' + valore.mid(2, 2) + u'-' + valore.left(2);
}

// The field folded to lower case against a pattern of like.
QString condizione_simile(const QString& campo, const QString& modello)
{
    // Only the field is folded here, so the caller must pass the pattern already in lower case or
    // nothing with a capital would match.
    return QStringLiteral("lower(") + campo + QStringLiteral(") like ") + db::DataFilter::text_literal(modello);
}

// The value for the filter, asked in the one-value dialog; false on Esc.
bool chiedi_valore_filtro(trzdbgrid_vx* griglia, const QString& filtro, const QString& titolo, QString& valore)
{
    auto dialogo = vcl::create_scoped_form<TIMPALF>(griglia->window());
    dialogo->v_form_caption = QStringLiteral("Impostazione filtro: [") + filtro + u']';
    dialogo->v_descrizione_caption = titolo;
    dialogo->tipo_campo = QStringLiteral("alfa");
    dialogo->v_width_campo = 400;
    dialogo->valore_passato = QString();
    if (!ARC->comportamento.valore_filtro_iniziale.isEmpty()) {
        dialogo->valore_passato = ARC->comportamento.valore_filtro_iniziale;
        // The flag is set only along with a proposed value, and the session value is then cleared
        // so that the next filter starts empty.
        dialogo->digitato_carattere = true;
        ARC->comportamento.valore_filtro_iniziale.clear();
    }
    dialogo->ShowModal();
    if (dialogo->premuto_escape)
        return false;
    valore = dialogo->valore_passato.toString();
    return true;
}

} // namespace

void filtro_colonna_griglia(trzdbgrid_vx* griglia, QString& filtro, bool inizia_con)
{
    // What the column says is read at once: a grid with default columns
    // builds them again when its dataset changes.
    const vcl::TColumn* colonna = colonna_scelta(griglia);
    const QString campo = colonna->FieldName();
    // The type is read before the dialog and used only for the "contains" case; with `inizia_con`
    // a date column too is matched as text.
    const bool colonna_data = tipo_dato_colonna(colonna->Field()) == QStringLiteral("data");
    QString valore;
    if (!chiedi_valore_filtro(griglia, filtro, colonna->Title()->Caption(), valore))
        return;
    TDataSet* dataset = dataset_griglia(griglia);
    if (valore.isEmpty()) {
        // An empty value puts back the caller's filter, and filtering is switched off only when
        // that filter is empty too.
        dataset->set_Filter(filtro);
        if (filtro.isEmpty())
            dataset->set_Filtered(false);
    } else if (inizia_con) {
        dataset->set_Filter(condizione_simile(campo, valore.toLower() + u'%'));
        dataset->set_Filtered(true);
    } else {
        const QString condizione = colonna_data
            ? campo + QStringLiteral(" = ") + db::DataFilter::text_literal(data_filtro(valore))
            : condizione_simile(campo, u'%' + valore.toLower() + u'%');
        if (!filtro.isEmpty()) {
            // The brackets keep each condition whole, so an "or" inside the earlier filter cannot
            // mix with the new one. A filter A and a new condition B give "(A) and (B)".
            dataset->set_Filter(u'(' + filtro + QStringLiteral(") and (") + condizione + u')');
        } else {
            dataset->set_Filter(condizione);
            dataset->set_Filtered(true);
        }
    }
    // The caller gets back what the dataset now holds, and must pass it in again for the next
    // condition to be added to it.
    filtro = dataset->Filter();
}

void totale_colonna(trzdbgrid_vx* griglia)
{
    const vcl::TColumn* colonna = colonna_scelta(griglia);
    TField* campo = colonna->Field();
    const QString titolo = colonna->Title()->Caption();
    const QString tipo = tipo_dato_colonna(campo);
    // This also stops a column without a field, whose type is empty, before the loop below uses
    // the field pointer.
    if (tipo != QStringLiteral("num") && tipo != QStringLiteral("int")) {
        mostra_messaggio(200, QStringLiteral("la colonna deve essere di tipo numerico"));
        return;
    }
    TDataSet* dataset = dataset_griglia(griglia);
    // The bookmark is taken before the loop, which leaves the dataset on its end.
    const TBookmark segno = dataset->GetBookmark();
    double totale = 0;
    {
        // The inner block ends the suspension of the controls before the message appears. The
        // field object stays the same through the loop and gives the value of whichever record is
        // current.
        const controlli_sospesi sospesi(dataset);
        dataset->First();
        cursore_schermo(Qt::WaitCursor);
        for (; !dataset->Eof(); dataset->Next())
            totale += campo->AsFloat();
    }
    cursore_schermo(ARC->aspetto.cursore_normale);
    mostra_messaggio(100,
                     QStringLiteral("totale ") + titolo + QStringLiteral(" = ") +
                         vcl::FormatFloat(QStringLiteral(",0.000000;-,0.000000;#"), totale));
    // The position is restored only if the dataset still accepts the bookmark.
    if (dataset->BookmarkValid(segno))
        dataset->GotoBookmark(segno);
}

vcl::TColumn* colonna_griglia(trzdbgrid_vx* griglia, const QString& nome_campo)
{
    vcl::TDBGridColumns* colonne = griglia->Columns();
    for (int i = 0; i < colonne->Count(); ++i) {
        vcl::TColumn* colonna = colonne->Items(i);
        // Columns without a field are skipped even if their field name matches, so a column that
        // is returned had a field at the time of the search.
        if (colonna->Field() && colonna->FieldName().compare(nome_campo, Qt::CaseInsensitive) == 0)
            return colonna;
    }
    return nullptr;
}
