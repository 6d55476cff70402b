/*
 * Checks or writes the header of one sales document. crea_testata chooses the tables by document
 * kind and opens the queries, then runs a check pass, which reports errors and duplicates, or a
 * write pass, which appends a header row, fills it group by group and posts it. What the caller
 * gives in in.testata comes first; the kind's row, the party's row and the company fill the gaps.
 * Later steps of the write read columns set by earlier ones, so their order counts. During an
 * import, lookups, reserved ids and used numbers are held in memory to spare queries.
 */
#include "ZZCREA_DOCUMENTI_VENDITA.h"

#include "DMARC.h"
#include "FieldConvert.h"
#include "TField.h"
#include "ZZDICINT.h"
#include "ZZMOVMAG.h"
#include "ZZSPESCO.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "query_vx.h"

#include <QLocale>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace {

using testata_docven = tdocven::ingresso_testata;

// The tables and counter of a document kind, tested in this order; the
// last one takes every kind the others leave.
struct famiglia_docven {
    const char* tipo;
    bool prefisso; // every kind beginning with `tipo`
    const char* testata;
    const char* righe;
    const char* numeratore;
};

// Order decides: "ddt fornitori" stops at the ddt prefix and goes to dvt and dvr, while "nota
// credito" matches no named row and ends in fvt and fvr. A new kind has to be placed above the
// last row.
constexpr famiglia_docven famiglie_docven[] = {
    {"bolla", false, "bvt", "bvr", "BOLLE CLIENTI"},
    {"corrispettivo", false, "cvt", "cvr", "CORRISPETTIVI CLIENTI"},
    {"ddt", true, "dvt", "dvr", "DDT CLIENTI"},
    {"ordine", false, "ovt", "ovr", "ORDINI CLIENTI"},
    {"preventivo", true, "pvt", "pvr", "PREVENTIVI CLIENTI"},
    {"", true, "fvt", "fvr", "FATTURE DI VENDITA"},
};

// The reference returned points into the constant table, so it stays valid for the whole run.
const famiglia_docven& famiglia_del_tipo_docven(const QString& tipo)
{
    for (const famiglia_docven& f : famiglie_docven) {
        const QString t = QLatin1String(f.tipo);
        if (f.prefisso ? tipo.startsWith(t) : tipo == t)
            return f;
    }
    // Whatever the loop leaves unmatched still gets the last row, so the callers need no test for
    // a missing family.
    return std::end(famiglie_docven)[-1];
}

// Flags travel as text: anything but the exact "si", an empty text included, counts as not set.
bool si_docven(const QString& valore) { return valore == QLatin1String("si"); }

// What `leggi` reads for `chiave`, read once while `attivo` (an import's
// memo) and kept in `memo`.
template <class T, class F>
T letto_una_volta_docven(bool attivo, QHash<QString, T>& memo, const QString& chiave, F leggi)
{
    // Outside an import the value is read afresh at each call and the memo is neither consulted
    // nor filled.
    if (!attivo)
        return leggi();
    if (const auto trovato = memo.constFind(chiave); trovato != memo.cend())
        return *trovato;
    // The result is kept whatever it is: with an optional T, a nullopt is remembered too, so a
    // code without a row is asked only once.
    const T valore = leggi();
    memo.insert(chiave, valore);
    return valore;
}

// A column of the row a query opened on one code, nullopt without a row.
std::optional<QString> colonna_del_codice_docven(TMyQuery_vx& query, const QString& codice, const char* colonna)
{
    // A missing row gives nullopt and a row with a blank column gives an empty text.
    // scrivi_trasporto_testata relies on that difference.
    if (!query.apri({{"codice", codice}}))
        return std::nullopt;
    return query.testo(colonna);
}

// The kinds that are dated in the fiscal year and move stock when written
// already fulfilled.
bool tipo_fiscale_docven(const QString& tipo)
{
    // Exact names only; the ddt kinds are matched by prefix below, so "ddt fornitori" is fiscal as
    // well. "fattura differita" is not in the list.
    static const QStringList tipi = {QStringLiteral("bolla"), QStringLiteral("corrispettivo"),
                                     QStringLiteral("fattura accompagnatoria"), QStringLiteral("fattura immediata"),
                                     QStringLiteral("nota credito")};
    return tipi.contains(tipo) || tipo.startsWith(QLatin1String("ddt"));
}

// Used by the check pass alone. A kind such as "fattura differita" is refused here, while the
// write pass, which does not call this, has branches for it.
bool tipo_consentito_docven(const QString& tipo)
{
    return tipo_fiscale_docven(tipo) || tipo == QLatin1String("ordine") || tipo.startsWith(QLatin1String("preventivo"));
}

// Prints the fewest digits that give the number back: 12.0 becomes "12" and 12.5 stays "12.5".
QString numero_breve_docven(double numero) { return QString::number(numero, 'f', QLocale::FloatingPointShortest); }

// Empty means not given, so a caller cannot blank a column through this: the fallback comes in
// instead.
QString valore_o_testata_docven(const QString& valore, const QString& altrimenti)
{
    return valore.isEmpty() ? altrimenti : valore;
}

// A new header's insert names only what differs from what the record holds:
// a column not yet written holds its table's default (every one a constant),
// which the server stores the same when the insert leaves it out.
void scrivi_testata_docven(TDataSet& riga, const char* colonna, const QVariant& valore)
{
    // The comparison is with the value the row holds now, not with the default itself. A column
    // already set to "si" therefore still takes a later "no", which scrivi_spese_testata needs
    // when it writes the same column twice.
    TField* campo = riga.FieldByLiteral(colonna);
    // The new value is first coerced to the column's type, so that like is compared with like. A
    // null column, one without a default, or a row not being inserted takes the assignment in any
    // case.
    if (riga.State() == dsInsert && campo->Origin().has_default && !campo->IsNull() &&
        campo->Value() == db::coerce(campo->DataType(), valore))
        return;
    campo->set_Value(valore);
}

// An empty value leaves what the row already holds, be it the table's default or the result of an
// earlier step, such as the kind's own tco_codice.
void scrivi_se_dato_testata_docven(TDataSet& riga, const char* colonna, const QString& valore)
{
    if (!valore.isEmpty())
        scrivi_testata_docven(riga, colonna, valore);
}

// An invalid date stands for not given and leaves the column untouched.
void scrivi_data_testata_docven(TDataSet& riga, const char* colonna, const QDate& data)
{
    if (data.isValid())
        scrivi_testata_docven(riga, colonna, data);
}

// The message of a code given that is not on file, by its query.
struct codice_verificato_docven {
    // Pointers to members keep the table constant and free of any one engine: the object is
    // supplied only when a row is used, in verifica_codici.
    std::unique_ptr<TMyQuery_vx> tdocven::*query;
    QString testata_docven::*campo;
    const char* descrizione;
};

// The destination columns and the inputs of a free destination; `via_01`
// only on customer documents.
struct colonna_destinazione_docven {
    // The same name serves for the header's column and for the column of the saved address, so
    // scrivi_destinazione_testata can copy one to the other by this table.
    const char* colonna;
    QString testata_docven::*campo;
};

// "via_01" must stay last: for a supplier the destination step drops the final element by
// position, not by name.
constexpr colonna_destinazione_docven colonne_destinazione_docven[] = {
    {"descrizione1", &testata_docven::f_descrizione1},
    {"descrizione2", &testata_docven::f_descrizione2},
    {"via", &testata_docven::f_via},
    {"cap", &testata_docven::f_cap},
    {"citta", &testata_docven::f_citta},
    {"provincia", &testata_docven::f_provincia},
    {"tna_codice", &testata_docven::f_tna_codice},
    {"via_01", &testata_docven::f_via_01},
};

// A manual-charge flag and the amount that makes it "si".
struct spesa_manuale_docven {
    // Names the header's flag and also the party's column that offers its default.
    const char* colonna;
    QString testata_docven::*flag;
    const char* importo;
};

constexpr spesa_manuale_docven spese_manuali_docven[] = {
    {"spese_manuali_trasporto", &testata_docven::f_spese_manuali_trasporto, "importo_spese_trasporto"},
    {"spese_manuali_incasso", &testata_docven::f_spese_manuali_incasso, "importo_spese_incasso"},
    {"spese_manuali_bollo", &testata_docven::f_spese_manuali_bollo, "importo_bollo"},
};

