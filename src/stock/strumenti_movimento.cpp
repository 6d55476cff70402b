/*
 * Runs the side actions of the stock movement screen, working directly on the screen's header
 * query (tabella) and row query (tabella_righe). The two actions that write rows, the cost
 * allocation and the reader loading, first tell the screen that the rows change by program and
 * undo this in a scope guard, so an early return restores it too. The allocation goes from the
 * total to a snapshot of the rows, then the shares, then the remainder. The label action fills a
 * work table before the label program opens. The picture and article actions can start other
 * programs through the shared ARC object.
 */
#include "strumenti_movimento.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <cmath>

#include "DMARC.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVCODARTFR.h"
#include "QVFORMBASE.h"
#include "QVGESMOV.h"
#include "QVSPEMOV.h"
#include "QVSTACAR23.h"
#include "TField.h"
#include "TParams.h"
#include "ZZLIBRERIE_modula.h"
#include "archivi_riga.h"
#include "esegui_file.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "programma_origine.h"
#include "query_vx.h"
#include "tacquisizione_lettore.h"
#include "tnon_conformita.h"
#include "tprogramma_etichette.h"

tstrumenti_movimento::tstrumenti_movimento(TGESMOV& schermata) : schermata_(schermata) {}

// ---------------------------------------------------------------------------
// Accessory costs

// One allocation: the cost in both currencies over the goods, and the rows
// it is spread on, found again by their number since each post reads the
// header's totals again.
struct tstrumenti_movimento::ripartizione {
    // Two roundings are in play: the cost itself takes the document's decimals, while the goods,
    // the shares as first spread and the euro amounts take the general ones.
    quint16 decimali_documento = 0, decimali = 0;
    double base = 0, base_euro = 0, totale = 0, totale_euro = 0;
    // The two lists run in parallel, one entry per row, and quota() is called with an index into
    // both, so they must be filled together.
    QList<int> numeri;
    QList<double> quantita;
    double quantita_totale = 0;

    // Rows whose amounts total 0 share the expenses by quantity, or evenly
    // when the quantities total 0 too, instead of leaving them all on the last.
    double quota(int indice, double importo, double tot, double b, quint16 dec) const
    {
        // The base was rounded beforehand, so goods that cancel out give an exact 0 in this test.
        // Normally rows of 100 and 200 over a base of 300 share a cost of 30 as 10 and 20.
        if (b != 0)
            return arrotonda(dec, importo * tot / b);
        // A tolerance is used because sums of doubles may not cancel exactly: 0.1 + 0.2 - 0.3
        // leaves about 5.6e-17, and dividing by that would give absurd shares. With quantities 1
        // and 3 a cost of 10 splits into 2.50 and 7.50.
        if (std::abs(quantita_totale) >= 0.00005)
            return arrotonda(dec, quantita[indice] * tot / quantita_totale);
        // The index comes from a walk over numeri, so the list has at least one entry and the
        // divisor is not 0. A cost of 10 over 4 rows gives 2.50 each.
        return arrotonda(dec, tot / numeri.size());
    }
};

// The dialog and the total come before anything is switched over, so giving up, or a cost of 0,
// leaves the rows as they were. The controls are disabled because the allocation walks all rows
// and then jumps between them, which the bound controls would otherwise follow.
void tstrumenti_movimento::spese_accessorie()
{
    auto d = vcl::create_scoped_form<TSPEMOV>(nullptr);
    d->importo_spese = 0;
    d->ShowModal();
    if (d->premuto_escape)
        return;
    ripartizione r;
    if (!totale_spese(d->tipo_spese, d->importo_spese, r))
        return;

    TMyQuery_vx* righe = schermata_.tabella_righe;
    // Declared before the guard below and so destroyed after it: the allocation flag is still set
    // while the guard goes back to the first row and enables the controls.
    const QScopedValueRollback in_corso(schermata_.assegna_spese_trasporto, true);
    schermata_.righe_da_programma(true);
    righe->DisableControls();
    const auto fine = qScopeGuard([this, righe] {
        schermata_.righe_da_programma(false);
        if (righe->Active())
            righe->First();
        righe->EnableControls();
    });
    righe_spese(r);
    distribuisci_spese(r);
    schermata_.abilita_codice();
}

