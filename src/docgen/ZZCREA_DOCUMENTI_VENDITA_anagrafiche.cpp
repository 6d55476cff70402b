/*
 * Writes the customer, nominative and article records that sales documents refer to, from the text
 * fields held in `in.cliente` and `in.articolo`. The two entry points, crea_anagrafica and
 * crea_art, each have a "verifica" mode that writes no record and a writing mode that makes the
 * caches forget first, then looks the code up, appends or edits the row and posts it. The f_crea_
 * flags carry the result of that lookup to the writing methods, so the lookup must come before
 * them. Tables pairing a column name with a member pointer drive the copying, and the input group
 * is emptied once its record is written.
 */
#include "ZZCREA_DOCUMENTI_VENDITA.h"

#include "DMARC.h"
#include "ZZTOTVEN.h"
#include "ZZCERCA_PREZZO.h"
#include "FieldConvert.h"
#include "RunTimeErrors.h"
#include "ZZCONTROLLO_CF_PI.h"
#include "ZZDICINT.h"
#include "ZZSPESCO.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

#include <QDate>
#include <span>
#include <type_traits>

namespace {

using cliente_docven = tdocven::ingresso_cliente;
using articolo_docven = tdocven::ingresso_articolo;

// Points to a QString member of the group, not of one object, so a constexpr table can name the
// fields and be applied later to whichever group object is passed in.
template <class Gruppo> using campo_docven = QString Gruppo::*;

// A column written from an input field when the field is given; with
// `zero_non_dato` the text "0" does not count as given.
template <class Gruppo> struct colonna_docven {
    const char* colonna;
    campo_docven<Gruppo> campo;
    bool zero_non_dato = false;
};

// One input can feed two columns: f_cli_indirizzo goes to both `via` and `via_legale`, and
// likewise for city, province and cap. descrizione1, tva_codice and the nation columns are missing
// here because scrivi_nominativo has its own rules for them.
constexpr colonna_docven<cliente_docven> colonne_nominativo_docven[] = {
    {"descrizione2", &cliente_docven::f_cli_descrizione2},
    {"via", &cliente_docven::f_cli_indirizzo},
    {"citta", &cliente_docven::f_cli_citta},
    {"provincia", &cliente_docven::f_cli_provincia},
    {"cap", &cliente_docven::f_cli_cap},
    {"via_legale", &cliente_docven::f_cli_indirizzo},
    {"citta_legale", &cliente_docven::f_cli_citta},
    {"provincia_legale", &cliente_docven::f_cli_provincia},
    {"cap_legale", &cliente_docven::f_cli_cap},
    {"codice_fiscale", &cliente_docven::f_cli_codice_fiscale},
    {"partita_iva", &cliente_docven::f_cli_partita_iva},
    {"telefono", &cliente_docven::f_cli_telefono},
    {"cellulare", &cliente_docven::f_cli_cellulare},
    {"e_mail_fatture", &cliente_docven::f_cli_e_mail_fatture},
    {"e_mail_amministrazione", &cliente_docven::f_cli_e_mail_amministrazione},
    {"e_mail_pec", &cliente_docven::f_pec},
    {"invio_mail", &cliente_docven::f_invio_mail},
};

// tlv_codice, tpa_codice, tzo_codice, tsc_codice and tar_codice are also among the company
// defaults below, so on a new customer this table must be applied after them. tna_codice,
// descrizione1 and the exemption date are written by name in scrivi_cliente.
constexpr colonna_docven<cliente_docven> colonne_cliente_docven[] = {
    {"descrizione2", &cliente_docven::f_cli_descrizione2},
    {"via", &cliente_docven::f_cli_indirizzo},
    {"citta", &cliente_docven::f_cli_citta},
    {"codice_fiscale", &cliente_docven::f_cli_codice_fiscale},
    {"partita_iva", &cliente_docven::f_cli_partita_iva},
    {"codice_abi", &cliente_docven::f_cli_codice_abi},
    {"codice_cab", &cliente_docven::f_cli_codice_cab},
    {"iban", &cliente_docven::f_cli_iban},
    {"tlv_codice", &cliente_docven::f_cli_tlv_codice},
    {"tpa_codice", &cliente_docven::f_cli_tpa_codice},
    {"tzo_codice", &cliente_docven::f_cli_tzo_codice},
    {"tsc_codice", &cliente_docven::f_cli_tsc_codice},
    {"codice_ufficio_pa", &cliente_docven::f_codice_ufficio_pa},
    {"tar_codice", &cliente_docven::f_tar_codice},
    {"tiv_codice", &cliente_docven::f_tiv_codice_cli},
    {"fattura_elettronica", &cliente_docven::f_fattura_elettronica},
};

// Columns of a new customer that take the company setting of their name
// with "_cli"; the record's own values are written over them.
constexpr const char* predefiniti_cliente_docven[] = {
    "tba_codice", "tcc_codice", "ts1_codice", "tpo_codice", "tp1_codice", "tpf_codice", "tst_codice", "tar_codice",
    "tcg_codice", "gen_codice", "tag_codice", "tsp_codice", "tlv_codice", "tpa_codice", "tzo_codice", "tsc_codice"};

// Covers every customer field that the writing code reads. A field added to a column table must be
// added here too, or its value stays in `in.cliente` and is written into the next customer whose
// own field is not filled in.
constexpr campo_docven<cliente_docven> campi_cliente_docven[] = {
    &cliente_docven::f_cli_nuovo_codice,
    &cliente_docven::f_cli_descrizione1,
    &cliente_docven::f_cli_descrizione2,
    &cliente_docven::f_cli_indirizzo,
    &cliente_docven::f_cli_cap,
    &cliente_docven::f_cli_citta,
    &cliente_docven::f_cli_provincia,
    &cliente_docven::f_cli_tna_codice,
    &cliente_docven::f_cli_partita_iva,
    &cliente_docven::f_cli_codice_fiscale,
    &cliente_docven::f_cli_tva_codice,
    &cliente_docven::f_cli_tlv_codice,
    &cliente_docven::f_cli_tpa_codice,
    &cliente_docven::f_cli_codice_abi,
    &cliente_docven::f_cli_codice_cab,
    &cliente_docven::f_cli_iban,
    &cliente_docven::f_cli_telefono,
    &cliente_docven::f_cli_cellulare,
    &cliente_docven::f_cli_e_mail_fatture,
    &cliente_docven::f_cli_e_mail_amministrazione,
    &cliente_docven::f_pec,
    &cliente_docven::f_cli_tzo_codice,
    &cliente_docven::f_cli_tsc_codice,
    &cliente_docven::f_codice_ufficio_pa,
    &cliente_docven::f_tar_codice,
    &cliente_docven::f_tiv_codice_cli,
    &cliente_docven::f_data_esenzione_iva,
    &cliente_docven::f_invio_mail,
    &cliente_docven::f_fattura_elettronica,
};

// Applied to new and stored articles alike. For weight and volume only the exact text "0" counts
// as not given, so "0" leaves a stored weight as it is, while a text such as "0.00" is written.
constexpr colonna_docven<articolo_docven> colonne_articolo_docven[] = {
    {"descrizione2", &articolo_docven::f_art_nuovo_descrizione2},
    {"tum_codice", &articolo_docven::f_art_nuovo_tum_codice},
    {"codice_alternativo", &articolo_docven::f_art_nuovo_codice_alternativo},
    {"note", &articolo_docven::f_art_nuovo_note},
    {"peso_netto", &articolo_docven::f_art_nuovo_peso_netto, true},
    {"volume", &articolo_docven::f_art_nuovo_volume, true},
};

// Columns of a new article that take the company setting of their name
// with "_art".
constexpr const char* predefiniti_articolo_docven[] = {
    "tum_codice", "tub_codice", "tiv_codice_vendite",  "tiv_codice_acquisti", "taq_codice", "tni_codice",
    "tcm_codice", "tgm_codice", "tin_codice",          "ts3_codice",          "tp2_codice", "frn_codice",
    "taa_codice", "tmr_codice", "tiv_codice_editoria", "tipo_articolo",       "tca_codice", "tsa_codice"};

// Used only when the article is appended: a stored article keeps its own tca_codice and tsa_codice
// even if the record brings others. Both columns are also company defaults, so these values must
// be written after those.
constexpr colonna_docven<articolo_docven> colonne_articolo_nuovo_docven[] = {
    {"tca_codice", &articolo_docven::f_art_nuovo_tca_codice},
    {"tsa_codice", &articolo_docven::f_art_nuovo_tsa_codice},
};

// The same duty as the customer list: a field that scrivi_articolo reads but that is not listed
// here would carry over into the next article.
constexpr campo_docven<articolo_docven> campi_articolo_docven[] = {
    &articolo_docven::f_art_nuovo_codice,
    &articolo_docven::f_art_nuovo_descrizione1,
    &articolo_docven::f_art_nuovo_descrizione2,
    &articolo_docven::f_art_nuovo_tum_codice,
    &articolo_docven::f_art_nuovo_tca_codice,
    &articolo_docven::f_art_nuovo_tsa_codice,
    &articolo_docven::f_art_nuovo_peso_netto,
    &articolo_docven::f_art_nuovo_volume,
    &articolo_docven::f_art_nuovo_codice_alternativo,
    &articolo_docven::f_art_nuovo_note,
};

// Empty means "not given", never "blank the column": on an edit the stored value stays, on an
// append whatever was written before, such as a company default, stays. An input record therefore
// cannot erase a column through this function.
void scrivi_se_dato_docven(TDataSet& riga, const char* colonna, const QString& valore)
{
    if (!valore.isEmpty())
        scrivi_campo(riga, colonna, valore);
}

// type_identity_t keeps the span out of template deduction, so Gruppo comes from `gruppo` alone
// and a plain array can convert to the span. Without it the calls that pass the constexpr arrays
// would not compile.
template <class Gruppo>
void scrivi_colonne_docven(TDataSet& riga, const Gruppo& gruppo,
                           std::type_identity_t<std::span<const colonna_docven<Gruppo>>> colonne)
{
    for (const colonna_docven<Gruppo>& c : colonne) {
        const QString& valore = gruppo.*c.campo;
        if (!(c.zero_non_dato && valore == QLatin1String("0")))
            scrivi_se_dato_docven(riga, c.colonna, valore);
    }
}

// The setting name is the column name plus the suffix: "tlv_codice" with "_cli" reads the setting
// "tlv_codice_cli". The column is written even when the setting is empty, so this must run before
// the record's own values, and only on a new row.
void scrivi_predefiniti_docven(TDataSet& riga, std::span<const char* const> colonne, const char* suffisso)
{
    for (const char* colonna : colonne)
        scrivi_campo(riga, colonna, campo_ditta(QLatin1String(colonna) + QLatin1String(suffisso)));
}

template <class Gruppo>
void svuota_campi_docven(Gruppo& gruppo, std::type_identity_t<std::span<const campo_docven<Gruppo>>> campi)
{
    for (campo_docven<Gruppo> campo : campi)
        (gruppo.*campo).clear();
}

// Converted before anything is written, so a wrong date stops the record
// whole.
QDate data_esenzione_docven(const QString& testo)
{
    QDate data;
    // Blank text is accepted and leaves the date invalid, which scrivi_cliente takes as "not
    // given". Text that is not blank must parse, otherwise the exception leaves
    // registra_anagrafica before its first write.
    if (!testo.trimmed().isEmpty() && !db::parse_date(testo, data))
        throw vcl::EConvertError(QStringLiteral("la data di esenzione iva [%1] non è valida").arg(testo));
    return data;
}

// The user's row of a work table for a record just created: its code, and
// its two descriptions and `terza` in `colonna`.
void riga_analisi_docven(TDataSet& tabella, const char* colonna, const TDataSet& record, const char* terza)
{
    tabella.Append();
    scrivi_campo(tabella, "utn_codice", ARC->sessione.utente_attivo);
    scrivi_campo(tabella, "campo_alfa", record.testo("codice"));
    // The texts are read back from the record's dataset, so callers must add this row before
    // closing it. Empty parts are joined too: "Alfa", "" and "Roma" give "Alfa  Roma" with two
    // spaces.
    scrivi_campo(
        tabella, colonna,
        QStringList{record.testo("descrizione1"), record.testo("descrizione2"), record.testo(terza)}.join(u' '));
    tabella.Post();
}

QString valore_o_docven(const QString& valore, const QString& altrimenti)
{
    return valore.isEmpty() ? altrimenti : valore;
}

} // namespace

