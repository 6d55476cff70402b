#pragma once
// The statement of the last-prices window: one part per document family of
// the mode's choice joined by "union all", then the date, order and limit.
// Every value the user or the caller gives travels as a bound parameter
// (:art_codice, :cfg_codice, :dalla_data and the caller's own row).
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// What the window's fields and boxes say.
struct scelte_ultimi_prezzi {
    // "vendite", "acquisti" or "articoli".
    QString tipo_modulo;
    // One of scelte_tipo_documento(tipo_modulo).
    QString scelta;
    // The article's code is an existing article: the query names it.
    bool esiste_articolo = false;
    QString art_codice;
    QString cfg_codice;
    // "tutti": every party, not only cfg_codice.
    bool tutti_cli_for = false;
    // "includi costi": purchase invoices add their expense share.
    bool spese = true;
    // "importi in euro".
    bool converti_euro = true;
    // "tutti i record": no limit of 20.
    bool tutti_record = false;
    // Null: no start date.
    QDate dalla_data;
    // The caller's own row, left out.
    QString tipo_documento;
    double progressivo = 0;
    int riga = 0;
    // The result column to sort by, 1 to 16.
    int ordinamento = 1;
};

struct query_ultimi_prezzi {
    // Empty when the mode or the choice lists nothing.
    QString testo;
    QList<QPair<QString, QVariant>> parametri;
};

// The choices of the document kind list, in order; empty for another mode.
QStringList scelte_tipo_documento(const QString& tipo_modulo);
// The first choice for the caller's own document kind.
QString scelta_iniziale(const QString& tipo_modulo, const QString& tipo_documento);
query_ultimi_prezzi costruisci_query_ultimi_prezzi(const scelte_ultimi_prezzi& s);
// The program that keeps a row's document; empty when none does.
QString programma_documento(const QString& tipo_modulo, const QString& tipo_documento_riga);
