#pragma once
// "RIFERIMENTO": the company's units of measure, the example a data screen
// copies. A query on the company connection, its data source, own fields
// bound to it, the grid of every row and two commands: "Nuovo" starts a row,
// "Conferma" writes it. The launcher opens it by its program code.
#include "QVBASE.h"

class TDataSource;
class TMyQuery_vx;
class trzdbedit_vx;
class trzdbgrid_vx;
class trzdbnumericedit_vx;
namespace vcl {
class TRzBitBtn;
}

class TRIFERIMENTO : public TBASE {
    // Its own meta-object: the registration refuses a screen without one.
    Q_OBJECT
public:
    explicit TRIFERIMENTO(QWidget* owner = nullptr);

    // The components, each named as in the form's design (code and tests
    // find them by name) and owned by the form.
    TMyQuery_vx* query_tum = nullptr;
    TDataSource* ds_tum = nullptr;
    trzdbedit_vx* v_codice = nullptr;
    trzdbedit_vx* v_descrizione = nullptr;
    trzdbnumericedit_vx* v_decimali = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzBitBtn* v_nuovo = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;

    // The components and their handlers; nothing here reads the database.
    void CreateComponents() override;
    // The root form's creation first (zoom, look, hooks), then the screen's.
    void FormCreate() override;

    void v_nuovoClick(QObject* sender);
    void v_confermaClick(QObject* sender);
};

// The unit's initialisation: the screen registered by name for the launcher.
void inizializza_QVRIFERIMENTO();
