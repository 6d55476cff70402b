// The last-prices window on two customers' documents of every sales family,
// purchases and stock loads, shown as its callers show it.
#include "QVULTPRZ.h"

#include <QDate>
#include <QHeaderView>

#include "DMARC.h"
#include "DocumentiVendita.h"
#include "EquivalenzeDiProva.h"
#include "ModalResult.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSet.h"
#include "TRzCheckBox.h"
#include "QVIMPALF.h"
#include "TRzPanel.h"
#include "raizeedit_vx.h"
#include "scelta_ditta_esercizio.h"
#include "trzdbgrid_vx.h"
#include "tschermata_lanciabile.h"

namespace {

// The stand-in of a document program a double click starts.
class TGESPROVA : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TGESPROVA(QWidget* owner = nullptr) : vcl::TForm(owner) {}
};

// One case: the window's inputs, the boxes the user changes ("-spese",
// "-euro", "+tutti", "+record"), and the rows it lists as
// "kind date price net" (with the article in front when `con_articolo`).
struct caso_ultimi_prezzi {
    const char* nome;
    // Goes into `tipo_modulo`: "vendite", "acquisti" or "articoli". It decides which document
    // kinds can be listed and how costs and rates are applied.
    const char* modo;
    const char* scelta;
    // The customer in sales cases, the supplier in purchase cases, empty in the articles cases.
    const char* cfg;
    const char* articolo;
    // A box not named here takes a fixed state: costs and euro on, the other two off.
    const char* caselle;
    QStringList righe;
    // An ISO date; when empty, the window's date field is left untouched. The members from here on
    // have defaults, so a case can stop after its rows.
    const char* dalla_data = "";
    int riga_chiamante = 0; // a row of the invoice kept in `fattura_c1`
    bool con_articolo = false;
};

// Holds one data set that the tests share as expected values. A new document for C1, F1 or article
// A1 can therefore change the lists of many cases at once.
class DbUltimiPrezzi : public prova_equivalenze::DbEquivalenze {
protected:
    using Campi = vx_test::Campi;
    // Made in SetUp and not here, because it needs the names of the company database.
    std::unique_ptr<vx_test::DocumentiVendita> doc;
    // The invoice of C1 dated 2024-03-01, which the cases with `riga_chiamante` pass as the
    // document the window was called from.
    int fattura_c1 = 0;
    int ddt_c1 = 0;

    void SetUp() override
    {
        DbEquivalenze::SetUp();
        // Three decimals round 11.11111 / 1.1 = 10.10101 to 10.101, while the mask shows up to
        // six, so a price left in its currency reads 11,11111.
        m->formati.decimali_prezzo_ven = 3;
        m->formati.decimali_prezzo_acq = 3;
        m->formati.maschera_prezzo_ven = QStringLiteral("#,##0.000###");
        m->formati.maschera_prezzo_acq = QStringLiteral("#,##0.000###");
        // Comes after the decimals are set, because it passes them on to the company's variables.
        imposta_variabili_ditta(m->arcdit, QStringLiteral("T1"), QStringLiteral("2024"), QDate(2024, 1, 1),
                                QDate(2024, 12, 31), QString(), QDate(), QDate(), m->formati.decimali_prezzo_ven,
                                m->formati.decimali_prezzo_acq, m->sessione.utente_attivo);
        // `vendite` and `acquisti` write through `doc`, so it must exist before they are called.
        doc = std::make_unique<vx_test::DocumentiVendita>(admin(), names().ditta);
        for (const char* c : {"C1", "C2"})
            doc->cliente(QLatin1String(c), {}, {{QStringLiteral("descrizione1"), QStringLiteral("cliente ") + c}});
        for (const char* f : {"F1", "F2"})
            esegui_ditta(QStringLiteral("insert into frn (codice, descrizione1) values (:c, :d)"),
                         {QLatin1String(f), QStringLiteral("fornitore ") + f});
        // The codes are picked for the filters: XA1Y contains A1, and the third holds a quote and
        // a backslash, which must survive in a query's value and in a filter.
        articoli({"A1", "B2", "a'b\\", "XA1Y"});
        esegui_ditta(QStringLiteral("insert into tmo (codice, valorizzazione) values ('CA', 'incrementa'), "
                                    "('SC', 'decrementa')"));
        vendite();
        acquisti();
        magazzino();
    }

