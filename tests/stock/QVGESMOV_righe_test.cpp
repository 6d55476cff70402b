// The rows of a stock movement typed as a user types them: the sign rule,
// the price and amount rules, the proposed price by causal and
// counterpart, the stock figures and check, the article checks, barcodes
// typed in the grid, the price-list keys and the single lot; what the rows,
// the stock and the header's totals hold afterwards.
#include "QVGESMOV.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "Exception.h"
#include "ModalResult.h"
#include "QVARFACQ.h"
#include "QVCARCMMINH.h"
#include "QVCRELCT.h"
#include "QVIMPALF.h"
#include "QVSCELTM.h"
#include "QVVISLSA.h"
#include "QVVISLSV.h"
#include "TField.h"
#include "TestDatabase.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "convenzioni_griglia.h"
#include "movimento_di_prova.h"
#include "raizeedit_vx.h"
#include "riga_collegata.h"
#include "trzdbgrid_vx.h"

namespace {

// Over the movement company: supplier F2 in euro on purchase list LA1,
// customer C1 on sales list LV1; article A2 priced 7 on LA1 and 10 on LV1
// (9 from 10 pieces), loaded at 4 and unloaded at 3 in M1; discount codes
// S1 (10 %) and S2; A3 is a service article.
class DbMovimentoRighe : public prova_stock::DbMovimento {
protected:
    // Builds the prices on all the sides the tests compare: a purchase list, a sales list with a
    // break, and the deposit's last load and unload. Their figures 7, 10, 9, 4 and 3 all differ,
    // so a proposed price tells by itself where it came from.
    void SetUp() override
    {
        DbMovimento::SetUp();
        // The supplier is written twice because its data is split: the currency is on the nom
        // record and the purchase list on the frn record.
        ditta(QStringLiteral("insert into nom (codice, descrizione1, tva_codice) values ('F2', 'fornitore euro', "
                             "'EUR')"));
        ditta(QStringLiteral("insert into frn (codice, descrizione1, tla_codice) values ('F2', 'fornitore euro', "
                             "'LA1')"));
        ditta(QStringLiteral("update cli set tlv_codice = 'LV1' where codice = 'C1'"));
        ditta(QStringLiteral("insert into tla (codice, tva_codice, iva_inclusa) values ('LA1', 'EUR', 'no')"));
        ditta(QStringLiteral("insert into tlv (codice, tva_codice, iva_inclusa) values ('LV1', 'EUR', 'no')"));
        ditta(QStringLiteral("insert into lsa (id, art_codice, tla_codice, data_inizio, data_fine, prezzo, "
                             "tsm_codice) values (1, 'A2', 'LA1', '2024-01-01', '2024-12-31', 7, '')"));
        ditta(QStringLiteral("insert into lsv (id, art_codice, tlv_codice, data_inizio, data_fine, prezzo, tsm_codice, "
                             "gestione_scaglioni) values (1, 'A2', 'LV1', '2024-01-01', '2024-12-31', 10, '', "
                             "'quantita')"));
        // The break hangs on the sales list row through id_lsv = 1, the id given just above. From
        // 10 pieces on it offers 9 in place of 10.
        ditta(QStringLiteral("insert into lsvsc (id_lsv, quantita, prezzo, tsm_codice) values (1, 10, 9, '')"));
        ditta(QStringLiteral("insert into mag (art_codice, tma_codice, esistenza, data_carico, prezzo_carico, "
                             "data_scarico, prezzo_scarico_lordo) values ('A2', 'M1', 0, '2024-01-10', 4, "
                             "'2024-01-20', 3)"));
        // percentuale_totale holds what is left after the discount, 90 for 10 % and 80 for 20 %.
        // Both codes on an amount of 20 give 20 x 0.90 x 0.80 = 14.4, a figure several tests look
        // for.
        ditta(QStringLiteral("insert into tsm (codice, descrizione, percentuale_01, percentuale_totale) values ('S1', "
                             "'dieci', 10, 90), ('S2', 'venti', 20, 80)"));
        ditta(QStringLiteral("insert into art (codice, tipo_articolo, lotti) values ('A3', 'servizio', 'no'), ('A4', "
                             "'fiscale', 'no')"));
        // The job postings have their own cases.
        ditta(QStringLiteral("update tmo set commesse = 'no'"));
        m->arc->ExecSQL(QStringLiteral("insert into dit03 (codice) values ('T1')"));
        riapri();
    }

    // A new movement of the causal typed and stored, the focus in the rows.
    TGESMOV* documento(const char* causale, const char* tipo = "", const char* codice = "")
    {
        // The steps follow the order of a user's typing: causal, deposit, counterpart, then the
        // header stored. The header has to be stored before rows are typed, as they carry its
        // number.
        TGESMOV* f = apri();
        nuovo(f);
        scrivi(f->v_tmo_codice, QLatin1String(causale));
        tasto(f->v_tmo_codice, Qt::Key_Tab);
        // The causal may already have proposed a deposit, which is then left alone; M1 is typed
        // just when the field is still empty.
        if (f->tabella->FieldByName(QStringLiteral("tma_codice"))->AsString().isEmpty()) {
            scrivi(f->v_tma_codice, QStringLiteral("M1"));
            tasto(f->v_tma_codice, Qt::Key_Tab);
        }
        // An empty type means a movement without a counterpart, and codice is then ignored.
        // Otherwise the type is put in the dataset and the code typed, so that leaving the code
        // field works with the type already in place.
        if (*tipo) {
            fuoco(f->v_cfg_tipo);
            f->tabella->FieldByName(QStringLiteral("cfg_tipo"))->set_AsString(QLatin1String(tipo));
            scrivi(f->v_cfg_codice, QLatin1String(codice));
            tasto(f->v_cfg_codice, Qt::Key_Tab);
        }
        memorizza_testata(f);
        return f;
    }
    static int progressivo(TGESMOV* f) { return int(f->v_progressivo->Value()); }
    // A case's screen closed, its row left unstored, before the next case.
    static void chiudi(TGESMOV* f)
    {
        // The pending insert or edit is dropped first, so that closing meets no unfinished row.
        // The screen is freed at the end and the caller must not use the pointer again; what was
        // already stored stays in the database for the next case.
        f->tabella_righe->Cancel();
        f->hide();
        vcl::TForm::Free(f);
    }
    // A new row of the article on a new movement of the causal.
    TGESMOV* riga_nuova_di(const char* causale, const char* tipo, const char* codice, const char* articolo)
    {
        // The row is left in insert, not stored. Tests that use it look at the dataset through
        // valore and testo, not at mmr, and may go on typing in the row.
        TGESMOV* f = documento(causale, tipo, codice);
        nuova_riga(f);
        digita(f->v_art_codice, QLatin1String(articolo));
        return f;
    }
    // Insert in the grid: a new row, the focus in its fields.
    void nuova_riga(TGESMOV* f)
    {
        fuoco(f->v_griglia_righe);
        tasto(f->v_griglia_righe, Qt::Key_Insert);
        // Gives the events queued by the Insert key time to run, so that the next typing lands in
        // the new row's fields.
        QApplication::processEvents();
    }
    // A field typed and left with Tab.
    void digita(QWidget* campo, const QString& testo)
    {
        fuoco(campo);
        // Typing must replace the old content: without the selection a 4 typed over a stored
        // quantity would join its digits. Widgets that are not line edits are typed into as they
        // are.
        if (auto* e = qobject_cast<QLineEdit*>(campo))
            e->selectAll();
        QTest::keyClicks(campo, testo);
        tasto(campo, Qt::Key_Tab);
    }
    // Ctrl+Enter in the row: stored, the focus back in the grid.
    void memorizza(TGESMOV* f)
    {
        // The key goes to whatever holds the focus, so the caller must still be inside the row. In
        // the grid with no row open the same key ends the document, as the generated movements'
        // test uses it.
        tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // A row of article, quantity and price typed and stored.
    void riga_digitata(TGESMOV* f, const QString& articolo, const QString& quantita, const QString& prezzo = {})
    {
        // Without a price the price field is never entered, so the row keeps what the causal
        // proposed, or zero. The stock and check tests rely on this for rows whose amounts are of
        // no interest.
        nuova_riga(f);
        digita(f->v_art_codice, articolo);
        digita(f->v_quantita, quantita);
        if (!prezzo.isEmpty())
            digita(f->v_prezzo, prezzo);
        memorizza(f);
    }
    QStringList righe_mmr(int p)
    {
        // The column order here is the key to the literals in the tests, joined with a bar: row,
        // article, deposit, quantity, entering, leaving, price, amount, amount in euro. So
        // 1|A2|M1|5.000000|5.000000|0.000000|... is five pieces entering M1. Adding or moving a
        // column means changing all of those literals.
        return righe(QStringLiteral("select riga, art_codice, tma_codice, quantita, quantita_entrate, quantita_uscite, "
                                    "prezzo, importo, importo_euro from mmr where progressivo = :p order by riga"),
                     {p});
    }
    QString esistenza(const char* art, const char* tma)
    {
        const QStringList r = righe(QStringLiteral("select esistenza from mag where art_codice = :a and tma_codice = "
                                                   ":t"),
                                    {QLatin1String(art), QLatin1String(tma)});
        // A deposit that never held the article has no stock record and gives <nessuna>, which is
        // kept apart from a record that stands at 0.000000.
        return r.isEmpty() ? QStringLiteral("<nessuna>") : r.first();
    }
    double valore(TGESMOV* f, const char* campo)
    {
        // Reads the screen's current row, pending changes included, where righe_mmr and esistenza
        // read what the database holds.
        return f->tabella_righe->FieldByName(QLatin1String(campo))->AsFloat();
    }
    QString testo(TGESMOV* f, const char* campo)
    {
        return f->tabella_righe->FieldByName(QLatin1String(campo))->AsString();
    }
};

// ---------------------------------------------------------------------------
// The sign rule

TEST_F(DbMovimentoRighe, TheCausalsStockEffectGivesTheEnteringAndLeavingQuantities)
{
    // Five pieces typed under three causals: one adds to the stock, one takes from it and one
    // ignores it. The typed quantity is stored in all three, while the entering and leaving
    // columns change.
    const struct {
        const char* causale;
        const char* entrate;
        const char* uscite;
    } casi[] = {
        {"CAR", "5.000000", "0.000000"},
        {"SCA", "0.000000", "5.000000"},
        {"IGN", "0.000000", "0.000000"},
    };
    for (const auto& c : casi) {
        TGESMOV* f = documento(c.causale);
        riga_digitata(f, QStringLiteral("A2"), QStringLiteral("5"));
        EXPECT_EQ(righe_mmr(progressivo(f)),
                  QStringList{QStringLiteral("1|A2|M1|5.000000|%1|%2|0.000000|0.000000|0.000000")
                                  .arg(QLatin1String(c.entrate), QLatin1String(c.uscite))})
            << c.causale << ": the row takes the header's deposit";
        chiudi(f);
    }

    // Another effect leaves both as the row had them.
    movimento(900, QStringLiteral("tmo_codice"), {QStringLiteral("APP")});
    riga(900, 10, QString(), false);
    TGESMOV* f = apri();
    leggi(f, 900);
    fuoco(f->v_griglia_righe);
    digita(f->v_quantita, QStringLiteral("7"));
    memorizza(f);
    EXPECT_EQ(righe_mmr(900),
              QStringList{QStringLiteral("10|A2|M1|7.000000|2.000000|0.000000|0.000000|20.000000|20.000000")});
}

TEST_F(DbMovimentoRighe, ARowPostedWithoutADepositTakesTheHeaders)
{
    movimento(1);
    ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita) values (1, 10, 'A2', "
                         "'', 1)"));
    TGESMOV* f = apri();
    leggi(f, 1);
    fuoco(f->v_griglia_righe);
    // The row is changed through the dataset and not through the fields, so no field's exit can
    // supply the deposit: M1 and the entering quantity 3 must come from the posting itself.
    f->tabella_righe->Edit();
    f->tabella_righe->FieldByName(QStringLiteral("quantita"))->set_AsFloat(3);
    f->tabella_righe->Post();
    EXPECT_EQ(righe_mmr(1),
              QStringList{QStringLiteral("10|A2|M1|3.000000|3.000000|0.000000|0.000000|0.000000|0.000000")});
}

