// The sales print run's document header, its second half: the codes of the
// document and customer, the declaration of intent, the destination,
// delivery and legal addresses, the payment texts, the tax identifiers, the
// number format and currency, the agent, the standard notes and the
// transport start and reason.
#include "parti_testata.h"

#include "QVSTAVEN.h"

#include "DMARC.h"
#include "TField.h"
#include "TMyQuery.h"
#include "campo_sessione.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// Postcode, city and province joined by `separatore`, trimmed at both ends.
QString riga_cap(const QString& cap, const QString& citta, const QString& provincia,
                 const QString& separatore = QStringLiteral(" "))
{
    // "20100", "Milano" and "MI" give "20100 Milano MI". Trimming works on the ends only: a
    // missing province leaves no trailing space, while a missing city leaves both separators in
    // the middle. Three empty parts give an empty text.
    return (cap + separatore + citta + separatore + provincia).trimmed();
}

// The seven columns of one address block of the insert, by its suffixes.
struct colonne_indirizzo {
    // Holds parameter names, not values, so that one set of writing functions serves all three
    // blocks. The initialisers below are positional and must keep this order.
    const char *descrizione1, *descrizione2, *via, *via_01, *cap, *frazione, *nazione;
};

// The names are written out in full because they do not share one suffix: this block mixes
// "_destinazione" and "_dest", the delivery block "_consegna" and "_cons".
const colonne_indirizzo blocco_destinazione{"cli_descrizione1_destinazione", "cli_descrizione2_destinazione",
                                            "cli_via_destinazione",          "cli_via_01_destinazione",
                                            "cli_cap_citta_provincia_dest",  "cli_frazione_destinazione",
                                            "cli_tna_descrizione_dest"};
const colonne_indirizzo blocco_consegna{
    "cli_descrizione1_consegna",   "cli_descrizione2_consegna",    "cli_via_consegna",
    "cli_via_01_consegna",         "cli_cap_citta_provincia_cons", "cli_frazione_consegna",
    "cli_tna_descrizione_consegna"};
const colonne_indirizzo blocco_legale{
    "cli_descrizione1_legale",   "cli_descrizione2_legale",        "cli_via_legale",
    "cli_via_01_legale",         "cli_cap_citta_provincia_legale", "cli_frazione_legale",
    "cli_tna_descrizione_legale"};

// The order is shared with the array of four numbers: entry i of one belongs to entry i of the
// other. The same names serve as columns of the document and as parameters of the insert, so a
// change must suit both.
constexpr const char* telefoni_destinazione[] = {"telefono_destinazione", "telefono_01_destinazione",
                                                 "cellulare_destinazione", "fax_destinazione"};

// The address part of block `b`, its names kept.
void scrivi_indirizzo(TMyQuery_vx* sor, const colonne_indirizzo& b, const QString& via, const QString& via_01,
                      const QString& cap, const QString& frazione, const QString& nazione)
{
    sor->ParamByName(QLatin1String(b.via))->set_AsString(via);
    sor->ParamByName(QLatin1String(b.via_01))->set_AsString(via_01);
    sor->ParamByName(QLatin1String(b.cap))->set_AsString(cap);
    sor->ParamByName(QLatin1String(b.frazione))->set_AsString(frazione);
    sor->ParamByName(QLatin1String(b.nazione))->set_AsString(nazione);
}

// All seven parameters are written on each call, empty ones included, so nothing of an earlier
// address remains in the block.
void scrivi_blocco(TMyQuery_vx* sor, const colonne_indirizzo& b, const QString& d1, const QString& d2,
                   const QString& via, const QString& via_01, const QString& cap, const QString& frazione,
                   const QString& nazione)
{
    sor->ParamByName(QLatin1String(b.descrizione1))->set_AsString(d1);
    sor->ParamByName(QLatin1String(b.descrizione2))->set_AsString(d2);
    scrivi_indirizzo(sor, b, via, via_01, cap, frazione, nazione);
}

void svuota_blocco(TMyQuery_vx* sor, const colonne_indirizzo& b) { scrivi_blocco(sor, b, {}, {}, {}, {}, {}, {}, {}); }

