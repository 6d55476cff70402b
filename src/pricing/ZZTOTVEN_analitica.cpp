// The analytic entries of the header charges and discounts of the sales
// totals engine, written when the document's causal asks for them.
#include "ZZTOTVEN.h"

#include "analitica_testata.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

namespace {

constexpr importo_testata kImportiAnaliticaVendita[] = {
    {900001, "gen_codice_trasporto", "Spese trasporto", nullptr, 1, {"importo_spese_trasporto", nullptr}},
    {900002, "gen_codice_bollo", "Spese bollo", nullptr, 1, {"importo_bollo", nullptr}},
    {900003, "gen_codice_incasso", "Spese incasso", nullptr, 1, {"importo_spese_incasso", nullptr}},
    {900004, "gen_codice_spese_extra", "Spese extra", nullptr, 1, {"importo_spese_extra", nullptr}},
    {900005, "gen_codice_sconto_cassa", "Sconto cassa", nullptr, -1, {"importo_sconto_cassa", nullptr}},
    {900006, "gen_codice_sconti_fattura", "Sconti finali", nullptr, -1, {"importo_sconto", "importo_sconto_finale"}},
};

constexpr lato_analitica kLatoAnaliticaVendite{"ven", "data_documento", "C", "cli_codice", false};

} // namespace

void TTOTVEN::analitiche_testata()
{
    per_ogni_importo(*ven, kImportiAnaliticaVendita, [this](int codice, double importo_euro, double importo) {
        analitica_vendite(codice, importo_euro, importo);
    });
}

// Only income-statement accounts get an entry; one under another account
// is left as it stands.
void TTOTVEN::analitica_vendite(int codice, double importo_euro, double importo)
{
    const importo_testata* voce = importo_della_riga(kImportiAnaliticaVendita, codice);
    if (!voce)
        return;
    gen->apri({{"gen_codice", ven->testo(voce->conto)}});
    if (gen->testo("tipo") != QLatin1String("economico"))
        return;
    aggiorna_importo_testata(*cem_esiste, *ven, kLatoAnaliticaVendite, *voce, tdo->testo("segno_registro_iva"),
                             importo_euro, importo);
}
