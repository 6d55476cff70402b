// Shared archives on the test server: the working company TEST (arc_test),
// the linked companies L1 and L2 (arc_l1, arc_l2) reached as the session's
// user MARIO, the links in prd, and the company procedures installed from
// sql/stored_procedure_arcdit_mysql as the upgrade tool installs them.
#include "archivio_multiaziendale.h"

#include <QDir>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "Exception.h"
#include "ModalResult.h"
#include "ModuloDiProva.h"
#include "ProgrammiDiProva.h"
#include "QVRELEASE.h"
#include "TField.h"
#include "TParams.h"
#include "ZZDEFINIZIONE_TABELLE.h"
#include "query_vx.h"

namespace {

using vx_test::DialogDriver;

// The macro is a string literal joined to the path at compile time, so the scripts come from the
// source tree whatever the working directory.
const QString kCartellaProcedure = QStringLiteral(VX_SOURCE_DIR "/sql/stored_procedure_arcdit_mysql");
// What leggi returns for a missing row, so that it differs from a row whose column is empty. The
// case table writes the same text by hand, so the two must stay equal.
const QString kAssenteMulti = QStringLiteral("<assente>");

// The archives the tests use: with an insert procedure and a delete
// procedure (articles), with an insert procedure only (customers), and
// without any (customer status codes).
struct tarchivio_prova_multi {
    QString programma;
    // The archive code under which the program may also be shared; empty when only the program
    // code counts.
    QString pra_codice;
    QString tabella;
    QString descrizione; // a text column of the table
};

const tarchivio_prova_multi kArticoliMulti{QStringLiteral("gesart"), QString(), QStringLiteral("art"),
                                           QStringLiteral("descrizione")};
// The customers' text column is descrizione1, which is why each archive carries its column name
// instead of the helpers assuming one.
const tarchivio_prova_multi kClientiMulti{QStringLiteral("gescli"), QString(), QStringLiteral("cli"),
                                          QStringLiteral("descrizione1")};
const tarchivio_prova_multi kStatiMulti{QStringLiteral("gestse"), QString(), QStringLiteral("tse"),
                                        QStringLiteral("descrizione")};

// A test first writes the links with condividi, then builds the context with collega, which reads
// them at that moment; links added later are not in it. memorizza and cancella then act on the
// local table and propagate, and leggi checks each database over a separate connection.
class DbArchivioMultiaziendale : public vx_test::DbModuloCollegato {
protected:
    QObject schermo; // owns the link objects, as the screen does
    // A session of its own, apart from the one under test: under the server's usual isolation it
    // does not see another session's uncommitted rows, so what leggi finds has been committed.
    TMyConnection_vx verifica;
    TMyQuery_vx* tabella = nullptr;
    TMyQuery_vx* query_delete_multi = nullptr;
    // Counts how often the linked companies' connection is opened. It stays at 0 when a stored
    // procedure does the propagation and reaches 2 when the rows are copied or deleted in L1 and
    // L2 one by one.
    int connessioni = 0;

    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        arc().sessione.ditta_attiva = QStringLiteral("TEST");
        arc().programma.porta_database = QString::number(server().port);
        // The same password is given to the user MARIO further down; the two must agree for the
        // session's user to reach the linked companies.
        arc().programma.password_database_sessione = server().password;
        imposta(QStringLiteral("dit"), {"tva_codice", "tna_codice"}, {"EUR", "IT"});
        // The linked companies have the working company's tables the tests use.
        for (const QString& d : {QStringLiteral("arc_l1"), QStringLiteral("arc_l2")}) {
            // Dropping first clears what an interrupted run may have left, since the create below
            // would fail on an existing database.
            admin().exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(d));
            admin().exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(d));
            // LIKE copies columns, indexes and auto-increment but no rows or triggers, so the ids
            // in the linked companies start from 1. The table bar is there for the check on
            // articles in use.
            for (const char* t : {"art", "cli", "tse", "bar"})
                admin().exec(QStringLiteral("CREATE TABLE %1.%2 LIKE %3.%2").arg(d, QLatin1String(t), names().ditta));
        }
        // The company connection check wants the working company's triggers.
        admin().exec(QStringLiteral("CREATE TRIGGER arc_test.T_ART_AD AFTER DELETE ON arc_test.art FOR EACH ROW "
                                    "SET @vx_prova = 1"));
        // The procedures go into the working company's database alone; L1 and L2 get tables but no
        // procedures.
        installa_procedure();
        // A user belongs to the whole server and outlives the databases, so it is dropped here as
        // well as in TearDown.
        admin().exec(QStringLiteral("DROP USER IF EXISTS 'MARIO'@'127.0.0.1'"));
        admin().exec(QStringLiteral("CREATE USER 'MARIO'@'127.0.0.1' IDENTIFIED BY '%1'").arg(server().password));
        // The grants cover the two linked databases only. L0 and L9, which tests name in the
        // links, have neither a database nor a grant.
        for (const char* d : {"arc_l1", "arc_l2"})
            admin().exec(QStringLiteral("GRANT ALL ON %1.* TO 'MARIO'@'127.0.0.1'").arg(QLatin1String(d)));
        vx_test::collega_al_server_di_prova(&verifica, QString());
        query_delete_multi = new TMyQuery_vx(&schermo);
        // The query reads a MySQL user variable, which exists only within the session that set it,
        // so it must run on the working company's connection and not on verifica.
        query_delete_multi->set_Connection(arc().arcdit);
        query_delete_multi->SQL().set_Text(QStringLiteral("select @cancella prosegui"));
    }
    void TearDown() override
    {
        // The clean-up runs before the base's TearDown because it still needs the administrator's
        // connection.
        verifica.Disconnect();
        for (const char* d : {"arc_l1", "arc_l2"})
            admin().exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(d)));
        admin().exec(QStringLiteral("DROP USER IF EXISTS 'MARIO'@'127.0.0.1'"));
        DbModuloCollegato::TearDown();
    }

    void installa_procedure()
    {
        TMyConnection_vx c;
        vx_test::collega_al_server_di_prova(&c, names().ditta);
        const QDir cartella(kCartellaProcedure);
        // Every script of the folder is installed, not only those named P_INS_ or P_CANC_.
        for (const QString& file : cartella.entryList({QStringLiteral("*.sql")}, QDir::Files))
            esegui_script_cancelletto(&c, trelease::leggi_file_sql(cartella.filePath(file)));
    }

    // The program shared with TEST, L1, L2 and, inactive, L9; its archive
    // code in pra when it has one.
    void condividi(const QString& programma, const QStringList& ditte = {"TEST", "L1", "L2"},
                   const QString& pra_codice = QString())
    {
        // The row in pra ties the archive code to the program; without a code the program is found
        // in prd by its own code.
        if (!pra_codice.isEmpty())
            arc().arc->ExecSQL(QStringLiteral("insert into pra (codice, prg_codice) values (:c, :p)"),
                               {pra_codice, programma});
        // The active flag is not given, so these links rely on the column's default, unlike the
        // explicit 'no' of L9 below.
        for (const QString& d : ditte)
            arc().arc->ExecSQL(QStringLiteral("insert into prd (prg_codice, dit_codice) values (:p, :d)"),
                               {programma, d});
        // L9 has no database: if inactive links were followed, the attempt to reach it would
        // disturb every test that shares a program.
        arc().arc->ExecSQL(QStringLiteral("insert into prd (prg_codice, dit_codice, attivo) values (:p, 'L9', 'no')"),
                           {programma});
    }

    // What the screen's show sets up, then the record's context.
    tarchivio_multiaziendale collega(const tarchivio_prova_multi& p, bool storico = false)
    {
        // Each call replaces the member tabella, which memorizza and cancella open and edit. Only
        // the context from the latest call may therefore be passed to them; an older one would
        // still point to its own table.
        tabella = new TMyQuery_vx(&schermo);
        tabella->set_Connection(arc().arcdit);
        tabella->SQL().set_Text(QStringLiteral("select *\nfrom %1\nwhere codice = :codice").arg(p.tabella));
        tarchivio_multiaziendale a;
        a.programma = p.programma;
        a.pra_codice = p.pra_codice;
        a.ditta_attiva = arc().sessione.ditta_attiva;
        a.utente_attivo = arc().sessione.utente_attivo;
        a.tabella = tabella;
        a.modulo = &arc();
        // The list of companies is fixed here, which is why condividi has to run before collega.
        // Without links it stays empty and no linked connection is made.
        a.ditte = ditte_collegate(crea_query_prd(&schermo, arc().arc), p.programma, p.pra_codice, a.ditta_attiva);
        // In a historical year the companies are still listed but the linked connection and table
        // are not assigned, and nothing may be propagated.
        if (!a.ditte.isEmpty() && !storico) {
            a.connessione_prd = crea_connessione_prd(&schermo, arc().arcdit, a.utente_attivo);
            // The handler writes to the fixture, so the connection must not outlive it; schermo, a
            // member, owns the connection.
            a.connessione_prd->AfterConnect = [this](TMyConnection*) { ++connessioni; };
            a.tabella_prd = crea_tabella_prd(&schermo, a.connessione_prd, tabella);
        }
        return a;
    }

    // The record stored locally as the screen stores it, then propagated.
    void memorizza(const tarchivio_multiaziendale& a, const tarchivio_prova_multi& p, const QString& codice,
                   const QString& descrizione)
    {
        apri(codice);
        // Taken before Append and Post, because afterwards the table holds the record in both
        // cases. The flag is what tells an update from an insertion further on.
        const bool esisteva = !tabella->IsEmpty();
        if (esisteva) {
            tabella->Edit();
        } else {
            tabella->Append();
            // The code is written on a new record only; an existing one was found by that code and
            // keeps it.
            tabella->FieldByName(QStringLiteral("codice"))->set_AsString(codice);
        }
        tabella->FieldByName(p.descrizione)->set_AsString(descrizione);
        tabella->Post();
        // The propagation comes after Post, so the procedures and the row copy find the local
        // record already stored with its final values.
        memorizzazione_multiaziendale(a, esisteva);
    }
    void cancella(const tarchivio_multiaziendale& a, const QString& codice, bool propaga)
    {
        apri(codice);
        // The local deletion is handed over as a function: the callee chooses its moment and can
        // leave it out when a linked company still uses the record.
        cancella_record_multiaziendale(a, propaga, query_delete_multi, [this] { tabella->Delete(); });
    }
    void apri(const QString& codice)
    {
        // Closing first makes Open run the query again with the new code; a table left open would
        // keep the previous record.
        tabella->Close();
        tabella->ParamByName(QStringLiteral("codice"))->set_AsString(codice);
        tabella->Open();
    }

    // A column of the row with the code in a database; kAssenteMulti without one.
    QString leggi(const QString& database, const tarchivio_prova_multi& p, const QString& codice,
                  const QString& colonna = QString())
    {
        // A new query at each call, so the value comes from the database and not from rows read
        // earlier. Database, table and column are names and go into the text; the code is bound as
        // a parameter.
        TMyQuery_vx q;
        q.set_Connection(&verifica);
        q.SQL().set_Text(QStringLiteral("select %1 v from %2.%3 where codice = :codice")
                             .arg(colonna.isEmpty() ? p.descrizione : colonna, database, p.tabella));
        q.ParamByName(QStringLiteral("codice"))->set_AsString(codice);
        q.Open();
        // A row with an empty column gives an empty string, no row at all gives the marker, so
        // "deleted" and "blank" cannot be confused.
        return q.IsEmpty() ? kAssenteMulti : q.FieldByName(QStringLiteral("v"))->AsString();
    }
    void scrivi(const QString& database, const tarchivio_prova_multi& p, const QString& codice,
                const QString& descrizione)
    {
        // Writes straight to the database, past the code under test and its propagation. The
        // columns other than code and text take their defaults.
        verifica.ExecSQL(
            QStringLiteral("insert into %1.%2 (codice, %3) values (:c, :d)").arg(database, p.tabella, p.descrizione),
            {codice, descrizione});
    }
};

