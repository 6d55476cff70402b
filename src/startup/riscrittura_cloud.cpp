#include "riscrittura_cloud.h"

#include <QStringList>

namespace {

// What may stand right before a reference that gets rewritten. The tab is
// ours: without it a query indented with tabs reached the shared database.
const QString kPrecedenti[] = {
    QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral(" "),
    QStringLiteral("\t"),   QStringLiteral("("),  QStringLiteral(","),
};

const QString kArchivi[] = {QStringLiteral("arc"), QStringLiteral("arc_ordinamento")};

} // namespace

QString riscrivi_testo_cloud(const QString& testo, const QString& suffisso)
{
    if (suffisso.isEmpty())
        return testo;
    QString risultato = testo;
    for (const QString& archivio : kArchivi)
        for (const QString& prima : kPrecedenti)
            risultato.replace(prima + archivio + u'.', prima + archivio + u'_' + suffisso + u'.', Qt::CaseInsensitive);
    return risultato;
}

QString riscrivi_macro_cloud(const QString& valore, const QString& suffisso)
{
    if (suffisso.isEmpty())
        return valore;
    QString risultato = valore;
    for (const QString& archivio : kArchivi)
        risultato.replace(archivio + u'.', archivio + u'_' + suffisso + u'.', Qt::CaseInsensitive);
    return risultato;
}
