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

} // namespace

QString campo_utente(const QString& nome) { return campo(&TARC::utn, nome); }
QString campo_ditta(const QString& nome) { return campo(&TARC::dit, nome); }
