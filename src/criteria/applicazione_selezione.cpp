/*
 * Appends a selection fragment to a query and keeps a readable copy of just what was added. The
 * copy is cut from the full text by length: applica_frammento saves the length first, lets the
 * callback and the extra filter append, then takes what lies beyond it.
 */
#include "applicazione_selezione.h"

#include "Exception.h"
#include "TMyQuery.h"

quint16 lunghezza_testo_selezione = 0;
QString filtro_extra_articoli, filtro_extra_clienti, filtro_extra_nominativi, filtro_extra_fornitori,
    filtro_extra_agenti;

namespace {

// The saved length is a 16-bit number.
constexpr int applicazione_lunghezza_massima = 65535;

bool applicazione_da_togliere(QChar c) { return c.unicode() <= 32; }

} // namespace

void testo_dopo_posizione(const QString& testo, int posizione, QString& risultato)
{
    const QString resto = testo.mid(posizione);
    qsizetype inizio = 0;
    qsizetype fine = resto.size();
    while (inizio < fine && applicazione_da_togliere(resto.at(inizio)))
        ++inizio;
    while (fine > inizio && applicazione_da_togliere(resto.at(fine - 1)))
        --fine;
    QString copia = resto.mid(inizio, fine - inizio);
    // "and x = 1" becomes "x = 1"; a fragment without a space is kept whole.
    const qsizetype spazio = copia.indexOf(u' ');
    if (spazio >= 0)
        copia.remove(0, spazio + 1);
    copia.remove(u'\r').remove(u'\n');
    risultato = copia;
}

void applica_frammento(TMyQuery* query, const std::function<void()>& scrivi, const QString& filtro_extra,
                       QString& copia)
{
    // Checked before narrowing: 65,536 would wrap to 0 in 16 bits, and the copy would then take in
    // the whole query.
    const qsizetype lunghezza = query->SQL().Text().size();
    if (lunghezza > applicazione_lunghezza_massima)
        throw vcl::Exception(QStringLiteral("il testo della query supera i %1 caratteri: la selezione non può "
                                            "essere applicata")
                                 .arg(applicazione_lunghezza_massima));
    lunghezza_testo_selezione = quint16(lunghezza);
    // The callback must append at the end, since text inserted earlier would shift the saved
    // position.
    scrivi();
    if (!filtro_extra.isEmpty())
        query->SQL().Add(filtro_extra);
    testo_dopo_posizione(query->SQL().Text(), lunghezza_testo_selezione, copia);
}

void inizializza_applicazione_selezione() {}

void finalizza_applicazione_selezione()
{
    for (QString* filtro : {&filtro_extra_articoli, &filtro_extra_clienti, &filtro_extra_nominativi,
                            &filtro_extra_fornitori, &filtro_extra_agenti})
        filtro->clear();
}