// The edge cases of storing and deleting in a shared archive. Before a store
// L1 holds an older row of the code and L2 none; before a delete every
// company holds it. Two filler rows make the local ids differ from the
// linked ones.
struct tcaso_multiaziendale {
    // A readable description for the failure trace. It contains spaces, so it cannot serve as the
    // test's name, which is built from the index.
    const char* nome;
    tarchivio_prova_multi archivio;
    bool cancellazione;
    // Passed to cancella as the wish to propagate; it has no effect in the cases that store.
    bool cancellazione_multiaziendale;
    bool storico;
    bool usato_in_l2; // a barcode of L2 uses the article
    // This and the next two fields are the text expected afterwards in the working company, L1 and
    // L2, with "<assente>" for no row.
    const char* locale;
    const char* l1;
    const char* l2;
    // The expected count of linked connections, which tells the two ways of propagating apart even
    // when the rows end up the same.
    int connessioni;
    const char* messaggio; // contained in the one message shown; none when empty
};

// The program code itself has no procedure in the list; the article procedures are found through
// the archive code, written here in capitals to show that case does not matter.
const tarchivio_prova_multi kArticoliPerPraMulti{QStringLiteral("gesartri"), QStringLiteral("GESART"),
                                                 QStringLiteral("art"), QStringLiteral("descrizione")};

