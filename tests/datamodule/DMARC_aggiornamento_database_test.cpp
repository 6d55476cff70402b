/*
 * Runs the numbered database updates against real test schemas and reads the outcome back from the
 * server. A test sets the recorded number in qvx, and where needed the target, then calls
 * aggiornamento_database and checks schema, rows, messages and the recorded number. The notice
 * window and the program end are replaced by recorders that the fixture owns. A second fixture
 * adds a table of probes, one row for each number, and runs the numbers one at a time in order,
 * since each builds on what the earlier ones left. The last test needs no database and checks only
 * the list of batches.
 */
#include "DMARC.h"

#include "ClassRegistry.h"
#include "DialogDriver.h"
#include "EDatabaseError.h"
#include "LaneDatabase.h"
#include "ModuloDiProva.h"
#include "TForm.h"
#include "aggiornamenti_numerati.h"
#include "query_vx.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using vx_test::DialogDriver;

// Sales header tables, each of which must carry two indexes named after it in capitals, such as
// FVT_NUMERO_DOCUMENTO and FVT_RIFERIMENTO. Tests that loop over this list therefore derive the
// index names from the table name.
constexpr std::initializer_list<const char*> kTestateVendita = {"bvt", "cvt", "dvt", "fvt", "ovt", "pvt"};

// Lives in the fixture and not in the label, so the texts can still be read once the notice form
// is gone.
struct registro_testi {
    QStringList testi;
    int create = 0;
};

// Stands in for the framework's notice label: records every text it is given.
class etichetta_di_prova : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    etichetta_di_prova(QWidget* genitore, registro_testi& registro) : QWidget(genitore), registro_(registro) {}
    // With no text recorded yet the index is -1, for which value() returns an empty string instead
    // of failing.
    QString text() const { return registro_.testi.value(registro_.testi.size() - 1); }
    void setText(const QString& t) { registro_.testi << t; }

private:
    // A reference, so the registry must outlive every label made on it; the fixture member does.
    registro_testi& registro_;
};

// Common ground for the update tests: three companies of which only TEST has a database, a
// recorded number that registrato can set back, and counters in place of the notice window and the
// program end. Setting the number back does not undo the schema, so a test that needs an older
// state has to take the newer objects away itself.
class DbAggiornamentoDatabase : public vx_test::DbModuloCollegato {
protected:
    // A create count of 0 after a call shows that no notice window was built.
    registro_testi avviso;
    int fine_richiesta = 0;

