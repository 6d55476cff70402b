// Two workstations writing stock movements at the same moment, each its own
// program with its own data module and user: nothing lost, nothing doubled.
#include "ZZMOVMAG.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModuloDiProva.h"
#include "TempFolder.h"
#include "magazzino_di_prova.h"
#include "sessione_figlio.h"

namespace {

// Looks every 50 ms, at most 600 times, so about 30 seconds; then it returns without an error. An
// empty name returns at once.
void attendi_file(const QString& file)
{
    for (int i = 0; !file.isEmpty() && !QFile::exists(file) && i < 600; ++i)
        QThread::msleep(50);
}

// Gives 0 when the variable is missing or is not a number.
int numero_ambiente(const char* nome) { return qEnvironmentVariableIntValue(nome); }

// One workstation. VX_FIGLIO_MODO "movimenti": 100 movements of 10 rows
// of A1 on the job causal SCA, numbered from VX_FIGLIO_NUMERO, each in its
// own transaction; "righe": 20 rows of A2 added one by one, each in its own
// transaction, to the stored header VX_FIGLIO_TESTATA. Both start when the
// file VX_FIGLIO_VIA exists.
TEST(FiglioMovimenti, DISABLED_Scrive)
{
    vx_test::ModuloDiProva prova;
    TARC& arc = *prova.modulo;
    // Before the writer is built, since that takes the company connection of this module.
    prova_stock::apri_sessione_figlio(arc);
    TMOVMAG w(arc.arcdit);
    w.movmag_tmo_codice = QStringLiteral("SCA");
    w.movmag_tma_codice = QStringLiteral("M1");
    w.movmag_data_registrazione = QDate(2024, 6, 3);
    w.movmag_cms_codice = QStringLiteral("C1");
    w.movmag_tipologia = QStringLiteral("MAT");
    w.movmag_tma_codice_mmr = QStringLiteral("M1");
    w.movmag_quantita = 1;
    // With the 0.25 of expenses each row is worth 1.75. Both amounts are exact in binary, so the
    // totals can be compared without a tolerance.
    w.movmag_importo = 1.5;
    w.movmag_importo_spese = 0.25;
    // Everything slow is done by now, so the two stations start writing together however long each
    // took to get ready.
    attendi_file(qEnvironmentVariable("VX_FIGLIO_VIA"));
    const bool righe = qEnvironmentVariable("VX_FIGLIO_MODO") == QLatin1String("righe");
    for (int i = 0; i < (righe ? 20 : 100); ++i) {
        // One transaction for each turn, not one for the whole run, so the two stations can
        // interleave their writes.
        arc.inizia_transazione(QStringLiteral("no"));
        if (righe) {
            // The stored header takes the place of crea_mmt(): the rows are added to a document
            // that another program wrote and both stations are extending.
            w.movmag_progressivo = numero_ambiente("VX_FIGLIO_TESTATA");
            w.movmag_art_codice = QStringLiteral("A2");
            w.crea_mmr(true, 0);
        } else {
            // Starting from 1000 and 2000, the stations use 1000-1099 and 2000-2099, so their
            // document numbers never meet.
            w.movmag_numero_documento = numero_ambiente("VX_FIGLIO_NUMERO") + i;
            w.crea_mmt();
            w.movmag_art_codice = QStringLiteral("A1");
            for (int r = 0; r < 10; ++r)
                w.crea_mmr(true, 0);
        }
        arc.conferma_transazione(QStringLiteral("movimento non scritto"));
    }
}

// Fixture that starts the two stations as separate processes, releases them together and then
// reads what they left in the company database.
class DbConcorrenzaMovimenti : public prova_stock::DbMagazzino {
protected:
    // New for each test, so the start file cannot be there already from an earlier one.
    vx_test::TempFolder cartella;

