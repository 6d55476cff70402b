/*
 * Exercises the dialog that asks for a filter's operator and value. Each case starts from nuovo,
 * which fills in what a caller sets before showing the form. The operator table then just shows
 * the form and reads the combo back, while the confirm and Escape cases go through mostra, which
 * runs the modal loop and acts from inside it.
 */
#include "QVIMPFILTR.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "FormKit.h"
#include "ModuloDiProva.h"
#include "TRzBitBtn.h"
#include "raizeedit_vx.h"

namespace {

class DialogoValoreFiltro : public ::testing::Test {
protected:
    vx_test::ModuloDiProva prova;

    vcl::form_ptr<TIMPFILTR> nuovo(const QString& operazione)
    {
        auto d = vcl::create_scoped_form<TIMPFILTR>(nullptr);
        d->v_form_caption = QStringLiteral("Impostazione valore del filtro");
        d->v_descrizione_caption = QStringLiteral("prezzo");
        d->v_width_campo = 10;
        d->tipo_campo = QStringLiteral("numero");
        d->decimali = 2;
        d->valore_passato = 3.5;
        d->operazione = operazione;
        return d;
    }

    // The dialog's real modal loop, `azione` acting once it shows.
    void mostra(TIMPFILTR* d, const std::function<void(TIMPFILTR*)>& azione)
    {
        vx_test::DialogDriver driver;
        driver.let_run(QStringLiteral("TIMPFILTR"));
        // Queued before ShowModal because that call blocks: the zero timer fires once the modal
        // loop handles events, and azione has to end the dialog for the loop to return.
        QTimer::singleShot(0, [d, azione] { azione(d); });
        d->ShowModal();
    }
};

} // namespace

TEST_F(DialogoValoreFiltro, TheOperatorGivenIsPreselectedAndReadBackByPosition)
{
    struct Caso {
        const char* operazione;
        const char* voce;
        const char* letto;
    };
    // The last two rows are the fallback: "!=" and an empty operator both select "uguale", so they
    // read back as "=" and not as given.
    const Caso casi[] = {
        {">", "maggiore", ">"},
        {"<", "minore", "<"},
        {"=", "uguale", "="},
        {"<>", "diverso", "<>"},
        {">=", "uguale o maggiore", ">="},
        {"<=", "uguale o minore", "<="},
        {"!=", "uguale", "="},
        {"", "uguale", "="},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.operazione);
        auto d = nuovo(QLatin1String(c.operazione));
        d->show();
        EXPECT_EQ(d->v_operazione->Text(), QLatin1String(c.voce));
        EXPECT_EQ(d->operatore_scelto(), QLatin1String(c.letto));
    }
}

TEST_F(DialogoValoreFiltro, ConfirmHandsBackValueAndOperatorEscNeither)
{
    auto d = nuovo(QStringLiteral("<"));
    mostra(d.get(), [](TIMPFILTR* f) {
        f->v_numero->set_Value(7.25);
        // Positions count from zero, so 4 is the fifth entry, read back below as ">=" although the
        // dialog opened on "<".
        f->v_operazione->set_ItemIndex(4);
        f->v_conferma->click();
    });
    EXPECT_FALSE(d->premuto_escape);
    EXPECT_EQ(d->valore_passato, QVariant(7.25));
    EXPECT_EQ(d->operatore_scelto(), QStringLiteral(">="));

    auto e = nuovo(QStringLiteral("<"));
    mostra(e.get(), [](TIMPFILTR* f) { QTest::keyClick(f->v_numero, Qt::Key_Escape); });
    EXPECT_TRUE(e->premuto_escape);
}
