// The production-order screen's commands on whole chains of orders: the
// order deleted with the sub-orders below its rows (through its unit,
// cancellazione_ordini_collegati), the component rows loaded from the
// barcode reader, the order handed to the automatic warehouse, every row
// moved to one deposit and the formula variables.
#include "QVGESORDP.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVDIFFORDP.h"
#include "QVFORMULADSB.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "ZZLIBRERIE_modula.h"
#include "ausili_prezzi.h"
#include "cancellazione_ordini_collegati.h"
#include "costanti_schermata.h"
#include "crea_form_registrata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "tacquisizione_lettore.h"
#include "tddt_conto_lavoro.h"
#include "tnon_conformita.h"
#include "transazione.h"
#include "trzdbgrid_vx.h"

namespace {

// One statement on the company database, its values bound by name.
void collegati_esegui(const QString& testo, valori_parametri valori)
{
    auto q = db::query(ARC->arcdit, testo);
    // Each name in the list must match a :name in the statement. Binding the values keeps quotes
    // in a text from altering the statement and leaves the formatting of numbers to the driver.
    for (const auto& [nome, valore] : valori)
        q->ParamByName(QLatin1String(nome))->set_Value(valore);
    q->ExecSQL();
}

} // namespace

void TGESORDP::collega_collegati()
{
    v_cancella_collegati->OnClick = [this](QObject* s) { v_cancella_collegatiClick(s); };
    v_lettore->OnClick = [this](QObject* s) { v_lettoreClick(s); };
    v_modula->OnClick = [this](QObject* s) { v_modulaClick(s); };
    v_cambia_deposito->OnClick = [this](QObject* s) { v_cambia_depositoClick(s); };
    v_formula->OnClick = [this](QObject* s) { v_formulaClick(s); };
    // The guard matters because the article is read from the current row: with no row shown the
    // button does nothing.
    v_cruscotto->OnClick = [this](QObject*) {
        if (riga_mostrata())
            ARC->esegui_programma(QStringLiteral("CRUART"),
                                  tabella_righe->FieldByName(QStringLiteral("art_codice"))->AsString(), true);
    };
    v_opc->OnClick = [this](QObject* s) { v_opcClick(s); };
    tool_lavorazione_presso_terzi->OnClick = [this](QObject* s) { tool_lavorazione_presso_terziClick(s); };
    tool_ddt_lavorazione_presso_terzi->OnClick = [this](QObject* s) { tool_ddt_lavorazione_presso_terziClick(s); };
    tool_staordfas->OnClick = [this](QObject* s) { tool_staordfasClick(s); };
    v_non_conformita->OnClick = [this](QObject* s) { v_non_conformitaClick(s); };
    v_gestione_movimenti_scarico->OnClick = [this](QObject* s) { v_gestione_movimenti_scaricoClick(s); };
    v_gestione_movimenti_carico->OnClick = [this](QObject* s) { v_gestione_movimenti_caricoClick(s); };
    v_ddt_fornitore->OnClick = [this](QObject* s) { v_ddt_fornitoreClick(s); };
    v_ordine->OnClick = [this](QObject* s) { v_ordineClick(s); };
    v_documento_originale->OnClick = [this](QObject* s) { v_documento_originaleClick(s); };
    // Two buttons share one handler, so a change to v_documento_originaleClick affects both.
    v_gestione_collegato->OnClick = [this](QObject* s) { v_documento_originaleClick(s); };
}

// Tells which commands can work in this program. Some depend on a window class being registered,
// others on a unit or object being present, and a command not named here counts as available. A
// new optional command needs its own test, or it will be offered even where it cannot run.
bool TGESORDP::comando_disponibile(const QWidget* comando) const
{
    if (comando == v_lettore)
        return acquisizione_lettore_disponibile();
    if (comando == v_opc)
        return vcl::FindClass(QStringLiteral("TGESORDPCINH")) != nullptr;
    if (comando == v_formula)
        return vcl::FindClass(QStringLiteral("TFORMULADSB")) != nullptr;
    if (comando == tool_ddt_lavorazione_presso_terzi)
        return ddt_conto_lavoro_disponibile();
    if (comando == v_non_conformita)
        return nca != nullptr;
    return true;
}

void TGESORDP::v_cancella_collegatiClick(QObject*) { cancellazione_collegati->cancella(); }

// ---------------------------------------------------------------------------
// The reader

