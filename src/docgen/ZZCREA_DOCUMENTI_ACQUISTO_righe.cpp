// A row of the purchase document generator: the checks, the defaults of the
// header and the article, the price search, the accounts, the amounts and
// the stock movement row.
#include "ZZCREA_DOCUMENTI_ACQUISTO.h"

#include "DMARC.h"
#include "DateEpoch.h"
#include "TField.h"
#include "ZZCERCA_PREZZO.h"
#include "ZZMOVMAG.h"
#include "ausili_prezzi.h"
#include "generatori_documenti.h"
#include "query_vx.h"

namespace {

const QString normale_riga_acq = QStringLiteral("normale");

} // namespace

void tdocacq::crea_riga(const QString&, const QString& tipo)
{
    // Once a check has failed, the remaining rows are skipped in both modes until crea_testata
    // sets errore back to false.
    if (!errore) {
        if (verifica(tipo))
            verifica_riga();
        else
            scrivi_riga();
    }
    // The inputs are reset even when the row was skipped or only checked, so the caller must fill
    // them again for each row.
    azzera_riga();
}

void tdocacq::verifica_riga()
{
    // controlla_codice lets empty codes through and does nothing once errore is set, so the order
    // here decides which problem is told first.
    controlla_codice(*art, f_art_codice, QStringLiteral("articolo"));
    controlla_codice(*tsm_codice, f_tsm_codice_righe, QStringLiteral("primo sconto riga"));
    controlla_codice(*tsm_codice, f_tsm_codice_righe_art, QStringLiteral("secondo sconto riga"));
    if (!errore && !f_tipo_movimento.isEmpty() && !movimento_riga_consentito(f_tipo_movimento))
        segnala(QStringLiteral("tipo movimento [") + f_tipo_movimento + QStringLiteral("] non consentito"));
}

void tdocacq::scrivi_riga_campo(const char* campo, const QVariant& valore)
{
    righe->FieldByName(QLatin1String(campo))->set_Value(valore);
}

void tdocacq::scrivi_riga()
{
    // The texts of frn, testata, righe and ultima_riga depend on the kind, so this has to succeed
    // before any of them is opened.
    if (!assegna_query()) {
        rifiuta_tipo_documento();
        return;
    }
    frn->apri({{"codice", f_frn_codice}});
    rileggi_testata();
    ultima_riga->apri({{"progressivo", f_progressivo}});
    // A text that is no number converts to 0, so the first row gets 10; after a last row 30 the
    // next is 40.
    f_riga = ultima_riga->testo("riga").toInt();
    const int riga = f_riga + 10;
    righe->Append();
    scrivi_riga_campo("progressivo", f_progressivo);
    scrivi_riga_campo("riga", riga);
    scrivi_riga_campo("art_codice", f_art_codice);
    scrivi_riga_campo("descrizione1", f_art_descrizione1);
    scrivi_riga_campo("descrizione2", f_art_descrizione2);
    scrivi_riga_campo("tipo_movimento", f_tipo_movimento.isEmpty() ? normale_riga_acq : f_tipo_movimento);
    if (!f_art_codice.isEmpty()) {
        // The order of these steps matters. This one opens the article and writes unit and
        // quantity, which the price search and the accounts read; the amounts are then computed
        // from the price, discounts and VAT code stored by the price step.
        assegna_articolo_riga();
        // A customer's goods for contract work carry no price, VAT or account.
        if (fornitore()) {
            assegna_prezzo_riga();
            assegna_conti_riga();
            assegna_importi_riga();
        }
        assegna_commessa_origine_riga();
    }
    assegna_campi_riga();
    righe->Post();
    // The posted row is read back because the stock row and both postings take their values from
    // righe. f_riga held the previous last row until now; origine_riga needs the new number.
    righe->apri({{"progressivo", f_progressivo}, {"riga", riga}});
    f_riga = riga;
    crea_riga_magazzino();
    // Each posting needs two consents: the caller's flag and the setting of the document kind.
    if (f_crea_analitica && tda->testo("analitica") == QLatin1String("si"))
        crea_analitica_riga();
    if (f_crea_commesse && tda->testo("commesse") == QLatin1String("si"))
        crea_commessa_riga();
    ++numero_righe;
}

