/*
 * Replaces a screen's text parameter by an array of default values chosen by the screen's code. A
 * static table pairs each array layout with the codes that use it. parametro_predefinito scans the
 * rows in order, elenca decides whether a row lists the code, and costruisci turns that row's
 * layout into a fresh QVariantList.
 */
#include "parametri_predefiniti.h"

#include <QStringList>
#include <initializer_list>
#include <vector>

namespace {

// One element of a default array: an empty text, an integer 0, the text
// "0" or the active user.
enum class elemento { testo, zero, testo_zero, utente };

// One layout and the codes that share it. The order of valori is the order of the array's
// elements, so a screen that reads its parameter by position depends on it.
struct riga_predefinita {
    std::vector<elemento> valori;
    QStringList codici;
    // Codes that match only as written (no "INH" twin).
    QStringList senza_gemello = {};
};

using E = elemento;

// Built once, on the first call, and read-only from then on. A new code goes into the row with its
// layout; a code listed in two rows would get the first one's array.
const std::vector<riga_predefinita>& righe()
{
    static const std::vector<riga_predefinita> tabella = {
        {{E::testo, E::testo},
         {"GESESE",   "GESVIS",      "GESABI",   "GESTVF",      "GESIND",   "GESTDOCOLL", "GESMAG",    "GESTBO",
          "GESSCT",   "GESTCZ",      "GESGNG",   "GOOGLEMAPPA", "GESNMD",   "GESCPV",     "GESIMGE",   "VISCMSOV",
          "GESILF",   "GESTNCAC",    "GESSOA",   "SCHCON",      "SCHCON01", "STAPAR",     "STAPAR01",  "STAEST",
          "SITFID",   "RIEORDV",     "RIEDOCV",  "TRADOCV",     "GESPRP",   "RIEPREA",    "RIEORDA",   "GESUTP",
          "GESUTQ",   "GESABD",      "GESSCF",   "GESABP",      "GESCPA",   "GESPRGSUB",  "GESPGPSUB", "GESARC01",
          "GESARC02", "GESTR2",      "GESTR3",   "GESCLD",      "GESFRD",   "GESARA",     "GESARF01",  "GESARF02",
          "GESBAR",   "GESTCPECDES", "GESVDC",   "GESVDA",      "GESACC",   "GESEQU",     "GESACCPR",  "GESEQUPR",
          "GESLOT",   "GESUBI",      "GESUBI01", "GESLIF",      "GESSAF",   "VISCFG",     "STAINS",    "RITPAG",
          "RIEPREV",  "INVCIC01",    "GESINF",   "GESABM",      "GESFLT",   "GESPCS01",   "GESBDG",    "GESCUM",
          "GESLDA",   "GESCAC",      "RIEDOCA",  "GESCMT",      "GESCMC",   "GESPRD",     "GESTRA",    "GESTDC",
          "GESTCU",   "GESPCL",      "GESPCS"},
         {"GESARTFA"}},
        {{E::testo, E::testo, E::testo},
         {"GESSTM", "GESCNT", "GESTTI", "GESTRF", "GESNML", "GESLSV", "GESCLA", "GESPARSEL", "GESVDD", "GESCGC"}},
        {{E::testo, E::testo, E::testo, E::testo}, {"GESTPC", "GESTCS"}},
        {{E::testo, E::testo, E::testo, E::zero}, {"GESCTC", "GESPRO"}},
        {{E::testo, E::testo, E::zero}, {"GESTSI", "GESLSA", "GESLAF"}},
        {{E::testo, E::zero},
         {"GESDIPCOS", "GESPVVOLD", "GESRAP", "GENSDA", "STAPKL", "GESNSL", "GESCCF", "GESCPP", "GESKIT", "GESPTI",
          "GESMCS", "VARAMM", "GENBARTO"}},
        {{E::testo, E::zero, E::zero, E::testo, E::testo}, {"GESVARDSB"}},
        {{E::zero, E::testo}, {"STOEVAV", "STOCONV", "STOFADV", "STOEVAA", "STOFADA", "STOCONA"}},
        {{E::utente, E::testo}, {"CARPROD"}},
        {{E::testo, E::testo_zero, E::testo}, {"CONDOCV", "GESMNU", "GESDSB", "GESSAE", "GESCFD"}},
        {{E::zero, E::zero}, {"ASSAPPCL", "CRESOS", "ASSAPP", "ELAORDP", "AGGAST", "ETIBARTO"}, {"AGGAST01"}},
        {{E::testo, E::zero, E::zero}, {"GESMACCHFRN", "GESMACCOSFRN"}},
        {{E::testo, E::zero, E::testo, E::zero}, {"GESENACO"}},
        {{E::testo, E::testo, E::testo, E::zero, E::zero}, {"GESSTV"}},
        {{E::testo, E::testo, E::testo, E::testo, E::testo, E::testo}, {"GESPRC"}},
        {{E::testo, E::testo, E::zero, E::zero}, {"GESSTA"}},
    };
    return tabella;
}

// "GESESEINH" loses its last three characters and matches through "GESESE". "GESARTFA" matches as
// written, but "GESARTFAINH" does not, because the shortened code is looked up in codici alone.
// The comparison is case-sensitive.
bool elenca(const riga_predefinita& riga, const QString& codice)
{
    if (riga.codici.contains(codice) || riga.senza_gemello.contains(codice))
        return true;
    const QString gemello = QStringLiteral("INH");
    return codice.endsWith(gemello) && riga.codici.contains(codice.chopped(gemello.size()));
}

// Each element adds exactly one entry, an empty text included, so the array is as long as the
// layout: the row of "GESPRO" gives three empty texts and an integer 0. zero and testo_zero stay
// distinct, as a QVariant holding an int and one holding a QString.
QVariantList costruisci(const std::vector<elemento>& valori, const QString& utente)
{
    QVariantList risultato;
    for (const elemento e : valori) {
        switch (e) {
        case E::testo: risultato << QString(); break;
        case E::zero: risultato << 0; break;
        case E::testo_zero: risultato << QStringLiteral("0"); break;
        case E::utente: risultato << utente; break;
        }
    }
    return risultato;
}

} // namespace

bool parametro_predefinito(const QString& codice, const QString& utente, QVariant& parametro)
{
    // Trimmed before the search, since a trailing blank would defeat both the exact match and the
    // "INH" ending.
    const QString cercato = codice.trimmed();
    for (const riga_predefinita& riga : righe()) {
        if (elenca(riga, cercato)) {
            parametro = costruisci(riga.valori, utente);
            return true;
        }
    }
    // For an unlisted code parametro is left untouched, so the caller still has its original
    // value.
    return false;
}
