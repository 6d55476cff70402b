/*
 * Turns ticked outsourced phases into delivery notes and purchase orders. carica_fasi builds and
 * opens `query` and copies its rows into the local table `vt`, which the grid shows and where
 * ticks are kept. On confirmation crea_documenti walks `vt`, moves `query` to the same phase by
 * id, and the writing methods read their values from `query`, so both must stay open and in step.
 * Rows are grouped by change of supplier: header, rows per phase, then footer. The members
 * progressivo_ddt, progressivo_ordine, esiste_ordine and ordine_fornitore_ carry the state of a
 * run between these steps.
 */
#include "QVDDTLAVFAS.h"

#include <QScopeGuard>
#include <QTimer>

#include "DMARC.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TVirtualTable.h"
#include "ZZCREA_DOCUMENTI_ACQUISTO.h"
#include "ZZCREA_DOCUMENTI_VENDITA.h"
#include "ZZLIBRERIE_aperture.h"
#include "campo_sessione.h"
#include "fasi_esterne.h"
#include "letture_conto_lavoro.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "scelta_griglia.h"
#include "trzdbgrid_vx.h"
#include "transazione.h"

namespace {

// Written as the origin of the rows on both documents. It must equal the literal in
// ddtlavfas_fasi, whose "not exists" on dvr uses it with order number and phase id to drop a phase
// once its note row exists.
const QString ddtlavfas_produzione = QStringLiteral("produzione");

// The outsourced phases of open orders with phase progress that have no
// delivery-note row, each with its purchase order (when it has one), the
// delivery-note kind of that order's causal or of the company's, and what
// it is to make; the order type asks for the purchase order or requires it.
const char* const ddtlavfas_fasi[] = {
    "select opc.id, opc.frn_codice, opc.progressivo, opc.data_consegna, opc.costo_totale, opc.fas_codice,",
    "opt.quantita, opt.art_codice, opt.data_documento, opt.numero_documento, opt.cms_codice,",
    "opt.tipologia cmt_codice, opt.tma_codice_finiti,",
    "concat(trim(frn.descrizione1), ' ', frn.citta) frn_descrizione, frn.tma_codice_conto_terzi, frn.inf_codice,",
    "concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione, art.descrizione1 art_descrizione1,",
    "art.descrizione2 art_descrizione2, coalesce(fas.descrizione, '') fas_descrizione,",
    "oat.data_documento oat_data_documento, oat.serie_documento oat_serie_documento,",
    "oat.numero_documento oat_numero_documento,",
    "coalesce(apertura.note, '') note_apertura, coalesce(chiusura.note, '') note_chiusura,",
    "coalesce(nullif(tda.tdo_codice_presso_terzi, ''), (select ditta.tdo_codice_presso_terzi from tda ditta",
    "where ditta.codice = (select arc.dit05.tda_codice_produzione_presso_te from arc.dit05",
    "where arc.dit05.codice = :dit_codice)), '') tdo_codice_presso_terzi,",
    "coalesce(top.creazione_ddt_ordini, 'no') creazione_ddt_ordini,",
    "cli.codice cli_codice, concat(trim(cli.descrizione1), ' ', cli.citta) cli_descrizione,",
    "coalesce((select prec.quantita_prodotti from opc prec where prec.progressivo = opc.progressivo",
    "and prec.sequenza < opc.sequenza and prec.quantita_prodotti <> 0 order by prec.sequenza desc limit 1),",
    "opt.quantita) quantita_produrre",
    "from opc",
    "inner join opt on opt.progressivo = opc.progressivo",
    "inner join frn on frn.codice = opc.frn_codice",
    "inner join art on art.codice = opt.art_codice",
    "left join fas on fas.codice = opc.fas_codice",
    "left join oar on oar.documento_origine = 'produzione' and oar.doc_progressivo_origine = opc.progressivo",
    "and oar.doc_riga_origine = opc.id",
    "left join oat on oat.progressivo = oar.progressivo",
    "left join tda on tda.codice = oat.tda_codice",
    "left join tcd apertura on apertura.codice = tda.tcd_codice_apertura_presso_ter",
    "left join tcd chiusura on chiusura.codice = tda.tcd_codice_chiusura_presso_ter",
    "left join top on top.codice = opt.top_codice",
    "left join ovt on ovt.progressivo = opt.ovr_progressivo",
    "left join cli on cli.codice = ovt.cli_codice",
    "where opt.avanzamento_fasi = 'si' and opt.situazione = 'inserito' and opc.frn_codice <> ''",
    "and opc.situazione <> 'completata'",
    "and not exists (select dvr.id from dvr where dvr.documento_origine = 'produzione'",
    "and dvr.doc_progressivo_origine = opc.progressivo and dvr.doc_riga_origine = opc.id)",
    "and (coalesce(top.creazione_ddt_ordini, 'no') = 'si' or oar.id is not null)",
};

// Name, type and width of the columns of `vt`; the width is given for strings and is 0 for the
// other types. The names match columns selected by ddtlavfas_fasi, except `situazione`, which that
// query does not select, so it holds nothing read from the phase.
constexpr colonna_fase_esterna ddtlavfas_tabella[] = {
    {"id", ftInteger, 0},
    {"progressivo", ftInteger, 0},
    {"frn_codice", ftString, 20},
    {"frn_descrizione", ftString, 160},
    {"art_codice", ftString, 50},
    {"art_descrizione", ftString, 240},
    {"quantita_produrre", ftFloat, 0},
    {"quantita", ftFloat, 0},
    {"data_consegna", ftDate, 0},
    {"data_documento", ftDate, 0},
    {"numero_documento", ftFloat, 0},
    {"cms_codice", ftString, 20},
    {"cmt_codice", ftString, 20},
    {"cli_codice", ftString, 20},
    {"cli_descrizione", ftString, 160},
    {"situazione", ftString, 20},
};

// "12/A  del 03/04/2024": number, series after a slash, two blanks, date.
QString ddtlavfas_estremi(double numero, const QString& serie, const QString& data)
{
    // A whole number prints without decimals, and an empty series drops the slash too: number 12
    // with no series gives "12  del " and the date.
    return vcl::FloatToStr(numero) + (serie.isEmpty() ? QString() : u'/' + serie) + QStringLiteral("  del ") + data;
}

} // namespace

