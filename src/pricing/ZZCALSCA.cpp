/*
 * Splits a document's total into instalments, each with an amount in two currencies, a payment
 * type and a due date. The plan comes from the payment term's row or from a custom set of rows,
 * and is copied into members that the later steps read. Amounts are worked out first, then dates,
 * which pass in turn through the fixed day, the excluded months and the holidays. Since each
 * calculation overwrites that shared state, one object can serve only one calculation at a time.
 */
#include "ZZCALSCA.h"

#include "DMARC.h"
#include "TField.h"
#include "TParams.h"
#include "ZZGIORNO_FESTIVO.h"
#include "query_vx.h"

#include <algorithm>

namespace {

const QString kSi = QStringLiteral("si");

// Slots count from 0 but columns from 01: index 0 of "giorni_variabili_" reads
// giorni_variabili_01.
QString slot(const char* campo, int indice)
{
    return QLatin1String(campo) + QStringLiteral("%1").arg(indice + 1, 2, 10, QLatin1Char('0'));
}

// A day the month lacks is lowered, at most three times (31 gives 28 at worst).
QDate costruisci_data(int anno, int mese, int giorno)
{
    for (int i = 0; i < 3 && !QDate::isValid(anno, mese, giorno); ++i)
        --giorno;
    return QDate(anno, mese, giorno);
}

// Month above 12 wraps into the following years.
QDate mese_dopo(const QDate& data, int mesi, int giorno)
{
    int anno = data.year();
    int mese = data.month() + mesi;
    // November plus 3 months gives month 14, which becomes February of the next year.
    while (mese > 12) {
        mese -= 12;
        ++anno;
    }
    return costruisci_data(anno, mese, giorno);
}

QDate fine_mese(const QDate& data) { return QDate(data.year(), data.month(), data.daysInMonth()); }

} // namespace

TCALSCA::TCALSCA(TMyConnection_vx* connessione)
{
    // ARC is dereferenced even when a connection is passed, so it must exist before this object is
    // built.
    TARC& modulo = *ARC;
    TMyConnection_vx* db = connessione ? connessione : modulo.arcdit;
    tpa = db::query(db, QStringLiteral("select * from tpa where codice = :codice"));
    // The text stays empty until leggi_parte knows which table the party is in.
    cfg = db::query(db, QString());
}

TCALSCA::~TCALSCA() = default;

void TCALSCA::calsca(const QString& cfg_tipo, const QString& cfg_codice, const QString& tva_codice,
                     const QString& tpa_codice, double importo, double importo_euro, double imposta,
                     double imposta_euro, const QDate& data_documento, std::vector<scadenze>& tabella_scadenze_calsca,
                     TMyQuery_vx* pagamento_personalizzato)
{
    // porta_a_fine_mese sets this flag while the dates are computed. Left over from an earlier
    // call, it would make applica_giorno_fisso skip the fixed day for this plan.
    giorno_fisso_usato = false;
    // The open row is reused only in remember mode and for the same code, so a change made to that
    // term in the meantime is not seen.
    if (!(ricorda_ && tpa->Active() && tpa->ParamByName(QStringLiteral("codice"))->AsString() == tpa_codice)) {
        tpa->Close();
        tpa->ParamByName(QStringLiteral("codice"))->set_AsString(tpa_codice);
        tpa->Open();
    }

    // Without a payment term no month is excluded and no holiday is avoided, though the party read
    // below can still bring its own excluded months.
    if (tpa->IsEmpty()) {
        mesi_esclusi = QStringLiteral("no");
        mese_01 = giorno_01 = primo_giorno_01 = mese_02 = giorno_02 = primo_giorno_02 = 0;
        slittamento = QStringLiteral("no");
        giorno_feriale_ = QStringLiteral("ignora");
    } else {
        leggi_mesi_esclusi(*tpa);
        giorno_feriale_ = tpa->testo(QStringLiteral("giorno_feriale"));
    }
    giorni_calendario_ = tpa->testo(QStringLiteral("giorni_calendario"));
    // Must follow the term's read: a party with excluded months replaces the values just loaded.
    leggi_parte(cfg_tipo, cfg_codice);
    iva_anticipata = tpa->testo(QStringLiteral("iva_anticipata"));

    // A custom plan replaces the term's instalments only if it has rows. The fixed day, calendar
    // rule, holiday rule and advance tax still come from the term.
    if (pagamento_personalizzato && !pagamento_personalizzato->IsEmpty())
        leggi_piano_personalizzato(*pagamento_personalizzato, importo);
    else
        leggi_piano_termini();
    // Only eight variable slots exist; a longer plan is cut to them.
    if (tipo_rate != QLatin1String("costanti"))
        numero_rate = std::min(numero_rate, kSlot);
    // A negative count would turn into a huge size in the assign below.
    numero_rate = std::max(numero_rate, 0);

    tabella_scadenze_calsca.assign(size_t(numero_rate), scadenze{});
    calcola_importi(tva_codice, importo, importo_euro, imposta, imposta_euro, tabella_scadenze_calsca);
    calcola_date(data_documento, tabella_scadenze_calsca);
    // From here each step corrects the date left by the one before. The fixed day needs the flag
    // set by calcola_date, and holidays come last so that the dates already moved are checked too.
    applica_giorno_fisso(tabella_scadenze_calsca);
    if (mesi_esclusi == kSi)
        applica_mesi_esclusi(tabella_scadenze_calsca);
    if (giorno_feriale_ != QLatin1String("ignora"))
        sposta_festivi(tabella_scadenze_calsca);

    if (!ricorda_)
        tpa->Close();
    cfg->Close();
}

