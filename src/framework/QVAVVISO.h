#pragma once
// The notice "Elaborazione in esecuzione" shown while a long job runs. The
// caller shows it without modality, fills and repaints v_messaggio, and
// closes it at the end: closing frees it.
#include <QString>

#include "FormKit.h"
#include "TForm.h"

class QLabel;

class Tavviso : public vcl::TForm {
    Q_OBJECT
public:
    explicit Tavviso(QWidget* owner = nullptr);

    QLabel* v_messaggio = nullptr;
    // A caption replacing the default one at the show, when not empty.
    QString titolo;

    void CreateComponents() override;
    void FormShow() override;
    void FormClose(vcl::CloseAction& action) override;
};

// Registers Tavviso by name: the data module makes it so without knowing it.
void inizializza_QVAVVISO();
