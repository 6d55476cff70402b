#pragma once
// "SPEMOV" ("Assegnazione costi accessori"): an accessory cost of a stock
// movement asked as an amount or as a percentage of the document.
#include <QString>

#include "QVBASE.h"

class trzcombobox_vx;
class trznumericedit_vx;
namespace vcl {
class TRzBitBtn;
}

class TSPEMOV : public TBASE {
    Q_OBJECT
public:
    explicit TSPEMOV(QWidget* owner = nullptr);

    // Out: "importo" or "percentuale"; left as the caller set it (empty)
    // unless confirmed.
    QString tipo_spese;
    double importo_spese = 0;
    // True unless "Conferma" closed the dialog.
    bool premuto_escape = false;

    trzcombobox_vx* v_tipo_spese = nullptr;
    trznumericedit_vx* v_importo_spese = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;

    void CreateComponents() override;
    void FormShow() override;

    void v_confermaClick(QObject* sender);
};

void inizializza_QVSPEMOV();
