#pragma once
// What the sales and purchase totals engines share: statements written once
// for every document family, the rounding residue of a spread amount, the
// VAT-summary row of one code and kind, the split-payment record and the
// amounts in the accounting currency.
#include <QString>
#include <functional>
#include <span>
#include <vector>

class TDataSet;
class TMyQuery_vx;

// Split-payment VAT of one VAT-summary row and the code that reverses it.
struct record_split {
    QString tiv_codice_pa;
    double totale_iva_pa = 0;
};

// A copy of `modello` with "x1x1", "x2x2" and "x3x3" replaced by the tables;
// the stored template is never changed, so one engine serves every family.
QString risolvi_modello(const QString& modello, const QString& x1, const QString& x2 = {}, const QString& x3 = {});

// A VAT-summary row takes residues when it is "normale" or a gift.
bool riga_riceve_residuo(const QString& tipo_movimento);

// When the rounded `calcolato` and `assegnato` differ, the first row that
// takes residues gets the difference added to `colonna` and is posted;
// `residuo_assegnato` tells whether the residue was placed.
void assegna_residuo(TDataSet& iva, const QString& colonna, double calcolato, double assegnato,
                     bool& residuo_assegnato);

// Puts `iva` on the row of the document with that VAT code and kind,
// appending it with those three columns when it is missing; false when the
// appended row is still not among the statement's rows (a code the
// statement's join leaves out).
bool trova_o_aggiungi_riga_iva(TDataSet& iva, int progressivo, const QString& tiv_codice,
                               const QString& tipo_movimento);

// The amount in the accounting currency, rounded; a rate of 0 counts as 1.
double importo_in_euro(double importo, double cambio);

// Writes the row's taxable amount and VAT of `importo` at `percentuale`,
// taking the VAT out of it when prices include VAT, and posts the row.
void scrivi_imponibile_iva(TDataSet& iva, double importo, double percentuale, bool iva_inclusa);

// The current VAT-summary row has every one of `importi` at 0.
bool riga_iva_vuota(const TDataSet& iva, std::span<const char* const> importi);
// Deletes the VAT-summary rows whose `importi` are all 0, walking `iva`
// from its first row; the document's last row is kept even when empty.
void elimina_righe_iva_vuote(TMyQuery_vx& iva, std::span<const char* const> importi);

// Moves each entry's split-payment VAT, negative, onto the "normale" row of
// its reversal code (`storno_ditta` when the entry has none).
void storna_iva_split(TDataSet& iva, int progressivo, const std::vector<record_split>& tabella,
                      const QString& storno_ditta);

// A VAT-summary row's goods amount after the three header discounts.
double netto_riga_iva(const TDataSet& iva);

// Which rows of a spread take a share, and which of those get one computed.
using filtro_riga_iva = std::function<bool(const TDataSet&)>;

// Spreads `importo` into `colonna` of the rows `idonea` takes, in the order
// `iva` returns them: each row that `calcolata` takes gets the rounded
// net x importo / base when base is not 0, and the column of every taken
// row counts as placed. A rounding residue goes to the first taken row, or,
// with none and `residuo_sull_ultima`, to the last row of `iva`; so the
// taken rows add up to `importo` even on a base of 0. The placed total.
double ripartisci_spesa(TDataSet& iva, const QString& colonna, double importo, double base,
                        const filtro_riga_iva& idonea, const filtro_riga_iva& calcolata, bool residuo_sull_ultima,
                        bool& residuo_assegnato);
