// The sales price lists of an article, shown modally as a document row or
// the stock movement screen shows them, picking a price or writing one.
#include "QVVISLSV.h"

#include "ClassRegistry.h"
#include "DMARC.h"
#include "EquivalenzeDiProva.h"
#include "ModalResult.h"
#include "QVSCONTIPERC.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TRzPanel.h"
#include "password_sconto_massimo.h"
#include "tfinestra_sconti.h"
#include "raizeedit_vx.h"
#include "tfinestra_lookup.h"
#include "trzdbgrid_vx.h"
#include "tschermata_lanciabile.h"

namespace {

// The list program Enter starts outside the pick mode.
class TGESLSVPROVA : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    // Registered as TGESLSV by the one test that needs it, but handled by the driver under its own
    // class name. The test reads the `codice` it was given through the tschermata_lanciabile base.
    explicit TGESLSVPROVA(QWidget* owner = nullptr) : vcl::TForm(owner) {}
};

// The lookup window of the code fields: the test says what it hands back.
class TVISLSVPROVA : public vcl::TForm, public tfinestra_lookup {
    Q_OBJECT
public:
    // Stands under the name TVISINH for each lookup. The choice does not travel through this form:
    // the test's handler writes it to m->passaggio.valore_lookup and returns mrOk.
    explicit TVISLSVPROVA(QWidget* owner = nullptr) : vcl::TForm(owner) {}
};

// Article A1 sells at 22 % and is bought at 10 %; its subgroup G3 marks up
// by 30 % (R30). L1 (euro, without VAT, maximum discount 15 with a
// password) sells A1 at 100 and drives L3 through R50 (50 %); L2 (euro,
// VAT included, its own category R50) at 122 less S80. A2 has neither a
// subgroup nor a commodity group and sells at 50 on L1.
class DbListiniVendita : public prova_equivalenze::DbEquivalenze {
protected:
    // The encoded form stored on L1, kept so that a test can compare what the window hands back
    // with what the table holds.
    QString password;

    void SetUp() override
    {
        DbEquivalenze::SetUp();
        // The same day as the open end 2999-12-31 of the price rows; the periods written by the
        // window are expected to end there too.
        m->data_massima = QStringLiteral("31/12/2999");
        m->formati.decimali_prezzo_ven = 2;
        m->formati.maschera_prezzo_ven = QStringLiteral("#,##0.00");
        articoli({"A1", "A2"});
        esegui_ditta(QStringLiteral("insert into tva (codice, cambio, decimali_prezzo) values ('EUR', 1, 2)"));
        esegui_ditta(QStringLiteral("insert into tiv (codice, percentuale) values ('V22', 22), ('A10', 10)"));
        // Both articles get the two VAT rates, but only A1 gets a subgroup, so A2 covers the case
        // of an empty group code.
        esegui_ditta(QStringLiteral("update art set tiv_codice_vendite = 'V22', tiv_codice_acquisti = 'A10', "
                                    "ts3_codice = if(codice = 'A1', 'G3', '')"));
        esegui_ditta(QStringLiteral("insert into ts3 (codice, descrizione, trl_codice) values ('G3', 'gruppo', "
                                    "'R30')"));
        esegui_ditta(QStringLiteral("insert into trl (codice, descrizione, ricarico) values ('R30', 'ricarico 30', "
                                    "30), ('R50', 'ricarico 50', 50)"));
        // percentuale_totale is what is left to pay: S80 turns 130 into 104.
        esegui_ditta(QStringLiteral("insert into tsm (codice, descrizione, percentuale_totale) values "
                                    "('S90', 'sconto 10', 90), ('S95', 'sconto 5', 95), ('S80', 'sconto 20', 80)"));
        password = codifica_password_sconto_massimo(QStringLiteral("segreta"));
        esegui_ditta(QStringLiteral("insert into tlv (codice, descrizione, tva_codice, iva_inclusa, trl_codice, "
                                    "sconto_massimo, blocco_sconto_massimo, password_sconto_massimo) values "
                                    "('L1', 'listino uno', 'EUR', 'no', '', 15, 'si', :p), "
                                    "('L2', 'listino ivato', 'EUR', 'si', 'R50', 0, 'no', ''), "
                                    "('L3', 'listino collegato', 'EUR', 'no', '', 0, 'no', '')"),
                     {password});
        // A price written on L1 is carried to L3 with 50 % added, so 130 becomes 195.
        esegui_ditta(QStringLiteral("insert into tlvcol (tlv_codice, tlv_codice_collegato, trl_codice) values "
                                    "('L1', 'L3', 'R50')"));
        // L3 has no row of its own at first. The 122 of L2 includes 22 % VAT and so stands for 100
        // without it.
        esegui_ditta(QStringLiteral("insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo, "
                                    "tsm_codice) values ('A1', 'L1', '2024-01-01', '2999-12-31', 100, ''), "
                                    "('A1', 'L2', '2024-01-01', '2999-12-31', 122, 'S80'), "
                                    "('A2', 'L1', '2024-01-01', '2999-12-31', 50, '')"));
        // From here on, a lookup opened from a code field creates the test's form, and the handler
        // set on the driver answers it.
        registra_classe<TVISLSVPROVA>(QStringLiteral("TVISINH"));
    }

