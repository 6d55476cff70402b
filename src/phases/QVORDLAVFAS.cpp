/*
 * Lists phases still to be ordered, lets the user tick them and turns the ticked ones into
 * supplier orders. Two row sets work side by side: query holds the full result of the select,
 * while vt holds the displayed columns, the ticks and any supplier changed by hand. FormShow
 * narrows the selections, then carica_fasi builds the select and copies its rows into vt. Enter on
 * the grid edits only vt; v_confermaClick runs crea_ordini in a transaction, which walks vt and
 * finds each ticked row again in query by id. Both sets must therefore come from the same load,
 * which is why carica_fasi refills them together.
 */
#include "QVORDLAVFAS.h"

#include <QScopeGuard>
#include <QTimer>

#include "AlignControls.h"
#include "DMARC.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TVirtualTable.h"
#include "ZZCREA_ORDA_CL.h"
#include "ZZLIBRERIE_aperture.h"
#include "fasi_esterne.h"
#include "campo_sessione.h"
#include "convenzioni_griglia.h"
#include "modi_selezione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "scelta_griglia.h"
#include "trzdbgrid_vx.h"
#include "transazione.h"

namespace {

// The outsourced phases of orders with phase progress still open that have
// no purchase-order row; the selections follow.
const char* const ordlavfas_fasi[] = {
    "select opc.id, opc.frn_codice, opc.progressivo, opc.data_consegna, opc.costo_totale, opc.sequenza,",
    "opc.fas_codice, opc.note, opc.fornitore_modificabile,",
    "opt.art_codice, opt.quantita, opt.quantita quantita_finito, opt.quantita_evasa quantita_finito_evasa,",
    "opt.data_documento, opt.numero_documento, opt.cms_codice, opt.tipologia cmt_codice, opt.tma_codice_finiti,",
    "opt.art_codice_finito,",
    "concat(trim(frn.descrizione1), ' ', frn.citta) frn_descrizione, frn.tma_codice_conto_terzi, frn.inf_codice,",
    "concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione, art.descrizione1, art.descrizione2,",
    "fas.descrizione fas_descrizione,",
    "cli.codice cli_codice, concat(trim(cli.descrizione1), ' ', cli.citta) cli_descrizione,",
    "coalesce((select prec.quantita_prodotti from opc prec where prec.progressivo = opc.progressivo",
    "and prec.sequenza < opc.sequenza and prec.quantita_prodotti <> 0 order by prec.sequenza desc limit 1),",
    "opt.quantita) quantita_produrre",
    "from opc",
    "inner join opt on opt.progressivo = opc.progressivo",
    "inner join frn on frn.codice = opc.frn_codice",
    "inner join art on art.codice = opt.art_codice",
    "inner join fas on fas.codice = opc.fas_codice",
    "left join cms on cms.codice = opt.cms_codice",
    "left join cmt on cmt.cms_codice = opt.cms_codice and cmt.tipologia = opt.tipologia",
    "left join ovt on ovt.progressivo = opt.ovr_progressivo",
    "left join cli on cli.codice = ovt.cli_codice",
    "where opt.avanzamento_fasi = 'si' and opt.situazione = 'inserito' and opc.frn_codice <> ''",
    "and not exists (select oar.id from oar where oar.documento_origine = 'produzione'",
    "and oar.doc_progressivo_origine = opc.progressivo and oar.doc_riga_origine = opc.id)",
};

// Codes as wide as the tables' own, so a supplier chosen is never cut.
constexpr colonna_fase_esterna ordlavfas_tabella[] = {
    {"id", ftInteger, 0},
    {"progressivo", ftInteger, 0},
    {"frn_codice", ftString, 20},
    {"frn_descrizione", ftString, 160},
    {"fornitore_modificabile", ftString, 2},
    {"art_codice", ftString, 50},
    {"art_descrizione", ftString, 240},
    {"fas_codice", ftString, 20},
    {"quantita_produrre", ftFloat, 0},
    {"quantita", ftFloat, 0},
    {"data_documento", ftDate, 0},
    {"numero_documento", ftFloat, 0},
    {"data_consegna", ftDate, 0},
    {"cms_codice", ftString, 20},
    {"cmt_codice", ftString, 20},
    {"cli_codice", ftString, 20},
    {"cli_descrizione", ftString, 160},
    {"situazione", ftString, 20},
};

// Every criterion of a selection left open: from nothing to the run of z.
void ordlavfas_criteri_aperti(criteri_fornitori& frn, criteri_commesse& cms)
{
    fornitori_tutti(frn);
    // The date is parsed strictly as day/month/year. An empty QTime beside a valid date gives
    // midnight, so the upper bound is the start of that last day.
    const QDateTime massima(QDate::fromString(ARC->data_massima, QStringLiteral("dd/MM/yyyy")), QTime());
    // An empty lower bound and a run of z as the upper one form a range that takes in ordinary
    // codes. The run differs in length from field to field: 20 for the job, 4 for its type field,
    // 10 for the sub-job and 40 for the person responsible.
    cms.cms_codice = {modo_selezione::incluso_in, QString(), QString(20, u'z'), {}};
    cms.cms_tcms_codice = {modo_selezione::incluso_in, QString(), QString(4, u'z'), {}};
    cms.cmt_codice = {modo_selezione::incluso_in, QString(), QString(10, u'z'), {}};
    cms.cms_responsabile = {modo_selezione::incluso_in, QString(), QString(40, u'z'), {}};
    for (criterio_data* d : {&cms.cms_data, &cms.cms_data_chiusura, &cms.cms_data_consegna})
        *d = {modo_selezione::inclusa_in, QDateTime(), massima};
    cms.cms_chiusa = 2;
    cms.cmt_situazione = QStringLiteral("tutte");
}

} // namespace

