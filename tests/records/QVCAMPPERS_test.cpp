/*
 * Opens the custom fields window on a real row and checks the SQL it builds, the controls it makes
 * and what it writes. The fixture adds columns to persone and describes them in cpt, cpr and cpd;
 * campo adds one description, and apri hands the matching rows to the window and runs a test's
 * action inside its modal loop. A trigger in the database counts the updates, and the test record
 * screen counts its after_post calls, so both can be compared after each run. Descriptions have to
 * be written before apri, which reads them once.
 */
#include "QVCAMPPERS.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "QVGESARC.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzToolButton.h"
#include "griglie_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// The record screen: it counts its after_post and reads what the UPDATE wrote.
class TGESPROVACAMPI : public TGESARC {
    Q_OBJECT
public:
    using TGESARC::TGESARC;
    int dopo_post = 0;
    QString scritto;
    // Optional: when a test sets it, after_post runs it at that very moment, so scritto shows what
    // was already in the database then and not what came later.
    std::function<QString()> leggi;
    void imposta_archivio() override
    {
        TGESARC::imposta_archivio();
        // Replaces the query of the base class with one on the test table; its :codice has to be
        // given a value before the query is opened.
        tabella->SQL().set_Text(QStringLiteral("select * from persone where codice = :codice"));
    }
    void after_post() override
    {
        ++dopo_post;
        if (leggi)
            scritto = leggi();
    }
};

class DbCampiPersonalizzati : public vx_test::DbGriglie {
protected:
    // The window gets a raw pointer to this query, so it is kept in the fixture, where it outlives
    // the window, until the next apri or TearDown replaces it.
    std::unique_ptr<TMyQuery_vx> definizioni;
    vcl::form_ptr<TGESPROVACAMPI> archivio;

