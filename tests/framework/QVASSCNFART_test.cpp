// The article chosen by its alternative code: the search, the composed code
// of the insertion mode and Ctrl+A on a data screen's fields.
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "QVASSCNFART.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "schermate_di_prova.h"

namespace {

// A company layout with three segments in use and three articles whose alternative codes follow
// it: ABROSM is AB, ROS, M; ABBLUL is AB, BLU, L; CDROSL is CD, ROS, L. The tests open the dialog
// through dialogo() and read the rows found through trovati().
class DbAlternativeCode : public vx_test::DbSchermataDati {
protected:
    void SetUp() override
    {
        DbSchermataDati::SetUp();
        // The layout tables come with a release update; the test makes its own.
        QString colonne;
        // The number is padded to two digits, so i = 1 gives descrizione_01, inizio_01 and
        // caratteri_01.
        for (int i = 1; i <= TASSCNFART::segmenti; ++i)
            colonne += QStringLiteral(", descrizione_%1 VARCHAR(40) DEFAULT '', inizio_%1 INT DEFAULT 0, "
                                      "caratteri_%1 INT DEFAULT 0")
                           .arg(i, 2, 10, QChar(u'0'));
        esegui_ditta(QStringLiteral("create table if not exists cnfart (id INT AUTO_INCREMENT PRIMARY KEY, "
                                    "codice VARCHAR(4) DEFAULT ''") +
                     colonne + u')');
        // One table per segment, pairing the codes allowed in it with their descriptions.
        for (int i = 1; i <= TASSCNFART::segmenti; ++i)
            esegui_ditta(QStringLiteral("create table if not exists cnfart_%1 (id INT AUTO_INCREMENT PRIMARY KEY, "
                                        "codice VARCHAR(10) DEFAULT '', descrizione VARCHAR(40) DEFAULT '')")
                             .arg(i, 2, 10, QChar(u'0')));
        // The same code as the layout row inserted next.
        esegui_ditta(QStringLiteral("set @dit_codice = 'AZ1'"));
        // linea at 1 (2 characters), colore at 3 (3), taglia at 6 (1).
        esegui_ditta(QStringLiteral("insert into cnfart (codice, descrizione_01, inizio_01, caratteri_01, "
                                    "descrizione_02, inizio_02, caratteri_02, descrizione_03, inizio_03, caratteri_03) "
                                    "values ('AZ1', 'linea', 1, 2, 'colore', 3, 3, 'taglia', 6, 1)"));
        for (const auto& [codice, alternativo] :
             {std::pair{"A1", "ABROSM"}, std::pair{"A2", "ABBLUL"}, std::pair{"A3", "CDROSL"}})
            esegui_ditta(QStringLiteral("insert into art (codice, descrizione1, descrizione2, codice_alternativo) "
                                        "values (:c, :d, 'due', :a)"),
                         {QString::fromLatin1(codice), QStringLiteral("art ") + QString::fromLatin1(codice),
                          QString::fromLatin1(alternativo)});
    }
    // The mode is set before FormShow(), which is called directly, without putting the dialog on
    // screen. With inserimento the dialog composes a code; without it, it searches for an article.
    vcl::form_ptr<TASSCNFART> dialogo(bool inserimento)
    {
        auto d = vcl::create_scoped_form<TASSCNFART>(nullptr);
        d->inserimento = inserimento;
        d->FormShow();
        return d;
    }
    // Sorting frees the comparison from the order of the rows. The walk leaves the query at its
    // end, so a caller needing a current row must position it again.
    static QStringList trovati(TASSCNFART* d)
    {
        QStringList codici;
        for (d->query->First(); !d->query->Eof(); d->query->Next())
            codici << d->query->FieldByName(QStringLiteral("codice"))->AsString();
        codici.sort();
        return codici;
    }
};

} // namespace

// Opening the dialog uses up the pending request, which goes back to 0. The arrays count from 0,
// so index 1 is segment 02, colore, limited to its three characters. From index 3 on the layout
// gives no length and the fields are read-only.
TEST_F(DbAlternativeCode, TheSegmentsFollowTheCompanyLayout)
{
    m->codici.richiesta_configuratore = TFORMBASE::richiesta_articolo_alternativo;
    auto d = dialogo(false);
    EXPECT_EQ(m->codici.richiesta_configuratore, 0);
    EXPECT_EQ(d->Caption(), QStringLiteral("ASSCNFART  Asegnazione articolo da codice alternativo"));
    EXPECT_EQ(d->v_label[1]->Caption(), QStringLiteral("colore"));
    EXPECT_EQ(d->v_cnfart[1]->MaxLength(), 3);
    EXPECT_FALSE(d->v_cnfart[1]->ReadOnly());
    for (int i = 3; i < TASSCNFART::segmenti; ++i)
        EXPECT_TRUE(d->v_cnfart[i]->ReadOnly()) << i;
}