void tdocacq::assegna_articolo_riga()
{
    // art stays open on this article for the later steps, which read its purchase VAT code and its
    // purchase category.
    art->apri({{"codice", f_art_codice}});
    scrivi_riga_campo("tma_codice", !f_tma_codice_righe.isEmpty() ? f_tma_codice_righe : testata->testo("tma_codice"));
    scrivi_riga_campo("tma_codice_collegato",
                      !f_tma_codice_collegato_righe.isEmpty() ? f_tma_codice_collegato_righe
                                                              : testata->testo("tma_codice_collegato"));
    // The article's descriptions come in only when both inputs are empty. A caller who gives just
    // the second one gets a row with an empty first description.
    if (f_art_descrizione1.isEmpty() && f_art_descrizione2.isEmpty()) {
        scrivi_riga_campo("descrizione1", art->testo("descrizione1"));
        scrivi_riga_campo("descrizione2", art->testo("descrizione2"));
    }
    // The unit is the caller's, else the article's purchasing unit, else its general one.
    QString unita = f_tum_codice_righe;
    if (unita.isEmpty())
        unita = art->testo("tum_codice_acquisti");
    if (unita.isEmpty())
        unita = art->testo("tum_codice");
    scrivi_riga_campo("tum_codice", unita);
    scrivi_riga_campo("quantita", f_quantita);
    // Without a base quantity the row counts as already being in the base unit. A quantity of 5
    // with a base of 60 gives a coefficient of 12; 5 alone gives 1.
    const double base = f_tum_quantita_base != 0 ? f_tum_quantita_base : f_quantita;
    scrivi_riga_campo("tum_quantita_base", base);
    // A zero quantity would mean a division by zero, so the coefficient column is then not
    // written.
    if (f_quantita != 0)
        scrivi_riga_campo("tum_coefficiente", base / f_quantita);
    scrivi_riga_campo("numero_colli", f_numero_colli);
    scrivi_riga_campo("numero_confezioni", f_numero_confezioni);
    if (!f_cen_codice_righe.isEmpty())
        scrivi_riga_campo("cen_codice", f_cen_codice_righe);
    if (!f_tvc_codice_righe.isEmpty())
        scrivi_riga_campo("tvc_codice", f_tvc_codice_righe);
}

// A price or an amount given keeps the caller's discounts; else the last
// purchase price of the supplier with its discounts.
void tdocacq::assegna_prezzo_riga()
{
    double prezzo = f_prezzo;
    QString sconto, sconto_art;
    // An amount alone is enough to keep the search off; the price is then written as 0.
    if (f_prezzo != 0 || f_importo != 0) {
        // A percentage is turned into the code that has exactly that total. When no code matches,
        // the discount stays empty and f_tsm_codice_righe is not tried.
        sconto = !f_tsm_codice_sconto_righe.isEmpty() ? f_tsm_codice_sconto_righe
            : f_tsm_percentuale_righe != 0            ? codice_sconto_percentuale(f_tsm_percentuale_righe)
                                                      : f_tsm_codice_righe;
        sconto_art = f_tsm_percentuale_righe_art != 0 ? codice_sconto_percentuale(f_tsm_percentuale_righe_art)
                                                      : f_tsm_codice_righe_art;
    } else {
        // The unit is read from the row, so assegna_articolo_riga must have written it.
        // f_tma_codice holds the warehouse of the stored header, because crea_testata puts it back
        // after resetting its inputs.
        cerca_prezzi->cerca_prezzo(
            QStringLiteral("F"), f_frn_codice, f_indirizzo, QStringLiteral("ultimo prezzo acquisto"), f_art_codice,
            f_tma_codice, f_quantita, prezzo, sconto, sconto_art, f_data_documento, testata->testo("tva_codice"),
            testata->numero("cambio"), quint16(ARC->decimali_sessione.ricerca_prezzo), testata->testo("tla_codice"), 1,
            righe->testo("tum_codice"), f_tda_codice, 0, 0, true);
    }
    scrivi_riga_campo("prezzo", prezzo);
    if (!sconto.isEmpty())
        scrivi_riga_campo("tsm_codice", sconto);
    if (!sconto_art.isEmpty())
        scrivi_riga_campo("tsm_codice_art", sconto_art);
    scrivi_riga_campo("importo_sconto", f_importo_sconto_righe);
    scrivi_riga_campo("importo", f_importo);
    if (f_importo > 0)
        scrivi_riga_campo("importo_euro", f_importo);
    // The header's exemption comes before the article's purchase code.
    QString iva = f_tiv_codice;
    if (iva.isEmpty())
        iva = testata->testo("tiv_codice");
    if (iva.isEmpty())
        iva = art->testo("tiv_codice_acquisti");
    scrivi_riga_campo("tiv_codice", iva);
}

