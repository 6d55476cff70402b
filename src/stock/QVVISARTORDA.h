#pragma once
// "VISARTORDA": the open purchase-order rows of one article (entered or
// partly delivered, with what is still to come), shown before the user
// confirms ordering it again; Enter opens the order on its row.
#include <QString>

#include "QVBASE.h"

class TMyQuery_vx;
class trzdbgrid_vx;
class trzedit_vx;
namespace vcl {
class TRzBitBtn;
}

class TVISARTORDA : public TBASE {
    Q_OBJECT
public:
    explicit TVISARTORDA(QWidget* owner = nullptr);

    // In: the article. Out: true when the order is confirmed.
    QString art_codice;
    bool conferma = false;

    // The article (code and description) and its open order rows.
    TMyQuery_vx* art = nullptr;
    TMyQuery_vx* query = nullptr;

    trzedit_vx* v_art_codice = nullptr;
    trzedit_vx* v_art_descrizione = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_annulla = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void crea_griglia();
    // The purchase order of the current row, modally, on its row.
    void apri_ordine();
    void chiudi(bool confermato);
};

void inizializza_QVVISARTORDA();
