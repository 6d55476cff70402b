/*
 * Arithmetic and row handling for the VAT summary of a document, working on whatever row set the
 * caller has open. The functions move the cursor of `iva` and post as they go, so a caller must
 * not rely on its position staying put. Amounts are compared after rounding, and what rounding
 * leaves over goes onto one row, so that the parts add up to the total.
 */
#include "totali_documento.h"

#include "DMARC.h"
#include "TDataSet.h"
#include "TField.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

#include <algorithm>

#include <QVariantList>

// The markers are replaced in turn, so a table name holding a later marker would itself be
// rewritten. An x2 or x3 left at its default erases its marker.
QString risolvi_modello(const QString& modello, const QString& x1, const QString& x2, const QString& x3)
{
    QString testo = modello;
    testo.replace(QLatin1String("x1x1"), x1);
    testo.replace(QLatin1String("x2x2"), x2);
    testo.replace(QLatin1String("x3x3"), x3);
    return testo;
}

bool riga_riceve_residuo(const QString& tipo_movimento)
{
    return tipo_movimento == QLatin1String("normale") || tipo_movimento.startsWith(QLatin1String("omaggio"));
}

// With 10.00 calculated and 9.99 assigned, the first fitting row gains 0.01. Equal amounts leave
// the flag as the caller set it; it turns false when there is a residue and no row to take it.
void assegna_residuo(TDataSet& iva, const QString& colonna, double calcolato, double assegnato, bool& residuo_assegnato)
{
    if (arrotonda_importo(calcolato) == arrotonda_importo(assegnato))
        return;
    residuo_assegnato = false;
    for (iva.First(); !iva.Eof(); iva.Next()) {
        if (!riga_riceve_residuo(iva.testo("tipo_movimento")))
            continue;
        TField* campo = iva.FieldByName(colonna);
        iva.Edit();
        campo->set_AsFloat(arrotonda_importo(campo->AsFloat() + calcolato - assegnato));
        iva.Post();
        residuo_assegnato = true;
        return;
    }
}

bool trova_o_aggiungi_riga_iva(TDataSet& iva, int progressivo, const QString& tiv_codice, const QString& tipo_movimento)
{
    const QString chiave = QStringLiteral("progressivo;tiv_codice;tipo_movimento");
    const QVariantList valori{progressivo, tiv_codice, tipo_movimento};
    if (iva.Locate(chiave, valori))
        return true;
    iva.Append();
    iva.FieldByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    iva.FieldByName(QStringLiteral("tiv_codice"))->set_AsString(tiv_codice);
    iva.FieldByName(QStringLiteral("tipo_movimento"))->set_AsString(tipo_movimento);
    iva.Post();
    // The row is read again through the statement and located anew, which also puts the cursor on
    // it for the caller's next Edit.
    iva.Refresh();
    return iva.Locate(chiave, valori);
}

double importo_in_euro(double importo, double cambio) { return arrotonda_importo(importo / cambio_valido(cambio)); }

void scrivi_imponibile_iva(TDataSet& iva, double importo, double percentuale, bool iva_inclusa)
{
    double imponibile = 0, imposta = 0;
    if (iva_inclusa) {
        imponibile = TARC::scorporo_iva(2, importo, percentuale);
        // VAT is the remainder, not a second rounding, so net and VAT add up to the gross: 122.00
        // with a net of 100.00 gives 22.00.
        imposta = arrotonda_importo(importo) - imponibile;
    } else {
        imponibile = arrotonda_importo(importo);
        imposta = arrotonda_importo(percentuale * imponibile / 100);
    }
    iva.Edit();
    scrivi_campo(iva, "importo_imponibile", imponibile);
    scrivi_campo(iva, "importo_iva", imposta);
    iva.Post();
}

// An empty list of columns makes the row count as empty.
bool riga_iva_vuota(const TDataSet& iva, std::span<const char* const> importi)
{
    return std::all_of(importi.begin(), importi.end(),
                       [&](const char* campo) { return arrotonda_importo(iva.numero(campo)) == 0; });
}

void elimina_righe_iva_vuote(TMyQuery_vx& iva, std::span<const char* const> importi)
{
    iva.Close();
    iva.Open();
    iva.First();
    while (!iva.Eof()) {
        // The count is read again on each pass: of three empty rows two go and the third stays.
        // After a deletion the next row is already current, so there is no Next.
        if (iva.RecordCount() >= 2 && riga_iva_vuota(iva, importi))
            iva.Delete();
        else
            iva.Next();
    }
}

void storna_iva_split(TDataSet& iva, int progressivo, const std::vector<record_split>& tabella,
                      const QString& storno_ditta)
{
    for (const record_split& r : tabella) {
        if (arrotonda_importo(r.totale_iva_pa) == 0)
            continue;
        const QString codice = r.tiv_codice_pa.isEmpty() ? storno_ditta : r.tiv_codice_pa;
        trova_o_aggiungi_riga_iva(iva, progressivo, codice, QStringLiteral("normale"));
        iva.Edit();
        // Subtracting from the present value lets entries with the same code add up: 22 and then
        // 10 leave -32 on a row that began at 0.
        scrivi_campo(iva, "importo_iva", iva.numero("importo_iva") - r.totale_iva_pa);
        iva.Post();
    }
}

double netto_riga_iva(const TDataSet& iva)
{
    return iva.numero("importo") - iva.numero("importo_sconto_percentuale") - iva.numero("importo_sconto") -
        iva.numero("importo_sconto_cassa");
}

double ripartisci_spesa(TDataSet& iva, const QString& colonna, double importo, double base,
                        const filtro_riga_iva& idonea, const filtro_riga_iva& calcolata, bool residuo_sull_ultima,
                        bool& residuo_assegnato)
{
    double posto = 0;
    for (iva.First(); !iva.Eof(); iva.Next()) {
        if (!idonea(iva))
            continue;
        TField* campo = iva.FieldByName(colonna);
        iva.Edit();
        // A row that is not computed keeps its present value, which still counts as placed below.
        if (base != 0 && calcolata(iva))
            campo->set_AsFloat(arrotonda_importo(netto_riga_iva(iva) * importo / base));
        posto = arrotonda_importo(posto + campo->AsFloat());
        iva.Post();
    }
    if (arrotonda_importo(importo) == arrotonda_importo(posto))
        return posto;
    iva.First();
    while (!iva.Eof() && !idonea(iva))
        iva.Next();
    if (iva.Eof()) {
        if (!residuo_sull_ultima || iva.IsEmpty())
            return posto;
        iva.Last();
    }
    TField* campo = iva.FieldByName(colonna);
    iva.Edit();
    // Sharing 10.00 over three rows of equal net places 3.33 each, 9.99 in all; the first row then
    // becomes 3.34.
    campo->set_AsFloat(arrotonda_importo(campo->AsFloat() + importo - posto));
    iva.Post();
    residuo_assegnato = true;
    return arrotonda_importo(importo);
}
