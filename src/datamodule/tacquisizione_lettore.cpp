#include "tacquisizione_lettore.h"

#include "ClassRegistry.h"
#include "Exception.h"
#include "TForm.h"
#include "crea_form_registrata.h"

tacquisizione_lettore::~tacquisizione_lettore() = default;

QString classe_acquisizione_lettore() { return QStringLiteral("TLTTERLASINH"); }

bool acquisizione_lettore_disponibile() { return vcl::FindClass(classe_acquisizione_lettore()) != nullptr; }

tacquisizione_lettore* acquisizione_lettore(vcl::TForm* form) { return dynamic_cast<tacquisizione_lettore*>(form); }

vcl::form_ptr<vcl::TForm> crea_acquisizione_lettore(QWidget* owner)
{
    const vcl::RegisteredClass* registrata = vcl::FindClass(classe_acquisizione_lettore());
    if (!registrata)
        throw vcl::Exception(QStringLiteral("il lettore ") + classe_acquisizione_lettore() +
                             QStringLiteral(" non è disponibile"));
    auto form = vcl::scoped(crea_form_registrata(*registrata, owner));
    if (!acquisizione_lettore(form.get()))
        throw vcl::Exception(QStringLiteral("la classe ") + classe_acquisizione_lettore() +
                             QStringLiteral(" non è un modulo di acquisizione del lettore"));
    return form;
}
