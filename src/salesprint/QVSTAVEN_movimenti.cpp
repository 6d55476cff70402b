// The sales print's postings: the number given at first print carried into
// the job, lot and register movements the document wrote.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "TField.h"
#include "TMyQuery.h"

namespace {

// The register rows' origin kind of each document kind; the others have
// none there.
QString origine_registro(const QString& tipo)
{
    if (tipo == QLatin1String("ddt fornitori"))
        return QStringLiteral("ddt a fornitore");
    if (tipo == QLatin1String("ddt"))
        return QStringLiteral("ddt a cliente");
    if (tipo.left(7) == QLatin1String("fattura"))
        return QStringLiteral("fattura a cliente");
    if (tipo == QLatin1String("nota credito"))
        return QStringLiteral("n.credito cliente");
    return {};
}

} // namespace

void TSTAVEN::aggiorna_numero_documento_movimenti(double numero_documento)
{
    const auto aggiorna = [&](const char* tabella, const QString& origine, qint64 progressivo) {
        ARC->arcdit->ExecSQL(QStringLiteral("update ") + QLatin1String(tabella) +
                                 QStringLiteral(" set numero_documento = :numero_documento where documento_origine "
                                                "= :documento_origine and doc_progressivo_origine = "
                                                ":doc_progressivo_origine"),
                             {numero_documento, origine, progressivo});
    };
    const QString origine = tipo_documento + QStringLiteral(" ven");
    const qint64 documento = testata->FieldByName(QStringLiteral("progressivo"))->AsLargeInt();
    for (const char* t : {"cem", "cmm", "ltm", "lcr"})
        aggiorna(t, origine, documento);
    // A kind without register rows changes none.
    const QString registro = origine_registro(tipo_documento);
    if (!registro.isEmpty())
        aggiorna("rmr", registro, query->FieldByName(QStringLiteral("progressivo"))->AsLargeInt());
}
