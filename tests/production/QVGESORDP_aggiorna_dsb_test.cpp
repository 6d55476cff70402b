// "aggiorna dsb articolo": an order's components and phases written back
// into its article's bill of materials and cycle, each difference asked,
// each changed line deleted and appended again in one transaction.
#include "QVGESORDP.h"

#include <QApplication>
#include <QScopeGuard>
#include <algorithm>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "Exception.h"
#include "ModalResult.h"
#include "TRzBitBtn.h"
#include "TTaskDialog.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "StampaQString.h"

namespace {

using prova_production::DbOrdineProduzione;

// Each test writes a bill or cycle for A1 and the matching rows of order 1, then runs the command
// through aggiorna or aggiorna_con, which open the screen, queue the answers, click and close it
// again. The result is read back from the database as one string by letta or ciclo, while testi
// keeps the texts of the option dialogs in the order they were asked.
class DbAggiornaDistinta : public DbOrdineProduzione {
protected:
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        // Order 1 makes 10 of A1; C1..C3 are its bill's components.
        ordine(1, QStringLiteral("T1"));
        // The trailing blanks of 'vite  ' are deliberate test data: the question must show "vite
        // zincata" with one space. KM, KD and K0 carry a bill unit with its coefficient and
        // operation, K0's being zero.
        esegui_ditta(QStringLiteral(
            "insert into art (codice, descrizione1, descrizione2, tum_codice_dsb, tum_coefficiente_dsb, "
            "operazione_coefficiente_dsb) values ('C1', 'vite  ', 'zincata', '', 0, ''), ('C2', 'dado', '', '', 0, "
            "''), ('C3', 'rondella', '', '', 0, ''), ('C9', 'staffa', '', '', 0, ''), ('KM', 'filo', '', 'KG', 2, "
            "'*'), ('KD', 'nastro', '', 'KG', 2, '/'), ('K0', 'colla', '', 'KG', 0, '*')"));
        // The kind decides how a phase's quantity goes back into the cycle: 'singola' is divided
        // by the pieces of the order, 'globale' is taken whole.
        esegui_ditta(QStringLiteral(
            "insert into fas (codice, descrizione, tipo_operazione) values ('TAG', 'taglio', 'singola'), ('MON', "
            "'montaggio', 'globale'), ('EST', 'esterna', 'globale')"));
    }
    // Bill lines of A1: sequence, component, quantity.
    void distinta(const QString& valori)
    {
        esegui_ditta(QStringLiteral("insert into dsb (sequenza, art_codice_figlio, quantita) values ") + valori);
        // The lines are inserted without a parent and given to A1 afterwards, so callers list
        // three values only. Lines that already have a parent aren't touched.
        esegui_ditta(QStringLiteral("update dsb set art_codice_padre = 'A1' where art_codice_padre = ''"));
    }
    void tre_righe_distinta() { distinta(QStringLiteral("(10, 'C1', 0.5), (20, 'C2', 1), (30, 'C3', 2)")); }
    // Component rows of order 1: component, bill sequence, sequence, quantity.
    void componenti(const QString& valori)
    {
        // One at a time: the rows' key is (progressivo, riga).
        for (const QString& riga : valori.split(QStringLiteral("), ("))) {
            QString tupla = riga;
            tupla.remove(u'(').remove(u')');
            esegui_ditta(QStringLiteral("insert into opr (art_codice, sequenza_dsb, sequenza, quantita) values (") +
                         tupla + u')');
            // A fresh row still has progressivo 0, and this moves it to order 1 with its unique id
            // as row number before the next insert. Rows added by an earlier call keep their
            // numbers.
            esegui_ditta(QStringLiteral("update opr set progressivo = 1, riga = id where progressivo = 0"));
        }
    }
    // Sequence|component|quantity|replaced sequence, by sequence.
    QString letta()
    {
        // Adding 0e0 turns the decimal column into a floating number, so 0.5 prints without
        // trailing zeros. An empty bill gives an empty string instead of null.
        return valore_ditta(QStringLiteral(
            "select coalesce(group_concat(concat_ws('|', sequenza, art_codice_figlio, quantita + 0e0, sequenza_dsb) "
            "order by sequenza, art_codice_figlio separator ';'), '') from dsb where art_codice_padre = 'A1'"));
    }
    QString ciclo()
    {
        return valore_ditta(QStringLiteral(
            "select coalesce(group_concat(concat_ws('|', sequenza, fas_codice, quantita + 0e0, quantita_attrezzaggio "
            "+ 0e0, quantita_fine_attrezzaggio + 0e0, operatore, gg_anticipo) order by sequenza separator ';'), '') "
            "from cla where art_codice = 'A1'"));
    }
    // The option dialogs answered in turn (0 cancels), their texts kept.
    void scelte(const std::vector<int>& risposte)
    {
        // One handler is queued for each answer, so the list must follow the order in which the
        // dialogs appear. A text is stored before its answer is given, which means cancelled
        // dialogs are counted too.
        for (int r : risposte)
            driver->handle_form(QStringLiteral("TTaskDialog"), [this, r](QWidget* w) {
                auto* d = qobject_cast<vcl::TTaskDialog*>(w);
                testi << d->Text();
                if (r == 0)
                    return int(vcl::mrCancel);
                // The answers count from 1 and the radio buttons from 0.
                d->select_radio(r - 1);
                return d->click_button(vcl::mrOk);
            });
    }
    // The order shown and the command run, confirmed unless not
    // `conferma`, the dialogs after the confirmation answered by `risposte`.
    void aggiorna_con(const std::function<void()>& risposte, bool conferma = true)
    {
        TGESORDP* f = apri();
        ASSERT_TRUE(f);
        leggi(f, 1);
        driver->answer_message(conferma ? vcl::mrYes : vcl::mrNo, QStringLiteral("dell'articolo A1 armadio"));
        risposte();
        // Clicking a disabled button does nothing, so without this check a test that expects no
        // change could pass without running the command.
        ASSERT_TRUE(f->v_aggiorna_dsb->isEnabled());
        // A silent stop, which the event loop would swallow.
        try {
            f->v_aggiorna_dsb->click();
        } catch (const vcl::EAbort&) {
        }
        QApplication::processEvents();
        EXPECT_TRUE(f->tabella_righe->Bof()) << "back on the first row";
        // Leaving an order that has no component rows raises one more question, which needs its
        // own answer before the screen can close.
        if (f->tabella_righe->IsEmpty())
            driver->answer_message(vcl::mrNo, QStringLiteral("senza righe"));
        fuoco(f->v_progressivo);
        f->Close();
        QApplication::processEvents();
        // Processing events leaves deferred deletions pending, so they are sent by hand; the
        // closed screen is then gone before the next run opens another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void aggiorna(const std::vector<int>& risposte, bool conferma = true)
    {
        aggiorna_con([this, risposte] { scelte(risposte); }, conferma);
    }
    // The texts pile up over successive runs, so a test that runs the command more than once
    // clears the list before counting again.
    QStringList testi;
};

// The three answers of a bill line the order also has.
constexpr int aggiorna_riga = 1, lascia_riga = 2;
// The four answers about a line missing from the order.
constexpr int mantieni = 1, cancella = 2, mantieni_tutti = 3, cancella_tutti = 4, annullata = 0;

TEST_F(DbAggiornaDistinta, ComponentsByTheAnswers)
{
    const QString tre = QStringLiteral("10|C1|0.5|0;20|C2|1|0;30|C3|2|0");
    // The order makes 10 pieces, so these quantities are exactly ten times the bill's: 5 / 10 =
    // 0.5, 10 / 10 = 1 and 20 / 10 = 2.
    const QString esatte = QStringLiteral("('C1', 10, 10, 5), ('C2', 20, 20, 10), ('C3', 30, 30, 20)");
    const QString solo_c1 = QStringLiteral("('C1', 10, 10, 5)");
    struct caso {
        const char* nome;
        QString righe;
        bool conferma;
        std::vector<int> risposte;
        QString attesa;
        // How many dialogs must be about a bill line missing from the order; a cancelled one
        // counts again when it is repeated.
        int domande_mancanti;
    };
    const caso casi[] = {
        {"not confirmed", esatte, false, {}, tre, 0},
        {"exact match left", esatte, true, {lascia_riga, lascia_riga, lascia_riga}, tre, 0},
        {"keep both missing", solo_c1, true, {mantieni, mantieni, lascia_riga}, tre, 2},
        {"delete one, keep one",
         solo_c1,
         true,
         {cancella, mantieni, lascia_riga},
         QStringLiteral("10|C1|0.5|0;30|C3|2|0"),
         2},
        {"keep all", solo_c1, true, {mantieni_tutti, lascia_riga}, tre, 1},
        {"delete all", solo_c1, true, {cancella_tutti, lascia_riga}, QStringLiteral("10|C1|0.5|0"), 1},
        {"cancelled asks again",
         solo_c1,
         true,
         {annullata, cancella, mantieni, lascia_riga},
         QStringLiteral("10|C1|0.5|0;30|C3|2|0"),
         3},
        // Hand-added rows take the bill's highest sequence plus their own.
        {"hand-added, nothing missing",
         esatte + QStringLiteral(", ('C9', 0, 40, 30)"),
         true,
         {lascia_riga, lascia_riga, lascia_riga},
         tre + QStringLiteral(";70|C9|3|0"),
         0},
        {"hand-added, highest line deleted",
         QStringLiteral("('C9', 0, 40, 30)"),
         true,
         {cancella_tutti},
         QStringLiteral("70|C9|3|0"),
         1},
        {"bill unit multiplies and divides",
         QStringLiteral("('KM', 0, 50, 20), ('KD', 0, 60, 20)"),
         true,
         {mantieni_tutti},
         tre + QStringLiteral(";80|KM|1|0;90|KD|4|0"),
         1},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Bill, rows and texts start afresh for each case, since the command rewrites the bill and
        // the next case expects the three lines again.
        esegui_ditta(QStringLiteral("delete from dsb"));
        esegui_ditta(QStringLiteral("delete from opr"));
        testi.clear();
        tre_righe_distinta();
        componenti(c.righe);
        aggiorna(c.risposte, c.conferma);
        EXPECT_EQ(letta(), c.attesa);
        const qsizetype mancanti = std::count_if(testi.begin(), testi.end(), [](const QString& t) {
            return t.contains(QStringLiteral("è presente in distinta base e non\r\nnell'ordine di produzione"));
        });
        EXPECT_EQ(mancanti, c.domande_mancanti);
        // As many dialogs as answers: hand-added rows are appended without a question, and "keep
        // all" or "delete all" silences the remaining missing lines.
        EXPECT_EQ(testi.size(), qsizetype(c.risposte.size()));
    }
}

TEST_F(DbAggiornaDistinta, TheQuestionsNameTheLine)
{
    tre_righe_distinta();
    componenti(QStringLiteral("('C1', 10, 10, 5)"));
    // C2 at 20 is the first missing line: cancelled, then asked again and answered for C3 as well.
    // Only C1, which both sides have, is left to ask about.
    aggiorna({annullata, mantieni_tutti, lascia_riga});
    ASSERT_EQ(testi.size(), 3);
    EXPECT_EQ(testi[0], testi[1]) << "the cancelled line asked again";
    EXPECT_EQ(testi[0],
              QStringLiteral("l'articolo\r\nsequenza: 20\r\nC2\r\ndado\r\n\r\nè presente in distinta base e "
                             "non\r\nnell'ordine di produzione\r\n\r\nsequenza: 20\r\n"));
    EXPECT_EQ(testi[2],
              QStringLiteral("l'articolo\r\nsequenza: 10\r\nC1\r\nvite zincata\r\n\r\nè già presente in "
                             "distinta base\r\n\r\nsequenza: 10\r\n"));
}

TEST_F(DbAggiornaDistinta, AReplacedLineKeepsItsOwnValues)
{
    esegui_ditta(QStringLiteral(
        "insert into dsb (art_codice_padre, art_codice_figlio, sequenza, quantita, data_inizio, data_fine, "
        "descrizione, prezzo, tma_codice, formula, fas_codice, cla_sequenza) values ('A1', 'C1', 10, 0.5, "
        "'2020-01-01', '2024-12-31', 'vite lunga', 1.5, 'MP', 'X*2', 'TAG', 10)"));
    // The id is kept to tell a deleted and appended line from one updated in place, as their other
    // values could look the same.
    const QString prima = valore_ditta(QStringLiteral("select id from dsb"));
    componenti(QStringLiteral("('C1', 10, 10, 7)"));
    // The note differs from the line's own description, to show that a replaced line keeps "vite
    // lunga" and doesn't take the row's note.
    esegui_ditta(QStringLiteral("update opr set note = 'nota della riga'"));
    aggiorna({aggiorna_riga});
    // Only the quantity (7 / 10 = 0.7), the end date and the replaced sequence change; price,
    // deposit, formula and phase are carried over from the old line.
    EXPECT_EQ(valore_ditta(QStringLiteral(
                  "select concat_ws('|', sequenza, quantita + 0e0, data_fine, descrizione, prezzo + 0e0, tma_codice, "
                  "formula, fas_codice, cla_sequenza, sequenza_dsb) from dsb")),
              QStringLiteral("10|0.7|2999-12-31|vite lunga|1.5|MP|X*2|TAG|10|10"));
    EXPECT_NE(valore_ditta(QStringLiteral("select id from dsb")), prima) << "deleted and appended, not updated";

    // A line of its own takes the row's note as description.
    componenti(QStringLiteral("('C9', 0, 5, 10)"));
    esegui_ditta(QStringLiteral("update opr set note = 'a mano' where art_codice = 'C9'"));
    // Only C1 is asked about; C9 has no bill sequence, so it is appended without a question at 10
    // + 5 = 15.
    aggiorna({lascia_riga});
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat_ws('|', sequenza, descrizione, data_fine, prezzo + 0e0) from "
                                          "dsb where art_codice_figlio = 'C9'")),
              QStringLiteral("15|a mano|2999-12-31|0"));
}

