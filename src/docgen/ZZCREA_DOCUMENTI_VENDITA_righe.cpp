// A row of the sales document generator: the checks, the article's and the
// header's defaults, the price search or the caller's price, the net prices,
// the VAT code, the accounts, the amounts, the stock movement row and the
// job-order revenue.
#include "ZZCREA_DOCUMENTI_VENDITA.h"

#include "DMARC.h"
#include "FieldConvert.h"
#include "FormatFloat.h"
#include "RunTimeErrors.h"
#include "SysUtils.h"
#include "TField.h"
#include "ZZASSEGNA_IVA_VENDITE.h"
#include "ZZCERCA_PREZZO.h"
#include "ZZMOVMAG.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "generatori_documenti.h"
#include "query_vx.h"

#include <QScopeGuard>

namespace {

// Stands in for an empty movement type on the row, and svuota_campi_riga puts it back in the input
// after each row.
const QString normale_riga_docven = QStringLiteral("normale");
const QString tipo_prezzo_docven = QStringLiteral("listino vendita");

// Only an empty string counts as not given: a value made of blanks is kept. Calls are nested where
// there are more than two sources, the innermost being the last resort.
QString valore_o_riga_docven(const QString& valore, const QString& altrimenti)
{
    return valore.isEmpty() ? altrimenti : valore;
}

// A date of the header as the row columns take it; Null when it has none.
QVariant data_testata_docven(const TMyQuery_vx& testata, const char* colonna)
{
    // The Null carries the date type, so the column or parameter that receives it still knows what
    // it is.
    if (!testata.Active() || testata.IsEmpty())
        return QVariant(QMetaType(QMetaType::QDate));
    return testata.FieldByName(QLatin1String(colonna))->Value();
}

using riga_docven = tdocven::ingresso_riga;

// Where each value of the header the rows read comes from.
enum class fonte_testata_docven { testata, tipo, parte, ditta };

// The table below is indexed by the enum testo_testata, so a new value must go at the same
// position in both.
struct colonna_testata_docven {
    fonte_testata_docven fonte;
    const char* colonna;
};

// In the order of tdocven::testo_testata.
constexpr colonna_testata_docven colonne_testata_docven[] = {
    {fonte_testata_docven::testata, "cli_codice"},
    {fonte_testata_docven::testata, "indirizzo"},
    {fonte_testata_docven::testata, "tma_codice"},
    {fonte_testata_docven::testata, "tma_codice_collegato"},
    {fonte_testata_docven::testata, "cen_codice"},
    {fonte_testata_docven::testata, "cms_codice"},
    {fonte_testata_docven::testata, "tipologia"},
    {fonte_testata_docven::testata, "tva_codice"},
    {fonte_testata_docven::testata, "tlv_codice"},
    {fonte_testata_docven::testata, "tdo_codice"},
    {fonte_testata_docven::testata, "listino_con_iva"},
    {fonte_testata_docven::testata, "tipo_documento"},
    {fonte_testata_docven::testata, "tdo_codice_differite"},
    {fonte_testata_docven::testata, "tag_codice"},
    {fonte_testata_docven::testata, "tag_codice_ca"},
    {fonte_testata_docven::testata, "tmo_codice"},
    {fonte_testata_docven::tipo, "iva_bloccata"},
    {fonte_testata_docven::tipo, "commesse"},
    {fonte_testata_docven::tipo, "note_come_descrizioni"},
    {fonte_testata_docven::parte, "tp1_codice"},
    {fonte_testata_docven::parte, "tcc_codice"},
    {fonte_testata_docven::ditta, "provvigioni_multilivello"},
};

// The value kept, read the first time it is asked.
template <typename T, typename L> const T& tenuto_docven(std::optional<T>& tenuto, L leggi)
{
    // A value read as empty or zero is kept too, so a blank header column is not asked for again
    // on each row. The reference points into the kept values and holds only until
    // tieni_testata_riga replaces them.
    if (!tenuto)
        tenuto = leggi();
    return *tenuto;
}

// The extra fields of a row: column, kind and value.
struct campo_extra_docven {
    // Pointers to members, so that one loop can serve the name check before the row is opened and
    // the writing of the values later.
    QString riga_docven::*colonna;
    QString riga_docven::*tipo;
    QString riga_docven::*valore;
};

constexpr campo_extra_docven campi_extra_docven[] = {
    {&riga_docven::f_campo_extra_righe_01, &riga_docven::f_tipo_campo_extra_righe_01,
     &riga_docven::f_valore_extra_righe_01},
    {&riga_docven::f_campo_extra_righe_02, &riga_docven::f_tipo_campo_extra_righe_02,
     &riga_docven::f_valore_extra_righe_02},
};

// The row inputs the write pass empties, of the contract and of the row's
// own group. Kept for the next row: f_riga, f_prezzo_netto, the extra-field
// kinds and f_situazione.
constexpr QString tdocven::*testi_contratto_riga_docven[] = {
    &tdocven::f_art_codice,
    &tdocven::f_art_descrizione1,
    &tdocven::f_art_descrizione2,
    &tdocven::f_tma_codice_righe,
    &tdocven::f_tma_codice_collegato_righe,
    &tdocven::f_tum_codice_righe,
    &tdocven::f_tsm_codice_righe,
    &tdocven::f_tsm_codice_righe_art,
    &tdocven::f_tsm_codice_sconto_righe,
    &tdocven::f_tiv_codice,
    &tdocven::f_gen_codice,
};

// The inputs of the row's own group that reset to an empty string. Those with another resting
// value (the existing row's number, no_fattura, the commission percentage, the dates) are reset
// one by one in ingresso_riga::svuota.
constexpr QString riga_docven::*testi_riga_docven[] = {
    &riga_docven::f_cms_codice_righe,
    &riga_docven::f_tipologia_righe,
    &riga_docven::f_punto_vendita,
    &riga_docven::f_documento_origine,
    &riga_docven::f_saldo_acconto,
    &riga_docven::f_no_impegnato,
    &riga_docven::f_riga_ddt,
    &riga_docven::f_id_ecommerce_righe,
    &riga_docven::f_codice_ecommerce_righe,
    &riga_docven::f_note_righe,
    &riga_docven::f_note_interne_righe,
    &riga_docven::f_campo_extra_righe_01,
    &riga_docven::f_valore_extra_righe_01,
    &riga_docven::f_campo_extra_righe_02,
    &riga_docven::f_valore_extra_righe_02,
};

// Zero is the resting value because the write pass reads a zero price, amount, discount percentage
// or discount amount as not given.
constexpr double tdocven::*numeri_contratto_riga_docven[] = {
    &tdocven::f_quantita,
    &tdocven::f_quantita_approntata,
    &tdocven::f_prezzo,
    &tdocven::f_importo,
    &tdocven::f_tsm_percentuale_righe,
    &tdocven::f_tsm_percentuale_righe_art,
    &tdocven::f_importo_sconto_righe,
    &tdocven::f_numero_colli,
    &tdocven::f_numero_confezioni,
};

} // namespace

