/*
 * Checks a form that is shown modally, runs an overridable hook once and closes itself after about
 * half a second. A subclass counts the hook's calls while a timer measures the modal show. The
 * second test creates both form classes through the class registry.
 */
#include "QVSUCCESSIVOINH.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DialogDriver.h"
#include "FormKit.h"
#include "ModuloDiProva.h"

namespace {

class TSUCCESSIVOCONTA : public TSUCCESSIVOINH {
public:
    using TSUCCESSIVOINH::TSUCCESSIVOINH;
    int eseguiti = 0;
    void esegui_successivo() override { ++eseguiti; }
};

} // namespace

TEST(NextProgramForm, RunsItsHookOnceAndClosesItselfAfterHalfASecond)
{
    vx_test::ModuloDiProva prova;
    auto f = vcl::create_scoped_form<TSUCCESSIVOCONTA>(nullptr);
    f->prg_codice = QStringLiteral("GESART");
    vx_test::DialogDriver driver;
    driver.let_run(QStringLiteral("TSUCCESSIVOINH"));
    QElapsedTimer tempo;
    tempo.start();
    f->ShowModal();
    // A little under half a second is accepted for timer tolerance; the wide upper limit only
    // catches a form that fails to close by itself.
    EXPECT_GE(tempo.elapsed(), 450);
    EXPECT_LT(tempo.elapsed(), 5000);
    EXPECT_EQ(f->eseguiti, 1);
    EXPECT_FALSE(f->isVisible());
}

TEST(NextProgramForm, BothClassesAreRegisteredByName)
{
    vx_test::ModuloDiProva prova;
    inizializza_QVSUCCESSIVO();
    inizializza_QVSUCCESSIVOINH();
    // The second name is in lower case, so the registry must ignore case. Its form also passes the
    // cast to TSUCCESSIVO, being derived from it.
    for (const char* nome : {"TSUCCESSIVO", "tsuccessivoinh"}) {
        const vcl::RegisteredClass* c = vcl::FindClass(QString::fromLatin1(nome));
        ASSERT_NE(c, nullptr) << nome;
        const auto w = vcl::scoped(qobject_cast<vcl::TForm*>(c->create(nullptr)));
        EXPECT_NE(qobject_cast<TSUCCESSIVO*>(w.get()), nullptr);
    }
    const vcl::RegisteredClass* inh_classe = vcl::FindClass(QStringLiteral("TSUCCESSIVOINH"));
    const auto inh = vcl::scoped(qobject_cast<vcl::TForm*>(inh_classe->create(nullptr)));
    EXPECT_NE(qobject_cast<TSUCCESSIVOINH*>(inh.get()), nullptr);
}
