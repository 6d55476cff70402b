// Several programs numbering at once, each with its own data module in its
// own process, as on a network of clients.
#include "DMARC.h"

#include "ChildTest.h"
#include "ModuloDiProva.h"
#include "TempFolder.h"

#include <QFile>
#include <QSet>
#include <QTextStream>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Eight clients with 500 draws each make 4000 numbers for the counter and 4000 for the sequence.
constexpr int kClienti = 8;
constexpr int kNumeriPerCliente = 500;

// One client: numbers of one cnt counter and of one sequence, written to the
// file VX_FIGLIO_USCITA as "c <n>" and "s <n>" lines.
TEST(FiglioConcorrenza, DISABLED_DisegnaNumeri)
{
    // The DISABLED_ prefix keeps this out of a normal run; the parent test starts it by name in a
    // process of its own.
    vx_test::ModuloDiProva prova;
    TARC& arc = *prova.modulo;
    // A child process does not share the parent's fixture, so the database names arrive through
    // the environment.
    vx_test::collega_al_server_di_prova(arc.arc, qEnvironmentVariable("VX_FIGLIO_ARC"));
    vx_test::collega_al_server_di_prova(arc.arcdit, qEnvironmentVariable("VX_FIGLIO_DITTA"));
    arc.sessione.ditta_attiva = QStringLiteral("T1");
    QFile uscita(qEnvironmentVariable("VX_FIGLIO_USCITA"));
    ASSERT_TRUE(uscita.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream testo(&uscita);
    for (int i = 0; i < kNumeriPerCliente; ++i) {
        // The call returns the drawn number in n.
        double n = 0;
        arc.verifica_progressivo(arc.arcdit, QStringLiteral("ORDINI PRODUZIONE"), QString(), QDate(2024, 6, 1), n, true,
                                 false);
        // Written as an integer because the parent reads the lines back with toLongLong.
        testo << "c " << qint64(n) << '\n';
        testo << "s " << arc.prossimo_progressivo(arc.arcdit, QStringLiteral("opt_progressivo")) << '\n';
    }
}

// One client numbering a document in its transaction: the first number of
// the counter, written to VX_FIGLIO_USCITA at once; with VX_FIGLIO_ATTESA the
// transaction stays open until that file exists.
TEST(FiglioConcorrenza, DISABLED_PrimoNumeroInTransazione)
{
    vx_test::ModuloDiProva prova;
    TARC& arc = *prova.modulo;
    vx_test::collega_al_server_di_prova(arc.arc, qEnvironmentVariable("VX_FIGLIO_ARC"));
    vx_test::collega_al_server_di_prova(arc.arcdit, qEnvironmentVariable("VX_FIGLIO_DITTA"));
    // The transaction is opened before the draw, so the counter's row stays held until the
    // confirmation below.
    arc.inizia_transazione(QStringLiteral("no"));
    double n = 0;
    arc.verifica_progressivo(arc.arcdit, QStringLiteral("ORDINI CLIENTI"), QStringLiteral("A"), QDate(2024, 6, 1), n,
                             true, false);
    {
        // The block closes the file, so the number is on disk for the parent before the wait
        // begins.
        QFile uscita(qEnvironmentVariable("VX_FIGLIO_USCITA"));
        ASSERT_TRUE(uscita.open(QIODevice::WriteOnly | QIODevice::Text));
        uscita.write(QByteArray::number(qint64(n)));
    }
    const QString attesa = qEnvironmentVariable("VX_FIGLIO_ATTESA");
    // Waits at most 600 times 100 ms, about a minute, and then confirms anyway, so a parent that
    // has died does not leave the row held. Without a file name the loop does not run.
    for (int i = 0; !attesa.isEmpty() && !QFile::exists(attesa) && i < 600; ++i)
        QThread::msleep(100);
    arc.conferma_transazione(QStringLiteral("numerazione non completata"));
}

class DbConcorrenzaNumerazione : public vx_test::DbTest {
protected:
    // Starts a client and returns the handle for wait_child_test. Only a client given attesa keeps
    // its transaction open; the others confirm at once.
    qint64 figlio_in_transazione(const QString& uscita, const QString& attesa = QString())
    {
        vx_test::EnvironmentList ambiente{{"VX_FIGLIO_ARC", names().arc.toUtf8()},
                                          {"VX_FIGLIO_DITTA", names().ditta.toUtf8()},
                                          {"VX_FIGLIO_USCITA", QFile::encodeName(uscita)}};
        if (!attesa.isEmpty())
            ambiente.append({"VX_FIGLIO_ATTESA", QFile::encodeName(attesa)});
        return vx_test::start_child_test(QStringLiteral("FiglioConcorrenza.DISABLED_PrimoNumeroInTransazione"), {},
                                         ambiente);
    }
    // A file that does not exist yet reads as empty, so callers can poll for the number without a
    // separate check.
    static QByteArray letto(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(DbConcorrenzaNumerazione, ACounterRowMadeByAnotherOpenTransactionIsWaitedForAndTaken)
{
    // The first client made the counter's row and holds it in its open
    // transaction; the second one, in its own, waits and draws the next number.
    vx_test::TempFolder cartella;
    // The file via is the signal to go on: the first client confirms once it exists.
    const QString primo = cartella.path(QStringLiteral("primo.txt")),
                  secondo = cartella.path(QStringLiteral("secondo.txt")), via = cartella.path(QStringLiteral("via"));
    const qint64 a = figlio_in_transazione(primo, via);
    // The second client may start only after the first has drawn its number, otherwise either
    // could make the row. The wait ends after about 30 seconds.
    for (int i = 0; letto(primo).isEmpty() && i < 300; ++i)
        QThread::msleep(100);
    ASSERT_EQ(letto(primo), "1");
    const qint64 b = figlio_in_transazione(secondo);
    // Leaves the second client time to start and reach the held row; its file must still be empty
    // afterwards.
    QThread::msleep(1500);
    EXPECT_TRUE(letto(secondo).isEmpty()) << "the second client did not wait for the row";
    // Opening for writing creates the empty file, which releases the first client.
    QFile(via).open(QIODevice::WriteOnly);
    EXPECT_EQ(vx_test::wait_child_test(a, 60), 0);
    EXPECT_EQ(vx_test::wait_child_test(b, 60), 0);
    EXPECT_EQ(letto(secondo), "2");
    // One row with progressivo 2 shows that the second client used the existing row instead of
    // adding its own.
    EXPECT_EQ(admin().scalar(
                  QStringLiteral("select concat(count(*), ' ', max(progressivo)) from `%1`.cnt").arg(names().ditta)),
              "1 2");
}

TEST_F(DbConcorrenzaNumerazione, EightClientsDrawDistinctConsecutiveNumbers)
{
    vx_test::TempFolder cartella;
    std::vector<qint64> figli;
    for (int i = 0; i < kClienti; ++i) {
        const QByteArray file = QFile::encodeName(cartella.path(QStringLiteral("numeri_%1.txt").arg(i)));
        // All clients are started before the first wait, so that their draws overlap.
        figli.push_back(vx_test::start_child_test(QStringLiteral("FiglioConcorrenza.DISABLED_DisegnaNumeri"), {},
                                                  {{"VX_FIGLIO_ARC", names().arc.toUtf8()},
                                                   {"VX_FIGLIO_DITTA", names().ditta.toUtf8()},
                                                   {"VX_FIGLIO_USCITA", file}}));
    }
    for (const qint64 figlio : figli)
        EXPECT_EQ(vx_test::wait_child_test(figlio, 240), 0);

    // Sets drop repeated values, so a number drawn twice shows up as a size below 4000.
    QSet<qint64> contatore, sequenza;
    for (int i = 0; i < kClienti; ++i) {
        QFile f(cartella.path(QStringLiteral("numeri_%1.txt").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
        for (const QByteArray& riga : f.readAll().split('\n')) {
            // Skips the empty piece after the last line break; the shortest real line, such as "c
            // 1", has three characters.
            if (riga.size() < 3)
                continue;
            (riga[0] == 'c' ? contatore : sequenza).insert(riga.mid(2).toLongLong());
        }
    }
    const int totale = kClienti * kNumeriPerCliente;
    // The size excludes duplicates and the walk from 1 to 4000 excludes gaps, so together they
    // prove a consecutive series.
    for (const QSet<qint64>* numeri : {&contatore, &sequenza}) {
        EXPECT_EQ(numeri->size(), totale);
        for (qint64 n = 1; n <= totale; ++n)
            if (!numeri->contains(n)) {
                ADD_FAILURE() << "missing " << n;
                // One gap is enough to fail, and stopping here keeps the output short.
                break;
            }
    }
    // The stored counter must equal the last number handed out, 4000.
    EXPECT_EQ(admin().scalar(QStringLiteral("select progressivo from `%1`.cnt").arg(names().ditta)),
              QString::number(totale));
}

} // namespace