    void apri(
        const std::function<void(TVISLSV&)>& compila, const std::function<void(TVISLSV&)>& azione,
        const std::function<void(TVISLSV&)>& leggi = [](TVISLSV&) {})
    {
        mostra_modale<TVISLSV>(QStringLiteral("VISLSV"), compila, azione, leggi);
    }
    // The window of a document row (pick mode) for A1 at 15/06/2024.
    static std::function<void(TVISLSV&)> scelta(const char* listino_con_iva, const char* tipo_documento,
                                                bool modificabile = true, const char* articolo = "A1")
    {
        // The lambda copies only the pointers, so the strings have to live until the window is
        // filled; literals do.
        return [=](TVISLSV& f) {
            f.art_codice = QLatin1String(articolo);
            f.data_validita = QDate(2024, 6, 15);
            f.modificabile = modificabile;
            f.listino_con_iva = QLatin1String(listino_con_iva);
            f.tipo_documento = QLatin1String(tipo_documento);
        };
    }
    // The window of a purchase row of 100 (update mode).
    static std::function<void(TVISLSV&)> aggiornamento(double coefficiente_tum = 0)
    {
        // Here the caller gives the purchase price and asks for an update, where the pick mode
        // takes a price out. A factor left at 0 counts as 1.
        return [=](TVISLSV& f) {
            f.art_codice = QStringLiteral("A1");
            f.data_validita = QDate(2024, 6, 15);
            f.aggiorna = true;
            f.prezzo = 100;
            f.cifre_decimali_prezzo = 2;
            f.coefficiente_tum = coefficiente_tum;
        };
    }
    // `riga` counts from one, and the grid needs the focus first or the Down keys would go
    // elsewhere.
    static void alla_riga(TVISLSV& f, int riga)
    {
        fuoco(f.v_griglia);
        for (int i = 1; i < riga; ++i)
            tasto(f.v_griglia, Qt::Key_Down);
    }
    // The user types `testo` into `campo` in place of what it holds.
    static void digita(vcl::TRzEdit* campo, const QString& testo)
    {
        // Selecting everything makes the first key replace the old text. The focus stays in the
        // field, so whatever the window does on leaving it happens only when the caller moves on.
        fuoco(campo);
        campo->selectAll();
        QTest::keyClicks(campo, testo);
        QApplication::processEvents();
    }
    static void clic(QWidget* w)
    {
        // The click lands close to the left edge at mid-height, not in the centre, and the pending
        // events run before the caller looks at the result.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
        QApplication::processEvents();
    }
    // A list's periods: start, end, price and category, one per row.
    QString periodi(const QString& listino)
    {
        // concat_ws() skips nulls but not empty strings, so a row with an empty category ends in a
        // space, as in "195.000000 ". The order by start date keeps the result the same from run
        // to run.
        return valore_ditta(QStringLiteral("select group_concat(concat_ws(' ', data_inizio, data_fine, prezzo, "
                                           "trl_codice) order by data_inizio separator ' | ') from lsv where "
                                           "art_codice = 'A1' and tlv_codice = :l"),
                            {listino});
    }
};

