// Record notes: the sticky note of one record, its notice settings, and the
// note that pops up when a validated code names a record with a due note.
#include "QVPOSTIT.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "QVPOSTIT01.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "ZZTRIGGER_GENERATI.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "schermate_di_prova.h"

namespace {

// Works on table pit, where a note belongs to a record by table name and id. Tests open the note
// with mostra_nota, act through the keyboard, and check the stored row with plain queries.
class DbRecordNotes : public vx_test::DbSchermataDati {
protected:
    void SetUp() override
    {
        // The base class goes first, because the trigger statements need the company connection it
        // sets up.
        DbSchermataDati::SetUp();
        // The audit stamps come from the triggers the upgrade tool writes.
        for (const QStringList& testo :
             {testo_trigger_bi(QStringLiteral("pit")), testo_trigger_bu(QStringLiteral("pit"))}) {
            QString sql = testo.join(u'\n');
            // The lines are sent as one statement, without the last character of the joined text.
            sql.chop(1);
            esegui_ditta(sql);
        }
    }

    // Shows the note of record `id` of `nome`; `azione` works in it.
    void mostra_nota(const QString& nome, int id, const std::function<void(TPOSTIT*)>& azione)
    {
        auto n = vcl::create_scoped_form<TPOSTIT>(nullptr);
        // Table name and id must be set before the form is shown, since they pick the note it
        // loads.
        n->nome = nome;
        n->id = id;
        vx_test::esegui_modale(*driver, n.get(), [&] {
            // Focus is set inside the modal loop, so the action's keys start in the text of the
            // note.
            n->v_note->setFocus();
            azione(n.get());
        });
    }
    // Gives the first column of the first row. No row at all gives an empty string, the same as an
    // empty value, so tests that care about existence count the rows.
    QString valore_ditta(const QString& sql)
    {
        auto q = db::query(m->arcdit, sql);
        q->Open();
        return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
    }
    QString righe() { return valore_ditta(QStringLiteral("select count(*) from pit")); }
    void nota(const QString& tabella, int id, const QString& testo, const QString& utente = QString(),
              const QVariant& inizio = QVariant(), const QVariant& fine = QVariant())
    {
        // Writes the row without the form. A note without user is meant for everybody, and a date
        // left out leaves that side of the period open.
        esegui_ditta(QStringLiteral("insert into pit (tabella, id_archivio, note, utn_codice, data_inizio, data_fine) "
                                    "values (:t, :i, :n, :u, :di, :df)"),
                     {tabella, id, testo, utente, inizio, fine});
    }
};

TEST_F(DbRecordNotes, ARecordWithoutNoteShowsEmptyLabelsAndEscLeavesNoRow)
{
    mostra_nota(QStringLiteral("cli"), 7, [](TPOSTIT* n) {
        EXPECT_TRUE(n->v_inserito->Caption().isEmpty());
        EXPECT_TRUE(n->v_modificato->Caption().isEmpty());
        EXPECT_TRUE(n->v_note->Text().isEmpty());
        EXPECT_EQ(n->Caption(), QStringLiteral("Note relative al record in gestione dell'archivio [cli]"));
        // Text is typed before Esc so that the row count of 0 shows an abandoned note, not merely
        // an untouched one.
        QTest::keyClicks(n->v_note, QStringLiteral("da buttare"));
        QTest::keyClick(n->v_note, Qt::Key_Escape);
    });
    EXPECT_EQ(righe(), QStringLiteral("0"));
}

TEST_F(DbRecordNotes, F9StoresTheNoteAndTheNextShowTellsWhoAndWhenAlsoForAnotherCase)
{
    mostra_nota(QStringLiteral("Cli"), 7, [](TPOSTIT* n) {
        QTest::keyClicks(n->v_note, QStringLiteral("chiamare prima"));
        QTest::keyClick(n->v_note, Qt::Key_F9);
    });
    // The table name is stored as it was given, "Cli". The next show asks for "CLI" and must find
    // the same row, so the search ignores case while the stored text keeps it.
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat(tabella, '/', id_archivio, '/', note) from pit")),
              QStringLiteral("Cli/7/chiamare prima"));

