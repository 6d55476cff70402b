/*
 * Works out a sales agent's commission for one document row. `assegna_provvigioni` looks for the
 * article's own settings first and otherwise walks the company's rule levels, building a query per
 * level until one finds a row. Both searches leave the row they found open on `prv`, where the
 * percentages are then read. The resulting percentage finally goes through `riduzione_inattivita`,
 * which may lower it when the agent's previous document is too old. `imposta_memo` decides whether
 * levels, agents and articles without settings are remembered between calls.
 */
#include "ZZPROVV.h"

#include <cmath>

#include "DMARC.h"
#include "TField.h"
#include "ausili_prezzi.h"
#include "query_vx.h"
#include "tipi_chiave.h"

namespace {

// The pointer returned points into the table itself, so nobody owns or frees it. The comparison is
// case-sensitive, and null means the name is unknown.
const tipo_chiave* cerca_livello(const QString& nome)
{
    for (const auto& l : kChiaviClienti)
        if (nome == QLatin1String(l.nome))
            return &l;
    return nullptr;
}

// A key the level asks for becomes a bound parameter, as in " and prv.cli_codice = :cli_codice".
// One it does not ask for must be empty in the rule, as in " and prv.cli_codice = ''", so a rule
// for one customer is not picked up by a broader level.
QString condizione(const char* colonna, bool chiesta, const char* prefisso = "prv.")
{
    return QStringLiteral(" and %1%2 = %3")
        .arg(QLatin1String(prefisso), QLatin1String(colonna),
             chiesta ? u':' + QLatin1String(colonna) : QStringLiteral("''"));
}

// Agent and `tlv_codice` are bound at every level; the five flags of the level decide the other
// conditions. A level with just `parte` and `articolo` set binds customer and article, and
// requires address and both categories to be empty.
QString testo_livello(const tipo_chiave& l)
{
    return QStringLiteral("select * from prv where prv.tag_codice = :tag_codice") + condizione("cli_codice", l.parte) +
        condizione("ind_codice", l.filiale) + condizione("tp1_codice", l.categoria_parte) +
        condizione("art_codice", l.articolo, "") + condizione("tp2_codice", l.categoria_articolo) +
        QStringLiteral(" and tlv_codice = :tlv_codice limit 1");
}

// The number is padded to two digits to match the column names: "sconto" and 3 give "sconto_03".
QString nome_colonna(const char* base, int n)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(n, 2, 10, QLatin1Char('0'));
}

double numero(const TDataSet& riga, const QString& colonna) { return riga.FieldByName(colonna)->AsFloat(); }

// The percentage of the last bracket whose threshold `valore` reaches.
double scaglioni(const TDataSet& regola, const char* soglia, const char* percentuale, int quanti, double valore,
                 double provvigioni)
{
    // A zero threshold is an unused bracket and is skipped. Later brackets overwrite earlier ones,
    // so the thresholds are expected to rise with their number: with 5, 10 and 0, a value of 12
    // takes the second percentage. When none is reached, the percentage passed in comes back
    // unchanged.
    for (int n = 1; n <= quanti; ++n) {
        const double s = numero(regola, nome_colonna(soglia, n));
        if (s != 0 && valore >= s)
            provvigioni = numero(regola, nome_colonna(percentuale, n));
    }
    return provvigioni;
}

// A negative discount is a surcharge; its sign is turned because the thresholds are compared as
// positive numbers. So -4 is looked up as 4 among the "maggiorazione" brackets, and zero keeps the
// base percentage.
double per_sconto(const TDataSet& regola, int quanti, double sconto, double provvigioni)
{
    if (sconto > 0)
        return scaglioni(regola, "sconto", "percentuale_sconto", quanti, sconto, provvigioni);
    if (sconto < 0)
        return scaglioni(regola, "maggiorazione", "percentuale_maggiorazione", quanti, -sconto, provvigioni);
    return provvigioni;
}

const QString kNormale = QStringLiteral("normale");

} // namespace

// `prv` and `ultimo_documento` start without text because theirs is set before each search. In
// `testo_ultimo_documento`, "x1x1" holds the place of the table name, which is put in once the
// agent's settings are known.
TPROVV::TPROVV()
    : prv(db::query(ARC->arcdit, QString())),
      tag(db::query(ARC->arcdit,
                    QStringLiteral("select abbattimento_flag, abbattimento_giorni_inattivita, "
                                   "abbattimento_tipo_documento, abbattimento_percentuale from tag "
                                   "where codice = :codice"))),
      ultimo_documento(db::query(ARC->arcdit, QString())),
      testo_ultimo_documento(QStringLiteral("select x1x1.data_documento from x1x1 where tag_codice = :tag_codice and "
                                            "x1x1.data_documento < :data_documento order by x1x1.data_documento "
                                            "desc limit 1")),
      memo_tag(std::make_unique<memo_aperture>([] { return db::query(ARC->arcdit, QString()); })),
      memo_vuote(std::make_unique<aperture_vuote>())
{
}

