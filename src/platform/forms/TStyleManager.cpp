/*
 * Keeps a table of hook factories keyed by meta-object. An event filter on the application looks
 * up each widget's class at its polish event and lets the factory attach a hook as the widget's
 * child.
 */
#include "TStyleManager.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace vcl {

namespace {

QHash<const QMetaObject*, StyleHookFactory>& style_hooks()
{
    static QHash<const QMetaObject*, StyleHookFactory> hooks;
    return hooks;
}

const StyleHookFactory* factory_for(const QMetaObject* mo)
{
    // Climbs from the widget's own class to its bases, so the first match is the most derived one.
    // The result points into the table and holds only until the table changes.
    for (; mo != nullptr; mo = mo->superClass()) {
        auto it = style_hooks().constFind(mo);
        if (it != style_hooks().constEnd())
            return &it.value();
    }
    return nullptr;
}

// Watches the first polish of every widget of the application.
class PolishWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish && watched->isWidgetType() && !style_hooks().isEmpty()) {
            auto* w = static_cast<QWidget*>(watched);
            // A widget can be polished again; the one that has a hook keeps it.
            if (TStyleManager::hook_of(w) == nullptr)
                if (const StyleHookFactory* make = factory_for(w->metaObject()))
                    (*make)(w);
        }
        return false;
    }
};

QPointer<PolishWatcher> g_watcher;

} // namespace

TStyleHook::TStyleHook(QWidget* control) : QObject(control), control_(control) { control->installEventFilter(this); }

void TStyleManager::RegisterStyleHook(const QMetaObject& control_class, StyleHookFactory make_hook)
{
    style_hooks().insert(&control_class, std::move(make_hook));
    // Before the application object exists, a registration only fills the table.
    if (!g_watcher && qApp != nullptr) {
        g_watcher = new PolishWatcher(qApp);
        qApp->installEventFilter(g_watcher);
    }
}

void TStyleManager::UnRegisterStyleHook(const QMetaObject& control_class) { style_hooks().remove(&control_class); }

TStyleHook* TStyleManager::hook_of(const QWidget* control)
{
    return control == nullptr ? nullptr : control->findChild<TStyleHook*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace vcl
