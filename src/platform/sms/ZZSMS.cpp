/*
 * Passes sends and credit checks straight to the provider, and buffers what it fetches in two
 * queues. ReceiveSMS() and CheckNotifications() add to the queues, and the two single-item methods
 * take from their front.
 */
#include "ZZSMS.h"

TSMSSX::TSMSSX() : TSMSSX(sms::configured_provider()) {}

TSMSSX::TSMSSX(std::shared_ptr<sms::provider> provider) : provider_(std::move(provider)) {}

TSMSSX::~TSMSSX() = default;

int TSMSSX::invia(const QString& number, const QString& text, bool notify)
{
    if (!provider_)
        return sms::offline;
    return provider_->send(account_, {number, text, flash_, quality_, notify});
}

int TSMSSX::Send(const QString& Number, const QString& Text) { return invia(Number, Text, false); }

int TSMSSX::SendNotify(const QString& Number, const QString& Text) { return invia(Number, Text, true); }

int TSMSSX::CheckCredits() { return provider_ ? provider_->credits(account_) : -1; }

int TSMSSX::ReceiveSMS()
{
    // Appended, so messages not yet taken stay in front and count in the result: 2 left plus 3 new
    // gives 5.
    if (provider_)
        ricevuti_ += provider_->receive(account_);
    return int(ricevuti_.size());
}

int TSMSSX::CheckNotifications()
{
    if (provider_)
        notifiche_ += provider_->notifications(account_);
    return int(notifiche_.size());
}

bool TSMSSX::prendi(QList<sms::incoming>& coda, QString& number, QString& text)
{
    // With nothing queued, number and text keep what the caller had in them.
    if (coda.isEmpty())
        return false;
    const sms::incoming primo = coda.takeFirst();
    number = primo.number;
    text = primo.text;
    return true;
}

bool TSMSSX::ReceiveSingleSMS(QString& Number, QString& Text) { return prendi(ricevuti_, Number, Text); }

bool TSMSSX::CheckSingleNotification(QString& Number, QString& Text) { return prendi(notifiche_, Number, Text); }
