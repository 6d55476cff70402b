#include "DMARC.h"

#include "DateEpoch.h"
#include "DialogDriver.h"
#include "EDatabaseError.h"
#include "Exception.h"
#include "ModuloDiProva.h"
#include "TMyStoredProc.h"

#include <gtest/gtest.h>

#include "deadlock_di_prova.h"

namespace {

using vx_test::DialogDriver;

const QString kOrdini = QStringLiteral("ORDINI FORNITORI");

class DbContatori : public vx_test::DbModuloCollegato {
protected:
    QString scalare(const QString& sql) { return admin().scalar(sql); }
    QString progressivo_salvato(const QString& tipo, const QString& anno, const QString& sottotipo = QString())
    {
        return scalare(
            QStringLiteral("select coalesce(progressivo, 'vuoto') from `%1`.cnt where tipo = '%2' and anno = '%3' "
                           "and sottotipo = '%4'")
                .arg(names().ditta, tipo, anno, sottotipo));
    }
    QString righe_cnt() { return scalare(QStringLiteral("select count(*) from `%1`.cnt").arg(names().ditta)); }
    void contatore(const QString& tipo, const QString& anno, int progressivo, const QString& data)
    {
        admin().exec(QStringLiteral("insert into `%1`.cnt (tipo, anno, sottotipo, progressivo, data_aggiornamento) "
                                    "values ('%2', '%3', '', %4, '%5')")
                         .arg(names().ditta, tipo, anno)
                         .arg(progressivo)
                         .arg(data));
    }
    double verifica(const QString& tipo, const QDate& data, double progressivo = 0, bool aggiorna = true,
                    bool avvisa = true)
    {
        arc().verifica_progressivo(arc().arcdit, tipo, QString(), data, progressivo, aggiorna, avvisa);
        return progressivo;
    }
    double assegna(const QString& tipo, const QDate& data, double progressivo = 0, bool avvisa = true)
    {
        QDate ultima;
        double ultimo = -1;
        arc().assegna_progressivo(tipo, QString(), data, ultima, progressivo, ultimo, true, avvisa);
        return progressivo;
    }
};

TEST_F(DbContatori, TheFirstNumberOfANewCounterIsOneAndCreatesItsRow)
{
    EXPECT_EQ(assegna(kOrdini, QDate(2024, 3, 1)), 1);
    EXPECT_EQ(progressivo_salvato(kOrdini, "2024"), "1");
    EXPECT_EQ(assegna(kOrdini, QDate(2024, 3, 2)), 2);
    EXPECT_EQ(verifica(kOrdini, QDate(2024, 3, 2)), 3);
    EXPECT_EQ(progressivo_salvato(kOrdini, "2024"), "3");
    // The query is back on the company connection and closed.
    EXPECT_EQ(arc().assnum_cnt->Connection(), arc().arcdit);
    EXPECT_FALSE(arc().assnum_cnt->Active());
}

TEST_F(DbContatori, YearlyKindsRestartInANewYearAndKindsAcrossYearsDoNot)
{
    const struct {
        const char* tipo;
        double secondo_anno;
    } casi[] = {
        {"ORDINI FORNITORI", 1},
        {"CONFIGURAZIONE", 2},
        {"CFGART-01", 2},
        {"SDA", 2},
        {"DICHIARAZIONI INTRASTAT", 2},
        {"FATTURAZIONE ELETTRONICA PA", 2},
        {"REGISTRO COMMERCIALIZZAZIONE", 2},
        // Exact and case-sensitive.
        {"configurazione", 1},
        {"X CFGART-01", 1},
    };
    for (const auto& c : casi) {
        const QString tipo = QString::fromUtf8(c.tipo);
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(verifica(tipo, QDate(2024, 12, 31)), 1);
        EXPECT_EQ(verifica(tipo, QDate(2025, 1, 1)), c.secondo_anno);
        EXPECT_EQ(TARC::tipo_senza_anno(tipo), c.secondo_anno == 2);
    }
    EXPECT_EQ(progressivo_salvato("CONFIGURAZIONE", ""), "2");
}

TEST_F(DbContatori, AProposalWritesNothing)
{
    EXPECT_EQ(verifica(kOrdini, QDate(2024, 5, 5), 0, false), 1);
    EXPECT_EQ(righe_cnt(), "0");
    contatore(kOrdini, "2024", 7, "2024-05-01");
    EXPECT_EQ(verifica(kOrdini, QDate(2024, 5, 5), 0, false), 8);
    EXPECT_EQ(progressivo_salvato(kOrdini, "2024"), "7");
}

TEST_F(DbContatori, AZeroDateOnAYearlyKindChangesNothing)
{
    for (const QDate& zero : {QDate(), vcl::zero_date()}) {
        EXPECT_EQ(verifica(kOrdini, zero, 42), 42);
        EXPECT_EQ(verifica(kOrdini, zero, 0), 0);
    }
    EXPECT_EQ(righe_cnt(), "0");
    EXPECT_EQ(verifica(QStringLiteral("CONFIGURAZIONE"), QDate()), 1);
}

// The last number is 10; the user types a number.
TEST_F(DbContatori, TypedNumbersInBothRoutines)
{
    const struct {
        const char* caso;
        bool assegna;
        double digitato;
        int risposta; // 0: no question expected
        double atteso;
        const char* salvato;
    } casi[] = {
        {"next, assign", true, 11, 0, 11, "11"},
        {"next, update", false, 11, 0, 11, "11"},
        {"far above, assign, yes", true, 20, vcl::mrYes, 20, "20"},
        {"far above, assign, no", true, 20, vcl::mrNo, 11, "11"},
        {"far above, update, yes", false, 20, vcl::mrYes, 11, "11"},
        {"far above, update, no", false, 20, vcl::mrNo, 20, "20"},
        {"below, assign, yes", true, 5, vcl::mrYes, 11, "11"},
        {"below, assign, no", true, 5, vcl::mrNo, 5, "10"},
        {"below, update, yes", false, 5, vcl::mrYes, 11, "11"},
        {"below, update, no", false, 5, vcl::mrNo, 5, "10"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        admin().exec(QStringLiteral("delete from `%1`.cnt").arg(names().ditta));
        contatore(kOrdini, "2024", 10, "2024-01-01");
        DialogDriver driver;
        if (c.risposta)
            driver.answer_message(c.risposta,
                                  c.assegna ? QStringLiteral("archivio contatori (10)")
                                            : QStringLiteral("archivio contatori [10 ]"));
        const QDate data(2024, 6, 1);
        EXPECT_EQ(c.assegna ? assegna(kOrdini, data, c.digitato) : verifica(kOrdini, data, c.digitato), c.atteso);
        EXPECT_EQ(progressivo_salvato(kOrdini, "2024"), c.salvato);
    }
}

TEST_F(DbContatori, WithoutWarningsOrWithTheMismatchQuestionOffNothingIsAsked)
{
    contatore(kOrdini, "2024", 10, "2024-01-01");
    DialogDriver driver;
    EXPECT_EQ(assegna(kOrdini, QDate(2024, 6, 1), 5, false), 5);
    EXPECT_EQ(progressivo_salvato(kOrdini, "2024"), "5");
    arc().messaggi.avviso_incongruenza_numerazione = QStringLiteral("no");
    EXPECT_EQ(verifica(kOrdini, QDate(2024, 6, 1), 30), 30);
    EXPECT_EQ(progressivo_salvato(kOrdini, "2024"), "30");
    EXPECT_TRUE(driver.messages().isEmpty());
}

TEST_F(DbContatori, AnEarlierDateWarnsAndGoesOn)
{
    contatore(kOrdini, "2024", 3, "2024-09-01");
    {
        DialogDriver driver;
        driver.answer_message(vcl::mrOk, QStringLiteral("[ORDINI FORNITORI  01/09/2024]\r\nè maggiore della data"));
        EXPECT_EQ(verifica(kOrdini, QDate(2024, 8, 1)), 4);
    }
    DialogDriver driver;
    driver.answer_message(vcl::mrOk, QStringLiteral("l'ultimo progressivo è stato assegnato in data superiore"));
    EXPECT_EQ(assegna(kOrdini, QDate(2024, 7, 1)), 5);
}

TEST_F(DbContatori, GivingBackTheLastNumberLowersTheCounterAndAnOlderOneWarns)
{
    contatore(kOrdini, "2024", 15, "2024-04-04");
    arc().ripristina_progressivo(arc().arcdit, kOrdini, QString(), QDate(2024, 5, 1), 15);
    EXPECT_EQ(progressivo_salvato(kOrdini, "2024"), "14");
    EXPECT_EQ(scalare(QStringLiteral("select data_aggiornamento from `%1`.cnt").arg(names().ditta)), "2024-04-04");

    DialogDriver driver;
    driver.answer_message(vcl::mrOk,
                          QStringLiteral("ORDINI FORNITORI numero 9   data 01/05/2024\r"
                                         "perché è già stato assegnato il progressivo: 14\r"
                                         "diverso da quello che si vuole stornare: 9"));
    arc().ripristina_progressivo(arc().arcdit, kOrdini, QString(), QDate(2024, 5, 1), 9);
    EXPECT_EQ(progressivo_salvato(kOrdini, "2024"), "14");
    arc().ripristina_progressivo(arc().arcdit, kOrdini, QString(), QDate(2024, 5, 1), 0);
    EXPECT_EQ(progressivo_salvato(kOrdini, "2024"), "14");
}

TEST_F(DbContatori, ALockedCounterIsTriedAFewTimesThenTheErrorReachesTheCaller)
{
    contatore(kOrdini, "2024", 1, "2024-01-01");
    arc().arcdit->ExecSQL(QStringLiteral("set session innodb_lock_wait_timeout = 1"));
    arc().tentativi_contatore = 2;
    vx_test::AdminSession altro;
    altro.exec(QStringLiteral("start transaction"));
    altro.scalar(QStringLiteral("select progressivo from `%1`.cnt for update").arg(names().ditta));
    DialogDriver driver;
    driver.allow_unexpected(true);
    try {
        verifica(kOrdini, QDate(2024, 2, 2));
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.is_lock_wait_timeout()) << e.ErrorCode();
    }
    altro.exec(QStringLiteral("rollback"));
    EXPECT_EQ(progressivo_salvato(kOrdini, "2024"), "1");
    EXPECT_EQ(arc().assnum_cnt->Connection(), arc().arcdit);
}

TEST_F(DbContatori, ADeadlockInsideTheCallersTransactionReachesItAtOnce)
{
    // The server rolled the caller's work back: a retry would go on in
    // autocommit and the caller would never know its rows were gone.
    contatore(kOrdini, "2024", 1, "2024-01-01");
    vx_test::deadlock_di_prova deadlock(admin(), names().ditta);
    deadlock.altro.scalar(QStringLiteral("select progressivo from `%1`.cnt for update").arg(names().ditta));

    arc().inizia_transazione(QString());
    arc().arcdit->ExecSQL(QStringLiteral("update dl set v = 2 where id = 1"));
    deadlock.attendi_riga_1();
    DialogDriver driver;
    driver.allow_unexpected(true);
    try {
        verifica(kOrdini, QDate(2024, 2, 2));
        ADD_FAILURE() << "no deadlock";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.is_deadlock()) << e.ErrorCode();
    }
    deadlock.fine();
    arc().annulla_transazione();
    EXPECT_EQ(progressivo_salvato(kOrdini, "2024"), "1");
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from `%1`.dl where v = 2").arg(names().ditta)), "0");
}