    void SetUp() override
    {
        // Must come first: the connections and schema names used below belong to the base fixture.
        vx_test::DbModuloCollegato::SetUp();
        // The updater's notice window is made through this name, so registering a factory here is
        // enough to catch its texts. The child must be called v_messaggio, the name under which
        // the text is written.
        vcl::RegisterClass(QStringLiteral("Tavviso"), [this](QWidget*) -> QWidget* {
            ++avviso.create;
            auto* form = vcl::create_form<vcl::TForm>(nullptr);
            auto* etichetta = new etichetta_di_prova(form, avviso);
            etichetta->setObjectName(QStringLiteral("v_messaggio"));
            return form;
        });
        // The factory captures this fixture, so the registration must not outlast the test.
        togli_alla_fine(QStringLiteral("Tavviso"));
        // The company connections log in as the active user.
        arc().sessione.utente_attivo = server().user;
        arc().programma.password_database_sessione = server().password;
        // Replaces the program end with a counter, so the test process goes on and can check
        // whether the end was asked for.
        arc().termina_programma = [this] { ++fine_richiesta; };
        // arc_test is company TEST; T1 and NODB have no database.
        admin().exec(QStringLiteral("insert into `%1`.dit (codice) values ('TEST'), ('NODB')").arg(names().arc));
        // This row has to exist before any test runs: registrato updates it and would otherwise
        // change nothing, and qvx() would have nothing to read.
        admin().exec(QStringLiteral("insert into `%1`.qvx (codice) values ('G')").arg(names().arc));
    }
    void registrato(int numero)
    {
        // No where clause is needed, because qvx is used as a table of one row, the one SetUp
        // inserts.
        admin().exec(QStringLiteral("update `%1`.qvx set versione_aggiornamento = %2").arg(names().arc).arg(numero));
    }
    QString qvx(const char* colonna)
    {
        // The argument goes into the statement as it stands, so it may be an expression as well as
        // a column name. Wrapping a column as concat('[', column, ']') gives "[]" for an empty
        // text, while a null would make the whole result null.
        return admin().scalar(QStringLiteral("select %1 from `%2`.qvx").arg(QString::fromLatin1(colonna), names().arc));
    }
    QString programmi()
    {
        // group_concat over no rows yields null; coalesce turns that into '', so an empty prg
        // table compares equal to "".
        return admin().scalar(
            QStringLiteral("select coalesce(group_concat(codice order by codice), '') from `%1`.prg").arg(names().arc));
    }
    // The columns of a table's number index, in order; "" without it.
    QString colonne_indice(const char* tabella, const char* suffisso = "NUMERO_DOCUMENTO")
    {
        // For "fvt" and the default suffix the index looked up is FVT_NUMERO_DOCUMENTO. Ordering
        // by seq_in_index matters, as the tests compare the column order and not just the set of
        // columns.
        return admin().scalar(
            QStringLiteral("select coalesce(group_concat(column_name order by seq_in_index), '') from "
                           "information_schema.statistics where table_schema = '%1' and table_name = '%2' and "
                           "index_name = '%3_%4'")
                .arg(names().ditta, QString::fromLatin1(tabella), QString::fromLatin1(tabella).toUpper(),
                     QString::fromLatin1(suffisso)));
    }
    // A company database as one of the field at number 19 has it.
    void togli_indici_numero(std::initializer_list<const char*> tabelle)
    {
        // Both indexes must be present, since dropping a missing one is an error; call this once
        // for a table unless an update has run in between.
        for (const char* t : tabelle)
            admin().exec(QStringLiteral("alter table `%1`.%2 drop index %3_NUMERO_DOCUMENTO, drop index %3_RIFERIMENTO")
                             .arg(names().ditta, QString::fromLatin1(t), QString::fromLatin1(t).toUpper()));
    }
    // Lets a test compare the whole company structure as one string, so a difference outside the
    // indexes it looks at by name also shows.
    QString struttura_ditta() { return vx_test::LaneDatabase(admin(), names().ditta, "ditta").structure_digest(); }
    // The index the server reads a company statement through.
    QString indice_usato(const QString& sql)
    {
        // Runs on the company connection of the program itself, not on the admin one. Only the
        // first row of the plan is read, so the statement should address a single table.
        auto piano = db::query(arc().arcdit, QStringLiteral("explain ") + sql);
        piano->Open();
        return piano->FieldByName(QStringLiteral("key"))->AsString();
    }
    bool tabella_ditta(const char* nome)
    {
        // Schema and table name together identify at most one table, so the count is "0" or "1",
        // and it is compared as text because scalar returns text.
        return admin().scalar(QStringLiteral("select count(*) from information_schema.tables where table_schema = '%1' "
                                             "and table_name = '%2'")
                                  .arg(names().ditta, QString::fromLatin1(nome))) == "1";
    }
};

// Covers a recorded number equal to the target, one above it, and a target of 0. In the last pair
// -4 is below 0 and still nothing may start, so a negative recorded number does not by itself
// trigger an update.
TEST_F(DbAggiornamentoDatabase, NothingHappensWhenTheRecordedNumberIsNotBelowTheTarget)
{
    const struct {
        int registrato, obiettivo;
    } casi[] = {{20, 20}, {25, 20}, {0, 0}, {-4, 0}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.registrato);
        registrato(c.registrato);
        arc().programma.aggiornamento_programma = c.obiettivo;
        DialogDriver driver;
        arc().aggiornamento_database();
        EXPECT_EQ(avviso.create, 0);
        EXPECT_EQ(qvx("versione_aggiornamento"), QString::number(c.registrato));
        EXPECT_EQ(fine_richiesta, 0);
    }
    // Number 1 alone would add RICUTNDB to prg, so an empty table after all the pairs shows that
    // no batch slipped through.
    EXPECT_EQ(programmi(), "");
}

