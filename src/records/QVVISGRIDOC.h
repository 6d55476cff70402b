#pragma once
// "VISGRIDOC": a grid of a record screen shown alone in a maximised window,
// with the same columns over the same data, until Esc.
#include "QVBASE.h"

class TDataSet;
class TDataSource;
class trzdbgrid_vx;

class TVISGRIDOC : public TBASE {
    Q_OBJECT
public:
    explicit TVISGRIDOC(QWidget* owner = nullptr);

    // Set before the show: the data, its source and the grid to copy.
    TDataSet* query = nullptr;
    TDataSource* query_ds = nullptr;
    trzdbgrid_vx* griglia = nullptr;

    trzdbgrid_vx* v_griglia = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void v_annullaClick(QObject* sender);

private:
    void copia_colonne();
};

// Registers TVISGRIDOC by name for the launcher.
void inizializza_QVVISGRIDOC();