// With `tipo` equal to "verifica" the customer is only checked; any other text writes it. The
// caches are dropped before the error test, so they are forgotten even when an earlier error then
// stops the write.
void tdocven::crea_anagrafica(const QString& record, const QString& tipo)
{
    f_documento_aperto = false;
    // A party or an article written: the price search and the totals read
    // them again, and the headers their nominatives.
    if (tipo != QLatin1String("verifica")) {
        cerca_prezzi->dimentica_memo();
        totven->dimentica_memo();
        dicint->dimentica_memo();
        spesco->memo_ind->dimentica();
        memo_cli->dimentica();
        memo_art->dimentica();
        memo.intra_nominativi.clear();
    }
    if (f_esito.errore)
        return;
    campi = record;
    if (tipo == QLatin1String("verifica"))
        verifica_anagrafica();
    else
        registra_anagrafica();
}

// The row found stays open in nuovo_cli, and verifica_anagrafica compares its tax data straight
// after this call.
bool tdocven::esiste_cliente(const QString& codice) { return nuovo_cli->apri({{"codice", codice}}); }

// Callers read an empty result as "no nominative has these tax data".
QString tdocven::nominativo_stessi_dati_fiscali()
{
    nom_piva_cfisc->apri(
        {{"codice_fiscale", in.cliente.f_cli_codice_fiscale}, {"partita_iva", in.cliente.f_cli_partita_iva}});
    return nom_piva_cfisc->testo("codice");
}

