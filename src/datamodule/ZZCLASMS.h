#pragma once
// "CLASMS": one SMS account. It holds the SMS control with the account's
// login, password and sender, sends one message at a time with the message
// service's error for each refusal, and reads the remaining credit.
#include <QString>
#include <memory>

class TSMSSX;

class tclasms {
public:
    tclasms(const QString& login, const QString& password, const QString& sender);
    ~tclasms();
    tclasms(const tclasms&) = delete;
    tclasms& operator=(const tclasms&) = delete;

    // The control's result (sms::result); 0 when the text, over 160
    // characters, was refused before sending. The number keeps its digits
    // and a leading "+". `nominativo` names the recipient in the errors.
    int invia_sms(const QString& cellulare, const QString& messaggio_sms, const QString& nominativo);
    // The credit as an amount in the session's amount mask, + " euro".
    QString credito_residuo();

    // The text of a refusal code (1 to 13); empty for any other result.
    static QString testo_esito(int esito, const QString& nominativo);
    // The digits of the number, with its "+" when it is the first character.
    static QString numero_sms(const QString& cellulare);
    // The longest text one message carries.
    static constexpr int lunghezza_massima = 160;

protected:
    std::unique_ptr<TSMSSX> sms;
};

// The unit's initialisation: new controls use the SMS service of the
// installation's settings, when one is set.
void inizializza_ZZCLASMS();
void finalizza_ZZCLASMS();
