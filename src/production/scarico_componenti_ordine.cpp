// The order's own unloading: the movement's rows come from the order's
// component rows, in the proportion of the finished quantity typed.
#include "scarico_componenti_ordine.h"

#include <vector>

#include "DMARC.h"
#include "FormKit.h"
#include "QVGESORDP.h"
#include "QVIMPALF.h"
#include "TField.h"
#include "ZZVALDSB.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "scarico_ordine_produzione.h"
#include "transazione.h"

// Only the reference is kept, so the screen must outlive this object; the order number, its
// quantity and the decimals are read from it at each call.
tscarico_componenti_ordine::tscarico_componenti_ordine(TGESORDP& ordine) : f(ordine) {}

// ---------------------------------------------------------------------------
// The unloading

double tscarico_componenti_ordine::quantita_proposta(const QString& modo)
{
    // The first phase starts from an empty proposal, before any query and without the warning
    // further down. Any other `modo` takes the path of the direct unloading.
    if (modo == QLatin1String("prima_fase"))
        return 0;
    const int ordine = f.ordine_mostrato();
    const double quantita_ordine = f.numero("quantita");
    // The first component row stands for the whole order: scrivi_scarico unloads the rows in one
    // proportion, so what this row has left is taken to tell how much finished quantity is left.
    // An order without component rows keeps its full quantity as the proposal.
    const auto prima = db::query(ARC->arcdit,
                                 QStringLiteral("select riga, quantita from opr where progressivo = "
                                                ":progressivo order by riga limit 1"));
    double proposta = quantita_ordine;
    if (prima->apri({{"progressivo", ordine}})) {
        // The sum takes in each movement that names this order as origin and this row, whatever
        // its `opt_progressivo`, so other unloadings of the order lower the proposal too.
        const auto scaricata = db::query(
            ARC->arcdit,
            QStringLiteral("select coalesce(sum(mmr.quantita), 0) from mmr inner join mmt on "
                           "mmt.progressivo = mmr.progressivo where mmt.documento_origine = 'ordini "
                           "produzione' and mmt.doc_progressivo_origine = :progressivo and "
                           "mmr.doc_riga_origine = :riga"));
        scaricata->apri({{"progressivo", ordine}, {"riga", prima->intero("riga")}});
        const double gia = scaricata->Fields(0)->AsFloat();
        const double quantita_riga = prima->numero("quantita");
        // What is left of the row is turned back into finished pieces: for an order of 100 whose
        // first row needs 50 and has 20 unloaded, (50 - 20) * 100 / 50 proposes 60. With nothing
        // unloaded the order's quantity stands as it is, and a row of quantity 0 is not divided
        // by.
        if (gia != 0)
            proposta = (quantita_riga - gia) * quantita_ordine / quantita_riga;
    }
    // Rounded before the test on 0, so a remainder smaller than the finished goods' decimals
    // counts as nothing left.
    proposta = arrotonda(f.cifre_decimali_quantita_finiti, proposta);
    // The message only informs: the 0 still goes on to chiedi_quantita, where the user may type a
    // quantity.
    if (proposta == 0)
        mostra_messaggio(200,
                         QStringLiteral("sembra che sia già stato effettuato lo scarico\r\ndi tutti i componenti"));
    return proposta;
}

double tscarico_componenti_ordine::chiedi_quantita(double proposta)
{
    auto d = vcl::create_scoped_form<TIMPALF>(&f);
    d->v_form_caption = QStringLiteral("Quantità finito");
    d->v_descrizione_caption = QStringLiteral("quantità");
    d->v_width_campo = 16;
    d->tipo_campo = QStringLiteral("numero");
    d->formattare = true;
    d->decimali = f.cifre_decimali_quantita_finiti;
    d->valore_passato = proposta;
    d->ShowModal();
    // `valore_passato` carries the proposal in and the answer out. Esc gives 0, the same as a
    // typed 0, and scarico_componenti stops on either.
    return d->premuto_escape ? 0 : d->valore_passato.toDouble();
}

