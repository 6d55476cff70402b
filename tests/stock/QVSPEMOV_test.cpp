// The two small dialogs of a movement: the accessory cost asked as an
// amount or a percentage, and the supplier's code of an article edited;
// what the caller reads back after confirming and after leaving.
#include "QVSPEMOV.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "QVCODARTFR.h"
#include "TRzBitBtn.h"
#include "raizeedit_vx.h"
#include "riga_di_prova.h"

namespace {

class DbDialoghiMovimento : public prova_stock::DbRigaDocumento {};

TEST_F(DbDialoghiMovimento, TheCostIsReturnedOnlyWhenConfirmed)
{
    // A modeless dialog is freed once the events after its closing run:
    // what it returns is read before.
    TSPEMOV* chiuso = mostra<TSPEMOV>({}, [](TSPEMOV&) {});
    EXPECT_TRUE(chiuso->premuto_escape);
    chiuso->Close();
    EXPECT_FALSE(chiuso->isVisible());
    EXPECT_EQ(chiuso->tipo_spese, QString());
    EXPECT_TRUE(chiuso->premuto_escape);

    const struct {
        int voce;
        const char* tipo;
    } casi[] = {{0, "importo"}, {1, "percentuale"}};
    for (const auto& c : casi) {
        TSPEMOV* f = mostra<TSPEMOV>({}, [](TSPEMOV&) {});
        fuoco(f->v_tipo_spese);
        tasto(f->v_tipo_spese, Qt::Key_Home);
        for (int i = 0; i < c.voce; ++i)
            tasto(f->v_tipo_spese, Qt::Key_Down);
        scrivi(f->v_importo_spese, QStringLiteral("12,5"));
        tasto(f->v_importo_spese, Qt::Key_Tab);
        f->v_conferma->Click();
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->tipo_spese, QLatin1String(c.tipo));
        EXPECT_DOUBLE_EQ(f->importo_spese, 12.5);
        EXPECT_FALSE(f->premuto_escape);
    }
}

TEST_F(DbDialoghiMovimento, TheSuppliersCodeIsTakenOnConfirmAndAnnullaKeepsBothValues)
{
    const auto apri = [this] {
        return mostra<TCODARTFR>({}, [](TCODARTFR& s) {
            s.codice_articolo = QStringLiteral("OLD-1");
            s.descrizione_articolo = QStringLiteral("vecchia");
        });
    };
    TCODARTFR* f = apri();
    EXPECT_EQ(f->v_codice_articolo->Text(), QStringLiteral("OLD-1"));
    EXPECT_EQ(f->v_descrizione_articolo->Text(), QStringLiteral("vecchia"));
    scrivi(f->v_codice_articolo, QStringLiteral("NEW-2"));
    scrivi(f->v_descrizione_articolo, QStringLiteral("nuova"));
    f->v_annulla->Click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->esc);
    EXPECT_EQ(f->codice_articolo, QStringLiteral("OLD-1"));
    EXPECT_EQ(f->descrizione_articolo, QStringLiteral("vecchia"));

    TCODARTFR* g = apri();
    scrivi(g->v_codice_articolo, QStringLiteral("NEW-2"));
    scrivi(g->v_descrizione_articolo, QStringLiteral("nuova"));
    g->v_conferma->Click();
    EXPECT_FALSE(g->esc);
    EXPECT_EQ(g->codice_articolo, QStringLiteral("NEW-2"));
    EXPECT_EQ(g->descrizione_articolo, QStringLiteral("nuova"));
}

} // namespace
