/*
 * Hands a posting to a routine installed at run time, kept in one function-local static.
 */
#include "registrazione_analitica.h"

#include "Exception.h"

namespace {

gancio_registrazione_analitica& registrazione_installata()
{
    static gancio_registrazione_analitica gancio;
    return gancio;
}

} // namespace

void imposta_registrazione_analitica(gancio_registrazione_analitica gancio)
{
    registrazione_installata() = std::move(gancio);
}

void registra_movimenti_analitica(const dati_registrazione_analitica& dati)
{
    // Checked first because calling an empty std::function raises std::bad_function_call, which
    // carries no text meant for the user.
    if (!registrazione_installata())
        throw vcl::Exception(QStringLiteral("la registrazione dei movimenti di analitica non è disponibile"));
    registrazione_installata()(dati);
}
