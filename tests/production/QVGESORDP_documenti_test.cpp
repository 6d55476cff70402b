// The production-order screen's viewers of linked documents, driven on a
// fixture order: its load and unload movements, a row's subcontract
// delivery notes, the subcontract order, the origin document and the
// commands that only open another program or window with the order or row.
#include "QVGESORDP.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "ModalResult.h"
#include "StampaQString.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"
#include "tddt_conto_lavoro.h"
#include "tnon_conformita.h"

namespace {

using prova_production::DbOrdineProduzione;

// What the launcher makes for the programs the viewers open; each knows
// the code it was made for.
class TPROGRAMMADOCUMENTI : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TPROGRAMMADOCUMENTI(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        // The programs share this one object name, so a single handler serves whichever opens;
        // programma then tells them apart.
        setObjectName(QStringLiteral("PROGRAMMADOCUMENTI"));
    }
    QString programma;
};

// Has its own object name, so the cycle window is not taken by the handlers that attesi queues for
// the other programs.
class TCICLODOCUMENTI : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TCICLODOCUMENTI(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        setObjectName(QStringLiteral("CICLODOCUMENTI"));
    }
};

// The non-conformity engine of the tests: what crea_nct was given.
QString documenti_nct;

// Replaces the engine's work with a record of its input: crea_nct writes what the screen assigned
// to documenti_nct, and the remaining steps do nothing.
class tnca_documenti_prova : public tnca {
public:
    void crea_nct() override
    {
        // The fields are joined with bars in a fixed order: date, article, lot quantity, origin
        // kind, origin number, origin row. The fixture order gives
        // 2024-06-03|A2|2.5|produzione|1|1.
        documenti_nct = f_data_registrazione.toString(Qt::ISODate) + u'|' + f_art_codice + u'|' +
            QString::number(f_quantita_lotto) + u'|' + f_documento_origine + u'|' +
            QString::number(f_doc_progressivo_origine) + u'|' + QString::number(f_doc_riga_origine);
    }
    void assegna_nct() override {}
    void crea_ncr() override {}
    void cancella_ncr() override {}
};

// GESORDP is left out because the screen under test has that name; the origin test registers it
// once its own screen is open.
const QStringList documenti_programmi{"GESMOV", "GESDDTF", "GESORDA", "GESORDV", "CRUART", "STAORDFAS"};

// A test queues the windows it expects with attesi, runs a command, and compares aperti with the
// expected list, which checks the programs opened, their parameters and their order.
class DbDocumentiOrdine : public DbOrdineProduzione {
protected:
    // Order 1 of A1 (10, 4 made) in movement kinds CF and SM, row 1 of A2.
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        for (const QString& codice : documenti_programmi) {
            // The code is captured by value, since the factory is called long after the loop
            // variable has gone.
            vcl::RegisterClass(QStringLiteral("T") + codice, [codice](QWidget* owner) {
                auto* p = new TPROGRAMMADOCUMENTI(owner);
                p->programma = codice;
                return p;
            });
            togli_alla_fine(QStringLiteral("T") + codice);
            programma(codice, codice);
        }
        // The kinds CF and SM set here are the ones the movement tests use for loads and unloads,
        // so the two have to be changed together.
        ordine(1, QStringLiteral("T2"),
               QStringLiteral("quantita_evasa, tmo_codice_finiti, tmo_codice_materie_prime, data_documento"),
               {4, QStringLiteral("CF"), QStringLiteral("SM"), QDate(2024, 6, 3)});
        esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, quantita_evasa, "
                                    "tma_codice) values (1, 1, 'A2', 2.5, 1, 'MP')"));
    }
    void TearDown() override
    {
        // Both hooks outlive a test. Left set, they would open commands that another test expects
        // closed, and the delivery-note builder would keep references to local variables of a
        // finished test.
        imposta_creatore_nca({});
        imposta_crea_ddt_conto_lavoro({});
        DbOrdineProduzione::TearDown();
    }
    TGESORDP* mostra_ordine()
    {
        TGESORDP* f = apri();
        if (f)
            leggi(f, 1);
        return f;
    }
    // Every program opened: "code:parameter" and slot 29 when set.
    QStringList aperti;
    // Must be called before the command that opens the windows, as the handlers run while it does.
    // Calling it between two answer_message calls lines up each window with the message that comes
    // before it.
    void attesi(int quanti)
    {
        for (int i = 0; i < quanti; ++i)
            driver->handle_form(QStringLiteral("PROGRAMMADOCUMENTI"), [this](QWidget* w) {
                auto* p = dynamic_cast<TPROGRAMMADOCUMENTI*>(w);
                QString voce = p->programma + u':' + p->codice.toString();
                // Slot 29 is shared between programs, so it is read while the window is open. It
                // is added just when filled: order 51 at row 4 gives GESORDA:51|29=4, and an
                // article alone gives CRUART:A2.
                if (!m->passaggio.parametri_tra_programmi[29].toString().isEmpty())
                    voce += QStringLiteral("|29=") + m->passaggio.parametri_tra_programmi[29].toString();
                aperti << voce;
                return 1;
            });
    }
    // Writes a movement header tied to order 1 and a single row. The order number is fixed in the
    // SQL, so the helper fits no other order.
    void movimento(int progressivo, const QString& tmo, const QDate& data, const QString& articolo)
    {
        esegui_ditta(QStringLiteral("insert into mmt (progressivo, opt_progressivo, tmo_codice, data_registrazione) "
                                    "values (:p, 1, :t, :d)"),
                     {progressivo, tmo, data});
        esegui_ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice) values (:p, 1, :a)"),
                     {progressivo, articolo});
    }
};

