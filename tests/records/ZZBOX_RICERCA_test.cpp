// The in-screen search on a form of two pages: what matches, the page
// brought to the front, the frame, the counter and the wrap of the moves.
#include "ZZBOX_RICERCA.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "DataBoundComponent.h"
#include "TControlLook.h"
#include "TDataSource.h"
#include "TRzDBCheckBox.h"
#include "TRzDBEdit.h"
#include "TRzDBMemo.h"
#include "TRzEdit.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzSpinButtons.h"
#include "TRzToolButton.h"
#include "TSearchBox.h"
#include "TVirtualTable.h"

namespace {

// The colour expected on the current match: the frame of an edit or a memo, the background of a
// check box.
const QColor viola(128, 0, 128);

// Page 1: an edit named for the customer, a plain (not data-aware) edit
// whose name would match, a memo in a group box. Page 2: a flag whose
// caption alone holds "abituale", an edit with the word only in its hint.
class DueCartelle : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the search box object goes before the window on
    // which the controls it points to were created.
    QWidget finestra;
    TVirtualTable dati;
    TDataSource sorgente;
    vcl::TRzPageControl* tab = nullptr;
    vcl::TRzTabSheet* pagina1 = nullptr;
    vcl::TRzTabSheet* pagina2 = nullptr;
    vcl::TRzDBEdit* v_cliente = nullptr;
    vcl::TRzEdit* v_cliente_libero = nullptr;
    vcl::TRzDBMemo* v_note_cliente = nullptr;
    vcl::TRzDBCheckBox* v_flag = nullptr;
    vcl::TRzDBEdit* v_sconto = nullptr;
    vcl::TSearchBox* barra = nullptr;
    vcl::TRzLabel* indice = nullptr;
    vcl::TRzLabel* suggerimento = nullptr;
    vcl::TRzSpinButtons* naviga = nullptr;
    vcl::TRzToolButton* cancella = nullptr;
    tbox_ricerca box;

    void SetUp() override
    {
        // The table gets no fields and is not opened: the search looks at the controls, so the
        // field names a to d only make them data-aware.
        sorgente.set_DataSet(&dati);
        tab = vcl::componente<vcl::TRzPageControl>(&finestra, QStringLiteral("tab_control"), {0, 0, 400, 300});
        pagina1 = new vcl::TRzTabSheet(tab);
        pagina2 = new vcl::TRzTabSheet(tab);
        v_cliente = vcl::componente_dati<vcl::TRzDBEdit>(pagina1, QStringLiteral("v_cliente"), &sorgente,
                                                         QStringLiteral("a"), {8, 8, 100, 24});
        v_cliente->set_Hint(QStringLiteral("codice"));
        // A decoy: its name contains "cliente", so a search that also took plain edits would count
        // 5 matches instead of 4.
        v_cliente_libero = vcl::componente<vcl::TRzEdit>(pagina1, QStringLiteral("v_cliente_libero"), {8, 40, 100, 24});
        // The memo sits one level deeper than the other controls, so finding it proves that the
        // search goes down into nested containers.
        auto* gruppo = vcl::componente<vcl::TRzGroupBox>(pagina1, QStringLiteral("gruppo"), {8, 70, 200, 100});
        v_note_cliente = vcl::componente_dati<vcl::TRzDBMemo>(gruppo, QStringLiteral("v_note_cliente"), &sorgente,
                                                              QStringLiteral("b"), {8, 20, 150, 60});
        v_flag = vcl::componente_dati<vcl::TRzDBCheckBox>(pagina2, QStringLiteral("v_flag"), &sorgente,
                                                          QStringLiteral("c"), {8, 8, 150, 24});
        // The capital letters matter: the box searches in lower case, so "abituale" finds this
        // caption only if the comparison ignores case.
        v_flag->set_Caption(QStringLiteral("Cliente Abituale"));
        v_sconto = vcl::componente_dati<vcl::TRzDBEdit>(pagina2, QStringLiteral("v_sconto"), &sorgente,
                                                        QStringLiteral("d"), {8, 40, 100, 24});
        v_sconto->set_Hint(QStringLiteral("Sconto riservato al cliente"));
        barra = vcl::componente<vcl::TSearchBox>(&finestra, QStringLiteral("v_barra_ricerca"), {0, 310, 100, 24});
        barra->set_CharCase(vcl::ecLowerCase);
        indice = vcl::componente<vcl::TRzLabel>(&finestra, QStringLiteral("lbl_indice"), {110, 310, 60, 24});
        indice->set_Caption(QStringLiteral("0 di 0"));
        suggerimento = vcl::componente<vcl::TRzLabel>(&finestra, QStringLiteral("lbl_hint"), {180, 310, 200, 60});
        naviga = vcl::componente<vcl::TRzSpinButtons>(&finestra, QStringLiteral("btn_naviga"), {0, 340, 48, 24});
        cancella = vcl::componente<vcl::TRzToolButton>(&finestra, QStringLiteral("btn_cancella_ricerca"),
                                                       {50, 340, 24, 24});
        // The search object works on these controls through the pointers given here; they must be
        // set before the first search, move or reset.
        box.set_tab(tab);
        box.set_barra_ricerca(barra);
        box.set_lbl_indice(indice);
        box.set_lbl_hint(suggerimento);
        box.set_btn_naviga(naviga);
        box.set_btn_cancella_ricerca(cancella);
        // The form does the wiring, not the search object: without these handlers Enter, the two
        // spin buttons and the clear button would do nothing to it. Down-left goes back, up-right
        // goes forward.
        barra->OnInvokeSearch = [this](QObject*) { box.ricerca(); };
        naviga->OnDownLeftClick = [this](QObject*) { box.arretra_risultato(); };
        naviga->OnUpRightClick = [this](QObject*) { box.avanza_risultato(); };
        cancella->OnClick = [this](QObject*) { box.reset(); };
        finestra.show();
        tab->set_ActivePage(pagina1);
    }

