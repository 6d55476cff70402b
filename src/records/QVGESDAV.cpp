/*
 * Keeps the files linked to one document, in tables that depend on the kind of document. FormShow
 * turns tipo_documento into table names and writes them into the record, header, grid and lookup
 * queries; only after that can the article's linked archives be offered and the header be read.
 * Each linked file is keyed by the pair progressivo and riga, which assegna_codice supplies for a
 * new row or takes from the selected grid row. New rows carry the caller's riga_origine, and
 * numbering runs over the whole document, whatever row of it a file belongs to.
 */
#include "QVGESDAV.h"

#include "AlignControls.h"
#include "DMARC.h"
#include "DataBoundComponent.h"
#include "Exception.h"
#include "FormKit.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TOpenDialog.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzDBCheckBox.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "campo_sessione.h"
#include "documento_allegato.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// The answer of mostra_messaggio taken as consent; with any other value offri_archivi_collegati
// adds nothing.
constexpr int gesdav_risposta_si = 1;

// The four kinds that share the tables fvd, fvt and fvr. The match is exact, capitals and spaces
// included, so "Fattura immediata" is not recognised.
bool gesdav_fattura(const QString& tipo)
{
    return tipo == QStringLiteral("fattura immediata") || tipo == QStringLiteral("fattura accompagnatoria") ||
        tipo == QStringLiteral("fattura differita") || tipo == QStringLiteral("nota credito");
}

// The article's four linked archives: description and file columns, and
// the word of the question that offers each.
struct gesdav_archivio_articolo {
    const char* descrizione;
    const char* archivio;
    const char* ordinale;
};
// The column names are spelled out because they do not follow one pattern: the first two
// descriptions use "collega", the last two "collegato". They go as they are into the art query and
// are read back by the same names. The order here is also the order of the questions.
const gesdav_archivio_articolo gesdav_archivi[] = {
    {"descrizione_archivio_collega_01", "archivio_collegato_01", "primo"},
    {"descrizione_archivio_collega_02", "archivio_collegato_02", "secondo"},
    {"descrizione_archivio_collegato_03", "archivio_collegato_03", "terzo"},
    {"descrizione_archivio_collegato_04", "archivio_collegato_04", "quarto"},
};

// Builds a check box bound to a text column that holds "si" or "no", and returns it so that
// pannello_campienter can later switch its read-only state.
vcl::TRzDBCheckBox* gesdav_riporto(QWidget* padre, const char* nome, TDataSource* sorgente, const char* campo,
                                   const QString& testo, QRect r)
{
    auto* c = vcl::componente_dati<vcl::TRzDBCheckBox>(padre, QLatin1String(nome), sorgente, QLatin1String(campo), r);
    c->set_Caption(testo);
    c->set_ValueChecked(QStringLiteral("si"));
    c->set_ValueUnchecked(QStringLiteral("no"));
    return c;
}

} // namespace

// Looks the kind up by its exact text and fills t with that kind's tables. For an unknown kind it
// returns false and leaves t untouched, so the caller must test the result before using the names.
// For example "bolla" gives bvd, bvt and bvr, with both flags false.
bool tabelle_tipo_documento(const QString& tipo, tabelle_gesdav& t)
{
    // Replaces the whole structure, so nothing of an earlier kind survives; produzione goes back
    // to false each time. It returns true only to let each branch below end in one statement.
    const auto imposta = [&t](const char* file, const char* testata, const char* righe, bool modificabili) {
        t = tabelle_gesdav{QLatin1String(file), QLatin1String(testata), QLatin1String(righe), false, modificabili};
        return true;
    };
    // Only the first ten characters count, which is the length of "preventivo", so a kind that
    // continues after that word still uses the quote tables.
    if (tipo.left(10) == QStringLiteral("preventivo"))
        return imposta("pvd", "pvt", "pvr", true);
    if (tipo == QStringLiteral("ordine"))
        return imposta("ovd", "ovt", "ovr", true);
    if (tipo == QStringLiteral("bolla"))
        return imposta("bvd", "bvt", "bvr", false);
    if (tipo == QStringLiteral("corrispettivo"))
        return imposta("cvd", "cvt", "cvr", false);
    if (tipo == QStringLiteral("ddt"))
        return imposta("dvd", "dvt", "dvr", false);
    // Shares the file and header tables with "ddt" but names no rows table, so pannello_campienter
    // looks up no article and proposes no description.
    if (tipo == QStringLiteral("ddt fornitori"))
        return imposta("dvd", "dvt", "", false);
    if (gesdav_fattura(tipo))
        return imposta("fvd", "fvt", "fvr", false);
    // Header and article are both read from opt. The flag has to be set after imposta, which
    // clears it; it selects the other header query and a lookup by progressivo alone.
    if (tipo == QStringLiteral("ordine produzione")) {
        imposta("opd", "opt", "opt", false);
        t.produzione = true;
        return true;
    }
    return false;
}

