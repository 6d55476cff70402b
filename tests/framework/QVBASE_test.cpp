/*
 * Checks what the root form does for every screen built on it: preparing the controls at creation,
 * applying the user's fonts, zoom and focus colours, placing the window on the active monitor, and
 * running other programs by their code. Small screens derived from it count or record the hooks
 * they receive. Settings are read while a screen is created, so the tests write them first and
 * create the screen afterwards. The first fixture uses just the test module; the second adds the
 * database session and registers screens that note in shared lists how they were launched. Those
 * lists are emptied before each test, and the screens are closed before their classes are
 * withdrawn.
 */
#include "QVBASE.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DialogDriver.h"
#include "FormKit.h"
#include "FormScaling.h"
#include "ClassiDiProva.h"
#include "ModuloDiProva.h"
#include "QVIMPALF.h"
#include "ScreenList.h"
#include "TDataSource.h"
#include "TMyQuery.h"
#include "TypInfo.h"
#include "Variants.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// A screen made only of the root form and a few own fields.
class TSCHERMATABASE : public TBASE {
public:
    using TBASE::TBASE;
    trzedit_vx* v_codice = nullptr;
    trzedit_vx* v_sola_lettura = nullptr;
    trznumericedit_vx* v_importo = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    QStringList visti;
    // Counts the calls of `imposta_griglia`. It also shows how far a creation got: it stays at 0
    // when the creation stops before the controls.
    int griglie_impostate = 0;
    // Whether the screen refuses the zoom. It has to be set in a constructor, because
    // CreateComponents reads it.
    bool blocca = false;

    // The positions and sizes given here are the unscaled ones that the zoom test multiplies, so
    // changing them means changing its expected values too.
    void CreateComponents() override
    {
        TBASE::CreateComponents();
        setObjectName(QStringLiteral("SCHERMATABASE"));
        // Passed on to the root form during creation, before the zoom is applied.
        risoluzione_bloccata = blocca;
        v_codice = new trzedit_vx(this);
        v_codice->setObjectName(QStringLiteral("v_codice"));
        v_codice->setGeometry(10, 20, 100, 21);
        v_sola_lettura = new trzedit_vx(this);
        v_sola_lettura->setObjectName(QStringLiteral("v_sola_lettura"));
        v_sola_lettura->setGeometry(10, 50, 100, 21);
        v_sola_lettura->set_ReadOnly(true);
        v_importo = new trznumericedit_vx(this);
        v_importo->setObjectName(QStringLiteral("v_importo"));
        v_importo->setGeometry(10, 80, 100, 21);
        v_griglia = new trzdbgrid_vx(this);
        v_griglia->setObjectName(QStringLiteral("v_griglia"));
        v_griglia->setGeometry(10, 110, 300, 200);
    }
    void imposta_griglia(trzdbgrid_vx*) override { ++griglie_impostate; }
    // Notes the name of the sender, so a test can tell which control the root form connected.
    void doppio_click_campo(QObject* s) override { visti << QStringLiteral("doppio:") + s->objectName(); }
};

// A screen holding a data component of the library instead of the suite's own.
class TSCHERMATAESTRANEA : public TBASE {
public:
    using TBASE::TBASE;
    void CreateComponents() override
    {
        TBASE::CreateComponents();
        // The plain query must set off the warning, while the suite's own one below must not: the
        // test expects a single message, naming the first.
        auto* q = new TMyQuery(this);
        q->setObjectName(QStringLiteral("query_semplice"));
        auto* propria = new TMyQuery_vx(this);
        propria->setObjectName(QStringLiteral("query_propria"));
    }
};

// Sets the flag after the base constructor and before CreateComponents runs, which is the only
// moment at which it can take effect.
struct SchermataBloccata : TSCHERMATABASE {
    explicit SchermataBloccata(QWidget* o) : TSCHERMATABASE(o) { blocca = true; }
};

// Gives each test its own module. The plain pointer is initialised from `prova` and so has to be
// declared after it.
class RootForm : public ::testing::Test {
protected:
    std::unique_ptr<vx_test::ModuloDiProva> prova = std::make_unique<vx_test::ModuloDiProva>();
    TARC* m = prova->modulo.get();
};

} // namespace