// Fills the bases and totals in both currencies. A tipo_spese that is neither of the two strings
// leaves the total at 0 and so counts as nothing to spread. With a document total of 1050 that
// includes 50 of expenses the base is 1000, and 3 percent gives 30, just as it did before the 50
// were spread.
bool tstrumenti_movimento::totale_spese(const QString& tipo_spese, double importo_spese, ripartizione& r)
{
    // The totals the database keeps, as they are now: a second allocation
    // replaces the first instead of adding to it.
    schermata_.rileggi_totali();
    const TMyQuery_vx* tabella = schermata_.tabella;
    r.decimali_documento = quint16(ARC->decimali_importo_documento);
    r.decimali = quint16(ARC->formati.decimali_importo);
    // The goods are the total less the expenses already spread: a percentage
    // of them, and a second allocation, replace the first instead of growing.
    r.base = arrotonda(r.decimali,
                       tabella->numero("importo_totale_documento") - tabella->numero("importo_totale_spese"));
    r.base_euro = arrotonda(
        r.decimali, tabella->numero("importo_totale_documento_euro") - tabella->numero("importo_totale_spese_euro"));
    if (tipo_spese == QStringLiteral("importo"))
        r.totale = arrotonda(r.decimali_documento, importo_spese);
    else if (tipo_spese == QStringLiteral("percentuale"))
        r.totale = arrotonda(r.decimali_documento, r.base * importo_spese / 100);
    // Tested after rounding: at two decimals a cost of 0.004 has already become 0 and ends here.
    if (r.totale == 0)
        return false;
    // The rate divides, so it counts units of the document's currency for one euro: 110 at a rate
    // of 1.10 gives 100.
    r.totale_euro = arrotonda(r.decimali, r.totale / schermata_.cambio_testata());
    return true;
}

// Takes the whole snapshot before the first row is written, so the posts cannot disturb the walk.
// The query is left at its end; apri_riga() positions it again for each row.
void tstrumenti_movimento::righe_spese(ripartizione& r)
{
    TMyQuery_vx* righe = schermata_.tabella_righe;
    for (righe->First(); !righe->Eof(); righe->Next()) {
        r.numeri << righe->FieldByName(QStringLiteral("riga"))->AsInteger();
        r.quantita << righe->FieldByName(QStringLiteral("quantita"))->AsFloat();
    }
    for (double q : r.quantita)
        r.quantita_totale += q;
}

// Finds a row by document and row number and leaves it in edit state; the caller must fill and
// post it. On false nothing has been put into edit.
bool tstrumenti_movimento::apri_riga(int riga)
{
    TMyQuery_vx* righe = schermata_.tabella_righe;
    if (!righe->Locate(schermata_.chiave_righe, QVariantList{schermata_.progressivo_testata(), riga}))
        return false;
    schermata_.esiste_righe = true;
    schermata_.riga_gia_presente();
    righe->Edit();
    return true;
}

// Spreads the cost, then puts right what rounding left. Three rows of 100 with a cost of 10 get
// 3.33 each, 9.99 in all; the last one is opened again and becomes 3.34.
void tstrumenti_movimento::distribuisci_spese(const ripartizione& r)
{
    TMyQuery_vx* righe = schermata_.tabella_righe;
    double somma = 0, somma_euro = 0;
    int ultima = 0;
    for (int i = 0; i < r.numeri.size(); ++i) {
        const int riga = r.numeri[i];
        // The share of a row that is no longer found is not lost: it is missing from the sums, so
        // it reaches the last written row with the remainder.
        if (!apri_riga(riga))
            continue;
        const double spese = r.quota(i, righe->numero("importo"), r.totale, r.base, r.decimali);
        const double spese_euro = r.quota(i, righe->numero("importo_euro"), r.totale_euro, r.base_euro, r.decimali);
        righe->FieldByName(QStringLiteral("importo_spese"))->set_AsFloat(spese);
        righe->FieldByName(QStringLiteral("importo_spese_euro"))->set_AsFloat(spese_euro);
        // Rounding after each addition keeps binary residue from building up, which is what lets
        // the comparison with the totals below be an exact one.
        somma = arrotonda(r.decimali, somma + spese);
        somma_euro = arrotonda(r.decimali, somma_euro + spese_euro);
        righe->Post();
        ultima = riga;
    }
    // An ultima of 0 means that no row was written. One currency being off is enough to reopen the
    // row; the other then simply receives a difference of 0.
    if (ultima == 0 || (somma == r.totale && somma_euro == r.totale_euro) || !apri_riga(ultima))
        return;
    // Both fields still hold the share posted in the loop, so the difference is added to it and
    // does not replace it.
    TField* spese = righe->FieldByName(QStringLiteral("importo_spese"));
    TField* spese_euro = righe->FieldByName(QStringLiteral("importo_spese_euro"));
    spese->set_AsFloat(arrotonda(r.decimali_documento, spese->AsFloat() + r.totale - somma));
    spese_euro->set_AsFloat(arrotonda(r.decimali, spese_euro->AsFloat() + r.totale_euro - somma_euro));
    righe->Post();
}

