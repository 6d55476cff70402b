// The list stages of the price search: the purchase and sales list rows
// with their breaks, contracts and the maximum-discount rule. Personal,
// promotion and supplier conditions are in ZZCERCA_PREZZO_condizioni.cpp.
#include "ZZCERCA_PREZZO.h"

#include "DMARC.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVGENLSVSC.h"
#include "TField.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

const QString kSiListino = QStringLiteral("si");
const QString kScaglioniNessuno = QStringLiteral("nessuno");
const QString kScaglioniQuantita = QStringLiteral("quantita");
const QString kScaglioniColli = QStringLiteral("colli");
const QString kScaglioniConfezioni = QStringLiteral("confezioni");
constexpr int kDomandaScaglione = 300;
constexpr int kRispostaSi = 1;

// Tells which key of a ctc row a step fills in; the keys it does not use are passed empty.
enum class chiave_contratto { articolo, categoria_articoli, generale };

struct passo_contratto {
    const char* colonna_contratto;
    chiave_contratto chiave;
};

// The order of this table is the order of precedence, as cerca_contratti stops at the first step
// that yields a price or a code. All three contracts are tried on the article before any is tried
// on the category, so an article row in the third contract beats a category row in the first.
const passo_contratto kPassiContratto[] = {
    {"tct_codice_01", chiave_contratto::articolo},           {"tct_codice_02", chiave_contratto::articolo},
    {"tct_codice_03", chiave_contratto::articolo},           {"tct_codice_01", chiave_contratto::categoria_articoli},
    {"tct_codice_02", chiave_contratto::categoria_articoli}, {"tct_codice_03", chiave_contratto::categoria_articoli},
    {"tct_codice_01", chiave_contratto::generale},           {"tct_codice_02", chiave_contratto::generale},
    {"tct_codice_03", chiave_contratto::generale},
};

// Of the levels a contract reaches at the row's quantity the highest wins.
const QString kContratto = QStringLiteral(
    "select ctc.*, tct.tva_codice, tva.cambio tva_cambio, tvf.cambio tvf_cambio from ctc inner join tct on "
    "tct.codice = ctc.tct_codice inner join tva on tva.codice = tct.tva_codice left join tvf on tvf.tva_codice = "
    "tct.tva_codice and tvf.data = :data where ctc.tct_codice = :tct_codice and ctc.data_inizio <= :data and "
    "ctc.data_fine >= :data and ctc.quantita <= :quantita");

} // namespace

// Sets f_prezzo and f_tsm_codice in layers, each able to replace the one before: list row,
// quantity break, the party's own discount, then the supplier conditions. The results are cleared
// first, so with no list row the price is still 0 when cerca_condizioni_fornitore is called.
void TCERCA_PREZZO::cerca_listino_acquisto(const QString& frn_codice)
{
    f_prezzo = 0;
    f_tsm_codice.clear();
    f_tsm_codice_art.clear();
    // cli_frn has to be on the supplier before anything else is read: its tla_codice names the
    // list when f_listino gives none, and applica_sconto_incondizionato later takes tsm_codice
    // from the same row.
    cli_frn->apri({{"data", f_data_prezzo}, {"codice", frn_codice}});
    const QString listino = f_listino.isEmpty() ? cli_frn->testo("tla_codice") : f_listino;
    const bool trovata = lsv_lsa->apri(
        {{"data", f_data_prezzo}, {"art_codice", f_art_codice}, {"tla_codice", listino}});
    if (trovata) {
        double prezzo = lsv_lsa->numero("prezzo");
        QString codice = lsv_lsa->testo("tsm_codice");
        // Purchase lists know only quantity breaks.
        if (apri_scaglione(*lsasc, QStringLiteral("id_lsa"), int(lsv_lsa->numero("id")), kScaglioniQuantita)) {
            // A break replaces price and code together, so a break without a code also drops the
            // list row's code.
            prezzo = lsasc->numero("prezzo");
            codice = lsasc->testo("tsm_codice");
        }
        f_prezzo = converti_valuta(prezzo, lsv_lsa->testo("tva_codice"), cambio_del_giorno(*lsv_lsa));
        f_tsm_codice = codice;
    }
    applica_sconto_incondizionato(trovata);
    cerca_condizioni_fornitore(frn_codice);
}

// Unless the list row found excludes it, the party's own discount wins.
void TCERCA_PREZZO::applica_sconto_incondizionato(bool riga_trovata)
{
    // The flag counts only when a list row was found; without one the party's discount applies
    // unasked. An empty code on the party leaves f_tsm_codice as it was.
    if (riga_trovata && lsv_lsa->testo("escludi_sconto_incondizionato") == kSiListino)
        return;
    const QString incondizionato = cli_frn->testo("tsm_codice");
    if (!incondizionato.isEmpty())
        f_tsm_codice = incondizionato;
}

