#pragma once
// The analytic entries (cem) the totals engines keep for the amounts of a
// document's header (charges, expenses, discounts): one amount per fixed
// origin row, its entries found by the origin triple, rewritten or deleted
// at every recomputation, and a new one posted through the stock library's
// posting (registrazione_analitica), which may split it over several centres.
#include <QString>
#include <functional>
#include <span>

class TDataSet;
class TMyQuery_vx;

// How the headers of one side name what their entries carry.
struct lato_analitica {
    // Appended to the header's tipo_documento in the origin: "ven", "acq".
    const char* origine;
    const char* colonna_registrazione;
    const char* cfg_tipo;
    const char* colonna_parte;
    // Purchases post a debit, sales a credit.
    bool dare;
};

// One header amount an entry follows: its origin row, the header column of
// its account, its description (a text, else the header column holding it)
// and the header columns it adds up, with their sign.
struct importo_testata {
    int riga;
    const char* conto;
    const char* descrizione;
    const char* colonna_descrizione;
    int segno;
    const char* importi[2];
};

// Each amount of `importi` as the header holds it, in order: its origin
// row, its accounting-currency value (rounded, a rate of 0 counting as 1)
// and the rounded signed sum of its columns.
void per_ogni_importo(const TDataSet& testata, std::span<const importo_testata> importi,
                      const std::function<void(int riga, double importo_euro, double importo)>& passo);

// The amount of origin row `riga`; nullptr when `importi` has none.
const importo_testata* importo_della_riga(std::span<const importo_testata> importi, int riga);

// Keeps the entries of `importo` (read through `cem_esiste`, on the
// document's connection) in step with the header, both amounts negated
// when `segno_registro_iva` is "decrementa":
// - an amount that rounds to 0 or an empty account deletes every entry;
// - otherwise every entry is rewritten with the header's values, the
//   amounts shared in proportion to the entries' old amounts, rounded, the
//   residue on the first; an old total of 0 leaves the first entry alone
//   with the whole amount. The entries' accounts and descriptions stay; the
//   header's centre replaces the centre of a lone entry only, since a split
//   is a choice of centres;
// - with no entry, the amount is posted through registra_movimenti_analitica.
void aggiorna_importo_testata(TMyQuery_vx& cem_esiste, const TDataSet& testata, const lato_analitica& lato,
                              const importo_testata& importo, const QString& segno_registro_iva, double importo_euro,
                              double importo_valuta);