TEST_F(DbListiniVendita, TheNetPurchasePriceChainsTheTwoDiscountsOrTakesBothOnTheGross)
{
    for (const char* lordo : {"", "si"}) {
        SCOPED_TRACE(lordo);
        double netto = 0;
        QString descrizioni;
        apri(
            [&](TVISLSV& f) {
                // The common values go in first and the discounts are added on top, all before the
                // window is shown.
                aggiornamento()(f);
                f.tsm_codice = QStringLiteral("S90");
                f.tsm_codice_art = QStringLiteral("S95");
                f.sconto_imponibile_lordo = QLatin1String(lordo);
            },
            [&](TVISLSV& f) {
                // Read while the window is open, because these are the contents of its fields and
                // not results it hands back.
                netto = f.v_prezzo_acquisto_netto->Value();
                descrizioni = f.v_art_descrizione->Text() + u'|' + f.v_tsm_descrizione_frn->Text() + u'|' +
                    f.v_tsm_descrizione_art->Text();
                f.Close();
            });
        // Chained, the discounts give 100 x 0.90 x 0.95 = 85.50; both taken on the gross they give
        // 100 - 10 - 5 = 85. `*lordo` is false for the empty string.
        EXPECT_DOUBLE_EQ(netto, *lordo ? 85.00 : 85.50);
        EXPECT_EQ(descrizioni, QStringLiteral("articolo A1 bis|sconto 10|sconto 5"));
    }
}

TEST_F(DbListiniVendita, EnterHandsTheListPriceBackConvertedForTheDocumentsVat)
{
    struct {
        const char* listino_con_iva;
        const char* tipo_documento;
        int riga;
        double prezzo;
        const char* sconto;
    } casi[] = {
        {"si", "vendite", 1, 122, ""},    // a list without VAT for a document with it: the sales VAT added
        {"si", "acquisti", 1, 110, ""},   // the purchase rate on the purchase side
        {"no", "vendite", 2, 100, "S80"}, // a VAT-inclusive list for a document without: extracted
        {"no", "vendite", 1, 100, ""},    {"", "vendite", 2, 122, "S80"}, // no conversion asked
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.listino_con_iva) + " " + c.tipo_documento + " " + std::to_string(c.riga));
        bool modificato = false;
        // The maximum discount starts at -1, so the 15 of L1 can only have come from the window.
        double prezzo = 0, sconto_massimo = -1;
        QString sconto, blocco, memorizzata;
        apri(
            scelta(c.listino_con_iva, c.tipo_documento),
            [&](TVISLSV& f) {
                // Picking a price needs no fields for writing one, so both panels stay hidden.
                EXPECT_FALSE(f.Panel1->isVisible());
                EXPECT_FALSE(f.Panel2->isVisible());
                alla_riga(f, c.riga);
                tasto(f.v_griglia, Qt::Key_Return);
            },
            [&](TVISLSV& f) {
                modificato = f.modificato;
                prezzo = f.prezzo;
                sconto = f.tsm_codice_art;
                sconto_massimo = f.sconto_massimo;
                blocco = f.blocco_sconto_massimo;
                memorizzata = f.password_sconto_massimo;
            });
        EXPECT_TRUE(modificato);
        // L1's 100 becomes 122 at the sales rate and 110 at the purchase rate; L2's 122 divided by
        // 1.22 becomes 100. S80 is handed back as a code and not taken off, or that price would be
        // 80.
        EXPECT_DOUBLE_EQ(prezzo, c.prezzo);
        EXPECT_EQ(sconto, QLatin1String(c.sconto));
        if (c.riga == 1) {
            EXPECT_EQ(sconto_massimo, 15);
            EXPECT_EQ(blocco, QStringLiteral("si"));
            EXPECT_EQ(memorizzata, password) << "the stored credential, handed on as it is";
            // The encoded text still has to match the plain password after its way through the
            // window.
            EXPECT_TRUE(controlla_password_sconto_massimo(memorizzata, QStringLiteral("segreta")));
        }
    }
}

