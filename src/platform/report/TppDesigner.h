#pragma once
// The template editor: the report's template text in a plain-text editor.
// "Salva" writes the template file whole (beside it, then renamed) only
// when the text loads back as a report, and the report takes it; otherwise
// the load error, with its line, is shown and nothing is written. The
// window's size is kept in the settings file IniFileName.
#include "TForm.h"

class QPlainTextEdit;
class QPushButton;

namespace vcl {

class TppReport;

class TppDesigner : public TForm {
    Q_OBJECT
public:
    explicit TppDesigner(QWidget* owner = nullptr);
    void CreateComponents() override;
    void FormClose(CloseAction& action) override;

    TppReport* Report() const { return report_; }
    // The editor takes the report's template text.
    void set_Report(TppReport* report);
    QString IniFileName() const { return ini_file_name_; }
    // The window takes the size kept there.
    void set_IniFileName(const QString& f);

    // False when the text was refused (the error shown).
    bool Salva();

    QPlainTextEdit* editor = nullptr;
    QPushButton* v_salva = nullptr;
    QPushButton* v_chiudi = nullptr;

private:
    void load_text();
    void read_settings();
    void write_settings() const;
    TppReport* report_ = nullptr;
    QString ini_file_name_;
};

} // namespace vcl
