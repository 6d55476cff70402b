/*
 * Finds the phase progress screen through the form registry by class name and reaches its public
 * side by a cast, so this code names no concrete screen class.
 */
#include "tavanzamento_fasi.h"

#include "ClassRegistry.h"
#include "TForm.h"
#include "crea_form_registrata.h"

tavanzamento_fasi::~tavanzamento_fasi() = default;

QString classe_avanzamento_fasi() { return QStringLiteral("TEVAFAS"); }

bool avanzamento_fasi_disponibile() { return vcl::FindClass(classe_avanzamento_fasi()) != nullptr; }

// The two types are unrelated: the cast succeeds when the form's real class derives from both.
tavanzamento_fasi* avanzamento_fasi(vcl::TForm* form) { return dynamic_cast<tavanzamento_fasi*>(form); }

vcl::form_ptr<vcl::TForm> crea_avanzamento_fasi(QWidget* owner)
{
    return crea_form_contratto(
        classe_avanzamento_fasi(), owner,
        QStringLiteral("l'avanzamento fasi ") + classe_avanzamento_fasi() + QStringLiteral(" non è disponibile"),
        [](vcl::TForm* form) { return avanzamento_fasi(form) != nullptr; },
        QStringLiteral("la classe ") + classe_avanzamento_fasi() +
            QStringLiteral(" non è una schermata di avanzamento fasi"));
}