TEST_F(DbListiniVendita, OutsideThePickModeEnterOpensTheListProgramOnTheRow)
{
    registra_classe<TGESLSVPROVA>(QStringLiteral("TGESLSV"));
    QVariant aperto;
    // Starts as true, so the false expected at the end has to come from the window.
    bool modificato = true;
    apri(
        scelta("", "vendite", false),
        [&](TVISLSV& f) {
            // Set before the key is pressed, because the list program opens while Enter is being
            // handled.
            driver->handle_form(QStringLiteral("TGESLSVPROVA"), [&](QWidget* w) {
                aperto = dynamic_cast<TGESLSVPROVA*>(w)->codice;
                return int(vcl::mrOk);
            });
            alla_riga(f, 2);
            tasto(f.v_griglia, Qt::Key_Return);
            // Opening the program does not end this window, which has to be closed by hand.
            EXPECT_TRUE(f.isVisible());
            f.Close();
        },
        [&](TVISLSV& f) { modificato = f.modificato; });
    // The program receives the whole key of the row: article, list and start date.
    EXPECT_EQ(aperto.toList(), (QVariantList{"A1", "L2", QDate(2024, 1, 1)}));
    EXPECT_FALSE(modificato);
}

// A2 has an empty subgroup code. Its row must not be lost for lack of a matching group, so the 50
// on L1 is still listed.
TEST_F(DbListiniVendita, AnArticleWithoutGroupsStillListsItsPrices)
{
    int righe = -1;
    apri(scelta("", "vendite", true, "A2"), [&](TVISLSV& f) {
        righe = f.v_griglia->model()->rowCount();
        f.Close();
    });
    EXPECT_EQ(righe, 1);
}

TEST_F(DbListiniVendita, TheListPriceComesFromThePurchasePriceWithTheCategoryAndTheListsVat)
{
    // Row 1: 100 x 1.30 = 130, and less 20 % 104. With a factor of 2 the cost is 200, so 260 and
    // 208. Row 2: 100 x 1.50 = 150, with 22 % VAT 183, and less 20 % 146.40.
    struct {
        int riga;
        double coefficiente_tum;
        double prezzo;
        double netto_s80;
    } casi[] = {
        {1, 0, 130, 104},    // R30 of the subgroup; a factor of 0 counts as 1
        {1, 2, 260, 208},    // two purchase units to the sales unit
        {2, 0, 183, 146.40}, // L2's own R50, then its 22 % VAT
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga * 10 + c.coefficiente_tum);
        apri(aggiornamento(c.coefficiente_tum), [&](TVISLSV& f) {
            alla_riga(f, c.riga);
            // Moving from the grid into the panel is what loads the selected row's list and
            // proposes a category and a price.
            fuoco(f.v_tlv_codice);
            EXPECT_EQ(f.v_tlv_codice->Text(), c.riga == 1 ? QStringLiteral("L1") : QStringLiteral("L2"));
            // L1 has no category, so the subgroup's R30 applies; L2's own R50 goes before that of
            // the subgroup.
            EXPECT_EQ(f.v_trl_codice->Text(), c.riga == 1 ? QStringLiteral("R30") : QStringLiteral("R50"));
            EXPECT_DOUBLE_EQ(f.v_prezzo_listino->Value(), c.prezzo);
            digita(f.v_tsm_codice, QStringLiteral("S80"));
            // The description and the net price are checked only after the focus has left the
            // discount field.
            fuoco(f.v_data_inizio);
            EXPECT_EQ(f.v_tsm_descrizione->Text(), QStringLiteral("sconto 20"));
            EXPECT_DOUBLE_EQ(f.v_prezzo_listino_netto->Value(), c.netto_s80);
            fuoco(f.v_griglia);
            EXPECT_EQ(f.v_tlv_codice->Text(), QString()) << "leaving the panel clears it";
            f.Close();
        });
    }
}

