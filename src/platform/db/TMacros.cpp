/*
 * Looks up macros by name, ignoring case, and puts their values into the SQL text. The list owns
 * its macros through pointers, so a TMacro* stays valid while others are added, until Clear or an
 * update_names without its name.
 */
#include "TMacros.h"

#include "EDatabaseError.h"
#include "SqlScanner.h"

TMacro* TMacros::Items(int i) const
{
    if (i < 0 || i >= Count())
        throw EDatabaseError(QStringLiteral("Macro index out of range (%1)").arg(i));
    return items_[size_t(i)].get();
}

TMacro* TMacros::FindMacro(const QString& name) const
{
    for (const auto& m : items_)
        if (m->Name().compare(name, Qt::CaseInsensitive) == 0)
            return m.get();
    return nullptr;
}

TMacro* TMacros::MacroByName(const QString& name) const
{
    TMacro* m = FindMacro(name);
    if (!m)
        throw EDatabaseError(QStringLiteral("Macro '%1' not found").arg(name));
    return m;
}

TMacro* TMacros::Add(const QString& name)
{
    items_.push_back(std::make_unique<TMacro>(name));
    return items_.back().get();
}

void TMacros::update_names(const QStringList& names)
{
    std::vector<std::unique_ptr<TMacro>> next;
    for (const QString& n : names) {
        // A kept macro is moved out and leaves a null behind. The null check skips it, so a name
        // listed twice gets a new macro the second time.
        auto it = std::find_if(items_.begin(), items_.end(),
                               [&](const auto& m) { return m && m->Name().compare(n, Qt::CaseInsensitive) == 0; });
        if (it != items_.end())
            next.push_back(std::move(*it));
        else
            next.push_back(std::make_unique<TMacro>(n));
    }
    items_ = std::move(next);
}

QString TMacros::expand(const QString& sql) const
{
    const std::vector<db::SqlMarker> markers = db::find_macros(sql);
    if (markers.empty())
        return sql;
    // With a macro w of value "id = 1", "&w" becomes "id = 1" while it is active and nothing while
    // it is inactive.
    return db::replace_markers(sql, markers, [this](const db::SqlMarker& m) {
        const TMacro* macro = FindMacro(m.name);
        if (!macro)
            return QString(u'&') + m.name; // not a macro of ours: left as written
        return macro->Active() ? macro->Value() : QString();
    });
}
