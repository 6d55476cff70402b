// The capacity scheduler DATCONFAS on the test server: the rules of the
// working day and of a phase's time, the spreading of phases over the days
// by capacity, the priorities and start dates down the order chains, the
// kinds of run, the two grids and their colours, the comparison with the
// stored plan and its writing. "Today" is Wednesday 16 December 2026; the
// calendar holds December to March; phase codes ignore weekends unless a
// case says otherwise.
#include "QVDATCONFAS.h"

#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "OrdiniProduzione.h"
#include "QVVISESEGUI.h"
#include "SchermataDiProva.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TForm.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "TestDatabase.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"
#include "tschermata_lanciabile.h"

namespace prova_datconfas {

// The order screen as the scheduler opens it: only what it was given.
class TORDINEPROVA : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    // Q_OBJECT in a source file needs the .moc include at the end of that same file; without it
    // the class would not link.
    explicit TORDINEPROVA(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        // The name under which a test announces the form to driver->handle_form.
        setObjectName(QStringLiteral("ORDINEPROVA"));
    }
};

} // namespace prova_datconfas

namespace {

using vx_test::Campi;

// The fixture's today. The constants below run on day by day to Monday, so a phase spread from
// Thursday meets a weekend after two days.
const QDate mercoledi(2026, 12, 16);
const QDate giovedi(2026, 12, 17);
const QDate venerdi(2026, 12, 18);
const QDate sabato(2026, 12, 19);
const QDate domenica(2026, 12, 20);
const QDate lunedi(2026, 12, 21);

// Shortens the column and value pairs from which a Campi list is built. The name goes through
// QLatin1String and should be plain ASCII.
QPair<QString, QVariant> c(const char* colonna, const QVariant& valore) { return {QLatin1String(colonna), valore}; }

// A test writes phase codes, orders and, with memorizzato, an already stored plan; then it opens
// the scheduler for all orders (apri) or for one (apri_ordine), runs it with conferma and reads
// the result: piano for the plan rows, ordine_letto for the order heads, righe and sfondo for what
// the grids show.
class DbPianificazione : public vx_test::DbSchermata {
protected:
    std::unique_ptr<vx_test::OrdiniProduzione> p;
    // Becomes null when the screen destroys itself. TearDown and chiudi depend on that, and the
    // update tests use it to see that the screen has gone.
    QPointer<TDATCONFAS> aperta;

    void SetUp() override
    {
        DbSchermata::SetUp();
        registra_classe<TDATCONFAS>(QStringLiteral("TDATCONFAS"));
        // The order form defined above is registered under the class name of the order screen, so
        // opening an order from the grid creates that form.
        registra_classe<prova_datconfas::TORDINEPROVA>(QStringLiteral("TGESORDP"));
        programma(QStringLiteral("DATCONFAS"), QStringLiteral("Assegnazione date lavorazione fasi"));
        programma(QStringLiteral("GESORDP"), QStringLiteral("Ordini di produzione"));
        esegui_arc(QStringLiteral("insert ignore into dit05 (codice) values ('T1')"));
        riapri();
        // Without this the expected dates would move with the clock of the machine.
        m->data_odierna = [] { return mercoledi; };
        p = std::make_unique<vx_test::OrdiniProduzione>(admin(), names().ditta);
        p->articolo(QStringLiteral("A"), {c("descrizione1", "tavolo "), c("descrizione2", "rovere")});
        p->articolo(QStringLiteral("S"), {c("descrizione1", "piano"), c("descrizione2", "")});
        calendario(QDate(2026, 12, 1), QDate(2027, 3, 31));
    }
    // Closes a screen that a failed test may have left open and has it destroyed before the
    // fixture and the connections it works on are torn down.
    void TearDown() override
    {
        if (aperta)
            aperta->Close();
        // A form that frees itself posts a deferred deletion; this carries it out now instead of
        // at some later turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        p.reset();
        DbSchermata::TearDown();
    }

    void calendario(const QDate& dal, const QDate& al)
    {
        // Replaces the whole calendar with the days from `dal` to `al`, both included. At least
        // one day is needed: with an empty range the insert below would end after the word values
        // and be refused.
        esegui_ditta(QStringLiteral("delete from gio"));
        QStringList giorni;
        for (QDate d = dal; d <= al; d = d.addDays(1))
            giorni << QStringLiteral("('%1')").arg(d.toString(Qt::ISODate));
        esegui_ditta(QStringLiteral("insert into gio (giorno) values ") + giorni.join(u','));
    }
    // svuota does not take this setting back, so cases that follow in the same test would plan in
    // seconds as well.
    void secondi() { imposta(QStringLiteral("dit05"), {QStringLiteral("um_datconfas")}, {QStringLiteral("secondi")}); }
    // Everything of the last case gone, the articles and the calendar kept.
    void svuota()
    {
        // The user's rows in datconfas and the company settings are not in this list and outlive a
        // case.
        for (const char* t : {"opt", "opc", "fas", "opcdatfas"})
            esegui_ditta(QStringLiteral("delete from ") + QLatin1String(t));
    }

