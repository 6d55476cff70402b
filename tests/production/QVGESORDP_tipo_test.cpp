// A new production order's preparation, the check of its type and the
// defaults its type or the company gives, on the screen opened through the
// launcher.
#include "QVGESORDP.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "TField.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

using prova_production::DbOrdineProduzione;

// Adds to the order fixture the slots that hand values to the screen and a compact way to compare
// several fields. A test fills the slots before apri(), because the screen prepares the new order
// while it opens.
class DbTipoOrdine : public DbOrdineProduzione {
protected:
    void SetUp() override
    {
        // The base set-up runs first because m is used right after it. The slots are then emptied
        // so that a test starts only with the values it sets itself.
        DbOrdineProduzione::SetUp();
        for (QVariant& v : m->passaggio.parametri_tra_programmi)
            v = QVariant();
    }
    QVariant& slot(int n) { return m->passaggio.parametri_tra_programmi[size_t(n)]; }
    QString colonne(TGESORDP* f, const QStringList& nomi)
    {
        // Joins the current record's fields in the order asked, with an empty field leaving
        // nothing between the bars: an order without type and with M1 twice reads "|M1|M1".
        QStringList valori;
        for (const QString& n : nomi)
            valori << f->tabella->FieldByName(n)->AsString();
        return valori.join(u'|');
    }
};

// ---------------------------------------------------------------------------
// Preparation

TEST_F(DbTipoOrdine, AnOrderWithoutPhasesIsMadeAtTheArticlesSupplierWithItsDeposit)
{
    slot(0) = QStringLiteral("A1");
    slot(1) = 3.0;
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    // No type is passed, so the raw materials go to FD, the deposit of supplier F1, while the
    // finished goods keep the company's M1.
    EXPECT_EQ(colonne(f, {"avanzamento_fasi", "frn_codice", "tma_codice_materie_prime", "tma_codice_finiti"}),
              QStringLiteral("no|F1|FD|M1"));
    EXPECT_EQ(f->v_frn_descrizione->Text(), QStringLiteral("terzista"));
}

TEST_F(DbTipoOrdine, ASubOrderKeepsItsDepositAlthoughItsTypeNamesOne)
{
    slot(0) = QStringLiteral("A2");
    slot(17) = QStringLiteral("S7");
    slot(18) = 9;
    slot(19) = QStringLiteral("T1");
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    // S7 from slot 17 stays as the finished goods' deposit because slot 18 names the parent, 9.
    // The raw materials have no passed value and take DT from T1.
    EXPECT_EQ(colonne(f, {"top_codice", "tma_codice_finiti", "tma_codice_materie_prime", "progressivo_finito"}),
              QStringLiteral("T1|S7|DT|9"));

    // The same article not for a parent takes the type's deposit.
    f->tabella->Cancel();
    // The prepared order is still an unposted insertion, so it is cancelled before the form is
    // hidden and freed.
    f->hide();
    vcl::TForm::Free(f);
    slot(0) = QStringLiteral("A2");
    slot(17) = QStringLiteral("S7");
    slot(19) = QStringLiteral("T1");
    f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(colonne(f, {"top_codice", "tma_codice_finiti"}), QStringLiteral("T1|DT"));
}