// Customers show both ways: their insert procedure writes L1 and L2 with 0 connections, while for
// a deletion, with no procedure of their own, 2 connections are opened. In the refused case the
// barcode in L2 alone keeps the article in all three databases, the working company included.
const tcaso_multiaziendale kCasiMulti[] = {
    {"un cliente passa per la procedura dei clienti sola", kClientiMulti, false, false, false, false, "nuova", "nuova",
     "nuova", 0, ""},
    {"senza procedura il record va in ogni ditta collegata", kStatiMulti, false, false, false, false, "nuova", "nuova",
     "nuova", 2, ""},
    {"pra_codice GESART vale come gli articoli", kArticoliPerPraMulti, false, false, false, false, "nuova", "nuova",
     "nuova", 0, ""},
    {"nell'esercizio storico nulla si propaga", kStatiMulti, false, false, true, false, "nuova", "vecchia", "<assente>",
     0, ""},
    {"un articolo usato in una ditta collegata resta ovunque", kArticoliMulti, true, true, false, true, "vecchia",
     "vecchia", "vecchia", 0,
     "record non cancellato perchè il controllo integrità referenziale\rsulle ditte collegate è fallito\r"
     "il codice A1 è utilizzato nella ditta L2 (archivio bar)"},
    {"senza cancellazione multiaziendale la cancellazione resta locale", kArticoliMulti, true, false, false, false,
     "<assente>", "vecchia", "vecchia", 0, ""},
    {"un articolo si cancella ovunque per la sua procedura", kArticoliMulti, true, true, false, false, "<assente>",
     "<assente>", "<assente>", 0, ""},
    {"senza procedura si cancella in ogni ditta collegata", kStatiMulti, true, true, false, false, "<assente>",
     "<assente>", "<assente>", 2, ""},
    {"un cliente senza procedura di cancellazione si cancella ditta per ditta", kClientiMulti, true, true, false, false,
     "<assente>", "<assente>", "<assente>", 2, ""},
};

