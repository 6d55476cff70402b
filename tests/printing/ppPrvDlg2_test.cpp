#include <QWidget>
#include <gtest/gtest.h>

#include "ChildTest.h"
#include "ClassRegistry.h"
#include "QVSTAMPA.h"
#include "UnitInitialization.h"
#include "inizializza_printing.h"
#include "ppPrvDlg2.h"

namespace {

// What the previewer slot makes now.
QString anteprima_registrata()
{
    if (!vcl::Previewer())
        return QStringLiteral("nessuna");
    QWidget* anteprima = vcl::Previewer()(nullptr);
    const QString esito = qobject_cast<TppPrintPreview2*>(anteprima) ? anteprima->windowTitle()
                                                                     : QStringLiteral("un'altra");
    delete anteprima;
    return esito;
}

TEST(AnteprimaPropria, IsTheReportPreviewerWhateverTheOrderOfItsTwoRegistrations)
{
    const std::vector<std::vector<void (*)()>> ordini = {{inizializza_QVSTAMPA, inizializza_ppPrvDlg2},
                                                         {inizializza_ppPrvDlg2, inizializza_QVSTAMPA}};
    for (const auto& ordine : ordini) {
        // The engine's standard preview form, registered before.
        vcl::RegisterPreviewer([](QWidget* owner) -> QWidget* { return new QWidget(owner); });
        ASSERT_EQ(anteprima_registrata(), QStringLiteral("un'altra"));
        for (void (*registra)() : ordine)
            registra();
        EXPECT_EQ(anteprima_registrata(), QStringLiteral("Print Preview"));
    }
    finalizza_ppPrvDlg2();
    finalizza_QVSTAMPA();
    EXPECT_EQ(anteprima_registrata(), QStringLiteral("nessuna"));
}

// In a fresh process: the program's initialisation leaves the own preview
// form in the slot, and its end withdraws it.
TEST(AnteprimaFiglio, DISABLED_TheProgramsInitialisation)
{
    inizializza_printing();
    EXPECT_EQ(anteprima_registrata(), QStringLiteral("Print Preview"));
    const QStringList unita = vcl::initialized_units();
    EXPECT_EQ(unita.mid(unita.size() - 2), (QStringList{"QVSTAMPA", "ppPrvDlg2"}));
    vcl::finalize_units();
    EXPECT_EQ(anteprima_registrata(), QStringLiteral("nessuna"));
}

TEST(AnteprimaPropria, TheProgramsInitialisationRegistersIt)
{
    EXPECT_EQ(vx_test::run_child_test(QStringLiteral("AnteprimaFiglio.DISABLED_TheProgramsInitialisation"), {}, {}), 0);
}

} // namespace
