/*
 * Turns one amount of a document header into its analytic entries and keeps the two in step. A
 * caller can list the amounts with per_ogni_importo, find the definition of a row with
 * importo_della_riga, and pass both to aggiorna_importo_testata. That builds a
 * voce_analitica_testata from the header, signs its amounts and opens cem_esiste on the origin
 * triple. What the query finds, together with the new amount and account, decides between
 * deleting, rewriting and posting. The rewriting and deleting helpers work through the cursor of
 * that same open query, so it must stay on those entries until they finish.
 */
#include "analitica_testata.h"

#include <QDate>
#include <QVariantList>
#include <vector>

#include "DMARC.h"
#include "TDataSet.h"
#include "TField.h"
#include "ausili_prezzi.h"
#include "query_vx.h"
#include "registrazione_analitica.h"
#include "totali_documento.h"

namespace {

struct voce_analitica_testata {
    // The origin triple: "<tipo_documento> ven" or " acq", the header's
    // progressivo, the amount's fixed row.
    QString documento_origine;
    int doc_progressivo_origine = 0;
    int doc_riga_origine = 0;
    QString gen_codice;
    QString descrizione;
    // As the entry keeps them, sign included: document currency and
    // accounting currency.
    double importo = 0;
    double importo_euro = 0;
    bool dare = false;
    // The header's values every entry carries.
    QString cen_codice, tvc_codice;
    QDate data_registrazione, data_documento;
    double numero_documento = 0;
    QString serie_documento;
    QString cfg_tipo, cfg_codice;
    double cambio = 1;
};

// The cem columns of one side: the plain name holds the document currency, the "_euro" one the
// accounting currency.
const char* colonna_importo_voce(bool dare) { return dare ? "importo_dare" : "importo_avere"; }
const char* colonna_euro_voce(bool dare) { return dare ? "importo_dare_euro" : "importo_avere_euro"; }

// An invalid date becomes a null QVariant, so a header without the date clears the entry's column.
QVariant data_o_null_voce(const QDate& data) { return data.isValid() ? QVariant(data) : QVariant(); }

struct quota_voce {
    double importo = 0, importo_euro = 0;
};

// The new amounts of the entries, in the order `cem` returns them: shares
// of the old document-currency amounts, the residue on the first; one
// share only when the old ones add up to 0.
std::vector<quota_voce> quote_voce(TDataSet& cem, const voce_analitica_testata& v)
{
    // Rounded before sharing, so that the shares add up to exactly the amounts a single entry
    // would carry.
    const double importo = arrotonda_importo(v.importo), importo_euro = arrotonda_importo(v.importo_euro);
    // The old amounts are weights: a split by rule stores its shares
    // unrounded, so they are added up as stored.
    std::vector<double> vecchi;
    double totale = 0;
    for (cem.First(); !cem.Eof(); cem.Next()) {
        vecchi.push_back(cem.numero(colonna_importo_voce(v.dare)));
        totale += vecchi.back();
    }
    // Guards the divisions below: old amounts of 50 and -50 give no usable proportion. It also
    // catches an empty `cem`, so quote.front() further down has an element.
    if (arrotonda_importo(totale) == 0)
        return {{importo, importo_euro}};
    std::vector<quota_voce> quote;
    double posto = 0, posto_euro = 0;
    for (const double vecchio : vecchi) {
        // With old amounts 30 and 70 and a new amount of 200, the shares are 60 and 140. The
        // accounting-currency shares use the same document-currency weights, not the old
        // accounting amounts.
        const quota_voce q{arrotonda_importo(importo * vecchio / totale),
                           arrotonda_importo(importo_euro * vecchio / totale)};
        posto = arrotonda_importo(posto + q.importo);
        posto_euro = arrotonda_importo(posto_euro + q.importo_euro);
        quote.push_back(q);
    }
    // If rounding is to cents, 100 over three equal weights gives 33.33 each and `posto` 99.99;
    // the first share then becomes 33.34.
    quote.front().importo = arrotonda_importo(quote.front().importo + importo - posto);
    quote.front().importo_euro = arrotonda_importo(quote.front().importo_euro + importo_euro - posto_euro);
    return quote;
}

void riscrivi_voce(TDataSet& cem, const voce_analitica_testata& v, const quota_voce& q, bool sola)
{
    cem.Edit();
    // `sola` also holds when several entries have just collapsed into one. An empty centre in the
    // header leaves the entry's own in place.
    if (sola && !v.cen_codice.isEmpty())
        scrivi_campo(cem, "cen_codice", v.cen_codice);
    scrivi_campo(cem, "data_registrazione", data_o_null_voce(v.data_registrazione));
    scrivi_campo(cem, "data_documento", data_o_null_voce(v.data_documento));
    scrivi_campo(cem, "serie_documento", v.serie_documento);
    scrivi_campo(cem, "numero_documento", v.numero_documento);
    // Only the columns of the side `v.dare` names are written; those of the opposite side keep
    // what they hold.
    scrivi_campo(cem, colonna_importo_voce(v.dare), q.importo);
    scrivi_campo(cem, colonna_euro_voce(v.dare), q.importo_euro);
    scrivi_campo(cem, "cfg_tipo", v.cfg_tipo);
    scrivi_campo(cem, "cfg_codice", v.cfg_codice);
    scrivi_campo(cem, "tvc_codice", v.tvc_codice);
    cem.Post();
}

void riscrivi_voci(TDataSet& cem, const voce_analitica_testata& v)
{
    // Computed before any row changes, because the old amounts are the weights. It leaves the
    // cursor at the end, hence the First() that follows.
    const std::vector<quota_voce> quote = quote_voce(cem, v);
    cem.First();
    for (size_t i = 0; !cem.Eof(); ++i) {
        if (i >= quote.size()) {
            // Delete leaves the cursor on the following row, so a Next() here would skip one. It
            // is reached only when quote_voce returned a single share for several entries.
            cem.Delete();
            continue;
        }
        riscrivi_voce(cem, v, quote[i], quote.size() == 1);
        cem.Next();
    }
}

void elimina_voci(TDataSet& cem)
{
    // Goes back to the first row each time and stops when the dataset is empty, so it does not
    // depend on where a deletion leaves the cursor.
    while (!cem.IsEmpty()) {
        cem.First();
        cem.Delete();
    }
}

// Posted in the document's company, where cem_esiste finds it again.
void registra_voce(const voce_analitica_testata& v, TMyConnection* documento)
{
    dati_registrazione_analitica d;
    d.connessione = documento;
    d.origine = QVariantList{v.documento_origine, v.doc_progressivo_origine, v.doc_riga_origine};
    d.gen_codice = v.gen_codice;
    d.data_registrazione = v.data_registrazione;
    d.cfg_tipo = v.cfg_tipo;
    d.cfg_codice = v.cfg_codice;
    d.descrizione = v.descrizione;
    // The one value not taken from the entry or its connection: the active year comes from the
    // global ARC.
    d.ese_codice = ARC->esercizio.esercizio_attivo;
    d.cen_codice = v.cen_codice;
    d.tvc_codice = v.tvc_codice;
    d.numero_documento = v.numero_documento;
    d.serie_documento = v.serie_documento;
    d.data_documento = v.data_documento;
    // The names swap meaning here: in the posting data importo_dare and importo_avere take the
    // accounting currency and the "_valuta" fields the document's, while in cem the plain columns
    // hold the document currency.
    const double importo = arrotonda_importo(v.importo), importo_euro = arrotonda_importo(v.importo_euro);
    (v.dare ? d.importo_dare : d.importo_avere) = importo_euro;
    (v.dare ? d.importo_dare_valuta : d.importo_avere_valuta) = importo;
    d.cambio = v.cambio;
    registra_movimenti_analitica(d);
}

// Null column names are skipped, so an amount may use one column or two. The sign comes last: 10
// and 5 with `segno` -1 give -15.
double importo_di_testata(const TDataSet& testata, const importo_testata& importo)
{
    double somma = 0;
    for (const char* colonna : importo.importi)
        if (colonna)
            somma = arrotonda_importo(somma + testata.numero(colonna));
    return arrotonda_importo(importo.segno * somma);
}

// Leaves both amounts at 0; aggiorna_importo_testata fills them in afterwards.
voce_analitica_testata voce_da_testata(const TDataSet& testata, const lato_analitica& lato,
                                       const importo_testata& importo)
{
    voce_analitica_testata v;
    // Part of the key the entries are searched by: "nota credito" on the "ven" side gives "nota
    // credito ven". Any change to this format would leave the entries already stored unfound.
    v.documento_origine = testata.testo("tipo_documento") + u' ' + QLatin1String(lato.origine);
    v.doc_progressivo_origine = testata.FieldByName(QStringLiteral("progressivo"))->AsInteger();
    v.doc_riga_origine = importo.riga;
    v.gen_codice = testata.testo(importo.conto);
    v.descrizione = importo.descrizione ? QString::fromUtf8(importo.descrizione)
                                        : testata.testo(importo.colonna_descrizione);
    v.dare = lato.dare;
    v.cfg_tipo = QLatin1String(lato.cfg_tipo);
    v.cfg_codice = testata.testo(lato.colonna_parte);
    v.data_registrazione = testata.data(lato.colonna_registrazione);
    v.cen_codice = testata.testo("cen_codice");
    v.tvc_codice = testata.testo("tvc_codice");
    v.numero_documento = testata.numero("numero_documento");
    v.serie_documento = testata.testo("serie_documento");
    v.data_documento = testata.data("data_documento");
    v.cambio = cambio_valido(testata.numero("cambio"));
    return v;
}

// With neither an entry nor anything to write, it does nothing.
void aggiorna_voce_analitica(TMyQuery_vx& cem_esiste, const voce_analitica_testata& voce)
{
    // The accounting-currency amount alone decides: if it rounds to 0 the entries go, even when
    // the document-currency amount does not.
    const bool da_scrivere = arrotonda_importo(voce.importo_euro) != 0 && !voce.gen_codice.isEmpty();
    const bool esiste = cem_esiste.apri({{"documento_origine", voce.documento_origine},
                                         {"doc_progressivo_origine", voce.doc_progressivo_origine},
                                         {"doc_riga_origine", voce.doc_riga_origine}});
    if (esiste && !da_scrivere)
        elimina_voci(cem_esiste);
    else if (esiste)
        riscrivi_voci(cem_esiste, voce);
    else if (da_scrivere)
        registra_voce(voce, cem_esiste.Connection());
}
} // namespace