    // A phase code of `ore` hours a day, weekends ignored unless `campi` say.
    void fase(const QString& codice, double ore, const Campi& campi = {},
              const QString& tipo = QStringLiteral("globale"))
    {
        // Entries in `campi` take the place of the defaults with the same column, so
        // {"ignora_sabato", "no"} would make Saturday a working day for the phase.
        p->fase(codice, tipo, {},
                vx_test::con_predefiniti({c("descrizione", codice.toLower()), c("ore_giornaliere", ore),
                                          c("ignora_sabato", "si"), c("ignora_domenica", "si")},
                                         campi));
    }
    // A finished order with phase progress, its own top, and its phases.
    int ordine(int numero, const QList<Campi>& fasi, const Campi& testata = {},
               const QString& art = QStringLiteral("A"))
    {
        // The order is its own finished order unless `testata` says otherwise: progressivo_finito
        // equals its number. Phase progress is switched on because the scheduler leaves orders
        // without it alone.
        return p->ordine(art, 1,
                         vx_test::con_predefiniti({c("progressivo", numero), c("progressivo_finito", numero),
                                                   c("art_codice_finito", art), c("avanzamento_fasi", "si"),
                                                   c("numero_documento", numero), c("serie_documento", "P"),
                                                   c("data_documento", QDate(2026, 12, 1))},
                                                  testata),
                         {}, fasi);
    }
    // A sub-order of `finito` making S for the order `padre`.
    int sotto_ordine(int numero, int finito, int padre, const QList<Campi>& fasi, const Campi& testata = {})
    {
        // Turns the order into a link of a chain by replacing two things: progressivo_finito
        // points to the finished order at the top, progressivo_semilavorato to the order that uses
        // the part. Fields given by the test in turn replace these.
        return ordine(numero, fasi,
                      vx_test::con_predefiniti({c("progressivo_finito", finito), c("progressivo_semilavorato", padre),
                                                c("art_codice_finito", "A")},
                                               testata),
                      QStringLiteral("S"));
    }
    static Campi fase_riga(const QString& fas_codice, double tempo, const Campi& campi = {})
    {
        // The extra fields are appended. A phase without a sequenza gets one by its place in the
        // list, the first taking 10.
        return Campi{c("fas_codice", fas_codice), c("quantita", tempo)} + campi;
    }
    int id_fase(int progressivo, const QString& fas_codice)
    {
        // Assumes that the phase code occurs once in the order. Tests that use a code twice look
        // the id up by sequenza instead.
        return valore_ditta(QStringLiteral("select id from opc where progressivo = :p and fas_codice = :f"),
                            {progressivo, fas_codice})
            .toInt();
    }
    // A stored plan row of the phase.
    void memorizzato(int id_opc, const QDate& data, double secondi)
    {
        // The column is named secondi, but it holds the time in the unit the scheduler runs in: in
        // minutes, 480 fills a day of 8 hours.
        esegui_ditta(QStringLiteral("insert into opcdatfas (id_opc, data, secondi) values (:i, :d, :s)"),
                     {id_opc, data, secondi});
    }

