#pragma once
// The working state of a stock movement's rows: the row as it was stored,
// which the storing, the deleting and the postings that follow a row compare
// against; a barcode typed in the grid, turned into a row of its article or
// added to the article's row; the rows' own writes and lookups. The screen
// owns it and its row handlers call it.
#include <QChar>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <optional>

class TGESMOV;
class TMyQuery_vx;
class trzedit_vx;

class trighe_movimento {
public:
    // `campo_barcode`: the screen's hidden field where a read code is checked.
    trighe_movimento(TGESMOV& schermata, trzedit_vx& campo_barcode);
    ~trighe_movimento();
    Q_DISABLE_COPY(trighe_movimento)

    // The row as it was stored, empty and 0 on a new row.
    struct riga_memorizzata {
        QString art_codice, tsm_codice, tsm_codice_art, tipo_movimento, tma_codice, cms_codice, tipologia;
        double quantita = 0, prezzo = 0, importo = 0, importo_euro = 0, spese = 0, spese_euro = 0;
    };
    const riga_memorizzata& memorizzata() const { return memorizzata_; }
    // The screen's current row taken as stored, or (a new row) nothing stored.
    void memorizza();
    void azzera();

    // Written when the row can be put into edit state.
    bool scrivi(const char* campo, const QVariant& valore) const;
    // The supplier whose own codes an article field accepts: the
    // counterpart's code for a supplier, else none.
    QString fornitore_codici() const;

    // A barcode typed in the grid, from its first character; false when it
    // added or increased nothing and the key goes on to the grid.
    bool leggi_barcode(QChar primo);
    // The readings of the barcode just typed, given back to the session once
    // the article's own check has read the plain code.
    void restituisci_barcode();
    // The quantity the barcode or the weighed article carries, 0 when none.
    double quantita_barcode() const;
    // An article already in another row of the document, told when the
    // causal asks for it.
    void avvisa_articolo_doppio(const QString& articolo) const;

private:
    struct risultati_barcode {
        bool trovato = false;
        double quantita = 0;
        bool somma = false;
        double peso = 0;
    };
    TGESMOV& schermata_;
    trzedit_vx& campo_barcode_;
    std::unique_ptr<TMyQuery_vx> art_doppi_, articolo_barcode_;
    riga_memorizzata memorizzata_;
    std::optional<risultati_barcode> barcode_letto_;

    // The code typed in the reading dialog, empty when given up.
    QString codice_letto(QChar primo) const;
    // The article of a read code, by its own check or else the article lookup.
    std::optional<QString> articolo_letto(const QString& codice);
    bool articolo_barcode_trovato() const;
    // With barcodes summed, the article's row of the document takes the
    // reading's quantity and is stored; false when it has no such row.
    bool somma_a_riga(const QString& articolo);
    // A new row of the article, gone through as if its code were typed.
    void nuova_riga(const QString& articolo);
};
