#pragma once
// "MSGAUT": the compose dialog of an internal message: the text, the
// recipient (a user code with its description), the e-mail and SMS copies
// and the document reference of the sending screen. The caller fills the
// public fields, shows it modally and reads them back unless `annulla`.
#include <QString>

#include "QVFORMBASE.h"

class TMyQuery_vx;
class trzdbeditdescrizione_vx;
class trzedit_vx;
class trzmemo_vx;
namespace vcl {
class TRzBitBtn;
class TRzCheckBox;
class TRzLabel;
} // namespace vcl

class TMSGAUT : public TFORMBASE {
    Q_OBJECT
public:
    explicit TMSGAUT(QWidget* owner = nullptr);
    ~TMSGAUT() override;

    trzmemo_vx* v_testo = nullptr;
    vcl::TRzLabel* etichetta_utente = nullptr;
    trzedit_vx* v_utn_codice = nullptr;
    trzdbeditdescrizione_vx* v_utn_descrizione = nullptr;
    vcl::TRzCheckBox* v_invio_mail = nullptr;
    vcl::TRzCheckBox* v_invio_sms = nullptr;
    vcl::TRzCheckBox* v_riferimento_documento = nullptr;
    vcl::TRzLabel* v_numero_caratteri = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;
    // The recipient: description, e-mail address and mobile number.
    TMyQuery_vx* utn = nullptr;

    TBASE* form_chiamante = nullptr;
    // True unless "Conferma" closed the dialog.
    bool annulla = true;
    // Out: the two copies asked for.
    bool invio_mail = false;
    bool invio_sms = false;
    // In: the sending screen has a document reference to attach.
    bool messaggio_interattivo_documento = false;
    // In and out.
    QString testo;
    QString utn_codice;
    // In: "si" ticks the copy at show.
    QString sms;
    QString mail;

    void CreateComponents() override;
    // The user's description bound to its query.
    void imposta_schermata() override;
    void FormShow() override;

    void controllo_campi() override;
    void visualizza_stampa_elabora() override;

    void v_testoChange(QObject* sender);
    void v_utn_codiceChange(QObject* sender);
    void v_utn_codiceExit(QObject* sender);
    void v_invio_smsExit(QObject* sender);
    void v_riferimento_documentoExit(QObject* sender);
    void v_confermaClick(QObject* sender);
    void v_esciClick(QObject* sender);

    // The recipient against the users; an empty code is refused only when
    // `obbligatorio`.
    void controlla_destinatario(bool obbligatorio);
    // With "invio sms" ticked, a text longer than one SMS stops the
    // operation in progress.
    void controlla_lunghezza_sms();
};

// The unit's initialisation: the dialog registered by name.
void inizializza_QVMSGAUT();
