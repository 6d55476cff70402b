/*
 * Deletes the production orders raised from one semi-finished row of a production order, with the
 * orders below them, and lists those that had to stay. Showing the form runs the job: FormShow
 * works inside a transaction, where cancella_ordini_riga and cancella_ordine call each other level
 * by level, so that the deepest orders go first. The caller must therefore set progressivo and
 * riga before the form is shown. The in-memory table lista collects the kept orders, and its rows
 * are dropped when the transaction does not go through.
 */
#include "QVDELORDP.h"

#include "DMARC.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TVirtualTable.h"
#include "ausili_prezzi.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "transazione.h"
#include "trzdbgrid_vx.h"

namespace {

// The sub-orders of one row, with what decides whether they may go.
const QString testo_sottordini = QStringLiteral(
    "select opt.progressivo, opt.numero_documento, opt.serie_documento, opt.data_documento, opt.art_codice, "
    "concat(trim(art.descrizione1), ' ', coalesce(art.descrizione2, '')) art_descrizione, opt.situazione, "
    "opt.avanzamento_fasi, "
    "(select rda.id from rda where rda.tipo_richiesta = 'ordini produzione' and rda.ovr_progressivo = "
    "opt.progressivo and rda.situazione = '' limit 1) id_rda, "
    "(select oar.id from oar where oar.ovr_tipo = 'produzione' and oar.ovr_progressivo = opt.progressivo and "
    "oar.situazione in ('inserito', 'evaso parziale') limit 1) id_oar, "
    "if(exists(select opc.id from opc where opc.progressivo = opt.progressivo and opc.situazione <> 'inserita'), "
    "'si', 'no') fasi_elaborate "
    "from opt left join art on art.codice = opt.art_codice "
    "where opt.documento_origine = 'ordine produzione' and opt.doc_progressivo_origine = :progressivo and "
    "opt.doc_riga_origine = :riga order by opt.progressivo");

// One field of the list table. elenca looks up the same name in the query of the sub-orders, so a
// field is copied only when its name is spelled as in testo_sottordini.
struct delordp_campo {
    const char* campo;
    TFieldType tipo;
    int dimensione;
};

// descrizione has no column of that name in the query; elenca fills it with the reason.
constexpr delordp_campo delordp_tabella[] = {
    {"progressivo", ftInteger, 0},  {"numero_documento", ftFloat, 0}, {"serie_documento", ftString, 10},
    {"data_documento", ftDate, 0},  {"art_codice", ftString, 50},     {"art_descrizione", ftString, 170},
    {"descrizione", ftString, 200},
};

// The grid reads the list table and not the database, so each name here has to exist in
// delordp_tabella.
constexpr vcl::definizione_colonna delordp_colonne[] = {
    {"progressivo", "progressivo", 80}, {"numero_documento", "numero", 80}, {"serie_documento", "serie", 50},
    {"data_documento", "data", 90},     {"art_codice", "articolo", 140},    {"art_descrizione", "descrizione", 300},
    {"descrizione", "motivo", 300},
};

const QString delordp_si = QStringLiteral("si");

// One statement on the company database with its values bound by name.
void delordp_esegui(const QString& testo, valori_parametri valori)
{
    auto q = db::query(ARC->arcdit, testo);
    for (const auto& [nome, valore] : valori)
        q->ParamByName(QLatin1String(nome))->set_Value(valore);
    q->ExecSQL();
}

// A row whose sub-orders are all gone.
void non_semilavorata(int progressivo, int riga)
{
    // Only the flag changes: the row itself stays in its order.
    delordp_esegui(
        QStringLiteral("update opr set semilavorato = 'no' where progressivo = :progressivo and riga = :riga"),
        {{"progressivo", progressivo}, {"riga", riga}});
}

} // namespace

TDELORDP::TDELORDP(QWidget* owner) : TBASE(owner) {}

void TDELORDP::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("DELORDP Cancellazione ordini di produzione dei semilavorati"));
    resize(1100, 500);
    lista = vcl::componente<TVirtualTable>(this, QStringLiteral("lista"));
    for (const delordp_campo& c : delordp_tabella)
        lista->FieldDefs().Add(QLatin1String(c.campo), c.tipo, c.dimensione);
    // Rows are appended in the order the tree is walked; the index shows them by order number
    // instead.
    lista->set_IndexFieldNames(QStringLiteral("progressivo"));
    lista_ds = vcl::componente<TDataSource>(this, QStringLiteral("lista_ds"));
    lista_ds->set_DataSet(lista);
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {8, 8, 1084, 484});
    v_griglia->set_DataSource(lista_ds);
    v_griglia->Columns()->Add(delordp_colonne);
    v_griglia->OnDblClick = [this](QObject*) { apri_ordine(); };
}

