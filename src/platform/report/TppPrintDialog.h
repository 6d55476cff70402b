#pragma once
// The report's print dialog: the printers and "Default", copies, collation,
// printing to a file of the dialog's file types with its name, printing to
// the archive only when the report allows it; the page choices are shown
// disabled (a run prints all its pages). OK gives the choices to the
// report; Annulla leaves it as it was.
#include "TForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace vcl {

class TppReport;

class TppPrintDialog : public TForm {
    Q_OBJECT
public:
    TppPrintDialog(QWidget* owner, TppReport& report);
    void CreateComponents() override;

    // The choices made, written into the report (called on OK).
    void apply() const;

    QComboBox* cbStampante = nullptr;
    QSpinBox* edCopie = nullptr;
    QCheckBox* chkFascicola = nullptr;
    QCheckBox* chkStampaSuFile = nullptr;
    QComboBox* cbTipoFile = nullptr;
    QLineEdit* edNomeFile = nullptr;
    QCheckBox* chkArchivio = nullptr;

private:
    QWidget* page_choices();
    QWidget* buttons();
    void file_choice_changed();
    TppReport& report_;
};

} // namespace vcl
