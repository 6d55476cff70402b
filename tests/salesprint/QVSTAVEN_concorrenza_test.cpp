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

// Checks that two processes printing or emitting the same sales documents at once leave the
// database as one pass would. The two fixture tests prepare the data, start two copies of a child
// test under the users MARIO and LUIGI, release both by creating a file, wait for them to end and
// then read the tables. The child tests set up their own session from environment variables, get
// everything ready, poll for that file and only then run the contended step. The shared state is
// the databases and the file; each process has its own form and dialog driver.
constexpr int kFattureConcorrenti = 40;

// One workstation: the session of VX_FIGLIO_UTENTE on the parent's
// databases (company T1, 2024, EUR); the batch invoice print of 2024,
// started when the file VX_FIGLIO_VIA exists. Its warnings are answered as
// they come.
TEST(FiglioStampaVendite, DISABLED_PrimaStampa)
{
    // The DISABLED_ prefix keeps this body out of an ordinary googletest run; the parent test
    // starts it by its full name with the variables it reads. arc is a reference into prova, so
    // prova has to outlive every use of it.
    vx_test::ModuloDiProva prova;
    TARC& arc = *prova.modulo;
    prova_stock::apri_sessione_figlio(arc);
    arc.esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
    arc.esercizio.data_bilancio_esercizio = QDate(2024, 12, 31);
    // A fixed day inside the financial year set above, so the result does not depend on the clock
    // of the machine.
    arc.data_odierna = [] { return QDate(2024, 6, 15); };
    vx_test::TempFolder cartelle;
    imposta_cartelle_stampa(arc, cartelle);
    arc.messaggi.impostazione_email = QStringLiteral("smtp");
    arc.messaggi.email_mittente_sessione = QStringLiteral("vendite@ditta.it");
    inizializza_criteria();
    inizializza_QVSTAVEN();
    vx_test::DialogDriver driver;
    // Which process comes second differs from run to run, and with it the messages shown, so they
    // can't be scripted in advance.
    driver.allow_unexpected(true);

    ASSERT_TRUE(arc.esegui_programma(QStringLiteral("STAFAIV"), QVariant(), false));
    // Forms already handed to deleteLater are destroyed here, so the search below can't pick up
    // one that is about to vanish.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The program is started by its code and returns only a bool, so its form is found among the
    // visible top-level widgets. f stays null when none matches, and the assertion stops the test
    // before it is used.
    TSTAVEN* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TSTAVEN*>(w); s && s->isVisible())
            f = s;
    ASSERT_TRUE(f);
    // Ranges first, then the query text built from them, then Open. All this happens before the
    // wait, so that after the release only the print itself is left and the two prints overlap as
    // much as possible.
    vx_test::DbStampaVendite::intervalli_2024(f);
    f->costruisci_query_selezione();
    f->query->Open();
    const QString via = qEnvironmentVariable("VX_FIGLIO_VIA");
    // The wait is bounded: 600 turns of 50 ms are 30 seconds, after which the print goes ahead
    // even if the file never appeared.
    for (int i = 0; !QFile::exists(via) && i < 600; ++i)
        QThread::msleep(50);
    f->stampa();
    // The form goes before the unit's finalization, as it was created after the initialization.
    vcl::TForm::Free(f);
    finalizza_QVSTAVEN();
}

class DbStavenConcorrenza : public vx_test::DbStaven {};

TEST_F(DbStavenConcorrenza, TwoWorkstationsNumberTheSameInvoicesOnceAndInOrder)
{
    esegui_ditta(QStringLiteral("update tdo set numerazione_fiscale = 'si' where codice = 'FT1'"));
    esegui_arc(QStringLiteral("insert into utn (codice) values ('LUIGI')"));
    QList<int> fatture;
    // All forty share date and series A, so both processes compete for the same counter record,
    // the one read back at the end.
    for (int i = 0; i < kFattureConcorrenti; ++i)
        fatture << fattura(QDate(2024, 3, 1), 2, "A");
    vx_test::TempFolder cartella;
    // Only a path so far: the file must not exist while the children prepare, since its existence
    // is the start signal.
    const QString via = cartella.path(QStringLiteral("via"));
    // Both children get the same databases and the same file path and differ only in the user.
    // encodeName gives the path the byte form an environment variable needs.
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
    // Creating the empty file is enough, as the children test only that it exists. The pause of 3
    // seconds lies well within their 30 seconds of polling.
    QFile(via).open(QIODevice::WriteOnly);
    // Assertions failing in a child are seen here only through its result, so anything but 0 is a
    // failure. Both waits must end before the tables are read.
    EXPECT_EQ(vx_test::wait_child_test(mario, 240), 0);
    EXPECT_EQ(vx_test::wait_child_test(luigi, 240), 0);

    // The texts "1" to "40": the invoice with the lowest progressivo must have number 1, the next
    // 2 and so on.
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
    // The join drops work records whose number differs from the invoice's final one, and distinct
    // counts an invoice once however many records it has. Each user must therefore reach 40 on its
    // own, though only one process numbered a given invoice.
    for (const char* utente : {"MARIO", "LUIGI"})
        EXPECT_EQ(admin().scalar(stampati.arg(names().ordinamento, names().ditta, QLatin1String(utente))),
                  QString::number(kFattureConcorrenti))
            << utente;
}

