// The side tools of the movement screen driven from its rows grid: the
// accessory costs spread over the rows, the price lists updated from a
// row and the supplier's own article code.
#include "QVGESMOV.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "LocaleMacchina.h"
#include "ModalResult.h"
#include "ProgrammiDiProva.h"
#include "QVCODARTFR.h"
#include "QVSPEMOV.h"
#include "QVSTACAR23.h"
#include "QVVISLSV.h"
#include "RegoleLotti.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "ZZLIBRERIE_modula.h"
#include "movimento_di_prova.h"
#include "tacquisizione_lettore.h"
#include "tprogramma_etichette.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Fixture shared by the tests below. documento() builds and opens a movement, spese() runs one F8
// allocation on it and spese_righe() reads back from the database what the rows got. The reader,
// label, warehouse and picture fixtures derive from it.
class DbMovimentoStrumenti : public prova_stock::DbMovimento {
protected:
    void SetUp() override
    {
        DbMovimento::SetUp();
        // The two price list programs are registered as a test form, so a launch can be checked
        // through atteso_lancio() without opening the real screens.
        for (const char* programma : {"TGESFLS", "TGESLSA"})
            registra_classe<prova_stock::TPROGRAMMALANCIATO>(QLatin1String(programma));
        // There is no where clause, so every causal has jobs off and an allocation ends without
        // the job archive's message. The job test turns them on again for CAR alone.
        ditta(QStringLiteral("update tmo set commesse = 'no', valorizzazione = 'incrementa'"));
        riapri();
    }

    // A movement of CAR whose rows of A2 have these amounts (the header's
    // totals follow them) and quantities (1 when not given), opened with the
    // focus in the rows grid.
    TGESMOV* documento(int progressivo, const QList<double>& importi, const QString& colonne = QString(),
                       const QVariantList& valori = {}, const QList<double>& quantita = {})
    {
        movimento(progressivo, colonne, valori);
        for (int i = 0; i < importi.size(); ++i) {
            // A short or empty quantity list is allowed: rows past its end get quantity 1, so most
            // cases give amounts only.
            const double q = i < quantita.size() ? quantita[i] : 1;
            // Rows are numbered 10, 20, 30. The amount given goes unchanged into price, amount and
            // euro amount whatever the quantity, so a row of amount 0 and quantity 3 is possible:
            // the split by quantity needs it.
            ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, "
                                 "quantita_entrate, prezzo, importo, importo_euro) values (:p, :r, 'A2', 'M1', :q, "
                                 ":q2, :i, :i2, :i3)"),
                  {progressivo, (i + 1) * 10, q, q, importi[i], importi[i], importi[i]});
        }
        // The screen is opened after the inserts, so that reading the number finds all the rows.
        // The focus then goes to the grid because the function keys are sent there.
        TGESMOV* f = apri();
        leggi(f, progressivo);
        fuoco(f->v_griglia_righe);
        return f;
    }
    // F8 answered in TSPEMOV with the kind and the value, or Esc.
    void spese(TGESMOV* f, const char* tipo, double valore, bool esc = false, const QString& avviso = QString())
    {
        // The answer is prepared before the key is pressed: F8 opens the window inside tasto(),
        // and by then the handler must already be waiting.
        driver->handle_form(QStringLiteral("SPEMOV"), [=](QWidget* w) {
            auto* d = static_cast<TSPEMOV*>(w);
            // The window has to open on zero even at a second allocation; the previous total is
            // not proposed again.
            EXPECT_DOUBLE_EQ(d->importo_spese, 0);
            // On Esc the kind and the value are left as the window had them, so the caller's
            // figure never reaches it.
            d->premuto_escape = esc;
            if (!esc) {
                d->tipo_spese = QLatin1String(tipo);
                d->importo_spese = valore;
            }
            return int(esc ? vcl::mrCancel : vcl::mrOk);
        });
        if (!avviso.isEmpty())
            driver->answer_message(vcl::mrOk, avviso);
        // From the document number, as after the previous allocation.
        QApplication::processEvents();
        // An allocation leaves the focus on the document number, so the same number is read again
        // and the grid entered again. This is what lets a test call spese() several times on one
        // document.
        leggi(f, int(f->v_progressivo->Value()));
        fuoco(f->v_griglia_righe);
        // A failed ASSERT leaves only this helper: F8 is not pressed and the test goes on to its
        // own checks. The text printed shows the active part and the state of both datasets, to
        // tell why the button was off.
        ASSERT_TRUE(f->v_spese_accessorie->isEnabled())
            << f->parte_attiva.toStdString() << " " << f->tabella->State() << " " << f->tabella_righe->State();
        tasto(f->v_griglia_righe, Qt::Key_F8);
        // Events still queued by the allocation, such as a change of focus, are run before the
        // caller looks at the rows or at the focused widget.
        QApplication::processEvents();
    }
    QStringList spese_righe(int p)
    {
        // The plain and the euro cost are read together, so each expected string also checks that
        // the two agree. The order by row matters, since the rounding remainder is expected on the
        // last one.
        return righe(QStringLiteral("select riga, importo_spese, importo_spese_euro from mmr where progressivo = :p "
                                    "order by riga"),
                     {p});
    }
};

// ---------------------------------------------------------------------------
// Accessory costs

TEST_F(DbMovimentoStrumenti, AccessoryCostsAreSpreadByTheRowsAmounts)
{
    // Each share is total × row amount / sum of amounts: 100 × 30 / 100 = 30.00. With three rows
    // of 10 the first two get 33.33 and the last 100.00 - 66.66 = 33.34, so the shares still add
    // up to the total.
    const struct {
        QList<double> importi;
        const char* tipo;
        double valore;
        QStringList attese;
    } casi[] = {
        {{50, 30, 20},
         "importo",
         100,
         {QStringLiteral("10|50.000000|50.000000"), QStringLiteral("20|30.000000|30.000000"),
          QStringLiteral("30|20.000000|20.000000")}},
        // What does not split evenly stays on the last row.
        {{10, 10, 10},
         "importo",
         100,
         {QStringLiteral("10|33.330000|33.330000"), QStringLiteral("20|33.330000|33.330000"),
          QStringLiteral("30|33.340000|33.340000")}},
        {{600, 400},
         "percentuale",
         10,
         {QStringLiteral("10|60.000000|60.000000"), QStringLiteral("20|40.000000|40.000000")}},
    };
    // Every case gets a movement of its own, numbered from 1 in the order of the table. The check
    // after the loop reads movement 3, so the percentage case has to stay third.
    int progressivo = 0;
    for (const auto& c : casi) {
        TGESMOV* f = documento(++progressivo, c.importi);
        ASSERT_TRUE(f->v_spese_accessorie->isEnabled());
        spese(f, c.tipo, c.valore);
        EXPECT_EQ(spese_righe(progressivo), c.attese) << c.tipo << " " << c.valore;
        // The flag must be down again after the allocation, or later changes to the rows would
        // still count as part of it.
        EXPECT_FALSE(f->assegna_spese_trasporto);
        EXPECT_EQ(QApplication::focusWidget(), f->v_progressivo) << "back on the document number";
        f->hide();
    }
    EXPECT_EQ(colonna(3, QStringLiteral("importo_totale_spese")), QStringLiteral("100.000000")) << "10 % of 1,000.00";
}