// ---------------------------------------------------------------------------
// Quantity, price and amounts

TEST_F(DbMovimentoRighe, AZeroQuantityIsAskedAndZeroesThePriceAndAZeroPriceEmptiesTheDiscounts)
{
    TGESMOV* f = documento("CAR");
    nuova_riga(f);
    digita(f->v_art_codice, QStringLiteral("A2"));
    digita(f->v_quantita, QStringLiteral("2"));
    digita(f->v_prezzo, QStringLiteral("10"));
    digita(f->v_tsm_codice, QStringLiteral("S1"));
    digita(f->v_tsm_codice_art, QStringLiteral("S2"));
    // Two pieces at 10 make 20; S1 takes 10 % and leaves 18, S2 takes 20 % of that and leaves
    // 14.4. The second discount works on the already reduced amount, not on the full one.
    EXPECT_DOUBLE_EQ(valore(f, "importo"), 14.4);
    EXPECT_FALSE(m->abilita_campo(f->v_importo, true)) << "a priced row's amount is computed only";

    // Answering No keeps the focus on the quantity and must leave the price alone. The typed zero
    // stays in the field, which is why a plain Tab is enough further down to raise the same
    // question again.
    driver->answer_message(vcl::mrNo,
                           QStringLiteral("la quantità del movimento è zero\rsi vuole proseguire comunque?"));
    digita(f->v_quantita, QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), f->v_quantita);
    EXPECT_DOUBLE_EQ(valore(f, "prezzo"), 10);

    // Answering Yes sets off a chain: the zero quantity zeroes the price, the zero price empties
    // both discount codes, and without a price the amount field opens.
    driver->answer_message(vcl::mrYes, QStringLiteral("la quantità del movimento è zero"));
    tasto(f->v_quantita, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(valore(f, "prezzo"), 0);
    EXPECT_EQ(testo(f, "tsm_codice"), QString());
    EXPECT_EQ(testo(f, "tsm_codice_art"), QString());
    EXPECT_TRUE(m->abilita_campo(f->v_importo, true)) << "without a price the amount is typed";

    // The amount typed by hand must survive the storing. With the price at zero, 1 x 0 would
    // otherwise wipe out the 25.
    digita(f->v_quantita, QStringLiteral("1"));
    digita(f->v_importo, QStringLiteral("25"));
    memorizza(f);
    EXPECT_EQ(righe_mmr(progressivo(f)),
              QStringList{QStringLiteral("1|A2|M1|1.000000|1.000000|0.000000|0.000000|25.000000|25.000000")});
}

TEST_F(DbMovimentoRighe, ViewOnlyAmountsAreNeverTypedEvenWithoutAPrice)
{
    utente(QStringLiteral("visibilita_importi"), QStringLiteral("visualizza"));
    TGESMOV* f = documento("CAR");
    nuova_riga(f);
    digita(f->v_art_codice, QStringLiteral("A2"));
    digita(f->v_quantita, QStringLiteral("1"));
    // The price is zero here, which for a user without this limit would open the amount, as the
    // previous test shows. The focus is moved to the price so that the quantity's exit is over
    // before the field is checked.
    fuoco(f->v_prezzo);
    EXPECT_FALSE(m->abilita_campo(f->v_importo, true));
}

TEST_F(DbMovimentoRighe, APriceIsRoundedToTheCurrencysDecimalsOfItsSide)
{
    // The same digits, with a comma as the decimal sign, go through three roundings: to 1.2346
    // with four decimals, 1.23 with two and 1.23456 with five. A movement without a counterpart
    // counts as a purchase.
    const struct {
        const char* tipo;
        const char* codice;
        const char* digitato;
        double atteso;
    } casi[] = {
        {"C", "C1", "1,23456", 1.2346}, // the euro's sales decimals (4)
        {"F", "F1", "1,23456", 1.23},   // the dollar's purchase decimals (2)
        {"", "", "1,23456", 1.23456},   // the euro's purchase decimals (5)
    };
    for (const auto& c : casi) {
        TGESMOV* f = riga_nuova_di("CAR", c.tipo, c.codice, "A2");
        digita(f->v_quantita, QStringLiteral("1"));
        digita(f->v_prezzo, QLatin1String(c.digitato));
        EXPECT_DOUBLE_EQ(valore(f, "prezzo"), c.atteso) << c.tipo;
        chiudi(f);
    }
}

TEST_F(DbMovimentoRighe, ATypedAmountGivesItsAccountCurrencyTwinAtTheHeadersRate)
{
    // The header's rate of 2 divides: the typed 100 becomes 50 in euro and the expenses of 10.5
    // become 5.25. The document total stays in the header's currency, 100 + 10.5 = 110.5.
    movimento(1, QStringLiteral("tva_codice, cambio"), {QStringLiteral("USD"), 2});
    TGESMOV* f = apri();
    leggi(f, 1);
    fuoco(f->v_griglia_righe);
    nuova_riga(f);
    digita(f->v_art_codice, QStringLiteral("A2"));
    digita(f->v_quantita, QStringLiteral("1"));
    digita(f->v_importo, QStringLiteral("100"));
    digita(f->v_importo_spese, QStringLiteral("10,5"));
    memorizza(f);
    EXPECT_EQ(righe(QStringLiteral("select importo, importo_euro, importo_spese, importo_spese_euro from mmr where "
                                   "progressivo = 1")),
              QStringList{QStringLiteral("100.000000|50.000000|10.500000|5.250000")});
    // The total is checked twice on purpose, first as stored and then in the open screen's
    // dataset, which must have picked up the new total without the test reading the movement
    // again.
    EXPECT_EQ(colonna(1, QStringLiteral("importo_totale_documento")), QStringLiteral("110.500000"))
        << "the header's totals kept by the database";
    EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("importo_totale_documento"))->AsFloat(), 110.5)
        << "and shown at once";
}

// ---------------------------------------------------------------------------
// The proposed price

TEST_F(DbMovimentoRighe, TheProposedPriceFollowsTheCausalAndStaysOnItsOwnSide)
{
    // A counterpart has a list on one side alone. When the causal asks for the other side, the
    // price falls back on the deposit's last load or unload, never on the list that the
    // counterpart does have.
    const struct {
        const char* prezzo_proposto;
        const char* tipo;
        const char* codice;
        double atteso;
    } casi[] = {
        {"listino acquisto", "C", "C1", 4}, // the last purchase: the deposit's load
        {"listino acquisto", "F", "F2", 7}, // the supplier's purchase list
        {"listino vendita", "F", "F2", 3},  // the last sale: the deposit's unload
        {"listino vendita", "C", "C1", 10}, // the customer's sales list
    };
    for (const auto& c : casi) {
        // The causal is changed before the screen opens, so the new screen reads the new rule.
        ditta(QStringLiteral("update tmo set prezzo_proposto = :p where codice = 'CAR'"),
              {QLatin1String(c.prezzo_proposto)});
        TGESMOV* f = riga_nuova_di("CAR", c.tipo, c.codice, "A2");
        EXPECT_DOUBLE_EQ(valore(f, "prezzo"), c.atteso) << c.prezzo_proposto << " for " << c.codice;
        chiudi(f);
    }
}

TEST_F(DbMovimentoRighe, WithPriceBreaksANewQuantityProposesTheBreaksPriceWithoutOnlyTheAmountMoves)
{
    ditta(QStringLiteral("update tmo set prezzo_proposto = 'listino vendita' where codice = 'CAR'"));
    // Ten pieces is exactly where the break begins, so the first pass also fixes that the limit is
    // included: 10 x 9 = 90. With breaks off the price stays 10 and the amount becomes 100.
    for (const auto& [scaglioni, prezzo, importo] : {std::tuple{"si", 9.0, 90.0}, std::tuple{"no", 10.0, 100.0}}) {
        imposta(QStringLiteral("dit03"), {QStringLiteral("listini_scaglioni")}, {QLatin1String(scaglioni)});
        TGESMOV* f = riga_nuova_di("CAR", "C", "C1", "A2");
        // The start must be the list's plain price of 10, taken before there is a quantity;
        // otherwise a 9 later on would not prove that the quantity changed it.
        ASSERT_DOUBLE_EQ(valore(f, "prezzo"), 10);
        digita(f->v_quantita, QStringLiteral("10"));
        EXPECT_DOUBLE_EQ(valore(f, "prezzo"), prezzo) << scaglioni;
        EXPECT_DOUBLE_EQ(valore(f, "importo"), importo) << scaglioni;
        chiudi(f);
    }
}

// ---------------------------------------------------------------------------
// Stock

TEST_F(DbMovimentoRighe, TheStockCheckCountsTheRowsOwnQuantityBack)
{
    ditta(QStringLiteral("update tmo set controllo_esistenza = 'si' where codice = 'SCA'"));
    // The load gives the stock of 5 that the unloading then takes to zero. The check is switched
    // on for SCA, so the load itself is not subject to it.
    TGESMOV* carico = documento("CAR");
    riga_digitata(carico, QStringLiteral("A2"), QStringLiteral("5"));
    EXPECT_EQ(esistenza("A2", "M1"), QStringLiteral("5.000000"));
    TGESMOV* f = documento("SCA");
    riga_digitata(f, QStringLiteral("A2"), QStringLiteral("5"));
    ASSERT_EQ(esistenza("A2", "M1"), QStringLiteral("0.000000"));

    // The stored row's 5 are still its own at zero stock.
    fuoco(f->v_griglia_righe);
    // At zero stock a plain comparison would refuse 4 pieces. The row's stored 5 are added back,
    // so 0 + 5 covers 4, no message comes, and the stock ends at 5 - 4 = 1.
    digita(f->v_quantita, QStringLiteral("4"));
    memorizza(f);
    EXPECT_EQ(esistenza("A2", "M1"), QStringLiteral("1.000000"));

    fuoco(f->v_griglia_righe);
    // Now the stock is 1 and the row holds 4, so 5 are available and 6 are too many. The message
    // quotes the bare stock, 1,000, not the available 5. It is a notice: the row is stored and the
    // stock goes to 1 + 4 - 6 = -1.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("l'esistenza dell'articolo [1,000] nel deposito [M1] è inferiore "
                                          "alla quantità dell'articolo nel movimento"));
    digita(f->v_quantita, QStringLiteral("6"));
    EXPECT_EQ(QApplication::focusWidget(), f->v_prezzo) << "the entry goes on";
    memorizza(f);
    EXPECT_EQ(esistenza("A2", "M1"), QStringLiteral("-1.000000"));
}

