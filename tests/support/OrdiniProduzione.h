#pragma once
// Builders of the production side of a company database for tests: order
// types, articles with their bill of materials (levels, phantoms, variants,
// formulas, validity dates), phase codes and cycles, deposits (owned,
// foreign, a subcontractor's, one that production ignores), stock, lots
// through the lot rules, and orders with their rows and phases written
// directly. Each writes the columns a test names plus the keys the schema
// needs, through the test server's own session.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "DocumentiVendita.h"

namespace vx_test {

class AdminSession;
class RegoleLotti;

// The defaults first, each unless `campi` names its column itself, then `campi`.
Campi con_predefiniti(const Campi& predefiniti, const Campi& campi);

class OrdiniProduzione {
public:
    // Writes into `database` (a company database of the test server).
    OrdiniProduzione(AdminSession& admin, const QString& database);
    ~OrdiniProduzione();
    OrdiniProduzione(const OrdiniProduzione&) = delete;
    OrdiniProduzione& operator=(const OrdiniProduzione&) = delete;

    // One row of any table: the named columns only.
    void riga(const QString& tabella, const Campi& campi);

    // A production-order type of `top`.
    void tipo_ordine(const QString& codice, const Campi& campi = {});
    // An article of `art`; a phantom is a "livello distinta" article, a
    // batch-managed one has `lotti` "si".
    void articolo(const QString& codice, const Campi& campi = {});
    void fantasma(const QString& codice, const Campi& campi = {});
    void articolo_lotti(const QString& codice, const Campi& campi = {});
    // An article whose quantities have no unit record to go by: no unit at
    // all, or (`tum_codice`) a unit that names no `tum` row. The suite gives
    // such an article an unknown unit's 4 decimals.
    void articolo_senza_unita(const QString& codice, const QString& tum_codice = {}, const Campi& campi = {});

    // A bill-of-materials line of `padre`: the next sequence of the parent
    // (10, 20, ...) unless it names `sequenza`; valid from `dal` and, with
    // an invalid `al`, open-ended. Returns the line's id.
    int distinta(const QString& padre, const QString& figlio, double quantita, const Campi& campi = {},
                 const QDate& dal = QDate(2000, 1, 1), const QDate& al = {});
    // A line with a formula (its `quantita` multiplies the formula's value).
    int distinta_formula(const QString& padre, const QString& figlio, double quantita, const QString& formula);
    // A variant line replacing the line `id_dsb` for the variant `tvr_codice`
    // of the article; the variant code and the article's variant are written
    // once.
    void variante(const QString& art_codice, const QString& tvr_codice, int id_dsb, const QString& figlio,
                  double quantita, int sequenza = 10);

    // A phase code of `fas`: "globale", "singola" or "ignora", on a machine
    // (written once) when given.
    void fase(const QString& codice, const QString& tipo_operazione, const QString& mac_codice = {},
              const Campi& campi = {});
    // A phase of the article's cycle `cla`.
    void ciclo(const QString& art_codice, int sequenza, const QString& fas_codice, double quantita,
               const Campi& campi = {});

    // Deposits of `tma`: the firm's own, someone else's, a subcontractor's
    // (the supplier's `tma_codice_conto_terzi` points at it; the supplier is
    // written when missing), and one whose articles production ignores.
    void deposito(const QString& codice, const Campi& campi = {});
    void deposito_terzi(const QString& codice);
    void deposito_fornitore(const QString& codice, const QString& frn_codice);
    void deposito_ignorato(const QString& codice);

    // The stock of an article in a deposit (`mag`), written directly.
    void esistenza(const QString& art_codice, const QString& tma_codice, double esistenza, const Campi& campi = {});
    // A lot loaded by a batch movement: the lot rules (installed on first
    // use, dropped with the builder) make `lot` and its stock.
    void lotto(const QString& art_codice, const QString& tma_codice, const QString& lotto, double quantita);

    // An order: the header (the next `progressivo` unless named, the article
    // and quantity), its rows numbered 1, 2, 3 ... unless they name `riga`,
    // and its phases sequenced "10", "20", ... unless they name `sequenza`.
    // States are left to the stored defaults. Returns the header's key.
    int ordine(const QString& art_codice, double quantita, const Campi& testata = {}, const QList<Campi>& righe = {},
               const QList<Campi>& fasi = {});

private:
    void una_volta(const QString& tabella, const QString& colonna, const QString& codice, const Campi& campi);
    int prossimo(const QString& sql);

    AdminSession& admin_;
    QString database_;
    DocumentiVendita righe_;
    std::unique_ptr<RegoleLotti> regole_lotti_;
    int movimento_lotto_ = 0;
};

} // namespace vx_test
