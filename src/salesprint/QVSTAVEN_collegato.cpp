// The sales print's F4 on the document-number fields: a document of the
// program's kind picked from its lookup, its number, series and date written
// into the fields of that side.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "TField.h"
#include "TMyQuery.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tipi_documento_vendita.h"

// On a document number field, opens the lookup for the program's document kind and fills number,
// series and date from the chosen record; with the focus elsewhere the base class handles the key.
// The active control decides the side: the "dal" number field leads to the three starting fields,
// the "al" one to the three closing fields. The lookup hands back a progressivo, which is then
// read from the header table, so the fields are set from a stored row.
void TSTAVEN::visualizza_collegato(bool obbligatorio)
{
    QWidget* c = controllo_attivo();
    const bool dal = c == v_dal_numero_documento;
    if (!dal && c != v_al_numero_documento) {
        TSTAMPA::visualizza_collegato(obbligatorio);
        return;
    }
    const tipo_documento_vendita* l = cerca_tipo_documento_vendita(tipo_documento);
    if (!l)
        return;
    trznumericedit_vx* numero = dal ? v_dal_numero_documento : v_al_numero_documento;
    trzedit_vx* serie = dal ? v_dalla_serie_documento : v_alla_serie_documento;
    trzdatetimeedit_vx* data = dal ? v_dalla_data_documento : v_alla_data_documento;
    QVariant valore = QVariantList{numero->Value(), serie->Text(), data->Date()};
    ARC->apri_lookup(ARC->arcdit, l->testata().toUpper(), QLatin1String(l->nome_lookup), valore, tipo_documento,
                     QString(), QString(), dal ? QString() : QStringLiteral("DOCUMENTO"), QString(), QString());
    // Nothing chosen: the fields stay as they were.
    bool scelto = false;
    const qint64 progressivo = valore.toString().toLongLong(&scelto);
    // The variant goes in as a list of number, series and date and is reused for the answer, so a
    // value that is still a list, or is not a whole number, is no progressivo.
    if (!scelto || valore.typeId() == QMetaType::QVariantList)
        return;
    auto q = db::query(ARC->arcdit,
                       QStringLiteral("select numero_documento, serie_documento, data_documento "
                                      "from ") +
                           l->testata() + QStringLiteral(" where progressivo = :progressivo"));
    q->ParamByName(QStringLiteral("progressivo"))->set_AsLargeInt(progressivo);
    q->Open();
    if (q->IsEmpty())
        return;
    numero->set_Value(q->FieldByName(QStringLiteral("numero_documento"))->AsFloat());
    serie->set_Text(q->FieldByName(QStringLiteral("serie_documento"))->AsString());
    data->set_Date(q->FieldByName(QStringLiteral("data_documento"))->AsDate());
}