TEST_F(RootForm, CreationResetsItsFieldsAndWiresTheHooks)
{
    auto f = vcl::create_scoped_form<TSCHERMATABASE>(nullptr);
    EXPECT_TRUE(f->esegui_form);
    EXPECT_TRUE(f->programma.isEmpty());
    EXPECT_TRUE(f->KeyPreview());
    EXPECT_EQ(f->griglie_impostate, 1);
    EXPECT_TRUE(vcl::GetPropValue(f->v_codice, QStringLiteral("FrameVisible")).toBool());
    // The value 4 is the border-only setting, on which the test with the skins further down
    // depends.
    EXPECT_EQ(vcl::GetPropValue(f->v_codice, QStringLiteral("StyleElements")).toInt(), 4);
    // An assertion, because calling an empty handler on the next line would throw.
    ASSERT_TRUE(f->v_codice->OnDblClick);
    f->v_codice->OnDblClick(f->v_codice);
    EXPECT_EQ(f->visti, QStringList{QStringLiteral("doppio:v_codice")});
}

TEST_F(RootForm, FontsFollowTheUserLook)
{
    // The look has to be set before the screen exists, as the fonts are given to the controls
    // during its creation.
    m->aspetto.caratteri_grassetto = QStringLiteral("no");
    m->aspetto.carattere_utente = QStringLiteral("DejaVu Sans");
    auto f = vcl::create_scoped_form<TSCHERMATABASE>(nullptr);
    EXPECT_FALSE(f->v_codice->font().bold());
    EXPECT_EQ(f->v_codice->font().family(), QStringLiteral("DejaVu Sans"));
    // The grid gets only the font name.
    EXPECT_EQ(f->v_griglia->font().family(), QStringLiteral("DejaVu Sans"));
}

TEST_F(RootForm, APlainDataComponentGivesTheWarningAndTheCreationGoesOn)
{
    vx_test::DialogDriver driver;
    // The warning is not announced to the driver, which therefore has to accept a box it does not
    // expect. It still records the text.
    driver.allow_unexpected(true);
    auto f = vcl::create_scoped_form<TSCHERMATAESTRANEA>(nullptr);
    ASSERT_EQ(driver.messages().size(), 1);
    EXPECT_TRUE(driver.messages()[0].contains(QStringLiteral("il programma contiene il componente query_semplice "
                                                             "non personalizzato")));
    EXPECT_TRUE(driver.messages()[0].contains(QStringLiteral("avvisare l'asssistenza")));
    // The warning does not stop the creation: the form is still marked as one that may run.
    EXPECT_TRUE(f->esegui_form);
}

TEST_F(RootForm, ShowingAScreenEmptiesTheParameterSlots)
{
    // Old values in every slot make sure that the nulls found later were written by showing the
    // screen.
    for (QVariant& v : m->passaggio.parametri_tra_programmi)
        v = QStringLiteral("vecchio");
    // Not a scoped form, because this one destroys itself when closed and a scoped pointer would
    // then release it a second time. The QPointer becomes null at that moment and shows that it
    // happened.
    auto* f = vcl::create_form<TSCHERMATABASE>(nullptr);
    QPointer<TSCHERMATABASE> vivo(f);
    f->Show();
    for (const QVariant& v : m->passaggio.parametri_tra_programmi)
        EXPECT_TRUE(vcl::VarIsNull(v));
    // Shown without modality, it frees itself when closed.
    f->Close();
    // The deletion is only posted by the close. No event loop is running here, so it has to be
    // carried out explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());
}

TEST_F(RootForm, SingleMonitorFirstActivationChangesNothing)
{
    // Stands in for the real monitors while it is in scope.
    vcl::ScreenList un_monitor({vcl::Monitor{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}});
    auto f = vcl::create_scoped_form<TSCHERMATABASE>(nullptr);
    f->move(33, 44);
    f->FormActivate();
    EXPECT_EQ(f->pos(), QPoint(33, 44));
}

