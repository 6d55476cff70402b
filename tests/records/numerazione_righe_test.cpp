/*
 * Tests how a new document row gets its number, first by the rules alone and then against the
 * server. The rules turn a key press into a position and the position into a number or a refusal.
 * At the store, memorizza_riga_numerata checks the number drawn earlier, replaces it if it has
 * been taken, and hands the final one to a callback that writes the row within a transaction. The
 * database tests cover rows of other users, failures, a transaction already open and two
 * connections at once.
 */
#include "numerazione_righe.h"

#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "ModuloDiProva.h"
#include "TestDatabase.h"
#include "numerazione_righe_casi.h"
#include "query_vx.h"

namespace {

using vx_test::caso_numero_riga;

// The case on the pure rules: the rows the screen holds are the stored rows,
// the append looks at those and at the other user's.
numero_riga numero_del_caso(const caso_numero_riga& c, bool& tasto_preso)
{
    posizione_riga posizione{};
    tasto_preso = posizione_da_tasto(c.tasto, c.modificatori, c.incremento, posizione);
    if (!tasto_preso)
        return {};
    QSet<int> mostrate(c.memorizzate.begin(), c.memorizzate.end());
    // Zero stands for a document without rows, where an append with step 10 gives 10. The last
    // number need not be on the step: after 27 the append gives 30.
    int ultima = 0;
    for (int r : c.memorizzate + c.altro_utente)
        ultima = std::max(ultima, r);
    // Just the rows on the screen can block an insertion. For Ctrl+Ins on 20 with step 10, the
    // middle number 15 is tried first; if mostrate holds it, 19 is taken, and if that is there too
    // the key is refused.
    return numero_nuova_riga(posizione, c.incremento, c.corrente, ultima,
                             [&mostrate](int n) { return mostrate.contains(n); });
}

TEST(NumerazioneRighe, CasesOfTheStepTheStoredRowsTheCurrentRowAndTheKey)
{
    for (const caso_numero_riga& c : vx_test::casi_numero_riga()) {
        SCOPED_TRACE(c.nome);
        bool tasto_preso = false;
        const numero_riga n = numero_del_caso(c, tasto_preso);
        // An ignored key yields no position, so there is no number or message to compare.
        if (c.ignorato) {
            EXPECT_FALSE(tasto_preso);
            continue;
        }
        ASSERT_TRUE(tasto_preso);
        EXPECT_EQ(n.numero, c.atteso);
        EXPECT_EQ(n.messaggio, c.messaggio);
        // Refusals for an occupied place also give number 0, but must not set this flag.
        EXPECT_EQ(n.oltre_limite, c.messaggio == vx_test::testo_oltre_limite());
    }
}

TEST(NumerazioneRighe, TheInsertionKeysNeedAStepOfTwoOrMore)
{
    // With step 1 there is no whole number between neighbouring rows, so inserting among them
    // makes no sense.
    EXPECT_FALSE(inserimento_tra_righe(0));
    EXPECT_FALSE(inserimento_tra_righe(1));
    EXPECT_TRUE(inserimento_tra_righe(2));
    posizione_riga p{};
    EXPECT_FALSE(posizione_da_tasto(Qt::Key_Insert, Qt::ShiftModifier, 10, p));
    EXPECT_FALSE(posizione_da_tasto(Qt::Key_Insert, Qt::ControlModifier | Qt::AltModifier, 10, p));
    EXPECT_FALSE(posizione_da_tasto(Qt::Key_Return, Qt::ControlModifier, 10, p));
    EXPECT_FALSE(posizione_da_tasto(Qt::Key_Delete, Qt::NoModifier, 10, p));
    // Appending does not depend on the step: the keypad's Enter is accepted with step 1 as well.
    ASSERT_TRUE(posizione_da_tasto(Qt::Key_Enter, Qt::NoModifier, 1, p));
    EXPECT_EQ(p, posizione_riga::accoda);
}

TEST(NumerazioneRighe, AtTheStoreATakenNumberGivesWayToTheNextAppendNumber)
{
    struct Caso {
        const char* nome;
        int proposto, incremento, ultima;
        bool preso;
        int atteso;
    };
    // A taken number is replaced by the next multiple of the step after the last row, not by one
    // near the proposal: 15 with last row 40 becomes 50, and last row 33 gives 40. From 99990 the
    // next would be 100000, above 99999, so the result is 0.
    const Caso casi[] = {
        {"free: kept", 30, 10, 20, false, 30},
        {"taken, step 10", 30, 10, 30, true, 40},
        {"taken by a row off the step", 30, 10, 33, true, 40},
        {"an inserted row's number taken", 15, 10, 40, true, 50},
        {"step 1", 4, 1, 4, true, 5},
        {"taken at the limit", 99990, 10, 99990, true, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const numero_riga n = numero_al_salvataggio(c.proposto, c.incremento, c.ultima, c.preso);
        EXPECT_EQ(n.numero, c.atteso);
        EXPECT_EQ(n.oltre_limite, c.atteso == 0);
    }
    EXPECT_EQ(avviso_numero_cambiato(30, 40),
              QStringLiteral("il numero riga 30 è stato assegnato nel frattempo da un altro utente\r"
                             "la riga è memorizzata con il numero 40"));
}

// ---- The store against the server ----

class DbNumerazioneRighe : public vx_test::DbTest {
protected:
    // Document 7, with its header in nrt, its rows in nrr and a step of 10.
    const documento_righe documento{QStringLiteral("nrt"), QStringLiteral("nrr"), 7, 10};

    void SetUp() override
    {
        vx_test::DbTest::SetUp();
        connessione = nuova_connessione();
        connessione->ExecSQL(QStringLiteral("create table nrt (progressivo int not null primary key)"));
        // No unique key covers progressivo and riga, so the server would accept the same number
        // twice. Distinct numbers therefore rest on the locking and checking done by
        // memorizza_riga_numerata.
        connessione->ExecSQL(QStringLiteral("create table nrr (id int auto_increment primary key, progressivo int "
                                            "not null, riga int not null, utente varchar(10))"));
        connessione->ExecSQL(QStringLiteral("insert into nrt values (7), (8)"));
    }

    // The caller owns the connection. The test with two users needs a separate one for each
    // thread, as transactions and locks belong to a connection.
    std::unique_ptr<TMyConnection_vx> nuova_connessione() const
    {
        auto c = std::make_unique<TMyConnection_vx>();
        vx_test::collega_al_server_di_prova(c.get(), names().ditta);
        c->Connect();
        return c;
    }
    static void inserisci(TMyConnection* c, int progressivo, int riga, const QString& utente)
    {
        c->ExecSQL(QStringLiteral("insert into nrr (progressivo, riga, utente) values (:p, :r, :u)"),
                   {progressivo, riga, utente});
    }
    // "riga utente" of the document's rows, by number.
    QStringList righe(int progressivo) const
    {
        TMyQuery_vx q;
        q.set_Connection(connessione.get());
        // Ordering by id after riga would show two rows with the same number side by side.
        q.SQL().set_Text(QStringLiteral("select riga, utente from nrr where progressivo = :p order by riga, id"));
        q.Params().Items(0)->set_Value(progressivo);
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next())
            r << q.Fields(0)->AsString() + u' ' + q.Fields(1)->AsString();
        return r;
    }

    std::unique_ptr<TMyConnection_vx> connessione;
};

TEST_F(DbNumerazioneRighe, AFreeNumberIsStoredAsDrawnAndATakenOneTakesTheNextAfterTheStoredRows)
{
    inserisci(connessione.get(), 7, 10, QStringLiteral("MARIO"));
    // Number 20 of document 8 must not count as taken for document 7.
    inserisci(connessione.get(), 8, 20, QStringLiteral("MARIO"));
    // The callback receives the number finally assigned, which may differ from the proposed one.
    // utente is copied because the inner function outlives this call.
    auto scrivi = [this](const QString& utente) {
        return [this, utente](int n) { inserisci(connessione.get(), 7, n, utente); };
    };
    EXPECT_EQ(memorizza_riga_numerata(connessione.get(), documento, 20, scrivi(QStringLiteral("A"))).numero, 20);
    // Another user stored 30 and 35 after this screen drew 30.
    inserisci(connessione.get(), 7, 30, QStringLiteral("LUCIA"));
    // The last row is now 35, so the taken 30 becomes 40, the next multiple of 10.
    inserisci(connessione.get(), 7, 35, QStringLiteral("LUCIA"));
    EXPECT_EQ(memorizza_riga_numerata(connessione.get(), documento, 30, scrivi(QStringLiteral("B"))).numero, 40);
    EXPECT_EQ(righe(7), (QStringList{"10 MARIO", "20 A", "30 LUCIA", "35 LUCIA", "40 B"}));
    EXPECT_EQ(righe(8), QStringList{"20 MARIO"});
    EXPECT_FALSE(connessione->InTransaction());
}

TEST_F(DbNumerazioneRighe, OverTheLimitOrOnAFailedWriteNothingIsStoredAndTheTransactionIsUndone)
{
    inserisci(connessione.get(), 7, 99990, QStringLiteral("LUCIA"));
    bool scritta = false;
    // The proposed 99990 is taken and its successor would pass the limit, so the callback must not
    // run at all.
    const numero_riga n = memorizza_riga_numerata(connessione.get(), documento, 99990,
                                                  [&scritta](int) { scritta = true; });
    EXPECT_TRUE(n.rifiutato());
    EXPECT_TRUE(n.oltre_limite);
    EXPECT_FALSE(scritta);
    EXPECT_FALSE(connessione->InTransaction());

    // The first insert succeeds before the second statement fails. The row with number 10 must
    // vanish with the rollback, and the exception must still reach the caller.
    EXPECT_ANY_THROW(memorizza_riga_numerata(connessione.get(), documento, 10, [this](int n) {
        inserisci(connessione.get(), 7, n, QStringLiteral("A"));
        connessione->ExecSQL(QStringLiteral("insert into tabella_che_non_esiste values (1)"));
    }));
    EXPECT_FALSE(connessione->InTransaction());
    EXPECT_EQ(righe(7), QStringList{"99990 LUCIA"});

    // Table names go into the SQL text, so one holding more than a name must throw; nrr is read
    // afterwards to show it still exists.
    const documento_righe strano{QStringLiteral("nrt; drop table nrr"), QStringLiteral("nrr"), 7, 10};
    EXPECT_ANY_THROW(memorizza_riga_numerata(connessione.get(), strano, 10, [](int) {}));
    EXPECT_EQ(righe(7), QStringList{"99990 LUCIA"});
}

TEST_F(DbNumerazioneRighe, AnOpenTransactionOfTheCallerIsUsedAndLeftToIt)
{
    connessione->StartTransaction();
    memorizza_riga_numerata(connessione.get(), documento, 10,
                            [this](int n) { inserisci(connessione.get(), 7, n, QStringLiteral("A")); });
    EXPECT_TRUE(connessione->InTransaction());
    // The row disappears with the caller's rollback, which proves the store did not commit on its
    // own.
    connessione->Rollback();
    EXPECT_TRUE(righe(7).isEmpty());
}

TEST_F(DbNumerazioneRighe, TwoConnectionsAppendingTheSameNumberAtTheSameMomentBothStoreWithDistinctNumbers)
{
    // Both users drew 10 from an empty document. The first to lock writes
    // and waits before its commit; the other reaches the lock meanwhile.
    std::atomic<int> bloccati{0};
    std::atomic<bool> uno_ha_scritto{false};
    // Each thread writes just its own slot, and the slots are read after both joins, so they need
    // no lock.
    int numeri[2] = {0, 0};
    QString errori[2];
    auto utente = [&](int i) {
        // An exception leaving a thread's function would end the whole program, so it is kept as
        // text and checked after the join.
        try {
            auto c = nuova_connessione();
            bloccati.fetch_add(1);
            // Both wait here until the other is connected, so that neither finishes before the
            // other begins.
            while (bloccati.load() < 2)
                std::this_thread::yield();
            numeri[i] = memorizza_riga_numerata(c.get(), documento, 10, [&, i](int n) {
                            inserisci(c.get(), 7, n, QStringLiteral("U") + QString::number(i));
                            // exchange returns the old value, so just the first writer sleeps. It
                            // does so inside the callback, with its row not yet committed; if the
                            // other could read the last row without waiting, it would see an empty
                            // document and store 10 as well.
                            if (!uno_ha_scritto.exchange(true))
                                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                        }).numero;
        } catch (const std::exception& e) {
            errori[i] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(utente, 0), b(utente, 1);
    a.join();
    b.join();
    EXPECT_TRUE(errori[0].isEmpty()) << errori[0].toStdString();
    EXPECT_TRUE(errori[1].isEmpty()) << errori[1].toStdString();
    // Either thread may come first, so the numbers are compared as a set.
    EXPECT_EQ(QSet<int>({numeri[0], numeri[1]}), (QSet<int>{10, 20}));
    const QStringList memorizzate = righe(7);
    ASSERT_EQ(memorizzate.size(), 2);
    EXPECT_TRUE(memorizzate[0].startsWith(QStringLiteral("10 U")));
    EXPECT_TRUE(memorizzate[1].startsWith(QStringLiteral("20 U")));
}

} // namespace
