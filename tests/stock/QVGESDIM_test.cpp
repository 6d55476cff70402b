// The dimensions dialog of a document row: the fields the article's number
// of dimensions opens, what "Conferma" writes into the caller's row, Esc
// writing nothing, and when a processing row may be generated.
#include "QVGESDIM.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "TVirtualTable.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "riga_di_prova.h"

namespace {

// Articles D1, D2 and D3 measured by one, two and three dimensions; the
// caller's row holds 1.5 × 2.5 × 3.5.
class DbDimensioniRiga : public prova_stock::DbRigaDocumento {
protected:
    // The dialog receives art and righe_documento as plain pointers, so the fixture owns both and
    // has to keep them alive as long as a dialog may use them.
    std::unique_ptr<TMyQuery_vx> art;
    TVirtualTable righe_documento;

    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        m->arc->ExecSQL(QStringLiteral("insert into dit03 (codice, art_codice_lavorazione_dimensioni) values ('T1', "
                                       "'LAV')"));
        riapri();
        ditta(QStringLiteral("insert into art (codice, numero_dimensioni, label_dimensione1, label_dimensione2, "
                             "label_dimensione3) values ('D1', 1, 'lunghezza', '', ''), ('D2', 2, 'base', 'altezza', "
                             "''), ('D3', 3, 'lunghezza', 'larghezza', 'spessore')"));
        art = db::query(m->arcdit, QStringLiteral("select * from art where codice = :codice"));
        for (const char* campo : {"dimensione1", "dimensione2", "dimensione3"})
            righe_documento.FieldDefs().Add(QLatin1String(campo), ftFloat);
        righe_documento.Open();
        righe_documento.Append();
        for (const auto& [campo, valore] : {std::pair{"dimensione1", 1.5}, {"dimensione2", 2.5}, {"dimensione3", 3.5}})
            righe_documento.FieldByName(QLatin1String(campo))->set_AsFloat(valore);
        // Posting leaves the table in browse state. The tests rely on this: dsEdit after
        // "Conferma" and dsBrowse after Esc can then only be the dialog's doing.
        righe_documento.Post();
    }
    void TearDown() override
    {
        DbRigaDocumento::TearDown();
        // The query is released after the base tear-down, so the pointer given to the dialogs
        // stays valid while that runs.
        art.reset();
    }

    TGESDIM* apri(const char* articolo, const char* modulo = "vendita")
    {
        // The one query is reopened on the new article, so a dialog still open from an earlier
        // call would find its article changed underneath it. The first test closes each dialog
        // before the next.
        art->apri({{"codice", QString::fromLatin1(articolo)}});
        return mostra<TGESDIM>({}, [&](TGESDIM& f) {
            f.art = art.get();
            f.tabella_righe = &righe_documento;
            f.modulo = QString::fromLatin1(modulo);
        });
    }
    QString riga() const
    {
        // The row is read as one text without trailing zeros, so 2.25, 2.5 and 0 give
        // "2.25x2.5x0".
        QStringList v;
        for (const char* campo : {"dimensione1", "dimensione2", "dimensione3"})
            v << QString::number(righe_documento.FieldByName(QLatin1String(campo))->AsFloat());
        return v.join(u'x');
    }
    static QString campi(const TGESDIM* f)
    {
        QStringList v;
        // A read-only field is marked, so one comparison covers both value and access: for D2 the
        // third field gives "0(chiuso)".
        for (const trznumericedit_vx* c : f->v_dimensione)
            v << QString::number(c->Value()) + (c->ReadOnly() ? QStringLiteral("(chiuso)") : QString());
        return v.join(u'x');
    }
};

