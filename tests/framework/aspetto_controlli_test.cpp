// The read-only and editable look the data module gives the own controls,
// one control at a time and a whole panel, on shown widgets.
#include <QWidget>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModuloDiProva.h"
#include "TControlLook.h"
#include "TRzCheckBox.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TypInfo.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Reads the property by name, so one helper serves control classes that have no common base with a
// colour.
QColor colore(const QWidget* c) { return vcl::GetPropValue(c, QStringLiteral("color")).value<QColor>(); }
bool sola_lettura(const QWidget* c) { return vcl::GetPropValue(c, QStringLiteral("readonly")).toBool(); }
// Tests the flag Qt sets when the control itself is disabled. isEnabled() would also be false for
// a control whose parent is disabled, which the panel tests must tell apart.
bool abilitato(const QWidget* c) { return !c->testAttribute(Qt::WA_ForceDisabled); }

// Grey, read-only and out of the tab order.
bool aspetto_sola_lettura(const QWidget* c)
{
    return colore(c) == vcl::clBtnFace() && sola_lettura(c) && !vcl::GetPropValue(c, "tabstop").toBool();
}
// Requires the opposite of all three conditions, so a control with a mixed look counts as neither.
bool aspetto_modificabile(const QWidget* c)
{
    return colore(c) == vcl::clWindow() && !sola_lettura(c) && vcl::GetPropValue(c, "tabstop").toBool();
}

// A colour that neither look uses: a control still yellow afterwards has not been recoloured.
const QColor kSegno(Qt::yellow);

class AspettoControlli : public ::testing::Test {
protected:
    // The order of these members matters: `arc` is bound to the module inside `prova`, and the
    // window, declared last, is destroyed first together with its controls while the module still
    // exists.
    vx_test::ModuloDiProva prova;
    TARC& arc = *prova.modulo;
    QWidget finestra;

    void SetUp() override
    {
        finestra.resize(400, 300);
        finestra.show();
    }
    template <class C> C* nuovo(QWidget* genitore = nullptr)
    {
        // The parent owns the control and deletes it, so tests keep plain pointers.
        auto* c = new C(genitore ? genitore : &finestra);
        c->show();
        return c;
    }
};

} // namespace

TEST_F(AspettoControlli, DisablingGivesEachGroupItsLookAndLeavesOtherControlsAlone)
{
    auto* etichetta = nuovo<vcl::TRzLabel>();
    etichetta->set_Color(kSegno);
    // A label has nothing to edit, so it keeps both its colour and its enabled state.
    arc.disabilita_campo(etichetta, false);
    EXPECT_EQ(etichetta->Color(), kSegno);
    EXPECT_TRUE(abilitato(etichetta));

    auto* casella = nuovo<vcl::TRzCheckBox>();
    arc.disabilita_campo(casella, true);
    // A check box is really disabled, unlike the edits below, which become grey and read-only.
    EXPECT_FALSE(abilitato(casella));

    for (QWidget* c : std::initializer_list<QWidget*>{
             nuovo<trzedit_vx>(), nuovo<trzdbedit_vx>(), nuovo<trznumericedit_vx>(), nuovo<trzdbdatetimeedit_vx>(),
             nuovo<trzcombobox_vx>(), nuovo<trzmemo_vx>(), nuovo<trzdbgrid_vx>()}) {
        SCOPED_TRACE(vcl::ClassName(c).toStdString());
        arc.disabilita_campo(c, false);
        EXPECT_TRUE(aspetto_sola_lettura(c));
        // With false as second argument the edits stay enabled, so only their look and the
        // read-only state change.
        EXPECT_TRUE(abilitato(c));
        // The same control is brought back, which shows that enabling undoes all that disabling
        // did.
        EXPECT_TRUE(arc.abilita_campo(c, false));
        EXPECT_TRUE(aspetto_modificabile(c));
    }
}

