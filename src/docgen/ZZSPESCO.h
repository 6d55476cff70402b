#pragma once
// The ledger accounts and VAT codes of a sales header's charges (extra,
// transport, stamp duty, collection, cash discount, invoice discounts,
// professionals' fund) and its withholding account and causal. Each charge
// is an article named by the company settings, read once at creation.
#include <QString>
#include <memory>

class TDataSet;
class TMyConnection;
class TMyQuery_vx;
class memo_aperture;

class tspesco {
public:
    // `p_arc_dit`: the company settings record, on its row.
    tspesco(TMyConnection* p_arcdit, const TDataSet& p_arc_dit);
    ~tspesco();
    tspesco(const tspesco&) = delete;
    tspesco& operator=(const tspesco&) = delete;

    // Completes `tabella`, which the caller keeps in edit or insert state.
    void assegna();

    TMyConnection* arcdit;
    const TDataSet& arc_dit;
    TDataSet* tabella = nullptr;
    std::unique_ptr<TMyQuery_vx> art;
    std::unique_ptr<TMyQuery_vx> cpv;
    std::unique_ptr<TMyQuery_vx> tna;
    std::unique_ptr<TMyQuery_vx> ind;
    // The account rules read once per key while `attivo` (a caller that
    // writes none meanwhile: the document import).
    std::unique_ptr<memo_aperture> memo_cpv;
    // The customer's and destination's category, kept the same way while
    // the caller writes no customer or address (forgotten when it does).
    std::unique_ptr<memo_aperture> memo_ind;

    QString tca_codice_spese_extra, tca_codice_trasporto, tca_codice_bollo, tca_codice_incasso, tca_codice_sconto_cassa,
        tca_codice_sconti_fattura, tca_codice_cassa_professionisti;
    QString tiv_codice_spese_extra, tiv_codice_spese_bollo, tiv_codice_spese_incasso, tiv_codice_cassa_professionisti,
        tiv_codice_omaggi;
    QString tcc_codice;

private:
    // The charge article's accounting category and sales VAT code; empty
    // when the setting names no article.
    void leggi_articolo(const char* impostazione, QString& tca_codice, QString* tiv_codice);
    void assegna_categoria_cliente();
    QString conto(const QString& tca_codice);
    void assegna_conti();
    void assegna_iva();
    bool cliente_estero();
};
