/*
 * Drives the module's nested transactions on a test company database. inizia_transazione() opens
 * the transaction or adds a level, conferma_transazione() commits only at the outermost level, and
 * annulla_transazione() closes every routine, after a confirm as well as after a failure. scrivi()
 * adds a row through the module and articoli() lists the rows already committed, so comparing the
 * two shows what is still pending. A failure at an inner level dooms the whole nest, and
 * errore_transazione() puts its question through a dialog that DialogDriver answers.
 */
#include "DMARC.h"

#include "DialogDriver.h"
#include "EDatabaseError.h"
#include "Exception.h"
#include "ModuloDiProva.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "deadlock_di_prova.h"
#include "transazioni_di_prova.h"

namespace {

using vx_test::DialogDriver;

const QString kTesto = QStringLiteral("transazione non eseguita");

using DbTransazioni = vx_test::DbTransazioniDitta;

TEST_F(DbTransazioni, OneLevelCommitsOrRollsBackAsItAlwaysDid)
{
    arc().inizia_transazione(QString());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    scrivi("A");
    // The row is written but not committed, so it must not appear in the list yet.
    EXPECT_EQ(articoli(), "");
    arc().conferma_transazione(kTesto);
    // After a successful confirm this call must not undo the row; it is the closing step after
    // which the arrow cursor is back.
    arc().annulla_transazione();
    EXPECT_EQ(articoli(), "A");
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);

    arc().inizia_transazione(QStringLiteral("no"));
    scrivi("B");
    arc().annulla_transazione();
    EXPECT_EQ(articoli(), "A");
    EXPECT_FALSE(arc().arcdit->InTransaction());

    // Nothing open: confirm and roll back do nothing.
    arc().conferma_transazione(kTesto);
    arc().annulla_transazione();
}

TEST_F(DbTransazioni, ANestedConfirmCommitsNothingBeforeTheOutermost)
{
    arc().inizia_transazione(QString());
    scrivi("A");
    arc().inizia_transazione(QString());
    EXPECT_EQ(arc().livelli_transazione(), 2);
    scrivi("B");
    // At level 2 the confirm must not commit, and the closing call after it must not roll back: A
    // and B both stay pending for the outer routine.
    arc().conferma_transazione(kTesto);
    arc().annulla_transazione(); // the inner routine's closing call
    EXPECT_EQ(articoli(), "");
    EXPECT_TRUE(arc().arcdit->InTransaction());
    scrivi("C");
    arc().conferma_transazione(kTesto);
    arc().annulla_transazione();
    EXPECT_EQ(articoli(), "A,B,C");
    EXPECT_EQ(arc().livelli_transazione(), 0);
}

TEST_F(DbTransazioni, AnInnerFailureLeavesNoRowOfTheOuterWork)
{
    // The inner routine may report its error first or just roll back; the outcome for the outer
    // one must be the same.
    for (const bool con_errore : {true, false}) {
        SCOPED_TRACE(con_errore ? "errore_transazione" : "annulla_transazione");
        DialogDriver driver; // nothing may be asked inside
        arc().inizia_transazione(QString());
        scrivi("A");
        arc().inizia_transazione(QString());
        scrivi("B");
        if (con_errore) {
            EXPECT_TRUE(arc().errore_transazione(QStringLiteral("Duplicate entry")));
        }
        arc().annulla_transazione();
        // The outer routine goes on: its writes cannot commit on their own.
        scrivi("C");
        EXPECT_EQ(articoli(), "");
        try {
            // Committing here would store C without A and B, so the confirm has to throw the
            // caller's text instead.
            arc().conferma_transazione(kTesto);
            ADD_FAILURE() << "the outermost confirm did not fail";
        } catch (const vcl::Exception& e) {
            EXPECT_EQ(e.Message(), kTesto);
        }
        arc().annulla_transazione();
        EXPECT_EQ(articoli(), "");
        EXPECT_FALSE(arc().arcdit->InTransaction());
        EXPECT_EQ(arc().livelli_transazione(), 0);
    }
}

