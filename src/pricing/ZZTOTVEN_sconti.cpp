// The header discounts of the sales totals engine: percentage, amount and
// cash discount spread over the VAT-summary rows, and the deferred
// invoice's discounts taken from its delivery notes.
#include "ZZTOTVEN.h"

#include "DMARC.h"
#include "TField.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

#include <QVariantList>

namespace {

// Finds two top VAT rates for one document: percentuale from the VAT codes on its rows, and
// percentuale_sconto_merce from the sales VAT codes of the articles on its 'sconto merce' rows.
// The coalesce is needed because max over no rows is null, so a document without such rows reads
// 0.
const QString kModelloRigheScontoMerce = QStringLiteral(
    "select progressivo, max(tiv.percentuale) percentuale, coalesce((select max(tiv.percentuale) from x2x2 f inner "
    "join art on art.codice = f.art_codice inner join tiv on tiv.codice = art.tiv_codice_vendite where "
    "f.tipo_movimento = 'sconto merce' and f.progressivo = x2x2.progressivo), 0) percentuale_sconto_merce from x2x2 "
    "inner join tiv on tiv.codice = x2x2.tiv_codice where x2x2.progressivo = :progressivo");

// The discounts computed here go on 'normale' rows alone; sconti_differita does not use this test,
// because it matches rows by their own tipo_movimento.
bool normale(const TDataSet& riga) { return riga.testo("tipo_movimento") == QLatin1String("normale"); }

// What the percentage and amount discounts left of a row.
double dopo_sconti_testata(const TDataSet& riga)
{
    // The result is not rounded here: base_sconto_cassa rounds its running sum and sconta_riga
    // rounds the discount it derives. A row of 100 with 10 and 5 already taken off leaves 85 for
    // the cash discount.
    return riga.numero("importo") - riga.numero("importo_sconto_percentuale") - riga.numero("importo_sconto");
}

} // namespace

// True means that the header carries a code, not that the code was found. When the lookup finds
// nothing, percentuale_sconto keeps the value it had before the call.
bool TTOTVEN::codice_sconto(const QString& codice)
{
    if (codice.trimmed().isEmpty())
        return false;
    if (tsm->apri({{"codice", codice}}))
        percentuale_sconto = tsm->numero("percentuale_totale");
    return true;
}

// Sets the text of the query that importo_escluso opens for one VAT code at a time. The percentage
// and the cash discount exclude different articles, so each has to call this with its own
// condition before its first sconta_riga.
void TTOTVEN::prepara_esclusioni(const QString& condizione_articolo)
{
    imposta_testo(*no_sconto_cassa_testata,
                  risolvi_modello(QStringLiteral("select sum(x2x2.importo) importo from x2x2 inner join art on "
                                                 "art.codice = x2x2.art_codice\nwhere x2x2.progressivo = "
                                                 ":progressivo and\n") +
                                      condizione_articolo + QStringLiteral("\nand x2x2.tiv_codice = :tiv_codice"),
                                  {}, tabelle_.righe_esclusioni));
}

// A deposit article's VAT code keeps the row whole out of the discount;
// otherwise the amounts of the excluded articles of that VAT code.
double TTOTVEN::importo_escluso(TMyQuery_vx& cauzioni, int progressivo)
{
    const QString codice = ven_iva->testo("tiv_codice");
    if (cauzioni.Locate(QStringLiteral("tiv_codice_vendite"), codice))
        return ven_iva->numero("importo");
    // Runs whatever text was set last on this shared query. sconti_differita puts a different
    // statement on it, so prepara_esclusioni must come between that and any use here.
    no_sconto_cassa_testata->apri({{"progressivo", progressivo}, {"tiv_codice", codice}});
    return no_sconto_cassa_testata->numero("importo");
}

// Expects totale to hold the amount to be discounted and consumes it: the target discount is
// worked out first and totale is then cleared. Calling it twice without refilling totale would
// give a target of 0.
void TTOTVEN::avvia_sconto()
{
    importo_sconto_calcolato = arrotonda_importo(frazione_sconto() * totale);
    totale = 0;
    importo_sconto_assegnato = 0;
}