TEST_F(AspettoControlli, ACheckOnlyTellsWhetherTheControlMayBeEditedAndChangesNothing)
{
    auto* sola = nuovo<trzedit_vx>();
    arc.disabilita_campo(sola);
    auto* spento = nuovo<trzedit_vx>();
    spento->setEnabled(false);
    auto* casella_sola = nuovo<vcl::TRzCheckBox>();
    casella_sola->set_ReadOnly(true);
    auto* casella_spenta = nuovo<vcl::TRzCheckBox>();
    casella_spenta->setEnabled(false);
    // Expected answers when abilita_campo is called with true, which only asks. An edit counts as
    // not editable when read-only or disabled; a check box only when read-only, since being
    // disabled is the state that enabling removes.
    struct Caso {
        const char* nome;
        QWidget* controllo;
        bool atteso;
    };
    const Caso casi[] = {
        {"read-only edit", sola, false},
        {"editable edit", nuovo<trzedit_vx>(), true},
        {"disabled edit", spento, false},
        {"read-only check box", casella_sola, false},
        {"disabled check box", casella_spenta, true},
        {"panel without a read-only property", nuovo<vcl::TRzPanel>(), true},
        {"label", nuovo<vcl::TRzLabel>(), true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(arc.abilita_campo(c.controllo, true), c.atteso);
    }
    // Runs after all the questions, to show that asking did not turn the read-only edit into an
    // editable one.
    EXPECT_TRUE(aspetto_sola_lettura(sola)) << "a check leaves the read-only edit as it was";
    EXPECT_FALSE(abilitato(casella_spenta));

    // With false the same call acts: the check box that was left disabled above is now enabled.
    EXPECT_TRUE(arc.abilita_campo(casella_spenta, false));
    EXPECT_TRUE(abilitato(casella_spenta));
}

namespace {

// A panel with its own edits, a check box, a label, a description edit and a
// group box holding one more edit.
struct Pannello {
    vcl::TRzPanel* pannello;
    trzedit_vx* modificabile;
    trzedit_vx* sola_lettura;
    trzedit_vx* spento;
    trznumericedit_vx* numero;
    trzdbeditdescrizione_vx* descrizione;
    vcl::TRzCheckBox* casella;
    vcl::TRzLabel* etichetta;
    trzedit_vx* nel_gruppo;

    // The panel must stay the first member: members are built in order of declaration and the
    // others take it as their parent. The window owns them all, so there is no destructor.
    explicit Pannello(QWidget* finestra)
        : pannello(new vcl::TRzPanel(finestra)), modificabile(new trzedit_vx(pannello)),
          sola_lettura(new trzedit_vx(pannello)), spento(new trzedit_vx(pannello)),
          numero(new trznumericedit_vx(pannello)), descrizione(new trzdbeditdescrizione_vx(pannello)),
          casella(new vcl::TRzCheckBox(pannello)), etichetta(new vcl::TRzLabel(pannello)),
          nel_gruppo(new trzedit_vx(new vcl::TRzGroupBox(pannello)))
    {
        // The starting colours are set explicitly, so the tests compare with known values rather
        // than with the controls' defaults.
        modificabile->set_Color(vcl::clWindow());
        nel_gruppo->set_Color(vcl::clWindow());
        sola_lettura->set_ReadOnly(true);
        sola_lettura->set_Color(vcl::clBtnFace());
        spento->setEnabled(false);
        descrizione->set_Color(kSegno);
        etichetta->set_Color(kSegno);
        pannello->show();
    }
};

} // namespace

TEST_F(AspettoControlli, APanelIsDisabledAndEnabledKeepingReadOnlyEditsGrey)
{
    Pannello p(&finestra);
    arc.abilita_pannello(p.pannello, false);
    // The edit inside the group box is included, so the change reaches nested controls and not
    // just direct children.
    for (QWidget* c : std::initializer_list<QWidget*>{p.modificabile, p.sola_lettura, p.spento, p.numero, p.nel_gruppo})
        EXPECT_EQ(colore(c), vcl::clBtnFace()) << c->metaObject()->className();
    EXPECT_FALSE(abilitato(p.casella));
    EXPECT_FALSE(sola_lettura(p.modificabile)) << "only the colour changes";

    // Disabled after it was greyed, so enabling the panel must look at the present state of each
    // edit and not simply turn them all white.
    p.numero->setEnabled(false);
    arc.abilita_pannello(p.pannello, true);
    EXPECT_EQ(colore(p.modificabile), vcl::clWindow());
    EXPECT_EQ(colore(p.nel_gruppo), vcl::clWindow());
    EXPECT_EQ(colore(p.sola_lettura), vcl::clBtnFace()) << "a read-only edit keeps its look";
    EXPECT_EQ(colore(p.spento), vcl::clBtnFace()) << "a disabled edit stays grey";
    EXPECT_EQ(colore(p.numero), vcl::clBtnFace()) << "a disabled edit stays grey";
    EXPECT_TRUE(abilitato(p.casella));
    // The description edit and the label are yellow after both calls: neither takes part in the
    // panel's look.
    EXPECT_EQ(colore(p.descrizione), kSegno);
    EXPECT_EQ(p.etichetta->Color(), kSegno);
}

TEST_F(AspettoControlli, ADisabledPanelChangesNothingInside)
{
    Pannello p(&finestra);
    p.pannello->setEnabled(false);
    // Both directions are tried, since a disabled panel must be skipped whichever way it is asked
    // to change.
    for (bool abilita : {false, true}) {
        SCOPED_TRACE(abilita);
        arc.abilita_pannello(p.pannello, abilita);
        EXPECT_EQ(colore(p.modificabile), vcl::clWindow());
        EXPECT_EQ(colore(p.nel_gruppo), vcl::clWindow());
        // The box's own flag is read here: it is inactive through its parent but was not disabled
        // itself.
        EXPECT_TRUE(abilitato(p.casella));
    }
}
