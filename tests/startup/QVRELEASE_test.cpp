/*
 * Tests the release window trelease, which brings an installation's databases to a new version.
 * The first tests call its static helpers without a server; most others use DbRelease, which
 * builds a temporary installation with script folders beside "exe". Such a test prepares companies
 * and scripts, opens the window with apri, usually runs esegui_aggiornamento, and asks the server
 * and the folders what changed. Row 'G' of arc.qvx carries both the version stamp and the lock of
 * a run, so stato_qvx tells a finished run from a stopped one. The last test uses a portable
 * server of its own.
 */
#include "QVRELEASE.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <iostream>

#include "ConfigFiles.h"
#include "DialogDriver.h"
#include "ModalResult.h"
#include "PortableLayout.h"
#include "TIniFile.h"
#include "TMySQLProcessManager.h"
#include "TempFolder.h"
#include "TestDatabase.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "connessione_di_prova.h"
#include "query_vx.h"

using vx_test::DialogDriver;
using vx_test::TempFolder;

// ---- without a server

TEST(Release, ValoriDeiTag)
{
    struct Caso {
        QStringList argomenti;
        const char* tag;
        const char* valore;
    };
    // The rows fix these rules: both tags must sit in the same argument, so "<ditta>ROSSI"
    // followed by "</ditta>" gives nothing; a blank value is passed over for a later argument, and
    // the value found is trimmed, so " B1 " gives "B1"; of two filled values the first wins; a
    // closing tag ahead of the opening one is ignored.
    const Caso casi[] = {
        {{"<ditta>ROSSI</ditta><trigger>si</trigger>"}, "ditta", "ROSSI"},
        {{"<ditta>ROSSI</ditta><trigger>si</trigger>"}, "trigger", "si"},
        {{"<ditta>ROSSI"}, "ditta", ""},
        {{"<ditta>ROSSI", "</ditta>"}, "ditta", ""},
        {{"<ditta>  </ditta>", "x<ditta> B1 </ditta>y"}, "ditta", "B1"},
        {{"<utente>MARIO</utente>", "<utente>LUIGI</utente>"}, "utente", "MARIO"},
        {{"</ditta>A<ditta>B</ditta>"}, "ditta", "B"},
        {{}, "versione_procedura", ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(trelease::valore_tag(c.argomenti, QLatin1String(c.tag)), QLatin1String(c.valore))
            << c.argomenti.join(u' ').toStdString() << " " << c.tag;
}

TEST(Release, PulisceLaConfigurazione)
{
    TempFolder t;
    // Puts side by side a setting that must survive, four that must vanish and one,
    // smtp_controllo_accessi, that must stay with an empty value.
    vx_test::write_vx_cfg(t, "vx.cfg",
                          {{"gestione archivi", "server", "db1"},
                           {"gestione archivi", "engine_mysql", "innodb"},
                           {"sistema operativo", "linux", "si"},
                           {"personalizzazione procedura", "sito_wiki", "http://wiki"},
                           {"funzioni varie", "utente_manutenzione", "ADMIN"},
                           {"funzioni varie", "smtp_controllo_accessi", "smtp.example"}});
    trelease::pulisci_configurazione(t.path("vx.cfg"));
    const vcl::TIniFile cfg(t.path("vx.cfg"));
    EXPECT_EQ(cfg.ReadString("gestione archivi", "server", ""), "db1");
    for (auto [sezione, chiave] :
         {std::pair{"gestione archivi", "engine_mysql"}, std::pair{"sistema operativo", "linux"},
          std::pair{"personalizzazione procedura", "sito_wiki"}, std::pair{"funzioni varie", "utente_manutenzione"}})
        EXPECT_FALSE(cfg.ValueExists(sezione, chiave)) << chiave;
    EXPECT_TRUE(cfg.ValueExists("funzioni varie", "smtp_controllo_accessi"));
    // The default "x" would come back if the key were missing, so an empty answer proves that the
    // key is there without a value.
    EXPECT_EQ(cfg.ReadString("funzioni varie", "smtp_controllo_accessi", "x"), "");
}

TEST(Release, LetturaDeiFileSql)
{
    TempFolder t;
    // Covers UTF-8 with and without a byte-order mark, Windows-1252 and an empty file. In
    // Windows-1252 "é" is the single byte E9, which followed by a space is not valid UTF-8; that
    // is what tells the third file from the second. The mark must not end up in the statement.
    t.write_bytes("bom.sql", QByteArray("\xEF\xBB\xBF") + QStringLiteral("select 'città'").toUtf8());
    t.write_bytes("utf8.sql", QStringLiteral("select 'perché'").toUtf8());
    t.write_bytes("ansi.sql", vx_test::to_cp1252(QStringLiteral("select 'perché € è'")));
    t.write_bytes("vuoto.sql", QByteArray());
    EXPECT_EQ(trelease::leggi_file_sql(t.path("bom.sql")), QStringLiteral("select 'città'"));
    EXPECT_EQ(trelease::leggi_file_sql(t.path("utf8.sql")), QStringLiteral("select 'perché'"));
    EXPECT_EQ(trelease::leggi_file_sql(t.path("ansi.sql")), QStringLiteral("select 'perché € è'"));
    EXPECT_EQ(trelease::leggi_file_sql(t.path("vuoto.sql")), QString());
}

// ---- against the test server: an installation with its script folders
// beside "exe", the system, work and company (TEST) databases.

namespace {

class DbRelease : public vx_test::DbTest {
protected:
    std::unique_ptr<TempFolder> t;
    std::unique_ptr<DialogDriver> driver;
    // The window now open, or null. A test that frees it midway must set it back to null, or
    // TearDown would free it a second time.
    trelease* f = nullptr;
    // Databases made by a test beyond those of the base class; TearDown drops them.
    QStringList database_extra;

    void SetUp() override
    {
        DbTest::SetUp();
        // Globals that outlive a test: without the reset, values left by an earlier one could
        // reach the window opened here.
        parametri_connessione = tparametri_connessione();
        mostra_login_suite = nullptr;
        t = std::make_unique<TempFolder>();
        driver = std::make_unique<DialogDriver>();
        const vx_test::ServerAddress s = server();
        vx_test::write_vx_cfg(
            *t, "inst/exe/vx.cfg",
            {{"gestione archivi", "server", s.host}, {"gestione archivi", "server_porta", QString::number(s.port)}});
        // With "inst/exe" as the current folder, the script folders that the tests write under
        // "inst" lie beside it, as in an installation.
        t->enter("inst/exe");
        // The starting point, which stato_qvx reads as "/11.00/7". TEST is registered here because
        // its database arc_test is there already, while other companies go through ditta().
        admin().exec("insert into arc.qvx (codice, versione, versione_aggiornamento) values ('G', '11.00', 7);"
                     "insert into arc.dit (codice) values ('TEST')");
    }
    void TearDown() override
    {
        // The window goes first, while the driver, the folder and the server it works with still
        // exist.
        if (f)
            vcl::TForm::Free(f);
        f = nullptr;
        parametri_connessione = tparametri_connessione();
        driver.reset();
        t.reset();
        for (const QString& d : database_extra)
            admin().exec("drop database if exists `" + d + "`");
        DbTest::TearDown();
    }

    trelease* apri(const QStringList& argomenti = {})
    {
        // The credentials are set between creation and Show, so that they are in place when the
        // window is shown. One millisecond on the timer shortens the wait before an unattended run
        // starts by itself.
        f = vcl::create_form<trelease>(nullptr, argomenti);
        f->utente_aggiornamento = server().user;
        f->password_aggiornamento = server().password;
        f->Timer1->setInterval(1);
        f->Show();
        return f;
    }
    // Options are free only without a version.
    trelease* apri_con_opzioni(int routine, int foreign_key, const QStringList& altri = {})
    {
        apri(QStringList{"<versione_procedura>no</versione_procedura>"} + altri);
        f->v_operazioni_trigger_stored->setCurrentIndex(routine);
        f->v_operazioni_foreign->setCurrentIndex(foreign_key);
        return f;
    }
    // A company database from the schema, registered in dit.
    void ditta(const QString& codice, bool con_database = true, bool con_storico = false)
    {
        // The code is registered as given and the database takes it in lower case: "ROSSI" gives
        // arc_rossi and, with a history, arc_rossi_storico. With con_database false the company is
        // registered without a database, the case the release has to report.
        admin().exec("insert into arc.dit (codice) values ('" + codice + "')");
        QStringList nomi;
        if (con_database)
            nomi << "arc_" + codice.toLower();
        if (con_storico)
            nomi << "arc_" + codice.toLower() + "_storico";
        for (const QString& nome : nomi) {
            // Noted before the creation, so that TearDown drops the database even if loading the
            // schema fails.
            database_extra << nome;
            admin().exec("drop database if exists `" + nome + "`");
            admin().exec("create database `" + nome + "` character set utf8mb4 collate utf8mb4_general_ci");
            admin().exec_file(QStringLiteral(VX_SOURCE_DIR "/sql/schema/ditta.sql"), nome);
        }
    }
    void script(const QString& cartella, const QString& file, const QByteArray& testo)
    {
        t->write_bytes("inst/" + cartella + "/" + file, testo);
    }
    QByteArray leggi(const QString& relativo)
    {
        QFile file(t->path("inst/" + relativo));
        // A file that cannot be opened reads as "<manca>", so that a missing file is not mistaken
        // for an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<manca>");
    }
    bool esiste(const QString& relativo) { return QFile::exists(t->path("inst/" + relativo)); }
    QString q(const QString& sql) { return admin().scalar(sql); }
    QString oggetti(const QString& database)
    {
        // Gives "triggers/routines/foreign keys": "3/1/0" is three triggers, one routine and no
        // foreign key. The tests cut it with section(), which runs to the end when given just a
        // start: section(u'/', 1) of that text is "1/0".
        return q("select concat((select count(*) from information_schema.triggers where trigger_schema = '" + database +
                 "'), '/', (select count(*) from information_schema.routines where routine_schema = '" + database +
                 "'), '/', (select count(*) from information_schema.table_constraints where constraint_type = "
                 "'FOREIGN KEY' and table_schema = '" +
                 database + "'))");
    }
    QString colonna_esiste(const QString& database, const QString& tabella, const QString& campo)
    {
        return q("select count(*) from information_schema.columns where table_schema = '" + database +
                 "' and table_name = '" + tabella + "' and column_name = '" + campo + "'");
    }
    QString stato_qvx()
    {
        // Gives "lock/version/update": "/11.00/7" is the untouched installation,
        // "TORVALEN/11.00/7" a run that stopped with the lock taken, "/12.01/0" a completed one.
        return q("select concat(utn_codice_manutenzione, '/', versione, '/', versione_aggiornamento) "
                 "from arc.qvx where codice = 'G'");
    }
};

// Two versions of one function, told apart by the number it returns, so a call shows which file
// was run last.
const QByteArray kFunzione1 = "create function f() returns int return 1";
const QByteArray kFunzione2 = "create function f() returns int return 2";

} // namespace

TEST_F(DbRelease, SenzaArgomentiInterattivoConOpzioniBloccate)
{
    // Without arguments the window waits for the operator: the timer is off and the confirm button
    // enabled.
    apri();
    EXPECT_EQ(f->lbl_versione->text(), "12.01.00");
    EXPECT_EQ(f->Caption(), "Aggiornamento struttura tabelle  12.01.00  [Database: " + server().host + "]");
    EXPECT_FALSE(f->Timer1->isActive());
    EXPECT_TRUE(f->v_conferma->isEnabled());
    EXPECT_TRUE(f->innodb);
    EXPECT_EQ(f->v_operazioni_trigger_stored->currentIndex(), 2);
    // Moves both choices away from 2 first, so that finding 2 again proves that blocca_opzioni put
    // them back and did not merely disable them.
    f->v_operazioni_trigger_stored->setCurrentIndex(0);
    f->v_operazioni_foreign->setCurrentIndex(1);
    f->blocca_opzioni();
    for (QComboBox* opzione : {f->v_operazioni_trigger_stored, f->v_operazioni_foreign}) {
        EXPECT_EQ(opzione->currentIndex(), 2);
        EXPECT_FALSE(opzione->isEnabled());
        EXPECT_EQ(opzione->focusPolicy(), Qt::NoFocus);
    }
    f->v_collation->setCurrentIndex(1);
    // Splitting on runs of CR and LF compares the lines whatever line break the note uses.
    EXPECT_EQ(f->v_note->toPlainText().split(QRegularExpression("[\r\n]+")),
              QStringList({"terminata l'operazione arrestare il servizio di MySQL",
                           "modificare il file di configurazione (my.ini o my.cnf)",
                           "levando le assegnazioni dei \"character-set\" e delle \"collation\"",
                           "e riavviare il servizio di MySQL"}));
    f->v_collation->setCurrentIndex(0);
    EXPECT_EQ(f->v_note->toPlainText(), "nessuna modifica");
}

TEST_F(DbRelease, SenzaVersioneOpzioniLibereBloccoPresoELasciatoNessunTimbro)
{
    // The reload runs inside the run: it sees the lock.
    t->write_bytes("inst/exe/prg.sql",
                   "insert into prg (codice, descrizione, record_standard) select 'BLOCCO', "
                   "utn_codice_manutenzione, 'si' from qvx where codice = 'G'");
    apri_con_opzioni(0, 1);
    EXPECT_EQ(f->lbl_versione->text(), "");
    EXPECT_TRUE(f->Caption().startsWith("Aggiornamento struttura tabelle    [Database: "));
    // The opposite of the previous test: without a version this call must leave the choices as
    // they are and enabled.
    f->blocca_opzioni();
    EXPECT_EQ(f->v_operazioni_trigger_stored->currentIndex(), 0);
    EXPECT_TRUE(f->v_operazioni_foreign->isEnabled());
    f->esegui_aggiornamento();
    // The reload copied the lock column while the run was going on, so TORVALEN here proves that
    // the lock was held at that moment. The state read next shows it released, with version and
    // update number unchanged.
    EXPECT_EQ(q("select descrizione from arc.prg where codice = 'BLOCCO'"), "TORVALEN");
    EXPECT_EQ(stato_qvx(), "/11.00/7");
    EXPECT_FALSE(f->v_conferma->isEnabled());
}

TEST_F(DbRelease, RunCompletoPortaA1201ESecondoRunCambiaSoloLaCorrezione)
{
    // A history twin would differ: the release gives its new tables audit
    // triggers, which the next run drops and does not make again.
    ditta("ROSSI");
    // The rows are given data_registrazione alone; the checks below expect the run to have copied
    // it to data_competenza.
    admin().exec("insert into arc_test.cem (progressivo, data_registrazione) values (1, '2024-03-01');"
                 "insert into arc_test.cmm (progressivo, data_registrazione) values (1, '2024-04-01')");
    script("function_arcdit_mysql", "f_doppio.sql", "create function f_doppio(x int) returns int return x * 2");
    // The body holds semicolons and line breaks of its own, so the file has to reach the server as
    // one statement and not be cut at each ";".
    script("trigger_arc_mysql", "T_UTN_BI.sql",
           "create trigger T_UTN_BI before insert on utn for each row\nbegin\n  set new.descrizione = "
           "upper(new.codice);\nend");
    apri();
    f->esegui_aggiornamento();
    EXPECT_TRUE(f->aggiornamento_terminato);
    EXPECT_EQ(stato_qvx(), "/12.01/0");
    // Samples one column in the system database, one in the work database and one in both company
    // databases, so a run that skipped one of them is noticed.
    EXPECT_EQ(colonna_esiste("arc", "qvx", "email_assistenza"), "1");
    EXPECT_EQ(colonna_esiste("arc_ordinamento", "ordpcli", "art_codice"), "1");
    for (const QString& d : {QStringLiteral("arc_test"), QStringLiteral("arc_rossi")})
        EXPECT_EQ(colonna_esiste(d, "cnfart_06", "descrizione"), "1") << d.toStdString();
    EXPECT_EQ(q("select data_competenza from arc_test.cem"), "2024-03-01");
    EXPECT_EQ(q("select data_competenza from arc_test.cmm"), "2024-04-01");
    EXPECT_EQ(q("select arc_test.f_doppio(4)"), "8");
    EXPECT_EQ(q("select count(*) from information_schema.triggers where trigger_schema = 'arc_rossi' and "
                "trigger_name = 'T_TCOBAN_BI'"),
              "1");
    // Fires the trigger from the script: upper('mario') must arrive in descrizione.
    admin().exec("insert into arc.utn (codice) values ('mario')");
    EXPECT_EQ(q("select descrizione from arc.utn where codice = 'mario'"), "MARIO");

    const QString struttura =
        "select md5(group_concat(concat_ws(':', table_schema, table_name, column_name, column_type, "
        "ifnull(column_default, '-'), is_nullable) order by table_schema, table_name, ordinal_position)) from "
        "information_schema.columns where table_schema like 'arc%'";
    const QString indici = "select md5(group_concat(concat_ws(':', table_schema, table_name, index_name, column_name) "
                           "order by table_schema, table_name, index_name, seq_in_index)) from "
                           "information_schema.statistics where table_schema like 'arc%'";
    const auto stato = [&] {
        return QStringList{q(struttura),         q(indici),
                           oggetti("arc"),       oggetti("arc_test"),
                           oggetti("arc_rossi"), q("select count(*) from arc.tbl")}
            .join(u' ')
            .toStdString();
    };
    // Taken after the first run, so the comparison below is between an updated installation and
    // the same one updated again.
    const std::string prima = stato();
    // A new row does not alter what stato() compares, but the second run must fill in its
    // data_competenza just as the first did for the older rows.
    admin().exec("insert into arc_test.cem (progressivo, data_registrazione) values (2, '2024-05-01')");
    vcl::TForm::Free(f);
    // Cleared before apri, so that a failure while the next window is being created does not leave
    // TearDown a freed pointer.
    f = nullptr;
    apri();
    f->esegui_aggiornamento();
    EXPECT_EQ(stato(), prima);
    EXPECT_EQ(q("select data_competenza from arc_test.cem where progressivo = 2"), "2024-05-01");
    EXPECT_EQ(stato_qvx(), "/12.01/0");
}

TEST_F(DbRelease, DittaETriggerInUnArgomentoSoloQuellaDittaSenzaInterazione)
{
    ditta("ROSSI", true, true);
    // A company among the arguments makes the run unattended: the timer is active, both buttons
    // are disabled and the window hides itself at the end.
    apri({"<ditta>ROSSI</ditta><trigger>si</trigger>"});
    EXPECT_TRUE(f->Timer1->isActive());
    EXPECT_FALSE(f->v_conferma->isEnabled());
    EXPECT_FALSE(f->v_annulla->isEnabled());
    // qWaitFor keeps the event loop turning, without which the timer could not fire; it gives up
    // after 60 seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !f->isVisible(); }, 60000));
    EXPECT_TRUE(f->aggiornamento_terminato);
    EXPECT_EQ(colonna_esiste("arc_rossi", "tcoban", "codice"), "1");
    EXPECT_EQ(colonna_esiste("arc_rossi_storico", "tcoban", "codice"), "1");
    // TEST and the system database keep their old structure, yet the version stamp checked at the
    // end is written as after a full run.
    EXPECT_EQ(colonna_esiste("arc_test", "tcoban", "codice"), "0");
    EXPECT_EQ(colonna_esiste("arc", "qvx", "email_assistenza"), "0");
    // The query names no database, so a count of 1 also rules out a second copy of the trigger in
    // the history twin or in TEST.
    EXPECT_EQ(q("select count(*) from information_schema.triggers where trigger_name = 'T_ART_BI'"), "1");
    EXPECT_EQ(stato_qvx(), "/12.01/0");
}

TEST_F(DbRelease, DittaSconosciutaSaltaLeDitteMaRicarica)
{
    ditta("MANCA", false);
    t->write_bytes("inst/exe/prg.sql", "insert into prg (codice) values ('NUOVO')");
    // The apostrophe would break an SQL statement that took in the company code unescaped.
    apri({"<ditta>NESSUNA'</ditta>"});
    f->esegui_aggiornamento(); // no warning: the missing database is not looked for
    EXPECT_EQ(colonna_esiste("arc_test", "tcoban", "codice"), "0");
    EXPECT_EQ(colonna_esiste("arc", "qvx", "email_assistenza"), "0");
    EXPECT_EQ(q("select count(*) from arc.prg where codice = 'NUOVO'"), "1");
    // A file that was reloaded is removed, so a later run does not load the same rows again.
    EXPECT_FALSE(esiste("exe/prg.sql"));
}

TEST_F(DbRelease, DittaSenzaDatabaseSegnalataESaltata)
{
    ditta("MANCA", false);
    // The answer is queued before the run, which is held up by the message. The company without a
    // database must not stop the others: TEST is still updated.
    driver->answer_message(
        vcl::mrOk, QStringLiteral("Attenzione! è presente in archivio la ditta MANCA di cui manca il database."));
    apri();
    f->esegui_aggiornamento();
    EXPECT_TRUE(f->aggiornamento_terminato);
    EXPECT_EQ(colonna_esiste("arc_test", "tcoban", "codice"), "1");
}

TEST_F(DbRelease, Opzione0PersonalizzateDiSistemaEDiDitta)
{
    ditta("ROSSI");
    // f() exists already and returns 1, so the run has to replace it; the 2 expected below can
    // come from "+f.sql" alone.
    admin().exec("create function arc.f() returns int return 1");
    script("function_arc_mysql_personalizzate", "f.sql", kFunzione1);
    script("function_arc_mysql_personalizzate", "+f.sql", kFunzione2);
    script("function_arcdit_mysql_personalizzate", "+g.sql", "create function g() returns int return 7");
    // A new version in a standard folder waits for its promotion.
    script("function_arcdit_mysql", "+h.sql", "create function h() returns int return 9");
    apri_con_opzioni(0, 0);
    f->esegui_aggiornamento();
    EXPECT_EQ(q("select arc.f()"), "2");
    // In the system folder the new version takes the place of f.sql once it has been created,
    // whereas in the company folder "+g.sql" keeps its name although both databases received g().
    EXPECT_EQ(leggi("function_arc_mysql_personalizzate/f.sql"), kFunzione2);
    EXPECT_FALSE(esiste("function_arc_mysql_personalizzate/+f.sql"));
    // The two results are joined as text: 7 from arc_test and 7 from arc_rossi give "77".
    EXPECT_EQ(q("select concat(arc_test.g(), arc_rossi.g())"), "77");
    EXPECT_TRUE(esiste("function_arcdit_mysql_personalizzate/+g.sql"));
    // With routine option 0 the script in the standard folder is not run, so h exists in no
    // database; its file is nonetheless renamed from "+h.sql" to "h.sql".
    EXPECT_EQ(q("select count(*) from information_schema.routines where routine_name = 'h'"), "0");
    EXPECT_TRUE(esiste("function_arcdit_mysql/h.sql"));
    EXPECT_FALSE(esiste("function_arcdit_mysql/+h.sql"));
}

TEST_F(DbRelease, Opzione0UnaNuovaVersioneCheFallisceTieneLaVecchia)
{
    admin().exec("create function arc.f() returns int return 1");
    script("function_arc_mysql_personalizzate", "f.sql", kFunzione1);
    // The misspelt "retur" makes the server reject the new version.
    script("function_arc_mysql_personalizzate", "+f.sql", "create function f() returns int retur 2");
    apri_con_opzioni(0, 0);
    driver->answer_message(vcl::mrOk, QStringLiteral("function +f.sql non creata\ravvisare l'assistenza tecnica"));
    EXPECT_ANY_THROW(f->esegui_aggiornamento());
    // The promotion comes after a successful creation, so a rejected file leaves both files as
    // they were. The exception also ends the run before the stamp: the lock stays taken and the
    // version stays 11.00.
    EXPECT_EQ(leggi("function_arc_mysql_personalizzate/f.sql"), kFunzione1);
    EXPECT_TRUE(esiste("function_arc_mysql_personalizzate/+f.sql"));
    EXPECT_EQ(stato_qvx(), "TORVALEN/11.00/7");
    EXPECT_FALSE(f->aggiornamento_terminato);
}

TEST_F(DbRelease, Opzione2TriggerNuovoEVecchioCorreEntrambiPoiPromuove)
{
    admin().exec("create table arc_test.x (id int auto_increment primary key, nota varchar(20))");
    const QByteArray piu = "create trigger T_X_BI before insert on x for each row set new.nota = 'piu'";
    script("trigger_arcdit_mysql", "T_X_BI.sql",
           "create trigger T_X_BI before insert on x for each row set new.nota = 'base'");
    script("trigger_arcdit_mysql", "+T_X_BI.sql", piu);
    apri();
    f->esegui_aggiornamento();
    admin().exec("insert into arc_test.x (nota) values ('')");
    // The trigger in force is the one of the plain file, while the file itself now holds the text
    // of "+T_X_BI.sql": after this run the database says "base" and the folder "piu".
    EXPECT_EQ(q("select nota from arc_test.x"), "base");
    EXPECT_EQ(leggi("trigger_arcdit_mysql/T_X_BI.sql"), piu);
    EXPECT_FALSE(esiste("trigger_arcdit_mysql/+T_X_BI.sql"));
}

TEST_F(DbRelease, FileConBomEInCodepageConLettereAccentate)
{
    script("function_arc_mysql", "f_bom.sql",
           QByteArray("\xEF\xBB\xBF") +
               QStringLiteral("create function f_bom() returns varchar(20) return 'città'").toUtf8());
    script("function_arc_mysql", "f_ansi.sql",
           vx_test::to_cp1252(QStringLiteral("create function f_ansi() returns varchar(20) return 'perché'")));
    // Besides the mark, this text has blanks at the end of a line, CRLF line breaks and a closing
    // semicolon; the trigger must be created all the same.
    script("trigger_arc_mysql", "T_DIT_BI.sql",
           QByteArray("\xEF\xBB\xBF") +
               QStringLiteral("create trigger T_DIT_BI before insert on dit for each row   \r\n"
                              "set new.descrizione = 'società';\r\n")
                   .toUtf8());
    apri();
    f->esegui_aggiornamento();
    EXPECT_EQ(q("select concat(arc.f_bom(), '/', arc.f_ansi())"), QStringLiteral("città/perché"));
    // The insert names no description, so the accented word read back was written by the trigger
    // and shows that its encoding survived.
    admin().exec("insert into arc.dit (codice) values ('NUOV')");
    EXPECT_EQ(q("select descrizione from arc.dit where codice = 'NUOV'"), QStringLiteral("società"));
}

TEST_F(DbRelease, ForeignKeySoloConInnoDB)
{
    script("foreign_arcdit_mysql", "figlio.sql",
           "alter table figlio add constraint figlio_foreign_key foreign key (padre_id) references padre (id)");
    // Both rounds start with the constraint in place. With MyISAM the run must remove it and leave
    // none; with InnoDB one must be there at the end, as the script makes it.
    for (const char* motore : {"MyISAM", "InnoDB"}) {
        admin().exec("use arc_test; drop table if exists figlio; drop table if exists padre;"
                     "create table padre (id int primary key) engine = InnoDB;"
                     "create table figlio (id int primary key, padre_id int, constraint figlio_foreign_key "
                     "foreign key (padre_id) references padre (id)) engine = InnoDB");
        // A global variable reaches the sessions opened after it is set, so it has to change
        // before apri. It goes back straight afterwards, because it belongs to the server and
        // would outlast this test.
        admin().exec(QStringLiteral("set global default_storage_engine = ") + motore);
        apri();
        admin().exec("set global default_storage_engine = InnoDB");
        EXPECT_EQ(f->innodb, qstrcmp(motore, "InnoDB") == 0);
        f->esegui_aggiornamento();
        // The third part of the text counts the foreign keys.
        EXPECT_EQ(oggetti("arc_test").section(u'/', 2), qstrcmp(motore, "InnoDB") == 0 ? "1" : "0") << motore;
        vcl::TForm::Free(f);
        f = nullptr;
    }
}

TEST_F(DbRelease, UnFileCheFallisceFermaIlRunETieneIlBlocco)
{
    // "selec" is rejected by the server, which is enough to stop the run at this file.
    script("stored_procedure_arc_mysql", "p_rotta.sql", "create procedure p_rotta() begin selec 1; end");
    apri();
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("stored procedure p_rotta.sql non eseguita\ravvisare l'assistenza tecnica"));
    EXPECT_ANY_THROW(f->esegui_aggiornamento());
    // The lock still names TORVALEN and the version has not moved, so a stopped run can be told
    // from a completed one.
    EXPECT_EQ(stato_qvx(), "TORVALEN/11.00/7");
    // The walk stopped in the system database.
    EXPECT_EQ(colonna_esiste("arc_test", "tcoban", "codice"), "0");
}

TEST_F(DbRelease, SetCaratteriSoloSeRichiesto)
{
    // The order matters: "no" has to find the databases in utf8mb4_general_ci as they were made,
    // because "si" turns them to utf8mb4_bin.
    for (const char* scelta : {"no", "si"}) {
        apri();
        f->v_collation->setCurrentText(QLatin1String(scelta));
        f->esegui_aggiornamento();
        const bool converti = qstrcmp(scelta, "si") == 0;
        for (const char* d : {"arc", "arc_test", "arc_ordinamento"}) {
            const QString dd = QLatin1String(d);
            EXPECT_EQ(
                q("select default_collation_name from information_schema.schemata where schema_name = '" + dd + "'"),
                converti ? "utf8mb4_bin" : "utf8mb4_general_ci")
                << scelta << " " << d;
            // Counts the collations that differ from the expected one, so "0" means that the
            // tables agree. Views have a null collation and drop out of the comparison.
            EXPECT_EQ(q("select count(distinct table_collation) from information_schema.tables where table_schema = '" +
                        dd + "' and table_collation <> '" +
                        (converti ? QStringLiteral("utf8mb4_bin") : QStringLiteral("utf8mb4_general_ci")) + "'"),
                      "0")
                << scelta << " " << d;
        }
        vcl::TForm::Free(f);
        f = nullptr;
    }
}

TEST_F(DbRelease, DittaStandardEStoricoNonRicreati)
{
    ditta("standard", true, true);
    // A routine that no script makes: it has to be gone after the run.
    admin().exec("create function arc_standard.vecchia() returns int return 1");
    script("function_arcdit_mysql", "f_doppio.sql", "create function f_doppio(x int) returns int return x * 2");
    apri();
    f->esegui_aggiornamento();
    // Only the tables the release creates come with their own audit triggers.
    for (const QString d : {"arc_standard", "arc_standard_storico"}) {
        // No routines and no foreign keys: vecchia() was dropped and f_doppio was not created
        // here, although the same run created it in arc_test, as the last check shows.
        EXPECT_EQ(oggetti(d).section(u'/', 1), "0/0") << d.toStdString();
        EXPECT_EQ(q("select count(*) from information_schema.triggers where trigger_schema = '" + d +
                    "' and event_object_table in ('art', 'tum', 'cem')"),
                  "0")
            << d.toStdString();
    }
    EXPECT_EQ(q("select arc_test.f_doppio(2)"), "4");
}

TEST_F(DbRelease, LeFunzioniDiMagazzinoDelProgrammaSiInstallanoDallaLoroCartella)
{
    const QDir sorgente(QStringLiteral(VX_SOURCE_DIR "/sql/function_arcdit_mysql"));
    const QStringList file = sorgente.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // The count guards the list below: a script added to the folder or taken from it fails here
    // first, with a plain number.
    ASSERT_EQ(file.size(), 8); // the five stock functions, the amount still to invoice, the phase cost,
                               // the alphanumeric document number
    for (const QString& nome : file) {
        QFile testo(sorgente.filePath(nome));
        ASSERT_TRUE(testo.open(QIODevice::ReadOnly));
        script("function_arcdit_mysql", nome, testo.readAll());
        // Without its last four characters, ".sql", the file name is the name of the function.
        // Dropping it first ensures that a copy already in the database cannot pass for one
        // installed by the run.
        admin().exec("drop function if exists arc_test." + nome.chopped(4));
    }
    apri();
    f->esegui_aggiornamento();
    // In LIKE a bare underscore matches any one character, so it is escaped to select names that
    // really start with "f_".
    EXPECT_EQ(q("select group_concat(routine_name order by routine_name) from information_schema.routines where "
                "routine_schema = 'arc_test' and routine_name like 'f\\_%'"),
              "F_COSTO_FASE,f_documento_alfa,f_esistenza,F_FIDO_FATTURARE,f_quantita_apertura,f_quantita_entrate_val,f_"
              "valore_apertura,"
              "f_valore_entrate_val");
    // The test inserts nothing for the code 'X', and the function must then give zero, with its
    // six decimals, rather than null.
    EXPECT_EQ(q("select arc_test.f_esistenza('X', '', '2024', '2024-01-01', '2024-12-31')"), "0.000000");
}

TEST_F(DbRelease, Routine2ForeignKey1SulSistema)
{
    admin().exec("use arc; create table padre (id int primary key) engine = InnoDB;"
                 "create table figlio (id int primary key, padre_id int, constraint figlio_foreign_key "
                 "foreign key (padre_id) references padre (id)) engine = InnoDB");
    script("foreign_arc_mysql", "figlio.sql",
           "alter table figlio add constraint figlio_foreign_key foreign key (padre_id) references padre (id)");
    script("function_arc_mysql", "f.sql", kFunzione1);
    apri_con_opzioni(2, 1);
    f->esegui_aggiornamento();
    // One routine and no foreign keys: the function was created from its script, while with
    // foreign key option 1 the constraint was removed and not made again, although its script is
    // in the folder.
    EXPECT_EQ(oggetti("arc").section(u'/', 1), "1/0");
    EXPECT_EQ(q("select arc.f()"), "1");
}

TEST_F(DbRelease, ConversioneDelDatabaseDelCliente)
{
    // A name no other suite gives a database: the lanes' servers keep
    // what other suites prepared on them (the cloud login's arc_c1).
    database_extra << "arc_c7";
    admin().exec("drop database if exists arc_c7;"
                 "create database arc_c7 character set utf8mb4 collate utf8mb4_general_ci;"
                 "create table arc_c7.prova (id int primary key, nome varchar(10))");
    apri();
    TMyConnection_vx cloud;
    vx_test::apri_sul_server_di_prova(cloud, "arc_c7");
    cloud.set_suffisso("c7");
    // Assigned by hand, because the conversion is called here directly and not through a run with
    // the choice made in the window.
    f->set_caratteri = "utf8mb4";
    f->collation = "utf8mb4_bin";
    f->converti_set_caratteri(&cloud);
    cloud.Disconnect();
    EXPECT_EQ(q("select default_collation_name from information_schema.schemata where schema_name = 'arc_c7'"),
              "utf8mb4_bin");
    // Changing the default of a database does not touch the columns it already has, so the
    // existing column is checked separately.
    EXPECT_EQ(q("select collation_name from information_schema.columns where table_schema = 'arc_c7' and "
                "column_name = 'nome'"),
              "utf8mb4_bin");
    // The label shows the last table worked on, here the one table of the database, after the name
    // of the database.
    EXPECT_EQ(f->v_archivio->text(), "arc_c7  -  modifica character set e collation prova");
}

TEST_F(DbRelease, RicaricaDegliArchiviStandard)
{
    // Two cases side by side: in prg the reload replaces the rows with record_standard 'si', so A
    // goes and B stays; tce, made here without that column, keeps its old row and gets the new one
    // after it.
    admin().exec("insert into arc.prg (codice, record_standard) values ('A', 'si'), ('B', 'no');"
                 "create table arc.tce (id int auto_increment primary key, codice varchar(8)) engine = InnoDB;"
                 "insert into arc.tce (codice) values ('VECCHIO')");
    t->write_bytes("inst/exe/prg.sql",
                   "insert into prg (codice) values ('N1');\ninsert into prg (codice) values ('N2');");
    t->write_bytes("inst/exe/tce.sql", "insert into tce (codice) values ('NUOVO')");
    apri();
    f->ricarica_archivi_standard();
    EXPECT_EQ(q("select group_concat(codice order by codice) from arc.prg"), "B,N1,N2");
    EXPECT_EQ(q("select group_concat(codice order by id) from arc.tce"), "VECCHIO,NUOVO");
    EXPECT_FALSE(esiste("exe/prg.sql"));
    EXPECT_FALSE(esiste("exe/tce.sql"));
    // Without files a second reload touches nothing.
    f->ricarica_archivi_standard();
    EXPECT_EQ(q("select group_concat(codice order by codice) from arc.prg"), "B,N1,N2");
}

TEST_F(DbRelease, RicaricaCheFallisceTieneLeVecchieRigheEIlFile)
{
    admin().exec("insert into arc.prg (codice, record_standard) values ('A', 'si'), ('B', 'no')");
    // The first insert succeeds and the second fails, as the table nessuna does not exist. Finding
    // A and B again, without N1, shows that the deletion of the old rows and the first insert were
    // both undone; the file stays for another attempt.
    t->write_bytes("inst/exe/prg.sql", "insert into prg (codice) values ('N1');\ninsert into nessuna values (1);");
    apri();
    EXPECT_ANY_THROW(f->ricarica_archivi_standard());
    EXPECT_EQ(q("select group_concat(codice order by codice) from arc.prg"), "A,B");
    EXPECT_TRUE(esiste("exe/prg.sql"));
}

TEST_F(DbRelease, AzzeramentoDelleTabelleDiLavoro)
{
    // altra is a table made up by this test, so emptying it shows that the tables are not taken
    // from a fixed list.
    admin().exec("insert into arc_ordinamento.vx_sor (utn_codice, codice) values ('MARIO', 'a'), ('LUIGI', 'b');"
                 "create table arc_ordinamento.altra (id int auto_increment primary key, x int);"
                 "insert into arc_ordinamento.altra (x) values (1), (2), (3)");
    apri();
    // The work connection is opened and closed here because the method is called outside a run.
    f->arcsor->Connect();
    f->azzera_tabelle_ordinamento();
    f->arcsor->Disconnect();
    EXPECT_EQ(q("select (select count(*) from arc_ordinamento.vx_sor) + (select count(*) from arc_ordinamento.altra)"),
              "0");
    // altra had reached id 3. A new row with id 1 shows that the counter restarted, as TRUNCATE
    // does; after a DELETE it would have gone on with 4.
    admin().exec("insert into arc_ordinamento.altra (x) values (9)");
    EXPECT_EQ(q("select id from arc_ordinamento.altra"), "1");
}

TEST_F(DbRelease, ProgrammaSuccessivoEseguitoEAtteso)
{
    // The pause comes before the file is written, so a run that did not wait for the program would
    // return before seguito.txt exists.
    t->write_bytes("inst/exe/TORVALEN_PAVX", "#!/bin/sh\nsleep 0.3\necho fatto > seguito.txt\n");
    // The program needs the execute permission, which a newly written file does not have.
    QFile::setPermissions(t->path("inst/exe/TORVALEN_PAVX"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    apri_con_opzioni(1, 1);
    f->esegui_aggiornamento();
    EXPECT_EQ(leggi("exe/seguito.txt"), "fatto\n");
}

TEST(DbReleasePortabile, IlServerLocaleSenzaChiedereCredenziali)
{
    vx_test::PortableLayout layout;
    layout.enter();
    // The system database, empty: the start-up only asks the server's engine.
    QDir().mkpath(layout.path("Files/data/arc"));
    QFile cfg(layout.exe() + "/vx.cfg");
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write("[gestione archivi]\r\nserver=portable\r\n");
    cfg.close();
    // Starts from empty parameters, so that the server "portable" has to come from the vx.cfg just
    // written.
    parametri_connessione = tparametri_connessione();
    DialogDriver driver; // a credentials dialog would fail the test
    trelease* f = vcl::create_form<trelease>(nullptr, QStringList());
    f->Show();
    ASSERT_NE(f->mysqlProcessManager, nullptr);
    EXPECT_EQ(f->utente_aggiornamento, "root");
    EXPECT_EQ(f->password_aggiornamento, layout.password());
    // Compared with the port of the process manager and not with a fixed 3309, since the servers
    // of these layouts take ports from 3309 up.
    EXPECT_EQ(f->arc->Port(), f->mysqlProcessManager->port());
    EXPECT_EQ(f->arc->Server(), "localhost");
    EXPECT_TRUE(f->innodb);
    EXPECT_TRUE(f->Caption().endsWith("[Database: portable]"));
    // Closing the window has to end the management of the local server by itself, before the form
    // is freed.
    f->Close();
    EXPECT_EQ(f->mysqlProcessManager, nullptr);
    vcl::TForm::Free(f);
    parametri_connessione = tparametri_connessione();
    // The log belongs to the layout's server, so it is printed while the layout still exists.
    if (HasFailure())
        std::cerr << layout.error_log_tail().toStdString() << '\n';
    layout.kill_servers();
}
