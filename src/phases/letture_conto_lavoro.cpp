#include "letture_conto_lavoro.h"

#include "TField.h"
#include "TParams.h"
#include "ZZCREA_DOCUMENTI_VENDITA.h"
#include "query_vx.h"

void scrivi_valore(TDataSet& riga, const char* campo, const QVariant& valore)
{
    riga.FieldByName(QLatin1String(campo))->set_Value(valore);
}

void scrivi_riga_testo(tdocven& docven, const QString& testo, const QString& riga_ddt)
{
    docven.f_art_codice.clear();
    docven.f_art_descrizione1.clear();
    docven.f_art_descrizione2.clear();
    docven.f_quantita = 0;
    docven.f_documento_origine.clear();
    docven.f_doc_progressivo_origine = 0;
    docven.f_doc_riga_origine = 0;
    docven.f_no_impegnato = QStringLiteral("no");
    docven.f_note_righe = testo;
    docven.f_riga_ddt = riga_ddt;
    docven.crea_riga(QString(), QString());
}