// A number after one this session took comes from the row as it stands:
// after another user's numbers, after a rollback, after a later date.
TEST_F(DbContatori, TheNextNumberTakesTheRowAsOthersOrARollbackLeftIt)
{
    const QDate marzo(2024, 3, 1);
    EXPECT_EQ(verifica(kOrdini, marzo), 1);
    EXPECT_EQ(verifica(kOrdini, marzo), 2);
    admin().exec(QStringLiteral("update `%1`.cnt set progressivo = 10").arg(names().ditta));
    EXPECT_EQ(verifica(kOrdini, marzo), 11);

    arc().inizia_transazione(QString());
    EXPECT_EQ(verifica(kOrdini, marzo), 12);
    arc().annulla_transazione();
    EXPECT_EQ(progressivo_salvato(kOrdini, "2024"), "11");
    EXPECT_EQ(verifica(kOrdini, marzo), 12);

    admin().exec(QStringLiteral("update `%1`.cnt set data_aggiornamento = '2024-09-01'").arg(names().ditta));
    DialogDriver driver;
    driver.answer_message(vcl::mrOk, QStringLiteral("[ORDINI FORNITORI  01/09/2024]\r\nè maggiore della data"));
    EXPECT_EQ(verifica(kOrdini, QDate(2024, 8, 1)), 13);
    EXPECT_EQ(scalare(QStringLiteral("select data_aggiornamento from `%1`.cnt").arg(names().ditta)), "2024-08-01");
}

