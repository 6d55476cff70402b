/*
 * Holds the registered maker of the message form in a function-local static and calls it for a new
 * form. Registering again replaces the maker, and asking with none registered raises
 * vcl::Exception.
 */
#include "tmessaggio_proprio.h"

#include "Exception.h"

namespace {

fabbrica_messaggio_proprio& fabbrica_registrata()
{
    static fabbrica_messaggio_proprio fabbrica;
    return fabbrica;
}

} // namespace

tmessaggio_proprio::~tmessaggio_proprio() = default;

void registra_messaggio_proprio(fabbrica_messaggio_proprio fabbrica) { fabbrica_registrata() = std::move(fabbrica); }

vcl::TForm* crea_messaggio_proprio(QWidget* owner)
{
    if (!fabbrica_registrata())
        throw vcl::Exception(QStringLiteral("la finestra dei messaggi TMESSAGGIO non è disponibile"));
    return fabbrica_registrata()(owner);
}