TDDTLAVFAS::TDDTLAVFAS(QWidget* owner) : TFORMBASE(owner) {}

TDDTLAVFAS::~TDDTLAVFAS() = default;

void TDDTLAVFAS::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("DDTLAVFAS DDT di lavorazione delle fasi esterne"));
    resize(1100, 560);
    fornitori_tutti(selezione_fornitori);
    // ARC may be null while the components are built, and the queries then get no connection. The
    // methods that load or write use ARC without this test.
    TMyConnection_vx* dit = ARC ? ARC->arcdit : nullptr;
    // Created without text because the statement depends on the order and suppliers chosen;
    // carica_fasi writes it anew at each load.
    query = vcl::query(this, QStringLiteral("query"), dit, QString());
    // The working year is bound: the connection's own variable holds it
    // only on the company connection.
    dvt_esistente = vcl::query(this, QStringLiteral("dvt_esistente"), dit,
                               QStringLiteral("select progressivo from dvt where cli_codice = :cli_codice and "
                                              "tdo_codice = :tdo_codice and ese_codice = :ese_codice and "
                                              "tipo_documento = 'ddt fornitori' and situazione = 'inserito' "
                                              "order by data_documento, progressivo limit 1"));
    // Serves as an existence test: a row comes back only if the supplier has exactly that address.
    // `destinazione` runs it with up to two candidates.
    inf = vcl::query(this, QStringLiteral("inf"), dit,
                     QStringLiteral("select indirizzo from inf where frn_codice = :frn_codice and indirizzo = "
                                    ":indirizzo"));
    // An order can take more rows only while it is "inserito", not yet printed and already holds
    // at least one production row. With several candidates the lowest progressivo wins.
    oat_esistente = vcl::query(this, QStringLiteral("oat_esistente"), dit,
                               QStringLiteral("select oat.progressivo, oat.tda_codice from oat where oat.frn_codice = "
                                              ":frn_codice and oat.situazione = 'inserito' and oat.stampato <> "
                                              "'stampato' and exists (select oar.id from oar where oar.progressivo "
                                              "= oat.progressivo and oar.documento_origine = 'produzione') order by "
                                              "oat.progressivo limit 1"));
    // Reads the header back by its number, so that scrivi_riferimento finds number, series and
    // date in one place whether the order was found or has just been created.
    oat = vcl::query(this, QStringLiteral("oat"), dit,
                     QStringLiteral("select progressivo, numero_documento, serie_documento, data_documento from oat "
                                    "where progressivo = :progressivo"));
    vt = crea_tabella_fasi(this, ddtlavfas_tabella, vt_ds);
    // Needs `vt` and `vt_ds` from the line before: crea_griglia dereferences the table.
    crea_griglia();
    bottoni_scelta(
        this, 524, v_conferma, v_esci, [this] { v_confermaClick(v_conferma); }, [this] { v_esciClick(v_esci); });
}