void tscarico_componenti_ordine::scarico_componenti(const QString& modo)
{
    const int ordine = f.ordine_mostrato();
    if (ordine == 0)
        return;
    // Asked before the transaction: no lock waits for the user.
    const double quantita = chiedi_quantita(quantita_proposta(modo));
    if (quantita == 0)
        return;
    // Declared outside the lambda because the movement's number, set by scrivi_testata_scarico, is
    // needed after the transaction to open the movement.
    testata_scarico_ordine t;
    if (!esegui_in_transazione([&] { scrivi_scarico(ordine, quantita, t); }))
        return;
    // An order deleted meanwhile writes no movement to show.
    if (t.progressivo != 0)
        ARC->esegui_programma(QStringLiteral("GESMOV"), t.progressivo, true);
    // scrivi_scarico has changed `quantita_evasa` and `quantita_approntata` in the database, so
    // the screen's rows are read again.
    ARC->riapri_query(f.tabella_righe);
}

void tscarico_componenti_ordine::scrivi_scarico(int ordine, double quantita, testata_scarico_ordine& t)
{
    TMyConnection* ditta = ARC->arcdit;
    // The order is read again inside the transaction; if it is gone nothing is written and
    // `t.progressivo` is left unset, which the caller tests.
    if (!leggi_testata_scarico(ditta, ordine, t))
        return;
    // With `true` the order's number also goes into `opt_progressivo`, the column by which
    // storna_scarichi_diretti finds the movement again. The header comes before the rows because
    // it draws the number they carry.
    scrivi_testata_scarico(ditta, ordine, t, true);
    const double quantita_ordine = f.numero("quantita");
    const auto opr = componenti_scarico(ditta, ordine);
    // Counts the rows written, not the rows read: if the second of three components is not
    // "fiscale", the other two become movement rows 1 and 2, each keeping its own order row in
    // `doc_riga_origine`.
    int numero_riga = 0;
    for (opr->First(); !opr->Eof(); opr->Next()) {
        const int riga_ordine = opr->intero("riga");
        const double quantita_riga = opr->numero("quantita");
        // The row's reserved batches give their stock back: the unloading
        // takes its own batches.
        ditta->ExecSQL(QStringLiteral("delete from ltm where documento_origine = 'ordine produzione' and "
                                      "esistenza = 'approntato' and doc_progressivo_origine = :progressivo and "
                                      "doc_riga_origine = :riga"),
                       {{"progressivo", ordine}, {"riga", riga_ordine}});
        riga_scarico_ordine r;
        r.tipo_articolo = opr->testo("tipo_articolo");
        if (r.tipo_articolo == QLatin1String("fiscale") && quantita_riga != 0) {
            r.progressivo = t.progressivo;
            r.riga = ++numero_riga;
            r.art_codice = opr->testo("art_codice");
            r.tma_codice = opr->testo("tma_codice");
            r.lotti = opr->testo("lotti");
            r.tub_codice = opr->testo("tub_codice");
            // The row's need in the proportion of the finished quantity typed: a row of 50 in an
            // order of 100, with 40 typed, unloads 50 * 40 / 100 = 20, rounded to the raw
            // materials' decimals.
            r.quantita = arrotonda(f.cifre_decimali_quantita_materie_prime, quantita_riga * quantita / quantita_ordine);
            const double prezzo = f.valdsb->calcola_costo_produzione(ordine, riga_ordine, false, QDate(), QString());
            // This call comes before the postings because it fills `r.importo`, which
            // movimento_commessa_scarico reads.
            scrivi_riga_scarico(ditta, t, r, prezzo, riga_ordine);
            movimento_commessa_scarico(ditta, t, r);
            movimento_ubicazioni_scarico(ditta, t, r);
            movimento_lotti_scarico(ditta, t, r);
        }
        // Run for every component row, including those that got no movement row: the prepared
        // quantity is cleared to match the reserved batches deleted above.
        ditta->ExecSQL(QStringLiteral("update opr set quantita_evasa = quantita_evasa + :quantita, "
                                      "quantita_approntata = 0 where progressivo = :progressivo and riga = :riga"),
                       {{"quantita", r.quantita}, {"progressivo", ordine}, {"riga", riga_ordine}});
    }
}

