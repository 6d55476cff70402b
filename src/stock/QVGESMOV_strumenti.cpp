// The side tools of the movement screen: accessory costs spread over the
// rows, the supplier's and the sales price lists updated from a row, and
// the supplier's own article code.
#include "QVGESMOV.h"

#include <QScopeGuard>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <cmath>

#include "DMARC.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVBASE.h"
#include "TRzPageControl.h"
#include "QVCODARTFR.h"
#include "QVSPEMOV.h"
#include "QVSTACAR23.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "ZZLIBRERIE_listini.h"
#include "ZZLIBRERIE_modula.h"
#include "campo_sessione.h"
#include "costanti_schermata.h"
#include "esegui_file.h"
#include "paths.h"
#include "mostra_messaggio.h"
#include "programma_origine.h"
#include "query_vx.h"
#include "tacquisizione_lettore.h"
#include "tnon_conformita.h"
#include "tprogramma_etichette.h"
#include "trzdbgrid_vx.h"

void TGESMOV::collega_bottoni_strumenti()
{
    tool_etiart = vcl::componente<vcl::TRzBitBtn>(tab_pannello_bottoni_nuovi_extra, QStringLiteral("tool_etiart"),
                                                  {4, 4 + 12 * 28, 148, 26}, QStringLiteral("etichette"));
    tool_etiart->setFocusPolicy(Qt::NoFocus);
    tool_etiart->setEnabled(false);
    tool_etiart->OnClick = [this](QObject* s) { tool_etiartClick(s); };
    const struct {
        vcl::TRzBitBtn*& bottone;
        const char* nome;
        const char* titolo;
        void (TGESMOV::*evento)(QObject*);
    } bottoni[] = {
        {v_non_conformita, "v_non_conformita", "crea non conformità", &TGESMOV::v_non_conformitaClick},
        {tool_assegna_immagine, "tool_assegna_immagine", "assegna immagine", &TGESMOV::tool_assegna_immagineClick},
        {tool_visualizza_immagine, "tool_visualizza_immagine", "visualizza immagine",
         &TGESMOV::tool_visualizza_immagineClick},
        {SpeedButton1, "SpeedButton1", "cruscotto articolo", &TGESMOV::SpeedButton1Click},
        {SpeedButton2, "SpeedButton2", "scheda articolo", &TGESMOV::SpeedButton2Click},
    };
    int y = 4 + 13 * 28;
    for (const auto& b : bottoni) {
        b.bottone = vcl::componente<vcl::TRzBitBtn>(tab_pannello_bottoni_nuovi_extra, QLatin1String(b.nome),
                                                    {4, y, 148, 26}, QString::fromUtf8(b.titolo));
        b.bottone->setFocusPolicy(Qt::NoFocus);
        b.bottone->OnClick = [this, evento = b.evento](QObject* s) { (this->*evento)(s); };
        y += 28;
    }
    v_non_conformita->setEnabled(false);
    v_spese_accessorie->OnClick = [this](QObject* s) { v_trasportoClick(s); };
    v_listini_vendita->OnClick = [this](QObject* s) { v_crea_listino_venditaClick(s); };
    v_listino_fornitore->OnClick = [this](QObject*) { aggiorna_listino_fornitore(); };
    v_codice_fornitore->OnClick = [this](QObject* s) { v_codice_articolo_fornitoreClick(s); };
    v_lettore->OnClick = [this](QObject* s) { v_lettoreClick(s); };
    v_modula->OnClick = [this](QObject* s) { v_modulaClick(s); };
    v_stampa_carico->OnClick = [this](QObject* s) { v_stacar23Click(s); };
}