// Each case allocates twice: the second replaces the first.
TEST_F(DbMovimentoStrumenti, APercentageIsOfTheGoodsAndRowsWithoutAmountsShareByQuantity)
{
    // The three cases go through the bases of the split in turn: amounts, then quantities when the
    // amounts are all zero, then the number of rows when the quantities are zero too. The last two
    // would otherwise divide by zero.
    const struct {
        const char* nome;
        QList<double> importi, quantita;
        const char* tipo;
        double valore;
        QStringList attese;
        const char* totale_spese;
    } casi[] = {
        // 10 % of the goods 600.00 + 400.00 = 100.00, both times: 60.00 and 40.00.
        {"10 % of 1,000.00",
         {600, 400},
         {},
         "percentuale",
         10,
         {QStringLiteral("10|60.000000|60.000000"), QStringLiteral("20|40.000000|40.000000")},
         "100.000000"},
        // No amounts: 30.00 × 1 / 4 = 7.50 and 30.00 × 3 / 4 = 22.50.
        {"by quantities 1 and 3",
         {0, 0},
         {1, 3},
         "importo",
         30,
         {QStringLiteral("10|7.500000|7.500000"), QStringLiteral("20|22.500000|22.500000")},
         "30.000000"},
        // No amounts nor quantities: 10.00 / 3 = 3.33 each, the last 10.00 -
        // 6.66 = 3.34.
        {"by row count",
         {0, 0, 0},
         {0, 0, 0},
         "importo",
         10,
         {QStringLiteral("10|3.330000|3.330000"), QStringLiteral("20|3.330000|3.330000"),
          QStringLiteral("30|3.340000|3.340000")},
         "10.000000"},
    };
    int progressivo = 0;
    for (const auto& c : casi) {
        TGESMOV* f = documento(++progressivo, c.importi, QString(), {}, c.quantita);
        // The second round finds rows that already carry costs. If these entered the base, 10 %
        // would be taken on 1,100.00 and give 110.00, or the new shares would be added to the old;
        // both rounds must give the same figures.
        for (int volta = 1; volta <= 2; ++volta) {
            spese(f, c.tipo, c.valore);
            EXPECT_EQ(spese_righe(progressivo), c.attese) << c.nome << ", allocation " << volta;
            // The header's total is checked beside the rows, since it is stored apart and could
            // double while the rows stay right.
            EXPECT_EQ(colonna(progressivo, QStringLiteral("importo_totale_spese")), QLatin1String(c.totale_spese))
                << c.nome << ", allocation " << volta;
        }
        f->hide();
    }
}

// Esc comes first, while the costs are still zero, so that anything written by a cancelled window
// would show.
TEST_F(DbMovimentoStrumenti, TheSameTotalTwiceGivesTheSameCostsAndEscGivesNone)
{
    TGESMOV* f = documento(1, {50, 30, 20});
    spese(f, "importo", 100, true);
    EXPECT_EQ(spese_righe(1),
              (QStringList{QStringLiteral("10|0.000000|0.000000"), QStringLiteral("20|0.000000|0.000000"),
                           QStringLiteral("30|0.000000|0.000000")}));
    // A repeated equal total is a case of its own: the second allocation changes no figure, yet
    // must neither be added to the first nor clear it.
    for (int volta = 0; volta < 2; ++volta) {
        spese(f, "importo", 100);
        EXPECT_EQ(spese_righe(1),
                  (QStringList{QStringLiteral("10|50.000000|50.000000"), QStringLiteral("20|30.000000|30.000000"),
                               QStringLiteral("30|20.000000|20.000000")}))
            << "allocation " << volta + 1;
    }
    // Goods 50 + 30 + 20 = 100.00 plus costs 100.00 make 200.00. Had the second allocation been
    // added to the first, the document would stand at 300.00.
    EXPECT_EQ(colonna(1, QStringLiteral("importo_totale_documento")), QStringLiteral("200.000000"));
}

TEST_F(DbMovimentoStrumenti, AnAllocatedRowOnAJobCausalHasItsJobPostingRealigned)
{
    // This undoes for CAR what SetUp set for all causals, and comes before apri() so that the
    // screen works with jobs on.
    ditta(QStringLiteral("update tmo set commesse = 'si' where codice = 'CAR'"));
    movimento(1);
    riga(1, 10, QStringLiteral("J1"));
    TGESMOV* f = apri();
    leggi(f, 1);
    bool finestra = false;
    // The window is answered here rather than through spese(), because a second window follows the
    // costs one and its handler must also be ready before F8.
    driver->handle_form(QStringLiteral("SPEMOV"), [](QWidget* w) {
        auto* d = static_cast<TSPEMOV*>(w);
        d->tipo_spese = QStringLiteral("importo");
        d->importo_spese = 5;
        return int(vcl::mrOk);
    });
    // Storing the cost on a row with a job first gives this message and then opens the job
    // movements; both answers are prepared in the order they are met.
    driver->answer_message(vcl::mrOk, QStringLiteral("è necessario riallineare l'archivio commesse"));
    driver->handle_form(QStringLiteral("CARCMMINH"), [&finestra](QWidget*) {
        finestra = true;
        // Cancelling the job window does not take the costs back: the last check still finds 5.00
        // on the row.
        return int(vcl::mrCancel);
    });
    fuoco(f->v_griglia_righe);
    tasto(f->v_griglia_righe, Qt::Key_F8);
    EXPECT_TRUE(finestra) << "the job movements of the row whose costs changed";
    // A single row takes the whole total, 5.00, with nothing to round.
    EXPECT_EQ(spese_righe(1), QStringList{QStringLiteral("10|5.000000|5.000000")});
}

// ---------------------------------------------------------------------------
// Price lists and the supplier's code

