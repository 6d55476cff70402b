// The label program's Conferma: the reference date and the list check, the
// barcode lookup of a manual row, the criteria each mode asks (answered in
// the real forms), the stock list of "giacenza deposito" and the model of a
// single article.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TRzBitBtn.h"
#include "TRzButton.h"
#include "TRzToolButton.h"
#include "etichette_di_prova.h"
#include "inizializza_criteria.h"
#include "raizeedit_vx.h"
#include "query_vx.h"

namespace {

using namespace prova_etichette;

// Adds to the base rows an article in use (B1), an obsolete one (B2), and two deposits of which M1
// is the firm's own and M2 is not. The tests run Conferma on a form that counts its prints in
// stampe, and answer the criteria forms with handlers prepared beforehand.
class DbEtichetteSelezione : public DbEtichetteRighe {
protected:
    void SetUp() override
    {
        DbEtichetteRighe::SetUp();
        inizializza_criteria();
        esegui_ditta(QStringLiteral("insert into art (codice, descrizione1, tum_codice, obsoleto) values ('B1', "
                                    "'perno', 'PZ', 'no'), ('B2', 'rondella', 'PZ', 'si')"));
        esegui_ditta(QStringLiteral("insert into tma (codice, descrizione, proprieta) values ('M1', 'sede', 'si'), "
                                    "('M2', 'conto deposito', 'no')"));
    }
    // The article criteria form, left with Conferma (or Esc), the code range
    // typed first when one is given.
    void criteri_articoli_form(bool conferma, const QString& da = {}, const QString& a = {}, int* volte = nullptr)
    {
        // The handler runs later, when the form opens, so the strings are captured by value; the
        // counter is a pointer and must outlive the form.
        rispondi_dialogo(QStringLiteral("TSELART"), [conferma, da, a, volte](QWidget* f) {
            if (volte)
                ++*volte;
            auto* campo_da = f->findChild<trzedit_vx*>(QStringLiteral("v_da_art_codice"));
            // Without a starting code both fields keep what the form proposes.
            if (!da.isEmpty()) {
                campo_da->set_Text(da);
                f->findChild<trzedit_vx*>(QStringLiteral("v_a_art_codice"))->set_Text(a);
            }
            if (conferma)
                f->findChild<vcl::TRzBitBtn*>(QStringLiteral("v_conferma"))->click();
            else
                QTest::keyClick(campo_da, Qt::Key_Escape);
        });
    }
    // An empty start with "zzzz" as the end covers both deposits; the same code in both fields
    // picks one.
    void criteri_depositi_form(const QString& da, const QString& a)
    {
        rispondi_dialogo(QStringLiteral("TSELTMA"), [da, a](QWidget* f) {
            f->findChild<trzedit_vx*>(QStringLiteral("v_da_tma_codice"))->set_Text(da);
            f->findChild<trzedit_vx*>(QStringLiteral("v_a_tma_codice"))->set_Text(a);
            f->findChild<vcl::TRzBitBtn*>(QStringLiteral("v_conferma"))->click();
        });
    }
    // The user's etiartmo rows: codice|quantita|etichette|art_descrizione1.
    QStringList lista()
    {
        // Joins the columns of a row with "|", as in "B2|4|4|rondella", so a whole list is
        // compared at once. The filter on the user matters because the table holds rows by user,
        // and riga gives a stable order.
        QStringList r;
        auto q = db::query(m->arcsor,
                           QStringLiteral("select codice, quantita, etichette, art_descrizione1 from "
                                          "etiartmo where utn_codice = :u order by riga"));
        q->ParamByName(QStringLiteral("u"))->set_AsString(m->sessione.utente_attivo);
        q->Open();
        for (; !q->Eof(); q->Next())
            r << QStringList{q->Fields(0)->AsString(), q->Fields(1)->AsString(), q->Fields(2)->AsString(),
                             q->Fields(3)->AsString()}
                     .join(u'|');
        return r;
    }
    void giacenza(const char* articolo, const char* deposito, double esistenza)
    {
        esegui_ditta(QStringLiteral("insert into mag (art_codice, tma_codice, esistenza) values (:a, :t, :e)"),
                     {QLatin1String(articolo), QLatin1String(deposito), esistenza});
    }
};

TEST_F(DbEtichetteSelezione, TheReferenceDateIsTodayAndTheDecimalsThoseOfSalesPrices)
{
    // Set before the form opens, which takes its proposed decimals from here; 3 can then be told
    // from the 2 used elsewhere.
    m->formati.decimali_prezzo_ven = 3;
    TETIART* f = apri();
    EXPECT_EQ(f->v_data_riferimento->Date(), QDate::currentDate());
    EXPECT_EQ(f->v_decimali->Value(), 3);
    EXPECT_TRUE(f->art_escludi_obsoleti);
}

TEST_F(DbEtichetteSelezione, AnUnknownPriceListIsRefusedAndKeepsTheFocus)
{
    TETIART* f = apri();
    QString lookup;
    lascia_lookup(&lookup);
    // Types an unknown code and moves on to the columns field. The refusal shows in the focus
    // coming back, the list lookup being opened and the description staying empty.
    scrivi(f->v_tlv_codice, QStringLiteral("ZZ"), f->v_colonne);
    EXPECT_EQ(lookup, QStringLiteral("tlv"));
    EXPECT_EQ(QApplication::focusWidget(), f->v_tlv_codice);
    EXPECT_EQ(f->v_tlv_descrizione->Text(), QString());
}

TEST_F(DbEtichetteSelezione, TheBarcodeLookupIsTheRowArticlesAndGivesTheBarcodeBack)
{
    TETIART* f = apri();
    scrivi(f->v_art_codice[1], QStringLiteral("A2"), f->v_codice_barre[1]);
    QString lookup;
    QVariant filtro, chiave;
    // The same passaggio value carries the key in and the choice out: the handler first saves the
    // pair (article, current barcode), then overwrites it with the chosen pair, whose second
    // element ends up in the row. Capturing by reference works because the form opens within
    // visualizza_collegato, while these locals exist.
    driver->handle_form(QStringLiteral("VISETICHETTE"), [&](QWidget* w) {
        auto* l = dynamic_cast<tfinestra_lookup*>(w);
        lookup = l->nomelookup;
        filtro = l->filtro_01;
        chiave = m->passaggio.valore_lookup;
        m->passaggio.valore_lookup = QVariantList{QStringLiteral("A2"), QStringLiteral("800111")};
        return int(vcl::mrOk);
    });
    f->visualizza_collegato(false);
    EXPECT_EQ(lookup, QStringLiteral("BARART"));
    EXPECT_EQ(filtro.toString(), QStringLiteral("A2"));
    EXPECT_EQ(chiave.toList(), (QVariantList{QStringLiteral("A2"), QString()}));
    EXPECT_EQ(f->v_codice_barre[1]->Text(), QStringLiteral("800111"));
}

// Criteria given through the button count for one Conferma and are then used up, so the counter
// goes 1, 2, 2, 3. Prints go on regardless of whether the form was asked.
TEST_F(DbEtichetteSelezione, TheAutomaticModeAsksTheCriteriaOncePerConfirmation)
{
    TETIARTPROVA* f = apri_prova();
    scegli(f->v_selezione, QStringLiteral("automatica"));
    int volte = 0;
    criteri_articoli_form(true, QStringLiteral("B1"), QStringLiteral("B1"), &volte);
    f->v_confermaClick(f->v_conferma);
    EXPECT_EQ(volte, 1);
    EXPECT_EQ(f->stampe, 1);
    EXPECT_EQ(f->criteri_art.codice.da, QStringLiteral("B1"));

    // Given through the button, they are not asked again at Conferma ...
    criteri_articoli_form(true, {}, {}, &volte);
    f->v_selart->click();
    EXPECT_EQ(volte, 2);
    f->v_confermaClick(f->v_conferma);
    EXPECT_EQ(volte, 2);
    EXPECT_EQ(f->stampe, 2);
    // ... but at the next one.
    criteri_articoli_form(true, {}, {}, &volte);
    f->v_confermaClick(f->v_conferma);
    EXPECT_EQ(volte, 3);

    // Without the company's request, or with the switch off, no form.
    f->richiesta_filtri = false;
    f->v_confermaClick(f->v_conferma);
    // The two conditions are tried one at a time: first the form's field is off, then the field is
    // on and the company's setting says no. Either is enough to suppress the form.
    impostazione(QStringLiteral("richiesta_filtri"), QStringLiteral("no"));
    f->richiesta_filtri = true;
    f->v_confermaClick(f->v_conferma);
    EXPECT_EQ(volte, 3);
    EXPECT_EQ(f->stampe, 5);
}

TEST_F(DbEtichetteSelezione, APassedArticleSelectsThatArticleWithoutAForm)
{
    // Prepared before opening, because the passed article B2 is obsolete and the form reports it.
    driver->answer_message(vcl::mrOk, QStringLiteral("dichiarato obsoleto"));
    // The parameters are put in place by this function, handed to apri_prova, since the form must
    // find them when it starts; the first is the article code.
    TETIARTPROVA* f = apri_prova([this](TETIARTPROVA&) {
        m->passaggio.parametri_tra_programmi[0] = QStringLiteral("B2");
        m->passaggio.parametri_tra_programmi[1] = 2;
    });
    impostazione(QStringLiteral("richiesta_filtri"), QStringLiteral("no"));
    scegli(f->v_selezione, QStringLiteral("giacenza deposito"));
    giacenza("B2", "M1", 4);
    f->v_confermaClick(f->v_conferma);
    EXPECT_EQ(f->stampe, 1);
    EXPECT_EQ(f->criteri_art.codice.da, QStringLiteral("B2"));
    // The labels follow the stock of 4 in M1. B2 is listed although obsolete articles are normally
    // excluded, because it was asked for by name.
    EXPECT_EQ(lista(), QStringList{QStringLiteral("B2|4|4|rondella")}) << "an obsolete one too";
}

TEST_F(DbEtichetteSelezione, EscInACriteriaFormClosesTheProgramUnprinted)
{
    for (const bool bottone : {false, true}) {
        SCOPED_TRACE(bottone ? "filtro articoli" : "Conferma");
        TETIARTPROVA* f = apri_prova();
        // Becomes null once the form is destroyed, so the checks below do not touch a deleted
        // object.
        QPointer<TETIARTPROVA> viva(f);
        scegli(f->v_selezione, QStringLiteral("automatica"));
        criteri_articoli_form(false);
        if (bottone)
            f->v_selart->click();
        else
            f->v_confermaClick(f->v_conferma);
        // Carries out deletions still waiting in the event queue; without it the closed form could
        // survive into the next pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!viva || !viva->isVisible());
        if (viva) {
            EXPECT_EQ(viva->stampe, 0);
        }
    }
}

// A1 counts the 5 of M1 and not the 3 of M2. B1 has -2 in M1 and 9 in M2: the result is 0, neither
// the negative stock nor the sum of 7. Articles with no stock stay in the list with 0 labels.
TEST_F(DbEtichetteSelezione, TheStockListCountsTheFirmsOwnDepositsOnly)
{
    giacenza("A1", "M1", 5);
    giacenza("A1", "M2", 3);
    giacenza("A2", "M1", 0);
    giacenza("B1", "M1", -2);
    giacenza("B1", "M2", 9);
    TETIARTPROVA* f = apri_prova();
    scegli(f->v_selezione, QStringLiteral("giacenza deposito"));
    criteri_articoli_form(true);
    criteri_depositi_form(QString(), QStringLiteral("zzzz"));
    f->v_confermaClick(f->v_conferma);
    EXPECT_EQ(f->stampe, 1);
    EXPECT_EQ(f->lista_stampa, QStringLiteral("etiartmo"));
    EXPECT_EQ(
        lista(),
        (QStringList{QStringLiteral("A1|5|5|vite"), QStringLiteral("A2|0|0|dado"), QStringLiteral("B1|0|0|perno")}))
        << "the obsolete article left out";

    // The warehouse criterion narrows the deposits summed.
    criteri_articoli_form(true);
    criteri_depositi_form(QStringLiteral("M2"), QStringLiteral("M2"));
    f->v_confermaClick(f->v_conferma);
    // The criterion and the ownership rule apply together: with the range reduced to M2 no deposit
    // is left to sum, yet A1 keeps its row with 0.
    EXPECT_EQ(lista().value(0), QStringLiteral("A1|0|0|vite")) << "M2 is not the firm's own";
}

TEST_F(DbEtichetteSelezione, OneArticleSelectedPrintsOnItsOwnTemplate)
{
    esegui_ditta(QStringLiteral("update art set template_etichette = 'SCAFFALE' where codice = 'B1'"));
    impostazione(QStringLiteral("richiesta_filtri"), QStringLiteral("no"));
    // From B1 to B1 is a single article, so its stored template is taken; from A1 to B1 covers
    // several, and the name stays empty even though B1 is among them.
    const struct {
        const char *da, *a, *modello;
    } casi[] = {{"B1", "B1", "SCAFFALE"}, {"A1", "B1", ""}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.a);
        TETIARTPROVA* f = apri_prova();
        scegli(f->v_selezione, QStringLiteral("automatica"));
        f->nome_template.clear();
        // Sets the range directly, as the criteria form is switched off above: the kind of
        // comparison, the two ends and an empty last member.
        f->criteri_art.codice = {QStringLiteral("incluso in"), QLatin1String(c.da), QLatin1String(c.a), {}};
        f->v_confermaClick(f->v_conferma);
        EXPECT_EQ(f->nome_template, QLatin1String(c.modello));
        // Closes the form and flushes its deletion, so that the second case opens a new one.
        aperta->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