// ---------------------------------------------------------------------------
// The supplier's article code

void tstrumenti_movimento::codice_articolo_fornitore()
{
    // Both codes are read once, before the dialog, and serve the lookup as well as the write, so
    // the record written is the one that was looked up.
    const QString frn_codice = schermata_.tabella->testo("cfg_codice").trimmed();
    const QString art_codice = schermata_.tabella_righe->testo("art_codice").trimmed();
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
    // With no supplier code stored, the dialog starts from the article's own code; confirming it
    // unchanged stores that code as the supplier's.
    d->codice_articolo = codice.isEmpty() ? art_codice : codice;
    d->descrizione_articolo = descrizione;
    d->ShowModal();
    // Emptying both fields counts as giving up and leaves a stored record as it was. Emptying just
    // one of them is written.
    if (d->esc || (d->codice_articolo.isEmpty() && d->descrizione_articolo.isEmpty()))
        return;
    // The update and the insert use the same four parameter names, so the bindings below fit
    // either one. Renaming a parameter means changing both statements.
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

void tstrumenti_movimento::lettore()
{
    // Stays set until the method ends, so it covers the loading of the rows as well as the dialog.
    const QScopedValueRollback in_lettura(schermata_.lettore, true);
    const auto form = crea_acquisizione_lettore(nullptr);
    tacquisizione_lettore* letture = acquisizione_lettore(form.get());
    // No definition is asked for by code: one that happens to be coded as
    // the program must still go through the chooser.
    letture->lista_ubicazione = QStringList();
    // The supplier is handed over only when the counterpart is of type F; otherwise the reader's
    // field keeps the value it was created with.
    if (schermata_.tabella->testo("cfg_tipo") == QStringLiteral("F"))
        letture->frn_codice = schermata_.tabella->testo("cfg_codice");
    form->ShowModal();
    if (letture->conferma && !letture->lista_art_codice.isEmpty())
        carica_righe_lettore(*letture, true, true);
}

// Appends a row for each read whose article exists. An unknown article is reported and skipped
// without using up a number: if the highest row is 12, the reads A, unknown, B become rows 13 and
// 14.
void tstrumenti_movimento::carica_righe_lettore(const tacquisizione_lettore& letture, bool con_prezzi, bool con_lotti)
{
    schermata_.righe_da_programma(true);
    int riga = schermata_.ultima_riga_memorizzata();
    // The controls stay live: the proposed price reads the article field.
    const auto fine = qScopeGuard([this] {
        // riga_letta() sets this to false for every row it appends, so it has to be put back once
        // the loading ends, on the early return too.
        schermata_.esiste_righe = true;
        schermata_.ordina_righe();
        schermata_.righe_da_programma(false);
        schermata_.abilita_pannello_righe(true);
    });
    auto articolo = db::query(ARC->arcdit, QStringLiteral("select codice from art where codice = :codice"));
    for (int i = 0; i < letture.lista_art_codice.size(); ++i) {
        const QString art_codice = letture.lista_art_codice[i].trimmed();
        if (!articolo->apri({{"codice", art_codice}})) {
            mostra_messaggio(0,
                             QStringLiteral("il codice  ") + art_codice +
                                 QStringLiteral("  non è presente nell'anagrafica articoli") + u'\r' +
                                 QStringLiteral("la riga della quantità di  ") +
                                 letture.lista_quantita.value(i).trimmed() + QStringLiteral("  non verrà generata ") +
                                 u'\r' +
                                 QStringLiteral("il movimento va caricato manualmente dopo aver creato il "
                                                "nuovo articolo"));
            continue;
        }
        // The reader's rows carry 16-bit numbers: what would not fit is
        // left for the user rather than wrapped over the first rows.
        if (riga >= 65535) {
            // The check comes before the increment, so 65535 is the last number given out. The
            // rows already loaded stay, and the guard still restores the screen.
            mostra_messaggio(0,
                             QStringLiteral("numero di riga oltre 65535: le righe seguenti del lettore non sono "
                                            "state caricate"));
            return;
        }
        riga_letta(letture, i, ++riga, con_prezzi, con_lotti);
    }
}

// The order counts: the keys and the read values go in first, then the new row's defaults, the
// article's record, the price and the post. Lot and location follow because they belong to a row
// that is already stored. Only lista_art_codice must reach indice; the other lists are read with
// value(), which gives an empty text past their end.
void tstrumenti_movimento::riga_letta(const tacquisizione_lettore& letture, int indice, int riga, bool con_prezzi,
                                      bool con_lotti)
{
    TGESMOV& s = schermata_;
    TMyQuery_vx* righe = s.tabella_righe;
    const TMyQuery_vx* tabella = s.tabella;
    const QString art_codice = letture.lista_art_codice[indice].trimmed();
    const QString quantita = letture.lista_quantita.value(indice).trimmed();
    s.riga_nuova();
    s.esiste_righe = false;
    righe->Append();
    righe->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(s.progressivo_testata());
    righe->FieldByName(QStringLiteral("riga"))->set_AsInteger(riga);
    righe->FieldByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    // A quantity that is empty or not a number becomes 0 instead of raising an error, and the row
    // is still created.
    righe->FieldByName(QStringLiteral("quantita"))->set_AsFloat(vcl::StrToFloatDef(quantita, 0));
    const double prezzo = con_prezzi ? vcl::StrToFloatDef(letture.lista_prezzo.value(indice).trimmed(), 0) : 0;
    righe->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(prezzo);
    righe->FieldByName(QStringLiteral("tipo_movimento"))->set_AsString(QStringLiteral("normale"));
    s.valori_nuova_riga();
    s.art->apri({{"codice", art_codice}});
    // A price of 0 stands for no price, whether it was not wanted, not read or not a number; the
    // screen then proposes one. A price that was read is kept and only the amount is worked out.
    if (prezzo != 0)
        s.calcola_importo_riga();
    else
        s.calcola_prezzo_proposto();
    righe->Post();
    const QString lotto = letture.lista_codice_lotto.value(indice).trimmed();
    // The lot gets the quantity as the text that was read, and tma_codice from the row just
    // posted. Origin, document and row number are the same three values by which
    // prepara_etichette() selects lots.
    if (con_lotti && !lotto.isEmpty()) {
        ARC->inserisci_movimento_lotto(art_codice, lotto, righe->testo("tma_codice"), quantita,
                                       letture.lista_data_scadenza.value(indice).trimmed(), origine_movimenti_magazzino,
                                       s.tmo->testo("esistenza"), tabella->testo("cfg_tipo"),
                                       tabella->testo("cfg_codice"), tabella->testo("serie_documento"),
                                       s.progressivo_testata(), riga, tabella->numero("numero_documento"),
                                       QDateTime(tabella->data("data_registrazione"), QTime()),
                                       QDateTime(tabella->data("data_documento"), QTime()));
        s.stati_bottoni_righe();
    }
    // Stands in when the reader has no location list, so that the reference below always has a
    // list to bind to and the row's location is simply empty.
    const QStringList nessuna;
    const QStringList& ubicazioni = letture.lista_ubicazione ? *letture.lista_ubicazione : nessuna;
    s.archivi_riga().ubicazioni(ubicazioni.value(indice).trimmed());
}

// ---------------------------------------------------------------------------
// Labels

void tstrumenti_movimento::etichette()
{
    const bool singola =
        mostra_messaggio(
            304, QStringLiteral("[Si] etichette per la singola riga\r\n[No] etichette per tutte le righe")) == 1;
    // Any answer other than 1 is taken as all rows, which is passed on as 0.
    stampa_etichette(singola ? schermata_.riga_corrente() : 0);
}

void tstrumenti_movimento::stampa_etichette(int riga)
{
    if (!programma_etichette_disponibile())
        return;
    // The table is filled before the label form exists. If the program then declines to run, the
    // records stay there until the next preparation empties them.
    prepara_etichette(riga);
    auto form = crea_programma_etichette(nullptr);
    tprogramma_etichette* etichette = programma_etichette(form.get());
    if (!etichette->esegui_programma_etichette())
        return;
    // Must name the table that prepara_etichette() fills.
    etichette->tabella_ordinamento_gestioni = QStringLiteral("etiartmo");
    etichette->stampa_lotto_etichette = schermata_.tmo->testo("stampa_lotto_etichette");
    etichette->origine = QStringLiteral("magazzino");
    form->ShowModal();
}

// Rebuilds the user's label records from nothing. With lots printed, a row of 10 with lots of 6
// and 4 gives two records, one for each lot; with no lots it gives one record of 10 and an empty
// lot code.
void tstrumenti_movimento::prepara_etichette(int riga)
{
    const int progressivo = schermata_.progressivo_testata();
    ARC->svuota_tabella_utente(QStringLiteral("etiartmo"));
    const bool con_lotti = schermata_.tmo->testo("stampa_lotto_etichette") == TFORMBASE::si;
    // The inner join leaves out rows whose article is not in art. The row number is bound twice,
    // as riga and riga2, and a 0 switches the filter off.
    auto righe = db::query(ARC->arcdit,
                           QStringLiteral("select mmr.riga, mmr.art_codice, mmr.quantita, art.descrizione1, "
                                          "art.descrizione2, art.tum_codice, art.etichetta_singola from mmr "
                                          "inner join art on art.codice = mmr.art_codice where "
                                          "mmr.progressivo = :progressivo and (:riga = 0 or mmr.riga = "
                                          ":riga2) order by mmr.riga"));
    righe->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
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
        // Reads from whichever row the query stands on when it is called, so etichetta() has to
        // run before the loop moves on.
        const auto campo = [&righe](const char* nome) { return righe->FieldByName(QLatin1String(nome)); };
        // One label a piece: halves go to the even number.
        const bool per_pezzo = campo("etichetta_singola")->AsString() == TFORMBASE::si;
        const auto etichetta = [&](double quantita, const QString& lotto) {
            scrivi->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
            scrivi->ParamByName(QStringLiteral("codice"))->set_AsString(campo("art_codice")->AsString());
            scrivi->ParamByName(QStringLiteral("quantita"))->set_AsFloat(quantita);
            scrivi->ParamByName(QStringLiteral("descrizione1"))->set_AsString(campo("descrizione1")->AsString());
            scrivi->ParamByName(QStringLiteral("descrizione2"))->set_AsString(campo("descrizione2")->AsString());
            scrivi->ParamByName(QStringLiteral("tum_codice"))->set_AsString(campo("tum_codice")->AsString());
            scrivi->ParamByName(QStringLiteral("riga"))->set_AsInteger(campo("riga")->AsInteger());
            // With the default rounding mode 2.5 pieces give 2 labels, 3.5 give 4 and 0.4 give
            // none. Articles not labelled by piece get 1, whatever the quantity.
            scrivi->ParamByName(QStringLiteral("etichette"))
                ->set_AsInteger(per_pezzo ? int(std::nearbyint(quantita)) : 1);
            scrivi->ParamByName(QStringLiteral("lot_codice"))->set_AsString(lotto);
            scrivi->ExecSQL();
        };
        bool scritte = false;
        if (con_lotti) {
            // One query serves all rows, so it is closed before its parameters change and opened
            // again for the current row.
            lotti_riga->Close();
            lotti_riga->ParamByName(QStringLiteral("origine"))->set_AsString(origine_movimenti_magazzino);
            lotti_riga->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
            lotti_riga->ParamByName(QStringLiteral("riga"))->set_AsInteger(campo("riga")->AsInteger());
            lotti_riga->Open();
            for (; !lotti_riga->Eof(); lotti_riga->Next()) {
                etichetta(lotti_riga->FieldByName(QStringLiteral("quantita"))->AsFloat(),
                          lotti_riga->FieldByName(QStringLiteral("lotto"))->AsString());
                scritte = true;
            }
        }
        // Covers both lots not being printed and a row that has none recorded, so each selected
        // row gets at least one record.
        if (!scritte)
            etichetta(campo("quantita")->AsFloat(), QString());
    }
}

