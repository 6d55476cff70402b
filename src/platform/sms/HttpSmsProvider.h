#pragma once
// The SMS service over HTTP(S). Each operation is a form POST to the
// service's address: "<address>/invio" with login, password, mittente,
// numero, testo, flash, qualita and notifica; "<address>/credito" with login
// and password. The answer's body is a whole number: the result code of the
// message, or the credit in ten-thousandths of a euro. The password travels
// in the body only, never in the address.
#include <QString>

#include "SmsProvider.h"

namespace sms {

class http_provider : public provider {
public:
    // `address` without the trailing operation, e.g. "https://sms.example/api".
    explicit http_provider(QString address, long connect_timeout_ms = 10000, long timeout_ms = 30000);

    // A transfer that fails gives server_unreachable, a refused login
    // (401, 403) authentication_failed, another error status server_error,
    // an answer that is no number unknown_error.
    int send(const account& a, const outgoing& message) override;
    // Negative when the service cannot be reached or answers no number.
    int credits(const account& a) override;

    const QString& address() const { return address_; }

private:
    QString address_;
    long connect_timeout_ms_;
    long timeout_ms_;
};

} // namespace sms