void TCALSCA::ricorda_letture(bool attivo)
{
    ricorda_ = attivo;
    // The remembered parties are dropped when switching on as well as off, so switching on again
    // forces them to be read anew, while an open payment term stays open.
    parti_senza_mesi_esclusi_.clear();
    if (!attivo)
        tpa->Close();
}

// The fields are replaced as one set, so a party's months are never mixed with the days or the
// shift setting of the payment term.
void TCALSCA::leggi_mesi_esclusi(const TMyQuery_vx& origine)
{
    mesi_esclusi = origine.testo(QStringLiteral("mesi_esclusi"));
    mese_01 = origine.intero(QStringLiteral("mese_01"));
    giorno_01 = origine.intero(QStringLiteral("giorno_01"));
    primo_giorno_01 = origine.intero(QStringLiteral("primo_giorno_01"));
    mese_02 = origine.intero(QStringLiteral("mese_02"));
    giorno_02 = origine.intero(QStringLiteral("giorno_02"));
    primo_giorno_02 = origine.intero(QStringLiteral("primo_giorno_02"));
    slittamento = origine.testo(QStringLiteral("slittamento"));
}

void TCALSCA::leggi_parte(const QString& cfg_tipo, const QString& cfg_codice)
{
    QString tabella;
    if (cfg_tipo == QLatin1String("C"))
        tabella = QStringLiteral("cli");
    else if (cfg_tipo == QLatin1String("F"))
        tabella = QStringLiteral("frn");
    else
        return;
    // The table is part of the key because a customer and a supplier may share a code.
    const QString chiave = tabella + u' ' + cfg_codice;
    if (ricorda_ && parti_senza_mesi_esclusi_.contains(chiave))
        return;
    cfg->Close();
    cfg->SQL().set_Text(QStringLiteral("select * from %1 where codice = :codice").arg(tabella));
    cfg->ParamByName(QStringLiteral("codice"))->set_AsString(cfg_codice);
    cfg->Open();
    // Only parties without excluded months, or not found, are remembered. The others are read at
    // each call, because their values are not kept and must overwrite the term's again.
    if (!cfg->IsEmpty() && cfg->testo(QStringLiteral("mesi_esclusi")) == kSi)
        leggi_mesi_esclusi(*cfg);
    else if (ricorda_)
        parti_senza_mesi_esclusi_.insert(chiave);
    cfg->Close();
}