void TGESORDP::v_lettoreClick(QObject*)
{
    const int ordine = ordine_mostrato();
    if (ordine == 0)
        return;
    // The flag may still be set from an earlier reading. It is cleared first, so that the
    // differences window opens only if the rows are emptied this time.
    azzeramento_lettore = false;
    // The flag lettore stays on for the whole command, including the deletions, the loading and
    // the differences window. The rollback restores its former value on every way out, exceptions
    // included.
    const QScopedValueRollback in_lettura(lettore, true);
    const auto form = crea_acquisizione_lettore(nullptr);
    // This pointer refers to the object behind the form and does not own it, so form has to live
    // until the last use of letture below.
    tacquisizione_lettore* letture = acquisizione_lettore(form.get());
    // No definition is asked for by code: one that happens to be coded as
    // the program must still go through the chooser.
    form->ShowModal();
    // The test comes before the question about emptying the table, so a cancelled or empty reading
    // cannot cost the order its rows.
    if (!letture->conferma || letture->lista_art_codice.isEmpty())
        return;
    if (mostra_messaggio(304, QStringLiteral("azzera il contenuto della tabella")) == 1) {
        azzeramento_lettore = true;
        // One by one through the screen, so every row's hooks run.
        ARC->riapri_query(tabella_righe);
        // The row numbers are collected before anything is deleted, because each deletion moves
        // the cursor of the dataset being walked. Locate then finds every row again by its number,
        // wherever the cursor has been left.
        QList<int> righe;
        for (tabella_righe->First(); !tabella_righe->Eof(); tabella_righe->Next())
            righe << tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger();
        // A row the screen refuses to delete stays: the rest still goes.
        for (const int riga : righe)
            if (tabella_righe->Locate(QStringLiteral("riga"), riga, {}))
                cancella_record_righe();
    }
    carica_righe_lettore(*letture);
    // The comparison is offered only when the reading replaced the old rows; readings added to
    // existing rows do not open it.
    if (azzeramento_lettore) {
        auto differenze = vcl::create_scoped_form<TDIFFORDP>(this);
        differenze->progressivo = ordine;
        differenze->ShowModal();
    }
}

// Appends one component row for each article read, through the dataset and with the screen set as
// if the user were working in the rows. Articles missing from the archive are reported and
// skipped, and the others are still loaded.
void TGESORDP::carica_righe_lettore(const tacquisizione_lettore& letture)
{
    const int ordine = ordine_mostrato();
    v_griglia_righe->setUpdatesEnabled(false);
    parte_attiva = parte::righe;
    tool_f8->setEnabled(!restrizione_utente());
    // The guard puts the screen back in order however the loading ends: normally, by the early
    // return inside the loop or by an exception. Without it the grid could stay frozen, with its
    // updates switched off.
    const auto fine = qScopeGuard([this] {
        esiste_righe = true;
        ordina_righe();
        v_griglia_righe->setUpdatesEnabled(true);
        parte_attiva = parte::griglia_righe;
        tool_f8->setEnabled(false);
        abilita_pannello_righe(true);
    });
    // New rows are numbered after the highest one stored: with a maximum of 30 the first becomes
    // 31, and with no rows coalesce gives 0 and numbering starts at 1.
    auto ultima = db::query(ARC->arcdit,
                            QStringLiteral("select coalesce(max(riga), 0) riga from opr where progressivo = "
                                           ":progressivo"));
    ultima->apri({{"progressivo", ordine}});
    int riga = int(ultima->numero("riga"));
    auto articolo = db::query(ARC->arcdit, QStringLiteral("select codice from art where codice = :codice"));
    const QString deposito = campo("tma_codice_materie_prime");
    for (int i = 0; i < letture.lista_art_codice.size(); ++i) {
        const QString art_codice = letture.lista_art_codice[i].trimmed();
        // QList's value(i) gives an empty text when the quantities are fewer than the articles,
        // and StrToFloatDef below turns an empty or unreadable text into 0. The row is then
        // created with quantity 0.
        const QString quantita = letture.lista_quantita.value(i).trimmed();
        if (!articolo->apri({{"codice", art_codice}})) {
            mostra_messaggio(0,
                             QStringLiteral("il codice  ") + art_codice +
                                 QStringLiteral("  non è presente nell'anagrafica articoli") + u'\r' +
                                 QStringLiteral("la riga della quantità di  ") + quantita +
                                 QStringLiteral("  non verrà generata ") + u'\r' +
                                 QStringLiteral("la riga va caricata manualmente dopo aver creato il nuovo "
                                                "articolo"));
            continue;
        }
        // The number advances only once the article is known to exist, so skipped readings leave
        // no gaps: if the second of three is unknown, the other two take 31 and 32.
        ++riga;
        // Set again before each Append, so that every pass starts as a new row; the guard sets it
        // back to true at the end.
        esiste_righe = false;
        tabella_righe->Append();
        // A read-only user's insert is refused by the screen: nothing to write.
        if (tabella_righe->State() != dsInsert)
            return;
        const auto scrivi_riga = [this](const char* nome, const QVariant& valore) {
            scrivi_campo(*tabella_righe, nome, valore);
        };
        scrivi_riga("progressivo", ordine);
        scrivi_riga("riga", riga);
        scrivi_riga("art_codice", art_codice);
        scrivi_riga("tma_codice", deposito);
        scrivi_riga("quantita", vcl::StrToFloatDef(quantita, 0));
        tabella_righe->Post();
    }
}

