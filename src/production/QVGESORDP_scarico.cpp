// The order's own unloading of its components: every component row
// unloaded in one stock movement for a finished quantity the user types,
// the direct unloadings taken back, and the reversal of a fulfilled
// production handed to its program with the load chosen.
#include "QVGESORDP.h"

#include <vector>

#include <QPalette>

#include "DMARC.h"
#include "FormKit.h"
#include "QVIMPALF.h"
#include "QVSTOORDP01.h"
#include "TControlLook.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "ZZVALDSB.h"
#include "convenzioni_griglia.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "scarico_ordine_produzione.h"
#include "transazione.h"

void TGESORDP::collega_scarico()
{
    v_scarico_diretto->OnClick = [this](QObject*) { scarico_componenti(QStringLiteral("diretto")); };
    v_scarichi_extra->OnClick = [this](QObject*) { scarico_componenti(QStringLiteral("prima_fase")); };
    v_storno_scarico_diretto->OnClick = [this](QObject* s) { v_storno_scarico_direttoClick(s); };
    v_lotti->OnClick = [this](QObject* s) { v_lottiClick(s); };
    v_lotti_globali->OnClick = [this](QObject* s) { v_lotti_globaliClick(s); };
    v_storno_evasione->OnClick = [this](QObject* s) { v_storno_evasioneClick(s); };
}

// ---------------------------------------------------------------------------
// The unloading

double TGESORDP::quantita_proposta_scarico(const QString& modo)
{
    if (modo == QLatin1String("prima_fase"))
        return 0;
    const int ordine = ordine_mostrato();
    const double quantita_ordine = numero("quantita");
    const auto prima = db::query(ARC->arcdit,
                                 QStringLiteral("select riga, quantita from opr where progressivo = "
                                                ":progressivo order by riga limit 1"));
    double proposta = quantita_ordine;
    if (prima->apri({{"progressivo", ordine}})) {
        const auto scaricata = db::query(
            ARC->arcdit,
            QStringLiteral("select coalesce(sum(mmr.quantita), 0) from mmr inner join mmt on "
                           "mmt.progressivo = mmr.progressivo where mmt.documento_origine = 'ordini "
                           "produzione' and mmt.doc_progressivo_origine = :progressivo and "
                           "mmr.doc_riga_origine = :riga"));
        scaricata->apri({{"progressivo", ordine}, {"riga", prima->intero("riga")}});
        const double gia = scaricata->Fields(0)->AsFloat();
        const double quantita_riga = prima->numero("quantita");
        if (gia != 0)
            proposta = (quantita_riga - gia) * quantita_ordine / quantita_riga;
    }
    proposta = arrotonda(cifre_decimali_quantita_finiti, proposta);
    if (proposta == 0)
        mostra_messaggio(200,
                         QStringLiteral("sembra che sia già stato effettuato lo scarico\r\ndi tutti i componenti"));
    return proposta;
}

double TGESORDP::chiedi_quantita_scarico(double proposta)
{
    auto d = vcl::create_scoped_form<TIMPALF>(this);
    d->v_form_caption = QStringLiteral("Quantità finito");
    d->v_descrizione_caption = QStringLiteral("quantità");
    d->v_width_campo = 16;
    d->tipo_campo = QStringLiteral("numero");
    d->formattare = true;
    d->decimali = cifre_decimali_quantita_finiti;
    d->valore_passato = proposta;
    d->ShowModal();
    return d->premuto_escape ? 0 : d->valore_passato.toDouble();
}

void TGESORDP::scarico_componenti(const QString& modo)
{
    const int ordine = ordine_mostrato();
    if (ordine == 0)
        return;
    // Asked before the transaction: no lock waits for the user.
    const double quantita = chiedi_quantita_scarico(quantita_proposta_scarico(modo));
    if (quantita == 0)
        return;
    testata_scarico_ordine t;
    if (!esegui_in_transazione([&] { scrivi_scarico(ordine, quantita, t); }))
        return;
    // An order deleted meanwhile writes no movement to show.
    if (t.progressivo != 0)
        ARC->esegui_programma(QStringLiteral("GESMOV"), t.progressivo, true);
    ARC->riapri_query(tabella_righe);
}