void per_ogni_importo(const TDataSet& testata, std::span<const importo_testata> importi,
                      const std::function<void(int riga, double importo_euro, double importo)>& passo)
{
    const double cambio = testata.numero("cambio");
    for (const importo_testata& importo : importi) {
        // Zero amounts are handed to `passo` too, which lets a caller remove the entries of an
        // amount that has been cleared.
        const double valuta = importo_di_testata(testata, importo);
        passo(importo.riga, importo_in_euro(valuta, cambio), valuta);
    }
}

// The pointer refers to the caller's own array, so it is valid only as long as that array. With
// duplicate rows the first one wins.
const importo_testata* importo_della_riga(std::span<const importo_testata> importi, int riga)
{
    for (const importo_testata& importo : importi)
        if (importo.riga == riga)
            return &importo;
    return nullptr;
}

void aggiorna_importo_testata(TMyQuery_vx& cem_esiste, const TDataSet& testata, const lato_analitica& lato,
                              const importo_testata& importo, const QString& segno_registro_iva, double importo_euro,
                              double importo_valuta)
{
    voce_analitica_testata voce = voce_da_testata(testata, lato, importo);
    // Any text other than "decrementa", an empty one included, keeps the sign: 50 stays 50, and
    // becomes -50 only for "decrementa". This multiplies the sign importo_di_testata has already
    // applied.
    const double segno = segno_registro_iva == QLatin1String("decrementa") ? -1 : 1;
    voce.importo = segno * importo_valuta;
    voce.importo_euro = segno * importo_euro;
    aggiorna_voce_analitica(cem_esiste, voce);
}