    TDATCONFAS* apri()
    {
        EXPECT_TRUE(m->esegui_programma(QStringLiteral("datconfas"), QVariant(), false));
        // Clears forms still waiting for deletion, so that the lookup in the next statement meets
        // the screen just launched.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aperta = lanciata<TDATCONFAS>();
        return aperta;
    }
    // As the order screen's "assegna date lavoro" makes it for its order.
    TDATCONFAS* apri_ordine(int progressivo)
    {
        // The number is set before the form is shown, because the kinds of run offered and the one
        // chosen depend on it.
        auto* f = vcl::create_form<TDATCONFAS>(nullptr);
        f->progressivo = progressivo;
        aperta = f;
        mostra(f);
        return f;
    }
    static void conferma(TDATCONFAS* f, const QString& modo = {})
    {
        // An empty `modo` keeps the kind the screen has chosen itself. findText gives -1 for a
        // text not in the list, which the ASSERT stops before it is used as an index.
        if (!modo.isEmpty()) {
            const int i = f->v_tipo_elaborazione->findText(modo);
            ASSERT_GE(i, 0) << modo.toStdString();
            f->v_tipo_elaborazione->set_ItemIndex(i);
        }
        f->v_conferma->click();
        QApplication::processEvents();
    }
    void chiudi()
    {
        if (aperta)
            aperta->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The user's plan: "phase day time/capacity", by day and as written.
    QStringList piano(const QString& formato = QStringLiteral("concat(fas_codice, ' ', data, ' ', round(quantita), "
                                                              "'/', round(quantita_lavoro))"))
    {
        // `formato` is an SQL expression put in as the selected column. Within a day the rows come
        // in the order they were written, so the time already taken by a stored phase stands
        // before the time added to it.
        return admin().column(QStringLiteral("select %1 from arc_ordinamento.datconfas where utn_codice = 'MARIO' "
                                             "order by data, id")
                                  .arg(formato));
    }
    QStringList piano_ordini() { return piano(QStringLiteral("concat(fas_codice, ' ', progressivo, ' ', data)")); }
    QString ordine_letto(int progressivo, const QString& colonne)
    {
        // Several columns come joined by '/'. concat_ws drops nulls, so callers wrap a date that
        // may be missing in coalesce to keep its place visible.
        return valore_ditta(QStringLiteral("select concat_ws('/', %1) from opt where progressivo = :p").arg(colonne),
                            {progressivo});
    }

    // The shown rows of a grid: the named fields, blank-separated.
    static QStringList righe(TMyQuery_vx* q, const QStringList& campi)
    {
        QStringList r;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList valori;
            for (const QString& campo : campi) {
                const TField* f = q->FieldByName(campo);
                // Nulls become '-', which keeps an empty cell apart from an empty text and from a
                // 0.
                valori << (f->IsNull() ? QStringLiteral("-") : f->AsString());
            }
            r << valori.join(u' ');
        }
        // Back to the first row, so reading the grid does not leave it standing at its end.
        q->First();
        return r;
    }
    static int colonna(trzdbgrid_vx* g, const QString& campo)
    {
        for (int i = 0; i < g->Columns()->Count(); ++i)
            if (g->Columns()->Items(i)->FieldName() == campo)
                return i;
        return -1;
    }
    // The background the grid's model gives the cell; invalid when none.
    static QColor sfondo(trzdbgrid_vx* g, int riga, const QString& campo)
    {
        // Asks the model and not the painted widget, so the cell need not be visible. Without a
        // background the result is an invalid QColor, which the tests check with isValid.
        const QVariant v = g->model()->data(g->model()->index(riga, colonna(g, campo)), Qt::BackgroundRole);
        return v.isValid() ? v.value<QBrush>().color() : QColor();
    }
    static void clic_titolo(trzdbgrid_vx* g, const QString& campo)
    {
        QHeaderView* h = g->horizontalHeader();
        const int i = colonna(g, campo);
        // The click goes to the header's viewport, where a scroll area receives its mouse events,
        // at the middle of the section and therefore away from the edges that resize it.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(i) + h->sectionSize(i) / 2, h->height() / 2));
        QApplication::processEvents();
    }
};

// ---------------------------------------------------------------------------
// The rules

TEST(GiornoLavorativo, TodayTomorrowAndTheWeekendSteps)
{
    // `x` is the wanted day. Today itself is moved on to tomorrow, while no date at all gives
    // today: the two are not the same request. A weekend day is moved on when its flag says to
    // ignore it; with both flags Saturday the 19th goes past Sunday to Monday the 21st.
    const struct {
        const char* nome;
        QDate x;
        bool ignora_sabato, ignora_domenica;
        QDate atteso;
    } casi[] = {
        {"today gives tomorrow", mercoledi, false, false, giovedi},
        {"none gives today", QDate(), false, false, mercoledi},
        {"a later day stays", venerdi, true, true, venerdi},
        {"Saturday kept, Sunday ignored", sabato, false, true, sabato},
        {"Saturday and Sunday ignored", sabato, true, true, lunedi},
        {"Sunday ignored", domenica, false, true, lunedi},
        {"Sunday kept", domenica, true, false, domenica},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(giorno_lavorativo_fase(k.x, mercoledi, k.ignora_sabato, k.ignora_domenica), k.atteso);
    }
}

TEST(TempoFase, KindShareAndUnit)
{
    // A globale phase adds setup, time and final setup whatever has been made: 10 + 100 + 20 =
    // 130. A singola phase counts the share still to make: 100 * (10 - 4) / 10 = 60. The third of
    // 100 seconds is 33.3 seconds or 0.56 minutes, which rounds to 1. A quantity of 0 and an order
    // made beyond its quantity both give 0, so there is neither a division by zero nor a negative
    // time.
    const struct {
        const char* nome;
        tempo_fase_dati fase;
        bool secondi;
        qint64 atteso;
    } casi[] = {
        {"globale takes the whole time", {"globale", "minuti", 10, 100, 20, 10, 4}, false, 130},
        {"singola takes the share still to make", {"singola", "minuti", 0, 100, 0, 10, 4}, false, 60},
        {"a seconds phase in minutes", {"globale", "secondi", 0, 120, 0, 1, 0}, false, 2},
        {"a seconds share rounded once", {"singola", "secondi", 0, 100, 0, 3, 2}, false, 1},
        {"a minutes phase in seconds", {"globale", "minuti", 0, 600, 0, 1, 0}, true, 36000},
        {"a seconds phase in seconds", {"singola", "secondi", 0, 90, 0, 2, 1}, true, 45},
        {"an order of nothing", {"singola", "minuti", 0, 100, 0, 0, 0}, false, 0},
        {"an order made beyond its quantity", {"singola", "minuti", 0, 100, 0, 10, 12}, false, 0},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(tempo_fase(k.fase, k.secondi), k.atteso);
    }
    // Hours a day turned into the unit of the run: 8 * 60 and 8 * 3600.
    EXPECT_EQ(capacita_giornaliera(8, false), 480);
    EXPECT_EQ(capacita_giornaliera(8, true), 28800);
}

// ---------------------------------------------------------------------------
// Spreading

TEST_F(DbPianificazione, PhasesSpreadByCapacity)
{
    const struct {
        const char* nome;
        std::function<void()> prepara;
        QStringList atteso;
    } casi[] = {
        {"1200 at 480 a day from Thursday",
         [this] {
             // 1200 = 480 + 480 + 240. The third part goes to Monday because the phase ignores
             // Saturday and Sunday.
             fase("F", 8);
             ordine(1, {fase_riga("F", 1200)});
         },
         {"F 2026-12-17 480/480", "F 2026-12-18 480/480", "F 2026-12-21 240/480"}},
        {"a day holding 300 of 480 takes 180 more",
         [this] {
             // The started phase keeps its stored 300 on Thursday, which leaves 480 - 300 = 180
             // there; the other 180 of the 360 go to Friday.
             fase("F", 8);
             ordine(1, {fase_riga("F", 300, {c("situazione", "iniziata")})});
             memorizzato(id_fase(1, "F"), giovedi, 300);
             ordine(2, {fase_riga("F", 360)});
         },
         {"F 2026-12-17 300/480", "F 2026-12-17 180/480", "F 2026-12-18 180/480"}},
        {"a time of 0 on a free phase",
         [this] {
             // A phase without time still gets a row, so it shows up in the plan with its day.
             fase("F", 8);
             ordine(1, {fase_riga("F", 0)});
         },
         {"F 2026-12-17 0/480"}},
        {"a time of 0 on the first day with room",
         [this] {
             // Thursday is full, so the empty phase goes to Friday, the first day with room left,
             // though it takes none of it.
             fase("F", 8);
             ordine(1, {fase_riga("F", 300, {c("situazione", "iniziata")})});
             memorizzato(id_fase(1, "F"), giovedi, 480);
             memorizzato(id_fase(1, "F"), venerdi, 300);
             ordine(2, {fase_riga("F", 0)});
         },
         {"F 2026-12-17 480/480", "F 2026-12-18 300/480", "F 2026-12-18 0/480"}},
        {"a time of 0 where every day is full books nothing",
         [this] {
             // The calendar ends on Friday and both remaining days are full. No day with room can
             // be found, so the second order gets no row at all.
             calendario(QDate(2026, 12, 1), venerdi);
             fase("F", 8);
             ordine(1, {fase_riga("F", 960, {c("situazione", "iniziata")})});
             memorizzato(id_fase(1, "F"), giovedi, 480);
             memorizzato(id_fase(1, "F"), venerdi, 480);
             ordine(2, {fase_riga("F", 0)});
         },
         {"F 2026-12-17 480/480", "F 2026-12-18 480/480"}},
        {"seconds: the capacity by 3600, a minutes phase by 60",
         [this] {
             // 600 minutes are 36000 seconds: a full day of 28800 and 7200 on the next.
             secondi();
             fase("F", 8, {c("specifica_tum", "minuti")});
             ordine(1, {fase_riga("F", 600)});
         },
         {"F 2026-12-17 28800/28800", "F 2026-12-18 7200/28800"}},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        svuota();
        k.prepara();
        // Comes after the rows and settings of the case are written and before the screen is
        // launched on them.
        riapri();
        TDATCONFAS* f = apri();
        ASSERT_NE(f, nullptr);
        conferma(f);
        EXPECT_EQ(piano(), k.atteso);
        chiudi();
        // One case shortens the calendar, so the full range is put back for the next.
        calendario(QDate(2026, 12, 1), QDate(2027, 3, 31));
    }
}

TEST_F(DbPianificazione, EachKindOfPhaseTakesItsTime)
{
    fase("G", 8);
    fase("S", 8, {}, QStringLiteral("singola"));
    fase("X", 8, {c("specifica_tum", "secondi")});
    fase("I", 8, {}, QStringLiteral("ignora"));
    ordine(1,
           {fase_riga("G", 100, {c("quantita_attrezzaggio", 10), c("quantita_fine_attrezzaggio", 5)}),
            fase_riga("S", 100), fase_riga("X", 120), fase_riga("I", 100)},
           {c("quantita", 10), c("quantita_evasa", 4)});
    TDATCONFAS* f = apri();
    conferma(f);
    EXPECT_EQ(piano(QStringLiteral("concat(fas_codice, ' ', round(quantita))")), (QStringList{"G 115", "S 60", "X 2"}));
}

// ---------------------------------------------------------------------------
// Priorities and start dates

TEST_F(DbPianificazione, PrioritiesAndStartsGoDownTheChains)
{
    // The two finished orders at the head of the chains. They differ in priority and start, so the
    // values read on a sub-order tell from which of them they came.
    ordine(1, {}, {c("priorita", "2"), c("data_inizio_lavorazione", lunedi)});
    ordine(3, {}, {c("priorita", "3"), c("data_inizio_lavorazione", QDate(2026, 12, 28))});
    // Without a start: the order it feeds, else the finished one.
    sotto_ordine(4, 3, 1, {});
    // Order 99 does not exist, so order 5 falls back on finished order 3 and reads 3 and 28
    // December. Order 4 has the same finished order but takes 2 and 21 December from order 1,
    // which it feeds.
    sotto_ordine(5, 3, 99, {});
    // With its own start: the earlier one, its own stored priority kept.
    sotto_ordine(6, 1, 1, {}, {c("data_inizio_lavorazione", venerdi), c("priorita_datconfas", 7)});
    // Its own 30 December is later than the 21st of order 1, so the 21st is taken; order 6 with
    // its 18th keeps its own. Both keep the stored priority 7 in place of the 2 from above.
    sotto_ordine(7, 1, 1, {}, {c("data_inizio_lavorazione", QDate(2026, 12, 30)), c("priorita_datconfas", 7)});
    // Without a priority or a start it gets 0 and today, the 16th. The move to tomorrow happens
    // later, when a phase is given its day.
    ordine(8, {});
    // Fulfilled orders and orders without phase progress stay as they are.
    ordine(9, {}, {c("situazione", "evaso"), c("priorita", "1")});
    ordine(10, {}, {c("avanzamento_fasi", "no"), c("priorita", "1")});
    TDATCONFAS* f = apri();
    conferma(f);
    // The coalesce makes a start that was not written visible as '-', as expected for orders 9 and
    // 10.
    const QString colonne = QStringLiteral("priorita_datconfas, coalesce(data_inizio_lavorazione_datconfas, '-')");
    EXPECT_EQ(ordine_letto(1, colonne), "2/2026-12-21");
    EXPECT_EQ(ordine_letto(3, colonne), "3/2026-12-28");
    EXPECT_EQ(ordine_letto(4, colonne), "2/2026-12-21");
    EXPECT_EQ(ordine_letto(5, colonne), "3/2026-12-28");
    EXPECT_EQ(ordine_letto(6, colonne), "7/2026-12-18");
    EXPECT_EQ(ordine_letto(7, colonne), "7/2026-12-21");
    EXPECT_EQ(ordine_letto(8, colonne), "0/2026-12-16");
    EXPECT_EQ(ordine_letto(9, colonne), "0/-");
    EXPECT_EQ(ordine_letto(10, colonne), "0/-");
}

TEST_F(DbPianificazione, HigherPriorityThenHigherNumberFirst)
{
    fase("F", 8);
    fase("G", 8);
    // Each order fills a day of its phase, so of two orders on the same phase one has to wait
    // until Friday. On F priority 5 beats 1.
    ordine(1, {fase_riga("F", 480)}, {c("priorita", "1")});
    ordine(2, {fase_riga("F", 480)}, {c("priorita", "5")});
    // Orders 3 and 4 have equal priority, and there the higher number goes first. G has a capacity
    // of its own, so this pair also starts on Thursday.
    ordine(3, {fase_riga("G", 480)});
    ordine(4, {fase_riga("G", 480)});
    TDATCONFAS* f = apri();
    conferma(f);
    EXPECT_EQ(piano_ordini(), (QStringList{"F 2 2026-12-17", "G 4 2026-12-17", "F 1 2026-12-18", "G 3 2026-12-18"}));
}

// ---------------------------------------------------------------------------
// Fixed days and chains

TEST_F(DbPianificazione, SubcontractedFixedDaysAreBookedWhole)
{
    // With a supplier on the phase row the fixed days count and the time of 10 does not: three
    // working days are booked at the full 480.
    fase("E", 8, {c("giorni_fissi", "3")});
    // A negative number of days books nothing; N appears nowhere in the expected plan.
    fase("N", 8, {c("giorni_fissi", "-1")});
    ordine(1, {fase_riga("E", 10, {c("frn_codice", "F01")})});
    ordine(2, {fase_riga("N", 10, {c("frn_codice", "F01")})});
    TDATCONFAS* f = apri();
    conferma(f);
    EXPECT_EQ(piano(), (QStringList{"E 2026-12-17 480/480", "E 2026-12-18 480/480", "E 2026-12-21 480/480"}));
    // The order's later phases start after the fixed days.
    EXPECT_EQ(ordine_letto(1, QStringLiteral("data_inizio_lavorazione_datconfas")), "2026-12-22");
}

TEST_F(DbPianificazione, AParentStartsNoEarlierThanItsSubOrdersLastDay)
{
    fase("P1", 8);
    fase("P2", 8);
    // Created before its sub-order and planned after it. P1 needs 960, Thursday and Friday, and P2
    // may begin on that same Friday because the rule asks for no earlier than the last day, not
    // for the day after.
    ordine(1, {fase_riga("P2", 100)});
    sotto_ordine(2, 1, 1, {fase_riga("P1", 960)});
    TDATCONFAS* f = apri();
    conferma(f);
    EXPECT_EQ(piano_ordini(), (QStringList{"P1 2 2026-12-17", "P1 2 2026-12-18", "P2 1 2026-12-18"}));
}

// ---------------------------------------------------------------------------
// Kinds of run

TEST_F(DbPianificazione, TheKindsOfRunOfferedByOrder)
{
    fase("F", 8);
    ordine(1, {fase_riga("F", 100)});
    ordine(2, {fase_riga("F", 100)});
    memorizzato(id_fase(2, "F"), giovedi, 100);
    ordine(3, {fase_riga("F", 100)}, {c("priorita", "1")});

    TDATCONFAS* f = apri();
    // Opened without an order the screen offers a run over all orders and the stored plan; there
    // is no selected order to offer.
    EXPECT_EQ(f->v_tipo_elaborazione->Items(),
              (QStringList{TDATCONFAS::elabora_tutti, TDATCONFAS::situazione_precedente}));
    EXPECT_EQ(f->v_tipo_elaborazione->ItemIndex(), 0);
    chiudi();

    // Order 1 has neither a stored plan nor a priority and may be run alone. Order 2 has a stored
    // plan and order 3 a priority: for both the run over all orders, index 1, is chosen and the
    // field is locked.
    const struct {
        int ordine;
        int scelto;
        bool modificabile;
    } casi[] = {{1, 0, true}, {2, 1, false}, {3, 1, false}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.ordine);
        f = apri_ordine(k.ordine);
        EXPECT_EQ(f->v_tipo_elaborazione->Items(),
                  (QStringList{TDATCONFAS::elabora_selezionato, TDATCONFAS::elabora_tutti}));
        EXPECT_EQ(f->v_tipo_elaborazione->ItemIndex(), k.scelto);
        EXPECT_EQ(!f->v_tipo_elaborazione->ReadOnly(), k.modificabile);
        chiudi();
    }
}

