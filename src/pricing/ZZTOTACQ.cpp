/*
 * Recomputes the VAT summary and totals of one purchase document whose goods amounts are already
 * in the summary rows. movacq_testata drives it all: it binds the queries to the caller's
 * connection and to the tables of the document's family, clears the derived columns, then places
 * discounts and expenses on the summary rows before the header is totalled and posted. The steps
 * communicate through those rows and through the open header record, so each discount or expense
 * reads what the earlier ones wrote. Percentages and proportional shares are rounded row by row,
 * and the rounding difference is settled against the intended total.
 */
#include "ZZTOTACQ.h"

#include "DMARC.h"
#include "Exception.h"
#include "TField.h"
#include "ZZDICINT.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "query_vx.h"
#include "tipi_documento.h"

namespace {

// Every value is bound; only the table's family names enter statement
// texts. Any kind of the invoice family is the purchase invoices'.
QString famiglia_di(const QString& tipo)
{
    // The family becomes the prefix of the table names built in prepara, so "fa" leads to "fat"
    // and "fai". An unknown kind throws here, before any statement is composed.
    const QString famiglia = tipo_documento::famiglia_fattura(tipo) ? QStringLiteral("fa") : famiglia_acquisto(tipo);
    if (famiglia.isEmpty())
        throw vcl::Exception(QStringLiteral("tipo documento di acquisto non previsto: ") + tipo);
    return famiglia;
}

// Key order decides which row takes a rounding residue.
const QString kModelloIva = QStringLiteral(
    "select x3x3.*, x1x1.intra, tiv.tiv_codice_split_payment_frn,\ncase\nwhen x1x1.reverse_change = 'no' then "
    "'no'\nelse tiv.reverse_charge\nend reverse_charge\nfrom x3x3\ninner join x1x1 on x1x1.progressivo = "
    "x3x3.progressivo\ninner join tiv on tiv.codice = x3x3.tiv_codice\nwhere x3x3.progressivo = "
    ":progressivo\norder by x3x3.tiv_codice, x3x3.tipo_movimento, x3x3.id");
// No joins here, unlike kModelloIva: this query fetches the one row of a VAT code and movement
// type, and is handed to trova_o_aggiungi_riga_iva when that row may not exist yet.
const QString kModelloIvaCodice = QStringLiteral(
    "select x3x3.* from x3x3\nwhere x3x3.progressivo = :progressivo\nand x3x3.tiv_codice = "
    ":tiv_codice\nand x3x3.tipo_movimento = :tipo_movimento");

// Indexed by expense in step with spese_ and kIvaSpese, for the first four expenses. "si" spreads
// the expense over the rows; any other value puts it whole on the row of its VAT code.
constexpr const char* kRipartita[] = {"iva_ripartita_spese_01", "iva_ripartita_spese_02", "iva_ripartita_spese_03",
                                      "iva_ripartita_spese_04"};
constexpr const char* kIvaSpese[] = {"tiv_codice_spese_01", "tiv_codice_spese_02", "tiv_codice_spese_03",
                                     "tiv_codice_spese_04"};

// The amounts whose all being 0 makes a VAT-summary row empty.
constexpr const char* kImportiRigaAcquisto[] = {
    "importo",          "importo_sconto",     "importo_sconto_cassa", "importo_sconto_percentuale",
    "importo_spese_01", "importo_spese_02",   "importo_spese_03",     "importo_spese_04",
    "importo_spese_05", "importo_imponibile", "importo_iva",          "importo_iva_rettifica"};

// A discount column not yet computed counts as 0, because azzera_riepilogo_iva cleared it. The
// result therefore depends on which discount steps have already run.
double dopo_sconti(const TDataSet& riga)
{
    return riga.numero("importo") - riga.numero("importo_sconto_percentuale") - riga.numero("importo_sconto") -
        riga.numero("importo_sconto_cassa");
}

} // namespace

