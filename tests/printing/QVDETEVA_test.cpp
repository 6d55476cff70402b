// The fulfilment detail of a document row: which targets are listed for each
// side and kind of origin, the columns a user may not see, and the program
// a listed document opens in.
#include "QVDETEVA.h"

#include <QAbstractItemModel>
#include <QTest>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "DialogDriver.h"
#include "ModalResult.h"
#include "SchermataDiProva.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TRzLabel.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"
#include "tschermata_lanciabile.h"

namespace {

// Whatever the window opens: its parameter and the row in slot 29 are
// recorded when it shows.
class TDOCUMENTOEVASIONE : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TDOCUMENTOEVASIONE(QWidget* owner = nullptr) : vcl::TForm(owner) {}
};

// SetUp registers the same recording form under each of these codes with a "T" in front, so
// whichever program a row picks, one handler catches the window and programmi_recenti tells which
// program it was.
const char* const programmi_documenti[] = {"GESBOLV", "GESCORV", "GESDDTV", "GESFAAV", "GESFAIV",
                                           "GESORDV", "GESDDTC", "GESDDTA", "GESFATA", "GESORDA"};

// The row tables and their headers, as the window reads them.
const char* const tabelle_evasione[][2] = {{"fvr", "fvt"}, {"dvr", "dvt"}, {"bvr", "bvt"}, {"cvr", "cvt"},
                                           {"ovr", "ovt"}, {"dar", "dat"}, {"far", "fat"}, {"oar", "oat"}};

// The source row is fixed for the whole fixture: document 10, row 1. documento() writes targets
// that point back to it and mostra() opens the window on it, so the two must keep the same
// numbers.
class DbDettaglioEvasione : public vx_test::DbSchermata {
protected:
    // Last number handed out. documento() raises it before use, so the first document is 1001,
    // well away from source document 10; a new fixture object for each test starts the count
    // again.
    int prossimo = 1000;

    void SetUp() override
    {
        DbSchermata::SetUp();
        programma(QStringLiteral("DETEVA"), QStringLiteral("DETEVA"));
        for (const char* p : programmi_documenti)
            registra_classe<TDOCUMENTOEVASIONE>(QStringLiteral("T") + QLatin1String(p));
        // The four masks have 3, 2, 4 and 5 decimals, so the text of a cell is enough to tell
        // which one was applied: a price of 1.25 reads 1,2500 with the sales mask and 1,25000 with
        // the purchase one.
        m->formati.maschera_quantita = QStringLiteral("#,##0.000");
        m->formati.maschera_importo = QStringLiteral("#,##0.00");
        m->formati.maschera_prezzo_ven = QStringLiteral("#,##0.0000");
        m->formati.maschera_prezzo_acq = QStringLiteral("#,##0.00000");
    }

    // A target document of `testata` whose row `riga` took over row
    // [10, 1] of kind `origine`; its number is the header's progressivo.
    int documento(const char* righe, const char* testata, const QString& tipo, const QString& origine, int riga = 1,
                  int riga_origine = 1)
    {
        // A new number for each call keeps the header and row pairs apart even when a test adds
        // several to the same tables.
        const int progressivo = ++prossimo;
        // The parameter :p is used twice, so two bound values fill three places and
        // numero_documento comes out equal to progressivo.
        esegui_ditta(QStringLiteral("insert into %1 (progressivo, tipo_documento, numero_documento, data_documento) "
                                    "values (:p, :t, :p, '2024-03-04')")
                         .arg(QLatin1String(testata)),
                     {progressivo, tipo});
        // The origin document is written as 10 in the text, while the origin row is a parameter:
        // passing riga_origine 2 makes a target of another row of the same document, which the
        // window must leave out.
        esegui_ditta(QStringLiteral("insert into %1 (progressivo, riga, art_codice, quantita, prezzo, importo, "
                                    "documento_origine, doc_progressivo_origine, doc_riga_origine) "
                                    "values (:p, :r, 'A1', 2.5, 1.25, 3.125, :o, 10, :ro)")
                         .arg(QLatin1String(righe)),
                     {progressivo, riga, origine, riga_origine});
        // Handed back so that a test can compare it with the parameter the opened program
        // receives.
        return progressivo;
    }