// ---------------------------------------------------------------------------
// Movements and delivery notes

TEST_F(DbDocumentiOrdine, TwoLoadMovementsAreAnnouncedAndShownByDate)
{
    // Movements 20 and 21 qualify; 22 has the unload kind and 23 the row's article instead of the
    // finished one. The later date is on 20, so 21 comes first and the order by date differs from
    // the order by number.
    movimento(20, QStringLiteral("CF"), QDate(2024, 6, 9), QStringLiteral("A1"));
    movimento(21, QStringLiteral("CF"), QDate(2024, 6, 5), QStringLiteral("A1"));
    movimento(22, QStringLiteral("SM"), QDate(2024, 6, 5), QStringLiteral("A1"));
    movimento(23, QStringLiteral("CF"), QDate(2024, 6, 5), QStringLiteral("A2"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->v_gestione_movimenti_carico->isEnabled());
    // The queue follows the screen's sequence: the total first, then a numbered message ahead of
    // each window.
    driver->answer_message(vcl::mrOk, QStringLiteral("sono presenti 2 movimenti di carico"));
    driver->answer_message(vcl::mrOk, QStringLiteral("movimento di carico numero 1"));
    attesi(1);
    driver->answer_message(vcl::mrOk, QStringLiteral("movimento di carico numero 2"));
    attesi(1);
    f->v_gestione_movimenti_carico->Click();
    EXPECT_EQ(aperti, (QStringList{"GESMOV:21", "GESMOV:20"}));
}

TEST_F(DbDocumentiOrdine, OneUnloadMovementOfTheRowsArticleIsShownWithoutWarning)
{
    // Movement 30 is for the row's article A2, while 31 is for the finished article A1 and is
    // passed over. With one match left no message is expected, so none is queued.
    movimento(30, QStringLiteral("SM"), QDate(2024, 6, 9), QStringLiteral("A2"));
    movimento(31, QStringLiteral("SM"), QDate(2024, 6, 9), QStringLiteral("A1"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    attesi(1);
    f->v_gestione_movimenti_scaricoClick(nullptr);
    EXPECT_EQ(aperti, (QStringList{"GESMOV:30"}));
}

TEST_F(DbDocumentiOrdine, TheRowsSubcontractDeliveryNotesAreShownByDate)
{
    // Note 42 has the earliest date but its row points at order row 2, so it must not appear. Of
    // the other two, 41 is dated 2 June and 40 is dated 12 June.
    esegui_ditta(QStringLiteral("insert into dvt (progressivo, data_documento) values (40, '2024-06-12'), (41, "
                                "'2024-06-02'), (42, '2024-06-01')"));
    esegui_ditta(QStringLiteral("insert into dvr (progressivo, riga, documento_origine, doc_progressivo_origine, "
                                "doc_riga_origine, art_codice) values (40, 1, 'produzione', 1, 1, 'A2'), (41, 1, "
                                "'produzione', 1, 1, 'A2'), (42, 1, 'produzione', 1, 2, 'A2')"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk, QStringLiteral("sono presenti 2 ddt di consegna merce in conto lavoro"));
    driver->answer_message(vcl::mrOk, QStringLiteral("ddt di conto lavoro numero 1"));
    attesi(1);
    driver->answer_message(vcl::mrOk, QStringLiteral("ddt di conto lavoro numero 2"));
    attesi(1);
    f->v_ddt_fornitoreClick(nullptr);
    EXPECT_EQ(aperti, (QStringList{"GESDDTF:41", "GESDDTF:40"}));
}

// ---------------------------------------------------------------------------
// The subcontract order and the origin

TEST_F(DbDocumentiOrdine, TheSubcontractOrderIsToldMissingOrOpenedOnItsRow)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk, QStringLiteral("l'ordine non è stato ancora creato"));
    f->v_ordineClick(nullptr);
    // With no order to show, the command stops after the message and opens no window.
    EXPECT_TRUE(aperti.isEmpty());
    // Order 50 refers to row 1 of the production order, while 51 has origin row 0, meaning the
    // order as a whole. The command must choose 51 and pass its row 4 in slot 29.
    esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, documento_origine, doc_progressivo_origine, "
                                "doc_riga_origine) values (50, 1, 'produzione', 1, 1), (51, 4, 'produzione', 1, 0)"));
    attesi(1);
    f->v_ordineClick(nullptr);
    EXPECT_EQ(aperti, (QStringList{"GESORDA:51|29=4"}));
}

