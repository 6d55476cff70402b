/*
 * Exercises the form framework from creation to release: the order of the creation handlers, key
 * preview, modal and modeless showing, and errors raised in handlers. It also covers the class
 * registry, unit initialisation and message boxes asked for by a worker thread. Two small form
 * classes write their steps to a shared trace that the tests compare. Much of the state is global
 * to the process, such as the registry, the previewer slot and the modal interceptor, so tests
 * that change it put it back before they end.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DialogDriver.h"
#include "Exception.h"
#include "MessageBox.h"
#include "ModalHook.h"
#include "TApplication.h"
#include "TForm.h"
#include "UnitInitialization.h"

namespace {

QStringList g_trace;

class TBaseProva : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    // Null until CreateComponents() has run, which create_form() sees to before it calls
    // FormCreate().
    QLineEdit* v_campo = nullptr;
    void CreateComponents() override
    {
        v_campo = new QLineEdit(this);
        v_campo->setObjectName(QStringLiteral("v_campo"));
        g_trace << QStringLiteral("components");
    }
    void FormCreate() override { g_trace << QStringLiteral("base create"); }
    void FormDestroy() override { g_trace << QStringLiteral("destroy"); }
};

class TDerivataProva : public TBaseProva {
public:
    using TBaseProva::TBaseProva;
    QList<int> keys;
    // Calls the base first, which gives the trace its order of "base create" before "derived
    // create". Preview is switched on here, so a form of this class previews keys from its
    // creation on.
    void FormCreate() override
    {
        TBaseProva::FormCreate();
        g_trace << QStringLiteral("derived create");
        set_KeyPreview(true);
    }
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override
    {
        // Noted before the key can be changed, so a consumed key is in the list as well. Setting
        // `key` to 0 keeps it from the control.
        keys << key;
        // An exact comparison: Ctrl+X is consumed, but Ctrl+Shift+X would go through.
        if (key == Qt::Key_X && shift == Qt::ControlModifier)
            key = 0;
        // F9 opens another previewing form, as a key that asks a value does.
        if (key == Qt::Key_F9)
            vcl::TForm::Free(vcl::create_form<TDerivataProva>(this));
    }
};

} // namespace

TEST(Form, CreationRunsComponentsThenTheWholeChain)
{
    g_trace.clear();
    auto* f = vcl::create_form<TDerivataProva>(nullptr);
    EXPECT_EQ(g_trace, (QStringList{"components", "base create", "derived create"}));
    // The name is found whatever its case: "V_CAMPO" matches the edit named v_campo.
    EXPECT_EQ(f->FindComponent(QStringLiteral("V_CAMPO")), f->v_campo);
    EXPECT_EQ(f->FindComponent(QStringLiteral("nessuno")), nullptr);
    vcl::TForm::Free(f);
    EXPECT_EQ(g_trace.last(), QStringLiteral("destroy"));
}

TEST(Form, KeyPreviewSeesKeysOfEveryControlAndCanConsumeThem)
{
    auto* f = vcl::create_form<TDerivataProva>(nullptr);
    f->Show();
    f->v_campo->setFocus();
    QTest::keyClick(f->v_campo, Qt::Key_A);
    EXPECT_EQ(f->v_campo->text(), QStringLiteral("a"));
    QTest::keyClick(f->v_campo, Qt::Key_X, Qt::ControlModifier); // consumed: no cut
    QTest::keyClick(f->v_campo, Qt::Key_A, Qt::ControlModifier); // select all
    // The "a" is selected at this point, so an unconsumed Ctrl+X would cut it and leave "b" at the
    // end instead of "ab".
    QTest::keyClick(f->v_campo, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(f->v_campo, Qt::Key_End);
    QTest::keyClick(f->v_campo, Qt::Key_B, Qt::ShiftModifier);
    // The modifier keys themselves arrive too, as on the original platform.
    QList<int> plain;
    for (int k : f->keys)
        if (k != Qt::Key_Control && k != Qt::Key_Shift)
            plain << k;
    EXPECT_EQ(plain, (QList<int>{Qt::Key_A, Qt::Key_X, Qt::Key_A, Qt::Key_X, Qt::Key_End, Qt::Key_B}));
    EXPECT_EQ(f->v_campo->text(), QStringLiteral("ab"));
    vcl::TForm::Free(f);
}

TEST(Form, AKeyTheControlLeavesIsPreviewedOnceThoughItClimbsToTheParents)
{
    auto* f = vcl::create_form<TDerivataProva>(nullptr);
    auto* pannello = new QWidget(f);
    // Puts a panel between the edit and the form, so an ignored key passes through one more widget
    // on its way up.
    f->v_campo->setParent(pannello);
    f->Show();
    f->v_campo->setFocus();
    QTest::keyClick(f->v_campo, Qt::Key_F5); // a line edit ignores it: it goes on to the panel and the form
    QTest::keyClick(f->v_campo, Qt::Key_F5);
    // Two presses must give two entries: one more would mean a press was previewed again on its
    // way up, one less that the second was taken for a repeat of the first.
    EXPECT_EQ(f->keys, (QList<int>{Qt::Key_F5, Qt::Key_F5}));
    vcl::TForm::Free(f);
}

TEST(Form, ModalShowGoesThroughTheDialogDriver)
{
    vx_test::DialogDriver driver;
    driver.handle_form(QStringLiteral("prova"), [](QWidget* w) {
        static_cast<QLineEdit*>(w->findChild<QLineEdit*>(QStringLiteral("v_campo")))->setText(QStringLiteral("x"));
        return int(vcl::mrOk);
    });
    auto* f = vcl::create_form<TBaseProva>(nullptr);
    // The driver finds its handler by this name, so it is set before ShowModal().
    f->setObjectName(QStringLiteral("prova"));
    EXPECT_EQ(f->ShowModal(), vcl::mrOk);
    EXPECT_EQ(f->v_campo->text(), QStringLiteral("x"));
    vcl::TForm::Free(f);
}

TEST(Form, RealModalLoopEndsOnModalResult)
{
    // The form runs its own loop, told to the watchdog through the driver.
    auto* f = vcl::create_form<TBaseProva>(nullptr);
    vx_test::DialogDriver driver;
    // The form has no object name, so its class name is used. It is read from the meta-object
    // because TBaseProva has no Q_OBJECT and reports the name of a base class.
    const QString classe = QString::fromLatin1(f->metaObject()->className());
    // One permission for each of the two ShowModal() calls below.
    driver.let_run(classe).let_run(classe);
    QTimer::singleShot(50, f, [f] { f->set_ModalResult(vcl::mrYes); });
    EXPECT_EQ(f->ShowModal(), vcl::mrYes);
    QTimer::singleShot(50, f, [f] { f->Close(); });
    // The same form is shown again and must return mrCancel, not the mrYes of the first run.
    EXPECT_EQ(f->ShowModal(), vcl::mrCancel);
    vcl::TForm::Free(f);
}

TEST(Form, ModelessFormFreesItselfOnClose)
{
    g_trace.clear();
    QPointer<TBaseProva> f = vcl::create_form<TBaseProva>(nullptr);
    // TBaseProva does not override FormClose(), so this setting is what makes the close free the
    // form.
    f->set_FreeOnClose(true);
    f->Show();
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(g_trace.last(), QStringLiteral("destroy"));
}

TEST(ClassRegistry, FindsByNameIgnoringCaseInOrder)
{
    vcl::RegisterClass(QStringLiteral("TPROVA1"), [](QWidget* o) { return vcl::create_form<TBaseProva>(o); });
    vcl::RegisterClass(QStringLiteral("TPROVA2"), [](QWidget* o) { return vcl::create_form<TBaseProva>(o); });
    ASSERT_NE(vcl::FindClass(QStringLiteral("tprova1")), nullptr);
    // Spaces around the name are ignored along with its case, and the entry keeps the name as it
    // was registered.
    EXPECT_EQ(vcl::FindClass(QStringLiteral(" TProva2 "))->name, QStringLiteral("TPROVA2"));
    EXPECT_EQ(vcl::FindClass(QStringLiteral("tnessuna")), nullptr);
    const QStringList names = vcl::registered_class_names();
    EXPECT_LT(names.indexOf(QStringLiteral("TPROVA1")), names.indexOf(QStringLiteral("TPROVA2")));
    QWidget* w = vcl::FindClass(QStringLiteral("TPROVA1"))->create(nullptr);
    EXPECT_NE(dynamic_cast<TBaseProva*>(w), nullptr);
    // Created without a parent, so nothing else would free it.
    delete w;
    vcl::UnRegisterClass(QStringLiteral("tprova1"));
    EXPECT_EQ(vcl::FindClass(QStringLiteral("TPROVA1")), nullptr);
    EXPECT_NE(vcl::FindClass(QStringLiteral("TPROVA2")), nullptr);
    vcl::UnRegisterClass(QStringLiteral("TPROVA2"));
}

namespace {
QStringList g_units;
}

TEST(UnitInitialization, OncePerUnitAndFinalisedInReverse)
{
    g_units.clear();
    vcl::initialize_unit(
        QStringLiteral("a"), [] { g_units << "init a"; }, [] { g_units << "fini a"; });
    vcl::initialize_unit(
        QStringLiteral("b"), [] { g_units << "init b"; }, [] { g_units << "fini b"; });
    // "a" is already initialised, so neither this initialiser nor this finaliser may run.
    vcl::initialize_unit(
        QStringLiteral("a"), [] { g_units << "init a again"; }, [] { g_units << "fini a again"; });
    EXPECT_TRUE(vcl::unit_initialized(QStringLiteral("b")));
    // Other units may have been initialised earlier in the same process, so the list is compared
    // from "a" onward.
    EXPECT_EQ(vcl::initialized_units().mid(vcl::initialized_units().indexOf(QStringLiteral("a"))),
              (QStringList{"a", "b"}));
    vcl::finalize_units();
    // A second call has nothing left to finalise, so each "fini" line appears once.
    vcl::finalize_units();
    EXPECT_EQ(g_units, (QStringList{"init a", "init b", "fini b", "fini a"}));
}

TEST(Application, HandlerErrorsAreShownAndAbortIsSilent)
{
    vx_test::DialogDriver driver;
    driver.answer_message(vcl::mrOk, QStringLiteral("qualcosa non va"));
    QObject target;
    // Both handlers run inside qWait(). The exception has to be caught on its way out of the event
    // handling and shown as a message, while the abort adds none, which leaves a single message in
    // the list.
    QTimer::singleShot(0, &target, [] { throw vcl::Exception(QStringLiteral("qualcosa non va")); });
    QTimer::singleShot(0, &target, [] { vcl::Abort(); });
    QTest::qWait(50);
    EXPECT_EQ(driver.messages(), QStringList{QStringLiteral("qualcosa non va")});
}

namespace {
class TCreazioneInterrotta : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    bool dopo = false;
    void FormCreate() override
    {
        throw vcl::Exception(QStringLiteral("cartella inesistente"));
        // Not reached after the throw, so `dopo` tells the test whether the handler went on.
        dopo = true;
    }
};
} // namespace

TEST(Form, ErrorOfTheCreationIsShownAndTheFormStays)
{
    vx_test::DialogDriver driver;
    driver.answer_message(vcl::mrOk, QStringLiteral("cartella inesistente"));
    auto* f = vcl::create_form<TCreazioneInterrotta>(nullptr);
    // The error does not come out of create_form(): the form is returned half created, and the
    // caller still has to free it.
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->dopo);
    vcl::TForm::Free(f);
}

TEST(ClassRegistry, ThePreviewerSlotKeepsTheLastRegistration)
{
    // Expects the slot to be empty, which holds as long as whoever registers a previewer clears it
    // afterwards.
    EXPECT_FALSE(vcl::Previewer());
    int quale = 0;
    vcl::RegisterPreviewer([&quale](QWidget*) -> QWidget* {
        quale = 1;
        return nullptr;
    });
    vcl::RegisterPreviewer([&quale](QWidget*) -> QWidget* {
        quale = 2;
        return nullptr;
    });
    vcl::Previewer()(nullptr);
    EXPECT_EQ(quale, 2);
    // The registered lambda refers to the local `quale`, so it must not stay in the slot after the
    // test.
    vcl::RegisterPreviewer(nullptr);
}

namespace {

// Answers No and notes the thread that asked.
class IntercettoreThread : public vcl::ModalInterceptor {
public:
    QThread* thread = nullptr;
    // Installs itself and remembers the interceptor it replaces, which the destructor puts back.
    // Such objects must therefore end in the reverse order of their creation.
    IntercettoreThread() : previous_(vcl::modal_interceptor()) { vcl::set_modal_interceptor(this); }
    ~IntercettoreThread() override { vcl::set_modal_interceptor(previous_); }
    int message_box(const vcl::MessageRequest&) override
    {
        thread = QThread::currentThread();
        return vcl::mrNo;
    }
    bool modal_form(QWidget*, int&) override { return false; }

private:
    vcl::ModalInterceptor* previous_;
};

} // namespace

TEST(MessageBox, AWorkerThreadsBoxIsShownByTheMainThread)
{
    IntercettoreThread intercettore;
    int risposta = 0;
    QThread* lavoro = QThread::create(
        [&] { risposta = vcl::message_box(QStringLiteral("dal lavoro"), QString(), vcl::mbYes | vcl::mbNo); });
    lavoro->start();
    // The main thread keeps its loop running, as under the wait form.
    while (!lavoro->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Waiting here without the loop above would block the thread that has to show the box, and the
    // worker would never get its answer. Once wait() returns, `risposta` can be read without a
    // race.
    lavoro->wait();
    delete lavoro;
    EXPECT_EQ(risposta, vcl::mrNo);
    EXPECT_EQ(intercettore.thread, qApp->thread());
}

TEST(Form, AKeyThatMakesAnotherPreviewingFormIsPreviewedOnce)
{
    auto* f = vcl::create_form<TDerivataProva>(nullptr);
    f->Show();
    f->v_campo->setFocus();
    // The F9 handler creates a second form, which turns on its own preview, and frees it while
    // this key is still being handled. Each press must still be noted once by the first form.
    QTest::keyClick(f->v_campo, Qt::Key_F9);
    QTest::keyClick(f->v_campo, Qt::Key_F9);
    EXPECT_EQ(f->keys, (QList<int>{Qt::Key_F9, Qt::Key_F9}));
    vcl::TForm::Free(f);
}