class DbArchivioMultiaziendaleCasi : public DbArchivioMultiaziendale,
                                     public ::testing::WithParamInterface<tcaso_multiaziendale> {};

TEST_P(DbArchivioMultiaziendaleCasi, MemorizzaECancella)
{
    const tcaso_multiaziendale& c = GetParam();
    SCOPED_TRACE(c.nome);
    const tarchivio_prova_multi& p = c.archivio;
    condividi(p.programma, {"TEST", "L1", "L2"}, p.pra_codice);
    // The fillers take ids 1 and 2 in the working company, so A1 gets 3 there; a copy that carried
    // the local id along would show up in the checks at the end.
    for (const char* riempitivo : {"Z1", "Z2"})
        scrivi(names().ditta, p, QLatin1String(riempitivo), QStringLiteral("x"));
    scrivi(QStringLiteral("arc_l1"), p, QStringLiteral("A1"), QStringLiteral("vecchia"));
    // A store starts without A1 locally and in L2, so it covers an insertion in L2 and an update
    // in L1 at once. A deletion needs the row in all three.
    if (c.cancellazione) {
        scrivi(names().ditta, p, QStringLiteral("A1"), QStringLiteral("vecchia"));
        scrivi(QStringLiteral("arc_l2"), p, QStringLiteral("A1"), QStringLiteral("vecchia"));
    }
    if (c.usato_in_l2)
        verifica.ExecSQL(QStringLiteral("insert into arc_l2.bar (codice_barre, art_codice) values ('8001', 'A1')"));
    // Read before anything is propagated, to prove later that L1's row was updated in place and
    // not replaced.
    const QString id_l1 = leggi(QStringLiteral("arc_l1"), p, QStringLiteral("A1"), QStringLiteral("id"));
    const tarchivio_multiaziendale a = collega(p, c.storico);

    DialogDriver driver;
    // An answer is prepared only where a message is expected; the comparison of the messages
    // further down also fails on one that should not have appeared.
    if (*c.messaggio)
        driver.answer_message(vcl::mrOk);
    if (c.cancellazione)
        try {
            // Only EAbort, which follows the refusal's message, is swallowed; any other exception
            // still fails the test. Whether the record was kept is checked on the rows below.
            cancella(a, QStringLiteral("A1"), c.cancellazione_multiaziendale);
        } catch (const vcl::EAbort&) {
            // the refusal, after its message
        }
    else
        memorizza(a, p, QStringLiteral("A1"), QStringLiteral("nuova"));

    EXPECT_EQ(leggi(names().ditta, p, QStringLiteral("A1")), QLatin1String(c.locale));
    EXPECT_EQ(leggi(QStringLiteral("arc_l1"), p, QStringLiteral("A1")), QLatin1String(c.l1));
    EXPECT_EQ(leggi(QStringLiteral("arc_l2"), p, QStringLiteral("A1")), QLatin1String(c.l2));
    EXPECT_EQ(connessioni, c.connessioni);
    // The whole list is compared, so a second message fails the case just as a wrong text does.
    EXPECT_EQ(driver.messages(), *c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList());
    // Wrapped because comparing two char pointers would compare addresses. The historical case has
    // no new copy in L2 and so skips the ids.
    if (!c.cancellazione && QLatin1String(c.l2) == QLatin1String("nuova")) {
        // Each copy has its own database's id: L1 keeps its row, L2 numbers its first.
        EXPECT_EQ(leggi(QStringLiteral("arc_l1"), p, QStringLiteral("A1"), QStringLiteral("id")), id_l1);
        // L2 had no rows, so its first one is numbered 1, whatever id the working company gave.
        EXPECT_EQ(leggi(QStringLiteral("arc_l2"), p, QStringLiteral("A1"), QStringLiteral("id")), QStringLiteral("1"));
        EXPECT_EQ(leggi(names().ditta, p, QStringLiteral("A1"), QStringLiteral("id")), QStringLiteral("3"));
    }
}