// The queries start without a connection, and those on family tables without a text; prepara
// supplies both for each document, so one object can serve several in turn.
TTOTACQ::TTOTACQ()
{
    dicint = std::make_unique<TDICINT>(QStringLiteral("F"));
    const auto nuova = [](const QString& testo) { return db::query(nullptr, testo); };
    acq = nuova({});
    tda = nuova(QStringLiteral("select tda.analitica, tco.segno_registro_iva, tda.split_payment from tda left join "
                               "tco on tco.codice = tda.tco_codice where tda.codice = :codice"));
    // The oldest entry of a split takes its rounding residue.
    cem_esiste = nuova(
        QStringLiteral("select * from cem where documento_origine = :documento_origine and doc_progressivo_origine = "
                       ":doc_progressivo_origine and doc_riga_origine = :doc_riga_origine order by id"));
    acq_iva_codice = nuova({});
    tiv = nuova(QStringLiteral("select * from tiv where codice = :codice"));
    tsm = nuova(QStringLiteral("select * from tsm where codice = :codice"));
    acq_iva = nuova({});
    iva_delete = nuova({});
}

TTOTACQ::~TTOTACQ() = default;

// Expense 5 is not among what a row bears before VAT.
double TTOTACQ::netto(const TDataSet& riga)
{
    double importo = dopo_sconti(riga);
    for (int n = 0; n < 4; ++n)
        importo += riga.numero(spese_[n]);
    return importo;
}

// Adds to the stored amount instead of replacing it, so expenses sharing a column or a row
// accumulate. The dataset must already be in edit.
void TTOTACQ::aggiungi(TDataSet& testata, const char* campo, double importo)
{
    scrivi_campo(testata, campo, arrotonda_importo(testata.numero(campo) + importo));
}

// The order is binding: percentage discount, fixed discount, cash discount, then expenses, each
// working on what the previous ones left. The last parameter is ignored.
void TTOTACQ::movacq_testata(TMyConnection_vx* connessione, const QString& tipo_documento, int progressivo, bool)
{
    prepara(connessione, tipo_documento, progressivo);
    azzera_riepilogo_iva(progressivo);
    apri_riepilogo_iva(progressivo);
    iva_inclusa_ = si(acq->testo("listino_con_iva"));
    // The header stays in edit from here to the Post below, while the summary rows are posted one
    // by one as they change.
    acq->Edit();
    sconto_percentuale();
    sconto_importo();
    sconto_cassa();
    for (int n = 0; n < 4; ++n)
        spesa(n, progressivo);
    acq_iva->Refresh();
    imponibile_iva_riga();
    azzera_testata();
    // Runs after discounts and expenses are placed: a row added just to carry an expense has no
    // goods amount, and its expense column is what keeps it from counting as empty.
    elimina_righe_iva_vuote(*iva_delete, kImportiRigaAcquisto);
    storno_split_payment(progressivo);
    somma_righe_iva();
    scrivi_campo(*acq, "modificato", QStringLiteral("no"));
    const double cambio = acq->numero("cambio");
    scrivi_campo(*acq, "importo_totale_euro", importo_in_euro(acq->numero("importo_totale"), cambio));
    scrivi_campo(*acq, "importo_totale_imponibile_euro",
                 importo_in_euro(acq->numero("importo_totale_imponibile"), cambio));
    acq->Post();
    acq->Refresh();
    dicint->capienza_tiv_codice(*acq);
    if (si(tda->testo("analitica")))
        analitiche_testata();
}

void TTOTACQ::prepara(TMyConnection_vx* connessione, const QString& tipo_documento, int progressivo)
{
    const QString famiglia = famiglia_di(tipo_documento);
    testata_ = famiglia + u't';
    riepilogo_ = famiglia + u'i';
    connessione_ = connessione;
    // The queries outlive a call, so each is closed before it moves to the new connection.
    for (TMyQuery_vx* q : {acq.get(), tda.get(), cem_esiste.get(), acq_iva.get(), tsm.get(), acq_iva_codice.get(),
                           tiv.get(), iva_delete.get()}) {
        q->Close();
        q->set_Connection(connessione);
    }
    imposta_testo(*iva_delete, QStringLiteral("select * from %1 where progressivo = :progressivo").arg(riepilogo_));
    iva_delete->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    imposta_testo(*acq, QStringLiteral("select * from %1 where progressivo = :progressivo").arg(testata_));
    acq->set_UpdatingTable(testata_);
    // A missing document stops the run before anything has been written.
    if (!acq->apri({{"progressivo", progressivo}}))
        throw vcl::Exception(QStringLiteral("il documento [%1] non esiste").arg(progressivo));
    tda->apri({{"codice", acq->testo("tda_codice")}});
}