TEST_F(RootForm, OnSeveralMonitorsAScreenIsCentredOnTheActiveOneOnce)
{
    vcl::ScreenList due({vcl::Monitor{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
                         vcl::Monitor{QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 984)}});
    // The index starts from zero, so 1 is the second monitor, whose left edge is at 1920.
    m->aspetto.monitor_attivo = 1;
    auto f = vcl::create_scoped_form<TSCHERMATABASE>(nullptr);
    f->resize(600, 400);
    f->FormActivate();
    // Centred on the whole monitor, not on its work area: x is 1920 + 340 = 2260 and y is 312,
    // whereas the work area of 984 would give 292.
    EXPECT_EQ(f->pos(), QPoint(1920 + (1280 - 600) / 2, (1024 - 400) / 2));
    f->move(5, 5);
    f->FormActivate();
    EXPECT_EQ(f->pos(), QPoint(5, 5)) << "only the first activation places the screen";
}

namespace {

// Program screens the launcher opens in these tests, and what they were given.
struct lanciate {
    // Shared lists, because the screens are created by the launcher and the tests hold no pointer
    // to them. The class name is added on construction and the code when the screen is shown.
    static inline QStringList classi;
    static inline QVariantList codici;
};

// Stands for any program screen. One class serves several registered names and is told which one
// it was created under.
class TSCHERMATALANCIATA : public TSCHERMATABASE {
public:
    TSCHERMATALANCIATA(QWidget* owner, const QString& classe) : TSCHERMATABASE(owner) { lanciate::classi << classe; }
    // The code is read when the screen is shown rather than in the constructor, because the
    // launcher can assign it only after construction.
    void FormShow() override
    {
        TSCHERMATABASE::FormShow();
        lanciate::codici << codice;
    }
};

// Finds the first visible launched screen, or null if there is none. It uses dynamic_cast because
// the class has no Q_OBJECT of its own, so qobject_cast could not tell it from its base.
TSCHERMATALANCIATA* lanciata_aperta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = dynamic_cast<TSCHERMATALANCIATA*>(w); s && s->isVisible())
            return s;
    return nullptr;
}

// Each close must make its screen invisible, as that is what ends the loop. The deletions are then
// carried out at once, so no screen is left for the next case.
void chiudi_lanciate()
{
    while (TSCHERMATALANCIATA* s = lanciata_aperta())
        s->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Fixture for what needs the database: user settings read from the tables, transactions and
// launches. Two names are registered for launching, one of them matching the simple screen above.
class DbRootForm : public vx_test::DbModuloSessione, public vx_test::ClassiDiProva {
protected:
    TARC* m = nullptr;

    void SetUp() override
    {
        DbModuloSessione::SetUp();
        m = prova->modulo.get();
        lanciate::classi.clear();
        lanciate::codici.clear();
        for (const char* classe : {"TGESART", "TSCHERMATABASE"}) {
            const QString nome = QString::fromLatin1(classe);
            // The name is captured by value, as the factory is called long after this loop has
            // ended.
            vcl::RegisterClass(nome, [nome](QWidget* o) { return vcl::create_form<TSCHERMATALANCIATA>(o, nome); });
            togli_alla_fine(nome);
        }
    }
    // Open screens go first: they were made by the registered classes and use the session, which
    // are withdrawn after them in that order.
    void TearDown() override
    {
        chiudi_lanciate();
        togli_classi();
        DbModuloSessione::TearDown();
    }
    // Only the tests that need a transaction on the company database call this, and it must come
    // before StartTransaction.
    void connetti_ditta()
    {
        vx_test::point_at_test_server(*m->arcdit, names().ditta);
        m->arcdit->Connect();
    }
};

template <class T = TSCHERMATABASE> vcl::form_ptr<T> crea() { return vcl::create_scoped_form<T>(nullptr); }

// The program-code dialog answered with `testo`.
void rispondi_codice(vx_test::DialogDriver& driver, const QString& testo)
{
    // Checks how the dialog was set up before answering: title, label, field width and type.
    // Clearing `premuto_escape` makes the text count as confirmed.
    driver.handle_form(QStringLiteral("TIMPALF"), [testo](QWidget* w) {
        auto* d = qobject_cast<TIMPALF*>(w);
        EXPECT_EQ(d->v_form_caption, QStringLiteral("Esecuzione programma"));
        EXPECT_EQ(d->v_descrizione_caption, QStringLiteral("codice programma"));
        EXPECT_EQ(d->v_width_campo, 30);
        EXPECT_EQ(d->tipo_campo, QStringLiteral("alfa"));
        d->valore_passato = testo;
        d->premuto_escape = false;
        return int(vcl::mrOk);
    });
}

} // namespace

