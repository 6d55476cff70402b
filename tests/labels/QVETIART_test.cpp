// The label program ETIART offscreen: the controls each mode enables, the
// columns and the start position, the manual grid's limits, and the
// program made by its registered name with a prepared list.
#include "QVETIART.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "TRzBitBtn.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TRzPanel.h"
#include "elaborazioni_di_prova.h"
#include "raizeedit_vx.h"
#include "tprogramma_etichette.h"

namespace {

class DbEtichette : public vx_test::DbElabora {
protected:
    QPointer<TETIART> aperta;

    void SetUp() override
    {
        DbElabora::SetUp();
        registra_schermata<TETIART>(QStringLiteral("TETIART"));
        esegui_arc(QStringLiteral("insert ignore into dit05 (codice) values ('T1')"));
        riapri();
    }
    // The text typed over the field's own, the field left.
    void scrivi(QLineEdit* campo, const QString& testo, QWidget* dopo)
    {
        fuoco(campo);
        QTest::keyClick(campo, Qt::Key_End);
        for (int i = campo->text().size(); i > 0; --i)
            QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, testo);
        fuoco(dopo);
    }
    // The mode chosen in the list, as the user picks it.
    static void scegli(trzcombobox_vx* lista, const QString& testo)
    {
        const int indice = lista->findText(testo);
        lista->set_ItemIndex(indice);
        emit lista->activated(indice);
    }
    void TearDown() override
    {
        if (aperta)
            aperta->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DbElabora::TearDown();
    }
    TETIART* apri(const std::function<void(TETIART&)>& prima = {})
    {
        auto* f = vcl::create_form<TETIART>(nullptr);
        if (prima)
            prima(*f);
        aperta = f;
        mostra(f);
        return f;
    }
};

TEST_F(DbEtichette, EachModeEnablesItsControls)
{
    TETIART* f = apri();
    const struct {
        const char* modo;
        bool griglia, articoli, depositi, promozioni;
    } casi[] = {
        {"manuale", true, false, false, true},
        {"automatica", false, true, false, true},
        {"documenti di vendita", false, false, false, false},
        {"documenti di acquisto", false, false, false, false},
        {"movimenti magazzino", false, false, false, false},
        {"giacenza deposito", false, true, true, true},
        {"lettore", false, false, false, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.modo);
        scegli(f->v_selezione, QLatin1String(c.modo));
        ASSERT_EQ(f->v_selezione->Text(), QLatin1String(c.modo));
        EXPECT_EQ(f->v_selezione_manuale->isEnabled(), c.griglia);
        EXPECT_EQ(f->v_art_codice[0]->isEnabled(), c.griglia);
        EXPECT_EQ(f->v_selart->isEnabled(), c.articoli);
        EXPECT_EQ(f->v_seltma->isEnabled(), c.depositi);
        EXPECT_EQ(f->v_promozioni->isEnabled(), c.promozioni);
    }
}

TEST_F(DbEtichette, LeavingTheReaderModeClearsPromotions)
{
    TETIART* f = apri();
    f->v_promozioni->set_Checked(true);
    fuoco(f->v_selezione);
    scegli(f->v_selezione, QStringLiteral("lettore"));
    fuoco(f->v_colonne);
    EXPECT_FALSE(f->v_promozioni->Checked());
}

TEST_F(DbEtichette, ColumnsRuleTheSortAndTheStartColumn)
{
    imposta(QStringLiteral("dit05"), {QStringLiteral("colonne_etichette")}, {3});
    TETIART* f = apri();
    EXPECT_EQ(f->colonne, 3);
    EXPECT_EQ(f->v_colonna_inizio->Max(), 3);
    EXPECT_FALSE(f->v_ordinamento->isEnabled());

    scrivi(f->v_colonne, QStringLiteral("1"), f->v_riga_inizio);
    EXPECT_TRUE(f->v_ordinamento->isEnabled());
    scegli(f->v_ordinamento, QStringLiteral("descrizione"));

    scrivi(f->v_colonne, QStringLiteral("2"), f->v_riga_inizio);
    EXPECT_FALSE(f->v_ordinamento->isEnabled());
    EXPECT_EQ(f->v_ordinamento->Text(), QString());
    EXPECT_EQ(f->colonne, 2);

    scrivi(f->v_colonna_inizio, QStringLiteral("3"), f->v_riga_inizio);
    EXPECT_EQ(f->v_colonna_inizio->Value(), 2);
}

TEST_F(DbEtichette, RowOneTakesManyLabelsTheOthersFewer)
{
    TETIART* f = apri();
    EXPECT_EQ(f->v_numero[0]->Max(), 9999);
    for (int i = 1; i < TETIART::righe_manuali; ++i)
        EXPECT_EQ(f->v_numero[i]->Max(), 99) << i;
}

TEST_F(DbEtichette, MadeByNameWithAPreparedListItOpensOnItsDocumentMode)
{
    ASSERT_TRUE(programma_etichette_disponibile());
    const struct {
        const char* origine;
        const char* modo;
    } casi[] = {{"magazzino", "movimenti magazzino"},
                {"vendite", "documenti di vendita"},
                {"acquisti", "documenti di acquisto"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.origine);
        auto form = crea_programma_etichette(nullptr);
        tprogramma_etichette* etichette = programma_etichette(form.get());
        ASSERT_TRUE(etichette->esegui_programma_etichette());
        etichette->tabella_ordinamento_gestioni = QStringLiteral("etiartmo");
        etichette->origine = QLatin1String(c.origine);
        auto* f = dynamic_cast<TETIART*>(form.get());
        mostra(f);
        EXPECT_EQ(f->v_selezione->Text(), QLatin1String(c.modo));
        EXPECT_EQ(QApplication::focusWidget(), f->v_conferma);
        // The caller frees the form it made, as the movement screen does.
        f->hide();
    }
}

} // namespace