// Clears what a previous run derived but leaves importo alone, so recalculating starts from the
// same goods amounts and does not discount or charge twice. It must precede apri_riepilogo_iva,
// which loads the cleared rows.
void TTOTACQ::azzera_riepilogo_iva(int progressivo)
{
    db::query(connessione_,
              QStringLiteral("update %1\nset\nimporto_sconto = 0,\nimporto_sconto_cassa = 0,\n"
                             "importo_sconto_percentuale = 0,\nimporto_spese_01 = 0,\nimporto_spese_02 = 0,\n"
                             "importo_spese_03 = 0,\nimporto_spese_04 = 0,\nimporto_spese_05 = 0,\n"
                             "importo_imponibile = 0,\nimporto_iva = 0\nwhere progressivo = %2")
                  .arg(riepilogo_)
                  .arg(progressivo))
        ->ExecSQL();
    auto merce = db::query(connessione_,
                           QStringLiteral("select sum(importo) importo from %1\nwhere progressivo = "
                                          "%2\nand tipo_movimento = 'normale'")
                               .arg(riepilogo_)
                               .arg(progressivo));
    merce->Open();
    totale_ = merce->numero("importo");
}

void TTOTACQ::apri_riepilogo_iva(int progressivo)
{
    imposta_testo(*acq_iva, risolvi_modello(kModelloIva, testata_, {}, riepilogo_));
    // The select joins three tables, so the edits are directed at the summary table alone.
    acq_iva->set_UpdatingTable(riepilogo_);
    imposta_testo(*acq_iva_codice, risolvi_modello(kModelloIvaCodice, testata_, {}, riepilogo_));
    acq_iva->apri({{"progressivo", progressivo}});
}

// Returns the percentage left to pay, not the discount: 90 means 10% off, and callers take 1 - 90
// / 100 = 0.10. An unknown code gives 100, hence no discount.
double TTOTACQ::percentuale_netta(const QString& codice)
{
    return tsm->apri({{"codice", codice}}) ? tsm->numero("percentuale_totale") : 100;
}

// Spreads `frazione` of each row's `scontabile` into `colonna`, then places
// the residue against `intero`.
template <typename Scontabile>
static void ripartisci(TDataSet& iva, const char* colonna, double intero, Scontabile scontabile)
{
    // Tracks the sum of the rounded shares. With cents, 10% of 33.33, 33.33 and 33.34 gives 3.33
    // three times, 9.99 against an intended 10.00, leaving 0.01 for assegna_residuo.
    double posto = 0;
    for (iva.First(); !iva.Eof(); iva.Next()) {
        const double quota = scontabile(iva);
        iva.Edit();
        scrivi_campo(iva, colonna, quota);
        iva.Post();
        posto = arrotonda_importo(posto + quota);
    }
    bool residuo = false;
    assegna_residuo(iva, QString::fromUtf8(colonna), intero, posto, residuo);
}

void TTOTACQ::sconto_percentuale()
{
    const QString codice = acq->testo("tsm_codice_sconto");
    if (codice.trimmed().isEmpty())
        return;
    const double frazione = 1 - percentuale_netta(codice) / 100;
    ripartisci(*acq_iva, "importo_sconto_percentuale", arrotonda_importo(frazione * totale_),
               [&](const TDataSet& r) { return arrotonda_importo(r.numero("importo") * frazione); });
}