    // Types the word into the box (the box lower-cases it) and presses Enter.
    void cerca(const QString& parola)
    {
        barra->setFocus();
        // Select all and delete first, or a second search in the same test would be appended to
        // the first word. With an empty word nothing is typed and Enter searches for empty text.
        QTest::keyClick(barra, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(barra, Qt::Key_Delete);
        QTest::keyClicks(barra, parola);
        QTest::keyClick(barra, Qt::Key_Return);
    }
    QStringList nomi_risultati() const
    {
        QStringList nomi;
        // The results are guarded pointers: a control destroyed after the search appears as "?"
        // and fails the comparison instead of crashing the test.
        for (const QPointer<QWidget>& w : box.risultati())
            nomi << (w ? w->objectName() : QStringLiteral("?"));
        return nomi;
    }
    QString selezionato() const
    {
        return box.componente_selezionato() ? box.componente_selezionato()->objectName() : QString();
    }
};

// One search with everything it must leave behind: the matches in order, the counter's text and
// the page in front. The name becomes part of the test's name, so it holds letters only.
struct caso_ricerca {
    const char* nome;
    const char* parola;
    QStringList risultati;
    const char* contatore;
    int pagina; // the active page after the search
};

class DueCartelleRicerca : public DueCartelle, public ::testing::WithParamInterface<caso_ricerca> {};

TEST_P(DueCartelleRicerca, MatchesInChildOrderWithTheFirstShown)
{
    const caso_ricerca& c = GetParam();
    // Starting from page 0 gives the page check its meaning: 1 proves that the search changed
    // page, while 0 after a failed search proves that it stayed put.
    tab->set_ActivePage(pagina1);
    cerca(QString::fromUtf8(c.parola));
    EXPECT_EQ(nomi_risultati(), c.risultati);
    EXPECT_EQ(indice->Caption(), QLatin1String(c.contatore));
    EXPECT_EQ(tab->ActivePageIndex(), c.pagina);
}

// "cliente" matches two controls by name, v_flag by caption and v_sconto by hint, hence four
// results with the first on page 0. "SCONTO" is typed as "sconto" and is found in both the name
// and the hint of v_sconto, which still counts once.
const caso_ricerca casi_ricerca[] = {
    {"TestoVuoto", "", {}, "0 di 0", 0},
    {"NomeHintEDidascalia",
     "cliente",
     {QStringLiteral("v_cliente"), QStringLiteral("v_note_cliente"), QStringLiteral("v_flag"),
      QStringLiteral("v_sconto")},
     "1 di 4",
     0},
    {"SoloDidascaliaDellaCasella", "abituale", {QStringLiteral("v_flag")}, "1 di 1", 1},
    {"SoloHintSullaSecondaPagina", "riservato", {QStringLiteral("v_sconto")}, "1 di 1", 1},
    {"MaiuscoleDigitateCercateMinuscole", "SCONTO", {QStringLiteral("v_sconto")}, "1 di 1", 1},
    {"NessunaCorrispondenza", "fornitore", {}, "0 di 0", 0},
};

INSTANTIATE_TEST_SUITE_P(Casi, DueCartelleRicerca, ::testing::ValuesIn(casi_ricerca),
                         [](const ::testing::TestParamInfo<caso_ricerca>& i) { return std::string(i.param.nome); });

TEST_F(DueCartelle, AHiddenControlNeverMatches)
{
    // The controls of page 2 match in other tests while their page is behind, so a control must be
    // left out for being hidden itself, not for being out of sight at the moment.
    v_sconto->hide();
    cerca(QStringLiteral("riservato"));
    EXPECT_TRUE(box.risultati().isEmpty());
    EXPECT_EQ(indice->Caption(), QStringLiteral("0 di 0"));
}

// The moves run round the four matches: from 1 back to 4, forward to 1, then forward twice to 3.
// The page follows the match each time, from the second page to the first and back.
TEST_F(DueCartelle, NextAndPreviousWrapAndBringTheMatchPageToFront)
{
    cerca(QStringLiteral("cliente"));
    ASSERT_EQ(box.risultati().size(), 4);
    // The clicks go to the real buttons, so the spin control's events and the fixture's handlers
    // are tested along with the moves.
    const auto avanti = [this] { QTest::mouseClick(naviga->up_right_button(), Qt::LeftButton); };
    const auto indietro = [this] { QTest::mouseClick(naviga->down_left_button(), Qt::LeftButton); };
    indietro();
    EXPECT_EQ(selezionato(), QStringLiteral("v_sconto")) << "previous before the first shows the last";
    EXPECT_EQ(indice->Caption(), QStringLiteral("4 di 4"));
    EXPECT_EQ(tab->ActivePage(), pagina2);
    avanti();
    EXPECT_EQ(selezionato(), QStringLiteral("v_cliente")) << "next after the last shows the first";
    EXPECT_EQ(tab->ActivePage(), pagina1);
    avanti();
    avanti();
    EXPECT_EQ(selezionato(), QStringLiteral("v_flag"));
    EXPECT_EQ(indice->Caption(), QStringLiteral("3 di 4"));
    // The label shows the control's name under the first heading and its hint under the second;
    // v_flag has no hint, so the text ends right after the heading.
    EXPECT_EQ(suggerimento->Caption(), QStringLiteral("[campo]\r\nv_flag\r\n\r\n[aiuto]\r\n"));
}

TEST_F(DueCartelle, OnlyTheCurrentMatchIsFramedAndResetLeavesNoneFramed)
{
    cerca(QStringLiteral("cliente"));
    EXPECT_TRUE(v_cliente->FrameVisible());
    EXPECT_EQ(v_cliente->FrameColor(), viola);
    QTest::mouseClick(naviga->up_right_button(), Qt::LeftButton);
    EXPECT_FALSE(v_cliente->FrameVisible()) << "the previous match loses its frame";
    EXPECT_TRUE(v_note_cliente->FrameVisible());
    QTest::mouseClick(naviga->up_right_button(), Qt::LeftButton);
    EXPECT_FALSE(v_note_cliente->FrameVisible());
    // A check box is marked differently from an edit: its background takes the colour and its text
    // turns white to stay readable, so reset has two properties to restore.
    EXPECT_EQ(v_flag->Color(), viola);
    EXPECT_EQ(v_flag->palette().color(QPalette::WindowText), QColor(Qt::white));

    QTest::mouseClick(cancella, Qt::LeftButton);
    EXPECT_EQ(v_flag->Color(), vcl::clBtnFace());
    EXPECT_NE(v_flag->palette().color(QPalette::WindowText), QColor(Qt::white));
    // The explicit list type converts three different control classes to their common base.
    // v_sconto was a match but never the current one, so it must have no frame either.
    for (vcl::TControlLook* l : std::initializer_list<vcl::TControlLook*>{v_cliente, v_note_cliente, v_sconto})
        EXPECT_FALSE(l->FrameVisible());
    EXPECT_TRUE(barra->Text().isEmpty());
    EXPECT_TRUE(suggerimento->Caption().isEmpty());
    EXPECT_EQ(indice->Caption(), QStringLiteral("0 di 0"));
    // After a reset the list of matches is empty, so a move must neither wrap to a first or last
    // element nor change the counter.
    QTest::mouseClick(naviga->up_right_button(), Qt::LeftButton);
    EXPECT_EQ(indice->Caption(), QStringLiteral("0 di 0")) << "with no matches the moves show nothing";
    EXPECT_TRUE(selezionato().isEmpty());
}

} // namespace