// Works on the price in the list's own currency and converts it once at the end. When no row
// matches, f_prezzo and f_tsm_codice are left untouched and riga_listino_trovata records the
// outcome.
void TCERCA_PREZZO::cerca_listino_vendita(const QString& tlv_codice)
{
    // Both branches search by the same date, article and list, so a key added to one has to be
    // added to the other.
    riga_listino_trovata = memo_attivo
        ? memo_lsv->apri(lsv_lsa, testo_listino_vendite(),
                         {{"data", f_data_prezzo}, {"art_codice", f_art_codice}, {"tlv_codice", tlv_codice}})
        : lsv_lsa->apri({{"data", f_data_prezzo}, {"art_codice", f_art_codice}, {"tlv_codice", tlv_codice}});
    if (!riga_listino_trovata)
        return;
    double prezzo = colonna_vendita(*lsv_lsa, QStringLiteral("prezzo"));
    QString codice = lsv_lsa->testo("tsm_codice");
    const bool automatica = !f_tdo_codice.isEmpty() && tdo->apri({{"codice", f_tdo_codice}}) &&
        tdo->testo("creazione_automatica_scaglioni") == kSiListino;
    const QString gestione = lsv_lsa->testo("gestione_scaglioni");
    if (gestione != kScaglioniNessuno) {
        const bool trovato = apri_scaglione(*lsvsc, QStringLiteral("id_lsv"), int(lsv_lsa->numero("id")), gestione);
        if (trovato) {
            prezzo = colonna_vendita(*lsvsc, *lsv_lsa, QStringLiteral("prezzo"));
            codice = lsvsc->testo("tsm_codice");
        }
        // The order of the && matters: lsvsc is read and quantita_scaglione dereferenced only once
        // a break was opened. If that break is for 10 and the row asks for 12, esatto is false and
        // a break for 12 may be offered.
        const bool esatto = trovato &&
            arrotonda(6, lsvsc->numero("quantita")) == arrotonda(6, *quantita_scaglione(gestione));
        if (automatica && !esatto)
            offri_scaglione(gestione, prezzo, codice);
    }
    // Converted last, so that a price from the list row, the break or the dialog goes through the
    // same step.
    f_prezzo = converti_valuta(prezzo, lsv_lsa->testo("tva_codice"), cambio_del_giorno(*lsv_lsa));
    f_tsm_codice = codice;
}

// The break for the row's own number, asked for, priced in the dialog and
// written; the sales price-list program follows whatever the user did there.
void TCERCA_PREZZO::offri_scaglione(const QString& gestione, double& prezzo, QString& codice)
{
    // gestione matches at most one of these. A zero number never leads to an offer, and quantity
    // breaks also need creazione_scaglioni, which the other two kinds do not.
    const bool per_quantita = gestione == kScaglioniQuantita && creazione_scaglioni && f_quantita != 0;
    const bool per_colli = gestione == kScaglioniColli && f_colli != 0;
    const bool per_confezioni = gestione == kScaglioniConfezioni && f_confezioni != 0;
    if (!per_quantita && !per_colli && !per_confezioni)
        return;
    // The setting must read exactly "no" for the offer to go on; any other value, an empty one
    // included, ends it here.
    if (impostazione_utente(QStringLiteral("blocco_modifica_prezzi_vendita")) != QLatin1String("no"))
        return;
    const double quantita = per_quantita ? f_quantita : per_colli ? f_colli : f_confezioni;
    ++f_avvisi;
    if (mostra_messaggio(kDomandaScaglione,
                         QStringLiteral("creazione dello scaglione per la quantità: ") +
                             vcl::FormatFloat(ARC->formati.formato_quantita, quantita)) != kRispostaSi)
        return;
    {
        auto dialogo = vcl::create_scoped_form<TGENLSVSC>(nullptr);
        if (dialogo->esegui_form) {
            dialogo->tum_codice = art->testo("tum_codice");
            dialogo->tum_codice_vendite = art->testo("tum_codice_vendite");
            dialogo->ShowModal();
            // Without aggiorna nothing is written and the caller keeps the price and code it
            // passed in.
            if (dialogo->aggiorna) {
                scrivi_scaglione(quantita, dialogo->v_prezzo->Value(), dialogo->v_tum_prezzo->Value(),
                                 dialogo->v_tsm_codice->Text());
                prezzo = dialogo->v_prezzo->Value();
                codice = dialogo->v_tsm_codice->Text();
            }
        }
    }
    ARC->esegui_programma(QStringLiteral("GESLSV"),
                          QVariantList{lsv_lsa->testo("art_codice"), lsv_lsa->testo("tlv_codice"),
                                       lsv_lsa->FieldByName(QStringLiteral("data_inizio"))->AsDate()},
                          true);
}

