#pragma once
// What every applying routine of the selection criteria shares: the length
// of the query's text saved before a fragment is written, the extra filters
// of five archives, and the readable copy of what was appended. One copy of
// each for the whole program, serving one selection run at a time; the
// unit's finalisation empties the extra filters.
#include <QString>
#include <QtGlobal>
#include <functional>

class TMyQuery;

extern quint16 lunghezza_testo_selezione;
extern QString filtro_extra_articoli, filtro_extra_clienti, filtro_extra_nominativi, filtro_extra_fornitori,
    filtro_extra_agenti;

// The readable copy of what follows the first `posizione` characters of the
// text: trimmed, without its first word (the and or where of the first
// clause), its lines joined without a separator.
void testo_dopo_posizione(const QString& testo, int posizione, QString& risultato);

// One applying run: the text's length saved (a text over 65,535 characters
// is refused before anything is written), the fragment written by `scrivi`,
// the extra filter added as a line of its own when it is not empty, and the
// readable copy of what was appended left in `copia`.
void applica_frammento(TMyQuery* query, const std::function<void()>& scrivi, const QString& filtro_extra,
                       QString& copia);

void inizializza_applicazione_selezione();
void finalizza_applicazione_selezione();
