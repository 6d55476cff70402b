#pragma once
// A long text edited in the notes editor: into `testo` without a dataset,
// else into the dataset's field `nome_campo` once the dataset is in edit.
// It opens a framework window, so it stands here and not in the data module.
#include <QString>

class TDataSet;

void modifica_testo_note(QString& testo, const QString& nome_campo, TDataSet* dataset, bool modificabile,
                         int dimensione_carattere);
