/*
 * Checks how vcl::TSaveDialog turns its filter string into Qt name filters and completes file
 * names. The dialog runs through a DialogDriver handler that reads the proposed name, selects
 * another and returns the modal result.
 */
#include <QDir>
#include <QFileDialog>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "ModalResult.h"
#include "TSaveDialog.h"
#include "TempFolder.h"

TEST(SaveDialog, FiltersAsQtNameFilters)
{
    EXPECT_EQ(vcl::TSaveDialog::name_filters(QStringLiteral("file Excel (*.xlsx)|*.xlsx")),
              QStringList{QStringLiteral("file Excel (*.xlsx)")});
    // The parts go in pairs of label and patterns: "Testi" with "*.txt;*.csv" becomes "Testi
    // (*.txt *.csv)", the brackets being added because the label has none.
    EXPECT_EQ(vcl::TSaveDialog::name_filters(QStringLiteral("Testi|*.txt;*.csv|Tutti|*")),
              (QStringList{QStringLiteral("Testi (*.txt *.csv)"), QStringLiteral("Tutti (*)")}));
}

TEST(SaveDialog, TheChosenFileGetsTheDefaultExtensionAndACancelKeepsTheName)
{
    vx_test::TempFolder t;
    vcl::TSaveDialog dialog;
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.Filter = QStringLiteral("file Excel (*.xlsx)|*.xlsx");
    dialog.DefaultExt = QStringLiteral("xlsx");
    dialog.InitialDir = t.path();
    dialog.FileName = QStringLiteral("ordini");

    vx_test::DialogDriver driver;
    QString cartella, proposto;
    QStringList filtri;
    driver.handle_form(QStringLiteral("SaveDialog"), [&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        cartella = d->directory().absolutePath();
        filtri = d->nameFilters();
        proposto = d->selectedFiles().value(0);
        d->selectFile(t.path(QStringLiteral("scelto")));
        return int(vcl::mrOk);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(cartella, QDir(t.path()).absolutePath());
    EXPECT_EQ(filtri, QStringList{QStringLiteral("file Excel (*.xlsx)")});
    // DefaultExt is added twice over: "ordini" is proposed as ordini.xlsx in the initial folder,
    // and the chosen "scelto" comes back as scelto.xlsx.
    EXPECT_EQ(proposto, QDir(t.path()).absoluteFilePath(QStringLiteral("ordini.xlsx")));
    EXPECT_EQ(dialog.FileName, t.path(QStringLiteral("scelto.xlsx")));

    driver.handle_form(QStringLiteral("SaveDialog"), [](QWidget*) { return int(vcl::mrCancel); });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, t.path(QStringLiteral("scelto.xlsx")));
}