TEST_F(DbMovimentoRighe, TheStockFiguresAreRedBelowZeroYellowAtZeroAndLimeAbove)
{
    // MX is not the company's own deposit, and its 50 pieces must stay out of the total. Counted
    // in, A1 would total 47 and be lime; left out, it is 0 - 3 = -3 and red.
    ditta(QStringLiteral("insert into tma (codice, descrizione, proprieta) values ('MX', 'di terzi', 'no')"));
    ditta(QStringLiteral("insert into mag (art_codice, tma_codice, esistenza) values ('A1', 'M1', 0), ('A1', 'M2', "
                         "-3), ('A1', 'MX', 50)"));
    TGESMOV* f = documento("CAR");
    nuova_riga(f);
    const QColor rosso(255, 0, 0);
    const struct {
        const char* articolo;
        const char* deposito;
        QColor deposito_colore;
        double totale;
        QColor totale_colore;
    } casi[] = {
        {"A1", "M1", colori_griglia::giallo(), -3, rosso}, // the third party's deposit left out
        {"A1", "M2", rosso, -3, rosso},
        {"A2", "M1", colori_griglia::giallo(), 0, colori_griglia::giallo()},
    };
    for (const auto& c : casi) {
        // The figures are opened directly for an article and a deposit, without typing a row. The
        // deposit's colour and the total's are judged apart: in M1, A1 is yellow at zero while its
        // total is red.
        f->apri_esistenze(QLatin1String(c.articolo), QLatin1String(c.deposito));
        EXPECT_EQ(f->v_esistenza_deposito->Color(), c.deposito_colore) << c.articolo << c.deposito;
        EXPECT_DOUBLE_EQ(f->v_esistenza_totale->Value(), c.totale) << c.articolo;
        EXPECT_EQ(f->v_esistenza_totale->Color(), c.totale_colore) << c.articolo;
    }
    // The row opened at the start is used now. Storing it brings 4 pieces into M1, and the figures
    // must refresh by themselves, since the test does not open them again.
    digita(f->v_art_codice, QStringLiteral("A2"));
    digita(f->v_quantita, QStringLiteral("4"));
    memorizza(f);
    EXPECT_DOUBLE_EQ(f->v_esistenza_deposito->Value(), 4) << "reopened after the row is stored";
    EXPECT_EQ(f->v_esistenza_deposito->Color(), colori_griglia::lime());
}

// ---------------------------------------------------------------------------
// Article checks

TEST_F(DbMovimentoRighe, OnlyFiscalArticlesAndARepeatedOneIsToldWhenTheCausalAsks)
{
    TGESMOV* f = documento("CAR");
    nuova_riga(f);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il tipo articolo deve assere \"fiscale\" per poter essere "
                                          "gestito a magazzino"));
    digita(f->v_art_codice, QStringLiteral("A3"));
    // A refused article holds the focus in its field, so the next code can be typed there at once
    // in place of A3.
    EXPECT_EQ(QApplication::focusWidget(), f->v_art_codice);
    digita(f->v_art_codice, QStringLiteral("A2"));
    digita(f->v_quantita, QStringLiteral("1"));
    memorizza(f);

    ditta(QStringLiteral("update tmo set controllo_articoli_doppi = 'si' where codice = 'CAR'"));
    // The causal changes in the database while the screen is open. The screen works on its own
    // record of it, so without this refresh the repeated article would pass without a word.
    f->tmo->Refresh();
    nuova_riga(f);
    driver->answer_message(vcl::mrOk, QStringLiteral("l'articolo è già stato inserito alla riga 1"));
    digita(f->v_art_codice, QStringLiteral("A2"));
    // Unlike the service article, a repeated one is told but accepted: the row is still being
    // inserted and the rows' panel is still the active part.
    EXPECT_EQ(f->tabella_righe->State(), dsInsert) << "the entry goes on";
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_righe"));
}

// ---------------------------------------------------------------------------
// Barcodes typed in the grid

// A2's barcode 8001 (one piece); the weight barcodes 2100 + five digits of
// grams of A2; each row of a barcode takes its quantity.
class DbMovimentoBarcode : public DbMovimentoRighe {
protected:
    void SetUp() override
    {
        DbMovimentoRighe::SetUp();
        // The 2100 entry has quantity 0 because it is the article part of a weight barcode: its
        // quantity comes from the digits that follow, not from this record.
        ditta(QStringLiteral("insert into bar (codice_barre, art_codice, quantita) values ('8001', 'A2', 1), "
                             "('2100', 'A2', 0)"));
        // The positions count from 1: four characters of code from the first, five of weight from
        // the fifth, then divided by 1000. The code 210001250 splits into 2100 and 01250, and 1250
        // / 1000 gives 1.25.
        ditta(QStringLiteral("update art set codice_barre_peso = 'singolo', codice_barre_inizio_codice = 1, "
                             "codice_barre_caratteri_codice = 4, codice_barre_inizio_peso = 5, "
                             "codice_barre_caratteri_peso = 5, codice_barre_divisore = 1000 where codice = 'A2'"));
        imposta(QStringLiteral("dit01"), {QStringLiteral("codice_barre_peso")}, {QStringLiteral("si")});
        imposta(QStringLiteral("dit04"), {QStringLiteral("barcode_quantita_unitaria")}, {QStringLiteral("si")});
    }
    // The code typed into the one-value dialog its first character opens;
    // `poi` states what comes after that dialog.
    void barcode(TGESMOV* f, const QString& codice, const std::function<void()>& poi = {})
    {
        // The handler is set before anything is typed, since the dialog runs inside the key's
        // handling. It checks that the dialog got the first character, then hands back the whole
        // code as if the user had completed it. Clearing premuto_escape marks it as confirmed.
        driver->handle_form(QStringLiteral("IMPALF"), [codice](QWidget* w) {
            auto* d = static_cast<TIMPALF*>(w);
            EXPECT_EQ(d->v_form_caption, QStringLiteral("Lettura codice a barre"));
            EXPECT_EQ(d->valore_passato.toString(), codice.left(1));
            d->premuto_escape = false;
            d->valore_passato = codice;
            return int(vcl::mrOk);
        });
        // Runs before the key is sent, not after it: whatever follows the dialog happens in the
        // same run, so its answers must already be waiting.
        if (poi)
            poi();
        fuoco(f->v_griglia_righe);
        // One character is enough to open the dialog; the rest of the code comes from the handler.
        QTest::keyClicks(f->v_griglia_righe, codice.left(1));
        QApplication::processEvents();
        // The second pass runs what was queued while the first one worked, so the row is stored
        // before the test looks at it.
        QApplication::processEvents();
    }
};

TEST_F(DbMovimentoBarcode, TheSameBarcodeTwiceIncreasesOneRowWhenTheCompanyCountsThemElseAddsASecond)
{
    // The same code is read twice under both settings. With the sum on, the second reading raises
    // row 1 from 1 to 2; with it off, it adds row 2. The stock is 2 either way.
    for (const auto& [somma, attese] :
         {std::pair{"si", QStringList{"1|A2|M1|2.000000|2.000000|0.000000|0.000000|0.000000|0.000000"}},
          std::pair{"no",
                    QStringList{"1|A2|M1|1.000000|1.000000|0.000000|0.000000|0.000000|0.000000",
                                "2|A2|M1|1.000000|1.000000|0.000000|0.000000|0.000000|0.000000"}}}) {
        imposta(QStringLiteral("dit01"), {QStringLiteral("somma_quantita_barcode")}, {QLatin1String(somma)});
        TGESMOV* f = documento("CAR");
        barcode(f, QStringLiteral("8001"));
        // The second code is typed in the grid too, so the first reading must have given the focus
        // back there; otherwise the rest of the pass would prove nothing.
        ASSERT_EQ(QApplication::focusWidget(), f->v_griglia_righe) << somma;
        barcode(f, QStringLiteral("8001"));
        EXPECT_EQ(righe_mmr(progressivo(f)), attese) << somma;
        EXPECT_EQ(esistenza("A2", "M1"), QStringLiteral("2.000000")) << somma;
        // Removing the rows also takes back their stock. If they stayed, the second pass would end
        // at 4 pieces in M1 and not at the expected 2.
        ditta(QStringLiteral("delete from mmr"));
        chiudi(f);
    }
}

TEST_F(DbMovimentoBarcode, ACodeOfNoArticleOpensTheLookupAndEscThereAddsNothing)
{
    TGESMOV* f = documento("CAR");
    // Three things are met in turn by one keystroke's work: the code dialog, the message that the
    // article is not found and the lookup. Cancelling the lookup must leave neither a stored row
    // nor one half inserted.
    barcode(f, QStringLiteral("7777"), [this] {
        driver->handle_form(QStringLiteral("VISPROVA"), [](QWidget*) { return int(vcl::mrCancel); });
        driver->answer_message(vcl::mrOk, QStringLiteral("codice articolo non trovato"));
    });
    EXPECT_TRUE(righe_mmr(progressivo(f)).isEmpty());
    EXPECT_EQ(f->tabella_righe->State(), dsBrowse);
}

TEST_F(DbMovimentoBarcode, AWeightBarcodeInTheArticleFillsTheQuantityAndStoresTheRow)
{
    TGESMOV* f = documento("CAR");
    nuova_riga(f);
    // No quantity is typed and no Ctrl+Enter is sent: the code alone gives article A2 and 1.25
    // pieces, and stores the row. The events are then run because the storing may come after the
    // field's exit.
    digita(f->v_art_codice, QStringLiteral("210001250"));
    QApplication::processEvents();
    EXPECT_EQ(righe_mmr(progressivo(f)),
              QStringList{QStringLiteral("1|A2|M1|1.250000|1.250000|0.000000|0.000000|0.000000|0.000000")});
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
}

// ---------------------------------------------------------------------------
// Price lists, party codes and the single lot

