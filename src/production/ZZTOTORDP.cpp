/*
 * Works out the total and the labour part of a production order's cost. Both start at zero, and
 * that zero is also the signal for the second route: the estimate by TVALDSB runs for an order not
 * yet "evaso" and for a fulfilled one whose loads sum to nothing.
 */
#include "ZZTOTORDP.h"

#include "DMARC.h"
#include "ZZVALDSB.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

void totale_ordine_produzione(TARC& modulo, int progressivo, double& costo_totale, double& costo_lavorazione)
{
    costo_totale = 0;
    costo_lavorazione = 0;
    auto ordine = db::query(modulo.arcdit,
                            QStringLiteral("select art_codice, quantita, situazione from opt where progressivo = "
                                           ":progressivo"));
    if (!ordine->apri({{"progressivo", progressivo}}))
        return;
    if (ordine->testo("situazione") == QLatin1String("evaso")) {
        // Only the rows loading the order's own article: a load movement
        // also holds the components it unloaded.
        auto carichi = db::query(
            modulo.arcdit,
            QStringLiteral("select coalesce(sum(mmr.importo), 0) importo, coalesce(sum(mmr.importo_spese), 0) "
                           "importo_spese from mmr inner join mmt on mmt.progressivo = mmr.progressivo where "
                           "mmt.documento_origine = 'ordini produzione' and mmt.doc_progressivo_origine = "
                           ":progressivo and mmr.art_codice = :art_codice"));
        carichi->apri({{"progressivo", progressivo}, {"art_codice", ordine->testo("art_codice")}});
        costo_lavorazione = carichi->numero("importo_spese");
        // `importo` is taken without the charges: 100 of it with 20 of `importo_spese` give a
        // total of 120, labour 20.
        costo_totale = carichi->numero("importo") + costo_lavorazione;
    }
    if (costo_totale == 0 && costo_lavorazione == 0) {
        TVALDSB valdsb(modulo);
        costo_totale = arrotonda_importo(valdsb.calcola_costo_produzione(progressivo, 0, false, {}, {}));
        // With `solo_ciclo` the answer is per finished unit, so it is scaled here: 10 pieces at
        // 2.5 give 25. The call above already covers the whole order.
        costo_lavorazione = arrotonda_importo(ordine->numero("quantita") *
                                              valdsb.calcola_costo_produzione(progressivo, 0, true, {}, {}));
    }
}

void inizializza_ZZTOTORDP() {}
