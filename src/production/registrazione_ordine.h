#pragma once
// What a production order's post carries further, for the order screen: an
// existing order's changed supplier, deposit and quantity carried to its
// rows and sub-orders, a new order's variant, cycle and explosion, the
// finished batch's record; a stored row's sub-order, origin configuration
// and prepared batches. It keeps the header's and the row's values as they
// were read, for the comparisons, and writes on the company database.
#include <QString>
#include <QtGlobal>

class TGESORDP;

class tregistrazione_ordine {
public:
    explicit tregistrazione_ordine(TGESORDP& ordine);
    Q_DISABLE_COPY(tregistrazione_ordine)

    // The origin of a sub-order made from a semi-finished row.
    static const QString origine_sottordine;

    // The stored order's values kept, or forgotten for a new one.
    void ricorda_testata();
    void dimentica_testata();
    // The stored row's values kept, or forgotten for a new one.
    void ricorda_riga();
    void dimentica_riga();

    // A new order's variant, cycle, explosion and return.
    void completa_ordine_nuovo();
    // An existing order's changed supplier, deposit and quantity.
    void conseguenze_modifiche_ordine();
    // The batch of the finished article recorded in `lot`, open.
    void registra_lotto_finito();
    // A stored row's sub-order, origin configuration and prepared batches.
    void riga_registrata();
    // The rows of order `progressivo` (riga 0) or of the first open
    // sub-order of its row `riga` times `rapporto`, down the sub-orders.
    void modifica_quantita(int progressivo, int riga, double rapporto);
    // The variant of the finished article asked for, when the company uses
    // them and none was chosen.
    void scegli_variante();
    // While the explosion creates rows: the sub-order of a semi-finished row.
    void crea_ordine_semilavorato(const QString& semilavorato, const QString& top_codice, int riga, double quantita,
                                  const QString& note, const QString& articolo);

private:
    TGESORDP& f;
    // The header's and the row's values as read from the database.
    QString vecchio_frn_codice, vecchio_tma_codice_materie_prime;
    double vecchio_quantita_finiti = 0;
    QString vecchio_art_codice_materie_prime, vecchio_tma_codice;
    double vecchio_quantita_materie_prime = 0;

    void cancella_righe_non_fiscali();
    void riallinea_deposito_righe();
    void riproporziona_quantita();
    void aggiorna_configurazione_origine();
    void allinea_lotti_approntati();
    void modifica_quantita_righe(int ordine, double rapporto);
};