void TGESMOV::stati_bottoni_strumenti()
{
    const bool griglia = parte_attiva == parte::griglia_righe;
    v_spese_accessorie->setEnabled(griglia && riga_corrente() != 0 && valorizzazione != QStringLiteral("ignora"));
    v_lettore->setEnabled(griglia && acquisizione_lettore_disponibile());
    tool_etiart->setEnabled(griglia && riga_corrente() != 0 && programma_etichette_disponibile());
    v_non_conformita->setEnabled(griglia && riga_corrente() != 0 && nca);
}

// ---------------------------------------------------------------------------
// Accessory costs

void TGESMOV::v_trasportoClick(QObject*)
{
    auto d = vcl::create_scoped_form<TSPEMOV>(nullptr);
    d->importo_spese = 0;
    d->ShowModal();
    if (d->premuto_escape)
        return;
    // The totals the database keeps, as they are now: a second allocation
    // replaces the first instead of adding to it.
    rileggi_totali();
    const quint16 decimali_documento = quint16(ARC->decimali_importo_documento);
    const quint16 decimali = quint16(ARC->decimali_importo);
    // The goods are the total less the expenses already spread: a percentage
    // of them, and a second allocation, replace the first instead of growing.
    const double base = arrotonda(
        decimali, tabella->numero("importo_totale_documento") - tabella->numero("importo_totale_spese"));
    const double base_euro = arrotonda(
        decimali, tabella->numero("importo_totale_documento_euro") - tabella->numero("importo_totale_spese_euro"));
    double totale = 0;
    if (d->tipo_spese == QStringLiteral("importo"))
        totale = arrotonda(decimali_documento, d->importo_spese);
    else if (d->tipo_spese == QStringLiteral("percentuale"))
        totale = arrotonda(decimali_documento, base * d->importo_spese / 100);
    if (totale == 0)
        return;
    const double totale_euro = arrotonda(decimali, totale / cambio_testata());

    const QScopedValueRollback in_corso(assegna_spese_trasporto, true);
    tool_f8->setEnabled(!restrizione_utente());
    parte_attiva = parte::righe;
    // The rows are found again by their number: each post reads the
    // header's totals again.
    QList<int> numeri;
    QList<double> quantita;
    tabella_righe->DisableControls();
    const auto fine = qScopeGuard([this] {
        tool_f8->setEnabled(false);
        parte_attiva = parte::griglia_righe;
        if (tabella_righe->Active())
            tabella_righe->First();
        tabella_righe->EnableControls();
    });
    for (tabella_righe->First(); !tabella_righe->Eof(); tabella_righe->Next()) {
        numeri << tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger();
        quantita << tabella_righe->FieldByName(QStringLiteral("quantita"))->AsFloat();
    }
    // Rows whose amounts total 0 share the expenses by quantity, or evenly
    // when the quantities total 0 too, instead of leaving them all on the last.
    double quantita_totale = 0;
    for (double q : quantita)
        quantita_totale += q;
    const bool per_quantita = std::abs(quantita_totale) >= 0.00005;
    const auto quota = [&](int indice, double importo, double tot, double b, quint16 dec) {
        if (b != 0)
            return arrotonda(dec, importo * tot / b);
        if (per_quantita)
            return arrotonda(dec, quantita[indice] * tot / quantita_totale);
        return arrotonda(dec, tot / numeri.size());
    };
    const auto apri_riga = [this](int riga) {
        if (!tabella_righe->Locate(chiave_righe, QVariantList{progressivo_testata(), riga}))
            return false;
        esiste_righe = true;
        riga_gia_presente();
        tabella_righe->Edit();
        return true;
    };
    double somma = 0, somma_euro = 0;
    int ultima = 0;
    for (int i = 0; i < numeri.size(); ++i) {
        const int riga = numeri[i];
        if (!apri_riga(riga))
            continue;
        const double spese = quota(i, tabella_righe->numero("importo"), totale, base, decimali);
        const double spese_euro = quota(i, tabella_righe->numero("importo_euro"), totale_euro, base_euro, decimali);
        tabella_righe->FieldByName(QStringLiteral("importo_spese"))->set_AsFloat(spese);
        tabella_righe->FieldByName(QStringLiteral("importo_spese_euro"))->set_AsFloat(spese_euro);
        somma = arrotonda(decimali, somma + spese);
        somma_euro = arrotonda(decimali, somma_euro + spese_euro);
        tabella_righe->Post();
        ultima = riga;
    }
    if (ultima != 0 && (somma != totale || somma_euro != totale_euro) && apri_riga(ultima)) {
        TField* spese = tabella_righe->FieldByName(QStringLiteral("importo_spese"));
        TField* spese_euro = tabella_righe->FieldByName(QStringLiteral("importo_spese_euro"));
        spese->set_AsFloat(arrotonda(decimali_documento, spese->AsFloat() + totale - somma));
        spese_euro->set_AsFloat(arrotonda(decimali, spese_euro->AsFloat() + totale_euro - somma_euro));
        tabella_righe->Post();
    }
    abilita_codice();
}