    void SetUp() override
    {
        DbGriglie::SetUp();
        persone({"A1|Anna|Roma|12.5|2023-05-04"});
        // The defaults fill the existing row A1 at once with 'prima', 3.5, 7 and 'C1', while
        // scadenza and commento start as NULL. Together the columns cover text, decimal, integer,
        // linked code, date and memo.
        esegui_ditta(QStringLiteral("alter table persone add note_extra varchar(30) default 'prima', add quota "
                                    "decimal(10,2) default 3.5, add intero int default 7, add cli_codice varchar(20) "
                                    "default 'C1', add scadenza date, add commento text"));
        esegui_ditta(QStringLiteral("insert into cli (codice, descrizione1) values ('C1', 'Cliente uno')"));
        esegui_ditta(QStringLiteral("create table conta (n int)"));
        esegui_ditta(QStringLiteral("insert into conta values (0)"));
        // Counting inside the server catches each updated row whichever query did it, and does not
        // rely on the window's own account.
        esegui_ditta(QStringLiteral("create trigger persone_conta before update on persone for each row "
                                    "update conta set n = n + 1"));
        m->arc->ExecSQL(QStringLiteral("insert into cpt (progressivo, prg_codice) values (1, 'GESPROVACAMPI')"));
        m->arc->ExecSQL(QStringLiteral("insert into cpr (progressivo, riga, tabella, tipo_tabella) values "
                                       "(1, 1, 'persone', 'testata'), (1, 2, 'altro', 'righe')"));
        // The form is created after the definition rows because its creation already queries those
        // tables, as the last test shows.
        archivio = vcl::scoped(vcl::create_form<TGESPROVACAMPI>(nullptr));
        archivio->set_Caption(QStringLiteral("persone"));
    }
    void TearDown() override
    {
        // The form and the query use the connections of the base class, so both go before the base
        // is torn down.
        archivio.reset();
        definizioni.reset();
        DbGriglie::TearDown();
    }
    // One field: sequence, column, heading, decimals, linked table.
    void campo(int sequenza, const QString& colonna, const QString& intestazione, int decimali = 0,
               const QString& collegata = QString())
    {
        // The column name goes into descrizione_campo, and the heading is kept apart from it. A
        // linked table brings the customer's lookup, program, key and description column along;
        // without one these are empty strings, not NULL.
        m->arc->ExecSQL(
            QStringLiteral("insert into cpd (progressivo, riga, sequenza, descrizione_campo, "
                           "intestazione_campo, cifre_decimali, tabella_collegata, "
                           "lookup_tabella_collegata, prg_codice_collegato, campo_codice_tabella_collegata, "
                           "campo_descrizione_tabella_collegata) values (1, 1, :s, :c, :i, :d, :t, :l, :p, "
                           ":k, :x)"),
            {sequenza, colonna, intestazione, decimali, collegata, collegata.isEmpty() ? "" : "cli",
             collegata.isEmpty() ? "" : "GESCLI", collegata.isEmpty() ? "" : "codice",
             collegata.isEmpty() ? "" : "descrizione1"});
    }
    // Six fields give two text controls (note_extra and cli_codice), two numbers, one date and one
    // memo, which are the counts checked in the first test.
    void campi_standard()
    {
        campo(1, "note_extra", "Note");
        campo(2, "quota", "Quota", 2);
        campo(3, "intero", "Intero");
        campo(4, "cli_codice", "Cliente", 0, "cli");
        campo(5, "scadenza", "Scadenza");
        campo(6, "commento", "Commento");
    }
    // The window as the record screen base opens it; `azione` drives it.
    // `messaggio`, when given, is the message the window is expected to show.
    void apri(const std::function<void(TCAMPPERS*)>& azione, const QString& messaggio = QString())
    {
        // The order by sequenza matters: it fixes the order of the columns in the SQL and the
        // index of each control, on which the tests rely.
        definizioni = db::query(
            m->arc,
            QStringLiteral("select cpr.tabella, cpd.* from cpt inner join cpr on cpr.progressivo = "
                           "cpt.progressivo inner join cpd on cpd.progressivo = cpt.progressivo and cpd.riga = "
                           "cpr.riga where cpt.prg_codice = :prg_codice and cpr.tipo_tabella = :tipo_tabella "
                           "order by cpd.sequenza"));
        definizioni->ParamByName(QStringLiteral("prg_codice"))->set_AsString(QStringLiteral("GESPROVACAMPI"));
        definizioni->ParamByName(QStringLiteral("tipo_tabella"))->set_AsString(QStringLiteral("testata"));
        definizioni->Open();
        auto w = vcl::create_scoped_form<TCAMPPERS>(archivio.get());
        w->form_chiamante = archivio.get();
        w->query_campi_personalizzati = definizioni.get();
        // The window finds its row by the numeric id, not by the code 'A1'; this and the two
        // pointers above have to be set before ShowModal.
        w->codice_tabella = valore_ditta(QStringLiteral("select id from persone where codice = 'A1'")).toInt();
        driver->let_run(QStringLiteral("TCAMPPERS"));
        // The answer is prepared before the window opens, since a message shown inside ShowModal
        // would otherwise wait for a user.
        if (!messaggio.isEmpty())
            driver->answer_message(vcl::mrOk, messaggio);
        // ShowModal blocks, so the action is queued beforehand and runs once the modal loop turns.
        // Giving the window as context drops the call if the window is destroyed first.
        QTimer::singleShot(0, w.get(), [f = w.get(), azione] {
            azione(f);
            // Confirming or pressing Esc may have closed the window already; when it is still
            // open, closing it lets ShowModal return and the test go on.
            if (f->isVisible())
                f->Close();
        });
        w->ShowModal();
    }
    // The count runs through the whole test and is not reset between two calls of apri.
    int aggiornamenti() { return valore_ditta(QStringLiteral("select n from conta")).toInt(); }
};

