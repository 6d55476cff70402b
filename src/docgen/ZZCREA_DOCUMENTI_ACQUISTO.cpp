/*
 * Prepares the statements and helper objects for writing purchase documents, and closes a document
 * with its totals and withholding. The constructor makes the queries whose text is fixed;
 * assegna_query then fits the others to the party and to the table family of the document kind,
 * and must succeed before the header and row datasets are used. crea_piede finishes a document
 * unless errore is set, and azzera_testata clears the header fields for the next one.
 */
#include "ZZCREA_DOCUMENTI_ACQUISTO.h"

#include "DMARC.h"
#include "TField.h"
#include "TParams.h"
#include "ZZCERCA_PREZZO.h"
#include "ZZDICINT.h"
#include "ZZMOVMAG.h"
#include "ZZTOTACQ.h"
#include "ausili_prezzi.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "tipi_documento.h"

namespace {

// The purchase kind's row of the kinds table; only its family names enter
// the statement texts. nullptr for a kind without purchase documents.
const riga_tipo_documento* famiglia_di_acq(const QString& tipo_documento)
{
    const riga_tipo_documento* t = cerca_tipo_documento(tipo_documento);
    // The first character of the family name is tested, so a listed kind with an empty name gives
    // nullptr just like an unlisted one.
    return t && *t->famiglia_acquisto ? t : nullptr;
}

// The inner joins make the result empty when the supplier has no matching nom, tla or tna row. The
// aliases are the same as in the customer text, so code reading frn need not know which party it
// holds.
const QString testo_fornitore_acq = QStringLiteral(
    "select frn.*, nom.tva_codice tva_codice_nom, tla.iva_inclusa, tna.intra from frn inner join nom on nom.codice "
    "= frn.codice inner join tla on tla.codice = frn.tla_codice inner join tna on tna.codice = nom.tna_codice where "
    "frn.codice = :codice");
// There is no join to tna here, so intra is a constant "no" that keeps the column present for both
// parties.
const QString testo_cliente_acq = QStringLiteral(
    "select cli.*, nom.tva_codice tva_codice_nom, tlv.iva_inclusa, 'no' intra from cli inner join nom on nom.codice "
    "= cli.codice inner join tlv on tlv.codice = cli.tlv_codice where cli.codice = :codice");

} // namespace