TGESDAV::TGESDAV(QWidget* owner) : TGESGRD(owner) {}

// The grid, the tab page and the data sources used here are inherited, so the base part runs
// first. Controls on query_ds show the document's header, those on tabella_ds edit the linked
// file.
void TGESDAV::CreateComponents()
{
    TGESGRD::CreateComponents();
    set_Caption(QStringLiteral("file collegati al documento"));

    pannello_parametri = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_parametri"), {0, 0, 600, 72});
    pannello_parametri->set_Align(vcl::alTop);
    // The header fields are for reading: disabling the panel also disables the controls inside it.
    pannello_parametri->setEnabled(false);
    pannello_parametri->OnEnter = [this](QObject* s) { pannello_parametriEnter(s); };
    pannello_parametri->OnExit = [this](QObject* s) { pannello_parametriExit(s); };
    vcl::componente<vcl::TRzLabel>(pannello_parametri, QStringLiteral("lbl_tdo_codice"), {8, 10, 110, 20},
                                   QStringLiteral("documento"));
    v_tdo_codice = vcl::componente_dati<trzdbedit_vx>(pannello_parametri, QStringLiteral("v_tdo_codice"), query_ds,
                                                      QStringLiteral("tdo_codice"), {120, 8, 60, 24});
    v_tdo_descrizione = vcl::componente_dati<trzdbedit_vx>(pannello_parametri, QStringLiteral("v_tdo_descrizione"),
                                                           query_ds, QStringLiteral("tdo_descrizione"),
                                                           {184, 8, 240, 24});
    vcl::componente<vcl::TRzLabel>(pannello_parametri, QStringLiteral("lbl_data_documento"), {430, 10, 100, 20},
                                   QStringLiteral("data documento"));
    v_data_documento = vcl::componente_dati<trzdbedit_vx>(pannello_parametri, QStringLiteral("v_data_documento"),
                                                          query_ds, QStringLiteral("data_documento"), {530, 8, 90, 24});
    vcl::componente<vcl::TRzLabel>(pannello_parametri, QStringLiteral("lbl_numero_documento"), {8, 42, 110, 20},
                                   QStringLiteral("numero documento"));
    v_numero_documento = vcl::componente_dati<trzdbedit_vx>(pannello_parametri, QStringLiteral("v_numero_documento"),
                                                            query_ds, QStringLiteral("numero_documento"),
                                                            {120, 40, 80, 24});
    v_serie_documento = vcl::componente_dati<trzdbedit_vx>(pannello_parametri, QStringLiteral("v_serie_documento"),
                                                           query_ds, QStringLiteral("serie_documento"),
                                                           {204, 40, 40, 24});
    vcl::componente<vcl::TRzLabel>(pannello_parametri, QStringLiteral("lbl_cli_codice"), {250, 42, 60, 20},
                                   QStringLiteral("cliente"));
    v_cli_codice = vcl::componente_dati<trzdbedit_vx>(pannello_parametri, QStringLiteral("v_cli_codice"), query_ds,
                                                      QStringLiteral("cli_codice"), {310, 40, 90, 24});
    v_cli_descrizione = vcl::componente_dati<trzdbedit_vx>(pannello_parametri, QStringLiteral("v_cli_descrizione"),
                                                           query_ds, QStringLiteral("cli_descrizione"),
                                                           {404, 40, 260, 24});

    // The field names must match the select list in imposta_query. That list also holds
    // progressivo, which assegna_codice reads although no column shows it.
    for (const auto& [campo, titolo, larghezza] :
         {std::tuple{"riga_origine", "riga origine", 70}, std::tuple{"riga", "riga", 50},
          std::tuple{"descrizione", "descrizione", 300}, std::tuple{"pathname", "pathname", 400}})
        v_griglia->Columns()->Add(QLatin1String(campo), QLatin1String(titolo), larghezza);

    // The helper creates the controls and hands back their pointers. They are kept as members
    // because abilitazioni, the checks and the browse handler work on them later.
    const controlli_documento_allegato c = crea_controlli_documento_allegato(tab_pagina1, tabella_ds);
    v_descrizione = c.v_descrizione;
    v_pathname = c.v_pathname;
    v_sfoglia = c.v_sfoglia;
    v_immagine_documento_allegato = c.v_immagine_documento_allegato;
    v_pathname->OnChange = [this](QObject* s) { v_pathnameChange(s); };
    v_pathname->OnExit = [this](QObject* s) { v_pathnameExit(s); };
    v_sfoglia->OnClick = [this](QObject* s) { v_sfogliaClick(s); };
    v_immagine_documento_allegato->OnClick = [this](QObject* s) { v_immagine_documento_allegatoClick(s); };
    vcl::componente<vcl::TRzLabel>(tab_pagina1, QStringLiteral("lbl_riga_origine"), {8, 76, 140, 20},
                                   QStringLiteral("riga origine"));
    v_riga_origine = vcl::componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_riga_origine"), tabella_ds,
                                                        QStringLiteral("riga_origine"), {150, 72, 60, 24});
    // The origin row is not typed: it is copied from riga_origine when a row is added, either on
    // entering the fields or by aggiungi_archivio_collegato.
    v_riga_origine->set_ReadOnly(true);
    v_documento_derivato = gesdav_riporto(tab_pagina1, "v_documento_derivato", tabella_ds, "documento_derivato",
                                          QStringLiteral("riporta su documento derivato"), {150, 104, 260, 24});
    v_documento_produzione = gesdav_riporto(tab_pagina1, "v_documento_produzione", tabella_ds, "documento_produzione",
                                            QStringLiteral("riporta su ordine produzione"), {150, 132, 260, 24});

    OpenDialog = new vcl::TOpenDialog(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    // Without ARC the queries are still created, with a null connection. FormCreate already reads
    // ARC directly, so it must exist by then.
    TMyConnection* ditta = ARC ? ARC->arcdit : nullptr;
    query_last = vcl::query(this, QStringLiteral("query_last"), ditta);
    cerca_tabella = vcl::query(this, QStringLiteral("cerca_tabella"), ditta);
    // Two columns for each of the four archives, eight in all, so one read of the article serves
    // all the questions.
    QStringList colonne;
    for (const gesdav_archivio_articolo& a : gesdav_archivi)
        colonne << QLatin1String(a.descrizione) << QLatin1String(a.archivio);
    art = vcl::query(this, QStringLiteral("art"), ditta,
                     QStringLiteral("select ") + colonne.join(QStringLiteral(", ")) +
                         QStringLiteral(" from art where codice = :codice"));
    // Any kind's table will do until the show names the document's.
    tabella->SQL().set_Text(QStringLiteral("select ovd.* from ovd where progressivo = :progressivo and riga = :riga"));
}

