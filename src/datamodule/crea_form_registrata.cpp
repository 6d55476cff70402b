/*
 * Makes forms from registered classes and checks what comes out before handing it over. The
 * contract version looks the name up, builds the form through the plain version and then lets the
 * caller's test accept or refuse it.
 */
#include "crea_form_registrata.h"

#include "ClassRegistry.h"
#include "Exception.h"
#include "TForm.h"

vcl::TForm* crea_form_registrata(const vcl::RegisteredClass& classe, QWidget* owner)
{
    QWidget* finestra = classe.create(owner);
    auto* form = qobject_cast<vcl::TForm*>(finestra);
    if (!form) {
        // No one else has received the widget yet, so it must be freed before the throw.
        delete finestra;
        throw vcl::Exception(QStringLiteral("la classe ") + classe.name + QStringLiteral(" non è una finestra"));
    }
    return form;
}

vcl::form_ptr<vcl::TForm> crea_form_contratto(const QString& nome, QWidget* owner, const QString& mancante,
                                              const std::function<bool(vcl::TForm*)>& del_contratto,
                                              const QString& diverso)
{
    const vcl::RegisteredClass* registrata = vcl::FindClass(nome);
    if (!registrata)
        throw vcl::Exception(mancante);
    // Held by the scoped pointer before the test, so a refusal or an error inside del_contratto
    // frees the form.
    auto form = vcl::scoped(crea_form_registrata(*registrata, owner));
    if (!del_contratto(form.get()))
        throw vcl::Exception(diverso);
    return form;
}