// Quotes and orders reach no account.
void tdocacq::assegna_conti_riga()
{
    if (numerato_da_contatore())
        return;
    // The accounts depend on three keys together: document kind, supplier category and the
    // article's purchase category. With no match conto gives empty texts, and only an account
    // named by the caller reaches the row.
    const bool categoria = cpa->apri(
        {{"tda_codice", f_tda_codice}, {"tcf_codice", parte("tcf_codice")}, {"taq_codice", art->testo("taq_codice")}});
    const auto conto = [&](const char* campo) { return categoria ? cpa->testo(campo) : QString(); };
    scrivi_riga_campo("gen_codice", !f_gen_codice_righe.isEmpty() ? f_gen_codice_righe : conto("gen_codice"));
    // Only gifts and goods discounts get a reversal account. It comes from the category even when
    // the caller chose the row's main account.
    const QString tipo = righe->testo("tipo_movimento");
    if (tipo.startsWith(QLatin1String("omaggio")))
        scrivi_riga_campo("gen_codice_storno", conto("gen_codice_omaggi"));
    else if (tipo == QLatin1String("sconto merce"))
        scrivi_riga_campo("gen_codice_storno", conto("gen_codice_sconti"));
}

void tdocacq::assegna_importi_riga()
{
    QString unita;
    ARC->unita_misura_articolo(f_art_codice, unita);
    // The amounts go into the calculation with the values left by the price step, since a row
    // given by amount alone has no price to start from. The same variables are written back
    // afterwards.
    double importo = righe->numero("importo");
    double importo_euro = righe->numero("importo_euro");
    double iva = 0, iva_euro = 0, netto = 0;
    ARC->calcola_importi_riga(QStringLiteral("no"), testata->testo("listino_con_iva"), unita, righe->numero("quantita"),
                              righe->numero("prezzo"), cambio_valido(testata->numero("cambio")),
                              righe->numero("importo_sconto"), righe->testo("tiv_codice"), righe->testo("tsm_codice"),
                              righe->testo("tsm_codice_art"), importo, importo_euro, iva, iva_euro, netto, false);
    scrivi_riga_campo("importo", importo);
    scrivi_riga_campo("importo_euro", importo_euro);
    scrivi_riga_campo("importo_iva", iva);
    scrivi_riga_campo("importo_iva_euro", iva_euro);
}

void tdocacq::assegna_commessa_origine_riga()
{
    // Job and tipologia travel as a pair. A row with its own job takes its own tipologia, even an
    // empty one, and never mixes in the header's; crea_commessa_riga then makes no entry for an
    // empty tipologia.
    const bool della_riga = !f_cms_codice_righe.isEmpty();
    scrivi_riga_campo("cms_codice", della_riga ? f_cms_codice_righe : testata->testo("cms_codice"));
    scrivi_riga_campo("tipologia", della_riga ? f_tipologia_righe : testata->testo("tipologia"));
    scrivi_riga_campo("documento_origine", f_documento_origine);
    scrivi_riga_campo("doc_progressivo_origine", f_doc_progressivo_origine);
    scrivi_riga_campo("doc_riga_origine", f_doc_riga_origine);
    if (!f_saldo_acconto.isEmpty())
        scrivi_riga_campo("saldo_acconto", f_saldo_acconto);
    scrivi_riga_campo("ovr_tipo", f_ovr_tipo);
    scrivi_riga_campo("ovr_progressivo", f_ovr_progressivo);
    scrivi_riga_campo("ovr_riga", f_ovr_riga);
    scrivi_riga_campo("ovr_riga_cnf", f_ovr_riga_cnf);
}