TEST_F(DbRootForm, TheUserZoomScalesTheScreen)
{
    struct Caso {
        QString risoluzione;
        bool bloccata;
        int percentuale;
    };
    // The percent sign is optional in the setting. The locked screen ignores 150% and stays at
    // 100.
    const Caso casi[] = {{"125%", false, 125}, {"125", false, 125}, {"150%", true, 100}, {"100%", false, 100}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risoluzione.toStdString());
        imposta(QStringLiteral("utn"), {QStringLiteral("risoluzione_video")}, {c.risoluzione});
        // Reset to 0 so that the value checked below can only come from this creation and not from
        // the previous case.
        m->aspetto.percentuale_zoom = 0;
        auto f = c.bloccata ? vcl::form_ptr<TSCHERMATABASE>(crea<SchermataBloccata>()) : crea();
        EXPECT_EQ(m->aspetto.percentuale_zoom, c.percentuale);
        const auto scala = [&c](int v) { return vcl::MulDiv(v, c.percentuale, 100); };
        EXPECT_EQ(f->width(), scala(686));
        EXPECT_EQ(f->v_codice->pos(), QPoint(scala(10), scala(20)));
        // Both edges are scaled and the width is their difference, so neighbouring controls keep
        // fitting after rounding. At 125% the edges 10 and 110 give a width of 125.
        EXPECT_EQ(f->v_codice->width(), scala(110) - scala(10));
    }
}

// Both the screen zoom and the menu zoom hold words instead of numbers. An ordinary screen reports
// the conversion error and is left half created, while the main window falls back to 100%.
TEST_F(DbRootForm, AZoomThatIsNotANumberStopsTheCreationExceptOnTheMainWindow)
{
    imposta(QStringLiteral("utn"), {QStringLiteral("risoluzione_video"), QStringLiteral("risoluzione_menu")},
            {QStringLiteral("grande"), QStringLiteral("enorme")});
    {
        vx_test::DialogDriver driver;
        driver.answer_message(vcl::mrOk, QStringLiteral("'grande' is not a valid integer value"));
        auto f = crea();
        EXPECT_EQ(f->griglie_impostate, 0) << "the creation stopped before the controls";
    }
    // The object name is set in the constructor, so it is already there when the creation starts.
    class TMENUQV : public TBASE {
    public:
        explicit TMENUQV(QWidget* o) : TBASE(o) { setObjectName(QStringLiteral("MENUQV")); }
    };
    m->aspetto.percentuale_zoom = 0;
    // No driver is present in this part, because the bad values must not produce a box for the
    // main window.
    auto menu = crea<TMENUQV>();
    EXPECT_EQ(m->aspetto.percentuale_zoom, 100);
    EXPECT_EQ(menu->width(), 686);
}

TEST_F(DbRootForm, TheHighlightFollowsTheFocusAndRestoresTheReadOnlyColour)
{
    imposta(QStringLiteral("utn"), {QStringLiteral("modalita_campo_attivo")}, {QStringLiteral("sfondo")});
    m->aspetto.colora_campo = QStringLiteral("si");
    m->aspetto.colore_sfondo_campo_attivo = QColor(250, 240, 10);
    auto f = crea();
    const auto colore = [](QWidget* w, const char* p) {
        return vcl::GetPropValue(w, QString::fromLatin1(p)).value<QColor>();
    };
    // Both colours are read before any field has received the focus, so they are the ones to be
    // restored.
    const QColor normale = colore(f->v_codice, "Color");
    const QColor sola_lettura = colore(f->v_sola_lettura, "ReadOnlyColor");
    // The focus starts on a third field, so neither of the two observed ones is highlighted at the
    // beginning.
    f->v_importo->setFocus();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));

    // The focus moves by the keyboard and the mouse alike; the form hears of
    // every move and paints the field that has the focus.
    f->v_sola_lettura->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(colore(f->v_sola_lettura, "Color"), QColor(250, 240, 10));
    f->v_codice->setFocus(Qt::MouseFocusReason);
    // On leaving, a read-only field takes its read-only colour and not the normal one, unlike
    // v_codice at the end of the test.
    EXPECT_EQ(colore(f->v_sola_lettura, "Color"), sola_lettura);
    EXPECT_EQ(colore(f->v_codice, "Color"), QColor(250, 240, 10));
    f->v_importo->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(colore(f->v_codice, "Color"), normale);
}