// A stored customer must come with its own tax data; a new code whose tax
// data belong to a stored nominative is replaced by that nominative's.
void tdocven::verifica_anagrafica()
{
    f_crea_anagrafica_nom = f_crea_anagrafica_cli = true;
    f_codice_cli_sostituito.clear();
    // Keeps the code as the record gave it, since in.cliente.f_cli_nuovo_codice may be overwritten
    // below. If "C10" is replaced by "C07", this stays "C10" while f_codice_cli_sostituito and the
    // input field both become "C07".
    f_cli_annunciato = in.cliente.f_cli_nuovo_codice;
    const QString codice = in.cliente.f_cli_nuovo_codice;
    if (codice.isEmpty()) {
        f_crea_anagrafica_nom = f_crea_anagrafica_cli = false;
        return;
    }
    if (esiste_cliente(codice)) {
        f_crea_anagrafica_cli = false;
        // The comparison is exact and includes empty values: a stored customer with a partita_iva
        // and a record that leaves it blank count as different and raise the error.
        if (nuovo_cli->testo("codice_fiscale") != in.cliente.f_cli_codice_fiscale ||
            nuovo_cli->testo("partita_iva") != in.cliente.f_cli_partita_iva)
            segnala_errore(QStringLiteral("il cliente [") + codice +
                           QStringLiteral("] esiste gia' in anagrafica con dati fiscali diversi"));
        return;
    }
    const QString trovato = nominativo_stessi_dati_fiscali();
    if (trovato.isEmpty())
        return;
    segnala_messaggio(200,
                      QStringLiteral("nominativo [") + codice + QStringLiteral("] gia' presente con codice [") +
                          trovato + QStringLiteral("]\r\nverrà utilizzato il codice nominativo già presente"));
    f_esito.warning = true;
    f_codice_cli_sostituito = in.cliente.f_cli_nuovo_codice = trovato;
    f_crea_anagrafica_cli = false;
}