INSTANTIATE_TEST_SUITE_P(DbCasi, DbArchivioMultiaziendaleCasi, ::testing::ValuesIn(kCasiMulti),
                         [](const ::testing::TestParamInfo<tcaso_multiaziendale>& i) {
                             // Test names may not contain spaces, so the cases are numbered
                             // caso_0, caso_1 and so on; the trace gives the description.
                             return "caso_" + std::to_string(i.index);
                         });

// Codes reach the procedures, the linked companies and prd as typed: bound,
// never written into a statement.
TEST_F(DbArchivioMultiaziendale, UnCodiceConApiceEBarraArrivaComeScritto)
{
    // Four characters: a, quote, b, backslash. Written into a statement, the quote would end the
    // string early and the backslash would escape the closing quote.
    const QString codice = QStringLiteral("a'b\\");
    // Articles go through the procedures and status codes through the row copy, so both paths
    // carry the code.
    for (const tarchivio_prova_multi& p : {kArticoliMulti, kStatiMulti}) {
        SCOPED_TRACE(p.programma.toStdString());
        condividi(p.programma);
        const tarchivio_multiaziendale a = collega(p);
        memorizza(a, p, codice, QStringLiteral("nuova"));
        EXPECT_EQ(leggi(QStringLiteral("arc_l1"), p, codice), QStringLiteral("nuova"));
        EXPECT_EQ(leggi(QStringLiteral("arc_l2"), p, codice), QStringLiteral("nuova"));
        cancella(a, codice, true);
        EXPECT_EQ(leggi(names().ditta, p, codice), kAssenteMulti);
        EXPECT_EQ(leggi(QStringLiteral("arc_l1"), p, codice), kAssenteMulti);
        EXPECT_EQ(leggi(QStringLiteral("arc_l2"), p, codice), kAssenteMulti);
    }
    // Here the awkward text is used as a program code, to cover the query on prd as well.
    condividi(codice, {QStringLiteral("L1")});
    EXPECT_EQ(ditte_collegate(crea_query_prd(&schermo, arc().arc), codice, QString(), QStringLiteral("TEST")),
              QStringList{QStringLiteral("L1")});
}

// Which companies a program reaches: by its code or its archive code, never
// the working company, never an inactive link.
TEST_F(DbArchivioMultiaziendale, DitteCollegate)
{
    condividi(QStringLiteral("gesartri"), {QStringLiteral("TEST"), QStringLiteral("L1")});
    condividi(QStringLiteral("gesart"), {QStringLiteral("L2")});
    // gesartri alone reaches L1: TEST is the working company and L9 is inactive. Adding the
    // archive code gesart also brings in the link written under that code, hence L2. gesnom has no
    // links and gives an empty list.
    struct {
        const char* programma;
        const char* pra_codice;
        QStringList attese;
    } casi[] = {
        {"gesartri", "", {"L1"}},
        {"gesartri", "gesart", {"L1", "L2"}},
        {"gesart", "", {"L2"}},
        {"gesnom", "", {}},
    };
    // One query serves all the cases, so each call has to bind its parameters afresh and leave
    // nothing over from the one before.
    TMyQuery_vx* query_prd = crea_query_prd(&schermo, arc().arc);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.programma);
        QStringList ditte = ditte_collegate(query_prd, QLatin1String(c.programma), QLatin1String(c.pra_codice),
                                            QStringLiteral("TEST"));
        // Sorted because the test does not depend on the order in which the links are read.
        ditte.sort();
        EXPECT_EQ(ditte, c.attese);
    }
}

