// The phase screen's commands on the company of the phases tests: an order
// of 10 TAVOLO of type AVS (phase progress, unloading at the first in-house
// completion) with the component VITE and the phases F10 and F20 in work.
// The materials' note on the company of the delivery-note builder's tests.
#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "ProgrammiDiProva.h"
#include "QVEVAFAS.h"
#include "QVDDTLAVFAS.h"
#include "QVGESDIPTEMP.h"
#include "QVIMPALF.h"
#include "QVORDLAVFAS.h"
#include "QVVARIAFASI.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "TempFolder.h"
#include "ZZCREA_DDT_CL.h"
#include "ddt_conto_lavoro_di_prova.h"
#include "fasi_ordine_di_prova.h"
#include "nca_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

using vx_test::Campi;

// Builds one column and value pair. The QLatin1String turns into a QString as the pair is
// returned, so lists of plain literals can describe a row.
QPair<QString, QVariant> cc(const char* colonna, const QVariant& valore) { return {QLatin1String(colonna), valore}; }

// Fixture in which each test starts from a fresh screen registration, a fixed clock and one order
// kept in `o`. The helpers drive the screen through focus, clicks and keys, then read the outcome
// from the tables, so a test checks what was stored and not just what is displayed.
class DbComandiFasi : public prova_phases::DbFasiOrdine {
protected:
    // The base set-up runs first, because the registrations, the clock on `m` and the order made
    // here all rest on it.
    void SetUp() override
    {
        DbFasiOrdine::SetUp();
        inizializza_QVEVAFAS();
        inizializza_QVVARIAFASI();
        programma(QStringLiteral("EVAFAS"), QStringLiteral("evasione fasi"));
        programma(QStringLiteral("GESDIPTEMP"), QStringLiteral("tempi di lavorazione"));
        // The clock stands still at 9:00 on a fixed day, so nothing a test stores or compares
        // depends on when the suite runs.
        m->data_ora_corrente = [] { return QDateTime(QDate(2024, 3, 10), QTime(9, 0)); };
        o = ordine_scarico_prima_fase();
    }

