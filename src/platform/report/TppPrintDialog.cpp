/*
 * Fills a dialog from the report's settings and writes the choices back. CreateComponents has to
 * run before apply, because apply reads the widgets made there and they are null until then. While
 * the dialog is open the choices live in the widgets alone, so the report changes only through
 * apply. The two buttons just set the modal result; calling apply after mrOk is left to the code
 * that shows the dialog.
 */
#include "TppPrintDialog.h"

#include "TppReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vcl {

namespace {

// Hands back the same pointer with its type kept, so a widget can be created, named and assigned
// in one expression.
template <class T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TppPrintDialog::TppPrintDialog(QWidget* owner, TppReport& report) : TForm(owner), report_(report)
{
    setObjectName(QStringLiteral("ppPrintDialog"));
}

void TppPrintDialog::CreateComponents()
{
    set_Caption(QStringLiteral("Stampa"));
    const TppReportSettings& s = report_.Settings();
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    cbStampante = named(new QComboBox(this), "cbStampante");
    cbStampante->addItem(QStringLiteral("Default"));
    cbStampante->addItems(QPrinterInfo::availablePrinterNames());
    // A list that cannot be edited selects only entries it has. Without this addition a printer
    // missing from the system would leave "Default" selected, and apply would write that over the
    // report's own choice.
    if (cbStampante->findText(s.PrinterSetup.PrinterName) < 0)
        cbStampante->addItem(s.PrinterSetup.PrinterName);
    cbStampante->setCurrentText(s.PrinterSetup.PrinterName);
    form->addRow(QStringLiteral("Stampante"), cbStampante);

    edCopie = named(new QSpinBox(this), "edCopie");
    edCopie->setRange(1, 999);
    // A setting of 0 or less shows as one copy.
    edCopie->setValue(std::max(1, s.PrinterSetup.Copies));
    form->addRow(QStringLiteral("Copie"), edCopie);
    chkFascicola = named(new QCheckBox(QStringLiteral("Fascicola"), this), "chkFascicola");
    chkFascicola->setChecked(s.PrinterSetup.Collation);
    form->addRow(chkFascicola);

    chkStampaSuFile = named(new QCheckBox(QStringLiteral("Stampa su file"), this), "chkStampaSuFile");
    // When printing to a file is not allowed the box cannot be ticked by the user, which keeps
    // apply out of its file branch.
    chkStampaSuFile->setEnabled(s.AllowPrintToFile);
    cbTipoFile = named(new QComboBox(this), "cbTipoFile");
    cbTipoFile->addItems(print_file_types());
    // One edit serves both targets: it starts with the text file name, and apply stores its
    // content as the archive name when chkArchivio is ticked.
    edNomeFile = named(new QLineEdit(s.TextFileName, this), "edNomeFile");
    form->addRow(chkStampaSuFile);
    form->addRow(QStringLiteral("Tipo di file"), cbTipoFile);
    form->addRow(QStringLiteral("Nome del file"), edNomeFile);
    chkArchivio = named(new QCheckBox(QStringLiteral("Stampa su archivio"), this), "chkArchivio");
    chkArchivio->setVisible(s.AllowPrintToArchive);
    form->addRow(chkArchivio);
    connect(chkStampaSuFile, &QCheckBox::toggled, this, [this] { file_choice_changed(); });
    connect(chkArchivio, &QCheckBox::toggled, this, [this] { file_choice_changed(); });
    // toggled is sent only on a change, so the first enabled state of the file fields is set by
    // hand.
    file_choice_changed();

    layout->addWidget(page_choices());
    layout->addWidget(buttons());
}

QWidget* TppPrintDialog::page_choices()
{
    auto* box = named(new QGroupBox(QStringLiteral("Pagine"), this), "grpPagine");
    auto* l = new QHBoxLayout(box);
    auto* all = named(new QRadioButton(QStringLiteral("Tutte"), box), "rbTutte");
    all->setChecked(true);
    l->addWidget(all);
    l->addWidget(named(new QRadioButton(QStringLiteral("Pagina corrente"), box), "rbPaginaCorrente"));
    l->addWidget(named(new QRadioButton(QStringLiteral("Pagine"), box), "rbPagine"));
    l->addWidget(named(new QLineEdit(box), "edPagine"));
    // Disabling the group disables the radio buttons and the edit inside it; apply reads none of
    // them.
    box->setEnabled(false);
    return box;
}

QWidget* TppPrintDialog::buttons()
{
    auto* row = new QWidget(this);
    auto* l = new QHBoxLayout(row);
    l->addStretch();
    auto* ok = named(new QPushButton(QStringLiteral("OK"), row), "btnOk");
    auto* cancel = named(new QPushButton(QStringLiteral("Annulla"), row), "btnAnnulla");
    ok->setDefault(true);
    l->addWidget(ok);
    l->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, [this] { set_ModalResult(mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { set_ModalResult(mrCancel); });
    return row;
}

// The file type matters only for a file, while the name is needed for a file or the archive.
void TppPrintDialog::file_choice_changed()
{
    const bool to_file = chkStampaSuFile->isChecked();
    cbTipoFile->setEnabled(to_file);
    edNomeFile->setEnabled(to_file || chkArchivio->isChecked());
}

// Can be const although it changes the report, since the dialog holds only a reference to it.
void TppPrintDialog::apply() const
{
    TppReportSettings& s = report_.Settings();
    s.PrinterSetup.PrinterName = cbStampante->currentText();
    s.PrinterSetup.Copies = edCopie->value();
    s.PrinterSetup.Collation = chkFascicola->isChecked();
    // The archive wins when both boxes are ticked. With neither ticked, the device type and file
    // names stay as the report had them.
    if (s.AllowPrintToArchive && chkArchivio->isChecked()) {
        s.DeviceType = QStringLiteral("ArchiveFile");
        s.ArchiveFileName = edNomeFile->text();
    } else if (chkStampaSuFile->isChecked()) {
        // A file type without a device gives an empty name; the report then keeps its device type,
        // but the file name is still taken over.
        const QString device = device_of_file_type(cbTipoFile->currentText());
        if (!device.isEmpty())
            s.DeviceType = device;
        s.TextFileName = edNomeFile->text();
    }
}

} // namespace vcl