TEST_F(DbPianificazione, ThePreviousRunShowsTheStoredPlan)
{
    fase("F", 8);
    // Both phases carry code F, so id_fase could not tell them apart and the ids are read by
    // sequenza.
    ordine(1, {fase_riga("F", 300), fase_riga("F", 100, {c("sequenza", "20"), c("situazione", "completata")})});
    const int inserita = valore_ditta(QStringLiteral("select id from opc where sequenza = '10'")).toInt();
    const int completata = valore_ditta(QStringLiteral("select id from opc where sequenza = '20'")).toInt();
    memorizzato(inserita, venerdi, 200);
    memorizzato(inserita, lunedi, 100);
    // The completed phase has a stored day too, and it is missing from the plan expected below.
    memorizzato(completata, giovedi, 100);
    TDATCONFAS* f = apri();
    conferma(f, TDATCONFAS::situazione_precedente);
    EXPECT_EQ(piano(), (QStringList{"F 2026-12-18 200/480", "F 2026-12-21 100/480"}));
    // This kind of run displays what is stored already, so there is nothing to write and nothing
    // to compare with.
    EXPECT_FALSE(f->v_aggiorna->isEnabled());
    EXPECT_FALSE(f->v_precedente->isEnabled());
    // Nothing of the orders was touched.
    EXPECT_EQ(ordine_letto(1, QStringLiteral("coalesce(data_inizio_lavorazione_datconfas, '-')")), "-");
}