void TGESORDP::scrivi_scarico(int ordine, double quantita, testata_scarico_ordine& t)
{
    TMyConnection* ditta = ARC->arcdit;
    if (!leggi_testata_scarico(ditta, ordine, t))
        return;
    scrivi_testata_scarico(ditta, ordine, t, true);
    const double quantita_ordine = numero("quantita");
    const auto opr = componenti_scarico(ditta, ordine);
    int numero_riga = 0;
    for (opr->First(); !opr->Eof(); opr->Next()) {
        const int riga_ordine = opr->intero("riga");
        const double quantita_riga = opr->numero("quantita");
        // The row's reserved batches give their stock back: the unloading
        // takes its own batches.
        ditta->ExecSQL(QStringLiteral("delete from ltm where documento_origine = 'ordine produzione' and "
                                      "esistenza = 'approntato' and doc_progressivo_origine = :progressivo and "
                                      "doc_riga_origine = :riga"),
                       {ordine, riga_ordine});
        riga_scarico_ordine r;
        r.tipo_articolo = opr->testo("tipo_articolo");
        if (r.tipo_articolo == QLatin1String("fiscale") && quantita_riga != 0) {
            r.progressivo = t.progressivo;
            r.riga = ++numero_riga;
            r.art_codice = opr->testo("art_codice");
            r.tma_codice = opr->testo("tma_codice");
            r.lotti = opr->testo("lotti");
            r.tub_codice = opr->testo("tub_codice");
            r.quantita = arrotonda(cifre_decimali_quantita_materie_prime, quantita_riga * quantita / quantita_ordine);
            const double prezzo = valdsb->calcola_costo_produzione(ordine, riga_ordine, false, QDate(), QString());
            scrivi_riga_scarico(ditta, t, r, prezzo, riga_ordine);
            movimento_commessa_scarico(ditta, t, r);
            movimento_ubicazioni_scarico(ditta, t, r);
            movimento_lotti_scarico(ditta, t, r);
        }
        ditta->ExecSQL(QStringLiteral("update opr set quantita_evasa = quantita_evasa + :quantita, "
                                      "quantita_approntata = 0 where progressivo = :progressivo and riga = :riga"),
                       {r.quantita, ordine, riga_ordine});
    }
}

// ---------------------------------------------------------------------------
// The reversal of the direct unloadings

void TGESORDP::v_storno_scarico_direttoClick(QObject*)
{
    const int ordine = ordine_mostrato();
    if (ordine == 0 || mostra_messaggio(304, QStringLiteral("conferma storno scarichi diretti")) != 1)
        return;
    if (esegui_in_transazione([&] { storna_scarichi_diretti(ordine); }))
        ARC->riapri_query(tabella_righe);
}

void TGESORDP::storna_scarichi_diretti(int ordine)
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
    movimenti->ParamByName(QStringLiteral("tmo_codice"))->set_AsString(campo("tmo_codice_materie_prime"));
    movimenti->ParamByName(QStringLiteral("tma_codice"))->set_AsString(campo("tma_codice_materie_prime"));
    movimenti->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(ordine);
    movimenti->Open();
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
            ditta->ExecSQL(QStringLiteral("delete from ltm where documento_origine = 'movimenti magazzino' and "
                                          "doc_progressivo_origine = :progressivo and doc_riga_origine = :riga"),
                           {movimento, riga});
            cancella_riga_scarico(ditta, ordine, movimento, riga, righe->numero("quantita"),
                                  righe->intero("doc_riga_origine"));
        }
        ditta->ExecSQL(QStringLiteral("delete from mmt where progressivo = :progressivo"), {movimento});
    }
}

// ---------------------------------------------------------------------------
// The reversal of a fulfilled production

void TGESORDP::v_storno_evasioneClick(QObject*)
{
    const int ordine = ordine_mostrato();
    if (ordine == 0)
        return;
    const auto carichi = db::query(
        ARC->arcdit,
        QStringLiteral("select mmt.data_registrazione, mmt.progressivo, mmt.tmo_codice, tmo.descrizione "
                       "tmo_descrizione, mmt.tma_codice, tma.descrizione tma_descrizione, mmt.numero_documento, "
                       "mmt.serie_documento, mmt.data_documento, coalesce((select sum(mmr.quantita) from mmr where "
                       "mmr.progressivo = mmt.progressivo and mmr.art_codice = :art_codice), 0) quantita from mmt "
                       "left join tmo on tmo.codice = mmt.tmo_codice left join tma on tma.codice = mmt.tma_codice "
                       "where mmt.documento_origine = 'ordini produzione' and mmt.doc_progressivo_origine = "
                       ":progressivo and exists (select 1 from mmr where mmr.progressivo = mmt.progressivo and "
                       "mmr.art_codice = :art_codice) order by mmt.data_registrazione, mmt.progressivo"));
    carichi->ParamByName(QStringLiteral("art_codice"))->set_AsString(campo("art_codice"));
    carichi->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(ordine);
    carichi->Open();
    ARC->parametri_tra_programmi[1] = QVariant();
    if (carichi->RecordCount() != 1) {
        auto scelta = vcl::create_scoped_form<TSTOORDP01>(this);
        scelta->opt_situazione = campo("situazione");
        scelta->ds->set_DataSet(carichi.get());
        scelta->ShowModal();
        const int movimento = scelta->mmt_progressivo;
        if (movimento == 0)
            return;
        if (movimento > 0)
            ARC->parametri_tra_programmi[1] = movimento;
    }
    ARC->esegui_programma(QStringLiteral("STOORDP"), ordine, true);
    leggi_record();
    ARC->riapri_query(tabella_righe);
    abilita_codice();
}

void TGESORDP::abilita_storno_evasione(bool condizione)
{
    if (parte_attiva != parte::campi)
        return;
    const bool attivo = condizione && campo("situazione") != QLatin1String("inserito") && campo("frn_codice").isEmpty();
    abilita(v_storno_evasione, attivo);
    QPalette colori = tab_pannello_bottoni_nuovi_storni->palette();
    colori.setColor(QPalette::Window, attivo ? colori_griglia::lime() : vcl::clBtnFace());
    tab_pannello_bottoni_nuovi_storni->setPalette(colori);
    tab_pannello_bottoni_nuovi_storni->setAutoFillBackground(true);
}
