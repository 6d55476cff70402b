// Two workstations first-printing the same invoices at the same moment, each
// its own program with its own data module and user: every invoice gets one
// number, and the counter neither skips nor doubles one.
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include "ChildTest.h"
#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "DialogDriver.h"
#include "FormKit.h"
#include "TForm.h"
#include "ModuloDiProva.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TempFolder.h"
#include "inizializza_criteria.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "sessione_figlio.h"
#include "staven_di_prova.h"

namespace {

constexpr int kFattureConcorrenti = 40;

// One workstation: the session of VX_FIGLIO_UTENTE on the parent's
// databases (company T1, 2024, EUR); the batch invoice print of 2024,
// started when the file VX_FIGLIO_VIA exists. Its warnings are answered as
// they come.
TEST(FiglioStampaVendite, DISABLED_PrimaStampa)
{
    vx_test::ModuloDiProva prova;
    TARC& arc = *prova.modulo;
    prova_stock::apri_sessione_figlio(arc);
    arc.data_inizio_esercizio = QDate(2024, 1, 1);
    arc.data_bilancio_esercizio = QDate(2024, 12, 31);
    arc.data_odierna = [] { return QDate(2024, 6, 15); };
    vx_test::TempFolder cartelle;
    imposta_cartelle_stampa(arc, cartelle);
    arc.impostazione_email = QStringLiteral("smtp");
    arc.email_mittente_sessione = QStringLiteral("vendite@ditta.it");
    inizializza_criteria();
    inizializza_QVSTAVEN();
    vx_test::DialogDriver driver;
    driver.allow_unexpected(true);

    ASSERT_TRUE(arc.esegui_programma(QStringLiteral("STAFAIV"), QVariant(), false));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TSTAVEN* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TSTAVEN*>(w); s && s->isVisible())
            f = s;
    ASSERT_TRUE(f);
    vx_test::DbStampaVendite::intervalli_2024(f);
    f->costruisci_query_selezione();
    f->query->Open();
    const QString via = qEnvironmentVariable("VX_FIGLIO_VIA");
    for (int i = 0; !QFile::exists(via) && i < 600; ++i)
        QThread::msleep(50);
    f->stampa();
    vcl::TForm::Free(f);
    finalizza_QVSTAVEN();
}

class DbStavenConcorrenza : public vx_test::DbStaven {};

TEST_F(DbStavenConcorrenza, TwoWorkstationsNumberTheSameInvoicesOnceAndInOrder)
{
    esegui_ditta(QStringLiteral("update tdo set numerazione_fiscale = 'si' where codice = 'FT1'"));
    esegui_arc(QStringLiteral("insert into utn (codice) values ('LUIGI')"));
    QList<int> fatture;
    for (int i = 0; i < kFattureConcorrenti; ++i)
        fatture << fattura(QDate(2024, 3, 1), 2, "A");
    vx_test::TempFolder cartella;
    const QString via = cartella.path(QStringLiteral("via"));
    const auto postazione = [&](const QByteArray& utente) {
        vx_test::EnvironmentList ambiente = prova_stock::ambiente_figlio(names(), utente);
        ambiente.append({"VX_FIGLIO_VIA", QFile::encodeName(via)});
        return vx_test::start_child_test(QStringLiteral("FiglioStampaVendite.DISABLED_PrimaStampa"), {}, ambiente);
    };
    const qint64 mario = postazione("MARIO");
    const qint64 luigi = postazione("LUIGI");
    ASSERT_GT(mario, 0);
    ASSERT_GT(luigi, 0);
    // Both ready, then let go together.
    QThread::msleep(3000);
    QFile(via).open(QIODevice::WriteOnly);
    EXPECT_EQ(vx_test::wait_child_test(mario, 240), 0);
    EXPECT_EQ(vx_test::wait_child_test(luigi, 240), 0);

    QStringList attesi;
    for (int n = 1; n <= kFattureConcorrenti; ++n)
        attesi << QString::number(n);
    EXPECT_EQ(
        admin().column(QStringLiteral("select numero_documento from `%1`.fvt order by progressivo").arg(names().ditta)),
        attesi)
        << "each invoice one number, in print order, none skipped, none twice";
    EXPECT_EQ(valore_ditta(QStringLiteral("select progressivo from cnt where anno = '2024' and tipo = 'FATTURE DI "
                                          "VENDITA' and sottotipo = 'A'")),
              QString::number(kFattureConcorrenti));
    // Each workstation printed every invoice, with the number it has.
    const QString stampati = QStringLiteral(
        "select count(distinct s.progressivo) from `%1`.staven s inner join `%2`.fvt f on f.progressivo = "
        "s.progressivo and f.numero_documento = s.numero_documento where s.utn_codice = '%3'");
    for (const char* utente : {"MARIO", "LUIGI"})
        EXPECT_EQ(admin().scalar(stampati.arg(names().ordinamento, names().ditta, QLatin1String(utente))),
                  QString::number(kFattureConcorrenti))
            << utente;
}

} // namespace