TEST_F(DbMovimentoStrumenti, ASupplierRowUpdatesTheSupplierListAndOpensItsProgram)
{
    // The supplier is made in two tables, the common record with its currency and the supplier's
    // own one, under the same code.
    ditta(QStringLiteral("insert into nom (codice, descrizione1, tva_codice) values ('F2', 'fornitore euro', 'EUR')"));
    ditta(QStringLiteral("insert into frn (codice, descrizione1, tla_codice) values ('F2', 'fornitore euro', '')"));
    ditta(QStringLiteral("update tmo set aggiorna_listini = 'listino fornitori', esegui_gestione_listini_acquisto = "
                         "'si' where codice = 'CAR'"));
    TGESMOV* f = documento(1, {12}, QStringLiteral("cfg_tipo, cfg_codice"),
                           {QStringLiteral("F"), QStringLiteral("F2")});
    // The button works on the current row of the dataset, so the cursor is put on one explicitly.
    f->tabella_righe->First();
    prova_stock::programma_lanciato lanciato;
    // The launch is awaited before the click that causes it; lanciato is taken by reference and
    // filled when the program is shown.
    atteso_lancio(*driver, *m, lanciato);
    ASSERT_TRUE(f->v_listino_fornitore->isEnabled());
    f->v_listino_fornitore->Click();
    // The list entry is made by the click itself, with the price of the row, 12.00, under the
    // supplier of the header.
    EXPECT_EQ(righe(QStringLiteral("select frn_codice, art_codice, prezzo from fls")),
              QStringList{QStringLiteral("F2|A2|12.000000")});
    // The program opened receives its key through the shared parameters, in this order: kind of
    // account, its code, article. The purchase list one gets its key in the launch parameter
    // instead.
    EXPECT_EQ(m->passaggio.parametri_tra_programmi[0].toString(), QStringLiteral("F"));
    EXPECT_EQ(m->passaggio.parametri_tra_programmi[1].toString(), QStringLiteral("F2"));
    EXPECT_EQ(m->passaggio.parametri_tra_programmi[2].toString(), QStringLiteral("A2"));

    // Not while the costs are being spread.
    ditta(QStringLiteral("delete from fls"));
    // Spreading the costs rewrites the rows just as an edit does, and on this causal an edited row
    // could update the list. The table was emptied first, so a record found here could only come
    // from the allocation.
    spese(f, "importo", 6);
    EXPECT_TRUE(righe(QStringLiteral("select id from fls")).isEmpty());
}

TEST_F(DbMovimentoStrumenti, APurchaseListUpdateOpensItsProgramOnTheKey)
{
    ditta(QStringLiteral("insert into nom (codice, descrizione1, tva_codice) values ('F2', 'fornitore euro', 'EUR')"));
    ditta(QStringLiteral("insert into frn (codice, descrizione1, tla_codice) values ('F2', 'fornitore euro', 'LA1')"));
    // This time the supplier points to a purchase list, so the list has to exist, here in the
    // supplier's own currency and without VAT.
    ditta(QStringLiteral("insert into tla (codice, tva_codice, iva_inclusa) values ('LA1', 'EUR', 'no')"));
    ditta(QStringLiteral("update tmo set aggiorna_listini = 'listino acquisti', esegui_gestione_listini_acquisto = "
                         "'si' where codice = 'CAR'"));
    TGESMOV* f = documento(1, {12}, QStringLiteral("cfg_tipo, cfg_codice"),
                           {QStringLiteral("F"), QStringLiteral("F2")});
    prova_stock::programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    f->v_listino_fornitore->Click();
    // The key travels as one list inside the launch parameter. The order article, list, date
    // matters, because the program called reads it by position.
    EXPECT_EQ(lanciato.parametro,
              QVariant(QVariantList{QStringLiteral("A2"), QStringLiteral("LA1"), QDate(2024, 5, 2)}));
}

TEST_F(DbMovimentoStrumenti, F5OpensTheSalesListsInUpdateModeAndLeavesTheRow)
{
    TGESMOV* f = documento(1, {12});
    // The window gets the article and price of the current row. It is opened to update the lists
    // and not to choose a price, hence aggiorna true and modificabile false.
    driver->handle_form(QStringLiteral("VISLSV"), [](QWidget* w) {
        auto* d = static_cast<TVISLSV*>(w);
        EXPECT_EQ(d->art_codice, QStringLiteral("A2"));
        EXPECT_DOUBLE_EQ(d->prezzo, 12);
        EXPECT_TRUE(d->aggiorna);
        EXPECT_FALSE(d->modificabile);
        // The window claims a change and hands back 99, as it might when a price is chosen. In
        // this mode the screen must ignore both.
        d->modificato = true;
        d->prezzo = 99;
        return int(vcl::mrOk);
    });
    ASSERT_TRUE(f->v_listini_vendita->isEnabled());
    tasto(f->v_griglia_righe, Qt::Key_F5);
    // The open dataset and the table are both checked: a price written only in the edit buffer
    // would not yet show in the database.
    EXPECT_DOUBLE_EQ(f->tabella_righe->FieldByName(QStringLiteral("prezzo"))->AsFloat(), 12);
    EXPECT_EQ(righe(QStringLiteral("select prezzo from mmr")), QStringList{QStringLiteral("12.000000")});
}

TEST_F(DbMovimentoStrumenti, F3KeepsTheSuppliersOwnCode)
{
    TGESMOV* f = documento(1, {12}, QStringLiteral("cfg_tipo, cfg_codice"),
                           {QStringLiteral("F"), QStringLiteral("F1")});
    ASSERT_TRUE(f->v_codice_fornitore->isEnabled());
    // One F3 round trip: what the window proposes is checked, then it is filled and closed. The
    // proposal is the article's own code until a supplier code is stored, and that stored code
    // afterwards.
    const auto f3 = [&](bool conferma, const QString& codice, const QString& descrizione, const QString& proposto) {
        driver->handle_form(QStringLiteral("CODARTFR"), [=](QWidget* w) {
            auto* d = static_cast<TCODARTFR*>(w);
            EXPECT_EQ(d->codice_articolo, proposto);
            d->esc = !conferma;
            // The fields are filled even when the window is cancelled, so the first call proves
            // that the screen goes by the answer and not by what was typed.
            d->codice_articolo = codice;
            d->descrizione_articolo = descrizione;
            return int(conferma ? vcl::mrOk : vcl::mrCancel);
        });
        fuoco(f->v_griglia_righe);
        tasto(f->v_griglia_righe, Qt::Key_F3);
    };
    const QString arf = QStringLiteral("select frn_codice, art_codice, codice_articolo_fornitore, "
                                       "descrizione_articolo_fornitore from arf");
    f3(false, QStringLiteral("X9"), QStringLiteral("vite"), QStringLiteral("A2"));
    EXPECT_TRUE(righe(arf).isEmpty()) << "Annulla writes nothing";
    // The proposal is still A2 here, which also shows that the cancelled X9 was not kept in
    // memory.
    f3(true, QStringLiteral("X9"), QStringLiteral("vite"), QStringLiteral("A2"));
    EXPECT_EQ(righe(arf), QStringList{QStringLiteral("F1|A2|X9|vite")});
    // X9 is proposed because the previous call stored it. The new code must replace it in the same
    // record, since the key is supplier and article.
    f3(true, QStringLiteral("X10"), QStringLiteral("vite lunga"), QStringLiteral("X9"));
    EXPECT_EQ(righe(arf), QStringList{QStringLiteral("F1|A2|X10|vite lunga")}) << "the row kept, not doubled";
}

} // namespace