TEST_F(DbDimensioniRiga, TheArticlesDimensionsShowTheRowsValuesTheOthersAreZero)
{
    TGESDIM* f = apri("D2");
    // The row holds 3.5 as its third dimension, but D2 has two, so the third field shows 0 and is
    // closed.
    EXPECT_EQ(campi(f), QStringLiteral("1.5x2.5x0(chiuso)"));
    EXPECT_EQ(f->v_l_dimensione[1]->Caption(), QStringLiteral("altezza"));
    EXPECT_TRUE(chiusa(f));
    f = apri("D1");
    EXPECT_EQ(campi(f), QStringLiteral("1.5x0(chiuso)x0(chiuso)"));
    EXPECT_TRUE(chiusa(f));
    f = apri("D3");
    EXPECT_EQ(campi(f), QStringLiteral("1.5x2.5x3.5"));
}

TEST_F(DbDimensioniRiga, ConfermaWritesTheFieldsIntoTheRowTheThirdAsZero)
{
    TGESDIM* f = apri("D2");
    fuoco(f->v_dimensione[0]);
    // Selecting the text makes the typed 2,25 replace the 1.5 instead of being inserted into it.
    f->v_dimensione[0]->selectAll();
    QTest::keyClicks(f->v_dimensione[0], QStringLiteral("2,25"));
    QTest::mouseClick(f->v_conferma, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(righe_documento.State(), dsEdit) << "the caller posts the row";
    // The 3.5 of the row is overwritten with the 0 of the closed field; confirming does not
    // preserve a dimension the article lacks.
    EXPECT_EQ(riga(), QStringLiteral("2.25x2.5x0"));
    // The default module is "vendita" and SetUp gives the company the article LAV, so the
    // processing option starts checked and confirming reports it.
    EXPECT_TRUE(f->lavorazione);
    EXPECT_FALSE(f->uscita_con_esc());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(DbDimensioniRiga, EscLeavesTheRowAsItWas)
{
    TGESDIM* f = apri("D2");
    fuoco(f->v_dimensione[0]);
    QTest::keyClicks(f->v_dimensione[0], QStringLiteral("9"));
    tasto(f->v_dimensione[0], Qt::Key_Escape);
    EXPECT_TRUE(f->uscita_con_esc());
    EXPECT_FALSE(f->isVisible());
    // The table must not even have entered edit state, so the caller has nothing to cancel.
    EXPECT_EQ(righe_documento.State(), dsBrowse);
    EXPECT_EQ(riga(), QStringLiteral("1.5x2.5x3.5"));
}

// The single flag attiva is expected three times: for the option being enabled, for its initial
// check and for the result after confirming.
struct caso_lavorazione {
    const char* nome;
    const char* modulo;
    const char* articolo_lavorazione;
    bool attiva;
};

void PrintTo(const caso_lavorazione& c, std::ostream* os) { *os << c.nome; }

class DbLavorazioneDimensioni : public DbDimensioniRiga, public ::testing::WithParamInterface<caso_lavorazione> {};

TEST_P(DbLavorazioneDimensioni, TheProcessingRowIsOfferedOnlyForSalesWithTheCompanysArticle)
{
    const caso_lavorazione& c = GetParam();
    // Replaces the company's article before the dialog opens, as the option is already checked
    // against it when the dialog is shown.
    imposta(QStringLiteral("dit03"), {QStringLiteral("art_codice_lavorazione_dimensioni")},
            {QLatin1String(c.articolo_lavorazione)});
    TGESDIM* f = apri("D3", c.modulo);
    EXPECT_EQ(f->v_generazione_lavorazione->isEnabled(), c.attiva);
    EXPECT_EQ(f->v_generazione_lavorazione->Checked(), c.attiva);
    QTest::mouseClick(f->v_conferma, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(f->lavorazione, c.attiva);
}

// Both conditions are needed: each of the last two cases breaks one of them and keeps the other.
const caso_lavorazione casi_lavorazione[] = {
    {"Vendita", "vendita", "LAV", true},
    {"VenditaSenzaArticolo", "vendita", "", false},
    {"Acquisto", "acquisto", "LAV", false},
};

INSTANTIATE_TEST_SUITE_P(DbCasi, DbLavorazioneDimensioni, ::testing::ValuesIn(casi_lavorazione),
                         [](const ::testing::TestParamInfo<caso_lavorazione>& i) { return std::string(i.param.nome); });

} // namespace
