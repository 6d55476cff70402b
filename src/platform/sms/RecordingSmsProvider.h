#pragma once
// A provider that sends nothing: it keeps what it was asked and answers as
// it was told. For tests, and for trying the SMS road without a service.
#include <QList>
#include <memory>

#include "SmsProvider.h"

namespace sms {

class recording_provider : public provider {
public:
    struct request {
        account from;
        outgoing message;
    };

    int send(const account& a, const outgoing& message) override;
    int credits(const account& a) override;
    QList<incoming> receive(const account& a) override;
    QList<incoming> notifications(const account& a) override;

    // What every send was given, in order.
    QList<request> sent_requests;
    // The answer of the next sends and of the credit check.
    int answer = sent;
    int credit = 0;
    // Handed out by the next receive / notifications, then emptied.
    QList<incoming> inbox;
    QList<incoming> notices;
};

// Makes `p` the configured provider for the life of the guard.
class provider_installation {
public:
    explicit provider_installation(std::shared_ptr<provider> p);
    ~provider_installation();
    provider_installation(const provider_installation&) = delete;
    provider_installation& operator=(const provider_installation&) = delete;

private:
    provider_factory previous_;
};

} // namespace sms