// Returns the amount of the row written. Zero comes back from the check pass and after an error,
// but a written row may be worth zero as well, so the result does not tell whether a row was made:
// f_esito does.
double tdocven::crea_riga(const QString& record, const QString& tipo)
{
    campi = record;
    // An error noted earlier, by this row or a previous one, stops both passes for as long as it
    // stays in f_esito.
    if (f_esito.errore)
        return 0;
    if (tipo == QLatin1String("verifica")) {
        verifica_riga();
        return 0;
    }
    return registra_riga();
}

// ---------------------------------------------------------------------------
// Check pass

void tdocven::verifica_riga()
{
    const QString articolo = f_art_codice.trimmed();
    // The check pass writes nothing: an article found stays there.
    if (!articolo.isEmpty() && !lista_art.contains(articolo) && !memo.articoli_esistenti.contains(articolo)) {
        // Only articles that exist are remembered. One that is missing is looked up again the next
        // time, so an article added in the meantime is found.
        if (!art->apri({{"codice", articolo}}))
            segnala_errore(QStringLiteral("articolo [") + articolo + QStringLiteral("] inesistente"));
        else if (memo.attivo)
            memo.articoli_esistenti.insert(articolo);
    }
    // Each check is skipped once an error is noted, so the message kept is that of the first
    // failure, in the order article, first discount, second discount, movement type.
    const std::pair<const QString*, const char*> sconti[] = {
        {&f_tsm_codice_righe, "primo sconto riga ["},
        {&f_tsm_codice_righe_art, "secondo sconto riga ["},
    };
    for (const auto& [codice, testo] : sconti)
        if (!f_esito.errore && !codice->isEmpty() && !tsm_codice->apri({{"codice", *codice}}))
            segnala_errore(QLatin1String(testo) + *codice + QStringLiteral("] inesistente"));
    // An empty movement type passes, because the write pass fills it from the article or with the
    // default.
    if (!f_esito.errore && !f_tipo_movimento.isEmpty() && !movimento_riga_consentito(f_tipo_movimento))
        segnala_errore(QStringLiteral("tipo movimento [") + f_tipo_movimento + QStringLiteral("] non consentito"));
}

// ---------------------------------------------------------------------------
// Write pass: no checks, the callers check first.

double tdocven::registra_riga()
{
    // Opens or appends the row, fills it, posts it, then creates what hangs on it. The extra
    // column names come first so that a bad one stops the row while nothing is pending. An
    // exception at any step leaves the inputs as the caller set them, since they are emptied only
    // at the end.
    controlla_campi_extra_riga();
    apri_documento_riga();
    numera_prima_riga();
    // Taken after numera_prima_riga and before apri_riga moves the counter. If the last row is 6,
    // the new one becomes 8; should it fail, the counter goes back to 6 and the next row is 8
    // again.
    const int riga_precedente = f_riga;
    apri_riga();
    TMyQuery_vx& r = *righe;
    // A row that cannot be finished (a value that does not convert) is
    // dropped, not left pending for the next post, and its number is free.
    const auto scarta = qScopeGuard([&] {
        // After a successful post the row is no longer being edited, so a later failure, in the
        // stock movement for example, neither cancels the row nor gives its number back.
        if (r.editing()) {
            r.Cancel();
            f_riga = riga_precedente;
        }
    });

    scrivi_descrizione_riga(r);
    // The article code alone decides whether this is an article row or a text row.
    const bool articolo = !f_art_codice.isEmpty();
    scrivi_contenuto_riga(r, articolo);
    scrivi_campi_comuni_riga();

    // Amount and number are taken before the post, because the kit's components move the rows
    // query to other records and the amount is still to be returned.
    const double importo = r.numero("importo");
    const int riga = r.FieldByName(QStringLiteral("riga"))->AsInteger();
    // The article query is looked at only when this row has opened it: on a text row it may still
    // hold the article of an earlier one.
    const bool kit_riga = articolo && art->testo("kit") == QLatin1String("si");
    imposta_rilettura_riga(r, kit_riga);
    // Puts the two options back on every way out, exceptions included. Being declared later, this
    // guard runs before the one that cancels an unfinished row.
    const auto rilettura = qScopeGuard([&r] {
        r.Options().ReadBackInsert = true;
        r.Options().DeferInsert = false;
    });
    inserisci_riga(r, riga, kit_riga);
    crea_collegati_riga(kit_riga);

    // Must stay last: the movement, the revenue and the kit come before it while the inputs are
    // still filled.
    svuota_campi_riga();
    ++f_esito.numero_righe;
    return importo;
}