TEST_F(DbPianificazione, OnlyTheSelectedOrderIsPlannedBesideTheStoredPlans)
{
    fase("F", 8);
    ordine(1, {fase_riga("F", 480)});
    // The first phase of order 2 is stored on Thursday, the second has no stored plan. The run for
    // order 1 shows the stored one, does not plan the other, and finds Thursday full, which sends
    // order 1 to Friday.
    ordine(2, {fase_riga("F", 480), fase_riga("F", 480, {c("sequenza", "20")})});
    memorizzato(valore_ditta(QStringLiteral("select id from opc where progressivo = 2 and sequenza = '10'")).toInt(),
                giovedi, 480);
    TDATCONFAS* f = apri_ordine(1);
    ASSERT_EQ(f->v_tipo_elaborazione->Text(), TDATCONFAS::elabora_selezionato);
    conferma(f);
    EXPECT_EQ(piano_ordini(), (QStringList{"F 2 2026-12-17", "F 1 2026-12-18"}));
    EXPECT_TRUE(f->v_aggiorna->isEnabled());
    EXPECT_FALSE(f->v_precedente->isEnabled());
    // The detail grid stands on the screen's order.
    EXPECT_EQ(f->query_sor->FieldByName(QStringLiteral("progressivo"))->AsInteger(), 1);
}

TEST_F(DbPianificazione, AllOrdersEndCompletedPhasesTodayAndStartedOnesPushTheirOrder)
{
    fase("F", 8);
    fase("G", 8);
    // The first phase is completed with an end on Sunday the 20th, after today, and is brought
    // back to the 16th at midnight. The second ended on the 10th and keeps its date and time.
    ordine(1,
           {fase_riga("F", 100, {c("situazione", "completata"), c("data_ora_fine", QDateTime(domenica, {10, 0}))}),
            fase_riga("F", 100,
                      {c("sequenza", "20"), c("situazione", "completata"),
                       c("data_ora_fine", QDateTime(QDate(2026, 12, 10), {10, 0}))})});
    // The started phase G keeps its stored Thursday. Its end on the 22nd moves the start of what
    // follows in the order, so F goes to the 22nd although its earlier days are free.
    ordine(3,
           {fase_riga("G", 200, {c("situazione", "iniziata"), c("data_ora_fine", QDateTime(QDate(2026, 12, 22), {}))}),
            fase_riga("F", 100, {c("sequenza", "20")})});
    memorizzato(id_fase(3, "G"), giovedi, 200);
    TDATCONFAS* f = apri();
    conferma(f, TDATCONFAS::elabora_tutti);
    EXPECT_EQ(valore_ditta(QStringLiteral("select group_concat(data_ora_fine order by sequenza) from opc where "
                                          "progressivo = 1")),
              "2026-12-16 00:00:00,2026-12-10 10:00:00");
    EXPECT_EQ(piano_ordini(), (QStringList{"G 3 2026-12-17", "F 3 2026-12-22"}));
    EXPECT_TRUE(f->v_aggiorna->isEnabled());
    EXPECT_TRUE(f->v_precedente->isEnabled());
}

// ---------------------------------------------------------------------------
// Grids

