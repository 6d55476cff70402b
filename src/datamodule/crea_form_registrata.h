#pragma once
// A form made from a class registered by name: the launcher's screens and
// the lookup windows.
class QWidget;

namespace vcl {
class TForm;
struct RegisteredClass;
} // namespace vcl

// Creates the class under `owner` (nullptr: a window of its own); a
// registered class that makes no form is freed again and raises
// "la classe <nome> non è una finestra".
vcl::TForm* crea_form_registrata(const vcl::RegisteredClass& classe, QWidget* owner = nullptr);