void tdocven::controlla_campi_extra_riga()
{
    // The extra columns are named by the caller's data: a name that is not a
    // plain identifier stops the row before anything is written.
    for (const campo_extra_docven& c : campi_extra_docven)
        if (!(in.riga.*c.colonna).isEmpty())
            controlla_identificatore(in.riga.*c.colonna);
}

// Makes sure header, kind, rows and party are open on the current document. The progressive number
// and the party code are compared as well, because a query can be active and still stand on
// another document or customer.
void tdocven::apri_documento_riga()
{
    // Within an import the header, its kind and its party are open already
    // on this document: nothing a row writes changes them.
    const bool aperti = f_documento_aperto && tdo->Active() && testata->Active() && righe->Active() &&
        testata->numero("progressivo") == f_progressivo && cli->Active() &&
        cli->testo("codice") == testata->testo("cli_codice");
    // The queries are assigned first, since the party is looked up by the code read from the
    // header.
    if (!aperti) {
        assegna_query();
        memo_cli->apri(cli, QString(), {{"codice", testata->testo("cli_codice")}});
    }
    tieni_testata_riga(aperti);
}

// Decides whether the header values kept so far still hold for this row. They do only if the
// document was found open both now and when they were started. So the row that opens the queries
// starts a fresh set, the next one starts another, and from the third on the values are reused.
void tdocven::tieni_testata_riga(bool aperta)
{
    // From its header to its footer an import keeps the document open, and
    // every new header is counted: the values read stay till the next one.
    testata_righe& v = valori_testata;
    if (aperta && v.aperta && v.progressivo == f_progressivo && v.documento == f_esito.numero_documenti)
        return;
    v = testata_righe();
    v.progressivo = f_progressivo;
    v.documento = f_esito.numero_documenti;
    v.aperta = aperta;
}

// Gives a text value of the header, its kind, its party or the company, reading it on first use
// only. Columns that no row needs are never read.
const QString& tdocven::testo_testata_riga(testo_testata valore)
{
    // Checks that table and enum have the same length. It cannot see two entries swapped, so the
    // order has to be kept by hand.
    static_assert(std::size(colonne_testata_docven) == std::size_t(testo_testata::quanti));
    const colonna_testata_docven& c = colonne_testata_docven[std::size_t(valore)];
    return tenuto_docven(valori_testata.testi[std::size_t(valore)], [&] {
        switch (c.fonte) {
        case fonte_testata_docven::testata: return testata->testo(c.colonna);
        case fonte_testata_docven::tipo: return tdo->testo(c.colonna);
        case fonte_testata_docven::parte: return campo_parte(c.colonna);
        case fonte_testata_docven::ditta: break;
        }
        // The company's case leaves the switch and ends here, so that the function returns a value
        // on every path.
        return campo_ditta(QLatin1String(c.colonna));
    });
}

// The rate as the header has it. It goes to the price search like this, while the amounts pass it
// through cambio_valido first.
double tdocven::cambio_testata_riga()
{
    return tenuto_docven(valori_testata.cambio, [this] { return testata->numero("cambio"); });
}

const QVariant& tdocven::data_documento_riga()
{
    return tenuto_docven(valori_testata.data_documento,
                         [this] { return data_testata_docven(*testata, "data_documento"); });
}

const QVariant& tdocven::data_consegna_riga()
{
    return tenuto_docven(valori_testata.data_consegna,
                         [this] { return data_testata_docven(*testata, "data_consegna"); });
}

const QDateTime& tdocven::data_ora_documento_riga()
{
    return tenuto_docven(valori_testata.data_ora_documento,
                         [this] { return testata->FieldByName(QStringLiteral("data_documento"))->AsDateTime(); });
}

// Continues the numbering of a document that already has rows. With 14 as the last number the
// counter becomes 14 and apri_riga then writes 16. A number fixed by the caller, or a count
// already under way, is left alone.
void tdocven::numera_prima_riga()
{
    // The header an import has just written has no rows but those this
    // engine numbers.
    if (!f_riga_fissa && f_riga == 0 && !f_documento_aperto) {
        ultima_riga->apri({{"progressivo", f_progressivo}});
        f_riga = int(ultima_riga->numero("riga"));
    }
}

// Written for text rows and article rows alike, before the article is read. scrivi_articolo_riga
// may then replace the descriptions and the movement type with the article's, so this step has to
// come first.
void tdocven::scrivi_descrizione_riga(TMyQuery_vx& r)
{
    scrivi_campo(r, "art_codice", f_art_codice);
    scrivi_campo(r, "descrizione1", f_art_descrizione1);
    scrivi_campo(r, "descrizione2", f_art_descrizione2);
    // Whatever is not exactly "si" is stored as "no".
    scrivi_campo(r, "no_fattura",
                 in.riga.f_no_fattura == QLatin1String("si") ? QStringLiteral("si") : QStringLiteral("no"));
    scrivi_campo(r, "tipo_movimento", valore_o_riga_docven(f_tipo_movimento, normale_riga_docven));
}

void tdocven::scrivi_contenuto_riga(TMyQuery_vx& r, bool articolo)
{
    // Three cases: an article row, new or existing, takes the full path; an existing text row only
    // gets its note extended; a new text row takes the notes and the reference that were given.
    if (articolo) {
        scrivi_articolo_riga();
    } else if (in.riga.f_riga_esistente != 0) {
        scrivi_note_riga_esistente();
    } else {
        if (!in.riga.f_note_righe.isEmpty())
            scrivi_campo(r, "note", in.riga.f_note_righe);
        if (!in.riga.f_note_interne_righe.isEmpty())
            scrivi_campo(r, "note_interne", in.riga.f_note_interne_righe);
        // A text row may stand for a delivery note's reference.
        if (!in.riga.f_riga_ddt.isEmpty())
            scrivi_campo(r, "riga_ddt", in.riga.f_riga_ddt);
    }
}

