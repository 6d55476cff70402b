// The header of the purchase document generator: the checks, the number,
// the defaults of the kind and the party, the expenses and the stock
// movement header of a fulfilled document.
#include "ZZCREA_DOCUMENTI_ACQUISTO.h"

#include "DMARC.h"
#include "DateEpoch.h"
#include "TField.h"
#include "TParams.h"
#include "ZZDICINT.h"
#include "ZZMOVMAG.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "generatori_documenti.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

// Days from the suite's day 0; 0 for no date.
double giorni_testata_acq(const QDate& data) { return data.isValid() ? vcl::date_to_number(data) : 0; }

QVariant data_testata_acq(const QDate& data)
{
    // A zero date becomes a null value that still has the date type, so the column is emptied and
    // not given day 0.
    return vcl::is_zero_date(data) ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(data);
}

// The shortest decimal text of a document number.
QString numero_testata_acq(double numero)
{
    // The six decimals guarantee a point, where the removal of zeros stops: 100 becomes
    // "100.000000", then "100.", then "100", and not "1". 12.5 stays "12.5".
    QString testo = QString::number(numero, 'f', 6);
    while (testo.endsWith(u'0'))
        testo.chop(1);
    if (testo.endsWith(u'.'))
        testo.chop(1);
    return testo;
}

bool si_acq(const QString& valore) { return valore == QLatin1String("si"); }

} // namespace

bool tdocacq::verifica(const QString& tipo) { return tipo == QLatin1String("verifica"); }

bool tdocacq::numerato_da_contatore() const
{
    // The answer depends on tipo_documento_, so it is meaningful only after the kind has been
    // read. It decides the numbering, and also whether rows get accounts.
    return tipo_documento_ == QLatin1String("preventivo") || tipo_documento_ == QLatin1String("ordine");
}

void tdocacq::crea_testata(const QString&, const QString& tipo)
{
    const bool solo_verifica = verifica(tipo);
    errore = false;
    // The kind must be resolved first: the duplicate check, the counter and every table used below
    // depend on it.
    const bool famiglia = assegna_query();
    for (const spesa_testata& s : spese()) {
        // assegna_spese takes anything but "no" as a request to spread, so an empty text has to
        // become "no" here. The slot then gets its own VAT code and its own account.
        if (s.iva_ripartita->isEmpty())
            *s.iva_ripartita = QStringLiteral("no");
        if (s.costo_ripartito->isEmpty())
            *s.costo_ripartito = QStringLiteral("no");
    }
    if (!famiglia)
        rifiuta_tipo_documento();
    else {
        // In write mode a blocking duplicate sets errore and nothing is written. In check mode the
        // code checks are called in any case, but controlla_codice stays silent once errore is
        // set.
        controlla_duplicato(solo_verifica);
        if (solo_verifica)
            controlla_codici();
        else if (!errore)
            scrivi_testata();
    }
    // The request for the withholding is kept for crea_piede before the header inputs are reset.
    ritenuta = f_esegui_calcolo_ritenuta;
    azzera_testata();
    // The four stock codes are filled again from the header record after the reset, so the rows
    // work with what the document carries, defaults of the kind included. The price search of a
    // row reads f_tma_codice.
    f_tmo_codice = testata->testo("tmo_codice");
    f_tma_codice = testata->testo("tma_codice");
    f_tmo_codice_collegato = testata->testo("tmo_codice_collegato");
    f_tma_codice_collegato = testata->testo("tma_codice_collegato");
}

// A kind outside the purchase families is refused whatever the mode: its
// document would have no tables of its own.
void tdocacq::rifiuta_tipo_documento()
{
    // An empty lookup means that the code itself is unknown; otherwise the code exists but its
    // kind is not one of the purchase families.
    if (tda->IsEmpty())
        segnala(QStringLiteral("codice documento [") + f_tda_codice + QStringLiteral("] inesistente"));
    else
        segnala(QStringLiteral("tipo documento [") + tipo_documento_ + QStringLiteral("] non consentito"));
}

// A received document's number and series: the given ones, else those of its
// alphanumeric number.
void tdocacq::numero_e_serie_ricevuti(double& numero, QString& serie) const
{
    // Number and series are settled apart: a caller may give the number and still have the series
    // taken from the alphanumeric form.
    numero = f_numero_documento != 0 ? f_numero_documento
                                     : ARC->numero_documento_da_alfa(nullptr, {}, f_numero_documento_alfa);
    serie = f_serie_documento;
    if (serie.isEmpty())
        ARC->serie_documento_da_alfa(nullptr, {}, f_numero_documento_alfa, serie);
}

