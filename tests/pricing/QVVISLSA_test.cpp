// The purchase price lists of an article, shown modally as a purchase row
// or the phase cycle shows them.
#include "QVVISLSA.h"

#include <QImage>

#include "EquivalenzeDiProva.h"
#include "ModalResult.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TDataSet.h"
#include "trzdbgrid_vx.h"

namespace {

// Supplier F1 buys through its list L1; F2 has no list of its own.
// Article A1 has no usual supplier. At 15/06/2024: L1 10 less 10 %, L2 11,
// F1's own list 12, F2's 13 less 10 %; F1's list has the phase FAS1 at 5
// with breaks of 10 (4.5) and 20 (4). Expired rows of L1 and F2 stay out.
class DbListiniAcquisto : public prova_equivalenze::DbEquivalenze {
protected:
    void SetUp() override
    {
        DbEquivalenze::SetUp();
        // The tests compare the text of the cells, so this mask decides that 12 is expected as
        // "12,00".
        m->formati.maschera_prezzo_acq = QStringLiteral("#,##0.00");
        articoli({"A1"});
        esegui_ditta(QStringLiteral("insert into frn (codice, descrizione1, tla_codice) values "
                                    "('F1', 'fornitore uno', 'L1'), ('F2', 'fornitore due', '')"));
        esegui_ditta(QStringLiteral("insert into tla (codice, descrizione, frn_codice) values "
                                    "('L1', 'listino uno', 'F1'), ('L2', 'listino due', 'F2')"));
        // percentuale_totale is the share that remains after the discount: 13 at 90 gives a net
        // price of 11.70.
        esegui_ditta(QStringLiteral("insert into tsm (codice, descrizione, percentuale_01, percentuale_totale) "
                                    "values ('S10', 'sconto 10', 10, 90)"));
        // The L2 row starts and ends on the very day the tests ask for, so it is listed only if
        // both ends of the period count as valid.
        esegui_ditta(QStringLiteral(
            "insert into lsa (art_codice, tla_codice, data_inizio, data_fine, prezzo, tsm_codice) values "
            "('A1', 'L1', '2024-01-01', '2024-12-31', 10, 'S10'), ('A1', 'L2', '2024-06-15', '2024-06-15', 11, ''), "
            "('A1', 'L1', '2023-01-01', '2023-12-31', 8, '')"));
        // The ids are written out because the phase rows below refer to them through id_fls.
        esegui_ditta(QStringLiteral(
            "insert into fls (id, frn_codice, art_codice, data_inizio, data_fine, prezzo, tsm_codice) values "
            "(1, 'F1', 'A1', '2024-01-01', '2024-12-31', 12, ''), (2, 'F2', 'A1', '2024-01-01', '2024-12-31', 13, "
            "'S10'), (3, 'F2', 'A1', '2023-01-01', '2023-12-31', 7, '')"));
        // The FAS2 price belongs to another supplier's row and must not turn up when FAS1 is asked
        // for.
        esegui_ditta(QStringLiteral("insert into flsfas (id, id_fls, fas_codice, prezzo) values (1, 1, 'FAS1', 5), "
                                    "(2, 2, 'FAS2', 6)"));
        // The break of 20 is stored before the one of 10, so rows shown in rising order cannot owe
        // it to the order of insertion.
        esegui_ditta(QStringLiteral("insert into flsfassc (id_flsfas, quantita, prezzo) values (1, 20, 4), "
                                    "(1, 10, 4.5)"));
    }

    // `leggi` does nothing by default, for the tests that check all they need while the window is
    // open.
    void apri(
        const std::function<void(TVISLSA&)>& compila, const std::function<void(TVISLSA&)>& azione,
        const std::function<void(TVISLSA&)>& leggi = [](TVISLSA&) {})
    {
        mostra_modale<TVISLSA>(QStringLiteral("VISLSA"), compila, azione, leggi);
    }
    // Builds the callback that fills the window for A1 at 15/06/2024. Passing a phase is what
    // turns the phase mode on.
    static std::function<void(TVISLSA&)> per(const char* fornitore, bool modificabile = false,
                                             const char* fase = nullptr)
    {
        return [=](TVISLSA& f) {
            f.art_codice = QStringLiteral("A1");
            f.frn_codice_passato = QLatin1String(fornitore);
            f.data_validita = QDate(2024, 6, 15);
            f.modificabile = modificabile;
            f.solo_fls = fase != nullptr;
            // QLatin1String takes a null pointer as an empty string, so the call is valid without
            // a phase too.
            f.fas_codice = QLatin1String(fase);
        };
    }