// Has to run before the post, which is what the two options act on. The kind's flag for job orders
// is read last, only when the other three conditions have not already settled the answer.
void tdocven::imposta_rilettura_riga(TMyQuery_vx& r, bool kit_riga)
{
    // An import's row stays the current record after its post. Only its
    // stock row, its job revenue and a kit read it again, and they take
    // the values as stored: otherwise the post need not read it back.
    const bool riletta = !f_documento_aperto || f_crea_movmag || kit_riga ||
        testo_testata_riga(testo_testata::commesse) == QLatin1String("si");
    r.Options().ReadBackInsert = riletta;
    // Nor is it sent on its own: it goes with the next statement.
    r.Options().DeferInsert = !riletta;
}

void tdocven::inserisci_riga(TMyQuery_vx& r, int riga, bool kit_riga)
{
    // The VAT total follows the post, so a row whose post fails adds nothing. It also precedes the
    // reopening, while the posted row is still the current record.
    r.Post();
    somma_iva_riga(r, kit_riga);
    // The post read the new row back from the server; an import's rows
    // keep it as the current record instead of reading it a third time.
    if (!f_documento_aperto)
        r.apri({{"progressivo", f_progressivo}, {"riga", riga}});
}

void tdocven::crea_collegati_riga(bool kit_riga)
{
    // Movement and revenue both read the current record of the rows query, so they must come
    // before the kit, which moves it.
    crea_movimento_riga();
    // The revenue goes with the rows that carry the amounts: a kit row of
    // the "kit" mode keeps them, otherwise its priced components do.
    if (!kit_riga || modalita_kit() == QLatin1String("kit"))
        crea_ricavo_commessa();
    // With the flag down, apri_documento_riga does not trust the queries and opens them again.
    if (kit_riga) {
        // The kit leaves the rows query on its own last row.
        f_documento_aperto = false;
        crea_righe_kit();
    }
}

// Keeps running totals of the row amounts by VAT code and movement type while a document is open.
// Two rows of 100 and 50 with the same code and type make one entry of 150.
void tdocven::somma_iva_riga(const TDataSet& riga, bool kit_riga)
{
    // One row that cannot be summed here makes the totals invalid, and this method does not make
    // them valid again. An existing row may already be in the sum with its old amount, and a kit's
    // amounts may sit on its components.
    if (!importi_iva_validi || !f_documento_aperto || kit_riga || in.riga.f_riga_esistente != 0) {
        importi_iva_validi = false;
        return;
    }
    const QString codice = riga.testo("tiv_codice");
    // A row without a VAT code, such as a plain text row, adds nothing and leaves the totals
    // valid.
    if (codice.isEmpty())
        return;
    const QString tipo = riga.testo("tipo_movimento");
    // Case is folded in the key, so codes differing only in case share an entry, which keeps the
    // spelling of the first. The null character keeps the two parts apart: "1" with "23" is not
    // "12" with "3".
    importo_iva_righe& somma = importi_iva_righe[codice.toUpper() + QChar(0) + tipo.toUpper()];
    if (somma.tiv_codice.isEmpty())
        somma = {codice, tipo, 0};
    somma.importo += riga.numero("importo");
}

// Leaves the rows query in edit on the existing row or in insert on a new one. The existing row
// keeps its number and the counter does not move.
void tdocven::apri_riga()
{
    TMyQuery_vx& r = *righe;
    if (in.riga.f_riga_esistente != 0) {
        // Raised before the row is put in edit, so there is nothing to cancel.
        if (!r.apri({{"progressivo", f_progressivo}, {"riga", in.riga.f_riga_esistente}}))
            throw vcl::Exception(QStringLiteral("riga [%1] del documento [%2] inesistente")
                                     .arg(in.riga.f_riga_esistente)
                                     .arg(f_progressivo));
        r.Edit();
        return;
    }
    r.Append();
    scrivi_campo(r, "progressivo", f_progressivo);
    // Numbers go up by two: 2, 4, 6. A number fixed by the caller is written just as it is in
    // f_riga.
    if (!f_riga_fissa)
        f_riga += 2;
    scrivi_campo(r, "riga", f_riga);
}

