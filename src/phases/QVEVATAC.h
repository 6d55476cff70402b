#pragma once
// "EVATAC": the actions allowed for a non-conformity type (tncac), ordered
// by code; "conferma" or Enter hands the current one back, "esci" or Esc
// none.
#include <QString>

#include "QVBASE.h"

class TMyQuery_vx;
class trzdbgrid_vx;
namespace vcl {
class TRzBitBtn;
}

class TEVATAC : public TBASE {
    Q_OBJECT
public:
    explicit TEVATAC(QWidget* owner = nullptr);

    // In: the type. Out: the action chosen, empty when none was.
    QString tnc_codice;
    QString tac_codice;

    TMyQuery_vx* query = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void conferma();
    void esci();
};

void inizializza_QVEVATAC();