TEST_F(DbMovimentoRighe, AFailingPurchaseListIsToldAndTheRowKeepsItsValues)
{
    TGESMOV* f = riga_nuova_di("CAR", "", "", "A2");
    digita(f->v_quantita, QStringLiteral("2"));
    digita(f->v_prezzo, QStringLiteral("5"));
    fuoco(f->v_prezzo);
    // The dialog changes its values and then fails, so a screen that copied them before noticing
    // the failure would show 99. The return type is spelled out because a body that just throws
    // would otherwise count as returning nothing.
    driver->handle_form(QStringLiteral("VISLSA"), [](QWidget* w) -> int {
        auto* d = static_cast<TVISLSA*>(w);
        d->modificato = true;
        d->prezzo = 99;
        throw vcl::Exception(QStringLiteral("listino di acquisto non leggibile"));
    });
    // The exception's own text reaches the user as a message, and the row keeps 2 x 5 = 10.
    driver->answer_message(vcl::mrOk, QStringLiteral("listino di acquisto non leggibile"));
    tasto(f->v_prezzo, Qt::Key_F9, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(valore(f, "prezzo"), 5);
    EXPECT_DOUBLE_EQ(valore(f, "importo"), 10);

    driver->handle_form(QStringLiteral("VISLSA"), [](QWidget* w) {
        auto* d = static_cast<TVISLSA*>(w);
        EXPECT_EQ(d->art_codice, QStringLiteral("A2"));
        EXPECT_TRUE(d->modificabile);
        d->modificato = true;
        d->prezzo = 8;
        // The dialog gives the code in its article discount member, yet the row takes it as the
        // party discount. Two pieces at 8 make 16, and S1's 10 % leaves 14.4.
        d->tsm_codice_art = QStringLiteral("S1");
        return int(vcl::mrOk);
    });
    tasto(f->v_prezzo, Qt::Key_F9, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(valore(f, "prezzo"), 8);
    EXPECT_EQ(testo(f, "tsm_codice"), QStringLiteral("S1")) << "the list's code is the party discount";
    EXPECT_DOUBLE_EQ(valore(f, "importo"), 14.4);
}

TEST_F(DbMovimentoRighe, AChangeInTheSalesListsGivesThePriceAndTheArticleDiscount)
{
    TGESMOV* f = riga_nuova_di("CAR", "", "", "A2");
    digita(f->v_quantita, QStringLiteral("2"));
    digita(f->v_prezzo, QStringLiteral("5"));
    fuoco(f->v_prezzo);
    // In the first pass the dialog holds a new price but says nothing was changed. The second pass
    // checks that it opens with 5 again, which proves that the 12.5 was not taken the first time.
    for (bool cambiato : {false, true}) {
        driver->handle_form(QStringLiteral("VISLSV"), [cambiato](QWidget* w) {
            auto* d = static_cast<TVISLSV*>(w);
            EXPECT_DOUBLE_EQ(d->prezzo, 5);
            EXPECT_FALSE(d->aggiorna);
            d->modificato = cambiato;
            d->prezzo = 12.5;
            d->tsm_codice_art = QStringLiteral("S2");
            return int(vcl::mrOk);
        });
        tasto(f->v_prezzo, Qt::Key_F10, Qt::ControlModifier);
    }
    // Now the change is accepted: 2 x 12.5 = 25, less S2's 20 %, gives 20. Here the code goes to
    // the article discount, where the purchase list's goes to the party's.
    EXPECT_DOUBLE_EQ(valore(f, "prezzo"), 12.5);
    EXPECT_EQ(testo(f, "tsm_codice_art"), QStringLiteral("S2"));
    EXPECT_DOUBLE_EQ(valore(f, "importo"), 20);
}

TEST_F(DbMovimentoRighe, F9FindsTheArticleByTheSuppliersOwnCode)
{
    TGESMOV* f = documento("CAR", "F", "F2");
    nuova_riga(f);
    fuoco(f->v_art_codice);
    // The text is typed without leaving the field, so it is not judged as an article code. F9
    // passes it on with the movement's supplier, and the code the dialog returns replaces it.
    QTest::keyClicks(f->v_art_codice, QStringLiteral("xy"));
    driver->handle_form(QStringLiteral("ARFACQ"), [](QWidget* w) {
        auto* d = static_cast<TARFACQ*>(w);
        EXPECT_EQ(d->frn_codice, QStringLiteral("F2"));
        EXPECT_EQ(d->codice_articolo_fornitore, QStringLiteral("xy"));
        d->art_codice = QStringLiteral("A2");
        return int(vcl::mrOk);
    });
    tasto(f->v_art_codice, Qt::Key_F9);
    EXPECT_EQ(testo(f, "art_codice"), QStringLiteral("A2"));
}

TEST_F(DbMovimentoRighe, ANewLotRowWithTheSingleLotPicksItsLotAndQuantity)
{
    imposta(QStringLiteral("dit04"), {QStringLiteral("gestione_lotto_singolo")}, {QStringLiteral("si")});
    TGESMOV* f = documento("CAR");
    nuova_riga(f);
    digita(f->v_art_codice, QStringLiteral("A1"));
    // The lot dialog opens on leaving the quantity, so its handler is set after the article and
    // before the quantity. It gets the article, the typed 3, the deposit and the causal.
    driver->handle_form(QStringLiteral("SCELTM"), [](QWidget* w) {
        auto* d = static_cast<TSCELTM*>(w);
        EXPECT_EQ(d->art_codice, QStringLiteral("A1"));
        EXPECT_DOUBLE_EQ(d->quantita, 3);
        EXPECT_EQ(d->tma_codice, QStringLiteral("M1"));
        EXPECT_EQ(d->tmo_codice, QStringLiteral("CAR"));
        d->lotto = QStringLiteral("L2");
        // The dialog may change the quantity as well as choose the lot: the typed 3 gives way to
        // the 4 it returns.
        d->quantita = 4;
        return int(vcl::mrOk);
    });
    digita(f->v_quantita, QStringLiteral("3"));
    EXPECT_EQ(f->codice_lotto_matricola_singolo, QStringLiteral("L2"));
    EXPECT_DOUBLE_EQ(valore(f, "quantita"), 4);
}

// ---------------------------------------------------------------------------
// A movement entered row by row

TEST_F(DbMovimentoRighe, AMovementTypedRowByRowStoresItsRowsStockAndTotals)
{
    TGESMOV* f = documento("CAR");
    // The amounts are 3 x 2.5 = 7.5 and 2 x 4 = 8, and the header adds up to 15.5, both stored and
    // shown on the screen.
    riga_digitata(f, QStringLiteral("A2"), QStringLiteral("3"), QStringLiteral("2,5"));
    riga_digitata(f, QStringLiteral("A4"), QStringLiteral("2"), QStringLiteral("4"));
    const int p = progressivo(f);
    EXPECT_EQ(righe_mmr(p),
              QStringList({"1|A2|M1|3.000000|3.000000|0.000000|2.500000|7.500000|7.500000",
                           "2|A4|M1|2.000000|2.000000|0.000000|4.000000|8.000000|8.000000"}));
    EXPECT_EQ(esistenza("A2", "M1"), QStringLiteral("3.000000"));
    EXPECT_EQ(colonna(p, QStringLiteral("importo_totale_documento")), QStringLiteral("15.500000"));
    EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("importo_totale_documento"))->AsFloat(), 15.5);

    // The first row deleted: its stock goes and the totals follow.
    fuoco(f->v_griglia_righe);
    // After the typing the current row is the last one, so the first is chosen before the delete.
    // What remains is A4's 8, and A2's stock returns to zero.
    f->tabella_righe->First();
    fuoco(f->v_art_codice);
    driver->answer_message(vcl::mrYes);
    tasto(f->v_art_codice, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(righe_mmr(p).size(), 1);
    EXPECT_EQ(esistenza("A2", "M1"), QStringLiteral("0.000000"));
    EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("importo_totale_documento"))->AsFloat(), 8);
}

// ---------------------------------------------------------------------------
// The satellite records of a row

// Location U1 is the only one of its kind and A1's and A2's own; the
// company keeps several locations.
class DbMovimentoArchivi : public DbMovimentoRighe {
protected:
    void SetUp() override
    {
        DbMovimentoRighe::SetUp();
        ditta(QStringLiteral("insert into tub (codice, descrizione, ubicazione_unica) values ('U1', 'scaffale', "
                             "'si')"));
        // A4 gets the location too, although it keeps no lots, so it can be used where a test
        // wants locations or jobs without lot movements.
        ditta(QStringLiteral("update art set tub_codice = 'U1' where codice in ('A1', 'A2', 'A4')"));
        imposta(QStringLiteral("dit04"), {QStringLiteral("ubicazione_multipla")}, {QStringLiteral("si")});
    }
    QStringList satelliti(const char* tabella, const char* colonne, int p)
    {
        // The table and column names are joined into the text, since a bound parameter can stand
        // for a value but not for a name. The movement number is bound. The results come in the
        // order of the origin rows.
        return righe(QStringLiteral("select ") + QLatin1String(colonne) + QStringLiteral(" from ") +
                         QLatin1String(tabella) +
                         QStringLiteral(" where documento_origine = 'movimenti magazzino' and "
                                        "doc_progressivo_origine = :p order by doc_riga_origine"),
                     {p});
    }
    // The stored movement opened on its first row, in its fields.
    TGESMOV* sulla_riga(int p)
    {
        TGESMOV* f = apri();
        leggi(f, p);
        fuoco(f->v_griglia_righe);
        return f;
    }
};

TEST_F(DbMovimentoArchivi, ALocationIsPostedOnlyOnANormalCausal)
{
    TGESMOV* f = documento("CAR");
    riga_digitata(f, QStringLiteral("A2"), QStringLiteral("2"));
    // With a location that is the only one of its kind, the posting needs no dialog: the row goes
    // to U1 by itself as a load of 2.
    EXPECT_EQ(satelliti("ubm", "art_codice, tub_codice, tipo_movimento, quantita", progressivo(f)),
              QStringList{QStringLiteral("A2|U1|carico|2.000000")});
    chiudi(f);

    // The same row is typed again with nothing changed but the causal's kind, so the missing
    // location can be due to that alone.
    ditta(QStringLiteral("update tmo set tipo_movimento = 'conto visione' where codice = 'CAR'"));
    TGESMOV* g = documento("CAR");
    riga_digitata(g, QStringLiteral("A2"), QStringLiteral("2"));
    EXPECT_TRUE(satelliti("ubm", "art_codice", progressivo(g)).isEmpty());
}

TEST_F(DbMovimentoArchivi, TheSingleLotWritesOneLotMovementAndAChangedRowGoesThroughTheLotPosting)
{
    imposta(QStringLiteral("dit04"), {QStringLiteral("gestione_lotto_singolo")}, {QStringLiteral("si")});
    TGESMOV* f = documento("CAR");
    nuova_riga(f);
    digita(f->v_art_codice, QStringLiteral("A1"));
    // The handler sets just the lot and leaves the quantity as it came, so the row and its lot
    // movement both have 3 pieces.
    driver->handle_form(QStringLiteral("SCELTM"), [](QWidget* w) {
        static_cast<TSCELTM*>(w)->lotto = QStringLiteral("L9");
        return int(vcl::mrOk);
    });
    digita(f->v_quantita, QStringLiteral("3"));
    memorizza(f);
    const int p = progressivo(f);
    EXPECT_EQ(satelliti("ltm", "doc_riga_origine, art_codice, lotto, tma_codice, quantita, esistenza", p),
              QStringList{QStringLiteral("1|A1|L9|M1|3.000000|incrementa")});

    // A changed quantity is told and handed to the lot posting, whose lot
    // grid opens on the stored row; its locations follow the same way.
    fuoco(f->v_griglia_righe);
    // The start shared by both messages, quoted as the screen writes it, down to the two spaces
    // before the article.
    const QString variata = QStringLiteral("essendo variata la quantità della riga 1  codice articolo A1\r");
    QStringList aperte;
    // Notes the name of the opened form and cancels it. The list thus records which postings were
    // opened and in which order: lots first, then locations.
    const auto annota = [&aperte](QWidget* w) {
        aperte << w->objectName();
        return int(vcl::mrCancel);
    };
    driver->answer_message(vcl::mrOk, variata + QStringLiteral("è necessario riallineare l'archivio lotti"));
    driver->handle_form(QStringLiteral("CARLTMINH"), annota);
    driver->answer_message(vcl::mrOk, variata + QStringLiteral("è necessario riallineare l'archivio delle ubicazioni"));
    driver->handle_form(QStringLiteral("CARUBMINH"), annota);
    digita(f->v_quantita, QStringLiteral("4"));
    memorizza(f);
    EXPECT_EQ(aperte, QStringList({"CARLTMINH", "CARUBMINH"}));
    // Changing the quantity must not write a lot movement beside the first one. The posting form
    // was cancelled, so L9 is still there once.
    EXPECT_EQ(satelliti("ltm", "lotto", p), QStringList{QStringLiteral("L9")}) << "no second lot movement";
}

