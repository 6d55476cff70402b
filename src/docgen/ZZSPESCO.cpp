/*
 * Fills the charge accounts and VAT codes of a sales header. The constructor reads the charge
 * articles once and keeps their categories and VAT codes; `assegna` can then be called for one
 * header after another. It settles the customer's category first, looks up an account for each
 * charge with it, and writes the VAT codes last. `tabella` starts null, so the caller must point
 * it at the header before calling `assegna`.
 */
#include "ZZSPESCO.h"

#include "TDataSet.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

// `arc_dit` is kept as a reference and read again by `assegna_conti`, so the record must outlive
// this object. In the `cpv` query an account set for the document type wins over the general one.
// In the `ind` query the left join keeps the customer's row even when the address matches no
// destination.
tspesco::tspesco(TMyConnection* p_arcdit, const TDataSet& p_arc_dit)
    : arcdit(p_arcdit), arc_dit(p_arc_dit),
      art(db::query(arcdit, QStringLiteral("select tiv_codice_vendite, tca_codice from art where codice = :codice"))),
      cpv(db::query(arcdit,
                    QStringLiteral("select case when cpvtdo.gen_codice is null then cpv.gen_codice else "
                                   "cpvtdo.gen_codice end gen_codice from cpv left join cpvtdo on cpvtdo.id_cpv = "
                                   "cpv.id and cpvtdo.tdo_codice = :tdo_codice where tcc_codice = :tcc_codice and "
                                   "tca_codice = :tca_codice"))),
      tna(db::query(arcdit,
                    QStringLiteral("select tna.codice_iso from nom inner join tna on tna.codice = "
                                   "nom.tna_codice where nom.codice = :codice"))),
      ind(db::query(arcdit,
                    QStringLiteral("select case when (ind.tcc_codice is not null and ind.tcc_codice <> '') "
                                   "then ind.tcc_codice else cli.tcc_codice end tcc_codice from cli left "
                                   "join ind on ind.cli_codice = cli.codice and indirizzo = :indirizzo "
                                   "where cli.codice = :codice")))
{
    memo_cpv = std::make_unique<memo_aperture>([this] { return db::query(arcdit, QString()); });
    memo_ind = std::make_unique<memo_aperture>([this] { return db::query(arcdit, QString()); });
    // A null last argument marks a charge for which the header gets an account but no VAT code
    // here.
    leggi_articolo("art_codice_spese_extra", tca_codice_spese_extra, &tiv_codice_spese_extra);
    leggi_articolo("art_codice_spese_trasporto", tca_codice_trasporto, nullptr);
    leggi_articolo("art_codice_bollo", tca_codice_bollo, &tiv_codice_spese_bollo);
    leggi_articolo("art_codice_spese_incasso", tca_codice_incasso, &tiv_codice_spese_incasso);
    leggi_articolo("art_codice_sconto_cassa", tca_codice_sconto_cassa, nullptr);
    leggi_articolo("art_codice_sconti_fattura", tca_codice_sconti_fattura, nullptr);
    leggi_articolo("art_codice_cassa_professionisti", tca_codice_cassa_professionisti,
                   &tiv_codice_cassa_professionisti);
    tiv_codice_omaggi = arc_dit.testo("tiv_codice_omaggi_vendite");
}

tspesco::~tspesco() = default;

// The one `art` query is reopened for each charge, so its values are copied out before the next
// call replaces them.
void tspesco::leggi_articolo(const char* impostazione, QString& tca_codice, QString* tiv_codice)
{
    art->apri({{"codice", arc_dit.testo(impostazione)}});
    tca_codice = art->testo("tca_codice");
    if (tiv_codice)
        *tiv_codice = art->testo("tiv_codice_vendite");
}

void tspesco::assegna()
{
    // The category must come first, because `conto` uses `tcc_codice` as part of its key;
    // otherwise the accounts would follow the previous header's customer.
    assegna_categoria_cliente();
    assegna_conti();
    assegna_iva();
}

// The destination's category when it has one, else the customer's; a
// customer not on file keeps the header's.
void tspesco::assegna_categoria_cliente()
{
    tcc_codice = tabella->testo("tcc_codice");
    memo_ind->apri(ind, QString(),
                   {{"codice", tabella->testo("cli_codice")}, {"indirizzo", tabella->testo("indirizzo")}});
    const QString categoria = ind->testo("tcc_codice");
    if (!categoria.isEmpty())
        tcc_codice = categoria;
}

// The account depends on three keys: customer category, article category and the header's document
// type.
QString tspesco::conto(const QString& tca_codice)
{
    memo_cpv->apri(
        cpv, QString(),
        {{"tcc_codice", tcc_codice}, {"tca_codice", tca_codice}, {"tdo_codice", tabella->testo("tdo_codice")}});
    return cpv->testo("gen_codice");
}

void tspesco::assegna_conti()
{
    // Each header column is paired with the article category that leads to its account. A further
    // charge needs a pair here and a `leggi_articolo` call in the constructor.
    const std::pair<const char*, const QString*> conti[] = {
        {"gen_codice_spese_extra", &tca_codice_spese_extra},
        {"gen_codice_trasporto", &tca_codice_trasporto},
        {"gen_codice_bollo", &tca_codice_bollo},
        {"gen_codice_incasso", &tca_codice_incasso},
        {"gen_codice_sconto_cassa", &tca_codice_sconto_cassa},
        {"gen_codice_sconti_fattura", &tca_codice_sconti_fattura},
        {"gen_codice_cassa_professionisti", &tca_codice_cassa_professionisti},
    };
    for (const auto& [colonna, categoria] : conti)
        scrivi_campo(*tabella, colonna, conto(*categoria));
    // Without a `tco_codice` on the header, the two withholding columns are not written and keep
    // what they held.
    if (!tabella->testo("tco_codice").isEmpty()) {
        scrivi_campo(*tabella, "gen_codice_ritenuta", arc_dit.testo("gen_codice_ritenuta_acconto"));
        scrivi_campo(*tabella, "tco_codice_ritenuta", arc_dit.testo("tco_codice_ritenuta_acconto"));
    }
}

// A customer with no country on file counts as domestic, since the query finds no row. With a row,
// any ISO code other than "IT" counts as foreign.
bool tspesco::cliente_estero()
{
    return tna->apri({{"codice", tabella->testo("cli_codice")}}) && tna->testo("codice_iso") != QLatin1String("IT");
}

// A foreign customer's document exemption covers the charges, except the
// stamp duty.
void tspesco::assegna_iva()
{
    const QString esenzione = tabella->testo("tiv_codice");
    // The country is looked up only if the header has an exemption. For a domestic customer the
    // exemption is ignored here and the charges keep their articles' codes.
    const bool esente = !esenzione.isEmpty() && cliente_estero();
    scrivi_campo(*tabella, "tiv_codice_spese_extra", esente ? esenzione : tiv_codice_spese_extra);
    scrivi_campo(*tabella, "tiv_codice_spese_bollo", tiv_codice_spese_bollo);
    scrivi_campo(*tabella, "tiv_codice_spese_incasso", esente ? esenzione : tiv_codice_spese_incasso);
    // The gifts' code comes straight from the company settings and, like the stamp duty's, is not
    // replaced by the exemption.
    scrivi_campo(*tabella, "tiv_codice_omaggi", tiv_codice_omaggi);
    scrivi_campo(*tabella, "tiv_codice_cassa_professionisti", esente ? esenzione : tiv_codice_cassa_professionisti);
}