TORDLAVFAS::TORDLAVFAS(QWidget* owner) : TFORMBASE(owner) {}

// Defined here and not in the header because crea_orda_cl is a unique_ptr to a class the header
// only forward-declares; destroying it needs the complete type included above.
TORDLAVFAS::~TORDLAVFAS() = default;

void TORDLAVFAS::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("ORDLAVFAS Ordini di lavorazione delle fasi esterne"));
    resize(1100, 560);
    // The criteria are opened before the selection calls in FormShow, which receive these same
    // objects and narrow them.
    ordlavfas_criteri_aperti(selezione_fornitori, selezione_commesse);
    // Created with no SQL: carica_fasi writes the whole text at each load, because its clauses
    // depend on the selections.
    query = vcl::query(this, QStringLiteral("query"), ARC ? ARC->arcdit : nullptr, QString());
    // The table has to exist before the grid, since crea_griglia dereferences vt and uses vt_ds.
    crea_tabella();
    crea_griglia();
    bottoni_scelta(
        this, 524, v_conferma, v_esci, [this] { v_confermaClick(v_conferma); }, [this] { v_esciClick(v_esci); });
}

void TORDLAVFAS::FormCreate()
{
    TFORMBASE::FormCreate();
    crea_orda_cl = std::make_unique<TCREA_ORDA_CL>(*ARC);
}

void TORDLAVFAS::crea_tabella() { vt = crea_tabella_fasi(this, ordlavfas_tabella, vt_ds); }

void TORDLAVFAS::crea_griglia()
{
    // The mask applies to the two quantity columns only; without ARC it stays empty.
    const QString maschera = ARC ? ARC->formati.maschera_quantita : QString();
    const vcl::definizione_colonna colonne[] = {
        {"frn_codice", "fornitore", 70},
        {"fornitore_modificabile", "modificabile", 40},
        {"frn_descrizione", "descrizione", 160},
        {"art_codice", "articolo", 100},
        {"art_descrizione", "descrizione", 180},
        {"fas_codice", "codice fase", 60},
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
    v_griglia = crea_griglia_fasi(this, *vt, vt_ds, colonne);
    v_griglia->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) {
        v_grigliaKeyDown(s, key, shift);
    };
    v_griglia->OnDblClick = [this](QObject* s) { v_grigliaDblClick(s); };
}