// One row's share of a percentage discount; the excluded part counts as
// placed, since the discount on the whole included it.
void TTOTVEN::sconta_riga(TMyQuery_vx& cauzioni, const char* colonna, double scontabile, int progressivo)
{
    const double frazione = frazione_sconto();
    const double escluso = importo_escluso(cauzioni, progressivo);
    ven_iva->Edit();
    const double sconto = arrotonda_importo((scontabile - escluso) * frazione);
    scrivi_campo(*ven_iva, colonna, sconto);
    // With a row of 100, an excluded part of 20 and a fraction of 0.10, the row gets 8 but 8 + 2 =
    // 10 is counted as placed. The target was taken on the full 100, so without the extra 2 the
    // excluded share would look like a residue and be handed to some row.
    importo_sconto_assegnato = arrotonda_importo(sconto + importo_sconto_assegnato + frazione * escluso);
    ven_iva->Post();
}

// Relies on totale being filled by the caller, because avvia_sconto reads it. Both query texts are
// set before the code is checked, so righe_sconto_merce is ready even for a document without a
// discount code.
void TTOTVEN::sconto_percentuale(int progressivo)
{
    prepara_esclusioni(QStringLiteral("art.no_sconti_testata = 'si'"));
    imposta_testo(*righe_sconto_merce, risolvi_modello(kModelloRigheScontoMerce, {}, tabelle_.righe_esclusioni));
    if (!codice_sconto(ven->testo("tsm_codice_sconto")))
        return;
    avvia_sconto();
    for (ven_iva->First(); !ven_iva->Eof(); ven_iva->Next())
        if (normale(*ven_iva) && ven_iva->testo("applica_sconto_testata_vendite") == QLatin1String("si"))
            sconta_riga(*iva_cauzioni_no_sconti_testata, "importo_sconto_percentuale", ven_iva->numero("importo"),
                        progressivo);
    // Rounding row by row can miss the target by some cents; the target and the placed sum are
    // passed together so that the difference can be settled.
    assegna_residuo(*ven_iva, QStringLiteral("importo_sconto_percentuale"), importo_sconto_calcolato,
                    importo_sconto_assegnato, assegnato);
}

// Spreads a typed amount in proportion to what the percentage discount left of each normal row, so
// it has to run after importo_sconto_percentuale is written. The first pass builds the base, the
// second writes the shares.
void TTOTVEN::ripartisci_sconto_importo(TMyQuery_vx& testata, bool& residuo_assegnato)
{
    const double sconto = testata.numero("importo_sconto");
    if (arrotonda_importo(sconto) == 0)
        return;
    double base = 0;
    for (ven_iva->First(); !ven_iva->Eof(); ven_iva->Next())
        if (normale(*ven_iva))
            base = arrotonda_importo(base + ven_iva->numero("importo") - ven_iva->numero("importo_sconto_percentuale"));
    double posto = 0;
    for (ven_iva->First(); !ven_iva->Eof(); ven_iva->Next()) {
        // The test on base avoids a division by zero when the normal rows cancel out; the rows
        // then keep the importo_sconto they had.
        if (normale(*ven_iva) && base != 0) {
            ven_iva->Edit();
            scrivi_campo(
                *ven_iva, "importo_sconto",
                arrotonda_importo((ven_iva->numero("importo") - ven_iva->numero("importo_sconto_percentuale")) *
                                  sconto / base));
            ven_iva->Post();
        }
        // Sums the rounded shares as written. A discount of 10 over three rows of 100 gives 3.33
        // each, so posto is 9.99 and 0.01 is left for assegna_residuo at two decimals.
        posto = arrotonda_importo(posto + ven_iva->numero("importo_sconto"));
    }
    assegna_residuo(*ven_iva, QStringLiteral("importo_sconto"), sconto, posto, residuo_assegnato);
}

// Fills totale for the avvia_sconto call in sconto_cassa, and reads columns written by the
// percentage and amount discounts, so it belongs between those and the cash discount. Excluded
// articles stay in the sum, because sconta_riga counts their share as placed.
void TTOTVEN::base_sconto_cassa()
{
    totale = 0;
    percentuale_sconto = 100;
    for (ven_iva->First(); !ven_iva->Eof(); ven_iva->Next())
        if (normale(*ven_iva))
            totale = arrotonda_importo(totale + dopo_sconti_testata(*ven_iva));
}

