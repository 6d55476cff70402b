/*
 * Pulls the leading major and minor numbers out of a server's version text and compares them as
 * integers.
 */
#include "confronto_versioni.h"

#include <QRegularExpression>

bool versione_precedente(const QString& versione, int maggiore, int minore)
{
    static const QRegularExpression numeri(QStringLiteral("^\\s*(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = numeri.match(versione);
    if (!m.hasMatch())
        return true;
    const int v_maggiore = m.captured(1).toInt();
    // A missing minor counts as 0, so "8" passes a 5.5 limit while "5" is older.
    const int v_minore = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    return v_maggiore < maggiore || (v_maggiore == maggiore && v_minore < minore);
}