    // Creates the window without an owner, fills in what a calling program would hand over and
    // then shows it. The fields come before the show so that they are in place when the window
    // appears. Tests that open several windows in a loop free each one themselves.
    TDETEVA* mostra(const QString& modulo, const QString& origine, const QString& differite = QString())
    {
        TDETEVA* f = vcl::create_form<TDETEVA>(nullptr);
        EXPECT_TRUE(f->esegui_form);
        f->modulo = modulo;
        f->origine = origine;
        f->differite = differite;
        f->cfg_codice = QStringLiteral("C1");
        f->cfg_descrizione = QStringLiteral("cliente uno");
        f->art_codice = QStringLiteral("A1");
        f->art_descrizione = QStringLiteral("articolo uno");
        f->progressivo = 10;
        f->riga = 1;
        // The qualification is needed: this method hides the base one of the same name, and a
        // plain mostra(f) would not compile.
        vx_test::DbSchermata::mostra(f);
        return f;
    }

    // Column `colonna` of every row the grid shows.
    static QStringList colonna(TDETEVA& f, int colonna)
    {
        QStringList r;
        // data() without a role gives the display text, so the strings compared are the ones the
        // user sees, with the masks already applied.
        const QAbstractItemModel* modello = f.v_griglia->model();
        for (int i = 0; i < modello->rowCount(); ++i)
            r << modello->index(i, colonna).data().toString();
        return r;
    }

    // The kind and row of every listed document.
    static QStringList elenco(TDETEVA& f)
    {
        QStringList r;
        // An origin without targets leaves the query closed; returning an empty list here lets
        // such a case be compared with {} like the others.
        if (!f.query->Active())
            return r;
        for (f.query->First(); !f.query->Eof(); f.query->Next())
            r << f.query->FieldByName(QStringLiteral("tipo_documento"))->AsString() + u'/' +
                    f.query->FieldByName(QStringLiteral("riga"))->AsString();
        // The walk leaves the query past its last row. Going back to the first puts it on a real
        // row again for the steps that open the current document.
        f.query->First();
        return r;
    }
};

TEST_F(DbDettaglioEvasione, ASalesOrderRowListsItsDeliveryNoteAndInvoiceByKindThenRow)
{
    // Rows are added as 2, 5, 1 so that neither the order of insertion nor the row number alone
    // gives the expected list: the kind comes first, which puts ddt/5 ahead, and the row orders
    // the two invoices.
    documento("fvr", "fvt", QStringLiteral("fattura immediata"), QStringLiteral("ordine ven"), 2);
    documento("dvr", "dvt", QStringLiteral("ddt"), QStringLiteral("ordine ven"), 5);
    documento("fvr", "fvt", QStringLiteral("fattura immediata"), QStringLiteral("ordine ven"), 1);
    // Same origin kind, but taken over from source row 2.
    documento("fvr", "fvt", QStringLiteral("fattura immediata"), QStringLiteral("ordine ven"), 3, 2);
    // Right source row, but the origin kind is a quotation instead of an order.
    documento("fvr", "fvt", QStringLiteral("fattura immediata"), QStringLiteral("preventivo ven"), 4);
    TDETEVA* f = mostra(QStringLiteral("vendite"), QStringLiteral("ordine"));
    EXPECT_EQ(elenco(*f), (QStringList{"ddt/5", "fattura immediata/1", "fattura immediata/2"}))
        << "another source row and another origin kind stay out";
    EXPECT_EQ(f->v_cfg_tipo->Caption(), QStringLiteral("cliente"));
    EXPECT_EQ(f->v_cfg_descrizione->Text(), QStringLiteral("cliente uno"));
    EXPECT_EQ(f->v_art_codice->Text(), QStringLiteral("A1"));
    EXPECT_EQ(f->v_griglia->Columns()->Items(6)->Title()->Caption(), QStringLiteral("sc.cli."));
    // documento() gives every row the same figures, so the first one will do: 2.5 reads 2,500,
    // 1.25 reads 1,2500 and 3.125 is rounded to 3,13, with a comma where the mask has a dot.
    EXPECT_EQ(colonna(*f, 4).value(0), QStringLiteral("2,500")) << "the session's quantity mask";
    EXPECT_EQ(colonna(*f, 5).value(0), QStringLiteral("1,2500")) << "the sales price mask";
    EXPECT_EQ(colonna(*f, 9).value(0), QStringLiteral("3,13")) << "the amount mask";
}

