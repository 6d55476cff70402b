/*
 * Keeps each send request in a list and answers from preset fields, so a caller's behaviour can be
 * checked afterwards.
 */
#include "RecordingSmsProvider.h"

#include <utility>

namespace sms {

int recording_provider::send(const account& a, const outgoing& message)
{
    sent_requests << request{a, message};
    return answer;
}

int recording_provider::credits(const account&) { return credit; }

QList<incoming> recording_provider::receive(const account&) { return std::exchange(inbox, {}); }

QList<incoming> recording_provider::notifications(const account&) { return std::exchange(notices, {}); }

provider_installation::provider_installation(std::shared_ptr<provider> p)
    : previous_(set_provider_factory([p] { return p; }))
{
}

// Puts back the factory found at construction, so nested guards must end in reverse order.
provider_installation::~provider_installation() { set_provider_factory(std::move(previous_)); }

} // namespace sms