TEST_F(DbListiniVendita, UpdatingAnExistingStartDateRewritesThatRow)
{
    apri(aggiornamento(), [&](TVISLSV& f) {
        alla_riga(f, 1);
        fuoco(f.v_tlv_codice);
        // This date is already the start of A1's row on L1, so article, list and date name an
        // existing row, which is rewritten and not split.
        f.v_data_inizio->set_Date(QDate(2024, 1, 1));
        clic(f.v_aggiorna);
        // `codice` names the row just written, and the focus is back on the grid.
        EXPECT_EQ(f.codice.toList(), (QVariantList{"A1", "L1", QDate(2024, 1, 1)}));
        EXPECT_TRUE(f.v_griglia->hasFocus());
        f.Close();
    });
    // Still a single period: the price went from 100 to 130 and the row took the category used for
    // it.
    EXPECT_EQ(periodi(QStringLiteral("L1")), QStringLiteral("2024-01-01 2999-12-31 130.000000 R30"));
    // The linked list: 130 through R50.
    EXPECT_EQ(periodi(QStringLiteral("L3")), QStringLiteral("2024-01-01 2999-12-31 195.000000 "));
}

TEST_F(DbListiniVendita, ANewStartDateAddsARowAndClosesThePreviousPeriod)
{
    // Gives the linked list an earlier period as well, so that closing it can be checked on L3 and
    // not just on L1.
    esegui_ditta(QStringLiteral("insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo) values "
                                "('A1', 'L3', '2024-01-01', '2999-12-31', 150)"));
    apri(aggiornamento(), [&](TVISLSV& f) {
        alla_riga(f, 1);
        fuoco(f.v_tlv_codice);
        f.v_data_inizio->set_Date(QDate(2024, 6, 15));
        clic(f.v_aggiorna);
        f.Close();
    });
    // The old period ends the day before the new one starts, 14/06 against 15/06, so the two
    // neither overlap nor leave a gap. The old price stays as it was.
    EXPECT_EQ(periodi(QStringLiteral("L1")),
              QStringLiteral("2024-01-01 2024-06-14 100.000000  | 2024-06-15 2999-12-31 130.000000 R30"));
    EXPECT_EQ(periodi(QStringLiteral("L3")),
              QStringLiteral("2024-01-01 2024-06-14 150.000000  | 2024-06-15 2999-12-31 195.000000 "));
}

TEST_F(DbListiniVendita, ACodeStillWrongAfterItsLookupWritesNothing)
{
    // The first three cases leave the lookup without a choice and expect a message and no new row.
    // The last one picks L2 and expects the update to go through.
    struct {
        const char* campo;
        const char* scelto; // what the lookup hands back; empty: left without a choice
        const char* messaggio;
        const char* listino_scritto;
    } casi[] = {
        {"v_tlv_codice", "", "codice listino", nullptr},
        {"v_trl_codice", "", "categoria ricarico", nullptr},
        {"v_tsm_codice", "", "sconto listino", nullptr},
        {"v_tlv_codice", "L2", nullptr, "L2"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.scelto);
        // Counted anew for each case, so the comparison holds whatever the earlier cases wrote.
        const QString prima = valore_ditta(QStringLiteral("select count(*) from lsv"));
        apri(aggiornamento(), [&](TVISLSV& f) {
            alla_riga(f, 1);
            fuoco(f.v_tlv_codice);
            f.v_data_inizio->set_Date(QDate(2024, 6, 15));
            // Looked up by object name, so that one table can drive three different fields.
            auto* campo = f.findChild<trzedit_vx*>(QLatin1String(c.campo));
            digita(campo, QStringLiteral("XX"));
            // Set after typing and before the click, since the wrong code opens its lookup during
            // the update.
            driver->handle_form(QStringLiteral("TVISLSVPROVA"), [&](QWidget*) {
                if (*c.scelto)
                    m->passaggio.valore_lookup = QLatin1String(c.scelto);
                return int(*c.scelto ? vcl::mrOk : vcl::mrCancel);
            });
            // Answered only where a message is expected: the case that picks L2 corrects the code
            // and has nothing to report.
            if (c.messaggio)
                driver->answer_message(vcl::mrOk, QStringLiteral("il valore utilizzato per il campo"));
            clic(f.v_aggiorna);
            if (c.messaggio) {
                EXPECT_TRUE(driver->messages().last().contains(QLatin1String(c.messaggio)))
                    << driver->messages().last().toStdString();
                EXPECT_TRUE(campo->hasFocus()) << "back on the wrong code";
            }
            f.Close();
        });
        if (c.listino_scritto) {
            // The price the field shows, the list the lookup gave.
            EXPECT_EQ(valore_ditta(QStringLiteral("select concat_ws(' ', prezzo, trl_codice) from lsv where "
                                                  "tlv_codice = 'L2' and data_inizio = '2024-06-15'")),
                      QStringLiteral("130.000000 R30"));
            esegui_ditta(QStringLiteral("delete from lsv where data_inizio = '2024-06-15'"));
        } else {
            EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from lsv")), prima) << "no row written";
        }
    }
}

