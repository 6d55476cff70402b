// The equivalents list of an article, shown modally as its caller shows it.
#include "QVANAEQU.h"

#include "EquivalenzeDiProva.h"
#include "ModalResult.h"
#include "TDataSet.h"
#include "TField.h"
#include "TVirtualTable.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"
#include "tschermata_lanciabile.h"

namespace {

// The article program F5 starts: the code it was given.
class TGESARTPROVA : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TGESARTPROVA(QWidget* owner = nullptr) : vcl::TForm(owner) {}
};

// A -> B, C -> A; D -> B (another referrer of B), C -> E (another
// equivalent of C), B -> A. F has a location without a row, G no article.
// Stock of B: 5 and 3 in the own deposits D1 and D2, 2 in D3 of a third party.
class DbAnalisiEquivalenti : public prova_equivalenze::DbEquivalenze {
protected:
    // The base SetUp goes first because it creates location U1, which `articoli` refers to. F is
    // inserted by hand with location UX, which has no row in tub, and G gets an equivalence but no
    // article.
    void SetUp() override
    {
        DbEquivalenze::SetUp();
        articoli({"A", "B", "C", "D", "E"});
        esegui_ditta(
            QStringLiteral("insert into art (codice, descrizione1, tub_codice) values ('F', 'altrove', 'UX')"));
        // The third argument is the finished product an equivalence is limited to. Just A -> B and
        // D -> B carry P1, so a filter on P1 keeps those two links and drops the rest.
        equivalenza("A", "B", "P1");
        equivalenza("C", "A");
        equivalenza("D", "B", "P1");
        equivalenza("C", "E");
        equivalenza("B", "A");
        equivalenza("A", "F");
        equivalenza("A", "G");
        esegui_ditta(QStringLiteral("insert into tma (codice, descrizione, proprieta) values ('D1', 'sede', 'si'), "
                                    "('D2', 'filiale', 'si'), ('D3', 'conto deposito', 'no')"));
        esegui_ditta(QStringLiteral("insert into mag (art_codice, tma_codice, esistenza) values ('B', 'D1', 5), "
                                    "('B', 'D2', 3), ('B', 'D3', 2)"));
        // The class is registered under the name TGESART, which the window asks for, while the
        // driver sees the form under its own class name, TGESARTPROVA.
        registra_classe<TGESARTPROVA>(QStringLiteral("TGESART"));
    }

    // The rows as the grid shows them: code, then the two stock columns.
    static QStringList righe(TANAEQU& f)
    {
        QStringList r;
        // Reading the view's model gives the displayed text, so the quantity format is checked
        // too: a stock of 8 comes out as "8,000".
        const QAbstractItemModel* modello = f.v_griglia->model();
        for (int i = 0; i < modello->rowCount(); ++i)
            r << QStringList{modello->index(i, 0).data().toString(), modello->index(i, 5).data().toString(),
                             modello->index(i, 6).data().toString()}
                     .join(u' ');
        return r;
    }
    // The rows shown for `articolo`, and the code the window hands back
    // after `azione`.
    QString mostra(const QString& articolo, const QString& deposito, const QString& filtro,
                   const std::function<void(TANAEQU&)>& azione, QStringList* mostrate = nullptr)
    {
        // The start value differs from the empty code of a window closed without a choice, so a
        // result that was never read can't pass for one.
        QString scelto = QStringLiteral("(none)");
        mostra_modale<TANAEQU>(
            QStringLiteral("ANAEQU"),
            [&](TANAEQU& f) {
                f.art_codice = articolo;
                f.tma_codice = deposito;
                f.art_codice_filtro = filtro;
            },
            [&](TANAEQU& f) {
                // The rows are copied before `azione` runs, because that closes the window.
                if (mostrate)
                    *mostrate = righe(f);
                azione(f);
            },
            [&](TANAEQU& f) { scelto = f.art_codice_assegnato; });
        return scelto;
    }
    static void chiudi(TANAEQU& f) { f.Close(); }
};

TEST_F(DbAnalisiEquivalenti, BothWaysAndOneStepFurtherButNeverTheArticleItself)
{
    QStringList mostrate;
    EXPECT_EQ(mostra("A", "", "", chiudi, &mostrate), QString()) << "closed without a choice";
    // B comes from A -> B and C from C -> A read backwards; D is reached through B and E through
    // C. B -> A would lead back to A, which is not listed. B's own deposits hold 5 + 3 = 8, and
    // D3's 2 make the whole stock 10.
    EXPECT_EQ(mostrate, (QStringList{"B 8,000 10,000", "C 0,000 0,000", "D 0,000 0,000", "E 0,000 0,000"}))
        << "F's location and G's article are missing; the deposit column sums the own deposits";
}

