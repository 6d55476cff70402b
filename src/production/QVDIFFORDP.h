#pragma once
// "DIFFORDP": after the reader import replaced a production order's rows,
// the supplier-order rows ordered for the order are linked again to the row
// of their article, those left without one unlinked, and the rows whose
// article or quantity no longer match are listed; Enter opens the supplier
// order on the row. It closes by itself when nothing differs. Made by class
// and shown modally.
#include "QVBASE.h"

class TMyQuery_vx;
class trzdbgrid_vx;

class TDIFFORDP : public TBASE {
    Q_OBJECT
public:
    explicit TDIFFORDP(QWidget* owner = nullptr);

    // In: the production order.
    int progressivo = 0;

    TMyQuery_vx* query = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    // The links of the order's supplier rows to its rows, as the rows now are.
    void ricollega();
    // The list read again; empty, the window closes.
    void leggi();
    void apri_ordine_fornitore();
};

void inizializza_QVDIFFORDP();