TEST_F(DbAggiornamentoDatabase, FromNineteenToTwentyOnlyTwentyRunsOnEveryReachableCompany)
{
    // Pins the target at 20, as the program's own target is higher and number 21 would run too.
    arc().programma.aggiornamento_programma = 20;
    // Only fvt loses its indexes. The other sales headers keep theirs, so number 20 also meets
    // indexes that already exist, and the check on "non riusciti" below requires that these are
    // not reported as failures.
    togli_indici_numero({"fvt"});
    // The work table as an older version made it: the subtotal flag numeric.
    admin().exec(QStringLiteral("alter table `%1`.staven modify column totale_progressivo DECIMAL(18,6) DEFAULT 0")
                     .arg(names().ordinamento));
    registrato(19);
    // Starts with the maintenance lock free; the same column is read after the run to see that it
    // was released.
    admin().exec(QStringLiteral("update `%1`.qvx set utn_codice_manutenzione = ''").arg(names().arc));
    DialogDriver driver;
    driver.answer_message(vcl::mrOk,
                          QStringLiteral("essendo stato aggiornato il database\r\nil programma viene terminato\r\n"
                                         "per consentire l'attivazione delle modifiche"));
    arc().aggiornamento_database();

    EXPECT_EQ(driver.messages().size(), 1);
    EXPECT_FALSE(driver.messages().value(0).contains(QStringLiteral("non riusciti")))
        << driver.messages().value(0).toStdString();
    // Number, series and date lead the index in this order, with id last.
    EXPECT_EQ(colonne_indice("fvt"), "numero_documento,serie_documento,data_documento,id");
    EXPECT_EQ(colonne_indice("fvt", "RIFERIMENTO"), "riferimento,id");
    EXPECT_EQ(admin().scalar(QStringLiteral("select column_type from information_schema.columns where table_schema = "
                                            "'%1' and table_name = 'staven' and column_name = 'totale_progressivo'")
                                 .arg(names().ordinamento)),
              "varchar(2)");
    EXPECT_EQ(programmi(), "");            // number 19 is already applied
    EXPECT_FALSE(tabella_ditta("cnfart")); // so is its company part
    EXPECT_EQ(qvx("versione_aggiornamento"), "20");
    // The brackets make the expected empty value visible: "[]" means the lock column holds an
    // empty text again.
    EXPECT_EQ(qvx("concat('[', utn_codice_manutenzione, ']')"), "[]");
    EXPECT_EQ(fine_richiesta, 1);

    ASSERT_EQ(avviso.create, 1);
    // Stops the test here if no text came, because first() must not be called on an empty list.
    ASSERT_FALSE(avviso.testi.isEmpty());
    EXPECT_EQ(avviso.testi.first(), "aggiornamento database numero 20");
    // The texts start from number 1 although 19 is recorded: passed numbers are still announced,
    // and only their batches are skipped. For 20 numbers that makes 1 opening text plus 20 times
    // 5, or 101.
    EXPECT_EQ(avviso.testi.value(1), "aggiornamento database [arc] numero 1");
    EXPECT_EQ(avviso.testi.value(2), "aggiornamento database [arc_ordinamento] numero 1");
    // Each number: arc, arc_ordinamento and one text for each of the three companies.
    EXPECT_EQ(avviso.testi.size(), 1 + 20 * 5);
    // The four are the system database's own text and one for each of the three companies, whose
    // texts carry the same [arc] label. The fifth text of the number is the one labelled
    // [arc_ordinamento].
    EXPECT_EQ(avviso.testi.count(QStringLiteral("aggiornamento database [arc] numero 20")), 4);
}

// A work database of number 20 keeps the produced PDFs' paths in 255
// characters; number 21 widens them to 768, unique still, so that a path of
// a deep folder is recorded and a second row for it is refused.
TEST_F(DbAggiornamentoDatabase, TwentyOneWidensTheProducedPdfsPathAndKeepsItUnique)
{
    // Ties the test to the program's real target, which is left unset here; adding an update
    // number means changing this line and the expected "21" below.
    EXPECT_EQ(arc().programma.aggiornamento_programma, 21);
    const QString tipo = QStringLiteral("select column_type from information_schema.columns where table_schema = "
                                        "'%1' and table_name = 'documento_pdf' and column_name = 'pathname'")
                             .arg(names().ordinamento);
    // A new work database already has the wide column, so it is narrowed next to recreate the
    // state before number 21. Without that step the later check would pass even if the update did
    // nothing.
    EXPECT_EQ(admin().scalar(tipo), "varchar(768)") << "a new work database";
    admin().exec(
        QStringLiteral("alter table `%1`.documento_pdf modify column pathname VARCHAR(255) NOT NULL DEFAULT ''")
            .arg(names().ordinamento));
    registrato(20);
    DialogDriver driver;
    driver.answer_message(vcl::mrOk);
    arc().aggiornamento_database();
    ASSERT_EQ(driver.messages().size(), 1);
    EXPECT_FALSE(driver.messages().value(0).contains(QStringLiteral("non riusciti")))
        << driver.messages().value(0).toStdString();
    EXPECT_EQ(qvx("versione_aggiornamento"), "21");
    EXPECT_EQ(admin().scalar(tipo), "varchar(768)");

    // The length is 3 + 760 + 4 = 767 characters: far beyond the old 255 and just inside 768.
    const QString lungo = QStringLiteral("c:\\") + QString(760, u'x') + QStringLiteral(".pdf");
    const QString inserisci = QStringLiteral(
                                  "insert into `%1`.documento_pdf (utn_codice, pathname) values ('MARIO', '%2')")
                                  .arg(names().ordinamento, lungo);
    admin().exec(inserisci);
    // One less than the C++ string, because the server reads the backslash followed by x in the
    // SQL literal as a plain x. Of 767 characters sent, 766 are stored; a truncated path would
    // give a smaller number.
    EXPECT_EQ(
        admin().scalar(QStringLiteral("select length(pathname) from `%1`.documento_pdf").arg(names().ordinamento)),
        QString::number(lungo.size() - 1))
        << "stored whole";
    // Sends the same statement again, so the refusal must come from the unique key that survived
    // the change of type.
    EXPECT_ANY_THROW(admin().exec(inserisci)) << "the path is unique still";
}