TEST_F(DbContatori, ACounterOfAnotherConnectionIsUsedThenTheQueryComesBack)
{
    TMyConnection_vx altra;
    vx_test::collega_al_server_di_prova(&altra, names().ditta);
    double n = 0;
    arc().verifica_progressivo(&altra, kOrdini, QString(), QDate(2024, 1, 1), n, true, false);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(arc().assnum_cnt->Connection(), arc().arcdit);
}

// ---------------------------------------------------------------------------
// Named sequences

class DbSequenze : public DbContatori {
protected:
    QString ditta_della_sequenza(const QString& codice)
    {
        return scalare(QStringLiteral("select concat('[', codice_ditta, ']') from `%1`.prs where codice = '%2'")
                           .arg(names().arc, codice));
    }
};

TEST_F(DbSequenze, TheSystemDatabaseSendsAnEmptyCompanyCodeAndOthersTheGivenOrCurrentOne)
{
    TMyConnection di_sistema, maiuscolo;
    di_sistema.set_Database(QStringLiteral("arc"));
    maiuscolo.set_Database(QStringLiteral("ARC"));
    EXPECT_EQ(arc().prossimo_progressivo(&di_sistema, QStringLiteral("msg_progressivo"), QStringLiteral("T9")), 1);
    EXPECT_EQ(arc().prossimo_progressivo(&maiuscolo, QStringLiteral("MSG_PROGRESSIVO")), 2);
    EXPECT_EQ(ditta_della_sequenza(QStringLiteral("S_MSG_PROGRESSIVO")), "[]");

    EXPECT_EQ(arc().prossimo_progressivo(arc().arcdit, QStringLiteral("ltm_progressivo")), 1);
    EXPECT_EQ(ditta_della_sequenza(QStringLiteral("S_LTM_PROGRESSIVO")), "[T1]");
    EXPECT_EQ(arc().prossimo_progressivo(arc().arcdit, QStringLiteral("Ltm_Progressivo")), 2);
    EXPECT_EQ(arc().prossimo_progressivo(arc().arcdit, QStringLiteral("ltm_progressivo"), QStringLiteral("T2")), 1);
    EXPECT_EQ(arc().prossimo_progressivo(arc().arcdit, QStringLiteral("ltm_progressivo")), 3);
}

