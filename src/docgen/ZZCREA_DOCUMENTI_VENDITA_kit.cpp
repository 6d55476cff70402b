// The kit explosion of a sales row and the agent's commissions of a row.
#include "ZZCREA_DOCUMENTI_VENDITA.h"

#include "DMARC.h"
#include "FormatFloat.h"
#include "TField.h"
#include "ZZPROVV.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "query_vx.h"

#include <vector>

namespace {

// The test is an exact comparison of doubles with no tolerance, so a difference in the last digit
// counts as a change and is written.
void scrivi_se_diverso_docven(TDataSet& riga, const char* colonna, double valore)
{
    if (riga.numero(colonna) != valore)
        scrivi_campo(riga, colonna, valore);
}

void scrivi_se_diverso_docven(TDataSet& riga, const char* colonna, const QString& valore)
{
    if (riga.testo(colonna) != valore)
        scrivi_campo(riga, colonna, valore);
}

} // namespace

// A component as the kit table gives it, read whole before the rows are
// written (the article query serves each component in turn).
struct tdocven::componente_kit {
    // tum_codice serves to round the quantity; the unit written on the row comes from the article.
    // An empty tsm_codice leaves the article discount to the price search.
    QString art_codice, descrizione1, descrizione2, tum_codice, tsm_codice;
    // quantita is for one kit and is multiplied by the head's. A prezzo of 0 means the kit table
    // sets no price, and the one found by the price search is taken.
    double quantita = 0, prezzo = 0;
};

// What the components take from the kit row, read before it is rewritten.
struct tdocven::testa_kit {
    QString art_codice;
    int riga = 0;
    double quantita = 0;
    QString tipo_movimento, tsm_codice, tsm_codice_art;
    QVariant consegna;
};

// Callers test for the exact text "kit"; an empty or different value selects the mode that prices
// each component.
QString tdocven::modalita_kit() const { return campo_ditta(QStringLiteral("modalita_kit")); }

// The kit row just posted becomes the head of its components: in the "kit"
// mode it keeps price and amounts and the components carry quantities only;
// otherwise it only describes the set and each component is priced.
void tdocven::crea_righe_kit()
{
    TMyQuery_vx& r = *righe;
    const bool modo_kit = modalita_kit() == QLatin1String("kit");
    // Copied before the rewrite, which in the priced mode zeroes the quantity and blanks both
    // discount codes that the components still need. The later appends also move r off the head
    // row.
    const testa_kit testa = leggi_testa_kit(r);
    riscrivi_testa_kit(r, testa, modo_kit);

    const std::vector<componente_kit> componenti = leggi_componenti_kit(testa.art_codice);
    // Numbers go on by tens from the head: a head at 10 with two components gives 20 and 30, the
    // closing row 40, and f_riga ends at 40. A kit without components still gets its closing row.
    int numero = testa.riga;
    for (const componente_kit& c : componenti) {
        numero += 10;
        crea_componente_kit(r, testa, c, numero, modo_kit);
    }

    numero += 10;
    scrivi_chiusura_kit(r, numero);
    f_riga = numero;
}

tdocven::testa_kit tdocven::leggi_testa_kit(const TMyQuery_vx& r)
{
    return {r.testo("art_codice"),
            r.FieldByName(QStringLiteral("riga"))->AsInteger(),
            r.numero("quantita"),
            r.testo("tipo_movimento"),
            r.testo("tsm_codice"),
            r.testo("tsm_codice_art"),
            r.FieldByName(QStringLiteral("data_consegna"))->Value()};
}

void tdocven::riscrivi_testa_kit(TMyQuery_vx& r, const testa_kit& testa, bool modo_kit)
{
    r.Edit();
    // In the priced mode the components carry the amounts, so the head's are zeroed to keep the
    // set from counting twice. Its quantity survives in quantita_kit and in the description.
    if (!modo_kit) {
        scrivi_campo(r, "descrizione2",
                     QStringLiteral("qtà: ") + vcl::FormatFloat(ARC->formati.formato_quantita, testa.quantita));
        scrivi_campo(r, "tsm_codice", QString());
        scrivi_campo(r, "tsm_codice_art", QString());
        scrivi_campo(r, "quantita_kit", testa.quantita);
        for (const char* colonna :
             {"quantita", "tum_quantita_base", "prezzo", "importo", "importo_euro", "importo_iva", "importo_iva_euro"})
            scrivi_campo(r, colonna, 0.0);
    }
    // Written in both modes: "pf" marks the head, while the component rows get "mp".
    scrivi_campo(r, "kit", QStringLiteral("pf"));
    r.Post();
}

