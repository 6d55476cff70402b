// The price-list update of a purchase row on the company database: the
// supplier or purchase list row it writes, the sales lists it reprices from
// the new cost, the dialog that chooses when the caller does not, and the
// standard cost.
#include "ZZLIBRERIE_listini.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "ModalResult.h"
#include "QVCRELISF.h"
#include "TRzBitBtn.h"
#include "raizeedit_vx.h"
#include "riga_di_prova.h"

namespace {

// Article A (VAT 22 % both ways, subgroup S1 marking up by R40, group G1),
// supplier F1 whose purchase list is ACQ (euro, VAT excluded).
class DbListiniDocumento : public prova_stock::DbRigaDocumento {
protected:
    // The base fixture is set up first because the inserts that follow go through its ditta(). The
    // codes chain together: article A names VAT 22, subgroup S1 and group G1, S1 names markup R40,
    // and supplier F1 names list ACQ. Changing a code here moves the expected prices of several
    // tests.
    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        // The test of the list priced by hand handles this form under the name PROGRAMMALANCIATO
        // and reads from it the key it was opened with.
        registra_classe<prova_stock::TPROGRAMMALANCIATO>(QStringLiteral("TGESLSV"));
        ditta(
            QStringLiteral("insert into tva (codice, cambio, decimali_prezzo) values ('EUR', 1, 2), ('USD', 1.1, 2)"));
        ditta(QStringLiteral("insert into tiv (codice, percentuale) values ('22', 22)"));
        ditta(
            QStringLiteral("insert into art (codice, tiv_codice_vendite, tiv_codice_acquisti, ts3_codice, tgm_codice) "
                           "values ('A', '22', '22', 'S1', 'G1')"));
        ditta(QStringLiteral("insert into frn (codice, tla_codice) values ('F1', 'ACQ')"));
        // ACQ and AIV share the currency and differ in the VAT flag, so a test that switches from
        // one to the other sees the effect of VAT alone.
        ditta(
            QStringLiteral("insert into tla (codice, descrizione, tva_codice, iva_inclusa) values ('ACQ', 'acquisti', "
                           "'EUR', 'no'), ('AIV', 'acquisti ivati', 'EUR', 'si')"));
        ditta(QStringLiteral("insert into ts3 (codice, trl_codice) values ('S1', 'R40')"));
        // G1 has an empty markup code, so a sales list without a table of its own can find R40
        // through the subgroup alone.
        ditta(QStringLiteral("insert into tgm (codice, trl_codice) values ('G1', '')"));
        // percentuale_totale is what remains after the discount, not the discount itself: S10
        // takes 10 off and leaves 90, S5 leaves 95. The two must stay consistent.
        ditta(QStringLiteral("insert into tsm (codice, percentuale_01, percentuale_totale) values ('S10', 10, 90), "
                             "('S5', 5, 95)"));
        // 40 % on the cost; up to 10 unrounded, up to 20 by half units.
        ditta(
            QStringLiteral("insert into trl (codice, ricarico, limite_01, valore_01, limite_02, valore_02, limite_03, "
                           "limite_04, limite_05) values ('R40', 40, 10, 0, 20, 0.5, 30, 40, 50), ('R5', 41.5, 1, "
                           "0.5, 2, 0.5, 3, 4, 5)"));
    }

