#pragma once
// "Memorizza parametri elaborazione": the name of a new parameter set, and
// whether it is private. The user's own sets of the program are listed; a
// name already among them asks to replace that set, which the store then
// does in one transaction with the new row.
#include <QString>

#include "QVBASE.h"

class TMyQuery_vx;
class TDataSource;
class trzedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzCheckBox;
class TRzLabel;
class TRzPanel;
} // namespace vcl

class TIMPPARSEL : public TBASE {
    Q_OBJECT
public:
    explicit TIMPPARSEL(QWidget* owner = nullptr);
    ~TIMPPARSEL() override;

    vcl::TRzLabel* lbl_codice = nullptr;
    trzedit_vx* v_codice = nullptr;
    vcl::TRzCheckBox* v_privato = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzPanel* pannello_conferma = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    TMyQuery_vx* query = nullptr;
    TDataSource* query_ds = nullptr;

    // In.
    QString utn_codice;
    QString prg_codice;
    // Out: the name to store (empty: nothing), "si" or "no", and the row of
    // the set it replaces (0: none).
    QString codice_parsel;
    QString privato;
    int id_sostituito = 0;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void v_grigliaDblClick(QObject* sender);
    void v_confermaClick(QObject* sender);
};

void inizializza_QVIMPPARSEL();
