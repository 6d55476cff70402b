/*
 * Keeps one replaceable routine in a function-local static, built on first use, so another unit
 * can install it at any time.
 */
#include "intercettazione_programmi.h"

namespace {

gancio_intercetta_programma& gancio_installato()
{
    static gancio_intercetta_programma gancio;
    return gancio;
}

} // namespace

void imposta_intercetta_programma(gancio_intercetta_programma gancio) { gancio_installato() = std::move(gancio); }

void chiedi_intercetta_programma(const QString& codice, QVariant& parametro, bool& gestito)
{
    // Cleared first, so a value left by the caller cannot pass for an answer.
    gestito = false;
    if (gancio_installato())
        gancio_installato()(codice, parametro, gestito);
}