// A company database of the field at number 19 ends as a new one is built,
// and running the number again leaves it so, with no failure named.
TEST_F(DbAggiornamentoDatabase, FromNineteenTheSalesHeadersGetTheIndexesOfANewDatabaseOnce)
{
    // Taken before anything is dropped, so this is the structure of a newly built company database
    // and the goal of both rounds.
    const QString nuovo = struttura_ditta();
    for (const char* t : kTestateVendita) {
        SCOPED_TRACE(t);
        EXPECT_EQ(colonne_indice(t), "numero_documento,serie_documento,data_documento,id");
        EXPECT_EQ(colonne_indice(t, "RIFERIMENTO"), "riferimento,id");
    }
    togli_indici_numero(kTestateVendita);
    // Proves that the digest notices the missing indexes; if it did not, the equality checks after
    // the update would say nothing.
    ASSERT_NE(struttura_ditta(), nuovo);

    DialogDriver driver;
    // Round 1 creates the indexes. Round 2 sets the number back to 19 with the indexes in place,
    // so the same statements meet objects that exist and must neither alter the structure nor be
    // listed as failed.
    for (int giro = 1; giro <= 2; ++giro) {
        SCOPED_TRACE(giro);
        registrato(19);
        driver.answer_message(vcl::mrOk);
        arc().aggiornamento_database();
        // The driver lives through both rounds and its messages add up: 1 after the first, 2 after
        // the second. The assertion also protects the last() calls that follow.
        ASSERT_EQ(driver.messages().size(), giro);
        EXPECT_FALSE(driver.messages().last().contains(QStringLiteral("non riusciti")))
            << driver.messages().last().toStdString();
        EXPECT_EQ(struttura_ditta(), nuovo);
    }
}

// The used-number and reference checks of the sales headers read through their indexes.
TEST_F(DbAggiornamentoDatabase, TheNumberAndReferenceChecksOfTheSalesHeadersReadThroughTheirIndexes)
{
    for (const char* t : kTestateVendita) {
        SCOPED_TRACE(t);
        const QString tabella = QString::fromLatin1(t);
        // Fills 300 rows from MariaDB's sequence engine: row 7 gets number 7, date 2024-01-08 and
        // reference R7, and row 300 falls on 2024-10-27, so all are in 2024. The distinct numbers
        // and the analyze give the optimizer statistics that favour the index over a full scan; on
        // a nearly empty table it could choose otherwise.
        admin().exec(QStringLiteral("insert into `%1`.%2 (progressivo, numero_documento, serie_documento, "
                                    "data_documento, riferimento) select seq, seq, '', '2024-01-01' + "
                                    "interval seq day, concat('R', seq) "
                                    "from seq_1_to_300; analyze table `%1`.%2")
                         .arg(names().ditta, tabella));
        // Number and series are compared for equality and are the two leading columns of the
        // index, which is what makes it usable here.
        EXPECT_EQ(indice_usato(QStringLiteral("select progressivo from %1 where numero_documento = 7 and "
                                              "serie_documento = '' and year(data_documento) = 2024")
                                   .arg(tabella)),
                  tabella.toUpper() + QStringLiteral("_NUMERO_DOCUMENTO"));
        // The extra conditions on progressivo and revisione are not columns of this index; they
        // must not draw the server away to another one.
        EXPECT_EQ(indice_usato(QStringLiteral("select progressivo from %1 where numero_documento = 7 and "
                                              "serie_documento = '' and progressivo <> 3 and "
                                              "year(data_documento) = 2024 and revisione = 0")
                                   .arg(tabella)),
                  tabella.toUpper() + QStringLiteral("_NUMERO_DOCUMENTO"));
        EXPECT_EQ(indice_usato(QStringLiteral("select progressivo from %1 where riferimento = 'R7'").arg(tabella)),
                  tabella.toUpper() + QStringLiteral("_RIFERIMENTO"));
    }
}