tdocacq::tdocacq(TMyConnection_vx* p_arcdit) : arcdit(p_arcdit)
{
    dicint = std::make_unique<TDICINT>(QStringLiteral("F"));
    totacq = std::make_unique<TTOTACQ>();
    cerca_prezzi = std::make_unique<TCERCA_PREZZO>(ARC->arc, arcdit);
    movmag = std::make_unique<TMOVMAG>(arcdit);
    // A table name cannot be a bound parameter, so it is put into the text; the names passed are
    // the literals below. Only id is selected, as these queries just tell whether a code exists.
    const auto esiste = [this](const char* tabella) {
        return db::query(arcdit,
                         QStringLiteral("select id from %1 where codice = :codice").arg(QLatin1String(tabella)));
    };
    tda = db::query(arcdit, QStringLiteral("select * from tda where codice = :codice"));
    // Same text as tda but a dataset of its own, so opening one leaves the other on its record.
    tda_01 = db::query(arcdit, QStringLiteral("select * from tda where codice = :codice"));
    tmo = esiste("tmo");
    tma = esiste("tma");
    cen = esiste("cen");
    tsm_codice = esiste("tsm");
    tpa = db::query(arcdit, QStringLiteral("select * from tpa where codice = :codice"));
    // The percentage a caller gives is taken as the total (remaining) one,
    // or, when no code has that total, as the discount itself.
    tsm = db::query(arcdit,
                    QStringLiteral("select * from tsm where percentuale_totale = :percentuale_totale or 100 - "
                                   "percentuale_totale = :percentuale_totale order by case when percentuale_totale = "
                                   ":percentuale_totale then 0 else 1 end, codice"));
    art = db::query(arcdit, QStringLiteral("select * from art where codice = :codice"));
    tpe = db::query(arcdit, QStringLiteral("select * from tpe where codice = :codice"));
    // Reads the account from cpa alone, without the replacements by tda_codice that the next query
    // applies.
    cpa_testata = db::query(
        arcdit,
        QStringLiteral("select gen_codice from cpa where tcf_codice = :tcf_codice and taq_codice = :taq_codice"));
    // Each of the three accounts is taken from cpatda where it is not null there, else from cpa.
    // The test on tda_codice stands in the join condition: in the where clause it would drop the
    // cpa rows that have no cpatda row.
    cpa = db::query(arcdit,
                    QStringLiteral("select coalesce(cpatda.gen_codice, cpa.gen_codice) gen_codice, "
                                   "coalesce(cpatda.gen_codice_omaggi, cpa.gen_codice_omaggi) gen_codice_omaggi, "
                                   "coalesce(cpatda.gen_codice_sconti, cpa.gen_codice_sconti) gen_codice_sconti from "
                                   "cpa left join cpatda on cpatda.id_cpa = cpa.id and cpatda.tda_codice = :tda_codice "
                                   "where cpa.tcf_codice = :tcf_codice and cpa.taq_codice = :taq_codice"));
    tiv_ = db::query(arcdit, QStringLiteral("select * from tiv where codice = :codice"));
    tco_ = db::query(arcdit, QStringLiteral("select * from tco where codice = :codice"));
    tmo_ = db::query(arcdit, QStringLiteral("select * from tmo where codice = :codice"));
    tipo_conto_ = db::query(arcdit,
                            QStringLiteral("select tpc.tipo from gen inner join tpc on tpc.codice_01 = "
                                           "gen.tpc_codice_01 and tpc.codice_02 = '' and tpc.codice_03 = '' "
                                           "and tpc.codice_04 = '' where gen.codice = :codice"));
    // Runs on ARC->arc, not on the connection given to the constructor; lower on both sides makes
    // the match ignore case.
    dit = db::query(ARC->arc, QStringLiteral("select codice from dit where lower(codice) = lower(:codice)"));
    // These texts depend on the party or the document kind, so the datasets are created empty and
    // assegna_query fills them in.
    for (auto* q : {&frn, &inf, &esiste_testata, &testata, &righe, &ultima_riga})
        *q = db::query(arcdit, {});
}

tdocacq::~tdocacq() = default;

// Reads the document kind from tda and rebuilds the party, header and row statements for it. Call
// it again after f_tda_codice or the kind of party changes. It returns false for a kind without a
// purchase family, and then the header and row queries have no text.
bool tdocacq::assegna_query()
{
    const bool cliente = !fornitore();
    imposta_testo(*frn, cliente ? testo_cliente_acq : testo_fornitore_acq);
    parametro_parte_ = cliente ? QStringLiteral("cli_codice") : QStringLiteral("frn_codice");
    // The name in parametro_parte_ serves both as column and as parameter: for a customer the text
    // reads "select * from ind where cli_codice = :cli_codice and indirizzo = :indirizzo".
    imposta_testo(*inf,
                  QStringLiteral("select * from %1 where %2 = :%2 and indirizzo = :indirizzo")
                      .arg(cliente ? QStringLiteral("ind") : QStringLiteral("inf"), parametro_parte_));

    tda->apri({{"codice", f_tda_codice}});
    tipo_documento_ = tda->testo("tipo_documento");
    const riga_tipo_documento* f = famiglia_di_acq(tipo_documento_);
    for (auto* q : {&esiste_testata, &testata, &righe, &ultima_riga})
        imposta_testo(**q, {});
    if (!f) {
        // Never the previous document's family: nothing can be written.
        numeratore.clear();
        generatore.clear();
        return false;
    }
    // The family name plus "t" is the header table and plus "r" the row table: "da" gives "dat"
    // and "dar".
    const QString h = QString::fromLatin1(f->famiglia_acquisto) + u't';
    const QString r = QString::fromLatin1(f->famiglia_acquisto) + u'r';
    numeratore = QString::fromLatin1(f->numerazione_acquisto);
    generatore = h;
    // In these two tables the same number, series and year can belong to different suppliers, so
    // the search also compares frn_codice. The statement has that parameter only in this case.
    const bool con_parte = h == QLatin1String("dat") || h == QLatin1String("fat");
    imposta_testo(*esiste_testata,
                  QStringLiteral("select progressivo from %1 where numero_documento = :numero_documento and "
                                 "serie_documento = :serie_documento and year(data_documento) = :anno")
                          .arg(h) +
                      (con_parte ? QStringLiteral(" and frn_codice = :frn_codice") : QString()));
    imposta_testo(*testata, QStringLiteral("select * from %1 where progressivo = :progressivo").arg(h));
    // Tells the dataset which table its posts write to; it has to change together with the text,
    // because the same dataset serves every family.
    testata->set_UpdatingTable(h);
    imposta_testo(*righe, QStringLiteral("select * from %1 where progressivo = :progressivo and riga = :riga").arg(r));
    righe->set_UpdatingTable(r);
    // An aggregate without group by returns one record even when the document has no rows; riga is
    // then null.
    imposta_testo(*ultima_riga,
                  QStringLiteral("select max(riga) riga from %1 where progressivo = :progressivo").arg(r));
    // A dataset must be open before a record can be inserted or its fields set, so both are opened
    // here with the columns of the new tables.
    testata->apri({{"progressivo", 0}});
    righe->apri({{"progressivo", 0}, {"riga", 0}});
    return true;
}

