#pragma once
// A form made from a class registered by name: the launcher's screens, the
// lookup windows and the forms of a contract with a library above.
#include <QString>
#include <functional>

#include "FormKit.h"

class QWidget;

namespace vcl {
class TForm;
struct RegisteredClass;
} // namespace vcl

// Creates the class under `owner` (nullptr: a window of its own); a
// registered class that makes no form is freed again and raises
// "la classe <nome> non è una finestra".
vcl::TForm* crea_form_registrata(const vcl::RegisteredClass& classe, QWidget* owner = nullptr);

// The form a contract makes by registered name `nome` under `owner`:
// raises `mancante` when nothing registers the name, and `diverso` when
// `del_contratto` refuses the form made (which is then freed).
vcl::form_ptr<vcl::TForm> crea_form_contratto(const QString& nome, QWidget* owner, const QString& mancante,
                                              const std::function<bool(vcl::TForm*)>& del_contratto,
                                              const QString& diverso);