// ---------------------------------------------------------------------------
// Price lists

void TGESMOV::aggiorna_listino_fornitore()
{
    if (assegna_spese_trasporto)
        return;
    const QString frn_codice = tabella->testo("cfg_codice");
    auto frn = db::query(ARC->arcdit, QStringLiteral("select tla_codice from frn where codice = :codice"));
    frn->apri({{"codice", frn_codice}});
    dati_listini_documento d;
    d.frn_codice = frn_codice;
    d.art_codice = tabella_righe->testo("art_codice");
    d.tsm_codice = tabella_righe->testo("tsm_codice");
    d.tsm_codice_art = tabella_righe->testo("tsm_codice_art");
    d.prezzo = d.costo = tabella_righe->numero("prezzo");
    d.data_listino = tabella->data("data_registrazione");
    d.tla_codice = frn->IsEmpty() ? QString() : frn->FieldByName(QStringLiteral("tla_codice"))->AsString();
    d.aggiorna_listini_acquisti = tmo->testo("aggiorna_listini");
    d.aggiorna_listini_vendita = tmo->testo("aggiorna_listini_vendita");
    d.usa_prezzo_lordo_listini_vendita = tmo->testo("usa_prezzo_lordo_listini_vendita");
    if (!aggiorna_listini_documento(d) || tmo->testo("esegui_gestione_listini_acquisto") != si)
        return;
    if (d.tipo_aggiornamento == QStringLiteral("fls")) {
        ARC->parametri_tra_programmi[0] = QStringLiteral("F");
        ARC->parametri_tra_programmi[1] = frn_codice;
        ARC->parametri_tra_programmi[2] = d.art_codice;
        ARC->esegui_programma(QStringLiteral("GESFLS"), QVariant(), true);
    } else if (d.tipo_aggiornamento == QStringLiteral("lsa")) {
        ARC->esegui_programma(QStringLiteral("GESLSA"), QVariantList{d.art_codice, d.tla_codice, d.data_listino}, true);
    }
}

void TGESMOV::v_crea_listino_venditaClick(QObject*) { listini_vendita(true); }

// ---------------------------------------------------------------------------
// The supplier's article code

