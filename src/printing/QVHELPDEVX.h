#pragma once
// "HELPDEVX": what the grids of the query windows let the user do, one
// paragraph per gesture, read only; Esc closes it.
#include "QVBASE.h"

class trzmemo_vx;

class THELPDEVX : public TBASE {
    Q_OBJECT
public:
    explicit THELPDEVX(QWidget* owner = nullptr);

    trzmemo_vx* RzMemo_vx1 = nullptr;

    void CreateComponents() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
};

// The help's text, a heading and its paragraph after another.
QString testo_helpdevx();

// Registers THELPDEVX by name.
void inizializza_QVHELPDEVX();