// The header inputs the write pass empties. Not here, kept for the next
// document of the engine: f_tdo_codice, f_cfg_tipo, f_cli_codice,
// f_data_documento, f_serie_documento, f_cin, f_iban, f_cms_codice,
// f_tipologia and f_situazione (the footer clears that one).
constexpr QString testata_docven::*testi_testata_docven[] = {
    &testata_docven::f_salta_numerazione,
    &testata_docven::f_avviso_numerazione,
    &testata_docven::f_no_movmag,
    &testata_docven::f_tmo_codice,
    &testata_docven::f_tma_codice,
    &testata_docven::f_tmo_codice_collegato,
    &testata_docven::f_tma_codice_collegato,
    &testata_docven::f_ritenuta_manuale,
    &testata_docven::f_cen_codice_testata,
    &testata_docven::f_tba_codice,
    &testata_docven::f_conto_corrente,
    &testata_docven::f_bic,
    &testata_docven::f_gestione_alimentari,
    &testata_docven::f_tlv_codice,
    &testata_docven::f_cli_codice_fatturazione,
    &testata_docven::f_listino_con_iva,
    &testata_docven::f_tpa_codice,
    &testata_docven::f_incasso_saldo,
    &testata_docven::f_tsm_codice_sconto_cassa,
    &testata_docven::f_tva_codice,
    &testata_docven::f_riferimento,
    &testata_docven::f_riferimento_cliente,
    &testata_docven::f_data_riferimento,
    &testata_docven::f_tag_codice,
    &testata_docven::f_tag_codice_ca,
    &testata_docven::f_tiv_codice_testata,
    &testata_docven::f_addebito_spese_fattura,
    &testata_docven::f_spese_manuali_trasporto,
    &testata_docven::f_spese_manuali_incasso,
    &testata_docven::f_spese_manuali_bollo,
    &testata_docven::f_iva_sospensione,
    &testata_docven::f_tsm_codice_sconto,
    &testata_docven::f_codice_cup,
    &testata_docven::f_codice_cig,
    &testata_docven::f_codice_abi,
    &testata_docven::f_codice_cab,
    &testata_docven::f_tcc_codice,
    &testata_docven::f_nostro_riferimento,
    &testata_docven::f_committente,
    &testata_docven::f_tpo_codice,
    &testata_docven::f_tsp_codice,
    &testata_docven::f_indirizzo,
    &testata_docven::f_descrizione1,
    &testata_docven::f_descrizione2,
    &testata_docven::f_via,
    &testata_docven::f_via_01,
    &testata_docven::f_cap,
    &testata_docven::f_citta,
    &testata_docven::f_provincia,
    &testata_docven::f_tna_codice,
    &testata_docven::f_id_sdi_integrazione,
    &testata_docven::f_teco_codice,
    &testata_docven::f_note,
    &testata_docven::f_id_ecommerce,
    &testata_docven::f_codice_ecommerce,
    &testata_docven::f_contatto_commerciale,
};

// Zero is the state the write pass reads as not given, as for f_cambio or f_importo_spese_extra.
// An input added to the header must join one of these four lists, or its value passes on to the
// next document.
constexpr double testata_docven::*numeri_testata_docven[] = {
    &testata_docven::f_numero_documento,
    &testata_docven::f_importo_ritenuta,
    &testata_docven::f_importo_incassato,
    &testata_docven::f_cambio,
    &testata_docven::f_importo_bollo,
    &testata_docven::f_importo_spese_incasso,
    &testata_docven::f_importo_spese_trasporto,
    &testata_docven::f_importo_spese_extra,
    &testata_docven::f_tsm_percentuale_sconto,
    &testata_docven::f_importo_sconto,
    &testata_docven::f_peso_lordo,
    &testata_docven::f_peso_netto,
    &testata_docven::f_importo_totale,
};

constexpr int testata_docven::*interi_testata_docven[] = {
    &testata_docven::f_lti_progressivo,
    &testata_docven::f_pnr_progressivo,
    &testata_docven::f_percentuale_ecobonus,
    &testata_docven::f_id_origine,
    &testata_docven::f_id_vtiger,
    &testata_docven::f_ora_inizio_trasporto,
    &testata_docven::f_minuto_inizio_trasporto,
};

// Reset to a null QDate, which is invalid and so leaves its column alone on the next header.
constexpr QDate testata_docven::*date_testata_docven[] = {
    &testata_docven::f_data_consegna,         &testata_docven::f_data_validita,
    &testata_docven::f_data_inizio_conteggio, &testata_docven::f_data_competenza_iva,
    &testata_docven::f_data_inizio_trasporto,
};

// The header's stock movement kinds and deposits, read back by callers.
constexpr std::pair<const char*, QString testata_docven::*> movimenti_testata_docven[] = {
    {"tmo_codice", &testata_docven::f_tmo_codice},
    {"tma_codice", &testata_docven::f_tma_codice},
    {"tmo_codice_collegato", &testata_docven::f_tmo_codice_collegato},
    {"tma_codice_collegato", &testata_docven::f_tma_codice_collegato},
};

} // namespace

// Only the exact word "verifica" selects the check pass; any other tipo writes a document.
void tdocven::crea_testata(const QString& record, const QString& tipo)
{
    campi = record;
    // Closed first and opened again only by chiudi_registrazione_testata in an import, so a check,
    // or a write that does not reach its end, leaves no document open for rows.
    f_documento_aperto = false;
    // Comes before either pass: both read the kind's row in tdo and the queries of its family.
    assegna_query_documento();
    // Copied now because the write pass ends by emptying the inputs, this total among them.
    importo_totale_documento = in.testata.f_importo_totale;
    const bool verifica = tipo == QLatin1String("verifica");
    if (verifica)
        verifica_testata();
    else
        registra_testata();
    // After a write these four are read from the header, so the caller gets the codes really used,
    // defaults included. It must follow the write pass, which empties them; after a check they are
    // simply blanked.
    for (const auto& [colonna, campo] : movimenti_testata_docven)
        in.testata.*campo = verifica ? QString() : testata->testo(colonna);
}

// An import writes no kind: a header of the kind before it finds the texts
// given and the kind read, and the write pass appends to the open header.
void tdocven::assegna_query_documento()
{
    // The zero character keeps the two parts of the key apart: "AB" with "C" cannot look like "A"
    // with "BC". Outside an import the texts are assigned again for each header, and in one as
    // soon as the kind or party type changes or a query is found closed.
    if (!(f_importazione_in_corso || memo.attivo) || f_famiglia_assegnata != f_tdo_codice + QChar(0) + f_cfg_tipo ||
        !tdo->Active() || !testata->Active() || !righe->Active())
        assegna_query();
}

