#pragma once
// The shortage of an article in a deposit: how much of a requested quantity
// the deposit cannot cover from its stock less its minimum, less what is
// committed to sales and production, plus what is ordered from suppliers
// and in production. Which terms count is fixed at creation; the query is
// assembled once and each call only rebinds and reruns it.
#include <QDate>
#include <QString>
#include <memory>

class TARC;
class TMyQuery_vx;

class TFABDIN {
public:
    TFABDIN(TARC& modulo, bool esistenza, bool scorta_minima, bool scorta_massima, bool impegnato, bool ordinato);
    ~TFABDIN();
    TFABDIN(const TFABDIN&) = delete;
    TFABDIN& operator=(const TFABDIN&) = delete;

    // `id_ovr` and `id_opr` are left out of the committed quantities; an
    // invalid date limits nothing. Never negative.
    double fabbisogno(const QString& art_codice, const QString& tma_codice, double quantita, int id_ovr, int id_opr,
                      QDate data_acquisti, QDate data_vendite, QDate data_produzione);

    std::unique_ptr<TMyQuery_vx> query;
    bool f_scorta_massima = false;

private:
    TARC& modulo_;
};