// The legal address of a dataset of `nom` or `nmd` into block `b`, with its
// names when `con_nomi`; `nazione` is its country's text.
void scrivi_legale(TMyQuery_vx* sor, const colonne_indirizzo& b, const TDataSet* d, bool con_nomi,
                   const QString& nazione)
{
    const auto t = [d](const char* c) { return TSTAVEN::testo_ricerca(d, QLatin1String(c)); };
    // Without names, those already in the block stay; indirizzo_legale() counts on this when there
    // is no dated record.
    if (con_nomi) {
        sor->ParamByName(QLatin1String(b.descrizione1))->set_AsString(t("descrizione1"));
        sor->ParamByName(QLatin1String(b.descrizione2))->set_AsString(t("descrizione2"));
    }
    scrivi_indirizzo(sor, b, t("via_legale"), t("via_01_legale"),
                     riga_cap(t("cap_legale"), t("citta_legale"), t("provincia_legale")), t("frazione_legale"),
                     nazione);
}

// Passing {} gives four empty texts and so clears the numbers.
void scrivi_telefoni(TMyQuery_vx* sor, const std::array<QString, 4>& telefoni)
{
    for (size_t i = 0; i < telefoni.size(); ++i)
        sor->ParamByName(QLatin1String(telefoni_destinazione[i]))->set_AsString(telefoni[i]);
}

// Tests in the order null, closed, empty, so a dataset that was never opened simply counts as
// absent. It decides throughout whether a dated record replaces the plain customer one.
bool presente(const TDataSet* d) { return d && d->Active() && !d->IsEmpty(); }

} // namespace

// The lookups are only prepared here and are opened with apri() when a document needs them. The
// bank lookup runs on ARC->arc, the others on ARC->arcdit.
tparti_testata::tparti_testata(TSTAVEN& schermata) : s_(schermata)
{
    const auto q = [this](const char* nome, const QString& sql) {
        return vcl::query(&s_, QLatin1String(nome), ARC->arcdit, sql);
    };
    tna_stampa_ = q("tna_stampa", QStringLiteral("select descrizione, codice_iso from tna where codice = :codice"));
    // All columns are selected because scrivi_legale() and nazione_legale() read them by name from
    // this dataset or from the dated one alike.
    nom_ragg_ = q("nom_ragg", QStringLiteral("select * from nom where codice = :codice"));
    ind_fatturazione_ = q("ind_fatturazione",
                          QStringLiteral("select * from ind where cli_codice = :cli_codice and "
                                         "indirizzo = :indirizzo"));
    abi_ = vcl::query(&s_, QStringLiteral("abi"), ARC->arc,
                      QStringLiteral("select banca, sportello from abi where codice_abi = :codice_abi and "
                                     "codice_cab = :codice_cab"));
}

// A missing, closed or empty dataset gives 0, so the caller cannot tell it from a stored 0.
// testi_pagamento() uses it for the instalments of a payment code that may not be found.
double tparti_testata::numero_ricerca(const TDataSet* d, const QString& campo)
{
    if (!d || !d->Active() || d->IsEmpty())
        return 0;
    return d->FieldByName(campo)->AsFloat();
}

// Index 0 means the base text. For index 2 and the field "note" the column read is
// "note_lingua_02"; if that is empty the base text is used, so an untranslated note still prints.
QString tparti_testata::testo_in_lingua(const TDataSet* d, const QString& campo) const
{
    const QString base = TSTAVEN::testo_ricerca(d, campo);
    const int i = TSTAVEN::indice_lingua(s_.query->FieldText(QStringLiteral("codice_lingua")));
    if (i == 0)
        return base;
    const QString variante = TSTAVEN::testo_ricerca(d, campo + QStringLiteral("_lingua_0") + QString::number(i));
    return variante.isEmpty() ? base : variante;
}