// The family of the kind chooses every header and row query; the texts are
// made from the family table alone, never from a value of the caller.
void tdocven::assegna_query()
{
    // A code with no row is not stopped here; verifica_testata reports it afterwards, when it
    // finds tdo empty.
    tdo->apri({{"codice", f_tdo_codice}});
    const famiglia_docven& famiglia = famiglia_del_tipo_docven(tdo->testo("tipo_documento"));
    generatore = QLatin1String(famiglia.testata);
    numeratore = QLatin1String(famiglia.numeratore);
    const QString h = generatore;
    const QString r = QLatin1String(famiglia.righe);

    // A price list that does not exist leaves the party found, with an
    // empty iva_inclusa.
    if (f_cfg_tipo == QLatin1String("F")) {
        // The supplier's and customer's texts share the aliases tva_codice_nom, intra_nom and
        // iva_inclusa, so campo_parte reads either party the same way. The inner join means that a
        // party without its nom row counts as not found. importo_spese exists only in the
        // customer's text and is read only on the customer path.
        imposta_testo(*cli,
                      QStringLiteral("select frn.*, nom.tva_codice tva_codice_nom, tla.iva_inclusa, tna.intra "
                                     "intra_nom from frn inner join nom on nom.codice = frn.codice left join tla on "
                                     "tla.codice = frn.tla_codice left join tna on tna.codice = nom.tna_codice_legale "
                                     "where frn.codice = :codice"));
        // The parameter is called cli_codice for a supplier too, so scrivi_destinazione_testata
        // opens either query with the same names.
        imposta_testo(*ind,
                      QStringLiteral("select * from inf where frn_codice= :cli_codice and indirizzo = :indirizzo"));
    } else {
        // Apart from nom, the joined tables use left joins: a customer with no price list, charges
        // or country is still found, with those columns null.
        imposta_testo(*cli,
                      QStringLiteral("select cli.*, nom.tva_codice tva_codice_nom, tlv.iva_inclusa, "
                                     "svf.importo_spese, tna.intra intra_nom from cli inner join nom on nom.codice = "
                                     "cli.codice left join tlv on tlv.codice = cli.tlv_codice left join svf on "
                                     "svf.cli_codice = cli.codice left join tna on tna.codice = "
                                     "nom.tna_codice_legale where cli.codice = :codice"));
        imposta_testo(*ind,
                      QStringLiteral("select * from ind where cli_codice= :cli_codice and indirizzo = :indirizzo"));
    }
    // A number is taken only within its series and year, so number 5 of last year does not clash
    // with number 5 of this one.
    imposta_testo(*esiste_testata,
                  QStringLiteral("select progressivo from ") + h +
                      QStringLiteral(" where numero_documento = :numero_documento and serie_documento = "
                                     ":serie_documento and year(data_documento) = :anno"));
    // Unlike the number, a reference is looked for in the whole table, whatever the series or
    // year.
    imposta_testo(*esiste_testata_riferimento,
                  QStringLiteral("select progressivo from ") + h + QStringLiteral(" where riferimento = :riferimento"));
    imposta_testo(*ultima_riga,
                  QStringLiteral("select max(riga) riga from ") + r +
                      QStringLiteral(" where progressivo = :progressivo"));
    imposta_testo(*testata, QStringLiteral("select * from ") + h + QStringLiteral(" where progressivo = :progressivo"));
    imposta_testo(*righe,
                  QStringLiteral("select * from ") + r +
                      QStringLiteral(" where progressivo = :progressivo and riga = :riga"));
    // Opened even when no existing row is wanted: the write pass appends to the open header, and
    // assegna_query_documento reuses the queries only while they are active.
    testata->apri({{"progressivo", f_progressivo}});
    righe->apri({{"progressivo", f_progressivo}, {"riga", f_riga}});
    f_famiglia_assegnata = f_tdo_codice + QChar(0) + f_cfg_tipo;
}

// Gives the party's default for a header column. The party must already have been opened, which
// apri_nuova_testata does for the write pass.
QString tdocven::campo_parte(const char* colonna) const
{
    // No party row, or a column that this party's query lacks, gives an empty text, which the
    // callers treat as no default.
    if (!cli->Active() || cli->IsEmpty())
        return QString();
    const TField* campo = cli->FindField(QLatin1String(colonna));
    return campo ? campo->AsString() : QString();
}

// ---------------------------------------------------------------------------
// Check pass

void tdocven::verifica_testata()
{
    // An error raised earlier ends the check before it can add messages of its own.
    if (f_esito.errore)
        return;
    // Tested before the kind's row is read, since everything below depends on its tipo_documento.
    if (tdo->IsEmpty()) {
        segnala_errore(QStringLiteral("codice documento [") + f_tdo_codice + QStringLiteral("] inesistente"));
        return;
    }
    const QString tipo = tdo->testo("tipo_documento");
    // A kind not allowed or a date outside the year ends the check here, with one message;
    // duplicates and codes are not looked at.
    if (!verifica_tipo_documento(tipo))
        return;
    // A duplicate is not an error: its number and reference join the list to skip, and the check
    // goes on to the codes.
    if (segnala_duplicato(tipo))
        documenti_da_scartare.push_back({in.testata.f_numero_documento, in.testata.f_riferimento});
    // Runs through all the codes before the next test, so one check can report several missing
    // ones.
    verifica_codici();
    if (f_esito.errore || cliente_annunciato())
        return;
    // The check pass writes nothing: a customer found stays there.
    if (memo.attivo && memo.clienti_esistenti.contains(in.testata.f_cli_codice))
        return;
    // Only a customer found is remembered. A missing one is asked again, and reported again, for
    // each header that names it.
    if (!cli->apri({{"codice", in.testata.f_cli_codice}}))
        segnala_errore(QStringLiteral("cliente [") + in.testata.f_cli_codice + QStringLiteral("] inesistente"));
    else if (memo.attivo)
        memo.clienti_esistenti.insert(in.testata.f_cli_codice);
}

// Only the customer of the last customer record may be one not yet written
// (or replaced by a nominative of the same tax data); any other must exist.
bool tdocven::cliente_annunciato() const
{
    // Suppose the record's customer "A1" was replaced by "B7": a header naming either code passes
    // here, and registra_testata later turns "A1" into "B7".
    if (!f_codice_cli_sostituito.isEmpty() && in.testata.f_cli_codice == f_codice_cli_sostituito)
        return true;
    // Without a creation pending or a replacement made, the announced code earns no exception and
    // has to be on file like any other.
    return (f_crea_anagrafica_cli || !f_codice_cli_sostituito.isEmpty()) && !f_cli_annunciato.isEmpty() &&
        in.testata.f_cli_codice == f_cli_annunciato;
}

bool tdocven::verifica_tipo_documento(const QString& tipo)
{
    // The kind comes first, so that the date rule below is applied only to kinds that are allowed.
    if (!tipo_consentito_docven(tipo)) {
        segnala_errore(QStringLiteral("tipo documento [") + tipo + QStringLiteral("] non consentito"));
        return false;
    }
    // Both ends of the fiscal year are accepted, and a missing date is refused. Orders and quotes
    // skip this test and may carry a date of any year, or none.
    if (tipo_fiscale_docven(tipo) &&
        (!in.testata.f_data_documento.isValid() || in.testata.f_data_documento < ARC->esercizio.data_inizio_esercizio ||
         in.testata.f_data_documento > ARC->esercizio.data_fine_esercizio)) {
        segnala_errore(QStringLiteral("data  [") + db::date_text(in.testata.f_data_documento) +
                       QStringLiteral("] fuori dai limiti dell'esercizio fiscale"));
        return false;
    }
    return true;
}

// A document already on file is announced, and the import skips it.
bool tdocven::segnala_duplicato(const QString& tipo)
{
    // An empty text means no duplicate; otherwise it is the middle part of the message.
    const QString estremi = estremi_duplicato(tipo);
    if (estremi.isEmpty())
        return false;
    segnala_messaggio(200, QStringLiteral("il documento [") + estremi + u']');
    f_esito.warning = true;
    return true;
}

// A document without number or without reference is never a duplicate of
// the many others that have none.
QString tdocven::estremi_duplicato(const QString& tipo)
{
    // Closes one bracket and opens another, because segnala_duplicato adds the outer pair. Order
    // 12 found under id 345 reads: il documento [ordine n. 12] esiste già con il progressivo
    // [345].
    const QString gia = QStringLiteral("] esiste già con il progressivo [");
    const QString serie = tdo->testo("numerazione");
    // Only the entry of the current header table is taken: the same number in another family is no
    // duplicate.
    const auto letti = memo.duplicati.value(generatore);
    if (in.testata.f_numero_documento != 0) {
        // Once the memo has been loaded it replaces the query altogether, and a key it does not
        // hold means free. Otherwise the number is looked up by series and year.
        const QString p = memo.duplicati_letti ? letti.numeri.value(chiave_numero(in.testata.f_numero_documento, serie,
                                                                                  in.testata.f_data_documento.year()))
            : esiste_testata->apri({{"numero_documento", in.testata.f_numero_documento},
                                    {"serie_documento", serie},
                                    {"anno", in.testata.f_data_documento.year()}})
            ? esiste_testata->testo("progressivo")
            : QString();
        // The number has precedence: when it is already on file, the reference is not looked up.
        if (!p.isEmpty())
            return tipo + QStringLiteral(" n. ") + numero_breve_docven(in.testata.f_numero_documento) + gia + p;
    }
    // Reached also by a document whose number is free, so a new number with an old reference is
    // still caught.
    if (!in.testata.f_riferimento.isEmpty()) {
        const QString p = memo.duplicati_letti ? letti.riferimenti.value(in.testata.f_riferimento)
            : esiste_testata_riferimento->apri({{"riferimento", in.testata.f_riferimento}})
            ? esiste_testata_riferimento->testo("progressivo")
            : QString();
        if (!p.isEmpty())
            return tipo + QStringLiteral(" riferimento: ") + in.testata.f_riferimento + gia + p;
    }
    return QString();
}