TEST_F(DbPianificazione, TitleClicksSortTheDetail)
{
    // The descriptions sort the other way round from the codes, so sorting by one cannot be
    // mistaken for sorting by the other.
    fase("F1", 8, {c("descrizione", "taglio")});
    fase("F2", 8, {c("descrizione", "assemblaggio")});
    ordine(1, {fase_riga("F1", 480), fase_riga("F2", 480)});
    ordine(2, {fase_riga("F1", 480)});
    TDATCONFAS* f = apri();
    conferma(f);
    const QStringList campi{"progressivo", "sequenza", "fas_codice", "data"};
    // Two rows share sequence 10, and among them the earlier day comes first: the 17th of order 2
    // before the 18th of order 1.
    clic_titolo(f->v_griglia, QStringLiteral("sequenza_fase"));
    EXPECT_EQ(righe(f->query_sor, campi),
              (QStringList{"2 10 F1 17/12/2026", "1 10 F1 18/12/2026", "1 20 F2 18/12/2026"}));
    EXPECT_EQ(f->v_griglia->Columns()->Items(1)->Title()->Color(), QColor(0, 255, 0));
    EXPECT_EQ(f->v_griglia->Columns()->Items(0)->Title()->Color(), QColor(0, 255, 255));
    // 'assemblaggio' comes before 'taglio'. Between the two 'taglio' rows order 1 stands first
    // here despite its later day, so the tie is not settled by date as it was above.
    clic_titolo(f->v_griglia, QStringLiteral("fas_descrizione"));
    EXPECT_EQ(righe(f->query_sor, campi),
              (QStringList{"1 20 F2 18/12/2026", "1 10 F1 18/12/2026", "2 10 F1 17/12/2026"}));
}

TEST_F(DbPianificazione, TheSummaryListsEveryDayWithItsName)
{
    fase("F", 8);
    ordine(1, {fase_riga("F", 1200)});
    TDATCONFAS* f = apri();
    conferma(f);
    ASSERT_TRUE(f->tab_griglia_02->TabVisible());
    f->tab_griglie->set_ActivePage(f->tab_griglia_02);
    // Lets the page change take effect before the button and the summary are read.
    QApplication::processEvents();
    EXPECT_FALSE(f->v_griglia_devexpress->isEnabled());
    // The summary runs over calendar days and not over plan rows: Saturday and Sunday appear with
    // nulls after the day name. The availability is capacity less planned time, 480 - 240 = 240 on
    // Monday.
    EXPECT_EQ(
        righe(f->query_sor_fasi, {"data", "giorno", "fas_codice", "quantita_lavoro", "quantita", "disponibilita"}),
        (QStringList{QString::fromUtf8("17/12/2026 giovedì F 480 480 0"),
                     QString::fromUtf8("18/12/2026 venerdì F 480 480 0"), QStringLiteral("19/12/2026 sabato - - - -"),
                     QStringLiteral("20/12/2026 domenica - - - -"),
                     QString::fromUtf8("21/12/2026 lunedì F 480 240 240")}));
    // Rows 2 and 3 are the Saturday and the Sunday of the list just checked; a working day has no
    // colour.
    EXPECT_EQ(sfondo(f->v_griglia_fasi, 2, QStringLiteral("giorno")), QColor(0, 255, 255));
    EXPECT_EQ(sfondo(f->v_griglia_fasi, 3, QStringLiteral("giorno")), QColor(0, 255, 0));
    EXPECT_FALSE(sfondo(f->v_griglia_fasi, 0, QStringLiteral("giorno")).isValid());
    f->tab_griglie->set_ActivePage(f->tab_griglia_01);
    QApplication::processEvents();
    EXPECT_TRUE(f->v_griglia_devexpress->isEnabled());
}

TEST_F(DbPianificazione, TheScreensOrderAndStartedPhasesAreColoured)
{
    fase("F", 8);
    fase("G", 8);
    // The priority of order 1 is what makes the screen choose the run over all orders, as the
    // check after opening confirms. It also puts the order before order 2.
    ordine(1, {fase_riga("G", 100, {c("situazione", "iniziata")}), fase_riga("F", 100, {c("sequenza", "20")})},
           {c("priorita", "1")});
    memorizzato(id_fase(1, "G"), giovedi, 100);
    ordine(2, {fase_riga("F", 100)});
    TDATCONFAS* f = apri_ordine(1);
    ASSERT_EQ(f->v_tipo_elaborazione->Text(), TDATCONFAS::elabora_tutti);
    conferma(f);
    const QStringList r = righe(f->query_sor, {"progressivo", "fas_codice", "iniziata"});
    // The colour checks go by row number, so the test stops here if the rows are not the expected
    // ones.
    ASSERT_EQ(r, (QStringList{"1 G si", "1 F no", "2 F no"}));
    const QColor giallo(255, 255, 0), lime(0, 255, 0);
    // Yellow marks the order the screen was opened for, on both its phases. Green marks a started
    // phase, in its own column.
    EXPECT_EQ(sfondo(f->v_griglia, 0, QStringLiteral("progressivo")), giallo);
    EXPECT_EQ(sfondo(f->v_griglia, 1, QStringLiteral("progressivo")), giallo);
    EXPECT_FALSE(sfondo(f->v_griglia, 2, QStringLiteral("progressivo")).isValid());
    EXPECT_EQ(sfondo(f->v_griglia, 0, QStringLiteral("iniziata")), lime);
    EXPECT_FALSE(sfondo(f->v_griglia, 1, QStringLiteral("iniziata")).isValid());
}

TEST_F(DbPianificazione, TheComparisonMarksTheDaysThatChanged)
{
    fase("F", 8);
    ordine(1, {fase_riga("F", 600)});
    const int id = id_fase(1, "F");
    // The stored plan has 480 on Thursday and 120 on Monday, while the new run puts the 120 on
    // Friday.
    memorizzato(id, giovedi, 480);
    memorizzato(id, lunedi, 120);
    TDATCONFAS* f = apri();
    conferma(f);
    f->v_precedente->click();
    QApplication::processEvents();
    // The comparison lists the days of both plans with 0 for the missing side. In the column of
    // the previous quantity it is Monday that gets coloured, where 120 stored stand against
    // nothing planned.
    EXPECT_EQ(righe(f->query_sor, {"data", "quantita", "quantita_precedente"}),
              (QStringList{"17/12/2026 480 480", "18/12/2026 120 0", "21/12/2026 0 120"}));
    const QColor fucsia(255, 0, 255);
    EXPECT_FALSE(sfondo(f->v_griglia, 0, QStringLiteral("quantita_precedente")).isValid());
    EXPECT_FALSE(sfondo(f->v_griglia, 1, QStringLiteral("quantita_precedente")).isValid());
    EXPECT_EQ(sfondo(f->v_griglia, 2, QStringLiteral("quantita_precedente")), fucsia);
}

