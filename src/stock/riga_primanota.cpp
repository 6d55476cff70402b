/*
 * Carries a journal row's key between the two fields, the origin array and a new detail, with the
 * entry before the row.
 */
#include "riga_primanota.h"

#include "TDataSet.h"
#include "TField.h"

QStringList riga_primanota_origine::campi() { return {QStringLiteral("pnr_progressivo"), QStringLiteral("pnr_riga")}; }

QString riga_primanota_origine::programma() { return QStringLiteral("GESPRI"); }

void riga_primanota_origine::assegna_origine(QVariantList& valori)
{
    // A short array is replaced by this object's own pair, so the reads below change nothing.
    if (valori.size() < 2)
        valori = chiave();
    pnr_progressivo = valori.value(0).toInt();
    pnr_riga = valori.value(1).toInt();
}

void riga_primanota_origine::copia_in(TDataSet* dettaglio) const
{
    dettaglio->FieldByName(QStringLiteral("pnr_progressivo"))->set_AsInteger(pnr_progressivo);
    dettaglio->FieldByName(QStringLiteral("pnr_riga"))->set_AsInteger(pnr_riga);
}
