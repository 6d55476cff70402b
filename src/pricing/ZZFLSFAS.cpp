/*
 * Looks up a supplier's condition valid on a date and reduces it to one price. The query brings
 * the quantity break, the phase price and the general price in a single row. The lookup is tried
 * with the article first and then with an empty article code, and the first price other than 0 in
 * the row found wins.
 */
#include "ZZFLSFAS.h"

#include "DMARC.h"
#include "TField.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

TFLSFAS::TFLSFAS(TARC& modulo) : modulo_(modulo)
{
    // The subquery takes the highest break not above the quantity: with breaks at 1, 10 and 100, a
    // quantity of 50 gets the one at 10. The left join keeps the condition when it has no price
    // for the phase.
    fls = db::query(
        modulo.arcdit,
        QStringLiteral("select fls.prezzo, flsfas.prezzo prezzo_fas,\n"
                       "(select flsfassc.prezzo from flsfassc where flsfassc.id_flsfas = flsfas.id\n"
                       "and flsfassc.quantita <= :quantita order by flsfassc.quantita desc limit 1) prezzo_sc\n"
                       "from fls\n"
                       "left join flsfas on flsfas.id_fls = fls.id and flsfas.fas_codice = :fas_codice\n"
                       "where fls.frn_codice = :frn_codice and fls.art_codice = :art_codice\n"
                       "and :data between fls.data_inizio and fls.data_fine"));
}

TFLSFAS::~TFLSFAS() = default;

double TFLSFAS::assegna_prezzo(const QString& frn_codice, const QString& art_codice, const QString& art_codice_finito,
                               const QString& fas_codice, const QDate& data, double quantita)
{
    const TField* finito = modulo_.dit->Active() ? modulo_.dit->FindField(QStringLiteral("utilizza_listino_finito"))
                                                 : nullptr;
    const QString articolo = finito && finito->AsString() == QLatin1String("si") ? art_codice_finito : art_codice;
    // The second try runs only when no row exists for the article; a row whose prices are all 0
    // ends in 0 without it.
    if (!apri(frn_codice, articolo, fas_codice, data, quantita) &&
        !apri(frn_codice, QString(), fas_codice, data, quantita))
        return 0;
    for (const char* campo : {"prezzo_sc", "prezzo_fas", "prezzo"})
        if (const double prezzo = fls->numero(campo); prezzo != 0)
            return prezzo;
    return 0;
}

bool TFLSFAS::apri(const QString& frn_codice, const QString& art_codice, const QString& fas_codice, const QDate& data,
                   double quantita)
{
    return fls->apri({{"quantita", quantita},
                      {"fas_codice", fas_codice},
                      {"frn_codice", frn_codice},
                      {"art_codice", art_codice},
                      {"data", data}});
}