void tdocven::verifica_codici()
{
    // Here, where the engine's queries may be named.
    static constexpr codice_verificato_docven codici_verificati[] = {
        {&tdocven::tmo, &testata_docven::f_tmo_codice, "codice movimento magazzino"},
        {&tdocven::tma, &testata_docven::f_tma_codice, "codice deposito"},
        {&tdocven::tmo, &testata_docven::f_tmo_codice_collegato, "codice movimento magazzino collegato"},
        {&tdocven::tma, &testata_docven::f_tma_codice_collegato, "codice deposito collegato"},
        {&tdocven::tsm_codice, &testata_docven::f_tsm_codice_sconto, "codice sconto testata"},
    };
    // Does not stop at the first missing code; each one gets its own message.
    for (const codice_verificato_docven& c : codici_verificati) {
        const QString& codice = in.testata.*c.campo;
        // An empty input is passed over because the write pass will take a default for it; those
        // defaults are not looked up here.
        if (!codice.isEmpty() && !(this->*c.query)->apri({{"codice", codice}}))
            segnala_errore(QLatin1String(c.descrizione) + QStringLiteral(" [") + codice +
                           QStringLiteral("] inesistente"));
    }
}

// ---------------------------------------------------------------------------
// Write pass: no checks, the callers check first.

void tdocven::registra_testata()
{
    // Only a header of the customer the record replaced takes the other code.
    if (!f_codice_cli_sostituito.isEmpty() && in.testata.f_cli_codice == f_cli_annunciato)
        in.testata.f_cli_codice = f_codice_cli_sostituito;
    // Nothing is sent while the steps below run: they fill the row appended to this dataset, and
    // inserisci_testata posts it.
    TMyQuery_vx& t = *testata;
    // A supplier's header goes without the price list, payment, agent and charge steps, whose
    // defaults come from customer columns.
    const bool cliente = f_cfg_tipo != QLatin1String("F");
    const QString tipo = tdo->testo("tipo_documento");
    // Must be first: it opens the party's row, appends the header and gives it its id and movement
    // codes, which the other steps read.
    apri_nuova_testata(t, tipo);
    scrivi_tipo_testata(t);
    scrivi_ritenuta_testata(t);
    scrivi_date_testata(t, tipo);
    scrivi_banca_testata(t);
    // Follows scrivi_tipo_testata, because the number is sought within the series written there.
    scrivi_numero_testata();
    if (cliente)
        scrivi_cliente_testata();
    scrivi_valuta_testata(t);
    // Needs the movement codes from apri_nuova_testata, as a missing deposit may be filled in
    // here.
    if (cliente)
        scrivi_spese_testata();
    scrivi_riferimenti_testata(t);
    scrivi_campi_liberi_testata(t);
    // May raise f_crea_movmag, which the read-back choice and the stock movement below both test,
    // so it has to come before them.
    scrivi_situazione_testata(t, tipo);
    // Runs once charges and transport codes are on the row, since it hands the whole row to spesco
    // and may blank some of those codes.
    completa_testata(t, tipo);
    imposta_rilettura_testata(t);
    // The dataset is reused for later headers, so its two options go back to normal even if the
    // insert leaves by an exception.
    const auto rilettura = qScopeGuard([&t] {
        t.Options().ReadBackInsert = true;
        t.Options().DeferInsert = false;
    });
    inserisci_testata(t);
    chiudi_registrazione_testata();
}

void tdocven::apri_nuova_testata(TMyQuery_vx& t, const QString& tipo)
{
    // Every later default read through campo_parte comes from the party's row opened here.
    memo_cli->apri(cli, QString(), {{"codice", in.testata.f_cli_codice}});
    t.Append();
    scrivi_testata_docven(t, "cli_codice", in.testata.f_cli_codice);
    // Taken before the post, so the id is already known to the number check and to the rows that
    // follow.
    f_progressivo = prossimo_progressivo_testata();
    scrivi_testata_docven(t, "progressivo", f_progressivo);
    // Keeps the query's parameter in step with the new row, which an import does not open again
    // after the post.
    t.ParamByName(QStringLiteral("progressivo"))->set_AsInteger(f_progressivo);
    scrivi_testata_docven(t, "tdo_codice", f_tdo_codice);
    scrivi_testata_docven(t, "tipo_documento", tipo);
    // Only now, because the kind's codes are the fallback and scrivi_spese_testata later tests
    // which of the columns are still empty.
    scrivi_movimenti_testata();
}

void tdocven::scrivi_tipo_testata(TMyQuery_vx& t)
{
    // A first value, which the kind named for deferred documents may replace just below.
    scrivi_testata_docven(t, "tco_codice", tdo->testo("tco_codice"));
    const QString differite = tdo->testo("tdo_codice_differite");
    scrivi_testata_docven(t, "tdo_codice_differite", differite);
    // When the kind names another in tdo_codice_differite and that one is on file with a
    // tco_codice, its code takes the place of the one just written. An empty one leaves the first
    // value.
    if (!differite.isEmpty() &&
        ARC->cerca_record(f_arcdit, QStringLiteral("tdo"), QStringLiteral("codice"), QStringLiteral("tco_codice"),
                          differite))
        scrivi_se_dato_testata_docven(t, "tco_codice", ARC->dataset_ricerca->testo("tco_codice"));

    scrivi_testata_docven(t, "iva_bloccata", tdo->testo("iva_bloccata"));
    scrivi_data_testata_docven(t, "data_documento", in.testata.f_data_documento);
    // The series comes from the kind alone: whatever the caller put in the input is overwritten,
    // and the caller can read the series used from there afterwards.
    in.testata.f_serie_documento = tdo->testo("numerazione");
    scrivi_testata_docven(t, "serie_documento", in.testata.f_serie_documento);
}

void tdocven::scrivi_ritenuta_testata(TMyQuery_vx& t)
{
    const QString professionisti = tdo->testo("fattura_professionisti");
    scrivi_testata_docven(t, "fattura_professionisti", professionisti);
    if (si_docven(professionisti))
        scrivi_testata_docven(t, "tpe_codice", campo_ditta(QStringLiteral("tpe_codice")));
    scrivi_testata_docven(t, "gen_codice_ritenuta", campo_ditta(QStringLiteral("gen_codice_ritenuta_acconto")));
    // Both the "si" and an amount other than zero are needed; with only one of them the two
    // columns keep their defaults.
    if (si_docven(in.testata.f_ritenuta_manuale) && in.testata.f_importo_ritenuta != 0) {
        scrivi_testata_docven(t, "ritenuta_manuale", QStringLiteral("si"));
        scrivi_testata_docven(t, "importo_ritenuta", in.testata.f_importo_ritenuta);
    }
}

void tdocven::scrivi_date_testata(TMyQuery_vx& t, const QString& tipo)
{
    // A date given wins. Otherwise a dated order takes the document's date plus the kind's days:
    // 10 March with 15 days gives 25 March. Other kinds, or zero days, leave the column alone.
    QDate consegna = in.testata.f_data_consegna;
    const int giorni_consegna = int(tdo->numero("giorni_consegna_ordini"));
    if (!consegna.isValid() && tipo == QLatin1String("ordine") && giorni_consegna != 0 &&
        in.testata.f_data_documento.isValid())
        consegna = in.testata.f_data_documento.addDays(giorni_consegna);
    scrivi_data_testata_docven(t, "data_consegna", consegna);
    scrivi_data_testata_docven(t, "data_validita", in.testata.f_data_validita);
}

void tdocven::scrivi_banca_testata(TMyQuery_vx& t)
{
    // The empty inputs in this group leave the column's default. f_cin and f_iban outlive the
    // document, so a caller has to set or clear them for each header.
    scrivi_se_dato_testata_docven(t, "cen_codice", in.testata.f_cen_codice_testata);
    scrivi_se_dato_testata_docven(t, "tba_codice", in.testata.f_tba_codice);
    scrivi_se_dato_testata_docven(t, "conto_corrente", in.testata.f_conto_corrente);
    scrivi_se_dato_testata_docven(t, "cin", in.testata.f_cin);
    scrivi_se_dato_testata_docven(t, "iban", in.testata.f_iban);
    scrivi_se_dato_testata_docven(t, "bic", in.testata.f_bic);
    // The exclusion must read exactly "no". With no party row the text is empty, so the answer is
    // "no" even when the company has the setting on.
    const bool alimentari = si_docven(campo_ditta(QStringLiteral("gestione_alimentari"))) &&
        campo_parte("escluso_gestione_alimentari") == QLatin1String("no");
    scrivi_testata_docven(t, "gestione_alimentari",
                          valore_o_testata_docven(in.testata.f_gestione_alimentari,
                                                  alimentari ? QStringLiteral("si") : QStringLiteral("no")));
}

