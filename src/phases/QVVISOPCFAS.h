#pragma once
// "VISOPCFAS": the phases of an order still "inserita" other than the one
// being varied, to pick the one to merge with; Enter or a double click
// hands back its id, Esc leaves 0.
#include "QVBASE.h"

class TMyQuery_vx;
class trzdbgrid_vx;

class TVISOPCFAS : public TBASE {
    Q_OBJECT
public:
    explicit TVISOPCFAS(QWidget* owner = nullptr);

    // In: the order and the phase to leave out. Out: the chosen phase.
    int progressivo = 0;
    int id = 0;
    int opc_id = 0;

    TMyQuery_vx* query = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void assegna();
};

void inizializza_QVVISOPCFAS();