namespace {

// The reader's acquisition form of the tests: the reads are set by the
// test's handler.
class TLETTOREGESMOV : public vcl::TForm, public tacquisizione_lettore {
    Q_OBJECT
public:
    explicit TLETTOREGESMOV(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        // The driver finds a window by its object name, so this must match the name given to
        // handle_form(), whatever class name the form is registered under.
        setObjectName(QStringLiteral("LETTOREGESMOV"));
    }
};

// One read, in the texts the reader hands over, with a decimal comma. The tests fill it by
// position, so the order of the fields counts: {"A2", "1", "2", "", "U7"} has no lot and the
// location U7. Price "0" means that none was read and asks for the proposed one.
struct lettura {
    const char* articolo;
    const char* quantita;
    const char* prezzo = "0";
    const char* lotto = "";
    const char* ubicazione = "";
    const char* scadenza = "";
};

class DbMovimentoLettore : public DbMovimentoStrumenti {
protected:
    void SetUp() override
    {
        DbMovimentoStrumenti::SetUp();
        // The screen creates its reader by this class name, so registering the test form under it
        // is enough to have F4 open that form.
        registra_classe<TLETTOREGESMOV>(QStringLiteral("TLTTERLASINH"));
        // A read without a price takes the last purchase price, which the stock record below sets
        // to 4 for A2 in M1. That is why 4 is unlike the prices used in the reads.
        ditta(QStringLiteral("update tmo set prezzo_proposto = 'ultimo prezzo acquisto'"));
        ditta(QStringLiteral("insert into mag (art_codice, tma_codice, esistenza, data_carico, prezzo_carico) values "
                             "('A2', 'M1', 0, '2024-01-10', 4)"));
        // Without a location read, the article's single one.
        ditta(QStringLiteral("insert into tub (codice, descrizione, ubicazione_unica) values ('U7', 'scaffale', "
                             "'no'), ('U1', 'banco', 'si')"));
        // Every article gets U1, the location marked as single, so only a read that names another
        // one, such as U7, differs from it.
        ditta(QStringLiteral("update art set tub_codice = 'U1'"));
        ditta04(QStringLiteral("ubicazione_multipla"), QStringLiteral("si"));
    }
    // F4 in the grid, the reader confirming these reads; `avviso` is the
    // loading's message.
    void leggi_lettore(TGESMOV* f, const QList<lettura>& letture, const QString& avviso = QString())
    {
        driver->handle_form(QStringLiteral("LETTOREGESMOV"), [=](QWidget* w) {
            // The widget and the reader interface are separate bases of the same form, so the cast
            // from one to the other must be dynamic; a static_cast would not compile.
            auto* l = dynamic_cast<tacquisizione_lettore*>(w);
            // The location list is optional, and the loop below writes through it: the screen must
            // have asked for locations.
            EXPECT_TRUE(l->lista_ubicazione.has_value());
            EXPECT_TRUE(l->codice_terlas.isEmpty()) << "no definition asked for by the program's code";
            // The lists are parallel, one entry a read in each. An empty lot, expiry or location
            // is added all the same, or the later reads would slip onto the wrong row.
            for (const lettura& r : letture) {
                l->lista_art_codice << QLatin1String(r.articolo);
                l->lista_codice_originale << QLatin1String(r.articolo);
                l->lista_quantita << QLatin1String(r.quantita);
                l->lista_prezzo << QLatin1String(r.prezzo);
                l->lista_codice_lotto << QLatin1String(r.lotto);
                l->lista_data_scadenza << QLatin1String(r.scadenza);
                *l->lista_ubicazione << QLatin1String(r.ubicazione);
            }
            l->conferma = true;
            return int(vcl::mrOk);
        });
        if (!avviso.isEmpty())
            driver->answer_message(vcl::mrOk, avviso);
        fuoco(f->v_griglia_righe);
        ASSERT_TRUE(f->v_lettore->isEnabled());
        tasto(f->v_griglia_righe, Qt::Key_F4);
        // The loading must have ended and dropped its reader before the caller looks at the rows.
        EXPECT_FALSE(f->lettore);
    }
};

TEST_F(DbMovimentoLettore, TheReadsBecomeRowsAfterTheHighestWithTheirPricesLotsAndLocations)
{
    TGESMOV* f = documento(1, {10, 10});
    // Five reads give four rows. The highest row is 20, so they start at 21 and go up by one, not
    // by ten; X is an unknown article and uses no number, so the read after it becomes 22. That
    // one has quantity 1,5 and no price, so it gets 4.
    leggi_lettore(f, {{"A2", "2", "5"}, {"X", "3"}, {"A2", "1,5"}, {"A1", "4", "1", "L5"}, {"A2", "1", "2", "", "U7"}},
                  QStringLiteral("il codice  X  non è presente nell'anagrafica articoli\rla riga della quantità di  "
                                 "3  non verrà generata \ril movimento va caricato manualmente dopo aver creato il "
                                 "nuovo articolo"));
    EXPECT_EQ(righe(QStringLiteral("select riga, art_codice, tma_codice, quantita, prezzo, tipo_movimento from mmr "
                                   "where progressivo = 1 order by riga")),
              (QStringList{QStringLiteral("10|A2|M1|1.000000|10.000000|normale"),
                           QStringLiteral("20|A2|M1|1.000000|10.000000|normale"),
                           QStringLiteral("21|A2|M1|2.000000|5.000000|normale"),
                           QStringLiteral("22|A2|M1|1.500000|4.000000|normale"),
                           QStringLiteral("23|A1|M1|4.000000|1.000000|normale"),
                           QStringLiteral("24|A2|M1|1.000000|2.000000|normale")}))
        << "a price read is kept, a zero one proposed; X is skipped without a gap";
    // Only the fourth read had a lot, so a single lot movement is expected, tied to row 23 and
    // with the quantity of that row.
    EXPECT_EQ(righe(QStringLiteral("select doc_riga_origine, art_codice, lotto, quantita from ltm where "
                                   "doc_progressivo_origine = 1")),
              QStringList{QStringLiteral("23|A1|L5|4.000000")});
    // The filter on U7 leaves out what the other rows may post on the article's own location and
    // keeps the one read that named a place.
    EXPECT_EQ(righe(QStringLiteral("select doc_riga_origine, tub_codice, quantita from ubm where "
                                   "doc_progressivo_origine = 1 and tub_codice = 'U7'")),
              QStringList{QStringLiteral("24|U7|1.000000")});
}

TEST_F(DbMovimentoLettore, TheLoadingStopsBeforeARowNumberPast65535)
{
    movimento(1);
    // The row is put one below the limit, so that the first read still fits at 65535 and the
    // second would need 65536.
    ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita) values (1, 65534, "
                         "'A2', 'M1', 1)"));
    TGESMOV* f = apri();
    leggi(f, 1);
    leggi_lettore(f, {{"A2", "2", "5"}, {"A2", "3", "5"}},
                  QStringLiteral("numero di riga oltre 65535: le righe seguenti del lettore non sono state "
                                 "caricate"));
    // The loading stops but does not roll back: the row already made, quantity 2, stays, and only
    // the reads after it are left out.
    EXPECT_EQ(righe(QStringLiteral("select riga, quantita from mmr where progressivo = 1 order by riga")),
              (QStringList{QStringLiteral("65534|1.000000"), QStringLiteral("65535|2.000000")}));
}

