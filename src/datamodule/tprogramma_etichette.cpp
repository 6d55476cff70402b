/*
 * Looks up the label program in the class registry by name, builds it as a plain form and then
 * checks that the form has the label side too.
 */
#include "tprogramma_etichette.h"

#include "ClassRegistry.h"
#include "Exception.h"
#include "TForm.h"
#include "crea_form_registrata.h"

tprogramma_etichette::~tprogramma_etichette() = default;

QString classe_programma_etichette() { return QStringLiteral("TETIART"); }

bool programma_etichette_disponibile() { return vcl::FindClass(classe_programma_etichette()) != nullptr; }

// The two classes are unrelated, so the cast succeeds only on an object that derives from both; a
// null form gives nullptr.
tprogramma_etichette* programma_etichette(vcl::TForm* form) { return dynamic_cast<tprogramma_etichette*>(form); }

vcl::form_ptr<vcl::TForm> crea_programma_etichette(QWidget* owner)
{
    const vcl::RegisteredClass* registrata = vcl::FindClass(classe_programma_etichette());
    if (!registrata)
        throw vcl::Exception(QStringLiteral("il programma ") + classe_programma_etichette() +
                             QStringLiteral(" non è disponibile"));
    auto form = vcl::scoped(crea_form_registrata(*registrata, owner));
    // The scoped pointer already owns the form here, so the throw below frees it.
    if (!programma_etichette(form.get()))
        throw vcl::Exception(QStringLiteral("la classe ") + classe_programma_etichette() +
                             QStringLiteral(" non è un programma di etichette"));
    return form;
}
