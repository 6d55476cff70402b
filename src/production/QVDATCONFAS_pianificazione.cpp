// The confirm of the capacity scheduler (C): the orders' priorities and
// start dates, the stored plans that count as occupied, the phase query and
// the spreading of each phase over its working days (D, E).
#include <QHash>
#include <QSet>
#include <vector>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVDATCONFAS.h"
#include "TField.h"
#include "TMyTable.h"
#include "TParams.h"
#include "TProgressBar.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "transazione.h"
#include "trzdbgrid_vx.h"

// A phase to plan, with its fields already converted by leggi_fasi. The whole list is in memory
// before planning starts, because pianifica_fase rewrites the order start dates that the query
// sorts by.
struct TDATCONFAS::riga_fase {
    QDate inizio;
    int progressivo = 0;
    int progressivo_finito = 0;
    QString sequenza;
    QString fas_codice;
    int id_opc = 0;
    QString frn_codice;
    // Daily hours times 3600 or 60, so it is in the same unit as `quantita` below and the two can
    // be compared and subtracted directly.
    double capacita = 0;
    bool ignora_sabato = false;
    bool ignora_domenica = false;
    // Takes effect together with a non-blank `frn_codice`: the phase then fills this many whole
    // days and `quantita` is ignored.
    int giorni_fissi = 0;
    qint64 quantita = 0;
};

// The statements of one run, prepared once and bound again for each phase.
struct TDATCONFAS::Pianificazione {
    // All but `opt_aggiorna` read or write the user's rows of the plan. Rows inserted through
    // `accoda` are seen by the next search, and this is how one phase finds the time already taken
    // by the phases before it.
    std::unique_ptr<TMyQuery_vx> primo_giorno, giorno_catena, query_quantita, query_quantita_01, accoda, opt_aggiorna;
    // The orders' start as the run moves it.
    QHash<int, QDate> inizio;
};