TEST_F(DbMovimentoArchivi, TheJobKindFollowsTheStockEffectAndAKindOfTheCausalsOwnTurnsTheSign)
{
    // RIV adds to the stock, which by CAR's example would make a revenue, but it declares a cost.
    // This is the case where the declared kind goes against the natural one and the sign turns.
    ditta(QStringLiteral("insert into tmo (codice, descrizione, esistenza, commesse, tipo_movimento, "
                         "tipo_movimento_commesse) values ('RIV', 'storno ricavo', 'incrementa', 'si', 'normale', "
                         "'costo')"));
    ditta(QStringLiteral("update tmo set commesse = 'si', tipo_movimento = 'normale' where codice in ('CAR', 'SCA', "
                         "'RIC')"));
    // Two pieces at 5 make 10 in all four cases. The kind goes with the stock effect, revenue for
    // CAR and cost for SCA; for RIV the declared cost is kept and both amount and quantity become
    // negative.
    const struct {
        const char* causale;
        const char* atteso;
    } casi[] = {
        {"CAR", "ricavo|10.000000|2.000000"},
        {"SCA", "costo|10.000000|2.000000"},
        {"RIC", "costo|10.000000|2.000000"}, // its own kind is its natural one
        {"RIV", "costo|-10.000000|-2.000000"},
    };
    int p = 700;
    for (const auto& c : casi) {
        // A new number for each case keeps its job movements apart from those of the cases before,
        // as satelliti selects by movement. The new row takes job J1 and sub-job S1 from the
        // header.
        ++p;
        movimento(p, QStringLiteral("tmo_codice, cms_codice, tipologia"),
                  {QLatin1String(c.causale), QStringLiteral("J1"), QStringLiteral("S1")});
        TGESMOV* f = sulla_riga(p);
        riga_digitata(f, QStringLiteral("A4"), QStringLiteral("2"), QStringLiteral("5"));
        EXPECT_EQ(satelliti("cmm", "costo_ricavo, importo, quantita", p), QStringList{QLatin1String(c.atteso)})
            << c.causale;
        EXPECT_EQ(satelliti("cmm", "cms_codice, tipologia", p), QStringList{QStringLiteral("J1|S1")}) << c.causale;
        chiudi(f);
    }
}

TEST_F(DbMovimentoArchivi, TheJobAmountIsTheMaterialTheExpensesOrBoth)
{
    ditta(QStringLiteral("update tmo set commesse = 'si', tipo_movimento = 'normale' where codice = 'CAR'"));
    // The row has 2 x 5 = 10 of material and 3 of expenses, so 13 means both, 10 the material
    // alone and 3 the expenses alone. With both settings on, a document from a production order
    // without an origin row takes the expenses; the same settings on a document with no origin
    // take the material. With origin row 4, the expenses setting does not apply.
    const struct {
        const char* origine;
        int riga_origine;
        const char* solo_spese;
        const char* solo_materiale;
        const char* quantita;
        QStringList atteso;
    } casi[] = {
        {"", 0, "no", "no", "2", {"13.000000"}},
        {"", 0, "si", "si", "2", {"10.000000"}},
        {"ordini produzione", 0, "si", "si", "2", {"3.000000"}},
        {"ordini produzione", 4, "si", "no", "2", {"13.000000"}},
    };
    int p = 800;
    for (const auto& c : casi) {
        ++p;
        imposta(QStringLiteral("dit04"),
                {QStringLiteral("solo_spese_mov_commesse"), QStringLiteral("solo_materiale_mov_commesse")},
                {QLatin1String(c.solo_spese), QLatin1String(c.solo_materiale)});
        movimento(p, QStringLiteral("cms_codice, tipologia, documento_origine, doc_riga_origine"),
                  {QStringLiteral("J1"), QStringLiteral("S1"), QLatin1String(c.origine), c.riga_origine});
        TGESMOV* f = sulla_riga(p);
        // A document that comes from another one asks before a change, so the answer is queued
        // just for the cases with an origin.
        if (*c.origine)
            driver->answer_message(vcl::mrYes, QStringLiteral("il documento deriva da un documento"));
        // The row is typed field by field because the expenses must go in before it is stored, and
        // riga_digitata has no place for them.
        nuova_riga(f);
        digita(f->v_art_codice, QStringLiteral("A4"));
        digita(f->v_quantita, QLatin1String(c.quantita));
        digita(f->v_prezzo, QStringLiteral("5"));
        digita(f->v_importo_spese, QStringLiteral("3"));
        memorizza(f);
        EXPECT_EQ(satelliti("cmm", "importo", p), c.atteso) << c.origine << c.riga_origine << c.quantita;
        chiudi(f);
    }
}

TEST_F(DbMovimentoArchivi, ACustomersLoadOfGoodsToWorkOpensItsRegisterNewThenStored)
{
    ditta(QStringLiteral("insert into tmo (codice, descrizione, esistenza, conto_terzi, tipo_movimento) values ('CT', "
                         "'conto terzi', 'incrementa', 'si', 'conto visione')"));
    movimento(901, QStringLiteral("tmo_codice, cfg_tipo, cfg_codice, data_documento, numero_documento"),
              {QStringLiteral("CT"), QStringLiteral("C"), QStringLiteral("C1"), QDate(2024, 5, 2), 7});
    // Each opening of the register is noted as a pair: whether it is a new one, and its number. A
    // new register opens with true and 0, a stored one with false and its own number.
    QList<std::pair<bool, int>> aperti;
    const auto registro = [&aperti](QWidget* w) {
        auto* r = dynamic_cast<TCRELCT*>(w);
        aperti << std::pair{r->creazione_modifica, int(r->lct_progressivo)};
        return int(vcl::mrOk);
    };
    TGESMOV* f = sulla_riga(901);
    driver->handle_form(QStringLiteral("CRELCTINH"), registro);
    riga_digitata(f, QStringLiteral("A4"), QStringLiteral("2"));
    EXPECT_EQ(aperti, (QList<std::pair<bool, int>>{{true, 0}}));

    // The handler confirms the dialog without writing a register, so the record is added here by
    // hand. Its three origin columns are what ties register 55 to row 1 of movement 901.
    ditta(QStringLiteral("insert into lct (progressivo, documento_origine, doc_progressivo_origine, doc_riga_origine) "
                         "values (55, 'movimenti magazzino', 901, 1)"));
    fuoco(f->v_griglia_righe);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("essendo variata la quantità della riga 1  codice articolo "
                                          "A4\rè necessario riallineare l'archivio delle lavorazioni conto "
                                          "terzi"));
    driver->handle_form(QStringLiteral("CRELCTINH"), registro);
    digita(f->v_quantita, QStringLiteral("3"));
    memorizza(f);
    EXPECT_EQ(aperti, (QList<std::pair<bool, int>>{{true, 0}, {false, 55}}));

    movimento(902, QStringLiteral("tmo_codice, cfg_tipo, cfg_codice, data_documento, numero_documento"),
              {QStringLiteral("CT"), QStringLiteral("F"), QStringLiteral("F2"), QDate(2024, 5, 2), 8});
    // No answer or handler is queued for the supplier's movement: the row must be stored with no
    // register opened, and the list stays at two.
    TGESMOV* g = sulla_riga(902);
    riga_digitata(g, QStringLiteral("A4"), QStringLiteral("2"));
    EXPECT_EQ(aperti.size(), 2) << "a supplier's goods open none";
}

TEST_F(DbMovimentoArchivi, ARowOfZeroQuantityPostsNoSatellite)
{
    ditta(QStringLiteral("update tmo set commesse = 'si', tipo_movimento = 'normale' where codice = 'CAR'"));
    movimento(801, QStringLiteral("cms_codice, tipologia"), {QStringLiteral("J1"), QStringLiteral("S1")});
    TGESMOV* f = sulla_riga(801);
    nuova_riga(f);
    digita(f->v_art_codice, QStringLiteral("A2"));
    // Asked on leaving the quantity and again by the row's checks.
    for (int i = 0; i < 2; ++i)
        driver->answer_message(vcl::mrYes, QStringLiteral("la quantità del movimento è zero"));
    digita(f->v_quantita, QStringLiteral("0"));
    memorizza(f);
    // The row itself must have been stored, otherwise the empty satellite tables would prove
    // nothing. Its job, causal and location would lead to postings if the quantity were not zero.
    ASSERT_EQ(righe_mmr(801).size(), 1);
    for (const char* tabella : {"cmm", "ltm", "ubm"})
        EXPECT_TRUE(satelliti(tabella, "doc_riga_origine", 801).isEmpty()) << tabella;
}

TEST_F(DbMovimentoArchivi, AChangedPriceRepostsTheJobAndLeavesTheLots)
{
    ditta(QStringLiteral("update tmo set commesse = 'si' where codice = 'CAR'"));
    movimento(1);
    // The row starts with its job and its lot L1 posted, 2 pieces with no price. Typing 12 changes
    // the amount but not the quantity, so the job needs realigning and the lot does not.
    riga(1, 10, QStringLiteral("J1"));
    TGESMOV* f = sulla_riga(1);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("essendo variati la commessa, la quantità o l'importo della riga "
                                          "10  codice articolo A2\rè necessario riallineare l'archivio "
                                          "commesse"));
    bool finestra = false;
    // The form is cancelled, as the test wants to know just that it was opened. The flag is needed
    // because nothing in the database would show it.
    driver->handle_form(QStringLiteral("CARCMMINH"), [&finestra](QWidget*) {
        finestra = true;
        return int(vcl::mrCancel);
    });
    digita(f->v_prezzo, QStringLiteral("12"));
    memorizza(f);
    EXPECT_TRUE(finestra) << "the job movements of the changed row";
    EXPECT_EQ(satelliti("ltm", "lotto", 1), QStringList{QStringLiteral("L1")});
}

TEST_F(DbMovimentoArchivi, AChangedArticleRemovesLotsAndJobsAndMakesTheLocationsAgain)
{
    movimento(1);
    riga(1, 10, QStringLiteral("J1"));
    TGESMOV* f = sulla_riga(1);
    // Both notices are answered once, although the article changes twice before the row is stored.
    // The job and the lots belonged to the old article, so they are deleted and not carried over.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("essendo variato il codice articolo della riga\rverranno "
                                          "cancellati i movimenti dell'archivio lotti"));
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("essendo variato il codice articolo della riga\rverranno "
                                          "cancellati i movimenti dell'archivio commesse"));
    // The article goes to A4 and then on to A1 in the same edit. The location must be made for the
    // final A1 and must not remain for A2 or for the passing A4; the quantity stays 2.
    digita(f->v_art_codice, QStringLiteral("A4"));
    fuoco(f->v_art_codice);
    digita(f->v_art_codice, QStringLiteral("A1"));
    memorizza(f);
    EXPECT_TRUE(satelliti("ltm", "lotto", 1).isEmpty());
    EXPECT_TRUE(satelliti("cmm", "cms_codice", 1).isEmpty());
    EXPECT_EQ(satelliti("ubm", "art_codice, tub_codice, quantita", 1), QStringList{QStringLiteral("A1|U1|2.000000")});
}

TEST_F(DbMovimentoArchivi, AChangedDepositMovesTheLotMovements)
{
    movimento(1);
    riga(1, 10);
    TGESMOV* f = sulla_riga(1);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("essendo variato il codice deposito della riga\rverranno "
                                          "aggiornati i movimenti dell'archivio lotti"));
    // This is the row's own deposit field, not the header's. The lot movement is kept and moved to
    // M2, whereas a changed article deletes it.
    digita(f->v_tma_codice_righe, QStringLiteral("M2"));
    memorizza(f);
    EXPECT_EQ(satelliti("ltm", "tma_codice", 1), QStringList{QStringLiteral("M2")});
}