std::vector<tdocven::componente_kit> tdocven::leggi_componenti_kit(const QString& art_kit)
{
    std::vector<componente_kit> componenti;
    kit->apri({{"art_codice", art_kit}});
    for (kit->First(); !kit->Eof(); kit->Next())
        componenti.push_back({kit->testo("art_codice_componente"), kit->testo("art_descrizione1"),
                              kit->testo("art_descrizione2"), kit->testo("tum_codice"), kit->testo("tsm_codice"),
                              kit->numero("quantita"), kit->numero("prezzo")});
    return componenti;
}

void tdocven::crea_componente_kit(TMyQuery_vx& r, const testa_kit& testa, const componente_kit& c, int numero,
                                  bool modo_kit)
{
    // Must come before the row is filled: the VAT code, unit, accounts, price group and
    // commissions below are read from art, which has to stand on this component.
    art->apri({{"codice", c.art_codice}});
    r.Append();
    const double quantita = scrivi_componente_kit(r, testa, c, numero);
    if (!modo_kit)
        prezza_componente_kit(r, testa, c, quantita);
    r.Post();
    // Reopened on the row just posted, so that it is the current one for crea_ricavo_commessa. The
    // next component is appended to this same query.
    r.apri({{"progressivo", f_progressivo}, {"riga", numero}});
    if (!modo_kit)
        crea_ricavo_commessa();
}

// The component's columns but its price; the quantity it takes for the kit's.
double tdocven::scrivi_componente_kit(TMyQuery_vx& r, const testa_kit& testa, const componente_kit& c, int numero)
{
    const TMyQuery_vx& t = *testata;
    scrivi_campo(r, "riga", numero);
    scrivi_campo(r, "progressivo", f_progressivo);
    scrivi_campo(r, "riga_origine_kit", testa.riga);
    scrivi_campo(r, "art_codice", c.art_codice);
    scrivi_campo(r, "descrizione1", c.descrizione1);
    scrivi_campo(r, "descrizione2", c.descrizione2);
    const QString iva_testata = t.testo("tiv_codice");
    // A VAT code on the header wins over the article's own sales code.
    scrivi_campo(r, "tiv_codice", iva_testata.isEmpty() ? art->testo("tiv_codice_vendite") : iva_testata);
    // Rounded to the decimals of the component's unit: 0.333 a kit for 4 kits is 1.332, stored as
    // 1.33 with two decimals. The rounded figure is also returned, so price and amounts work from
    // what the row holds.
    const double quantita = arrotonda(ARC->decimali_unita(c.tum_codice), c.quantita * testa.quantita);
    scrivi_campo(r, "quantita", quantita);
    scrivi_campo(r, "tum_quantita_base", quantita);
    scrivi_campo(r, "tma_codice", t.testo("tma_codice"));
    scrivi_campo(r, "cms_codice", t.testo("cms_codice"));
    scrivi_campo(r, "tipologia", t.testo("tipologia"));
    scrivi_campo(r, "kit", QStringLiteral("mp"));
    scrivi_campo(r, "tipo_movimento", testa.tipo_movimento);
    scrivi_campo(r, "data_consegna", testa.consegna);
    const QString unita = art->testo("tum_codice_vendite");
    scrivi_campo(r, "tum_codice", unita.isEmpty() ? art->testo("tum_codice") : unita);
    // Must follow the head's tipo_movimento written above, since an article with its own
    // tipo_vendita replaces it.
    if (!art->testo("tipo_vendita").isEmpty())
        scrivi_campo(r, "tipo_movimento", art->testo("tipo_vendita"));
    // Accounts are assigned only when the header has a tco_codice; the header's category is
    // preferred to the party's.
    if (!t.testo("tco_codice").isEmpty()) {
        const QString categoria = t.testo("tcc_codice");
        scrivi_conti_riga(f_tdo_codice, categoria.isEmpty() ? campo_parte("tcc_codice") : categoria,
                          art->testo("tca_codice"), true);
    }
    return quantita;
}