void TGESMOV::v_codice_articolo_fornitoreClick(QObject*)
{
    const QString frn_codice = tabella->testo("cfg_codice").trimmed();
    const QString art_codice = tabella_righe->testo("art_codice").trimmed();
    auto arf = db::query(ARC->arcdit,
                         QStringLiteral("select codice_articolo_fornitore, "
                                        "descrizione_articolo_fornitore from arf where "
                                        "frn_codice = :frn_codice and art_codice = :art_codice"));
    const bool esiste = arf->apri({{"frn_codice", frn_codice}, {"art_codice", art_codice}});
    QString codice, descrizione;
    if (esiste) {
        codice = arf->FieldByName(QStringLiteral("codice_articolo_fornitore"))->AsString();
        descrizione = arf->FieldByName(QStringLiteral("descrizione_articolo_fornitore"))->AsString();
    }
    auto d = vcl::create_scoped_form<TCODARTFR>(nullptr);
    d->codice_articolo = codice.isEmpty() ? art_codice : codice;
    d->descrizione_articolo = descrizione;
    d->ShowModal();
    if (d->esc || (d->codice_articolo.isEmpty() && d->descrizione_articolo.isEmpty()))
        return;
    auto scrivi_arf = db::query(
        ARC->arcdit,
        esiste ? QStringLiteral("update arf set codice_articolo_fornitore = :codice, descrizione_articolo_fornitore = "
                                ":descrizione where frn_codice = :frn_codice and art_codice = :art_codice")
               : QStringLiteral("insert into arf (codice_articolo_fornitore, descrizione_articolo_fornitore, "
                                "frn_codice, art_codice) values (:codice, :descrizione, :frn_codice, :art_codice)"));
    scrivi_arf->ParamByName(QStringLiteral("codice"))->set_AsString(d->codice_articolo);
    scrivi_arf->ParamByName(QStringLiteral("descrizione"))->set_AsString(d->descrizione_articolo);
    scrivi_arf->ParamByName(QStringLiteral("frn_codice"))->set_AsString(frn_codice);
    scrivi_arf->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    scrivi_arf->ExecSQL();
}

// ---------------------------------------------------------------------------
// The barcode reader

void TGESMOV::v_lettoreClick(QObject*)
{
    const QScopedValueRollback in_lettura(lettore, true);
    const auto form = crea_acquisizione_lettore(nullptr);
    tacquisizione_lettore* letture = acquisizione_lettore(form.get());
    // No definition is asked for by code: one that happens to be coded as
    // the program must still go through the chooser.
    letture->lista_ubicazione = QStringList();
    if (tabella->testo("cfg_tipo") == QStringLiteral("F"))
        letture->frn_codice = tabella->testo("cfg_codice");
    form->ShowModal();
    if (letture->conferma && !letture->lista_art_codice.isEmpty())
        carica_righe_lettore(*letture, true, true);
}