// Fills an article row, each column from the row's input first and then from the header or the
// article. The order matters: the article must be open before its defaults are read, and unit and
// quantities must be written before the prices, which read them back from the row.
void tdocven::scrivi_articolo_riga()
{
    TMyQuery_vx& r = *righe;
    scrivi_campo(r, "tma_codice",
                 valore_o_riga_docven(f_tma_codice_righe, testo_testata_riga(testo_testata::tma_codice)));
    scrivi_campo(
        r, "tma_codice_collegato",
        valore_o_riga_docven(f_tma_codice_collegato_righe, testo_testata_riga(testo_testata::tma_codice_collegato)));
    memo_art->apri(art, QString(), {{"codice", f_art_codice}});
    const QString vendita = art->testo("tipo_vendita");
    // Only an empty input gives way to the article's type. "normale" counts as given, even though
    // it is also the default.
    if (!vendita.isEmpty() && f_tipo_movimento.isEmpty())
        scrivi_campo(r, "tipo_movimento", vendita);
    // Both descriptions must be empty for the article's to be used. If the caller gives just one,
    // the other stays empty rather than being mixed with the article's.
    if (f_art_descrizione1.isEmpty() && f_art_descrizione2.isEmpty()) {
        scrivi_campo(r, "descrizione1", art->testo("descrizione1"));
        scrivi_campo(r, "descrizione2", art->testo("descrizione2"));
    }
    // The row's unit, else the article's sales unit, else its general one. cerca_prezzo_riga reads
    // the result from the row.
    scrivi_campo(
        r, "tum_codice",
        valore_o_riga_docven(f_tum_codice_righe,
                             valore_o_riga_docven(art->testo("tum_codice_vendite"), art->testo("tum_codice"))));
    scrivi_campo(r, "iva_bloccata", testo_testata_riga(testo_testata::iva_bloccata));
    scrivi_campo(r, "cen_codice", testo_testata_riga(testo_testata::cen_codice));
    scrivi_campo(r, "cms_codice",
                 valore_o_riga_docven(in.riga.f_cms_codice_righe, testo_testata_riga(testo_testata::cms_codice)));
    scrivi_campo(r, "tipologia",
                 valore_o_riga_docven(in.riga.f_tipologia_righe, testo_testata_riga(testo_testata::tipologia)));

    // Quantities are added, not replaced: an existing row of 5 pieces given 3 more becomes 8, and
    // the amounts are then worked out on 8. On a new row the sum is just the input.
    scrivi_campo(r, "numero_colli", r.numero("numero_colli") + f_numero_colli);
    scrivi_campo(r, "numero_confezioni", r.numero("numero_confezioni") + f_numero_confezioni);
    scrivi_campo(r, "quantita", r.numero("quantita") + f_quantita);
    // The base quantity grows by the same figure as the quantity, with no conversion between
    // units.
    scrivi_campo(r, "tum_quantita_base", r.numero("tum_quantita_base") + f_quantita);
    scrivi_campo(r, "quantita_approntata", r.numero("quantita_approntata") + f_quantita_approntata);
    scrivi_campo(r, "tum_quantita_approntata_base", r.numero("tum_quantita_approntata_base") + f_quantita_approntata);

    // For type "F" there is no price search, no account and no amount here: the row only takes the
    // article's sales VAT code.
    if (f_cfg_tipo != QLatin1String("F"))
        scrivi_prezzi_riga();
    else
        scrivi_campo(r, "tiv_codice", art->testo("tiv_codice_vendite"));

    if (in.riga.f_riga_esistente == 0)
        scrivi_origine_riga();
    else
        scrivi_note_riga_esistente();
}

// Asks for the price of an article under the header's conditions and returns price, two discount
// codes and discount amount together. The unit comes from the current row, so that column must be
// written before the call.
tdocven::prezzo_trovato tdocven::cerca_prezzo_riga(const QString& art_codice, double quantita, int colli,
                                                   int confezioni)
{
    prezzo_trovato p;
    // Without a branch of its own the row is priced for the document's
    // destination, as the header's address is.
    const QString filiale = valore_o_riga_docven(in.testata.f_indirizzo, testo_testata_riga(testo_testata::indirizzo));
    cerca_prezzi->cerca_prezzo(
        QStringLiteral("C"), testo_testata_riga(testo_testata::cli_codice), filiale, tipo_prezzo_docven, art_codice,
        testo_testata_riga(testo_testata::tma_codice), quantita, p.prezzo, p.tsm_codice, p.tsm_codice_art,
        data_documento_riga().toDate(), testo_testata_riga(testo_testata::tva_codice), cambio_testata_riga(),
        quint16(ARC->decimali_sessione.ricerca_prezzo), testo_testata_riga(testo_testata::tlv_codice), 1,
        righe->testo("tum_codice"), testo_testata_riga(testo_testata::tdo_codice), p.importo_sconto, true, colli,
        confezioni, true);
    return p;
}

double tdocven::prezzo_netto_listino(double prezzo, const QString& tsm_codice, const QString& tsm_codice_art,
                                     double importo_sconto, double quantita)
{
    // Each function result is a percentage of the price to keep, hence the division by 10000. With
    // 90 and 95 returned and a price of 200, 90 * 200 * 95 / 10000 gives 171.
    const double scontato = ARC->percentuale_totale_sconto(tsm_codice) * prezzo *
        ARC->percentuale_totale_sconto(tsm_codice_art) / 10000;
    // The discount amount covers the whole row and is spread over the quantity: 10 on 5 pieces
    // takes 2 off each, so 171 becomes 169. With quantity zero it is taken off whole, which avoids
    // dividing by zero.
    const double sconto_unitario = quantita != 0 ? importo_sconto / quantita : importo_sconto;
    return arrotonda(quint16(ARC->formati.decimali_prezzo_ven), scontato - sconto_unitario);
}

// The net price: the caller's, else the list price for an agent whose
// prices are net of discounts, else the net list price just written.
void tdocven::scrivi_prezzo_netto_riga(double prezzo_listino)
{
    // prezzo_netto_listino must already be on the row, since it is the last choice here and is
    // read back from it.
    TMyQuery_vx& r = *righe;
    double netto = f_prezzo_netto;
    if (netto == 0) {
        // An import writes no agent.
        const QString agente = testo_testata_riga(testo_testata::tag_codice);
        // With the memo off the search is skipped by starting from its end, so the agent is read
        // from the table.
        const auto trovato = memo.attivo ? memo.agenti_netto_sconti.constFind(agente) : memo.agenti_netto_sconti.cend();
        bool netto_sconti = false;
        if (trovato != memo.agenti_netto_sconti.cend()) {
            netto_sconti = *trovato;
        } else {
            // An agent that is not found counts as one without net prices, and that answer is
            // remembered too.
            netto_sconti = tag->apri({{"codice", agente}}) && tag->testo("prezzo_netto_sconti") == QLatin1String("si");
            if (memo.attivo)
                memo.agenti_netto_sconti.insert(agente, netto_sconti);
        }
        netto = netto_sconti ? prezzo_listino : r.numero("prezzo_netto_listino");
    }
    scrivi_campo(r, "prezzo_netto", netto);
}