void TORDLAVFAS::FormShow()
{
    TFORMBASE::FormShow();
    // Esc in a selection form closes the screen, once it has been shown.
    const auto chiudi = [this] { QTimer::singleShot(0, this, [this] { Close(); }); };
    // The suppliers come first and the jobs second. Esc in the first form returns at once, so the
    // second never opens and no phases are loaded.
    apri_selezione_fornitori(selezione_fornitori, frn_escludi_obsoleti, tasto_escape_frn, frn_eseguito,
                             cfg_codice_passato);
    if (tasto_escape_frn) {
        chiudi();
        return;
    }
    apri_selezione_commesse(selezione_commesse, tasto_escape_cms, cms_eseguito, cms_codice_passato);
    if (tasto_escape_cms) {
        chiudi();
        return;
    }
    // Reached only when neither selection was abandoned, so a screen about to close is not
    // maximised or filled first.
    setWindowState(windowState() | Qt::WindowMaximized);
    carica_fasi();
    v_griglia->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the select from scratch and copies its rows into vt. It runs when the screen is shown
// and again after orders are created, so ticks and supplier changes held only in vt do not outlive
// a reload.
void TORDLAVFAS::carica_fasi()
{
    const vcl::cursore_temporaneo attesa(Qt::WaitCursor);
    query->Close();
    query->SQL().Clear();
    for (const char* riga : ordlavfas_fasi)
        query->SQL().Add(QString::fromUtf8(riga));
    // The fixed text ends inside its where clause, so this condition and those of the two
    // selections can be appended as further "and" terms. They must all come before the order by.
    if (progressivo != 0)
        query->SQL().Add(QStringLiteral("and opc.progressivo = :progressivo"));
    applica_selezione_fornitori(frn_escludi_obsoleti, query, false, selezione_fornitori);
    where_selezione_commesse(query, false, selezione_commesse, false);
    query->SQL().Add(QStringLiteral("order by opc.progressivo, opc.sequenza"));
    // The parameter exists only if its clause was added above, hence the same test. It is bound
    // after the text is complete and before Open.
    if (progressivo != 0)
        query->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    query->Open();
    carica_tabella_fasi(*query, *vt, ordlavfas_tabella);
}

void TORDLAVFAS::v_grigliaKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    if (!vcl::tasto_invio(key))
        return;
    // Only Shift, Ctrl and Alt are kept, so the keypad flag Qt adds to the numeric Enter does not
    // stop it from counting as a plain Enter.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (m == Qt::ControlModifier) {
        // Zeroing the key marks it as handled. Enter with Shift, Alt or a combination is left
        // untouched for the grid.
        key = 0;
        assegna_fuoco_controllo(v_conferma);
    } else if (m == Qt::NoModifier) {
        key = 0;
        seleziona_riga();
    }
}

// Handles Enter on a row: offers another supplier where the phase permits it, then passes the row
// to spunta_fase. That last step runs whatever the outcome of the lookup, so keeping the present
// supplier does not prevent the tick.
void TORDLAVFAS::seleziona_riga()
{
    if (vt->IsEmpty())
        return;
    // Taken before any edit, because the row is found again by this id once it may have moved.
    const int id = vt->FieldByName(QStringLiteral("id"))->AsInteger();
    vt->Edit();
    if (vt->testo("fornitore_modificabile") == QLatin1String("si")) {
        mostra_messaggio(100, QStringLiteral("fase con fornitore modificabile"));
        const QString prima = vt->testo("frn_codice");
        QVariant fornitore = prima;
        ARC->apri_lookup(ARC->arcdit, QStringLiteral("FRN"), QStringLiteral("FRN"), fornitore, QVariant(), QVariant(),
                         QVariant(), QStringLiteral("no"), QString(), QStringLiteral("gesfrn"));
        const QString scelto = fornitore.toString();
        // The supplier is replaced only if a code came back, it differs from the present one and
        // it exists in frn. The search also leaves description and town in dataset_ricerca, which
        // are read just below.
        if (!scelto.isEmpty() && scelto != prima &&
            ARC->cerca_record(ARC->arcdit, QStringLiteral("frn"), QStringLiteral("codice"),
                              QStringLiteral("descrizione1, citta"), scelto)) {
            // The change stays in vt for now; crea_ordini writes it to opc only if the phase is
            // actually ordered.
            vt->FieldByName(QStringLiteral("frn_codice"))->set_AsString(scelto);
            vt->FieldByName(QStringLiteral("frn_descrizione"))
                ->set_AsString(ARC->dataset_ricerca->testo("descrizione1") + u' ' +
                               ARC->dataset_ricerca->testo("citta"));
        }
    }
    spunta_fase(*vt);
    // A changed supplier moves the row in the order; the cursor stays on it.
    vt->Locate(QStringLiteral("id"), id);
}

void TORDLAVFAS::v_grigliaDblClick(QObject*)
{
    // With no rows there is no current production order to open.
    if (!vt->IsEmpty())
        ARC->esegui_programma(QStringLiteral("GESORDP"), vt->FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                              false);
}

void TORDLAVFAS::v_esciClick(QObject*) { Close(); }

