#pragma once
// The cost of a work phase for a quantity: the supplier's price when one is
// named and has one, else the company database's phase-cost function.
#include <QDate>
#include <QString>
#include <memory>

class TARC;
class TFLSFAS;
class TMyQuery_vx;

class TCALFAS {
public:
    explicit TCALFAS(TARC& modulo);
    ~TCALFAS();
    TCALFAS(const TCALFAS&) = delete;
    TCALFAS& operator=(const TCALFAS&) = delete;

    // Rounded to 6 decimals. The function's errors (missing from the
    // company database too) reach the caller.
    double calcola_costo(const QString& frn_codice, const QString& art_codice, const QString& art_codice_finito,
                         const QString& fas_codice, const QString& mac_codice, const QDate& data_documento,
                         double quantita, double attrezzaggio, double fine_attrezzaggio);

    std::unique_ptr<TFLSFAS> flsfas;
    std::unique_ptr<TMyQuery_vx> query;
};