TEST_F(DbAnalisiEquivalenti, AFilterHidesTheEquivalencesOfOtherOrNoFinishedProducts)
{
    QStringList mostrate;
    mostra("A", "", "P1", chiudi, &mostrate);
    // C -> A names no finished product, so C drops out under the filter, and E with it.
    EXPECT_EQ(mostrate, (QStringList{"B 8,000 10,000", "D 0,000 0,000"}));
}

TEST_F(DbAnalisiEquivalenti, AGivenDepositShowsItsStockBesideTheWholeStock)
{
    QStringList mostrate;
    mostra("A", "D3", "", chiudi, &mostrate);
    // A deposit given by the caller counts even when it belongs to a third party: D3 alone gives
    // 2, while the last column stays at 10.
    EXPECT_EQ(mostrate.value(0), QStringLiteral("B 2,000 10,000"));
}

TEST_F(DbAnalisiEquivalenti, EnterOrADoubleClickHandsTheCurrentCodeBack)
{
    // Record numbers start at 1, so row 2 is C and row 4 is E in the order B, C, D, E.
    const auto alla_riga = [](TANAEQU& f, int riga) {
        f.v_griglia->setFocus(Qt::OtherFocusReason);
        f.tabella_virtuale->set_RecNo(riga);
        QApplication::processEvents();
    };
    EXPECT_EQ(mostra("A", "", "",
                     [&](TANAEQU& f) {
                         alla_riga(f, 2);
                         tasto(f.v_griglia, Qt::Key_Return);
                     }),
              QStringLiteral("C"));
    EXPECT_EQ(mostra("A", "", "",
                     [&](TANAEQU& f) {
                         // The record is set to 4 and the click lands on model row 3, the same row
                         // counted from 0.
                         alla_riga(f, 4);
                         QTest::mouseDClick(f.v_griglia->viewport(), Qt::LeftButton, {},
                                            f.v_griglia->visualRect(f.v_griglia->model()->index(3, 0)).center());
                         QApplication::processEvents();
                     }),
              QStringLiteral("E"));
    // Z has no equivalences, so the list is empty. Enter must then leave the window open, and the
    // test closes it itself.
    EXPECT_EQ(mostra("Z", "", "",
                     [](TANAEQU& f) {
                         tasto(f.v_griglia, Qt::Key_Return);
                         EXPECT_TRUE(f.isVisible()) << "no row, nothing to hand back";
                         f.Close();
                     }),
              QString());
}

TEST_F(DbAnalisiEquivalenti, F5StartsTheArticleProgramOnTheCurrentEquivalent)
{
    QVariant aperto;
    const QString scelto = mostra("A", "", "", [&](TANAEQU& f) {
        // The handler has to be in place before F5 is pressed, since it answers for the article
        // program and takes the code while that form still exists.
        driver->handle_form(QStringLiteral("TGESARTPROVA"), [&](QWidget* w) {
            aperto = dynamic_cast<TGESARTPROVA*>(w)->codice;
            return int(vcl::mrOk);
        });
        f.v_griglia->setFocus(Qt::OtherFocusReason);
        f.tabella_virtuale->set_RecNo(3);
        QApplication::processEvents();
        tasto(f.v_griglia, Qt::Key_F5);
        EXPECT_TRUE(f.isVisible()) << "the list stays open";
        f.Close();
    });
    // Record 3 is D. Starting the program is not a choice, so the code handed back stays empty.
    EXPECT_EQ(aperto.toString(), QStringLiteral("D"));
    EXPECT_EQ(scelto, QString());
}

TEST_F(DbAnalisiEquivalenti, TheHeaderShowsTheArticleAndTheDepositWithTheirDescriptions)
{
    // The window gets codes alone; the descriptions come from the art and tma rows written in
    // SetUp.
    mostra("A", "D1", "P1", [](TANAEQU& f) {
        EXPECT_EQ(f.v_art_codice->Text(), QStringLiteral("A"));
        EXPECT_EQ(f.v_art_descrizione->Text(), QStringLiteral("articolo A"));
        EXPECT_EQ(f.v_tma_descrizione->Text(), QStringLiteral("sede"));
        EXPECT_EQ(f.v_art_codice_filtro->Text(), QStringLiteral("P1"));
        f.Close();
    });
}

} // namespace

#include "QVANAEQU_test.moc"