    void SetUp() override
    {
        DbMagazzino::SetUp();
        m->arc->ExecSQL(QStringLiteral("insert into utn (codice) values ('LUIGI')"));
    }
    // Starts the disabled test above as a child process for the user `nome`. All its instructions
    // travel in the environment; `testata` matters only in mode "righe", `numero` only in
    // "movimenti".
    qint64 utente(const char* nome, const char* modo, int numero, int testata = 0)
    {
        vx_test::EnvironmentList ambiente = prova_stock::ambiente_figlio(names(), nome);
        ambiente.append({QByteArray("VX_FIGLIO_MODO"), QByteArray(modo)});
        ambiente.append({"VX_FIGLIO_NUMERO", QByteArray::number(numero)});
        ambiente.append({"VX_FIGLIO_TESTATA", QByteArray::number(testata)});
        ambiente.append({"VX_FIGLIO_VIA", QFile::encodeName(via())});
        return vx_test::start_child_test(QStringLiteral("FiglioMovimenti.DISABLED_Scrive"), {}, ambiente);
    }
    QString via() { return cartella.path(QStringLiteral("via")); }
    // Both started, then let go together.
    void insieme(const char* modo, int testata = 0)
    {
        const qint64 mario = utente("MARIO", modo, 1000, testata);
        const qint64 luigi = utente("LUIGI", modo, 2000, testata);
        // A failed ASSERT returns from the function it is in, which is why insieme() must be void.
        ASSERT_GT(mario, 0);
        ASSERT_GT(luigi, 0);
        // Time for both children to reach the wait. Creating the file then releases them; its
        // content does not matter.
        QThread::msleep(500);
        QFile(via()).open(QIODevice::WriteOnly);
        // A child ends with 0 only if its own test passed, so a failure over there shows here.
        EXPECT_EQ(vx_test::wait_child_test(mario, 300), 0);
        EXPECT_EQ(vx_test::wait_child_test(luigi, 300), 0);
    }
    // The first value of the query, or an empty text if there are no rows, which then fails the
    // comparison.
    QString uno(const QString& sql) { return righe(sql).value(0); }
};

TEST_F(DbConcorrenzaMovimenti, TwoUsersWritingMovementsLoseAndDoubleNothing)
{
    for (const char* tabella : {"ltm", "ltp", "lot"})
        ditta(QStringLiteral("delete from ") + QLatin1String(tabella));
    // Three lots of 700 make 2100. The stations take 2 x 100 x 10 = 2000, so they pass from one
    // lot to the next twice while competing.
    ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                         "documento_origine) values (900001, 'A1', 'L1', 'M1', 'incrementa', 700, 'carico'), (900002, "
                         "'A1', 'L2', 'M1', 'incrementa', 700, 'carico'), (900003, 'A1', 'L3', 'M1', 'incrementa', "
                         "700, 'carico')"));
    // The deposit's stock is set to the same 2100, so lots and deposit must both end at 100.
    ditta(QStringLiteral("insert into mag (art_codice, tma_codice, esistenza) values ('A1', 'M1', 2100)"));
    insieme("movimenti");

    EXPECT_EQ(uno(QStringLiteral("select concat(count(*), ' ', count(distinct progressivo)) from mmt")),
              QStringLiteral("200 200"));
    // Counts the movements whose rows are exactly 1 to 10, with no gap or repeat; all 200 must be.
    EXPECT_EQ(uno(QStringLiteral("select count(*) from (select progressivo from mmr group by progressivo having "
                                 "count(*) = 10 and min(riga) = 1 and max(riga) = 10 and count(distinct riga) = 10) "
                                 "t")),
              QStringLiteral("200"));
    EXPECT_EQ(uno(QStringLiteral("select count(*) from cmm where documento_origine = 'movimenti magazzino'")),
              QStringLiteral("2000"));
    // Each row asks 1 and the lots hold whole units, so no row is split over two lots: 2000
    // movements for 2000 units.
    EXPECT_EQ(uno(QStringLiteral("select concat(count(*), ' ', sum(quantita) * 1e0) from ltm where "
                                 "documento_origine = 'movimenti magazzino' and esistenza = 'decrementa'")),
              QStringLiteral("2000 2000"));
    EXPECT_EQ(uno(QStringLiteral("select count(*) from (select doc_progressivo_origine, doc_riga_origine from ltm "
                                 "where documento_origine = 'movimenti magazzino' group by doc_progressivo_origine, "
                                 "doc_riga_origine having sum(quantita) <> 1) t")),
              QStringLiteral("0"));
    // A lot taken below zero would drop out of the count, leaving fewer than 3.
    EXPECT_EQ(uno(QStringLiteral("select concat(count(*), ' ', sum(esistenza) * 1e0) from ltp where esistenza >= 0")),
              QStringLiteral("3 100"));
    EXPECT_EQ(uno(QStringLiteral(
                  "select concat('', esistenza * 1e0) from mag where art_codice = 'A1' and tma_codice = 'M1'")),
              QStringLiteral("100"));
    // Counts the headers whose totals differ from their rows. Each should hold 10 x 1.75 = 17.5,
    // with 2.5 of expenses and quantity 10.
    EXPECT_EQ(uno(QStringLiteral("select count(*) from mmt t where importo_totale_documento <> (select "
                                 "sum(importo + importo_spese) from mmr r where r.progressivo = t.progressivo) or "
                                 "importo_totale_spese <> (select sum(importo_spese) from mmr r where r.progressivo = "
                                 "t.progressivo) or totale_quantita <> (select sum(quantita) from mmr r where "
                                 "r.progressivo = t.progressivo)")),
              QStringLiteral("0"));
}

TEST_F(DbConcorrenzaMovimenti, TwoWritersAddingRowsToOneStoredHeaderTakeDistinctNumbers)
{
    TMOVMAG w(m->arcdit);
    w.movmag_tmo_codice = QStringLiteral("CAR");
    w.movmag_cms_codice = QStringLiteral("C1");
    w.movmag_tipologia = QStringLiteral("MAT");
    w.crea_mmt();
    w.movmag_art_codice = QStringLiteral("A2");
    w.movmag_quantita = 1;
    // Rows 1 to 3, written before the stations start, so they must go on from 4.
    for (int i = 0; i < 3; ++i)
        w.crea_mmr(false, 0);
    insieme("righe", w.movmag_progressivo_mmt);

    // 3 + 20 + 20 = 43 rows, numbered 1 to 43: no number taken twice and none skipped.
    EXPECT_EQ(righe(QStringLiteral("select concat(count(*), ' ', count(distinct riga), ' ', min(riga), ' ', max(riga)) "
                                   "from mmr where progressivo = :p"),
                    {w.movmag_progressivo_mmt}),
              QStringList{"43 43 1 43"});
    // Only the stations' 40 rows reach the job, at 1.5 + 0.25 each: 40 x 1.75 = 70. The first
    // three, written with crea_mmr(false, 0), add nothing.
    EXPECT_EQ(righe(QStringLiteral("select concat(count(*), ' ', sum(importo) * 1e0) from cmm")), QStringList{"40 70"});
}

} // namespace