// Adds a break under the row lsv_lsa stands on, so that row must still be the current one, and
// lsvsc must be open for Append. The price is stored unconverted, because cerca_listino_vendita
// converts only afterwards.
void TCERCA_PREZZO::scrivi_scaglione(double quantita, double prezzo, double tum_prezzo, const QString& tsm_codice)
{
    const int id = int(lsv_lsa->numero("id"));
    lsvsc->Append();
    lsvsc->FieldByName(QStringLiteral("id_lsv"))->set_AsInteger(id);
    lsvsc->FieldByName(QStringLiteral("quantita"))->set_AsFloat(quantita);
    lsvsc->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(prezzo);
    lsvsc->FieldByName(QStringLiteral("tum_prezzo"))->set_AsFloat(tum_prezzo);
    lsvsc->FieldByName(QStringLiteral("tsm_codice"))->set_AsString(tsm_codice);
    lsvsc->Post();
}

// The nine steps: the three contracts on the article, then on the
// article's category, then their general rows, which bring a code only.
void TCERCA_PREZZO::cerca_contratti()
{
    // Contracts come from the row cli_frn stands on and the category from art, so both must be
    // open beforehand. If no step finds anything usable, the price and code already set remain.
    for (const passo_contratto& passo : kPassiContratto) {
        const QString contratto = cli_frn->testo(passo.colonna_contratto);
        if (contratto.isEmpty())
            continue;
        const bool categoria = passo.chiave == chiave_contratto::categoria_articoli;
        const bool articolo = passo.chiave == chiave_contratto::articolo;
        // Without a category the step would read the general rows, prices
        // and all.
        if (categoria && art->testo("ts3_codice").isEmpty())
            continue;
        // With levels 1, 10 and 50 and a quantity of 20, the filter leaves 1 and 10, and the
        // descending order puts 10 first, which is the row read below.
        imposta_testo(*ctc,
                      kContratto +
                          QStringLiteral(" and ctc.ts3_codice = :ts3_codice and ctc.art_codice = "
                                         ":art_codice order by ctc.quantita desc"));
        if (!ctc->apri({{"data", f_data_prezzo},
                        {"tct_codice", contratto},
                        {"ts3_codice", categoria ? art->testo("ts3_codice") : QString()},
                        {"art_codice", articolo ? f_art_codice : QString()},
                        {"quantita", f_quantita}}))
            continue;
        // A general row's price is ignored even when filled in, so the price found earlier
        // survives.
        const double prezzo = passo.chiave == chiave_contratto::generale ? 0 : ctc->numero("prezzo");
        const QString codice = ctc->testo("tsm_codice");
        // A row with neither price nor code counts as not found, which lets a later step apply.
        if (prezzo == 0 && codice.isEmpty())
            continue;
        // Price and code are replaced separately: a row with only a code keeps the earlier price,
        // and a row with only a price keeps the earlier code.
        if (prezzo != 0)
            f_prezzo = converti_valuta(prezzo, ctc->testo("tva_codice"), cambio_del_giorno(*ctc));
        if (!codice.isEmpty())
            f_tsm_codice = codice;
        notifica(QStringLiteral("utilizzate le condizioni (prezzo o sconto) del listino contratti (tabella CTC)\r"
                                "codice contratto cliente: ") +
                 ctc->testo("tct_codice") + QStringLiteral("\rcategoria sconti articoli: ") + ctc->testo("ts3_codice") +
                 QStringLiteral("\rarticolo: ") + ctc->testo("art_codice"));
        return;
    }
}

// Only a chain the table knows is measured against the article's maximum;
// the second code is not considered.
void TCERCA_PREZZO::sconto_massimo()
{
    if (!apri_se_non_vuota(*cls,
                           QStringLiteral("select pva.tsm_codice, tsm.percentuale_totale\nfrom pva\ninner join tsm on "
                                          "tsm.codice = pva.tsm_codice\nwhere pva.art_codice = :art_codice and "
                                          "gestione_sconto = 'si'"),
                           {{"art_codice", f_art_codice}}))
        return;
    // ctc is borrowed here for another query, so its contract row is gone afterwards;
    // cerca_contratti sets its own text again before each opening.
    imposta_testo(*ctc, QStringLiteral("select percentuale_totale\nfrom tsm\nwhere codice = :codice"));
    if (!ctc->apri({{"codice", f_tsm_codice}}))
        return;
    if (arrotonda(6, cls->numero("percentuale_totale")) <= arrotonda(6, ctc->numero("percentuale_totale")))
        return;
    f_tsm_codice = cls->testo("tsm_codice");
    notifica(QStringLiteral("applicata la riduzione sconto massimo (tabella PVA)"));
}