QString tparti_testata::nazione_stampa(const QString& codice, const char* colonna)
{
    // An empty code is answered at once and takes no place in the cache.
    if (codice.isEmpty())
        return {};
    // A run reads the same few countries on every document: each once.
    auto i = nazioni_.constFind(codice);
    if (i == nazioni_.cend()) {
        tna_stampa_->apri({{"codice", codice}});
        // Both columns are stored together, so a later request for the other one needs no query. A
        // code that is not found is stored too, with what the lookup gave for it, and is not
        // searched again.
        i = nazioni_.insert(codice,
                            {TSTAVEN::testo_ricerca(tna_stampa_, QStringLiteral("descrizione")),
                             TSTAVEN::testo_ricerca(tna_stampa_, QStringLiteral("codice_iso"))});
    }
    // Only "codice_iso" selects the ISO code; another column name gives the description.
    return qstrcmp(colonna, "codice_iso") == 0 ? i->second : i->first;
}

// The order matters, since several steps write the same parameters. The destination comes first
// and hands its phones to the delivery step. indirizzo_legale() and identificativi_fiscali()
// follow it because a grouping customer reopens s_.nmd there. indirizzo_fatturazione() comes after
// both address steps, as it replaces the destination and its phones.
void tparti_testata::parti()
{
    codici_documento_cliente();
    testo_dichiarazione_intento();
    dettaglio_e_sconto_finale();
    const telefoni_documento telefoni = destinazione_documento();
    consegna_documento(telefoni);
    s_.parametro_sor("indicazione_deposito_partenza")
        ->set_AsString(s_.testo_documento("indicazione_deposito_partenza"));
    indirizzo_legale();
    indirizzo_fatturazione();
    testi_pagamento();
    identificativi_fiscali();
    formato_numeri_valuta();
    agente_documento();
    note_standard();
    inizio_trasporto();
    testo_causale_trasporto();
}

void tparti_testata::codici_documento_cliente()
{
    // For these fields the document's column and the insert's parameter have the same name, so a
    // further one needs only its name in the list. The address code is set apart below because its
    // column is called "indirizzo".
    for (const char* c :
         {"tdo_codice", "tdo_dit_codice_collegato", "tdo_cli_codice_collegato", "tdo_note_cliente", "cli_codice",
          "cli_contatto", "cli_note", "cli_stampa_note", "cli_tcd_codice_preventivi", "cli_tcd_codice_ordini",
          "cli_tcd_codice_bolle", "cli_tcd_codice_ddt", "cli_tcd_codice_fatture", "cli_tcd_codice_note_credito",
          "cli_tzo_codice", "cli_tps_codice", "cli_tar_descrizione", "email", "nom_codice_raggruppamento"})
        s_.parametro_sor(c)->set_AsString(s_.testo_documento(c));
    s_.parametro_sor("ind_codice")->set_AsString(s_.testo_documento("indirizzo"));
}

void tparti_testata::testo_dichiarazione_intento()
{
    // All four conditions are needed: a VAT code on the header, the exemption asked for, a
    // document not meant for a supplier, and not a quote. Otherwise both texts are emptied, so
    // that the declaration of one document is not printed on the next.
    if (!s_.testo_documento("tiv_codice_testata").isEmpty() &&
        s_.testo_documento("richiesta_esenzione") == QLatin1String("si") &&
        !tipo_documento::per_fornitore(s_.tipo_documento) && !s_.tipo_->preventivo()) {
        s_.parametro_sor("dichiarazione_intento")
            ->set_AsString(
                TSTAVEN::testo_ricerca(s_.query_descrizioni_lingua, QStringLiteral("dichiarazione_intento")) + u' ' +
                s_.testo_documento("descrizione_esenzione_iva"));
        s_.parametro_sor("descrizione_lettera_intento")
            ->set_AsString(s_.testo_documento("descrizione_lettera_intento"));
    } else {
        s_.parametro_sor("dichiarazione_intento")->set_AsString(QString());
        s_.parametro_sor("descrizione_lettera_intento")->set_AsString(QString());
    }
}

void tparti_testata::dettaglio_e_sconto_finale()
{
    s_.parametro_sor("dettaglio_righe_bolla_ddt")->set_AsString(s_.testo_documento("dettaglio_righe_bolla_ddt"));
    s_.parametro_sor("percentuale_sconto_finale")
        ->set_AsFloat(s_.query->FieldByName(QStringLiteral("percentuale_sconto_finale"))->AsFloat());
}