void tdocven::registra_anagrafica()
{
    f_crea_anagrafica_nom = f_crea_anagrafica_cli = true;
    f_codice_cli_sostituito.clear();
    f_cli_annunciato = in.cliente.f_cli_nuovo_codice;
    if (!in.cliente.f_cli_nuovo_codice.isEmpty()) {
        const QDate data_esenzione_iva = data_esenzione_docven(in.cliente.f_data_esenzione_iva);
        // A customer found by its code is updated with no comparison of tax data; that check
        // belongs to the "verifica" mode. The search by tax data runs only for a code that no
        // customer has.
        if (esiste_cliente(in.cliente.f_cli_nuovo_codice)) {
            f_crea_anagrafica_cli = false;
        } else if (const QString trovato = nominativo_stessi_dati_fiscali(); !trovato.isEmpty()) {
            f_codice_cli_sostituito = in.cliente.f_cli_nuovo_codice = trovato;
            // A nominative can exist without a customer of the same code, so the customer is
            // looked up again under the replaced code and is still appended when missing.
            f_crea_anagrafica_cli = !esiste_cliente(trovato);
        }
        // Looked up after any replacement of the code, so that a nominative found by its tax data
        // is edited rather than appended a second time.
        f_crea_anagrafica_nom = !nuovo_nom->apri({{"codice", in.cliente.f_cli_nuovo_codice}});
        scrivi_nominativo();
        scrivi_cliente(data_esenzione_iva);
    }
    // Runs also for a record without a customer code, so that its other fields do not reach the
    // next record.
    svuota_campi_cliente();
}

