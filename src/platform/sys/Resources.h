#pragma once
// Files embedded into the program by name and type (vx_add_resources in
// cmake/vx.cmake). The bytes stay where the linker put them: lookups and
// streams read them in place.
#include <QString>

namespace sys {

struct EmbeddedResource {
    QString name;
    QString type;
    const char* data = nullptr;
    qint64 size = 0;
};

// The resource with that name and type, both compared without regard to
// case; nullptr when the program carries none.
const EmbeddedResource* find_resource(const QString& name, const QString& type);

// Called by the generated registration of each embedded file while the
// program starts; the result only gives the registration a value to keep.
int register_resource(const char16_t* name, const char16_t* type, const char* begin, const char* end);

} // namespace sys