// The legal address may have no country of its own; the main address's country is then printed.
QString tparti_testata::nazione_legale(const TDataSet* d)
{
    const QString legale = TSTAVEN::testo_ricerca(d, QStringLiteral("tna_codice_legale"));
    return nazione_stampa(legale.isEmpty() ? TSTAVEN::testo_ricerca(d, QStringLiteral("tna_codice")) : legale);
}

tparti_testata::telefoni_documento tparti_testata::destinazione_documento()
{
    // Emptied before either branch runs, because the later steps replace only parts of the block
    // and leave the rest as they find it.
    svuota_blocco(s_.query_sor, blocco_destinazione);
    scrivi_telefoni(s_.query_sor, {});
    telefoni_documento telefoni;
    const QString raggruppamento = s_.testo_documento("nom_codice_raggruppamento");
    // A grouping customer shuts out the customer's and the document's own addresses altogether,
    // and the phones returned stay empty.
    if (!raggruppamento.isEmpty())
        destinazione_raggruppamento(raggruppamento);
    else
        telefoni = destinazione_cliente();
    return telefoni;
}

// The grouping customer's data, dated when it has them, stand for the
// customer's in the rest of the header.
void tparti_testata::destinazione_raggruppamento(const QString& raggruppamento)
{
    nom_ragg_->apri({{"codice", raggruppamento}});
    // Opened for the document's date, so a reprint shows the name and address valid then. This
    // replaces the customer's own record in s_.nmd, which nominativo_datato() hands out later.
    s_.nmd->apri({{"nom_codice", raggruppamento},
                  {"data_documento", s_.query->FieldByName(QStringLiteral("data_documento"))->AsDate()}});
    const TDataSet* d = presente(s_.nmd) ? static_cast<TDataSet*>(s_.nmd) : nom_ragg_;
    // The grouping customer's legal address is used as destination, names included.
    scrivi_legale(s_.query_sor, blocco_destinazione, d, true, nazione_legale(d));
}

// The customer's address, then its invoice or sales-order address, then the
// document's own destination; the document's phones come back for the
// delivery block.
tparti_testata::telefoni_documento tparti_testata::destinazione_cliente()
{
    telefoni_documento telefoni;
    // The document's phones count only when it names an address, and never for a quote; otherwise
    // the four texts go back empty.
    if (!s_.testo_documento("indirizzo").isEmpty() && !s_.tipo_->preventivo())
        for (size_t i = 0; i < telefoni.size(); ++i)
            telefoni[i] = s_.testo_documento(telefoni_destinazione[i]);
    // The record valid at the document's date is preferred to the current one, and it is taken
    // whole: the two are not mixed field by field.
    const TDataSet* base = presente(s_.nmd) ? static_cast<TDataSet*>(s_.nmd) : s_.nom;
    const auto t = [base](const char* c) { return TSTAVEN::testo_ricerca(base, QLatin1String(c)); };
    scrivi_blocco(s_.query_sor, blocco_destinazione, t("descrizione1"), t("descrizione2"), t("via"), t("via_01"),
                  riga_cap(t("cap"), t("citta"), t("provincia")), t("frazione"), nazione_stampa(t("tna_codice")));
    // Invoices and credit notes go to the customer's billing address when there is one. It
    // overwrites the main address just written, so it has to come after it.
    if (tipo_documento::e(s_.tipo_documento, tipo_documento::nota_credito) ||
        tipo_documento::e(s_.tipo_documento, tipo_documento::fattura_immediata) ||
        tipo_documento::e(s_.tipo_documento, tipo_documento::fattura_differita))
        altro_indirizzo_cliente(QStringLiteral("fatturazione"));
    // On customer quotes and orders the document's own address is a delivery address and goes to
    // the block of consegna_documento(); on the other documents it replaces the destination here.
    if (s_.tipo_->preventivo_cliente_o_ordine())
        altro_indirizzo_cliente(QStringLiteral("ordini_vendita"));
    else
        destinazione_propria(telefoni);
    return telefoni;
}