TEST_F(DbDettaglioEvasione, EachSideAndOriginListsItsOwnTargets)
{
    // Every table holds a target of every origin kind, plus one of another
    // source row: each case must pick its branches and its origin text.
    const QString origini[] = {"ordine ven", "preventivo ven", "ddt ven",       "bolla ven",
                               "ordine acq", "ddt acq",        "preventivo acq"};
    // Eight table pairs, each with seven origins and one row of another source, make 64 documents,
    // all present for every case below.
    for (const auto& [righe, testata] : tabelle_evasione) {
        // The kind is made of the header table and the origin text, so a listed value such as "dvt
        // ordine ven" names both the branch that found it and the origin it was filtered by.
        for (const QString& o : origini)
            documento(righe, testata, QLatin1String(testata) + u' ' + o, o);
        // Origin row 2 under a matching origin text: if the filter on the row were dropped, "altra
        // riga" would turn up in the sales order case.
        documento(righe, testata, QStringLiteral("altra riga"), QStringLiteral("ordine ven"), 1, 2);
    }
    struct caso {
        const char* modulo;
        const char* origine;
        const char* differite;
        QStringList attesi;
    };
    // The expected lists are in alphabetical order because the window sorts by kind. A filled
    // differite changes the delivery note cases: in sales it drops the dat branch and leaves the
    // invoices, in purchases it moves from the orders in oat, found by the origin "preventivo
    // acq", to the invoices in fat.
    const caso casi[] = {
        {"vendite", "ordine", "", {"bvt ordine ven", "cvt ordine ven", "dvt ordine ven", "fvt ordine ven"}},
        {"vendite",
         "preventivo",
         "",
         {"bvt preventivo ven", "cvt preventivo ven", "dvt preventivo ven", "fvt preventivo ven",
          "ovt preventivo ven"}},
        {"vendite", "ddt", "", {"dat ddt ven", "fvt ddt ven"}},
        {"vendite", "ddt", "D1", {"fvt ddt ven"}},
        {"vendite", "bolla", "", {"fvt bolla ven"}},
        {"vendite", "fattura", "", {}},
        {"acquisti", "ordine", "", {"dat ordine acq", "fat ordine acq"}},
        {"acquisti", "ddt", "D1", {"fat ddt acq"}},
        {"acquisti", "ddt", "", {"oat preventivo acq"}},
        {"acquisti", "preventivo", "", {"oat preventivo acq"}},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(std::string(c.modulo) + " " + c.origine + " " + c.differite);
        TDETEVA* f = mostra(QLatin1String(c.modulo), QLatin1String(c.origine), QLatin1String(c.differite));
        QStringList tipi;
        // elenco() gives "kind/row"; the part before the slash is kept, since every target here
        // sits on row 1.
        for (const QString& e : elenco(*f))
            tipi << e.section(u'/', 0, 0);
        EXPECT_EQ(tipi, c.attesi);
        // Counted on the grid's model as well, so that the grid is checked apart from the query;
        // the sales "fattura" case expects zero in both.
        EXPECT_EQ(f->v_griglia->model()->rowCount(), c.attesi.size());
        // The window has no owner, so it is freed before the next case opens its own.
        vcl::TForm::Free(f);
    }
}

TEST_F(DbDettaglioEvasione, ASalesOriginWithoutTargetsLeavesTheGridEmptyAndOpensNothing)
{
    TDETEVA* f = mostra(QStringLiteral("vendite"), QStringLiteral("fattura"));
    EXPECT_FALSE(f->query->Active());
    EXPECT_EQ(f->v_griglia->model()->rowCount(), 0);
    // Emptied after the window is up, so that whatever the list holds afterwards can come from the
    // Return key alone.
    m->programmi_recenti.clear();
    f->v_griglia->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f->v_griglia, Qt::Key_Return);
    // Lets an opening that was posted rather than made at once take place before the check;
    // otherwise the test could pass too early.
    QApplication::processEvents();
    EXPECT_TRUE(m->programmi_recenti.isEmpty());
}