TEST_F(DbAggiornaDistinta, PhasesByTheirKindAndState)
{
    // TAG per piece; MON and EST for the whole order.
    esegui_ditta(QStringLiteral(
        "insert into cla (art_codice, sequenza, fas_codice, quantita, operatore, gg_anticipo) values ('A1', 10, 'TAG', "
        "9, '/', 3), ('A1', 20, 'MON', 1, '*', 0), ('A1', 40, 'MON', 1, '*', 0), ('A1', 50, 'EST', 1, '*', 0)"));
    // Planned and actual values differ on phase 20 (30, 1, 2 against 45, 3, 4), so the cycle shows
    // which set was used. Phase 50 has a supplier, which makes it subcontracted.
    esegui_ditta(
        QStringLiteral("insert into opc (progressivo, sequenza, fas_codice, frn_codice, quantita, quantita_consuntivo, "
                       "quantita_attrezzaggio, quantita_fine_attrezzaggio, quantita_attrezzaggio_consuntivo, "
                       "quantita_fine_attrezzaggio_consuntivo, situazione, note) values "
                       "(1, '10', 'TAG', '', 50, 50, 0, 0, 0, 0, 'inserita', ''), "
                       "(1, '20', 'MON', '', 30, 45, 1, 2, 3, 4, 'completata', 'a mano'), "
                       "(1, '30', 'TAG', '', 50, 0, 0, 0, 0, 0, 'inserita', ''), "
                       "(1, '50', 'EST', 'F1', 8, 8, 1, 1, 0, 0, 'inserita', '')"));
    // Missing MON at 40: deleted. TAG 10 (a divisor row) updated; MON 20
    // completed, with its actual values; TAG 30 new; EST 50 subcontracted.
    aggiorna({cancella, aggiorna_riga, aggiorna_riga, 2, aggiorna_riga});
    // TAG at 10 takes 50 / 10 = 5 a piece, stored under '/' as 1 / 5 = 0.2, and keeps its 3 days
    // of advance. The new TAG at 30 stores the same 5 under '*'. The subcontracted phase ends at 1
    // with no set-up times instead of the order's 8, 1 and 1.
    EXPECT_EQ(ciclo(), QStringLiteral("10|TAG|0.2|0|0|/|3;20|MON|45|3|4|*|0;30|TAG|5|0|0|*|0;50|EST|1|0|0|*|0"));
    ASSERT_EQ(testi.size(), 5);
    EXPECT_EQ(testi[0],
              QStringLiteral("la fase\r\nsequenza: 40\r\nMON\r\nmontaggio\r\nè presente nel ciclo di "
                             "lavorazione\r\ne non nell'ordine di produzione\r\n\r\n"));
    EXPECT_EQ(testi[1],
              QStringLiteral("la fase\r\nsequenza: 10\r\nTAG\r\ntaglio\r\n\r\nè già presente nel ciclo di "
                             "lavorazione \r\n\r\nsequenza: 10\r\n"));
    EXPECT_EQ(testi[3],
              QStringLiteral("la fase è completata\r\nselezionare la quantità da utilizzare\r\nper "
                             "l'aggiornamento"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select note from cla where sequenza = 20")), QStringLiteral("a mano"));

    // The planned values on the other answer.
    testi.clear();
    // Phase 30 is now in the cycle, so it is asked about like the others, and 40 is gone, so no
    // question on a missing phase comes first. Answer 1 on the completed phase picks the planned
    // values.
    aggiorna({lascia_riga, aggiorna_riga, 1, lascia_riga, lascia_riga});
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat_ws('|', quantita + 0e0, quantita_attrezzaggio + 0e0, "
                                          "quantita_fine_attrezzaggio + 0e0) from cla where sequenza = 20")),
              QStringLiteral("30|1|2"));
}