void TGESMOV::carica_righe_lettore(const tacquisizione_lettore& letture, bool con_prezzi, bool con_lotti)
{
    parte_attiva = parte::righe;
    tool_f8->setEnabled(!restrizione_utente());
    int riga = query_presenti_righe->apri({{"progressivo", progressivo_testata()}})
        ? query_presenti_righe->FieldByName(QStringLiteral("ultima_riga"))->AsInteger()
        : 0;
    // The controls stay live: the proposed price reads the article field.
    const auto fine = qScopeGuard([this] {
        esiste_righe = true;
        ordina_righe();
        parte_attiva = parte::griglia_righe;
        tool_f8->setEnabled(false);
        abilita_pannello_righe(true);
    });
    auto articolo = db::query(ARC->arcdit, QStringLiteral("select codice from art where codice = :codice"));
    const QStringList nessuna;
    const QStringList& ubicazioni = letture.lista_ubicazione ? *letture.lista_ubicazione : nessuna;
    for (int i = 0; i < letture.lista_art_codice.size(); ++i) {
        const QString art_codice = letture.lista_art_codice[i].trimmed();
        const QString quantita = letture.lista_quantita.value(i).trimmed();
        if (!articolo->apri({{"codice", art_codice}})) {
            mostra_messaggio(0,
                             QStringLiteral("il codice  ") + art_codice +
                                 QStringLiteral("  non è presente nell'anagrafica articoli") + u'\r' +
                                 QStringLiteral("la riga della quantità di  ") + quantita +
                                 QStringLiteral("  non verrà generata ") + u'\r' +
                                 QStringLiteral("il movimento va caricato manualmente dopo aver creato il "
                                                "nuovo articolo"));
            continue;
        }
        // The reader's rows carry 16-bit numbers: what would not fit is
        // left for the user rather than wrapped over the first rows.
        if (riga >= 65535) {
            mostra_messaggio(0,
                             QStringLiteral("numero di riga oltre 65535: le righe seguenti del lettore non sono "
                                            "state caricate"));
            return;
        }
        ++riga;
        riga_nuova();
        esiste_righe = false;
        tabella_righe->Append();
        tabella_righe->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo_testata());
        tabella_righe->FieldByName(QStringLiteral("riga"))->set_AsInteger(riga);
        tabella_righe->FieldByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
        tabella_righe->FieldByName(QStringLiteral("quantita"))->set_AsFloat(vcl::StrToFloatDef(quantita, 0));
        const double prezzo = con_prezzi ? vcl::StrToFloatDef(letture.lista_prezzo.value(i).trimmed(), 0) : 0;
        tabella_righe->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(prezzo);
        tabella_righe->FieldByName(QStringLiteral("tipo_movimento"))->set_AsString(QStringLiteral("normale"));
        valori_nuova_riga();
        art->apri({{"codice", art_codice}});
        if (prezzo != 0)
            calcola_importo_riga();
        else
            calcola_prezzo_proposto();
        tabella_righe->Post();
        const QString lotto = letture.lista_codice_lotto.value(i).trimmed();
        if (con_lotti && !lotto.isEmpty()) {
            ARC->inserisci_movimento_lotto(art_codice, lotto, tabella_righe->testo("tma_codice"), quantita,
                                           letture.lista_data_scadenza.value(i).trimmed(), origine_movimenti_magazzino,
                                           tmo->testo("esistenza"), tabella->testo("cfg_tipo"),
                                           tabella->testo("cfg_codice"), tabella->testo("serie_documento"),
                                           progressivo_testata(), riga, tabella->numero("numero_documento"),
                                           QDateTime(tabella->data("data_registrazione"), QTime()),
                                           QDateTime(tabella->data("data_documento"), QTime()));
            stati_bottoni_righe();
        }
        gestione_ubicazioni(ubicazioni.value(i).trimmed());
    }
}

// ---------------------------------------------------------------------------
// The automatic warehouse

void TGESMOV::v_modulaClick(QObject*) { invia_documento_modula(QStringLiteral("magazzino"), progressivo_testata()); }

// ---------------------------------------------------------------------------
// Labels

void TGESMOV::tool_etiartClick(QObject*)
{
    const bool singola =
        mostra_messaggio(
            304, QStringLiteral("[Si] etichette per la singola riga\r\n[No] etichette per tutte le righe")) == 1;
    stampa_etichette(singola ? riga_corrente() : 0);
}

void TGESMOV::stampa_etichette(int riga)
{
    if (!programma_etichette_disponibile())
        return;
    prepara_etichette(riga);
    auto form = crea_programma_etichette(nullptr);
    tprogramma_etichette* etichette = programma_etichette(form.get());
    if (!etichette->esegui_programma_etichette())
        return;
    etichette->tabella_ordinamento_gestioni = QStringLiteral("etiartmo");
    etichette->stampa_lotto_etichette = tmo->testo("stampa_lotto_etichette");
    etichette->origine = QStringLiteral("magazzino");
    form->ShowModal();
}