// ---------------------------------------------------------------------------
// Writing the plan

TEST_F(DbPianificazione, UpdatingStoresThePlanThePhaseDatesAndDeliveries)
{
    fase("F", 8);
    fase("G", 8);
    // Its 1200 end on Monday the 21st, after the delivery of the 18th, and that raises the
    // question.
    ordine(7, {fase_riga("F", 1200)}, {c("data_consegna", venerdi)});
    ordine(8, {fase_riga("G", 480)}, {c("data_consegna", QDate(2027, 1, 31))});
    // A leftover of an older plan on a day the new one does not use. It has to be gone after the
    // update, which shows that the rows are replaced and not added to.
    memorizzato(id_fase(7, "F"), QDate(2027, 1, 5), 999);
    const QString domanda = QString::fromUtf8(
        "la data di fine lavorazione [21/12/2026]  è superiore alla data di consegna prevista per l'ordine "
        "[18/12/2026]\r\n\r\nordine: 7 P del 01/12/2026\r\narticolo: A tavolo rovere\r\n\r\nconferma per aggiornare "
        "la data di consegna");
    // No has to come first: it leaves the delivery at the 18th, so the same question is raised in
    // the second round. After a yes the delivery would be the 21st and there would be nothing to
    // ask.
    for (const int risposta : {vcl::mrNo, vcl::mrYes}) {
        SCOPED_TRACE(risposta);
        TDATCONFAS* f = apri();
        conferma(f);
        driver->answer_message(risposta, domanda);
        f->v_aggiorna->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The screen closes itself after writing, whichever answer was given.
        EXPECT_EQ(aperta, nullptr);
        EXPECT_EQ(valore_ditta(QStringLiteral("select group_concat(concat(data, ' ', round(secondi)) order by data) "
                                              "from opcdatfas where id_opc = :i"),
                               {id_fase(7, "F")}),
                  "2026-12-17 480,2026-12-18 480,2026-12-21 240");
        // The phase's own delivery date becomes the 21st in both rounds; the answer concerns the
        // date on the order head.
        EXPECT_EQ(valore_ditta(QStringLiteral("select concat_ws('/', data_ora_inizio, data_ora_fine, data_consegna) "
                                              "from opc where id = :i"),
                               {id_fase(7, "F")}),
                  "2026-12-17 00:00:00/2026-12-21 00:00:00/2026-12-21");
        EXPECT_EQ(ordine_letto(7, QStringLiteral("data_consegna")),
                  risposta == vcl::mrNo ? "2026-12-18" : "2026-12-21");
        // An earlier end is set without asking.
        EXPECT_EQ(ordine_letto(8, QStringLiteral("data_consegna")), "2026-12-17");
    }
}

TEST_F(DbPianificazione, UpdatingForTheSelectedOrderStoresOnlyItsPhases)
{
    fase("F", 8);
    ordine(1, {fase_riga("F", 480)});
    ordine(2, {fase_riga("F", 480)});
    const int altra = id_fase(2, "F");
    memorizzato(altra, giovedi, 480);
    // Order 2 holds Thursday with its stored 480, so order 1 is planned for Friday.
    TDATCONFAS* f = apri_ordine(1);
    conferma(f);
    f->v_aggiorna->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(aperta, nullptr);
    // `id_opc = :i` reads as 1 for the row of order 2 and 0 for the other, which shows that the
    // stored row is still there beside the new one.
    EXPECT_EQ(valore_ditta(QStringLiteral("select group_concat(concat(id_opc = :i, ' ', data, ' ', round(secondi)) "
                                          "order by data) from opcdatfas"),
                           {altra}),
              "1 2026-12-17 480,0 2026-12-18 480");
    // Order 2 is in the plan on display but outside the run, so its phase gets no start date.
    EXPECT_EQ(valore_ditta(QStringLiteral("select coalesce(data_ora_inizio, '-') from opc where id = :i"), {altra}),
              "-");
}

TEST_F(DbPianificazione, AnUpdateThatFailsStoresNothing)
{
    fase("F", 8);
    ordine(1, {fase_riga("F", 960)});
    const int id = id_fase(1, "F");
    memorizzato(id, QDate(2027, 1, 5), 960);
    // Makes the update of the phase dates fail inside the database, so the statements before it
    // have to be undone.
    admin().exec(QStringLiteral("create trigger `%1`.opc_bloccata before update on `%1`.opc for each row "
                                "signal sqlstate '45000' set message_text = 'fase bloccata'")
                     .arg(names().ditta));
    // Drops the trigger however the test ends, also when an ASSERT returns early.
    const auto via = qScopeGuard(
        [this] { admin().exec(QStringLiteral("drop trigger if exists `%1`.opc_bloccata").arg(names().ditta)); });
    TDATCONFAS* f = apri();
    conferma(f);
    driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata correttamente"));
    f->v_aggiorna->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The screen closes after a failed update as well.
    EXPECT_EQ(aperta, nullptr);
    // The old row is still there: its removal and the writing of the new rows belong to the same
    // transaction as the phase dates.
    EXPECT_EQ(valore_ditta(QStringLiteral("select group_concat(concat(data, ' ', round(secondi))) from opcdatfas "
                                          "where id_opc = :i"),
                           {id}),
              "2027-01-05 960");
}

// ---------------------------------------------------------------------------
// Faults

