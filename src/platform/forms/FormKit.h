#pragma once
// What every screen needs to exist: registration by name, a scoped owner that
// frees a form on every path, and one-line components.
#include <QApplication>
#include <QCursor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>
#include <type_traits>
#include <utility>

#include "ClassRegistry.h"
#include "Exception.h"
#include "TForm.h"

namespace vcl {

// True when T declares Q_OBJECT itself. Without it T answers its base's class
// name, and code that branches on class names would take it for its base.
template <class T>
inline constexpr bool has_own_meta_object = std::is_same_v<decltype(&T::metaObject), const QMetaObject* (T::*)() const>;

// Registers T under `name`, made by create_form<T>(owner). A class without its
// own meta-object is refused.
template <class T> void register_form(const QString& name)
{
    static_assert(std::is_base_of_v<TForm, T>, "register_form takes form classes");
    if constexpr (!has_own_meta_object<T>) {
        throw Exception(QStringLiteral("la classe ") + name +
                        QStringLiteral(" non dichiara Q_OBJECT: non può essere registrata"));
    } else {
        RegisterClass(name, [](QWidget* owner) -> QWidget* { return create_form<T>(owner); });
    }
}

struct form_deleter {
    void operator()(TForm* form) const { TForm::Free(form); }
};

// Owns a form and frees it (FormDestroy, then delete) when it goes out of
// scope, also when the code in between raises.
template <class T> using form_ptr = std::unique_ptr<T, form_deleter>;

template <class T, class... Args> form_ptr<T> create_scoped_form(QWidget* owner, Args&&... args)
{
    return form_ptr<T>(create_form<T>(owner, std::forward<Args>(args)...));
}

// Takes a form already made (by name, by a maker) into a scoped owner.
template <class T> form_ptr<T> scoped(T* form) { return form_ptr<T>(form); }

// The program's main window, made by create_main_form: the owner of last
// resort of the modal dialogs.
QWidget* main_form();
void set_main_form(QWidget* form);

template <class T, class... Args> T* create_main_form(Args&&... args)
{
    T* form = new T(nullptr, std::forward<Args>(args)...);
    set_main_form(form);
    form->run_creation();
    return form;
}

// The owner a modal dialog gets, so that it stays over its caller and takes
// no task-bar entry of its own: the running modal dialog, else the active
// form, else the main window when it is shown; nullptr when there is none.
QWidget* modal_owner();

// One component with its name, place and parent in one line. The place
// counts for controls, and only when it is given.
template <class C> C* componente(QWidget* parent, const QString& name, const QRect& place = QRect())
{
    C* component = new C(parent);
    component->setObjectName(name);
    if constexpr (std::is_base_of_v<QWidget, C>) {
        if (place.isValid())
            component->setGeometry(place);
    }
    return component;
}

// The same with the name as a literal: names are ASCII.
template <class C> C* componente(QWidget* parent, const char* name, const QRect& place = QRect())
{
    return componente<C>(parent, QLatin1String(name), place);
}

// Shows `cursor` over the whole application while it lives; the cursor
// before it comes back on every path, errors included.
class cursore_temporaneo {
public:
    explicit cursore_temporaneo(const QCursor& cursor) { QApplication::setOverrideCursor(cursor); }
    ~cursore_temporaneo() { QApplication::restoreOverrideCursor(); }
    cursore_temporaneo(const cursore_temporaneo&) = delete;
    cursore_temporaneo& operator=(const cursore_temporaneo&) = delete;
};

// A captioned control (label, button, check box, group box) in one line.
template <class C> C* componente(QWidget* parent, const QString& name, const QRect& place, const QString& caption)
{
    C* component = componente<C>(parent, name, place);
    component->set_Caption(caption);
    return component;
}

// The same with literals: the name is ASCII, the caption UTF-8 ("quantità").
template <class C> C* componente(QWidget* parent, const char* name, const QRect& place, const char* caption)
{
    return componente<C>(parent, QLatin1String(name), place, QString::fromUtf8(caption));
}

} // namespace vcl