    // On order `progressivo`; 0 a terminal waiting for a typed id.
    TEVAFAS* apri_evafas(int progressivo)
    {
        // `progressivo` has to be set before run_creation, so that the creation already knows
        // which order to show, or that it is a terminal. The events are then drained, so the
        // caller gets a screen that has settled.
        auto* f = new TEVAFAS(nullptr);
        f->progressivo = progressivo;
        f->run_creation();
        mostra(f);
        QApplication::processEvents();
        return f;
    }
    TEVAFAS* apri_evafas() { return apri_evafas(o); }
    // Moves to a phase by focusing the grid and locating its sequence. The pending events must run
    // before the next step, since the buttons follow the current row. A failed ASSERT leaves this
    // helper only, and the calling test goes on.
    void su(TEVAFAS* f, const QString& sequenza)
    {
        fuoco(f->v_griglia);
        ASSERT_TRUE(f->query->Locate(QStringLiteral("sequenza"), sequenza));
        QApplication::processEvents();
    }
    static void premi(QAbstractButton* b)
    {
        // A click on a disabled button would be swallowed without a trace, and the test would then
        // fail somewhere less clear. The assertion stops here instead and names the button.
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The phase completed through the floor's own path: the time dialog
    // confirmed, the panel committed.
    void completa(TEVAFAS* f, const QString& sequenza)
    {
        // The row is selected first, because the button acts on the current phase. The click opens
        // the panel, and the time dialog appears only at the commit, so its handler may be queued
        // between the two.
        su(f, sequenza);
        premi(f->v_completata);
        driver->handle_form(QStringLiteral("GESDIPTEMP"), [](QWidget* w) {
            static_cast<TGESDIPTEMP*>(w)->conferma = true;
            return int(vcl::mrOk);
        });
        // The key goes to whichever widget took the focus after the click, as it would for a user.
        // Ctrl+Enter commits the panel.
        tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    }
    // Reads the given columns of one phase of order `o` as a single string with "|" between them,
    // such as "inserita|0". Without a matching row, value(0) gives an empty string, so a
    // comparison fails and nothing crashes.
    QString fase_ordine(const char* sequenza, const char* colonne)
    {
        return righe(QStringLiteral("select ") + QLatin1String(colonne) +
                         QStringLiteral(" from opc where progressivo = :p and sequenza = :s"),
                     {o, QLatin1String(sequenza)})
            .value(0);
    }
    QString componenti()
    {
        // Multiplying by 1e0 makes the quantity a floating-point number, so that it reads "4"
        // whatever scale the column has. The result is the unloaded quantity and the state, as in
        // "4|inserito".
        return valore_ditta(QStringLiteral("select concat(quantita_evasa * 1e0, '|', situazione) from opr where "
                                           "progressivo = :o"),
                            {o});
    }
    // Counts the whole table and not just the rows of order `o`, so a test that expects "0" or "1"
    // relies on no other rows being there. The table name is joined in because a name can't be a
    // bound parameter.
    QString conta(const char* tabella)
    {
        return valore_ditta(QStringLiteral("select count(*) from ") + QLatin1String(tabella));
    }

    // The helpers read this at each call, so a test that assigns a new order here redirects
    // fase_ordine, componenti and apri_evafas along with it.
    int o = 0;
};

// ---------------------------------------------------------------------------
// Reversal

TEST_F(DbComandiFasi, TheReversalAsksAndRefusesWithALaterPhaseStarted)
{
    // Phase 20 is left in work by the fixture, and that is what blocks the reversal of phase 10.
    TEVAFAS* f = apri_evafas();
    su(f, QStringLiteral("10"));
    const QString prima = fase_ordine("10", "situazione, quantita_iniziata + 0");
    driver->answer_message(vcl::mrNo, QStringLiteral("conferma storno situazione"));
    premi(f->v_storna);
    // The question comes before the check on later phases: after a Yes the refusal follows, while
    // the No above ended the command with no further message.
    driver->answer_message(vcl::mrYes, QStringLiteral("conferma storno situazione"));
    driver->answer_message(vcl::mrOk, QStringLiteral("sono presenti fasi iniziate successive a quella selezionata"));
    premi(f->v_storna);
    // Neither the declined nor the refused reversal may touch the phase or leave a progress
    // record.
    EXPECT_EQ(fase_ordine("10", "situazione, quantita_iniziata + 0"), prima);
    EXPECT_EQ(conta("movfas"), QStringLiteral("0"));
}

TEST_F(DbComandiFasi, ReversingTheFirstInHousePhaseTakesTheUnloadingBack)
{
    // Phase 20 goes back to unstarted, otherwise the reversal of phase 10 would be refused as in
    // the test above.
    esegui_ditta(QStringLiteral("update opc set situazione = 'inserita', quantita_iniziata = 0 where progressivo = :o "
                                "and sequenza = '20'"),
                 {o});
    TEVAFAS* f = apri_evafas();
    completa(f, QStringLiteral("10"));
    ASSERT_EQ(conta("mmt"), QStringLiteral("1"));
    // Checked before the reversal, so that the zeros found afterwards prove something was taken
    // back: one movement and 4 VITE unloaded.
    ASSERT_EQ(componenti(), QStringLiteral("4|inserito"));
    su(f, QStringLiteral("10"));
    driver->answer_message(vcl::mrYes, QStringLiteral("conferma storno situazione"));
    premi(f->v_storna);
    EXPECT_EQ(conta("mmt"), QStringLiteral("0"));
    EXPECT_EQ(componenti(), QStringLiteral("0|inserito"));
    // Everything the completion filled in must be back at its starting value. The coalesce gives a
    // null time a visible word, so that a time really set to null can be told from an empty text.
    EXPECT_EQ(fase_ordine("10",
                          "situazione, quantita_iniziata + 0, quantita_prodotti + 0, quantita_scarti + 0, "
                          "quantita_consuntivo + 0, costo_consuntivo + 0, "
                          "coalesce(data_ora_inizio_lavorazione, 'nulla'), "
                          "coalesce(data_ora_fine_lavorazione, 'nulla')"),
              QStringLiteral("inserita|0|0|0|0|0|nulla|nulla"));
    // The history is added to and not erased: entry 0 in id order is the completion, and entry 1
    // is the reversal with quantity 0 and no description.
    const int id = id_fase(o, QStringLiteral("10"));
    EXPECT_EQ(righe(QStringLiteral("select tipo_operazione, quantita_prodotti + 0, descrizione from movfas where "
                                   "id_opc = :id order by id"),
                    {id})
                  .value(1),
              QStringLiteral("storna situazione*******************|0|"));
}

// A direct unloading of the order screen names the order in
// `opt_progressivo`; the phase's own leaves it 0. The phase reversal takes
// back its own only, and the row keeps what the direct one unloaded.
TEST_F(DbComandiFasi, ReversingThePhaseLeavesADirectUnloadingAndWhatItUnloaded)
{
    // As above, an unstarted phase 20 lets phase 10 be reversed.
    esegui_ditta(QStringLiteral("update opc set situazione = 'inserita', quantita_iniziata = 0 where progressivo = :o "
                                "and sequenza = '20'"),
                 {o});
    // Movement 900 stands for the direct unloading: it names the order both as its origin and in
    // `opt_progressivo`, and the latter sets it apart from the phase's own.
    esegui_ditta(QStringLiteral("insert into mmt (progressivo, tmo_codice, tma_codice, documento_origine, "
                                "doc_progressivo_origine, opt_progressivo) values (900, 'SCA', 'M1', 'ordini "
                                "produzione', :o, :o)"),
                 {o});
    esegui_ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, "
                                "doc_riga_origine) values (900, 1, 'VITE', 'M1', 1, 1)"));
    // The component row must agree with the movement just inserted: 1 VITE counts as unloaded
    // before the phase is completed.
    esegui_ditta(QStringLiteral("update opr set quantita_evasa = 1 where progressivo = :o"), {o});
    TEVAFAS* f = apri_evafas();
    completa(f, QStringLiteral("10"));
    ASSERT_EQ(conta("mmt"), QStringLiteral("2"));
    // The order needs 4 VITE and 1 is already out, so the phase unloads 4 - 1 = 3. The condition
    // leaves out movement 900 to find the phase's own row.
    ASSERT_EQ(valore_ditta(QStringLiteral("select quantita * 1e0 from mmr where progressivo <> 900")),
              QStringLiteral("3"))
        << "the phase unloads what the direct one left";
    su(f, QStringLiteral("10"));
    driver->answer_message(vcl::mrYes, QStringLiteral("conferma storno situazione"));
    premi(f->v_storna);
    // Only the phase's movement is gone. The component row drops by that movement's 3, from 4 to
    // 1, and isn't reset to 0.
    EXPECT_EQ(righe(QStringLiteral("select progressivo from mmt")), QStringList{"900"});
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from mmr where progressivo = 900")), QStringLiteral("1"));
    EXPECT_EQ(componenti(), QStringLiteral("1|inserito"));
}