TEST_F(DbAggiornaDistinta, RefusedLinesStayAsTheyWere)
{
    esegui_ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio, sequenza, quantita) values "
                                "('A1', 'K0', 10, 9), ('A1', 'C1', 20, 0.5)"));
    componenti(QStringLiteral("('K0', 10, 10, 5), ('C1', 20, 20, 3)"));
    esegui_ditta(QStringLiteral("insert into cla (art_codice, sequenza, fas_codice, quantita, operatore) values "
                                "('A1', 10, 'TAG', 4, '/')"));
    esegui_ditta(QStringLiteral("insert into opc (progressivo, sequenza, fas_codice, quantita, situazione) values "
                                "(1, '10', 'TAG', 0, 'inserita')"));
    // The append of C1 fails inside its transaction.
    esegui_ditta(QStringLiteral("create trigger dsb_rifiuta before insert on dsb for each row begin if "
                                "new.art_codice_figlio = 'C1' then signal sqlstate '45000' set message_text = "
                                "'riga rifiutata'; end if; end"));
    // The trigger is dropped however the test ends, so it can't refuse inserts in later tests. "If
    // exists" lets the guard run after the explicit drop further down.
    const auto togli = qScopeGuard([this] { esegui_ditta(QStringLiteral("drop trigger if exists dsb_rifiuta")); });
    // K0's row is 5 / 10 a piece, which would have to be divided by a coefficient of zero. The
    // choice is queued before the message because the refusal comes only after asking to update.
    const auto coefficiente_zero = [this] {
        scelte({aggiorna_riga});
        driver->answer_message(vcl::mrOk, QStringLiteral("coefficiente di conversione a zero per l'articolo K0"));
    };
    aggiorna_con([&] {
        coefficiente_zero();
        scelte({aggiorna_riga});
        driver->answer_message(vcl::mrNo);
        driver->answer_message(vcl::mrOk, QStringLiteral("riga rifiutata"));
    });
    // C1's old line had been deleted when its append failed, so finding it with 0.5 shows that the
    // transaction was rolled back. K0 was refused before that and keeps its 9.
    EXPECT_EQ(letta(), QStringLiteral("10|K0|9|0;20|C1|0.5|0"));
    // The error stopped the command before the phases.
    EXPECT_EQ(ciclo(), QStringLiteral("10|TAG|4|0|0|/|0"));

    // Without the failing append, the phase's zero time under a divisor.
    esegui_ditta(QStringLiteral("drop trigger dsb_rifiuta"));
    aggiorna_con([&] {
        coefficiente_zero();
        scelte({lascia_riga, aggiorna_riga});
        // Under '/' the stored value is the inverse of the time per piece, and a time of zero has
        // none, so the phase keeps its 4.
        driver->answer_message(vcl::mrOk, QStringLiteral("quantità a zero per la fase TAG"));
    });
    EXPECT_EQ(letta(), QStringLiteral("10|K0|9|0;20|C1|0.5|0"));
    EXPECT_EQ(ciclo(), QStringLiteral("10|TAG|4|0|0|/|0"));
}

} // namespace