    // Writes one document with one article row and returns what `documento` gives, which the tests
    // use as the document's number. `riga` adds fields to the row, such as a state or the tsm
    // codes.
    int vendita(const QString& tipo, const QString& cli, const QString& data, const QString& art, double prezzo,
                double quantita = 1, const Campi& riga = {}, double cambio = 1)
    {
        const Campi t{{QStringLiteral("data_documento"), data},
                      {QStringLiteral("cambio"), cambio},
                      {QStringLiteral("numero_documento"), 1}};
        // The euro amount is the amount divided by the rate: 3 pieces at 11.11111 and a rate of
        // 1.1 make 30.30303. A rate of 0 is replaced by 1 to avoid the division by zero, but it is
        // stored as 0 in the header.
        const Campi r{{QStringLiteral("art_codice"), art},
                      {QStringLiteral("quantita"), quantita},
                      {QStringLiteral("prezzo"), prezzo},
                      {QStringLiteral("importo"), prezzo * quantita},
                      {QStringLiteral("importo_euro"), prezzo * quantita / (cambio == 0 ? 1 : cambio)}};
        // The tests count on this row being number 2 of its document: a caller's row of 2 hides
        // it, and a double click passes 2 on.
        return doc->documento(tipo, cli, t, {r + riga});
    }
    void vendite()
    {
        fattura_c1 = vendita("fattura immediata", "C1", "2024-03-01", "A1", 10, 2);
        // Lies between listed dates at a price no other document has, so a credit note that
        // slipped into a list would show at once.
        vendita("nota credito", "C1", "2024-03-05", "A1", 9);
        // In dollars: 11.11111 at 1.1 is 10.10101 euro.
        vendita("fattura immediata", "C1", "2024-02-01", "A1", 11.11111, 3, {}, 1.1);
        vendita("preventivo", "C1", "2024-01-10", "A1", 12);
        // The states "annullato" and "revisionato" must keep a quote out. Of the three quotes just
        // the one at 12 is listed, and of the two orders the one at 15.
        vendita("preventivo", "C1", "2024-01-11", "A1", 13, 1, {{QStringLiteral("situazione"), "annullato"}});
        vendita("preventivo", "C1", "2024-01-12", "A1", 13, 1, {{QStringLiteral("situazione"), "revisionato"}});
        vendita("ordine", "C1", "2024-01-15", "A1", 14, 1, {{QStringLiteral("situazione"), "annullato"}});
        vendita("ordine", "C1", "2024-01-20", "A1", 15);
        // The one sale with tsm codes. It is also the third newest of C1's listed rows for A1,
        // which the Enter and double click tests rely on.
        ddt_c1 = vendita("ddt", "C1", "2024-01-25", "A1", 16, 1,
                         {{QStringLiteral("tsm_codice"), "S1"}, {QStringLiteral("tsm_codice_art"), "S2"}});
        // Dated before the working year 2024 set in SetUp, so the full list also shows that older
        // years are included.
        vendita("bolla", "C1", "2023-12-01", "A1", 17);
        vendita("corrispettivo", "C1", "2023-11-01", "A1", 18);
        // Belongs to C2, so it appears in a search for C1 only with the box for all customers.
        vendita("fattura immediata", "C2", "2024-04-01", "A1", 19);
        // A rate of 0 counts as 1.
        vendita("fattura immediata", "C2", "2024-04-02", "A1", 23, 1, {}, 0);
        // B2, the quoted code and XA1Y follow one another by a day, which gives the sorting and
        // filter tests a known order by date.
        vendita("fattura immediata", "C1", "2024-03-02", "B2", 20);
        vendita("fattura immediata", "C1", "2024-03-03", "a'b\\", 21);
        vendita("fattura immediata", "C1", "2024-03-04", "XA1Y", 22);
        // 22 more invoices of B2 for the limit of 20, one a day.
        for (int i = 0; i < 22; ++i)
            vendita("fattura immediata", "C2", QDate(2022, 1, 1).addDays(i).toString(Qt::ISODate), "B2", 100 + i);
    }

    // `sigla` is the prefix of a table pair: "fa" writes to fat and far, "oa" to oat and oar, "da"
    // to dat and dar. `cambio` must not be 0 here, since the euro amount is divided by it.
    void acquisto(const QString& sigla, const QString& tipo, const QString& frn, const QString& data,
                  const QString& art, double prezzo, double quantita, const Campi& testata = {}, double cambio = 1)
    {
        // One more than the highest number in that header table, or 1 when it is empty, so each
        // prefix counts on its own.
        const int p =
            valore_ditta(QStringLiteral("select coalesce(max(progressivo), 0) + 1 from ") + sigla + u't').toInt();
        // Header and row share `p`, which joins them. `testata` brings the fields that just some
        // documents need, such as expenses or the commercial rate.
        doc->riga(sigla + u't',
                  Campi{{QStringLiteral("progressivo"), p},
                        {QStringLiteral("tipo_documento"), tipo},
                        {QStringLiteral("frn_codice"), frn},
                        {QStringLiteral("data_documento"), data},
                        {QStringLiteral("data_registrazione"), data},
                        {QStringLiteral("cambio"), cambio}} +
                      testata);
        doc->riga(sigla + u'r',
                  {{QStringLiteral("progressivo"), p},
                   {QStringLiteral("riga"), 1},
                   {QStringLiteral("art_codice"), art},
                   {QStringLiteral("quantita"), quantita},
                   {QStringLiteral("prezzo"), prezzo},
                   {QStringLiteral("importo"), prezzo * quantita},
                   {QStringLiteral("importo_euro"), prezzo * quantita / cambio}});
    }