TEST_F(DbMovimentoArchivi, ANewRowOfAStoredDocumentWithALinkedCausalIsToldItsLinkedRowIsNotMade)
{
    movimento(1, QStringLiteral("tmo_codice_collegato, tma_codice_collegato"),
              {QStringLiteral("SCA"), QStringLiteral("M2")});
    riga(1, 10, QString(), false);
    TGESMOV* f = sulla_riga(1);
    // The header names a linked causal and deposit, but a row added later does not reach the
    // linked movement. The user is told so, and the new row is stored all the same as the
    // document's second.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il movimento collegato non verrà aggiornato\rla nuova riga va "
                                          "inserita manualmente"));
    riga_digitata(f, QStringLiteral("A4"), QStringLiteral("1"));
    EXPECT_EQ(righe_mmr(1).size(), 2);
}

// ---------------------------------------------------------------------------
// What a row changes elsewhere

// Movement 1 (CAR) with row 10 of A2 (2 pieces, amount 20) and its linked
// movement 2 (SCA in M2) holding the same row the other way round.
class DbMovimentoCollegato : public DbMovimentoRighe {
protected:
    void SetUp() override
    {
        DbMovimentoRighe::SetUp();
        // The two movements are tied from both ends: movement 1 names the linked causal and
        // deposit, and movement 2 names movement 1 as its origin. Rows are paired by their number,
        // so both use 10.
        movimento(1, QStringLiteral("tmo_codice_collegato, tma_codice_collegato"),
                  {QStringLiteral("SCA"), QStringLiteral("M2")});
        riga(1, 10, QString(), false);
        movimento(2, QStringLiteral("tmo_codice, tma_codice, documento_origine, doc_progressivo_origine"),
                  {QStringLiteral("SCA"), QStringLiteral("M2"), QStringLiteral("movimenti magazzino"), 1});
        // Written by hand because the leaving quantity has to be filled and not the entering one.
        // Article, quantity and amount equal those of the origin row, which is what allows the
        // linked row to follow later changes.
        ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, quantita_uscite, "
                             "importo, importo_euro) values (2, 10, 'A2', 'M2', 2, 2, 20, 20)"));
    }
    TGESMOV* sulla_riga(int p)
    {
        TGESMOV* f = apri();
        leggi(f, p);
        fuoco(f->v_griglia_righe);
        return f;
    }
    const QString avviso = QStringLiteral(
        "il documento ha un movimento collegato che verrà aggiornato automaticamente");
};

TEST_F(DbMovimentoCollegato, AMatchingChangeIsFollowedWithEnteringAndLeavingCrossed)
{
    TGESMOV* f = sulla_riga(1);
    driver->answer_message(vcl::mrOk, avviso);
    digita(f->v_quantita, QStringLiteral("3"));
    memorizza(f);
    // The 3 pieces that enter on movement 1 leave on movement 2, so they stand in the other
    // column. M2 had no stock of its own and goes to -3. The amount stays 20, since the row has no
    // price.
    EXPECT_EQ(righe_mmr(2),
              QStringList{QStringLiteral("10|A2|M2|3.000000|0.000000|3.000000|0.000000|20.000000|20.000000")});
    EXPECT_EQ(esistenza("A2", "M2"), QStringLiteral("-3.000000"));
    ASSERT_FALSE(driver->messages().isEmpty());
    EXPECT_TRUE(driver->messages().front().contains(avviso));
    EXPECT_EQ(driver->message_types().front(), vcl::mtInformation) << "a notice, not an error";
}

TEST_F(DbMovimentoCollegato, ALinkedRowEditedByHandIsLeftAndTheUserTold)
{
    // Only the linked quantity is changed, to 5, while the leaving quantity stays 2. The row no
    // longer equals the origin's old values, so it must be left exactly so, and both columns are
    // checked below.
    ditta(QStringLiteral("update mmr set quantita = 5 where progressivo = 2"));
    TGESMOV* f = sulla_riga(1);
    // The first notice still comes, because the movement does have a linked one; that its row does
    // not match is told afterwards by a second message.
    driver->answer_message(vcl::mrOk, avviso);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il movimento di magazzino collegato non è stato aggiornato\rperchè "
                                          "i parametri (articolo, quantità o importo) non coincidono"));
    digita(f->v_quantita, QStringLiteral("3"));
    memorizza(f);
    EXPECT_EQ(righe_mmr(2),
              QStringList{QStringLiteral("10|A2|M2|5.000000|0.000000|2.000000|0.000000|20.000000|20.000000")});
    // Counting from zero, section 3 of the row's text is the quantity column.
    EXPECT_EQ(righe_mmr(1).value(0).section(u'|', 3, 3), QStringLiteral("3.000000")) << "the origin's change stays";
}

TEST_F(DbMovimentoCollegato, AFollowingLinkedRowHasItsJobLotsAndLocationsPostedOnItself)
{
    ditta(QStringLiteral("insert into tub (codice, descrizione, ubicazione_unica) values ('U1', 'scaffale', 'si')"));
    ditta(QStringLiteral("update art set lotti = 'si', tub_codice = 'U1' where codice = 'A2'"));
    ditta(QStringLiteral("update tmo set commesse = 'si', tipo_movimento = 'normale' where codice = 'SCA'"));
    // The job is given to the linked row and not to the origin, so a posting that shows J1 can
    // have read it from the linked row alone.
    ditta(QStringLiteral("update mmr set cms_codice = 'J1', tipologia = 'S1' where progressivo = 2"));
    imposta(QStringLiteral("dit04"), {QStringLiteral("ubicazione_multipla")}, {QStringLiteral("si")});
    TGESMOV* f = sulla_riga(1);
    driver->answer_message(vcl::mrOk, avviso);
    QStringList aperte;
    // The origin row has no job: J1 and the unloading are the linked row's.
    driver->handle_form(QStringLiteral("CARCMMINH"), [&aperte](QWidget* w) {
        auto* c = dynamic_cast<TCARCMMINH*>(w);
        // The text records what the job form was opened with: a cost, as SCA unloads, job J1 and
        // the new quantity 3. Cancelling the form keeps the test on what was asked and not on what
        // was written.
        aperte << QStringLiteral("commesse %1 %2 %3").arg(c->costo_ricavo, c->cms_codice).arg(c->quantita);
        return int(vcl::mrCancel);
    });
    driver->handle_form(QStringLiteral("CARLTM99INH"), [&aperte](QWidget*) {
        aperte << QStringLiteral("lotti");
        return int(vcl::mrCancel);
    });
    digita(f->v_quantita, QStringLiteral("3"));
    memorizza(f);
    EXPECT_EQ(aperte, QStringList({"commesse costo J1 3", "lotti"}));
    // The query has no filter on purpose: the one record found belongs to movement 2, row 10, so
    // the origin row got no location of its own from this change.
    EXPECT_EQ(righe(QStringLiteral("select doc_progressivo_origine, doc_riga_origine, tub_codice, tipo_movimento, "
                                   "quantita from ubm")),
              QStringList{QStringLiteral("2|10|U1|scarico|3.000000")});
}

TEST_F(DbMovimentoCollegato, OnlyAMovementGeneratedFromTheDocumentIsLookedUpAsItsLinkedOne)
{
    // Movement 3 is linked to none: movement 2 is 1's, and 4 only names 3
    // as its origin document of another kind.
    movimento(3);
    riga(3, 10, QString(), false);
    movimento(4, QStringLiteral("tmo_codice, documento_origine, doc_progressivo_origine"),
              {QStringLiteral("SCA"), QStringLiteral("ddt acq"), 3});
    ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, quantita_uscite, "
                         "importo, importo_euro) values (4, 10, 'A2', 'M1', 2, 2, 20, 20)"));
    // Both rows are kept as they stand before the change, to be compared whole afterwards.
    // Movement 3 has the same row number, article, quantity and amount, so those cannot be what
    // keeps the others from following.
    const QStringList collegato = righe_mmr(2), altro = righe_mmr(4);
    TGESMOV* f = sulla_riga(3);
    digita(f->v_quantita, QStringLiteral("3"));
    memorizza(f);
    EXPECT_EQ(righe_mmr(3).value(0).section(u'|', 3, 3), QStringLiteral("3.000000"));
    EXPECT_EQ(righe_mmr(2), collegato);
    EXPECT_EQ(righe_mmr(4), altro);
    // Zero means that no linked row was found, which is more than finding one and leaving it
    // alone.
    EXPECT_EQ(f->riga_collegata().progressivo(), 0);
}

TEST_F(DbMovimentoCollegato, TheLinkedRowThatFollowsIsTheOneOfTheChangedRowsNumber)
{
    // Row 20 is made equal to row 10 in article, quantity and amount on both movements, so the row
    // number is the one thing that can tell which linked row should follow.
    riga(1, 20, QString(), false);
    ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, quantita_uscite, "
                         "importo, importo_euro) values (2, 20, 'A2', 'M2', 2, 2, 20, 20)"));
    const QString riga10 = righe_mmr(2).value(0);
    TGESMOV* f = sulla_riga(1);
    tasto(f->v_griglia_righe, Qt::Key_Down);
    // If the Down key had not reached row 20, the change would fall on row 10 and the comparison
    // below would mislead.
    ASSERT_EQ(f->tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger(), 20);
    driver->answer_message(vcl::mrOk, avviso);
    digita(f->v_quantita, QStringLiteral("4"));
    memorizza(f);
    EXPECT_EQ(righe_mmr(2), QStringList({riga10, "20|A2|M2|4.000000|0.000000|4.000000|0.000000|20.000000|20.000000"}));
}

