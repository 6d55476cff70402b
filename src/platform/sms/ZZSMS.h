#pragma once
// "SMSSX": the SMS control. The program sets the account (Login, Password,
// Sender, the proxy) and sends; the provider behind it is the one configured
// for the installation when the control is made, and without one every
// operation answers "off-line" (13) or nothing.
#include <QList>
#include <QString>
#include <memory>

#include "SmsProvider.h"

class TSMSSX {
public:
    TSMSSX();
    // The control over a given provider (nullptr: off-line).
    explicit TSMSSX(std::shared_ptr<sms::provider> provider);
    ~TSMSSX();

    QString Login() const { return account_.login; }
    void set_Login(const QString& v) { account_.login = v; }
    QString Password() const { return account_.password; }
    void set_Password(const QString& v) { account_.password = v; }
    QString Sender() const { return account_.sender; }
    void set_Sender(const QString& v) { account_.sender = v; }
    bool Flash() const { return flash_; }
    void set_Flash(bool v) { flash_ = v; }
    int Quality() const { return quality_; }
    void set_Quality(int v) { quality_ = v; }
    QString ProxyAddress() const { return account_.proxy_address; }
    void set_ProxyAddress(const QString& v) { account_.proxy_address = v; }
    QString ProxyLogin() const { return account_.proxy_login; }
    void set_ProxyLogin(const QString& v) { account_.proxy_login = v; }
    QString ProxyPassword() const { return account_.proxy_password; }
    void set_ProxyPassword(const QString& v) { account_.proxy_password = v; }

    // A result code of sms::result.
    int Send(const QString& Number, const QString& Text);
    // The same, asking the provider for a delivery notice.
    int SendNotify(const QString& Number, const QString& Text);
    // Credit in ten-thousandths of a euro; negative when it cannot be read.
    int CheckCredits();
    // Fetches the messages waiting at the provider; returns how many there
    // are to take with ReceiveSingleSMS, which is false when none is left.
    int ReceiveSMS();
    bool ReceiveSingleSMS(QString& Number, QString& Text);
    // The same for the delivery notices.
    int CheckNotifications();
    bool CheckSingleNotification(QString& Number, QString& Text);

private:
    int invia(const QString& number, const QString& text, bool notify);
    static bool prendi(QList<sms::incoming>& coda, QString& number, QString& text);

    std::shared_ptr<sms::provider> provider_;
    sms::account account_;
    bool flash_ = false;
    int quality_ = 0;
    QList<sms::incoming> ricevuti_;
    QList<sms::incoming> notifiche_;
};