void TDDTLAVFAS::crea_griglia()
{
    const QString maschera = ARC ? ARC->formati.maschera_quantita : QString();
    const vcl::definizione_colonna colonne[] = {
        {"frn_codice", "fornitore", 70},
        {"frn_descrizione", "descrizione", 160},
        {"art_codice", "articolo", 100},
        {"art_descrizione", "descrizione", 180},
        {"quantita_produrre", "quantità produrre", 80, maschera},
        {"quantita", "quantità finito", 80, maschera},
        {"data_consegna", "consegna", 75},
        {"data_documento", "data ordine", 75},
        {"numero_documento", "numero ordine", 60},
        {"cms_codice", "commessa", 70},
        {"cmt_codice", "sottocommessa", 70},
        {"cli_codice", "cliente", 70},
        {"cli_descrizione", "descrizione", 160},
    };
    // The grid is bound to the local table and not to `query`, so ticking a row touches no
    // database record.
    v_griglia = crea_griglia_fasi(this, *vt, vt_ds, colonne);
    v_griglia->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) {
        v_grigliaKeyDown(s, key, shift);
    };
    v_griglia->OnDblClick = [this](QObject* s) { v_grigliaDblClick(s); };
}

void TDDTLAVFAS::FormShow()
{
    // The suppliers are chosen before the screen shows; Esc closes it.
    apri_selezione_fornitori(selezione_fornitori, frn_escludi_obsoleti, tasto_escape_frn, frn_eseguito,
                             cfg_codice_passato);
    if (tasto_escape_frn) {
        // The close is queued and runs once control is back in the event loop, because the form is
        // still in the middle of being shown. The return skips the base show and the load, so no
        // phase is read after Esc.
        QTimer::singleShot(0, this, [this] { Close(); });
        return;
    }
    TFORMBASE::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    carica_fasi();
    v_griglia->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the statement from its fixed lines plus the conditions of this opening, runs it and
// refills the grid's table from it.
void TDDTLAVFAS::carica_fasi()
{
    const vcl::cursore_temporaneo attesa(Qt::WaitCursor);
    query->Close();
    query->SQL().Clear();
    for (const char* riga : ddtlavfas_fasi)
        query->SQL().Add(QString::fromUtf8(riga));
    // The fixed lines end inside the where clause, so further conditions can be appended as long
    // as each starts with "and". This has to happen before "order by" is added below.
    if (progressivo != 0)
        query->SQL().Add(QStringLiteral("and opc.progressivo = :progressivo"));
    applica_selezione_fornitori(frn_escludi_obsoleti, query, false, selezione_fornitori);
    query->SQL().Add(QStringLiteral("order by opc.progressivo, opc.sequenza"));
    // Parameters are set after the text is complete, since they exist only once the statement
    // names them. The second one is in the text only for a single order, hence the same test on
    // progressivo as above.
    query->ParamByName(QStringLiteral("dit_codice"))->set_AsString(ARC->sessione.ditta_attiva);
    if (progressivo != 0)
        query->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    query->Open();
    // `query` is left open after the copy: crea_documenti locates the ticked phases in it and
    // reads fields that `vt` does not have, such as the notes, the cost and the phase code.
    carica_tabella_fasi(*query, *vt, ddtlavfas_tabella);
}

void TDDTLAVFAS::v_grigliaKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    // Shift, Ctrl and Alt are the modifiers that disqualify Enter. The keypad flag is not among
    // them, so it does not stop the tick.
    if (!vcl::tasto_invio(key) ||
        (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != Qt::NoModifier)
        return;
    // The key is used up even when the table is empty, so nothing further down reacts to it.
    key = 0;
    if (!vt->IsEmpty())
        spunta_fase(*vt);
}

// Opens the production order of the row under the cursor; the tick is not changed.
void TDDTLAVFAS::v_grigliaDblClick(QObject*)
{
    if (!vt->IsEmpty())
        ARC->esegui_programma(QStringLiteral("GESORDP"), vt->FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                              false);
}

void TDDTLAVFAS::v_esciClick(QObject*) { Close(); }

// Writes all documents of the ticked rows in one transaction and closes the screen, whether it
// succeeded, failed or had nothing to do. The date check is the one exit that leaves the screen
// open with its ticks.
void TDDTLAVFAS::v_confermaClick(QObject*)
{
    const QDate oggi = ARC->data_ora_corrente().date();
    // New documents are dated today while open notes are searched by the active fiscal year, so
    // the two must agree. With last year still active in January the run stops here before
    // anything is written.
    if (oggi < ARC->esercizio.data_inizio_esercizio || oggi > ARC->esercizio.data_fine_esercizio) {
        mostra_messaggio(0, QStringLiteral("data odierna non compresa nell'esercizio fiscale"));
        return;
    }
    auto docven = std::make_unique<tdocven>(ARC->arcsor, ARC->arcdit, QString(), false);
    auto docacq = std::make_unique<tdocacq>(ARC->arcdit);
    int note = 0;
    // Results of the run start clean, because crea_documenti sets progressivo_ordine only when it
    // creates an order.
    progressivo_ddt = 0;
    progressivo_ordine = 0;
    esiste_ordine = true;
    bool fatto = false;
    try {
        // The count leaves the lambda by reference and is looked at only after `fatto` has proved
        // true.
        fatto = esegui_in_transazione([&] { note = crea_documenti(*docven, *docacq); });
    } catch (...) {
        // The screen closes on an exception too, and the exception is passed on so that the caller
        // still learns of it.
        Close();
        throw;
    }
    if (!fatto) {
        Close();
        return;
    }
    docven.reset();
    docacq.reset();
    // Opened once committed, and only for a single note.
    if (note == 1) {
        ARC->esegui_programma(QStringLiteral("GESDDTF"), progressivo_ddt, true);
        // A purchase order is shown only if this run created it; rows added to one found open do
        // not bring it up. esiste_ordine speaks for the last supplier, which with a single note is
        // the only one.
        if (!esiste_ordine)
            ARC->esegui_programma(QStringLiteral("GESORDA"), progressivo_ordine, true);
    }
    Close();
}

// Works by control break on the supplier, so it relies on `vt` keeping the rows of one supplier
// together. Ticked rows of suppliers A, A, B give two notes: A is closed when B appears and B
// after the loop. In the order A, B, A the supplier A would be opened and closed twice and the
// result would be 3.
int TDDTLAVFAS::crea_documenti(tdocven& docven, tdocacq& docacq)
{
    int note = 0;
    QString fornitore, chiusura;
    for (vt->First(); !vt->Eof(); vt->Next()) {
        if (!fase_spuntata(*vt))
            continue;
        const int id = vt->FieldByName(QStringLiteral("id"))->AsInteger();
        // Puts `query` on the phase of this row; every writing method below reads from there. A
        // phase that cannot be located is skipped before any document is opened for it.
        if (!query->Locate(QStringLiteral("id"), id))
            continue;
        const QString frn_codice = vt->testo("frn_codice");
        if (frn_codice != fornitore) {
            // The previous supplier is closed before apri_nota, which sets ordine_fornitore_ to 0;
            // after that the footer of its purchase order would no longer be written.
            if (!fornitore.isEmpty())
                chiudi_documenti(docven, docacq, chiusura);
            fornitore = frn_codice;
            apri_nota(docven, fornitore);
            ++note;
        }
        // Each note closes with the text of its own last phase.
        chiusura = query->testo("note_chiusura");
        const bool con_ordine = query->testo("creazione_ddt_ordini") == QLatin1String("si");
        // The order is opened at the supplier's first phase that asks for one and reused by the
        // following ones. It has to come before scrivi_riferimento, which quotes the number held
        // in `oat`.
        if (con_ordine && ordine_fornitore_ == 0)
            apri_ordine(docacq, fornitore);
        scrivi_riferimento(docven, con_ordine);
        // The note's row goes before the order's row because it also puts the job codes on docacq,
        // which scrivi_riga_ordine then uses without setting them.
        scrivi_riga_nota(docven, docacq, id);
        if (con_ordine)
            scrivi_riga_ordine(docacq, id);
    }
    // The last supplier has no successor to trigger its closing. An empty code means that no phase
    // was written, and the result is 0.
    if (!fornitore.isEmpty())
        chiudi_documenti(docven, docacq, chiusura);
    return note;
}

void TDDTLAVFAS::apri_nota(tdocven& docven, const QString& fornitore)
{
    // Forgets the previous supplier's order, otherwise this supplier's rows would be added to it.
    ordine_fornitore_ = 0;
    apri_ddt(docven, fornitore);
    progressivo_ddt = docven.f_progressivo;
    // The opening text is that of the supplier's first ticked phase, and it is written also on a
    // note found open. Text made of blanks alone gives no row.
    const QString apertura = query->testo("note_apertura");
    if (!apertura.trimmed().isEmpty())
        scrivi_riga_testo(docven, apertura, QStringLiteral("no"));
    esiste_ordine = true;
}

void TDDTLAVFAS::scrivi_riferimento(tdocven& docven, bool con_ordine)
{
    const QString descrizione2 = query->testo("art_descrizione2");
    // The reference names the purchase order the phase's rows go to: its
    // own, or the one this run writes them into.
    const QString estremi = con_ordine
        ? ddtlavfas_estremi(oat->numero("numero_documento"), oat->testo("serie_documento"),
                            oat->data("data_documento").toString(QStringLiteral("dd/MM/yyyy")))
        : ddtlavfas_estremi(query->numero("oat_numero_documento"), query->testo("oat_serie_documento"),
                            query->data("oat_data_documento").toString(QStringLiteral("dd/MM/yyyy")));
    // The lines of the text are parted by a carriage return: order details, article code, first
    // description, and the second description only if there is one, so no blank line is left at
    // the end.
    QString riferimento = QStringLiteral("ordine n. ") + estremi + QStringLiteral("\rcodice articolo: ") +
        query->testo("art_codice") + QStringLiteral("\r") + query->testo("art_descrizione1");
    if (!descrizione2.isEmpty())
        riferimento += QStringLiteral("\r") + descrizione2;
    scrivi_riga_testo(docven, riferimento, QStringLiteral("si"));
}

void TDDTLAVFAS::scrivi_riga_nota(tdocven& docven, tdocacq& docacq, int id)
{
    docven.f_art_codice = query->testo("art_codice");
    docven.f_art_descrizione1 = query->testo("art_descrizione1");
    docven.f_art_descrizione2 = query->testo("art_descrizione2");
    // The quantity is what the nearest earlier phase with output produced, else that of the order:
    // for an order of 100 whose earlier phase turned out 95, the note carries 95.
    docven.f_quantita = query->numero("quantita_produrre");
    docven.in.riga.f_documento_origine = ddtlavfas_produzione;
    // Order number and phase id together tie the row to its phase. Without them the phase would be
    // listed again at the next load and could be shipped twice.
    docven.f_doc_progressivo_origine = int(query->numero("progressivo"));
    docven.f_doc_riga_origine = id;
    docven.in.riga.f_no_impegnato = QStringLiteral("si");
    docven.in.riga.f_note_righe.clear();
    docven.in.riga.f_riga_ddt = QStringLiteral("no");
    docacq.f_cms_codice_righe = query->testo("cms_codice");
    docacq.f_tipologia_righe = query->testo("cmt_codice");
    docven.crea_riga(QString(), QString());
}

void TDDTLAVFAS::scrivi_riga_ordine(tdocacq& docacq, int id)
{
    const double quantita_ordine = query->numero("quantita");
    docacq.f_art_codice = query->testo("art_codice");
    docacq.f_art_descrizione1 = query->testo("art_descrizione1");
    docacq.f_art_descrizione2 = query->testo("art_descrizione2");
    docacq.f_quantita = query->numero("quantita_produrre");
    // The unit price spreads the phase's total cost over the ordered quantity, not over the one to
    // make: cost 500 on 100 pieces gives 5, also when the row carries 95. An ordered quantity of 0
    // gives price 0 and avoids the division.
    docacq.f_prezzo = quantita_ordine != 0 ? query->numero("costo_totale") / quantita_ordine : 0;
    docacq.f_note_righe = QStringLiteral("tipo lavorazione: ") + query->testo("fas_codice") + u' ' +
        query->testo("fas_descrizione");
    const TField* consegna = query->FieldByName(QStringLiteral("data_consegna"));
    // A phase without delivery date passes an invalid QDate, which stands for no date.
    docacq.f_data_consegna_righe = consegna->IsNull() ? QDate() : consegna->AsDate();
    docacq.f_documento_origine = ddtlavfas_produzione;
    docacq.f_doc_progressivo_origine = int(query->numero("progressivo"));
    docacq.f_doc_riga_origine = id;
    docacq.crea_riga(QString(), QString());
}

void TDDTLAVFAS::apri_ddt(tdocven& docven, const QString& frn_codice)
{
    // The kind comes from the supplier's first ticked phase, where the SQL has already fallen back
    // from the order's causal to the company's. Only if both are empty is the user asked.
    QString tipo = query->testo("tdo_codice_presso_terzi");
    if (tipo.isEmpty()) {
        QVariant scelto = tipo;
        ARC->apri_lookup(ARC->arcdit, QStringLiteral("TDO"), QStringLiteral("TDV"), scelto,
                         QStringLiteral("ddt fornitori"), QVariant(), QVariant(), QStringLiteral("no"), QString(),
                         QStringLiteral("gestdo"));
        // The lookup may hand back a list instead of a single value; its first element is then the
        // code.
        if (scelto.typeId() == QMetaType::QVariantList)
            scelto = scelto.toList().value(0);
        tipo = scelto.toString();
    }
    // The generator leaves a header's state to its caller; the note is
    // found open again by it.
    docven.in.testata.f_situazione = QStringLiteral("inserito");
    docven.f_riga = 0;
    docven.f_riga_fissa = false;
    if (dvt_esistente->apri(
            {{"cli_codice", frn_codice}, {"tdo_codice", tipo}, {"ese_codice", ARC->esercizio.esercizio_attivo}})) {
        // An open note is continued: taking over its number and leaving here skips crea_testata,
        // so the existing header is not written again.
        docven.f_progressivo = int(dvt_esistente->numero("progressivo"));
        docven.f_cfg_tipo = QStringLiteral("F");
        docven.f_tdo_codice = tipo;
        return;
    }
    // Zero marks a header still to be created; it also clears the number left by the previous
    // supplier's note.
    docven.f_progressivo = 0;
    docven.f_tdo_codice = tipo;
    docven.in.testata.f_data_documento = ARC->data_ora_corrente().date();
    docven.f_cfg_tipo = QStringLiteral("F");
    docven.in.testata.f_cli_codice = frn_codice;
    docven.in.testata.f_indirizzo = destinazione(frn_codice);
    docven.in.testata.f_no_movmag = QStringLiteral("si");
    docven.crea_testata(QString(), QString());
}

// The supplier's own destination, else the one named after the supplier.
QString TDDTLAVFAS::destinazione(const QString& frn_codice)
{
    const QString inf_codice = query->testo("inf_codice");
    // The first address that exists for the supplier wins. If neither does, the header gets an
    // empty address.
    if (inf->apri({{"frn_codice", frn_codice}, {"indirizzo", inf_codice}}))
        return inf_codice;
    if (inf->apri({{"frn_codice", frn_codice}, {"indirizzo", frn_codice}}))
        return frn_codice;
    return QString();
}

void TDDTLAVFAS::apri_ordine(tdocacq& docacq, const QString& frn_codice)
{
    docacq.f_situazione = QStringLiteral("inserito");
    docacq.f_cfg_tipo = QStringLiteral("F");
    if (oat_esistente->apri({{"frn_codice", frn_codice}})) {
        esiste_ordine = true;
        docacq.f_progressivo = int(oat_esistente->numero("progressivo"));
        docacq.f_tda_codice = oat_esistente->testo("tda_codice");
    } else {
        esiste_ordine = false;
        const QDate oggi = ARC->data_ora_corrente().date();
        docacq.f_progressivo = 0;
        // A new order takes its causal from the company settings, whereas one found open keeps its
        // own.
        docacq.f_tda_codice = impostazione_ditta(QStringLiteral("tda_codice_produzione_presso_te"));
        docacq.f_data_documento = oggi;
        docacq.f_data_registrazione = oggi;
        docacq.f_frn_codice = frn_codice;
        docacq.crea_testata(QString(), QString());
        // Set in this branch alone, so it names an order created by the run and stays 0 if each
        // one was found.
        progressivo_ordine = docacq.f_progressivo;
    }
    // From here on a value other than 0 tells crea_documenti not to open another order and
    // chiudi_documenti to write the order's footer.
    ordine_fornitore_ = docacq.f_progressivo;
    oat->apri({{"progressivo", ordine_fornitore_}});
}

void TDDTLAVFAS::chiudi_documenti(tdocven& docven, tdocacq& docacq, const QString& chiusura)
{
    // The closing text is a row like the others and so must be written before the footer.
    if (!chiusura.trimmed().isEmpty())
        scrivi_riga_testo(docven, chiusura, QStringLiteral("no"));
    docven.crea_piede();
    // An order given rows in this run gets its totals again, found or made.
    if (ordine_fornitore_ != 0)
        docacq.crea_piede();
}

// Registers the form under its class name, by which it can then be created.
void inizializza_QVDDTLAVFAS() { vcl::register_form<TDDTLAVFAS>(QStringLiteral("TDDTLAVFAS")); }
