// Titles for the columns of a grid that shows a free query: each field name
// is looked up in a fixed dictionary of name pieces and their Italian labels.
#include "DMARC.h"

#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TRzDBGrid.h"
#include "titoli_colonne.h"

void TARC::titoli_colonne_griglia(vcl::TRzDBGrid* griglia, const QString& minuscolo) const
{
    vcl::TDBGridColumns* colonne = griglia->Columns();
    for (int indice = 0; indice < colonne->Count(); ++indice) {
        vcl::TColumn* colonna = colonne->Items(indice);
        colonna->Title()->set_Caption(titolo_colonna(colonna->FieldName(), minuscolo));
    }
}

bool TARC::sostituisci_titolo_colonna(vcl::TRzDBGrid* griglia, int indice, const QString& token,
                                      const QString& etichetta) const
{
    vcl::TColumn* colonna = griglia->Columns()->Items(indice);
    const QString nome = colonna->FieldName().toLower();
    if (!nome.contains(token))
        return true;
    QString titolo = nome;
    titolo.replace(token, etichetta, Qt::CaseInsensitive).replace(u'_', u' ');
    colonna->Title()->set_Caption(titolo);
    return false;
}