// The number and series the header will carry, so that a number given only
// in its alphanumeric form is found too. The create mode tells the block it
// makes as the check mode does.
void tdocacq::controlla_duplicato(bool solo_verifica)
{
    double numero = f_numero_documento;
    QString serie = f_serie_documento;
    // A received document is looked up by the number and series that assegna_numero will write,
    // since both go through the same method. Quotes and orders use the caller's number, with the
    // kind's own series when none is given.
    if (!numerato_da_contatore())
        numero_e_serie_ricevuti(numero, serie);
    else if (serie.isEmpty())
        serie = tda->testo("numerazione");
    esiste_testata->Close();
    esiste_testata->ParamByName(QStringLiteral("numero_documento"))->set_AsFloat(numero);
    esiste_testata->ParamByName(QStringLiteral("serie_documento"))->set_AsString(serie);
    // Only the year of the document date counts, so the same number and series may return in
    // another year.
    esiste_testata->ParamByName(QStringLiteral("anno"))->set_AsInteger(f_data_documento.year());
    // The query text need not have a supplier parameter. Without it number, series and year alone
    // decide.
    if (TParam* p = esiste_testata->FindParam(QStringLiteral("frn_codice")))
        p->set_AsString(f_frn_codice);
    esiste_testata->Open();
    if (esiste_testata->IsEmpty())
        return;
    const QString testo = QStringLiteral("il documento [") + tipo_documento_ + QStringLiteral(" n. ") +
        numero_testata_acq(numero) + QStringLiteral("] esiste già con il progressivo [") +
        esiste_testata->testo("progressivo") + u']';
    // Check mode tells a duplicate even when duplicates are allowed, but errore is set only when
    // they are blocked. So with f_blocca_documenti_esistenti false, check mode warns and goes on,
    // while write mode goes on without a word.
    if (solo_verifica || f_blocca_documenti_esistenti)
        mostra_messaggio(200, testo);
    if (f_blocca_documenti_esistenti)
        errore = true;
}

void tdocacq::controlla_codice(TMyQuery_vx& query, const QString& codice, const QString& descrizione)
{
    // The lookup comes last, so nothing is queried for an empty code or after an earlier failure.
    // Empty means not given, which is allowed.
    if (errore || codice.isEmpty() || query.apri({{"codice", codice}}))
        return;
    segnala(descrizione + QStringLiteral(" [") + codice + QStringLiteral("] inesistente"));
}

void tdocacq::controlla_codici()
{
    // The order of these calls decides which wrong code is told to the user, because the later
    // ones do nothing once errore is set.
    controlla_codice(*tmo, f_tmo_codice, QStringLiteral("codice movimento magazzino"));
    controlla_codice(*tma, f_tma_codice, QStringLiteral("codice deposito"));
    controlla_codice(*tmo, f_tmo_codice_collegato, QStringLiteral("codice movimento magazzino collegato"));
    controlla_codice(*tma, f_tma_codice_collegato, QStringLiteral("codice deposito collegato"));
    controlla_codice(*tsm_codice, f_tsm_codice_sconto, QStringLiteral("codice sconto testata"));
    // The party does not go through controlla_codice, which would let an empty code pass: here an
    // empty code is looked up like any other.
    if (!errore && !frn->apri({{"codice", f_frn_codice}}))
        segnala(QStringLiteral("fornitore [") + f_frn_codice + QStringLiteral("] inesistente"));
    controlla_codice(*cen, f_cen_codice, QStringLiteral("codice centro di costo"));
}

void tdocacq::scrivi(const QString& campo, const QVariant& valore) { testata->FieldByName(campo)->set_Value(valore); }

// The input when given, else the party's value when it has one; nothing
// otherwise, so the column keeps its default.
void tdocacq::scrivi_scelta(const char* campo, const QString& valore, const char* campo_parte)
{
    // parte reads the record open in frn, so the party must have been opened before this is
    // called.
    const QString scelto = !valore.isEmpty() ? valore : parte(campo_parte);
    if (!scelto.isEmpty())
        scrivi(QLatin1String(campo), scelto);
}

