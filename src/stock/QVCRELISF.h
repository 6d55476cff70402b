#pragma once
// "CRELISF": which purchase list a purchase row updates, when the movement
// type leaves it to the user: the supplier's list, the proposed purchase
// list, or none. Made by class by the price-list update.
#include <QString>

#include "QVFORMBASE.h"

class trzcombobox_vx;
class trzdbeditdescrizione_vx;
class trzedit_vx;
namespace vcl {
class TRzBitBtn;
}

class TCRELISF : public TFORMBASE {
    Q_OBJECT
public:
    explicit TCRELISF(QWidget* owner = nullptr);

    // In: the proposed purchase list. Out: the list to update, empty unless
    // "listino di acquisto" was confirmed.
    QString tla_codice;
    // Out: "fls", "lsa" or empty (nothing to update, Esc included).
    QString tipo_aggiornamento;

    trzedit_vx* v_tla_codice = nullptr;
    trzdbeditdescrizione_vx* v_tla_descrizione = nullptr;
    trzcombobox_vx* v_tipo_aggiornamento = nullptr;
    vcl::TRzBitBtn* BitBtn1 = nullptr;
    TMyQuery_vx* tla = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void visualizza_descrizioni() override;

    void BitBtn1Click(QObject* sender);

private:
    void controlla_listino();
};

void inizializza_QVCRELISF();
