// The reader entry of a row's lots with the real acquisition form behind
// its button: the batches read from the reader file become lot movements.
#include <QTimer>
#include <gtest/gtest.h>

#include "QVCARLTM99.h"
#include "QVLTTERLAS.h"
#include "RegoleLotti.h"
#include "lettore_di_prova.h"

namespace {

// Adds to the reader fixture what a lot movement needs here: the lot rules, an article and a
// movement type.
class DbLettoreLottiReale : public prova_lettore::DbLettore {
protected:
    std::unique_ptr<vx_test::RegoleLotti> regole;

    void SetUp() override
    {
        DbLettore::SetUp();
        // Made after the base SetUp because it uses that fixture's admin connection and company
        // name, and released before the base TearDown for the same reason.
        regole = std::make_unique<vx_test::RegoleLotti>(admin(), names().ditta);
        esegui_arc(QStringLiteral("insert into dit02 (codice) values ('T1')"));
        riapri();
        esegui_ditta(QStringLiteral("insert into art (codice, descrizione, controllo_esistenza_lotto) values "
                                    "('A1', 'motore', 'no')"));
        esegui_ditta(QStringLiteral("insert into tmo (codice, descrizione) values ('CAR', 'carico')"));
        m->sessione.utente_supervisore = true;
    }
    void TearDown() override
    {
        regole.reset();
        DbLettore::TearDown();
    }
};

TEST_F(DbLettoreLottiReale, TheReaderButtonLoadsTheBatchesOfTheCarltm99Definition)
{
    // A second definition under another code, so that the form has to choose its own.
    definizione(QStringLiteral("ALTRA"), QStringLiteral("file"), file(QStringLiteral("altro.txt")));
    definizione(QStringLiteral("CARLTM99"), QStringLiteral("file"), file(QStringLiteral("dati.txt")));
    file_dati({QStringLiteral("A1;1;;L7"), QStringLiteral("A1;1;;L8")});
    auto* f = vcl::create_form<TCARLTM99>(nullptr);
    // The key of the originating row; its first part is the documento_origine by which the final
    // query finds the movements.
    f->codice = QVariantList{QStringLiteral("ddt acq"), 15, 3};
    f->art_codice = QStringLiteral("A1");
    f->tma_codice = QStringLiteral("M1");
    f->tmo_codice = QStringLiteral("CAR");
    f->esistenza = QStringLiteral("decrementa");
    f->quantita = 5;
    f->data_registrazione = QDate(2024, 6, 3);
    mostra(f);
    ASSERT_TRUE(f->v_lettore->isEnabled());
    driver->let_run(QStringLiteral("LTTERLASINH"));
    // The user confirms the reading as soon as the form has read the file.
    QTimer conferma;
    // The click on the reader button is still running while the reader form is open, so the
    // confirmation has to come from a timer. It looks every 50 milliseconds and waits until the
    // confirm button is enabled.
    QObject::connect(&conferma, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TLTTERLAS*>(w); l && l->isVisible() && l->v_conferma->isEnabled())
                l->v_conferma->click();
    });
    conferma.start(50);
    clic(f->v_lettore);
    conferma.stop();
    // Two file lines give two movements of 1, whatever the 5 set on the form. Multiplying by 1e0
    // makes the quantity a floating value, printed as 1 without trailing zeros, and the order by
    // keeps the result stable.
    EXPECT_EQ(valore_ditta(QStringLiteral("select group_concat(concat(lotto, ' ', quantita * 1e0) order by "
                                          "progressivo) from ltm where documento_origine = 'ddt acq'")),
              QStringLiteral("L7 1,L8 1"));
}

} // namespace