// A local delete the server refuses leaves the linked rows, even those the
// delete procedure had already removed, and starts no linked program; so
// inside a transaction the caller had opened.
TEST_F(DbArchivioMultiaziendale, UnaCancellazioneLocaleRifiutataLasciaLeDitteCollegate)
{
    // The script writes each argument in brackets on its own line and ends with "fine". It
    // appends, so an unwanted earlier run would remain visible in the file.
    vx_test::scrivi_script(prova->cartella, QStringLiteral("bin/collegato"),
                           QStringLiteral("{ for a; do echo \"[$a]\"; done; echo fine; } >> \"$0.uscita\""));
    for (const tarchivio_prova_multi& p : {kArticoliMulti, kStatiMulti})
        for (const char* t : {"arc_test", "arc_l1", "arc_l2"})
            scrivi(QLatin1String(t), p, QStringLiteral("A1"), QStringLiteral("vecchia"));
    // The trigger makes the server refuse the delete in the working company only; the linked
    // databases have none, so their deletes would succeed and have to be undone.
    for (const char* t : {"art", "tse"})
        admin().exec(QStringLiteral("CREATE TRIGGER arc_test.T_%1_BD BEFORE DELETE ON arc_test.%1 FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'cancellazione vietata'")
                         .arg(QLatin1String(t)));
    // The links are written once per program, before the loops, because each program is then tried
    // twice.
    for (const tarchivio_prova_multi& p : {kArticoliMulti, kStatiMulti})
        condividi(p.programma);
    for (bool transazione_aperta : {false, true})
        for (const tarchivio_prova_multi& p : {kArticoliMulti, kStatiMulti}) {
            SCOPED_TRACE(p.programma.toStdString() + (transazione_aperta ? " in transazione" : ""));
            tarchivio_multiaziendale a = collega(p);
            a.collegato = {prova->cartella.path(QStringLiteral("bin/collegato")), QStringLiteral("codice")};
            if (transazione_aperta)
                arc().arcdit->StartTransaction();
            EXPECT_THROW(cancella(a, QStringLiteral("A1"), true), vcl::Exception);
            // The caller's transaction must still be open. Committing it makes permanent any
            // linked delete left pending inside, so the rows read afterwards prove that those
            // deletes were undone and not just unseen.
            if (transazione_aperta) {
                EXPECT_TRUE(arc().arcdit->InTransaction());
                arc().arcdit->Commit();
            }
            for (const char* t : {"arc_test", "arc_l1", "arc_l2"})
                EXPECT_EQ(leggi(QLatin1String(t), p, QStringLiteral("A1")), QStringLiteral("vecchia")) << t;
        }
    // A store afterwards starts the program: its run is the only one.
    const tarchivio_multiaziendale a = [&] {
        // Built in a function called on the spot, so the linked program can be set while the
        // resulting context stays constant.
        tarchivio_multiaziendale a = collega(kStatiMulti);
        a.collegato = {prova->cartella.path(QStringLiteral("bin/collegato")), QStringLiteral("codice")};
        return a;
    }();
    // B1 is new, so the action is "inserimento". The text expected below is the whole file: had
    // one of the four refused deletes started the program, its lines would come first.
    memorizza(a, kStatiMulti, QStringLiteral("B1"), QStringLiteral("nuova"));
    EXPECT_EQ(vx_test::attendi_testo(prova->cartella.path(QStringLiteral("bin/collegato.uscita"))),
              QStringLiteral("[MARIO]\n[TEST]\n[inserimento]\n[B1]\nfine\n"));
}

// A company that cannot be reached is reported; the others are written, by
// the procedure and company by company alike.
TEST_F(DbArchivioMultiaziendale, UnaDittaIrraggiungibileNonFermaLeAltre)
{
    for (const tarchivio_prova_multi& p : {kArticoliMulti, kStatiMulti}) {
        SCOPED_TRACE(p.programma.toStdString());
        // L0 is linked but has no database. Its link is written before those of L1 and L2, which
        // must receive the record all the same.
        condividi(p.programma,
                  {QStringLiteral("TEST"), QStringLiteral("L0"), QStringLiteral("L1"), QStringLiteral("L2")});
        const tarchivio_multiaziendale a = collega(p);
        DialogDriver driver;
        driver.answer_message(vcl::mrOk);
        memorizza(a, p, QStringLiteral("A1"), QStringLiteral("nuova"));
        EXPECT_EQ(leggi(QStringLiteral("arc_l1"), p, QStringLiteral("A1")), QStringLiteral("nuova"));
        EXPECT_EQ(leggi(QStringLiteral("arc_l2"), p, QStringLiteral("A1")), QStringLiteral("nuova"));
        // One message for one failed company: the successful ones say nothing.
        ASSERT_EQ(driver.messages().size(), 1);
        // Ignoring case lets the text name either the company, L0, or a database written in small
        // letters.
        EXPECT_TRUE(driver.messages()[0].contains(QStringLiteral("l0"), Qt::CaseInsensitive))
            << driver.messages()[0].toStdString();
    }
}

// A field the linked company's table lacks is named; the rest is copied.
TEST_F(DbArchivioMultiaziendale, ICampiNonCopiatiSonoDetti)
{
    condividi(kStatiMulti.programma);
    // The column is removed in L2 alone, so L1 shows that a full copy still works while L2 shows
    // the report.
    verifica.ExecSQL(QStringLiteral("alter table arc_l2.tse drop column blocco"));
    const tarchivio_multiaziendale a = collega(kStatiMulti);
    DialogDriver driver;
    // Two answers, because both stores below find L2 without the column; the list is checked after
    // the first one, when it holds a single message.
    driver.answer_message(vcl::mrOk).answer_message(vcl::mrOk);
    memorizza(a, kStatiMulti, QStringLiteral("A1"), QStringLiteral("nuova"));
    EXPECT_EQ(driver.messages(), QStringList{QStringLiteral("nella ditta L2 non sono stati copiati i campi: blocco")});
    EXPECT_EQ(leggi(QStringLiteral("arc_l2"), kStatiMulti, QStringLiteral("A1")), QStringLiteral("nuova"));
    // The value is set directly in the database, not through the screen. The second store reads it
    // with the record and changes only the description, so finding "si" in L1 proves that fields
    // the user did not touch are copied too.
    verifica.ExecSQL(QStringLiteral("update arc_test.tse set blocco = 'si'"));
    memorizza(a, kStatiMulti, QStringLiteral("A1"), QStringLiteral("ancora"));
    EXPECT_EQ(leggi(QStringLiteral("arc_l1"), kStatiMulti, QStringLiteral("A1"), QStringLiteral("blocco")),
              QStringLiteral("si"));
}

