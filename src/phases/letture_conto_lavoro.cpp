#include "letture_conto_lavoro.h"

#include <QDate>

#include "TField.h"
#include "TParams.h"
#include "ZZCREA_DOCUMENTI_VENDITA.h"
#include "query_vx.h"

namespace {

const TField* campo_letto(const TDataSet& riga, const char* campo)
{
    if (!riga.Active() || riga.IsEmpty())
        return nullptr;
    const TField* f = riga.FieldByName(QLatin1String(campo));
    return f->IsNull() ? nullptr : f;
}

} // namespace

QString testo_campo(const TDataSet& riga, const char* campo)
{
    const TField* f = campo_letto(riga, campo);
    return f ? f->AsString() : QString();
}

double numero_campo(const TDataSet& riga, const char* campo)
{
    const TField* f = campo_letto(riga, campo);
    return f ? f->AsFloat() : 0;
}

QString data_campo(const TDataSet& riga, const char* campo)
{
    const TField* f = campo_letto(riga, campo);
    return f ? f->AsDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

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