void tdocacq::scrivi_testata()
{
    testata->Append();
    // The order of the steps is part of the result. The progressive is needed by the numbering,
    // the causal and the party record by the discount accounts, the currency by the exchange rate,
    // and assegna_situazione decides whether the stock header is made at all.
    assegna_progressivo_testata();
    assegna_tipo_e_codici();
    assegna_conti_sconti();
    assegna_date();
    assegna_numero();
    assegna_dati_parte();
    if (fornitore())
        assegna_dati_fornitore();
    assegna_trasporto_ritenuta();
    assegna_destinazione();
    assegna_spese();
    assegna_situazione();
    testata->Post();
    // The header is read back after Post because the stock header, and later the rows, take their
    // values from the stored record.
    rileggi_testata();
    crea_testata_magazzino();
    ++numero_documenti;
}

void tdocacq::assegna_progressivo_testata()
{
    // The progressive comes from a counter named after the family's table code and kept by
    // company; it is separate from the document number, which assegna_numero sets.
    f_progressivo = ARC->prossimo_progressivo(arcdit, generatore + QStringLiteral("_progressivo"),
                                              codice_ditta_generatore(*arcdit, *dit));
    scrivi(QStringLiteral("progressivo"), f_progressivo);
    // The query's own parameter follows the new progressive, so it no longer points at the
    // document it was last opened on.
    testata->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(f_progressivo);
}

void tdocacq::assegna_tipo_e_codici()
{
    scrivi(QStringLiteral("tda_codice"), f_tda_codice);
    scrivi(QStringLiteral("tipo_documento"), tipo_documento_);
    scrivi(QStringLiteral("tmo_codice"), !f_tmo_codice.isEmpty() ? f_tmo_codice : tda->testo("tmo_codice"));
    scrivi(QStringLiteral("tma_codice"), !f_tma_codice.isEmpty() ? f_tma_codice : tda->testo("tma_codice"));
    scrivi(QStringLiteral("tco_codice"), tda->testo("tco_codice"));
    const QString differite = tda->testo("tda_codice_differite");
    scrivi(QStringLiteral("tda_codice_differite"), differite);
    // When the kind names a deferred kind that exists, the accounting causal of that one replaces
    // the causal written just above. If it is not found, the kind's own causal stays.
    if (!differite.isEmpty() && tda_01->apri({{"codice", differite}}))
        scrivi(QStringLiteral("tco_codice"), tda_01->testo("tco_codice"));
    scrivi(QStringLiteral("frn_codice"), f_frn_codice);
    // The next step reads the supplier category through parte, so the party has to be open by now.
    frn->apri({{"codice", f_frn_codice}});
}

// The accounts of the discount articles, for documents that reach the
// accounts.
void tdocacq::assegna_conti_sconti()
{
    // Customer delivery notes never get these accounts. Other documents get them with an
    // accounting causal, or without one when the kind is set to propose the counterpart.
    if (tipo_documento_ == QLatin1String("ddt clienti") ||
        (testata->testo("tco_codice").isEmpty() && !si_acq(tda->testo("proporre_contropartita"))))
        return;
    scrivi(QStringLiteral("tiv_codice_omaggi"), campo_ditta(QStringLiteral("tiv_codice_omaggi_acquisto")));
    // Each pair joins a company setting that names a discount article with the header column for
    // its account.
    const std::pair<const char*, const char*> conti[] = {
        {"art_codice_sconti_fattura_acq", "gen_codice_sconti_fattura"},
        {"art_codice_sconto_cassa_acq", "gen_codice_sconto_cassa"},
    };
    for (const auto& [impostazione, colonna] : conti) {
        if (!art->apri({{"codice", campo_ditta(QLatin1String(impostazione))}}))
            continue;
        // The account is found by supplier category and the discount article's purchase category.
        // When either lookup fails the column is not written, and the other pair is still tried.
        if (cpa_testata->apri({{"tcf_codice", parte("tcf_codice")}, {"taq_codice", art->testo("taq_codice")}}))
            scrivi(QLatin1String(colonna), cpa_testata->testo("gen_codice"));
    }
}

void tdocacq::assegna_date()
{
    scrivi(QStringLiteral("tmo_codice_collegato"), f_tmo_codice_collegato);
    scrivi(QStringLiteral("tma_codice_collegato"), f_tma_codice_collegato);
    // Document and registration dates are written even when empty, as nulls. The optional dates
    // below are left out instead, so their columns keep their defaults.
    scrivi(QStringLiteral("data_documento"), data_testata_acq(f_data_documento));
    scrivi(QStringLiteral("data_registrazione"), data_testata_acq(f_data_registrazione));
    if (giorni_testata_acq(f_data_competenza_iva) != 0)
        scrivi(QStringLiteral("data_competenza_iva"), f_data_competenza_iva);
    // The delivery date must fall after day 0, while the other two optional dates need only differ
    // from it.
    if (giorni_testata_acq(f_data_consegna) > 0)
        scrivi(QStringLiteral("data_consegna"), f_data_consegna);
    if (giorni_testata_acq(f_data_inizio_conteggio) != 0)
        scrivi(QStringLiteral("data_inizio_conteggio"), f_data_inizio_conteggio);
}

