#include "crea_form_registrata.h"

#include "ClassRegistry.h"
#include "Exception.h"
#include "TForm.h"

vcl::TForm* crea_form_registrata(const vcl::RegisteredClass& classe, QWidget* owner)
{
    QWidget* finestra = classe.create(owner);
    auto* form = qobject_cast<vcl::TForm*>(finestra);
    if (!form) {
        delete finestra;
        throw vcl::Exception(QStringLiteral("la classe ") + classe.name + QStringLiteral(" non è una finestra"));
    }
    return form;
}