    // Builds a request dated 1 March 2024 with cost and price equal and the sales update off. A
    // test that must tell cost from price, or that expects sales rows, has to change those fields
    // itself. In 2024 the day before this date is 29 February, which is where the expected end of
    // a replaced period comes from.
    static dati_listini_documento riga(const char* aggiorna, double prezzo, const char* tsm_codice = "")
    {
        dati_listini_documento d;
        d.frn_codice = QStringLiteral("F1");
        d.art_codice = QStringLiteral("A");
        d.tsm_codice = QString::fromLatin1(tsm_codice);
        d.usa_prezzo_lordo_listini_vendita = QStringLiteral("si");
        d.aggiorna_listini_vendita = QStringLiteral("no");
        d.aggiorna_listini_acquisti = QString::fromLatin1(aggiorna);
        d.tla_codice = QStringLiteral("ACQ");
        d.data_listino = QDate(2024, 3, 1);
        d.costo = prezzo;
        d.prezzo = prezzo;
        return d;
    }
    // The periods of a table: start, end, price, discount, one per row.
    QStringList periodi(const QString& tabella, const QString& condizione = QStringLiteral("1"))
    {
        // Ordering by start date makes the result comparable as a plain list. An empty discount
        // code still leaves its separator, so such a row ends in a bar, as in
        // "2024-03-01|2999-12-31|12.000000|".
        return righe(QStringLiteral("select data_inizio, data_fine, prezzo, tsm_codice from ") + tabella +
                     QStringLiteral(" where ") + condizione + QStringLiteral(" order by data_inizio"));
    }
    // The defaults describe a list that takes part in the automatic update: not obsolete and
    // updated automatically. An empty trl means the list has no markup table of its own.
    void listino_vendita(const char* codice, const char* valuta, const char* iva, const char* trl,
                         const char* obsoleto = "no", const char* automatico = "si")
    {
        ditta(QStringLiteral("insert into tlv (codice, tva_codice, iva_inclusa, trl_codice, obsoleto, "
                             "aggiornamento_automatico) values (:c, :v, :i, :t, :o, :a)"),
              {QLatin1String(codice), QLatin1String(valuta), QLatin1String(iva), QLatin1String(trl),
               QLatin1String(obsoleto), QLatin1String(automatico)});
    }
    // The dialog of the "nessuno" choice, driven by `azione` once shown.
    void con_dialogo(const std::function<void(TCRELISF*)>& azione)
    {
        driver->let_run(QStringLiteral("CRELISF"));
        // This has to be called before the update. The update blocks while the modal dialog is
        // open, and the zero timer fires from the event loop running by then. The lambda holds its
        // own copy of azione, so the caller's temporary may be gone when it runs.
        QTimer::singleShot(0, [this, azione] {
            // The cast gives null both when no modal window is up and when the one that is up has
            // another class. Either way the test is marked failed and azione is not called with a
            // null pointer.
            auto* d = qobject_cast<TCRELISF*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "the dialog is not shown";
                return;
            }
            // Keyboard input such as Esc needs an active window. The wait is an EXPECT and not an
            // ASSERT so that azione still runs after a failure, since azione is what closes the
            // dialog and lets the update return.
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            // Taken before azione, while the dialog is still open, so that a test can compare
            // code, description and read-only state after the update has returned.
            dialogo_mostrato = d->v_tla_codice->Text() + u'/' + d->v_tla_descrizione->Text() + u'/' +
                (d->v_tla_codice->ReadOnly() ? QStringLiteral("sola lettura") : QStringLiteral("modificabile"));
            azione(d);
        });
    }
    // Stays empty if the dialog did not appear, so comparing it with the expected text also proves
    // that the dialog was shown.
    QString dialogo_mostrato;
};

// ---------------------------------------------------------------------------
// The supplier list and the purchase list

struct caso_listino_acquisto {
    // Becomes the suffix of the test name, so it must be unique in the table and made of letters
    // and digits.
    const char* nome;
    // The choice given to the update. It also selects the table the test fills and reads: "listino
    // fornitori" means fls, any other value here means lsa.
    const char* aggiorna;
    // The row there before, starting on this day at this price; "" none.
    const char* inizio_esistente;
    // Not used when inizio_esistente is empty, because no row is inserted then.
    double prezzo_esistente;
    // 0: no question; else the answer to the overwrite question.
    int risposta;
    // The expected return value. It also decides whether a key and a sales row are expected, so
    // false means that the purchase side was left as it was.
    bool risultato;
    // The rows expected in the article's own list after the call, in order of start date.
    std::vector<const char*> periodi;
};

