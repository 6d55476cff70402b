// The archive base driven as a user drives it: real focus moves between the
// key panel and the fields panel, keys and buttons, the rows in the company
// database looked at afterwards.
#include "QVGESARC.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "ModalResult.h"
#include "QVIMPALF.h"
#include "TControlLook.h"
#include "TDataSet.h"
#include "TField.h"
#include "TRzDBCheckBox.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzLabel.h"
#include "TRzToolButton.h"
#include "TSearchBox.h"
#include "query_vx.h"
#include "schermate_gesarc.h"

using namespace prova_gesarc;

namespace {

// Matched in two ways in the apostrophe case: it is the text of the queued answer, and the text
// messaggi_con counts afterwards, so both must use the same wording.
const QString apostrofo = QStringLiteral("il carattere \"apostrofo\" non va utilizzato");

// Helpers shared by the suites below, on top of the fixture that opens the screens and holds the
// driver and the company database. Those that need neither of them are static.
class DbCicloArchivio : public DbSchermataArchivio {
protected:
    void riga_tst(const QString& codice, const QString& descrizione)
    {
        // The values are bound in the order of the placeholders, :c first and then :d, so the list
        // must keep that order.
        esegui_ditta(QStringLiteral("insert into tst (codice, descrizione) values (:c, :d)"), {codice, descrizione});
    }
    // A code without a row comes back as "<nessuna riga>". The tests compare with that text to
    // tell a record that was not stored from one stored with an empty description.
    QString descrizione_tst(const QString& codice)
    {
        return valore_ditta(QStringLiteral("select descrizione from tst where codice = :c"), {codice});
    }
    // The code put into the key field, then the focus into the fields.
    void leggi(TGESTST* f, const QString& codice)
    {
        // The order matters. The record is read as the focus leaves the key, so the focus has to
        // be on the key before the text is set and move on only afterwards. A code with no row
        // starts a new record by the same path.
        fuoco(f->v_codice);
        f->v_codice->set_Text(codice);
        fuoco(f->v_descrizione);
    }
    // The store button: the record is stored as the focus goes to the key.
    static void memorizza(TGESARC* f)
    {
        // Only the click is made here. The store may follow from events it queues, so these are
        // processed before the caller looks at the database.
        QTest::mouseClick(f->tool_f8, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // The key goes to the given widget, and the events it queues are run before returning, so
        // that the caller can check focus, state and rows at once.
        QTest::keyClick(w, k, m);
        QApplication::processEvents();
    }
    int messaggi_con(const QString& testo) const
    {
        // Counts messages, not occurrences: a message that holds the text twice still adds one.
        int n = 0;
        for (const QString& t : driver->messages())
            n += t.contains(testo) ? 1 : 0;
        return n;
    }
};

// ---------------------------------------------------------------------------
// The edit cycle: one case per row.

struct caso_ciclo;

// The case struct holds a function that takes this class, and this class takes the struct as its
// parameter type. The struct is therefore only declared above and defined after the class. The
// using lines make the protected helpers public, since the lambdas of the table are not members.
class DbCicloModifica : public DbCicloArchivio, public ::testing::WithParamInterface<caso_ciclo> {
public:
    // The fixture's helpers, for the cases of the table.
    using DbCicloArchivio::apri;
    using DbCicloArchivio::descrizione_tst;
    using DbCicloArchivio::driver;
    using DbCicloArchivio::fuoco;
    using DbCicloArchivio::imposta;
    using DbCicloArchivio::leggi;
    using DbCicloArchivio::m;
    using DbCicloArchivio::memorizza;
    using DbCicloArchivio::messaggi_con;
    using DbCicloArchivio::programma;
    using DbCicloArchivio::riga_tst;
    using DbCicloArchivio::scrivi;
    using DbCicloArchivio::tasto;
    using DbCicloArchivio::valore_ditta;
};

// A named piece of test code. The function receives the running fixture, so a case can do what a
// TEST_F body could do through the public helpers.
struct caso_ciclo {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores only, as GoogleTest requires.
    const char* nome;
    std::function<void(DbCicloModifica&)> prova;
};

// The single body for the whole table. GoogleTest builds a new fixture object for each row, so
// settings written on the fixture by one case are not carried over in that object.
TEST_P(DbCicloModifica, Caso) { GetParam().prova(*this); }

// An ASSERT inside a lambda leaves just that lambda. This ends the case all the same, because the
// body does nothing after the call.
const caso_ciclo casi_ciclo[] = {
    {"ChiaveDaiParametri",
     [](DbCicloModifica& t) {
         // The two-field screen comes first and the one-field screen second, so that the same
         // properties are compared: field count, joined key and the button for moving through
         // records.
         TGESTSD* due = t.apri<TGESTSD>();
         EXPECT_EQ(due->campi_chiave, 2);
         // The names of the key fields are joined by a semicolon in key order, so two fields give
         // "codice_01;codice_02" and a single one just "codice".
         EXPECT_EQ(due->chiave, QStringLiteral("codice_01;codice_02"));
         EXPECT_EQ(due->nome_campo_codice_02, QStringLiteral("codice_02"));
         EXPECT_EQ(due->parte_attiva, QStringLiteral("pannello_codice"));
         EXPECT_FALSE(due->tool_pggiu->isEnabled()) << "a key of two fields moves by no key in the key panel";
         TGESTST* uno = t.apri<TGESTST>();
         EXPECT_EQ(uno->campi_chiave, 1);
         EXPECT_EQ(uno->chiave, QStringLiteral("codice"));
         EXPECT_TRUE(uno->tool_pggiu->isEnabled());
     }},
    {"CodicePassatoMancanteInserito",
     [](DbCicloModifica& t) {
         // The second argument is the code handed over at launch; the empty first one means no
         // settings. No row has this code, so the screen goes straight into insert with the key
         // already filled.
         TGESTST* f = t.apri<TGESTST>({}, QStringLiteral("NUOVO"));
         EXPECT_EQ(f->tabella->State(), dsInsert);
         EXPECT_EQ(f->v_codice->Text(), QStringLiteral("NUOVO"));
         t.scrivi(f->v_descrizione, QStringLiteral("nato dal lancio"));
         t.memorizza(f);
         EXPECT_EQ(t.descrizione_tst(QStringLiteral("NUOVO")), QStringLiteral("nato dal lancio"));
         // Storing a new record also leaves its code in the shared module, where whoever launched
         // the screen can pick it up.
         EXPECT_EQ(t.m->ultimo_codice_inserito.toString(), QStringLiteral("NUOVO"));
     }},
    {"CodiceArticoloNonNumericoRifiutato",
     [](DbCicloModifica& t) {
         // Must be set before the screens open, because the code passed at launch is judged during
         // opening. "12A" contains a letter and starts no record, while "000000012" is all digits
         // and does.
         t.m->codici.codice_articolo_numerico = QStringLiteral("si");
         TGESART* lettera = t.apri<TGESART>({}, QStringLiteral("12A"));
         EXPECT_NE(lettera->tabella->State(), dsInsert);
         EXPECT_FALSE(lettera->esiste_passato);
         TGESART* cifre = t.apri<TGESART>({}, QStringLiteral("000000012"));
         EXPECT_EQ(cifre->tabella->State(), dsInsert);
     }},
    {"ProgressivoDigitatoMancanteRifiutato",
     [](DbCicloModifica& t) {
         TGESTSP* f = t.apri<TGESTSP>();
         // The table has no record 5. A counter key may not be made up by typing, so leaving the
         // field is refused instead of starting an insert as a text key would.
         t.scrivi(f->v_progressivo, QStringLiteral("5"));
         // Answers are queued before the action that raises the message, because the message
         // appears while fuoco is still running.
         t.driver->answer_message(vcl::mrOk, QStringLiteral("valore non consentito"));
         t.fuoco(f->v_descrizione);
         // The refusal puts the focus back on the key, so the fields panel is never entered with a
         // number that does not exist.
         EXPECT_EQ(QApplication::focusWidget(), f->v_progressivo);
         EXPECT_NE(f->tabella->State(), dsInsert);
     }},
    {"ProgressivoRiservatoAccettato",
     [](DbCicloModifica& t) {
         TGESTSP* f = t.apri<TGESTSP>();
         // Ins is the permitted way to a new counter value. With no record in the table, the
         // number reserved is 1.
         t.tasto(f->v_progressivo, Qt::Key_Insert);
         EXPECT_EQ(f->progressivo_inserimento_record, 1);
         // Ins may already have moved the focus to the fields. Moving it again only when needed
         // keeps the test valid either way.
         if (QApplication::focusWidget() != f->v_descrizione)
             t.fuoco(f->v_descrizione);
         EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
         t.scrivi(f->v_descrizione, QStringLiteral("primo"));
         // One Ctrl+Enter is enough to store this new record, unlike TGESTST, where a new record
         // first has to go through its second page.
         t.tasto(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
         EXPECT_EQ(t.valore_ditta(QStringLiteral("select descrizione from tsp_prova where progressivo = 1")),
                   QStringLiteral("primo"));
     }},
    {"EscDaiCampiAlCodiceDalCodiceChiude",
     [](DbCicloModifica& t) {
         t.riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
         // Closing may destroy the screen, so it is held by a QPointer, which turns null in that
         // case. A plain pointer could dangle at the last check.
         QPointer<TGESTST> f = t.apri<TGESTST>();
         t.leggi(f, QStringLiteral("A1"));
         EXPECT_EQ(f->v_descrizione->Text(), QStringLiteral("uno"));
         t.scrivi(f->v_descrizione, QStringLiteral("cambiato"));
         // The first Esc only gives up the edit: the text typed is dropped, the key panel is
         // active again and the screen stays open.
         t.tasto(f->v_descrizione, Qt::Key_Escape);
         EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice"));
         EXPECT_EQ(QApplication::focusWidget(), f->v_codice);
         EXPECT_EQ(t.descrizione_tst(QStringLiteral("A1")), QStringLiteral("uno")) << "Esc stores nothing";
         EXPECT_TRUE(f->isVisible());
         // With the key panel active, the same key closes the screen.
         t.tasto(f->v_codice, Qt::Key_Escape);
         // Qt does not handle deferred deletes in a plain processEvents call, so they are flushed
         // here. The check after it then accepts either a deleted screen or a hidden one.
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         EXPECT_TRUE(f.isNull() || !f->isVisible());
     }},
    {"NessunaChiusuraDalPannelloCampi",
     [](DbCicloModifica& t) {
         t.riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
         TGESTST* f = t.apri<TGESTST>();
         t.leggi(f, QStringLiteral("A1"));
         // Closing is refused while the fields panel is active. The user has to go back to the key
         // first, as in the Esc case above.
         t.driver->answer_message(vcl::mrOk,
                                  QStringLiteral("non è possibile chiudere il programma da questa posizione"));
         f->Close();
         QApplication::processEvents();
         EXPECT_TRUE(f->isVisible());
     }},
    {"UnNuovoRecordPassaPerLePagine",
     [](DbCicloModifica& t) {
         TGESTST* f = t.apri<TGESTST>();
         // No row has the code N1, so entering the fields starts an insert.
         t.leggi(f, QStringLiteral("N1"));
         t.scrivi(f->v_descrizione, QStringLiteral("nuovo"));
         // On a new record, the first Ctrl+Enter turns to the next page instead of storing, so
         // that the user has seen each page before the row is written.
         t.tasto(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
         EXPECT_EQ(f->tab_control->ActivePage(), f->tab_pagina2);
         EXPECT_EQ(QApplication::focusWidget(), f->v_note);
         // Still nothing in the database: the record so far exists only in the dataset.
         EXPECT_EQ(t.descrizione_tst(QStringLiteral("N1")), QStringLiteral("<nessuna riga>"));
         t.tasto(f->v_note, Qt::Key_Return, Qt::ControlModifier);
         EXPECT_EQ(t.descrizione_tst(QStringLiteral("N1")), QStringLiteral("nuovo"));
     }},
    {"ApostrofoUnMessaggio",
     [](DbCicloModifica& t) {
         TGESTST* f = t.apri<TGESTST>();
         t.scrivi(f->v_codice, QStringLiteral("L'AB"));
         t.driver->answer_message(vcl::mrOk, apostrofo);
         t.fuoco(f->v_descrizione);
         // Exactly one message. The check must not fire a second time as the focus moves, for
         // instance once for the control and once for the dataset.
         EXPECT_EQ(t.messaggi_con(apostrofo), 1);
         // The message is only a warning about the text: the typed code stays both in the control
         // and in the bound field.
         EXPECT_EQ(f->v_codice->Text(), QStringLiteral("L'AB"));
         EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("L'AB"));
     }},
    {"EsercizioStoricoRifiutaInserimentiVariazioniCancellazioni",
     [](DbCicloModifica& t) {
         t.riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
         // Set before the screens open. The case then tries the three ways to change data in turn:
         // insert, edit and delete.
         t.m->esercizio.esercizio_storico_attivo = true;
         TGESTST* f = t.apri<TGESTST>();
         t.driver->answer_message(vcl::mrOk,
                                  QStringLiteral("non si possono effettuare inserimenti nell'esercizio storico"));
         f->v_codice->set_Text(QStringLiteral("NUOVO"));
         t.fuoco(f->v_descrizione);
         EXPECT_NE(f->parte_attiva, QStringLiteral("pannello_campi")) << "the new key never reaches the fields";
         EXPECT_NE(f->tabella->State(), dsInsert);

         // A bound key field cannot even be typed into on an empty query
         // there: the record comes as the launcher's code.
         f->hide();
         TGESTST* g = t.apri<TGESTST>({}, QStringLiteral("A1"));
         t.fuoco(g->v_descrizione);
         ASSERT_EQ(g->parte_attiva, QStringLiteral("pannello_campi"));
         EXPECT_EQ(g->v_descrizione->Text(), QStringLiteral("uno"));
         // From here on, f is the second screen, which has the record A1 loaded. The first one
         // stays hidden and is not used again.
         f = g;
         t.driver->answer_message(vcl::mrOk,
                                  QStringLiteral("non si possono effettuare variazioni nell'esercizio storico"));
         QTest::keyClicks(f->v_descrizione, QStringLiteral("x"));
         // The refusal comes at the first keystroke: the dataset never leaves browse, so there is
         // no edit to undo.
         EXPECT_EQ(f->tabella->State(), dsBrowse);
         // Two messages in this order: first the question with the key, then the refusal. The
         // question is answered Yes so that the row survives because of the historic year and not
         // because the user declined.
         t.driver->answer_message(vcl::mrYes, QStringLiteral("[A1]"));
         t.driver->answer_message(vcl::mrOk,
                                  QStringLiteral("non si possono effettuare cancellazioni nell'esercizio storico"));
         QTest::mouseClick(f->tool_f9, Qt::LeftButton);
         QApplication::processEvents();
         EXPECT_EQ(t.descrizione_tst(QStringLiteral("A1")), QStringLiteral("uno"));
     }},
    {"UtenteSenzaModifiche",
     [](DbCicloModifica& t) {
         t.riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
         // Columns and values are parallel lists. The setting is written before the screen opens.
         t.imposta(QStringLiteral("utn"), {QStringLiteral("vietata_modifica")}, {QStringLiteral("si")});
         TGESTST* f = t.apri<TGESTST>();
         t.leggi(f, QStringLiteral("A1"));
         // Unlike in the historic year, typing is let through here. The refusal comes when the
         // record is to be stored.
         t.scrivi(f->v_descrizione, QStringLiteral("cambiato"));
         t.driver->answer_message(vcl::mrOk, QStringLiteral("l'utente non può affettuare modifiche ai dati"));
         t.tasto(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
         EXPECT_EQ(t.descrizione_tst(QStringLiteral("A1")), QStringLiteral("uno"));
         // The refused edit is dropped as well: the dataset is back in browse, so no change is
         // left to be stored later.
         EXPECT_EQ(f->tabella->State(), dsBrowse);
     }},
    {"RestrizioneDelProgrammaSpegneLaMemorizzazione",
     [](DbCicloModifica& t) {
         t.riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
         t.programma(QStringLiteral("GESTST"));
         // The restriction is a row that pairs the user with the program, so it applies to this
         // user on this screen. It has to exist before the screen opens.
         t.m->arc->ExecSQL(QStringLiteral("insert into abr (utn_codice, prg_codice) values ('MARIO', 'GESTST')"));
         TGESTST* f = t.apri<TGESTST>();
         t.leggi(f, QStringLiteral("A1"));
         // Delete is off as soon as the record is read, before anything is typed.
         EXPECT_FALSE(f->tool_f9->isEnabled());
         // The letter typed must not put the dataset into edit, and so must not bring the store
         // button to life.
         QTest::keyClicks(f->v_descrizione, QStringLiteral("x"));
         QApplication::processEvents();
         EXPECT_FALSE(f->tool_f8->isEnabled());
         EXPECT_EQ(f->tabella->State(), dsBrowse);
         // The keyboard route is tried too, because a disabled button alone would not stop
         // Ctrl+Enter.
         t.tasto(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
         EXPECT_EQ(t.descrizione_tst(QStringLiteral("A1")), QStringLiteral("uno"));
     }},
};

// The name of each case replaces the default index, giving for example
// DbCasiCiclo/DbCicloModifica.Caso/ApostrofoUnMessaggio.
INSTANTIATE_TEST_SUITE_P(DbCasiCiclo, DbCicloModifica, ::testing::ValuesIn(casi_ciclo),
                         [](const ::testing::TestParamInfo<caso_ciclo>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------------------
// Storing and deleting

class DbMemorizzaCancella : public DbCicloArchivio {};

// Two passes over the checks are expected. The first finds the note empty and opens the lookup,
// which clears controllo_concluso. The second therefore runs, finds the picked value and lets the
// record be stored.
TEST_F(DbMemorizzaCancella, AChecksPassThatOpensALookupRunsAgainOnThePickedValue)
{
    TGESTST* f = apri<TGESTST>();
    int lookup = 0;
    // Plays the lookup window: it counts the openings, leaves the chosen value where apri_lookup
    // fetches it and closes with OK.
    driver->handle_form(QStringLiteral("TVISINH"), [&](QWidget*) {
        ++lookup;
        m->archivio.controllo_concluso = false; // what a lookup window's show does
        m->passaggio.valore_lookup = QStringLiteral("scelta");
        return int(vcl::mrOk);
    });
    QStringList note_viste;
    f->controlli = [&] {
        // The flag is raised while the checks run and must be down again after the store, which is
        // tested at the end.
        EXPECT_TRUE(m->comportamento.controllo_in_uscita);
        note_viste << f->v_note->Text();
        // The condition makes the second pass end: once the note is filled, no lookup opens and
        // the checks are complete. Without it, each pass would ask for another.
        if (f->v_note->Text().isEmpty()) {
            QVariant valore;
            m->apri_lookup(m->arcdit, QStringLiteral("tst"), QStringLiteral("tst"), valore, {}, {}, {}, QString(),
                           QString(), QString());
            // The value goes into the dataset field. The bound control shows it, which is how the
            // next pass reads "scelta" from v_note.
            f->tabella->FieldByName(QStringLiteral("note"))->set_AsString(valore.toString());
        }
    };
    leggi(f, QStringLiteral("N1"));
    scrivi(f->v_descrizione, QStringLiteral("nuovo"));
    memorizza(f);
    EXPECT_EQ(lookup, 1);
    // One opened lookup gives two passes, and note_viste shows what each saw: first the empty
    // text, then the picked value.
    EXPECT_EQ(f->volte_controllo_campi, 2);
    EXPECT_EQ(note_viste, (QStringList{QString(), QStringLiteral("scelta")}));
    EXPECT_FALSE(m->comportamento.controllo_in_uscita);
    EXPECT_EQ(valore_ditta(QStringLiteral("select note from tst where codice = 'N1'")), QStringLiteral("scelta"));
}

TEST_F(DbMemorizzaCancella, AFailingCheckKeepsTheRecordInEditAndWritesNothing)
{
    TGESTST* f = apri<TGESTST>();
    // Stands for a check that finds bad data. Abort leaves the hook, and with it the store that
    // called it.
    f->controlli = [] { vcl::Abort(); };
    leggi(f, QStringLiteral("N1"));
    scrivi(f->v_descrizione, QStringLiteral("nuovo"));
    memorizza(f);
    // The new record stays open with what was typed, so the user can correct it and store again.
    EXPECT_EQ(f->tabella->State(), dsInsert);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    // The flag has to come down on the failing path too, or later code would believe that the exit
    // checks are still running.
    EXPECT_FALSE(m->comportamento.controllo_in_uscita);
    EXPECT_EQ(descrizione_tst(QStringLiteral("N1")), QStringLiteral("<nessuna riga>"));
}

TEST_F(DbMemorizzaCancella, AZeroProgressiveIsRefused)
{
    TGESTSP* f = apri<TGESTSP>();
    tasto(f->v_progressivo, Qt::Key_Insert);
    if (QApplication::focusWidget() != f->v_descrizione)
        fuoco(f->v_descrizione);
    ASSERT_EQ(f->tabella->State(), dsInsert);
    // The zero is written behind the key panel's back, after Ins has reserved a valid number. So
    // it is the check made at storing that is tested here, not the one on leaving the key.
    f->tabella->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(0);
    driver->answer_message(vcl::mrOk, QStringLiteral("il progressivo dell'archivio è 0 e non verrà memorizzato"));
    tasto(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
    // The table was empty at the start, so a count of 0 proves that no row was written, under any
    // number.
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from tsp_prova")), QStringLiteral("0"));
}

// One deletion: which screen, what the user answers, how the question ends and how many rows are
// left. The count is a text because valore_ditta returns text.
struct caso_conferma {
    const char* nome;
    bool due_campi;
    int risposta;
    const char* testo;
    const char* righe_dopo;
};

class DbConfermaCancellazione : public DbCicloArchivio, public ::testing::WithParamInterface<caso_conferma> {};

// Both branches bring a screen onto an existing record and fill the same three variables, so that
// the deletion and its checks are written once.
TEST_P(DbConfermaCancellazione, TheKeyInBracketsIsAskedAndYesDeletes)
{
    const caso_conferma& c = GetParam();
    QWidget* fuori = nullptr;
    TGESARC* f = nullptr;
    QString tabella;
    if (c.due_campi) {
        esegui_ditta(QStringLiteral("insert into tsd (codice_01, codice_02, descrizione) values ('a', 'b', 'ab')"));
        auto* s = apri<TGESTSD>();
        // Both key texts are set before the focus leaves the panel. The record is read on entering
        // the fields and needs the whole key, a and b.
        fuoco(s->v_codice_01);
        s->v_codice_01->set_Text(QStringLiteral("a"));
        s->v_codice_02->set_Text(QStringLiteral("b"));
        fuoco(s->v_descrizione);
        f = s;
        fuori = s->v_descrizione;
        tabella = QStringLiteral("tsd");
    } else {
        riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
        auto* s = apri<TGESTST>();
        leggi(s, QStringLiteral("A1"));
        f = s;
        fuori = s->v_descrizione;
        tabella = QStringLiteral("tst");
    }
    // A precondition: with deletion switched off, the key press below would prove nothing about
    // the question.
    ASSERT_TRUE(f->tool_f9->isEnabled());
    // The queued answer matches the general wording. The key in brackets is checked apart, further
    // down, so that a wrong key shows up as its own failure.
    driver->answer_message(c.risposta, QStringLiteral("conferma cancellazione del codice"));
    tasto(fuori, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_FALSE(driver->messages().isEmpty());
    // The question is the last message in both outcomes, so nothing may be shown after it. A key
    // of two fields ends in "[a][b]", each field in its own brackets.
    EXPECT_TRUE(driver->messages().last().endsWith(QLatin1String(c.testo))) << driver->messages().last().toStdString();
    // A table name cannot be a bound parameter, so it is appended; it is one of the two names set
    // above.
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from ") + tabella), QLatin1String(c.righe_dopo));
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice")) << "the focus goes back to the key";
}

// The same record is deleted after Yes and kept after No, leaving 0 rows or 1. The third row
// covers a key made of two fields.
const caso_conferma casi_conferma[] = {
    {"UnCampoSi", false, vcl::mrYes, "[A1]", "0"},
    {"UnCampoNo", false, vcl::mrNo, "[A1]", "1"},
    {"DueCampiSi", true, vcl::mrYes, "[a][b]", "0"},
};

INSTANTIATE_TEST_SUITE_P(DbCasi, DbConfermaCancellazione, ::testing::ValuesIn(casi_conferma),
                         [](const ::testing::TestParamInfo<caso_conferma>& i) { return std::string(i.param.nome); });

TEST_F(DbMemorizzaCancella, AUserWithoutDeleteRightIsWarnedAndNothingGoes)
{
    riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
    imposta(QStringLiteral("utn"), {QStringLiteral("disattiva_cancellazione")}, {QStringLiteral("si")});
    TGESTST* f = apri<TGESTST>();
    leggi(f, QStringLiteral("A1"));
    // Only the refusal is queued, with no Yes before it as in the historic year: a user without
    // the right is turned away, not asked to confirm.
    driver->answer_message(vcl::mrOk, QStringLiteral("l'utente non è abilitato alla cancellazione"));
    QTest::mouseClick(f->tool_f9, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(descrizione_tst(QStringLiteral("A1")), QStringLiteral("uno"));
}

TEST_F(DbMemorizzaCancella, AHookThatStopsTheChainLeavesTheRecordAndSaysSo)
{
    riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
    TGESTST* f = apri<TGESTST>();
    // The hook runs in the course of the deletion, after the confirmation. Clearing
    // ok_cancellazione is how a screen stops the rest of the chain.
    f->prima_delle_righe = [f] { f->ok_cancellazione = false; };
    leggi(f, QStringLiteral("A1"));
    // The order of the two answers is that of the messages: the user confirms, then is told that
    // the record was not deleted.
    driver->answer_message(vcl::mrYes, QStringLiteral("[A1]"));
    driver->answer_message(vcl::mrOk, QStringLiteral("record non cancellato"));
    QTest::mouseClick(f->tool_f9, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(descrizione_tst(QStringLiteral("A1")), QStringLiteral("uno"));
}

// ---------------------------------------------------------------------------
// Copying (F7)

struct caso_copia {
    const char* nome;
    const char* tipo;
    // The width of the code. With a numeric kind it decides the leading zeros: 42 at width 6
    // becomes "000042".
    int lunghezza;
    // A QVariant, because the user may hand back a text such as A2 or a number such as 42.
    QVariant digitato;
    const char* codice_copia; // nullptr: refused
};

class DbCopiaRecord : public DbCicloArchivio, public ::testing::WithParamInterface<caso_copia> {};

// Reads A1, presses F7 and types the new code in the window that asks for it, then compares the
// copied row with the original. A null codice_copia selects the path where the code is refused.
TEST_P(DbCopiaRecord, TheCopyTakesEveryFieldButItsOwnUnderTheNewCode)
{
    const caso_copia& c = GetParam();
    // Each column gets a value different from what an empty row would hold, so a field that is not
    // copied shows up. The 77 is there to be left behind.
    esegui_ditta(QStringLiteral("insert into tst (codice, descrizione, note, attivo, id_origine) values ('A1', 'uno', "
                                "'nota', 'si', 77)"));
    TGESTST* f = apri<TGESTST>();
    // Set after opening, because the archive base resets the kind while the screen is created.
    f->tipo_campo_duplica = QLatin1String(c.tipo);
    f->lunghezza_codice = c.lunghezza;
    leggi(f, QStringLiteral("A1"));
    f->tool_f7->setEnabled(true); // a screen that copies enables the button itself
    QVariant proposto;
    // Plays the window that asks for the code. The proposed value is read before it is overwritten
    // with the typed one, and premuto_escape is cleared so that the answer counts as confirmed.
    driver->handle_form(QStringLiteral("TIMPALF"), [&](QWidget* w) {
        auto* d = static_cast<TIMPALF*>(w);
        proposto = d->valore_passato;
        d->valore_passato = c.digitato;
        d->premuto_escape = false;
        return int(vcl::mrOk);
    });
    // The refusal is queued only for the case that expects it.
    if (!c.codice_copia)
        driver->answer_message(vcl::mrOk, QStringLiteral("il nuovo codice è già presente in archivio"));
    tasto(f->v_descrizione, Qt::Key_F7);
    EXPECT_EQ(proposto.toString(), QStringLiteral("A1")) << "the current code is proposed";
    if (!c.codice_copia) {
        // The flag tells the screen's code that the copy did not take place, and the count shows
        // that A1 is still the only row.
        EXPECT_TRUE(f->duplicazione_fallita);
        EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from tst")), QStringLiteral("1"));
        return;
    }
    // One text covers four columns, and concat yields null if one of them is null, so a column
    // lost in the copy fails here too. The final 0 shows that id_origine was not taken over from
    // the 77 of the original.
    EXPECT_EQ(
        valore_ditta(QStringLiteral("select concat(descrizione, '/', note, '/', attivo, '/', id_origine) from tst "
                                    "where codice = :c"),
                     {QLatin1String(c.codice_copia)}),
        QStringLiteral("uno/nota/si/0"));
    // The copy is a row of its own, with a new id from the database.
    EXPECT_NE(valore_ditta(QStringLiteral("select id from tst where codice = :c"), {QLatin1String(c.codice_copia)}),
              valore_ditta(QStringLiteral("select id from tst where codice = 'A1'")));
}

// A text code is taken as typed, a number is padded to the width, and a code already in the table,
// here that of the record itself, is refused.
const caso_copia casi_copia[] = {
    {"CodiceTesto", "alfa", 20, QStringLiteral("A2"), "A2"},
    {"CodiceNumericoConZeri", "numero", 6, 42, "000042"},
    {"CodiceGiaPresente", "alfa", 20, QStringLiteral("A1"), nullptr},
};

INSTANTIATE_TEST_SUITE_P(DbCasi, DbCopiaRecord, ::testing::ValuesIn(casi_copia),
                         [](const ::testing::TestParamInfo<caso_copia>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------------------
// The screen's own search box

TEST_F(DbMemorizzaCancella, TheSearchBoxOfTheScreenFindsAFieldOnItsSecondPage)
{
    TGESTST* f = apri<TGESTST>();
    EXPECT_FALSE(f->tab_pannello_bottoni_nuovi_extra->TabVisible()) << "an empty extra page is hidden";
    // The search box sits on its own page of the button panel. That page has to be shown first,
    // because a hidden control cannot take the focus.
    f->tab_pannello_bottoni_nuovi->set_ActivePage(f->tab_pannello_ricerca);
    fuoco(f->v_barra_ricerca);
    QTest::keyClicks(f->v_barra_ricerca, QStringLiteral("Note"));
    // Enter moves on as Tab on the data screens: the box's button searches.
    f->v_barra_ricerca->search_button()->trigger();
    QApplication::processEvents();
    // The field found lies on the page that was not showing, so the search has to turn to that
    // page as well.
    EXPECT_EQ(f->tab_control->ActivePage(), f->tab_pagina2);
    EXPECT_EQ(f->lbl_indice->Caption(), QStringLiteral("1 di 1"));
    EXPECT_TRUE(f->lbl_hint->Caption().contains(QStringLiteral("v_note")));
    // Clearing undoes both traces of the search: the counter returns to zero and the frame is off
    // the field.
    QTest::mouseClick(f->btn_cancella_ricerca, Qt::LeftButton);
    EXPECT_EQ(f->lbl_indice->Caption(), QStringLiteral("0 di 0"));
    EXPECT_FALSE(f->v_note->FrameVisible());
}

// ---------------------------------------------------------------------------
// Through the launcher: read, insert, store, delete.

TEST_F(DbMemorizzaCancella, TheLauncherOpensTheScreenThatReadsInsertsStoresAndDeletes)
{
    riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
    // The launcher is called with the program's name in lower case and finds the class from it.
    // Nothing is passed as a code, so the screen opens on an empty key.
    ASSERT_TRUE(m->esegui_programma(QStringLiteral("gestst"), QVariant(), false));
    TGESTST* f = nullptr;
    // The launcher returns only whether it succeeded, so the screen is looked for among the
    // visible top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TGESTST*>(w); s && s->isVisible())
            f = s;
    ASSERT_NE(f, nullptr);
    // This screen did not come through apri, so it is added by hand to the fixture's list of open
    // ones.
    aperte.append(f);
    QApplication::setActiveWindow(f);
    // The focus checks below only mean something in an active window: without one, focusWidget
    // gives null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f->v_codice) << "the screen opens on its key";

    // Real keystrokes instead of set_Text, so the path from the keyboard through the bound field
    // to the read is covered too.
    QTest::keyClicks(f->v_codice, QStringLiteral("A1"));
    tasto(f->v_codice, Qt::Key_Tab);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    EXPECT_EQ(f->v_descrizione->Text(), QStringLiteral("uno"));
    scrivi(f->v_descrizione, QStringLiteral("uno bis"));
    // A record that already exists is stored by the first Ctrl+Enter, without going through the
    // pages.
    tasto(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(descrizione_tst(QStringLiteral("A1")), QStringLiteral("uno bis"));

    scrivi(f->v_codice, QStringLiteral("B2"));
    tasto(f->v_codice, Qt::Key_Tab);
    scrivi(f->v_descrizione, QStringLiteral("due"));
    // A new record goes through its pages before Ctrl+Enter stores it.
    tasto(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->v_note);
    EXPECT_EQ(descrizione_tst(QStringLiteral("B2")), QStringLiteral("<nessuna riga>"));
    tasto(f->v_note, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(descrizione_tst(QStringLiteral("B2")), QStringLiteral("due"));
    EXPECT_EQ(m->ultimo_codice_inserito.toString(), QStringLiteral("B2"));

    // The same screen goes on to a third record. It was stored in the first round, so it is read
    // again and can be deleted.
    scrivi(f->v_codice, QStringLiteral("A1"));
    tasto(f->v_codice, Qt::Key_Tab);
    driver->answer_message(vcl::mrYes, QStringLiteral("[A1]"));
    tasto(f->v_descrizione, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(descrizione_tst(QStringLiteral("A1")), QStringLiteral("<nessuna riga>"));
    // The other row must survive: the deletion is bound to the key on the screen.
    EXPECT_EQ(descrizione_tst(QStringLiteral("B2")), QStringLiteral("due"));
}

TEST_F(DbMemorizzaCancella, TheLaunchedScreenIsNamedAfterItsClassAndKeepsWhatItsSettingsSet)
{
    riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
    // Fields the archive base resets in its creation, set by the screen.
    TGESTST::impostazioni_di_prova = [](TGESTST* s) {
        // These three values differ from what the resets of the archive base leave, so a reset
        // that came after the screen's settings would be noticed.
        s->consenti_cancellazione = false;
        s->no_inserimento_record = true;
        s->tipo_campo_duplica = QStringLiteral("numerico");
    };
    // The result is kept and checked only after the hook is cleared. The hook is static: an ASSERT
    // leaving the test here would otherwise hand these settings to every TGESTST opened later.
    const bool lanciato = m->esegui_programma(QStringLiteral("gestst"), QVariant(), false);
    TGESTST::impostazioni_di_prova = nullptr;
    ASSERT_TRUE(lanciato);
    TGESTST* f = lanciata<TGESTST>();
    ASSERT_NE(f, nullptr);
    // The object name is the class name without its leading T, in upper case, although the launch
    // used lower case.
    EXPECT_EQ(f->objectName(), QStringLiteral("GESTST"));
    EXPECT_FALSE(f->consenti_cancellazione);
    EXPECT_TRUE(f->no_inserimento_record);
    EXPECT_EQ(f->tipo_campo_duplica, QStringLiteral("numerico"));

    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QApplication::processEvents();
    QTest::keyClicks(f->v_codice, QStringLiteral("A1"));
    tasto(f->v_codice, Qt::Key_Tab);
    // Forbidding new records must not get in the way of reading an existing one.
    EXPECT_EQ(f->v_descrizione->Text(), QStringLiteral("uno"));
}

// The fields panel holds its fields on the pages of its page control: they
// are switched off and on with it, each page alike, the key panel untouched.
TEST_F(DbMemorizzaCancella, ThePanelsSwitchReachesTheFieldsOnEveryPage)
{
    TGESTST* f = apri<TGESTST>();
    // The note is on the second page, which is not showing, so the switch has to reach the
    // controls of hidden pages too.
    const QList<QWidget*> sulle_pagine{f->v_descrizione, f->v_note, f->v_attivo};
    // Off first and on afterwards: starting with on would prove nothing, since the fields are
    // enabled already.
    for (const bool abilita : {false, true}) {
        SCOPED_TRACE(abilita ? "abilitati" : "disabilitati");
        f->abilita_controlli_pannello(f->pannello_campi, abilita);
        for (QWidget* campo : sulle_pagine)
            EXPECT_EQ(campo->isEnabled(), abilita) << campo->objectName().toStdString();
        // The colour follows the state: window colour when a field can be edited, button face when
        // it cannot.
        const QColor colore = abilita ? vcl::clWindow() : vcl::clBtnFace();
        EXPECT_EQ(f->v_descrizione->Color(), colore);
        EXPECT_EQ(f->v_note->Color(), colore);
        EXPECT_TRUE(f->v_codice->isEnabled());
    }
}

// ---------------------------------------------------------------------------
// What another screen hands over: the key to open, the page to show; and the
// insertion of a code the user types after Ins.

// The two-field key screen with a second page.
class TGESTSDPAGINE : public TGESTSD {
    Q_OBJECT
public:
    using TGESTSD::TGESTSD;
    vcl::TRzTabSheet* tab_pagina2 = nullptr;
    void CreateComponents() override
    {
        // The base has to run first, because it creates tab_control, the owner of the new page.
        // Added after the first page, this one gets index 1.
        TGESTSD::CreateComponents();
        tab_pagina2 = new vcl::TRzTabSheet(tab_control);
        tab_pagina2->setObjectName(QStringLiteral("tab_pagina2"));
    }
};

class DbPassaggiArchivio : public DbCicloArchivio {};

TEST_F(DbPassaggiArchivio, TheKeyToOpenIsReadOnceAndTheScreenKeepsToIt)
{
    riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
    riga_tst(QStringLiteral("B2"), QStringLiteral("due"));
    // The handover goes through the shared module, so it is written before the screen opens.
    // Opening takes the value and empties it, so that the next screen does not open on the same
    // key.
    m->archivio.codice_gesarc_da_aprire = QStringLiteral("B2");
    TGESTST* f = apri<TGESTST>();
    EXPECT_TRUE(m->archivio.codice_gesarc_da_aprire.isEmpty());
    EXPECT_EQ(f->v_codice->Text(), QStringLiteral("B2"));
    // This button is off while the screen is tied to a key that was handed over.
    EXPECT_FALSE(f->tool_f2->isEnabled());
    fuoco(f->v_descrizione);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    EXPECT_EQ(f->v_descrizione->Text(), QStringLiteral("due"));

    // Another key typed: back to the key panel on the handed-over record.
    leggi(f, QStringLiteral("A1"));
    QApplication::processEvents();
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice"));
    EXPECT_EQ(f->v_codice->Text(), QStringLiteral("B2"));
    EXPECT_EQ(descrizione_tst(QStringLiteral("A1")), QStringLiteral("uno"));
    EXPECT_TRUE(m->archivio.codice_gesarc_da_aprire.isEmpty()) << "read again and cleared";
}

TEST_F(DbPassaggiArchivio, ThePageToShowIsShownOnceOnEnteringTheKey)
{
    // Pages count from zero, so 1 means the second page. After use the value is set back to 0.
    m->archivio.pagina_da_aprire = 1;
    auto* f = apri<TGESTSDPAGINE>();
    EXPECT_EQ(f->tab_control->ActivePage(), f->tab_pagina2);
    EXPECT_EQ(m->archivio.pagina_da_aprire, 0);
    // Leaves the key panel and enters it again. The request has been used up, so this time the
    // first page is shown.
    fuoco(f->v_descrizione);
    fuoco(f->v_codice_01);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice"));
    EXPECT_EQ(f->tab_control->ActivePage(), f->tab_pagina1) << "the next time the first page";
}

TEST_F(DbPassaggiArchivio, InsOnANumberedKeyStartsARecordWithAnEmptyCodeAndDrawsNoNumber)
{
    riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
    TGESTST* f = apri<TGESTST>();
    // With assegna_numerico still off, Ins on a text key does nothing and the dataset stays in
    // browse.
    tasto(f->v_codice, Qt::Key_Insert);
    EXPECT_EQ(f->tabella->State(), dsBrowse) << "a text key is typed, not inserted";

    f->assegna_numerico = true;
    fuoco(f->v_codice);
    // An existing code is put in first, to show that Ins empties the key and does not go on with
    // A1.
    f->v_codice->set_Text(QStringLiteral("A1"));
    tasto(f->v_codice, Qt::Key_Insert);
    EXPECT_EQ(f->tabella->State(), dsInsert);
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("codice"))->AsString(), QString());
    EXPECT_EQ(f->v_codice->Text(), QString());
    // This flag marks an insertion whose code the user still has to type. The counter stays at 0
    // because no number was reserved.
    EXPECT_TRUE(f->alfa_inserimento_record);
    EXPECT_EQ(f->progressivo_inserimento_record, 0) << "no counter is drawn";
    EXPECT_NE(QApplication::focusWidget(), f->v_codice);
    EXPECT_EQ(descrizione_tst(QStringLiteral("A1")), QStringLiteral("uno"));
}

// ---------------------------------------------------------------------------
// Creation order: the archive base's settings come before the screen's.

// Records what the screen's settings hook finds once its base's ran.
class TGESTSTGANCIO : public TGESTST {
    Q_OBJECT
public:
    using TGESTST::TGESTST;
    QString tipo_nel_gancio;
    bool ricerca_nel_gancio = false;
    // Starts with a text that is no filter, so that an empty value afterwards proves that the hook
    // ran and found the filter cleared.
    QString filtro_nel_gancio = QStringLiteral("non letto");

    void imposta_schermata() override
    {
        // The base's settings run first. The values are read after them, and so show what a
        // screen's own settings can rely on.
        TGESTST::imposta_schermata();
        tipo_nel_gancio = tipo_programma;
        ricerca_nel_gancio = box_ricerca != nullptr;
        filtro_nel_gancio = ARC->archivio.filtro_gesarc;
    }
};

// Opens the screen once with no kind and once with a kind given by the caller. An empty kind
// becomes "gesarc", while "gesarcass" is left alone.
TEST_F(DbCicloArchivio, TheScreenSettingsFindTheArchiveKindAndResetsAndACallersKindStays)
{
    const struct {
        const char* prima;
        const char* tipo;
    } casi[] = {
        {"", "gesarc"},
        {"gesarcass", "gesarcass"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.prima);
        // Written again in each round, because the opening before it has emptied the filter. A
        // filter left by an earlier screen must not narrow this one.
        ARC->archivio.filtro_gesarc = QStringLiteral("codice = 'A'");
        // The lambda sets the kind before the screen is created, as a caller would; set later, it
        // would miss the settings hook.
        auto* f = apri<TGESTSTGANCIO>([&c](TGESTSTGANCIO* s) { s->tipo_programma = QLatin1String(c.prima); });
        EXPECT_EQ(f->tipo_nel_gancio, QLatin1String(c.tipo));
        EXPECT_TRUE(f->ricerca_nel_gancio);
        EXPECT_EQ(f->filtro_nel_gancio, QString());
        EXPECT_EQ(f->tipo_programma, QLatin1String(c.tipo));
    }
}

} // namespace

#include "QVGESARC_test.moc"