TEST_F(DbComandiFasi, ReversingALaterPhaseLeavesTheUnloadingAlone)
{
    // Phase 20 needs no reset here, because it is completed as well and nothing comes after it
    // that could block its reversal.
    TEVAFAS* f = apri_evafas();
    completa(f, QStringLiteral("10"));
    completa(f, QStringLiteral("20"));
    // Completing phase 20 adds no second movement, since the first in-house phase has already
    // unloaded the components.
    ASSERT_EQ(conta("mmt"), QStringLiteral("1"));
    su(f, QStringLiteral("20"));
    driver->answer_message(vcl::mrYes, QStringLiteral("conferma storno situazione"));
    premi(f->v_storna);
    // The phase itself is reversed, while the movement and the 4 VITE belong to phase 10 and stay
    // as they are.
    EXPECT_EQ(fase_ordine("20", "situazione"), QStringLiteral("inserita"));
    EXPECT_EQ(conta("mmt"), QStringLiteral("1"));
    EXPECT_EQ(componenti(), QStringLiteral("4|inserito"));
}

TEST_F(DbComandiFasi, ARefusedComponentResetLeavesTheReversalUndone)
{
    esegui_ditta(QStringLiteral("update opc set situazione = 'inserita', quantita_iniziata = 0 where progressivo = :o "
                                "and sequenza = '20'"),
                 {o});
    TEVAFAS* f = apri_evafas();
    completa(f, QStringLiteral("10"));
    const QString fase_prima = fase_ordine("10", "situazione, quantita_prodotti + 0");
    // The trigger makes each update of a component row fail. It is created only after the
    // completion, which has to update that same row from 0 to 4.
    esegui_ditta(QStringLiteral("create trigger opr_rifiuta before update on opr for each row "
                                "signal sqlstate '45000' set message_text = 'componenti rifiutati'"));
    // Drops the trigger however the test ends, even when an ASSERT returns early. Left behind, it
    // would make later component updates on this database fail too.
    const auto via = qScopeGuard([this] { esegui_ditta(QStringLiteral("drop trigger if exists opr_rifiuta")); });
    su(f, QStringLiteral("10"));
    driver->answer_message(vcl::mrYes, QStringLiteral("conferma storno situazione"));
    // The error raised by the trigger reaches the user as the message about the transaction that
    // wasn't completed.
    driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata"));
    premi(f->v_storna);
    // The phase, the movement and the component row are all as they were before the click, which
    // shows that the reversal is stored as a whole or not at all.
    EXPECT_EQ(fase_ordine("10", "situazione, quantita_prodotti + 0"), fase_prima);
    EXPECT_EQ(conta("mmt"), QStringLiteral("1"));
    EXPECT_EQ(componenti(), QStringLiteral("4|inserito"));
}

// ---------------------------------------------------------------------------
// Forced completion