// The request is always price 10 with discount S10 on 1 March 2024. A valid row with the same
// price and discount is kept and the call returns false. An earlier row at 9 is closed on 29
// February and followed by a new one. A row starting on the very day raises the overwrite
// question: No keeps 9, Yes puts 10 in the same row without adding a second.
const caso_listino_acquisto casi_listino_acquisto[] = {
    {"FornitoreStessoPrezzo", "listino fornitori", "2024-01-01", 10, 0, false, {"2024-01-01|2999-12-31|10.000000|S10"}},
    {"FornitoreRigaPrecedente",
     "listino fornitori",
     "2024-01-01",
     9,
     0,
     true,
     {"2024-01-01|2024-02-29|9.000000|S10", "2024-03-01|2999-12-31|10.000000|S10"}},
    {"FornitoreNuovo", "listino fornitori", "", 0, 0, true, {"2024-03-01|2999-12-31|10.000000|S10"}},
    {"FornitoreStessoGiornoNo",
     "listino fornitori",
     "2024-03-01",
     9,
     vcl::mrNo,
     false,
     {"2024-03-01|2999-12-31|9.000000|S10"}},
    {"FornitoreStessoGiornoSi",
     "listino fornitori",
     "2024-03-01",
     9,
     vcl::mrYes,
     true,
     {"2024-03-01|2999-12-31|10.000000|S10"}},
    {"AcquistiStessoPrezzo", "listino acquisti", "2024-01-01", 10, 0, false, {"2024-01-01|2999-12-31|10.000000|S10"}},
    {"AcquistiRigaPrecedente",
     "listino acquisti",
     "2024-01-01",
     9,
     0,
     true,
     {"2024-01-01|2024-02-29|9.000000|S10", "2024-03-01|2999-12-31|10.000000|S10"}},
    {"AcquistiStessoGiornoNo",
     "listino acquisti",
     "2024-03-01",
     9,
     vcl::mrNo,
     false,
     {"2024-03-01|2999-12-31|9.000000|S10"}},
    {"AcquistiStessoGiornoSi",
     "listino acquisti",
     "2024-03-01",
     9,
     vcl::mrYes,
     true,
     {"2024-03-01|2999-12-31|10.000000|S10"}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const caso_listino_acquisto& c, std::ostream* os) { *os << c.nome; }

// Adds the parameter to the shared fixture for these cases alone, leaving the TEST_F tests on the
// plain DbListiniDocumento.
class DbListinoAcquistoDocumento : public DbListiniDocumento,
                                   public ::testing::WithParamInterface<caso_listino_acquisto> {};

TEST_P(DbListinoAcquistoDocumento, TheRowValidAtTheDateIsKeptReplacedOrFollowed)
{
    const caso_listino_acquisto& c = GetParam();
    const bool fornitore = QLatin1String(c.aggiorna) == QLatin1String("listino fornitori");
    const QString tabella = fornitore ? QStringLiteral("fls") : QStringLiteral("lsa");
    // Tests the first character, so an empty string means that the list starts without a row.
    if (*c.inizio_esistente) {
        // The supplier row is inserted without ts3_codice, and the filter further down looks for
        // an empty one, so the test relies on that column defaulting to an empty string.
        if (fornitore)
            ditta(
                QStringLiteral("insert into fls (progressivo, frn_codice, art_codice, data_inizio, data_fine, prezzo, "
                               "tsm_codice) values (1, 'F1', 'A', :i, '2999-12-31', :p, 'S10')"),
                {QLatin1String(c.inizio_esistente), c.prezzo_esistente});
        else
            ditta(QStringLiteral("insert into lsa (art_codice, tla_codice, data_inizio, data_fine, prezzo, tsm_codice) "
                                 "values ('A', 'ACQ', :i, '2999-12-31', :p, 'S10')"),
                  {QLatin1String(c.inizio_esistente), c.prezzo_esistente});
    }
    // Another supplier's row, and the supplier's row for a category, are
    // other lists.
    ditta(QStringLiteral("insert into fls (progressivo, frn_codice, art_codice, ts3_codice, data_inizio, data_fine, "
                         "prezzo) values (90, 'F2', 'A', '', '2024-03-01', '2999-12-31', 1), (91, 'F1', 'A', 'S1', "
                         "'2024-03-01', '2999-12-31', 2)"));
    // With sales updates asked: a row left as it was reprices nothing.
    listino_vendita("V1", "EUR", "no", "R40");
    // The answer is queued before the call because the question is asked from inside it. The
    // double space after [ACQ] belongs to the expected text. Cases with 0 queue nothing.
    if (c.risposta)
        driver->answer_message(c.risposta,
                               fornitore ? QStringLiteral("il listino fornitore [F1] dell'articolo [A] "
                                                          "esiste già in data odierna\r\nlo si vuole "
                                                          "sovrascrivere?")
                                         : QStringLiteral("il listino acquisti [ACQ]  dell'articolo [A] "
                                                          "esiste già in data odierna\r\nlo si vuole "
                                                          "sovrascrivere?"));
    dati_listini_documento d = riga(c.aggiorna, 10, "S10");
    d.aggiorna_listini_vendita = QStringLiteral("si");
    EXPECT_EQ(aggiorna_listini_documento(d), c.risultato);

    // Leaves out rows 90 and 91, which belong to supplier F2 and to category S1, so the comparison
    // sees only the list being updated.
    const QString propria = fornitore ? QStringLiteral("frn_codice = 'F1' and ts3_codice = ''")
                                      : QStringLiteral("tla_codice = 'ACQ'");
    QStringList attesi;
    for (const char* p : c.periodi)
        attesi << QString::fromLatin1(p);
    EXPECT_EQ(periodi(tabella, propria), attesi);
    // The type is filled in even when the row is kept and the call returns false, so it tells
    // which table was considered, not that something was written.
    EXPECT_EQ(d.tipo_aggiornamento, fornitore ? QStringLiteral("fls") : QStringLiteral("lsa"));
    // The key parts follow a different order in the two tables: supplier, article, date for fls,
    // but article, list, date for lsa. When nothing is written the key stays an invalid QVariant.
    const QVariant chiave = c.risultato
        ? QVariant(fornitore ? QVariantList{QStringLiteral("F1"), QStringLiteral("A"), QDate(2024, 3, 1)}
                             : QVariantList{QStringLiteral("A"), QStringLiteral("ACQ"), QDate(2024, 3, 1)})
        : QVariant();
    EXPECT_EQ(d.codice_archivio, chiave);
    EXPECT_EQ(righe(QStringLiteral("select count(*) from lsv")).value(0), c.risultato ? "1" : "0")
        << "the sales lists follow only a row written";
    // Both rows start on the very date of the request, so a search that ignored the supplier or
    // the category would hit one of them and change its price or end date.
    EXPECT_EQ(periodi(QStringLiteral("fls"), QStringLiteral("progressivo >= 90")),
              QStringList({"2024-03-01|2999-12-31|1.000000|", "2024-03-01|2999-12-31|2.000000|"}));
}

INSTANTIATE_TEST_SUITE_P(DbCasi, DbListinoAcquistoDocumento, ::testing::ValuesIn(casi_listino_acquisto),
                         [](const ::testing::TestParamInfo<caso_listino_acquisto>& i) {
                             // GoogleTest would otherwise number the cases; this puts the name
                             // from the table in the report.
                             return std::string(i.param.nome);
                         });

TEST_F(DbListiniDocumento, ANewSupplierRowTakesTheNextNumberOfItsCounter)
{
    dati_listini_documento prima = riga("listino fornitori", 10);
    ASSERT_TRUE(aggiorna_listini_documento(prima));
    // Both the price and the date differ from the first call. With the same price the valid row
    // would be kept and no second number would be taken.
    dati_listini_documento dopo = riga("listino fornitori", 11);
    dopo.data_listino = QDate(2024, 4, 1);
    ASSERT_TRUE(aggiorna_listini_documento(dopo));
    const QStringList numeri = righe(QStringLiteral("select progressivo from fls order by data_inizio"));
    // The size is asserted before indexing, so a wrong row count ends the test instead of reading
    // past the list. The first number is not fixed, only required to be non-zero and followed by
    // its successor.
    ASSERT_EQ(numeri.size(), 2);
    EXPECT_NE(numeri[0], "0");
    EXPECT_EQ(numeri[1].toInt(), numeri[0].toInt() + 1);
}

TEST_F(DbListiniDocumento, AnUnknownChoiceUpdatesNothing)
{
    dati_listini_documento d = riga("altro", 10);
    // A marker value set beforehand shows that the field is not touched, which a check for an
    // empty string could not tell from being cleared.
    d.tipo_aggiornamento = QStringLiteral("invariato");
    EXPECT_FALSE(aggiorna_listini_documento(d));
    EXPECT_EQ(d.tipo_aggiornamento, QStringLiteral("invariato"));
    EXPECT_TRUE(periodi(QStringLiteral("fls")).isEmpty());
    EXPECT_TRUE(periodi(QStringLiteral("lsa")).isEmpty());
}

// ---------------------------------------------------------------------------
// The sales lists

TEST_F(DbListiniDocumento, TheSalesListsStartFromTheNetCostAndAreRoundedByTheirBands)
{
    listino_vendita("V1", "EUR", "no", "R40");
    // No markup table of its own: the subgroup's; VAT added after the band.
    listino_vendita("V2", "EUR", "si", "");
    // Above its last limit: only the currency's decimals.
    listino_vendita("V3", "EUR", "no", "R5");
    // VO, VU and VM each differ from V1 in one property: obsolete, in USD, or not updated
    // automatically. A row appearing for one of them points to the condition that let it through.
    listino_vendita("VO", "EUR", "no", "R40", "si");
    listino_vendita("VU", "USD", "no", "R40");
    listino_vendita("VM", "EUR", "no", "R40", "no", "no");
    // The old V1 row shows the period being closed and followed; the old VO row shows that an
    // excluded list keeps its open period.
    ditta(QStringLiteral("insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo) values ('A', 'V1', "
                         "'2024-01-01', '2999-12-31', 7), ('A', 'VO', '2024-01-01', '2999-12-31', 7)"));
    // V1 drives VL, which follows it.
    listino_vendita("VL", "EUR", "no", "", "no", "no");
    // VL is not updated automatically, so a price for it can only come through this link. With an
    // empty markup code on the link it takes V1's price as it is.
    ditta(QStringLiteral("insert into tlvcol (tlv_codice, tlv_codice_collegato, trl_codice) values ('V1', 'VL', '')"));

    dati_listini_documento d = riga("listino fornitori", 10);
    // The list takes the price, the sales lists start from the cost.
    d.prezzo = 10.5;
    // S10 is the discount of the row and is stored with the supplier price. S5 belongs to the
    // article and counts only in the cost for the sales lists, so it must not show up in fls.
    d.tsm_codice = QStringLiteral("S10");
    d.tsm_codice_art = QStringLiteral("S5");
    // With "no" both discounts come off the cost one after the other, not added together: 10 x
    // 0.90 = 9.00, then 9.00 x 0.95 = 8.55. Adding them would take 15 % off and give 8.50.
    d.usa_prezzo_lordo_listini_vendita = QStringLiteral("no");
    d.aggiorna_listini_vendita = QStringLiteral("si");
    ASSERT_TRUE(aggiorna_listini_documento(d));

    EXPECT_EQ(periodi(QStringLiteral("fls")), QStringList({"2024-03-01|2999-12-31|10.500000|S10"}));
    // 10 less 10 % and 5 % is 8.55; 40 % more is 11.97, by half units 12.00.
    EXPECT_EQ(periodi(QStringLiteral("lsv"), QStringLiteral("tlv_codice = 'V1'")),
              QStringList({"2024-01-01|2024-02-29|7.000000|", "2024-03-01|2999-12-31|12.000000|"}));
    // V2 takes R40 from subgroup S1: 8.55 becomes 11.97, the band makes it 12.00, and 12.00 x 1.22
    // = 14.64. Adding VAT to 11.97 before the band would start the rounding from 14.60 instead.
    EXPECT_EQ(periodi(QStringLiteral("lsv"), QStringLiteral("tlv_codice = 'V2'")),
              QStringList({"2024-03-01|2999-12-31|14.640000|"}));
    // 8.55 and 41.5 % make 12.09825.
    EXPECT_EQ(periodi(QStringLiteral("lsv"), QStringLiteral("tlv_codice = 'V3'")),
              QStringList({"2024-03-01|2999-12-31|12.100000|"}));
    EXPECT_EQ(periodi(QStringLiteral("lsv"), QStringLiteral("tlv_codice = 'VL'")),
              QStringList({"2024-03-01|2999-12-31|12.000000|"}));
    // One query covers the three excluded lists, so the single old VO row proves that VO was not
    // closed and that VU and VM received nothing.
    EXPECT_EQ(periodi(QStringLiteral("lsv"), QStringLiteral("tlv_codice in ('VO', 'VU', 'VM')")),
              QStringList({"2024-01-01|2999-12-31|7.000000|"}))
        << "obsolete, other-currency and manual lists are left alone";
}

TEST_F(DbListiniDocumento, AVatInclusivePurchaseListGivesItsCostWithoutVat)
{
    listino_vendita("V1", "EUR", "no", "R40");
    // Cost and price are both 12.20, VAT included. The cost has to lose its VAT before the markup:
    // 12.20 / 1.22 = 10.00, then 10.00 x 1.40 = 14.00. V1 excludes VAT, so none is added back.
    dati_listini_documento d = riga("listino acquisti", 12.2);
    d.tla_codice = QStringLiteral("AIV");
    d.aggiorna_listini_vendita = QStringLiteral("si");
    ASSERT_TRUE(aggiorna_listini_documento(d));
    // 12.20 is 10.00 before VAT; 14.00 with the markup, by half units.
    EXPECT_EQ(periodi(QStringLiteral("lsv")), QStringList({"2024-03-01|2999-12-31|14.000000|"}));
    // The purchase list keeps the price as entered, VAT included; the removal of VAT concerns the
    // sales calculation alone.
    EXPECT_EQ(periodi(QStringLiteral("lsa"), QStringLiteral("tla_codice = 'AIV'")),
              QStringList({"2024-03-01|2999-12-31|12.200000|"}));
}

TEST_F(DbListiniDocumento, AnArticleWithoutItsSubgroupUpdatesNoSalesList)
{
    listino_vendita("V1", "EUR", "no", "R40");
    // No ts3 row has the code SX. V1 names its own table R40, so it is the subgroup that stops the
    // sales update here, not the lack of a markup. The supplier row is still written, hence the
    // true result.
    ditta(QStringLiteral("update art set ts3_codice = 'SX'"));
    dati_listini_documento d = riga("listino fornitori", 10);
    d.aggiorna_listini_vendita = QStringLiteral("si");
    ASSERT_TRUE(aggiorna_listini_documento(d));
    EXPECT_TRUE(periodi(QStringLiteral("lsv")).isEmpty());
}

TEST_F(DbListiniDocumento, AListWithoutMarkupTableIsPricedByHandInItsProgram)
{
    // RX has no row in trl, so there is no markup to compute a price from. The list gets a row at
    // price 0 and its program is opened on it.
    listino_vendita("V9", "EUR", "no", "RX");
    ditta(QStringLiteral("insert into tlvcol (tlv_codice, tlv_codice_collegato, trl_codice) values ('V9', 'VL', '')"));
    listino_vendita("VL", "EUR", "no", "", "no", "no");
    // The user prices the stored row in the program.
    QVariant parametro;
    QStringList mostrata;
    // Registered before the update, which opens the form from inside. The captures by reference
    // are valid because the handler runs during the call, while these locals still exist.
    driver->handle_form(QStringLiteral("PROGRAMMALANCIATO"), [&](QWidget* w) {
        parametro = dynamic_cast<prova_stock::TPROGRAMMALANCIATO*>(w)->codice;
        // Read before the price is changed, so it records the row as it stood when the program
        // opened and shows that it had already been stored.
        mostrata = periodi(QStringLiteral("lsv"), QStringLiteral("tlv_codice = 'V9'"));
        ditta(QStringLiteral("update lsv set prezzo = 15 where tlv_codice = 'V9'"));
        return int(vcl::mrOk);
    });
    dati_listini_documento d = riga("listino fornitori", 10);
    d.aggiorna_listini_vendita = QStringLiteral("si");
    ASSERT_TRUE(aggiorna_listini_documento(d));
    // The program is opened with the key of the sales row: article, list and start date.
    EXPECT_EQ(parametro, QVariant(QVariantList{QStringLiteral("A"), QStringLiteral("V9"), QDate(2024, 3, 1)}));
    EXPECT_EQ(mostrata, QStringList({"2024-03-01|2999-12-31|0.000000|"}));
    // The linked list follows the price given by hand.
    EXPECT_EQ(periodi(QStringLiteral("lsv"), QStringLiteral("tlv_codice = 'VL'")),
              QStringList({"2024-03-01|2999-12-31|15.000000|"}));
}

// ---------------------------------------------------------------------------
// The choice left to the user

TEST_F(DbListiniDocumento, TheDialogLeftWithEscUpdatesNothing)
{
    // Esc goes to the choice field, not to a button, and must still leave the dialog as a refusal.
    con_dialogo([](TCRELISF* f) { tasto(f->v_tipo_aggiornamento, Qt::Key_Escape); });
    dati_listini_documento d = riga("nessuno", 10);
    d.tipo_aggiornamento = QStringLiteral("invariato");
    EXPECT_FALSE(aggiorna_listini_documento(d));
    // The dialog shows the list of the request with its description and does not let the user
    // change the code.
    EXPECT_EQ(dialogo_mostrato, QStringLiteral("ACQ/acquisti/sola lettura"));
    EXPECT_EQ(d.tipo_aggiornamento, QStringLiteral("invariato"));
    EXPECT_TRUE(periodi(QStringLiteral("fls")).isEmpty());
    EXPECT_TRUE(periodi(QStringLiteral("lsa")).isEmpty());
}

TEST_F(DbListiniDocumento, TheDialogsNoneUpdatesNothing)
{
    con_dialogo([](TCRELISF* f) {
        // Index 2 is the choice that updates nothing. Unlike Esc, the dialog is confirmed here,
        // and the update must still return false and write no row.
        f->v_tipo_aggiornamento->set_ItemIndex(2);
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    });
    dati_listini_documento d = riga("nessuno", 10);
    EXPECT_FALSE(aggiorna_listini_documento(d));
    EXPECT_TRUE(periodi(QStringLiteral("fls")).isEmpty());
    EXPECT_TRUE(periodi(QStringLiteral("lsa")).isEmpty());
}

TEST_F(DbListiniDocumento, TheDialogsPurchaseListUpdatesTheListShown)
{
    con_dialogo([](TCRELISF* f) {
        // Index 1 is the purchase list. The row goes to ACQ, the code carried by the request and
        // shown read-only in the dialog.
        f->v_tipo_aggiornamento->set_ItemIndex(1);
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    });
    dati_listini_documento d = riga("nessuno", 10);
    EXPECT_TRUE(aggiorna_listini_documento(d));
    EXPECT_EQ(d.tipo_aggiornamento, QStringLiteral("lsa"));
    EXPECT_EQ(periodi(QStringLiteral("lsa"), QStringLiteral("tla_codice = 'ACQ'")),
              QStringList({"2024-03-01|2999-12-31|10.000000|"}));
    EXPECT_TRUE(periodi(QStringLiteral("fls")).isEmpty());
}

TEST_F(DbListiniDocumento, TheDialogsSupplierListUpdatesTheSupplierList)
{
    // No index is set, so this also fixes the choice the dialog opens with: confirming it at once
    // updates the supplier list.
    con_dialogo([](TCRELISF* f) { QTest::mouseClick(f->BitBtn1, Qt::LeftButton); });
    dati_listini_documento d = riga("nessuno", 10);
    EXPECT_TRUE(aggiorna_listini_documento(d));
    EXPECT_EQ(d.tipo_aggiornamento, QStringLiteral("fls"));
    EXPECT_EQ(periodi(QStringLiteral("fls")), QStringList({"2024-03-01|2999-12-31|10.000000|"}));
}

// ---------------------------------------------------------------------------
// The standard cost

TEST_F(DbListiniDocumento, TheStandardCostWithoutItsListIsReported)
{
    // No list code for the standard cost has been set up in this test, so the update must report
    // it, return false and write nothing to lsa.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("per l'aggiornamento del costo standard\r\nmanca il codice "
                                          "listino corrispondente in anagrafica ditta"));
    dati_listini_documento d = riga("costo standard", 10);
    EXPECT_FALSE(aggiorna_listini_documento(d));
    EXPECT_TRUE(periodi(QStringLiteral("lsa")).isEmpty());
}