void TGESMOV::prepara_etichette(int riga)
{
    ARC->svuota_tabella_utente(QStringLiteral("etiartmo"));
    const bool con_lotti = tmo->testo("stampa_lotto_etichette") == si;
    auto righe = db::query(ARC->arcdit,
                           QStringLiteral("select mmr.riga, mmr.art_codice, mmr.quantita, art.descrizione1, "
                                          "art.descrizione2, art.tum_codice, art.etichetta_singola from mmr "
                                          "inner join art on art.codice = mmr.art_codice where "
                                          "mmr.progressivo = :progressivo and (:riga = 0 or mmr.riga = "
                                          ":riga2) order by mmr.riga"));
    righe->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo_testata());
    righe->ParamByName(QStringLiteral("riga"))->set_AsInteger(riga);
    righe->ParamByName(QStringLiteral("riga2"))->set_AsInteger(riga);
    righe->Open();
    auto lotti_riga = db::query(ARC->arcdit,
                                QStringLiteral("select lotto, quantita from ltm where "
                                               "documento_origine = :origine and "
                                               "doc_progressivo_origine = :progressivo and "
                                               "doc_riga_origine = :riga order by progressivo"));
    auto scrivi = db::query(ARC->arcsor,
                            QStringLiteral("insert into etiartmo (utn_codice, codice, quantita, art_descrizione1, "
                                           "art_descrizione2, art_tum_codice, riga, colli, confezioni, etichette, "
                                           "lot_codice) values (:utn_codice, :codice, :quantita, :descrizione1, "
                                           ":descrizione2, :tum_codice, :riga, 0, 0, :etichette, :lot_codice)"));
    for (; !righe->Eof(); righe->Next()) {
        const auto campo = [&righe](const char* nome) { return righe->FieldByName(QLatin1String(nome)); };
        // One label a piece: halves go to the even number.
        const bool per_pezzo = campo("etichetta_singola")->AsString() == si;
        const auto etichetta = [&](double quantita, const QString& lotto) {
            scrivi->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->utente_attivo);
            scrivi->ParamByName(QStringLiteral("codice"))->set_AsString(campo("art_codice")->AsString());
            scrivi->ParamByName(QStringLiteral("quantita"))->set_AsFloat(quantita);
            scrivi->ParamByName(QStringLiteral("descrizione1"))->set_AsString(campo("descrizione1")->AsString());
            scrivi->ParamByName(QStringLiteral("descrizione2"))->set_AsString(campo("descrizione2")->AsString());
            scrivi->ParamByName(QStringLiteral("tum_codice"))->set_AsString(campo("tum_codice")->AsString());
            scrivi->ParamByName(QStringLiteral("riga"))->set_AsInteger(campo("riga")->AsInteger());
            scrivi->ParamByName(QStringLiteral("etichette"))
                ->set_AsInteger(per_pezzo ? int(std::nearbyint(quantita)) : 1);
            scrivi->ParamByName(QStringLiteral("lot_codice"))->set_AsString(lotto);
            scrivi->ExecSQL();
        };
        bool scritte = false;
        if (con_lotti) {
            lotti_riga->Close();
            lotti_riga->ParamByName(QStringLiteral("origine"))->set_AsString(origine_movimenti_magazzino);
            lotti_riga->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo_testata());
            lotti_riga->ParamByName(QStringLiteral("riga"))->set_AsInteger(campo("riga")->AsInteger());
            lotti_riga->Open();
            for (; !lotti_riga->Eof(); lotti_riga->Next()) {
                etichetta(lotti_riga->FieldByName(QStringLiteral("quantita"))->AsFloat(),
                          lotti_riga->FieldByName(QStringLiteral("lotto"))->AsString());
                scritte = true;
            }
        }
        if (!scritte)
            etichetta(campo("quantita")->AsFloat(), QString());
    }
}

// ---------------------------------------------------------------------------
// Non-conformity, pictures, the article's programs

void TGESMOV::v_non_conformitaClick(QObject*)
{
    if (!nca)
        return;
    nca->f_data_registrazione = tabella->data("data_registrazione");
    nca->f_art_codice = tabella_righe->testo("art_codice");
    nca->f_frn_codice.clear();
    nca->f_quantita_lotto = tabella_righe->numero("quantita");
    nca->f_modulo_origine.clear();
    nca->f_documento_origine = origine_movimenti_magazzino;
    nca->f_doc_progressivo_origine = int(tabella_righe->numero("progressivo"));
    nca->f_doc_riga_origine = int(tabella_righe->numero("riga"));
    nca->crea_nct();
}