void TORDLAVFAS::v_confermaClick(QObject*)
{
    // The company setting is the code the lookup starts from; the user's choice comes back in the
    // same variable.
    QVariant tipo = impostazione_ditta(QStringLiteral("tda_codice_produzione_presso_te"));
    ARC->apri_lookup(ARC->arcdit, QStringLiteral("TDA"), QStringLiteral("TDZ"), tipo, QStringLiteral("ordine"),
                     QVariant(), QVariant(), QStringLiteral("no"), QString(), QStringLiteral("gestda"));
    const QString tda_codice = tipo.toString();
    // Both tests are needed: the variable already holds the default, so a code in it does not show
    // that the user chose one, and the code must also exist in tda.
    if (!ARC->passaggio.lookup_scelto ||
        !ARC->esiste_record(ARC->arcdit, QStringLiteral("tda"), QStringLiteral("codice"), tda_codice)) {
        mostra_messaggio(200, QStringLiteral("codice documento errato\rordine non creato"));
        return;
    }
    QList<int> ordini;
    // Two ways of failing are kept apart: an exception closes the screen and travels on, while a
    // false result closes it without one. In both cases no order is opened.
    bool fatto = false;
    try {
        fatto = esegui_in_transazione([&] { ordini = crea_ordini(tda_codice); });
    } catch (...) {
        Close();
        throw;
    }
    if (!fatto) {
        Close();
        return;
    }
    // Shown once the orders are committed: each supplier's, in the run's order.
    for (int ordine : ordini)
        ARC->esegui_programma(QStringLiteral("GESORDA"), ordine, true);
    // The phases ordered leave the list, so they cannot be ordered twice.
    carica_fasi();
}

// Creates the orders row by row and returns the numbers to open afterwards. It must run inside the
// transaction started by v_confermaClick, since it also updates opc.
QList<int> TORDLAVFAS::crea_ordini(const QString& tda_codice)
{
    QList<int> ordini;
    QString ultimo_fornitore;
    for (vt->First(); !vt->Eof(); vt->Next()) {
        if (!fase_spuntata(*vt))
            continue;
        const int id = vt->FieldByName(QStringLiteral("id"))->AsInteger();
        // query has the columns vt lacks, such as cost, notes and sequence. It must stand on the
        // same phase before they are read; a row not found there is passed over.
        if (!query->Locate(QStringLiteral("id"), id))
            continue;
        // Read from vt and not from query, because only vt knows a supplier changed by hand.
        const QString fornitore = vt->testo("frn_codice");
        const double quantita_finito = query->FieldByName(QStringLiteral("quantita_finito"))->AsFloat();
        // Unit price from the phase's total cost: 150 over 60 finished pieces gives 2.5. A zero
        // quantity gives price 0 and avoids the division.
        const double prezzo = quantita_finito == 0
            ? 0
            : query->FieldByName(QStringLiteral("costo_totale"))->AsFloat() / quantita_finito;
        const TField* consegna = vt->FieldByName(QStringLiteral("data_consegna"));
        crea_orda_cl->crea_ordine(fornitore, tda_codice, query->testo("art_codice"), query->testo("art_codice_finito"),
                                  query->testo("sequenza"), query->testo("fas_codice"), query->testo("fas_descrizione"),
                                  query->testo("note"), query->testo("cms_codice"), query->testo("cmt_codice"),
                                  query->FieldByName(QStringLiteral("numero_documento"))->AsFloat(),
                                  query->FieldByName(QStringLiteral("data_documento"))->AsDate(),
                                  query->FieldByName(QStringLiteral("quantita_produrre"))->AsFloat(), prezzo,
                                  query->FieldByName(QStringLiteral("progressivo"))->AsInteger(), id,
                                  consegna->IsNull() ? QVariant() : QVariant(consegna->AsDate()), false);
        // One entry per run of rows with the same supplier, overwritten by the latest number. Rows
        // for A, A, B yielding 10, 12, 13 leave 12 and 13. This relies on vt keeping a supplier's
        // rows together.
        if (ordini.isEmpty() || fornitore != ultimo_fornitore)
            ordini << crea_orda_cl->progressivo_passato;
        else
            ordini.last() = crea_orda_cl->progressivo_passato;
        ultimo_fornitore = fornitore;
        // query still holds the supplier as loaded, so a difference means it was changed on
        // screen. The phase is then aligned with the order just created.
        if (fornitore != query->testo("frn_codice"))
            ARC->arcdit->ExecSQL(QStringLiteral("update opc set frn_codice = :frn_codice where id = :id"),
                                 {{"frn_codice", fornitore}, {"id", id}});
    }
    return ordini;
}

void inizializza_QVORDLAVFAS() { vcl::register_form<TORDLAVFAS>(QStringLiteral("TORDLAVFAS")); }
