#pragma once
// What the message service needs of its own form: the form stands on the
// screen framework's root form, above this module, so the framework hands
// the service a maker for it when its unit is initialised.
#include <QString>
#include <functional>

class QWidget;
namespace vcl {
class TForm;
}

class tmessaggio_proprio {
public:
    virtual ~tmessaggio_proprio();

    // The final text, shown as it is when the form opens.
    virtual void imposta_testo(const QString& testo) = 0;

    // The message kind, which chooses the buttons and the picture.
    qint16 tipo = 0;
    // 1: the left button; 0 otherwise, also when closed without a button.
    qint16 risultato = 0;

protected:
    tmessaggio_proprio() = default;
};

// Makes a new own message form under `owner` (freed by the caller with
// vcl::TForm::Free); the form must also be a tmessaggio_proprio.
using fabbrica_messaggio_proprio = std::function<vcl::TForm*(QWidget* owner)>;

void registra_messaggio_proprio(fabbrica_messaggio_proprio fabbrica);
// A new form; vcl::Exception when no maker was registered.
vcl::TForm* crea_messaggio_proprio(QWidget* owner);