// The linked program gets user, company, the action and the named fields'
// values, each value one argument; a name that is no field is passed over.
TEST_F(DbArchivioMultiaziendale, IlProgrammaCollegatoRiceveOgniValoreComeUnArgomento)
{
    vx_test::scrivi_script(prova->cartella, QStringLiteral("bin/collegato"),
                           QStringLiteral("{ for a; do echo \"[$a]\"; done; echo fine; } >> \"$0.uscita\""));
    const QString uscita = prova->cartella.path(QStringLiteral("bin/collegato.uscita"));
    // No links are written here, so the context has no companies: the program must start even when
    // the archive is not shared.
    tarchivio_multiaziendale a = collega(kStatiMulti);
    // The list tries the awkward entries: spaces around a name, a name that is no field, and an
    // empty entry. None of them may produce an argument or shift the others.
    a.collegato = {prova->cartella.path(QStringLiteral("bin/collegato")),
                   QStringLiteral(" descrizione ;manca;codice;;blocco")};
    // The double space, the quotes and the asterisk would be split, removed or expanded by a
    // shell, so getting them back unchanged shows that each value travels as one argument. blocco
    // is a column of the table but adds no argument in these runs.
    const QString attese[] = {
        QStringLiteral("[MARIO]\n[TEST]\n[inserimento]\n[due  parole]\n[A1]\nfine\n"),
        QStringLiteral("[MARIO]\n[TEST]\n[aggiornamento]\n[\"tre\" e *]\n[A1]\nfine\n"),
        QStringLiteral("[MARIO]\n[TEST]\n[cancellazione]\n[\"tre\" e *]\n[A1]\nfine\n"),
    };
    memorizza(a, kStatiMulti, QStringLiteral("A1"), QStringLiteral("due  parole"));
    EXPECT_EQ(vx_test::attendi_testo(uscita), attese[0]);
    // The script appends, so the file is removed to leave only the next run in it.
    QFile::remove(uscita);
    memorizza(a, kStatiMulti, QStringLiteral("A1"), QStringLiteral("\"tre\" e *"));
    EXPECT_EQ(vx_test::attendi_testo(uscita), attese[1]);
    QFile::remove(uscita);
    // Nothing is propagated, yet the program is started with the values of the record just
    // deleted, so they cannot be read from the table after the deletion.
    cancella(a, QStringLiteral("A1"), false);
    EXPECT_EQ(vx_test::attendi_testo(uscita), attese[2]);
}

// Every procedure of the list is installed with the arguments the screens
// pass, dates as dates, and the folder holds no procedure the list lacks.
TEST_F(DbArchivioMultiaziendale, LeProcedureInstallateSonoQuelleDellElenco)
{
    QStringList nomi;
    // Compares one installed procedure with the list and also collects its name for the check
    // against the folder at the end.
    auto controlla = [&](const QString& nome, const QStringList& campi) {
        nomi << nome;
        TMyQuery_vx q;
        q.set_Connection(&verifica);
        // The order matters as much as the names: a CALL passes its arguments by position, so two
        // swapped parameters would receive each other's values.
        q.SQL().set_Text(QStringLiteral("select parameter_name, data_type from information_schema.parameters\n"
                                        "where specific_schema = :db and specific_name = :nome\n"
                                        "order by ordinal_position"));
        q.ParamByName(QStringLiteral("db"))->set_AsString(names().ditta);
        q.ParamByName(QStringLiteral("nome"))->set_AsString(nome);
        q.Open();
        QStringList trovati;
        for (; !q.Eof(); q.Next())
            trovati << q.FieldByName(QStringLiteral("parameter_name"))->AsString() + u' ' +
                    q.FieldByName(QStringLiteral("data_type"))->AsString().toLower();
        QStringList attesi;
        // A parameter is named after its field with "i_" in front. Fields beginning with "data"
        // must be dates and the rest text: tva_codice gives "i_tva_codice varchar" and data gives
        // "i_data date".
        for (const QString& c : campi)
            attesi << QStringLiteral("i_") + c +
                    (c.startsWith(QStringLiteral("data")) ? QStringLiteral(" date") : QStringLiteral(" varchar"));
        EXPECT_EQ(trovati, attesi) << nome.toStdString();
    };
    for (const tprocedura_multiaziendale& p : procedure_multiaziendali()) {
        controlla(p.nome_inserimento(), p.campi_inserimento);
        // A delete procedure is optional; an archive without one is deleted company by company.
        if (!p.nome_cancellazione().isEmpty())
            controlla(p.nome_cancellazione(), p.campi_cancellazione);
    }
    QStringList file = QDir(kCartellaProcedure).entryList({QStringLiteral("P_INS_*"), QStringLiteral("P_CANC_*")});
    // Cuts the four characters of ".sql", so P_INS_ART_MULTI.sql becomes the procedure's name.
    for (QString& f : file)
        f.chop(4);
    nomi.sort();
    file.sort();
    // Compared as sorted lists, this fails on a file without an entry, on an entry without a file
    // and on a name listed twice.
    EXPECT_EQ(nomi, file);
}