// Turns a percentage into the code of a discount with that total. When there is none the caller's
// fallback is returned, so the percentage itself is not stored.
QString tdocven::codice_sconto_percentuale(double percentuale, const QString& altrimenti)
{
    return tsm->apri({{"percentuale_totale", percentuale}}) ? tsm->testo("codice") : altrimenti;
}

// Writes prices, discounts, VAT code, accounts, amounts and commission, in an order where later
// steps read what earlier ones wrote. The price search runs even when the caller gives a price,
// because the net list price and the default discount amount come from it.
void tdocven::scrivi_prezzi_riga()
{
    TMyQuery_vx& r = *righe;
    const prezzo_trovato p = cerca_prezzo_riga(f_art_codice, f_quantita, int(f_numero_colli), int(f_numero_confezioni));
    // An amount alone is enough to count as the caller's price: with price 0 and amount 100 the
    // row is written with price 0 and the list price is not used. The discount codes and
    // percentages of the input count only in this case.
    const bool dato = f_prezzo != 0 || f_importo != 0;
    if (!dato) {
        scrivi_campo(r, "prezzo", p.prezzo);
        scrivi_campo(r, "tsm_codice", p.tsm_codice);
        scrivi_campo(r, "tsm_codice_art", p.tsm_codice_art);
    } else {
        scrivi_campo(r, "prezzo", f_prezzo);
    }
    // Built from the price and discounts found, not from the caller's, so the row keeps the list's
    // net price beside the one applied.
    scrivi_campo(r, "prezzo_netto_listino",
                 prezzo_netto_listino(p.prezzo, p.tsm_codice, p.tsm_codice_art, p.importo_sconto, f_quantita));
    scrivi_prezzo_netto_riga(p.prezzo);
    if (dato) {
        QString sconto = f_tsm_codice_sconto_righe;
        // The explicit discount code wins, then the code matching the percentage, then the plain
        // row code. A percentage without a matching code leaves what the row already has.
        if (sconto.isEmpty())
            sconto = f_tsm_percentuale_righe != 0
                ? codice_sconto_percentuale(f_tsm_percentuale_righe, r.testo("tsm_codice"))
                : f_tsm_codice_righe;
        scrivi_campo(r, "tsm_codice", sconto);
        scrivi_campo(r, "tsm_codice_art",
                     f_tsm_percentuale_righe_art != 0
                         ? codice_sconto_percentuale(f_tsm_percentuale_righe_art, r.testo("tsm_codice_art"))
                         : f_tsm_codice_righe_art);
    }
    // Zero means not given, so the discount amount found by the search applies even beside the
    // caller's own price.
    scrivi_campo(r, "importo_sconto", f_importo_sconto_righe != 0 ? f_importo_sconto_righe : p.importo_sconto);
    // A provisional value: scrivi_importi_riga overwrites it with the calculated amount.
    scrivi_campo(r, "importo", f_importo);

    QString iva;
    assegna_iva_vendite(*art, *cli, *testata, iva);
    scrivi_campo(r, "tiv_codice", iva);
    // Quotes and orders reach no account.
    if (generatore != QLatin1String("ovt") && generatore != QLatin1String("pvt"))
        scrivi_conti_riga(f_tdo_codice, testo_testata_riga(testo_testata::tcc_codice), art->testo("tca_codice"), false);
    // The caller's VAT code replaces the one assigned above, and does so before the amounts, which
    // read the code from the row to work out the tax.
    if (!f_tiv_codice.isEmpty())
        scrivi_campo(r, "tiv_codice", f_tiv_codice);
    // The caller's account is used for both the revenue and its counter-entry, over those found by
    // category.
    if (!f_gen_codice.isEmpty()) {
        scrivi_campo(r, "gen_codice", f_gen_codice);
        scrivi_campo(r, "gen_codice_storno", f_gen_codice);
    }
    // Comes after quantity, price, discounts and VAT code, since the calculation takes them from
    // the row. Anything that changes one of them must stay above this line.
    scrivi_importi_riga(f_importo);
    scrivi_campo(r, "punto_vendita", in.riga.f_punto_vendita);
    assegna_provvigioni_riga();
    // Written after the assigned commission so that it wins. Zero leaves the assigned one.
    if (in.riga.f_percentuale_provvigioni != 0)
        scrivi_campo(r, "percentuale_provvigioni", in.riga.f_percentuale_provvigioni);
}

// The revenue account of the row's categories (the kind's own first) and
// its counter-entry: the gift account for a gift, else the discount one.
void tdocven::scrivi_conti_riga(const QString& tdo_codice, const QString& tcc_codice, const QString& tca_codice,
                                bool solo_se_trovato)
{
    TMyQuery_vx& r = *righe;
    // An import writes no account rule.
    const QString chiave = tdo_codice + QChar(0) + tcc_codice + QChar(0) + tca_codice;
    conti_ricavo conti;
    // The memo also holds combinations without a rule, so these are not searched again for every
    // row.
    if (const auto trovato = memo.conti.constFind(chiave); memo.attivo && trovato != memo.conti.cend()) {
        conti = *trovato;
    } else {
        conti.trovato = cpv->apri({{"tdo_codice", tdo_codice}, {"tcc_codice", tcc_codice}, {"tca_codice", tca_codice}});
        conti.gen_codice = cpv->testo("gen_codice");
        conti.gen_codice_omaggi = cpv->testo("gen_codice_omaggi");
        conti.gen_codice_sconti = cpv->testo("gen_codice_sconti");
        if (memo.attivo)
            memo.conti.insert(chiave, conti);
    }
    // Without a rule, solo_se_trovato leaves the row's accounts untouched. Otherwise the row goes
    // on and takes whatever the failed search gave.
    if (!conti.trovato && solo_se_trovato)
        return;
    scrivi_campo(r, "gen_codice", conti.gen_codice);
    // Matches every movement type that begins with "omaggio", read from the row, which must
    // therefore have its final type by now.
    const bool omaggio = r.testo("tipo_movimento").startsWith(QLatin1String("omaggio"));
    scrivi_campo(r, "gen_codice_storno", omaggio ? conti.gen_codice_omaggi : conti.gen_codice_sconti);
}

