/*
 * Checks how screens are made, found by class name, freed and filled with controls, and which
 * window a modal dialog belongs to. A small form class counts its creation and destruction events,
 * and the tests compare these counts before and after. The class registry and the main form are
 * state shared by the whole process, so the tests that set them also clear them.
 */
#include "FormKit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "Exception.h"

namespace {

// Counts its creation chain and its end, so a test sees that a path freed it.
class TFormContata : public vcl::TForm {
    Q_OBJECT
public:
    using vcl::TForm::TForm;
    // Shared by all instances and never reset, so each test saves the value first and checks only
    // the difference.
    static inline int create = 0;
    static inline int distrutte = 0;
    void FormCreate() override { ++create; }
    void FormDestroy() override { ++distrutte; }
};

// A screen that forgot Q_OBJECT: it would answer its base's class name.
class TSenzaMetaOggetto : public TFormContata {
public:
    using TFormContata::TFormContata;
};

TEST(FormKit, RegisterFormMakesTheScreenByNameThroughBothPhases)
{
    vcl::register_form<TFormContata>(QStringLiteral("TFORMCONTATA"));
    const int create = TFormContata::create;
    const vcl::RegisteredClass* classe = vcl::FindClass(QStringLiteral("tformcontata"));
    ASSERT_NE(classe, nullptr);
    // The registry's factory hands over a new form with no parent, so the scoped holder takes
    // charge of freeing it. The cast gives null if another class was made.
    auto form = vcl::scoped(qobject_cast<TFormContata*>(classe->create(nullptr)));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TFormContata::create, create + 1);
    EXPECT_STREQ(form->metaObject()->className(), "TFormContata");
    // The registry outlives the test, so the entry is taken out again.
    vcl::UnRegisterClass(QStringLiteral("TFORMCONTATA"));
}

TEST(FormKit, RegisterFormRefusesAClassWithoutItsOwnMetaObject)
{
    // Without Q_OBJECT the inherited metaObject() answers "TFormContata". The trait detects this
    // at compile time, and register_form turns it into an exception at run time.
    static_assert(vcl::has_own_meta_object<TFormContata>);
    static_assert(!vcl::has_own_meta_object<TSenzaMetaOggetto>);
    EXPECT_THROW(vcl::register_form<TSenzaMetaOggetto>(QStringLiteral("TSENZAMETAOGGETTO")), vcl::Exception);
    // The refusal must leave no entry behind.
    EXPECT_EQ(vcl::FindClass(QStringLiteral("TSENZAMETAOGGETTO")), nullptr);
}

TEST(FormKit, ScopedFormIsFreedWhenTheCodeBetweenRaises)
{
    const int distrutte = TFormContata::distrutte;
    EXPECT_THROW(
        {
            auto form = vcl::create_scoped_form<TFormContata>(nullptr);
            form->set_Caption(QStringLiteral("in uso"));
            throw vcl::Exception(QStringLiteral("errore a metà"));
        },
        vcl::Exception);
    // One form was freed while the exception passed through; the plain end of a scope below brings
    // the difference to two.
    EXPECT_EQ(TFormContata::distrutte, distrutte + 1);

    {
        auto form = vcl::create_scoped_form<TFormContata>(nullptr);
    }
    EXPECT_EQ(TFormContata::distrutte, distrutte + 2);
}

TEST(FormKit, ComponentHasItsNamePlaceAndParent)
{
    auto form = vcl::create_scoped_form<TFormContata>(nullptr);
    // The form becomes the parent and owns the control, so the raw pointer is not deleted here.
    auto* campo = vcl::componente<QLineEdit>(form.get(), QStringLiteral("v_codice"), QRect(10, 20, 120, 21));
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("v_codice")), campo);
    EXPECT_EQ(campo->geometry(), QRect(10, 20, 120, 21));
    // Unlike Qt's findChild, this lookup ignores case.
    EXPECT_EQ(form->FindComponent(QStringLiteral("V_CODICE")), campo);
}

// A captioned control as the kit's captioned overload expects one.
class TEtichettaDiProva : public QLabel {
public:
    using QLabel::QLabel;
    void set_Caption(const QString& testo) { setText(testo); }
};

TEST(FormKit, ComponentFromLiteralsTakesTheCaptionAsUtf8)
{
    auto form = vcl::create_scoped_form<TFormContata>(nullptr);
    auto* etichetta = vcl::componente<TEtichettaDiProva>(form.get(), "Label_quantita", {8, 38, 60, 20}, "quantità");
    EXPECT_EQ(etichetta->objectName(), QStringLiteral("Label_quantita"));
    EXPECT_EQ(etichetta->text(), QStringLiteral("quantità"));
    EXPECT_EQ(etichetta->geometry(), QRect(8, 38, 60, 20));
    // Place and caption can both be left out.
    auto* campo = vcl::componente<QLineEdit>(form.get(), "v_codice");
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("v_codice")), campo);
}

TEST(FormKit, AModalDialogBelongsToTheActiveFormElseToTheShownMainWindow)
{
    // Making the main form also records it for main_form(). Declared before the other screen, it
    // outlives that one.
    const auto principale = vcl::scoped(vcl::create_main_form<TFormContata>());
    EXPECT_EQ(vcl::main_form(), principale.get());
    EXPECT_NE(vcl::modal_owner(), principale.get()) << "a hidden main window carries no dialog";

    principale->show();
    principale->activateWindow();
    // The window system may activate a window later than asked, so the test waits before it looks
    // at the owner.
    ASSERT_TRUE(QTest::qWaitForWindowActive(principale.get()));
    EXPECT_EQ(vcl::modal_owner(), principale.get());

    auto schermata = vcl::create_scoped_form<TFormContata>(nullptr);
    schermata->show();
    schermata->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(schermata.get()));
    EXPECT_EQ(vcl::modal_owner(), schermata.get());

    // Nothing active: the main window, when it is shown.
    schermata.reset();
    // Freeing the screen may make the main window active again. Clearing the active window ensures
    // that the fallback is what gets tested.
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(vcl::modal_owner(), principale.get());
    // Clears the shared pointer while the form still exists; the form is freed at the end of this
    // scope.
    vcl::set_main_form(nullptr);
}

} // namespace

#include "FormKit_test.moc"