void TCALSCA::leggi_piano_termini()
{
    const TMyQuery_vx& t = *tpa;
    numero_rate = t.intero(QStringLiteral("numero_rate"));
    tipo_rate = t.testo(QStringLiteral("tipo_rate"));
    giorni_prima_rata_fisse = t.intero(QStringLiteral("giorni_prima_rata_fisse"));
    giorni_rate_fisse = t.intero(QStringLiteral("giorni_rate_fisse"));
    giorno_fisso = t.intero(QStringLiteral("giorno_fisso"));
    tts_codice_fisse = t.testo(QStringLiteral("tts_codice_fisse"));
    fine_mese_fisse = t.testo(QStringLiteral("fine_mese_fisse"));
    for (int k = 0; k < kSlot; ++k) {
        tts_codice_variabili[k] = t.testo(slot("tts_codice_variabili_", k));
        percentuale_variabili[k] = t.numero(slot("percentuale_variabili_", k));
        importo_variabili[k] = t.numero(slot("importo_variabili_", k));
        importo_variabili_euro[k] = t.numero(slot("importo_variabili_euro_", k));
        giorni_variabili[k] = t.intero(slot("giorni_variabili_", k));
        fine_mese_variabili[k] = t.testo(slot("fine_mese_variabili_", k));
        detrarre_variabili[k] = t.testo(slot("detrarre_variabili_", k));
        // A date left from an earlier custom plan would otherwise win over the days in
        // calcola_date.
        data_variabili[k] = QDate();
    }
}

void TCALSCA::leggi_piano_personalizzato(TMyQuery_vx& righe, double importo)
{
    // This may exceed the slots filled below; calsca then lowers it, since the type is set to
    // variable.
    numero_rate = righe.RecordCount();
    tipo_rate = QStringLiteral("variabili");
    giorni_prima_rata_fisse = 0;
    giorni_rate_fisse = 0;
    giorno_fisso = tpa->intero(QStringLiteral("giorno_fisso"));
    tts_codice_fisse.clear();
    fine_mese_fisse = QStringLiteral("no");
    tts_codice_variabili.fill(QString());
    fine_mese_variabili.fill(QString());
    detrarre_variabili.fill(QString());
    giorni_variabili.fill(0);
    percentuale_variabili.fill(0);
    importo_variabili.fill(0);
    importo_variabili_euro.fill(0);
    data_variabili.fill(QDate());
    // A credit note's rows are stored as positive amounts.
    const double segno = importo < 0 ? -1 : 1;
    righe.First();
    for (int k = 0; k < kSlot && !righe.Eof(); ++k, righe.Next()) {
        tts_codice_variabili[k] = righe.testo(QStringLiteral("tts_codice"));
        // The percentage takes no sign, as it is applied to a total that is already negative on a
        // credit note.
        percentuale_variabili[k] = righe.numero(QStringLiteral("percentuale"));
        importo_variabili[k] = segno * righe.numero(QStringLiteral("importo"));
        importo_variabili_euro[k] = segno * righe.numero(QStringLiteral("importo_euro"));
        giorni_variabili[k] = righe.intero(QStringLiteral("giorni"));
        fine_mese_variabili[k] = righe.testo(QStringLiteral("fine_mese"));
        detrarre_variabili[k] = righe.testo(QStringLiteral("detrarre"));
        data_variabili[k] = righe.FieldByName(QStringLiteral("data"))->AsDate();
    }
}