// The reader hands its figures in the session's format, whatever the machine
// running the screen: "1,5" is one and a half, "1,250" one and a quarter.
class DbMovimentoLettoreMacchina : public DbMovimentoLettore,
                                   public ::testing::WithParamInterface<vx_test::macchina> {};

TEST_P(DbMovimentoLettoreMacchina, FractionalQuantitiesPricesAndExpiriesReadInTheSessionsFormat)
{
    // The database makes the lot the expiry date is written on.
    const vx_test::RegoleLotti regole(admin(), names().ditta);
    TGESMOV* f = documento(1, {10});
    {
        // The other locale lasts for this block only. The document is opened before it and the
        // results are read after it, so just the loading runs under it.
        const vx_test::LocaleMacchina locale(GetParam());
        // Under an English locale "1,250" would read as 1250 and 31/12/2025 would have no month 12
        // in its place. The figures chosen therefore come out wrong if the machine's format is
        // used.
        leggi_lettore(f, {{"A2", "1,5", "2,5"}, {"A1", "1,250", "1", "L5", "", "31/12/2025"}});
    }
    EXPECT_EQ(righe(QStringLiteral("select riga, art_codice, quantita, prezzo from mmr where progressivo = 1 order by "
                                   "riga")),
              (QStringList{QStringLiteral("10|A2|1.000000|10.000000"), QStringLiteral("11|A2|1.500000|2.500000"),
                           QStringLiteral("12|A1|1.250000|1.000000")}));
    EXPECT_EQ(righe(QStringLiteral("select doc_riga_origine, lotto, quantita from ltm where doc_progressivo_origine "
                                   "= 1")),
              QStringList{QStringLiteral("12|L5|1.250000")});
    // The expiry is not on the row: it has to reach the lot's own record, as a real date.
    EXPECT_EQ(righe(QStringLiteral("select data_scadenza from lot where art_codice = 'A1' and lotto = 'L5'")),
              QStringList{QStringLiteral("2025-12-31")});
}

// The test is repeated for each machine in the list, and the name function puts the machine in the
// test's name, so a failure tells which format broke it.
INSTANTIATE_TEST_SUITE_P(Casi, DbMovimentoLettoreMacchina, ::testing::ValuesIn(vx_test::macchine_non_italiane),
                         vx_test::nome_caso_macchina);

// ---------------------------------------------------------------------------
// Labels

// The label program of the tests: what it was given when shown.
class TETICHETTEPROVA : public vcl::TForm, public tprogramma_etichette {
    Q_OBJECT
public:
    explicit TETICHETTEPROVA(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        setObjectName(QStringLiteral("ETICHETTEPROVA"));
    }
    bool esegui_programma_etichette() const override { return true; }
};

class DbMovimentoEtichette : public DbMovimentoStrumenti {
protected:
    void SetUp() override
    {
        DbMovimentoStrumenti::SetUp();
        // The screen looks for its label program under this class name; taking the name out again
        // is how the last test of the button turns it off.
        registra_classe<TETICHETTEPROVA>(QStringLiteral("TETIART"));
        // A5 is marked for one label a piece, while A2 is left unmarked. Its second description is
        // filled but not expected among the columns read back.
        ditta(QStringLiteral("insert into art (codice, descrizione1, descrizione2, tum_codice, etichetta_singola) "
                             "values ('A5', 'vite', 'inox', 'PZ', 'si')"));
        // The movement is stored before its rows and lots, which all refer to number 1.
        movimento(1);
        // A5 one label a piece, A2 one a row.
        for (const auto& [riga, articolo, quantita] :
             {std::tuple{10, "A5", 3.7}, std::tuple{20, "A5", 2.5}, std::tuple{30, "A2", 3.7}})
            ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita) values (1, "
                                 ":r, :a, 'M1', :q)"),
                  {riga, QLatin1String(articolo), quantita});
        // The two lots make up row 10 exactly, 1.5 + 2.2 = 3.7. Row 20 has no lot, so both ways of
        // printing by lot can be seen on one document.
        ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                             "data_registrazione, documento_origine, doc_progressivo_origine, doc_riga_origine) values "
                             "(1, 'A5', 'L1', 'M1', 'ignora', 1.5, '2024-05-02', 'movimenti magazzino', 1, 10), (2, "
                             "'A5', 'L2', 'M1', 'ignora', 2.2, '2024-05-02', 'movimenti magazzino', 1, 10)"));
    }
    // The labels button answered Yes (the current row) or No (all rows);
    // the program's fields as it was shown.
    QStringList etichette(bool singola)
    {
        TGESMOV* f = apri();
        leggi(f, 1);
        fuoco(f->v_griglia_righe);
        QStringList dati;
        // The question comes before the label program, so its answer is prepared first. Yes means
        // the current row, which after reading the document is row 10.
        driver->answer_message(singola ? vcl::mrYes : vcl::mrNo,
                               QStringLiteral("[Si] etichette per la singola riga\r\n[No] etichette per tutte le "
                                              "righe"));
        // The handler writes into dati while the click is running, so the list is complete when it
        // is returned. An empty result means that the program was never shown.
        driver->handle_form(QStringLiteral("ETICHETTEPROVA"), [&dati](QWidget* w) {
            auto* p = dynamic_cast<tprogramma_etichette*>(w);
            // The order is relied on by the callers: work table, origin, then the lot flag, which
            // one test takes alone as value(2).
            dati << p->tabella_ordinamento_gestioni << p->origine << p->stampa_lotto_etichette;
            return int(vcl::mrOk);
        });
        EXPECT_TRUE(f->tool_etiart->isEnabled());
        f->tool_etiart->Click();
        f->hide();
        return dati;
    }
    QStringList lavoro()
    {
        // Reads the work table the label program prints from. Unlike righe(), it goes through the
        // fields' display text, so quantities come with a comma and without trailing zeros, 3,7
        // and not 3.700000.
        QStringList r;
        auto q = db::query(m->arcsor,
                           QStringLiteral("select riga, codice, quantita, art_descrizione1, "
                                          "art_tum_codice, etichette, lot_codice, utn_codice from "
                                          "etiartmo order by riga, id"));
        q->Open();
        // Rows come by number and then by id, so the lots of one row keep the order they were
        // written in. An empty field leaves nothing between two bars, as in 4||MARIO.
        for (; !q->Eof(); q->Next()) {
            QStringList c;
            for (int i = 0; i < q->FieldCount(); ++i)
                c << q->Fields(i)->AsString();
            r << c.join(u'|');
        }
        return r;
    }
};

