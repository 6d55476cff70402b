#pragma once
// "VISNCA": the purchase document rows an article arrived with, delivery
// notes (dar) and invoices (far of "fattura" headers), of one supplier when
// one is given, newest first; Enter or a double click hands the row back.
#include <QString>

#include "QVBASE.h"

class TMyQuery_vx;
class trzdbgrid_vx;

class TVISNCA : public TBASE {
    Q_OBJECT
public:
    explicit TVISNCA(QWidget* owner = nullptr);

    // In: the article and the supplier (may be empty). Out: the row chosen,
    // with its document's supplier; `documento_origine` empty when none was.
    QString art_codice;
    QString frn_codice;
    QString documento_origine;
    int doc_progressivo_origine = 0;
    int doc_riga_origine = 0;

    TMyQuery_vx* query = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void assegna();
};

void inizializza_QVVISNCA();