// The subfolder is appended with no separator in between, so cartella_documenti_base has to end
// with one.
QString TGESDAV::cartella_sfoglia() const
{
    return paths::native(ARC->archivio.cartella_documenti_base + QStringLiteral("archiviazione_documenti"));
}

void TGESDAV::FormCreate()
{
    TGESGRD::FormCreate();
    OpenDialog->InitialDir = cartella_sfoglia();
    OpenDialog->Filter = filtro_documento_allegato;
    // A starting key with the two parts progressivo and riga, in the order assegna_codice keeps
    // when it replaces it.
    codice = QVariantList{0, 0};
}

void TGESDAV::imposta_archivio()
{
    TGESGRD::imposta_archivio();
    // Files linked to the same document row stay together, and within them the row number decides.
    ordinamento = QStringLiteral("riga_origine");
    secondo_campo_ordinamento = QStringLiteral("riga");
}

// The order matters: folder and tables first, then the offers that use both, then the header, and
// the base's show last, once the grid query has its plain text again.
void TGESDAV::FormShow()
{
    cartella_archivi_collegati = impostazione_ditta(QStringLiteral("cartella_documenti_collegati"));
    // Archive names are appended directly to this folder. With the ending added, "d:\a" and
    // "b.pdf" give "d:\a\b.pdf"; without it they would run together.
    if (!cartella_archivi_collegati.endsWith(u'\\'))
        cartella_archivi_collegati += u'\\';
    // Stops the show before any query text is changed, since an unknown kind gives no table to
    // read.
    if (!tabelle_tipo_documento(tipo_documento, tabelle))
        throw vcl::Exception(QStringLiteral("tipo documento non gestito: ") + tipo_documento);
    imposta_query(tabelle);
    // Needs the texts set by imposta_query: the check, the row number and the new record all go to
    // the kind's own table.
    offri_archivi_collegati();
    query->apri({{"progressivo", progressivo}});
    // A linked archive stored above rebuilt the grid's query with its order:
    // the grid base extends the kind's own text.
    query_codice->Close();
    query_codice->SQL().set_Text(testo_query_codice_gesdav);
    TGESGRD::FormShow();
}

