#pragma once
// A supplier's unit price of a work phase for an article: the phase's
// quantity break, else its phase price, else the condition's own price.
#include <QDate>
#include <QString>
#include <memory>

class TARC;
class TMyQuery_vx;

class TFLSFAS {
public:
    // The query on the data module's company connection.
    explicit TFLSFAS(TARC& modulo);
    ~TFLSFAS();
    TFLSFAS(const TFLSFAS&) = delete;
    TFLSFAS& operator=(const TFLSFAS&) = delete;

    // `art_codice_finito` is read in place of `art_codice` when the company
    // setting utilizza_listino_finito is "si"; 0 when the supplier has no price.
    double assegna_prezzo(const QString& frn_codice, const QString& art_codice, const QString& art_codice_finito,
                          const QString& fas_codice, const QDate& data, double quantita);

    std::unique_ptr<TMyQuery_vx> fls;

private:
    bool apri(const QString& frn_codice, const QString& art_codice, const QString& fas_codice, const QDate& data,
              double quantita);
    TARC& modulo_;
};