// Starting from 0 makes every number run, and the second pass goes over all that the first one
// made. Objects already there must not count as failures.
TEST_F(DbAggiornamentoDatabase, ASecondRunChangesNoSchemaAndNamesNoFailure)
{
    registrato(0);
    DialogDriver driver;
    driver.answer_message(vcl::mrOk);
    arc().aggiornamento_database();
    registrato(0);
    driver.answer_message(vcl::mrOk);
    arc().aggiornamento_database();
    // An assertion rather than an expectation, since messages()[1] below needs the second message
    // to exist.
    ASSERT_EQ(driver.messages().size(), 2);
    EXPECT_FALSE(driver.messages()[1].contains(QStringLiteral("non riusciti"))) << driver.messages()[1].toStdString();
    // The two tables come from numbers 3 and 15, so they show that early and late company batches
    // took effect.
    EXPECT_TRUE(tabella_ditta("tcoban"));
    EXPECT_TRUE(tabella_ditta("mactinart"));
}

// The trigger raises a user-defined error, state 45000, which is unlike the errors for objects
// that already exist. It has to be named with its number, its section and the server's text.
TEST_F(DbAggiornamentoDatabase, ABatchFailingForAnotherReasonIsNamedInTheWarning)
{
    registrato(18);
    // The server refuses one program row of number 19; the later numbers
    // still run.
    admin().exec(QStringLiteral("create trigger `%1`.T_PRG_RIFIUTA before insert on `%1`.prg for each row "
                                "begin if new.codice = 'GESCNFART04' then signal sqlstate '45000' set "
                                "message_text = 'riga rifiutata'; end if; end")
                     .arg(names().arc));
    DialogDriver driver;
    driver.answer_message(vcl::mrOk, QStringLiteral("aggiornamenti non riusciti:\r\nnumero 19 [arc]: riga rifiutata"));
    arc().aggiornamento_database();
    // The recorded number still goes up to the last one, and a recorded number equal to the target
    // starts nothing, so a failed batch is not tried again by the next call.
    EXPECT_EQ(qvx("versione_aggiornamento"), QString::number(ultimo_aggiornamento_numerato));
    EXPECT_EQ(fine_richiesta, 1);
}

// Dropping the company table makes the run fail outside any batch, so the error is not collected
// into the warning but thrown. The call must still leave the lock column empty, and it must
// neither show the final message nor ask for the program end.
TEST_F(DbAggiornamentoDatabase, AnErrorOutsideTheBatchesFreesTheLockAndReachesTheCaller)
{
    registrato(18);
    admin().exec(QStringLiteral("drop table `%1`.dit").arg(names().arc));
    DialogDriver driver;
    EXPECT_THROW(arc().aggiornamento_database(), EDatabaseError);
    EXPECT_EQ(qvx("concat('[', utn_codice_manutenzione, ']')"), "[]");
    // The number counts as recorded even though the call throws.
    EXPECT_EQ(qvx("versione_aggiornamento"), QString::number(ultimo_aggiornamento_numerato));
    EXPECT_EQ(fine_richiesta, 0);
    EXPECT_TRUE(driver.messages().isEmpty());
}

// What one numbered update leaves behind, read back from the server (the menu
// rows are not: the test schema's mnu has no sequence column). A probe
// is "colonna db.tabella.colonna" (type|default), "tabella db.tabella" (its
// comment), "indice db.tabella.indice" (its columns) or "riga db.tabella.codice"
// (the row's description); db is arc, lavoro or ditta.
struct sonda_aggiornamento {
    // The first word selects the kind of lookup and the rest is a path split at the dots, so
    // "indice ditta.fvt.FVT_PNR_PROGRESSIVO" asks for that index on table fvt of the company
    // database.
    const char* cosa;
    // Compared letter for letter with the server's answer. Text defaults keep their quotes, as in
    // varchar(2)|'no', and a column without a default ends in |NULL.
    const char* atteso;
};
// One row of the table of expected results. Rows must follow each other from 1 without gaps,
// because each number runs on the databases that the rows before it left behind.
struct caso_aggiornamento {
    int numero;
    // May be empty, as for number 16; the company structure is then required to stay as it was.
    std::vector<sonda_aggiornamento> dopo;
    // Run first: what the test schema already has is taken away, a table
    // it lacks is made (%1 system, %2 work, %3 company database).
    std::vector<const char*> prima = {};
};