TEST_F(DbMovimentoCollegato, DeletingTheLastRowDeletesTheLinkedHeader)
{
    TGESMOV* f = sulla_riga(1);
    fuoco(f->v_art_codice);
    // The answers are queued in the order of the questions: first whether to delete, then the
    // notice about the linked movement.
    driver->answer_message(vcl::mrYes); // the delete
    driver->answer_message(vcl::mrOk, avviso);
    tasto(f->v_art_codice, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(righe_mmr(1).isEmpty());
    EXPECT_TRUE(righe_mmr(2).isEmpty());
    // Movement 2's only row goes with the origin's, and a linked header left without rows is
    // removed as well; the text is what colonna gives when there is no such record.
    EXPECT_EQ(colonna(2, QStringLiteral("progressivo")), QStringLiteral("<nessuna riga>"));
}

TEST_F(DbMovimentoRighe, AFinishedProductFulfilsItsProductionOrderAndADeletionTakesItBack)
{
    // The order starts with 2 of 10 fulfilled, which are the 2 pieces of the movement's row. A
    // change must therefore take off the old quantity and add the new one, not just add.
    ditta(QStringLiteral("insert into opt (progressivo, art_codice, quantita, quantita_evasa, situazione) values (5, "
                         "'A2', 10, 2, 'evaso parziale')"));
    movimento(1, QStringLiteral("opt_progressivo"), {5});
    riga(1, 10, QString(), false);
    ditta(QStringLiteral("update mmr set opt_tipo_articolo = 'finito'"));
    const QString prosegui = QStringLiteral("il movimento ha evaso l'ordine di produzione  5");
    TGESMOV* f = apri();
    leggi(f, 1);
    fuoco(f->v_griglia_righe);
    const auto ordine = [this] { return righe(QStringLiteral("select quantita_evasa, situazione from opt")); };
    // Changing 2 to 4 gives 2 - 2 + 4 = 4, still partial. Changing 4 to 10 gives 4 - 4 + 10 = 10,
    // the ordered quantity, and the order is fulfilled. The deletion below takes off the 10 and
    // returns it to its first state.
    for (const auto& [quantita, atteso] :
         {std::pair{"4", "4.000000|evaso parziale"}, std::pair{"10", "10.000000|evaso"}}) {
        driver->answer_message(vcl::mrYes, prosegui);
        digita(f->v_quantita, QLatin1String(quantita));
        memorizza(f);
        EXPECT_EQ(ordine(), QStringList{QLatin1String(atteso)}) << quantita;
        fuoco(f->v_griglia_righe);
    }
    fuoco(f->v_art_codice);
    driver->answer_message(vcl::mrYes); // the delete
    driver->answer_message(vcl::mrYes, prosegui);
    tasto(f->v_art_codice, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ordine(), QStringList{QStringLiteral("0.000000|inserito")});
}

TEST_F(DbMovimentoRighe, AComponentMovesItsMaterialRowAndRawMaterialItsArrangedQuantity)
{
    ditta(
        QStringLiteral("insert into opt (progressivo, art_codice, quantita, tma_codice_materie_prime) values (5, 'P', "
                       "10, 'M1')"));
    // Two material rows, so that the test can see the right one move. The movement's row names row
    // 3 as its origin, and row 1 must stay at zero throughout.
    ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, quantita_evasa, "
                         "quantita_disposta) values (5, 1, 'A1', 8, 0, 0), (5, 3, 'A2', 8, 2, 2)"));
    // The kind of origin matters: with this one the arranged quantity moves together with the
    // fulfilled one. Both go from 2 to 5 with the new quantity, and to 0 with the deletion.
    movimento(1, QStringLiteral("opt_progressivo, documento_origine, doc_progressivo_origine"),
              {5, QStringLiteral("ordini produzione giro m.p."), 5});
    riga(1, 10, QString(), false);
    ditta(QStringLiteral("update mmr set opt_tipo_articolo = 'componente', doc_riga_origine = 3"));
    TGESMOV* f = apri();
    leggi(f, 1);
    fuoco(f->v_griglia_righe);
    // The origin and the order are asked about before each change.
    const auto prosegui = [this] {
        driver->answer_message(vcl::mrYes, QStringLiteral("il documento deriva da un documento"));
        driver->answer_message(vcl::mrYes, QStringLiteral("il movimento ha evaso l'ordine di produzione  5"));
    };
    prosegui();
    digita(f->v_quantita, QStringLiteral("5"));
    memorizza(f);
    EXPECT_EQ(righe(QStringLiteral("select riga, quantita_evasa, quantita_disposta from opr order by riga")),
              QStringList({"1|0.000000|0.000000", "3|5.000000|5.000000"}));
    fuoco(f->v_griglia_righe);
    fuoco(f->v_art_codice);
    driver->answer_message(vcl::mrYes); // the delete
    prosegui();
    tasto(f->v_art_codice, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(righe(QStringLiteral("select riga, quantita_evasa, quantita_disposta from opr order by riga")),
              QStringList({"1|0.000000|0.000000", "3|0.000000|0.000000"}));
}

// The origin button: the row's origin row in slot 29 first, then the
// origin's program opened without a modal run, or why not, or nothing.
TEST_F(DbMovimentoRighe, TheOriginButtonOpensItsProgramOnTheOriginNumberOrTellsWhyNotOrDoesNothing)
{
    // Puts a test form under the class name that the button looks for, so that the opened program
    // can be found among the windows and asked which number it received.
    registra_classe<prova_stock::TPROGRAMMALANCIATO>(QStringLiteral("TGESORDL"));
    // An empty program means that no window may open, and an empty message that none is expected.
    // The last origin has neither: the button does nothing visible for it.
    const struct {
        const char* origine;
        int numero, riga;
        const char* programma;
        const char* messaggio;
    } casi[] = {
        {"ordini lavorazione", 21, 7, "GESORDL", ""},
        {"ordini produzione giro m.p.", 22, 8, "GESORDP", ""},
        {"movimenti magazzino", 50, 3, "",
         "il documento deriva dal movimento di magazzino: 50\rmoficarlo direttamente da questo programma"},
        {"vendita negozio 1", 9, 4, "",
         "il documento deriva da una vendita negozio e non è possibile eseguire la sua gestione diretta"},
        {"ordine cliente", 5, 6, "", ""},
    };
    int p = 600;
    for (const auto& c : casi) {
        ++p;
        movimento(p, QStringLiteral("documento_origine, doc_progressivo_origine"),
                  {QLatin1String(c.origine), c.numero});
        riga(p, 1, QString(), false);
        ditta(QStringLiteral("update mmr set doc_riga_origine = :r where progressivo = :p"), {c.riga, p});
        const qsizetype recenti = m->programmi_recenti.size();
        TGESMOV* f = apri();
        leggi(f, p);
        ASSERT_TRUE(f->v_gestione_collegato->isEnabled()) << c.origine;
        if (*c.messaggio)
            driver->answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
        QTest::mouseClick(f->v_gestione_collegato, Qt::LeftButton);
        // The row number is handed over in all five cases, including those that open no program,
        // so it must be set before the origin's kind is looked at.
        EXPECT_EQ(m->passaggio.parametri_tra_programmi[29], QVariant(c.riga)) << c.origine;
        prova_stock::TPROGRAMMALANCIATO* aperta = nullptr;
        // The program is not run modally, so the click returns with its window still open, and it
        // is looked for among the visible top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<prova_stock::TPROGRAMMALANCIATO*>(w); l && l->isVisible())
                aperta = l;
        // A program opened this way is also added to the recent ones. Cases without a program must
        // leave that list as long as it was.
        if (*c.programma) {
            EXPECT_EQ(m->programmi_recenti.size(), recenti + 1) << c.origine;
            EXPECT_TRUE(m->programmi_recenti.contains(QLatin1String(c.programma), Qt::CaseInsensitive)) << c.origine;
            ASSERT_NE(aperta, nullptr) << c.origine << ": opened without a modal run";
            EXPECT_EQ(aperta->codice, QVariant(c.numero)) << c.origine;
        } else {
            EXPECT_EQ(m->programmi_recenti.size(), recenti) << c.origine;
            EXPECT_EQ(aperta, nullptr) << c.origine;
        }
        // The opened window outlives the click and would be found again by the next case, so it is
        // hidden and freed here before the screen is closed.
        if (aperta) {
            aperta->hide();
            vcl::TForm::Free(aperta);
        }
        chiudi(f);
    }
}

// ---------------------------------------------------------------------------
// The generated movements

// CAR moves its goods on to M2 with SCA and unloads their components from
// M3 with IGN; A2 is made of K1 (1.5, pieces), K2 (0.333 kg, valid to the
// end of the year) and K3 (ended the day before), A4 of K1 alone.
class DbMovimentoGenerato : public DbMovimentoRighe {
protected:
    void SetUp() override
    {
        DbMovimentoRighe::SetUp();
        ditta(QStringLiteral("update tmo set tmo_codice_collegato = 'SCA', tma_codice_collegato = 'M2', "
                             "tmo_codice_dsb = 'IGN', tma_codice_dsb = 'M3' where codice = 'CAR'"));
        // The units decide how the component quantities are rounded: K1 is counted in whole
        // pieces, while K2 is weighed in kilograms with two decimals.
        ditta(QStringLiteral("insert into tum (codice, descrizione, decimali) values ('PZ', 'pezzi', 0), ('KG', "
                             "'chili', 2)"));
        ditta(QStringLiteral("insert into art (codice, tipo_articolo, lotti, tum_codice) values ('K1', 'fiscale', "
                             "'no', 'PZ'), ('K2', 'fiscale', 'no', 'KG'), ('K3', 'fiscale', 'no', 'PZ')"));
        // K2 is written before K1, but its sequence number is higher, so the order of the
        // generated rows must come from the sequence. An empty date leaves that side of a
        // component's validity open, as for K1.
        ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio, sequenza, quantita, data_inizio, "
                             "data_fine) values ('A2', 'K2', 2, 0.333, '2024-01-01', '2024-12-31'), ('A2', 'K1', 1, "
                             "1.5, null, null), ('A2', 'K3', 3, 1, null, '2024-06-13'), ('A4', 'K1', 1, 1, null, "
                             "null)"));
    }
    // Movement 901 given `n` rows of one A2 each, opened.
    TGESMOV* origine_di_righe(int n)
    {
        // The caller must have made movement 901 first, as the rows are added straight to it. One
        // row per piece, and not one row of n, gives the generation several rows to go through.
        for (int r = 1; r <= n; ++r)
            ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, "
                                 "quantita_entrate) values (901, :r, 'A2', 'M1', 1, 1)"),
                  {r});
        TGESMOV* f = apri();
        leggi(f, 901);
        return f;
    }
    // Movement 902 moving on to M2 with SCA, its row 10 of two A1 of lot L1,
    // the row's columns set as given; opened.
    TGESMOV* origine_a_lotti(const QString& colonne_riga = QString())
    {
        movimento(902, QStringLiteral("tmo_codice_collegato, tma_codice_collegato"),
                  {QStringLiteral("SCA"), QStringLiteral("M2")});
        ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, quantita_entrate) "
                             "values (902, 10, 'A1', 'M1', 2, 2)"));
        // The argument is the set part of an update, written as SQL, and is skipped when empty. It
        // runs before the screen reads the movement, so the screen already sees the changed row.
        if (!colonne_riga.isEmpty())
            ditta(QStringLiteral("update mmr set ") + colonne_riga + QStringLiteral(" where progressivo = 902"));
        // The lot movement is tied to the row by its kind of origin, the movement number and the
        // row number. Its 2 pieces are those of the row.
        ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                             "documento_origine, doc_progressivo_origine, doc_riga_origine) values (3001, 'A1', 'L1', "
                             "'M1', 'incrementa', 2, 'movimenti magazzino', 902, 10)"));
        TGESMOV* f = apri();
        leggi(f, 902);
        return f;
    }
    QString movimento_di(int origine, const char* causale)
    {
        const QStringList r = righe(QStringLiteral("select progressivo from mmt where documento_origine = 'movimenti "
                                                   "magazzino' and doc_progressivo_origine = :p and tmo_codice = :c"),
                                    {origine, QLatin1String(causale)});
        // Without such a movement the result is empty, which toInt turns into 0; the tests can
        // thus ask for a number other than 0 before going on.
        return r.value(0);
    }
};