// ---------------------------------------------------------------------------
// The reversal of the direct unloadings

void tscarico_componenti_ordine::storno_scarichi_diretti()
{
    const int ordine = f.ordine_mostrato();
    // Only the answer 1 goes on; without an order on the screen the question is not even asked.
    if (ordine == 0 || mostra_messaggio(304, QStringLiteral("conferma storno scarichi diretti")) != 1)
        return;
    if (esegui_in_transazione([&] { storna_scarichi_diretti(ordine); }))
        ARC->riapri_query(f.tabella_righe);
}

void tscarico_componenti_ordine::storna_scarichi_diretti(int ordine)
{
    TMyConnection* ditta = ARC->arcdit;
    // A fulfilment's component unloading is named by its finished load: it
    // is the fulfilment's to take back. A direct unloading names the order
    // in `opt_progressivo`; the first phase's unloading leaves it 0 and is
    // the phase reversal's.
    const auto movimenti = db::query(
        ditta,
        QStringLiteral("select mmt.progressivo from mmt where mmt.tmo_codice = :tmo_codice and "
                       "mmt.tma_codice = :tma_codice and mmt.documento_origine = 'ordini produzione' and "
                       "mmt.doc_progressivo_origine = :progressivo and mmt.opt_progressivo = :progressivo and "
                       "not exists (select 1 from mmt "
                       "finito where finito.documento_origine = 'ordini produzione' and "
                       "finito.doc_progressivo_origine = mmt.doc_progressivo_origine and "
                       "finito.progressivo_componenti = mmt.progressivo) order by mmt.progressivo"));
    // Cause and deposit come from the screen's header, so a movement registered with other codes
    // is not matched. `progressivo` is set once and serves both conditions that use it.
    movimenti->ParamByName(QStringLiteral("tmo_codice"))->set_AsString(f.campo("tmo_codice_materie_prime"));
    movimenti->ParamByName(QStringLiteral("tma_codice"))->set_AsString(f.campo("tma_codice_materie_prime"));
    movimenti->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(ordine);
    movimenti->Open();
    // The numbers are collected first, so the deletions below work from a fixed list and not from
    // the query that selects the same movements.
    std::vector<int> numeri;
    for (movimenti->First(); !movimenti->Eof(); movimenti->Next())
        numeri.push_back(movimenti->Fields(0)->AsInteger());
    const auto righe = db::query(ditta,
                                 QStringLiteral("select riga, quantita, doc_riga_origine from mmr where "
                                                "progressivo = :progressivo order by riga"));
    for (int movimento : numeri) {
        righe->apri({{"progressivo", movimento}});
        for (righe->First(); !righe->Eof(); righe->Next()) {
            const int riga = righe->intero("riga");
            // cancella_riga_scarico clears the "cmm" and "ubm" postings but not the batches, so
            // these are deleted here, by the movement's own row.
            ditta->ExecSQL(QStringLiteral("delete from ltm where documento_origine = 'movimenti magazzino' and "
                                          "doc_progressivo_origine = :progressivo and doc_riga_origine = :riga"),
                           {{"progressivo", movimento}, {"riga", riga}});
            // The quantity comes from the movement row, so the order row gets back what was
            // unloaded then, even if the order has been changed since.
            cancella_riga_scarico(ditta, ordine, movimento, riga, righe->numero("quantita"),
                                  righe->intero("doc_riga_origine"));
        }
        // The header goes last, when its rows and their postings have been removed.
        ditta->ExecSQL(QStringLiteral("delete from mmt where progressivo = :progressivo"),
                       {{"progressivo", movimento}});
    }
}