// Worked from the list of the updates; the next number adds its row.
const caso_aggiornamento kCasiAggiornamento[] = {
    {1, {{"riga arc.prg.RICUTNDB", "Ricreazione utenti database da tabella UTN"}}},
    {2,
     {{"colonna arc.abm.modello", "varchar(80)|''"}, {"colonna ditta.top.scarico_diretto", "varchar(2)|'no'"}},
     {"alter table `%1`.abm modify modello varchar(40) default ''",
      "alter table `%3`.top drop column scarico_diretto"}},
    {3,
     {{"riga arc.prg.GESTCOBAN", "Gestione tabella causali ABI"},
      {"colonna lavoro.bilver.saldo_precedente_terzo", "decimal(18,6)|0.000000"},
      {"colonna ditta.tba.colonna_codice_abi", "int(11)|0"},
      {"colonna ditta.tba.note", "mediumtext|NULL"},
      {"tabella ditta.tcoban", "Tabella causali ABI"},
      {"indice ditta.tcoban.TCOBAN_CODICE", "codice"},
      {"colonna ditta.tba.gen_codice_spese_insoluti", "varchar(8)|''"},
      {"colonna ditta.tng.file_input_pos", "varchar(120)|''"}},
     {"create table `%2`.bilver (id int auto_increment primary key, utn_codice varchar(8))"}},
    {4, {{"riga arc.prg.RILDIFF", "Rilevazione differenza cambi"}, {"colonna ditta.tng.timeout_pos", "int(11)|0"}}},
    {5,
     {{"riga arc.prg.BILPER", "Stampa bilancio di verifica per mese"},
      {"riga arc.prg.IMPTBAMOVCC", "Importazione movimenti carte di credito"},
      {"colonna lavoro.parpri.par_importo_tva", "decimal(18,6)|0.000000"},
      {"colonna ditta.tpe.percentuale_iva_scorporo", "decimal(18,2)|0.00"},
      {"tabella ditta.carcre", "Carte di credito"},
      {"colonna ditta.tba.colonna_cc_importo", "int(11)|0"}},
     {"create table `%2`.parpri (id int auto_increment primary key, utn_codice varchar(8))"}},
    {6,
     {{"riga arc.prg.QUADRATURACC", "Quadratura carte di credito"},
      {"colonna arc.pgp.prg_codice_programma_stampa", "varchar(20)|''"}},
     {"alter table `%1`.pgp drop column prg_codice_programma_stampa"}},
    {7,
     {{"colonna arc.dit02.autofatture_automatiche", "varchar(2)|'no'"},
      {"tabella ditta.prefin", "Previsioni Finanziarie"},
      {"indice ditta.prefin.PREFIN_CODICE", "anno,descrizione"},
      {"colonna ditta.tco.art_descrizione_autofattura", "varchar(2)|'no'"}}},
    {8, {{"indice lavoro.ordpcli.ART_CODICE", "utn_codice,art_codice,id"}}},
    {9,
     {{"indice ditta.fvt.FVT_PNR_PROGRESSIVO", "pnr_progressivo,id"},
      {"colonna ditta.pvr.paese_origine", "varchar(2)|''"}}},
    {10,
     {{"tabella ditta.tmodula", "Tabella parametri Modula"}, {"colonna ditta.tub.modula", "varchar(2)|'no'"}},
     {"alter table `%3`.tub drop column modula"}},
    {11,
     {{"colonna arc.prt.fronte_retro", "varchar(2)|'no'"},
      {"colonna arc.qvx.email_assistenza", "varchar(160)|''"},
      {"colonna ditta.rmr.quantita_uscite", "decimal(18,6)|0.000000"},
      {"colonna ditta.tba.periodo_riconciliazione_attivo", "int(11)|0"},
      {"colonna ditta.tdo.campo_extra_primanota", "varchar(40)|''"}},
     {"alter table `%1`.prt drop column fronte_retro",
      "alter table `%3`.rmr drop column quantita_entrate, drop column quantita_uscite"}},
    {12,
     {{"tabella ditta.modulat", "Testata missione Modula"},
      {"indice ditta.modular.MODULAR_CODICE", "progressivo,riga"}}},
    {13, {{"colonna ditta.tpe.tipo_ritenuta", "varchar(10)|'acconto'"}}},
    {14,
     {{"riga arc.vis.MACINT", "macchine interne"},
      {"colonna ditta.cen.obsoleto", "varchar(2)|'no'"},
      {"colonna ditta.mmr.quantita_modula_input", "decimal(18,6)|0.000000"},
      {"tabella ditta.magmodula", "Situazione deposito Modula"}},
     {"alter table `%3`.cen drop column obsoleto"}},
    {15,
     {{"tabella ditta.mactinart", "Articoli per manutenzione macchinari"},
      {"colonna ditta.tpe.gen_codice_inps", "varchar(8)|''"},
      {"colonna ditta.rat.importo_contributi_lavoratore", "decimal(18,6)|0.000000"}}},
    {16, {}},
    {17,
     {{"colonna arc.dit.codice_lotto_numerico", "varchar(2)|'no'"},
      {"colonna lavoro.indmag.data_inizio", "date|NULL"},
      {"indice ditta.tbamov.TBAMOV_CODICE_CONTROLLO",
       "tba_codice,data_contabile,data_valuta,data_creazione,numero_progressivo,progressivo_movimento,id"}},
     {"create table `%2`.indmag (id int auto_increment primary key, utn_codice varchar(8))",
      "create table `%3`.tbamov (id int auto_increment primary key, tba_codice varchar(4), data_contabile date, "
      "data_valuta date, data_creazione date, numero_progressivo int, progressivo_movimento int, "
      "key TBAMOV_CODICE_CONTROLLO (tba_codice))"}},
    {18,
     {{"colonna arc.dit01.cnfart", "varchar(2)|'no'"},
      {"colonna ditta.tdocf.cash_flow_scadenze_documenti_acquisto", "varchar(2)|'no'"},
      {"colonna ditta.frn.codice_docfin", "varchar(4)|''"}},
     {"alter table `%1`.dit01 drop column cnfart", "create table `%3`.tdocf (id int auto_increment primary key)"}},
    {19,
     {{"riga arc.prg.GCNFART", "Configurazione codice alternativo"},
      {"riga arc.prg.GESCNFART06", "Configurazione codice alternativo 06"},
      {"riga arc.prg.FATCMSF", "Fatturazione programmata commesse"},
      {"tabella ditta.cnfart", "Configurazione codice alternativo articolo"},
      {"tabella ditta.cnfart_06", "Configurazione codice alternativo articolo 06"},
      {"colonna ditta.cmsft.codice_cig", "varchar(20)|''"}},
     {"create table `%3`.cmsft (id int auto_increment primary key)"}},
    {20,
     {{"colonna lavoro.staven.totale_progressivo", "varchar(2)|''"},
      {"indice ditta.bvt.BVT_NUMERO_DOCUMENTO", "numero_documento,serie_documento,data_documento,id"},
      {"indice ditta.pvt.PVT_RIFERIMENTO", "riferimento,id"}}},
    {21,
     {{"colonna lavoro.documento_pdf.pathname", "varchar(768)|''"}},
     {"alter table `%2`.documento_pdf modify column pathname VARCHAR(255) NOT NULL DEFAULT ''"}},
};