TEST_F(DbMovimentoGenerato, AStoredNewDocumentMakesItsLinkedMovementFirstThenItsComponents)
{
    TGESMOV* f = documento("CAR");
    riga_digitata(f, QStringLiteral("A2"), QStringLiteral("2"), QStringLiteral("5"));
    riga_digitata(f, QStringLiteral("A4"), QStringLiteral("3"));
    const int p = progressivo(f);
    // The two messages are queued in the order of the work: the linked movement is made before
    // that of the components.
    driver->answer_message(vcl::mrOk, QStringLiteral("creazione movimento collegato"));
    driver->answer_message(vcl::mrOk, QStringLiteral("creazione movimento collegato distinta base"));
    fuoco(f->v_griglia_righe);
    // This Ctrl+Enter is sent from the grid with no row being edited, so it closes the document
    // and sets off the generation.
    tasto(f->v_griglia_righe, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();

    const int collegato = movimento_di(p, "SCA").toInt();
    ASSERT_NE(collegato, 0);
    EXPECT_EQ(righe_mmr(collegato),
              QStringList({"1|A2|M2|2.000000|0.000000|2.000000|5.000000|10.000000|10.000000",
                           "2|A4|M2|3.000000|0.000000|3.000000|0.000000|0.000000|0.000000"}));
    const int distinta = movimento_di(p, "IGN").toInt();
    ASSERT_GT(distinta, collegato) << "the linked movement comes first";
    // A2 x 2 gives K1 1.5 x 2 = 3 and K2 0.333 x 2 = 0.666, rounded to 0.67; K3 is no longer
    // valid. A4 x 3 gives K1 1 x 3 = 3. K1 stands on two rows because the components are not added
    // up across the origin rows.
    EXPECT_EQ(righe(QStringLiteral("select riga, art_codice, tma_codice, quantita from mmr where progressivo = :p "
                                   "order by riga"),
                    {distinta}),
              QStringList({"1|K1|M3|3.000000", "2|K2|M3|0.670000", "3|K1|M3|3.000000"}));
    // The origin keeps the number of its component movement, so that field at zero means that none
    // was made.
    EXPECT_EQ(colonna(p, QStringLiteral("progressivo_collegato_dsb")), QString::number(distinta));
    EXPECT_EQ(int(f->v_progressivo->Value()), p) << "the screen stays on the origin";
    EXPECT_EQ(esistenza("A2", "M2"), QStringLiteral("-2.000000"));
}

TEST_F(DbMovimentoGenerato, ALinkedCausalWithoutItsDepositMakesNoneAndTheLotsFollowTheLinkedCausal)
{
    // Switches off the component movement, which CAR would otherwise make as well, so that this
    // test deals with the linked movement alone.
    ditta(QStringLiteral("update tmo set tmo_codice_dsb = '' where codice = 'CAR'"));
    movimento(901, QStringLiteral("tmo_codice_collegato"), {QStringLiteral("SCA")});
    riga(901, 10, QString(), false);
    TGESMOV* f = apri();
    leggi(f, 901);
    // The header names the causal but no deposit for it. No message is queued either: the
    // generation must end without a word.
    f->crea_movimento_collegato();
    EXPECT_EQ(movimento_di(901, "SCA"), QString());

    TGESMOV* g = origine_a_lotti();
    driver->answer_message(vcl::mrOk, QStringLiteral("creazione movimento collegato"));
    g->crea_movimento_collegato();
    const int collegato = movimento_di(902, "SCA").toInt();
    ASSERT_NE(collegato, 0);
    // The lot is copied with its row number, but on the linked movement's terms: deposit M2 in
    // place of M1, and a decrease where the origin had an increase.
    EXPECT_EQ(righe(QStringLiteral("select doc_riga_origine, lotto, tma_codice, quantita, esistenza from ltm where "
                                   "doc_progressivo_origine = :p"),
                    {collegato}),
              QStringList{QStringLiteral("10|L1|M2|2.000000|decrementa")});
}

TEST_F(DbMovimentoGenerato, ALinkedRowTakesItsOriginRowsJobAndItsLotsTheLinkedCausalsDescription)
{
    ditta(QStringLiteral("update tmo set tmo_codice_dsb = '' where codice = 'CAR'"));
    ditta(QStringLiteral("update tmo set commesse = 'si' where codice = 'SCA'"));
    // Amount 20 and expenses 3 are given in euro as well, and the linked row's job cost must be
    // their sum, 23. It is a cost because SCA takes from the stock.
    TGESMOV* f = origine_a_lotti(QStringLiteral("importo = 20, importo_euro = 20, importo_spese_euro = 3, "
                                                "cms_codice = 'J1', tipologia = 'S1'"));
    driver->answer_message(vcl::mrOk, QStringLiteral("creazione movimento collegato"));
    f->crea_movimento_collegato();
    const int collegato = movimento_di(902, "SCA").toInt();
    ASSERT_NE(collegato, 0);
    EXPECT_EQ(righe(QStringLiteral("select doc_riga_origine, cms_codice, tipologia, costo_ricavo, importo, quantita, "
                                   "art_codice from cmm where documento_origine = 'movimenti magazzino' and "
                                   "doc_progressivo_origine = :p"),
                    {collegato}),
              QStringList{QStringLiteral("10|J1|S1|costo|23.000000|2.000000|A1")});
    // The job belongs to the row. The linked header stays without one, even though its only row
    // carries J1.
    EXPECT_EQ(colonna(collegato, QStringLiteral("cms_codice")), QString()) << "the linked header gets no job";
    EXPECT_EQ(
        righe(QStringLiteral("select lotto, descrizione from ltm where doc_progressivo_origine = :p"), {collegato}),
        QStringList{QStringLiteral("L1|scarico")});
}

TEST_F(DbMovimentoGenerato, ADocumentWithoutRowsGeneratesNothing)
{
    movimento(901, QStringLiteral("tmo_codice_collegato, tma_codice_collegato"),
              {QStringLiteral("SCA"), QStringLiteral("M2")});
    TGESMOV* f = apri();
    leggi(f, 901);
    // The header has a linked causal with its deposit, and CAR adds a component causal, so both
    // movements would be due. Without rows neither is made, not even as an empty header, and no
    // message appears.
    f->crea_movimento_collegato();
    EXPECT_EQ(righe(QStringLiteral("select progressivo from mmt where progressivo <> 901")), QStringList());
    EXPECT_TRUE(driver->messages().isEmpty());
}

TEST_F(DbMovimentoGenerato, ARefusedRowLeavesNothingOfItsMovementAndTheOriginStored)
{
    // The trigger refuses row 3 of whatever movement is not the origin. Rows 1 and 2 have then
    // already been written, so the test can see whether they and their header are taken back.
    admin().exec(QStringLiteral("create trigger ") + names().ditta +
                 QStringLiteral(".prova_rifiuta before insert on ") + names().ditta +
                 QStringLiteral(".mmr for each row begin if new.riga = 3 and new.progressivo <> 901 then signal "
                                "sqlstate '45000' set message_text = 'riga rifiutata'; end if; end"));
    // Dropped when the test ends in whatever way, so that the refusal does not reach later tests
    // on the same database.
    const auto togli = qScopeGuard([this] {
        admin().exec(QStringLiteral("drop trigger if exists ") + names().ditta + QStringLiteral(".prova_rifiuta"));
    });
    movimento(901, QStringLiteral("tmo_codice_collegato, tma_codice_collegato"),
              {QStringLiteral("SCA"), QStringLiteral("M2")});
    TGESMOV* f = origine_di_righe(3);
    driver->answer_message(vcl::mrOk, QStringLiteral("creazione movimento collegato"));
    driver->answer_message(vcl::mrOk, QStringLiteral("riga rifiutata"));
    f->crea_movimento_collegato();
    EXPECT_EQ(movimento_di(901, "SCA"), QString());
    // No movement other than the origin has rows: the failure of the linked movement also keeps
    // the component movement from being made.
    EXPECT_TRUE(righe(QStringLiteral("select riga from mmr where progressivo <> 901")).isEmpty());
    // The first two rows would have brought a stock record into M2. There is none at all, so their
    // effect on the stock was undone with them.
    EXPECT_EQ(esistenza("A2", "M2"), QStringLiteral("<nessuna>"));
    EXPECT_EQ(righe_mmr(901).size(), 3) << "the origin stays";
    EXPECT_EQ(colonna(901, QStringLiteral("progressivo_collegato_dsb")), QStringLiteral("0"));

    // The components the same way: the third component row refused.
    ditta(QStringLiteral("update mmt set tmo_codice_collegato = '', tma_codice_collegato = '' where progressivo = "
                         "901"));
    // The header was changed directly in the database, so the screen has to read it again;
    // otherwise it would still try the linked movement before the components.
    f->tabella->Refresh();
    // Three rows of A2 give K1 and K2 three times over, so the third component row comes from the
    // second origin row. Its refusal must also take back what the first origin row had already
    // produced.
    driver->answer_message(vcl::mrOk, QStringLiteral("creazione movimento collegato distinta base"));
    driver->answer_message(vcl::mrOk, QStringLiteral("riga rifiutata"));
    f->crea_movimento_collegato();
    EXPECT_EQ(movimento_di(901, "IGN"), QString());
    EXPECT_TRUE(righe(QStringLiteral("select riga from mmr where progressivo <> 901")).isEmpty());
    EXPECT_EQ(colonna(901, QStringLiteral("progressivo_collegato_dsb")), QStringLiteral("0"));
}

TEST_F(DbMovimentoGenerato, WithSeveralLocationsEveryGeneratedRowGetsItsLocation)
{
    ditta(QStringLiteral("insert into tub (codice, descrizione, ubicazione_unica) values ('U1', 'scaffale', 'si')"));
    // Without a where clause on purpose: the components K1 and K2 need a location as much as A2
    // does.
    ditta(QStringLiteral("update art set tub_codice = 'U1'"));
    ditta(QStringLiteral("update tmo set tipo_movimento = 'normale'"));
    imposta(QStringLiteral("dit04"), {QStringLiteral("ubicazione_multipla")}, {QStringLiteral("si")});
    // The date decides which components are valid: on 14 June K2 still is, while K3 ended on the
    // 13th. Two origin rows therefore give four component rows.
    movimento(901, QStringLiteral("tmo_codice_collegato, tma_codice_collegato, data_registrazione"),
              {QStringLiteral("SCA"), QStringLiteral("M2"), QDate(2024, 6, 14)});
    TGESMOV* f = origine_di_righe(2);
    driver->answer_message(vcl::mrOk, QStringLiteral("creazione movimento collegato"));
    driver->answer_message(vcl::mrOk, QStringLiteral("creazione movimento collegato distinta base"));
    f->crea_movimento_collegato();
    const int collegato = movimento_di(901, "SCA").toInt();
    const int distinta = movimento_di(901, "IGN").toInt();
    const QString ubicazioni = QStringLiteral("select doc_riga_origine, art_codice, tipo_movimento from ubm where "
                                              "doc_progressivo_origine = :p order by doc_riga_origine");
    EXPECT_EQ(righe(ubicazioni, {collegato}), QStringList({"1|A2|scarico", "2|A2|scarico"}));
    EXPECT_EQ(righe(ubicazioni, {distinta}).size(), 0) << "a causal that ignores stock moves no location";
    // The two generated movements are removed and the origin's component number set back to zero,
    // so the same call can generate again. This time IGN takes from the stock, and that is the one
    // change that brings the component locations.
    ditta(QStringLiteral("delete from mmt where progressivo in (:a, :b)"), {collegato, distinta});
    ditta(QStringLiteral("update tmo set esistenza = 'decrementa' where codice = 'IGN'"));
    ditta(QStringLiteral("update mmt set progressivo_collegato_dsb = 0"));
    driver->answer_message(vcl::mrOk, QStringLiteral("creazione movimento collegato"));
    driver->answer_message(vcl::mrOk, QStringLiteral("creazione movimento collegato distinta base"));
    f->crea_movimento_collegato();
    // The four rows alternate K1 and K2, one pair for each origin row. A posting made just once
    // per origin row would show K2 twice and miss both K1.
    EXPECT_EQ(righe(ubicazioni, {movimento_di(901, "IGN").toInt()}),
              QStringList({"1|K1|scarico", "2|K2|scarico", "3|K1|scarico", "4|K2|scarico"}))
        << "every component row, not only an origin row's last";
}

} // namespace