TEST_F(DbCampiPersonalizzati, OpeningBuildsTheQueriesAndOneControlPerField)
{
    campi_standard();
    apri([this](TCAMPPERS* w) {
        EXPECT_EQ(w->Caption(), QStringLiteral("campi personalizzati persone"));
        // The exact text is compared, line ends included: each column stands on a line of its own
        // with the comma on the line between.
        EXPECT_EQ(
            w->query->SQL().Text(),
            QStringLiteral("select \r\nnote_extra\r\n,\r\nquota\r\n,\r\nintero\r\n,\r\ncli_codice\r\n,\r\nscadenza"
                           "\r\n,\r\ncommento\r\nfrom persone\r\nwhere id = :id\r\n"));
        // Each parameter bears the name of its column, and :id limits the update to the one row.
        EXPECT_EQ(w->query_update->SQL().Text(),
                  QStringLiteral("update persone set \r\nnote_extra=:note_extra\r\n,\r\nquota=:quota\r\n,\r\n"
                                 "intero=:intero\r\n,\r\ncli_codice=:cli_codice\r\n,\r\nscadenza=:scadenza\r\n,\r\n"
                                 "commento=:commento\r\nwhere id = :id\r\n"));
        EXPECT_EQ(w->campo_titolo.size(), 6u);
        EXPECT_EQ(w->campo_alfa.size(), 2u);
        EXPECT_EQ(w->campo_numero.size(), 2u);
        EXPECT_EQ(w->campo_data.size(), 1u);
        EXPECT_EQ(w->campo_memo.size(), 1u);
        // The format follows the decimals of the description: 2 gives "0.00" for quota, and 0
        // gives "0" for intero.
        EXPECT_EQ(w->campo_numero[0]->DisplayFormat(), QStringLiteral("0.00"));
        EXPECT_EQ(w->campo_numero[0]->decimalplaces(), 2);
        EXPECT_EQ(w->campo_numero[1]->DisplayFormat(), QStringLiteral("0"));
        EXPECT_EQ(w->campo_alfa[0]->toolTip(), QStringLiteral("Note"));
        EXPECT_FALSE(w->tool_ctrl_f2->isEnabled());
        EXPECT_EQ(w->parte_attiva, QStringLiteral("pannello_campi"));

        // The linked customer: its own line, the description beside it.
        trzdbedit_vx* cliente = w->campo_alfa[1];
        EXPECT_EQ(cliente->property("lookcolltable").toString(), QStringLiteral("cli"));
        EXPECT_EQ(cliente->property("lookcolldatabase").toString(), QStringLiteral("arc.arcdit"));
        EXPECT_EQ(cliente->property("lookcollprogram").toString(), QStringLiteral("GESCLI"));
        EXPECT_EQ(cliente->geometry().topLeft(), QPoint(5, 95));
        ASSERT_EQ(w->campo_descrizione.size(), 1u);
        TMyQuery_vx* q = w->campo_descrizione[0].query_controllo;
        // The names join the linked table and the top position of the control, 95 here, which
        // keeps two links to the same table apart when they stand on different lines.
        EXPECT_EQ(q->objectName(), QStringLiteral("q_cli_95"));
        // The column obsoleto is read along with the description although it is not part of the
        // field's definition.
        EXPECT_EQ(q->SQL().Text(),
                  QStringLiteral("select descrizione1\r\n, obsoleto\r\n from cli where codice = :codice\r\n"));
        auto* descrizione = w->findChild<trzdbeditdescrizione_vx*>(QStringLiteral("v_cli_95"));
        ASSERT_NE(descrizione, nullptr);
        EXPECT_EQ(descrizione->geometry().x(), 335);
        EXPECT_EQ(descrizione->width(), 635);
        EXPECT_EQ(descrizione->Text(), QStringLiteral("Cliente uno"));
        EXPECT_EQ(w->campo_alfa[0]->Text(), QStringLiteral("prima"));
        EXPECT_EQ(w->ActiveControl(), w->campo_alfa[0]);
    });
}

TEST_F(DbCampiPersonalizzati, NoChangeWritesNothingAChangeOneUpdateThenAfterPost)
{
    campi_standard();
    // Confirming untouched fields must skip both the UPDATE and after_post, so both counters stay
    // at zero.
    apri([](TCAMPPERS* w) { w->v_conferma->click(); });
    EXPECT_EQ(aggiornamenti(), 0);
    EXPECT_EQ(archivio->dopo_post, 0);

    archivio->leggi = [this] { return valore_ditta(QStringLiteral("select note_extra from persone")); };
    apri([](TCAMPPERS* w) {
        w->campo_alfa[0]->setFocus();
        // Selecting first makes the typed text replace 'prima' instead of joining it.
        w->campo_alfa[0]->selectAll();
        QTest::keyClicks(w->campo_alfa[0], QStringLiteral("dopo"));
        w->v_conferma->click();
    });
    EXPECT_EQ(aggiornamenti(), 1);
    EXPECT_EQ(archivio->dopo_post, 1);
    EXPECT_EQ(archivio->scritto, QStringLiteral("dopo")) << "after_post runs once the row is written";
    // The fields left alone keep their values through the UPDATE; quota reads 3.50 because the
    // column has two decimals.
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat(quota, '|', intero, '|', cli_codice) from persone")),
              QStringLiteral("3.50|7|C1"));

    // Esc leaves without writing.
    apri([](TCAMPPERS* w) {
        w->campo_alfa[0]->setFocus();
        QTest::keyClicks(w->campo_alfa[0], QStringLiteral("x"));
        QTest::keyClick(w->campo_alfa[0], Qt::Key_Escape);
    });
    // Still the one update from before: the typed x was dropped.
    EXPECT_EQ(aggiornamenti(), 1);
}

