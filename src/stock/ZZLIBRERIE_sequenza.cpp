#include "ZZLIBRERIE_sequenza.h"

#include <QVariantList>
#include <optional>

#include "DMARC.h"
#include "TField.h"
#include "TParams.h"
#include "query_vx.h"

namespace {

bool sequenza_tutta_cifre(QStringView testo)
{
    if (testo.isEmpty())
        return false;
    for (QChar c : testo)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The whole number of `cifre` plus one, as text without leading zeros; a
// text of any length (no overflow).
QString sequenza_intero_successivo(QStringView cifre)
{
    QString n = cifre.toString();
    while (n.size() > 1 && n.front() == u'0')
        n.remove(0, 1);
    for (qsizetype i = n.size() - 1; i >= 0; --i) {
        if (n[i] != u'9') {
            n[i] = QChar(n[i].unicode() + 1);
            return n;
        }
        n[i] = u'0';
    }
    return u'1' + n;
}

// The character after `c` among digits, capitals and small letters, in
// character-code order; none after "z".
std::optional<QChar> sequenza_carattere_successivo(QChar c)
{
    const char16_t u = c.unicode();
    if (u < u'0')
        return QChar(u'0');
    if (u < u'9')
        return QChar(u + 1);
    if (u < u'A')
        return QChar(u'A');
    if (u < u'Z')
        return QChar(u + 1);
    if (u < u'a')
        return QChar(u'a');
    if (u < u'z')
        return QChar(u + 1);
    return std::nullopt;
}

// The text with its last character moved on; past "z" it gains a "1".
QString sequenza_successiva(const QString& testo)
{
    if (testo.isEmpty())
        return {};
    if (const std::optional<QChar> c = sequenza_carattere_successivo(testo.back()))
        return testo.left(testo.size() - 1) + *c;
    return testo + u'1';
}

// The first candidate from the greatest text: its number, else the number
// at its end, else its last character moved on.
QString sequenza_candidata(const QString& massimo)
{
    if (sequenza_tutta_cifre(massimo))
        return sequenza_intero_successivo(massimo);
    qsizetype inizio = massimo.size();
    while (inizio > 0 && sequenza_tutta_cifre(QStringView(massimo).mid(inizio - 1, 1)))
        --inizio;
    if (inizio < massimo.size())
        return massimo.left(inizio) + sequenza_intero_successivo(QStringView(massimo).mid(inizio));
    return sequenza_successiva(massimo);
}

} // namespace

void prossima_sequenza_opc(int progressivo, QString& sequenza)
{
    TARC& modulo = *ARC;
    // The greatest text, and the greatest number when every sequence is one:
    // by text, 9 is greater than 10.
    const auto q = db::query(
        modulo.arcdit,
        QStringLiteral("select coalesce(max(sequenza), '0') massimo, coalesce(min(sequenza regexp '^[0-9]+$'), 0) "
                       "tutte_intere, max(case when sequenza regexp '^[0-9]+$' then cast(sequenza as unsigned) end) "
                       "massimo_intero from opc where progressivo = :progressivo"));
    q->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    q->Open();
    const QString massimo = q->FieldByName(QStringLiteral("massimo"))->AsString();
    const bool tutte_intere = q->FieldByName(QStringLiteral("tutte_intere"))->AsInteger() == 1;
    QString candidata = tutte_intere
        ? sequenza_intero_successivo(q->FieldByName(QStringLiteral("massimo_intero"))->AsString())
        : sequenza_candidata(massimo);
    QString corrente = massimo;
    // The database's own comparison says what is taken, so a sequence it
    // would hold equal to another is never handed out.
    while (!candidata.isEmpty() &&
           modulo.esiste_record(modulo.arcdit, QStringLiteral("opc"), QStringLiteral("progressivo;sequenza"),
                                QVariantList{progressivo, candidata})) {
        corrente = sequenza_successiva(corrente);
        candidata = corrente;
    }
    sequenza = candidata;
}