TEST_F(DbListiniVendita, CtrlF5OnTheListDiscountOpensTheChainDialogAndMovesOn)
{
    // The dialog's real class is registered, but the handler below plays the user's part through
    // the tfinestra_sconti interface.
    registra_classe<TSCONTIPERC>(QStringLiteral("TSCONTIPERC"));
    QString dato;
    apri(aggiornamento(), [&](TVISLSV& f) {
        alla_riga(f, 2);
        fuoco(f.v_tlv_codice);
        digita(f.v_tsm_codice, QStringLiteral("S80"));
        driver->handle_form(QStringLiteral("TSCONTIPERC"), [&dato](QWidget* w) {
            auto* finestra = dynamic_cast<tfinestra_sconti*>(w);
            // The incoming code is saved before the next line overwrites it with the answer.
            dato = finestra->tsm_codice;
            finestra->tsm_codice = QStringLiteral("S95");
            return int(vcl::mrOk);
        });
        tasto(f.v_tsm_codice, Qt::Key_F5, Qt::ControlModifier);
        // The code set by the handler replaces the typed S80 in the field.
        EXPECT_EQ(f.v_tsm_codice->Text(), QStringLiteral("S95"));
        EXPECT_FALSE(f.v_tsm_codice->hasFocus()) << "on to the next control";
        f.Close();
    });
    EXPECT_EQ(dato, QStringLiteral("S80")) << "the dialog starts from the code typed";
}

TEST_F(DbListiniVendita, F4OnACodeFieldOpensItsLookup)
{
    QString nome;
    QString scelto;
    apri(aggiornamento(), [&](TVISLSV& f) {
        alla_riga(f, 1);
        fuoco(f.v_trl_codice);
        driver->handle_form(QStringLiteral("TVISLSVPROVA"), [&](QWidget* w) {
            // The name handed to the lookup form tells which table the field asks for: TRL for the
            // markup category.
            nome = dynamic_cast<TVISLSVPROVA*>(w)->nomelookup;
            m->passaggio.valore_lookup = QStringLiteral("R50");
            return int(vcl::mrOk);
        });
        tasto(f.v_trl_codice, Qt::Key_F4);
        scelto = f.v_trl_codice->Text();
        // The price is checked after leaving the field: 100 with the 50 % of R50 gives 150, and L1
        // adds no VAT.
        fuoco(f.v_data_inizio);
        EXPECT_DOUBLE_EQ(f.v_prezzo_listino->Value(), 150) << "the new category prices again";
        f.Close();
    });
    EXPECT_EQ(nome, QStringLiteral("TRL"));
    EXPECT_EQ(scelto, QStringLiteral("R50"));
}

} // namespace

#include "QVVISLSV_test.moc"
