/*
 * Chooses the VAT code of a sales row by reading the article's arttiv record for the customer's
 * VAT kind and then going through a fixed order of choices. A memo shared by the whole unit,
 * switched on by a nesting counter, spares repeated reads during bulk work.
 */
#include "ZZASSEGNA_IVA_VENDITE.h"

#include "DMARC.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

#include <QHash>

namespace {

const QString kSi = QStringLiteral("si");

struct codice_arttiv {
    bool trovato = false;
    bool prioritario = false;
    QString tiv_codice;
};

// Counts the nested holders of the memo; at zero each lookup goes to the server and nothing is
// remembered.
int livelli_memo_arttiv = 0;
QHash<QString, codice_arttiv> memo_arttiv;

codice_arttiv leggi_arttiv_server(const QString& art_codice, const QString& tivart_codice)
{
    const auto q = db::query(ARC->arcdit,
                             QStringLiteral("select tiv_codice, prioritario from arttiv where "
                                            "art_codice = :art_codice and tivart_codice = :tivart_codice"));
    codice_arttiv r;
    r.trovato = q->apri({{"art_codice", art_codice}, {"tivart_codice", tivart_codice}});
    if (r.trovato) {
        r.prioritario = q->testo("prioritario") == kSi;
        r.tiv_codice = q->testo("tiv_codice");
    }
    return r;
}

// Keyed by the texts as given: two spellings the server takes as one are
// two keys, each read once.
codice_arttiv leggi_arttiv(const QString& art_codice, const QString& tivart_codice)
{
    if (livelli_memo_arttiv == 0)
        return leggi_arttiv_server(art_codice, tivart_codice);
    // The null character keeps the two codes apart: without it "A1" with "2" and "A" with "12"
    // would share the key "A12".
    const QString chiave = art_codice + QChar(0) + tivart_codice;
    if (const auto trovato = memo_arttiv.constFind(chiave); trovato != memo_arttiv.cend())
        return *trovato;
    const codice_arttiv r = leggi_arttiv_server(art_codice, tivart_codice);
    // A missing row is remembered too, with trovato false, so it is not asked for again.
    memo_arttiv.insert(chiave, r);
    return r;
}

// Steps after the priority code and the article's own code.
QString codice_non_prioritario(const TDataSet& articolo, const TDataSet& cliente, const TDataSet& testata,
                               const codice_arttiv& arttiv)
{
    const QString articolo_vendite = articolo.testo("tiv_codice_vendite");
    const QString esenzione = testata.testo("tiv_codice");
    if (!esenzione.isEmpty())
        return esenzione;
    // For this kind neither the retail code nor the arttiv code is considered.
    if (testata.testo("tipo_documento") == QLatin1String("ddt fornitori"))
        return articolo_vendite;
    const QString dettaglio = articolo.testo("tiv_codice_vendite_dettaglio");
    if (cliente.testo("vendite_dettaglio") == kSi && !dettaglio.isEmpty())
        return dettaglio;
    return arttiv.trovato ? arttiv.tiv_codice : articolo_vendite;
}

} // namespace

void assegna_iva_vendite(const TDataSet& articolo, const TDataSet& cliente, const TDataSet& testata,
                         QString& tiv_codice)
{
    // Read before the header's exemption is looked at, because a priority code overrides even
    // that.
    const codice_arttiv arttiv = leggi_arttiv(articolo.testo("codice"), cliente.testo("tivart_codice"));
    tiv_codice = arttiv.prioritario ? arttiv.tiv_codice : codice_non_prioritario(articolo, cliente, testata, arttiv);
}

void inizia_memo_arttiv() { ++livelli_memo_arttiv; }

void termina_memo_arttiv()
{
    // A release without a matching start is ignored, so the counter cannot go negative and a later
    // start still switches the memo on.
    if (livelli_memo_arttiv > 0 && --livelli_memo_arttiv == 0)
        memo_arttiv.clear();
}