void tdocven::prezza_componente_kit(TMyQuery_vx& r, const testa_kit& testa, const componente_kit& c, double quantita)
{
    const prezzo_trovato p = cerca_prezzo_riga(c.art_codice, quantita, 0, 0);
    // With 12.50 in the kit table and 15 found, the row takes 12.50; with 0 in the table it takes
    // 15.
    scrivi_campo(r, "prezzo", c.prezzo != 0 ? c.prezzo : p.prezzo);
    // The head's codes have the last word on both discounts. Failing them, sconto comes from the
    // price search, and sconto_art from the kit table first, then from the search.
    QString sconto = p.tsm_codice, sconto_art = c.tsm_codice.isEmpty() ? p.tsm_codice_art : c.tsm_codice;
    if (!testa.tsm_codice.isEmpty())
        sconto = testa.tsm_codice;
    if (!testa.tsm_codice_art.isEmpty())
        sconto_art = testa.tsm_codice_art;
    scrivi_campo(r, "tsm_codice", sconto);
    scrivi_campo(r, "tsm_codice_art", sconto_art);
    scrivi_campo(r, "importo_sconto", p.importo_sconto);
    const double prezzo = r.numero("prezzo");
    scrivi_campo(r, "prezzo_netto_listino",
                 prezzo_netto_listino(prezzo, sconto, sconto_art, p.importo_sconto, quantita));
    scrivi_prezzo_netto_riga(prezzo);
    scrivi_importi_riga(0);
    // Last, because the commissions are worked out from the net price and the amount read back
    // from the row.
    assegna_provvigioni_riga();
}

void tdocven::scrivi_chiusura_kit(TMyQuery_vx& r, int numero)
{
    // The closing row has no article, quantity or link to the head, just a line of 40 dashes.
    r.Append();
    scrivi_campo(r, "progressivo", f_progressivo);
    scrivi_campo(r, "riga", numero);
    scrivi_campo(r, "descrizione1", QString(40, u'-'));
    r.Post();
}

// The agent's commission of the row being edited, and the area manager's
// from a second call for that agent; each column written only when it
// changes.
void tdocven::assegna_provvigioni_riga()
{
    // The row must be in edit and art must stand on its article, whose tp2_codice enters the
    // calculation.
    TMyQuery_vx& r = *righe;
    const QString& tipo = testo_testata_riga(testo_testata::tipo_documento);
    // Leaving here keeps the commission columns as they are. A "ddt" or "bolla" goes on only if
    // its kind names a deferred document code; other kinds are not asked for one.
    if (testo_testata_riga(testo_testata::provvigioni_multilivello) != QLatin1String("no") ||
        r.testo("art_codice").isEmpty() || tipo == QLatin1String("ddt fornitori") ||
        ((tipo == QLatin1String("ddt") || tipo == QLatin1String("bolla")) &&
         testo_testata_riga(testo_testata::tdo_codice_differite).isEmpty()))
        return;
    const QDateTime& data = data_ora_documento_riga();
    double provvigioni = 0, provvigioni_ca = 0, importo = 0;
    QString margine;
    // Each call reuses the same four result variables, so the agent's figures must be written to
    // the row before the area manager's call.
    const auto calcola = [&](const QString& agente) {
        provv->assegna_provvigioni(
            agente, testo_testata_riga(testo_testata::cli_codice), testo_testata_riga(testo_testata::indirizzo),
            testo_testata_riga(testo_testata::tp1_codice), r.testo("art_codice"), art->testo("tp2_codice"),
            r.testo("tipo_movimento"), testo_testata_riga(testo_testata::tlv_codice), r.numero("tum_quantita_base"),
            r.numero("prezzo"), r.numero("prezzo_netto"), r.numero("importo"), provvigioni, provvigioni_ca, importo,
            margine, data);
    };
    calcola(testo_testata_riga(testo_testata::tag_codice));
    scrivi_se_diverso_docven(r, "conteggio_su_margine", margine);
    scrivi_se_diverso_docven(r, "percentuale_provvigioni", provvigioni);
    scrivi_se_diverso_docven(r, "importo_provvigioni", importo);
    const QString& capo_area = testo_testata_riga(testo_testata::tag_codice_ca);
    if (!capo_area.isEmpty()) {
        calcola(capo_area);
        // The second call leaves the area manager's rate in provvigioni. If the agent's call gave
        // 5 and 1 and this one gives 2, the row keeps 5 for the agent and gets 2 here; without an
        // area manager it gets the 1.
        provvigioni_ca = provvigioni;
    }
    scrivi_se_diverso_docven(r, "percentuale_provvigioni_ca", provvigioni_ca);
}
