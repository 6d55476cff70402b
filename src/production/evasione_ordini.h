#pragma once
// The write of the batch fulfilment of production orders: for each work
// row with a produced quantity, in one transaction of its own, the
// component unloading (unless the first phase already unloaded them), the
// finished load at production cost, their job, batch and location
// postings, the progress of the order, its rows and phases, and the
// staging on the customer-order row. An error rolls back the order at hand
// and stops the run; the orders committed before it stay fulfilled.
//
// With interactive unloading the component quantities are shown to the
// user before the order's transaction opens: they come from rows read
// before it, and a modal window must not hold the locks of an open
// transaction while the user thinks. The batch window of a reservation
// runs inside, as it writes the batches of the movement row.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TMyConnection;
class TVALDSB;
class TVirtualTable;
struct riga_scarico_ordine;
struct testata_scarico_ordine;

// One order as the work table `evaordp` offers it.
struct riga_evasione_ordine {
    int progressivo = 0;
    // Still to produce, and produced now (0: nothing to record).
    double quantita = 0;
    double quantita_evasa = 0;
    QString saldo_acconto;
    bool saldo_materie_prime = false;
    bool scarti = false;
    QString tmo_codice_finiti, tma_codice_finiti, tmo_codice_materie_prime, tma_codice_materie_prime;
    bool saldo() const { return saldo_acconto == QLatin1String("saldo"); }
};

// What the batch window of a component row's reservations is given, and
// hands back in `quantita` (the part no batch covers).
struct richiesta_lotti_approntati {
    QVariantList codice;
    QString art_codice;
    int doc_progressivo_origine_nuovo = 0;
    int doc_riga_origine_nuovo = 0;
    double quantita = 0;
    QString saldo_acconto;
};

// How the order screen fulfils its order and the linked ones: with the
// switches of the screen order's type and its phase progress, the
// components' share taken on the order's residual, the costs at the
// fulfilment date, and no batch posting while a reader feeds the screen.
struct regole_ordine_a_video {
    bool interattivo = false, costo_standard = false, avanzamento_fasi = false;
    bool lettore = false;
};

class tevasione_ordini {
public:
    // On the company connection; `valdsb` costs the rows.
    tevasione_ordini(TMyConnection* connessione, TVALDSB& valdsb);
    ~tevasione_ordini();
    tevasione_ordini(const tevasione_ordini&) = delete;
    tevasione_ordini& operator=(const tevasione_ordini&) = delete;

    // The movements' registration date.
    QDate data_registrazione;
    // The interactive quantities: shows the filled `materie_prime` modally
    // (TEVAORDPINT unless replaced).
    std::function<void(TVirtualTable& materie_prime)> modifica_quantita;
    // The batch window of a reservation not taken over by itself
    // (TCARLTMEVAPP unless replaced).
    std::function<void(richiesta_lotti_approntati&)> apri_lotti_approntati;
    // After each order committed.
    std::function<void(const riga_evasione_ordine&)> ordine_evaso;

    // Every row with a produced quantity, in the order given. False when an
    // error stopped the run and the user did not want it passed on; a
    // wanted error is raised again.
    bool esegui(const std::vector<riga_evasione_ordine>& righe);

    // The component table of the interactive unloading, filled for an order.
    TVirtualTable& materie_prime();

    // Set by the order screen; the batch run keeps each order's own rules.
    std::optional<regole_ordine_a_video> a_video;
    // The order read and, with interactive unloading, its component
    // quantities asked: before the transaction opens.
    void prepara(const riga_evasione_ordine& r);
    // Inside the caller's transaction, nothing committed: the order
    // written, prepared first unless it was the last one prepared.
    void scrivi(const riga_evasione_ordine& r);

private:
    struct ordine;
    struct componente;
    struct testata;
    struct riga_movimento;

    void leggi_ordine(const riga_evasione_ordine& r, ordine& o);
    std::vector<componente> componenti(const riga_evasione_ordine& r, const ordine& o);
    double quantita_componente(const riga_evasione_ordine& r, const ordine& o, const componente& c) const;
    void chiedi_quantita(const ordine& o, std::vector<componente>& righe);
    void scarica_componenti(const riga_evasione_ordine& r, const ordine& o, std::vector<componente>& righe, testata& t,
                            double& costo);
    double costo_gia_scaricato(const riga_evasione_ordine& r, const ordine& o) const;
    void carica_finito(const riga_evasione_ordine& r, const ordine& o, double costo, int componenti);
    void aggiorna_ordine(const riga_evasione_ordine& r, const ordine& o, int movimento_finito);
    void approntamento_cliente(const riga_evasione_ordine& r, const ordine& o);

    void scrivi_testata(const ordine& o, testata& t, int progressivo_componenti);
    void scrivi_riga(const testata& t, const riga_movimento& m);
    testata_scarico_ordine testata_postazioni(const testata& t) const;
    static riga_scarico_ordine riga_postazioni(const testata& t, const riga_movimento& m);
    void commessa(const testata& t, const riga_movimento& m);
    void ubicazioni(const testata& t, const riga_movimento& m);
    void lotti_componente(const riga_evasione_ordine& r, const ordine& o, const testata& t, const riga_movimento& m,
                          const componente& c);
    void lotti_finito(const ordine& o, const testata& t, const riga_movimento& m);
    void crea_lotti(const testata& t, const riga_movimento& m, double quantita, bool riga_nuova);

    QDate data_costo(const ordine& o) const;
    bool interattivo_a_video(const ordine& o) const;

    TMyConnection* connessione_;
    TVALDSB& valdsb_;
    std::unique_ptr<ordine> preparato_;
    std::vector<componente> scelti_;
    std::unique_ptr<TVirtualTable> materie_prime_;
    bool inserisci_ = false;
};
