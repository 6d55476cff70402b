#include "generatori_documenti.h"

#include "DMARC.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

QString codice_ditta_generatore(const TMyConnection& connessione, TMyQuery_vx& dit)
{
    const QString database = connessione.Database();
    if (database.compare(QLatin1String("arc"), Qt::CaseInsensitive) == 0)
        return {};
    const QString codice = database.mid(4, 4).trimmed().toLower();
    if (codice == ARC->ditta_attiva.toLower())
        return {};
    return apri_parametri(dit, {{"codice", codice}}) ? campo_testo(dit, "codice") : QString();
}

QString tipo_documento_magazzino(const QString& tipo_documento)
{
    return tipo_documento.startsWith(QLatin1String("fattura")) ? QStringLiteral("fattura") : tipo_documento;
}