    void acquisti()
    {
        // 100 of goods on a taxable total of 210 with 10 of expenses: the
        // row's share is 10 * 100 / (210 - 10), 1.25 a piece.
        acquisto("fa", "fattura", "F1", "2024-05-01", "A1", 25, 4,
                 {{QStringLiteral("importo_spese_01"), 10}, {QStringLiteral("importo_totale_imponibile"), 210}});
        // A supplier's credit note, later than the invoice; the expected purchase lists leave it
        // out.
        acquisto("fa", "nota credito", "F1", "2024-05-02", "A1", 24, 1);
        acquisto("oa", "ordine", "F1", "2024-04-01", "A1", 26, 1);
        acquisto("da", "ddt", "F2", "2024-04-10", "A1", 27, 1);
        // 32 at a rate of 2 and a commercial rate of 1.6.
        acquisto("da", "ddt", "F2", "2024-04-11", "A1", 32, 1, {{QStringLiteral("cambio_commerciale"), 1.6}}, 2);
    }

    void magazzino()
    {
        // Movement 1 is a load and 2 an unload, told apart by their causal codes. The lists are
        // expected to show the load alone, though the unload is newer.
        esegui_ditta(QStringLiteral("insert into mmt (progressivo, tmo_codice, data_registrazione, cfg_tipo, "
                                    "cfg_codice, cambio) values (1, 'CA', '2024-06-01', 'F', 'F1', 1), "
                                    "(2, 'SC', '2024-06-02', '', '', 1)"));
        // 60 of goods and 4 of expenses on 2 pieces: 32 a piece.
        esegui_ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, quantita, prezzo, importo, "
                                    "importo_euro, importo_spese, importo_spese_euro) values "
                                    "(1, 1, 'A1', 2, 30, 60, 60, 8, 4), (2, 1, 'A1', 1, 31, 31, 31, 0, 0)"));
    }

    // The rows the grid shows.
    static QStringList righe(TULTPRZ& f, bool con_articolo = false)
    {
        // The columns are read by position: 11 is the kind, 1 the date, 7 the price, 10 the net
        // price and 4 the article. Moving a column in the grid means changing these numbers.
        QStringList r;
        const QAbstractItemModel* g = f.v_griglia->model();
        for (int i = 0; i < g->rowCount(); ++i) {
            QStringList c{g->index(i, 11).data().toString(), g->index(i, 1).data().toString(),
                          g->index(i, 7).data().toString(), g->index(i, 10).data().toString()};
            if (con_articolo)
                c.prepend(g->index(i, 4).data().toString());
            r << c.join(u' ');
        }
        return r;
    }
    // One column of the grid.
    static QStringList colonna(TULTPRZ& f, int c)
    {
        QStringList r;
        const QAbstractItemModel* g = f.v_griglia->model();
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->index(i, c).data().toString();
        return r;
    }

    // `leggi` does nothing unless given, for the tests that check the window while it is open and
    // need no output from it.
    void apri(
        const std::function<void(TULTPRZ&)>& compila, const std::function<void(TULTPRZ&)>& azione,
        const std::function<void(TULTPRZ&)>& leggi = [](TULTPRZ&) {})
    {
        mostra_modale<TULTPRZ>(QStringLiteral("ULTPRZ"), compila, azione, leggi);
    }
    // The window of `modo` for a party and an article.
    std::function<void(TULTPRZ&)> per(const char* modo, const char* cfg, const char* articolo,
                                      bool modificabile = false)
    {
        // The captures are copies because the function runs after `per` has returned. The texts
        // are held as pointers, so they must outlive it, as literals and the case table do.
        return [=](TULTPRZ& f) {
            f.tipo_modulo = QLatin1String(modo);
            f.cfg_codice = QLatin1String(cfg);
            f.art_codice = QString::fromUtf8(articolo);
            f.modificabile = modificabile;
        };
    }

    // The user picks the document kind from the list.
    static void scegli(TULTPRZ& f, const QString& scelta)
    {
        // The choice is made with the arrow keys, one step at a time, so the window reacts as it
        // does to a user. The name is looked up first because the loop ends only when the list
        // reaches that position.
        trzcombobox_vx* lista = f.v_tipo_documento;
        lista->setFocus(Qt::OtherFocusReason);
        const int dove = int(lista->Items().indexOf(scelta));
        ASSERT_GE(dove, 0) << scelta.toStdString();
        while (lista->ItemIndex() != dove)
            tasto(lista, lista->ItemIndex() < dove ? Qt::Key_Down : Qt::Key_Up);
        // Leaves the list for the grid and lets pending events run, so that the rows read next
        // belong to the new choice.
        f.v_griglia->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    static void clic_titolo(TULTPRZ& f, int colonna)
    {
        // Clicks 5 pixels inside the title's left side, halfway down, since a press right on the
        // border could be taken as resizing the column.
        QHeaderView* titoli = f.v_griglia->horizontalHeader();
        QTest::mouseClick(titoli->viewport(), Qt::LeftButton, {},
                          QPoint(titoli->sectionViewportPosition(colonna) + 5, titoli->height() / 2));
        QApplication::processEvents();
    }
    // `riga` counts from 1, and the steps start from the current row, so the grid must be on its
    // first row when this is called.
    static void alla_riga(TULTPRZ& f, int riga)
    {
        f.v_griglia->setFocus(Qt::OtherFocusReason);
        for (int i = 1; i < riga; ++i)
            tasto(f.v_griglia, Qt::Key_Down);
    }
};