// The customer's address of suffix `s` ("fatturazione", "ordini_vendita"),
// when it has one, in place of the main one.
void tparti_testata::altro_indirizzo_cliente(const QString& s)
{
    // The column name is prefix plus suffix: "via_" with "fatturazione" reads "via_fatturazione".
    const auto n = [this, &s](const char* c) { return TSTAVEN::testo_ricerca(s_.nom, QLatin1String(c) + s); };
    bool pieno = false;
    // One filled field is enough to use the address, which is then written whole. Its empty fields
    // clear those of the main address, so a street of one is not joined to a city of the other.
    // The names in the block stay.
    for (const char* c : {"via_", "cap_", "via_01_", "frazione_", "citta_", "provincia_", "tna_codice_"})
        pieno = pieno || !n(c).isEmpty();
    if (pieno)
        scrivi_indirizzo(s_.query_sor, blocco_destinazione, n("via_"), n("via_01_"),
                         riga_cap(n("cap_"), n("citta_"), n("provincia_")), n("frazione_"),
                         nazione_stampa(n("tna_codice_")));
}

void tparti_testata::destinazione_propria(const telefoni_documento& telefoni)
{
    bool propria = false;
    // The country and the phones are not among the tested fields: a document with only those is
    // not taken to have its own destination.
    for (const char* c : {"descrizione1", "descrizione2", "via", "via_01", "cap", "citta", "provincia"})
        propria = propria || !s_.testo_documento(c).isEmpty();
    if (!propria)
        return;
    // The country parameter is read back and written again unchanged, so the country of the
    // earlier address remains unless the document has its own, set below. The frazione is emptied,
    // as the document gives none here.
    scrivi_blocco(s_.query_sor, blocco_destinazione, s_.testo_documento("descrizione1"),
                  s_.testo_documento("descrizione2"), s_.testo_documento("via"), s_.testo_documento("via_01"),
                  riga_cap(s_.testo_documento("cap"), s_.testo_documento("citta"), s_.testo_documento("provincia")), {},
                  s_.parametro_sor(blocco_destinazione.nazione)->AsString());
    scrivi_telefoni(s_.query_sor, telefoni);
    if (!s_.testo_documento("tna_codice").isEmpty())
        s_.parametro_sor(blocco_destinazione.nazione)->set_AsString(s_.testo_documento("tna_descrizione"));
}

void tparti_testata::consegna_documento(const telefoni_documento& telefoni)
{
    // Documents other than customer quotes and orders have no delivery block, and it is emptied so
    // that nothing of an earlier document shows in it.
    if (!s_.tipo_->preventivo_cliente_o_ordine()) {
        svuota_blocco(s_.query_sor, blocco_consegna);
        scrivi_telefoni(s_.query_sor, {});
        return;
    }
    // These are the same document fields that destinazione_propria() uses for the other types.
    // Here postcode, city and province are parted by two spaces: "20100  Milano  MI".
    scrivi_blocco(s_.query_sor, blocco_consegna, s_.testo_documento("descrizione1"), s_.testo_documento("descrizione2"),
                  s_.testo_documento("via"), s_.testo_documento("via_01"),
                  riga_cap(s_.testo_documento("cap"), s_.testo_documento("citta"), s_.testo_documento("provincia"),
                           QStringLiteral("  ")),
                  {}, s_.testo_documento("tna_descrizione"));
    scrivi_telefoni(s_.query_sor, telefoni);
}

// The one test by which both the current and the dated record are chosen, so the two belong to the
// same customer: the billing one if the document names it, else the document's own.
bool tparti_testata::con_fatturazione() const { return !s_.testo_documento("cli_codice_fatturazione").isEmpty(); }

const TDataSet* tparti_testata::nominativo_corrente() const
{
    // The cast gives both branches of the conditional one common type.
    return con_fatturazione() ? static_cast<TDataSet*>(s_.nom_fatturazione) : s_.nom;
}

// May be closed or empty, so callers check it with presente() before use. Without a billing
// customer this is s_.nmd, which by now may hold the grouping customer.
const TDataSet* tparti_testata::nominativo_datato() const { return con_fatturazione() ? s_.nmd_fatturazione : s_.nmd; }