// The form makes its fields border only, so under a skin the highlight and
// the read-only colour still show on screen, focus move by focus move.
TEST_F(DbRootForm, UnderEachSkinTheFieldsShowTheHighlightAndTheReadOnlyColour)
{
    imposta(QStringLiteral("utn"), {QStringLiteral("modalita_campo_attivo")}, {QStringLiteral("sfondo")});
    m->aspetto.colora_campo = QStringLiteral("si");
    m->aspetto.colore_sfondo_campo_attivo = QColor(250, 240, 10);
    // Removes the style sheet on every way out, including a failed assertion, since it belongs to
    // the whole application and would affect later tests.
    struct SenzaSkin {
        ~SenzaSkin() { qApp->setStyleSheet(QString()); }
    } senza_skin;
    // Takes the colour actually drawn in the middle of the field. The fields are empty, so no text
    // can lie on that point.
    const auto centro = [](QWidget* w) { return w->grab().toImage().pixelColor(w->width() / 2, w->height() / 2); };
    const auto colore = [](QWidget* w, const char* p) {
        return vcl::GetPropValue(w, QString::fromLatin1(p)).value<QColor>();
    };
    const QDir stili(QStringLiteral(VX_SOURCE_DIR "/styles"));
    for (const QString& nome : stili.entryList({QStringLiteral("*.qss")})) {
        SCOPED_TRACE(nome.toStdString());
        QFile file(stili.filePath(nome));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
        // A new screen for each skin, created with the style sheet already in force.
        auto f = crea();
        f->v_importo->setFocus();
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        const QColor normale = colore(f->v_codice, "Color");
        EXPECT_EQ(centro(f->v_codice), normale);
        EXPECT_EQ(centro(f->v_sola_lettura), colore(f->v_sola_lettura, "ReadOnlyColor"));
        // Two rounds, so that the highlight is also checked after the normal colour has been
        // restored once.
        for (int giro = 0; giro < 2; ++giro) {
            f->v_codice->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(centro(f->v_codice), QColor(250, 240, 10));
            f->v_importo->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(centro(f->v_codice), normale);
        }
        // Taking the skin away while the screen is open must not break the highlight either.
        qApp->setStyleSheet(QString());
        f->v_codice->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(centro(f->v_codice), QColor(250, 240, 10));
    }
}

TEST_F(DbRootForm, CtrlF12RunsTheTypedProgramWithItsParameter)
{
    struct Caso {
        QString risposta;
        QVariant codice;
    };
    // Leading spaces are dropped, the first word is the program, and the spaces after it are
    // skipped. What remains, "ABC 1", is passed on whole with its inner space. Without a parameter
    // the code is an empty string.
    const Caso casi[] = {{"  GESART   ABC 1", QStringLiteral("ABC 1")}, {"GESART", QString()}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta.toStdString());
        lanciate::codici.clear();
        auto f = crea();
        f->show();
        vx_test::DialogDriver driver;
        // Registered before the key is sent, because the dialog opens and is answered within the
        // key press.
        rispondi_codice(driver, c.risposta);
        QTest::keyClick(f->v_codice, Qt::Key_F12, Qt::ControlModifier);
        ASSERT_EQ(lanciate::codici.size(), 1);
        EXPECT_EQ(lanciate::codici[0], c.codice);
        // The launched screen is closed before the next case, so that each round starts with none
        // open.
        chiudi_lanciate();
    }
    // An empty answer (also Esc) runs nothing and is no failure.
    lanciate::codici.clear();
    auto f = crea();
    vx_test::DialogDriver driver;
    rispondi_codice(driver, QString());
    EXPECT_TRUE(f->call_programma_f12());
    EXPECT_TRUE(lanciate::codici.isEmpty());
}