bool TGESMOV::immagine_documento(int& progressivo, QString& pathname)
{
    auto ard = db::query(ARC->arcdit,
                         QStringLiteral("select progressivo, pathname from ard where "
                                        "tipo_archivio_vx = :tipo and progressivo_archivio_vx = "
                                        ":progressivo order by progressivo limit 1"));
    ard->ParamByName(QStringLiteral("tipo"))->set_AsString(QStringLiteral("mmt"));
    ard->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo_testata());
    ard->Open();
    if (ard->IsEmpty())
        return false;
    progressivo = ard->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    pathname = ard->FieldByName(QStringLiteral("pathname"))->AsString();
    return true;
}

void TGESMOV::tool_assegna_immagineClick(QObject*)
{
    if (progressivo_testata() == 0)
        return;
    int progressivo = 0;
    QString pathname;
    if (immagine_documento(progressivo, pathname)) {
        mostra_messaggio(100,
                         QStringLiteral("è già stata associata un'immagine a questo documento\rper eseguire "
                                        "una nuova assegnazione bisogna annullare la vecchia"));
        ARC->parametri_tra_programmi[0] = QString();
        ARC->parametri_tra_programmi[1] = 0;
        ARC->esegui_programma(QStringLiteral("GESARD"), progressivo, true);
        return;
    }
    ARC->parametri_tra_programmi[0] = QStringLiteral("mmt");
    ARC->parametri_tra_programmi[1] = progressivo_testata();
    ARC->esegui_programma(QStringLiteral("GESARD"), QVariant(), true);
}

void TGESMOV::tool_visualizza_immagineClick(QObject*)
{
    int progressivo = 0;
    QString pathname;
    if (immagine_documento(progressivo, pathname)) {
        // The link is data anyone may have typed: it opens only as a
        // document, never starts a program.
        const QFileInfo file(paths::native(pathname));
        const bool programma = paths::has_program_extension(pathname) ||
            (file.suffix().isEmpty() && file.isExecutable());
        if (!file.isFile() || programma) {
            mostra_messaggio(
                0, QStringLiteral("il file ") + pathname + QStringLiteral(" non può essere aperto come immagine"));
            return;
        }
        esegui_file(file.absoluteFilePath());
        return;
    }
    if (mostra_messaggio(300,
                         QStringLiteral("non esiste nessuna immagine associata a questo documento\rè possibile "
                                        "eseguire una ricerca generica su tutti i tipi documento")) != 1)
        return;
    ARC->parametri_tra_programmi[0] = tabella->data("data_documento");
    ARC->parametri_tra_programmi[1] = progressivo_testata();
    ARC->esegui_programma(QStringLiteral("SITARD"), QVariant(), true);
}

void TGESMOV::programma_articolo(const QString& programma)
{
    const QString art_codice = tabella_righe->Active() ? tabella_righe->testo("art_codice") : QString();
    if (art_codice.isEmpty()) {
        mostra_messaggio(100, QStringLiteral("manca il codice articolo"));
        return;
    }
    ARC->esegui_programma(programma, art_codice, true);
}

void TGESMOV::SpeedButton1Click(QObject*) { programma_articolo(QStringLiteral("CRUART")); }

void TGESMOV::SpeedButton2Click(QObject*) { programma_articolo(QStringLiteral("SCHART")); }

// ---------------------------------------------------------------------------
// The goods-receipt print

void TGESMOV::stato_stampa_carico()
{
    v_stampa_carico->setEnabled(tabella->testo("tipo_documento") == QStringLiteral("carico mercatino") &&
                                tabella->testo("cfg_tipo") == QStringLiteral("F"));
}

void TGESMOV::v_stacar23Click(QObject*)
{
    auto stampa = vcl::create_scoped_form<TSTACAR23>(nullptr);
    if (!stampa->esegui_form)
        return;
    stampa->progressivo_passato = progressivo_testata();
    stampa->ShowModal();
}
