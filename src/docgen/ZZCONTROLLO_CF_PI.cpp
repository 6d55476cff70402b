/*
 * Checks a personal tax code in two steps, first the kind of character in each position and then
 * the check character computed from the first 15. Codes of 11 characters go to the VAT number
 * check, which doubles alternate digits and compares the last one. Both return false on a mismatch
 * and show the expected character only when asked to.
 */
#include "ZZCONTROLLO_CF_PI.h"

#include <algorithm>
#include <array>

#include "mostra_messaggio.h"

namespace {

// Values of the characters in odd positions, 0/A to 9/J then K to Z.
constexpr std::array<int, 26> kDispari{1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                       20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
constexpr QLatin1StringView kMesi("ABCDEHLMPRST");

bool lettera(QChar c) { return c.toUpper() >= u'A' && c.toUpper() <= u'Z'; }
bool cifra(QChar c) { return c >= u'0' && c <= u'9'; }

// The position in the tables: a digit's value, a letter's index; -1 for
// anything else.
int indice(QChar c)
{
    if (cifra(c))
        return c.unicode() - u'0';
    if (lettera(c))
        return c.toUpper().unicode() - u'A';
    return -1;
}

// A character that is neither a letter nor a digit adds 0, here and in valore_pari, so the sum can
// be taken over text of any kind.
int valore_dispari(QChar c)
{
    const int i = indice(c);
    return i < 0 ? 0 : kDispari[std::size_t(i)];
}

int valore_pari(QChar c) { return qMax(indice(c), 0); }

// Text comparison gives numeric order here because the caller has already checked that both
// characters are digits. The second range is the day plus 40 used for women: 45 stands for the
// 5th.
bool giorno_valido(const QString& giorno)
{
    return (giorno >= QLatin1String("01") && giorno <= QLatin1String("31")) ||
        (giorno >= QLatin1String("41") && giorno <= QLatin1String("71"));
}

// Positions 1 to 15 of a personal code, in their kinds; the first wrong or
// missing one refuses it. Letters in the digit positions are refused too.
bool posizioni_valide(const QString& c)
{
    if (c.size() < 15)
        return false;
    for (int i = 0; i < 6; ++i)
        if (!lettera(c[i]))
            return false;
    if (!cifra(c[6]) || !cifra(c[7]) || !kMesi.contains(c[8].toUpper()))
        return false;
    if (!cifra(c[9]) || !cifra(c[10]) || !giorno_valido(c.mid(9, 2)))
        return false;
    return lettera(c[11]) && cifra(c[12]) && cifra(c[13]) && cifra(c[14]);
}

} // namespace

QString carattere_controllo_codice_fiscale(const QString& codice)
{
    int somma = 0;
    // The index starts at 0, so an even i is an odd position of the code and uses the odd table.
    for (int i = 0; i < qMin(codice.size(), 15); ++i)
        somma += i % 2 == 0 ? valore_dispari(codice[i]) : valore_pari(codice[i]);
    // The remainder picks the letter: a sum of 45 leaves 19, which gives "T".
    return QString(QChar(u'A' + somma % 26));
}

bool controllo_codice_fiscale(const QString& codice, bool messaggio, const QString& codice_iso)
{
    const QString c = codice.trimmed();
    if (codice_iso != QLatin1String("IT"))
        return true;
    // The trimmed text is passed on, since controllo_partita_iva does no trimming and insists on
    // exactly 11 characters.
    if (c.size() == 11)
        return controllo_partita_iva(c, messaggio);
    // A code of the wrong shape is refused without a message, even when messaggio is true.
    if (!posizioni_valide(c))
        return false;
    const QString atteso = carattere_controllo_codice_fiscale(c);
    // A code of just 15 characters gets this far and fails here, so the message can name the
    // character it lacks.
    if (c.size() >= 16 && c[15].toUpper() == atteso[0])
        return true;
    if (messaggio)
        mostra_messaggio(0, QStringLiteral("il carattere di controllo del codice fiscale deve essere: ") + atteso);
    return false;
}

bool controllo_partita_iva(const QString& partita_iva, bool messaggio)
{
    // cifra accepts only 0 to 9, not other Unicode digits, so subtracting u'0' below gives 0 to 9.
    if (partita_iva.size() != 11 || !std::all_of(partita_iva.begin(), partita_iva.end(), cifra))
        return false;
    int totale = 0;
    for (int i = 0; i < 10; ++i) {
        const int n = partita_iva[i].unicode() - u'0';
        const int doppio = 2 * n;
        // Every second digit is doubled and brought back to one figure: 7 becomes 14, then 5.
        totale += i % 2 == 0 ? n : (doppio > 9 ? doppio - 9 : doppio);
    }
    // A total of 43 gives 7. The outer remainder serves totals that are multiples of ten: 40 gives
    // 10, which becomes 0.
    const int controllo = (10 - totale % 10) % 10;
    if (controllo == partita_iva[10].unicode() - u'0')
        return true;
    if (messaggio)
        mostra_messaggio(
            200, QStringLiteral("la cifra di controllo della partita iva deve essere: ") + QString::number(controllo));
    return false;
}