TEST_F(DbCampiPersonalizzati, ADefinitionWithANameThatIsNoIdentifierIsRefused)
{
    // The names end up in the SQL text, where a parameter cannot stand for a column. The three
    // cases carry a semicolon, a blank and a dot.
    for (const char* nome : {"x;drop", "a b", "persone.id"}) {
        m->arc->ExecSQL(QStringLiteral("delete from cpd"));
        // A valid field comes first, so the case shows that one bad name refuses the whole
        // definition and not just its own field.
        campo(1, "note_extra", "Note");
        campo(2, QLatin1String(nome), "Cattivo");
        // The action is empty because the message is what is tested; it is expected to quote the
        // refused name.
        apri([](TCAMPPERS*) {}, QLatin1String(nome));
        EXPECT_EQ(aggiornamenti(), 0);
    }
}

// The record screen's button: the fields of the record it shows, or the
// error when the program has none for its main table.
TEST_F(DbCampiPersonalizzati, TheRecordScreenOpensTheWindowOnItsCurrentRecord)
{
    campi_standard();
    // The definitions are looked up by this program name, so it has to equal the prg_codice
    // written in SetUp.
    archivio->programma = QStringLiteral("GESPROVACAMPI");
    // The query is closed before its connection and parameter change, then opened again on the new
    // database.
    archivio->tabella->Close();
    // The test rows live in the company database.
    archivio->tabella->set_Connection(m->arcdit);
    archivio->tabella->ParamByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("A1"));
    archivio->tabella->Open();
    archivio->parte_attiva = QStringLiteral("pannello_campi");
    ASSERT_FALSE(archivio->tabella->IsEmpty());
    QVariant id;
    // The handler stands in for the user and cancels at once. If the window did not open, id would
    // stay invalid and convert to 0, which does not match the row's id.
    driver->handle_form(QStringLiteral("TCAMPPERS"), [&id](QWidget* f) {
        id = static_cast<TCAMPPERS*>(f)->codice_tabella;
        return int(vcl::mrCancel);
    });
    archivio->tool_esegui_campi_personalizzaticlick(nullptr);
    EXPECT_EQ(id.toInt(), valore_ditta(QStringLiteral("select id from persone where codice = 'A1'")).toInt());

    // With both lines now of type 'righe', no definition is left for the main table although the
    // program still has some.
    m->arc->ExecSQL(QStringLiteral("update cpr set tipo_tabella = 'righe'"));
    driver->answer_message(vcl::mrOk, QStringLiteral("non sono stati definiti campi personalizzati"));
    archivio->tool_esegui_campi_personalizzaticlick(nullptr);
}

// A system database that cannot answer for the custom fields: the user is
// told, and the screen opens without them.
TEST_F(DbCampiPersonalizzati, AnErrorReadingTheDefinitionsIsToldNotHidden)
{
    // Renaming the table makes the query fail while the form is being created, so the expected
    // message must be prepared before that.
    m->arc->ExecSQL(QStringLiteral("rename table cpt to cpt_guasta"));
    driver->answer_message(vcl::mrOk, QStringLiteral("cpt"));
    auto altro = vcl::scoped(vcl::create_form<TGESPROVACAMPI>(nullptr));
    // The name is put back as soon as the form exists, so what follows finds the table again even
    // if the check below fails.
    m->arc->ExecSQL(QStringLiteral("rename table cpt_guasta to cpt"));
    EXPECT_FALSE(altro->esiste_campi_personalizzati->Active());
}

} // namespace

#include "QVCAMPPERS_test.moc"