// A block is the values single draws would have given, and the sequence
// goes on after it whichever way the next value is drawn.
TEST_F(DbSequenze, ABlockTakesTheValuesSingleDrawsWouldGiveAndTheSequenceGoesOnAfterIt)
{
    EXPECT_EQ(arc().riserva_progressivi(arc().arcdit, QStringLiteral("fvt_progressivo"), 5), 5);
    EXPECT_EQ(ditta_della_sequenza(QStringLiteral("S_FVT_PROGRESSIVO")), "[T1]");
    EXPECT_EQ(arc().prossimo_progressivo(arc().arcdit, QStringLiteral("fvt_progressivo")), 6);
    EXPECT_EQ(arc().riserva_progressivi(arc().arcdit, QStringLiteral("Fvt_Progressivo"), 3), 9);
    EXPECT_EQ(arc().riserva_progressivi(arc().arcdit, QStringLiteral("fvt_progressivo"), 1), 10);
    EXPECT_EQ(arc().prossimo_progressivo(arc().arcdit, QStringLiteral("fvt_progressivo")), 11);
    // Another company's sequence and the system database's are their own.
    EXPECT_EQ(arc().riserva_progressivi(arc().arcdit, QStringLiteral("fvt_progressivo"), 2, QStringLiteral("T2")), 2);
    TMyConnection di_sistema;
    di_sistema.set_Database(QStringLiteral("arc"));
    EXPECT_EQ(arc().riserva_progressivi(&di_sistema, QStringLiteral("fvt_progressivo"), 4), 4);
    EXPECT_EQ(arc().prossimo_progressivo(arc().arcdit, QStringLiteral("fvt_progressivo")), 12);
    EXPECT_THROW(arc().riserva_progressivi(arc().arcdit, QStringLiteral("fvt_progressivo"), 0), vcl::Exception);
    EXPECT_EQ(arc().prossimo_progressivo(arc().arcdit, QStringLiteral("fvt_progressivo")), 13);
}

