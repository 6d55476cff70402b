#include "programma_esterno.h"

#include <algorithm>

QString argomento_riga(const QString& valore)
{
    const bool semplice = !valore.isEmpty() &&
                          std::none_of(valore.begin(), valore.end(), [](QChar c) { return c.isSpace() || c == u'"'; });
    if (semplice)
        return valore;
    // The line is split as a command line is: inside quotes, three quotes
    // stand for one.
    QString quotato = valore;
    quotato.replace(QStringLiteral("\""), QStringLiteral("\"\"\""));
    return u'"' + quotato + u'"';
}

QString cartella_di(const QString& percorso)
{
    const qsizetype barra = percorso.lastIndexOf(u'\\');
    if (barra < 0)
        return {};
    const QString cartella = percorso.left(barra);
    if (cartella.isEmpty() || (cartella.size() == 2 && cartella[1] == u':'))
        return cartella + u'\\';
    return cartella;
}

tprogramma_esterno prepara_programma_esterno(const QString& programma_esterno, const QString& parametri_esterni,
                                             const QStringList& valori_sessione)
{
    const QString testo = programma_esterno.trimmed();
    const qsizetype blank = testo.indexOf(u' ');
    if (blank < 0)
        return {testo, QString(), parametri_esterni};
    tprogramma_esterno risultato;
    risultato.file = testo.left(blank);
    // The folder of the program itself: a fixed argument may hold a path too.
    risultato.cartella = cartella_di(risultato.file);
    if (!parametri_esterni.isEmpty()) {
        risultato.argomenti = parametri_esterni;
        return risultato;
    }
    for (const QString& valore : valori_sessione)
        risultato.argomenti += argomento_riga(valore) + u' ';
    risultato.argomenti += testo.mid(blank + 1).trimmed();
    return risultato;
}