// ---------------------------------------------------------------------------
// The automatic warehouse, the rows' deposit, the formula

void TGESORDP::v_modulaClick(QObject*)
{
    const int ordine = ordine_mostrato();
    if (ordine == 0)
        return;
    // The password stays out of the text: the program finds the
    // session's credentials in its environment.
    avvia_modula(QStringLiteral("<utente>") + ARC->sessione.utente_attivo + QStringLiteral("</utente>") +
                 QStringLiteral("<password></password>") + QStringLiteral("<salta_login>si</salta_login>") +
                 QStringLiteral("<programma>DOCMODULA</programma>") + QStringLiteral("<progressivo_gesven>") +
                 QString::number(ordine) + QStringLiteral("</progressivo_gesven>") +
                 QStringLiteral("<tipo_documento>produzione</tipo_documento>"));
}

void TGESORDP::v_cambia_depositoClick(QObject*)
{
    const int ordine = ordine_mostrato();
    if (ordine == 0)
        return;
    QVariant deposito;
    ARC->apri_lookup(ARC->arcdit, QStringLiteral("TMA"), QStringLiteral("TMA"), deposito, {}, {}, {}, QString(),
                     QString(), QStringLiteral("gestma"));
    // The lookup may hand back a list instead of a single value, and the code is then its first
    // element. An empty list gives an empty value, which the next test treats as no choice made.
    if (deposito.typeId() == QMetaType::QVariantList)
        deposito = deposito.toList().value(0);
    if (deposito.toString().isEmpty())
        return;
    // A prepared row's reservations and batches are on its deposit: it keeps it.
    auto approntate = db::query(ARC->arcdit,
                                QStringLiteral("select riga from opr where progressivo = :progressivo and "
                                               "quantita_approntata <> 0 order by riga"));
    approntate->apri({{"progressivo", ordine}});
    QStringList righe;
    for (approntate->First(); !approntate->Eof(); approntate->Next())
        righe << approntate->FieldByName(QStringLiteral("riga"))->AsString();
    // The condition is the opposite of the one in the query above, so the rows listed to the user
    // are those this statement skips. The list is read first but shown only after the update is
    // done.
    collegati_esegui(QStringLiteral("update opr set tma_codice = :deposito where progressivo = :progressivo and "
                                    "quantita_approntata = 0"),
                     {{"deposito", deposito.toString()}, {"progressivo", ordine}});
    if (!righe.isEmpty())
        mostra_messaggio(
            100, QStringLiteral("righe con quantità approntate non variate: ") + righe.join(QStringLiteral(", ")));
    // The update went straight to the database, past the open dataset, so the rows are read again;
    // otherwise the grid would go on showing the old deposits.
    ARC->riapri_query(tabella_righe);
    abilita_codice();
}

void TGESORDP::v_formulaClick(QObject*)
{
    const int ordine = ordine_mostrato();
    const vcl::RegisteredClass* classe = vcl::FindClass(QStringLiteral("TFORMULADSB"));
    if (ordine == 0 || !classe)
        return;
    // The header is put in edit before the window opens, so a user who may not change the order is
    // stopped before typing anything. A refusal by EAbort ends the command quietly, and the state
    // test after it covers an Edit that returns without entering edit mode.
    try {
        tabella->Edit();
    } catch (const vcl::EAbort&) {
        return;
    }
    if (tabella->State() != dsEdit)
        return;
    auto dialogo = vcl::scoped(crea_form_registrata(*classe, this));
    auto* formula = dynamic_cast<TFORMULADSB*>(dialogo.get());
    if (!formula) {
        // The edit begun above is cancelled before throwing, or the header would be left open for
        // changes after the error.
        tabella->Cancel();
        throw vcl::Exception(QStringLiteral("la classe TFORMULADSB non è una finestra di variabili"));
    }
    formula->art_codice = campo("art_codice");
    formula->formula = campo("formula");
    formula->visualizza = true;
    // The flag stays on until the method ends, so it also covers the storing of the record and not
    // just the time the window is open.
    const QScopedValueRollback mostrata(formula_visualizza, true);
    formula->ShowModal();
    // The formula comes back through the window's own field, so it has to be read while dialogo is
    // still alive. It goes into the header first, and scrivi_record then stores it.
    scrivi("formula", formula->formula);
    scrivi_record();
    codice_archivio = ordine;
}
