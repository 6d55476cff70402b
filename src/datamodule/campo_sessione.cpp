/*
 * Reads session columns through a pointer to the TARC query member, so one body serves both the
 * user's and the company's row. The strict readers let a missing module or column raise; the
 * lenient ones test the row first and turn a gap into an empty text.
 */
#include "campo_sessione.h"

#include "DMARC.h"
#include "Exception.h"
#include "TField.h"
#include "query_vx.h"

namespace {

QString campo(TMyQuery_vx* TARC::*riga, const QString& nome)
{
    if (!ARC)
        throw vcl::Exception(QStringLiteral("il modulo dati centrale non è stato creato"));
    return (ARC->*riga)->FieldByName(nome)->AsString();
}

bool riga_aperta(TMyQuery_vx* TARC::*riga)
{
    const TMyQuery_vx* query = ARC ? ARC->*riga : nullptr;
    return query && query->Active() && !query->IsEmpty();
}

QString impostazione(TMyQuery_vx* TARC::*riga, const QString& nome)
{
    if (!riga_aperta(riga))
        return {};
    TMyQuery_vx* query = ARC->*riga;
    // FindField gives null for an unknown column, where FieldByName would raise.
    const TField* colonna = query->FindField(nome);
    return colonna ? colonna->AsString() : QString();
}

} // namespace

QString campo_utente(const QString& nome) { return campo(&TARC::utn, nome); }
QString campo_ditta(const QString& nome) { return campo(&TARC::dit, nome); }
QString impostazione_utente(const QString& nome) { return impostazione(&TARC::utn, nome); }
QString impostazione_ditta(const QString& nome) { return impostazione(&TARC::dit, nome); }
bool riga_utente_aperta() { return riga_aperta(&TARC::utn); }