// Unlike the percentage discount, this one does not look at applica_sconto_testata_vendite, and it
// starts from the row net of the two earlier discounts. Its exclusions are wider too: articles
// barred from header discounts are also barred from the cash discount.
void TTOTVEN::sconto_cassa(int progressivo)
{
    if (!codice_sconto(ven->testo("tsm_codice")))
        return;
    avvia_sconto();
    prepara_esclusioni(QStringLiteral("(art.no_sconto_cassa = 'si' or art.no_sconti_testata = 'si')"));
    for (ven_iva->First(); !ven_iva->Eof(); ven_iva->Next())
        if (normale(*ven_iva))
            sconta_riga(*iva_cauzioni_no_sconto_cassa, "importo_sconto_cassa", dopo_sconti_testata(*ven_iva),
                        progressivo);
    assegna_residuo(*ven_iva, QStringLiteral("importo_sconto_cassa"), importo_sconto_calcolato,
                    importo_sconto_assegnato, assegnato);
}

// Nothing is recomputed from percentages: the discounts stored on the source documents are summed
// by VAT code and movement type, then copied to the matching rows. Header discounts that all round
// to zero end the method early and leave ven_iva untouched.
void TTOTVEN::sconti_differita(int progressivo)
{
    const auto nullo = [&](const char* campo) { return arrotonda_importo(ven->numero(campo)) == 0; };
    if (nullo("importo_sconto_finale") && nullo("importo_sconto") && nullo("importo_sconto_cassa"))
        return;
    QStringList blocchi;
    // The same select is built for both tables, with arg replacing each %1 by the table name. The
    // source documents come from the fvr rows of this invoice.
    for (const char* t : {"dvi", "bvi"})
        blocchi << QStringLiteral(
                       "select %1.tiv_codice, %1.tipo_movimento, sum(%1.importo_sconto_percentuale) "
                       "importo_sconto_percentuale, sum(%1.importo_sconto) importo_sconto, "
                       "sum(%1.importo_sconto_cassa) importo_sconto_cassa from %1\nwhere %1.progressivo in\n(select "
                       "distinct fvr.doc_progressivo_origine\nfrom fvr\nwhere fvr.progressivo = :progressivo)\ngroup "
                       "by 1,2\nhaving sum(%1.importo_sconto_percentuale) <> 0\nor sum(%1.importo_sconto) or "
                       "sum(%1.importo_sconto_cassa)")
                       .arg(QLatin1String(t));
    // The blocks are joined with union all because a plain union drops equal rows: 5.00 from dvi
    // and 5.00 from bvi on the same VAT code and type must give 10.00, not 5.00.
    imposta_testo(*no_sconto_cassa_testata,
                  QStringLiteral("select q.tiv_codice, q.tipo_movimento, "
                                 "sum(q.importo_sconto_percentuale)importo_sconto_percentuale,\nsum(q.importo_sconto)"
                                 "importo_sconto, sum(q.importo_sconto_cassa)importo_sconto_cassa\nfrom (") +
                      blocchi.join(QStringLiteral("\nunion all\n")) + QStringLiteral(") as q\ngroup by 1, 2"));
    no_sconto_cassa_testata->apri({{"progressivo", progressivo}});
    for (no_sconto_cassa_testata->First(); !no_sconto_cassa_testata->Eof(); no_sconto_cassa_testata->Next()) {
        const QVariantList chiave{progressivo, no_sconto_cassa_testata->testo("tiv_codice"),
                                  no_sconto_cassa_testata->testo("tipo_movimento")};
        // A group with no matching row in ven_iva is skipped; no row is added for it.
        if (!ven_iva->Locate(QStringLiteral("progressivo;tiv_codice;tipo_movimento"), chiave))
            continue;
        ven_iva->Edit();
        // The values replace those on the row rather than adding to them, so running the method
        // again gives the same result.
        for (const char* campo : {"importo_sconto_percentuale", "importo_sconto", "importo_sconto_cassa"})
            scrivi_campo(*ven_iva, campo, no_sconto_cassa_testata->numero(campo));
        ven_iva->Post();
    }
}
