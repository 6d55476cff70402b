#pragma once
// The purchase totals engine: recomputes one purchase document (quote,
// order, transport document, invoice or credit note) in the caller's
// transaction: header discounts and the four header expenses spread over
// the VAT summary, VAT per row, split-payment reversal and header totals.
// It opens no transaction and shows no message of its own.
#include <QString>
#include <memory>
#include <vector>

#include "totali_documento.h"

class TDataSet;
class TDICINT;
class TMyConnection_vx;
class TMyQuery_vx;

class TTOTACQ {
public:
    TTOTACQ();
    ~TTOTACQ();
    TTOTACQ(const TTOTACQ&) = delete;
    TTOTACQ& operator=(const TTOTACQ&) = delete;

    // A kind outside the purchase families raises before anything is written;
    // `interattivo` changes nothing: the declaration check always runs.
    void movacq_testata(TMyConnection_vx* connessione, const QString& tipo_documento, int progressivo,
                        bool interattivo);

    std::unique_ptr<TDICINT> dicint;
    std::unique_ptr<TMyQuery_vx> acq, tda, cem_esiste, acq_iva_codice, tiv, tsm, acq_iva, acq_iva_split, iva_delete;
    std::vector<record_split> tabella_split;

private:
    void prepara(TMyConnection_vx* connessione, const QString& tipo_documento, int progressivo);
    void azzera_riepilogo_iva(int progressivo);
    void apri_riepilogo_iva(int progressivo);

    // Discounts and expenses.
    double percentuale_netta(const QString& codice);
    void sconto_percentuale();
    void sconto_importo();
    void sconto_cassa();
    void spesa(int n, int progressivo);
    void spesa_intera(int n, int progressivo);
    void spesa_ripartita(int n);
    void spesa_iva_inclusa(int n);

    // VAT and totals.
    void imponibile_iva_riga();
    void azzera_testata();
    void storno_split_payment(int progressivo);
    void somma_righe_iva();

    // Analytic entries of the header expenses and discounts (ZZTOTACQ_analitica.cpp).
    void analitiche_testata();
    void analitica_acquisti(int codice, double importo_euro, double importo);

    // A row's amount after the discounts, with the four header expenses.
    static double netto(const TDataSet& riga);
    static void aggiungi(TDataSet& testata, const char* campo, double importo);
    static bool si(const QString& valore) { return valore == QLatin1String("si"); }
    static constexpr const char* spese_[] = {"importo_spese_01", "importo_spese_02", "importo_spese_03",
                                             "importo_spese_04", "importo_spese_05"};

    TMyConnection_vx* connessione_ = nullptr;
    QString testata_, riepilogo_;
    double totale_ = 0;
    bool iva_inclusa_ = false;
};
