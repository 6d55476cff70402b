#pragma once
// "Spedizione documenti per posta elettronica": the e-mail of a printed
// document checked and completed before it goes: the main address, the
// certified mailbox, copies and blind copies from the name's contacts,
// subject and text. The opener fills the public fields and the four opener
// controls, shows it modally and reads them back; the dialog sends nothing.
#include <QString>

#include "QVBASE.h"

class trzcombobox_vx;
class trzedit_vx;
class trzmemo_vx;
namespace vcl {
class TRzBitBtn;
class TRzCheckBox;
} // namespace vcl

class TMAIL : public TBASE {
    Q_OBJECT
public:
    explicit TMAIL(QWidget* owner = nullptr);

    // In: the recipient's name record (nom).
    QString nom_codice;
    // In and out: copy and blind-copy addresses, ","-separated.
    QString conoscenza, conoscenza_ccn;
    // In and out: send through the certified mailbox.
    bool pec = false;
    // The opener's own "PEC [...]" entry of the address list.
    QString indirizzo_pec;
    // Out: true only after Conferma.
    bool confermato = false;

    trzedit_vx* v_intestatario = nullptr;
    trzcombobox_vx* v_indirizzo = nullptr;
    vcl::TRzCheckBox* v_pec = nullptr;
    trzedit_vx* v_conoscenza = nullptr;
    vcl::TRzBitBtn* v_riferimenti = nullptr;
    trzedit_vx* v_conoscenza_ccn = nullptr;
    vcl::TRzBitBtn* v_riferimenti_ccn = nullptr;
    trzedit_vx* v_oggetto = nullptr;
    trzmemo_vx* v_testo = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void v_indirizzoExit(QObject* sender);
    void v_pecClick(QObject* sender);
    void v_riferimentiClick(QObject* sender);
    void v_riferimenti_ccnClick(QObject* sender);
    void v_confermaClick(QObject* sender);

private:
    // The box set by the show, not by the user: no address is looked up.
    bool pec_da_programma = false;
    // The contacts' addresses chosen in TVISRIF, joined with ",", into `campo`.
    void scegli_riferimenti(trzedit_vx* campo);
};

// The unit's initialisation: the dialog registered by name.
void inizializza_QVMAIL();
