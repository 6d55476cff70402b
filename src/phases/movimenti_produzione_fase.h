#pragma once
// The stock side of a production order's first in-house phase completed on
// the shop floor: one stock movement unloading every component row still
// to unload, with each row's job, batch and location postings, the
// component rows marked unloaded; and its reversal when that phase is
// reversed. Every statement runs on the connection given, and none opens a
// transaction: the shop-floor commit and the phase reversal own one.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "scarico_ordine_produzione.h"

class TMyConnection;
class TVALDSB;

// What the batch dialog of a partial unloading (TCARLTMEVAPP) is given for
// one component row with prepared batches, and gives back.
struct lotti_approntati_riga {
    // ("ordine produzione", order, component row, 0).
    QVariantList codice;
    QString art_codice;
    // The stock movement row that receives the batches.
    QString documento_origine_nuovo;
    int doc_progressivo_origine_nuovo = 0;
    int doc_riga_origine_nuovo = 0;
    // In the movement row's quantity; out the part no batch covers.
    double quantita = 0;
    QString saldo_acconto;
};

// The dialog made by its registered name "TCARLTMEVAPP", its fields set and
// read as published properties; false, and nothing done, while no class is
// registered under that name.
bool apri_lotti_approntati_registrati(lotti_approntati_riga& richiesta);

class tmovimenti_produzione_fase {
public:
    explicit tmovimenti_produzione_fase(TMyConnection* connessione);
    ~tmovimenti_produzione_fase();
    tmovimenti_produzione_fase(const tmovimenti_produzione_fase&) = delete;
    tmovimenti_produzione_fase& operator=(const tmovimenti_produzione_fase&) = delete;

    // ---- What the phase progress screen holds ----
    // The production order.
    int progressivo = 0;
    // Produced and scrapped by the completing report, and the order's
    // quantity: together they tell a final ("saldo") from a partial one.
    double v_prodotta = 0;
    double v_scarti = 0;
    double quantita_finito = 0;

    // The batch dialog of a partial unloading; true when it ran.
    std::function<bool(lotti_approntati_riga&)> apri_lotti_approntati = apri_lotti_approntati_registrati;

    // The header written and the movement type read with it; a movement row.
    using testata = testata_scarico_ordine;
    using riga = riga_scarico_ordine;

    // True: unloads the order's components; false: takes the unloading back.
    void movimenti_produzione_fase(bool carica);
    // The postings of one movement row.
    void movimento_commessa_fase(const testata& t, const riga& r);
    void movimenti_lotti_fase(const testata& t, const riga& r);
    void movimenti_ubicazioni_fase(const testata& t, const riga& r);

private:
    struct riga_componente;
    // A batch prepared for a component row.
    struct lotto_approntato {
        int progressivo = 0;
        double quantita = 0;
    };
    void scarica();
    void storna();
    void scrivi_riga(const testata& t, riga& r, const riga_componente& c);
    void lotti_riga(const testata& t, const riga& r, const riga_componente& c);
    std::vector<lotto_approntato> lotti_approntati(int riga_ordine) const;
    void lotti_saldo(const testata& t, const riga& r, const riga_componente& c,
                     const std::vector<lotto_approntato>& lotti);
    void lotti_acconto(const testata& t, const riga& r, const riga_componente& c);
    void sposta_lotto(const testata& t, const riga& r, const riga_componente& c, int lotto, double quantita);
    void storna_movimento(int movimento);
    void storna_lotto(int lotto, double quantita, int opr_progressivo, int opr_riga);

    TMyConnection* connessione_;
    std::unique_ptr<TVALDSB> valdsb_;
};