// Switching either way forgets what was remembered, so a new run never starts from values read
// during an earlier one.
void TPROVV::imposta_memo(bool attivo)
{
    memo_attivo = memo_tag->attivo = attivo;
    memo_tag->dimentica();
    memo_vuote->clear();
    livelli_letti = false;
}

// The header merely declares the types held by the `unique_ptr` members. Deleting them needs the
// full types, so the destructor has to be defined here.
TPROVV::~TPROVV() = default;

// Only the level names of the table make query text; every value is bound.
bool TPROVV::cerca_livello_provvigioni(const tipo_chiave& l, const chiavi& k)
{
    imposta_testo(*prv, testo_livello(l));
    const std::pair<const char*, const QString*> valori[] = {
        {"tag_codice", &k.tag_codice}, {"cli_codice", &k.cli_codice}, {"ind_codice", &k.ind_codice},
        {"tp1_codice", &k.tp1_codice}, {"art_codice", &k.art_codice}, {"tp2_codice", &k.tp2_codice},
    };
    // The text has no parameter for a key the level does not ask for; `FindParam` then gives null
    // and the value is passed over.
    for (const auto& [nome, valore] : valori)
        if (TParam* p = prv->Params().FindParam(QLatin1String(nome)))
            p->set_Value(*valore);
    if (prv->apri({{"tlv_codice", k.tlv_codice}}))
        return true;
    // With no rule for the given `tlv_codice`, the same level is tried again for a rule that
    // leaves it empty, before any later level gets its turn. If the code was empty already, the
    // second search would repeat the first.
    return !k.tlv_codice.isEmpty() && prv->apri({{"tlv_codice", QString()}});
}

// A level name the table does not know is no level.
const std::vector<const tipo_chiave*>& TPROVV::livelli_regole()
{
    if (memo_attivo && livelli_letti)
        return livelli;
    // Fixed names: the company row finds each column by its name once.
    static constexpr const char* kLivelli[] = {"provvigioni_01", "provvigioni_02", "provvigioni_03", "provvigioni_04",
                                               "provvigioni_05", "provvigioni_06", "provvigioni_07", "provvigioni_08",
                                               "provvigioni_09", "provvigioni_10", "provvigioni_11"};
    livelli.clear();
    for (const char* livello : kLivelli)
        if (const tipo_chiave* l = cerca_livello(ARC->dit->testo(livello)))
            livelli.push_back(l);
    // Without the memo this stays false, so the next call reads the levels from the company row
    // again.
    livelli_letti = memo_attivo;
    return livelli;
}

// The order of the levels is their priority: the search stops at the first rule found and leaves
// `prv` on it for the caller to read.
bool TPROVV::cerca_regola(const chiavi& k)
{
    for (const tipo_chiave* l : livelli_regole())
        if (cerca_livello_provvigioni(*l, k))
            return true;
    return false;
}

// This opens `prv`, the same query the rule search uses, so the article's row must be read before
// any rule is searched. Settings count only where `gestione_provvigioni` is 'si'.
bool TPROVV::impostazioni_articolo(const QString& art_codice)
{
    return apri_se_non_vuota(*prv,
                             QStringLiteral("select * from pva where pva.art_codice = :art_codice and "
                                            "gestione_provvigioni = 'si'"),
                             {{"art_codice", art_codice}}, memo_attivo ? memo_vuote.get() : nullptr);
}