TEST_F(DbListiniDocumento, TheStandardCostIsWrittenAndUpdatesNoSalesList)
{
    // This goes through arc and not through ditta(), since dit05 is read from a different
    // connection than the article and list tables.
    m->arc->ExecSQL(QStringLiteral("insert into dit05 (codice, tla_codice_costo_standard) values ('T1', 'STD')"));
    riapri();
    // A variable set with "set @" lives as long as its connection, so it is set after riapri() and
    // not before.
    m->arcdit->ExecSQL(QStringLiteral("set @dit_codice = 'T1'"));
    listino_vendita("V1", "EUR", "no", "R40");
    dati_listini_documento d = riga("costo standard", 10);
    // A price far from the cost shows which one is stored: the row must hold 10, the cost, and not
    // 99.
    d.prezzo = 99;
    d.aggiorna_listini_vendita = QStringLiteral("si");
    // The result is false although a row is written, so a caller cannot read it as "nothing
    // changed" here. The type "standard" is what identifies this path.
    EXPECT_FALSE(aggiorna_listini_documento(d));
    EXPECT_EQ(d.tipo_aggiornamento, QStringLiteral("standard"));
    EXPECT_EQ(periodi(QStringLiteral("lsa"), QStringLiteral("tla_codice = 'STD'")),
              QStringList({"2024-03-01|2999-12-31|10.000000|"}));

    // The row valid at a later date takes the new cost.
    dati_listini_documento dopo = riga("costo standard", 11.5);
    // The March row is still valid on 1 May and gets the new cost in place, keeping its start
    // date. The supplier and purchase lists would close it and open a new period instead.
    dopo.data_listino = QDate(2024, 5, 1);
    EXPECT_FALSE(aggiorna_listini_documento(dopo));
    EXPECT_EQ(periodi(QStringLiteral("lsa"), QStringLiteral("tla_codice = 'STD'")),
              QStringList({"2024-03-01|2999-12-31|11.500000|"}));
    // The first call asked for the sales update and V1 could have been repriced, so the empty
    // table shows that the standard cost ignores that request.
    EXPECT_TRUE(periodi(QStringLiteral("lsv")).isEmpty());
}

} // namespace