TEST_F(DbMovimentoEtichette, OneLabelAPieceHalvesToEvenOrOneARowOrLot)
{
    // The user must be set before the labels are made: the name is written on each label row.
    m->sessione.utente_attivo = QStringLiteral("MARIO");
    EXPECT_EQ(etichette(false),
              (QStringList{QStringLiteral("etiartmo"), QStringLiteral("magazzino"), QStringLiteral("no")}));
    // Of A5, 3.7 pieces round to 4 labels and 2.5 to 2, the even neighbour, where rounding halves
    // up would give 3. A2 is not labelled by the piece, so its 3.7 give one label.
    EXPECT_EQ(lavoro(),
              (QStringList{QStringLiteral("10|A5|3,7|vite|PZ|4||MARIO"), QStringLiteral("20|A5|2,5|vite|PZ|2||MARIO"),
                           QStringLiteral("30|A2|3,7|||1||MARIO")}));

    // Lots are now printed and no article is labelled by the piece any more, so every count falls
    // to 1 and the number of rows depends on the lots alone.
    ditta(QStringLiteral("update tmo set stampa_lotto_etichette = 'si'"));
    ditta(QStringLiteral("update art set etichetta_singola = 'no'"));
    EXPECT_EQ(etichette(false).value(2), QStringLiteral("si"));
    // Row 10 becomes two labels with the quantities of its lots; a row without lots keeps its own
    // quantity and an empty lot.
    EXPECT_EQ(
        lavoro(),
        (QStringList{QStringLiteral("10|A5|1,5|vite|PZ|1|L1|MARIO"), QStringLiteral("10|A5|2,2|vite|PZ|1|L2|MARIO"),
                     QStringLiteral("20|A5|2,5|vite|PZ|1||MARIO"), QStringLiteral("30|A2|3,7|||1||MARIO")}))
        << "a lot each, the previous labels gone";

    // With lots off row 10 is whole again, 3,7. It has one label and not 4, because the articles
    // are still set to one label a row from the step above.
    ditta(QStringLiteral("update tmo set stampa_lotto_etichette = 'no'"));
    etichette(true);
    EXPECT_EQ(lavoro(), QStringList{QStringLiteral("10|A5|3,7|vite|PZ|1||MARIO")}) << "Yes: the current row only";

    // The class is removed before a new screen is opened and enters its grid, so the button is
    // worked out without a label program.
    vcl::UnRegisterClass(QStringLiteral("TETIART"));
    TGESMOV* f = apri();
    leggi(f, 1);
    fuoco(f->v_griglia_righe);
    EXPECT_FALSE(f->tool_etiart->isEnabled()) << "no label program, no labels";
}

} // namespace

namespace {

// ---------------------------------------------------------------------------
// The automatic warehouse

// VX_MODULA of the tests, in a folder taken as the program's: it writes
// its arguments and the credentials it found, one a line.
class DbModula : public DbMovimentoStrumenti {
protected:
    // The folder is declared before the program that lives in it: members are destroyed in reverse
    // order, so the program goes first, while its folder still exists.
    vx_test::TempFolder cartella;
    std::unique_ptr<vx_test::ModulaFinto> modula;
    void SetUp() override
    {
        DbMovimentoStrumenti::SetUp();
        modula = std::make_unique<vx_test::ModulaFinto>(cartella);
        // The screen starts the program from the folder it believes to be its own, so moving that
        // folder is enough to have the test's one run.
        m->cartelle.cartella_programma = modula->cartella();
        // User, database user and password all differ, so the output shows which of them went
        // where. The space in the password checks that it arrives whole.
        m->sessione.utente_attivo = QStringLiteral("MARIO");
        m->programma.utente_database_sessione = QStringLiteral("mario_db");
        m->programma.password_database_sessione = QStringLiteral("segreta 1");
        // One location belongs to the automatic warehouse and one does not. The articles are tied
        // to either by each test, which decides whether the document has anything to send.
        ditta(QStringLiteral("insert into tub (codice, descrizione, modula) values ('U9', 'magazzino automatico', "
                             "'si'), ('U1', 'banco', 'no')"));
        movimento(42);
        riga(42, 10, QString(), false);
    }
};

TEST_F(DbModula, ADocumentWithoutModulaArticlesStartsNothing)
{
    ditta(QStringLiteral("update art set tub_codice = 'U1'"));
    // A value left pending by another program: a refused hand-over must not touch it, while a
    // successful one clears it, as the next test checks.
    m->passaggio.parametri_tra_programmi[0] = QStringLiteral("F");
    driver->answer_message(vcl::mrOk, QStringLiteral("non ci sono articoli Modula nel documento"));
    EXPECT_FALSE(invia_documento_modula(QStringLiteral("magazzino"), 42));
    // A program started by mistake would write its file a little later, so the absence is checked
    // only after a wait.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(modula->uscita()));
    EXPECT_EQ(m->passaggio.parametri_tra_programmi[0].toString(), QStringLiteral("F"));
}

TEST_F(DbModula, TheHandOverTextGoesAloneAndTheCredentialsInTheEnvironment)
{
    // One article in the automatic warehouse is enough for the document to be sent.
    ditta(QStringLiteral("update art set tub_codice = 'U9' where codice = 'A2'"));
    m->passaggio.parametri_tra_programmi[0] = QStringLiteral("F");
    TGESMOV* f = apri();
    leggi(f, 42);
    f->v_modula->Click();
    // A single argomento line shows that the whole text was passed as one argument, tags included.
    // The database credentials are not in it: they are found in the environment of the started
    // program.
    EXPECT_EQ(modula->letto(),
              (QStringList{QStringLiteral("argomento:<utente>MARIO</utente><salta_login>si</salta_login>"
                                          "<programma>DOCMODULA</programma>"
                                          "<progressivo_gesven>42</progressivo_gesven><tipo_documento>"
                                          "magazzino</tipo_documento>"),
                           QStringLiteral("utente:mario_db"), QStringLiteral("password:segreta 1")}));
    EXPECT_FALSE(m->passaggio.parametri_tra_programmi[0].isValid()) << "the pending values cleared";
    // The variable must be set for the child alone. In the screen's own environment every other
    // program started later would inherit it.
    EXPECT_FALSE(qEnvironmentVariableIsSet("VX_PASSWORD_DATABASE")) << "only the started program has them";
}

} // namespace