// ---------------------------------------------------------------------------
// Non-conformity, pictures, the article's programs

void tstrumenti_movimento::non_conformita()
{
    // The object belongs to the screen and outlives this call, so the fields that do not apply are
    // cleared below; otherwise they could carry values over from earlier use. All fields are set
    // before crea_nct() is called.
    tnca* nca = schermata_.nca.get();
    if (!nca)
        return;
    const TMyQuery_vx* righe = schermata_.tabella_righe;
    nca->f_data_registrazione = schermata_.tabella->data("data_registrazione");
    nca->f_art_codice = righe->testo("art_codice");
    nca->f_frn_codice.clear();
    nca->f_quantita_lotto = righe->numero("quantita");
    nca->f_modulo_origine.clear();
    nca->f_documento_origine = origine_movimenti_magazzino;
    nca->f_doc_progressivo_origine = int(righe->numero("progressivo"));
    nca->f_doc_riga_origine = int(righe->numero("riga"));
    nca->crea_nct();
}

// When a document has several links, the one with the lowest progressivo is given. With none, both
// output arguments are left untouched.
bool tstrumenti_movimento::immagine_documento(int& progressivo, QString& pathname)
{
    auto ard = db::query(ARC->arcdit,
                         QStringLiteral("select progressivo, pathname from ard where "
                                        "tipo_archivio_vx = :tipo and progressivo_archivio_vx = "
                                        ":progressivo order by progressivo limit 1"));
    ard->ParamByName(QStringLiteral("tipo"))->set_AsString(QStringLiteral("mmt"));
    ard->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(schermata_.progressivo_testata());
    ard->Open();
    if (ard->IsEmpty())
        return false;
    progressivo = ard->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    pathname = ard->FieldByName(QStringLiteral("pathname"))->AsString();
    return true;
}

