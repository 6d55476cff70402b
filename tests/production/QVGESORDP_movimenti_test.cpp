// The order screen's transfers to the production deposit, their reversal
// and the label: each window opened modally for the order shown, the moved
// quantities read again afterwards.
#include <QPointer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "QVGESORDP.h"
#include "QVMOVORDP.h"
#include "QVSTAORDPETI.h"
#include "QVSTOMOVORDP.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"

namespace {

QString gmo(const char* testo) { return QString::fromUtf8(testo); }

// Order 4 has a single row of 5 pieces of A2, inserted after the order it belongs to; the tests
// change that row or open windows for the order.
class DbOrdineMovimenti : public prova_production::DbOrdineProduzione {
protected:
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        ordine(4, gmo("T1"));
        esegui_ditta(gmo("insert into opr (progressivo, riga, art_codice, quantita) values (4, 1, 'A2', 5)"));
    }
    // The next window named `nome` notes the order it was given.
    template <class T> void attesa(const char* nome, int& progressivo, const std::function<void()>& intanto = {})
    {
        // The handler keeps a reference to `progressivo`, so the caller's variable must outlive
        // the click that opens the window. T must be the class of the window opened under `nome`,
        // because the cast's result is used at once.
        driver->handle_form(gmo(nome), [&progressivo, intanto](QWidget* w) {
            progressivo = dynamic_cast<T*>(w)->progressivo;
            // Runs while the modal window is still open, so its changes are in the database before
            // the screen gets the result back.
            if (intanto)
                intanto();
            return 2;
        });
    }
};

TEST_F(DbOrdineMovimenti, TheTransferWindowIsForTheOrderAndItsQuantitiesAreReadAgain)
{
    TGESORDP* f = apri();
    leggi(f, 4);
    ASSERT_TRUE(f->tool_movmag->isEnabled());
    int ordine = 0;
    // The update goes straight to the database, past the screen's dataset; the 3 expected below
    // can therefore only come from a fresh read of the rows.
    attesa<TMOVORDP>("MOVORDP", ordine,
                     [this] { esegui_ditta(gmo("update opr set quantita_disposta = 3 where progressivo = 4")); });
    f->tool_movmag->click();
    EXPECT_EQ(ordine, 4);
    EXPECT_EQ(f->tabella_righe->FieldByName(gmo("quantita_disposta"))->AsFloat(), 3);
    EXPECT_EQ(campo(f, "progressivo"), gmo("4")) << "the order shown again";
}

TEST_F(DbOrdineMovimenti, TheReversalAndTheLabelAreForTheOrder)
{
    TGESORDP* f = apri();
    leggi(f, 4);
    int stornato = 0, etichetta = 0;
    attesa<TSTOMOVORDP>("STOMOVORDP", stornato);
    ASSERT_TRUE(f->v_storno_movimenti->isEnabled());
    f->v_storno_movimenti->click();
    EXPECT_EQ(stornato, 4);
    EXPECT_EQ(f->parte_attiva, gmo("pannello_codice")) << "back to the order's number";
    // The reversal has left the screen on the number panel, so the order is read again before the
    // label is asked for.
    leggi(f, 4);
    attesa<TSTAORDPETI>("STAORDPETI", etichetta);
    ASSERT_TRUE(f->v_stampa_etichetta->isEnabled());
    f->v_stampa_etichetta->click();
    EXPECT_EQ(etichetta, 4);
}

} // namespace