void tparti_testata::indirizzo_legale()
{
    const TDataSet* corrente = nominativo_corrente();
    const TDataSet* datato = nominativo_datato();
    // A document set to print only its destination leaves the legal block empty, unless a separate
    // billing customer exists, who must then still be shown.
    if (s_.testo_documento("stampa_solo_destinazione") == QLatin1String("si") && !con_fatturazione()) {
        svuota_blocco(s_.query_sor, blocco_legale);
        return;
    }
    // The current names are written first as a default. scrivi_legale() replaces them only when a
    // dated record exists; without one it leaves the names alone and writes just the address.
    s_.parametro_sor(blocco_legale.descrizione1)
        ->set_AsString(TSTAVEN::testo_ricerca(corrente, QStringLiteral("descrizione1")));
    s_.parametro_sor(blocco_legale.descrizione2)
        ->set_AsString(TSTAVEN::testo_ricerca(corrente, QStringLiteral("descrizione2")));
    const TDataSet* d = presente(datato) ? datato : corrente;
    scrivi_legale(s_.query_sor, blocco_legale, d, presente(datato), nazione_legale(d));
}

void tparti_testata::indirizzo_fatturazione()
{
    // Applies to invoices and credit notes that name a billing address by code. Other documents
    // keep the destination built so far.
    if (!s_.tipo_->fattura_o_nota_credito() || s_.testo_documento("ind_codice_fatturazione").isEmpty())
        return;
    ind_fatturazione_->apri({{"cli_codice", s_.testo_documento("cli_codice")},
                             {"indirizzo", s_.testo_documento("ind_codice_fatturazione")}});
    const auto t = [this](const char* c) { return TSTAVEN::testo_ricerca(ind_fatturazione_, QLatin1String(c)); };
    // The two names are replaced together, as soon as the address has either of them; an address
    // without names keeps the customer's.
    if (!t("descrizione1").isEmpty() || !t("descrizione2").isEmpty()) {
        s_.parametro_sor(blocco_destinazione.descrizione1)->set_AsString(t("descrizione1"));
        s_.parametro_sor(blocco_destinazione.descrizione2)->set_AsString(t("descrizione2"));
    }
    scrivi_indirizzo(s_.query_sor, blocco_destinazione, t("via"), t("via_01"),
                     riga_cap(t("cap"), t("citta"), t("provincia")), {}, nazione_stampa(t("tna_codice")));
    // Must come after consegna_documento(), which empties these four parameters for documents that
    // are not customer quotes or orders.
    s_.parametro_sor("telefono_destinazione")->set_AsString(t("telefono"));
    s_.parametro_sor("telefono_01_destinazione")->set_AsString(t("telefono_01"));
    s_.parametro_sor("cellulare_destinazione")->set_AsString(t("cellulare"));
    s_.parametro_sor("fax_destinazione")->set_AsString(t("fax"));
}

void tparti_testata::testi_pagamento()
{
    // The code the customer assigned has no meaning on supplier documents and quotes, so it is
    // emptied there and not just skipped.
    s_.parametro_sor("codice_assegnato_cliente")
        ->set_AsString(tipo_documento::per_fornitore(s_.tipo_documento) || s_.tipo_->preventivo()
                           ? QString()
                           : s_.testo_documento("codice_assegnato_cliente"));
    for (const char* c :
         {"cointestatario", "stampa_situazione_evaso", "stampa_ordini_aperti", "autorizzazione_email", "tpa_codice"})
        s_.parametro_sor(c)->set_AsString(s_.testo_documento(c));
    s_.parametro_sor("tts_codice")->set_AsString(TSTAVEN::testo_ricerca(s_.tpa, QStringLiteral("tts_codice")));
    // Instalments agreed for the single document win over those of the payment code: with 3 own
    // rows and a code of 4 the result is 3, with no own rows it is 4. A closed dataset counts as
    // none and is not asked for its records.
    const int rate_personalizzate = s_.pagamento_personalizzato->Active() ? s_.pagamento_personalizzato->RecordCount()
                                                                          : 0;
    s_.parametro_sor("numero_rate")
        ->set_AsInteger(rate_personalizzate > 0 ? rate_personalizzate
                                                : int(numero_ricerca(s_.tpa, QStringLiteral("numero_rate"))));
    s_.parametro_sor("tpa_descrizione")->set_AsString(testo_in_lingua(s_.tpa, QStringLiteral("descrizione")));
}