void tdocven::scrivi_valuta_testata(TMyQuery_vx& t)
{
    // The fallback is the currency on the nom row, under its alias, not a column of the party's
    // own table.
    const QString valuta = valore_o_testata_docven(in.testata.f_tva_codice, campo_parte("tva_codice_nom"));
    scrivi_testata_docven(t, "tva_codice", valuta);
    // A rate of zero counts as not given and is looked up for the currency on the document's date.
    // The memo key holds both, since one currency may have a different rate on another day.
    scrivi_testata_docven(
        t, "cambio",
        in.testata.f_cambio != 0
            ? in.testata.f_cambio
            : letto_una_volta_docven(memo.attivo, memo.cambi,
                                     valuta + QChar(0) + in.testata.f_data_documento.toString(Qt::ISODate),
                                     [&] { return ARC->cambio_valuta(valuta, in.testata.f_data_documento); }));
    scrivi_testata_docven(t, "riferimento",
                          valore_o_testata_docven(in.testata.f_riferimento_cliente, in.testata.f_riferimento));
    // A text that cannot be read as a date is dropped without a message, and the column keeps its
    // default.
    QDate data_riferimento;
    if (db::parse_date(in.testata.f_data_riferimento.trimmed(), data_riferimento))
        scrivi_data_testata_docven(t, "data_riferimento", data_riferimento);
}

void tdocven::scrivi_riferimenti_testata(TMyQuery_vx& t)
{
    scrivi_testata_docven(t, "nostro_riferimento", in.testata.f_nostro_riferimento);
    scrivi_testata_docven(t, "committente", in.testata.f_committente);
    scrivi_testata_docven(t, "tcd_codice_apertura", tdo->testo("tcd_codice_inizio"));
    scrivi_testata_docven(t, "tcd_codice_chiusura", tdo->testo("tcd_codice_fine"));
    // Writes through the same row and also sets who bears the transport charge; completa_testata
    // may later blank the two codes it writes.
    scrivi_trasporto_testata();
    scrivi_testata_docven(t, "ese_codice", ARC->esercizio.esercizio_attivo);
    // This input and f_tipologia are not emptied after a document: unless set again, the previous
    // header's values are written.
    scrivi_testata_docven(t, "cms_codice", in.testata.f_cms_codice);
    scrivi_testata_docven(t, "tipologia", in.testata.f_tipologia);
    // Written first as given, perhaps empty; the next step may replace it with the party's default
    // address.
    scrivi_testata_docven(t, "indirizzo", in.testata.f_indirizzo);
    scrivi_destinazione_testata();
}

void tdocven::scrivi_campi_liberi_testata(TMyQuery_vx& t)
{
    // Zeros and empty texts are passed on as well: scrivi_testata_docven leaves them out of the
    // insert when they equal what the column already holds.
    scrivi_testata_docven(t, "pnr_progressivo", in.testata.f_pnr_progressivo);
    scrivi_testata_docven(t, "id_sdi_integrazione", in.testata.f_id_sdi_integrazione);
    scrivi_testata_docven(t, "percentuale_ecobonus", in.testata.f_percentuale_ecobonus);
    scrivi_testata_docven(t, "teco_codice", in.testata.f_teco_codice);
    scrivi_testata_docven(t, "peso_lordo", in.testata.f_peso_lordo);
    scrivi_testata_docven(t, "peso_netto", in.testata.f_peso_netto);
    scrivi_testata_docven(t, "note", in.testata.f_note);
    scrivi_testata_docven(t, "id_ecommerce", in.testata.f_id_ecommerce);
    scrivi_testata_docven(t, "id_origine", in.testata.f_id_origine);
    scrivi_testata_docven(t, "id_vtiger", in.testata.f_id_vtiger);
    scrivi_testata_docven(t, "codice_ecommerce", in.testata.f_codice_ecommerce);
    scrivi_testata_docven(t, "contatto_commerciale", in.testata.f_contatto_commerciale);
    // The dates go through the variant that tests validity, so a missing one is not written as an
    // invalid value.
    scrivi_data_testata_docven(t, "data_inizio_conteggio", in.testata.f_data_inizio_conteggio);
    scrivi_data_testata_docven(t, "data_competenza_iva", in.testata.f_data_competenza_iva);
    scrivi_data_testata_docven(t, "data_inizio_trasporto", in.testata.f_data_inizio_trasporto);
    scrivi_testata_docven(t, "ora_inizio_trasporto", in.testata.f_ora_inizio_trasporto);
    scrivi_testata_docven(t, "minuto_inizio_trasporto", in.testata.f_minuto_inizio_trasporto);
}

void tdocven::scrivi_situazione_testata(TMyQuery_vx& t, const QString& tipo)
{
    scrivi_se_dato_testata_docven(t, "situazione", in.testata.f_situazione);
    // Tests the input and not the column, so only a caller that asks for "evaso" gets the
    // movement; orders and quotes do not. The flag is only raised here, never lowered.
    if (in.testata.f_situazione == QLatin1String("evaso") && tipo_fiscale_docven(tipo))
        f_crea_movmag = true;
}

// The commercial expenses; a deferred invoice takes no transport codes.
void tdocven::completa_testata(TMyQuery_vx& t, const QString& tipo)
{
    // spesco works directly on the row still being inserted, so what it sets goes out with the
    // same post.
    spesco->tabella = &t;
    spesco->assegna();
    // Blanked after assegna(), which therefore still finds these codes on the row. Done earlier,
    // it would run with them empty.
    if (tipo == QLatin1String("fattura differita"))
        for (const char* colonna : {"tlv_codice", "tsp_codice", "tpo_codice", "tst_codice"})
            scrivi_testata_docven(t, colonna, QString());
    const auto intra = intra_testata();
    nuovo_nom->Close();
    // Neither a missing nominative nor one without a country writes anything: the column keeps its
    // default.
    if (intra)
        scrivi_se_dato_testata_docven(t, "intra", *intra);
}

// The intra flag of the header's nominative comes with the party's row
// read for the header; a party whose row is not the header's code as given
// (none found, another case) has the flag read on its own.
std::optional<QString> tdocven::intra_testata()
{
    // The comparison is exact, so a party found under the same code in other letter case falls
    // through to the separate query.
    if (cli->Active() && !cli->IsEmpty() && cli->FindField(QStringLiteral("intra_nom")) &&
        cli->testo("codice") == in.testata.f_cli_codice)
        return cli->testo("intra_nom");
    // The nominative's own query reads every column: only the flag is wanted.
    if (!intra_nom)
        intra_nom = db::query(f_arcdit,
                              QStringLiteral("select tna.intra from nom left join tna on tna.codice = "
                                             "nom.tna_codice_legale where nom.codice = :codice"));
    return letto_una_volta_docven(memo.attivo, memo.intra_nominativi, in.testata.f_cli_codice, [this] {
        return colonna_del_codice_docven(*intra_nom, in.testata.f_cli_codice, "intra");
    });
}

void tdocven::imposta_rilettura_testata(TMyQuery_vx& t)
{
    // An import's rows take from the header only what it was given, and the
    // totals engine reads it from the server at the footer: unless a stock
    // movement or a job revenue reads it as stored, it is neither read back
    // nor sent on its own, but goes with the next statement.
    const bool riletta = !f_importazione_in_corso || f_crea_movmag || tdo->testo("commesse") == QLatin1String("si");
    t.Options().ReadBackInsert = riletta;
    t.Options().DeferInsert = !riletta;
}

void tdocven::inserisci_testata(TMyQuery_vx& t)
{
    t.Post();
    // Stands after the post, when the number is really used, and before the inputs are emptied,
    // since it needs the document's date.
    ricorda_numero_scritto(t);
    // The post read the new header back; an import keeps it as the current
    // record, and the header's table defaults stay read for the next one.
    if (!f_importazione_in_corso)
        t.apri({{"progressivo", f_progressivo}});
    // Comes after the post and any reopening, so that the movement copies the header as it now
    // stands.
    crea_movimento_testata();
}

