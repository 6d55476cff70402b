// Two shop-floor terminals reporting on one phase at the same moment, each
// its own program with its own data module: the phase adds both reports.
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include "ChildTest.h"
#include "DMARC.h"
#include "DialogDriver.h"
#include "ModalResult.h"
#include "ModuloDiProva.h"
#include "QVEVAFAS.h"
#include "QVGESDIPTEMP.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TempFolder.h"
#include "fasi_ordine_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "sessione_figlio.h"
#include "trzdbgrid_vx.h"

namespace {

// One terminal: the session of VX_FIGLIO_UTENTE; EVAFAS on order
// VX_FIGLIO_ORDINE, read at once; when the file VX_FIGLIO_VIA exists, the
// first phase reported with VX_FIGLIO_QUANTITA produced.
TEST(FiglioEvafas, DISABLED_Produzione)
{
    // The child builds its own data module and session, so the two terminals share nothing in
    // memory and meet only in the database. The session has to be open before the screen is
    // created.
    vx_test::ModuloDiProva prova;
    TARC& arc = *prova.modulo;
    prova_stock::apri_sessione_figlio(arc);
    inizializza_QVEVAFAS();
    vx_test::DialogDriver driver;
    // Queued ahead of time, because the dialog opens while the Ctrl+Enter below is being handled.
    driver.handle_form(QStringLiteral("GESDIPTEMP"), [](QWidget* w) {
        static_cast<TGESDIPTEMP*>(w)->conferma = true;
        return int(vcl::mrOk);
    });

    auto f = vcl::create_scoped_form<TEVAFAS>(nullptr);
    f->progressivo = qEnvironmentVariableIntValue("VX_FIGLIO_ORDINE");
    f->Show();
    QApplication::setActiveWindow(f.get());
    // Focus and keys depend on an active window, so the child fails here if the window never gets
    // that far.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->v_griglia->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f->v_quantita_consegnata->isEnabled());

    const QString via = qEnvironmentVariable("VX_FIGLIO_VIA");
    // Waits at most 600 x 50 ms = 30 seconds, then goes on even without the file. Sleeping without
    // handling events keeps the screen on what it read before the other terminal's report.
    for (int i = 0; !QFile::exists(via) && i < 600; ++i)
        QThread::msleep(50);
    QTest::mouseClick(f->v_quantita_consegnata, Qt::LeftButton);
    QApplication::processEvents();
    // Selects what the field proposes, so that the typed digits replace it and aren't added to it.
    f->v_prodotta->selectAll();
    QTest::keyClicks(f->v_prodotta, qEnvironmentVariable("VX_FIGLIO_QUANTITA"));
    QTest::keyClick(f->v_prodotta, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
}

class DbEvafasTerminali : public prova_phases::DbFasiOrdine {};

TEST_F(DbEvafasTerminali, TwoReportsOnOnePhaseAddUp)
{
    const QPair<QString, QVariant> avanzamento{QStringLiteral("avanzamento_fasi"), QStringLiteral("si")};
    // One phase only, in work with 10 started, so both reports fall on the same row.
    const int o = ordine({{{QStringLiteral("fas_codice"), QStringLiteral("F10")},
                           {QStringLiteral("situazione"), QStringLiteral("iniziata")},
                           {QStringLiteral("quantita_iniziata"), 10}}},
                         {{QStringLiteral("top_codice"), QStringLiteral("AVF")}, avanzamento});
    programma(QStringLiteral("EVAFAS"), QStringLiteral("evasione fasi"));
    programma(QStringLiteral("GESDIPTEMP"), QStringLiteral("tempi di lavorazione"));
    vx_test::TempFolder cartella;
    const QString via = cartella.path(QStringLiteral("via"));
    const auto terminale = [&](const char* quantita) {
        vx_test::EnvironmentList ambiente = prova_stock::ambiente_figlio(names(), "MARIO");
        ambiente.append({"VX_FIGLIO_VIA", QFile::encodeName(via)});
        ambiente.append({"VX_FIGLIO_ORDINE", QByteArray::number(o)});
        ambiente.append({QByteArray("VX_FIGLIO_QUANTITA"), QByteArray(quantita)});
        // The DISABLED_ prefix keeps the child's part out of normal runs. Here it is started by
        // name, with the order, quantity and signal file passed in its environment.
        return vx_test::start_child_test(QStringLiteral("FiglioEvafas.DISABLED_Produzione"), {}, ambiente);
    };
    const qint64 primo = terminale("3");
    const qint64 secondo = terminale("4");
    ASSERT_GT(primo, 0);
    ASSERT_GT(secondo, 0);
    // Both have read the phase, then go together.
    QThread::msleep(3000);
    QFile(via).open(QIODevice::WriteOnly);
    // A child whose assertions fail exits with a code other than 0.
    EXPECT_EQ(vx_test::wait_child_test(primo, 120), 0);
    EXPECT_EQ(vx_test::wait_child_test(secondo, 120), 0);
    const int id = id_fase(o, QStringLiteral("10"));
    // 3 + 4 = 7. If each terminal wrote a total based on what it had read, the later one would
    // leave 3 or 4.
    EXPECT_EQ(valore_ditta(QStringLiteral("select quantita_prodotti * 1e0 from opc where id = :id"), {id}),
              QStringLiteral("7"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from movfas where id_opc = :id"), {id}),
              QStringLiteral("2"));
}

} // namespace
