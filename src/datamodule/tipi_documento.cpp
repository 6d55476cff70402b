/*
 * Finds a document kind in one constant table and answers with its row or with its tables family
 * on one side. Both family functions go through cerca_tipo_documento, so they share its exact,
 * case-sensitive match.
 */
#include "tipi_documento.h"

namespace {

namespace t = tipo_documento;

// A family does not lead back to one kind: "fv" stands in four rows, and only the program code
// tells them apart.
constexpr riga_tipo_documento tipi_documento[] = {
    {t::preventivo, "pv", "GESPREV", "ra", "GESPREA", "PREVENTIVI FORNITORI"},
    {t::preventivo_nominativi, "pv", "GESPREVNOM", "", "", ""},
    {t::ordine, "ov", "GESORDV", "oa", "GESORDA", "ORDINI FORNITORI"},
    {t::bolla, "bv", "GESBOLV", "", "", ""},
    {t::ddt, "dv", "GESDDTV", "da", "GESDDTA", "DDT FORNITORI"},
    {t::ddt_fornitori, "dv", "GESDDTF", "", "", ""},
    {t::ddt_clienti, "", "", "da", "GESDDTC", "DDT FORNITORI"},
    {t::corrispettivo, "cv", "GESCORV", "", "", ""},
    {t::fattura, "", "", "fa", "GESFATA", "FATTURE DI ACQUISTO"},
    {t::fattura_accompagnatoria, "fv", "GESFAAV", "", "", ""},
    {t::fattura_immediata, "fv", "GESFAIV", "", "", ""},
    {t::fattura_differita, "fv", "GESFADV", "fa", "GESFADA", "FATTURE DI ACQUISTO"},
    {t::nota_credito, "fv", "GESNOCV", "fa", "GESNOCA", "FATTURE DI ACQUISTO"},
    {t::magazzino, "", "", "", "GESMOV", ""},
};

} // namespace

const riga_tipo_documento* cerca_tipo_documento(const QString& tipo)
{
    for (const riga_tipo_documento& r : tipi_documento)
        if (tipo == QLatin1String(r.tipo))
            return &r;
    return nullptr;
}

QString famiglia_vendita(const QString& tipo)
{
    const riga_tipo_documento* r = cerca_tipo_documento(tipo);
    // Empty has two causes: the kind is unknown, or, as with "fattura", its row exists but has no
    // sales family.
    return r ? QString::fromLatin1(r->famiglia_vendita) : QString();
}

QString famiglia_acquisto(const QString& tipo)
{
    const riga_tipo_documento* r = cerca_tipo_documento(tipo);
    return r ? QString::fromLatin1(r->famiglia_acquisto) : QString();
}