// The identifiers come from the kinds' table above, never from the caller.
void TGESDAV::imposta_query(const tabelle_gesdav& t)
{
    const QString& f = t.file;
    // One arg call fills both places, as QString::arg replaces every occurrence of the lowest
    // marker. For an order the text becomes "select ovd.* from ovd where ...".
    tabella->SQL().set_Text(
        QStringLiteral("select %1.* from %1 where progressivo = :progressivo and riga = :riga").arg(f));
    // aggiungi_archivio_collegato appends to this dataset during the same show, so it must already
    // be open on the right table.
    tabella->Open();
    tabella_tablename = f;
    // AddStrings appends, so without clearing, a second show would put two selects in one text.
    query->SQL().Clear();
    // A production order has no customer of its own in this query: ovr_progressivo leads to the
    // sales order in ovt, and that to cli. The left joins keep the header when there is no such
    // order, with empty customer fields. The other kinds use inner joins, so a header appears only
    // if both its tdo and cli codes exist.
    if (t.produzione)
        query->SQL().AddStrings(
            {QStringLiteral("select opt.top_codice tdo_codice, opt.data_documento, opt.numero_documento, "
                            "opt.serie_documento, ovt.cli_codice,"),
             QStringLiteral("top.descrizione tdo_descrizione, concat(trim(cli.descrizione1), ' ', cli.citta) "
                            "cli_descrizione"),
             QStringLiteral("from opt"), QStringLiteral("left join top on top.codice = opt.top_codice"),
             QStringLiteral("left join ovt on ovt.progressivo = opt.ovr_progressivo"),
             QStringLiteral("left join cli on cli.codice = ovt.cli_codice"),
             QStringLiteral("where opt.progressivo = :progressivo")});
    else
        query->SQL().AddStrings(
            {QStringLiteral("select %1.tdo_codice, %1.data_documento, %1.numero_documento, %1.serie_documento, "
                            "%1.cli_codice,")
                 .arg(t.testata),
             QStringLiteral("tdo.descrizione tdo_descrizione, concat(trim(cli.descrizione1), ' ', cli.citta) "
                            "cli_descrizione"),
             QStringLiteral("from %1").arg(t.testata),
             QStringLiteral("inner join tdo on tdo.codice = %1.tdo_codice").arg(t.testata),
             QStringLiteral("inner join cli on cli.codice = %1.cli_codice").arg(t.testata),
             QStringLiteral("where progressivo = :progressivo")});
    // assegna_codice reads progressivo and riga from this result, so both must stay in the list.
    testo_query_codice_gesdav =
        QStringLiteral("select progressivo, riga, descrizione, pathname, riga_origine from %1 where progressivo = "
                       ":progressivo")
            .arg(f);
    // The grid base extends this text by the program's columns at its show.
    testo_query_codice = testo_query_codice_gesdav;
    query_codice->SQL().set_Text(testo_query_codice_gesdav);
    query_last->SQL().set_Text(QStringLiteral("select max(riga) riga from %1 where progressivo = :progressivo").arg(f));
    cerca_tabella->SQL().set_Text(QStringLiteral("select id from %1 where progressivo = :progressivo and descrizione = "
                                                 ":descrizione and pathname = :pathname")
                                      .arg(f));
}