    // The user is read back from the row the trigger stamped, so the test does not depend on which
    // account it runs under.
    const QString utente = valore_ditta(QStringLiteral("select utente_creazione from pit"));
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    mostra_nota(QStringLiteral("CLI"), 7, [&](TPOSTIT* n) {
        EXPECT_EQ(n->v_note->Text(), QStringLiteral("chiamare prima"));
        // The comparison stops at "alle", because the time of day that follows cannot be known in
        // advance.
        EXPECT_TRUE(n->v_inserito->Caption().startsWith(QStringLiteral("inserito da ") + utente +
                                                        QStringLiteral("  il ") + oggi + QStringLiteral("  alle ")))
            << n->v_inserito->Caption().toStdString();
        // A note stored once and not changed since already has its last change filled in, with the
        // same user and day.
        EXPECT_TRUE(n->v_modificato->Caption().startsWith(QStringLiteral("ultima modifica eseguita da ") + utente +
                                                          QStringLiteral("  il ") + oggi));
        QTest::keyClick(n->v_note, Qt::Key_Escape);
    });
    EXPECT_EQ(righe(), QStringLiteral("1"));
}

TEST_F(DbRecordNotes, F9OnAnEmptyTextDeletesTheNoteOrStoresNothing)
{
    nota(QStringLiteral("art"), 3, QStringLiteral("vecchia"));
    mostra_nota(QStringLiteral("art"), 3, [](TPOSTIT* n) {
        // Select all and Delete remove the old text, leaving three spaces. Blanks count as empty,
        // so F9 deletes the row.
        QTest::keyClick(n->v_note, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(n->v_note, Qt::Key_Delete);
        QTest::keyClicks(n->v_note, QStringLiteral("   "));
        QTest::keyClick(n->v_note, Qt::Key_F9);
    });
    EXPECT_EQ(righe(), QStringLiteral("0"));

    // Record 4 has no row, so there is nothing to delete; a single blank must not create one
    // either.
    mostra_nota(QStringLiteral("art"), 4, [](TPOSTIT* n) {
        QTest::keyClicks(n->v_note, QStringLiteral(" "));
        QTest::keyClick(n->v_note, Qt::Key_F9);
    });
    EXPECT_EQ(righe(), QStringLiteral("0"));
}

TEST_F(DbRecordNotes, CtrlDelDeletesTheNote)
{
    nota(QStringLiteral("art"), 3, QStringLiteral("vecchia"));
    // Ctrl+Del works by itself: no F9 follows, and the row must be gone.
    mostra_nota(QStringLiteral("art"), 3,
                [](TPOSTIT* n) { QTest::keyClick(n->v_note, Qt::Key_Delete, Qt::ControlModifier); });
    EXPECT_EQ(righe(), QStringLiteral("0"));
}

TEST_F(DbRecordNotes, F5ThenEsciThenF9KeepsTheDatesAndTheUser)
{
    nota(QStringLiteral("art"), 3, QStringLiteral("scadenza"), QStringLiteral("ANNA"), QDate(2024, 1, 1),
         QDate(2030, 12, 31));
    mostra_nota(QStringLiteral("art"), 3, [this](TPOSTIT* n) {
        // F5 opens a second modal form inside the first, and keyClick does not return until that
        // form is closed. The permission and the timer must therefore be in place before the key
        // is sent.
        driver->let_run(QStringLiteral("TPOSTIT01"));
        QTimer::singleShot(0, [] {
            auto* avviso = qobject_cast<TPOSTIT01*>(QApplication::activeModalWidget());
            ASSERT_TRUE(avviso);
            EXPECT_EQ(avviso->v_dalla_data->Date(), QDate(2024, 1, 1));
            EXPECT_EQ(avviso->v_alla_data->Date(), QDate(2030, 12, 31));
            EXPECT_EQ(avviso->v_utn_codice->Text(), QStringLiteral("ANNA"));
            // This date is changed and then abandoned with Esci. The row must still start at
            // 2024-01-01 after F9, so leaving the settings discards the edit.
            avviso->v_dalla_data->set_Date(QDate(2025, 5, 5));
            QTest::mouseClick(avviso->v_esci, Qt::LeftButton);
        });
        QTest::keyClick(n->v_note, Qt::Key_F5);
        // Closing the settings returns to the note, which is still open and still has to be
        // stored.
        EXPECT_TRUE(n->isVisible());
        QTest::keyClick(n->v_note, Qt::Key_F9);
    });
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat(data_inizio, '/', data_fine, '/', utn_codice, '/', note) "
                                          "from pit")),
              QStringLiteral("2024-01-01/2030-12-31/ANNA/scadenza"));
}

