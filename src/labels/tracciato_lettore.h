#pragma once
// Where the fields of a barcode reader's line stand, as a reader definition
// (table las) says: a fixed line holds each field from its 1-based start
// column over its length; a separated line holds it in the element its column
// numbers. Also the names of the files made from and kept after a reading.
#include <QString>
#include <array>

class QDateTime;
class TDataSet;

// The thirteen fields in the order the conversions handle them.
enum campo_lettore {
    campo_codice_articolo,
    campo_quantita,
    campo_prezzo,
    campo_codice_lotto,
    campo_giorno_scadenza,
    campo_mese_scadenza,
    campo_anno_scadenza,
    campo_progressivo_evasione,
    campo_riga_evasione,
    campo_tipo_evasione,
    campo_descrizione1,
    campo_descrizione2,
    campo_ubicazione,
    numero_campi_lettore
};

// The column name of a field ("codice_articolo", ...).
QString nome_campo_lettore(int campo);

struct posizione_campo_lettore {
    int inizio = 0;
    int lunghezza = 0;
    int colonna = 0;
};

struct tracciato_lettore {
    QString separatore;
    std::array<posizione_campo_lettore, numero_campi_lettore> campi{};

    // The layout of the current row of a las dataset.
    static tracciato_lettore da_definizione(TDataSet* las);

    bool separato() const { return !separatore.isEmpty(); }
    // The width of the fixed line made from a separated one: the greatest
    // start (in the order article code, the descriptions, then the others)
    // plus that field's length.
    int larghezza() const;
    // A separated line as the fixed line: each placed field's element
    // written from its start, cut to its length.
    QString riga_fissa(const QString& riga_separata) const;
    // A field of a fixed line, trimmed; empty for a field of length 0.
    QString campo(const QString& riga_fissa, int campo) const;
    // The greatest column a field is read from (0 when none).
    int colonna_massima() const;
};

// The n-th (from 1) element of `testo` split by `separatore`, trimmed; empty
// beyond the last.
QString elemento_separato(const QString& testo, const QString& separatore, int n);

// The text file a sheet is converted to: the name's own extension (not a
// dot of a folder) replaced by ".txt".
QString nome_file_convertito(const QString& file);
// The name a kept reader file gets: "_letto_", the user and the moment
// "yyyy_mm_dd_hh_nn_ss" before the name's own extension.
QString nome_file_conservato(const QString& file, const QString& utente, const QDateTime& quando);