void TCALSCA::calcola_importi(const QString& tva_codice, double importo, double importo_euro, double imposta,
                              double imposta_euro, std::vector<scadenze>& rate) const
{
    // An empty plan stops here, before the division by the count and the use of the first and last
    // instalments.
    if (rate.empty())
        return;
    double a = importo;
    double e = tva_codice == ARC->formati.divisa_di_conto ? importo : importo_euro;
    // Kept before the tax comes off, as the final check compares against the full total.
    const double e0 = e;
    const bool anticipata = iva_anticipata == kSi;
    // The tax is left out of the split and added whole to the first instalment: 1220 with 220 of
    // tax in two equal parts gives 720 and 500.
    if (anticipata) {
        a = arrotonda_importo(a - imposta);
        e = arrotonda_importo(e - imposta_euro);
    }
    const int n = numero_rate;
    if (tipo_rate == QLatin1String("costanti")) {
        for (auto& r : rate) {
            r.importo_scadenza = arrotonda_importo(a / n);
            r.importo_scadenza_euro = arrotonda_importo(e / n);
            r.tipo_pagamento = tts_codice_fisse;
        }
    } else {
        for (int k = 0; k < n; ++k) {
            auto& r = rate[size_t(k)];
            // A percentage wins over the slot's fixed amount, which is used only when the
            // percentage is zero.
            if (percentuale_variabili[k] != 0) {
                r.importo_scadenza = arrotonda_importo(a * percentuale_variabili[k] / 100);
                r.importo_scadenza_euro = arrotonda_importo(e * percentuale_variabili[k] / 100);
            } else {
                r.importo_scadenza = importo_variabili[k];
                r.importo_scadenza_euro = importo_variabili_euro[k];
            }
            r.tipo_pagamento = tts_codice_variabili[k];
            // The deducted instalment lowers the base for later percentages: on 1000, 30% gives
            // 300, and a following 50% gives 350 instead of 500. The last slot has none after it.
            if (k < kSlot - 1 && detrarre_variabili[k] == kSi) {
                a = arrotonda_importo(a - r.importo_scadenza);
                e = arrotonda_importo(e - r.importo_scadenza_euro);
            }
        }
    }
    if (anticipata) {
        rate.front().importo_scadenza = arrotonda_importo(rate.front().importo_scadenza + imposta);
        rate.front().importo_scadenza_euro = arrotonda_importo(rate.front().importo_scadenza_euro + imposta_euro);
    }
    // The rounding residue goes whole to the last instalment.
    double somma = 0;
    double somma_euro = 0;
    for (const auto& r : rate) {
        somma = arrotonda_importo(somma + r.importo_scadenza);
        somma_euro = arrotonda_importo(somma_euro + r.importo_scadenza_euro);
    }
    // With two decimals, 100 in three equal parts sums to 99.99, so the last becomes 33.34. A plan
    // that falls short is completed the same way: 30% and 50% of 1000 end as 300 and 700.
    if (somma != arrotonda_importo(importo))
        rate.back().importo_scadenza = arrotonda_importo(rate.back().importo_scadenza + importo - somma);
    if (somma_euro != arrotonda_importo(e0))
        rate.back().importo_scadenza_euro = arrotonda_importo(rate.back().importo_scadenza_euro + e0 - somma_euro);
}

void TCALSCA::calcola_date(const QDate& data_documento, std::vector<scadenze>& rate)
{
    if (tipo_rate == QLatin1String("costanti")) {
        // The running date stays free of the month-end move, so that moves do not add up. From 15
        // January with 30 calendar days each time, it goes through 14 February and 16 March in a
        // common year, giving 28 February and 31 March at month end.
        QDate d = data_documento;
        for (size_t k = 0; k < rate.size(); ++k) {
            d = aggiungi_giorni(d, k == 0 ? giorni_prima_rata_fisse : giorni_rate_fisse);
            rate[k].data_scadenza = fine_mese_fisse == kSi ? porta_a_fine_mese(d) : d;
        }
        return;
    }
    for (size_t k = 0; k < rate.size(); ++k) {
        // A date stored in the custom row wins over the days, yet can still be moved to the
        // month's end.
        QDate d = data_variabili[k].isValid() ? data_variabili[k]
                                              : aggiungi_giorni(data_documento, giorni_variabili[k]);
        if (fine_mese_variabili[k] == kSi)
            d = porta_a_fine_mese(d);
        rate[k].data_scadenza = d;
    }
}