void tdocven::chiudi_registrazione_testata()
{
    ++f_esito.numero_documenti;
    // The amounts gathered for the previous document's rows must not enter this one; from here
    // they count as valid only while an import feeds the rows.
    importi_iva_righe.clear();
    importi_iva_validi = f_importazione_in_corso;
    // Only an import leaves the document open for the rows that follow.
    f_documento_aperto = f_importazione_in_corso;
    // Row numbering starts again for the new document, and no fixed or existing row number is
    // carried over from the last one.
    f_riga = 0;
    f_riga_fissa = false;
    in.riga.f_riga_esistente = 0;
    // Last, because the steps above, ricorda_numero_scritto among them, still read the inputs.
    in.testata.svuota();
}

// "arc" has no company; a company database is named with its code in
// characters 5 to 8, and the working company's own needs no code.
QString tdocven::codice_ditta_progressivo()
{
    // An empty result has three sources: the "arc" database, the working company itself, and a
    // code with no row in dit.
    const QString database = f_arcdit->Database();
    if (database.toLower() == QLatin1String("arc"))
        return QString();
    // Positions count from zero, so a name like "arc_ab12" gives "ab12". Both sides are
    // lower-cased, as the comparison that follows is exact.
    const QString codice = database.mid(4, 4).trimmed().toLower();
    if (codice == ARC->sessione.ditta_attiva.toLower())
        return QString();
    // The lookup ignores case: the code as written and upper-cased at once.
    return letto_una_volta_docven(memo.attivo, memo.codici_ditta, codice,
                                  [&] { return colonna_del_codice_docven(*dit, codice, "codice"); })
        .value_or(QString());
}

void tdocven::prepara_progressivi_testata(const QStringList& linee)
{
    // Blocks left from an earlier import are given up, not continued.
    f_progressivi.clear();
    // Counts the lines that open with a quoted T, one for each header to come. The figure only
    // limits the size of the blocks, so it need not be exact.
    f_testate_restanti = int(std::count_if(linee.begin(), linee.end(),
                                           [](const QString& l) { return l.startsWith(QLatin1String("\"T\"")); }));
}

// A value left over in a block (a document skipped, the import stopped) is
// a gap, as a rolled-back document always left one.
int tdocven::prossimo_progressivo_testata()
{
    // Each header table has its own counter, and so its own block.
    const QString nome = generatore + QStringLiteral("_progressivo");
    // A single document takes one id at a time and so leaves no unused block behind.
    if (!f_importazione_in_corso)
        return ARC->prossimo_progressivo(f_arcdit, nome, codice_ditta_progressivo());
    blocco_progressivi& b = f_progressivi[nome];
    if (b.prossimo > b.ultimo) {
        // Each new block doubles the last, up to the headers left: after a block of 4 with 5
        // headers to go, 8 is cut to 5. The inner max keeps the upper bound at 1 or more, since
        // clamp needs its bounds in order even when the count has run out.
        b.misura = std::clamp(2 * b.misura, 1, std::max(1, f_testate_restanti));
        b.ultimo = ARC->riserva_progressivi(f_arcdit, nome, b.misura, codice_ditta_progressivo());
        // The reservation returns the last id of the block: with 120 returned for a block of 8,
        // the ids run from 113 to 120.
        b.prossimo = b.ultimo - b.misura + 1;
    }
    // One count serves all the tables, so in a mixed file a block may exceed what its own table
    // will use.
    --f_testate_restanti;
    return b.prossimo++;
}

void tdocven::scrivi_movimenti_testata()
{
    // With "si" the four columns are left as the new row has them, and neither the inputs nor the
    // kind's codes are used.
    if (si_docven(in.testata.f_no_movmag))
        return;
    TMyQuery_vx& t = *testata;
    // For each of the four codes the caller's comes first and the kind's is the fallback.
    scrivi_testata_docven(t, "tmo_codice", valore_o_testata_docven(in.testata.f_tmo_codice, tdo->testo("tmo_codice")));
    scrivi_testata_docven(t, "tma_codice", valore_o_testata_docven(in.testata.f_tma_codice, tdo->testo("tma_codice")));
    scrivi_testata_docven(
        t, "tmo_codice_collegato",
        valore_o_testata_docven(in.testata.f_tmo_codice_collegato, tdo->testo("tmo_codice_collegato")));
    scrivi_testata_docven(
        t, "tma_codice_collegato",
        valore_o_testata_docven(in.testata.f_tma_codice_collegato, tdo->testo("tma_codice_collegato")));
}

// "ni" writes the number given even when it is used (numbers that come from
// outside); otherwise the counter proposes and moves on past used numbers.
void tdocven::scrivi_numero_testata()
{
    TMyQuery_vx& t = *testata;
    // Three cases: "ni" writes the number as given, "si" writes none, and anything else, empty
    // included, goes through the counter.
    if (in.testata.f_salta_numerazione == QLatin1String("ni")) {
        scrivi_testata_docven(t, "numero_documento", in.testata.f_numero_documento);
    } else if (!si_docven(in.testata.f_salta_numerazione)) {
        const QString serie = t.testo("serie_documento");
        // The number given, if any, is the first candidate; zero asks the counter for one.
        progressivo_cnt = in.testata.f_numero_documento;
        do {
            if (si_docven(ARC->archivio.modalita_registro))
                in.testata.f_avviso_numerazione = QStringLiteral("no");
            // Any value but "no", empty included, lets the counter show its notice; register mode
            // has just forced it to "no".
            const bool avvisa = in.testata.f_avviso_numerazione != QLatin1String("no");
            ARC->verifica_progressivo(f_arcdit, numeratore, serie, in.testata.f_data_documento, progressivo_cnt, true,
                                      avvisa);
            scrivi_testata_docven(t, "numero_documento", progressivo_cnt);
            // The full check, which also shows its message, runs only when the number may be
            // taken; for one known to be free the second half is skipped.
            esiste_numerazione_cnt = numero_forse_usato(serie, progressivo_cnt) &&
                ARC->controlla_numerazione(generatore, serie, QString(), in.testata.f_data_documento, progressivo_cnt,
                                           f_progressivo, 0);
            // Dropping the refused number makes the next round ask the counter for another, where
            // keeping it would offer the same one again.
            if (esiste_numerazione_cnt)
                progressivo_cnt = 0;
        } while (esiste_numerazione_cnt);
    }
    // Read from the column, so the caller learns what the row holds in all three cases, even when
    // no number was written.
    f_esito.f_numero_documento_assegnato = t.numero("numero_documento");
}

// The write pass runs in one transaction, whose reads see the headers on
// file as they were at its first read, and its own: the numbers from the
// first one checked on are read once, and a number known free is not asked
// again. A number maybe used is asked the check itself, with its message.
// The check asks the working company: another company's import asks it
// every number, as before.
bool tdocven::numero_forse_usato(const QString& serie, double numero)
{
    // True is the cautious answer: it only sends the caller to the full check. A fractional number
    // goes there too, because the column holds whole ones and the set could not match it.
    if (!f_importazione_in_corso || !memo.attivo || f_arcdit != ARC->arcdit || !in.testata.f_data_documento.isValid() ||
        numero != std::round(numero))
        return true;
    const QString chiave = chiave_numeri_testate(serie, in.testata.f_data_documento);
    auto letti = memo.numeri_testate.find(chiave);
    if (letti == memo.numeri_testate.end()) {
        // The first number asked becomes the lower limit of what is read; nothing below it is
        // known.
        memo_importazione::numeri_tabella nuovi{numero, {}};
        const auto usati = db::query(
            f_arcdit,
            QStringLiteral("select numero_documento from ") + generatore +
                QStringLiteral(" where numero_documento >= :primo and serie_documento = :serie_documento and "
                               "year(data_documento) = :anno and revisione = 0"));
        // With no rows the empty set is still stored, so the table is not queried again for this
        // series and year.
        if (usati->apri({{"primo", numero}, {"serie_documento", serie}, {"anno", in.testata.f_data_documento.year()}}))
            for (usati->First(); !usati->Eof(); usati->Next())
                nuovi.usati.insert(usati->numero("numero_documento"));
        letti = memo.numeri_testate.insert(chiave, nuovi);
    }
    // With a first number of 50, asking for 48 gives true because it was never read, and 53 gives
    // false unless it is in the set.
    return numero < letti->primo || letti->usati.contains(numero);
}