void tdocacq::assegna_campi_riga()
{
    // An invalid date and the suite's day 0 both count as not given. The header's date follows,
    // and a null date when no header record is open.
    const bool data_propria = f_data_consegna_righe.isValid() && vcl::date_to_number(f_data_consegna_righe) != 0;
    const QVariant consegna = data_propria         ? QVariant(f_data_consegna_righe)
        : testata->Active() && !testata->IsEmpty() ? testata->FieldByName(QStringLiteral("data_consegna"))->Value()
                                                   : QVariant(QMetaType(QMetaType::QDate));
    scrivi_riga_campo("data_consegna", consegna);
    if (!f_note_righe.isEmpty())
        scrivi_riga_campo("note", f_note_righe);
    if (!f_note_interne_righe.isEmpty())
        scrivi_riga_campo("note_interne", f_note_interne_righe);
    if (!f_riga_ddt.isEmpty())
        scrivi_riga_campo("riga_ddt", f_riga_ddt);
    // This is the header's input: azzera_riga leaves it alone, so the later rows of the document
    // get it too.
    if (!f_situazione.isEmpty())
        scrivi_riga_campo("situazione", f_situazione);
    scrivi_riga_campo("dimensione1", f_dimensione1);
    scrivi_riga_campo("dimensione2", f_dimensione2);
    scrivi_riga_campo("dimensione3", f_dimensione3);
}

void tdocacq::crea_riga_magazzino()
{
    // These are the conditions of crea_testata_magazzino, so a document whose header made no stock
    // movement for want of a code gets no stock rows either.
    if (!f_crea_movmag || testata->testo("tmo_codice").isEmpty() || testata->testo("tma_codice").isEmpty())
        return;
    // The counter starts from 0 with each new movement header, so stock rows run 1, 2, 3 while
    // document rows run 10, 20, 30.
    crea_riga_movimento_documento(*movmag, *righe, progressivo_mmr, ++riga_mmr);
}

// Texts empty, numbers 0, the kind "normale"; the header's job goes too, and
// the delivery date, so that the next row does not inherit a stale one.
void tdocacq::azzera_riga()
{
    // Clearing f_cms_codice and f_tipologia does not take the header's job from later rows:
    // assegna_commessa_origine_riga reads it from the stored header.
    for (QString* t : {&f_art_codice,
                       &f_art_descrizione1,
                       &f_art_descrizione2,
                       &f_tma_codice_righe,
                       &f_tma_codice_collegato_righe,
                       &f_tum_codice_righe,
                       &f_cen_codice_righe,
                       &f_tvc_codice_righe,
                       &f_tsm_codice_sconto_righe,
                       &f_tsm_codice_righe,
                       &f_tsm_codice_righe_art,
                       &f_tiv_codice,
                       &f_gen_codice_righe,
                       &f_cms_codice_righe,
                       &f_tipologia_righe,
                       &f_documento_origine,
                       &f_saldo_acconto,
                       &f_ovr_tipo,
                       &f_note_righe,
                       &f_note_interne_righe,
                       &f_riga_ddt,
                       &f_cms_codice,
                       &f_tipologia})
        t->clear();
    f_tipo_movimento = normale_riga_acq;
    for (double* n :
         {&f_quantita, &f_tum_quantita_base, &f_prezzo, &f_tsm_percentuale_righe, &f_tsm_percentuale_righe_art,
          &f_importo_sconto_righe, &f_importo, &f_dimensione1, &f_dimensione2, &f_dimensione3})
        *n = 0;
    for (int* n : {&f_numero_colli, &f_numero_confezioni, &f_doc_progressivo_origine, &f_doc_riga_origine,
                   &f_ovr_progressivo, &f_ovr_riga, &f_ovr_riga_cnf})
        *n = 0;
    f_data_consegna_righe = QDate();
}
