// Two workstations unloading the same lot at the same moment, each its own
// program with its own data module and user, as on a network of clients.
#include "ZZLIBRERIE_lotti.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include "ChildTest.h"
#include "DialogDriver.h"
#include "ModalResult.h"
#include "ModuloDiProva.h"
#include "RegoleLotti.h"
#include "TempFolder.h"
#include "riga_di_prova.h"
#include "sessione_figlio.h"

namespace {

bool esiste(const QString& file) { return !file.isEmpty() && QFile::exists(file); }

using prova_stock::letto_file;
using prova_stock::scrivi_file;

// One workstation: its user's session on the test databases, a row of 6
// of article A1 in deposit M1 posted in its own transaction. It writes
// "preso" once its movements are written and, with VX_FIGLIO_ATTESA, keeps
// the transaction open until that file exists. With VX_FIGLIO_GRIGLIA the
// lot grid must open ("griglia " before "preso"); else no dialog may.
TEST(FiglioLotti, DISABLED_ScaricaSei)
{
    vx_test::ModuloDiProva prova;
    TARC& arc = *prova.modulo;
    prova_stock::apri_sessione_figlio(arc);
    const QString uscita = qEnvironmentVariable("VX_FIGLIO_USCITA");
    vx_test::DialogDriver driver;
    if (qEnvironmentVariableIsSet("VX_FIGLIO_GRIGLIA"))
        driver.handle_form(QStringLiteral("CARLTMINH"), [&](QWidget*) {
            scrivi_file(uscita, "griglia ");
            return int(vcl::mrOk);
        });

    dati_movimenti_lotti d;
    d.origine = QVariantList{QStringLiteral("ddt ven"), qEnvironmentVariable("VX_FIGLIO_DOCUMENTO").toInt(), 1};
    d.art_codice = QStringLiteral("A1");
    d.tma_codice = QStringLiteral("M1");
    d.esistenza = QStringLiteral("decrementa");
    d.quantita = 6;
    d.data_registrazione = QDate(2024, 6, 3);
    arc.inizia_transazione(QStringLiteral("no"));
    crea_movimenti_lotti(d);
    scrivi_file(uscita, "preso");
    const QString attesa = qEnvironmentVariable("VX_FIGLIO_ATTESA");
    for (int i = 0; !attesa.isEmpty() && !esiste(attesa) && i < 600; ++i)
        QThread::msleep(100);
    arc.conferma_transazione(QStringLiteral("scarico non completato"));
}

class DbConcorrenzaLotti : public prova_stock::DbRigaDocumento {
protected:
    std::unique_ptr<vx_test::RegoleLotti> regole;

    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        regole = std::make_unique<vx_test::RegoleLotti>(admin(), names().ditta);
        m->arc->ExecSQL(QStringLiteral("insert into utn (codice) values ('LUIGI')"));
        m->arc->ExecSQL(QStringLiteral("insert into dit02 (codice) values ('T1')"));
        ditta(QStringLiteral("insert into art (codice, scarico_lotti_automatico) values ('A1', 'fifo')"));
        ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                             "documento_origine) values (1000, 'A1', 'L1', 'M1', 'incrementa', 10, 'carico')"));
    }
    void TearDown() override
    {
        regole.reset();
        DbRigaDocumento::TearDown();
    }
    qint64 utente(const char* nome, int documento, const QString& uscita, const QString& attesa = {},
                  bool griglia = false)
    {
        vx_test::EnvironmentList ambiente = prova_stock::ambiente_figlio(names(), nome);
        ambiente.append({"VX_FIGLIO_DOCUMENTO", QByteArray::number(documento)});
        ambiente.append({"VX_FIGLIO_USCITA", QFile::encodeName(uscita)});
        if (!attesa.isEmpty())
            ambiente.append({"VX_FIGLIO_ATTESA", QFile::encodeName(attesa)});
        if (griglia)
            ambiente.append({QByteArray("VX_FIGLIO_GRIGLIA"), QByteArray("1")});
        return vx_test::start_child_test(QStringLiteral("FiglioLotti.DISABLED_ScaricaSei"), {}, ambiente);
    }
};

TEST_F(DbConcorrenzaLotti, TwoUsersUnloadingTheSameLotNeverTakeMoreThanItHolds)
{
    vx_test::TempFolder cartella;
    const QString primo = cartella.path(QStringLiteral("mario.txt")),
                  secondo = cartella.path(QStringLiteral("luigi.txt")), via = cartella.path(QStringLiteral("via"));
    // The first one has taken its lot and holds its transaction open while
    // the second one starts on the same lot.
    const qint64 mario = utente("MARIO", 1, primo, via);
    for (int i = 0; letto_file(primo).isEmpty() && i < 300; ++i)
        QThread::msleep(100);
    ASSERT_EQ(letto_file(primo), "preso");
    const qint64 luigi = utente("LUIGI", 2, secondo, {}, true);
    QThread::msleep(1500);
    EXPECT_TRUE(letto_file(secondo).isEmpty()) << "the second user did not wait for the lot";
    QFile(via).open(QIODevice::WriteOnly);
    EXPECT_EQ(vx_test::wait_child_test(mario, 60), 0);
    EXPECT_EQ(vx_test::wait_child_test(luigi, 60), 0);

    EXPECT_EQ(letto_file(primo), "preso");
    EXPECT_EQ(letto_file(secondo), "griglia preso");
    EXPECT_EQ(righe(QStringLiteral("select concat(doc_progressivo_origine, ' ', lotto, ' ', quantita * 1e0) from ltm "
                                   "where documento_origine = 'ddt ven' order by doc_progressivo_origine")),
              (QStringList{"1 L1 6", "2 L1 4"}));
    EXPECT_EQ(righe(QStringLiteral("select concat(esistenza * 1e0, ' ', disponibilita * 1e0) from ltp")),
              QStringList{QStringLiteral("0 0")});
}

} // namespace
