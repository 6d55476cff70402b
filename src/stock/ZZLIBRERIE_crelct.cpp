/*
 * Opens the contract-work register screen for a document row and finds the register row that
 * already belongs to it. The search gives the number that the caller then puts in the opener's
 * input.
 */
#include "ZZLIBRERIE_crelct.h"

#include <QVariantList>

#include "DMARC.h"
#include "FormKit.h"
#include "QVCRELCTINH.h"
#include "TField.h"
#include "query_vx.h"

void apri_crelct(const ingresso_crelct& ingresso)
{
    const auto schermata = vcl::create_scoped_form<TCRELCTINH>(vcl::modal_owner());
    if (!schermata->esegui_form)
        return;
    // Copies the whole input at once into the screen's base part, which must happen before
    // ShowModal so that the screen starts on it.
    static_cast<ingresso_crelct&>(*schermata) = ingresso;
    schermata->ShowModal();
}

int lct_della_riga(const QString& documento_origine, int doc_progressivo_origine, int doc_riga_origine)
{
    TARC& modulo = *ARC;
    if (!modulo.cerca_record(modulo.arcdit, QStringLiteral("lct"),
                             QStringLiteral("documento_origine;doc_progressivo_origine;doc_riga_origine"),
                             QStringLiteral("progressivo"),
                             QVariantList{documento_origine, doc_progressivo_origine, doc_riga_origine}))
        return 0;
    return modulo.dataset_ricerca->FieldByName(QStringLiteral("progressivo"))->AsInteger();
}
