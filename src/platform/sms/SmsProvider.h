#pragma once
// The service behind the SMS control: what a provider is asked and answers,
// and the one place that makes the provider of the installation. Without a
// provider the control answers "off-line".
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace sms {

// The control's result codes. 1 to 13 are refusals with their own meaning;
// `sent` is the one answer of a message the provider took.
enum result : int {
    generic_error = 1, // on the recipient
    wrong_password = 2,
    wrong_number = 3,
    empty_text = 4,
    empty_login = 5,
    no_password = 6,
    no_session = 7,
    server_unreachable = 8,
    authentication_failed = 9,
    no_credit = 10,
    server_error = 11,
    unknown_error = 12,
    offline = 13,
    sent = 100,
};

// A refusal code of the table (1 to 13).
bool is_refusal(int code);

// The account and the way out, as the control's properties hold them.
struct account {
    QString login;
    QString password;
    QString sender;
    QString proxy_address;
    QString proxy_login;
    QString proxy_password;
};

struct outgoing {
    QString number;
    QString text;
    bool flash = false;
    int quality = 0;
    bool notify = false;
};

// A message received, or the delivery notice of one sent.
struct incoming {
    QString number;
    QString text;
};

class provider {
public:
    virtual ~provider();
    // One of the result codes.
    virtual int send(const account& a, const outgoing& message) = 0;
    // The credit in ten-thousandths of a euro; negative when it cannot be read.
    virtual int credits(const account& a) = 0;
    // Messages and delivery notices waiting at the provider; a provider
    // without an inbox has none.
    virtual QList<incoming> receive(const account& a);
    virtual QList<incoming> notifications(const account& a);
};

using provider_factory = std::function<std::shared_ptr<provider>()>;

// The provider a new control uses: made by the factory the program set
// (nullptr, and so "off-line", when none is set or it makes none).
std::shared_ptr<provider> configured_provider();
// Sets the factory; returns the one it replaces.
provider_factory set_provider_factory(provider_factory factory);

} // namespace sms
