#pragma once
// The sales lists driven by another list: whenever an article's row of a
// driving list is written, the matching row of every linked list follows it
// (same period and discount code, the price carried through both lists' VAT
// inclusion, their currencies and the link's markup bands).
#include <memory>

class QDate;
class TMyQuery_vx;

class TLSVCOL {
public:
    // The queries on the data module's company connection.
    TLSVCOL();
    ~TLSVCOL();
    TLSVCOL(const TLSVCOL&) = delete;
    TLSVCOL& operator=(const TLSVCOL&) = delete;

    // Writes the linked rows of the driving row `tabella` stands on.
    void crea_listini_collegati(TMyQuery_vx& tabella);
    // Deletes them, re-chaining the linked lists' periods.
    void cancella_listini_collegati(TMyQuery_vx& tabella);

    std::unique_ptr<TMyQuery_vx> tlv, lsv, tlvcol, tiv;

private:
    // The driving list and its links; false when it has none.
    bool leggi_collegamenti(const TMyQuery_vx& tabella);
    bool trova_riga_collegata(const TMyQuery_vx& tabella);
    // A driving price as the current link's list carries it.
    double prezzo_collegato(double prezzo, double aliquota, const QDate& inizio) const;
};