void TTOTACQ::sconto_importo()
{
    const double sconto = acq->numero("importo_sconto");
    if (sconto == 0)
        return;
    // The fixed discount is shared on goods net of the percentage discount. Rows of 60 and 40 less
    // 10% are 54 and 36, so a discount of 9 splits into 5.40 and 3.60. With a base of 0 the shares
    // are 0 and the whole amount is left as residue.
    double base = 0;
    for (acq_iva->First(); !acq_iva->Eof(); acq_iva->Next())
        base = arrotonda_importo(base + acq_iva->numero("importo") - acq_iva->numero("importo_sconto_percentuale"));
    ripartisci(*acq_iva, "importo_sconto", sconto, [&](const TDataSet& r) {
        return base == 0
            ? 0.0
            : arrotonda_importo(sconto * (r.numero("importo") - r.numero("importo_sconto_percentuale")) / base);
    });
}

void TTOTACQ::sconto_cassa()
{
    // The base is net of both earlier discounts, while the cash discount column is still 0.
    // Continuing with 48.60 and 32.40, the base is 81; a net percentage of 98 gives 1.62, split
    // into 0.97 and 0.65.
    double base = 0;
    for (acq_iva->First(); !acq_iva->Eof(); acq_iva->Next())
        base = arrotonda_importo(base + dopo_sconti(*acq_iva));
    const QString codice = acq->testo("tsm_codice");
    if (codice.trimmed().isEmpty())
        return;
    const double frazione = 1 - percentuale_netta(codice) / 100;
    ripartisci(*acq_iva, "importo_sconto_cassa", arrotonda_importo(frazione * base),
               [&](const TDataSet& r) { return arrotonda_importo(dopo_sconti(r) * frazione); });
}

void TTOTACQ::spesa(int n, int progressivo)
{
    if (acq->numero(spese_[n]) == 0)
        return;
    if (si(acq->testo(kRipartita[n])))
        spesa_ripartita(n);
    else
        spesa_intera(n, progressivo);
    // Done once the expense is on its rows, because the rate to add depends on each row's VAT
    // code.
    if (iva_inclusa_)
        spesa_iva_inclusa(n);
}

void TTOTACQ::spesa_intera(int n, int progressivo)
{
    const QString codice = acq->testo(kIvaSpese[n]);
    acq_iva_codice->apri({{"progressivo", progressivo}, {"tiv_codice", codice}, {"tipo_movimento", "normale"}});
    trova_o_aggiungi_riga_iva(*acq_iva_codice, progressivo, codice, QStringLiteral("normale"));
    acq_iva_codice->Edit();
    aggiungi(*acq_iva_codice, spese_[n], acq->numero(spese_[n]));
    acq_iva_codice->Post();
    // The row was written through another query, so acq_iva must be reread; otherwise a newly
    // added row would be missing from the spreads and sums that follow.
    acq_iva->Refresh();
}

// A later expense's base holds the expenses already placed.
void TTOTACQ::spesa_ripartita(int n)
{
    double base = 0;
    for (acq_iva->First(); !acq_iva->Eof(); acq_iva->Next())
        base = arrotonda_importo(base + netto(*acq_iva) + acq_iva->numero(spese_[4]));
    // On the first expense, rows of 60 and 40 take 6 and 4 of an expense of 10. If the base is 0,
    // all shares are 0 and the entire expense goes to the residue step.
    const double importo = acq->numero(spese_[n]);
    ripartisci(*acq_iva, spese_[n], importo,
               [&](const TDataSet& r) { return base == 0 ? 0.0 : arrotonda_importo(importo * dopo_sconti(r) / base); });
}

// Turns the expense from net to VAT-inclusive, to match prices that already include VAT: 100 at
// 22% becomes 122. It multiplies the stored column in place, so it may run only once per expense
// after the column has been cleared and filled.
void TTOTACQ::spesa_iva_inclusa(int n)
{
    for (acq_iva->First(); !acq_iva->Eof(); acq_iva->Next()) {
        tiv->apri({{"codice", acq_iva->testo("tiv_codice")}});
        const double percentuale = tiv->numero("percentuale");
        acq_iva->Edit();
        scrivi_campo(*acq_iva, spese_[n], arrotonda_importo(acq_iva->numero(spese_[n]) * (1 + percentuale / 100)));
        acq_iva->Post();
    }
}
