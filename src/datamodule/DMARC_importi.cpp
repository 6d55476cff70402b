// The arithmetic every document row and price list shares: discount chains'
// multipliers, row amounts and VAT, the taxable part of an amount with VAT,
// the cash-basis VAT rule and the markup by price bands.
#include "DMARC.h"

#include "TMyQuery.h"
#include "TField.h"
#include "TParams.h"
#include "query_vx.h"

#include <cmath>
#include <optional>

namespace {

// The first column of the one row a statement of one ":codice" gives.
std::optional<QVariant> valore_per_codice(const TARC& modulo, TMyConnection* connessione, const QString& sql,
                                          const QString& codice)
{
    // The code goes in as a bound parameter, so each statement passed here must name it ":codice"
    // and its first selected column is the only one read.
    const auto query = db::query(connessione, sql);
    query->ParamByName(QStringLiteral("codice"))->set_AsString(codice);
    query->Open();
    // A code without a row gives nullopt, which callers tell apart from a row that was found but
    // holds some other value.
    if (query->IsEmpty())
        return std::nullopt;
    return query->Fields(0)->Value();
}

// Hours and minutes written as h.mm read as hours: 1.30 is 1.5.
double ore_da_minuti(double quantita)
{
    // modf gives both parts the sign of the quantity, so returns convert as well: 2.45 becomes 2 +
    // 45 / 60 = 2.75, and -2.45 becomes -2.75.
    double intero = 0;
    const double frazione = std::modf(quantita, &intero);
    return intero + frazione * 100 / 60;
}

// Only a row holding exactly "si" excludes; an unknown code or any other text counts as not
// excluded.
bool escluso_iva_cassa(const TARC& modulo, TMyConnection* connessione, const QString& sql, const QString& codice)
{
    const auto valore = valore_per_codice(modulo, connessione, sql, codice);
    return valore && valore->toString() == QLatin1String("si");
}

} // namespace

// Opens a stretch in which valore_codice remembers what it reads. Stretches nest through a
// counter, so each call needs its own termina_memo_codici.
void TARC::inizia_memo_codici() const { ++livelli_memo_codici_; }

void TARC::termina_memo_codici() const
{
    // A call without an open stretch is ignored, so the counter never goes below zero. The memo is
    // emptied only when the outermost stretch ends; until then a change to the tables is not seen
    // for codes already read.
    if (livelli_memo_codici_ > 0 && --livelli_memo_codici_ == 0)
        memo_codici_.clear();
}

std::optional<QVariant> TARC::valore_codice(const QString& sql, const QString& codice) const
{
    // Outside a stretch each call reads the database and nothing is kept.
    if (livelli_memo_codici_ == 0)
        return valore_per_codice(*this, arcdit, sql, codice);
    // The statement is part of the key because the same code may exist in several tables, such as
    // tsm and tiv; the null character keeps the two texts from running together.
    const QString chiave = sql + QChar(0) + codice;
    if (const auto trovato = memo_codici_.constFind(chiave); trovato != memo_codici_.cend())
        return *trovato;
    const auto valore = valore_per_codice(*this, arcdit, sql, codice);
    // A missing code is remembered too, as nullopt, so it is not searched again during the
    // stretch.
    memo_codici_.insert(chiave, valore);
    return valore;
}

double TARC::percentuale_totale_sconto(const QString& tsm_codice) const
{
    const auto valore = valore_codice(QStringLiteral("select percentuale_totale from tsm where codice = :codice"),
                                      tsm_codice);
    // The percentage is what remains to be paid, not what is taken off: 90 means a 10% discount,
    // and 100, used for an unknown code, leaves the amount whole.
    return valore ? valore->toDouble() : 100;
}