void tparti_testata::identificativi_fiscali()
{
    const TDataSet* corrente = nominativo_corrente();
    const TDataSet* datato = nominativo_datato();
    // The VAT number and its country come from the same record, the dated one when present. The
    // fiscal code below is read from the current record in either case.
    const TDataSet* iva_da = presente(datato) ? datato : corrente;
    QString partita_iva = TSTAVEN::testo_ricerca(iva_da, QStringLiteral("partita_iva"));
    const QString iso = nazione_stampa(TSTAVEN::testo_ricerca(iva_da, QStringLiteral("tna_codice")), "codice_iso");
    // "IT" and "12345678901" become "IT12345678901". The prefix is added only to an existing
    // number; otherwise a bare "IT" would pass for a VAT number and keep the fiscal code from
    // being used.
    if (!partita_iva.isEmpty() && !iso.isEmpty())
        partita_iva = iso + partita_iva;
    const QString codice_fiscale = TSTAVEN::testo_ricerca(corrente, QStringLiteral("codice_fiscale"));
    // This combined text shows the VAT number, or the fiscal code when there is none, and for a
    // joint holder also the second fiscal code after " - ".
    QString identificativo = partita_iva.isEmpty() ? codice_fiscale : partita_iva;
    if (s_.testo_documento("cointestatario") == QLatin1String("si"))
        identificativo += QStringLiteral(" - ") + s_.testo_documento("codice_fiscale_cointestatario");
    // A VAT number on the address replaces both texts, the joint holder's addition included, and
    // gets no country prefix. It has to stay after the steps above; the separate fiscal code is
    // not touched.
    if (const QString di_indirizzo = s_.testo_documento("ind_partita_iva"); !di_indirizzo.isEmpty())
        partita_iva = identificativo = di_indirizzo;
    s_.parametro_sor("partita_iva")->set_AsString(partita_iva);
    s_.parametro_sor("codice_fiscale")->set_AsString(codice_fiscale);
    s_.parametro_sor("cli_codice_fiscale_partita_iva")->set_AsString(identificativo);
}

void tparti_testata::formato_numeri_valuta()
{
    // Only "no" gives the European form, 1.234,56. Any other value, an empty one included, gives
    // 1,234.56. The two separators come from one flag, so they cannot end up equal.
    const bool europea = s_.testo_documento("notazione_americana") == QLatin1String("no");
    s_.parametro_sor("separatore_migliaia")->set_AsString(europea ? QStringLiteral(".") : QStringLiteral(","));
    s_.parametro_sor("separatore_decimali")->set_AsString(europea ? QStringLiteral(",") : QStringLiteral("."));
    s_.parametro_sor("simbolo_valuta")
        ->set_AsString(
            s_.cerca_codice(QStringLiteral("tva"), QStringLiteral("simbolo_valuta"), s_.testo_documento("tva_codice"))
                .value(QStringLiteral("simbolo_valuta")));
    // Taken from the field on the screen, not from the document.
    s_.parametro_sor("tcdc_codice")->set_AsString(s_.v_tcdc_codice->Text());
}

void tparti_testata::agente_documento()
{
    s_.parametro_sor("tag_codice")->set_AsString(s_.testo_documento("tag_codice"));
    s_.parametro_sor("tag_descrizione")->set_AsString(TSTAVEN::testo_ricerca(s_.tag, QStringLiteral("descrizione")));
    s_.parametro_sor("email_agente")->set_AsString(TSTAVEN::testo_ricerca(s_.tag, QStringLiteral("e_mail")));
    // The area manager on the document has priority; the one in the agent's record is used when
    // the document has none.
    const QString capo_area = s_.testo_documento("tag_codice_ca");
    s_.parametro_sor("tag_codice_ca")
        ->set_AsString(capo_area.isEmpty() ? TSTAVEN::testo_ricerca(s_.tag, QStringLiteral("tag_codice_ca"))
                                           : capo_area);
    s_.parametro_sor("tag_descrizione_ca")
        ->set_AsString(TSTAVEN::testo_ricerca(s_.tag_ca, QStringLiteral("descrizione")));
    // An immediate invoice tied to a contract prints no agent or area manager. The four texts are
    // emptied at the end because the lines above have just filled them.
    if (tipo_documento::e(s_.tipo_documento, tipo_documento::fattura_immediata) &&
        !s_.testo_documento("codice_contratto").isEmpty())
        for (const char* c : {"tag_codice", "tag_descrizione", "tag_codice_ca", "tag_descrizione_ca"})
            s_.parametro_sor(c)->set_AsString(QString());
}