void tstrumenti_movimento::assegna_immagine()
{
    // A document number of 0 cannot be linked to anything, so the method ends without a message.
    const int documento = schermata_.progressivo_testata();
    if (documento == 0)
        return;
    int progressivo = 0;
    QString pathname;
    if (immagine_documento(progressivo, pathname)) {
        mostra_messaggio(100,
                         QStringLiteral("è già stata associata un'immagine a questo documento\rper eseguire "
                                        "una nuova assegnazione bisogna annullare la vecchia"));
        // The shared parameters are emptied so that values from an earlier call do not reach
        // GESARD, which here opens on the existing link by its key.
        ARC->passaggio.parametri_tra_programmi[0] = QString();
        ARC->passaggio.parametri_tra_programmi[1] = 0;
        ARC->esegui_programma(QStringLiteral("GESARD"), progressivo, true);
        return;
    }
    // With no link yet the key is empty, and the document travels in the shared parameters, which
    // must be set before the program starts. The type "mmt" is the one immagine_documento()
    // searches for.
    ARC->passaggio.parametri_tra_programmi[0] = QStringLiteral("mmt");
    ARC->passaggio.parametri_tra_programmi[1] = documento;
    ARC->esegui_programma(QStringLiteral("GESARD"), QVariant(), true);
}

