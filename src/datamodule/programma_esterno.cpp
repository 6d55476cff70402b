#include "programma_esterno.h"

#include "SystemUtils.h"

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

namespace {

// The caller's parameter text is made of record values: it reaches the
// program as one argument, so a value with blanks or quotes cannot add more.
QStringList argomento_chiamante(const QString& parametri_esterni)
{
    return parametri_esterni.isEmpty() ? QStringList() : QStringList{parametri_esterni};
}

} // namespace

tprogramma_esterno prepara_programma_esterno(const QString& programma_esterno, const QString& parametri_esterni,
                                             const QStringList& valori_sessione)
{
    const QString testo = programma_esterno.trimmed();
    const qsizetype blank = testo.indexOf(u' ');
    if (blank < 0)
        return {testo, QString(), argomento_chiamante(parametri_esterni)};
    tprogramma_esterno risultato;
    risultato.file = testo.left(blank);
    // The folder of the program itself: a fixed argument may hold a path too.
    risultato.cartella = cartella_di(risultato.file);
    if (!parametri_esterni.isEmpty()) {
        risultato.argomenti = argomento_chiamante(parametri_esterni);
        return risultato;
    }
    risultato.argomenti = valori_sessione + splitParameters(testo.mid(blank + 1));
    return risultato;
}