    // The rows as "list supplier price net" (or "supplier quantity price"
    // in the phase mode), with "*" after those whose supplier cell is lime
    // on the grabbed grid.
    static QStringList righe(TVISLSA& f)
    {
        const QAbstractItemModel* g = f.v_griglia->model();
        // The viewport is grabbed, not the whole grid, so that the rectangles from visualRect()
        // fit the image.
        const QImage immagine = f.v_griglia->viewport()->grab().toImage();
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i) {
            const QRect cella = f.v_griglia->visualRect(g->index(i, 1));
            // A single pixel near the right edge decides, and it must be exactly pure green.
            const bool lime = immagine.pixelColor(cella.right() - 3, cella.center().y()) == QColor(0, 255, 0);
            // The phase mode hides column 3, the price, so the quantity and price of the breaks
            // are read from columns 9 and 10 instead.
            const QList<int> colonne = f.solo_fls ? QList<int>{1, 9, 10} : QList<int>{0, 1, 3, 6};
            QStringList c;
            for (int col : colonne)
                c << g->index(i, col).data().toString();
            r << c.join(u' ') + (lime ? QStringLiteral(" *") : QString());
        }
        return r;
    }
    // The list is taken by value, so sorting leaves the caller's copy alone. Pass false for
    // `ordina` when the order of the rows is itself under test.
    static std::string testo(QStringList righe, bool ordina = true)
    {
        if (ordina)
            righe.sort();
        return righe.join(u'|').toStdString();
    }
    // `riga` counts from one and the cursor is expected on the first row: row 3 takes two presses
    // of Down.
    static void alla_riga(TVISLSA& f, int riga)
    {
        f.v_griglia->setFocus(Qt::OtherFocusReason);
        for (int i = 1; i < riga; ++i)
            tasto(f.v_griglia, Qt::Key_Down);
    }
};

TEST_F(DbListiniAcquisto, WithNoUsualSupplierEverySuppliersListRowIsMarked)
{
    QStringList mostrate;
    apri(per(""), [&](TVISLSA& f) {
        EXPECT_EQ(f.frn_codice, QString());
        mostrate = righe(f);
        f.Close();
    });
    mostrate.sort();
    // The rows without a list code begin with a space, as their first column is empty. Nets: 13
    // less 10 % is 11,70 and 10 less 10 % is 9,00.
    EXPECT_EQ(mostrate,
              (QStringList{" F1 12,00 12,00 *", " F2 13,00 11,70 *", "L1 F1 10,00 9,00", "L2 F2 11,00 11,00"}));
}

TEST_F(DbListiniAcquisto, TheUsualSuppliersListAndOwnRowsAreMarked)
{
    // The supplier comes first from the caller, then from the article. The order matters, because
    // the update stays in the database for the rest of the test.
    for (const bool dall_articolo : {false, true}) {
        SCOPED_TRACE(dall_articolo);
        if (dall_articolo)
            esegui_ditta(QStringLiteral("update art set frn_codice = 'F1'"));
        QStringList mostrate;
        apri(per(dall_articolo ? "" : "F1"), [&](TVISLSA& f) {
            EXPECT_EQ(f.frn_codice, QStringLiteral("F1"));
            EXPECT_EQ(f.tla_codice, QStringLiteral("L1"));
            mostrate = righe(f);
            f.Close();
        });
        EXPECT_EQ(testo(mostrate), " F1 12,00 12,00 *| F2 13,00 11,70|L1 F1 10,00 9,00 *|L2 F2 11,00 11,00");
    }
}

