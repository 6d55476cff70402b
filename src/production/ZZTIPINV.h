#pragma once
// Which valuation kind applies to an article for a purpose: the fiscal or
// the management inventory (the article's own, else its inventory type's),
// or production (the company's setting, whatever the article).
#include <QString>
#include <memory>

class TARC;
class TMyQuery_vx;

class TTIPINV {
public:
    explicit TTIPINV(TARC& modulo);
    ~TTIPINV();
    TTIPINV(const TTIPINV&) = delete;
    TTIPINV& operator=(const TTIPINV&) = delete;

    // `tipo` "fiscale", "gestionale" or "produzione"; any other warns and
    // gives an empty kind, as does an article whose type is missing.
    QString tipo_inventario(const QString& tipo, const QString& art_codice);

    std::unique_ptr<TMyQuery_vx> query;

private:
    TARC& modulo_;
};