namespace {

// ---------------------------------------------------------------------------
// Pictures and the article's programs

class DbImmagini : public DbMovimentoStrumenti {
protected:
    QTemporaryDir cartella;
    // The search path as it was before SetUp changed it, kept to be put back.
    QByteArray path_prima;
    void SetUp() override
    {
        DbMovimentoStrumenti::SetUp();
        // The article and picture buttons each open a program of their own; all four are
        // registered as the test form so that any launch can be caught.
        for (const char* programma : {"TGESARD", "TSITARD", "TCRUART", "TSCHART"})
            registra_classe<prova_stock::TPROGRAMMALANCIATO>(QLatin1String(programma));
        // The desktop's opener of the tests writes what it was given.
        QFile apri(cartella.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(apri.open(QIODevice::WriteOnly));
        // The script writes to a temporary name and then renames it. letto() waits for the final
        // name to appear, so it never reads a file that is only half written.
        apri.write(QStringLiteral("#!/bin/sh\necho \"$1\" > %1.tmp && mv %1.tmp %1\n").arg(aperto()).toUtf8());
        apri.close();
        // The file needs the execute permission, or the search through PATH would pass over it.
        apri.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        path_prima = qgetenv("PATH");
        // The test's folder goes in front, so its opener is found before the one of the desktop;
        // the rest stays, since the script itself needs mv.
        qputenv("PATH", cartella.path().toUtf8() + ':' + path_prima);
        movimento(1, QStringLiteral("data_documento"), {QDate(2024, 5, 3)});
        riga(1, 10, QString(), false);
    }
    void TearDown() override
    {
        // PATH belongs to the whole process, so without this the later tests would look for
        // programs in a folder that has been deleted.
        qputenv("PATH", path_prima);
        DbMovimentoStrumenti::TearDown();
    }
    QString aperto() const { return cartella.filePath(QStringLiteral("aperto.txt")); }
    QString letto()
    {
        // The opener runs on its own, so its file is awaited for up to 100 × 50 ms = 5 s, ending
        // as soon as it exists. If it never comes, the open fails and an empty string is returned.
        for (int attesa = 0; attesa < 100 && !QFile::exists(aperto()); ++attesa)
            QTest::qWait(50);
        QFile f(aperto());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
    void collega(const QString& pathname)
    {
        // The link is made by kind of archive and number, so it holds for movement 1 only. Its own
        // number, 5, is kept different to tell the two apart in the launch parameter.
        ditta(QStringLiteral("insert into ard (progressivo, tipo_archivio_vx, progressivo_archivio_vx, pathname) "
                             "values (5, 'mmt', 1, :p)"),
              {pathname});
    }
};

TEST_F(DbImmagini, ALinkedPictureIsToldAndOpenedInItsProgram)
{
    // The file need not exist: this button opens the link's record in its program and not the
    // picture.
    collega(QStringLiteral("/tmp/x.png"));
    TGESMOV* f = apri();
    leggi(f, 1);
    prova_stock::programma_lanciato lanciato;
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("è già stata associata un'immagine a questo documento\rper "
                                          "eseguire una nuova assegnazione bisogna annullare la vecchia"));
    atteso_lancio(*driver, *m, lanciato);
    f->tool_assegna_immagine->Click();
    // The existing link, 5, is opened, and the shared parameters stay blank, because they would
    // ask the program for a new link.
    EXPECT_EQ(lanciato.parametro.toInt(), 5);
    EXPECT_EQ(m->passaggio.parametri_tra_programmi[0].toString(), QString());
    EXPECT_EQ(m->passaggio.parametri_tra_programmi[1].toInt(), 0);
}

TEST_F(DbImmagini, WithoutALinkTheNewOneIsMadeOrSearched)
{
    TGESMOV* f = apri();
    leggi(f, 1);
    prova_stock::programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    f->tool_assegna_immagine->Click();
    // With no link there is no record to open, so the launch parameter is missing and the document
    // to be linked goes through the shared parameters, as archive and number.
    EXPECT_FALSE(lanciato.parametro.isValid());
    EXPECT_EQ(m->passaggio.parametri_tra_programmi[0].toString(), QStringLiteral("mmt"));
    EXPECT_EQ(m->passaggio.parametri_tra_programmi[1].toInt(), 1);

    // The view asks first, and Yes opens the search. Here the first shared parameter is the
    // document's date, not the archive's name as in the assignment above.
    driver->answer_message(vcl::mrYes, QStringLiteral("non esiste nessuna immagine associata a questo documento"));
    atteso_lancio(*driver, *m, lanciato);
    f->tool_visualizza_immagine->Click();
    EXPECT_EQ(m->passaggio.parametri_tra_programmi[0].toDate(), QDate(2024, 5, 3));
    EXPECT_EQ(m->passaggio.parametri_tra_programmi[1].toInt(), 1);
}

TEST_F(DbImmagini, TheViewOpensOnlyAPictureFileThroughTheDesktop)
{
    const QString immagine = cartella.filePath(QStringLiteral("foto.png"));
    QFile file(immagine);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The content is not a real picture, and the view still hands it over: decoding it is left to
    // the program that opens it.
    file.write("png");
    file.close();
    collega(immagine);
    TGESMOV* f = apri();
    leggi(f, 1);
    f->tool_visualizza_immagine->Click();
    EXPECT_EQ(letto(), immagine);

    // Three ways to be refused: a file that exists but is no picture, a name with a program's
    // extension, and a picture's name with no file behind it.
    for (const QString& programma : {QStringLiteral("/bin/sh"), cartella.filePath(QStringLiteral("avvia.exe")),
                                     cartella.filePath(QStringLiteral("manca.png"))}) {
        // The result of the previous opening is removed first, or the check below would find that
        // old file.
        QFile::remove(aperto());
        // The screen stays open while the link changes and the message must name the new path, so
        // the path is read again at each click.
        ditta(QStringLiteral("update ard set pathname = :p"), {programma});
        driver->answer_message(
            vcl::mrOk, QStringLiteral("il file ") + programma + QStringLiteral(" non può essere aperto come immagine"));
        f->tool_visualizza_immagine->Click();
        // As the opener runs on its own, a wrong start would show only after a moment.
        QTest::qWait(200);
        EXPECT_FALSE(QFile::exists(aperto())) << programma.toStdString();
    }
}

TEST_F(DbImmagini, TheArticlesProgramsNeedAnArticle)
{
    TGESMOV* f = apri();
    // No document has been read yet, so there is no article: the button must stop at the message,
    // with no launch awaited.
    driver->answer_message(vcl::mrOk, QStringLiteral("manca il codice articolo"));
    f->SpeedButton1->Click();
    leggi(f, 1);
    fuoco(f->v_griglia_righe);
    prova_stock::programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    f->SpeedButton2->Click();
    // Once the focus is in the grid the article comes from the current row.
    EXPECT_EQ(lanciato.parametro.toString(), QStringLiteral("A2"));
}

} // namespace

namespace {

TEST_F(DbMovimentoStrumenti, TheGoodsReceiptOnlyForAMarketLoadFromASupplier)
{
    inizializza_QVSTACAR23();
    // The class is taken out again when the test ends, so the tests that follow do not find it
    // registered.
    togli_alla_fine(QStringLiteral("TSTACAR23"));
    // The two movements differ only in the account, a supplier and a customer, so the state of the
    // button can depend on nothing else.
    movimento(1, QStringLiteral("tipo_documento, cfg_tipo, cfg_codice"),
              {QStringLiteral("carico mercatino"), QStringLiteral("F"), QStringLiteral("F1")});
    movimento(2, QStringLiteral("tipo_documento, cfg_tipo, cfg_codice"),
              {QStringLiteral("carico mercatino"), QStringLiteral("C"), QStringLiteral("C1")});
    TGESMOV* f = apri(1);
    ASSERT_TRUE(f->v_stampa_carico->isEnabled());
    int stampato = 0;
    driver->handle_form(QStringLiteral("STACAR23"), [&stampato](QWidget* w) {
        // The number is noted while the print window is open; a zero left in stampato would mean
        // that it never opened.
        stampato = static_cast<TSTACAR23*>(w)->progressivo_passato;
        return int(vcl::mrOk);
    });
    f->v_stampa_carico->Click();
    EXPECT_EQ(stampato, 1);
    // Reading the document moves the focus past the number, and the button works only while the
    // focus is there.
    leggi(f, 1);
    EXPECT_FALSE(f->v_stampa_carico->isEnabled()) << "off once the number is left";
    f->hide();
    EXPECT_FALSE(apri(2)->v_stampa_carico->isEnabled()) << "a customer's movement";
}

} // namespace

namespace {

TEST_F(DbMovimentoEtichette, ANewDocumentOfAnImmediateLabelsCausalPrintsThemOnceStored)
{
    m->sessione.utente_attivo = QStringLiteral("MARIO");
    ditta(QStringLiteral("update tmo set stampa_immediata_etichette = 'si' where codice = 'CAR'"));
    ditta(QStringLiteral("update art set tipo_articolo = 'fiscale' where codice = 'A5'"));
    // The movement made by SetUp is removed with its rows and lots, so the labels found at the end
    // can only come from the new document.
    for (const char* tabella : {"ltm", "mmr", "mmt"})
        ditta(QStringLiteral("delete from ") + QLatin1String(tabella));
    TGESMOV* f = apri();
    nuovo(f);
    scrivi(f->v_tmo_codice, QStringLiteral("CAR"));
    tasto(f->v_tmo_codice, Qt::Key_Tab);
    // The header has to be stored before the grid accepts a row, and the document's number is read
    // after it.
    memorizza_testata(f);
    const int progressivo = int(f->v_progressivo->Value());
    fuoco(f->v_griglia_righe);
    tasto(f->v_griglia_righe, Qt::Key_Insert);
    QApplication::processEvents();
    fuoco(f->v_art_codice);
    // The code is typed and left with Tab, as a user would do, so that the checks made on leaving
    // the field run and bring in the article's data.
    QTest::keyClicks(f->v_art_codice, QStringLiteral("A5"));
    tasto(f->v_art_codice, Qt::Key_Tab);
    fuoco(f->v_quantita);
    QTest::keyClicks(f->v_quantita, QStringLiteral("3"));
    tasto(f->v_quantita, Qt::Key_Tab);
    tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    // Checked before any label: if the row was not stored there would be nothing to print, and the
    // failure would seem to lie in the labels.
    ASSERT_EQ(righe(QStringLiteral("select art_codice from mmr where progressivo = :p"), {progressivo}),
              QStringList{QStringLiteral("A5")});
    bool stampate = false;
    // The label window is expected only from here on, since entering the rows must not print yet.
    // No question is answered either: an immediate print takes all the rows.
    driver->handle_form(QStringLiteral("ETICHETTEPROVA"), [&stampate](QWidget*) {
        stampate = true;
        return int(vcl::mrOk);
    });
    // Going back to the document number closes the work on the document, and it is this step that
    // starts the print.
    fuoco(f->v_progressivo);
    QApplication::processEvents();
    EXPECT_TRUE(stampate);
    // Three pieces of an article labelled by the piece give 3 labels, on row 1, the first number
    // of a new document.
    EXPECT_EQ(lavoro(), QStringList{QStringLiteral("1|A5|3|vite|PZ|3||MARIO")});
}

} // namespace

#include "QVGESMOV_strumenti_test.moc"
#include "query_vx.h"
