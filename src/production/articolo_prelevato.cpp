/*
 * Puts the article really picked in place of the planned one on a component row, and posts it.
 */
#include "articolo_prelevato.h"

#include "DMARC.h"
#include "TDataSet.h"
#include "TField.h"

void applica_articolo_prelevato(TDataSet* riga)
{
    const QString prelevato = riga->FieldByName(QStringLiteral("art_codice_prelevato"))->AsString().trimmed();
    if (prelevato.isEmpty())
        return;
    ARC->dataset_in_modifica(riga);
    // The planned code must be saved before the next statement overwrites it, or it would be lost.
    riga->FieldByName(QStringLiteral("art_codice_standard"))
        ->set_AsString(riga->FieldByName(QStringLiteral("art_codice"))->AsString());
    riga->FieldByName(QStringLiteral("art_codice"))->set_AsString(prelevato);
    riga->FieldByName(QStringLiteral("art_codice_prelevato"))->set_AsString(QString());
    riga->Post();
}