// Each text is looked for within its own segment, and all the filled ones must match: AB with RO
// leaves A1, since A2 has BLU and A3 starts with CD. SM does occur in ABROSM, but across the
// border between colore (ROS) and taglia (M), so it finds nothing.
TEST_F(DbAlternativeCode, TheSearchFiltersOnEveryTypedSegment)
{
    auto d = dialogo(false);
    struct caso {
        const char* linea;
        const char* colore;
        QStringList attesi;
    };
    const caso casi[] = {
        {"", "", {"A1", "A2", "A3"}}, // every article
        {"", "RO", {"A1", "A3"}},
        {"AB", "RO", {"A1"}},
        {"B", "", {"A1", "A2"}}, // anywhere inside the segment
        {"", "OS", {"A1", "A3"}},
        {"", "R_S", {"A1", "A3"}}, // the wildcards of LIKE stay
        {"", "'", {}},             // bound, not statement text
        {"", "SM", {}},            // only inside the segment
    };
    for (const caso& c : casi) {
        // Both fields are set on every pass, even to nothing, because the dialog is shared and
        // would keep the text of the previous case.
        d->v_cnfart[0]->set_Text(QString::fromLatin1(c.linea));
        d->v_cnfart[1]->set_Text(QString::fromLatin1(c.colore));
        d->ricerca_articoli();
        EXPECT_EQ(trovati(d.get()), c.attesi) << c.linea << "|" << c.colore;
    }
}

// BLU leaves A2 as the only row, and the double click takes the current row. In search mode only
// art_codice is filled.
TEST_F(DbAlternativeCode, TheChosenRowGivesTheArticle)
{
    auto d = dialogo(false);
    d->v_cnfart[1]->set_Text(QStringLiteral("BLU"));
    d->ricerca_articoli();
    d->v_grigliaDblClick(d->v_griglia);
    EXPECT_EQ(d->art_codice, QStringLiteral("A2"));
    EXPECT_TRUE(d->codice_alternativo.isEmpty());
}

// With starts 1, 3 and 6, RO fills positions 3 and 4, position 5 stays blank and X lands on 6:
// "ABRO X". Nothing is padded after the last filled segment, so A and RO give "A RO". With the
// second start moved to 2, RO overwrites the B of AB and the result is "ARO".
TEST_F(DbAlternativeCode, InsertionComposesTheCodeAtTheSegmentsStarts)
{
    struct caso {
        int inizio_02;
        const char* segmenti[3];
        const char* atteso;
    };
    const caso casi[] = {
        {3, {"AB", "", "X"}, "AB   X"}, // an empty segment leaves its blanks
        {3, {"AB", "RO", "X"}, "ABRO X"},
        {3, {"A", "RO", ""}, "A RO"},
        {2, {"AB", "RO", ""}, "ARO"}, // a start inside segment 1 cuts it
    };
    for (const caso& c : casi) {
        // The layout changes before the dialog is created, and each case gets a new dialog that
        // reads the new start.
        esegui_ditta(QStringLiteral("update cnfart set inizio_02 = :i"), {c.inizio_02});
        auto d = dialogo(true);
        for (int i = 0; i < 3; ++i)
            d->v_cnfart[i]->set_Text(QString::fromLatin1(c.segmenti[i]));
        d->v_confermaClick(d->v_conferma);
        EXPECT_EQ(d->codice_alternativo, QString::fromLatin1(c.atteso)) << c.atteso;
        // Insertion returns a composed code and never an existing article.
        EXPECT_TRUE(d->art_codice.isEmpty());
    }
}

TEST_F(DbAlternativeCode, InsertionJoinsTheSegmentDescriptions)
{
    // The blanks around the description are there to be trimmed: the expected text starts with
    // "linea" and ends in the five separators of the empty parts.
    esegui_ditta(QStringLiteral("insert into cnfart_01 (codice, descrizione) values ('AB', ' linea AB ')"));
    auto d = dialogo(true);
    d->v_cnfart[0]->set_Text(QStringLiteral("AB"));
    // Called by hand, because setting the text from code does not move the focus out of the field.
    d->v_cnfartExit(0);
    d->v_confermaClick(d->v_conferma);
    EXPECT_EQ(d->descrizione, QStringLiteral("linea AB     ")); // six parts, the empty ones too
}