void TDELORDP::FormShow()
{
    TBASE::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    // Emptied after opening, so that a second show does not start with the rows of the first.
    lista->Open();
    lista->Empty();
    // One row's tree goes whole or not at all.
    QString errore;
    bool fatto = false;
    try {
        fatto = esegui_in_transazione([&] {
            try {
                cancella_righe_elencate();
            } catch (const std::exception& e) {
                // The text is kept here and the exception thrown on, so that esegui_in_transazione
                // sees the failure too. If that call then returns false instead of throwing, this
                // text is what the user reads.
                errore = QString::fromUtf8(e.what());
                throw;
            }
        });
    } catch (...) {
        // What was listed was undone with the rest.
        lista->Empty();
        throw;
    }
    // The reasons listed so far belong to a run that did not go through, so they leave the list
    // before the error is shown.
    if (!fatto) {
        lista->Empty();
        mostra_messaggio(0, errore);
    }
    lista->First();
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TDELORDP::cancella_righe_elencate()
{
    // The row stays semi-finished while a sub-order of it is kept.
    if (cancella_ordini_riga(progressivo, riga))
        non_semilavorata(progressivo, riga);
    // Empty means that no order was refused, which is also the case when the row had no sub-orders
    // at all. The message row gets no progressivo, which reads as 0, and apri_ordine ignores it
    // for that reason.
    if (lista->IsEmpty()) {
        lista->Append();
        lista->FieldByName(QStringLiteral("descrizione"))
            ->set_AsString(QStringLiteral("cancellati tutti gli ordini di produzione"));
        lista->Post();
    }
}

// A refusal does not stop the loop. With sub-orders 11, 12 and 13 and only 12 already processed,
// 11 and 13 are deleted, 12 is listed and the result is false, so the caller leaves the parent row
// semi-finished. A row without sub-orders gives true.
bool TDELORDP::cancella_ordini_riga(int padre, int riga_padre)
{
    // The query is local to the call, because the recursion comes back here for a deeper row while
    // this loop is still under way.
    auto ordini = db::query(ARC->arcdit, testo_sottordini);
    ordini->apri({{"progressivo", padre}, {"riga", riga_padre}});
    bool tutti = true;
    // Every sub-order of the row, not only the first.
    for (ordini->First(); !ordini->Eof(); ordini->Next()) {
        const QString situazione = ordini->testo("situazione");
        QString motivo;
        // One reason per order, the first that applies: its own state, then a supplier order, then
        // an rda, then worked phases. The two ids are only tested for presence.
        if (situazione != QLatin1String("inserito"))
            motivo = QStringLiteral("ordine già elaborato");
        else if (ordini->numero("id_oar") != 0)
            motivo = QStringLiteral("emesso ordine a fornitore");
        else if (ordini->numero("id_rda") != 0)
            motivo = QStringLiteral("emesso rda per ordine a fornitore");
        else if (ordini->testo("avanzamento_fasi") == delordp_si && ordini->testo("fasi_elaborate") == delordp_si)
            motivo = QStringLiteral("ordine con fasi già lavorate");
        if (!motivo.isEmpty()) {
            // A refused order is not entered, so whatever hangs below it stays untouched as well.
            elenca(*ordini, motivo);
            tutti = false;
        } else if (!cancella_ordine(ordini->testo("progressivo").toInt())) {
            // The order that blocks this one lies deeper and is already in the list with its
            // reason, so nothing is added for this one.
            tutti = false;
        }
    }
    return tutti;
}

// Goes through all rows even after one has failed. If row 1 loses its sub-orders and row 2 keeps
// one, row 1 stops being semi-finished, the order stays with both rows and the result is false.
bool TDELORDP::cancella_ordine(int ordine)
{
    auto righe = db::query(ARC->arcdit,
                           QStringLiteral("select opr.riga, exists(select o.id from opt o where o.documento_origine = "
                                          "'ordine produzione' and o.doc_progressivo_origine = opr.progressivo and "
                                          "o.doc_riga_origine = opr.riga) con_sottordini from opr where "
                                          "opr.progressivo = :progressivo order by opr.riga"));
    righe->apri({{"progressivo", ordine}});
    bool tutto = true;
    for (righe->First(); !righe->Eof(); righe->Next()) {
        // Rows that never had sub-orders are passed over, so their semilavorato is not rewritten.
        if (righe->numero("con_sottordini") == 0)
            continue;
        const int r = righe->testo("riga").toInt();
        if (!cancella_ordini_riga(ordine, r))
            tutto = false;
        else
            non_semilavorata(ordine, r);
    }
    // An order whose sub-order stays keeps its rows, or that one would
    // hang from nothing.
    if (!tutto)
        return false;
    // The order's own record in opt goes last, after what belongs to it in opc and opr. A table
    // name cannot be a bound parameter, hence the text replacement with these fixed names.
    for (const char* tabella : {"opc", "opr", "opt"})
        delordp_esegui(QStringLiteral("delete from %1 where progressivo = :progressivo").arg(QLatin1String(tabella)),
                       {{"progressivo", ordine}});
    return true;
}

void TDELORDP::elenca(const TMyQuery_vx& ordine, const QString& motivo)
{
    // Copies the row on which the query stands, so it has to be called before the loop moves on.
    lista->Append();
    for (const delordp_campo& c : delordp_tabella) {
        const QString campo = QLatin1String(c.campo);
        if (const TField* f = ordine.FindField(campo))
            lista->FieldByName(campo)->set_Value(f->Value());
    }
    lista->FieldByName(QStringLiteral("descrizione"))->set_AsString(motivo);
    lista->Post();
}

void TDELORDP::apri_ordine()
{
    if (!lista->Active() || lista->IsEmpty())
        return;
    // The row that only carries the closing message has no order number and opens nothing.
    const int ordine = lista->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    if (ordine != 0)
        ARC->esegui_programma(QStringLiteral("GESORDP"), ordine, true);
}

void TDELORDP::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The keypad flag is masked out, so both Enter keys work, while Enter with Shift, Ctrl or Alt
    // goes on to the base.
    if (vcl::tasto_invio(key) && (shift & ~Qt::KeypadModifier) == Qt::NoModifier) {
        key = 0;
        apri_ordine();
        return;
    }
    TBASE::FormKeyDown(key, shift);
}

void inizializza_QVDELORDP() { vcl::register_form<TDELORDP>(QStringLiteral("TDELORDP")); }
