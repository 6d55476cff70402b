/*
 * Reaches the reader's form through the class registry under one fixed name, so callers need only
 * the field class and can ask beforehand whether a reader exists.
 */
#include "tacquisizione_lettore.h"

#include "ClassRegistry.h"
#include "TForm.h"
#include "crea_form_registrata.h"

tacquisizione_lettore::~tacquisizione_lettore() = default;

QString classe_acquisizione_lettore() { return QStringLiteral("TLTTERLASINH"); }

bool acquisizione_lettore_disponibile() { return vcl::FindClass(classe_acquisizione_lettore()) != nullptr; }

// The field class has no base of its own, so this cast succeeds only for a form that also derives
// from it.
tacquisizione_lettore* acquisizione_lettore(vcl::TForm* form) { return dynamic_cast<tacquisizione_lettore*>(form); }

vcl::form_ptr<vcl::TForm> crea_acquisizione_lettore(QWidget* owner)
{
    return crea_form_contratto(
        classe_acquisizione_lettore(), owner,
        QStringLiteral("il lettore ") + classe_acquisizione_lettore() + QStringLiteral(" non è disponibile"),
        [](vcl::TForm* form) { return acquisizione_lettore(form) != nullptr; },
        QStringLiteral("la classe ") + classe_acquisizione_lettore() +
            QStringLiteral(" non è un modulo di acquisizione del lettore"));
}