// ---------------------------------------------------------------------------
// The article's linked archives

void TGESDAV::offri_archivi_collegati()
{
    // When the article query yields nothing, as for a code that art does not hold, there is
    // nothing to offer.
    if (!art->apri({{"codice", art_codice}}))
        return;
    for (const gesdav_archivio_articolo& a : gesdav_archivi) {
        const QString descrizione = art->FieldByName(QLatin1String(a.descrizione))->AsString();
        // The description decides whether an archive exists: with a blank one the entry is
        // skipped, even if its file column is filled.
        if (descrizione.trimmed().isEmpty())
            continue;
        // The full path is built once and used both for the search and for the new row. Storing it
        // in another form would make the next search miss it and offer the archive again.
        const QString percorso = cartella_archivi_collegati + art->FieldByName(QLatin1String(a.archivio))->AsString();
        if (archivio_gia_collegato(descrizione, percorso))
            continue;
        const QString domanda = QStringLiteral("inserisci il ") + QLatin1String(a.ordinale) +
            QStringLiteral(" archivio collegato dell'articolo\r") + descrizione;
        // A refusal is not recorded anywhere here, so the same archive is offered again at the
        // next show.
        if (mostra_messaggio(300, domanda) == gesdav_risposta_si)
            aggiungi_archivio_collegato(descrizione, percorso);
    }
}

// Both description and path must match within this document. The same file under another
// description counts as not linked and is offered.
bool TGESDAV::archivio_gia_collegato(const QString& descrizione, const QString& percorso)
{
    return cerca_tabella->apri({{"progressivo", progressivo}, {"descrizione", descrizione}, {"pathname", percorso}});
}

void TGESDAV::aggiungi_archivio_collegato(const QString& descrizione, const QString& percorso)
{
    // Read afresh for every archive, after the previous one has been written. With 4 as the
    // highest number, two accepted archives become rows 5 and 6.
    const int riga = prossima_riga();
    tabella->Append();
    tabella->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    tabella->FieldByName(QStringLiteral("riga_origine"))->set_AsInteger(riga_origine);
    tabella->FieldByName(QStringLiteral("riga"))->set_AsInteger(riga);
    tabella->FieldByName(QStringLiteral("descrizione"))->set_AsString(descrizione);
    tabella->FieldByName(QStringLiteral("pathname"))->set_AsString(percorso);
    scrivi_record();
}

// The maximum covers the whole document, not one origin row. On a document without files max gives
// null, read as 0, so the first number is 1. Gaps are not filled: rows 1, 2 and 5 lead to 6.
int TGESDAV::prossima_riga()
{
    query_last->apri({{"progressivo", progressivo}});
    return query_last->FieldByName(QStringLiteral("riga"))->AsInteger() + 1;
}

// ---------------------------------------------------------------------------
// Hooks

void TGESDAV::esegui_query_codice()
{
    // FindParam returns null for a missing parameter, so a query text without :progressivo is run
    // as it is.
    if (TParam* p = query_codice->FindParam(QStringLiteral("progressivo")))
        p->set_AsInteger(progressivo);
    TGESGRD::esegui_query_codice();
}

// Sets the key of the record to work on. The base part runs first, so the pair assigned here is
// the one that stays.
void TGESDAV::assegna_codice()
{
    TGESGRD::assegna_codice();
    if (inserimento_griglia) {
        // A new row gets the next free number already in its key, before anything is stored.
        codice = QVariantList{progressivo, prossima_riga()};
        return;
    }
    // Stored rows are numbered from 1, so 0 can stand for "no row selected", which is also what an
    // empty grid gives.
    const int riga = query_codice->IsEmpty() ? 0 : query_codice->FieldByName(QStringLiteral("riga"))->AsInteger();
    if (riga == 0) {
        mostra_messaggio(0, QStringLiteral("valore non consentito"));
        v_griglia->setFocus(Qt::OtherFocusReason);
        // Abort leaves through a silent exception, so the assignment below is not reached and the
        // calling operation ends after the message.
        vcl::Abort();
    }
    codice = QVariantList{query_codice->FieldByName(QStringLiteral("progressivo"))->AsInteger(), riga};
}

