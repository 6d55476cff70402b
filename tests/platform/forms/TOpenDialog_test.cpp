/*
 * Runs vcl::TOpenDialog with no user at the screen. A handler registered with DialogDriver under
 * the dialog's object name gets the Qt file dialog during Execute(), notes how it was set up,
 * selects a file and returns the modal result. The tests then check that FileName takes the
 * selection on mrOk and keeps its value on mrCancel.
 */
#include <QDir>
#include <QFileDialog>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "ModalResult.h"
#include "TOpenDialog.h"
#include "TempFolder.h"

TEST(OpenDialog, TheChosenFileIsTakenAndACancelKeepsTheName)
{
    vx_test::TempFolder t;
    t.write_text(QStringLiteral("disegno.pdf"), QStringLiteral("x"));
    vcl::TOpenDialog dialog;
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.Filter = QStringLiteral("Ricerca documento (*.*)|*.*");
    dialog.InitialDir = t.path();
    dialog.FileName = t.path(QStringLiteral("vecchio.txt"));

    vx_test::DialogDriver driver;
    QString cartella;
    QStringList filtri;
    QFileDialog::FileMode modo{};
    driver.handle_form(QStringLiteral("OpenDialog"), [&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        cartella = d->directory().absolutePath();
        filtri = d->nameFilters();
        modo = d->fileMode();
        d->selectFile(t.path(QStringLiteral("disegno.pdf")));
        return int(vcl::mrOk);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(cartella, QDir(t.path()).absolutePath());
    // The filter is a label and a pattern parted by "|". The label already shows its pattern in
    // brackets, so it serves as the Qt filter unchanged.
    EXPECT_EQ(filtri, QStringList{QStringLiteral("Ricerca documento (*.*)")});
    EXPECT_EQ(modo, QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.FileName, t.path(QStringLiteral("disegno.pdf")));

    // Selects nothing and cancels, so FileName must still hold the file chosen in the first run.
    driver.handle_form(QStringLiteral("OpenDialog"), [](QWidget*) { return int(vcl::mrCancel); });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, t.path(QStringLiteral("disegno.pdf")));
}

TEST(OpenDialog, ANewNameIsTakenWhenTheFileNeedNotExist)
{
    vx_test::TempFolder t;
    vcl::TOpenDialog dialog;
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.InitialDir = t.path();
    // Turns the mode from ExistingFile to AnyFile, which lets nuovo.RAF be chosen although it was
    // never written.
    dialog.FileMustExist = false;
    vx_test::DialogDriver driver;
    QFileDialog::FileMode modo{};
    driver.handle_form(QStringLiteral("OpenDialog"), [&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        modo = d->fileMode();
        d->selectFile(t.path(QStringLiteral("nuovo.RAF")));
        return int(vcl::mrOk);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(modo, QFileDialog::AnyFile);
    EXPECT_EQ(dialog.FileName, t.path(QStringLiteral("nuovo.RAF")));
}
