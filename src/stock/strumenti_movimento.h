#pragma once
// The side tools of the stock movement screen, run from its buttons: an
// accessory cost spread over the rows, the supplier's own article code, the
// rows loaded from the barcode reader, the labels, a non-conformity of the
// row, the document's picture, the article's programs, the automatic
// warehouse and the goods-receipt print. The screen owns it and keeps the
// buttons; the tools read and write the screen's published records.
#include <QString>
#include <QtGlobal>

class TGESMOV;
class tacquisizione_lettore;

class tstrumenti_movimento {
public:
    explicit tstrumenti_movimento(TGESMOV& schermata);
    Q_DISABLE_COPY(tstrumenti_movimento)

    // F8: an accessory cost spread over the rows by their amounts.
    void spese_accessorie();
    // F3: the supplier's own code and description of the row's article.
    void codice_articolo_fornitore();
    // F4: rows loaded from the barcode reader with their lots and locations.
    void lettore();
    // The labels of the current row or of all rows, as the user chooses.
    void etichette();
    // The labels of the row `riga` or (0) of every row, printed by the label
    // program; without it nothing happens.
    void stampa_etichette(int riga);
    void non_conformita();
    // The picture linked to the document: linked in GESARD, or shown by the
    // desktop's opener (only a picture file, never a program).
    void assegna_immagine();
    void visualizza_immagine();
    // "cruscotto articolo" (CRUART) or "scheda articolo" (SCHART) of the
    // row's article.
    void programma_articolo(const QString& programma);
    // The document handed to the automatic warehouse.
    void modula();
    // The goods-receipt print of the movement.
    void stampa_carico();

private:
    struct ripartizione;
    TGESMOV& schermata_;

    // The cost's total over the goods of the document, false for none.
    bool totale_spese(const QString& tipo_spese, double importo_spese, ripartizione& r);
    void righe_spese(ripartizione& r);
    bool apri_riga(int riga);
    // Each row its share; what rounding left goes to the last row.
    void distribuisci_spese(const ripartizione& r);
    // The reads appended as rows after the document's highest row number;
    // a row number past the 16 bits of the reader's rows stops the loading.
    void carica_righe_lettore(const tacquisizione_lettore& letture, bool con_prezzi, bool con_lotti);
    void riga_letta(const tacquisizione_lettore& letture, int indice, int riga, bool con_prezzi, bool con_lotti);
    // The user's label rows of the work table, for the row `riga` or (0)
    // for every row of the document.
    void prepara_etichette(int riga);
    // The document's picture link (ard), false when there is none.
    bool immagine_documento(int& progressivo, QString& pathname);
};