class DbUltimiPrezziCasi : public DbUltimiPrezzi, public ::testing::WithParamInterface<caso_ultimi_prezzi> {};

TEST_P(DbUltimiPrezziCasi, ListsTheRowsOfTheChoice)
{
    const caso_ultimi_prezzi& c = GetParam();
    const QString caselle = QLatin1String(c.caselle);
    QStringList mostrate;
    apri(
        [&](TULTPRZ& f) {
            // `per` returns a function, which is applied to the window straight away; the caller's
            // document is then added to what it set.
            per(c.modo, c.cfg, c.articolo)(f);
            if (c.riga_chiamante) {
                // The three values together name the row that must not be offered to itself. Row 2
                // is the invoice's article row and disappears; row 4 matches nothing, so the
                // invoice stays.
                f.tipo_documento = QStringLiteral("fattura immediata");
                f.progressivo = fattura_c1;
                f.riga = c.riga_chiamante;
            }
        },
        [&](TULTPRZ& f) {
            // Each box is set either way, so a case doesn't depend on the state the window opens
            // with.
            f.v_spese->set_Checked(!caselle.contains(QLatin1String("-spese")));
            f.v_converti_euro->set_Checked(!caselle.contains(QLatin1String("-euro")));
            f.v_tutti_cli_for->set_Checked(caselle.contains(QLatin1String("+tutti")));
            f.v_numero_record->set_Checked(caselle.contains(QLatin1String("+record")));
            if (*c.dalla_data)
                f.v_dalla_data->set_Date(QDate::fromString(QLatin1String(c.dalla_data), Qt::ISODate));
            // The kind is chosen after the boxes because it can change them: "tutti" drops the
            // costs box in the articles mode. In the other order, ticking costs could move the
            // choice to invoices, as a click on the box does.
            scegli(f, QLatin1String(c.scelta));
            mostrate = righe(f, c.con_articolo);
            f.Close();
        });
    // The lists are compared as one text with a row per line, which makes a failure easy to read.
    // An empty list gives an empty text.
    EXPECT_EQ(mostrate.join(u'\n').toStdString(), c.righe.join(u'\n').toStdString());
}