// The base's check is not run: the key is computed in assegna_codice, not typed.
void TGESDAV::controllo_codice() {}

// The same check as on leaving the field, repeated here for a path that got in without the field's
// exit event.
void TGESDAV::controllo_campi() { controlla_documento_allegato(this, v_pathname, v_pathname->Text()); }

void TGESDAV::before_post()
{
    // Written at every save, so the row belongs to the document on display whatever the record
    // held before.
    tabella->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    TGESGRD::before_post();
}

void TGESDAV::after_post() { TGESGRD::after_post(); }

void TGESDAV::after_delete() { TGESGRD::after_delete(); }

void TGESDAV::abilitazioni()
{
    TGESGRD::abilitazioni();
    // Set after the base part so that this result stands: the open button works only when
    // documento_allegato_presente accepts the path.
    v_immagine_documento_allegato->setEnabled(documento_allegato_presente(v_pathname->Text()));
}

// ---------------------------------------------------------------------------
// Handlers

void TGESDAV::pannello_campienter(QObject* sender)
{
    TGESGRD::pannello_campienter(sender);
    // The kind decides, not the record: for example both switches can be changed on an order and
    // are locked on an invoice.
    v_documento_derivato->set_ReadOnly(!tabelle.riporti_modificabili);
    v_documento_produzione->set_ReadOnly(!tabelle.riporti_modificabili);
    // What follows fills in a new row only; a stored one keeps its origin row and description.
    if (esiste || tabella->State() != dsInsert)
        return;
    tabella->FieldByName(QStringLiteral("riga_origine"))->set_AsInteger(riga_origine);
    // Stays false for a kind without a rows table, and the description is then left alone. A
    // production order is found by progressivo alone, the other kinds by progressivo and origin
    // row.
    bool trovata = false;
    if (tabelle.produzione)
        trovata = ARC->cerca_record(ARC->arcdit, QStringLiteral("opt"), QStringLiteral("progressivo"),
                                    QStringLiteral("art_codice"), progressivo);
    else if (!tabelle.righe.isEmpty())
        trovata = ARC->cerca_record(ARC->arcdit, tabelle.righe, QStringLiteral("progressivo;riga"),
                                    QStringLiteral("art_codice"), QVariantList{progressivo, riga_origine});
    // The article code is read from ARC's shared search dataset, so no other search may come
    // between cerca_record and this line. Code "A10" gives the description "articolo: A10".
    if (trovata)
        tabella->FieldByName(QStringLiteral("descrizione"))
            ->set_AsString(QStringLiteral("articolo: ") +
                           ARC->dataset_ricerca->FieldByName(QStringLiteral("art_codice"))->AsString());
}

// The record fields are locked while the focus is in the header panel; pannello_parametriExit is
// the counterpart that releases them.
void TGESDAV::pannello_parametriEnter(QObject*) { ARC->disabilita_campo(pannello_campi); }

void TGESDAV::pannello_parametriExit(QObject*) { ARC->abilita_campo(pannello_campi, false); }

void TGESDAV::v_sfogliaClick(QObject*)
{
    // Set again at each click, so browsing starts from the documents folder every time.
    OpenDialog->InitialDir = cartella_sfoglia();
    sfoglia_documento_allegato(OpenDialog, tabella, v_pathname);
}

void TGESDAV::v_immagine_documento_allegatoClick(QObject*) { apri_documento_allegato(v_pathname->Text()); }

// Runs at each change of the text, so the open button follows the path while it is being typed.
void TGESDAV::v_pathnameChange(QObject*) { abilitazioni(); }

void TGESDAV::v_pathnameExit(QObject*) { controlla_documento_allegato(this, v_pathname, v_pathname->Text()); }

void inizializza_QVGESDAV() { vcl::register_form<TGESDAV>(QStringLiteral("TGESDAV")); }