// Works in two steps, the amount and then its VAT. With solo_iva, or with a zero quantity or
// price, importo and importo_netto keep the values the caller passed in and the VAT is worked out
// on that importo. cambio is a divisor, so it must not be zero.
void TARC::calcola_importi_riga(const QString& sconto_imponibile_lordo, const QString& listino_con_iva,
                                const QString& tum_codice, double quantita, double prezzo, double cambio,
                                double importo_sconto, const QString& tiv_codice, const QString& tsm_codice,
                                const QString& tsm_codice_art, double& importo, double& importo_valuta, double& imposta,
                                double& imposta_valuta, double& importo_netto, bool solo_iva) const
{
    if (!solo_iva && quantita != 0 && prezzo != 0) {
        const auto minuti = valore_codice(QStringLiteral("select gestione_minuti from tum where codice = :codice"),
                                          tum_codice);
        const double q = minuti && minuti->toString() == QLatin1String("si") ? ore_da_minuti(quantita) : quantita;
        const double lordo = q * prezzo;
        const double p1 = percentuale_totale_sconto(tsm_codice);
        const double p2 = percentuale_totale_sconto(tsm_codice_art);
        // With a gross of 200, p1 = 90 and p2 = 95, "si" gives 180 - 10 = 170, while the chained
        // discounts below give 200 * 0.90 * 0.95 = 171.
        if (sconto_imponibile_lordo == QLatin1String("si")) {
            // The article's discount works on the gross amount.
            importo_netto = p1 * lordo / 100 - (1 - p2 / 100) * lordo;
            importo = arrotonda_importo(arrotonda_importo(p1 * lordo / 100) - (1 - p2 / 100) * lordo);
        } else {
            importo_netto = p1 * lordo * p2 / 10000;
            importo = arrotonda_importo(p1 * lordo * p2 / 10000);
        }
        // importo_sconto is a sum for the whole row, taken off once and not per unit.
        // importo_netto stays unrounded, while importo is rounded at each stage.
        importo_netto -= importo_sconto;
        importo = arrotonda_importo(importo - importo_sconto);
    }
    if (!solo_iva)
        importo_valuta = arrotonda_importo(importo / cambio);

    const auto aliquota = valore_codice(QStringLiteral("select percentuale from tiv where codice = :codice"),
                                        tiv_codice);
    // An unknown VAT code leaves both tax values as the caller passed them, although the amounts
    // above are already written.
    if (!aliquota)
        return;
    const double p = aliquota->toDouble();
    // Any value but "no" means that importo already contains the VAT: at 22%, 122 splits into 100
    // and a tax of 22, while with "no" an importo of 100 gives a tax of 22.
    if (listino_con_iva == QLatin1String("no"))
        imposta = arrotonda_importo(p * importo / 100);
    else
        imposta = arrotonda_importo(importo - scorporo_iva(2, importo, p));
    imposta_valuta = arrotonda_importo(imposta / cambio);
}

double TARC::scorporo_iva(int decimali, double importo, double aliquota)
{
    const double imponibile = arrotonda(quint16(decimali), importo / (1 + aliquota / 100));
    // The second rounding brings the result to whole ten-thousandths, so asking for more than four
    // decimals has no effect.
    return arrotonda(0, imponibile * 10000) / 10000;
}

void TARC::controllo_iva_cassa(TDataSet* documento, const QString& nom_codice) const
{
    // The codes are read on the document's own connection when it is a TMyQuery; any other data
    // set falls back to arcdit.
    auto* query = dynamic_cast<TMyQuery*>(documento);
    TMyConnection* connessione = query ? query->Connection() : arcdit;
    bool escluso = false;
    if (const TField* causale = documento->FindField(QStringLiteral("tco_codice"))) {
        try {
            escluso = escluso_iva_cassa(*this, connessione,
                                        QStringLiteral("select escluso_iva_cassa from tco where codice = :codice"),
                                        causale->AsString());
        } catch (const std::exception&) {
            // A company without causal codes: only the nation decides.
        }
    }
    // This read stands outside the try, so its failure reaches the caller, unlike that of the
    // causal.
    const bool per_nazione = escluso_iva_cassa(
        *this, connessione,
        QStringLiteral("select tna.escluso_iva_cassa from nom inner join tna on tna.codice = "
                       "nom.tna_codice where nom.codice = :codice"),
        nom_codice);
    // Either exclusion is enough. The field is only ever turned to "no", never back, and posting
    // the record is left to the caller.
    if (escluso || per_nazione)
        documento->FieldByName(QStringLiteral("iva_sospensione"))->set_AsString(QStringLiteral("no"));
}

double TARC::ricarico_per_fascia(const QString& trl_codice, int decimali, double prezzo,
                                 bool arrotonda_per_eccesso) const
{
    const auto fasce = db::query(arcdit, QStringLiteral("select * from trl where codice = :codice"));
    fasce->ParamByName(QStringLiteral("codice"))->set_AsString(trl_codice);
    fasce->Open();
    // An unknown band code gives the price back with neither markup nor rounding.
    if (fasce->IsEmpty())
        return prezzo;
    const qint16 tipo = arrotonda_per_eccesso ? 2 : 1;
    const double p = prezzo * (1 + fasce->FieldByName(QStringLiteral("ricarico"))->AsFloat() / 100);
    // The limits are tried from limite_01 to limite_05 and the first one not below the marked-up
    // price wins, so they must be stored in ascending order. A price equal to a limit belongs to
    // that band.
    for (int i = 1; i <= 5; ++i) {
        const QString n = QString::number(i).rightJustified(2, u'0');
        if (p > fasce->FieldByName(QStringLiteral("limite_") + n)->AsFloat())
            continue;
        const double passo = fasce->FieldByName(QStringLiteral("valore_") + n)->AsFloat();
        // A zero step means no rounding for the band, and leaving here also avoids the division by
        // it.
        if (passo == 0)
            return p;
        // The price is counted in steps, made whole and multiplied back: 12.34 with a step of 0.05
        // is 246.8 steps, and 247 of them give 12.35.
        return arrotonda(quint16(decimali), arrotonda_tipo(0, tipo, p / passo) * passo);
    }
    // Above the fifth limit no step applies, and the price itself is rounded to the decimals asked
    // for.
    return arrotonda_tipo(quint16(decimali), tipo, p);
}
