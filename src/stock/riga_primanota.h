#pragma once
// The origin of the row-detail screens of a journal-entry row: the entry and
// its row, which is the key in `codice` and the program that opens it.
#include <QString>
#include <QStringList>
#include <QVariantList>

class TDataSet;

struct riga_primanota_origine {
    qint32 pnr_progressivo = 0;
    qint32 pnr_riga = 0;

    // The key fields in the order of `codice`.
    static QStringList campi();
    // The journal-entry program.
    static QString programma();
    // The pair from the frame's origin (the array wins), or the frame's
    // origin from these fields when the opener gave no array.
    void assegna_origine(QVariantList& valori);
    QVariantList chiave() const { return {pnr_progressivo, pnr_riga}; }
    // The pair into a new detail.
    void copia_in(TDataSet* dettaglio) const;
};