TEST_F(DbDettaglioEvasione, HiddenPurchaseAmountsHidePriceDiscountsAndAmount)
{
    documento("far", "fat", QStringLiteral("fattura"), QStringLiteral("ordine acq"));
    // The setting is changed before each window is created, and the second turn proves that the
    // columns come back.
    for (const char* valore : {"nascondi", "mostra"}) {
        SCOPED_TRACE(valore);
        // The sales setting stays at "nascondi" in both turns. Columns visible in the second one
        // therefore show that a purchase window follows importi_acquisti and not importi_vendite.
        imposta(QStringLiteral("utn"), {QStringLiteral("importi_acquisti"), QStringLiteral("importi_vendite")},
                {QLatin1String(valore), QStringLiteral("nascondi")});
        TDETEVA* f = mostra(QStringLiteral("acquisti"), QStringLiteral("ordine"));
        EXPECT_EQ(f->v_cfg_tipo->Caption(), QStringLiteral("fornitore"));
        vcl::TDBGridColumns* colonne = f->v_griglia->Columns();
        EXPECT_EQ(colonne->Items(6)->Title()->Caption(), QStringLiteral("sc.for."));
        const bool visibili = QLatin1String(valore) == QLatin1String("mostra");
        // Columns 5, 6, 7 and 9 are the price, the discounts and the amount. All the others, the
        // quantity in column 4 among them, must stay visible in both turns.
        for (int i = 0; i < colonne->Count(); ++i)
            EXPECT_EQ(colonne->Items(i)->Visible(), (i == 5 || i == 6 || i == 7 || i == 9) ? visibili : true)
                << "column " << i;
        if (visibili) {
            // Five decimals, where the same 1.25 has four on the sales side.
            EXPECT_EQ(colonna(*f, 5).value(0), QStringLiteral("1,25000")) << "the purchase price mask";
        }
        vcl::TForm::Free(f);
    }
}