// ---------------------------------------------------------------------------
// Duplicate document numbers

class DbNumerazione : public DbContatori {
protected:
    void SetUp() override
    {
        DbContatori::SetUp();
        for (const char* t : {"olt", "bvt", "spd"})
            admin().exec(
                QStringLiteral(
                    "create table if not exists `%1`.%2 (progressivo int, data_documento date, numero_documento "
                    "decimal(18,0), serie_documento varchar(10), revisione int)")
                    .arg(names().ditta, QString::fromLatin1(t)));
        for (const char* t : {"olt", "bvt", "spd"})
            admin().exec(QStringLiteral("insert into `%1`.%2 (progressivo, data_documento, numero_documento, "
                                        "serie_documento, revisione) values (7, '2024-03-03', 15, 'A', 0)")
                             .arg(names().ditta, QString::fromLatin1(t)));
    }
    bool controlla(const char* tabella, const char* serie, const QDate& data, double numero, int progressivo = 1)
    {
        return arc().controlla_numerazione(QString::fromLatin1(tabella), QString::fromLatin1(serie), QString(), data,
                                           numero, progressivo, 0);
    }
};

TEST_F(DbNumerazione, AUsedNumberIsToldAndFoundBySeriesYearAndKey)
{
    const struct {
        const char* tabella;
        const char* serie;
        QDate data;
        int progressivo;
        bool usato;
    } casi[] = {
        {"bvt", "A", QDate(2024, 1, 1), 1, true},  {"bvt", "B", QDate(2024, 1, 1), 1, false},
        {"BVT", "A", QDate(2025, 1, 1), 1, false}, {"bvt", "A", QDate(2024, 1, 1), 7, false},
        {"olt", "B", QDate(2024, 1, 1), 1, true},  {"spd", "Z", QDate(2024, 9, 9), 1, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.tabella) + " " + c.serie);
        DialogDriver driver;
        if (c.usato)
            driver.answer_message(vcl::mrOk,
                                  QStringLiteral("il numero [15] è già stato utilizzato nell'anno\r"
                                                 "nel documento con progressivo: 7"));
        EXPECT_EQ(controlla(c.tabella, c.serie, c.data, 15, c.progressivo), c.usato);
    }
}

TEST_F(DbNumerazione, NumberZeroAsksNothingAndAnUnknownTableRaisesWithoutSql)
{
    arc().esistenza_numerazione->SQL().set_Text(QStringLiteral("select 1"));
    EXPECT_FALSE(controlla("olt", "", QDate(2024, 1, 1), 0));
    EXPECT_FALSE(controlla("tabella_che_non_esiste", "", QDate(2024, 1, 1), 0));
    EXPECT_EQ(arc().esistenza_numerazione->SQL().Text().trimmed(), "select 1");
    EXPECT_THROW(controlla("olt; drop table olt", "", QDate(2024, 1, 1), 15), vcl::Exception);
    EXPECT_THROW(controlla("xyz", "", QDate(2024, 1, 1), 15), vcl::Exception);
    EXPECT_EQ(arc().esistenza_numerazione->SQL().Text().trimmed(), "select 1");
    EXPECT_EQ(scalare(QStringLiteral("select count(*) from `%1`.olt").arg(names().ditta)), "1");
}

} // namespace
