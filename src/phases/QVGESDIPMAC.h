#pragma once
// "GESDIPMAC": who does the work and on which machine, asked by the
// shop-floor progress when a time recording starts or a quantity goes into
// work on a terminal. Made by class, shown modally; the caller sets
// `dip_codice`, `mac_codice` and `input` and reads the two codes back, which
// change only when the dialog is confirmed.
#include <QString>

#include "QVFORMBASE.h"

class trzdbeditdescrizione_vx;
class trzedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzLabel;
class TTouchKeyboard;
} // namespace vcl

class TGESDIPMAC : public TFORMBASE {
    Q_OBJECT
public:
    explicit TGESDIPMAC(QWidget* owner = nullptr);
    ~TGESDIPMAC() override;

    // ---- Public fields ----
    QString dip_codice;
    QString mac_codice;
    // False: the machine is shown and checked, not changed.
    bool input = true;

    vcl::TRzLabel* lbl_dip_codice = nullptr;
    trzedit_vx* v_dip_codice = nullptr;
    trzdbeditdescrizione_vx* v_dip_descrizione = nullptr;
    vcl::TRzBitBtn* v_ricerca_dip = nullptr;
    vcl::TRzLabel* lbl_mac_codice = nullptr;
    trzedit_vx* v_mac_codice = nullptr;
    trzdbeditdescrizione_vx* v_mac_descrizione = nullptr;
    vcl::TRzBitBtn* v_ricerca_mac = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TTouchKeyboard* v_tastiera = nullptr;

    // The code checks of the two fields, whose row shows the description.
    TMyQuery_vx* query_dip = nullptr;
    TMyQuery_vx* query_mac = nullptr;

    void CreateComponents() override;
    // The descriptions' queries and their fields' binding.
    void imposta_schermata() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void controllo_campi() override;
    void visualizza_descrizioni() override;

    void v_dip_codiceExit(QObject* sender);
    void v_mac_codiceExit(QObject* sender);
    void v_ricerca_dipClick(QObject* sender);
    void v_ricerca_macClick(QObject* sender);
    void v_confermaEnter(QObject* sender);
    void v_confermaClick(QObject* sender);

private:
    void ricerca(trzedit_vx* campo, const QString& nome_lookup, TMyQuery_vx* q);
};

// The unit's initialisation: the dialog registered by name.
void inizializza_QVGESDIPMAC();