// The net price is where the modes differ. The F1 invoice has 5 of expenses on 4 pieces, so 25
// becomes 26.25 with costs. The ddt at 32 is 32 / 1.6 = 20 for purchases but 32 / 2 = 16 in the
// articles mode. The stock load adds its 4 euro of expenses on 2 pieces to 30, giving 32; its 8 in
// document currency would give 34.
const caso_ultimi_prezzi casi_ultimi_prezzi[] = {
    {"EveryFamilyOfOneCustomerNewestFirstWithoutCreditNotesOrCancelled",
     "vendite",
     "tutti",
     "C1",
     "A1",
     "",
     {"fattura immediata 01/03/2024 10,000 10,000", "fattura immediata 01/02/2024 10,101 10,101",
      "ddt 25/01/2024 16,000 16,000", "ordine 20/01/2024 15,000 15,000", "preventivo 10/01/2024 12,000 12,000",
      "bolla 01/12/2023 17,000 17,000", "corrispettivo 01/11/2023 18,000 18,000"}},
    {"DocumentCurrencyPricesWithoutEuro",
     "vendite",
     "fatture",
     "C1",
     "A1",
     "-euro",
     {"fattura immediata 01/03/2024 10,000 10,000", "fattura immediata 01/02/2024 11,11111 11,111"}},
    {"TheCallersOwnRowIsLeftOut",
     "vendite",
     "fatture",
     "C1",
     "A1",
     "",
     {"fattura immediata 01/02/2024 10,101 10,101"},
     "",
     2},
    {"AnotherRowOfTheCallersDocumentStays",
     "vendite",
     "fatture",
     "C1",
     "A1",
     "",
     {"fattura immediata 01/03/2024 10,000 10,000", "fattura immediata 01/02/2024 10,101 10,101"},
     "",
     4},
    {"TuttiListsEveryCustomerAndARateOfZeroCountsAsOne",
     "vendite",
     "fatture",
     "C1",
     "A1",
     "+tutti",
     {"fattura immediata 02/04/2024 23,000 23,000", "fattura immediata 01/04/2024 19,000 19,000",
      "fattura immediata 01/03/2024 10,000 10,000", "fattura immediata 01/02/2024 10,101 10,101"}},
    {"AStartDateRestrictsEveryFamily",
     "vendite",
     "tutti",
     "C1",
     "A1",
     "",
     {"fattura immediata 01/03/2024 10,000 10,000", "fattura immediata 01/02/2024 10,101 10,101",
      "ddt 25/01/2024 16,000 16,000", "ordine 20/01/2024 15,000 15,000"},
     "2024-01-20"},
    {"APartialCodeFiltersByContains",
     "vendite",
     "fatture",
     "C1",
     "A",
     "",
     {"XA1Y fattura immediata 04/03/2024 22,000 22,000", "A1 fattura immediata 01/03/2024 10,000 10,000",
      "A1 fattura immediata 01/02/2024 10,101 10,101"},
     "",
     0,
     true},
    {"APartialCodeWithAQuoteAndABackslash",
     "vendite",
     "fatture",
     "C1",
     "'b\\",
     "",
     {"a'b\\ fattura immediata 03/03/2024 21,000 21,000"},
     "",
     0,
     true},
    {"AQuoteAndBackslashInACodeStayInItsValue",
     "vendite",
     "fatture",
     "C1",
     "a'b\\",
     "",
     {"fattura immediata 03/03/2024 21,000 21,000"}},
    {"AnInjectedCodeListsNothing", "vendite", "tutti", "C1", "x' or 1=1 --", "", {}},
    {"AnInjectedPartyListsNothing", "vendite", "tutti", "x' or 1=1 --", "A1", "", {}},
    {"PurchaseInvoiceWithTheExpenseShare", "acquisti", "fatture", "F1", "A1", "", {"fattura 01/05/2024 25,000 26,250"}},
    {"PurchaseInvoiceWithoutExpenses",
     "acquisti",
     "fatture",
     "F1",
     "A1",
     "-spese",
     {"fattura 01/05/2024 25,000 25,000"}},
    {"PurchaseInvoiceWithTheExpenseShareInTheDocumentsCurrency",
     "acquisti",
     "fatture",
     "F1",
     "A1",
     "-euro",
     {"fattura 01/05/2024 25,000 26,250"}},
    {"PurchaseTransportDocumentsAtTheCommercialRate",
     "acquisti",
     "ddt",
     "F2",
     "A1",
     "",
     {"ddt 11/04/2024 20,000 20,000", "ddt 10/04/2024 27,000 27,000"}},
    {"ArticlesModeTakesTransportDocumentsAtTheDocumentsRate",
     "articoli",
     "ddt",
     "",
     "A1",
     "",
     {"ddt 11/04/2024 16,000 16,000", "ddt 10/04/2024 27,000 27,000"}},
    {"ArticlesModeInvoicesWithTheExpenseShare",
     "articoli",
     "fatture",
     "",
     "A1",
     "",
     {"fattura 01/05/2024 25,000 26,250"}},
    // Only invoices and stock loads spread expenses: "tutti" drops the box.
    {"ArticlesModeListsEverySupplierAndTheStockLoads",
     "articoli",
     "tutti",
     "",
     "A1",
     "",
     {"magazzino 01/06/2024 30,000 32,000", "fattura 01/05/2024 25,000 25,000", "ddt 11/04/2024 16,000 16,000",
      "ddt 10/04/2024 27,000 27,000", "ordine 01/04/2024 26,000 26,000"}},
    {"StockLoadsAddTheirEuroExpensesWithTheBox",
     "articoli",
     "magazzino",
     "",
     "A1",
     "",
     {"magazzino 01/06/2024 30,000 32,000"}},
    {"StockLoadsAddTheirEuroExpensesWithoutTheBox",
     "articoli",
     "magazzino",
     "",
     "A1",
     "-spese",
     {"magazzino 01/06/2024 30,000 32,000"}},
    {"StockLoadsInTheDocumentsCurrency",
     "articoli",
     "magazzino",
     "",
     "A1",
     "-euro",
     {"magazzino 01/06/2024 30,000 30,000"}},
    {"ArticlesModeStartDate",
     "articoli",
     "tutti",
     "",
     "A1",
     "",
     {"magazzino 01/06/2024 30,000 32,000", "fattura 01/05/2024 25,000 25,000"},
     "2024-05-01"},
};

