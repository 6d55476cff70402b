/*
 * Keeps form factories in a vector, in order of registration, beside a hash from lower-cased name
 * to index. The two must change together, since a lookup trusts the index it finds in the hash.
 * The previewer lives apart from both, in a single slot of its own.
 */
#include "ClassRegistry.h"

#include <QHash>
#include <vector>

namespace vcl {

namespace {

struct Registry {
    std::vector<RegisteredClass> classes;
    QHash<QString, size_t> by_name; // lower-cased name -> index
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

void RegisterClass(const QString& name, FormFactory factory)
{
    Registry& r = registry();
    const QString key = name.toLower();
    if (auto it = r.by_name.find(key); it != r.by_name.end()) {
        // Only the factory changes: the entry keeps its place and the spelling of its first
        // registration.
        r.classes[*it].create = std::move(factory);
        return;
    }
    r.by_name.insert(key, r.classes.size());
    r.classes.push_back(RegisteredClass{name, std::move(factory)});
}

const RegisteredClass* FindClass(const QString& name)
{
    Registry& r = registry();
    const auto it = r.by_name.find(name.trimmed().toLower());
    // The pointer leads into the vector, so use it before the next registration or removal.
    return it == r.by_name.end() ? nullptr : &r.classes[*it];
}

void UnRegisterClass(const QString& name)
{
    Registry& r = registry();
    const auto it = r.by_name.find(name.toLower());
    if (it == r.by_name.end())
        return;
    const size_t index = *it;
    r.classes.erase(r.classes.begin() + qsizetype(index));
    // Erasing moves later classes down: with three registered and index 1 removed, the class at 2
    // is now at 1.
    r.by_name.clear();
    for (size_t i = 0; i < r.classes.size(); ++i)
        r.by_name.insert(r.classes[i].name.toLower(), i);
}

QStringList registered_class_names()
{
    QStringList names;
    for (const RegisteredClass& c : registry().classes)
        names << c.name;
    return names;
}

namespace {
FormFactory& previewer_slot()
{
    static FormFactory slot;
    return slot;
}
} // namespace

void RegisterPreviewer(FormFactory factory) { previewer_slot() = std::move(factory); }

const FormFactory& Previewer() { return previewer_slot(); }

} // namespace vcl
