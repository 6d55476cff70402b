// The analytic entries of the header expenses and discounts of the purchase
// totals engine, written when the document's causal asks for them.
#include "ZZTOTACQ.h"

#include "analitica_testata.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

namespace {

constexpr importo_testata kImportiAnaliticaAcquisto[] = {
    {900001, "gen_codice_spese_01", nullptr, "descrizione_spese_01", 1, {"importo_spese_01", nullptr}},
    {900002, "gen_codice_spese_02", nullptr, "descrizione_spese_02", 1, {"importo_spese_02", nullptr}},
    {900003, "gen_codice_spese_03", nullptr, "descrizione_spese_03", 1, {"importo_spese_03", nullptr}},
    {900004, "gen_codice_spese_04", nullptr, "descrizione_spese_04", 1, {"importo_spese_04", nullptr}},
    {900005, "gen_codice_sconto_cassa", "Sconto cassa", nullptr, -1, {"importo_sconto_cassa", nullptr}},
    {900006, "gen_codice_sconti_fattura", "Sconti finali", nullptr, -1, {"importo_sconto_finale", "importo_sconto"}},
};

// The party of a purchase is its supplier.
constexpr lato_analitica kLatoAnaliticaAcquisti{"acq", "data_registrazione", "F", "frn_codice", true};

} // namespace

void TTOTACQ::analitiche_testata()
{
    per_ogni_importo(*acq, kImportiAnaliticaAcquisto, [this](int codice, double importo_euro, double importo) {
        analitica_acquisti(codice, importo_euro, importo);
    });
}

void TTOTACQ::analitica_acquisti(int codice, double importo_euro, double importo)
{
    if (const importo_testata* voce = importo_della_riga(kImportiAnaliticaAcquisto, codice))
        aggiorna_importo_testata(*cem_esiste, *acq, kLatoAnaliticaAcquisti, *voce, tda->testo("segno_registro_iva"),
                                 importo_euro, importo);
}
