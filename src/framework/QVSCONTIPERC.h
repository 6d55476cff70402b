#pragma once
// "SCONTIPERC": the discount-chain dialog. The user types up to eight
// percentages of a kind instead of a chain code; the dialog shows the code
// that holds that chain, or that a new one will be made, and on "Conferma"
// hands back the code in tsm_codice, creating the chain when needed.
#include <array>

#include "QVFORMBASE.h"
#include "tfinestra_sconti.h"

class trzcombobox_vx;
class trzedit_vx;
class trznumericedit_vx;
namespace vcl {
class TRzBitBtn;
}

class TSCONTIPERC : public TFORMBASE, public tfinestra_sconti {
    Q_OBJECT
public:
    explicit TSCONTIPERC(QWidget* owner = nullptr);
    ~TSCONTIPERC() override;

    trzcombobox_vx* v_tipo = nullptr;
    // v_percentuale_01 .. v_percentuale_08.
    std::array<trznumericedit_vx*, 8> v_percentuale{};
    trzedit_vx* v_tsm_codice = nullptr;
    trzedit_vx* v_tsm_descrizione = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;
    // The chain of a code, and the code of a chain (kind and eight percentages).
    TMyQuery_vx* tsm_cod = nullptr;
    TMyQuery_vx* tsm = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    // Leaving any of the eight percentages looks the chain up again.
    void v_percentualeExit(QObject* sender);
    void v_confermaClick(QObject* sender);
    void v_esciClick(QObject* sender);

private:
    void cerca_catena();
    double percentuale(int i) const;
};

// The unit's initialisation: the dialog registered by name for the data module.
void inizializza_QVSCONTIPERC();