void tdocacq::assegna_numero()
{
    if (numerato_da_contatore()) {
        numera_da_contatore();
        return;
    }
    double numero = 0;
    QString serie;
    // This is the method controlla_duplicato used, so the header carries exactly the number and
    // series that were checked.
    numero_e_serie_ricevuti(numero, serie);
    scrivi(QStringLiteral("numero_documento_alfa"), f_numero_documento_alfa);
    scrivi(QStringLiteral("numero_documento"), numero);
    scrivi(QStringLiteral("serie_documento"), serie);
}

// Quotes and orders take the next number of the kind's series; a number
// another document already has (the check tells it) is passed over.
void tdocacq::numera_da_contatore()
{
    const QString serie = tda->testo("numerazione");
    scrivi(QStringLiteral("serie_documento"), serie);
    const int revisione = testata->testo("revisione").toInt();
    double numero = 0;
    // The number is set to 0 before each request and the loop repeats while the check reports it
    // as taken: if 41 is in use and 42 is free, 42 is written. It ends only if
    // verifica_progressivo gives a further number each time.
    do {
        numero = 0;
        ARC->verifica_progressivo(arcdit, numeratore, serie, f_data_documento, numero, true, true);
    } while (ARC->controlla_numerazione(generatore, serie, f_frn_codice, f_data_documento, numero, f_progressivo,
                                        revisione));
    scrivi(QStringLiteral("numero_documento"), numero);
}