void tdocven::scrivi_importi_riga(double importo_iniziale)
{
    TMyQuery_vx& r = *righe;
    // The article just read for this row gives its unit as the data module
    // would read it again.
    QString unita;
    const QString articolo = r.testo("art_codice");
    // The open article serves only if the company is the same and it was opened for this very
    // code. The unit is the article's general one, which can differ from the sales unit written on
    // the row.
    if (f_arcdit == ARC->arcdit && art->Active() && !art->IsEmpty() &&
        art->ParamByName(QStringLiteral("codice"))->AsString() == articolo)
        unita = art->testo("tum_codice");
    else
        ARC->unita_misura_articolo(articolo, unita);
    // The starting amount goes in and the calculated one comes out in the same variable. The value
    // received in netto is not written: the row keeps the net price set by
    // scrivi_prezzo_netto_riga.
    double importo = importo_iniziale, importo_euro = 0, iva = 0, iva_euro = 0, netto = 0;
    ARC->calcola_importi_riga(QStringLiteral("no"), testo_testata_riga(testo_testata::listino_con_iva), unita,
                              r.numero("quantita"), r.numero("prezzo"), cambio_valido(cambio_testata_riga()),
                              r.numero("importo_sconto"), r.testo("tiv_codice"), r.testo("tsm_codice"),
                              r.testo("tsm_codice_art"), importo, importo_euro, iva, iva_euro, netto, false);
    scrivi_campo(r, "importo", importo);
    scrivi_campo(r, "importo_euro", importo_euro);
    scrivi_campo(r, "importo_iva", iva);
    scrivi_campo(r, "importo_iva_euro", iva_euro);
}

// Used for new article rows only. Some columns are written even when the input is empty, while the
// advance flag, accrual dates, notes and delivery note reference are touched only when given, so
// they keep whatever the new record has.
void tdocven::scrivi_origine_riga()
{
    TMyQuery_vx& r = *righe;
    scrivi_campo(r, "documento_origine", in.riga.f_documento_origine);
    scrivi_campo(r, "doc_progressivo_origine", f_doc_progressivo_origine);
    scrivi_campo(r, "doc_riga_origine", f_doc_riga_origine);
    if (!in.riga.f_saldo_acconto.isEmpty())
        scrivi_campo(r, "saldo_acconto", in.riga.f_saldo_acconto);
    scrivi_campo(r, "id_ecommerce", in.riga.f_id_ecommerce_righe);
    scrivi_campo(r, "codice_ecommerce", in.riga.f_codice_ecommerce_righe);
    scrivi_campo(r, "no_impegnato", valore_o_riga_docven(in.riga.f_no_impegnato, QStringLiteral("no")));
    // The row's own delivery date, else the header's, which may itself be Null.
    scrivi_campo(r, "data_consegna",
                 in.riga.f_data_consegna_righe.isValid() ? QVariant(in.riga.f_data_consegna_righe)
                                                         : data_consegna_riga());
    if (in.riga.f_data_inizio_competenza_righe.isValid())
        scrivi_campo(r, "data_inizio_competenza", in.riga.f_data_inizio_competenza_righe);
    if (in.riga.f_data_fine_competenza_righe.isValid())
        scrivi_campo(r, "data_fine_competenza", in.riga.f_data_fine_competenza_righe);
    if (!in.riga.f_note_righe.isEmpty())
        scrivi_campo(r, "note", in.riga.f_note_righe);
    if (!in.riga.f_note_interne_righe.isEmpty())
        scrivi_campo(r, "note_interne", in.riga.f_note_interne_righe);
    if (!in.riga.f_riga_ddt.isEmpty())
        scrivi_campo(r, "riga_ddt", in.riga.f_riga_ddt);
}

// An existing row takes the new note after its own and loses its origin:
// it no longer stands for the document it came from.
void tdocven::scrivi_note_riga_esistente()
{
    TMyQuery_vx& r = *righe;
    const QString nota = r.testo("note");
    // A carriage return parts the two notes: "A" and then "B" give "A\rB", while an empty note
    // simply becomes "B".
    scrivi_campo(r, "note", nota + (nota.isEmpty() ? QString() : QStringLiteral("\r")) + in.riga.f_note_righe);
    // A text row stops here and keeps its origin columns.
    if (f_art_codice.isEmpty())
        return;
    for (const char* colonna : {"documento_origine", "id_ecommerce", "codice_ecommerce", "no_impegnato"})
        scrivi_campo(r, colonna, QString());
    scrivi_campo(r, "doc_progressivo_origine", 0);
    scrivi_campo(r, "doc_riga_origine", 0);
    scrivi_campo(r, "data_consegna", QVariant(QMetaType(QMetaType::QDate)));
    scrivi_campo(r, "riga_ddt", QStringLiteral("no"));
}