class DbAggiornamentiNumerati : public DbAggiornamentoDatabase {
protected:
    QString database(const QString& sezione)
    {
        // Whatever is neither arc nor lavoro is taken as the company database, so a misspelt
        // section would be looked up there.
        return sezione == QLatin1String("arc")   ? names().arc
            : sezione == QLatin1String("lavoro") ? names().ordinamento
                                                 : names().ditta;
    }
    // What a probe reads now; "-" where its object is missing.
    QString leggi(const QString& sonda)
    {
        // Takes everything after the first space and splits it at the dots. A "tabella" probe has
        // only two parts; value(2) then gives an empty name, which its query does not use.
        const QStringList parti = sonda.section(u' ', 1).split(u'.');
        const QString db = database(parti.value(0)), tabella = parti.value(1), nome = parti.value(2);
        const QString dove = QStringLiteral("table_schema = '%1' and table_name = '%2'").arg(db, tabella);
        QString sql;
        // The three information_schema kinds are told apart by their first word; any other word
        // falls through to the row lookup by codice.
        if (sonda.startsWith(QLatin1String("colonna ")))
            sql = QStringLiteral("select concat(column_type, '|', ifnull(column_default, 'NULL')) from "
                                 "information_schema.columns where %1 and column_name = '%2'")
                      .arg(dove, nome);
        else if (sonda.startsWith(QLatin1String("tabella ")))
            sql = QStringLiteral("select table_comment from information_schema.tables where %1").arg(dove);
        else if (sonda.startsWith(QLatin1String("indice ")))
            sql = QStringLiteral("select group_concat(lower(column_name) order by seq_in_index) from "
                                 "information_schema.statistics where %1 and index_name = '%2'")
                      .arg(dove, nome);
        else
            sql = QStringLiteral("select descrizione from `%1`.%2 where codice = '%3'").arg(db, tabella, nome);
        // Used as a scalar subquery, so no matching row and a null from group_concat both become
        // '-'. It also means that a probe matching more than one row is an error instead of an
        // arbitrary pick.
        const QString valore = admin().scalar(QStringLiteral("select coalesce((%1), '-')").arg(sql));
        return valore;
    }
};