// Gathers the five numbered groups of expense fields so that code can loop over them. The entries
// point into this object, so writing through them changes its fields, and they must not outlive
// it. They are filled by position: swapping two of the text pointers would still compile but would
// mix up the fields.
std::array<tdocacq::spesa_testata, 5> tdocacq::spese()
{
    return {{
        {&f_descrizione_spese_01, &f_importo_spese_01, &f_iva_ripartita_spese_01, &f_tiv_codice_spese_01,
         &f_costo_ripartito_spese_01, &f_gen_codice_spese_01},
        {&f_descrizione_spese_02, &f_importo_spese_02, &f_iva_ripartita_spese_02, &f_tiv_codice_spese_02,
         &f_costo_ripartito_spese_02, &f_gen_codice_spese_02},
        {&f_descrizione_spese_03, &f_importo_spese_03, &f_iva_ripartita_spese_03, &f_tiv_codice_spese_03,
         &f_costo_ripartito_spese_03, &f_gen_codice_spese_03},
        {&f_descrizione_spese_04, &f_importo_spese_04, &f_iva_ripartita_spese_04, &f_tiv_codice_spese_04,
         &f_costo_ripartito_spese_04, &f_gen_codice_spese_04},
        {&f_descrizione_spese_05, &f_importo_spese_05, &f_iva_ripartita_spese_05, &f_tiv_codice_spese_05,
         &f_costo_ripartito_spese_05, &f_gen_codice_spese_05},
    }};
}

// Finishes the document: first the totals, then the withholding, which is computed on the taxable
// amount the totals leave in the header. With errore set both are skipped, but the two resets at
// the end still take place.
void tdocacq::crea_piede()
{
    if (!errore) {
        if (!assegna_query())
            rifiuta_tipo_documento();
        else {
            totacq->movacq_testata(arcdit, tipo_documento_, f_progressivo, true);
            // Opened before the test below because parte reads tpe_codice from frn, and gives an
            // empty text while frn is closed or has no record.
            frn->apri({{"codice", f_frn_codice}});
            if (tipo_documento_ == QLatin1String("fattura") && !parte("tpe_codice").isEmpty() && ritenuta)
                calcola_ritenuta();
        }
    }
    f_crea_movmag = false;
    f_situazione.clear();
}

