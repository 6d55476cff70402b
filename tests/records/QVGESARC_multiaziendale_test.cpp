// An archive screen whose program is shared with the companies L1 and L2:
// the show links them, a store through the screen reaches them by the
// company procedure, a delete company by company.
#include "QVGESARC.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "TField.h"
#include "TRzToolButton.h"
#include "QVRELEASE.h"
#include "VariabileAmbiente.h"
#include "ZZDEFINIZIONE_TABELLE.h"
#include "query_vx.h"
#include "schermate_gesarc.h"

using namespace prova_gesarc;

namespace {

// Adds two more company databases to the archive fixture, shaped like the working company's, with
// a database user that may work on them and the prd rows that tie the program GESTST to L1 and L2.
// The databases and the user live on the server itself, so TearDown has to remove them.
class DbSchermataCondivisa : public DbSchermataArchivio {
protected:
    // The working company T1 has no database of its own name to check.
    vx_test::VariabileAmbiente senza_trigger{"VX_PROGRAMMI_SENZA_CONTROLLO_TRIGGER", "vx_records_tests"};

    void SetUp() override
    {
        DbSchermataArchivio::SetUp();
        m->archivio.archivi_multiaziendali = QStringLiteral("si");
        m->programma.porta_database = QString::number(server().port);
        // The database user created below gets this same password; the two must stay equal for the
        // session to log in to the linked companies.
        m->programma.password_database_sessione = server().password;
        m->arc->ExecSQL(QStringLiteral("insert into dit03 (codice) values ('T1')"));
        imposta(QStringLiteral("dit"), {"tva_codice", "tna_codice"}, {"EUR", "IT"});
        // The names follow the company codes of the prd rows, L1 giving arc_l1, so the two lists
        // change together. The drop comes first because an interrupted run leaves its databases
        // behind.
        for (const char* d : {"arc_l1", "arc_l2"}) {
            admin().exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(d)));
            admin().exec(QStringLiteral("CREATE DATABASE %1").arg(QLatin1String(d)));
            // LIKE copies the columns and indexes but no rows, so the linked companies start
            // empty.
            admin().exec(QStringLiteral("CREATE TABLE %1.tst LIKE %2.tst").arg(QLatin1String(d), names().ditta));
        }
        admin().exec(QStringLiteral("DROP USER IF EXISTS 'MARIO'@'127.0.0.1'"));
        admin().exec(QStringLiteral("CREATE USER 'MARIO'@'127.0.0.1' IDENTIFIED BY '%1'").arg(server().password));
        admin().exec(QStringLiteral("GRANT ALL ON arc_l1.* TO 'MARIO'@'127.0.0.1'"));
        admin().exec(QStringLiteral("GRANT ALL ON arc_l2.* TO 'MARIO'@'127.0.0.1'"));
        // The company procedures as the upgrade tool installs them: GESTST
        // is one of the programs with an insert procedure and no delete one.
        const QDir cartella(QStringLiteral(VX_SOURCE_DIR "/sql/stored_procedure_arcdit_mysql"));
        // The scripts run on the working company's connection alone; the linked databases get only
        // the table.
        for (const QString& file : cartella.entryList({QStringLiteral("*.sql")}, QDir::Files))
            esegui_script_cancelletto(m->arcdit, trelease::leggi_file_sql(cartella.filePath(file)));
        for (const char* d : {"L1", "L2"})
            m->arc->ExecSQL(QStringLiteral("insert into prd (prg_codice, dit_codice) values ('GESTST', :d)"),
                            {QLatin1String(d)});
    }
    void TearDown() override
    {
        // admin() comes from the base fixture, so it is used before the base's TearDown.
        for (const char* d : {"arc_l1", "arc_l2"})
            admin().exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(d)));
        admin().exec(QStringLiteral("DROP USER IF EXISTS 'MARIO'@'127.0.0.1'"));
        DbSchermataArchivio::TearDown();
    }
    QString descrizione(const QString& database)
    {
        // The database name in front of the table reaches a company other than the working one.
        // For a deleted row the result is the text <nessuna riga>, which the delete check compares
        // with.
        return valore_ditta(QStringLiteral("select descrizione from %1.tst where codice = 'A1'").arg(database));
    }
    static void leggi(TGESTST* f, const QString& codice)
    {
        // The code is set while the key field has the focus, because leaving that field is what
        // makes the screen read the record or start a new one.
        fuoco(f->v_codice);
        f->v_codice->set_Text(codice);
        fuoco(f->v_descrizione);
    }
};

TEST_F(DbSchermataCondivisa, MemorizzaECancellaAncheNelleDitteCollegate)
{
    // With this user setting the delete goes to the linked companies too.
    imposta(QStringLiteral("utn"), {QStringLiteral("cancellazione_multiaziendale")}, {QStringLiteral("si")});
    TGESTST* f = apri<TGESTST>();
    EXPECT_TRUE(f->Caption().endsWith(QStringLiteral("  (MULTI)"))) << f->Caption().toStdString();
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(Qt::red));
    ASSERT_NE(f->connessione_prd, nullptr);

    leggi(f, QStringLiteral("A1"));
    f->v_descrizione->set_Text(QStringLiteral("uno"));
    QTest::mouseClick(f->tool_f8, Qt::LeftButton);
    QApplication::processEvents();
    // The description was typed once, in the working company; the same text in the other two shows
    // that the store carried it over.
    for (const char* d : {"arc_test", "arc_l1", "arc_l2"})
        EXPECT_EQ(descrizione(QLatin1String(d)), QStringLiteral("uno")) << d;

    leggi(f, QStringLiteral("A1"));
    // The confirmation opens during the key press, so its answer is registered first.
    driver->answer_message(vcl::mrYes, QStringLiteral("[A1]"));
    QTest::keyClick(f->v_descrizione, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    for (const char* d : {"arc_test", "arc_l1", "arc_l2"})
        EXPECT_EQ(descrizione(QLatin1String(d)), QStringLiteral("<nessuna riga>")) << d;
}

// In the historical year the screen shows the link but reaches no company.
TEST_F(DbSchermataCondivisa, NellEsercizioStoricoNessunCollegamento)
{
    // Set before the screen opens, because the links are made during the show.
    m->esercizio.esercizio_storico_attivo = true;
    TGESTST* f = apri<TGESTST>();
    EXPECT_TRUE(f->Caption().endsWith(QStringLiteral("  (MULTI)")));
    EXPECT_EQ(f->connessione_prd, nullptr);
    EXPECT_EQ(f->tabella_prd, nullptr);
}

} // namespace
