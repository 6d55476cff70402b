#pragma once
// "Gestione associazioni": an alternative holder of the open-programs bar.
// While an instance is referenced by menu_collegamenti the data screens
// report to it instead of the main window; its bar methods take their
// arguments and do nothing.
#include <QString>

#include "TForm.h"

namespace vcl {
class TRzPanel;
}

class TMENUCOLL : public vcl::TForm {
    Q_OBJECT
public:
    explicit TMENUCOLL(QWidget* owner = nullptr);

    vcl::TRzPanel* pannello_taskbar = nullptr;

    void CreateComponents() override;

    void taskbar_aggiungi_programma(const QString& nome_programma, const QString& descrizione_programma,
                                    QWidget* nome_form);
    void taskbar_attivazione(const QString& nome, bool attivazione);
    void taskbar_rimuovi_programma(const QString& nome_programma);
};

// The instance the data screens report to; set outside this library.
extern TMENUCOLL* menu_collegamenti;

void inizializza_QVMENUCOLL();