// The registered class must create the dialog itself; scoped() takes ownership of the new object,
// so it is freed at the end of the test.
TEST_F(DbAlternativeCode, TheDialogIsRegisteredByName)
{
    inizializza_QVASSCNFART();
    const vcl::RegisteredClass* c = vcl::FindClass(QStringLiteral("TASSCNFART"));
    ASSERT_NE(c, nullptr);
    const auto w = vcl::scoped(qobject_cast<vcl::TForm*>(c->create(nullptr)));
    EXPECT_NE(qobject_cast<TASSCNFART*>(w.get()), nullptr);
}

namespace {

// Adds a data screen with an article and a customer field, in a company whose cnfart setting is
// on. A test first calls scegli() to say how the dialog will be answered, then ctrl_a() to press
// the key.
class DbCtrlA : public DbAlternativeCode {
protected:
    vcl::form_ptr<TANAEQU> f;

    void SetUp() override
    {
        DbAlternativeCode::SetUp();
        imposta(QStringLiteral("dit01"), {QStringLiteral("cnfart")}, {QStringLiteral("si")});
        f = crea();
    }
    void TearDown() override
    {
        // The form has to go before the base class takes its environment down; left to the
        // member's destructor, it would be destroyed only after TearDown().
        f->hide();
        f.reset();
        DbAlternativeCode::TearDown();
    }
    // Ctrl+A on `campo` holding "OLD"; the key left and the field's text.
    std::pair<int, QString> ctrl_a(trzedit_vx* campo)
    {
        campo->set_Text(QStringLiteral("OLD"));
        mostra(f.get(), campo);
        // Tells the form which field is current, the one the key will act on.
        f->ActiveControlChange(campo);
        // A variable, since the handler changes it: 0 afterwards means the key was consumed, Key_A
        // that it was left for others.
        int key = Qt::Key_A;
        f->FormKeyDown(key, Qt::ControlModifier);
        return {key, campo->Text()};
    }
    // The dialog chooses `codice` from the full list, or is left without a choice.
    void scegli(const QString& codice)
    {
        // The answer runs later, when the dialog opens, so codice is captured by value.
        driver->handle_form(QStringLiteral("ASSCNFART"), [codice](QWidget* w) {
            auto* d = qobject_cast<TASSCNFART*>(w);
            d->FormShow();
            // With no segment filled the search lists every article, so any of the three can be
            // located.
            d->ricerca_articoli();
            if (codice.isEmpty())
                return int(vcl::mrCancel);
            // Moves the current row, which is the one the double click chooses.
            EXPECT_TRUE(d->query->Locate(QStringLiteral("codice"), codice));
            d->v_grigliaDblClick(d->v_griglia);
            return int(vcl::mrOk);
        });
    }
};

} // namespace

TEST_F(DbCtrlA, OnAnArticleFieldTheChosenArticleIsWritten)
{
    scegli(QStringLiteral("A3"));
    EXPECT_EQ(ctrl_a(f->v_articolo), (std::pair{0, QStringLiteral("A3")}));
    EXPECT_EQ(m->codici.richiesta_configuratore, 0);
}

// The key counts as consumed even though nothing was chosen, and the request is cleared as after a
// real choice.
TEST_F(DbCtrlA, ACancelledChoiceLeavesTheFieldAsItWas)
{
    scegli(QString());
    EXPECT_EQ(ctrl_a(f->v_articolo), (std::pair{0, QStringLiteral("OLD")}));
    EXPECT_EQ(m->codici.richiesta_configuratore, 0);
}

TEST_F(DbCtrlA, OnACustomerFieldNothingOpensAndNothingChanges)
{
    // The driver fails the test on any modal dialog, the lookup included.
    EXPECT_EQ(ctrl_a(f->v_cliente), (std::pair{0, QStringLiteral("OLD")}));
    EXPECT_EQ(m->codici.richiesta_configuratore, 0);
}

// The setting is turned off after SetUp() has created the form, so this also shows that it is
// consulted when the key is pressed, not when the form is built.
TEST_F(DbCtrlA, WithoutTheCompanySettingTheKeyIsLeftAlone)
{
    imposta(QStringLiteral("dit01"), {QStringLiteral("cnfart")}, {QStringLiteral("no")});
    EXPECT_EQ(ctrl_a(f->v_articolo), (std::pair{int(Qt::Key_A), QStringLiteral("OLD")}));
    EXPECT_EQ(m->codici.richiesta_configuratore, 0);
}