// Reading and recording both build their key here, so a number written is found under the same
// table, series and year.
QString tdocven::chiave_numeri_testate(const QString& serie, const QDate& data) const
{
    return generatore + QChar(0) + serie + QChar(0) + QString::number(data.year());
}

// A header written joins the numbers read for its table, series and year
// (its date is the one given, when valid); its column holds the number
// rounded to a whole one.
void tdocven::ricorda_numero_scritto(const TMyQuery_vx& t)
{
    // With nothing read yet there is nothing to keep up to date: the first read will see this
    // header by itself.
    if (memo.numeri_testate.isEmpty() || !in.testata.f_data_documento.isValid())
        return;
    // A series and year not read yet is left out on purpose: creating a set here, with only this
    // number, would make the used ones on file look free.
    const auto letti = memo.numeri_testate.find(
        chiave_numeri_testate(t.testo("serie_documento"), in.testata.f_data_documento));
    // A number of 12.4 is remembered as 12, the value a later check will ask about.
    if (letti != memo.numeri_testate.end())
        letti->usati.insert(std::round(t.numero("numero_documento")));
}

void tdocven::scrivi_cliente_testata()
{
    TMyQuery_vx& t = *testata;
    // The list in use, the caller's or the customer's, also decides below whether prices include
    // tax.
    const QString listino = valore_o_testata_docven(in.testata.f_tlv_codice, campo_parte("tlv_codice"));
    scrivi_testata_docven(t, "tlv_codice", listino);
    scrivi_testata_docven(
        t, "cli_codice_fatturazione",
        valore_o_testata_docven(in.testata.f_cli_codice_fatturazione, campo_parte("cli_codice_fatturazione")));
    QString con_iva = in.testata.f_listino_con_iva;
    // This kind takes the flag that came joined to the party's row; the others read it from the
    // list chosen above, which may not be the customer's own.
    if (con_iva.isEmpty() && t.testo("tipo_documento") == QLatin1String("ddt fornitori"))
        con_iva = campo_parte("iva_inclusa");
    else if (con_iva.isEmpty())
        con_iva = letto_una_volta_docven(memo.attivo, memo.listini_con_iva, listino, [&]() -> std::optional<QString> {
                      if (!ARC->cerca_record(f_arcdit, QStringLiteral("tlv"), QStringLiteral("codice"),
                                             QStringLiteral("iva_inclusa"), listino))
                          return std::nullopt;
                      return ARC->dataset_ricerca->testo("iva_inclusa");
                  }).value_or(QString());
    scrivi_se_dato_testata_docven(t, "listino_con_iva", con_iva);
    // Kept in a variable because the cash discount below depends on the payment really used, not
    // on the customer's usual one.
    const QString pagamento = valore_o_testata_docven(in.testata.f_tpa_codice, campo_parte("tpa_codice"));
    scrivi_testata_docven(t, "tpa_codice", pagamento);
    scrivi_testata_docven(t, "importo_incassato", in.testata.f_importo_incassato);
    scrivi_testata_docven(t, "incasso_saldo",
                          valore_o_testata_docven(in.testata.f_incasso_saldo, QStringLiteral("no")));
    // A discount given wins; otherwise the payment's tsm_codice is taken, and a payment not on
    // file gives an empty code.
    QString sconto_cassa = in.testata.f_tsm_codice_sconto_cassa;
    if (sconto_cassa.isEmpty())
        sconto_cassa = letto_una_volta_docven(memo.attivo, memo.sconti_pagamento, pagamento, [&] {
                           return colonna_del_codice_docven(*tpa, pagamento, "tsm_codice");
                       }).value_or(QString());
    scrivi_testata_docven(t, "tsm_codice", sconto_cassa);
}

void tdocven::scrivi_spese_testata()
{
    TMyQuery_vx& t = *testata;
    // Must precede the deposit test below, which reads this column back.
    scrivi_testata_docven(t, "tag_codice", valore_o_testata_docven(in.testata.f_tag_codice, campo_parte("tag_codice")));
    scrivi_testata_docven(t, "tag_codice_ca", in.testata.f_tag_codice_ca);
    // A header with a movement code but no deposit takes the deposit of its tag_codice. Without a
    // movement code none is sought.
    if (t.testo("tma_codice").isEmpty() && !t.testo("tmo_codice").isEmpty() &&
        tag->apri({{"codice", t.testo("tag_codice")}}))
        scrivi_se_dato_testata_docven(t, "tma_codice", tag->testo("tma_codice"));
    // Either input is enough to take both as given, the other perhaps zero or empty. Only when
    // both are missing does dicint work them out.
    if (in.testata.f_lti_progressivo != 0 || !in.testata.f_tiv_codice_testata.isEmpty()) {
        scrivi_testata_docven(t, "lti_progressivo", in.testata.f_lti_progressivo);
        scrivi_testata_docven(t, "tiv_codice", in.testata.f_tiv_codice_testata);
    } else {
        dicint->assegna_tiv_codice(0, t);
    }
    scrivi_testata_docven(
        t, "addebito_spese_fattura",
        valore_o_testata_docven(in.testata.f_addebito_spese_fattura, campo_parte("addebito_spese_fattura")));
    // The amounts go on the row before the loop below, which reads them back from there to decide
    // the flags.
    scrivi_testata_docven(t, "importo_bollo", in.testata.f_importo_bollo);
    scrivi_testata_docven(t, "importo_spese_incasso", in.testata.f_importo_spese_incasso);
    scrivi_testata_docven(t, "importo_spese_trasporto", in.testata.f_importo_spese_trasporto);
    scrivi_testata_docven(t, "importo_spese_extra", in.testata.f_importo_spese_extra);
    bool manuali = false;
    for (const spesa_manuale_docven& s : spese_manuali_docven) {
        // An amount other than zero outweighs the caller's flag: a bollo of 2 gives "si" even if
        // "no" was passed. With no amount the caller's flag counts, then the customer's.
        const QString flag = t.numero(s.importo) != 0
            ? QStringLiteral("si")
            : valore_o_testata_docven(in.testata.*s.flag, campo_parte(s.colonna));
        scrivi_testata_docven(t, s.colonna, flag);
        manuali = manuali || si_docven(flag);
    }
    // One manual charge is enough to override the value written above for this column.
    if (manuali)
        scrivi_testata_docven(t, "addebito_spese_fattura", QStringLiteral("si"));
    // Replaces the zero just written with the customer's own extra charge; an amount given is left
    // as it is.
    if (in.testata.f_importo_spese_extra == 0)
        scrivi_testata_docven(t, "importo_spese_extra", cli->numero("importo_spese"));
    if (t.testo("tipo_documento") != QLatin1String("fattura immediata"))
        scrivi_testata_docven(t, "tst_codice", campo_parte("tst_codice"));
    QString sospensione = in.testata.f_iva_sospensione;
    // The order is the input, then the company's setting if it is "si", then the customer's. A
    // company setting other than "si" does not overrule a customer who has it.
    if (sospensione.isEmpty())
        sospensione = si_docven(campo_ditta(QStringLiteral("iva_sospensione"))) ? QStringLiteral("si")
                                                                                : campo_parte("iva_sospensione");
    scrivi_se_dato_testata_docven(t, "iva_sospensione", sospensione);
    // Called after the flag has been written, as it is given the row itself.
    if (si_docven(sospensione))
        ARC->controllo_iva_cassa(&t, in.testata.f_cli_codice);
    scrivi_sconto_testata();
    scrivi_testata_docven(t, "importo_sconto", in.testata.f_importo_sconto);
    scrivi_testata_docven(t, "codice_cup", in.testata.f_codice_cup);
    scrivi_testata_docven(t, "codice_cig", in.testata.f_codice_cig);
    scrivi_se_dato_testata_docven(t, "codice_abi", in.testata.f_codice_abi);
    scrivi_se_dato_testata_docven(t, "codice_cab", in.testata.f_codice_cab);
    scrivi_testata_docven(t, "tcc_codice", in.testata.f_tcc_codice);
}

