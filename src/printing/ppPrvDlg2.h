#pragma once
// "Print Preview": the suite's own preview form, which the report engine
// shows in place of its standard one. Its viewer, tool bars and zoom come
// with the report engine.
#include "TForm.h"

class TppPrintPreview2 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TppPrintPreview2(QWidget* owner = nullptr);

    void CreateComponents() override;
};

// Makes TppPrintPreview2 the report engine's previewer; the engine keeps the
// last registration, so every unit that depends on it makes the same one.
void registra_anteprima_propria();
// Withdraws it (at the end of the program).
void ritira_anteprima_propria();

void inizializza_ppPrvDlg2();
void finalizza_ppPrvDlg2();
