// The production-order screen's routines on a component row and on the
// order's phases: the row deposit checked, a component's purchase price,
// the action row of a waiting non-conformity, and the per-piece phases
// rescaled to a new order quantity.
#include "QVGESORDP.h"

#include "DMARC.h"
#include "TField.h"
#include "TParams.h"
#include "ZZCALFAS.h"
#include "ZZCERCA_PREZZO.h"
#include "ausili_prezzi.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tnon_conformita.h"

// The null page arguments leave the tab control alone. On a row's store, controllo_campi_righe
// calls this with blocco true and then ferma_codice_mancante, which brings the row page forward
// and stops if tma holds no record.
void TGESORDP::controllo_deposito_riga(bool blocco)
{
    // An empty deposit is not accepted either.
    tabella_controllo(false, tma, v_tma_codice, blocco, nullptr, nullptr, tabella_righe);
}

// The article comes from the current record of tabella_righe, so the rows must already stand on
// the component to be priced.
bool TGESORDP::prezzo_acquisto_componente(const QString& contesto, double& prezzo, QString& tsm_codice_art,
                                          QString& tsm_codice)
{
    return prezzo_acquisto_articolo(tabella_righe->FieldByName(QStringLiteral("art_codice"))->AsString(), contesto,
                                    prezzo, tsm_codice_art, tsm_codice);
}

// True means that the search was run, not that a price was found. An unknown contesto returns
// false before the three output values are touched, so the caller keeps what it had in them.
bool TGESORDP::prezzo_acquisto_articolo(const QString& art_codice, const QString& contesto, double& prezzo,
                                        QString& tsm_codice_art, QString& tsm_codice)
{
    QString tipo_prezzo, tma_codice;
    // "costo" looks for the last purchase price in the header's raw material deposit, "rda" for
    // the purchase list price in the row's deposit. With "rda" the deposit is the current row's
    // even though the article is passed in, so both must belong together.
    if (contesto == QLatin1String("costo")) {
        tipo_prezzo = QStringLiteral("ultimo prezzo acquisto");
        tma_codice = campo("tma_codice_materie_prime");
    } else if (contesto == QLatin1String("rda")) {
        tipo_prezzo = QStringLiteral("listino acquisto");
        tma_codice = tabella_righe->FieldByName(QStringLiteral("tma_codice"))->AsString();
    } else {
        return false;
    }
    // The left join keeps an article whose supplier is not set or not found; an inner join would
    // also lose its unit of measure, tum_codice.
    auto articolo = db::query(ARC->arcdit,
                              QStringLiteral("select art.frn_codice, art.tum_codice, frn.tla_codice from "
                                             "art left join frn on frn.codice = art.frn_codice where "
                                             "art.codice = :codice"));
    articolo->apri({{"codice", art_codice}});
    // The caller's old values are cleared before the search, so that none of them can be taken for
    // its result.
    prezzo = 0;
    tsm_codice.clear();
    tsm_codice_art.clear();
    // The search is dated today and not by the order's document date, so pricing the same row on
    // another day can give another price.
    cerca_prezzi->cerca_prezzo(QStringLiteral("F"), articolo->testo("frn_codice"), QString(), tipo_prezzo, art_codice,
                               tma_codice, 0, prezzo, tsm_codice, tsm_codice_art, ARC->data_ora_corrente().date(),
                               ARC->formati.divisa_di_conto, 1, quint16(ARC->formati.decimali_prezzo_acq),
                               articolo->testo("tla_codice"), 1, articolo->testo("tum_codice"), QString(), 0, 0, true);
    return true;
}

// Called by after_post_righe once the row is stored. A progressivo_nca of 0 means that no
// non-conformity is waiting, and the usual row store ends here.
void TGESORDP::registra_azione_non_conformita()
{
    if (progressivo_nca == 0 || !nca)
        return;
    nca->f_progressivo = progressivo_nca;
    nca->f_data_registrazione = tabella->FieldByName(QStringLiteral("data_documento"))->AsDateTime().date();
    nca->f_tac_codice = tac_codice_nca;
    nca->f_modulo_origine.clear();
    nca->f_documento_origine = QStringLiteral("produzione");
    // The action points back to the stored row by the order's key and the row number, both read
    // from tabella_righe, which must still be on that row.
    nca->f_doc_progressivo_origine = tabella_righe->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    nca->f_doc_riga_origine = tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger();
    nca->crea_ncr();
    // Clearing the key ties the action to one row: the next row stored finds 0 and adds none.
    progressivo_nca = 0;
}

// Multiplies the quantity of each open per-piece phase by fattore and works out its cost again. If
// an order goes from 10 to 15 pieces, fattore is 1.5 and a phase of 10 becomes 15. The factor
// applies to the quantity now stored, so a second call with 1.5 would take it on to 22.5.
void TGESORDP::ricalcola_fasi_singole(int progressivo, double fattore)
{
    auto ordine = db::query(ARC->arcdit,
                            QStringLiteral("select art_codice, art_codice_finito, data_documento from opt "
                                           "where progressivo = :progressivo"));
    // The costs below need the order's articles and date, so without the order no phase is
    // changed.
    if (!ordine->apri({{"progressivo", progressivo}}))
        return;
    // Per-piece phases still open follow the quantity; a completed phase
    // keeps what it was done for.
    auto fasi = db::query(
        ARC->arcdit,
        QStringLiteral("select opc.id, opc.frn_codice, opc.fas_codice, opc.mac_codice, opc.quantita, "
                       "opc.quantita_attrezzaggio, opc.quantita_fine_attrezzaggio from opc inner join "
                       "fas on fas.codice = opc.fas_codice where opc.progressivo = :progressivo and "
                       "opc.situazione <> 'completata' and fas.tipo_operazione = 'singola' order by "
                       "opc.id"));
    fasi->apri({{"progressivo", progressivo}});
    // One statement serves the whole loop, with its three parameters set again for each phase.
    auto aggiorna = db::query(ARC->arcdit,
                              QStringLiteral("update opc set quantita = :quantita, costo_totale = :costo "
                                             "where id = :id"));
    // Costs are worked out as of the order's document date, not today's.
    const QDate data = ordine->FieldByName(QStringLiteral("data_documento"))->AsDateTime().date();
    for (fasi->First(); !fasi->Eof(); fasi->Next()) {
        const double quantita = fasi->numero("quantita") * fattore;
        // The two setup quantities go into the cost unscaled, as they do not follow the number of
        // pieces.
        const double costo = calfas->calcola_costo(
            fasi->testo("frn_codice"), ordine->testo("art_codice"), ordine->testo("art_codice_finito"),
            fasi->testo("fas_codice"), fasi->testo("mac_codice"), data, quantita, fasi->numero("quantita_attrezzaggio"),
            fasi->numero("quantita_fine_attrezzaggio"));
        aggiorna->ParamByName(QStringLiteral("quantita"))->set_AsFloat(quantita);
        aggiorna->ParamByName(QStringLiteral("costo"))->set_AsFloat(costo);
        aggiorna->ParamByName(QStringLiteral("id"))
            ->set_AsInteger(fasi->FieldByName(QStringLiteral("id"))->AsInteger());
        aggiorna->ExecSQL();
    }
}