// A new nominative takes the accounting currency and the company's nation
// when the record has none; a stored one keeps its own then.
void tdocven::scrivi_nominativo()
{
    TMyQuery_vx& nom = *nuovo_nom;
    nom.apri({{"codice", in.cliente.f_cli_nuovo_codice}});
    if (f_crea_anagrafica_nom) {
        const QString nazione = valore_o_docven(in.cliente.f_cli_tna_codice, campo_ditta(QStringLiteral("tna_codice")));
        nom.Append();
        scrivi_campo(nom, "codice", in.cliente.f_cli_nuovo_codice);
        scrivi_campo(nom, "tva_codice", valore_o_docven(in.cliente.f_cli_tva_codice, ARC->formati.divisa_di_conto));
        scrivi_campo(nom, "tna_codice", nazione);
        scrivi_campo(nom, "tna_codice_legale", nazione);
    } else {
        nom.Edit();
        scrivi_se_dato_docven(nom, "tva_codice", in.cliente.f_cli_tva_codice);
        scrivi_se_dato_docven(nom, "tna_codice", in.cliente.f_cli_tna_codice);
        scrivi_se_dato_docven(nom, "tna_codice_legale", in.cliente.f_cli_tna_codice);
    }
    // Written even when empty, unlike the columns that follow, so a record without descrizione1
    // blanks the stored one.
    scrivi_campo(nom, "descrizione1", in.cliente.f_cli_descrizione1);
    scrivi_colonne_docven(nom, in.cliente, colonne_nominativo_docven);
    // These company settings, when filled in, go onto stored nominatives as well as new ones. The
    // record's own f_cli_tzo_codice and f_cli_tsc_codice are used for the customer row only.
    scrivi_se_dato_docven(nom, "tzo_codice", campo_ditta(QStringLiteral("tzo_codice_nom")));
    scrivi_se_dato_docven(nom, "tsc_codice", campo_ditta(QStringLiteral("tsc_codice_nom")));
    // Must come after the columns are written and before Close, because it reads them from the
    // open row. Its outcome does not hold back the Post.
    controlla_dati_fiscali();
    nom.Post();
    nom.Close();
}

// Warnings only, shown as dialogs also when the import logs its messages.
// The nation is the one the nominative is being posted with, so a new
// nominative is checked too.
void tdocven::controlla_dati_fiscali()
{
    const TMyQuery_vx& nom = *nuovo_nom;
    tna_iso->apri({{"codice", nom.testo("tna_codice_legale")}});
    const QString codice_iso = tna_iso->testo("codice_iso");
    const QString nominativo = QStringLiteral("\r\nnominativo [") + nom.testo("codice") + QStringLiteral("  ---  ") +
        nom.testo("descrizione1") + u']';
    // Taken from the row rather than from the input, so a stored number that the record left blank
    // is checked again too. Empty values are skipped, and both numbers go through the same control
    // with the nation's ISO code.
    const QString partita_iva = nom.testo("partita_iva");
    if (!partita_iva.isEmpty() && !controllo_codice_fiscale(partita_iva, true, codice_iso))
        mostra_messaggio(200, QStringLiteral("ERRATA partita iva [") + partita_iva + u']' + nominativo);
    const QString codice_fiscale = nom.testo("codice_fiscale");
    if (!codice_fiscale.isEmpty() && !controllo_codice_fiscale(codice_fiscale, true, codice_iso))
        mostra_messaggio(200, QStringLiteral("ERRATO codice fiscale [") + codice_fiscale + u']' + nominativo);
}