// `nome` becomes part of the test's name, so it must be unique in the table and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(DbCasi, DbUltimiPrezziCasi, ::testing::ValuesIn(casi_ultimi_prezzi),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(DbUltimiPrezzi, TwentyNewestRowsUnlessEveryRecordIsAsked)
{
    // C2 has 22 invoices of B2, from 1 January 2022 at 100 to 22 January at 121. Without the box
    // the two oldest are cut, so both runs begin with the same row.
    for (const bool tutti : {false, true}) {
        QStringList mostrate;
        apri(per("vendite", "C2", "B2"), [&](TULTPRZ& f) {
            f.v_numero_record->set_Checked(tutti);
            mostrate = righe(f);
            f.Close();
        });
        // An assert rather than an expect, because `first()` must not be called on an empty list.
        ASSERT_EQ(mostrate.size(), tutti ? 22 : 20);
        EXPECT_EQ(mostrate.first(), QStringLiteral("fattura immediata 22/01/2022 121,000 121,000"));
    }
}

TEST_F(DbUltimiPrezzi, ATitleClickSortsByItsColumnThenNewestFirst)
{
    // An empty article code sets no limit, so the list holds C1's five invoices across all four
    // articles.
    apri(per("vendite", "C1", ""), [&](TULTPRZ& f) {
        scegli(f, QStringLiteral("fatture"));
        EXPECT_EQ(colonna(f, 4), (QStringList{"XA1Y", "a'b\\", "B2", "A1", "A1"}));
        clic_titolo(f, 4);
        // `ordinamento` counts columns from 1, so the title at index 4 sets it to 5.
        EXPECT_EQ(f.ordinamento, 5);
        // The quoted code comes before A1, so the order ignores case: the quote sorts before the
        // digit 1.
        EXPECT_EQ(colonna(f, 4), (QStringList{"a'b\\", "A1", "A1", "B2", "XA1Y"}));
        // The two A1 rows are now second and third, and the later date still comes first.
        EXPECT_EQ(colonna(f, 1).mid(1, 2), (QStringList{"01/03/2024", "01/02/2024"}));
        const vcl::TDBGridColumns* colonne = f.v_griglia->Columns();
        // The sorted column's title is green and the others are cyan, so the colours must follow
        // each click.
        for (int i = 0; i < colonne->Count(); ++i)
            EXPECT_EQ(colonne->Items(i)->Title()->Color(), i == 4 ? QColor(0, 255, 0) : QColor(0, 255, 255)) << i;

        // One click on the date puts the newest first, not the oldest, and takes the green away
        // from the article's title.
        clic_titolo(f, 1);
        EXPECT_EQ(colonna(f, 1), (QStringList{"04/03/2024", "03/03/2024", "02/03/2024", "01/03/2024", "01/02/2024"}));
        EXPECT_EQ(colonne->Items(1)->Title()->Color(), QColor(0, 255, 0));
        EXPECT_EQ(colonne->Items(4)->Title()->Color(), QColor(0, 255, 255));
        f.Close();
    });
}

TEST_F(DbUltimiPrezzi, IncludingCostsOnOrdersSwitchesToInvoices)
{
    apri(per("acquisti", "F1", "A1"), [&](TULTPRZ& f) {
        scegli(f, QStringLiteral("ordini"));
        EXPECT_FALSE(f.v_spese->Checked()) << "orders spread no expenses";
        EXPECT_EQ(righe(f), QStringList{"ordine 01/04/2024 26,000 26,000"});
        // A real click on the box, 6 pixels in and halfway down, goes through the window's own
        // reaction, which has to switch the kind and reload the rows.
        QTest::mouseClick(f.v_spese, Qt::LeftButton, {}, QPoint(6, f.v_spese->height() / 2));
        QApplication::processEvents();
        EXPECT_TRUE(f.v_spese->Checked());
        EXPECT_EQ(f.v_tipo_documento->Text(), QStringLiteral("fatture"));
        EXPECT_EQ(righe(f), QStringList{"fattura 01/05/2024 25,000 26,250"});
        f.Close();
    });
}

