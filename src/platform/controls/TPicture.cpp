/*
 * Loads a pixmap from a file or an embedded resource and passes it to Assign, which stores it and
 * tells the owner. A failed load throws before Assign, so the former picture stays and the hook is
 * not called.
 */
#include "TPicture.h"

#include "Exception.h"
#include "Resources.h"
#include "paths.h"

namespace vcl {

void TPicture::LoadFromFile(const QString& file_name)
{
    const QString file = paths::native(file_name);
    QPixmap p;
    if (!paths::file_exists(file_name))
        throw Exception(
            QStringLiteral("Cannot open file \"%1\". The system cannot find the file specified").arg(file_name));
    if (!p.load(file))
        throw Exception(QStringLiteral("Unknown picture file extension (%1)").arg(file_name));
    Assign(p);
}

void TPicture::LoadFromResourceName(const QString& name, const QString& type)
{
    const sys::EmbeddedResource* res = sys::find_resource(name, type);
    QPixmap p;
    if (!res || !p.loadFromData(reinterpret_cast<const uchar*>(res->data), uint(res->size)))
        throw Exception(QStringLiteral("Resource %1 not found").arg(name));
    Assign(p);
}

void TPicture::Assign(const QPixmap& pixmap)
{
    pixmap_ = pixmap;
    // Runs for an empty picture too, as Clear goes through here.
    if (owner_changed)
        owner_changed();
}

} // namespace vcl