TEST_F(DbPianificazione, APhaseWithoutCapacityIsReportedAndTheRestPlanned)
{
    // Capacities of 0 and below 0 are treated alike. Spreading by such a capacity would not reduce
    // the time left, so these phases are reported and passed over.
    fase("Z", 0);
    fase("Y", -2);
    fase("F", 8);
    ordine(
        1,
        {fase_riga("Z", 100), fase_riga("F", 100, {c("sequenza", "20")}), fase_riga("Y", 100, {c("sequenza", "30")})});
    TDATCONFAS* f = apri();
    // The codes come in phase order, Z before Y, in one message for the run.
    driver->answer_message(vcl::mrOk, QString::fromUtf8("fasi senza capacità giornaliera non pianificate: Z, Y"));
    conferma(f);
    // F stands between the two phases without capacity and still gets the first working day.
    EXPECT_EQ(piano(), QStringList{"F 2026-12-17 100/480"});
    EXPECT_EQ(righe(f->query_sor, {"fas_codice"}), QStringList{"F"});
}

TEST_F(DbPianificazione, TheChainRunsUnderStrictGrouping)
{
    // In this mode MySQL refuses a query that selects a column neither grouped nor aggregated. It
    // is set on the session of the screen's connection, so it has to come before apri and there
    // must be no reopening in between.
    m->arcdit->ExecSQL(QStringLiteral("set session sql_mode = concat(@@session.sql_mode, ',ONLY_FULL_GROUP_BY')"));
    fase("P1", 8, {c("giorni_fissi", "1")});
    fase("P2", 8);
    ordine(1, {fase_riga("P2", 100)});
    sotto_ordine(2, 1, 1, {fase_riga("P1", 480, {c("frn_codice", "F01")})});
    TDATCONFAS* f = apri();
    conferma(f);
    // After a fixed day the chain goes on the day after it.
    EXPECT_EQ(piano_ordini(), (QStringList{"P1 2 2026-12-17", "P2 1 2026-12-18"}));
    // Showing the summary makes it run its own query under the strict mode too; the two rows are
    // Thursday and Friday.
    f->tab_griglie->set_ActivePage(f->tab_griglia_02);
    QApplication::processEvents();
    EXPECT_EQ(f->query_sor_fasi->RecordCount(), 2);
}

TEST_F(DbPianificazione, AConfirmThatFailsLeavesEveryOrderAsItWas)
{
    fase("F", 8);
    ordine(1, {fase_riga("F", 480)}, {c("priorita", "2")});
    ordine(2, {fase_riga("F", 480)});
    // The trigger stops order 2 alone, so order 1 can be updated on its way to the failure. That
    // order 1 reads '0/-' afterwards shows a rollback and not merely a run that did not start.
    admin().exec(QStringLiteral("create trigger `%1`.opt_bloccato before update on `%1`.opt for each row begin "
                                "if new.progressivo = 2 then signal sqlstate '45000' set message_text = 'ordine "
                                "bloccato'; end if; end")
                     .arg(names().ditta));
    const auto via = qScopeGuard(
        [this] { admin().exec(QStringLiteral("drop trigger if exists `%1`.opt_bloccato").arg(names().ditta)); });
    TDATCONFAS* f = apri();
    driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata correttamente"));
    conferma(f);
    EXPECT_EQ(ordine_letto(1, QStringLiteral("priorita_datconfas, coalesce(data_inizio_lavorazione_datconfas, '-')")),
              "0/-");
    // The user's plan stays empty too, so no half-made plan is left to be shown or written.
    EXPECT_EQ(piano(), QStringList());
}

// ---------------------------------------------------------------------------
// The order and the grid viewer

TEST_F(DbPianificazione, ARowOpensItsOrderModally)
{
    fase("F", 8);
    ordine(5, {fase_riga("F", 100)});
    TDATCONFAS* f = apri();
    conferma(f);
    QVariant aperto;
    // Runs while the form is open and answers for the user: it notes the order number handed over
    // and closes with mrOk.
    const auto registra = [&](QWidget* w) {
        aperto = dynamic_cast<prova_datconfas::TORDINEPROVA*>(w)->codice;
        return int(vcl::mrOk);
    };
    driver->handle_form(QStringLiteral("ORDINEPROVA"), registra);
    f->v_griglia->setFocus();
    // A double click has to land on a cell, so its rectangle is taken from the first row and the
    // click sent to the viewport, whose coordinates visualRect uses.
    const QRect cella = f->v_griglia->visualRect(f->v_griglia->model()->index(0, 0));
    QTest::mouseDClick(f->v_griglia->viewport(), Qt::LeftButton, {}, cella.center());
    EXPECT_EQ(aperto.toInt(), 5);

    // Cleared so that the second check cannot pass on the number left by the double click.
    aperto.clear();
    // Announced again for the second opening, this time with Return on the grid.
    driver->handle_form(QStringLiteral("ORDINEPROVA"), registra);
    QTest::keyClick(f->v_griglia, Qt::Key_Return);
    EXPECT_EQ(aperto.toInt(), 5);
}

TEST_F(DbPianificazione, TheGridViewerGetsTheDetailQuery)
{
    fase("F", 8);
    ordine(1, {fase_riga("F", 100)});
    TDATCONFAS* f = apri();
    conferma(f);
    // Kept to compare identities: the viewer must get this very query and not a copy, and the
    // screen must still have it afterwards.
    TMyQuery_vx* dettaglio = f->query_sor;
    bool vista = false;
    driver->handle_form(QStringLiteral("VISESEGUI"), [&](QWidget* w) {
        auto* v = dynamic_cast<TVISESEGUI*>(w);
        EXPECT_EQ(v->query, dettaglio);
        EXPECT_EQ(v->cod_programma, QStringLiteral("DATCONFAS"));
        EXPECT_EQ(v->programma_base, QStringLiteral("DATCONFAS"));
        EXPECT_EQ(v->descrizione_programma, QStringLiteral("VISESEGUI ") + f->Caption());
        EXPECT_TRUE(v->lista_campi.isEmpty());
        // Leaves the query closed, as a viewer might. The checks after the click then show that
        // the screen opens it again with its row.
        v->query->Close();
        vista = true;
        return int(vcl::mrOk);
    });
    f->v_griglia_devexpress->click();
    // The expectations inside the handler count for nothing if the viewer does not open; this one
    // notices that.
    EXPECT_TRUE(vista);
    EXPECT_EQ(f->query_sor, dettaglio);
    EXPECT_TRUE(f->query_sor->Active());
    EXPECT_EQ(f->query_sor->RecordCount(), 1);
}

} // namespace

#include "QVDATCONFAS_test.moc"
