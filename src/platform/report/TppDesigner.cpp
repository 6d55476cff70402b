/*
 * Shows a report's template as plain text and saves it back after checking it. set_Report fills
 * the editor, Salva runs check, write and reload in that order, and closing the form stores the
 * window's size. CreateComponents must have run before set_Report is given a report, since loading
 * writes straight into the editor.
 */
#include "TppDesigner.h"

#include "Exception.h"
#include "MessageBox.h"
#include "paths.h"
#include "SideFile.h"
#include "TIniFile.h"
#include "TppReport.h"

#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vcl {

namespace {

const QString sezione = QStringLiteral("Designer");

} // namespace

TppDesigner::TppDesigner(QWidget* owner) : TForm(owner) {}

void TppDesigner::CreateComponents()
{
    auto* layout = new QVBoxLayout(this);
    editor = new QPlainTextEdit(this);
    editor->setObjectName(QStringLiteral("editor"));
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(editor);
    auto* buttons = new QHBoxLayout;
    v_salva = new QPushButton(QStringLiteral("Salva"), this);
    v_salva->setObjectName(QStringLiteral("v_salva"));
    v_chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    v_chiudi->setObjectName(QStringLiteral("v_chiudi"));
    buttons->addStretch();
    buttons->addWidget(v_salva);
    buttons->addWidget(v_chiudi);
    layout->addLayout(buttons);
    connect(v_salva, &QPushButton::clicked, this, [this] { Salva(); });
    connect(v_chiudi, &QPushButton::clicked, this, [this] { Close(); });
    resize(900, 700);
}

void TppDesigner::set_Report(TppReport* report)
{
    // The report is not owned and must outlive its use here. The pointer is set first because
    // load_text reads it.
    report_ = report;
    load_text();
}

void TppDesigner::set_IniFileName(const QString& f)
{
    ini_file_name_ = f;
    read_settings();
}

void TppDesigner::FormClose(CloseAction&) { write_settings(); }

void TppDesigner::load_text()
{
    if (!report_)
        return;
    const QString file = report_->Template()->FileName();
    QFile f(paths::native(file));
    // A report built in code, or its file gone: the layout it has now.
    const QByteArray bytes = !file.isEmpty() && f.open(QIODevice::ReadOnly) ? f.readAll() : report_->Template()->Text();
    editor->setPlainText(QString::fromUtf8(bytes));
    // Text just loaded counts as unmodified; only later typing marks the document.
    editor->document()->setModified(false);
}

bool TppDesigner::Salva()
{
    const QString file = report_ ? report_->Template()->FileName() : QString();
    // Covers both no report and a report built in code without a file.
    if (file.isEmpty()) {
        message_box(QStringLiteral("La stampa non ha un file di modello da salvare"), QString(), mbOK, mtError);
        return false;
    }
    const QByteArray bytes = editor->toPlainText().toUtf8();
    try {
        // Check throws when the text does not load as a template, so it must come before the file
        // is touched. The text stays in the editor to be corrected.
        TppTemplate::Check(file, bytes);
    } catch (const Exception& e) {
        message_box(e.Message(), QString(), mbOK, mtError);
        return false;
    }
    SideFile out(paths::native(file), false);
    out.write(bytes.constData(), bytes.size());
    out.commit();
    // Read back only after the commit, so the report takes the new text from the file.
    report_->Template()->LoadFromFile();
    editor->document()->setModified(false);
    return true;
}

void TppDesigner::read_settings()
{
    if (ini_file_name_.isEmpty())
        return;
    const TIniFile ini(ini_file_name_);
    // The present size is the default, so a missing entry leaves that dimension as it is, subject
    // to the minimum below.
    const int w = ini.ReadInteger(sezione, QStringLiteral("Width"), width());
    const int h = ini.ReadInteger(sezione, QStringLiteral("Height"), height());
    // Keeps a tiny or negative stored size from making the window unusable: a stored 50 x 400
    // opens as 200 x 400.
    resize(std::max(200, w), std::max(150, h));
}

void TppDesigner::write_settings() const
{
    if (ini_file_name_.isEmpty())
        return;
    TIniFile ini(ini_file_name_);
    // For a maximized window this is the size it returns to, so the full-screen size is not stored
    // as the normal one.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    ini.WriteInteger(sezione, QStringLiteral("Width"), normal.width());
    ini.WriteInteger(sezione, QStringLiteral("Height"), normal.height());
    ini.UpdateFile();
}

} // namespace vcl