TEST_F(DbRecordNotes, F5ThenConfermaThenF9StoresTheNewSettings)
{
    mostra_nota(QStringLiteral("art"), 3, [this](TPOSTIT* n) {
        QTest::keyClicks(n->v_note, QStringLiteral("nuova"));
        driver->let_run(QStringLiteral("TPOSTIT01"));
        QTimer::singleShot(0, [] {
            auto* avviso = qobject_cast<TPOSTIT01*>(QApplication::activeModalWidget());
            ASSERT_TRUE(avviso);
            EXPECT_FALSE(avviso->v_dalla_data->Date().isValid());
            // Just the end date is set; the start stays empty to cover a period open on one side.
            avviso->v_alla_data->set_Date(QDate(2031, 2, 3));
            QTest::mouseClick(avviso->v_conferma, Qt::LeftButton);
        });
        QTest::keyClick(n->v_note, Qt::Key_F5);
        QTest::keyClick(n->v_note, Qt::Key_F9);
    });
    // In MySQL concat gives NULL as soon as one part is NULL, so the missing start date is
    // replaced with a dash. The user needs no such care: it is stored as empty text, which shows
    // as the two slashes in a row.
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat(coalesce(data_inizio, '-'), '/', data_fine, '/', utn_codice, "
                                          "'/', note) from pit")),
              QStringLiteral("-/2031-02-03//nuova"));
}