// The supplier's withholding on the taxable amount the totals left, less
// the share its kind keeps out of income tax.
void tdocacq::calcola_ritenuta()
{
    // assegna_query left testata opened at progressivo 0, so it is opened again on this document,
    // after the totals step.
    testata->apri({{"progressivo", f_progressivo}});
    tpe->apri({{"codice", parte("tpe_codice")}});
    const double imponibile = testata->numero("importo_totale_imponibile");
    // abbattimento_irpef is a percentage: 20 on a taxable amount of 1000 keeps 200 out.
    const double non_imponibile = arrotonda_importo(tpe->numero("abbattimento_irpef") * imponibile / 100);
    testata->Edit();
    scrivi(QStringLiteral("percipienti"), QStringLiteral("si"));
    scrivi(QStringLiteral("tpe_codice"), parte("tpe_codice"));
    scrivi(QStringLiteral("causale_pagamento_percipienti"), tpe->testo("causale_pagamento"));
    scrivi(QStringLiteral("importo_imponibile_percipienti"), imponibile);
    scrivi(QStringLiteral("importo_non_imponibile_per"), non_imponibile);
    // Taken on what remains after that share: (1000 - 200) at a rate of 20 gives 160.
    scrivi(QStringLiteral("importo_ritenuta_percipienti"),
           arrotonda_importo((imponibile - non_imponibile) * tpe->numero("percentuale_ritenuta") / 100));
    testata->Post();
}

// Shows the message and sets errore without throwing, so the caller goes on unless it returns or
// tests errore itself; crea_piede then writes no totals.
void tdocacq::segnala(const QString& testo)
{
    mostra_messaggio(200, testo);
    errore = true;
}

// Reads a field of the current party, supplier or customer. FindField gives nullptr for a column
// that one of the two statements lacks, so such a field reads as empty text instead of raising an
// error.
QString tdocacq::parte(const char* campo) const
{
    const TField* f = frn->Active() && !frn->IsEmpty() ? frn->FindField(QLatin1String(campo)) : nullptr;
    return f ? f->AsString() : QString();
}

// The kind, the party, the document date and the analytic and job choices
// stay for the next document; the job stays for the next row.
void tdocacq::azzera_testata()
{
    f_data_registrazione = f_data_competenza_iva = f_data_consegna = f_data_inizio_conteggio = QDate();
    f_numero_documento = 0;
    // The fields are listed by address so that one loop clears them. A text field added to the
    // header must be added here as well, or its value passes into the next document.
    for (QString* t : {&f_numero_documento_alfa,
                       &f_serie_documento,
                       &f_tmo_codice,
                       &f_tma_codice,
                       &f_tmo_codice_collegato,
                       &f_tma_codice_collegato,
                       &f_tsm_codice_sconto,
                       &f_tla_codice,
                       &f_listino_con_iva,
                       &f_tpa_codice,
                       &f_tva_codice,
                       &f_tpo_codice,
                       &f_tsp_codice,
                       &f_riferimento,
                       &f_data_riferimento,
                       &f_indirizzo,
                       &f_descrizione1,
                       &f_descrizione2,
                       &f_via,
                       &f_cap,
                       &f_citta,
                       &f_provincia,
                       &f_tna_codice,
                       &f_note,
                       &f_contatto_commerciale,
                       &f_cen_codice,
                       &f_modalita_ripartizione,
                       &f_reverse_charge,
                       &f_intra,
                       &f_tpe_codice})
        t->clear();
    for (double* n : {&f_tsm_percentuale_sconto, &f_importo_sconto, &f_importo_spese_extra, &f_cambio,
                      &f_importo_imponibile_percipienti, &f_importo_non_soggetto_percipienti,
                      &f_importo_ritenuta_percipienti, &f_peso_lordo, &f_peso_netto})
        *n = 0;
    f_id_origine = f_id_vtiger = 0;
    // s is const but holds pointers, so the assignments below reach the document's own fields.
    for (const spesa_testata& s : spese()) {
        // The two flags return to "no", not to an empty text.
        s.descrizione->clear();
        *s.importo = 0;
        *s.iva_ripartita = *s.costo_ripartito = QStringLiteral("no");
        s.tiv_codice->clear();
        s.gen_codice->clear();
    }
    // Goes back to true, so a caller that wants it off must set it again after each reset.
    f_blocca_documenti_esistenti = true;
    f_esegui_calcolo_ritenuta = false;
    // No row number carries over into the next document.
    f_riga = 0;
}