// Each number run alone on the databases the numbers before it left: it makes
// what its row names, none of which was there before it ran.
TEST_F(DbAggiornamentiNumerati, EachNumberMakesWhatItsRowNames)
{
    // The lookup that number 14 renames.
    admin().exec(QStringLiteral("insert into `%1`.vis (codice, utn_codice, descrizione) values ('MACCHINTP', 'VELM', "
                                "'macchine interne')")
                     .arg(names().arc));
    // The work table's flag as an older version made it, which number 20 changes.
    admin().exec(QStringLiteral("alter table `%1`.staven modify column totale_progressivo DECIMAL(18,6) DEFAULT 0")
                     .arg(names().ordinamento));
    // These are the two headers that the row of number 20 probes. Their indexes must be missing
    // beforehand, or the check that nothing was there before would fail.
    togli_indici_numero({"bvt", "pvt"});
    DialogDriver driver;
    // Used to check that the rows count up by one, and after the loop that the table reaches the
    // last number.
    int numero_precedente = 0;
    for (const caso_aggiornamento& caso : kCasiAggiornamento) {
        SCOPED_TRACE(caso.numero);
        EXPECT_EQ(caso.numero, numero_precedente + 1);
        numero_precedente = caso.numero;
        // Uses replace and not arg, because many statements hold only some of the markers. With
        // arg a lone %3 would be the lowest marker and would receive the first argument, the
        // system database, instead of the company one.
        for (const char* sql : caso.prima)
            admin().exec(QString::fromUtf8(sql)
                             .replace(QLatin1String("%1"), names().arc)
                             .replace(QLatin1String("%2"), names().ordinamento)
                             .replace(QLatin1String("%3"), names().ditta));
        // Read after the preparing statements and before the update, so the values show the state
        // that the number itself finds.
        QStringList prima;
        for (const sonda_aggiornamento& s : caso.dopo)
            prima << leggi(QLatin1String(s.cosa));
        const QString struttura_prima = struttura_ditta();
        // Recording the number just below the target lets exactly one number run: for the row of
        // number 3, recorded 2 and target 3.
        registrato(caso.numero - 1);
        arc().programma.aggiornamento_programma = caso.numero;
        driver.answer_message(vcl::mrOk);
        arc().aggiornamento_database();
        // The driver is shared by all rows, so last() is the message of the current number.
        EXPECT_FALSE(driver.messages().last().contains(QStringLiteral("non riusciti")))
            << driver.messages().last().toStdString();
        EXPECT_EQ(qvx("versione_aggiornamento"), QString::number(caso.numero));
        // Goes by index because prima[i] is the earlier reading of the probe dopo[i]. The second
        // comparison fails a probe whose expected value was already there, since it would prove
        // nothing about the number.
        for (int i = 0; i < int(caso.dopo.size()); ++i) {
            const sonda_aggiornamento& s = caso.dopo[i];
            EXPECT_EQ(leggi(QLatin1String(s.cosa)).toStdString(), s.atteso) << s.cosa;
            EXPECT_NE(prima[i].toStdString(), s.atteso) << s.cosa << " was there before the number ran";
        }
        // A number with no probes must leave the company structure unchanged, which the digest
        // taken before the run can tell.
        if (caso.dopo.empty()) {
            EXPECT_EQ(struttura_ditta(), struttura_prima);
        }
    }
    // Adding a numbered update without a row in the table makes this fail.
    EXPECT_EQ(numero_precedente, ultimo_aggiornamento_numerato);
}

TEST(AggiornamentiNumerati, EveryNumberButSixteenHasBatchesInSectionOrder)
{
    // Both hold the values of the batch before; starting at 0 lets the first batch pass the
    // comparisons.
    int numero = 0;
    int sezione = 0;
    QList<int> numeri;
    for (const lotto_aggiornamento& l : aggiornamenti_numerati()) {
        // A number may repeat, as it can have several batches, but it may not go down. The section
        // starts again from 0 at each new number, so its order is checked only among batches of
        // the same number.
        ASSERT_GE(l.numero, numero);
        if (l.numero != numero)
            sezione = 0;
        EXPECT_GE(int(l.sezione), sezione) << l.numero;
        numero = l.numero;
        sezione = int(l.sezione);
        // Keeps one entry for each number however many batches it has, so the size can be compared
        // with the count of numbers.
        if (!numeri.contains(l.numero))
            numeri << l.numero;
        for (const QString& riga : l.righe)
            EXPECT_TRUE(riga.endsWith(u';')) << riga.toStdString();
    }
    // With 21 as the last number this expects 20 distinct ones, 16 being the one without batches.
    EXPECT_EQ(numeri.size(), ultimo_aggiornamento_numerato - 1);
    EXPECT_FALSE(numeri.contains(16));
    EXPECT_EQ(numero, ultimo_aggiornamento_numerato);
}

} // namespace

#include "DMARC_aggiornamento_database_test.moc"