// One workstation emitting the single DDT VX_FIGLIO_DDT printed for the
// first time, when the file VX_FIGLIO_VIA exists; the warning of the one
// that comes second is answered.
TEST(FiglioStampaVendite, DISABLED_EmissioneDdt)
{
    vx_test::ModuloDiProva prova;
    TARC& arc = *prova.modulo;
    prova_stock::apri_sessione_figlio(arc);
    arc.esercizio.esercizio_attivo = QStringLiteral("2024");
    inizializza_QVSTAVEN();
    vx_test::DialogDriver driver;
    driver.allow_unexpected(true);
    {
        // The inner block ends the form's life before finalizza_QVSTAVEN runs.
        auto f = vcl::form_ptr<TSTAVEN>(vcl::create_form<TSTADDTV>(nullptr));
        f->show();
        // A missing or non-numeric variable gives 0.
        const int p = qEnvironmentVariable("VX_FIGLIO_DDT").toInt();
        f->progressivo_passato = p;
        // The DDT's work-table records as its print leaves them.
        f->query_stampa->SQL().set_Text(QStringLiteral(
            "select d.progressivo, lpad(r.riga, 6, '0') riga, d.numero_documento, d.serie_documento, "
            "d.data_documento, 'inserito' situazione_testata, 'fiscale' tipo_articolo, d.tdo_codice, d.cli_codice, "
            "'' tdo_dit_codice_collegato, '' tdo_cli_codice_collegato, '' data_inizio_trasporto, 0 "
            "ora_inizio_trasporto, 0 minuto_inizio_trasporto, '' data_inizio_trasporto_vettore, 0 "
            "ora_inizio_trasporto_vettore, 0 minuto_inizio_trasporto_vettore from dvt d inner join dvr r on "
            "r.progressivo = d.progressivo where d.progressivo = :p order by r.riga"));
        f->query_stampa->ParamByName(QStringLiteral("p"))->set_AsInteger(p);
        f->query_stampa->Open();
        const QString via = qEnvironmentVariable("VX_FIGLIO_VIA");
        // Here the limit is 600 turns of 20 ms, 12 seconds, still longer than the parent's pause
        // of 3.
        for (int i = 0; !QFile::exists(via) && i < 600; ++i)
            QThread::msleep(20);
        f->emissione_documenti();
    }
    finalizza_QVSTAVEN();
}

TEST_F(DbStavenConcorrenza, TwoWorkstationsEmitTheSameDdtOnce)
{
    esegui_ditta(QStringLiteral("insert into tmo (codice, descrizione, esistenza) values ('VEN', 'vendita', "
                                "'decrementa')"));
    esegui_ditta(QStringLiteral("update art set tipo_articolo = 'fiscale' where codice = 'A1'"));
    esegui_ditta(QStringLiteral("insert into ttc (codice, descrizione) values ('TC', 'documento emesso')"));
    vendite->tipo_documento(QStringLiteral("DD1"), QStringLiteral("ddt"),
                            {{QStringLiteral("ttc_codice"), QStringLiteral("TC")}});
    esegui_arc(QStringLiteral("insert into utn (codice) values ('LUIGI')"));
    // The DDT already has number 5 and is still "inserito", header and row alike; its single row
    // is why one mmr record is expected below.
    const int p = vendite->documento(QStringLiteral("ddt"), QStringLiteral("C1"),
                                     {{QStringLiteral("tdo_codice"), QStringLiteral("DD1")},
                                      {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                                      {QStringLiteral("numero_documento"), 5},
                                      {QStringLiteral("situazione"), QStringLiteral("inserito")},
                                      {QStringLiteral("tmo_codice"), QStringLiteral("VEN")},
                                      {QStringLiteral("tma_codice"), QStringLiteral("M1")}},
                                     {{{QStringLiteral("art_codice"), QStringLiteral("A1")},
                                       {QStringLiteral("quantita"), 2},
                                       {QStringLiteral("tum_quantita_base"), 2},
                                       {QStringLiteral("situazione"), QStringLiteral("inserito")}}});
    vx_test::TempFolder cartella;
    const QString via = cartella.path(QStringLiteral("via"));
    const auto postazione = [&](const QByteArray& utente) {
        vx_test::EnvironmentList ambiente = prova_stock::ambiente_figlio(names(), utente);
        ambiente.append({"VX_FIGLIO_VIA", QFile::encodeName(via)});
        ambiente.append({"VX_FIGLIO_DDT", QByteArray::number(p)});
        return vx_test::start_child_test(QStringLiteral("FiglioStampaVendite.DISABLED_EmissioneDdt"), {}, ambiente);
    };
    const qint64 mario = postazione("MARIO");
    const qint64 luigi = postazione("LUIGI");
    ASSERT_GT(mario, 0);
    ASSERT_GT(luigi, 0);
    QThread::msleep(3000);
    QFile(via).open(QIODevice::WriteOnly);
    EXPECT_EQ(vx_test::wait_child_test(mario, 120), 0);
    EXPECT_EQ(vx_test::wait_child_test(luigi, 120), 0);
    // Exactly one: 0 would mean that neither process emitted the DDT, 2 that both did.
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from mmt where doc_progressivo_origine = :p"), {p}),
              QStringLiteral("1"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from mmr inner join mmt on mmt.progressivo = "
                                          "mmr.progressivo where mmt.doc_progressivo_origine = :p"),
                           {p}),
              QStringLiteral("1"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from ccf where doc_progressivo_collegato = :p"), {p}),
              QStringLiteral("1"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select situazione from dvt where progressivo = :p"), {p}),
              QStringLiteral("evaso"));
}

} // namespace
