// The shop-floor progress of an order's phases, driven as the floor drives
// it on the company of the phases tests: an order of 10 TAVOLO with three
// phases, buttons clicked, quantities typed, the panel left with Ctrl+Enter
// or Esc, the questions answered; what the phase rows and the progress
// records hold afterwards.
#include "QVEVAFAS.h"

#include <QApplication>
#include <QBrush>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVGESDIPMAC.h"
#include "QVGESDIPTEMP.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "fasi_ordine_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

using vx_test::Campi;

// Drives the phase progress form through real clicks and keystrokes against a company database,
// then compares rows read back as text joined with a bar. A typical test inserts an order, opens
// the form on it, picks a phase row, clicks a button, types quantities and commits. Answers to
// dialogs are queued on the driver before the action that opens them, since the dialogs run inside
// that action. The fixture holds the clock and the helpers that the tests share, and the derived
// fixtures add case tables or an order prepared for the unloading of stock.
QPair<QString, QVariant> cv(const char* colonna, const QVariant& valore) { return {QLatin1String(colonna), valore}; }

// F30 "Verniciatura" beside the fixture's F10 and F20; the order type AVF
// with phase progress; employees D1 and D2.
class DbEvafas : public prova_phases::DbFasiOrdine {
protected:
    // The base set-up has to run first, because the lines after it already use the company tables,
    // p and m.
    void SetUp() override
    {
        DbFasiOrdine::SetUp();
        inizializza_QVEVAFAS();
        programma(QStringLiteral("EVAFAS"), QStringLiteral("evasione fasi"));
        programma(QStringLiteral("GESDIPMAC"), QStringLiteral("dipendente e macchina"));
        programma(QStringLiteral("GESDIPTEMP"), QStringLiteral("tempi di lavorazione"));
        p->fase(QStringLiteral("F30"), QStringLiteral("singola"), QStringLiteral("M1"),
                {cv("descrizione", "Verniciatura")});
        esegui_ditta(QStringLiteral("insert into dip (codice, descrizione) values ('D1', 'Rossi'), ('D2', 'Bianchi')"));
        adesso = QDateTime(QDate(2024, 3, 10), QTime(9, 0));
        // The form takes its current time from this function. The lambda reads the member at each
        // call, so a test moves time forward just by changing adesso, and time stamps can be
        // compared to the second.
        m->data_ora_corrente = [this] { return adesso; };
    }

    // The order of 10 with phases F10, F20, F30 (each `fasi[i]` added to
    // its row) and phase progress on.
    int ordine_avf(const QList<Campi>& fasi = {}, const Campi& testata = {}, double quantita = 10)
    {
        QList<Campi> righe;
        const char* codici[] = {"F10", "F20", "F30"};
        for (int i = 0; i < 3; ++i) {
            // A quantity of 20 on an order of 10 means a plan of 2 for each piece. The 20 does not
            // follow `quantita`, so a test with another order size that depends on the plan has to
            // pass the phase quantity too, as the overrun tests do.
            Campi r{cv("fas_codice", QLatin1String(codici[i])), cv("quantita", 20)};
            // The list may be shorter than three: the phases left over keep their defaults.
            // Entries after the third are ignored.
            if (i < fasi.size())
                for (const auto& c : fasi[i]) {
                    // The default is taken out before the new value is added, so a column appears
                    // just once in the insert. With quantita 0 in fasi[0], the first row loses its
                    // 20 and carries only the 0.
                    r.removeIf([&](const auto& x) { return x.first == c.first; });
                    r << c;
                }
            righe << r;
        }
        Campi t = testata;
        // Header defaults are added only where the caller gave no value for the column. A test
        // passing top_codice AVS keeps AVS and still gets avanzamento_fasi set to si.
        for (const auto& c : {cv("top_codice", "AVF"), cv("avanzamento_fasi", "si")})
            if (std::none_of(t.begin(), t.end(), [&](const auto& x) { return x.first == c.first; }))
                t << c;
        return ordine(righe, t, QStringLiteral("TAVOLO"), quantita);
    }

