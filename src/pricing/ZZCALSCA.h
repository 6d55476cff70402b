#pragma once
// The due-date calculator: a document's instalments (due date, amount in the
// document and in the accounting currency, payment type) from its payment
// terms, the party's excluded months and the document's own payment rows.
// It reads only; the result is the caller's array.
#include <QDate>
#include <QSet>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class TMyConnection_vx;
class TMyQuery_vx;

// One instalment.
struct scadenze {
    QDate data_scadenza;
    double importo_scadenza = 0;
    double importo_scadenza_euro = 0;
    QString tipo_pagamento;
};

class TCALSCA {
public:
    // On `connessione`, or on the company connection when it is null.
    explicit TCALSCA(TMyConnection_vx* connessione = nullptr);
    ~TCALSCA();
    TCALSCA(const TCALSCA&) = delete;
    TCALSCA& operator=(const TCALSCA&) = delete;

    // `cfg_tipo` "C" or "F" with `cfg_codice`; `importo_euro` and
    // `imposta_euro` may be 0 in the accounting currency. The array is sized
    // to `numero_rate`; `pagamento_personalizzato` (open, or null) replaces
    // the plan of the terms when it has rows.
    void calsca(const QString& cfg_tipo, const QString& cfg_codice, const QString& tva_codice,
                const QString& tpa_codice, double importo, double importo_euro, double imposta, double imposta_euro,
                const QDate& data_documento, std::vector<scadenze>& tabella_scadenze_calsca,
                TMyQuery_vx* pagamento_personalizzato);

    // While on, the terms stay read from one call to the next of the same
    // code, and a party without excluded months is not read again: for a
    // run over many documents whose tables do not change meanwhile. Off
    // forgets both.
    void ricorda_letture(bool attivo);

    static constexpr int kSlot = 8;

    bool giorno_fisso_usato = false;
    int mese_01 = 0, giorno_01 = 0, primo_giorno_01 = 0;
    int mese_02 = 0, giorno_02 = 0, primo_giorno_02 = 0;
    int numero_rate = 0;
    int giorno_fisso = 0;
    QString slittamento;
    QString iva_anticipata;
    QString tipo_rate;
    QString tts_codice_fisse;
    QString fine_mese_fisse;
    std::array<QString, kSlot> tts_codice_variabili;
    std::array<QString, kSlot> fine_mese_variabili;
    std::array<QString, kSlot> detrarre_variabili;
    QString mesi_esclusi;
    std::array<int, kSlot> giorni_variabili{};
    int giorni_prima_rata_fisse = 0;
    int giorni_rate_fisse = 0;
    std::array<double, kSlot> percentuale_variabili{};
    std::array<double, kSlot> importo_variabili{};
    std::array<double, kSlot> importo_variabili_euro{};
    std::array<QDate, kSlot> data_variabili;

    std::unique_ptr<TMyQuery_vx> tpa;
    std::unique_ptr<TMyQuery_vx> cfg;

private:
    void leggi_mesi_esclusi(const TMyQuery_vx& origine);
    void leggi_parte(const QString& cfg_tipo, const QString& cfg_codice);
    void leggi_piano_termini();
    void leggi_piano_personalizzato(TMyQuery_vx& righe, double importo);
    void calcola_importi(const QString& tva_codice, double importo, double importo_euro, double imposta,
                         double imposta_euro, std::vector<scadenze>& rate) const;
    void calcola_date(const QDate& data_documento, std::vector<scadenze>& rate);
    void applica_giorno_fisso(std::vector<scadenze>& rate) const;
    void applica_mesi_esclusi(std::vector<scadenze>& rate) const;
    void sposta_festivi(std::vector<scadenze>& rate) const;
    bool fine_mese_della_rata(int indice) const;
    bool esce_da_mese(QDate& data, int mese, int primo_giorno, int giorno) const;

    QDate aggiungi_giorni(const QDate& data, int giorni) const;
    QDate porta_a_fine_mese(const QDate& data);

    QString giorno_feriale_;
    QString giorni_calendario_;
    bool ricorda_ = false;
    QSet<QString> parti_senza_mesi_esclusi_;
};
