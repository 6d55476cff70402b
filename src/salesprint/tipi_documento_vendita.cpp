/*
 * Holds one constant row of texts per sales document kind and answers the per-kind questions from
 * it. A caller finds its row by the kind's exact text and then reads the fields or calls the row's
 * methods, which work from the row's own `tipo` and keep no state. The two free functions at the
 * end don't use the table: they map a kind's text straight to an e-mail contact or sender kind,
 * with a fallback for the texts they don't name.
 */
#include "tipi_documento_vendita.h"

#include <iterator>

namespace {

namespace td = tipo_documento;

// The values are matched to the struct's fields by position, so a field added or moved there must
// be added or moved in each row here. A column the kind doesn't have is "" and not a null pointer,
// so it can be read as a text. Rows that stop before the last value get `percipienti` false.
constexpr tipo_documento_vendita tipi[] = {
    {td::preventivo, "PREVENTIVI CLIENTI", "stampa_preventivi", "staprev", "modalita_invio_pvt", "preventivi",
     "preventivi_clienti", "STAPREV", "preventivo", "PVTPRE"},
    {td::preventivo_nominativi, "PREVENTIVI CLIENTI", "stampa_preventivi", "staprev", "modalita_invio_pvt", "",
     "preventivi_clienti", "STAPREVNOM", "preventivo_nominativi", "PVTPRE"},
    {td::ordine, "ORDINI CLIENTI", "stampa_ordini", "staordv", "modalita_invio_ovt", "ordini", "ordini_clienti",
     "STAORDV", "ordine", "OVTORD"},
    {td::bolla, "BOLLE CLIENTI", "stampa_bolle", "", "modalita_invio_bvt", "bolle", "bolle_clienti", "STABOLV", "bolla",
     "BVTBOL"},
    {td::ddt, "DDT CLIENTI", "stampa_ddt", "staddtv", "modalita_invio_dvt", "ddt", "ddt_clienti", "STADDTV", "ddt",
     "DVTDDT"},
    {td::ddt_fornitori, "DDT CLIENTI", "stampa_ddt", "staddtv", "modalita_invio_dvt", "", "", "STADDTF",
     "ddt_fornitori", "DVTDDT"},
    {td::corrispettivo, "CORRISPETTIVI CLIENTI", "stampa_corrispettivi", "stacorv", "modalita_invio_cvt",
     "corrispettivi", "corrispettivi_clienti", "STACORV", "corrispettivo", "CVTCOR"},
    {td::fattura_accompagnatoria, "FATTURE DI VENDITA", "stampa_fatture_accompagnatorie", "stafaav",
     "modalita_invio_fvtacc", "fatture_accompagnatorie", "accompagnatorie_clienti", "STAFAAV",
     "fattura_accompagnatoria", "FVTFAA"},
    {td::fattura_immediata, "FATTURE DI VENDITA", "stampa_fatture_immediate", "stafaiv", "modalita_invio_fvtimm",
     "fatture_immediate", "immediate_clienti", "STAFAIV", "fattura_immediata", "FVTFAI", true},
    {td::fattura_differita, "FATTURE DI VENDITA", "stampa_fatture_differite", "stafadv", "modalita_invio_fvtdiff",
     "fatture_differite", "differite_clienti", "STAFADV", "fattura_differita", "FVTFAD"},
    {td::nota_credito, "FATTURE DI VENDITA", "stampa_note_credito", "stanocv", "modalita_invio_fvtnc", "note_credito",
     "note_credito_clienti", "STANOCV", "nota_credito", "FVTNOC", true},
};

} // namespace

QString tipo_documento_vendita::tabella(const char* parte) const
{
    // The family's first letter is the table prefix: a family text starting with "d" gives "dvt"
    // for the header and "dvr" for the rows.
    return famiglia_vendita(QLatin1String(tipo)).left(1) + QLatin1String(parte);
}

bool tipo_documento_vendita::preventivo() const { return tipo_documento::famiglia_preventivo(QLatin1String(tipo)); }

bool tipo_documento_vendita::fattura() const { return tipo_documento::famiglia_fattura(QLatin1String(tipo)); }

QString tipo_documento_vendita::suffisso_template_stampa(const QString& fattura_professionisti) const
{
    // For the immediate invoice "si" gives "fattura_immediata_percipienti"; another value, "SI"
    // included, leaves "fattura_immediata".
    QString s = QLatin1String(suffisso_template);
    if (percipienti && fattura_professionisti == QLatin1String("si"))
        s += QLatin1String("_percipienti");
    return s;
}

bool tipo_documento_vendita::preventivo_o_ordine() const
{
    // The family test takes in both quote kinds, the nominatives' one too.
    return preventivo() || QLatin1String(tipo) == QLatin1String("ordine");
}

bool tipo_documento_vendita::preventivo_cliente_o_ordine() const
{
    // Exact texts here, because the family test would also accept "preventivo nominativi".
    return QLatin1String(tipo) == QLatin1String("preventivo") || QLatin1String(tipo) == QLatin1String("ordine");
}

bool tipo_documento_vendita::fattura_o_nota_credito() const
{
    // The credit note is named apart from the invoice family; the containers query relies on this
    // test to leave out carried-over rows.
    return fattura() || QLatin1String(tipo) == QLatin1String("nota credito");
}

const tipo_documento_vendita* cerca_tipo_documento_vendita(const QString& tipo)
{
    // The match is exact and case-sensitive. The pointer returned is into the constant table, so
    // it stays valid and must not be freed.
    for (const tipo_documento_vendita& t : tipi)
        if (tipo == QLatin1String(t.tipo))
            return &t;
    return nullptr;
}

const tipo_documento_vendita* tipi_documento_vendita(int& quanti)
{
    // The count goes out through the parameter because the returned pointer carries no length;
    // valid indexes run from 0 to `quanti` - 1.
    quanti = int(std::size(tipi));
    return tipi;
}

QString tipo_documento_nmldoc(const QString& tipo)
{
    if (tipo == QLatin1String("preventivo"))
        return QStringLiteral("preventivo vendita");
    if (tipo == QLatin1String("preventivo nominativi"))
        return QStringLiteral("preventivo vendita nominativi");
    if (tipo == QLatin1String("ordine"))
        return QStringLiteral("ordine vendita");
    // Other kinds, an unknown or empty text included, are filed under their own text.
    return tipo;
}

QString indirizzo_documento_email_tipo(const QString& tipo)
{
    if (tipo.startsWith(QLatin1String("fattura")) || tipo == QLatin1String("nota credito"))
        return QStringLiteral("fattura vendita");
    // The prefix puts both quote kinds under one sender, while the contacts above keep them apart.
    if (tipo.startsWith(QLatin1String("preventivo")))
        return QStringLiteral("preventivo vendita");
    if (tipo == QLatin1String("ordine"))
        return QStringLiteral("ordine vendita");
    return QStringLiteral("vendita");
}