TEST_F(DbDocumentiOrdine, TheOriginOpensItsProgramByKind)
{
    // An empty list means that the command is enabled and can be clicked but opens nothing, as
    // with 'ordine acq'.
    const struct {
        const char* origine;
        QStringList atteso;
    } casi[] = {
        {"ordine produzione", {"GESORDP:77|29=3"}},
        {"ordine ven", {"GESORDV:77|29=3"}},
        {"ordine acq", {}},
    };
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // The order screen itself answers for GESORDP from here on.
    vcl::RegisterClass(QStringLiteral("TGESORDP"), [](QWidget* owner) {
        auto* p = new TPROGRAMMADOCUMENTI(owner);
        p->programma = QStringLiteral("GESORDP");
        return p;
    });
    for (const auto& c : casi) {
        SCOPED_TRACE(c.origine);
        aperti.clear();
        esegui_ditta(QStringLiteral("update opt set documento_origine = :o, doc_progressivo_origine = 77, "
                                    "doc_riga_origine = 3 where progressivo = 1"),
                     {QLatin1String(c.origine)});
        // The origin was changed in the table behind the screen, so the order is read again before
        // the command is checked and clicked.
        leggi(f, 1);
        EXPECT_TRUE(f->v_gestione_collegato->isEnabled());
        // Queues one handler for each program expected, so none for the case with an empty list.
        attesi(int(c.atteso.size()));
        f->v_gestione_collegato->Click();
        EXPECT_EQ(aperti, c.atteso);
    }
}

// The fixture creates order 1 without documento_origine, so no further preparation is needed.
TEST_F(DbDocumentiOrdine, WithoutAnOriginItsCommandIsClosed)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->v_gestione_collegato->isEnabled());
    EXPECT_FALSE(f->v_documento_originale->isEnabled());
}

// ---------------------------------------------------------------------------
// The commands that only open another window

TEST_F(DbDocumentiOrdine, EachViewerOpensItsProgramWithTheOrderOrTheRow)
{
    // The dashboard gets the article of the current row, A2, and not the finished article A1;
    // phase progress gets the order number.
    const struct {
        const char* caso;
        std::function<void(TGESORDP*)> comando;
        QString atteso;
    } casi[] = {
        {"dashboard", [](TGESORDP* f) { f->v_cruscotto->OnClick(f->v_cruscotto); }, QStringLiteral("CRUART:A2")},
        {"phase progress", [](TGESORDP* f) { f->tool_staordfasClick(nullptr); }, QStringLiteral("STAORDFAS:1")},
    };
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // aperti grows with each window opened, so it is emptied for every case.
        aperti.clear();
        attesi(1);
        c.comando(f);
        EXPECT_EQ(aperti, QStringList{c.atteso});
    }
}