TEST_F(DbTransazioni, ARollbackElsewhereOrALostConnectionEndsTheNesting)
{
    arc().inizia_transazione(QString());
    arc().inizia_transazione(QString());
    // This rollback goes straight to the connection and bypasses the level count. The next start
    // must notice that no transaction is open and count from 1, not carry on to 3.
    arc().arcdit->Rollback(); // as the root form does before a launch
    arc().inizia_transazione(QString());
    EXPECT_EQ(arc().livelli_transazione(), 1);
    scrivi("A");
    arc().conferma_transazione(kTesto);
    EXPECT_EQ(articoli(), "A");

    arc().inizia_transazione(QString());
    arc().inizia_transazione(QString());
    TMyQuery_vx sessione;
    sessione.set_Connection(arc().arcdit);
    sessione.SQL().set_Text(QStringLiteral("select connection_id() id"));
    sessione.Open();
    // The id was read through the module's own connection, so the administrator ends exactly that
    // session, and the server discards its open transaction with it.
    admin().exec(QStringLiteral("kill ") + sessione.Fields(0)->AsString());
    EXPECT_THROW(scrivi("X"), EDatabaseError);
    // Starting again must work on the lost connection and must forget the two levels that died
    // with it.
    arc().inizia_transazione(QString());
    EXPECT_EQ(arc().livelli_transazione(), 1);
    scrivi("B");
    arc().conferma_transazione(kTesto);
    EXPECT_EQ(articoli(), "A,B");
}

TEST_F(DbTransazioni, TheQuestionFollowsTheMessageAndComesOnlyWithAnOpenTransaction)
{
    // The word deadlock is recognised in any mix of cases and at any place in the message; any
    // other message gets the general question.
    const struct {
        const char* messaggio;
        const char* domanda;
    } casi[] = {
        {"Deadlock found when trying to get lock", "si è verificato un deadlock\r\n"},
        {"DEADLOCK", "si è verificato un deadlock\r\n"},
        {"a deadLock here", "si è verificato un deadlock\r\n"},
        {"Duplicate entry 'A'", "la transazione non è stata completata correttamente\r\n"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.messaggio);
        arc().inizia_transazione(QString());
        scrivi("A");
        DialogDriver driver;
        driver.answer_message(vcl::mrYes, QString::fromUtf8(c.domanda));
        EXPECT_TRUE(arc().errore_transazione(QString::fromUtf8(c.messaggio)));
        EXPECT_FALSE(arc().arcdit->InTransaction());
        // The rollback is already done at this point, but the wait cursor stays until the
        // routine's closing call.
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        arc().annulla_transazione();
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    }
    EXPECT_EQ(articoli(), "");
    DialogDriver driver;
    // With no transaction open the answer is false, and the driver's empty list confirms that
    // nobody was asked.
    EXPECT_FALSE(arc().errore_transazione(QStringLiteral("deadlock")));
    EXPECT_TRUE(driver.messages().isEmpty());
}

TEST_F(DbTransazioni, AProvokedDeadlockGetsTheDeadlockTextAndRollsBack)
{
    vx_test::deadlock_di_prova deadlock(admin(), names().ditta);

    arc().inizia_transazione(QString());
    scrivi("A");
    // A deadlock needs both sides to hold a row that the other wants, so this transaction takes
    // row 1 now and asks for row 2 only after the wait below.
    arc().arcdit->ExecSQL(QStringLiteral("update dl set v = 2 where id = 1"));
    deadlock.attendi_riga_1();
    DialogDriver driver;
    driver.answer_message(vcl::mrNo, QStringLiteral("si è verificato un deadlock\r\n(stesso record"));
    try {
        // The confirm stands in the same try block, so an error raised there is handled like one
        // raised by the update.
        arc().arcdit->ExecSQL(QStringLiteral("update dl set v = 2 where id = 2"));
        arc().conferma_transazione(kTesto);
        ADD_FAILURE() << "no deadlock";
    } catch (const vcl::Exception& e) {
        // The question was answered with No, so the result is false, yet the transaction must be
        // rolled back all the same.
        EXPECT_FALSE(arc().errore_transazione(e.Message()));
    }
    arc().annulla_transazione();
    deadlock.fine();
    EXPECT_EQ(articoli(), "");
    // Both updates set v to 2, so a count of zero shows that the first one, which had succeeded,
    // was undone too.
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from `%1`.dl where v = 2").arg(names().ditta)), "0");
    EXPECT_FALSE(arc().arcdit->InTransaction());
}

} // namespace
