/*
 * Runs units of work against a real database and checks what each way of leaving them keeps or
 * undoes, for nested levels, for a step's own transaction and for a second connection. Rows are
 * written through the connection under test and read back through the admin session, which sees
 * committed rows only, so a visible row proves a commit. Several tests also check that the
 * connection has left its transaction.
 */
#include "transazione.h"

#include "DMARC.h"
#include "DialogDriver.h"
#include "EDatabaseError.h"
#include "Exception.h"
#include "ModuloDiProva.h"
#include "transazioni_di_prova.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using vx_test::DialogDriver;

// Asked when a database error ends the work: Yes lets the error pass on, No keeps it back and the
// call returns false. The work is undone either way.
const QString kDomanda = QStringLiteral("la transazione non è stata completata correttamente");

// errore_si and errore_no do the same work; the answer given in the table of cases tells them
// apart.
enum class uscita { conferma, errore_si, errore_no, interruzione, commit_rifiutato };

class DbUnitaDiLavoro : public vx_test::DbTransazioniDitta {
protected:
    // The work of a case: one row, then the way out.
    void lavoro(uscita u)
    {
        scrivi("A");
        switch (u) {
        case uscita::errore_si:
        case uscita::errore_no: scrivi("A"); break; // the server refuses a second "A"
        // Needs no break: Abort throws EAbort, so control never reaches the next case.
        case uscita::interruzione: vcl::Abort();
        case uscita::commit_rifiutato:
            // Kept for the commit, which the server then refuses.
            arc().arcdit->DeferSQL(QStringLiteral("insert into art (codice) values ('A')"));
            break;
        case uscita::conferma: break;
        }
    }
};

TEST_F(DbUnitaDiLavoro, EveryWayOutAtTheOuterAndAtAnInnerLevel)
{
    struct caso {
        const char* nome;
        uscita u;
        int risposta;                  // 0: nothing may be asked
        std::optional<bool> risultato; // empty: the error passes on
        const char* errore;            // the class that passes on
        const char* righe;             // committed, as another session sees them
    };
    const caso casi[] = {
        {"commit", uscita::conferma, 0, true, "", "A"},
        {"error passed on", uscita::errore_si, vcl::mrYes, std::nullopt, "EDatabaseError", ""},
        {"error kept back", uscita::errore_no, vcl::mrNo, false, "", ""},
        {"silent abort", uscita::interruzione, 0, std::nullopt, "EAbort", ""},
        {"commit refused", uscita::commit_rifiutato, vcl::mrYes, std::nullopt, "EDatabaseError", ""},
        {"commit refused, kept back", uscita::commit_rifiutato, vcl::mrNo, false, "", ""},
    };
    for (const bool interno : {false, true}) {
        for (const caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (interno ? " (inner level)" : " (outer level)"));
            // The cases share one database, and a leftover "A" would make the next case's first
            // insert a duplicate.
            arc().arcdit->ExecSQL(QStringLiteral("delete from art"));
            // Stays empty when an exception leaves the call, which is how "passed on" differs from
            // a returned false.
            std::optional<bool> risultato;
            QString errore;
            DialogDriver driver;
            if (c.risposta)
                driver.answer_message(c.risposta, kDomanda);
            try {
                if (interno)
                    risultato = esegui_in_transazione([&] {
                        scrivi("B");
                        // The inner result is dropped on purpose: the outer call must still come
                        // to the same result, lose "B" as well, and ask no second question.
                        esegui_in_transazione([&] { lavoro(c.u); });
                    });
                else
                    risultato = esegui_in_transazione([&] { lavoro(c.u); });
            } catch (const vcl::EAbort&) {
                errore = QStringLiteral("EAbort");
            } catch (const EDatabaseError& e) {
                errore = QStringLiteral("EDatabaseError");
                EXPECT_TRUE(e.Message().contains(QStringLiteral("Duplicate entry"))) << e.Message().toStdString();
            } catch (const std::exception& e) {
                // An unexpected exception leaves its type name here, so the comparison below fails
                // and shows it.
                errore = QString::fromUtf8(typeid(e).name());
            }
            EXPECT_EQ(risultato, c.risultato);
            EXPECT_EQ(errore, QLatin1String(c.errore));
            EXPECT_EQ(driver.messages().size(), c.risposta ? 1 : 0);
            const QString righe = QLatin1String(c.righe);
            // Rows come back sorted by code, hence "A,B" although "B" was written first.
            EXPECT_EQ(articoli(), interno && !righe.isEmpty() ? QStringLiteral("A,B") : righe);
            EXPECT_FALSE(arc().arcdit->InTransaction());
            EXPECT_EQ(arc().livelli_transazione(), 0);
        }
    }
}