void tstrumenti_movimento::visualizza_immagine()
{
    int progressivo = 0;
    QString pathname;
    if (immagine_documento(progressivo, pathname)) {
        // The link is data anyone may have typed: it opens only as a
        // document, never starts a program.
        const QFileInfo file(paths::native(pathname));
        // A name without a suffix says nothing about its content, so there the execute permission
        // decides. A picture with a suffix is not refused merely because its execute bit is set.
        const bool programma = paths::has_program_extension(pathname) ||
            (file.suffix().isEmpty() && file.isExecutable());
        // isFile() is false for a missing path and for a folder, so these end in the same message
        // as a program.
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
    // Only after a yes: the document's date and number are left in the shared parameters for
    // SITARD, with no key of its own.
    ARC->passaggio.parametri_tra_programmi[0] = schermata_.tabella->data("data_documento");
    ARC->passaggio.parametri_tra_programmi[1] = schermata_.progressivo_testata();
    ARC->esegui_programma(QStringLiteral("SITARD"), QVariant(), true);
}

void tstrumenti_movimento::programma_articolo(const QString& programma)
{
    const TMyQuery_vx* righe = schermata_.tabella_righe;
    // A closed query has no row to read, so it is treated like a row without an article and ends
    // in the message.
    const QString art_codice = righe->Active() ? righe->testo("art_codice") : QString();
    if (art_codice.isEmpty()) {
        mostra_messaggio(100, QStringLiteral("manca il codice articolo"));
        return;
    }
    ARC->esegui_programma(programma, art_codice, true);
}

// ---------------------------------------------------------------------------
// The automatic warehouse and the goods-receipt print

void tstrumenti_movimento::modula()
{
    invia_documento_modula(QStringLiteral("magazzino"), schermata_.progressivo_testata());
}

void tstrumenti_movimento::stampa_carico()
{
    // The form may decline to run, which is checked straight after its creation. The document
    // number has to be set before ShowModal(), which returns only when the form closes.
    auto stampa = vcl::create_scoped_form<TSTACAR23>(nullptr);
    if (!stampa->esegui_form)
        return;
    stampa->progressivo_passato = schermata_.progressivo_testata();
    stampa->ShowModal();
}
