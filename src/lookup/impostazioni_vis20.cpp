/*
 * Builds the pieces of a select statement from parallel lists of expressions and captions, paired
 * by index, and checks the names used with them. The column list made by campi_sql_vis20 has the
 * separators that testo_sql_vis20 later breaks into lines.
 */
#include "impostazioni_vis20.h"
#include "SqlIdentifier.h"

QString testo_sql_vis20(const QString& campi_sql, const QString& from_sql, const QString& join_sql,
                        const QString& espressione_ricerca)
{
    QString campi = campi_sql;
    // Breaks only where a closing caption quote meets a comma and a blank, so the comma in
    // concat(a, b) stays on its line.
    campi.replace(QStringLiteral("\", "), QStringLiteral("\",\r\n"));
    QString testo = QStringLiteral("select \r\n") + campi + QStringLiteral("\r\n") + from_sql;
    if (!join_sql.isEmpty())
        testo += QStringLiteral("\r\n") + join_sql;
    return testo + QStringLiteral("\r\nwhere ") + espressione_ricerca;
}

QString espressione_ricerca_vis20(const QStringList& campi_fisici, const QStringList& campi_logici,
                                  const QString& didascalia)
{
    for (qsizetype i = 0; i < campi_logici.size() && i < campi_fisici.size(); ++i)
        if (campi_logici[i].compare(didascalia, Qt::CaseInsensitive) == 0)
            return campi_fisici[i];
    // With no expressions at all this gives an empty string.
    return campi_fisici.value(0);
}

QString campi_sql_vis20(const QStringList& campi_fisici, const QStringList& campi_logici)
{
    QStringList voci;
    // An expression without a matching caption gets an empty pair of quotes.
    for (qsizetype i = 0; i < campi_fisici.size(); ++i)
        voci << campi_fisici[i].trimmed() + QStringLiteral(" \"") + campi_logici.value(i).trimmed() + u'"';
    return voci.join(QStringLiteral(", "));
}

std::optional<QString> campo_ritorno_mancante(const QString& codice_ritorno, const QStringList& campi_fisici)
{
    QStringList pezzi = codice_ritorno.split(u';');
    // split returns at least one piece, so takeLast has something to take. "a;b;" leaves an empty
    // last piece, while "a;b" leaves b, compared ignoring case.
    const QString ultimo = pezzi.takeLast();
    for (const QString& p : pezzi)
        if (!campi_fisici.contains(p))
            return p;
    if (!ultimo.isEmpty() && !campi_fisici.contains(ultimo, Qt::CaseInsensitive))
        return ultimo;
    return std::nullopt;
}

bool tabella_vis20_consentita(const QString& tabella) { return db::is_identifier(tabella, db::identifier::qualified); }

// Multiplies in 64 bits so a large width cannot overflow: 75 at 150 gives 112.
int larghezza_zoom(int larghezza, int zoom) { return int(qint64(larghezza) * zoom / 100); }