// A total percentage finds the chain that gives it, as discount or as net.
void tdocven::scrivi_sconto_testata()
{
    TMyQuery_vx& t = *testata;
    // The percentage has precedence over the code. If no chain gives that total, the column keeps
    // its default: neither the code given nor the customer's is used instead.
    if (in.testata.f_tsm_percentuale_sconto != 0) {
        if (tsm->apri({{"percentuale_totale", in.testata.f_tsm_percentuale_sconto}}))
            scrivi_testata_docven(t, "tsm_codice_sconto", tsm->testo("codice"));
        return;
    }
    scrivi_testata_docven(t, "tsm_codice_sconto",
                          valore_o_testata_docven(in.testata.f_tsm_codice_sconto, campo_parte("tsm_codice_finale")));
}

// A shipping invoice takes no port or transport from the customer.
void tdocven::scrivi_trasporto_testata()
{
    TMyQuery_vx& t = *testata;
    // Codes given by the caller are still written for a "fattura immediata"; only the fallback to
    // the party is cut off.
    const bool della_parte = t.testo("tipo_documento") != QLatin1String("fattura immediata");
    const QString porto = valore_o_testata_docven(in.testata.f_tpo_codice,
                                                  della_parte ? campo_parte("tpo_codice") : QString());
    const QString spedizione = valore_o_testata_docven(in.testata.f_tsp_codice,
                                                       della_parte ? campo_parte("tsp_codice") : QString());
    scrivi_testata_docven(t, "tpo_codice", porto);
    scrivi_testata_docven(t, "tsp_codice", spedizione);
    const auto addebito = letto_una_volta_docven(memo.attivo, memo.addebiti_porto, porto,
                                                 [&] { return colonna_del_codice_docven(*tpo, porto, "addebito"); });
    // A port that is not on file leaves addebito_spese_trasporto alone, whereas one with a blank
    // column goes on and writes that blank.
    if (!addebito)
        return;
    const auto tipo = letto_una_volta_docven(memo.attivo, memo.tipi_spedizione, spedizione,
                                             [&] { return colonna_del_codice_docven(*tsp, spedizione, "tipo"); });
    // A shipment of type "destinatario" writes "no" even when the port says "si". A shipment not
    // on file leaves the port's answer.
    const bool destinatario = tipo && *tipo == QLatin1String("destinatario");
    scrivi_testata_docven(t, "addebito_spese_trasporto", destinatario ? QStringLiteral("no") : *addebito);
}

void tdocven::scrivi_destinazione_testata()
{
    TMyQuery_vx& t = *testata;
    const bool cliente = f_cfg_tipo != QLatin1String("F");
    // The negated flag counts as one: a customer gets all eight columns, a supplier the first
    // seven, without "via_01".
    const std::span<const colonna_destinazione_docven> colonne(std::begin(colonne_destinazione_docven),
                                                               std::end(colonne_destinazione_docven) - !cliente);
    // The address code comes before the free address. If it is not on file, the destination
    // columns stay as they are, with no fallback to f_via or to the default.
    if (!in.testata.f_indirizzo.isEmpty()) {
        if (ind->apri({{"cli_codice", in.testata.f_cli_codice}, {"indirizzo", in.testata.f_indirizzo}}))
            for (const colonna_destinazione_docven& c : colonne)
                scrivi_testata_docven(t, c.colonna, ind->testo(c.colonna));
        return;
    }
    // The street decides: a free destination without f_via is ignored, even if the town or the
    // name was given.
    if (!in.testata.f_via.isEmpty()) {
        for (const colonna_destinazione_docven& c : colonne)
            scrivi_testata_docven(t, c.colonna, in.testata.*c.campo);
        return;
    }
    const QString tipo = t.testo("tipo_documento");
    // These two kinds get no default address, only one that the caller has given.
    if (tipo == QLatin1String("ddt fornitori") || tipo == QLatin1String("fattura differita"))
        return;
    // The address the party names as its own is tried first, then the one whose code equals the
    // party's code.
    if (!indirizzo_predefinito_testata(campo_parte("ind_codice")))
        indirizzo_predefinito_testata(in.testata.f_cli_codice);
}

// The party's address of that code, when it is still in use.
bool tdocven::indirizzo_predefinito_testata(const QString& indirizzo)
{
    if (indirizzo.isEmpty())
        return false;
    const QString chiave = in.testata.f_cli_codice + QChar(0) + indirizzo;
    // The answer kept is only that no usable address exists. A found one is looked up again,
    // because the lines below read its row.
    if (memo.attivo && memo.indirizzi_assenti.contains(chiave))
        return false;
    // The lookup leaves its row in dataset_ricerca, shared by all lookups, so it has to be used
    // before another one runs. An address not marked exactly "no" as obsoleto counts as absent.
    if (!ARC->esiste_record(f_arcdit, QStringLiteral("ind"), QStringLiteral("cli_codice;indirizzo"),
                            QVariantList{in.testata.f_cli_codice, indirizzo}) ||
        ARC->dataset_ricerca->testo("obsoleto") != QLatin1String("no")) {
        if (memo.attivo)
            memo.indirizzi_assenti.insert(chiave);
        return false;
    }
    // Writes the code as stored in the address row, which may differ in case from the one asked
    // for.
    scrivi_testata_docven(*testata, "indirizzo", ARC->dataset_ricerca->testo("indirizzo"));
    assegna_indirizzo_testata();
    return true;
}

// The stock movement header of a document written already fulfilled; the
// rows add their movement rows to it.
void tdocven::crea_movimento_testata()
{
    const TMyQuery_vx& t = *testata;
    // Besides the flag, both the movement code and the deposit must be on the header; without
    // either, no movement is made and nothing is reported.
    if (!f_crea_movmag || t.testo("tmo_codice").isEmpty() || t.testo("tma_codice").isEmpty())
        return;
    TMOVMAG& m = *movmag;
    const QString tipo = t.testo("tipo_documento");
    const QDate data = t.FieldByName(QStringLiteral("data_documento"))->AsDate();
    m.movmag_tmo_codice = t.testo("tmo_codice");
    m.movmag_tma_codice = t.testo("tma_codice");
    m.movmag_tmo_codice_collegato = t.testo("tmo_codice_collegato");
    m.movmag_tma_codice_collegato = t.testo("tma_codice_collegato");
    // The movement is registered on the document's own date, not on the day of writing.
    m.movmag_data_registrazione = data;
    m.movmag_data_documento = data;
    m.movmag_numero_documento = t.numero("numero_documento");
    m.movmag_serie_documento = t.testo("serie_documento");
    m.movmag_cfg_tipo = QStringLiteral("C");
    m.movmag_cfg_codice = t.testo("cli_codice");
    m.movmag_ese_codice = ARC->esercizio.esercizio_attivo;
    m.movmag_tva_codice = t.testo("tva_codice");
    m.movmag_cambio = t.numero("cambio");
    // Every kind that begins with "fattura" is shortened to that word, while "nota credito" stays
    // whole. The full kind is kept in the origin field that follows.
    m.movmag_tipo_documento = tipo.left(7) == QLatin1String("fattura") ? QStringLiteral("fattura") : tipo;
    m.movmag_documento_origine = tipo + QStringLiteral(" ven");
    m.movmag_doc_progressivo_origine = int(t.numero("progressivo"));
    // movmag is kept by the engine from one document to the next, so the links and row references
    // of the last movement are cleared before a new one is made.
    m.movmag_progressivo_collegato = 0;
    m.movmag_opt_progressivo = 0;
    m.movmag_olt_progressivo = 0;
    m.movmag_progressivo_collegato_dsb = 0;
    m.movmag_doc_riga_origine = 0;
    m.movmag_doc_riga_dettaglio_origine = 0;
    m.movmag_doc_riga_dettaglio_ult_origine = 0;
    m.movmag_descrizione.clear();
    // Creates the movement from the fields set above, so it has to come after all of them.
    m.crea_mmt();
    // The id of the new movement is kept for the rows, whose own count starts again from zero.
    progressivo_mmr = m.movmag_progressivo_mmt;
    riga_mmr = 0;
}

void tdocven::ingresso_testata::svuota()
{
    // Goes by the four lists, so the inputs left out of them keep their values for the next
    // document.
    for (QString testata_docven::*campo : testi_testata_docven)
        (this->*campo).clear();
    for (double testata_docven::*campo : numeri_testata_docven)
        this->*campo = 0;
    for (int testata_docven::*campo : interi_testata_docven)
        this->*campo = 0;
    for (QDate testata_docven::*campo : date_testata_docven)
        this->*campo = QDate();
}
