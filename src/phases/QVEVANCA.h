#pragma once
// "EVANCA": the open non-conformities (not closed, with a supplier and an
// article that still exist), of one article when one is given; shown
// maximised. "conferma" or Enter hands the current one back; "esci" or Esc
// leaves `progressivo` 0.
#include <QString>

#include "QVBASE.h"

class TMyQuery_vx;
class trzdbgrid_vx;
namespace vcl {
class TRzBitBtn;
}

class TEVANCA : public TBASE {
    Q_OBJECT
public:
    explicit TEVANCA(QWidget* owner = nullptr);

    // In: the article (empty: every article). Out: the non-conformity
    // chosen, `progressivo` 0 when none was.
    QString art_codice;
    int progressivo = 0;
    QString tnc_codice;
    double quantita_non_conforme = 0;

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

void inizializza_QVEVANCA();
