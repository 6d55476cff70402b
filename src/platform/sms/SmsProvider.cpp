/*
 * Holds the process-wide factory of SMS providers behind a mutex, and the empty answers a provider
 * inherits when it has no inbox.
 */
#include "SmsProvider.h"

#include <mutex>

namespace sms {

namespace {

std::mutex factory_mutex;

provider_factory& factory_slot()
{
    static provider_factory factory;
    return factory;
}

} // namespace

bool is_refusal(int code) { return code >= generic_error && code <= offline; }

provider::~provider() = default;

QList<incoming> provider::receive(const account&) { return {}; }

QList<incoming> provider::notifications(const account&) { return {}; }

std::shared_ptr<provider> configured_provider()
{
    provider_factory factory;
    {
        std::lock_guard<std::mutex> lock(factory_mutex);
        // Copied under the lock but called after its release, so a factory that itself calls
        // set_provider_factory() does not deadlock.
        factory = factory_slot();
    }
    return factory ? factory() : nullptr;
}

provider_factory set_provider_factory(provider_factory factory)
{
    std::lock_guard<std::mutex> lock(factory_mutex);
    std::swap(factory_slot(), factory);
    return factory;
}

} // namespace sms