    // Opens the form in one of its three ways: with both arguments zero as a terminal where a
    // phase id is typed, with an order number on all phases of that order, or with a phase id on
    // that phase and its order. The two fields are set before run_creation because the form picks
    // its way of working while it is being created.
    TEVAFAS* apri(int progressivo = 0, int fase = 0)
    {
        auto* f = new TEVAFAS(nullptr);
        f->progressivo = progressivo;
        f->id_opc = fase;
        f->run_creation();
        mostra(f);
        QApplication::processEvents();
        return f;
    }
    // Moves the form to the phase with this sequence. Events are processed after the Locate so
    // that the buttons have followed the new row before the test looks at them. A failed assertion
    // here leaves only this helper, not the calling test, so later failures in the same test may
    // be mere consequences.
    void su(TEVAFAS* f, const QString& sequenza)
    {
        fuoco(f->v_griglia);
        ASSERT_TRUE(f->query->Locate(QStringLiteral("sequenza"), sequenza));
        QApplication::processEvents();
    }
    static void clic(vcl::TRzBitBtn* b)
    {
        // A disabled button swallows a mouse click without a sign. Checking first makes the
        // failure name the button instead of showing up later as a wrong quantity or an unused
        // answer.
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Ctrl+Enter in the quantity panel: the commit.
    static void registra(TEVAFAS* f)
    {
        // The key goes to whichever widget has the focus, so the same helper commits from the
        // started, produced or scrapped field. The focus must still be in the quantity panel when
        // this is called.
        tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        Q_UNUSED(f);
    }
    // The time dialog confirmed, its run time set when given.
    void tempi(double consuntivo = -1)
    {
        // Only registers the handler; the dialog opens later, during the commit or the Esc. That
        // is why the lambda copies consuntivo: this function has returned by the time it runs.
        driver->handle_form(QStringLiteral("GESDIPTEMP"), [consuntivo](QWidget* w) {
            auto* d = static_cast<TGESDIPTEMP*>(w);
            // The default of -1 leaves the time that the dialog proposes, while 0 is a real value
            // and overwrites it with zero.
            if (consuntivo >= 0)
                d->v_consuntivo->set_Value(consuntivo);
            d->conferma = true;
            return int(vcl::mrOk);
        });
    }
    // Reads columns of one phase row, found by order number and sequence, as a single string such
    // as "iniziata|6". If no row matches, value(0) gives an empty string, so the comparison in the
    // test fails and nothing is read out of range.
    QString fase(int progressivo, const QString& sequenza, const char* colonne)
    {
        return righe(QStringLiteral("select ") + QLatin1String(colonne) +
                         QStringLiteral(" from opc where progressivo = :p and sequenza = :s"),
                     {progressivo, sequenza})
            .value(0);
    }
    // Gives one string for each progress record of the phase. Ordering by id keeps the list
    // stable, so tests can compare a whole sequence of operations in one go, and an extra record
    // fails the comparison as much as a missing one.
    QStringList movimenti(int id, const char* colonne = "tipo_operazione")
    {
        return righe(QStringLiteral("select ") + QLatin1String(colonne) +
                         QStringLiteral(" from movfas where id_opc = :id order by id"),
                     {id});
    }

    // The moment the form believes it is. Tests that measure a duration advance it between two
    // clicks.
    QDateTime adesso;
};

// ---------------------------------------------------------------------------
// Ways of working

TEST_F(DbEvafas, ATerminalStartsEmptyWithTheRecordingButtons)
{
    // The order exists but is not passed to the form, so the empty query below shows that a
    // terminal does not list phases by itself.
    ordine_avf();
    TEVAFAS* f = apri();
    EXPECT_TRUE(f->query->IsEmpty());
    for (vcl::TRzBitBtn* b : f->pannello_bottoni->findChildren<vcl::TRzBitBtn*>())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // isVisibleTo asks whether the button would show whenever the form does, so the check is about
    // the form's own choice and not about the state of the window.
    EXPECT_TRUE(f->v_inizio->isVisibleTo(f));
    EXPECT_TRUE(f->v_fine->isVisibleTo(f));
    EXPECT_TRUE(f->pannello_fase->isEnabled());
}

// No row is chosen by the test: the form itself must stand on the first phase, 10, and already
// have the start button enabled for it.
TEST_F(DbEvafas, OneOrderDisablesThePhaseIdAndHidesTheRecordings)
{
    const int o = ordine_avf();
    TEVAFAS* f = apri(o);
    EXPECT_EQ(f->query->RecordCount(), 3);
    EXPECT_FALSE(f->pannello_fase->isEnabled());
    EXPECT_FALSE(f->v_inizio->isVisibleTo(f));
    EXPECT_FALSE(f->v_fine->isVisibleTo(f));
    EXPECT_EQ(f->query->FieldByName(QStringLiteral("sequenza"))->AsString(), QStringLiteral("10"));
    EXPECT_TRUE(f->v_inizia->isEnabled());
}

// An opener's phase id loads its order as if typed; the fulfilment makes
// the screen by its registered name through the contract.
TEST_F(DbEvafas, OnePhaseByIdLoadsItsOrder)
{
    const int o = ordine_avf();
    const int id = id_fase(o, QStringLiteral("20"));
    // Only the phase id is given. The order number stays 0 until the form finds it from the phase,
    // which the next check confirms.
    TEVAFAS* f = apri(0, id);
    EXPECT_EQ(f->progressivo, o);
    EXPECT_EQ(f->query->FieldByName(QStringLiteral("id"))->AsInteger(), id);
    EXPECT_FALSE(f->pannello_fase->isEnabled());
    EXPECT_FALSE(f->v_inizio->isVisibleTo(f));
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);

    auto contratto = crea_avanzamento_fasi(nullptr);
    ASSERT_NE(avanzamento_fasi(contratto.get()), nullptr);
    EXPECT_NE(qobject_cast<TEVAFAS*>(contratto.get()), nullptr);
}

// Two ids are refused before a good one is typed. After each refusal the focus must remain in the
// id field, so the operator can correct the number without clicking back into it.
TEST_F(DbEvafas, ATypedIdIsCheckedAndOnlyItsRowGetsButtons)
{
    const int o = ordine_avf();
    // Built with ordine and not with ordine_avf, which would add avanzamento_fasi to the header.
    // The phase therefore exists but its order is refused.
    const int senza = ordine({{cv("fas_codice", "F10")}}, {cv("top_codice", "STD")});
    TEVAFAS* f = apri();

    driver->answer_message(vcl::mrOk, QStringLiteral("fase non trovata"));
    digita(f->v_id_fase, QStringLiteral("999"));
    EXPECT_EQ(QApplication::focusWidget(), f->v_id_fase);

    driver->answer_message(vcl::mrOk, QStringLiteral("ordine non gestito con avanzamento fasi"));
    digita(f->v_id_fase, QString::number(id_fase(senza, QStringLiteral("10"))));
    EXPECT_EQ(QApplication::focusWidget(), f->v_id_fase);

    digita(f->v_id_fase, QString::number(id_fase(o, QStringLiteral("20"))));
    EXPECT_EQ(f->progressivo, o);
    EXPECT_EQ(f->query->FieldByName(QStringLiteral("sequenza"))->AsString(), QStringLiteral("20"));
    EXPECT_TRUE(f->tool_note->isEnabled());
    // All phases of the order are in the grid, but the typed one is 20. Standing on 10 must switch
    // off the whole button panel and the notes, while tool_forzatura stays available.
    ASSERT_TRUE(f->query->Locate(QStringLiteral("sequenza"), QStringLiteral("10")));
    QApplication::processEvents();
    for (vcl::TRzBitBtn* b : f->pannello_bottoni->findChildren<vcl::TRzBitBtn*>())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f->tool_note->isEnabled());
    EXPECT_TRUE(f->tool_forzatura->isEnabled());
}