TEST_F(DbUltimiPrezzi, TheSalesWindowShowsTheCostsBoxReadOnly)
{
    apri(per("vendite", "C1", "A1"), [&](TULTPRZ& f) {
        // Sales have no costs to spread, so the box is visible but locked, and the list of kinds
        // has no "magazzino".
        EXPECT_TRUE(f.v_spese->ReadOnly());
        EXPECT_EQ(f.v_tipo_documento->Items(),
                  (QStringList{"fatture", "preventivi", "ordini", "ddt", "bolle", "corrispettivi", "tutti"}));
        EXPECT_EQ(f.v_tipo_documento->Text(), QStringLiteral("tutti")) << "no document of the caller";
        EXPECT_TRUE(f.v_tutti_cli_for->isVisible());
        EXPECT_EQ(f.v_tutti_cli_for->Caption(), QStringLiteral("tutti i clienti"));
        f.Close();
    });
}

TEST_F(DbUltimiPrezzi, EnterHandsThePriceAndCodesBackOnlyWhenAllowed)
{
    for (const bool modificabile : {true, false}) {
        SCOPED_TRACE(modificabile);
        // The start values can be told from a real result: -1 is neither the chosen price of 16
        // nor the 0 of a window that hands nothing back.
        bool modificato = false;
        double prezzo = -1;
        QString codici;
        apri(
            per("vendite", "C1", "A1", modificabile),
            [&](TULTPRZ& f) {
                // The third row is the ddt of 25 January at 16, the one with codes S1 and S2.
                alla_riga(f, 3);
                tasto(f.v_griglia, Qt::Key_Return, Qt::ShiftModifier);
                EXPECT_TRUE(f.isVisible()) << "Shift+Enter makes no choice";
                // Plain Enter has to close the window in both runs, because `mostra_modale`
                // reports a window that is still open. Only the values handed back differ.
                tasto(f.v_griglia, Qt::Key_Return);
            },
            [&](TULTPRZ& f) {
                // Copied here because the window is freed once `apri` returns.
                modificato = f.modificato;
                prezzo = f.prezzo;
                codici = f.tsm_codice + u' ' + f.tsm_codice_art;
            });
        EXPECT_EQ(modificato, modificabile);
        EXPECT_EQ(prezzo, modificabile ? 16 : 0);
        // Without permission both codes are empty, which leaves just the space put between them.
        EXPECT_EQ(codici, modificabile ? QStringLiteral("S1 S2") : QStringLiteral(" "));
    }
}

// "A" is no article: the rows whose code holds it, until a filter of the
// grid's own replaces that one, even when its dialog is left with Esc.
TEST_F(DbUltimiPrezzi, AGridFilterKeyDropsThePartialCodesFilter)
{
    // `righe` puts the article in front when asked, so the first word is the code; none of the
    // test codes contains a space.
    const auto codici = [](TULTPRZ& f) {
        QStringList c;
        for (const QString& r : righe(f, true))
            c << r.section(u' ', 0, 0);
        return c;
    };
    for (const Qt::Key tasto_filtro : {Qt::Key_F, Qt::Key_G}) {
        SCOPED_TRACE(tasto_filtro == Qt::Key_F ? "Ctrl+F" : "Ctrl+G");
        apri(per("vendite", "C1", "A"), [&](TULTPRZ& f) {
            scegli(f, QStringLiteral("fatture"));
            // The quoted code has a small "a" and is left out, so this filter does tell capitals
            // from small letters, unlike the sort by article.
            EXPECT_EQ(codici(f), (QStringList{"XA1Y", "A1", "A1"}));
            int dialoghi = 0;
            const auto esc = [&dialoghi](QWidget* w) {
                ++dialoghi;
                // Leaves the dialog as Esc does, with the flag set and a cancel result, so no new
                // filter is entered.
                dynamic_cast<TIMPALF*>(w)->premuto_escape = true;
                return int(vcl::mrCancel);
            };
            driver->handle_form(QStringLiteral("TIMPALF"), esc);
            f.v_griglia->setFocus(Qt::OtherFocusReason);
            tasto(f.v_griglia, tasto_filtro, Qt::ControlModifier);
            EXPECT_EQ(dialoghi, 1);
            // B2 and the quoted code are back: opening the dialog was enough to drop the filter on
            // "A", and cancelling it doesn't restore it.
            EXPECT_EQ(codici(f), (QStringList{"XA1Y", "a'b\\", "B2", "A1", "A1"}));
            EXPECT_FALSE(f.query->Filtered());
            f.Close();
        });
    }
}

