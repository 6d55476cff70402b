/*
 * Shows a note in a modal editor and hands the text back by one of two ways. Without a dataset it
 * replaces `testo`; with one, `testo` is only the starting text and the named field receives the
 * result, provided ARC reports the dataset as being edited.
 */
#include "modifica_testo_note.h"

#include "DMARC.h"
#include "FormKit.h"
#include "QVNOTE.h"
#include "TDataSet.h"
#include "TField.h"
#include "raizeedit_vx.h"

void modifica_testo_note(QString& testo, const QString& nome_campo, TDataSet* dataset, bool modificabile,
                         int dimensione_carattere)
{
    const auto editor = vcl::create_scoped_form<TNOTE>(nullptr);
    editor->note = testo;
    editor->font = quint16(dimensione_carattere);
    editor->v_note->set_ReadOnly(!modificabile);
    editor->ShowModal();
    // A read-only note returns here, so neither the string nor the field is touched.
    if (!modificabile)
        return;
    if (!dataset)
        testo = editor->note;
    else if (ARC->dataset_in_modifica(dataset))
        dataset->FieldByName(nome_campo)->set_AsString(editor->note);
}
