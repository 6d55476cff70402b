#pragma once
// A production order's explosion, for the order screen: a new order's bill
// of materials expanded through the user's work table "gesordp" into
// component rows, phantom levels giving their components and their cycles,
// the semi-finished rows kept in "gesordp_semilavorati" for their
// sub-orders, and an article's cycle written as the order's phases. It reads
// the order from the screen's header and writes its rows on the company
// database.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <vector>

class QVariant;
class TGESORDP;
class TMyTable;

class tesplosione_ordine {
public:
    explicit tesplosione_ordine(TGESORDP& ordine);
    ~tesplosione_ordine();
    Q_DISABLE_COPY(tesplosione_ordine)

    // The user's semi-finished work table emptied and opened.
    void apri_semilavorati();
    // The order's bill of materials into component rows by its explosion kind.
    void esplodi_distinta();
    // The cycle of `articolo` written as the order's phases; `accoda` appends
    // after the phases already there.
    void genera_ciclo(const QString& articolo, bool accoda);
    // The work table "gesordp", open only while an explosion runs.
    const TMyTable* tabella_lavoro() const { return gesordp.get(); }

private:
    struct stato;
    struct linea_distinta {
        int id, sequenza;
        QString figlio, formula, descrizione;
        double quantita, prezzo;
    };

    TGESORDP& f;
    std::unique_ptr<TMyTable> gesordp, gesordp_semilavorati;
    // The explosion running, none outside esplodi_distinta.
    stato* in_corso = nullptr;

    // A phantom level of `quantita` pieces into the work table, then its cycle.
    void esplodi_livello_distinta(const QString& articolo, double quantita);
    // The first work row to expand expanded and deleted; false for none.
    bool espandi_prima_riga(stato& e);
    void registra_semilavorato(stato& e, const QString& articolo);
    void espandi_riga(stato& e, const QString& articolo, double quantita, const QStringList& antenati);
    // The work row of the component (any sequence when `sequenza` is null),
    // appended with quantity 0 when missing; left in edit or insert.
    void riga_lavoro(stato& e, const QString& articolo, const QVariant& sequenza, const QStringList& antenati);
    bool trova_riga_lavoro(stato& e, const QString& articolo, const QVariant& sequenza);
    void salva_riga_lavoro(stato& e);
    void cancella_riga_lavoro(stato& e);
    // The line's values left out of a phantom's row.
    void scarta_valori_linea(stato& e);
    // The lines of `padre` valid at the order's date, by sequence.
    std::vector<linea_distinta> linee_distinta(stato& e, const QString& padre);
    void valori_linea(stato& e, const linea_distinta& linea, const QString& articolo, double quantita);
    // A component that is its own ancestor refused.
    static void controlla_antenati(const QStringList& antenati, const QString& componente);
    // The equivalent chosen in TVISEQU for a new work row's component.
    QString equivalente_scelto(stato& e, const QString& componente, int sequenza);
    static double moltiplicatore_formula(const stato& e, const QString& formula);
    // A row with a quantity, fiscal when the order has a supplier.
    bool riga_da_scrivere(stato& e);
    // The order's deposit, the bill line's, then the supplier's.
    QString deposito_riga_esplosa(stato& e, const QString& articolo);
    // A zero conversion coefficient under a division refused.
    void controlla_righe_esplose(stato& e);
    void scrivi_righe_esplose(stato& e);
    void scrivi_riga_esplosa(stato& e, int riga);
    // A cycle quantity of 0 under a divisor refused before any phase is written.
    static void controlla_ciclo(const QString& articolo);
};