TEST_F(DbUltimiPrezzi, ADoubleClickOpensTheRowsDocumentOnItsRow)
{
    // Row 3 of the full sales list is the ddt, and row 1 of the stock list is the load. Each must
    // start the program for its own kind of document.
    struct {
        const char* modo;
        const char* programma;
        int riga;
        const char* scelta;
    } casi[] = {{"vendite", "TGESDDTV", 3, "tutti"}, {"articoli", "TGESMOV", 1, "magazzino"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.programma);
        // One class is registered under both program names, so the driver always waits for the
        // same form and the case is told by the name the window asked for.
        registra_classe<TGESPROVA>(QLatin1String(c.programma));
        QVariant aperto, riga;
        apri(per(c.modo, "C1", "A1"), [&](TULTPRZ& f) {
            driver->handle_form(QStringLiteral("TGESPROVA"), [&](QWidget* w) {
                aperto = dynamic_cast<TGESPROVA*>(w)->codice;
                // The row number travels beside the document's number in slot 29 of the shared
                // parameters, and is read while the started program is on screen.
                riga = m->passaggio.parametri_tra_programmi[29];
                return int(vcl::mrOk);
            });
            scegli(f, QLatin1String(c.scelta));
            alla_riga(f, c.riga);
            // `alla_riga` counts from 1 and the model from 0, hence the subtraction; the click
            // lands on the row that is already current.
            QTest::mouseDClick(f.v_griglia->viewport(), Qt::LeftButton, {},
                               f.v_griglia->visualRect(f.v_griglia->model()->index(c.riga - 1, 0)).center());
            QApplication::processEvents();
            EXPECT_TRUE(f.isVisible()) << "the list stays open";
            f.Close();
        });
        if (QLatin1String(c.modo) == QLatin1String("vendite")) {
            EXPECT_EQ(aperto.toInt(), ddt_c1);
            EXPECT_EQ(riga.toInt(), 2);
        } else {
            // Movement 1 is the load written by `magazzino`, whose single row is number 1.
            EXPECT_EQ(aperto.toInt(), 1) << "the stock movement";
            EXPECT_EQ(riga.toInt(), 1);
        }
    }
}

TEST_F(DbUltimiPrezzi, AUserWhoseAmountsAreHiddenIsRefused)
{
    // Sales depend on `importi_vendite`, purchases and the articles mode on `importi_acquisti`.
    // The last case hides purchase amounts and opens the sales window, which must still work.
    struct {
        const char* colonna;
        const char* modo;
        bool rifiutato;
    } casi[] = {{"importi_vendite", "vendite", true},
                {"importi_acquisti", "articoli", true},
                {"importi_acquisti", "acquisti", true},
                {"importi_acquisti", "vendite", false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.colonna) + " " + c.modo);
        // Clears both settings first, so that the one hidden in the previous case doesn't carry
        // over.
        esegui_arc(QStringLiteral("update utn set importi_vendite = '', importi_acquisti = ''"));
        imposta(QStringLiteral("utn"), {QLatin1String(c.colonna)}, {QStringLiteral("nascondi")});
        // Shown without `mostra_modale`, because a refused window has to close by itself once its
        // message is answered, and that helper would try to activate and drive it.
        const vcl::form_ptr<TULTPRZ> f = vcl::create_scoped_form<TULTPRZ>(nullptr);
        per(c.modo, "", "A1")(*f);
        driver->let_run(QStringLiteral("ULTPRZ"));
        // The answer is prepared before the window is shown, since the message appears while
        // `ShowModal` is running.
        if (c.rifiutato)
            driver->answer_message(vcl::mrOk, QStringLiteral("l'utente non può operare con questo programma"));
        bool caricata = false;
        // Runs once the modal loop has started and notes whether the query was opened; a window
        // that was allowed is closed here.
        QTimer::singleShot(0, f.get(), [&] {
            caricata = f->query->Active();
            if (!c.rifiutato)
                f->Close();
        });
        // Ends a window that fails to close, so the test can't hang. The form is the timer's
        // context, so the timer is dropped when the form is freed at the end of the case.
        QTimer::singleShot(5000, f.get(), [&] {
            ADD_FAILURE() << "the window is still open";
            f->Close();
        });
        f->ShowModal();
        // A refusal must come before any data is loaded and leave the selection panel disabled, so
        // hidden amounts are not shown behind the message.
        EXPECT_EQ(caricata, !c.rifiutato);
        EXPECT_EQ(f->pannello_selezione->isEnabled(), !c.rifiutato);
    }
}

} // namespace

#include "QVULTPRZ_test.moc"
