#pragma once
// "STOORDP01 Selezione movimento di magazzino da stornare": which of an
// order's production loads the reversal undoes. The caller binds `ds` to
// its list of loads (oldest first) before the show. Only the last load may
// be undone alone while the order is not fulfilled; "storna tutto" undoes
// them all.
#include <QString>

#include "QVBASE.h"

class TDataSource;
class trzdbgrid_vx;
namespace vcl {
class TRzBitBtn;
}

class TSTOORDP01 : public TBASE {
    Q_OBJECT
public:
    explicit TSTOORDP01(QWidget* owner = nullptr);

    // In: the order's state.
    QString opt_situazione;
    // Out: the movement to reverse, -1 for all of them, 0 for none.
    int mmt_progressivo = 0;
    // The last movement of the list, kept at the show.
    int ultimo_progressivo = 0;

    TDataSource* ds = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzBitBtn *v_storna_riga = nullptr, *v_storna_tutto = nullptr, *v_esci = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void v_storna_rigaClick(QObject* sender);
    void v_storna_tuttoClick(QObject* sender);
    void v_esciClick(QObject* sender);

private:
    void chiudi_con(int progressivo);
};

void inizializza_QVSTOORDP01();
