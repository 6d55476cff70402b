#include "Resources.h"

#include <deque>
#include <mutex>

namespace sys {

namespace {

struct Registry {
    std::mutex lock;
    std::deque<EmbeddedResource> resources; // deque: entries never move
};

Registry& registry()
{
    // Built on first use: registrations run from other files' static
    // initialisers, in no known order.
    static Registry r;
    return r;
}

} // namespace

const EmbeddedResource* find_resource(const QString& name, const QString& type)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    for (const EmbeddedResource& res : r.resources)
        if (res.name.compare(name, Qt::CaseInsensitive) == 0 && res.type.compare(type, Qt::CaseInsensitive) == 0)
            return &res;
    return nullptr;
}

int register_resource(const char16_t* name, const char16_t* type, const char* begin, const char* end)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.resources.push_back(EmbeddedResource{QString::fromUtf16(name), QString::fromUtf16(type), begin, end - begin});
    return int(r.resources.size());
}

} // namespace sys
