#pragma once
// "SUCCESSIVO": opened modally by a data screen that closes when its program
// is followed by another; half a second later it runs the hook that starts
// the next program and closes itself.
#include "QVBASE.h"

namespace vcl {
class TTimer;
}

class TSUCCESSIVO : public TBASE {
    Q_OBJECT
public:
    explicit TSUCCESSIVO(QWidget* owner = nullptr);

    // Code of the program that is closing.
    QString prg_codice;

    vcl::TTimer* Timer1 = nullptr;

    void CreateComponents() override;
    // Where the next program is started; empty here.
    virtual void esegui_successivo();
    void Timer1Timer(QObject* sender);
};

// Registers TSUCCESSIVO by name.
void inizializza_QVSUCCESSIVO();