TEST_F(DbComandiFasi, TheForcedCompletionClosesEveryPhaseAndTheOrder)
{
    // `situazione` is the state of the last two phases, and `record` counts the progress records
    // expected. The first phase is complete in each case and so adds none: two open phases give 2,
    // and no open phase gives 0.
    const struct {
        const char* nome;
        bool terminale;
        const char* situazione;
        int record;
    } casi[] = {
        {"one order", false, "inserita", 2},
        {"a terminal on the last phase", true, "inserita", 2},
        {"every phase already complete", false, "completata", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each round makes an order of its own and puts it in `o`, so the helpers and queries
        // below look at that order and not at the one from SetUp.
        o = p->ordine(QStringLiteral("TAVOLO"), 10, {cc("top_codice", "AVF"), cc("avanzamento_fasi", "si")}, {},
                      {Campi{cc("fas_codice", "F10"), cc("situazione", "completata")},
                       Campi{cc("fas_codice", "F20"), cc("situazione", QLatin1String(c.situazione))},
                       Campi{cc("fas_codice", "F20"), cc("situazione", QLatin1String(c.situazione))}});
        // Order 0 opens the screen as a terminal, which learns its order only from the phase id
        // typed next. Phase 30 is the last one, yet the two before it must be covered as well.
        TEVAFAS* f = apri_evafas(c.terminale ? 0 : o);
        if (c.terminale)
            digita(f->v_id_fase, QString::number(id_fase(o, QStringLiteral("30"))));
        driver->answer_message(vcl::mrYes, QStringLiteral("forza tutte le fasi come completate"));
        driver->answer_message(vcl::mrOk, QStringLiteral("l'ordine viene settato come \"evaso\""));
        premi(f->tool_forzatura);
        // The command closes the screen by itself once the order is settled.
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(
            righe(QStringLiteral("select situazione from opc where progressivo = :o"), {o}),
            (QStringList{QStringLiteral("completata"), QStringLiteral("completata"), QStringLiteral("completata")}));
        // The join keeps to the order of this round, because the records of earlier rounds are
        // still in the table. A QStringList built with a count of 0 is empty, which is what the
        // third case expects.
        EXPECT_EQ(righe(QStringLiteral("select movfas.tipo_operazione, movfas.descrizione from movfas inner join opc "
                                       "on opc.id = movfas.id_opc where opc.progressivo = :o"),
                        {o}),
                  QStringList(c.record, QStringLiteral("completata|Chiusura forzata fasi per scarto totale")));
        // The order is closed even in the third case, where no phase was left to complete.
        EXPECT_EQ(valore_ditta(QStringLiteral("select situazione from opt where progressivo = :o"), {o}),
                  QStringLiteral("evaso"));
        // The order is closed as it stands: nothing is unloaded.
        EXPECT_EQ(conta("mmt"), QStringLiteral("0"));
    }
}

// ---------------------------------------------------------------------------
// Phase variation

TEST_F(DbComandiFasi, TheVariationOpensOnlyOnAnUnstartedPhase)
{
    {
        // A terminal with no phase typed has no phase to vary.
        TEVAFAS* t = apri_evafas(0);
        // The answer has to be queued before the click, since the message is shown while the click
        // is being handled.
        driver->answer_message(vcl::mrOk, QStringLiteral("fase inesistente"));
        premi(t->tool_variazione_fasi);
        t->close();
    }
    // Only phase 20 is put back to unstarted. Phase 10 stays in work, so one screen shows both the
    // refusal and the opening.
    esegui_ditta(QStringLiteral("update opc set situazione = 'inserita', quantita_iniziata = 0 where progressivo = :o "
                                "and sequenza = '20'"),
                 {o});
    TEVAFAS* f = apri_evafas();
    su(f, QStringLiteral("10"));
    driver->answer_message(vcl::mrOk, QStringLiteral("fase in lavorazione non modificabile"));
    premi(f->tool_variazione_fasi);
    su(f, QStringLiteral("20"));
    int visto = 0;
    // The handler notes which phase the dialog was given, then changes its quantity directly in
    // the table, as a confirmed variation would.
    driver->handle_form(QStringLiteral("TVARIAFASI"), [&](QWidget* w) {
        visto = static_cast<TVARIAFASI*>(w)->opc_id;
        esegui_ditta(QStringLiteral("update opc set quantita = 7 where id = :id"), {visto});
        return int(vcl::mrOk);
    });
    premi(f->tool_variazione_fasi);
    EXPECT_EQ(visto, id_fase(o, QStringLiteral("20")));
    // The 7 was written behind the screen's back, so finding it in the query proves that the
    // phases are read again after the dialog is confirmed.
    EXPECT_EQ(f->query->FieldByName(QStringLiteral("quantita"))->AsFloat(), 7);
}

// ---------------------------------------------------------------------------
// Documents

TEST_F(DbComandiFasi, TheDocumentsOpenOnlyExistingFilesAndNeverAProgram)
{
    // The temporary folder is declared before the fake opener that uses it, so it's destroyed
    // after it.
    vx_test::TempFolder cartelle;
    const vx_test::ApritoreFinto apritore(cartelle);
    cartelle.write_text(QStringLiteral("doc/disegno.pdf"), QStringLiteral("pdf"));
    // A script that would leave its mark if it ran.
    vx_test::scrivi_script(cartelle, QStringLiteral("doc/lancia"),
                           QStringLiteral("echo eseguito > '%1'\n").arg(cartelle.path(QStringLiteral("segno"))));
    TEVAFAS* f = apri_evafas();
    EXPECT_EQ(f->tool_documenti->Hint(), QStringLiteral("visualizza documenti collegati all'ordine di produzione"));
    // The button waits for a document; the command itself still tells.
    EXPECT_FALSE(f->tool_documenti->isEnabled());
    driver->answer_message(vcl::mrOk, QStringLiteral("non esistono documenti collegati all'ordine"));
    // The handler is called directly, because a click on the disabled button would never reach it.
    f->tool_documentiClick(f->tool_documenti);

    // The three rows cover a path with no file behind it, a document that can be opened and an
    // executable script.
    esegui_ditta(QStringLiteral("insert into opd (progressivo, riga, descrizione, pathname) values "
                                "(:o, 1, 'Manca', :manca), (:o, 2, 'Disegno', :disegno), (:o, 3, 'Script', :script)"),
                 {o, cartelle.path(QStringLiteral("doc/manca.pdf")), cartelle.path(QStringLiteral("doc/disegno.pdf")),
                  cartelle.path(QStringLiteral("doc/lancia"))});
    // The rows went in after the screen was opened. Reading the phases again lets it find them and
    // enable the button, without which premi would fail.
    f->carica_fasi();
    QApplication::processEvents();
    // The missing file on row 1 is passed over without a message. The drawing on row 2 is
    // announced, and the script on row 3 is refused by its path.
    driver->answer_message(vcl::mrOk, QStringLiteral("Visualizza documento: Disegno"));
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il documento [") + cartelle.path(QStringLiteral("doc/lancia")) +
                               QStringLiteral("] non è visualizzabile"));
    premi(f->tool_documenti);
    EXPECT_EQ(apritore.aperto(), cartelle.path(QStringLiteral("doc/disegno.pdf")) + QStringLiteral("\nfine\n"));
    // The opener's record shows only the drawing, and the absence of the mark shows that the
    // script wasn't run by any other route either.
    EXPECT_FALSE(QFile::exists(cartelle.path(QStringLiteral("segno"))));
}

// The suite writes a document's path the Windows way, drive and "\\".
TEST_F(DbComandiFasi, ADocumentStoredWithAWindowsPathOpens)
{
    vx_test::TempFolder cartelle;
    const vx_test::ApritoreFinto apritore(cartelle);
    // Drive C stands for the folder "c" of the temporary folder, so "C:\\Documenti\\disegno.pdf"
    // has to be resolved to "c/Documenti/disegno.pdf" there.
    cartelle.map_drive(u'C', QStringLiteral("c"));
    cartelle.write_text(QStringLiteral("c/Documenti/disegno.pdf"), QStringLiteral("pdf"));
    esegui_ditta(QStringLiteral("insert into opd (progressivo, riga, descrizione, pathname) values (:o, 1, 'Disegno', "
                                ":percorso)"),
                 {o, QStringLiteral("C:\\Documenti\\disegno.pdf")});
    // The document is stored before the screen opens, so the button is enabled at once and no
    // second reading is needed.
    TEVAFAS* f = apri_evafas();
    driver->answer_message(vcl::mrOk, QStringLiteral("Visualizza documento: Disegno"));
    premi(f->tool_documenti);
    EXPECT_EQ(apritore.aperto(), cartelle.path(QStringLiteral("c/Documenti/disegno.pdf")) + QStringLiteral("\nfine\n"));
}

// ---------------------------------------------------------------------------
// Notes

TEST_F(DbComandiFasi, NotesAreAppendedWithoutAProgressRecord)
{
    TEVAFAS* f = apri_evafas();
    su(f, QStringLiteral("10"));
    driver->answer_message(vcl::mrOk, QStringLiteral("non ci sono note memoprizzate"));
    premi(f->tool_visualizza_note);
    // Queues the next note dialog with the text to return. The inner lambda copies `valore`,
    // because it runs at the click, after this call has ended.
    const auto nota = [this](const QString& valore) {
        driver->handle_form(QStringLiteral("TIMPALF"), [valore](QWidget* w) {
            auto* d = static_cast<TIMPALF*>(w);
            EXPECT_EQ(d->v_form_caption, QStringLiteral("Descrizione sospensione"));
            EXPECT_EQ(d->visarc_table, QStringLiteral("tdi"));
            d->valore_passato = valore;
            // Marks the dialog as confirmed and not left with Escape, so an empty text counts as
            // an empty note and not as a cancelled one.
            d->premuto_escape = false;
            return int(vcl::mrOk);
        });
    };
    nota(QStringLiteral("fermo macchina"));
    premi(f->tool_note);
    nota(QStringLiteral("ripreso"));
    premi(f->tool_note);
    // A confirmed but empty note must add nothing, not even a line end.
    nota(QString());
    premi(f->tool_note);
    // Each note is stored with a carriage return after it, so the two texts give two line ends and
    // the empty one gives none.
    EXPECT_EQ(fase_ordine("10", "note_consuntivo"), QStringLiteral("fermo macchina\rripreso\r"));
    EXPECT_EQ(conta("movfas"), QStringLiteral("0"));
    // The stored text is shown without its last carriage return.
    driver->answer_message(vcl::mrOk, QStringLiteral("fermo macchina\rripreso"));
    premi(f->tool_visualizza_note);
}

// ---------------------------------------------------------------------------
// Subcontracting buttons

// The phase 20 outsourced to F1; F2 another subcontractor.
class DbContoLavoroFasi : public DbComandiFasi {
protected:
    void SetUp() override
    {
        DbComandiFasi::SetUp();
        p->riga(QStringLiteral("frn"), {cc("codice", "F2"), cc("descrizione1", "Zincature"), cc("citta", "Brescia")});
        // Only phase 20 is outsourced. Its supplier must be in place before a test opens the
        // screen, which reads the phases on creation.
        esegui_ditta(QStringLiteral("update opc set frn_codice = 'F1' where progressivo = :o and sequenza = '20'"),
                     {o});
        id20 = id_fase(o, QStringLiteral("20"));
    }
    // The next subcontracting screen `classe` leaves what it was handed
    // (kind|party|order) in `visto`.
    void atteso_schermo(const QString& classe, QString& visto)
    {
        // The handler holds `visto` by reference and runs at a later click, so the caller's string
        // must still exist then. If the screen never opens, the string stays empty.
        driver->handle_form(classe, [&visto](QWidget* w) {
            // A generic lambda, because the two screen classes are read through the same three
            // member names. The casts below pick the one that really opened.
            const auto dati = [&](auto* s) {
                visto = s->cfg_tipo_passato + QLatin1Char('|') + s->cfg_codice_passato + QLatin1Char('|') +
                    QString::number(s->progressivo);
            };
            if (auto* s = dynamic_cast<TORDLAVFAS*>(w))
                dati(s);
            else if (auto* d = dynamic_cast<TDDTLAVFAS*>(w))
                dati(d);
            return int(vcl::mrOk);
        });
    }
    QString record_fase()
    {
        // Counts the records of phase 20 alone, unlike conta.
        return valore_ditta(QStringLiteral("select count(*) from movfas where id_opc = :id"), {id20});
    }

    int id20 = 0;
};

TEST_F(DbContoLavoroFasi, TheSupplierOrderMayChangeTheSubcontractorFirst)
{
    // `cercato` tells whether the look-up is expected, and an invalid `scelta` stands for leaving
    // it without a choice. A record is written only when the subcontractor really changes, so
    // choosing F1 again over F1 gives "0".
    const struct {
        const char* nome;
        const char* modificabile;
        bool cercato;
        QVariant scelta;
        const char* fornitore;
        const char* record;
    } casi[] = {
        {"another chosen", "si", true, QStringLiteral("F2"), "F2", "1"},
        {"the look-up left", "si", true, QVariant(), "F1", "0"},
        {"the same chosen", "si", true, QStringLiteral("F1"), "F1", "0"},
        {"a fixed subcontractor", "no", false, QVariant(), "F1", "0"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The first case leaves F2 on the phase, so each round sets F1 again and clears the
        // records. Otherwise the counts would carry over.
        esegui_ditta(QStringLiteral("update opc set frn_codice = 'F1', fornitore_modificabile = :m where id = :id"),
                     {QLatin1String(c.modificabile), id20});
        esegui_ditta(QStringLiteral("delete from movfas"));
        TEVAFAS* f = apri_evafas();
        su(f, QStringLiteral("20"));
        QString cercato, partenza, visto;
        if (c.cercato)
            driver->handle_form(QStringLiteral("VISPROVA"), [&](QWidget* w) {
                cercato = dynamic_cast<prova_phases::TVISPROVA*>(w)->nomelookup;
                // On entry the shared slot holds the value the look-up starts from, and the choice
                // is handed back through the same slot. It must therefore be read before it is
                // overwritten.
                partenza = m->passaggio.valore_lookup.toString();
                if (!c.scelta.isValid())
                    return int(vcl::mrCancel);
                m->passaggio.valore_lookup = c.scelta;
                return int(vcl::mrOk);
            });
        atteso_schermo(QStringLiteral("TORDLAVFAS"), visto);
        premi(f->v_ordine_fornitore);
        EXPECT_EQ(cercato, c.cercato ? QStringLiteral("FRN") : QString());
        EXPECT_EQ(partenza, c.cercato ? QStringLiteral("F1") : QString());
        // The order screen opens in all four cases, even after a look-up left without a choice,
        // and it gets the supplier that is now stored on the phase.
        EXPECT_EQ(visto, QStringLiteral("F|%1|%2").arg(QLatin1String(c.fornitore)).arg(o));
        EXPECT_EQ(fase_ordine("20", "frn_codice"), QLatin1String(c.fornitore));
        EXPECT_EQ(record_fase(), QLatin1String(c.record));
        // The screen reads its phases again after the command and must still stand on phase 20.
        EXPECT_EQ(f->query->FieldByName(QStringLiteral("id"))->AsInteger(), id20);
        f->close();
    }
}

TEST_F(DbContoLavoroFasi, ThePhaseDeliveryNoteWaitsForTheStartSequenceRule)
{
    esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, documento_origine, doc_progressivo_origine, "
                                "doc_riga_origine) values (77, 3, 'produzione', :o, :id)"),
                 {o, id20});
    // With nothing produced or scrapped on any phase, phase 10 counts as not worked, and the start
    // rule alone decides whether the note may open.
    esegui_ditta(QStringLiteral("update opc set quantita_prodotti = 0, quantita_scarti = 0 where progressivo = :o"),
                 {o});
    const struct {
        const char* nome;
        const char* non_sequenziali;
        bool aperto;
    } casi[] = {{"phases in any order", "si", true}, {"an earlier phase not worked", "no", false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        esegui_ditta(QStringLiteral("update opt set fasi_non_sequenziali = :s where progressivo = :o"),
                     {QLatin1String(c.non_sequenziali), o});
        TEVAFAS* f = apri_evafas();
        su(f, QStringLiteral("20"));
        EXPECT_EQ(f->v_ddt_fornitore->toolTip(), QStringLiteral("emetti ddt di conto lavorazione a fornitore"));
        QString visto;
        // Just one of the two is queued: either the note's screen opens, or the refusal is shown
        // and `visto` stays empty.
        if (c.aperto)
            atteso_schermo(QStringLiteral("TDDTLAVFAS"), visto);
        else
            driver->answer_message(vcl::mrOk,
                                   QStringLiteral("sono presenti fasi non lavorate antecedenti a quella selezionata"));
        premi(f->v_ddt_fornitore);
        EXPECT_EQ(visto, c.aperto ? QStringLiteral("F|F1|%1").arg(o) : QString());
        EXPECT_EQ(f->query->FieldByName(QStringLiteral("id"))->AsInteger(), id20);
        f->close();
    }
}

// The materials' note of the shop floor, through the real builder on the
// company of its own tests: the order's phase outsourced to F1 on its
// subcontract order, a note already made from the order screen.
class DbEvafasMateriali : public prova_ddtcl::DbDdtContoLavoro {};

TEST_F(DbEvafasMateriali, TheMaterialsNoteComesFromTheRawMaterialsWithoutAQuestion)
{
    esegui_ditta(QStringLiteral("insert into opc (progressivo, sequenza, fas_codice, frn_codice, situazione, quantita) "
                                "values (:p, '10', 'F10', 'F1', 'inserita', 10)"),
                 {ordine_cl});
    // The update has no condition and links each row of the table to the phase. The subquery may
    // return one id only, so the order must have a single phase.
    esegui_ditta(QStringLiteral("update oar set doc_riga_origine = (select id from opc where progressivo = :p)"),
                 {ordine_cl});
    QList<prova_ddtcl::ddt_aperto> aperti;
    atteso_dialogo({{1, 2}});
    atteso_ddt(aperti);
    TCREA_DDT_CL dalla_produzione(*m);
    // Makes the earlier note through the builder itself. The dialog and note handlers are queued
    // first, because both windows open inside this call.
    dalla_produzione.crea_ddt(ordine_cl, false);
    ASSERT_EQ(aperti.size(), 1);
    // The driver's count of messages so far. If it's unchanged after the click below, the button
    // asked nothing.
    const qsizetype messaggi = driver->messages().size();

    auto* f = new TEVAFAS(nullptr);
    f->progressivo = ordine_cl;
    f->run_creation();
    mostra(f);
    QApplication::processEvents();
    prova_ddtcl::dialogo_visto visto;
    atteso_dialogo({{2, 5}}, QStringLiteral("includi"), &visto);
    atteso_ddt(aperti);
    ASSERT_TRUE(f->v_ddt_materiali->isEnabled());
    QTest::mouseClick(f->v_ddt_materiali, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(visto.progressivo, ordine_cl);
    EXPECT_EQ(driver->messages().size(), messaggi) << "no question about the earlier note";
    ASSERT_EQ(aperti.size(), 2);
    // A second note was made, and the first wasn't just opened again.
    EXPECT_NE(aperti[1].progressivo, aperti[0].progressivo);
    EXPECT_EQ(
        valore_ditta(QStringLiteral("select tma_codice from dvt where progressivo = :p"), {aperti[1].progressivo}),
        QStringLiteral("MP"));
}

// ---------------------------------------------------------------------------
// The order behind a phase

TEST_F(DbComandiFasi, ADoubleClickOrEnterOpensThePurchaseOrderOrTheProductionOrder)
{
    registra_classe<prova_phases::TPROGRAMMALANCIATO>(QStringLiteral("TGESORDA"));
    registra_classe<prova_phases::TPROGRAMMALANCIATO>(QStringLiteral("TGESORDP"));
    programma(QStringLiteral("GESORDA"), QStringLiteral("ordini fornitore"));
    programma(QStringLiteral("GESORDP"), QStringLiteral("ordini produzione"));
    // Both phases have a subcontractor, but only phase 10 gets a supplier order line. Phase 20
    // thus shows that a subcontractor alone doesn't lead to a purchase order.
    esegui_ditta(QStringLiteral("update opc set frn_codice = 'F1' where progressivo = :o"), {o});
    esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, documento_origine, doc_progressivo_origine, "
                                "doc_riga_origine) values (77, 3, 'produzione', :o, :id)"),
                 {o, id_fase(o, QStringLiteral("10"))});
    enum modo { doppio_clic, invio, invio_dettaglio };
    // What the way opens (code|parameter|slot 29), a program expected or
    // none; empty when nothing opened.
    const auto apri = [&](TEVAFAS* f, modo via, bool atteso) {
        QVariant parametro, riga;
        if (atteso)
            driver->handle_form(QStringLiteral("PROGRAMMALANCIATO"), [&](QWidget* w) {
                parametro = dynamic_cast<prova_phases::TPROGRAMMALANCIATO*>(w)->codice;
                // Slot 29 carries the line to stand on, and it is read while the launched form is
                // open.
                riga = m->passaggio.parametri_tra_programmi[29];
                return 1;
            });
        // The list is emptied before each attempt, so that its last entry can come only from this
        // one, and an empty list means that nothing opened.
        m->programmi_recenti.clear();
        // The double click is raised through the grid's event, while Enter is sent as a real key
        // to the phase grid or to the detail grid.
        if (via == doppio_clic)
            f->v_griglia->OnDblClick(f->v_griglia);
        else
            tasto(via == invio ? static_cast<QWidget*>(f->v_griglia) : f->v_griglia_movfas, Qt::Key_Return);
        QApplication::processEvents();
        if (m->programmi_recenti.isEmpty())
            return QString();
        return m->programmi_recenti.last() + QLatin1Char('|') + parametro.toString() + QLatin1Char('|') +
            riga.toString();
    };
    const struct {
        const char* sequenza;
        modo via;
        bool ordine_fornitore;
    } casi[] = {
        {"10", doppio_clic, true}, {"10", invio, true}, {"20", doppio_clic, false}, {"20", invio_dettaglio, false}};
    TEVAFAS* f = apri_evafas();
    for (const auto& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.sequenza)).arg(int(c.via)).toStdString());
        su(f, QLatin1String(c.sequenza));
        if (c.via == invio_dettaglio)
            fuoco(f->v_griglia_movfas);
        const QString aperto = apri(f, c.via, true);
        // A purchase order is named with its line, here 77 and 3. For a production order only the
        // program and the number are compared, since slot 29 isn't part of what is checked.
        if (c.ordine_fornitore)
            EXPECT_EQ(aperto, QStringLiteral("GESORDA|77|3"));
        else
            EXPECT_EQ(aperto.section(QLatin1Char('|'), 0, 1), QStringLiteral("GESORDP|%1").arg(o));
    }
    f->close();

    // A terminal on a typed id stays on the floor.
    TEVAFAS* t = apri_evafas(0);
    // Phase 10 does have a purchase order, so an empty result here comes from the terminal mode
    // and not from a lack of something to open.
    digita(t->v_id_fase, QString::number(id_fase(o, QStringLiteral("10"))));
    for (const modo via : {doppio_clic, invio}) {
        SCOPED_TRACE(int(via));
        fuoco(t->v_griglia);
        EXPECT_EQ(apri(t, via, false), QString());
    }
}

} // namespace