// The first entry matching the program code or its archive code, in lower
// case; deletes only among the entries that have a delete procedure.
TEST(ArchivioMultiaziendale, ProceduraDelProgramma)
{
    // With gescli and archive code gesnom the insertion takes the NOM procedure: that entry comes
    // earlier in the list, even though it matches by archive code. gescli has no delete procedure,
    // so a deletion finds none, and gestse is not in the list at all.
    struct {
        const char* programma;
        const char* pra_codice;
        bool cancellazione;
        const char* procedura;
        const char* chiamata;
    } casi[] = {
        {"GESART", "", false, "P_INS_ART_MULTI", "CALL P_INS_ART_MULTI (:codice)"},
        {"gesartri", "GesArt", true, "P_CANC_ART_MULTI", "CALL P_CANC_ART_MULTI (:codice)"},
        {"gescli", "gesnom", false, "P_INS_NOM_MULTI", "CALL P_INS_NOM_MULTI (:codice)"},
        {"gescli", "", true, "", ""},
        {"gestpc", "", false, "P_INS_TPC_MULTI",
         "CALL P_INS_TPC_MULTI (:codice_01, :codice_02, :codice_03, :codice_04)"},
        {"gestvf", "", true, "P_CANC_TVF_MULTI", "CALL P_CANC_TVF_MULTI (:tva_codice, :data)"},
        {"gesbar", "", true, "P_CANC_BAR_MULTI", "CALL P_CANC_BAR_MULTI (:art_codice, :codice_barre)"},
        {"gestse", "", false, "", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.programma) + "/" + c.pra_codice);
        const tprocedura_multiaziendale* p = procedura_multiaziendale(QLatin1String(c.programma),
                                                                      QLatin1String(c.pra_codice), c.cancellazione);
        if (!*c.procedura) {
            // No procedure is a valid answer, given as a null pointer: the caller then copies or
            // deletes company by company.
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        const QString nome = c.cancellazione ? p->nome_cancellazione() : p->nome_inserimento();
        EXPECT_EQ(nome, QLatin1String(c.procedura));
        // The call is built from the field names in list order, each one a named parameter to be
        // bound, so no value enters the text.
        EXPECT_EQ(chiamata_procedura(nome, c.cancellazione ? p->campi_cancellazione : p->campi_inserimento),
                  QLatin1String(c.chiamata));
    }
    // Only the answers of four delete procedures decide.
    QStringList decidono;
    for (const tprocedura_multiaziendale& p : procedure_multiaziendali())
        if (p.risposta_decide)
            decidono << p.programma;
    // The comparison follows the order of the list, so moving one of these entries fails here as
    // well as changing its flag.
    EXPECT_EQ(decidono, (QStringList{"gesart", "gesnom", "gesnmd", "gestvf"}));
}

TEST(ArchivioMultiaziendale, QuandoUnoSchermoPartecipa)
{
    // The first four rows are the screen types that take part. Each of the others differs from the
    // accepted gesarc row in one value, so each condition is seen to refuse alone. The last one
    // must be exactly "no": an empty setting also keeps the screen out.
    struct {
        const char* archivi;
        const char* tipo;
        bool su_ditta;
        const char* ignora;
        bool atteso;
    } casi[] = {
        {"si", "gesarc", true, "no", true},     {"si", "gesgri", true, "no", true},
        {"si", "gesgrd", true, "no", true},     {"si", "gestree", true, "no", true},
        {"si", "gesarcass", true, "no", false}, {"si", "gesdoc", true, "no", false},
        {"no", "gesarc", true, "no", false},    {"si", "gesarc", false, "no", false},
        {"si", "gesarc", true, "si", false},    {"si", "gesarc", true, "", false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(archivio_multiaziendale_previsto(QLatin1String(c.archivi), QLatin1String(c.tipo), c.su_ditta,
                                                   QLatin1String(c.ignora)),
                  c.atteso)
            << c.archivi << ' ' << c.tipo << ' ' << c.su_ditta << ' ' << c.ignora;
}

} // namespace