void tdocacq::assegna_dati_parte()
{
    frn->apri({{"codice", f_frn_codice}});
    // A customer's document gets no price list, VAT inclusion or payment terms, only the currency
    // and reference data below.
    if (fornitore()) {
        scrivi_scelta("tla_codice", f_tla_codice, "tla_codice");
        scrivi_scelta("listino_con_iva", f_listino_con_iva, "iva_inclusa");
        scrivi_scelta("tpa_codice", f_tpa_codice, "tpa_codice");
        // The terms are read back from the header, so this works for the caller's code and for the
        // supplier's alike. Their discount goes to tsm_codice, apart from the header discount in
        // tsm_codice_sconto.
        if (tpa->apri({{"codice", testata->testo("tpa_codice")}}))
            scrivi(QStringLiteral("tsm_codice"), tpa->testo("tsm_codice"));
    }
    scrivi_scelta("tva_codice", f_tva_codice, "tva_codice_nom");
    // With no rate given, the one of the document date is used, for the currency the line above
    // has just stored; the two cannot change places.
    scrivi(QStringLiteral("cambio"),
           f_cambio != 0 ? f_cambio : ARC->cambio_valuta(testata->testo("tva_codice"), f_data_documento));
    scrivi(QStringLiteral("riferimento"), f_riferimento);
    // A text that is no real date in this form, such as 31/02/2024, leaves the column unset and
    // does not stop the document.
    const QDate riferimento = QDate::fromString(f_data_riferimento.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (riferimento.isValid())
        scrivi(QStringLiteral("data_riferimento"), riferimento);
}

QString tdocacq::codice_sconto_percentuale(double percentuale)
{
    // The match is on the exact total percentage; with no such code the result is empty, and
    // callers then write no discount.
    return tsm->apri({{"percentuale_totale", percentuale}}) ? tsm->testo("codice") : QString();
}

void tdocacq::assegna_dati_fornitore()
{
    dicint->assegna_tiv_codice(0, *testata);
    // The company setting comes before the supplier's: when it is "si" the header is marked and
    // then passed to controllo_iva_cassa. Otherwise the supplier's own value is copied; the empty
    // input means that the caller has no say here.
    if (si_acq(campo_ditta(QStringLiteral("iva_sospensione")))) {
        scrivi(QStringLiteral("iva_sospensione"), QStringLiteral("si"));
        ARC->controllo_iva_cassa(testata.get(), f_frn_codice);
    } else
        scrivi_scelta("iva_sospensione", {}, "iva_sospensione");
    // For the header discount a percentage wins over a code, and the code is not a fallback for a
    // percentage without a match.
    const QString sconto = f_tsm_percentuale_sconto != 0 ? codice_sconto_percentuale(f_tsm_percentuale_sconto)
                                                         : f_tsm_codice_sconto;
    if (!sconto.isEmpty())
        scrivi(QStringLiteral("tsm_codice_sconto"), sconto);
    scrivi(QStringLiteral("importo_sconto"), f_importo_sconto);
    scrivi(QStringLiteral("importo_spese_extra"), f_importo_spese_extra);
    scrivi(QStringLiteral("modalita_ripartizione"), f_modalita_ripartizione);
    scrivi_scelta("reverse_change", f_reverse_charge, "reverse_charge");
    scrivi_scelta("intra", f_intra, "intra");
}

void tdocacq::assegna_trasporto_ritenuta()
{
    // This step also runs for customers. A column their record lacks reads as empty, so nothing is
    // written for it.
    scrivi_scelta("tpo_codice", f_tpo_codice, "tpo_codice");
    scrivi_scelta("tsp_codice", f_tsp_codice, "tsp_codice");
    // The withholding amounts count only together with a code: without f_tpe_codice they are
    // dropped and the document is not marked.
    if (!f_tpe_codice.isEmpty()) {
        scrivi(QStringLiteral("percipienti"), QStringLiteral("si"));
        scrivi(QStringLiteral("tpe_codice"), f_tpe_codice);
        scrivi(QStringLiteral("importo_imponibile_percipienti"), f_importo_imponibile_percipienti);
        scrivi(QStringLiteral("importo_non_soggetto_per"), f_importo_non_soggetto_percipienti);
        scrivi(QStringLiteral("importo_ritenuta_percipienti"), f_importo_ritenuta_percipienti);
    }
    // The financial year is the one active in the session, not one worked out from the document
    // date.
    scrivi(QStringLiteral("ese_codice"), ARC->esercizio.esercizio_attivo);
    scrivi(QStringLiteral("cen_codice"), f_cen_codice);
    scrivi(QStringLiteral("cms_codice"), f_cms_codice);
    scrivi(QStringLiteral("tipologia"), f_tipologia);
    scrivi(QStringLiteral("peso_lordo"), f_peso_lordo);
    scrivi(QStringLiteral("peso_netto"), f_peso_netto);
    scrivi(QStringLiteral("note"), f_note);
    scrivi(QStringLiteral("id_origine"), f_id_origine);
    scrivi(QStringLiteral("id_vtiger"), f_id_vtiger);
    scrivi(QStringLiteral("contatto_commerciale"), f_contatto_commerciale);
}

// The party's address of that code, else the free destination.
void tdocacq::assegna_destinazione()
{
    // The free destination fields below are matched to these columns by position, so both lists
    // must keep the same order and length.
    static const char* const colonne[] = {"descrizione1", "descrizione2", "via",       "cap",
                                          "citta",        "provincia",    "tna_codice"};
    scrivi(QStringLiteral("indirizzo"), f_indirizzo);
    // An address code shuts out the free destination, even when no address with that code is
    // found; the destination columns then stay unset.
    if (!f_indirizzo.isEmpty()) {
        inf->Close();
        // The party's parameter has a name that depends on whether it is a supplier or a customer,
        // so it is taken from parametro_parte_.
        inf->ParamByName(parametro_parte_)->set_AsString(f_frn_codice);
        inf->ParamByName(QStringLiteral("indirizzo"))->set_AsString(f_indirizzo);
        inf->Open();
        if (!inf->IsEmpty())
            for (const char* c : colonne)
                scrivi(QLatin1String(c), inf->testo(c));
        return;
    }
    // The street decides whether there is a free destination: a town or a name without it is not
    // written.
    if (f_via.isEmpty())
        return;
    const QString* libera[] = {&f_descrizione1, &f_descrizione2, &f_via, &f_cap, &f_citta, &f_provincia, &f_tna_codice};
    for (size_t i = 0; i < std::size(colonne); ++i)
        scrivi(QLatin1String(colonne[i]), *libera[i]);
}

void tdocacq::assegna_spese()
{
    int n = 0;
    for (const spesa_testata& s : spese()) {
        // The slot number grows before the empty slots are skipped, so each expense keeps its own
        // columns: with the second slot empty, the third still writes to "_spese_03".
        const QString slot = QStringLiteral("_spese_%1").arg(++n, 2, 10, QLatin1Char('0'));
        if (s.descrizione->isEmpty())
            continue;
        scrivi(QStringLiteral("descrizione") + slot, *s.descrizione);
        scrivi(QStringLiteral("importo") + slot, *s.importo);
        // A slot either spreads its VAT or has its own code, never both: when it spreads, the code
        // given by the caller is not written. The cost and its ledger account follow the same
        // rule.
        if (*s.iva_ripartita != QLatin1String("no"))
            scrivi(QStringLiteral("iva_ripartita") + slot, QStringLiteral("si"));
        else
            scrivi(QStringLiteral("tiv_codice") + slot, *s.tiv_codice);
        if (*s.costo_ripartito != QLatin1String("no"))
            scrivi(QStringLiteral("costo_ripartito") + slot, QStringLiteral("si"));
        else
            scrivi(QStringLiteral("gen_codice") + slot, *s.gen_codice);
    }
}

// A fulfilled delivery note, invoice or credit note moves the stock.
void tdocacq::assegna_situazione()
{
    // Without a status the column keeps its default, and this step does not ask for a stock
    // movement.
    if (f_situazione.isEmpty())
        return;
    scrivi(QStringLiteral("situazione"), f_situazione);
    static const QStringList con_magazzino = {QStringLiteral("ddt"), QStringLiteral("fattura"),
                                              QStringLiteral("nota credito")};
    // The kind must match exactly, so "ddt clienti" is left out like quotes and orders. The flag
    // has to be set before crea_testata_magazzino runs, and the rows read it too.
    if (f_situazione == QLatin1String("evaso") && con_magazzino.contains(tipo_documento_))
        f_crea_movmag = true;
}

// The rows use this as well, so each one starts from the header as it is stored.
void tdocacq::rileggi_testata() { testata->apri({{"progressivo", f_progressivo}}); }

void tdocacq::crea_testata_magazzino()
{
    // The codes are those of the stored header, so a default of the kind is enough. If either is
    // missing, no movement is made.
    const QString tmo_codice = testata->testo("tmo_codice");
    const QString tma_codice = testata->testo("tma_codice");
    if (!f_crea_movmag || tmo_codice.isEmpty() || tma_codice.isEmpty())
        return;
    TMOVMAG& m = *movmag;
    m.movmag_tmo_codice = tmo_codice;
    m.movmag_tma_codice = tma_codice;
    m.movmag_tmo_codice_collegato = testata->testo("tmo_codice_collegato");
    m.movmag_tma_codice_collegato = testata->testo("tma_codice_collegato");
    m.movmag_data_registrazione = testata->FieldByName(QStringLiteral("data_registrazione"))->AsDate();
    m.movmag_numero_documento = testata->numero("numero_documento");
    m.movmag_serie_documento = testata->testo("serie_documento");
    m.movmag_data_documento = testata->FieldByName(QStringLiteral("data_documento"))->AsDate();
    m.movmag_cfg_tipo = QStringLiteral("F");
    m.movmag_cfg_codice = testata->testo("frn_codice");
    m.movmag_ese_codice = ARC->esercizio.esercizio_attivo;
    m.movmag_tva_codice = testata->testo("tva_codice");
    m.movmag_cambio = testata->numero("cambio");
    m.movmag_tipo_documento = tipo_documento_magazzino(tipo_documento_);
    // The origin text has the same form as in origine_riga, "fattura acq" for an invoice, and
    // together with the progressive it leads from the movement back to the document.
    m.movmag_documento_origine = tipo_documento_ + QStringLiteral(" acq");
    m.movmag_doc_progressivo_origine = f_progressivo;
    // movmag serves one document after another, so links that do not apply here are emptied by
    // hand; otherwise values from an earlier use would go into this movement.
    m.movmag_progressivo_collegato = m.movmag_opt_progressivo = m.movmag_olt_progressivo = 0;
    m.movmag_progressivo_collegato_dsb = m.movmag_doc_riga_origine = 0;
    m.movmag_doc_riga_dettaglio_origine = m.movmag_doc_riga_dettaglio_ult_origine = 0;
    m.movmag_descrizione.clear();
    m.movmag_cms_codice.clear();
    m.movmag_tipologia.clear();
    // Every movmag_ field must be set before this call. The progressive read after it is the one
    // that crea_riga_magazzino attaches its rows to.
    m.crea_mmt();
    progressivo_mmr = m.movmag_progressivo_mmt;
    riga_mmr = 0;
}