TEST_F(DbUnitaDiLavoro, AConfirmedInnerLevelIsUndoneWithTheOuterWork)
{
    // The outer work stops silently after an inner level confirmed: nothing
    // of either stays, and no transaction is left open.
    DialogDriver driver;
    EXPECT_THROW(esegui_in_transazione([&] {
                     scrivi("A");
                     transazione interno;
                     scrivi("B");
                     // Confirming an inner level returns true but commits nothing yet; the outcome
                     // stays with the outer level.
                     EXPECT_TRUE(interno.conferma());
                     vcl::Abort();
                 }),
                 vcl::EAbort);
    EXPECT_FALSE(arc().arcdit->InTransaction());
    EXPECT_EQ(articoli(), "");
}

TEST_F(DbUnitaDiLavoro, AStepsOwnTransactionOnlyInAutocommit)
{
    // In autocommit the step's own: kept on its confirm, undone without it.
    {
        auto propria = transazione::propria(arc().arcdit);
        scrivi("A");
        // Not yet visible to the other session, because the step has opened a transaction and not
        // confirmed it.
        EXPECT_EQ(articoli(), "");
        propria.conferma();
    }
    {
        auto propria = transazione::propria(arc().arcdit);
        scrivi("B");
    }
    EXPECT_EQ(articoli(), "A");
    EXPECT_FALSE(arc().arcdit->InTransaction());
    // Inside the caller's level nothing of its own: no level is added and an
    // unconfirmed step neither undoes nor fails the caller's work.
    EXPECT_TRUE(esegui_in_transazione([&] {
        {
            auto propria = transazione::propria(arc().arcdit);
            // The one level counted is the caller's; the step has added none.
            EXPECT_EQ(arc().livelli_transazione(), 1);
            scrivi("C");
        }
        EXPECT_TRUE(arc().arcdit->InTransaction());
    }));
    EXPECT_EQ(articoli(), "A,C");
}

TEST_F(DbUnitaDiLavoro, AnotherConnectionIsJoinedOrGetsATransactionOfItsOwn)
{
    TMyConnection* altra = arc().arcsor;
    altra->ExecSQL(QStringLiteral("create table if not exists tu (id int primary key)"));
    // Clears rows left by a run that ended before the table was dropped.
    altra->ExecSQL(QStringLiteral("delete from tu"));
    const auto righe = [&] {
        return admin().scalar(QStringLiteral("select count(*) from `%1`.tu").arg(names().ordinamento));
    };
    {
        transazione propria(altra);
        altra->ExecSQL(QStringLiteral("insert into tu values (1)"));
    }
    EXPECT_EQ(righe(), "0");
    {
        transazione propria(altra);
        // Uses key 1 again, which would be refused as a duplicate had the unconfirmed insert
        // survived.
        altra->ExecSQL(QStringLiteral("insert into tu values (1)"));
        EXPECT_TRUE(propria.conferma());
    }
    EXPECT_EQ(righe(), "1");
    // Joined: the caller's transaction decides.
    altra->StartTransaction();
    {
        // Finds a transaction already open, so leaving this scope unconfirmed must not roll it
        // back; the Commit below then keeps row 2.
        transazione unita(altra);
        altra->ExecSQL(QStringLiteral("insert into tu values (2)"));
    }
    EXPECT_TRUE(altra->InTransaction());
    altra->Commit();
    EXPECT_EQ(righe(), "2");
    altra->ExecSQL(QStringLiteral("drop table tu"));
}

} // namespace