// The launcher's EVAFAS as a terminal: a typed phase started, then
// completed, with one progress record each.
TEST_F(DbEvafas, TheLauncherOpensATerminalThatStartsAndCompletesAPhase)
{
    const int o = ordine_avf();
    const int id = id_fase(o, QStringLiteral("10"));
    ASSERT_TRUE(m->esegui_programma(QStringLiteral("EVAFAS"), QVariant(), false));
    auto* f = lanciata<TEVAFAS>();
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    digita(f->v_id_fase, QString::number(id));
    clic(f->v_inizia);
    registra(f);
    // After a commit a terminal goes back to the id field, ready for the next phase.
    EXPECT_EQ(QApplication::focusWidget(), f->v_id_fase);
    EXPECT_EQ(fase(o, QStringLiteral("10"), "situazione, quantita_iniziata"), QStringLiteral("iniziata|10"));

    // The id just worked on is still in the field, so Return alone is enough to take it up again
    // and reach the grid.
    tasto(f->v_id_fase, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
    clic(f->v_completata);
    // The proposal is what is still in work: 10 started, less 0 produced and 0 scrapped.
    EXPECT_EQ(f->v_prodotta->Value(), 10);
    tempi(20);
    registra(f);
    EXPECT_EQ(fase(o, QStringLiteral("10"), "situazione, quantita_prodotti, quantita_consuntivo"),
              QStringLiteral("completata|10|20"));
    // A record holds the quantities of its own operation and not the running totals: the start
    // carries 10 and 0, the completion 0 and 10.
    EXPECT_EQ(movimenti(id, "tipo_operazione, quantita_iniziata, quantita_prodotti"),
              (QStringList{QStringLiteral("setta come iniziata|10|0"), QStringLiteral("setta come completata|0|10")}));
}

// Esc works in two steps, depending on where the focus is. From the grid it only returns to the id
// field; a second one there closes the form.
TEST_F(DbEvafas, EscGoesFromTheGridToThePhaseIdThenCloses)
{
    ordine_avf();
    TEVAFAS* f = apri();
    fuoco(f->v_griglia);
    tasto(f->v_griglia, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), f->v_id_fase);
    EXPECT_TRUE(f->isVisible());
    tasto(f->v_id_fase, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(DbEvafas, TheGridColoursTheStateAndTheOrderedSubcontractor)
{
    const int o = ordine_avf({{cv("situazione", "completata"), cv("frn_codice", "F1")},
                              {cv("situazione", "iniziata"), cv("quantita_prodotti", 2)},
                              {cv("situazione", "iniziata")}});
    // The supplier order row points back to the phase through its origin document, the order
    // number and the phase id. This link, not the supplier code on the phase, is what turns the
    // supplier cell green.
    esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, documento_origine, doc_progressivo_origine, "
                                "doc_riga_origine) values (1, 1, 'produzione', :o, :id)"),
                 {o, id_fase(o, QStringLiteral("10"))});
    TEVAFAS* f = apri(o);
    const auto sfondo = [f](int riga, const char* campo) {
        // The column is looked up by field name, so the test holds when columns are moved. A
        // missing column or a cell without background gives an invalid colour, which equals none
        // of the expected ones.
        for (int c = 0; c < f->v_griglia->Columns()->Count(); ++c)
            if (f->v_griglia->Columns()->Items(c)->FieldName() == QLatin1String(campo)) {
                const QVariant v = f->v_griglia->model()->index(riga, c).data(Qt::BackgroundRole);
                return v.isValid() ? v.value<QBrush>().color() : QColor();
            }
        return QColor();
    };
    EXPECT_EQ(sfondo(0, "frn_codice"), QColor(0, 255, 0));
    // The state cell has four colours here: green for completed, cyan for started with something
    // produced, yellow for started with nothing produced, and magenta once a time recording is
    // open, which the last check covers.
    EXPECT_EQ(sfondo(0, "situazione"), QColor(0, 255, 0));
    EXPECT_EQ(sfondo(1, "situazione"), QColor(0, 255, 255));
    EXPECT_EQ(sfondo(2, "situazione"), QColor(255, 255, 0));
    esegui_ditta(QStringLiteral("update opc set data_ora_inizio_lavorazione = '2024-03-10 08:00' where id = :id"),
                 {id_fase(o, QStringLiteral("30"))});
    // The start time was written straight into the table, so the grid has to load the phases again
    // before its colour can change.
    f->carica_fasi();
    EXPECT_EQ(sfondo(2, "situazione"), QColor(255, 0, 255));
}

// ---------------------------------------------------------------------------
// Button rules

struct caso_bottoni {
    const char* nome;
    const char* situazione;
    // An empty supplier means in-house work; F1 makes the phase a subcontracted one, which follows
    // different rules.
    const char* fornitore;
    double iniziata;
    // These ask for a supplier order row and a delivery note row linked to the phase. Both are
    // inserted directly, without going through the form.
    bool con_ordine, con_ddt;
    // Goes into creazione_ddt_ordini of the order type. For a subcontracted phase without an
    // order, "no" enables the supplier order button and "si" the supplier delivery note button
    // instead.
    const char* ddt_ordini;
    // True opens the form by phase id, false by order number.
    bool digitata;
    // inizia, in lavorazione/prodotta/completata, storna, ordine, ddt fornitore, ddt materiali
    bool attesi[6];
};

// Neighbouring rows often differ in one input, to isolate its effect. For example,
// interna_iniziata and interna_iniziata_digitata have the same phase, but opening it by id turns
// off storna and leaves the quantity buttons on; terzi_digitata in the same way loses every
// button.
const caso_bottoni casi_bottoni[] = {
    {"interna_inserita", "inserita", "", 0, false, false, "no", false, {true, false, false, false, false, false}},
    {"interna_iniziata", "iniziata", "", 5, false, false, "no", false, {false, true, true, false, false, false}},
    {"interna_completata", "completata", "", 5, false, false, "no", false, {false, false, true, false, false, false}},
    {"interna_iniziata_digitata",
     "iniziata",
     "",
     5,
     false,
     false,
     "no",
     true,
     {false, true, false, false, false, false}},
    {"terzi_senza_ordine", "inserita", "F1", 0, false, false, "no", false, {false, false, false, true, false, false}},
    {"terzi_senza_ordine_ddt",
     "inserita",
     "F1",
     0,
     false,
     false,
     "si",
     false,
     {false, false, false, false, true, false}},
    {"terzi_con_ordine", "iniziata", "F1", 0, true, false, "no", false, {false, false, true, false, true, true}},
    {"terzi_con_ordine_ddt", "iniziata", "F1", 0, true, false, "si", false, {false, false, true, false, false, true}},
    {"terzi_con_ddt", "inserita", "F1", 0, true, true, "no", false, {false, false, false, false, false, true}},
    {"terzi_digitata", "inserita", "F1", 0, true, false, "no", true, {false, false, false, false, false, false}},
    {"terzi_completata", "completata", "F1", 0, true, false, "no", false, {false, false, false, false, false, false}},
};