TEST_F(DbRecordNotes, TheNoteIsDraggedByItsSurface)
{
    mostra_nota(QStringLiteral("art"), 3, [](TPOSTIT* n) {
        n->move(100, 100);
        const QPoint prima = n->pos();
        QWidget* superficie = n->v_legenda;
        // The grab point is turned into screen coordinates once, before anything moves. From it
        // the drag goes 40 right and 20 down, so local (5, 5) becomes (45, 25) and the window must
        // shift by exactly that.
        const QPoint presa = superficie->mapToGlobal(QPoint(5, 5));
        QMouseEvent premi(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(presa), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(superficie, &premi);
        // A move event names no button of its own; the left button is given as held, which is what
        // makes it a drag.
        QMouseEvent sposta(QEvent::MouseMove, QPointF(45, 25), QPointF(presa + QPoint(40, 20)), Qt::NoButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(superficie, &sposta);
        QMouseEvent rilascia(QEvent::MouseButtonRelease, QPointF(45, 25), QPointF(presa + QPoint(40, 20)),
                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(superficie, &rilascia);
        EXPECT_EQ(n->pos(), prima + QPoint(40, 20));
        QTest::keyClick(n->v_note, Qt::Key_Escape);
    });
}

// Adds a form that validates a customer code. Tests prepare a note for customer C1, call
// aspetta_nota if it should pop up, then valida.
class DbDueNotes : public DbRecordNotes {
protected:
    vcl::form_ptr<TANAEQU> f;
    std::unique_ptr<TMyQuery_vx> clienti;
    int id_cliente = 0;

    void SetUp() override
    {
        DbRecordNotes::SetUp();
        // Switches on the company setting that lets notes appear during validation; one test turns
        // it off again.
        imposta(QStringLiteral("dit01"), {QStringLiteral("postit_in_ricerca")}, {QStringLiteral("si")});
        esegui_ditta(QStringLiteral("insert into cli (codice) values ('C1')"));
        // The id is given by the database, so it is read back and not assumed.
        id_cliente = valore_ditta(QStringLiteral("select id from cli where codice = 'C1'")).toInt();
        f = crea();
        clienti = db::query(m->arcdit, QStringLiteral("select *\nfrom cli\nwhere codice = :codice"));
    }
    void TearDown() override
    {
        // The form is destroyed first, while the module and connection of the base class still
        // exist.
        f.reset();
        DbRecordNotes::TearDown();
    }
    void valida()
    {
        f->v_cliente->set_Text(QStringLiteral("C1"));
        // The fourth argument true asks for the full check; with false the same call is the light
        // check, which shows no note.
        f->tabella_controllo(false, clienti.get(), f->v_cliente, true, nullptr, nullptr, nullptr);
    }
    void aspetta_nota()
    {
        // Must be called before valida, because the note opens during the validation. The expected
        // name is "cli", taken from the query, even where the row was stored as "CLI". Answering
        // mrCancel leaves the note as it is.
        driver->handle_form(QStringLiteral("TPOSTIT"), [this](QWidget* w) {
            auto* n = static_cast<TPOSTIT*>(w);
            EXPECT_EQ(n->nome, QStringLiteral("cli"));
            EXPECT_EQ(n->id, id_cliente);
            return int(vcl::mrCancel);
        });
    }
};

TEST_F(DbDueNotes, AValidatedCodeShowsItsDueNote)
{
    nota(QStringLiteral("CLI"), id_cliente, QStringLiteral("per tutti"));
    // Kept to compare after the validation, which must leave the caller's query with its own text.
    const QString sql = clienti->SQL().Text();
    aspetta_nota();
    valida();
    EXPECT_EQ(clienti->FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("C1"));
    // The validation query keeps a text the server accepts.
    EXPECT_EQ(clienti->SQL().Text(), sql);

    // Both dates are today, so the first and the last day belong to the period. The note now names
    // a user as well, the one it must still appear for.
    esegui_ditta(QStringLiteral("update pit set utn_codice = 'MARIO', data_inizio = curdate(), data_fine = curdate()"));
    aspetta_nota();
    valida();
}

TEST_F(DbDueNotes, AnotherUsersOrAnExpiredOrAFutureNoteStaysHidden)
{
    const QDate oggi = QDate::currentDate();
    // No form is announced in this test, so none may open. Each note has a single reason to stay
    // hidden: first a different user, then an end yesterday, then a start tomorrow.
    nota(QStringLiteral("cli"), id_cliente, QStringLiteral("di anna"), QStringLiteral("ANNA"));
    valida();
    // The table is emptied between the cases, so an earlier note cannot influence the next one.
    esegui_ditta(QStringLiteral("delete from pit"));
    nota(QStringLiteral("cli"), id_cliente, QStringLiteral("scaduta"), QString(), QVariant(), oggi.addDays(-1));
    valida();
    esegui_ditta(QStringLiteral("delete from pit"));
    nota(QStringLiteral("cli"), id_cliente, QStringLiteral("futura"), QString(), oggi.addDays(1));
    valida();
    // Nor without the company's setting, nor on a light check.
    esegui_ditta(QStringLiteral("update pit set data_inizio = null"));
    // With the start date cleared the note has neither user nor dates and would be due. What hides
    // it now is first the false argument and then the setting "no".
    f->v_cliente->set_Text(QStringLiteral("C1"));
    f->tabella_controllo(false, clienti.get(), f->v_cliente, false, nullptr, nullptr, nullptr);
    imposta(QStringLiteral("dit01"), {QStringLiteral("postit_in_ricerca")}, {QStringLiteral("no")});
    valida();
}

TEST(MainTableOfASelect, TheFromThatClosesTheFirstSelect)
{
    // The plain case: the name after FROM, without the condition that follows.
    EXPECT_EQ(tabella_principale_select(QStringLiteral("select * from cli where codice = :c")), QStringLiteral("cli"));
    // The FROM inside the parentheses belongs to the inner select and is passed over, so the
    // result is art and not x. Capitals, a double space and the alias after the name must not
    // matter.
    EXPECT_EQ(tabella_principale_select(QStringLiteral("SELECT a, (select max(b) from x) m FROM  art a where 1")),
              QStringLiteral("art"));
    // A statement that is no select has no main table and gives an empty result, although it names
    // cli.
    EXPECT_EQ(tabella_principale_select(QStringLiteral("update cli set a = 1")), QString());
}

} // namespace
