#pragma once
// "VISOVR01": the open rows of an article's customer orders ("inserito" or
// "evaso parziale"), by customer name, with what is still to fulfil and what
// the calling kind of document already planned and made for each row: the
// production orders ("gesordp1"), the supplier orders ("gesacq02") or the
// table `ord` ("gesordrc"). Enter or a double click hands the row back; any
// other way out leaves `progressivo` 0. Made by class and shown modally.
#include <QString>

#include "QVBASE.h"

class TMyQuery_vx;
class trzdbgrid_vx;
namespace vcl {
class TRzButton;
}

class TVISOVR01 : public TBASE {
    Q_OBJECT
public:
    explicit TVISOVR01(QWidget* owner = nullptr);

    // In.
    QString art_codice;
    // "gesordp1", "gesordrc" or "gesacq02"; any other raises at the show.
    QString chiamante;
    // Not used.
    bool analizza_tutti = false;
    // Out: the customer order and row chosen (0 when none), the quantity
    // still to fulfil, and for callers other than "gesordrc" the pack data.
    int progressivo = 0;
    int riga = 0;
    double quantita = 0;
    double quantita_collo = 0;
    QString tim_codice;

    TMyQuery_vx* query = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzButton* v_annulla = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void scegli();
};

void inizializza_QVVISOVR01();
