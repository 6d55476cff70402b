#pragma once
// Form classes registered by name, so a screen can be created from its
// program code. Names compare without regard to case; the list keeps the
// order of registration.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vcl {

using FormFactory = std::function<QWidget*(QWidget* owner)>;

struct RegisteredClass {
    QString name;
    FormFactory create;
};

// Registers (or replaces) a class under `name`.
void RegisterClass(const QString& name, FormFactory factory);
// The class registered under `name` in any case, or nullptr.
const RegisteredClass* FindClass(const QString& name);
// Removes a registration (tests register their own small classes).
void UnRegisterClass(const QString& name);
QStringList registered_class_names();

// The report engine's preview form: the print units register their own in
// place of the engine's standard one; the last registration wins.
void RegisterPreviewer(FormFactory factory);
// The registered preview form's factory; empty when none is registered.
const FormFactory& Previewer();

} // namespace vcl