TEST_F(DbListiniAcquisto, EnterOrADoubleClickHandsThePriceAndCodeBackWhenAllowed)
{
    for (const bool modificabile : {true, false}) {
        for (const bool doppio_click : {false, true}) {
            SCOPED_TRACE(std::to_string(modificabile) + " " + std::to_string(doppio_click));
            bool modificato = false;
            // Starts at a value that no case expects, so the 0 of the refused cases has to come
            // from the window.
            double prezzo = -1;
            QString sconto;
            apri(
                per("F1", modificabile),
                [&](TVISLSA& f) {
                    // Supplier F1 first: its own list or L1, then F2's.
                    int riga = 1;
                    // The order of F1's two rows is not taken for granted: if L1 is not in the
                    // first row, the loop stops at the second. `riga` counts from one, the model
                    // from zero.
                    for (; riga <= 2; ++riga)
                        if (f.v_griglia->model()->index(riga - 1, 0).data().toString() == QLatin1String("L1"))
                            break;
                    alla_riga(f, riga);
                    if (doppio_click) {
                        // Item views receive their mouse events on the viewport, so the click goes
                        // there and not to the grid.
                        QTest::mouseDClick(f.v_griglia->viewport(), Qt::LeftButton, {},
                                           f.v_griglia->visualRect(f.v_griglia->model()->index(riga - 1, 0)).center());
                        QApplication::processEvents();
                    } else {
                        tasto(f.v_griglia, Qt::Key_Return);
                    }
                },
                [&](TVISLSA& f) {
                    modificato = f.modificato;
                    prezzo = f.prezzo;
                    sconto = f.tsm_codice_art;
                });
            EXPECT_EQ(modificato, modificabile);
            // The price handed back is the 10 of the list, not the net 9; the discount goes back
            // apart, as its code S10.
            EXPECT_EQ(prezzo, modificabile ? 10 : 0);
            EXPECT_EQ(sconto, modificabile ? QStringLiteral("S10") : QString());
        }
    }
}

TEST_F(DbListiniAcquisto, ThePhaseModeListsThePhasePricesWithTheirBreaksAndHandsBackZero)
{
    QStringList mostrate;
    bool modificato = false;
    double prezzo = -1;
    apri(
        per("", true, "FAS1"),
        [&](TVISLSA& f) {
            const vcl::TDBGridColumns* colonne = f.v_griglia->Columns();
            for (int i = 0; i < colonne->Count(); ++i)
                EXPECT_EQ(colonne->Items(i)->Visible(), i != 2 && i != 3 && i != 4 && i != 5) << i;
            mostrate = righe(f);
            // The second row is the break of 10 at 4,50, a price that differs from the 0 expected
            // in `prezzo`.
            alla_riga(f, 2);
            tasto(f.v_griglia, Qt::Key_Return);
        },
        [&](TVISLSA& f) {
            modificato = f.modificato;
            prezzo = f.prezzo;
        });
    // Left unsorted on purpose: the base price 5 comes first with quantity 0, then the breaks by
    // rising quantity.
    EXPECT_EQ(testo(mostrate, false), "F1 0,000 5,00 *|F1 10,000 4,50 *|F1 20,000 4,00 *");
    EXPECT_TRUE(modificato);
    EXPECT_EQ(prezzo, 0) << "the phase price is in the break columns";
}

TEST_F(DbListiniAcquisto, AUserWhoseAmountsAreHiddenIsRefused)
{
    imposta(QStringLiteral("utn"), {QStringLiteral("importi_acquisti")}, {QStringLiteral("nascondi")});
    // Built without apri(), since no callback is to drive a window that refuses to open. The
    // answers have to be registered before ShowModal(), which returns only once the window is
    // closed.
    const vcl::form_ptr<TVISLSA> f = vcl::create_scoped_form<TVISLSA>(nullptr);
    per("F1", true)(*f);
    driver->let_run(QStringLiteral("VISLSA"));
    driver->answer_message(vcl::mrOk, QStringLiteral("l'utente non può operare con questo programma"));
    // Without this timer a window that was not refused would keep ShowModal() waiting and hang the
    // run. The form is the timer's context, so nothing fires once it is destroyed.
    QTimer::singleShot(5000, f.get(), [&] {
        ADD_FAILURE() << "the window is still open";
        f->Close();
    });
    f->ShowModal();
    EXPECT_FALSE(f->query->Active()) << "nothing loaded";
}

} // namespace
