#pragma once
// The procedure library's price-list update from a purchase row: the
// article's supplier list, a purchase list or its standard cost take the
// row's price, and from the new cost the sales lists that update themselves
// take their marked-up, rounded prices.
#include <QDate>
#include <QString>
#include <QVariant>

// The inputs in the routine's order; the two outputs among them.
struct dati_listini_documento {
    // The supplier of the document.
    QString frn_codice;
    QString art_codice;
    // The row's discount chain.
    QString tsm_codice;
    // "no": the sales prices start from the cost net of the row's discounts.
    QString usa_prezzo_lordo_listini_vendita;
    // "si": the sales lists follow a supplier or purchase list written.
    QString aggiorna_listini_vendita;
    // "listino fornitori", "listino acquisti", "costo standard", or
    // "nessuno" (the user chooses in TCRELISF); any other text updates nothing.
    QString aggiorna_listini_acquisti;
    // The purchase list proposed or used (also the currency and VAT
    // inclusion the sales lists start from).
    QString tla_codice;
    // The validity start of the new prices.
    QDate data_listino;
    // Out: the key of the supplier list row [supplier, article, date] or of
    // the purchase list row [article, list, date] written.
    QVariant codice_archivio;
    // Out: "fls", "lsa", "standard", or unchanged when nothing is chosen.
    QString tipo_aggiornamento;
    // The standard cost, and the base of the sales prices.
    double costo = 0;
    // The price the supplier or purchase list takes.
    double prezzo = 0;
    // The row's article discount chain.
    QString tsm_codice_art;
};

// True when a supplier or purchase list row was inserted or changed. An
// overwrite of a row of the same day refused by the user writes nothing; a
// sales list without markup table is priced by hand in its program (GESLSV,
// modal). Database errors reach the caller; no transaction of its own.
bool aggiorna_listini_documento(dati_listini_documento& dati);