// Relies on f_crea_anagrafica_cli as set by registra_anagrafica for the code now in `in.cliente`.
// If the flag did not match the table, a stored code would be appended again or an edit would
// start with no row.
void tdocven::scrivi_cliente(const QDate& data_esenzione_iva)
{
    TMyQuery_vx& cliente = *nuovo_cli;
    cliente.apri({{"codice", in.cliente.f_cli_nuovo_codice}});
    if (f_crea_anagrafica_cli) {
        cliente.Append();
        scrivi_campo(cliente, "codice", in.cliente.f_cli_nuovo_codice);
        scrivi_campo(cliente, "tna_codice",
                     valore_o_docven(in.cliente.f_cli_tna_codice, campo_ditta(QStringLiteral("tna_codice"))));
        // Defaults first, record values later: with tpa_codice_cli set to "30", a record giving
        // "60" ends with "60" and a blank one with "30". A stored customer skips this step, so a
        // blank leaves its current value.
        scrivi_predefiniti_docven(cliente, predefiniti_cliente_docven, "_cli");
    } else {
        cliente.Edit();
        scrivi_se_dato_docven(cliente, "tna_codice", in.cliente.f_cli_tna_codice);
    }
    scrivi_campo(cliente, "descrizione1", in.cliente.f_cli_descrizione1);
    scrivi_colonne_docven(cliente, in.cliente, colonne_cliente_docven);
    // An invalid date here means the record gave none, so the stored exemption date is kept.
    if (data_esenzione_iva.isValid())
        scrivi_campo(cliente, "data_esenzione_iva", data_esenzione_iva);
    cliente.Post();
    // Counted after Post, so a Post that throws adds nothing to the total, and before Close,
    // because the analysis row reads the customer's columns.
    if (f_crea_anagrafica_cli) {
        ++f_esito.f_numero_clienti;
        if (analisi_art_cli)
            riga_analisi_docven(*tabella, "campo_alfa_01", cliente, "citta");
    }
    cliente.Close();
}

void tdocven::ingresso_cliente::svuota() { svuota_campi_docven(*this, campi_cliente_docven); }

void tdocven::svuota_campi_cliente()
{
    in.cliente.svuota();
    f_crea_anagrafica_nom = f_crea_anagrafica_cli = true;
}

// In "verifica" mode the code is only added to lista_art, without a lookup in the article table,
// and the input fields stay filled. In the other mode the lookup sets f_crea_art, which
// scrivi_articolo needs to choose between append and edit.
void tdocven::crea_art(const QString& record, const QString& tipo)
{
    f_documento_aperto = false;
    // A party or an article written: the price search and the totals read
    // them again.
    if (tipo != QLatin1String("verifica")) {
        cerca_prezzi->dimentica_memo();
        totven->dimentica_memo();
        memo_art->dimentica();
    }
    if (f_esito.errore)
        return;
    campi = record;
    f_crea_art = true;
    if (in.articolo.f_art_nuovo_codice.isEmpty())
        return;
    if (tipo == QLatin1String("verifica")) {
        lista_art << in.articolo.f_art_nuovo_codice;
        return;
    }
    f_crea_art = !nuovo_art->apri({{"codice", in.articolo.f_art_nuovo_codice}});
    scrivi_articolo();
    svuota_campi_articolo();
}

void tdocven::scrivi_articolo()
{
    TMyQuery_vx& articolo = *nuovo_art;
    articolo.apri({{"codice", in.articolo.f_art_nuovo_codice}});
    if (f_crea_art) {
        articolo.Append();
        scrivi_campo(articolo, "codice", in.articolo.f_art_nuovo_codice);
        // The three sources are written in rising priority: company defaults, then tca_codice and
        // tsa_codice from the record, then the columns shared with stored articles. tum_codice,
        // for example, starts from "tum_codice_art" and is replaced below if the record gives one.
        scrivi_predefiniti_docven(articolo, predefiniti_articolo_docven, "_art");
        scrivi_colonne_docven(articolo, in.articolo, colonne_articolo_nuovo_docven);
    } else {
        articolo.Edit();
    }
    // As with customers, written even when empty, so the record always decides this column.
    scrivi_campo(articolo, "descrizione1", in.articolo.f_art_nuovo_descrizione1);
    scrivi_colonne_docven(articolo, in.articolo, colonne_articolo_docven);
    articolo.Post();
    // Only appended articles are counted and listed for analysis; an update of a stored one leaves
    // both untouched.
    if (f_crea_art) {
        ++f_esito.f_numero_articoli;
        if (analisi_art_cli)
            riga_analisi_docven(*tabella_righe, "campo_alfa_tabella", articolo, "tum_codice");
    }
    articolo.Close();
}

void tdocven::ingresso_articolo::svuota() { svuota_campi_docven(*this, campi_articolo_docven); }

void tdocven::svuota_campi_articolo()
{
    in.articolo.svuota();
    f_crea_art = true;
}