// Joining the fixture with the parameter interface runs the whole set-up again for each case.
class DbEvafasBottoni : public DbEvafas, public ::testing::WithParamInterface<caso_bottoni> {};

// The order type is created inside the test because one of its settings is part of the case. Only
// the first phase receives the case values; the other two keep the defaults and are not looked at.
TEST_P(DbEvafasBottoni, FollowTheRuleTable)
{
    const caso_bottoni& c = GetParam();
    p->tipo_ordine(QStringLiteral("AVD"), {cv("avanzamento_fasi", "si"), cv("creazione_ddt_ordini", c.ddt_ordini)});
    const int o = ordine_avf(
        {{cv("situazione", c.situazione), cv("frn_codice", c.fornitore), cv("quantita_iniziata", c.iniziata)}},
        {cv("top_codice", "AVD")});
    const int id = id_fase(o, QStringLiteral("10"));
    if (c.con_ordine)
        esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, documento_origine, doc_progressivo_origine, "
                                    "doc_riga_origine) values (1, 1, 'produzione', :o, :id)"),
                     {o, id});
    if (c.con_ddt)
        esegui_ditta(QStringLiteral("insert into dvr (progressivo, riga, documento_origine, doc_progressivo_origine, "
                                    "doc_riga_origine) values (1, 1, 'produzione', :o, :id)"),
                     {o, id});
    TEVAFAS* f = c.digitata ? apri(0, id) : apri(o);
    ASSERT_TRUE(f->query->Locate(QStringLiteral("id"), id));
    QApplication::processEvents();
    // The order of this array must match the order of `attesi`, since both are read with the same
    // index.
    const vcl::TRzBitBtn* bottoni[] = {f->v_inizia,           f->v_quantita_consegnata, f->v_storna,
                                       f->v_ordine_fornitore, f->v_ddt_fornitore,       f->v_ddt_materiali};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bottoni[i]->isEnabled(), c.attesi[i]) << bottoni[i]->objectName().toStdString();
    // The second expected value stands for three buttons that go on and off together. The loop has
    // checked one of them; these lines check the other two.
    EXPECT_EQ(f->v_quantita_in_lavorazione->isEnabled(), c.attesi[1]);
    EXPECT_EQ(f->v_completata->isEnabled(), c.attesi[1]);
}

// The name becomes part of the test name, so it must be unique within the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casi, DbEvafasBottoni, ::testing::ValuesIn(casi_bottoni),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// The start rule and the reports

TEST_F(DbEvafas, StartRuleOnTheSecondPhase)
{
    // Nothing done on phase 1 and no closing: refused.
    const int o = ordine_avf();
    TEVAFAS* f = apri(o);
    su(f, QStringLiteral("20"));
    ASSERT_TRUE(f->v_inizia->isEnabled());
    driver->answer_message(vcl::mrOk, QStringLiteral("sono presenti fasi non lavorate antecedenti"));
    clic(f->v_inizia);
    // A quantity field that is still read-only shows that the panel did not open. The tests use
    // this as the sign of a refused or finished operation.
    EXPECT_TRUE(f->v_iniziata->ReadOnly());

    // A phase code that closes the earlier ones asks; No stops.
    esegui_ditta(QStringLiteral("update fas set chiudi_fasi_precedenti = 'si' where codice = 'F20'"));
    f->query->Close();
    f->carica_fasi();
    su(f, QStringLiteral("20"));
    driver->answer_message(vcl::mrNo, QStringLiteral("conferma per chiudere automaticamente"));
    clic(f->v_inizia);
    EXPECT_TRUE(f->v_iniziata->ReadOnly());

    // Non-sequential phases start anywhere.
    esegui_ditta(QStringLiteral("update opt set fasi_non_sequenziali = 'si' where progressivo = :o"), {o});
    // The setting was changed in the table behind the form's back, so the phases are loaded again
    // before the third attempt.
    f->carica_fasi();
    su(f, QStringLiteral("20"));
    clic(f->v_inizia);
    EXPECT_FALSE(f->v_iniziata->ReadOnly());
    // With non-sequential phases the proposal is the full order quantity, although nothing has
    // been done on phase 10.
    EXPECT_EQ(f->v_iniziata->Value(), 10);
}