void TCALSCA::applica_giorno_fisso(std::vector<scadenze>& rate) const
{
    // The flag holds for the whole plan: one instalment that took the fixed day at month end is
    // enough to skip this step for all.
    if (giorno_fisso == 0 || giorno_fisso_usato)
        return;
    for (auto& r : rate) {
        const QDate& d = r.data_scadenza;
        // Up to 30 the date only moves forward within its month: with 10, 5 March becomes 10 March
        // and 20 March stays.
        if (giorno_fisso <= 30) {
            if (giorno_fisso > d.day())
                r.data_scadenza = costruisci_data(d.year(), d.month(), giorno_fisso);
            continue;
        }
        // Above 30 the day is the excess, and a date on or past it goes to the next month: 40
        // means day 10, so 20 March becomes 10 April.
        const int g = giorno_fisso - 30;
        r.data_scadenza = g > d.day() ? costruisci_data(d.year(), d.month(), g) : mese_dopo(d, 1, g);
    }
}

bool TCALSCA::fine_mese_della_rata(int indice) const
{
    if (tipo_rate == QLatin1String("costanti"))
        return fine_mese_fisse == kSi;
    return tipo_rate == QLatin1String("variabili") && fine_mese_variabili[size_t(indice)] == kSi;
}

bool TCALSCA::esce_da_mese(QDate& data, int mese, int primo_giorno, int giorno) const
{
    // Days before primo_giorno stay in the month, and a month of 0 never matches, so an unset pair
    // does nothing. The result tells the caller that the date moved.
    if (data.month() != mese || data.day() < primo_giorno)
        return false;
    // A target day of 0 keeps the date's own day.
    data = mese_dopo(data, 1, giorno == 0 ? data.day() : giorno);
    return true;
}

void TCALSCA::applica_mesi_esclusi(std::vector<scadenze>& rate) const
{
    // Counts the months by which later instalments slide. With August excluded from day 1 and the
    // date's own day kept, 20 July, 20 August and 20 September become 20 July, 20 September and 20
    // October.
    int spostamento = 0;
    for (size_t k = 0; k < rate.size(); ++k) {
        QDate& d = rate[k].data_scadenza;
        if (spostamento != 0) {
            // With fixed day 10 and a shift of one, 10 March goes back to 28 February, on to 31
            // March, then to 10 April.
            if (fine_mese_della_rata(int(k))) {
                // An end-of-month date plus the fixed day keeps that shape in
                // the shifted month.
                d = fine_mese(fine_mese(d.addDays(-giorno_fisso)).addMonths(spostamento)).addDays(giorno_fisso);
            } else {
                d = d.addMonths(spostamento);
            }
        }
        const bool avanti = slittamento == kSi;
        // The call must stay left of the condition: it moves the date itself, which has to happen
        // even when later instalments do not slide.
        if (esce_da_mese(d, mese_01, primo_giorno_01, giorno_01) && avanti)
            ++spostamento;
        // Tested on the date already moved, so with August and September both excluded a date in
        // August can reach October and count two shifts.
        if (esce_da_mese(d, mese_02, primo_giorno_02, giorno_02) && avanti)
            ++spostamento;
    }
}

void TCALSCA::sposta_festivi(std::vector<scadenze>& rate) const
{
    const bool sabato = giorno_feriale_.contains(QLatin1String("no sabato"));
    // Both settings are searched within one text, so it can hold the Saturday rule and the
    // backward direction together.
    const int passo = giorno_feriale_.contains(QLatin1String("precedente")) ? -1 : 1;
    for (auto& r : rate)
        while (giorno_festivo(sabato, r.data_scadenza))
            r.data_scadenza = r.data_scadenza.addDays(passo);
}

QDate TCALSCA::aggiungi_giorni(const QDate& data, int giorni) const
{
    // With "no", each 30 days count as a calendar month and the rest as days: 45 days from 15
    // January go to 15 February, then to 2 March in a common year.
    if (giorni_calendario_ != QLatin1String("no"))
        return data.addDays(giorni);
    return mese_dopo(data, giorni / 30, data.day()).addDays(giorni % 30);
}

QDate TCALSCA::porta_a_fine_mese(const QDate& data)
{
    QDate d = fine_mese(data);
    // The fixed day is counted on from the month's end, so 15 March with day 10 gives 10 April.
    // The flag keeps applica_giorno_fisso from applying it a second time.
    if (giorno_fisso != 0) {
        d = d.addDays(giorno_fisso);
        giorno_fisso_usato = true;
    }
    return d;
}
