#pragma once
// "DELORDP": the sub-orders of one semi-finished row of a production order
// deleted, with their rows, phases and sub-orders, as far as they have not
// moved; the ones kept are listed with the reason. The row stops being
// semi-finished once none of its sub-orders remains. Enter or a double
// click on a listed order opens it in GESORDP.
#include <QString>

#include "QVBASE.h"

class TDataSource;
class TMyQuery_vx;
class TVirtualTable;
class trzdbgrid_vx;

class TDELORDP : public TBASE {
    Q_OBJECT
public:
    explicit TDELORDP(QWidget* owner = nullptr);

    // The parent order and its semi-finished row.
    int progressivo = 0;
    int riga = 0;

    // The orders kept and why.
    TVirtualTable* lista = nullptr;
    TDataSource* lista_ds = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    // The listed row's orders deleted, the list telling what went.
    void cancella_righe_elencate();
    // The sub-orders of (padre, riga_padre) deleted or listed; true when
    // none of them remains.
    bool cancella_ordini_riga(int padre, int riga_padre);
    // The whole of one deletable order: its sub-orders first; false when
    // one of them stays, and the order with it.
    bool cancella_ordine(int ordine);
    void elenca(const TMyQuery_vx& ordine, const QString& motivo);
    void apri_ordine();
};

void inizializza_QVDELORDP();