void TPROVV::assegna_provvigioni(const QString& tag_codice, const QString& cli_codice, const QString& ind_codice,
                                 const QString& tp1_codice, const QString& art_codice, const QString& tp2_codice,
                                 const QString& tipo_vendita, const QString& tlv_codice, double quantita, double prezzo,
                                 double prezzo_netto, double importo, double& provvigioni, double& provvigioni_ca,
                                 double& importo_provvigioni, QString& conteggio_su_margine,
                                 const QDateTime& data_documento)
{
    // The results are set before any search, so a row without settings or rule, or of another sale
    // type, still returns defined values.
    provvigioni = 0;
    provvigioni_ca = 0;
    importo_provvigioni = 0;
    conteggio_su_margine = QStringLiteral("no");
    // These checks also guard the divisions by `prezzo_netto` and `quantita` in the next line.
    const bool valori = prezzo != 0 && prezzo_netto != 0 && quantita != 0;
    // With a net price of 100 and 2 pieces, an amount of 180 is 90 each and gives a discount of
    // 10; an amount of 220 gives -10, a surcharge.
    const double sconto = valori ? (prezzo_netto - importo / quantita) * 100 / prezzo_netto : 0;
    const bool normale = tipo_vendita == kNormale;
    // Article settings shut out the rule search even when the sale is not "normale"; the
    // percentages then stay at zero.
    if (impostazioni_articolo(art_codice)) {
        if (normale) {
            provvigioni = prv->numero("percentuale");
            if (valori)
                provvigioni = per_sconto(*prv, 10, sconto, provvigioni);
            provvigioni_ca = prv->numero("percentuale_capo_area");
        }
    } else if (cerca_regola({tag_codice, cli_codice, ind_codice, tp1_codice, art_codice, tp2_codice, tlv_codice})) {
        // A rule computed by the company's own procedure gets nothing here:
        // a name read from the table never chooses what runs.
        const bool esterno = ARC->dit->testo("calcolo_provvigioni_esterno") != QLatin1String("no") &&
            !prv->testo("stored_procedure").isEmpty();
        if (!esterno && normale) {
            provvigioni = prv->numero("percentuale");
            conteggio_su_margine = prv->testo("conteggio_su_margine");
            if (valori) {
                const double p_sconto = prv->numero("percentuale_sconto");
                const double p_maggiorazione = prv->numero("percentuale_maggiorazione");
                // Either percentage being set puts the rule in amount mode: the brackets are not
                // consulted and the base percentage stays beside the amount.
                if (p_sconto != 0 || p_maggiorazione != 0) {
                    // With a net price of 100 and 2 pieces, an amount of 220 is 20 above the
                    // reference, and a surcharge percentage of 50 yields 10. An amount of 180 is
                    // 20 below, and a discount percentage of 25 yields -5, a deduction.
                    const double differenza = importo - prezzo_netto * quantita;
                    if (differenza > 0)
                        importo_provvigioni = arrotonda_importo(differenza * p_maggiorazione / 100);
                    else if (differenza < 0)
                        importo_provvigioni = arrotonda_importo(differenza * p_sconto / 100);
                } else {
                    provvigioni = per_sconto(*prv, 20, arrotonda(2, sconto), provvigioni);
                }
            }
            provvigioni_ca = prv->numero("percentuale_capo_area");
        }
    }
    // The reduction touches this percentage alone; the area manager's percentage and the
    // commission amount are passed on as computed.
    provvigioni = riduzione_inattivita(tag_codice, data_documento, provvigioni);
}

// The reduced percentage is a whole number, halves to the even one: so
// 2.5 % becomes 2 %, not the 2.50 % a two-decimal reduction would give.
double TPROVV::riduzione_inattivita(const QString& tag_codice, const QDateTime& data_documento, double provvigioni)
{
    if (!memo_tag->apri(tag, QString(), {{"codice", tag_codice}}) ||
        tag->testo("abbattimento_flag") != QLatin1String("si"))
        return provvigioni;
    const QString tabella = tag->testo("abbattimento_tipo_documento") == QLatin1String("ordine")
        ? QStringLiteral("ovt")
        : QStringLiteral("fvt");
    // A table name cannot be a bound parameter, so it is written into the text; it can be just one
    // of the two literals above.
    imposta_testo(*ultimo_documento, QString(testo_ultimo_documento).replace(QLatin1String("x1x1"), tabella));
    if (!ultimo_documento->apri({{"tag_codice", tag_codice}, {"data_documento", data_documento}}))
        return provvigioni;
    const QDate ultima = ultimo_documento->FieldByName(QStringLiteral("data_documento"))->AsDateTime().date();
    // The limit itself is still within the period: with 90 days allowed, a gap of 90 changes
    // nothing and a gap of 91 brings the reduction.
    if (ultima.daysTo(data_documento.date()) <= tag->numero("abbattimento_giorni_inattivita"))
        return provvigioni;
    // A small percentage can vanish altogether: 1 reduced by 50 is 0.5, which becomes 0.
    return std::nearbyint((100 - tag->numero("abbattimento_percentuale")) * provvigioni / 100);
}