// Makes two attempts on the same phase. The first is refused at the commit and must leave the row,
// the records and the label as they were, so that the second starts from a clean state.
TEST_F(DbEvafas, StartProposesTheRestAndAsksAboveTheOrder)
{
    const int o = ordine_avf();
    TEVAFAS* f = apri(o);
    su(f, QStringLiteral("10"));
    clic(f->v_inizia);
    // 10 ordered less 0 already started leaves 10 to propose.
    EXPECT_EQ(f->v_iniziata->Value(), 10);
    EXPECT_EQ(QApplication::focusWidget(), f->v_iniziata);
    // The field being typed shows its label in bold blue on yellow.
    EXPECT_TRUE(f->l_iniziata->font().bold());
    EXPECT_EQ(f->l_iniziata->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_EQ(f->l_iniziata->palette().color(QPalette::WindowText), QColor(Qt::blue));
    scrivi(f->v_iniziata, QStringLiteral("12"));
    // 12 is above the 10 ordered, so the commit asks first. No ends it before anything is written.
    driver->answer_message(vcl::mrNo, QStringLiteral("superiore alla quantità in ordine"));
    registra(f);
    EXPECT_EQ(fase(o, QStringLiteral("10"), "situazione, quantita_iniziata"), QStringLiteral("inserita|0"));
    EXPECT_TRUE(movimenti(id_fase(o, QStringLiteral("10"))).isEmpty());
    EXPECT_FALSE(f->l_iniziata->font().bold());
    EXPECT_NE(f->l_iniziata->palette().color(QPalette::Window), QColor(Qt::yellow));

    clic(f->v_inizia);
    scrivi(f->v_iniziata, QStringLiteral("6"));
    registra(f);
    EXPECT_EQ(fase(o, QStringLiteral("10"), "situazione, quantita_iniziata"), QStringLiteral("iniziata|6"));
    // Exactly one record, with 6: the refused attempt with 12 has left no trace.
    EXPECT_EQ(movimenti(id_fase(o, QStringLiteral("10")), "tipo_operazione, quantita_iniziata"),
              QStringList{QStringLiteral("setta come iniziata|6")});
    EXPECT_TRUE(f->v_iniziata->ReadOnly());
}

TEST_F(DbEvafas, CompletionWithNothingInWorkIsRefused)
{
    // Started 5, less 4 produced and 1 scrapped, leaves 0 in work. The phase is still in the
    // started state, so the button is enabled and the refusal comes only after the click.
    const int o = ordine_avf({{cv("situazione", "iniziata"), cv("quantita_iniziata", 5), cv("quantita_prodotti", 4),
                               cv("quantita_scarti", 1)}});
    TEVAFAS* f = apri(o);
    su(f, QStringLiteral("10"));
    driver->answer_message(vcl::mrOk, QStringLiteral("non c'è nessuna quantità in lavorazione"));
    clic(f->v_completata);
    EXPECT_TRUE(f->v_prodotta->ReadOnly());
}

// A completion is a change of state as well as a quantity. Even with zero pieces and zero time the
// phase must become completed and a progress record must be written.
TEST_F(DbEvafas, CompletionWithEverythingZeroStillCompletes)
{
    const int o = ordine_avf({{cv("situazione", "iniziata"), cv("quantita_iniziata", 5)}});
    const int id = id_fase(o, QStringLiteral("10"));
    TEVAFAS* f = apri(o);
    su(f, QStringLiteral("10"));
    clic(f->v_completata);
    EXPECT_EQ(f->v_prodotta->Value(), 5);
    // Replaces the proposed 5, which is what was in work.
    scrivi(f->v_prodotta, QStringLiteral("0"));
    tempi(0);
    registra(f);
    EXPECT_EQ(fase(o, QStringLiteral("10"), "situazione, quantita_prodotti"), QStringLiteral("completata|0"));
    EXPECT_EQ(movimenti(id), QStringList{QStringLiteral("setta come completata")});
}

TEST_F(DbEvafas, EscDuringProductionRunsTheTimesAndPostsNothing)
{
    const int o = ordine_avf({{cv("situazione", "iniziata"), cv("quantita_iniziata", 5)}}, {cv("top_codice", "AVW")});
    p->tipo_ordine(QStringLiteral("AVW"),
                   {cv("avanzamento_fasi", "si"), cv("avvisa_superamento_tempo_fase", "si"),
                    cv("percentuale_avviso_soft", 10), cv("percentuale_avviso_hard", 50)});
    TEVAFAS* f = apri(o);
    su(f, QStringLiteral("10"));
    clic(f->v_quantita_consegnata);
    scrivi(f->v_prodotta, QStringLiteral("3"));
    // At 2 for each piece the plan of the whole order is 20, and 50 % more is 30. A time of 100 is
    // therefore beyond the hard limit whatever part of the order is typed.
    tempi(100);
    driver->answer_message(vcl::mrOk, QStringLiteral("superato gravemente"));
    // Esc does not skip the time dialog or the overrun warning, which is why both are queued
    // above. It only keeps the results from being written to the phase and to the records.
    tasto(f->v_prodotta, Qt::Key_Escape);
    EXPECT_EQ(fase(o, QStringLiteral("10"), "quantita_prodotti, quantita_consuntivo"), QStringLiteral("0|0"));
    EXPECT_TRUE(movimenti(id_fase(o, QStringLiteral("10"))).isEmpty());
    EXPECT_TRUE(f->v_prodotta->ReadOnly());
    // The typed 3 must be gone, or the next operation would open with a stale quantity.
    EXPECT_EQ(f->v_prodotta->Value(), 0);
}

TEST_F(DbEvafas, ReachingTheOrderAsksAndNoKeepsItStarted)
{
    // 2 scrapped on another phase: 6 + 2 + 2 reaches 10.
    const int o = ordine_avf({{cv("situazione", "iniziata"), cv("quantita_iniziata", 5)}, {cv("quantita_scarti", 2)}},
                             {cv("fasi_non_sequenziali", "si")});
    TEVAFAS* f = apri(o);
    su(f, QStringLiteral("10"));
    clic(f->v_quantita_consegnata);
    scrivi(f->v_prodotta, QStringLiteral("6"));
    // 6 produced and 2 scrapped make 8, more than the 5 that were started.
    scrivi(f->v_scarti, QStringLiteral("2"));
    tempi(0);
    // No refuses only the change of state. The quantities are still committed.
    driver->answer_message(vcl::mrNo, QStringLiteral("settare la fase come completata"));
    registra(f);
    // More than was in work: the quantity in work follows.
    EXPECT_EQ(fase(o, QStringLiteral("10"), "situazione, quantita_iniziata, quantita_prodotti, quantita_scarti"),
              QStringLiteral("iniziata|8|6|2"));
}

// ---------------------------------------------------------------------------
// Overrun: U = 2, 10 pieces, soft 10 %, hard 50 %

struct caso_tempo {
    const char* nome;
    double quantita_ordine;
    // The time handed to the check, in the same unit as the plan.
    double tempo;
    // The message expected, or a null pointer when the check must stay silent.
    const char* atteso;
};

// 10 pieces at 2 each give a plan of 20, so the soft limit is 22 and the hard one 30. 21 passes,
// 23 brings the mild warning and 31 the severe one. With an order of zero the planned quantity is
// zero too, and a time of 1 already gives the severe warning.
const caso_tempo casi_tempo[] = {
    {"entro", 10, 21, nullptr},
    {"lieve", 10, 23, "superato il tempo di lavoro previsto"},
    {"grave", 10, 31,
     "**************** ATTENZIONE ****************\rsuperato gravemente il tempo di lavoro previsto\r"
     "**************** ATTENZIONE ****************"},
    {"ordine_zero", 0, 1, "superato gravemente"},
};

class DbEvafasTempo : public DbEvafas, public ::testing::WithParamInterface<caso_tempo> {};

TEST_P(DbEvafasTempo, WarnsAboveThePlan)
{
    const caso_tempo& c = GetParam();
    p->tipo_ordine(QStringLiteral("AVW"),
                   {cv("avanzamento_fasi", "si"), cv("avvisa_superamento_tempo_fase", "si"),
                    cv("percentuale_avviso_soft", 10), cv("percentuale_avviso_hard", 50)});
    // The phase quantity is kept at twice the order so that the plan for each piece stays 2 in the
    // cases with a real order.
    const int o = ordine_avf({{cv("quantita", c.quantita_ordine * 2)}}, {cv("top_codice", "AVW")}, c.quantita_ordine);
    TEVAFAS* f = apri(o);
    f->v_prodotta->set_Value(10);
    if (c.atteso)
        driver->answer_message(vcl::mrOk, QString::fromUtf8(c.atteso));
    // Called directly, without the panel or the time dialog, so that the case depends only on the
    // produced quantity and the time.
    f->controllo_tempo_fase(c.tempo);
    // The count matters most in the silent case, where no text is there to compare.
    EXPECT_EQ(driver->messages().size(), c.atteso ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Casi, DbEvafasTempo, ::testing::ValuesIn(casi_tempo),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// Time recordings, employee and machine

TEST_F(DbEvafas, SuspendingProposesTheRecordedTimeInThePhaseUnit)
{
    // The same hour of work is measured twice, once for each unit of the phase code. Each pass has
    // its own order type and order, so nothing recorded in the first can influence the second.
    for (const char* unita : {"minuti", "secondi"}) {
        esegui_ditta(QStringLiteral("update fas set specifica_tum = :u where codice = 'F10'"), {QLatin1String(unita)});
        // The first letter of the unit is added to the code, giving AVTm and AVTs, so the second
        // pass does not insert a type that exists already.
        p->tipo_ordine(QStringLiteral("AVT") + QLatin1String(unita).left(1),
                       {cv("avanzamento_fasi", "si"), cv("acquisizione_dip_mac", "si")});
        const int o = ordine_avf({{cv("situazione", "iniziata"), cv("quantita_iniziata", 5)}},
                                 {cv("top_codice", QStringLiteral("AVT") + QLatin1String(unita).left(1))});
        const int id = id_fase(o, QStringLiteral("10"));
        // Opened as a terminal, because the two recording buttons are hidden when the form is
        // opened on an order.
        TEVAFAS* f = apri();
        digita(f->v_id_fase, QString::number(id));
        ASSERT_TRUE(f->v_inizio->isEnabled());
        driver->answer_message(vcl::mrYes, QStringLiteral("conferma inizio rilevazione"));
        driver->handle_form(QStringLiteral("GESDIPMAC"), [](QWidget* w) {
            // Only the employee is replaced. The machine M1 in the records below is the one
            // already proposed in the dialog.
            static_cast<TGESDIPMAC*>(w)->dip_codice = QStringLiteral("D2");
            return int(vcl::mrOk);
        });
        clic(f->v_inizio);
        EXPECT_EQ(fase(o, QStringLiteral("10"), "data_ora_inizio_lavorazione"), QStringLiteral("10/03/2024 09:00:00"));
        ASSERT_TRUE(f->v_fine->isEnabled());

        // 3630 seconds are one hour and 30 seconds: 60.5 in minutes, 3630 in seconds. The odd half
        // minute would reveal a result cut to whole minutes.
        adesso = adesso.addSecs(3630);
        double proposto = -1;
        driver->answer_message(vcl::mrYes, QStringLiteral("conferma fine rilevazione"));
        driver->handle_form(QStringLiteral("GESDIPTEMP"), [&proposto](QWidget* w) {
            auto* d = static_cast<TGESDIPTEMP*>(w);
            // Read before confirming, since this is the value the form worked out from the
            // recording. The initial -1 would remain if the dialog did not open.
            proposto = d->v_consuntivo->Value();
            d->conferma = true;
            return int(vcl::mrOk);
        });
        clic(f->v_fine);
        EXPECT_DOUBLE_EQ(proposto, QLatin1String(unita) == QLatin1String("minuti") ? 60.5 : 3630) << unita;
        // Ending the recording must clear the start time, or the phase would still count as being
        // recorded.
        EXPECT_EQ(fase(o, QStringLiteral("10"), "data_ora_inizio_lavorazione is null"), QStringLiteral("1"));
        // The second record takes the employee and machine of the first.
        EXPECT_EQ(movimenti(id, "tipo_operazione, dip_codice, mac_codice"),
                  (QStringList{QStringLiteral("inizio rilevazione|D2|M1"), QStringLiteral("fine rilevazione|D2|M1")}));
        f->Close();
        // The clock goes back to 09:00, because the second pass expects the same start time as the
        // first.
        adesso = QDateTime(QDate(2024, 3, 10), QTime(9, 0));
    }
}

// On a terminal with recordings, the state of the recording decides which quantities may be
// reported: sending work in is refused while one is open, and delivering is refused while none is.
// The two phases are each prepared for one of these refusals.
TEST_F(DbEvafas, ATerminalAsksForTheRecordingState)
{
    p->tipo_ordine(QStringLiteral("AVT"), {cv("avanzamento_fasi", "si"), cv("acquisizione_dip_mac", "si")});
    const int o = ordine_avf({{cv("situazione", "iniziata"), cv("quantita_iniziata", 5),
                               cv("data_ora_inizio_lavorazione", QDateTime(QDate(2024, 3, 10), QTime(8, 0)))},
                              {cv("situazione", "iniziata"), cv("quantita_iniziata", 5)}},
                             {cv("top_codice", "AVT"), cv("fasi_non_sequenziali", "si")});
    TEVAFAS* f = apri();
    digita(f->v_id_fase, QString::number(id_fase(o, QStringLiteral("10"))));
    driver->answer_message(vcl::mrOk, QStringLiteral("l'operazione non è stata terminata"));
    clic(f->v_quantita_in_lavorazione);
    EXPECT_TRUE(f->v_iniziata->ReadOnly());

    digita(f->v_id_fase, QString::number(id_fase(o, QStringLiteral("20"))));
    driver->answer_message(vcl::mrOk, QStringLiteral("l'operazione non è stata iniziata"));
    clic(f->v_quantita_consegnata);
    EXPECT_TRUE(f->v_prodotta->ReadOnly());
}

// Work sent in on a terminal that records employees and machines opens the
// recording at that moment, with the employee the dialog gave.
TEST_F(DbEvafas, WorkSentInOnATerminalOpensTheRecording)
{
    utente(QStringLiteral("dip_codice"), QStringLiteral("D1"));
    p->tipo_ordine(QStringLiteral("AVT"), {cv("avanzamento_fasi", "si"), cv("acquisizione_dip_mac", "si")});
    const int o = ordine_avf({}, {cv("top_codice", "AVT")});
    const int id = id_fase(o, QStringLiteral("10"));
    TEVAFAS* f = apri();
    digita(f->v_id_fase, QString::number(id));
    QString proposto;
    driver->handle_form(QStringLiteral("GESDIPMAC"), [&proposto](QWidget* w) {
        auto* d = static_cast<TGESDIPMAC*>(w);
        proposto = d->dip_codice + d->mac_codice;
        // Cancel does not stop the start. The panel still opens, and the record written later
        // carries the proposed D1 and M1.
        return int(vcl::mrCancel);
    });
    clic(f->v_inizia);
    // Checked before the commit, which shows that the dialog comes with the click and not with
    // Ctrl+Enter. D1 is the employee of the user and M1 the machine of the phase.
    EXPECT_EQ(proposto, QStringLiteral("D1M1"));
    registra(f);
    EXPECT_EQ(fase(o, QStringLiteral("10"), "situazione, data_ora_inizio_lavorazione"),
              QStringLiteral("iniziata|10/03/2024 09:00:00"));
    // The start and the opening of the recording share one record: its time stamp is the start of
    // the recording, and there is no separate "inizio rilevazione".
    EXPECT_EQ(movimenti(id, "tipo_operazione, data_ora_lavorazione, dip_codice, mac_codice"),
              QStringList{QStringLiteral("setta come iniziata|10/03/2024 09:00:00|D1|M1")});
}

TEST_F(DbEvafas, EmployeeAndMachineFromTheLatestRecordElseTheUserAndPhase)
{
    utente(QStringLiteral("dip_codice"), QStringLiteral("D1"));
    const int o = ordine_avf({{cv("situazione", "iniziata"), cv("quantita_iniziata", 5)}});
    const int id = id_fase(o, QStringLiteral("10"));
    TEVAFAS* f = apri(o);
    su(f, QStringLiteral("10"));
    // The phase has no record yet, so the employee comes from the user and the machine from the
    // phase.
    f->assegna_dipendente_macchina(false);
    EXPECT_EQ(f->dip_codice + f->mac_codice, QStringLiteral("D1M1"));

    esegui_ditta(QStringLiteral("insert into movfas (id_opc, data_ora_creazione, dip_codice, mac_codice) values "
                                "(:id, '2024-03-01 08:00', 'D2', 'M2'), (:id, '2024-03-02 08:00', 'D1', '')"),
                 {id});
    f->assegna_dipendente_macchina(false);
    // The newer record, of 2 March, has an empty machine and is passed over. Employee and machine
    // are both taken from the record of 1 March, and not mixed as D1 with M2.
    EXPECT_EQ(f->dip_codice + f->mac_codice, QStringLiteral("D2M2"));
}

// ---------------------------------------------------------------------------
// Posts, closing, unloading

TEST_F(DbEvafas, PostsCostTheTotalsAndTheRecordTheOperation)
{
    // M1 costs 10 an hour-unit: 3 recorded before, 2 now.
    const int o = ordine_avf(
        {{cv("situazione", "iniziata"), cv("quantita_iniziata", 5), cv("quantita_consuntivo", 3)}});
    const int id = id_fase(o, QStringLiteral("10"));
    TEVAFAS* f = apri(o);
    su(f, QStringLiteral("10"));
    clic(f->v_quantita_consegnata);
    scrivi(f->v_prodotta, QStringLiteral("2"));
    tempi(2);
    registra(f);
    // The time adds up to 3 + 2 = 5. The cost is worked out on that total, 5 times 10, which gives
    // 50 although the test stored no cost for the first 3.
    EXPECT_EQ(fase(o, QStringLiteral("10"), "quantita_prodotti, quantita_consuntivo, costo_consuntivo"),
              QStringLiteral("2|5|50"));
    // The record covers only this operation: 2 of time at 10, so 20.
    EXPECT_EQ(movimenti(id, "tipo_operazione, quantita_prodotti, quantita_consuntivo, costo_consuntivo"),
              QStringList{QStringLiteral("quantità consegnata|2|2|20")});
}

// Completing phase 30 must also complete 10 and 20, which nobody has started. Phase 10 has a note
// and a set-up quantity, to show what happens to existing data; phase 20 has neither.
TEST_F(DbEvafas, CompletionClosesTheEarlierPhasesWithTheirPlan)
{
    esegui_ditta(QStringLiteral("update fas set chiudi_fasi_precedenti = 'si' where codice = 'F30'"));
    const int o = ordine_avf({{cv("note_consuntivo", "pezzo rigato"), cv("quantita_attrezzaggio", 4)},
                              {},
                              {cv("situazione", "iniziata"), cv("quantita_iniziata", 10)}});
    TEVAFAS* f = apri(o);
    su(f, QStringLiteral("30"));
    driver->answer_message(vcl::mrYes, QStringLiteral("conferma per chiudere automaticamente"));
    driver->answer_message(vcl::mrYes, QStringLiteral("conferma per chiudere automaticamente"));
    clic(f->v_completata);
    tempi(20);
    registra(f);
    // The closed phase gets its plan as if it had been carried out: the 10 ordered as produced,
    // the planned 20 as time and the 4 of set-up. The closing text is added after the existing
    // note on a new line and names the phase that caused it.
    EXPECT_EQ(fase(o, QStringLiteral("10"),
                   "situazione, quantita_prodotti, quantita_consuntivo, quantita_attrezzaggio_consuntivo, "
                   "note_consuntivo"),
              QStringLiteral("completata|10|20|4|pezzo rigato\rchiusura automatica della "
                             "fase:\rF30 Verniciatura"));
    // Without an earlier note the closing text stands alone, with no empty line in front.
    EXPECT_EQ(fase(o, QStringLiteral("20"), "situazione, note_consuntivo"),
              QStringLiteral("completata|chiusura automatica della fase:\rF30 Verniciatura"));
    EXPECT_EQ(fase(o, QStringLiteral("30"), "situazione"), QStringLiteral("completata"));
    // The phases closed automatically get a progress record of their own, just like the one
    // completed by hand.
    for (const char* s : {"10", "20", "30"})
        EXPECT_EQ(movimenti(id_fase(o, QLatin1String(s))).size(), 1) << s;
}

// A refused insert of a progress record: the commit leaves nothing behind.
TEST_F(DbEvafas, AFailedCommitLeavesNothing)
{
    p->tipo_ordine(QStringLiteral("AVS"), {cv("avanzamento_fasi", "si"), cv("scarico_prima_fase", "si")});
    const int o = ordine_avf({{cv("situazione", "iniziata"), cv("quantita_iniziata", 10)}}, {cv("top_codice", "AVS")});
    // The trigger makes the database refuse the insert, so the failure happens in the middle of a
    // real commit.
    esegui_ditta(QStringLiteral("create trigger movfas_rifiuta before insert on movfas for each row "
                                "signal sqlstate '45000' set message_text = 'movfas rifiutato'"));
    // The guard drops the trigger on every way out of the test, including an assertion that
    // returns early. Left in place, it would go on refusing each insert into the table.
    const auto via = qScopeGuard([this] { esegui_ditta(QStringLiteral("drop trigger if exists movfas_rifiuta")); });
    TEVAFAS* f = apri(o);
    su(f, QStringLiteral("10"));
    clic(f->v_completata);
    tempi(0);
    driver->answer_message(vcl::mrNo);
    registra(f);
    // The phase row, the stock movement and the progress record must all be as before, since they
    // belong to one commit.
    EXPECT_EQ(fase(o, QStringLiteral("10"), "situazione, quantita_prodotti"), QStringLiteral("iniziata|0"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from mmt")), QStringLiteral("0"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from movfas")), QStringLiteral("0"));
    // The quantity panel closes even after the failure, so the operator is not left in a
    // half-finished entry.
    EXPECT_TRUE(f->v_prodotta->ReadOnly());
}

// ---------------------------------------------------------------------------
// The unloading at the first in-house completion

// Two phases in work on an order of type AVS, which unloads at the first
// in-house completion: the component VITE (4 needed) from deposit M1 with
// the unloading type SCA.
class DbEvafasScarico : public DbEvafas {
protected:
    void SetUp() override
    {
        DbEvafas::SetUp();
        o = ordine_scarico_prima_fase();
    }
    // Takes one phase from selection to commit, with all its work in a single completion and zero
    // time. The time handler is registered after the click and before the commit, which is what
    // opens the dialog.
    void completa(TEVAFAS* f, const QString& sequenza)
    {
        su(f, sequenza);
        clic(f->v_completata);
        tempi(0);
        registra(f);
    }
    // The order made in the set-up, used by each test of this fixture.
    int o = 0;
};

TEST_F(DbEvafasScarico, UnloadsOnceAtTheFirstInHouseCompletion)
{
    TEVAFAS* f = apri(o);
    completa(f, QStringLiteral("10"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from mmt")), QStringLiteral("1"));
    // Multiplying by 1e0 turns the decimal into a floating-point number, so the text reads 4 and
    // not 4 followed by the zeros of the column's scale.
    EXPECT_EQ(valore_ditta(QStringLiteral("select quantita_evasa * 1e0 from opr where progressivo = :o"), {o}),
              QStringLiteral("4"));
    completa(f, QStringLiteral("20"));
    EXPECT_EQ(fase(o, QStringLiteral("20"), "situazione"), QStringLiteral("completata"));
    // The count is still 1: the second completion finds the components already unloaded and adds
    // no movement.
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from mmt")), QStringLiteral("1"));
}

// The unloading refused after the phase and its record were written: the
// commit takes both back, and the floor can report again.
TEST_F(DbEvafasScarico, ARefusedUnloadingTakesThePhaseBack)
{
    // The trigger sits on the rows of the movement, so the failure comes at a later step than a
    // refused progress record would.
    esegui_ditta(QStringLiteral("create trigger mmr_rifiuta before insert on mmr for each row "
                                "signal sqlstate '45000' set message_text = 'scarico rifiutato'"));
    const auto via = qScopeGuard([this] { esegui_ditta(QStringLiteral("drop trigger if exists mmr_rifiuta")); });
    TEVAFAS* f = apri(o);
    su(f, QStringLiteral("10"));
    clic(f->v_completata);
    tempi(0);
    // The failure is told and asked about.
    driver->answer_message(vcl::mrNo);
    registra(f);
    // One message in all: the report of the failure and its question are the same dialog.
    EXPECT_EQ(driver->messages().size(), 1);
    EXPECT_EQ(fase(o, QStringLiteral("10"), "situazione, quantita_prodotti"), QStringLiteral("iniziata|0"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from movfas")), QStringLiteral("0"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from mmt")), QStringLiteral("0"));
    // The fulfilled quantity of the component must return to 0 as well. If it stayed at 4, a later
    // completion would take the material as already used.
    EXPECT_EQ(valore_ditta(QStringLiteral("select quantita_evasa * 1e0 from opr where progressivo = :o"), {o}),
              QStringLiteral("0"));
    EXPECT_TRUE(f->v_prodotta->ReadOnly());
}

} // namespace