namespace {

// A phase code's flag or number as the company database keeps it.
bool flag_si(const TField* f) { return f->AsString() == QLatin1String("si"); }

// Binds one named parameter. Values stay bound between executions, so a caller sets again just
// what changes from one phase or order to the next.
void lega(TMyQuery_vx& q, const char* nome, const QVariant& valore)
{
    q.ParamByName(QLatin1String(nome))->set_Value(valore);
}

// An empty QVariant stands for SQL null, so an invalid date does not reach the database as a date.
QVariant data_o_nulla(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// The later of two days; an invalid day is earlier than any.
QDate piu_tardi(const QDate& a, const QDate& b)
{
    // With both days invalid the result is invalid too, and giorno_lavorativo_fase then turns it
    // into a day counted from today.
    if (!a.isValid())
        return b;
    if (!b.isValid())
        return a;
    return std::max(a, b);
}

} // namespace

// ---------------------------------------------------------------------------
// Confirm

void TDATCONFAS::v_confermaClick(QObject* sender)
{
    TELABORA::v_confermaClick(sender);
    QStringList senza_capacita;
    {
        const vcl::cursore_temporaneo attesa(Qt::WaitCursor);
        if (!esegui_piano(senza_capacita))
            return;
    }
    // After the run, with the normal cursor: the phases no day has room for.
    if (!senza_capacita.isEmpty())
        mostra_messaggio(200,
                         QStringLiteral("fasi senza capacità giornaliera non pianificate: ") +
                             senza_capacita.join(QStringLiteral(", ")));
}

// Runs inside the transaction opened by esegui_piano. The stored plan must be copied before
// pianifica_fasi is called, because the searches for free time read those rows as capacity already
// taken.
void TDATCONFAS::elabora_piano(const QString& modo, QStringList& senza_capacita)
{
    if (modo == situazione_precedente) {
        abilita_bottone(v_aggiorna, false);
        abilita_bottone(v_precedente, false);
        // This way of working just shows the stored plan: no priority or start date is rewritten
        // and no phase is planned.
        copia_piano_memorizzato(QStringLiteral("opc.situazione <> 'completata'"), true);
    } else {
        abilita_bottone(v_aggiorna, true);
        abilita_bottone(v_precedente, true);
        // Must come before the phases are read, since leggi_fasi sorts by the priority and start
        // date written here, and before the push by started phases, which would otherwise be
        // overwritten.
        assegna_priorita();
        QString condizioni;
        if (modo == elabora_selezionato) {
            abilita_bottone(v_precedente, false);
            // Stored rows of every phase not completed go in, other orders' included, so the
            // chosen order gets the time they leave free. The condition below then drops phases
            // that already have a stored plan, which would otherwise be planned twice.
            copia_piano_memorizzato(QStringLiteral("opc.situazione <> 'completata'"), true);
            condizioni = QStringLiteral("and not exists(select id from opcdatfas where id_opc = opc.id)\n"
                                        "and opc.progressivo = :progressivo\n");
        } else {
            const auto chiusura = db::query(
                ARC->arcdit,
                QStringLiteral("update opc inner join opt on opt.progressivo = opc.progressivo\n"
                               "set opc.data_ora_fine = :oggi\n"
                               "where opc.situazione = 'completata' and opt.avanzamento_fasi = "
                               "'si'\n"
                               "and opc.data_ora_fine >= :domani"));
            lega(*chiusura, "oggi", oggi);
            // Completed phases whose end lies tomorrow or later are pulled back to today; an end
            // of today or earlier stays. With today the 10th, an end on the 14th becomes the 10th
            // and one on the 8th is untouched.
            lega(*chiusura, "domani", oggi.addDays(1));
            chiusura->ExecSQL();
            // Started phases take up capacity but are copied with 0 as finished order, so the
            // chain search of an order with a real finished order number does not find them. They
            // delay their order through the update below instead.
            copia_piano_memorizzato(QStringLiteral("opc.situazione = 'iniziata'"), false);
            // Started phases push back the start of the rest of their order.
            // Only they: the ends a stored plan gave the phases not yet
            // started would move every order after its own last plan,
            // later at each run.
            const auto spinta = db::query(
                ARC->arcdit,
                QStringLiteral("update opt inner join (select progressivo, max(date(data_ora_fine)) fine from opc\n"
                               " where data_ora_fine >= :domani and situazione = 'iniziata'\n"
                               " group by progressivo) f on f.progressivo = opt.progressivo\n"
                               "set opt.data_inizio_lavorazione_datconfas = f.fine\n"
                               "where opt.data_inizio_lavorazione_datconfas is null\n"
                               " or opt.data_inizio_lavorazione_datconfas < f.fine"));
            // The latest end among an order's started phases becomes its start, if later. An end
            // on the 12th moves a start on the 10th to the 12th and leaves a start on the 15th
            // alone.
            lega(*spinta, "domani", oggi.addDays(1));
            spinta->ExecSQL();
        }
        // `condizioni` is still empty when all orders are planned. For a single order it carries
        // the `:progressivo` parameter, which leggi_fasi binds when it finds it.
        pianifica_fasi(condizioni, senza_capacita);
    }
}

bool TDATCONFAS::esegui_piano(QStringList& senza_capacita)
{
    // The summary page stays hidden while the plan is rebuilt and comes back at the end of a
    // successful run; after an error it remains hidden.
    tab_griglia_02->set_TabVisible(false);
    tab_griglie->set_ActivePage(tab_griglia_01);
    // Read once for the whole run, so the closing of completed phases, the default start dates and
    // the search for the first day all compare with the same date.
    oggi = ARC->data_odierna();
    ARC->apri_tabella_utente(QStringLiteral("datconfas"), *sor);
    query->Close();
    query_sor->Close();

    const QString modo = v_tipo_elaborazione->Text();
    // The orders' priorities and start dates, the completed phases' ends and
    // the plan rows go together: an error leaves every order as it was.
    bool fatto = false;
    // The bar goes back to 0 on each way out: here when an exception passes through, and after the
    // block when the call returns, whether it succeeded or not.
    try {
        fatto = esegui_in_transazione([&] { elabora_piano(modo, senza_capacita); }, QString());
    } catch (...) {
        ProgressBar->set_Position(0);
        throw;
    }
    ProgressBar->set_Position(0);
    if (!fatto)
        return false;
    // The grids are filled after the transaction has ended, so they show rows that are already
    // final.
    visualizza_dettaglio_fasi();
    tab_griglia_02->set_TabVisible(true);
    // Puts the grid on the order the screen was started for.
    if (progressivo != 0)
        query_sor->Locate(QStringLiteral("progressivo"), progressivo);
    return true;
}

// The stored plan of the phases `condizione` picks, one row of
// the user's plan per stored row.
void TDATCONFAS::copia_piano_memorizzato(const QString& condizione, bool con_finito)
{
    // `%1` is the finished order or 0, `%2` the caller's condition on the phases. The capacity is
    // computed from the phase's present daily hours and not from the stored plan. Sorting by
    // `o.id` writes the rows in their stored order, which matters where later queries use the row
    // id to break ties.
    const auto copia = db::query(
        ARC->arcdit,
        QStringLiteral("insert into arc_ordinamento.datconfas (utn_codice, fas_codice, data, quantita_lavoro, "
                       "quantita,\n"
                       " progressivo, sequenza, id_opc, progressivo_finito)\n"
                       "select :utn_codice, opc.fas_codice, o.data, fas.ore_giornaliere * :fattore, o.secondi,\n"
                       " opc.progressivo, opc.sequenza, opc.id, %1\n"
                       "from opcdatfas o\n"
                       "inner join opc on opc.id = o.id_opc\n"
                       "inner join opt on opt.progressivo = opc.progressivo\n"
                       "inner join fas on fas.codice = opc.fas_codice\n"
                       "where %2\n"
                       "order by o.id")
            .arg(con_finito ? QStringLiteral("opt.progressivo_finito") : QStringLiteral("0"), condizione));
    lega(*copia, "utn_codice", ARC->sessione.utente_attivo);
    // A phase with 8 daily hours gets a capacity of 28800 in seconds or 480 in minutes. The same
    // factor is used in leggi_fasi, so copied and new rows agree.
    lega(*copia, "fattore", secondi ? 3600 : 60);
    copia->ExecSQL();
}

// The orders' priorities, in the order they are planned.
void TDATCONFAS::assegna_priorita()
{
    // Works in two passes: the open orders are read into a list, then each is written. The list
    // follows the order number, so a sub-order whose parent has a lower number reads the values
    // this run has just given that parent.
    QString testo = QStringLiteral(
        "select progressivo, art_codice, art_codice_finito, progressivo_finito, progressivo_semilavorato,\n"
        "priorita, data_inizio_lavorazione\n"
        "from opt\n"
        "where situazione <> 'evaso' and avanzamento_fasi = 'si'\n");
    // Started for one order, the screen renumbers just the orders that belong to that finished
    // order, whatever the way of working.
    if (progressivo != 0)
        testo += QStringLiteral("and progressivo_finito = :progressivo\n");
    const auto ordini = db::query(ARC->arcdit, testo + QStringLiteral("order by progressivo"));
    if (progressivo != 0)
        lega(*ordini, "progressivo", progressivo);
    ordini->Open();
    const auto padre = db::query(ARC->arcdit,
                                 QStringLiteral("select priorita_datconfas, "
                                                "data_inizio_lavorazione_datconfas\n"
                                                "from opt where progressivo = :progressivo"));
    const auto scrivi = db::query(
        ARC->arcdit,
        QStringLiteral("update opt set priorita_datconfas = :priorita_datconfas,\n"
                       "data_inizio_lavorazione_datconfas = :data_inizio_lavorazione_datconfas\n"
                       "where progressivo = :progressivo"));
    const auto scrivi_inizio = db::query(ARC->arcdit,
                                         QStringLiteral("update opt set data_inizio_lavorazione_datconfas = "
                                                        ":data_inizio_lavorazione_datconfas\n"
                                                        "where progressivo = :progressivo"));
    const auto data_campo = [](const TField* f) { return f->IsNull() ? QDate() : f->AsDate(); };
    // An empty start becomes today; each order is written at once.
    const auto scrivi_ordine = [&](TMyQuery_vx& q, int chiave, const QDate& inizio) {
        // Both update statements pass through here, so no order handled by this method is left
        // with an empty planning start.
        lega(q, "data_inizio_lavorazione_datconfas", inizio.isValid() ? inizio : oggi);
        lega(q, "progressivo", chiave);
        q.ExecSQL();
    };
    // The parent of a sub-order: the order it feeds, else the finished one.
    const auto trova_padre = [&](int semilavorato, int finito) {
        // A key of 0 means no such order and is skipped. On success `padre` stays open on the row
        // found, and the caller reads the priority and start from it.
        for (const int chiave : {semilavorato, finito})
            if (chiave != 0 && padre->apri({{"progressivo", chiave}}))
                return true;
        return false;
    };
    // `finale` is true when the order makes the finished article itself; the others are sub-orders
    // and look to a parent. A priority that is not a number counts as 0.
    struct ordine {
        int progressivo, finito, semilavorato;
        bool finale;
        int priorita;
        QDate inizio;
    };
    // The orders are copied out and the query closed before the updates begin, since those updates
    // write to the same table.
    std::vector<ordine> elenco;
    for (; !ordini->Eof(); ordini->Next()) {
        const auto campo = [&](const char* nome) { return ordini->FieldByName(QLatin1String(nome)); };
        elenco.push_back({campo("progressivo")->AsInteger(), campo("progressivo_finito")->AsInteger(),
                          campo("progressivo_semilavorato")->AsInteger(),
                          campo("art_codice")->AsString() == campo("art_codice_finito")->AsString(),
                          campo("priorita")->AsString().trimmed().toInt(),
                          data_campo(campo("data_inizio_lavorazione"))});
    }
    ordini->Close();
    for (const ordine& o : elenco) {
        if (o.finale) {
            // A finished article's order takes its own priority and its own start, with no look at
            // other orders.
            lega(*scrivi, "priorita_datconfas", o.priorita);
            scrivi_ordine(*scrivi, o.progressivo, o.inizio);
            continue;
        }
        // The parent is read at this moment, not from `elenco`, so writes made earlier in this
        // loop are taken into account.
        const bool trovato = trova_padre(o.semilavorato, o.finito);
        const QDate inizio_padre = trovato
            ? data_campo(padre->FieldByName(QStringLiteral("data_inizio_lavorazione_datconfas")))
            : QDate();
        // Without a start of its own the sub-order copies the parent's priority and start.
        // Otherwise the earlier date wins: own 20th and parent 12th give the 12th, own 5th and
        // parent 12th give the 5th. With neither an own start nor a parent, scrivi_ordine writes
        // today.
        if (!o.inizio.isValid() && trovato) {
            lega(*scrivi, "priorita_datconfas", padre->FieldByName(QStringLiteral("priorita_datconfas"))->AsInteger());
            scrivi_ordine(*scrivi, o.progressivo, inizio_padre);
        } else {
            // A sub-order with its own start keeps its stored priority.
            scrivi_ordine(*scrivi_inizio, o.progressivo,
                          o.inizio.isValid() && inizio_padre.isValid() ? std::min(o.inizio, inizio_padre) : o.inizio);
        }
    }
}

// ---------------------------------------------------------------------------
// The phases still to do planned day by day on their centres' daily hours

std::vector<TDATCONFAS::riga_fase> TDATCONFAS::leggi_fasi(const QString& condizioni)
{
    // The sort decides who gets capacity first, as each phase takes what the earlier ones left:
    // earliest start, then highest priority, then highest order number. Within an order `sequenza`
    // keeps the phases in working order, which the chain search relies on. `condizioni` is placed
    // before the "order by" and must end with a line break.
    const auto fasi = db::query(
        ARC->arcdit,
        QStringLiteral("select opt.data_inizio_lavorazione_datconfas, opt.progressivo, opt.progressivo_finito,\n"
                       "opc.sequenza, opc.fas_codice, opc.id, opc.frn_codice, opc.data_consegna,\n"
                       "fas.ore_giornaliere * :fattore ore_giornaliere, fas.ignora_sabato, fas.ignora_domenica,\n"
                       "fas.giorni_fissi, fas.tipo_operazione, fas.specifica_tum,\n"
                       "opc.quantita_attrezzaggio, opc.quantita, opc.quantita_fine_attrezzaggio,\n"
                       "opt.quantita quantita_ordine, opt.quantita_evasa\n"
                       "from opc\n"
                       "inner join opt on opt.progressivo = opc.progressivo\n"
                       "inner join fas on fas.codice = opc.fas_codice\n"
                       "where opt.situazione <> 'evaso' and opt.avanzamento_fasi = 'si'\n"
                       "and opc.situazione = 'inserita' and fas.tipo_operazione <> 'ignora'\n") +
            condizioni +
            QStringLiteral("order by opt.data_inizio_lavorazione_datconfas, opt.priorita_datconfas desc,\n"
                           "opc.progressivo desc, opc.sequenza, opc.fas_codice"));
    lega(*fasi, "fattore", secondi ? 3600 : 60);
    // The parameter exists only when `condizioni` names it, so its absence is normal and not an
    // error.
    if (TParam* p = fasi->FindParam(QStringLiteral("progressivo")))
        p->set_AsInteger(progressivo);
    fasi->Open();
    std::vector<riga_fase> righe;
    righe.reserve(size_t(fasi->RecordCount()));
    for (; !fasi->Eof(); fasi->Next()) {
        const auto campo = [&](const char* nome) { return fasi->FieldByName(QLatin1String(nome)); };
        riga_fase f;
        f.inizio = campo("data_inizio_lavorazione_datconfas")->IsNull()
            ? QDate()
            : campo("data_inizio_lavorazione_datconfas")->AsDate();
        f.progressivo = campo("progressivo")->AsInteger();
        f.progressivo_finito = campo("progressivo_finito")->AsInteger();
        f.sequenza = campo("sequenza")->AsString();
        f.fas_codice = campo("fas_codice")->AsString();
        f.id_opc = campo("id")->AsInteger();
        // Trimmed so that a code made of blanks counts as no subcontractor when pianifica_fase
        // tests it.
        f.frn_codice = campo("frn_codice")->AsString().trimmed();
        f.capacita = campo("ore_giornaliere")->AsFloat();
        f.ignora_sabato = flag_si(campo("ignora_sabato"));
        f.ignora_domenica = flag_si(campo("ignora_domenica"));
        // A number of days; a text that is none counts as 0.
        f.giorni_fissi = campo("giorni_fissi")->AsString().trimmed().toInt();
        // The values fill tempo_fase_dati by position. Five of them are plain numbers, so a
        // swapped pair would still compile and give a wrong time.
        f.quantita = tempo_fase({campo("tipo_operazione")->AsString(), campo("specifica_tum")->AsString(),
                                 campo("quantita_attrezzaggio")->AsFloat(), campo("quantita")->AsFloat(),
                                 campo("quantita_fine_attrezzaggio")->AsFloat(), campo("quantita_ordine")->AsFloat(),
                                 campo("quantita_evasa")->AsFloat()},
                                secondi);
        righe.push_back(std::move(f));
    }
    fasi->Close();
    return righe;
}

void TDATCONFAS::prepara_pianificazione(Pianificazione& p)
{
    TMyConnection* c = ARC->arcdit;
    // Finds the first day after today, among those listed in `gio`, where this phase code has no
    // rows or their sum is below the capacity kept in the day's first row. With a capacity of 480,
    // a day holding 480 is passed over and one holding 300 is taken.
    p.primo_giorno = db::query(
        c,
        QStringLiteral("select g.giorno from gio g\n"
                       "where g.giorno > :oggi\n"
                       "and (not exists(select d.id from arc_ordinamento.datconfas d where d.utn_codice = "
                       ":utn_codice\n"
                       "  and d.fas_codice = :fas_codice and d.data = g.giorno)\n"
                       " or (select sum(d.quantita) from arc_ordinamento.datconfas d where d.utn_codice = "
                       ":utn_codice\n"
                       "  and d.fas_codice = :fas_codice and d.data = g.giorno)\n"
                       "  < (select d.quantita_lavoro from arc_ordinamento.datconfas d where d.utn_codice = "
                       ":utn_codice\n"
                       "  and d.fas_codice = :fas_codice and d.data = g.giorno order by d.id limit 1))\n"
                       "order by g.giorno\n"
                       "limit 1"));
    // The chain's latest row (greatest day, then the last written) decides
    // whether a day is added: a query any grouping mode accepts.
    p.giorno_catena = db::query(
        c,
        QStringLiteral("select d.data, fas.giorni_fissi from arc_ordinamento.datconfas d\n"
                       "left join fas on fas.codice = d.fas_codice\n"
                       "where d.progressivo_finito = :progressivo_finito and d.utn_codice = :utn_codice\n"
                       "order by d.data desc, d.id desc\n"
                       "limit 1"));
    // Returns the first day from `:data` on that already has rows and still has room. A day with
    // no rows is not returned, so an empty result means either that all the planned days are full
    // or that there are none.
    p.query_quantita = db::query(c,
                                 QStringLiteral("select data, quantita_lavoro, sum(quantita) quantita\n"
                                                "from arc_ordinamento.datconfas\n"
                                                "where data >= :data and utn_codice = :utn_codice and "
                                                "fas_codice = :fas_codice\n"
                                                "group by 1,2\n"
                                                "having quantita_lavoro - sum(quantita) > 0\n"
                                                "order by 1,2\n"
                                                "limit 1"));
    // An aggregate without grouping gives one row even when nothing matches, so the caller must
    // test the field for null and not the query for emptiness.
    p.query_quantita_01 = db::query(c,
                                    QStringLiteral("select max(data) data\n"
                                                   "from arc_ordinamento.datconfas\n"
                                                   "where data >= :data and utn_codice = :utn_codice and "
                                                   "fas_codice = :fas_codice"));
    p.accoda = db::query(
        c,
        QStringLiteral("insert into arc_ordinamento.datconfas (utn_codice, fas_codice, data, quantita_lavoro, "
                       "quantita,\n"
                       " progressivo, sequenza, id_opc, progressivo_finito)\n"
                       "values (:utn_codice, :fas_codice, :data, :quantita_lavoro, :quantita, :progressivo, "
                       ":sequenza, :id_opc, :progressivo_finito)"));
    p.opt_aggiorna = db::query(
        c,
        QStringLiteral("update opt set data_inizio_lavorazione_datconfas = :data_inizio_lavorazione_datconfas\n"
                       "where progressivo = :progressivo"));
    // The user is the same for the whole run and is bound once. `opt_aggiorna` is left out because
    // its text has no such parameter.
    for (auto* q : {p.primo_giorno.get(), p.giorno_catena.get(), p.query_quantita.get(), p.query_quantita_01.get(),
                    p.accoda.get()})
        lega(*q, "utn_codice", ARC->sessione.utente_attivo);
    lega(*p.primo_giorno, "oggi", oggi);
}

void TDATCONFAS::pianifica_fasi(const QString& condizioni, QStringList& senza_capacita)
{
    const std::vector<riga_fase> righe = leggi_fasi(condizioni);
    Pianificazione p;
    prepara_pianificazione(p);

    ProgressBar->set_Min(0);
    ProgressBar->set_Max(int(righe.size()));
    ProgressBar->set_Step(1);
    ProgressBar->set_Position(0);
    for (const riga_fase& f : righe) {
        // Besides being reported once per code, these phases must not reach calcola_carico_fase:
        // with a capacity of 0 each part would be 0, the remainder would never shrink and its loop
        // would not end.
        if (f.capacita <= 0) {
            // No day would ever have room for it.
            if (!senza_capacita.contains(f.fas_codice))
                senza_capacita << f.fas_codice;
        } else {
            pianifica_fase(p, f);
        }
        // Called after each phase, skipped ones included. It runs inside the transaction, so an
        // exception raised here also takes back the rows written so far.
        controllo_interrompi();
    }
}

// Finds the first day the phase may start, writes its rows, then moves the order's start forward
// for the phases that follow. The start is the latest of three days: the first with room for the
// phase code, the last of the chain and the order's own.
void TDATCONFAS::pianifica_fase(Pianificazione& p, const riga_fase& f)
{
    // The first phase of an order brings the start read from the database. Later phases find the
    // value moved by the earlier ones, since their own `inizio` was read before the run began.
    if (!p.inizio.contains(f.progressivo))
        p.inizio.insert(f.progressivo, f.inizio);
    const QDate inizio_ordine = p.inizio.value(f.progressivo);

    lega(*p.primo_giorno, "fas_codice", f.fas_codice);
    p.primo_giorno->Open();
    const QDate d1 = p.primo_giorno->IsEmpty() ? QDate()
                                               : p.primo_giorno->FieldByName(QStringLiteral("giorno"))->AsDate();
    p.primo_giorno->Close();

    // The chain is the finished order, not the single order, so phases of its sub-orders planned
    // earlier hold this one back too.
    lega(*p.giorno_catena, "progressivo_finito", f.progressivo_finito);
    p.giorno_catena->Open();
    QDate d2;
    if (!p.giorno_catena->IsEmpty()) {
        d2 = p.giorno_catena->FieldByName(QStringLiteral("data"))->AsDate();
        // After a phase with fixed days the next work starts on the following day; after any other
        // phase it may share the same day.
        if (p.giorno_catena->FieldByName(QStringLiteral("giorni_fissi"))->AsString().trimmed().toInt() != 0)
            d2 = d2.addDays(1);
    }
    p.giorno_catena->Close();

    // With `d1` the 4th, `d2` the 7th and the order's start the 5th, the 7th is taken and then
    // moved off the weekend days the phase ignores.
    QDate x = giorno_lavorativo(f, piu_tardi(piu_tardi(d1, d2), inizio_ordine));
    const qint64 q = f.quantita;
    if (!f.frn_codice.isEmpty() && f.giorni_fissi != 0) {
        // Whole days of the subcontractor, whatever the time; none below 0.
        for (int i = 1; i <= f.giorni_fissi; ++i) {
            // With three fixed days, `x` on the 10th and no weekend in the way, the rows fall on
            // the 11th, 12th and 13th when the chain already has rows, and on the 10th, 11th and
            // 12th when it has none.
            const QDate data = giorno_lavorativo(f, i == 1 && d2.isValid() ? x.addDays(1) : x);
            // Each day is written at full capacity, without looking at what other phases already
            // use on it.
            accoda_riga(p, f, data, f.capacita);
            x = data.addDays(1);
        }
    } else {
        // `x` is passed by value, so it still holds the phase's start day afterwards. In the fixed
        // days branch it has moved past the last day instead.
        calcola_carico_fase(p, f, double(q), x);
    }
    // The order's start moves forward and never back. It is kept in two places: the hash serves
    // the next phases of this run, the table keeps it afterwards.
    if (x.isValid() && (!inizio_ordine.isValid() || x > inizio_ordine)) {
        p.inizio.insert(f.progressivo, x);
        lega(*p.opt_aggiorna, "data_inizio_lavorazione_datconfas", x);
        lega(*p.opt_aggiorna, "progressivo", f.progressivo);
        p.opt_aggiorna->ExecSQL();
    }
}

// D
void TDATCONFAS::calcola_carico_fase(Pianificazione& p, const riga_fase& f, double r, QDate x)
{
    const double capacita = f.capacita;
    // The phase code is the same on every turn of the loop, so it is bound once; the day is bound
    // again each time.
    lega(*p.query_quantita, "fas_codice", f.fas_codice);
    lega(*p.query_quantita_01, "fas_codice", f.fas_codice);
    do {
        lega(*p.query_quantita, "data", data_o_nulla(x));
        p.query_quantita->Open();
        if (!p.query_quantita->IsEmpty()) {
            const QDate d = p.query_quantita->FieldByName(QStringLiteral("data"))->AsDate();
            const double libero = p.query_quantita->FieldByName(QStringLiteral("quantita_lavoro"))->AsFloat() -
                p.query_quantita->FieldByName(QStringLiteral("quantita"))->AsFloat();
            p.query_quantita->Close();
            // When the rest fits, `parte` is `r` itself, so the subtraction gives exactly 0 and
            // the loop's test on a floating value is met. With 180 free and 400 to place, 180 go
            // here and 220 remain.
            const double parte = libero < r ? libero : r;
            accoda_riga(p, f, giorno_lavorativo(f, d), parte);
            r -= parte;
            // In a do-while this jumps to the test on `r`, so a finished phase stops here.
            // Otherwise the search repeats from the same `x`.
            continue;
        }
        p.query_quantita->Close();
        lega(*p.query_quantita_01, "data", data_o_nulla(x));
        p.query_quantita_01->Open();
        const TField* ultimo = p.query_quantita_01->FieldByName(QStringLiteral("data"));
        const QDate ultimo_giorno = ultimo->IsNull() ? QDate() : ultimo->AsDate();
        p.query_quantita_01->Close();
        // No row from `x` on, so a new day is opened with at most one day's capacity. With 1000 to
        // place, 480 a day, an empty plan and no weekend in the way, three days in a row get 480,
        // 480 and 40.
        if (!ultimo_giorno.isValid()) {
            const double parte = capacita < r ? capacita : r;
            accoda_riga(p, f, giorno_lavorativo(f, x), parte);
            r -= parte;
        } else {
            // Every day from x to the last one is full: the search goes on
            // after it, as stepping one day at a time would reach it.
            x = ultimo_giorno.addDays(1);
        }
    } while (r != 0);
}

// Supplies the run's date and the phase's weekend flags, so each planned row follows the same day
// rule.
QDate TDATCONFAS::giorno_lavorativo(const riga_fase& f, const QDate& x) const
{
    return giorno_lavorativo_fase(x, oggi, f.ignora_sabato, f.ignora_domenica);
}

// Writes one row of the plan; the user was bound in prepara_pianificazione. The capacity is stored
// with the row because the searches for free time compare the day's sum with that value and not
// with the phase's table.
void TDATCONFAS::accoda_riga(Pianificazione& p, const riga_fase& f, const QDate& data, double quantita)
{
    TMyQuery_vx& q = *p.accoda;
    lega(q, "fas_codice", f.fas_codice);
    lega(q, "data", data_o_nulla(data));
    lega(q, "quantita_lavoro", f.capacita);
    lega(q, "quantita", quantita);
    lega(q, "progressivo", f.progressivo);
    lega(q, "sequenza", f.sequenza);
    lega(q, "id_opc", f.id_opc);
    lega(q, "progressivo_finito", f.progressivo_finito);
    q.ExecSQL();
}
