/*
 * Drives esegui_programma of a TARC module on a test database and checks which screen, outside
 * process or message a program code leads to. One test screen class is registered under several
 * names and writes what it sees to the static fields of traccia, which outlive the screen. A modal
 * show blocks the launch until DialogDriver answers it, so a handler has to be in place before the
 * call. Outside programs are small shell scripts that write their arguments to a text file, which
 * the test waits for. The closing tests check the helper functions without the database.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include "ProgrammiDiProva.h"
#include "ClassRegistry.h"
#include "DialogDriver.h"
#include "Exception.h"
#include "ModalResult.h"
#include "ClassiDiProva.h"
#include "ModuloDiProva.h"
#include "TForm.h"
#include "parametri_predefiniti.h"
#include "programma_esterno.h"
#include "tschermata_lanciabile.h"

using vx_test::attendi_testo;
using vx_test::scrivi_script;

namespace {

// What the test screens saw.
struct traccia {
    // Counts constructions since SetUp, while vive counts the screens not yet destroyed. Together
    // they tell a screen that was never built (0 and 0) from one built and already freed (1 and
    // 0).
    static inline int create = 0;
    static inline int vive = 0;
    // Set before a launch to make the next screens clear esegui_form in FormCreate.
    static inline bool rifiuta = false;
    // The name the screen was registered under. The screens share one C++ type, so this is the
    // only sign of which program was opened.
    static inline QString classe;
    // Copied out by annota during a modal show. A modeless launch does not fill it, so those tests
    // read the screen's own codice.
    static inline QVariant codice;
    static inline bool record_singolo = false;
};

// Plays every registered program: the factory given to RegisterClass passes in the class name it
// stands for.
class TSCHERMATAPROVA : public vcl::TForm, public tschermata_lanciabile {
public:
    TSCHERMATAPROVA(QWidget* owner, const QString& classe) : vcl::TForm(owner)
    {
        // The object name stays the same whatever classe is, and the handlers in the tests are set
        // up under this one name for any code.
        setObjectName(QStringLiteral("TSCHERMATAPROVA"));
        traccia::classe = classe;
        ++traccia::create;
        ++traccia::vive;
    }
    ~TSCHERMATAPROVA() override { --traccia::vive; }
    void FormCreate() override
    {
        // The launch looks at esegui_form after this and skips the show, but still counts as
        // successful, as AScreenThatRefusesIsNeverShown checks.
        if (traccia::rifiuta)
            esegui_form = false;
    }
};

// The modal show of the test screen, answered with what it was handed.
int annota(QWidget* w)
{
    // The cast is used without a null check, so install this handler only for TSCHERMATAPROVA. The
    // values are copied here because a modal screen is already destroyed when esegui_programma
    // returns.
    auto* s = dynamic_cast<TSCHERMATAPROVA*>(w);
    traccia::codice = s->codice;
    traccia::record_singolo = s->record_singolo;
    return vcl::mrOk;
}

// Finds a screen still alive after the launch, hidden ones included, since Qt lists hidden
// top-level windows too. Gives null when none is left, which TearDown uses to end its loop.
TSCHERMATAPROVA* schermata_aperta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = dynamic_cast<TSCHERMATAPROVA*>(w))
            return s;
    return nullptr;
}

// Runs the pending deleteLater deletions now. No event loop runs between the lines of a test, so a
// closed screen would otherwise still count in vive.
void libera_posticipati() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A class name is the letter T plus the program code, so code GESART opens TGESART. TESEQUERY is
// the one a program of type query goes through.
const QStringList classi_prova = {"TGESART", "TGESESE", "TGESESEINH", "TGESARTFAINH", "TCARPROD", "TESEQUERY"};

class DbLanciaProgramma : public vx_test::DbModuloSessione, public vx_test::ClassiDiProva {
protected:
    // Not owned: it points into prova and is valid only between SetUp and TearDown.
    TARC* m = nullptr;

    void SetUp() override
    {
        // Comes first because the next line takes the module from prova.
        DbModuloSessione::SetUp();
        m = prova->modulo.get();
        // The fields are static and would carry over from one test to the next. classe is not
        // reset here, so read it only after a launch that opened a screen.
        traccia::create = traccia::vive = 0;
        traccia::rifiuta = false;
        traccia::codice = QVariant();
        for (const QString& c : classi_prova)
            registra(c);
    }
    void TearDown() override
    {
        // Ends only when no screen is found, so it relies on Free taking the screen off the list
        // of top-level widgets at once.
        while (TSCHERMATAPROVA* s = schermata_aperta())
            vcl::TForm::Free(s);
        // Screens closed but not yet deleted go before their classes are removed and the module is
        // taken down.
        libera_posticipati();
        togli_classi();
        DbModuloSessione::TearDown();
    }
    void registra(const QString& classe)
    {
        // The lambda holds its own copy of the name, because it is called long after registra has
        // returned.
        vcl::RegisterClass(classe, [classe](QWidget* o) { return vcl::create_form<TSCHERMATAPROVA>(o, classe); });
        togli_alla_fine(classe);
    }
    // Adds a row to the program table. The type decides how the code is run: collegato, esterno,
    // query, or empty for a plain screen. An eseguibile of "no" refuses a plain screen, yet
    // programs of type esterno and query are still launched with it.
    void programma(const QString& codice, const QString& eseguibile, const QString& tipo, const QString& esterno)
    {
        m->arc->ExecSQL(QStringLiteral("insert into prg (codice, eseguibile, eseguibile_menu, programma_esterno) "
                                       "values (:a, :b, :c, :d)"),
                        {codice, eseguibile, tipo, esterno});
    }
};

} // namespace

TEST_F(DbLanciaProgramma, ACodeInAnyCaseWithBlanksOpensTheSameScreen)
{
    // Two handlers, one for each of the two modal shows that follow.
    vx_test::DialogDriver driver;
    driver.handle_form(QStringLiteral("TSCHERMATAPROVA"), annota)
        .handle_form(QStringLiteral("TSCHERMATAPROVA"), annota);
    // The blanks are cut and the case is raised before the class is looked up: " gesart " becomes
    // GESART, then TGESART.
    EXPECT_TRUE(m->esegui_programma(QStringLiteral(" gesart "), QStringLiteral("A1"), true));
    EXPECT_EQ(traccia::classe, QStringLiteral("TGESART"));
    EXPECT_EQ(traccia::codice, QVariant(QStringLiteral("A1")));
    // Cleared so that the second check cannot pass on the value left by the first launch.
    traccia::classe.clear();
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("GESART"), QStringLiteral("A2"), true));
    EXPECT_EQ(traccia::classe, QStringLiteral("TGESART"));
    EXPECT_EQ(traccia::vive, 0) << "a modal screen is freed after its show";
    // The list keeps the code as first written; the other case is the same code.
    EXPECT_EQ(m->programmi_recenti, QStringList{QStringLiteral("gesart")});
}

TEST_F(DbLanciaProgramma, AModalScreenBelongsToItsCallerAModelessOneToNobody)
{
    vcl::TForm chiamante;
    chiamante.show();
    chiamante.activateWindow();
    // Activation is asynchronous. The launch is not told who calls it, and the test expects the
    // active window to become the parent, so going on without activation would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chiamante));
    vx_test::DialogDriver driver;
    driver.handle_form(QStringLiteral("TSCHERMATAPROVA"), [&chiamante](QWidget* w) {
        // Over its caller, with no task-bar entry of its own.
        EXPECT_EQ(w->parentWidget(), &chiamante);
        // A widget with a parent is normally drawn inside it; this one must still be a window of
        // its own.
        EXPECT_TRUE(w->isWindow());
        return int(vcl::mrOk);
    });
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("GESART"), QVariant(), true));
    EXPECT_EQ(traccia::vive, 0);

    // The caller is still the active window here, so the missing parent comes from the modeless
    // launch and not from the lack of a candidate.
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("GESESE"), QVariant(), false));
    TSCHERMATAPROVA* aperta = schermata_aperta();
    ASSERT_NE(aperta, nullptr);
    EXPECT_EQ(aperta->parentWidget(), nullptr) << "a modeless screen is a window of its own";
}

TEST_F(DbLanciaProgramma, AnEmptyCodeIsASilentAbort)
{
    // Blanks alone count as no code. The launch leaves by EAbort, the exception VCL programs use
    // to stop without a message, and not by returning false.
    EXPECT_THROW(m->esegui_programma(QStringLiteral("   "), QVariant(), true), vcl::EAbort);
}

TEST_F(DbLanciaProgramma, AMissingScreenIsReportedUnlessTheMainMenuAsks)
{
    vx_test::DialogDriver driver;
    // The message shows the code in upper case although it was typed as nonce.
    driver.answer_message(vcl::mrOk, QStringLiteral("il programma selezionato [NONCE] non esiste"));
    EXPECT_FALSE(m->esegui_programma(QStringLiteral("nonce"), QVariant(), false));
    // The last argument names the caller. With MENUQV the launch fails in the same way but leaves
    // the message out, so the count below stays at one.
    EXPECT_FALSE(m->esegui_programma(QStringLiteral("nonce"), QVariant(), false, {}, {}, QStringLiteral("MENUQV")));
    EXPECT_EQ(driver.messages().size(), 1);
    EXPECT_TRUE(m->programmi_recenti.isEmpty());
}

TEST_F(DbLanciaProgramma, AProgramNotExecutableDirectlyIsRefused)
{
    // The class TGESART is registered and would open; the row alone stops it, and before any
    // screen is built, as the zero in create shows.
    programma(QStringLiteral("GESART"), QStringLiteral("no"), QString(), QString());
    vx_test::DialogDriver driver;
    driver.answer_message(vcl::mrOk, QStringLiteral("il codice digitato non è eseguibile direttamente"));
    EXPECT_FALSE(m->esegui_programma(QStringLiteral("GESART"), QVariant(), true));
    EXPECT_EQ(traccia::create, 0);
}

TEST_F(DbLanciaProgramma, TheUsersModalSettingForcesAModalShow)
{
    // The launch asks for a modeless show. A modeless screen would still be alive afterwards, so
    // vive at 0 shows that the user's setting won.
    imposta(QStringLiteral("utn"), {QStringLiteral("esegui_modale")}, {QStringLiteral("si")});
    vx_test::DialogDriver driver;
    driver.handle_form(QStringLiteral("TSCHERMATAPROVA"), annota);
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("GESART"), QStringLiteral("X"), false));
    EXPECT_EQ(traccia::create, 1);
    EXPECT_EQ(traccia::vive, 0);
}

TEST_F(DbLanciaProgramma, AModelessScreenIsShownAndFreesItselfOnClose)
{
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("GESART"), QStringLiteral("X"), false));
    TSCHERMATAPROVA* s = schermata_aperta();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->codice, QVariant(QStringLiteral("X")));
    // Close only schedules the deletion; the screen is gone once the deferred deletions have run.
    s->Close();
    libera_posticipati();
    EXPECT_EQ(traccia::vive, 0);
}

TEST_F(DbLanciaProgramma, AScreenThatRefusesIsNeverShown)
{
    traccia::rifiuta = true;
    // Modally: no dialog (the driver would fail on one), freed at once.
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("GESART"), QVariant(), true));
    EXPECT_EQ(traccia::vive, 0);
    // Modeless: it stays, hidden.
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("GESART"), QVariant(), false));
    // Stops the test here if no screen is alive, since the next line uses the pointer without a
    // check.
    ASSERT_EQ(traccia::vive, 1);
    EXPECT_FALSE(schermata_aperta()->isVisible());
}

TEST_F(DbLanciaProgramma, TheRecentListKeepsTheLast21DistinctCodes)
{
    // With no show there is no dialog to answer, so 23 modal launches need no driver.
    traccia::rifiuta = true; // launched without a show
    QStringList codici;
    for (int i = 1; i <= 22; ++i) {
        // Pads the number to two digits, giving REC01 to REC22, each registered as a class such as
        // TREC01.
        codici << QStringLiteral("REC%1").arg(i, 2, 10, QChar(u'0'));
        registra(u'T' + codici.last());
    }
    // Fills the list exactly to its limit, with nothing dropped yet and the oldest code first.
    for (int i = 0; i < 21; ++i)
        ASSERT_TRUE(m->esegui_programma(codici[i], QVariant(), true));
    EXPECT_EQ(m->programmi_recenti, codici.mid(0, 21));
    // Matches REC05 without regard to case. The entry neither moves to the end nor changes its
    // spelling.
    ASSERT_TRUE(m->esegui_programma(QStringLiteral("rec05"), QVariant(), true));
    EXPECT_EQ(m->programmi_recenti, codici.mid(0, 21)) << "a repeated code changes nothing";
    // The 22nd distinct code pushes out the oldest: REC01 goes and the list runs from REC02 to
    // REC22.
    ASSERT_TRUE(m->esegui_programma(codici[21], QVariant(), true));
    EXPECT_EQ(m->programmi_recenti, codici.mid(1, 21));
}

TEST_F(DbLanciaProgramma, AListedCodeGetsItsDefaultArrayInPlaceOfAText)
{
    struct caso {
        const char* codice;
        QVariant parametro;
        QVariant atteso;
    };
    const QVariantList vuoti2 = {QString(), QString()};
    const QVariantList dato = {1, 2};
    // A text, empty or not, is replaced for a listed code, so "x" for GESESE arrives as two empty
    // strings. A list or a number is passed on untouched, and so is a text for a code not listed,
    // such as GESART. CARPROD takes the current user, MARIO, into its array.
    const caso casi[] = {
        {"GESESE", QString(), vuoti2},
        {"gesese", QStringLiteral("x"), vuoti2},
        {"GESESEINH", QString(), vuoti2},
        {"GESARTFAINH", QString(), QString()}, // matches only as written
        {"CARPROD", QString(), QVariantList{QStringLiteral("MARIO"), QString()}},
        {"GESESE", dato, dato},
        {"GESESE", 7, 7},
        {"GESART", QStringLiteral("x"), QStringLiteral("x")},
    };
    for (const caso& c : casi) {
        vx_test::DialogDriver driver;
        driver.handle_form(QStringLiteral("TSCHERMATAPROVA"), annota);
        ASSERT_TRUE(m->esegui_programma(QLatin1String(c.codice), c.parametro, true)) << c.codice;
        EXPECT_EQ(traccia::codice, c.atteso) << c.codice;
    }
}

TEST_F(DbLanciaProgramma, AnArchiveCodeOpensTheProgramThatManagesIt)
{
    // The archive code art is managed by program gesart, and the launch follows that link to
    // TGESART.
    m->arc->ExecSQL(QStringLiteral("insert into pra (codice, prg_codice) values ('art', 'gesart')"));
    // The launch compares this name with the running executable. With a different name it would
    // try to start another process instead of opening the screen here.
    m->programma.nome_programma =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName(); // we are the main program
    vx_test::DialogDriver driver;
    driver.handle_form(QStringLiteral("TSCHERMATAPROVA"), annota);
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("ART"), QStringLiteral("A1"), true));
    EXPECT_EQ(traccia::classe, QStringLiteral("TGESART"));
    // Keeps the spelling of the table row, while the recent list keeps the code as typed.
    EXPECT_EQ(m->passaggio.codice_archivio_lanciato, QStringLiteral("art"));
    EXPECT_EQ(m->programmi_recenti, QStringList{QStringLiteral("ART")});
}

TEST_F(DbLanciaProgramma, AFailedHandOverGoesOnWithTheTypedCode)
{
    // GESESE is both an archive code linked to GESART and a screen of its own, so the class that
    // opens tells which way was taken.
    m->arc->ExecSQL(QStringLiteral("insert into pra (codice, prg_codice) values ('GESESE', 'GESART')"));
    // No such program can be started, so the launch falls back to the typed code and opens
    // TGESESE, not the linked TGESART.
    m->programma.nome_programma = QStringLiteral("programma_che_non_esiste");
    vx_test::DialogDriver driver;
    driver.handle_form(QStringLiteral("TSCHERMATAPROVA"), annota);
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("GESESE"), QString(), true));
    EXPECT_EQ(traccia::classe, QStringLiteral("TGESESE"));
}

TEST_F(DbLanciaProgramma, AnArchiveCodeOutsideTheMainProgramIsHandedToIt)
{
    // Prints each argument in brackets on its own line, so an argument split at a blank would show
    // as two lines. The closing word marks the output as complete.
    scrivi_script(prova->cartella, QStringLiteral("exe/principale"),
                  QStringLiteral("{ for a; do echo \"[$a]\"; done; echo fine; } > ../principale.txt"));
    m->arc->ExecSQL(QStringLiteral("insert into pra (codice, prg_codice) values ('GESFAIV', 'GESART')"));
    m->programma.nome_programma = QStringLiteral("principale");
    // Handed over, nothing opens here.
    EXPECT_FALSE(m->esegui_programma(QStringLiteral("gesfaiv"), QStringLiteral("42 43"), false));
    EXPECT_EQ(traccia::create, 0);
    // The code arrives in upper case, and "42 43" stays within one argument despite its blank.
    EXPECT_EQ(
        attendi_testo(prova->cartella.path(QStringLiteral("principale.txt"))),
        QStringLiteral("[<utente>MARIO</utente>]\n[<salta_login>si</salta_login>]\n[<multi>si</multi>]\n"
                       "[<programma>GESFAIV</programma>]\n[<progressivo_gesven>42 43</progressivo_gesven>]\nfine\n"));
}

TEST_F(DbLanciaProgramma, ALinkedProgramRefusedOrNotStartedIsNoLaunch)
{
    programma(QStringLiteral("COLL"), QStringLiteral("si"), QStringLiteral("collegato"), QStringLiteral("manca.exe"));
    m->sessione.password_utente = QStringLiteral("segreto");
    // In this mode a row in abp forbids the program to the user, so the row added next causes the
    // refusal.
    imposta(QStringLiteral("utn"), {QStringLiteral("modalita_abilitazione_programmi")}, {QStringLiteral("disabilita")});
    m->arc->ExecSQL(QStringLiteral("insert into abp (utn_codice, prg_codice) values ('MARIO', 'COLL')"));
    vx_test::DialogDriver driver;
    driver.answer_message(vcl::mrOk, QStringLiteral("l'utente non è autorizzato ad accedere al programma COLL"));
    EXPECT_FALSE(m->esegui_programma(QStringLiteral("COLL"), QVariant(), false));

    // Without the row the user is allowed in, and the launch gets as far as starting manca.exe,
    // which does not exist. This gives the second message.
    m->arc->ExecSQL(QStringLiteral("delete from abp"));
    driver.answer_message(vcl::mrOk);
    EXPECT_FALSE(m->esegui_programma(QStringLiteral("COLL"), QVariant(), false));
    EXPECT_TRUE(m->programmi_recenti.isEmpty());
    // The password is among the arguments of a linked program, so an error text that quoted the
    // command line would show it.
    for (const QString& testo : driver.messages())
        EXPECT_FALSE(testo.contains(QStringLiteral("segreto"))) << testo.toStdString();
}

TEST_F(DbLanciaProgramma, ALinkedProgramGetsTheUserAndPasswordAsWholeArguments)
{
    scrivi_script(prova->cartella, QStringLiteral("bin/fratello"),
                  QStringLiteral("{ for a; do echo \"[$a]\"; done; echo fine; } > ../collegato.txt"));
    programma(QStringLiteral("COLL"), QStringLiteral("si"), QStringLiteral("collegato"),
              prova->cartella.path(QStringLiteral("bin/fratello")));
    // The blank checks that the password is handed over as one argument and not cut in two.
    m->sessione.password_utente = QStringLiteral("due parole");
    m->passaggio.parametri_programmi_collegati = QStringLiteral("extra");
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("COLL"), QVariant(), false));
    EXPECT_EQ(attendi_testo(prova->cartella.path(QStringLiteral("collegato.txt"))),
              QStringLiteral("[<utente>MARIO</utente>]\n[<salta_login>si</salta_login>]\n[<multi>si</multi>]\n"
                             "[<password>due parole</password>]\n[extra]\nfine\n"));
}

TEST_F(DbLanciaProgramma, AnExternalProgramStartsInItsFolderWithTheBuiltLine)
{
    vx_test::TempFolder& t = prova->cartella;
    // Maps drive X to a folder of the test, so that a Windows path from the program table can be
    // run here.
    t.map_drive(u'X', QStringLiteral("x"));
    scrivi_script(t, QStringLiteral("x/prog/esterno"),
                  QStringLiteral("{ pwd; for a; do echo \"[$a]\"; done; echo fine; } > ../esterno.txt"));
    // The path x:\prog\esterno.exe has to reach the script written above as x/prog/esterno,
    // without the extension. The text after the path is a fixed argument.
    programma(QStringLiteral("EST"), QStringLiteral("no"), QStringLiteral("esterno"),
              QStringLiteral("x:\\prog\\esterno.exe  fisso"));
    m->sessione.password_utente = QStringLiteral("pa ss");
    m->sessione.ditta_attiva = QStringLiteral("T1");
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("EST"), QVariant(), false));
    const QStringList righe = attendi_testo(t.path(QStringLiteral("x/esterno.txt"))).split(u'\n');
    ASSERT_GE(righe.size(), 3);
    // The first line comes from pwd and shows that the process started in the folder of its own
    // file.
    EXPECT_TRUE(righe[0].endsWith(QStringLiteral("/x/prog"))) << righe[0].toStdString();
    EXPECT_TRUE(righe.contains(QStringLiteral("[pa ss]")));
    // The text ends with a line break, so the split leaves an empty last item. Counting back from
    // it come the closing word, the fixed argument and, before that, the active company.
    EXPECT_EQ(righe[righe.size() - 3], QStringLiteral("[fisso]"));
    EXPECT_EQ(righe[righe.size() - 4], QStringLiteral("[T1]"));
}

TEST_F(DbLanciaProgramma, AnExternalProgramThatCannotStartIsNoLaunch)
{
    vx_test::TempFolder& t = prova->cartella;
    t.map_drive(u'X', QStringLiteral("x"));
    // The folder exists, so the start fails only because the program file is absent.
    t.make_dir(QStringLiteral("x/prog"));
    programma(QStringLiteral("EST"), QStringLiteral("no"), QStringLiteral("esterno"),
              QStringLiteral("x:\\prog\\manca.exe fisso"));
    m->sessione.password_utente = QStringLiteral("segreto");
    vx_test::DialogDriver driver;
    driver.answer_message(vcl::mrOk, QStringLiteral("manca.exe"));
    EXPECT_FALSE(m->esegui_programma(QStringLiteral("EST"), QVariant(), false));
    EXPECT_TRUE(m->programmi_recenti.isEmpty());
    for (const QString& testo : driver.messages())
        EXPECT_FALSE(testo.contains(QStringLiteral("segreto"))) << testo.toStdString();
}

TEST_F(DbLanciaProgramma, AQueryWithoutItsRunnerIsNoLaunch)
{
    // SetUp registered the class; taking it away leaves the query type without the screen that
    // runs it.
    vcl::UnRegisterClass(QStringLiteral("TESEQUERY"));
    programma(QStringLiteral("QRY"), QStringLiteral("no"), QStringLiteral("query"), QStringLiteral("Q01"));
    vx_test::DialogDriver driver;
    // The message names ESEQUERY, the program that was looked for, and not the typed QRY.
    driver.answer_message(vcl::mrOk, QStringLiteral("il programma selezionato [ESEQUERY] non esiste"));
    EXPECT_FALSE(m->esegui_programma(QStringLiteral("QRY"), QVariant(), false));
    EXPECT_TRUE(m->programmi_recenti.isEmpty());
}

TEST_F(DbLanciaProgramma, AQueryRunsThroughTheQueryProgramModally)
{
    programma(QStringLiteral("QRY"), QStringLiteral("no"), QStringLiteral("query"), QStringLiteral("Q01"));
    vx_test::DialogDriver driver;
    driver.handle_form(QStringLiteral("TSCHERMATAPROVA"), annota);
    // The launch asks for a modeless show, yet the query screen is shown modally and needs the
    // handler above.
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("QRY"), QVariant(), false));
    EXPECT_EQ(traccia::classe, QStringLiteral("TESEQUERY"));
    EXPECT_EQ(traccia::codice, QVariant(QStringLiteral("Q01")));
    // The query is started by launching ESEQUERY with Q01 as its parameter, so that code enters
    // the list first and the typed one follows.
    EXPECT_EQ(m->programmi_recenti, (QStringList{QStringLiteral("ESEQUERY"), QStringLiteral("QRY")}));
}

TEST(LanciaProgramma, EveryLaunchButTheReceivedMessagesProgramShowsUnreadMessagesFirst)
{
    // A static function, so no module or database is needed. The name is compared without regard
    // to case.
    EXPECT_FALSE(TARC::mostra_messaggi_al_lancio(QStringLiteral("EVENTIUTN")));
    EXPECT_FALSE(TARC::mostra_messaggi_al_lancio(QStringLiteral("eventiutn")));
    EXPECT_TRUE(TARC::mostra_messaggi_al_lancio(QStringLiteral("GESART")));
}

TEST(ParametriPredefiniti, TwinsMatchExceptTheMarkedCodes)
{
    struct caso {
        const char* codice;
        bool trovato;
        QVariant atteso;
    };
    // A twin is the same code with INH added. GESSTAINH finds the array of GESSTA, while AGGAST01
    // and GESARTFA match only without the suffix. Blanks around a code are ignored, as with
    // GESPRC.
    const caso casi[] = {
        {"GESSTA", true, QVariantList{QString(), QString(), 0, 0}},
        {"GESSTAINH", true, QVariantList{QString(), QString(), 0, 0}},
        {"GESMNU", true, QVariantList{QString(), QStringLiteral("0"), QString()}},
        {"AGGAST01", true, QVariantList{0, 0}},
        {"AGGAST01INH", false, QVariant()},
        {"GESARTFA", true, QVariantList{QString(), QString()}},
        {"GESARTFAINH", false, QVariant()},
        {"GESART", false, QVariant()},
        {" GESPRC ", true, QVariantList{QString(), QString(), QString(), QString(), QString(), QString()}},
    };
    for (const caso& c : casi) {
        // New for each case: when the code is not found the parameter must stay as it was, here an
        // invalid QVariant.
        QVariant parametro;
        EXPECT_EQ(parametro_predefinito(QLatin1String(c.codice), QStringLiteral("U"), parametro), c.trovato)
            << c.codice;
        EXPECT_EQ(parametro, c.atteso) << c.codice;
    }
}

TEST(ProgrammaEsterno, FileFolderAndArgumentLine)
{
    // An empty value keeps its place among the arguments.
    const QStringList valori = {QStringLiteral("srv"),
                                QStringLiteral("3306"),
                                QStringLiteral("arc"),
                                QStringLiteral("arc_t1"),
                                QStringLiteral("MARIO"),
                                QStringLiteral("p \"x\" q"),
                                QString(),
                                QStringLiteral("T1")};
    // With no text from the caller, the values come first and the fixed arguments follow. The
    // quoted path stays one argument and loses its quotes.
    const tprogramma_esterno p = prepara_programma_esterno(
        QStringLiteral("C:\\prog\\app.exe /a \"c:\\dati utente\\f.txt\""), QString(), valori);
    EXPECT_EQ(p.file, QStringLiteral("C:\\prog\\app.exe"));
    EXPECT_EQ(p.cartella, QStringLiteral("C:\\prog"));
    EXPECT_EQ(p.argomenti, (valori + QStringList{"/a", "c:\\dati utente\\f.txt"}));

    // The caller's text is made of record values: one argument, its blanks
    // and quotes included, with or without fixed arguments.
    const QString di_record = QStringLiteral("mio \"due parole\" -x");
    // A text from the caller replaces both the values and the fixed argument fisso.
    const tprogramma_esterno dati = prepara_programma_esterno(QStringLiteral("C:\\app.exe fisso"), di_record, valori);
    // At the root of a drive the folder keeps its backslash, since C: alone would mean the current
    // folder of that drive.
    EXPECT_EQ(dati.cartella, QStringLiteral("C:\\"));
    EXPECT_EQ(dati.argomenti, QStringList{di_record});
    EXPECT_EQ(prepara_programma_esterno(QStringLiteral("C:\\app.exe"), di_record, valori).argomenti,
              QStringList{di_record});
    // With neither fixed arguments nor a caller's text the values are not passed at all.
    EXPECT_TRUE(prepara_programma_esterno(QStringLiteral("C:\\app.exe"), QString(), valori).argomenti.isEmpty());

    const tprogramma_esterno solo = prepara_programma_esterno(QStringLiteral("C:\\prog\\app.exe"), QStringLiteral("-x"),
                                                              valori);
    EXPECT_EQ(solo.file, QStringLiteral("C:\\prog\\app.exe"));
    // Without fixed arguments after the path the folder is left empty, unlike the two cases above
    // that have them.
    EXPECT_TRUE(solo.cartella.isEmpty());
    EXPECT_EQ(solo.argomenti, QStringList{QStringLiteral("-x")});
}
