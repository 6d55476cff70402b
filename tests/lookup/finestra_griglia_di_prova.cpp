/*
 * Extends the lookup fixture to the browse window. SetUp adds a second definition of ART to the
 * inherited data, apri20 opens the window through the shared mostra_lookup, and the two readers
 * take their text from the grid's cells instead of the query.
 */
#include "finestra_griglia_di_prova.h"

#include "DMARC.h"
#include "TDBTableView.h"

namespace vx_test {

void DbFinestraGriglia::SetUp()
{
    // The base comes first: definizione writes through the session and tables it prepares.
    DbFinestraLookup::SetUp();
    inizializza_QVVIS20INH();
    // The user's own row beats the default one, which the lookup window reads.
    definizione(
        QStringLiteral("MARIO"), QStringLiteral("ART"),
        QStringLiteral("select art.codice \"Codice\", art.descrizione \"Descrizione\", art.obsoleto \"obsoleto\"\r\n"
                       "from art\r\nwhere lower(art.codice) like :x\r\norder by art.codice"),
        QStringLiteral("art.codice"), {{QStringLiteral("descrizione"), QStringLiteral("articoli")}});
}

finestra_griglia DbFinestraGriglia::apri20(const QString& nome, const QVariant& valore, const QVariantList& filtri,
                                           const QString& multiselezione, const QString& programma)
{
    return mostra_lookup<TVIS20INH>(nome, valore, filtri, multiselezione, programma);
}

QStringList DbFinestraGriglia::mostrati(const TVIS20* f, const QString& campo)
{
    QStringList r;
    const vcl::TDBTableView* g = f->cx_griglia_tabella;
    // An unknown field gives an empty list, and two columns on the same field would add their
    // cells one after the other.
    for (int c = 0; c < g->column_count(); ++c)
        if (g->column_field(c).compare(campo, Qt::CaseInsensitive) == 0)
            for (int row = 0; row < g->row_count(); ++row)
                r << g->cell_text(row, c);
    return r;
}

QString DbFinestraGriglia::corrente(const TVIS20* f, const QString& campo)
{
    const vcl::TDBTableView* g = f->cx_griglia_tabella;
    // A negative row means no current line; it gives an empty string, as a missing column does.
    const int row = g->current_row();
    for (int c = 0; c < g->column_count(); ++c)
        if (g->column_field(c).compare(campo, Qt::CaseInsensitive) == 0)
            return row < 0 ? QString() : g->cell_text(row, c);
    return QString();
}

} // namespace vx_test