// Each listed row opens the program of its own document: its header table
// and kind, whichever side and origin listed it (a purchase delivery note
// listed from a sales one, a purchase order listed from a purchase delivery
// note).
TEST_F(DbDettaglioEvasione, AListedDocumentOpensModallyInItsOwnKindsProgramWithItsRow)
{
    struct caso {
        const char* modulo;
        const char* origine;
        const char* differite;
        const char* righe;
        const char* testata;
        const char* testo_origine;
        const char* tipo;
        const char* programma; // empty: nothing opens
    };
    // The kind alone does not settle the program: "ddt" opens GESDDTV when its header is in dvt
    // and GESDDTA when it is in dat, while "ddt clienti" in the same dat opens GESDDTC. Among the
    // sales invoices "fattura differita" is listed but has no program to open.
    const caso casi[] = {
        {"vendite", "ordine", "", "fvr", "fvt", "ordine ven", "fattura immediata", "GESFAIV"},
        {"vendite", "ordine", "", "fvr", "fvt", "ordine ven", "fattura accompagnatoria", "GESFAAV"},
        {"vendite", "ddt", "D1", "fvr", "fvt", "ddt ven", "fattura differita", ""},
        {"vendite", "ordine", "", "dvr", "dvt", "ordine ven", "ddt", "GESDDTV"},
        {"vendite", "ordine", "", "bvr", "bvt", "ordine ven", "bolla", "GESBOLV"},
        {"vendite", "ordine", "", "cvr", "cvt", "ordine ven", "corrispettivo", "GESCORV"},
        {"vendite", "preventivo", "", "ovr", "ovt", "preventivo ven", "ordine", "GESORDV"},
        {"vendite", "ddt", "", "dar", "dat", "ddt ven", "ddt", "GESDDTA"},
        {"vendite", "ddt", "", "dar", "dat", "ddt ven", "ddt clienti", "GESDDTC"},
        {"acquisti", "ordine", "", "dar", "dat", "ordine acq", "ddt", "GESDDTA"},
        {"acquisti", "ordine", "", "far", "fat", "ordine acq", "fattura", "GESFATA"},
        {"acquisti", "ddt", "D1", "far", "fat", "ddt acq", "fattura", "GESFATA"},
        {"acquisti", "ddt", "", "oar", "oat", "preventivo acq", "ordine", "GESORDA"},
        {"acquisti", "preventivo", "", "oar", "oat", "preventivo acq", "ordine", "GESORDA"},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(std::string(c.testata) + " " + c.tipo + " listed by " + c.modulo + " " + c.origine);
        // All eight pairs are emptied, not just those of the case, so that the document added next
        // is the single one listed and Return can fall on no other.
        for (const auto& [righe, testata] : tabelle_evasione) {
            esegui_ditta(QStringLiteral("delete from ") + QLatin1String(righe));
            esegui_ditta(QStringLiteral("delete from ") + QLatin1String(testata));
        }
        // Row 7 differs from source row 1, so the value found in slot 29 shows that the target's
        // row was passed and not the source's.
        const int progressivo = documento(c.righe, c.testata, QLatin1String(c.tipo), QLatin1String(c.testo_origine), 7);
        TDETEVA* f = mostra(QLatin1String(c.modulo), QLatin1String(c.origine), QLatin1String(c.differite));
        // An assertion that stops the test: with another row in the list the key press below would
        // open the wrong document and the later checks would say nothing useful.
        ASSERT_EQ(elenco(*f), QStringList{QLatin1String(c.tipo) + QStringLiteral("/7")});
        m->programmi_recenti.clear();
        // Cleared so that the 7 left by the case before cannot pass for a value written by this
        // one.
        m->passaggio.parametri_tra_programmi[29] = QVariant();
        QVariant parametro, riga;
        bool modale = false;
        // The handler reads the parameter and the slot while the opened form is up, the moment at
        // which a real program would take them. It is set just for cases that expect a window; for
        // the others an empty programmi_recenti is the proof.
        if (*c.programma)
            driver->handle_form(QStringLiteral("DOCUMENTOEVASIONE"), [&](QWidget* w) {
                parametro = dynamic_cast<TDOCUMENTOEVASIONE*>(w)->codice;
                riga = m->passaggio.parametri_tra_programmi[29];
                modale = true;
                return int(vcl::mrOk);
            });
        f->v_griglia->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(f->v_griglia, Qt::Key_Return);
        QApplication::processEvents();
        if (*c.programma) {
            // With nothing opened the index is -1, for which value() gives an empty value, so the
            // check fails instead of reading outside the list.
            EXPECT_EQ(m->programmi_recenti.value(m->programmi_recenti.size() - 1), QLatin1String(c.programma));
            EXPECT_TRUE(modale) << "shown modally";
            EXPECT_EQ(parametro, QVariant(progressivo));
            EXPECT_EQ(riga, QVariant(7));
        } else {
            EXPECT_TRUE(m->programmi_recenti.isEmpty());
        }
        vcl::TForm::Free(f);
    }
}

TEST_F(DbDettaglioEvasione, ARowOfNoDocumentAndADoubleClick)
{
    const int progressivo = documento("fvr", "fvt", QStringLiteral("fattura immediata"), QStringLiteral("ordine ven"));
    TDETEVA* f = mostra(QStringLiteral("vendite"), QStringLiteral("ordine"));
    QVariant parametro;
    driver->handle_form(QStringLiteral("DOCUMENTOEVASIONE"), [&](QWidget* w) {
        parametro = dynamic_cast<TDOCUMENTOEVASIONE*>(w)->codice;
        return int(vcl::mrOk);
    });
    // Calls the grid's handler directly, with no mouse event, so this part does not depend on
    // where the row is drawn.
    f->v_griglia->OnDblClick(f->v_griglia);
    QApplication::processEvents();
    EXPECT_EQ(parametro, QVariant(progressivo));

    // Header and row both become 0 so that they still belong together, and the origin columns are
    // untouched, so the row still points back to document 10.
    esegui_ditta(QStringLiteral("update fvt set progressivo = 0"));
    esegui_ditta(QStringLiteral("update fvr set progressivo = 0"));
    // The open query holds the rows read earlier; closing and opening it again brings in the
    // changed number.
    f->query->Close();
    f->query->Open();
    m->programmi_recenti.clear();
    // Called without the key or the double click, so the check rests on the method that opens the
    // document.
    f->apri_documento_evasione();
    EXPECT_TRUE(m->programmi_recenti.isEmpty()) << "a row of document 0 opens nothing";
}

} // namespace

#include "QVDETEVA_test.moc"