void tdocven::scrivi_campi_comuni_riga()
{
    TMyQuery_vx& r = *righe;
    scrivi_campo(r, "note_art", testo_testata_riga(testo_testata::note_come_descrizioni));
    scrivi_campo(r, "id_origine", f_id_origine_righe);
    // The extra values go in after the amounts are worked out. One that names a column already
    // filled replaces it, and nothing is calculated again.
    for (const campo_extra_docven& c : campi_extra_docven)
        scrivi_campo_extra(in.riga.*c.colonna, in.riga.*c.tipo, in.riga.*c.valore);
    if (!in.testata.f_situazione.isEmpty())
        scrivi_campo(r, "situazione", in.testata.f_situazione);
}

// The value converted by its kind in the session's formats; a value that
// does not convert raises to the caller and the row is not posted.
void tdocven::scrivi_campo_extra(const QString& colonna, const QString& tipo, const QString& valore)
{
    if (colonna.isEmpty())
        return;
    controlla_identificatore(colonna);
    // The value is converted before the column is touched. The kinds known are "data", "int" and
    // "num"; any other, an empty one included, stores the text as it is.
    QVariant convertito;
    if (tipo == QLatin1String("data")) {
        QDate data;
        if (!db::parse_date(valore.trimmed(), data))
            throw vcl::EConvertError(QStringLiteral("'%1' is not a valid date").arg(valore));
        convertito = data;
    } else if (tipo == QLatin1String("int")) {
        convertito = vcl::StrToInt(valore);
    } else if (tipo == QLatin1String("num")) {
        convertito = vcl::StrToFloat(valore);
    } else {
        convertito = valore;
    }
    righe->FieldByName(colonna)->set_Value(convertito);
}

void tdocven::crea_movimento_riga()
{
    // The counter of movement rows goes up only when one is created, so skipped rows leave no gap
    // in it.
    if (!f_crea_movmag || testo_testata_riga(testo_testata::tmo_codice).isEmpty() ||
        testo_testata_riga(testo_testata::tma_codice).isEmpty())
        return;
    crea_riga_movimento_documento(*movmag, *righe, progressivo_mmr, ++riga_mmr);
}

// The job-order revenue of the current row, negated on a credit note.
void tdocven::crea_ricavo_commessa()
{
    const TMyQuery_vx& r = *righe;
    const TMyQuery_vx& t = *testata;
    // All four are needed: the kind handles job orders, and the row has a job, a type and an
    // article. Text rows stop here. The new progressive number is asked for further down, so a row
    // that is skipped uses none.
    if (testo_testata_riga(testo_testata::commesse) != QLatin1String("si") || r.testo("cms_codice").isEmpty() ||
        r.testo("tipologia").isEmpty() || r.testo("art_codice").isEmpty())
        return;
    const QString tipo = t.testo("tipo_documento");
    // The sign applies to amount and quantity together: a credit note row of 2 pieces for 100 is
    // recorded as -2 and -100.
    const double segno = tipo == QLatin1String("nota credito") ? -1 : 1;
    const QVariant data = data_documento_riga();
    const std::pair<const char*, QVariant> valori[] = {
        {"progressivo",
         ARC->prossimo_progressivo(f_arcdit, QStringLiteral("CMM_PROGRESSIVO"), codice_ditta_progressivo())},
        {"cms_codice", r.testo("cms_codice")},
        {"tipologia", r.testo("tipologia")},
        {"data_registrazione", data},
        {"descrizione", r.testo("descrizione1")},
        {"importo", segno * r.numero("importo")},
        {"doc_progressivo_origine", f_progressivo},
        {"doc_riga_origine", r.FieldByName(QStringLiteral("riga"))->AsInteger()},
        {"documento_origine", tipo + QStringLiteral(" ven")},
        {"art_codice", r.testo("art_codice")},
        {"cfg_tipo", QStringLiteral("C")},
        {"cfg_codice", t.testo("cli_codice")},
        {"numero_documento", t.numero("numero_documento")},
        {"serie_documento", t.testo("serie_documento")},
        {"data_documento", data},
        {"costo_ricavo", QStringLiteral("ricavo")},
        {"quantita", segno * r.numero("quantita")},
        {"doc_riga_dettaglio_origine", 0},
    };
    // The parameters are set by name, so each name in the list must exist in the statement. All
    // are set on every call, so no value of the previous row remains.
    for (const auto& [nome, valore] : valori)
        cmm->ParamByName(QLatin1String(nome))->set_Value(valore);
    cmm->ExecSQL();
}

void tdocven::ingresso_riga::svuota()
{
    f_riga_esistente = 0;
    // The resting value is "no" rather than empty.
    f_no_fattura = QStringLiteral("no");
    for (QString riga_docven::*campo : testi_riga_docven)
        (this->*campo).clear();
    f_percentuale_provvigioni = 0;
    f_data_consegna_righe = QDate();
    f_data_inizio_competenza_righe = QDate();
    f_data_fine_competenza_righe = QDate();
}

// A row's job and kind empty the header's as well.
void tdocven::svuota_campi_riga()
{
    // A fixed number holds for one row only, but f_riga keeps it: after a row fixed at 10 the next
    // one is 12.
    f_riga_fissa = false;
    // Set to the default rather than emptied, so for the next row to take the article's own type
    // the caller has to empty this input.
    f_tipo_movimento = normale_riga_docven;
    for (QString tdocven::*campo : testi_contratto_riga_docven)
        (this->*campo).clear();
    for (double tdocven::*campo : numeri_contratto_riga_docven)
        this->*campo = 0;
    f_id_origine_righe = 0;
    f_doc_progressivo_origine = 0;
    f_doc_riga_origine = 0;
    in.riga.svuota();
    // The stored header is not changed: later rows still find its job and type through
    // testo_testata_riga.
    in.testata.f_cms_codice.clear();
    in.testata.f_tipologia.clear();
}