// Two separate refusals, each with its own message. Neither may launch a screen, which the empty
// list confirms at the end.
TEST_F(DbRootForm, CtrlF12IsRefusedInATransactionAndForUsersWithoutTheRight)
{
    connetti_ditta();
    auto f = crea();
    {
        m->arcdit->StartTransaction();
        vx_test::DialogDriver driver;
        driver.answer_message(vcl::mrOk,
                              QStringLiteral("non è possibile eseguire programmi interattivi perché è "
                                             "in corso una transazione"));
        EXPECT_FALSE(f->call_programma_f12());
        // Ends the transaction, so that the second refusal can only be due to the missing right.
        m->arcdit->Rollback();
    }
    {
        m->comportamento.esecuzione_diretta_programmi = QStringLiteral("no");
        vx_test::DialogDriver driver;
        driver.answer_message(vcl::mrOk, QStringLiteral("utente non autorizzato all'esecuzione diretta dei programmi"));
        int tasto = Qt::Key_F12;
        f->FormKeyDown(tasto, Qt::ControlModifier);
        // The key is consumed although the run was refused.
        EXPECT_EQ(tasto, 0);
    }
    EXPECT_TRUE(lanciate::codici.isEmpty());
}

TEST_F(DbRootForm, TheLaunchRollsBackAnOpenTransactionFirst)
{
    connetti_ditta();
    auto f = crea();
    m->arcdit->StartTransaction();
    f->annulla_transazione_aperta();
    EXPECT_FALSE(m->arcdit->InTransaction());
    f->annulla_transazione_aperta(); // nothing open: nothing to do
}

TEST_F(DbRootForm, AScreenOfOwnFieldsOpensThroughTheLauncherByItsCode)
{
    // The code is typed in lower case and finds the class named with a T in front and in capitals.
    ASSERT_TRUE(m->esegui_programma(QStringLiteral("schermatabase"), QStringLiteral("X9"), false));
    TSCHERMATALANCIATA* aperta = lanciata_aperta();
    ASSERT_NE(aperta, nullptr);
    EXPECT_EQ(lanciate::classi, QStringList{QStringLiteral("TSCHERMATABASE")});
    EXPECT_EQ(aperta->codice, QVariant(QStringLiteral("X9")));
    // A launched screen owns itself: closing it must also destroy it, as the null pointer shows at
    // the end.
    EXPECT_TRUE(aperta->FreeOnClose());
    QPointer<TSCHERMATALANCIATA> viva(aperta);
    aperta->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viva.isNull());
}

TEST_F(RootForm, AModalScreenHasNoMinimiseButton)
{
    auto f = crea();
    vx_test::DialogDriver driver;
    // The driver is told to leave this window alone, because the timer below closes it.
    driver.let_run(QStringLiteral("SCHERMATABASE"));
    // A value that no set of icons has, so a timer that never ran would be noticed.
    int icone = -1;
    // Started before ShowModal, which returns only when the screen is closed. The icons are read
    // while the screen is modal, and the close then ends the wait.
    QTimer::singleShot(0, f.get(), [&f, &icone] {
        icone = f->BorderIcons();
        f->Close();
    });
    f->ShowModal();
    EXPECT_EQ(icone, vcl::biSystemMenu | vcl::biMaximize);
}

TEST_F(RootForm, AMaximisedScreenIsMaximisedAgainOnTheActiveMonitorShortlyAfter)
{
    vcl::ScreenList due({vcl::Monitor{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
                         vcl::Monitor{QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 984)}});
    m->aspetto.monitor_attivo = 1;
    auto f = vcl::create_scoped_form<TSCHERMATABASE>(nullptr);
    // Maximised before the activation, which is the case under test: the root form first has to
    // return it to normal size.
    f->showMaximized();
    f->FormActivate();
    EXPECT_FALSE(f->isMaximized()) << "normal at first";
    // The second maximising comes later through the event loop, so the check keeps processing
    // events for up to two seconds.
    QTRY_VERIFY_WITH_TIMEOUT(f->isMaximized(), 2000);
}