void tparti_testata::note_standard()
{
    s_.parametro_sor("tcd_cli_note")->set_AsString(testo_in_lingua(s_.tcd_cli, QStringLiteral("note")));
    s_.parametro_sor("tcd_codice_apertura")->set_AsString(s_.testo_documento("tcd_codice_apertura"));
    s_.parametro_sor("tcd_ape_note")->set_AsString(testo_in_lingua(s_.tcd_ape, QStringLiteral("note")));
    s_.parametro_sor("tcd_codice_chiusura")->set_AsString(s_.testo_documento("tcd_codice_chiusura"));
    // The translation first, then the suspension note, which a translated
    // closing note must still carry.
    QString chiusura = testo_in_lingua(s_.tcd_chi, QStringLiteral("note"));
    const QString sospensione = impostazione_ditta(QStringLiteral("note_iva_sospensione"));
    // The suspension text needs an Italian customer code, the suspension flag, a text in the
    // company settings and an invoice or credit note.
    if (s_.testo_documento("codice_iso") == QLatin1String("IT") &&
        s_.testo_documento("iva_sospensione") == QLatin1String("si") && !sospensione.isEmpty() &&
        s_.tipo_->fattura_o_nota_credito())
        chiusura += (chiusura.isEmpty() ? QString() : QStringLiteral("\r")) + sospensione;
    // After a closing note the suspension text starts on a new line; with no note it stands alone,
    // without a leading carriage return.
    s_.parametro_sor("tcd_chi_note")->set_AsString(chiusura);
}

// The document's transport start, else now where the document code asks
// for it; the time taken is kept for the run.
void tparti_testata::inizio_trasporto()
{
    const QDate data_trasporto = s_.query->FieldByName(QStringLiteral("data_inizio_trasporto"))->AsDate();
    QString data = data_trasporto.isValid() ? TSTAVEN::data_stampa(data_trasporto) : QString();
    int ora_trasporto = s_.query->FieldByName(QStringLiteral("ora_inizio_trasporto"))->AsInteger();
    int minuto_trasporto = s_.query->FieldByName(QStringLiteral("minuto_inizio_trasporto"))->AsInteger();
    // The clock is read once for both fields, so date and time describe the same moment even
    // around midnight.
    const QDateTime adesso = s_.ora_corrente();
    // Date and time are filled independently, each under its own flag of the document code, and a
    // date already on the document is kept.
    if (s_.testo_documento("tdo_data_inizio_trasporto") == QLatin1String("si") && data.isEmpty())
        data = TSTAVEN::data_stampa(adesso.date());
    // Hour 0 counts as not given. Hour and minute are then replaced together, so a stored minute
    // is not paired with the current hour.
    if (s_.testo_documento("tdo_ora_inizio_trasporto") == QLatin1String("si") && ora_trasporto == 0) {
        const QTime t = adesso.time();
        s_.ora = t.hour();
        s_.minuto = t.minute();
        s_.secondo = t.second();
        s_.millisecondo = t.msec();
        ora_trasporto = s_.ora;
        minuto_trasporto = s_.minuto;
    }
    s_.parametro_sor("data_inizio_trasporto")->set_AsString(data);
    s_.parametro_sor("ora_inizio_trasporto")->set_AsInteger(ora_trasporto);
    s_.parametro_sor("minuto_inizio_trasporto")->set_AsInteger(minuto_trasporto);
}

void tparti_testata::testo_causale_trasporto()
{
    // Three sources in falling priority: the reason typed on the document, the document code's
    // reason in the document's language, then the description of the movement type. Each is tried
    // only while the text is still empty.
    QString causale = s_.testo_documento("causale_trasporto");
    if (causale.isEmpty())
        causale = s_.riga_in_lingua(QStringLiteral("tdo_causale_trasporto"),
                                    QStringLiteral("causale_trasporto_lingua_0"));
    if (causale.isEmpty())
        causale = s_.testo_documento("tmo_descrizione");
    s_.parametro_sor("causale_trasporto")->set_AsString(causale);
}