TEST_F(DbDocumentiOrdine, TheCycleWindowGetsTheOrderNumberAsText)
{
    registra_classe<TCICLODOCUMENTI>(QStringLiteral("TGESORDPCINH"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->v_opc->isEnabled());
    QVariant codice;
    driver->handle_form(QStringLiteral("CICLODOCUMENTI"), [&codice](QWidget* w) {
        codice = dynamic_cast<TCICLODOCUMENTI*>(w)->codice;
        return 1;
    });
    f->v_opc->Click();
    // The window is given a list of three texts: the order number as "1", then two empty strings.
    EXPECT_EQ(codice.toList(), (QVariantList{QStringLiteral("1"), QString(), QString()}));
}

TEST_F(DbDocumentiOrdine, TheSubcontractNoteBuilderGetsTheOrderAndTheRowsAreReadAgain)
{
    // Both start at the opposite of what is expected, 0 against 1 and true against false, so a
    // builder that is not called, or gets the wrong flag, fails the test.
    int dato = 0;
    bool da_evafas = true;
    imposta_crea_ddt_conto_lavoro([this, &dato, &da_evafas](int progressivo, bool evafas) {
        dato = progressivo;
        da_evafas = evafas;
        // The builder changes the row directly in the database, so the grid's dataset shows 2 just
        // if the screen reads the rows again afterwards.
        esegui_ditta(QStringLiteral("update opr set quantita_spedita = 2 where progressivo = 1"));
    });
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    f->tool_ddt_lavorazione_presso_terziClick(nullptr);
    EXPECT_EQ(dato, 1);
    EXPECT_FALSE(da_evafas);
    EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("quantita_spedita"))->AsFloat(), 2);
}

TEST_F(DbDocumentiOrdine, TheSubcontractOrderBuilderStartsOnTheOrder)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    QStringList nomi;
    // The lookup is prepared before the command, and its name lands in nomi; finding TDZ there
    // shows that the builder got as far as asking for the causal.
    atteso_lookup(nomi);
    f->tool_lavorazione_presso_terziClick(nullptr);
    EXPECT_EQ(nomi, QStringList{QStringLiteral("TDZ")}) << "the causal asked for the order";
}

TEST_F(DbDocumentiOrdine, ANonConformityStartsFromTheCurrentRow)
{
    // The unique_ptr hands the engine over to its caller, so the test keeps no pointer to it and
    // reads the result from documenti_nct.
    imposta_creatore_nca([](TMyConnection_vx*) { return std::make_unique<tnca_documenti_prova>(); });
    // The string is shared at namespace level, so text from an earlier run must not be mistaken
    // for this one's.
    documenti_nct.clear();
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    f->v_non_conformitaClick(nullptr);
    // The date comes from the order's data_documento, and the article and quantity from its row 1,
    // not from the order's own A1.
    EXPECT_EQ(documenti_nct, QStringLiteral("2024-06-03|A2|2.5|produzione|1|1"));
}

TEST_F(DbDocumentiOrdine, WithoutTheirEngineOrBuilderTheCommandsStayClosed)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // The grid must have the focus for the row commands to open. v_cruscotto being enabled then
    // shows that v_non_conformita is closed for lack of its engine and not for lack of a row.
    fuoco(f->v_griglia_righe);
    EXPECT_FALSE(f->v_non_conformita->isEnabled());
    EXPECT_TRUE(f->v_cruscotto->isEnabled());
    // Asks the rule itself and not the button: with the focus in the grid the header's commands
    // are disabled anyway, so isEnabled would be false even with a builder set.
    EXPECT_FALSE(f->comando_disponibile(f->tool_ddt_lavorazione_presso_terzi));
}

} // namespace

#include "QVGESORDP_documenti_test.moc"