TEST_F(DbTipoOrdine, WithoutTypeAndRawMaterialDefaultTheFinishedGoodsDefaultServesBoth)
{
    // With the company's raw material default blank, its finished goods default M1 has to fill
    // both deposits.
    impostazioni(QStringLiteral("tma_codice_materie_prime = ''"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    nuovo(f);
    EXPECT_EQ(colonne(f, {"top_codice", "tma_codice_finiti", "tma_codice_materie_prime"}), QStringLiteral("|M1|M1"));
}

// ---------------------------------------------------------------------------
// The type check

TEST_F(DbTipoOrdine, ATypeOutsideTheUsersTypesIsRefusedWithTheFocusBackOnIt)
{
    // This row limits MARIO to T1. The defaults test further down types T2 without adding it and
    // expects no message.
    esegui_ditta(QStringLiteral("insert into utntop (utn_codice, top_codice) values ('MARIO', 'T1')"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    nuovo(f);
    // The answer is queued before typing, since the message comes up while digita() leaves the
    // field.
    driver->answer_message(vcl::mrOk, QStringLiteral("codice documento non utilizzabile dall'utente"));
    digita(f->v_top_codice, QStringLiteral("T2"));
    ASSERT_EQ(driver->messages().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f->v_top_codice);
    digita(f->v_top_codice, QStringLiteral("T1"));
    EXPECT_EQ(driver->messages().size(), 1) << "an allowed type";
    EXPECT_NE(QApplication::focusWidget(), f->v_top_codice);
}

TEST_F(DbTipoOrdine, AnEmptyTypeWhereTheCompanyUsesTypesIsToldAndEntryGoesOn)
{
    impostazioni(QStringLiteral("usa_top_codice = 'si'"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    nuovo(f);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("in anagrafica ditta è stato impostato l'utilizzo del codice "
                                          "documento"));
    // Unlike a type that is not allowed, an empty one only brings the message: the focus moves on
    // and the order can be continued without a type.
    digita(f->v_top_codice, QString());
    EXPECT_EQ(driver->messages().size(), 1);
    EXPECT_NE(QApplication::focusWidget(), f->v_top_codice);
}

TEST_F(DbTipoOrdine, ACompanyWithoutTypesDisablesTheTypeField)
{
    impostazioni(QStringLiteral("usa_top_codice = 'no'"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    // Asked once on the opened screen and again after nuovo(), because a new order is where the
    // type field would otherwise be opened.
    EXPECT_FALSE(m->abilita_campo(f->v_top_codice, true));
    nuovo(f);
    EXPECT_FALSE(m->abilita_campo(f->v_top_codice, true)) << "a new order's too";
}

// ---------------------------------------------------------------------------
// The type's defaults

TEST_F(DbTipoOrdine, TheTypeGivesWhatItHasAndTheCompanyTheRest)
{
    // The company's values differ from T2's on purpose: "si" and "solo primo livello" in the
    // empty-type case can only come from here, "no" and "nessuno" only from T2.
    impostazioni(QStringLiteral("avanzamento_fasi = 'si', tipo_esplosione = 'solo primo livello'"));
    const QStringList nomi{"serie_documento",          "avanzamento_fasi",        "fasi_non_sequenziali",
                           "tipo_esplosione",          "tmo_codice_finiti",       "tma_codice_finiti",
                           "tmo_codice_materie_prime", "tma_codice_materie_prime"};
    const struct {
        const char* tipo;
        // The expected values follow the order of nomi, so a column added there needs its place in
        // each of these strings.
        const char* atteso;
    } casi[] = {
        {"T1", "A|si|si|solo primo livello|TC|DT|TS|DT"},
        // T2 has no phase progress, so no out-of-sequence phases, and no
        // kinds or deposits of its own.
        {"T2", "|no|no|nessuno|CF|M1|SM|MP"},
        {"", "|si|no|solo primo livello|CF|M1|SM|MP"},
    };
    // Each case gets a newly opened screen, so a default left by the previous type cannot pass for
    // one given by the current type.
    for (const auto& c : casi) {
        TGESORDP* f = apri();
        ASSERT_TRUE(f);
        nuovo(f);
        // True only for the empty string, the one case in which the company's use of types is
        // recalled by a message.
        if (!*c.tipo)
            driver->answer_message(vcl::mrOk, QStringLiteral("impostato l'utilizzo del codice documento"));
        digita(f->v_top_codice, QLatin1String(c.tipo));
        EXPECT_EQ(colonne(f, nomi), QLatin1String(c.atteso)) << c.tipo;
        f->tabella->Cancel();
        f->hide();
        vcl::TForm::Free(f);
    }
}

TEST_F(DbTipoOrdine, ASubcontractorsDepositOverridesTheTypesRawMaterialDeposit)
{
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    nuovo(f);
    // A first supplier is told to change the phases' costs.
    driver->answer_message(vcl::mrOk, QStringLiteral("sono da rivedere i costi di fase sul ciclo"));
    // The supplier goes in before the type. T1 alone would give DT to both deposits, so FD on the
    // raw materials shows that the type did not overwrite the supplier's deposit.
    digita(f->v_frn_codice, QStringLiteral("F1"));
    digita(f->v_top_codice, QStringLiteral("T1"));
    EXPECT_EQ(colonne(f, {"tma_codice_materie_prime", "tma_codice_finiti"}), QStringLiteral("FD|DT"));
    EXPECT_EQ(f->v_tma_descrizione_materie_prime->Text(), QStringLiteral("presso F1"));
}

} // namespace
