// What the production-order screen carries further when a header or row is
// stored, on fixture orders: a changed supplier, deposit and quantity down
// the rows and sub-orders (each rewrite whole or not at all), a new order's
// variant, explosion settings and closing, the finished batch's record with
// and without the lot rules, the sub-order of a semi-finished row, and a
// stored row's origin configuration and prepared batches.
#include "QVGESORDP.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "OrdiniProduzione.h"
#include "QVIMPALF.h"
#include "RegoleLotti.h"
#include "TField.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "registrazione_ordine.h"
#include "tnon_conformita.h"

namespace {

using prova_production::DbOrdineProduzione;

// The action rows the non-conformity engine was asked for.
QStringList registrazione_azioni;

// Records into the file-wide list rather than its own, because the screen's side creates and
// destroys the engine. A test has to clear the list before using it.
class tnca_registrazione_prova : public tnca {
public:
    void crea_nct() override {}
    void assegna_nct() override {}
    void crea_ncr() override
    {
        // An entry is "non-conformity|order|row", for example "12|1|2" for non-conformity 12 and
        // row 2 of order 1.
        registrazione_azioni << QString::number(f_progressivo) + u'|' + QString::number(f_doc_progressivo_origine) +
                u'|' + QString::number(f_doc_riga_origine);
    }
    void cancella_ncr() override {}
};

// Shared base for the tests below. Most of them change the dataset and post it instead of typing,
// so that what is seen afterwards comes from the work done around the post and not from the
// controls.
class DbPostOrdine : public DbOrdineProduzione {
protected:
    // Order 1 of T1 (A1, 10, raw materials on DT) with rows A2 (2, on DT)
    // and LT (1, on M1); A2 is "fiscale", LT is not.
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        // The article kind decides what a new supplier does: A2, being fiscal, keeps its row while
        // LT loses its own.
        esegui_ditta(QStringLiteral("update art set tipo_articolo = 'fiscale' where codice in ('A1', 'A2')"));
        esegui_ditta(QStringLiteral("update art set tipo_articolo = 'descrittivo' where codice = 'LT'"));
        // The decimals of the unit set the rounding when quantities are rescaled: whole numbers
        // for A2, two places for A1 and LT.
        esegui_ditta(QStringLiteral("insert into tum (codice, decimali) values ('NR', 0), ('KG', 2)"));
        esegui_ditta(QStringLiteral("update art set tum_codice = 'NR' where codice = 'A2'"));
        esegui_ditta(QStringLiteral("update art set tum_codice = 'KG' where codice in ('A1', 'LT')"));
        ordine(1, QStringLiteral("T1"), QStringLiteral("tma_codice_materie_prime, avanzamento_fasi"),
               {QStringLiteral("DT"), QStringLiteral("no")});
        // The rows stand on different deposits, so a test can tell the move of the rows on the
        // order's old deposit, DT, from a move of both.
        esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, tma_codice) values "
                                    "(1, 1, 'A2', 2, 'DT'), (1, 2, 'LT', 1, 'M1')"));
    }
    TGESORDP* mostra_ordine(int progressivo = 1)
    {
        TGESORDP* f = apri();
        if (f) {
            // Set before the order is read, because some tests take the rows away from the order
            // while it is on the screen.
            f->cancella_senza_righe = false;
            leggi(f, progressivo);
        }
        return f;
    }
    // The header field changed and stored as the user would from the header.
    static void registra(TGESORDP* f, const char* nome, const QVariant& valore)
    {
        // The post is what starts the work under test, and it can ask questions while it runs;
        // their answers must therefore be queued before this is called.
        f->tabella->Edit();
        f->tabella->FieldByName(QLatin1String(nome))->set_Value(valore);
        f->tabella->Post();
    }
    // A line reads "row|article|quantity|deposit|prepared". An empty deposit leaves its place
    // empty, as in "1|A2|2||0".
    QStringList righe_ordine(int progressivo = 1)
    {
        return righe(QStringLiteral("select riga, art_codice, %1, tma_codice, %2 from opr where progressivo = :p "
                                    "order by riga")
                         .arg(numero_sql("quantita"), numero_sql("quantita_approntata")),
                     {progressivo});
    }
    // A decimal column as text, without trailing zeros.
    static QString numero_sql(const char* colonna)
    {
        // Zeros go first, then the point: 1.5000 gives "1.5" and 10.0000 gives "10." and then
        // "10". The column must have decimals, for on an integer column 10 would lose its own zero
        // and read "1".
        return QStringLiteral("trim(trailing '.' from trim(trailing '0' from cast(%1 as char)))")
            .arg(QLatin1String(colonna));
    }
};

// ---------------------------------------------------------------------------
// An existing order

TEST_F(DbPostOrdine, ANewSupplierDeletesTheNonFiscalRowsNoSupplierDeletesNothing)
{
    // Giving the order a supplier, none to F2, removes the LT row; taking it away, F2 to none,
    // leaves both rows and asks nothing.
    const struct {
        const char* prima;
        const char* dopo;
        QStringList righe;
    } casi[] = {{"", "F2", {"1|A2|2|DT|0"}}, {"F2", "", {"1|A2|2|DT|0", "2|LT|1|M1|0"}}};
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    for (const auto& c : casi) {
        // Row 2 may or may not have survived the previous pass; deleting before inserting puts it
        // back either way without a duplicate.
        esegui_ditta(QStringLiteral("delete from opr where progressivo = 1 and riga = 2"));
        esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, tma_codice) values "
                                    "(1, 2, 'LT', 1, 'M1')"));
        esegui_ditta(QStringLiteral("update opt set frn_codice = :f"), {QLatin1String(c.prima)});
        // The old supplier was written behind the screen's back, so the order is read again; the
        // change is judged against the value read here.
        leggi(f, 1);
        // The notice comes only with a new supplier, so nothing is queued when it is taken away.
        if (*c.dopo)
            driver->answer_message(vcl::mrOk, QStringLiteral("verifica articoli non fiscali"));
        registra(f, "frn_codice", QLatin1String(c.dopo));
        EXPECT_EQ(righe_ordine(), c.righe) << c.prima << " -> " << c.dopo;
    }
}

TEST_F(DbPostOrdine, ARefusedRowDeletionLeavesTheOrderWithItsOldSupplierAndRows)
{
    // The trigger makes the server itself refuse the deletion, so the failure comes in the middle
    // of the real transaction.
    admin().exec(QStringLiteral("create trigger `%1`.opr_non_cancella before delete on `%1`.opr for each row signal "
                                "sqlstate '45000' set message_text = 'riga bloccata'")
                     .arg(names().ditta));
    // The guard drops the trigger also when an assertion leaves the test early; otherwise later
    // deletions of rows in this company would fail.
    const auto senza_regola = qScopeGuard(
        [this] { admin().exec(QStringLiteral("drop trigger if exists `%1`.opr_non_cancella").arg(names().ditta)); });
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk, QStringLiteral("verifica articoli non fiscali"));
    // Answering no to the failed transaction's question ends the attempt, and the closing notice
    // follows.
    driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata correttamente"));
    driver->answer_message(vcl::mrOk, QStringLiteral("transazione non eseguita"));
    registra(f, "frn_codice", QStringLiteral("F2"));
    EXPECT_EQ(righe_ordine(), (QStringList{"1|A2|2|DT|0", "2|LT|1|M1|0"}));
    // The supplier goes back to empty in the database as well: a header with F2 and its LT row
    // still there would be half a change.
    EXPECT_EQ(valore_ditta(QStringLiteral("select frn_codice from opt where progressivo = 1")), QString());
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("frn_codice"))->AsString(), QString()) << "the screen too";
    EXPECT_EQ(f->tabella_righe->RecordCount(), 2);
    // Zero levels show that the failed attempt left no transaction open, which would swallow the
    // next writes.
    EXPECT_EQ(m->livelli_transazione(), 0);
}

TEST_F(DbPostOrdine, ANewRawMaterialDepositMovesTheRowsAsTheSupplierAndTheOldDepositSay)
{
    // The same notice comes for the three cases, also when the new deposit is empty. The text
    // contains the carriage return used as its line break.
    const QString avviso = QStringLiteral("essendo cambiato il codice deposito\rviene riaggiornato l'impegno di "
                                          "tutte le righe");
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    const struct {
        const char* fornitore;
        const char* deposito;
        QStringList righe;
    } casi[] = {
        {"F1", "MP", {"1|A2|2|FD|0", "2|LT|1|FD|0"}}, // the subcontractor's deposit, whatever the row had
        {"", "MP", {"1|A2|2|MP|0", "2|LT|1|M1|0"}},   // only the rows on the old deposit
        {"", "", {"1|A2|2||0", "2|LT|1||0"}},         // to none: every row
    };
    for (const auto& c : casi) {
        // Row 1 goes back to the old deposit DT and row 2 to M1. In the second case this makes the
        // difference: row 1 moves to MP while row 2 stays on M1.
        esegui_ditta(QStringLiteral("update opr set tma_codice = if(riga = 1, 'DT', 'M1')"));
        esegui_ditta(QStringLiteral("update opt set tma_codice_materie_prime = 'DT', frn_codice = :f"),
                     {QLatin1String(c.fornitore)});
        // Reading again makes DT the old deposit for this pass; otherwise the previous case's
        // value would still be on the screen.
        leggi(f, 1);
        driver->answer_message(vcl::mrOk, avviso);
        registra(f, "tma_codice_materie_prime", QLatin1String(c.deposito));
        EXPECT_EQ(righe_ordine(), c.righe) << c.fornitore << "/" << c.deposito;
    }
}

TEST_F(DbPostOrdine, ARefusedRowRewriteLeavesEveryRowAsItWas)
{
    // Both rows are put on the old deposit, so that both are due to be rewritten and row 2 is
    // reached.
    esegui_ditta(QStringLiteral("update opr set tma_codice = 'DT'"));
    // Refuses row 2 alone. Row 1 can be written first, and finding it on DT afterwards shows that
    // its update was undone.
    admin().exec(QStringLiteral("create trigger `%1`.opr_rifiuta before update on `%1`.opr for each row begin if "
                                "new.riga = 2 then signal sqlstate '45000' set message_text = 'riga bloccata'; end "
                                "if; end")
                     .arg(names().ditta));
    const auto senza_regola = qScopeGuard(
        [this] { admin().exec(QStringLiteral("drop trigger if exists `%1`.opr_rifiuta").arg(names().ditta)); });
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk, QStringLiteral("essendo cambiato il codice deposito"));
    driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata correttamente"));
    driver->answer_message(vcl::mrOk, QStringLiteral("transazione non eseguita"));
    registra(f, "tma_codice_materie_prime", QStringLiteral("MP"));
    EXPECT_EQ(righe_ordine(), (QStringList{"1|A2|2|DT|0", "2|LT|1|DT|0"})) << "row 1 rolled back too";
    // Unlike a refused supplier change, the deposit stays on the header: here the rows are
    // rewritten in a transaction that does not include the header's own store.
    EXPECT_EQ(valore_ditta(QStringLiteral("select tma_codice_materie_prime from opt")), QStringLiteral("MP"))
        << "the header stays stored";
    EXPECT_EQ(m->livelli_transazione(), 0);
}

// Adds a second level to the order, so that a change of quantity can be followed from the header
// to the rows, to a row's sub-order and to that one's rows and phases.
class DbQuantitaOrdine : public DbPostOrdine {
protected:
    // Row 2 (LT) has the open sub-order 2 (LT, 3) with rows A2 (3) and A1
    // (1.25, 1 prepared) and an open per-piece phase; sub-order 3 of the
    // same row is later, 4 is done.
    void SetUp() override
    {
        DbPostOrdine::SetUp();
        // Needed just while the records are written, so unlike the other fixture's builder it is
        // local to the setup.
        vx_test::OrdiniProduzione p(admin(), names().ditta);
        p.fase(QStringLiteral("FS"), QStringLiteral("singola"), {}, {{QStringLiteral("costo_orario"), 60}});
        const QString sottordine = QStringLiteral("art_codice, quantita, documento_origine, doc_progressivo_origine, "
                                                  "doc_riga_origine, situazione");
        // Orders 2 and 3 name the same origin, row 2 of order 1, and differ in number and
        // quantity; the rescaling must pick one of them, the lower number.
        ordine(2, QStringLiteral("T1"), sottordine,
               {QStringLiteral("LT"), 3, QStringLiteral("ordine produzione"), 1, 2, QStringLiteral("inserito")});
        ordine(3, QStringLiteral("T1"), sottordine,
               {QStringLiteral("LT"), 7, QStringLiteral("ordine produzione"), 1, 2, QStringLiteral("inserito")});
        // A1 has 1 piece prepared out of 1.25, enough to exceed its halved quantity and raise the
        // warning; order 3 has a row of its own to show that it is left out.
        esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, quantita_approntata, "
                                    "tma_codice) values (2, 1, 'A2', 3, 0, 'DT'), (2, 2, 'A1', 1.25, 1, 'DT'), "
                                    "(3, 1, 'A2', 8, 0, 'DT')"));
        // Order 2 has an open phase and a completed one with the same quantity, so a rescaling
        // that ignored the state would show at once.
        esegui_ditta(QStringLiteral("insert into opc (progressivo, sequenza, fas_codice, situazione, quantita) values "
                                    "(1, '10', 'FS', 'inserita', 10), (2, '10', 'FS', 'inserita', 3), (2, '20', "
                                    "'FS', 'completata', 3)"));
    }
    // A line reads "order/sequence|quantity", for example "2/10|3" for phase 10 of order 2.
    QStringList fasi()
    {
        return righe(QStringLiteral("select concat(progressivo, '/', sequenza), %1 from opc order by progressivo, "
                                    "sequenza")
                         .arg(numero_sql("quantita")));
    }
};

TEST_F(DbQuantitaOrdine, HalvingTheQuantityHalvesTheRowsAndTheFirstOpenSubOrderDownTheTree)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrYes, QStringLiteral("conferma per modificare le quantità dei componenti"));
    // Half of 1.25 is 0.625, which becomes 0.63 with the two decimals of KG; the 1 already
    // prepared is more than that, hence the warning for A1 and no other component.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("la quantità approntata del componente A1\rè superiore alla "
                                          "quantità modificata\r\rla quantità approntata verrà "
                                          "aggiornata a quella modificata"));
    // From 10 to 5, a factor of 0.5 for the whole tree.
    registra(f, "quantita", 5);
    // A2 goes from 2 to 1 and LT from 1 to 0.5, which its unit allows; LT's sub-order follows from
    // 3 to 1.5.
    EXPECT_EQ(righe_ordine(1), (QStringList{"1|A2|1|DT|0", "2|LT|0.5|M1|0"}));
    EXPECT_EQ(valore_ditta(QStringLiteral("select %1 from opt where progressivo = 2").arg(numero_sql("quantita"))),
              QStringLiteral("1.5"));
    // A2 would be 1.5, but its unit has no decimals and it becomes 2. A1 becomes 0.63 and its
    // prepared quantity is lowered to the same figure.
    EXPECT_EQ(righe_ordine(2), (QStringList{"1|A2|2|DT|0", "2|A1|0.63|DT|0.63"})) << "each unit's decimals";
    EXPECT_EQ(righe_ordine(3), QStringList{"1|A2|8|DT|0"}) << "only the first open sub-order";
    // The open phases are halved, 10 to 5 and 3 to 1.5; the completed phase 20 keeps its 3.
    EXPECT_EQ(fasi(), (QStringList{"1/10|5", "2/10|1.5", "2/20|3"}));
    EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("quantita"))->AsFloat(), 1) << "the rows read again";
}

// Rows and a sub-order of articles whose unit is missing (SU) or names no
// unit record (UI) keep an unknown unit's 4 decimals: 10 to 3 is 0.3 of
// each, 2.5 giving 0.75 and 1 giving 0.3, not whole units.
TEST_F(DbQuantitaOrdine, ArticlesWithoutAKnownUnitAreRescaledToFourDecimals)
{
    // SU gets no unit at all, UI a code with no record in the unit table; both ways of not knowing
    // the decimals are covered.
    vx_test::OrdiniProduzione p(admin(), names().ditta);
    p.articolo_senza_unita(QStringLiteral("SU"));
    p.articolo_senza_unita(QStringLiteral("UI"), QStringLiteral("ZZ"));
    esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, tma_codice) values (1, 3, "
                                "'SU', 2.5, 'DT'), (1, 4, 'UI', 1, 'DT')"));
    // A sub-order for row 3, so that the rounding of an order's own quantity is tried as well as
    // that of a row.
    ordine(5, QStringLiteral("T1"),
           QStringLiteral("art_codice, quantita, documento_origine, doc_progressivo_origine, doc_riga_origine, "
                          "situazione"),
           {QStringLiteral("SU"), 2.5, QStringLiteral("ordine produzione"), 1, 3, QStringLiteral("inserito")});
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrYes, QStringLiteral("conferma per modificare le quantità dei componenti"));
    // A1 in order 2 falls from 1.25 to 0.375, rounded to 0.38, below the 1 prepared; the warning
    // comes here too.
    driver->answer_message(vcl::mrOk, QStringLiteral("la quantità approntata del componente A1"));
    registra(f, "quantita", 3);
    // With a factor of 0.3, A2 would be 0.6 and rounds to 1 because its unit has no decimals,
    // while LT's 0.3 fits in two.
    EXPECT_EQ(righe_ordine(1), (QStringList{"1|A2|1|DT|0", "2|LT|0.3|M1|0", "3|SU|0.75|DT|0", "4|UI|0.3|DT|0"}));
    EXPECT_EQ(valore_ditta(QStringLiteral("select %1 from opt where progressivo = 5").arg(numero_sql("quantita"))),
              QStringLiteral("0.75"));
}

TEST_F(DbQuantitaOrdine, NoToTheQuantityQuestionStoresTheHeaderAlone)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // No further answer is queued: with the rows unchanged, A1's prepared quantity still fits and
    // there is nothing to warn about.
    driver->answer_message(vcl::mrNo, QStringLiteral("conferma per modificare le quantità dei componenti"));
    registra(f, "quantita", 5);
    EXPECT_EQ(valore_ditta(QStringLiteral("select %1 from opt where progressivo = 1").arg(numero_sql("quantita"))),
              QStringLiteral("5"));
    EXPECT_EQ(righe_ordine(1), (QStringList{"1|A2|2|DT|0", "2|LT|1|M1|0"}));
    EXPECT_EQ(righe_ordine(2), (QStringList{"1|A2|3|DT|0", "2|A1|1.25|DT|1"}));
    EXPECT_EQ(fasi(), (QStringList{"1/10|10", "2/10|3", "2/20|3"}));
}

TEST_F(DbQuantitaOrdine, AMissingOrderOrSubOrderChangesNothing)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // Order 99 does not exist, and row 1 of order 1 has no sub-order; both calls must return
    // without touching a row or a phase.
    f->registrazione_ordine->modifica_quantita(99, 0, 2);
    f->registrazione_ordine->modifica_quantita(1, 1, 2);
    EXPECT_EQ(righe_ordine(1), (QStringList{"1|A2|2|DT|0", "2|LT|1|M1|0"}));
    EXPECT_EQ(fasi(), (QStringList{"1/10|10", "2/10|3", "2/20|3"}));
}

// ---------------------------------------------------------------------------
// A new order

TEST_F(DbPostOrdine, TheVariantIsAskedUntilTheArticleHasIt)
{
    // The setting is written before the screen is opened, so the screen works with variants from
    // the start.
    impostazioni(QStringLiteral("utilizzo_varianti = 'si'"));
    esegui_ditta(QStringLiteral("insert into tvr (codice) values ('V1'), ('V2')"));
    // V1 and V2 both exist as variants, but A1 has V1 alone; V2 is thus a known code refused for
    // this article.
    esegui_ditta(QStringLiteral("insert into artv (art_codice, tvr_codice) values ('A1', 'V1')"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    QStringList visti;
    // Queues one answer of the input window and notes its captions and lookup table, so the number
    // of entries is the number of times the user was asked.
    const auto variante = [this, &visti](const char* risposta) {
        driver->handle_form(QStringLiteral("TIMPALF"), [&visti, risposta](QWidget* w) {
            auto* d = static_cast<TIMPALF*>(w);
            visti << d->v_form_caption + u'|' + d->v_descrizione_caption + u'|' + d->visarc_visname;
            d->valore_passato = QLatin1String(risposta);
            d->premuto_escape = false;
            return int(vcl::mrOk);
        });
    };
    // The three answers follow the loop inside scegli_variante(): V2 is given, refused with a
    // message, and the window comes again for V1.
    variante("V2");
    driver->answer_message(vcl::mrOk, QStringLiteral("la variante [V2] non è prevista per il finito [A1]"));
    variante("V1");
    f->registrazione_ordine->scegli_variante();
    EXPECT_EQ(visti.size(), 2);
    EXPECT_EQ(visti.value(0), QStringLiteral("Variante distinta base|variante|TVR"));
    EXPECT_EQ(f->tvr_codice + u'|' + f->art_codice_variante, QStringLiteral("V1|A1"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select tvr_codice from opt where progressivo = 1")), QStringLiteral("V1"));

    // An empty answer keeps the article without variant; a chosen one is not asked again.
    f->registrazione_ordine->scegli_variante();
    // Clearing the variant makes the question come back; cancelling the window then ends it with
    // no variant instead of asking again.
    f->tvr_codice.clear();
    driver->handle_form(QStringLiteral("TIMPALF"), [](QWidget*) { return int(vcl::mrCancel); });
    f->registrazione_ordine->scegli_variante();
    EXPECT_TRUE(f->tvr_codice.isEmpty());
}

TEST_F(DbPostOrdine, AValidBillAndAnExplosionKindMakeTheOrderTheTopOfItsChain)
{
    // The end date keeps the bill valid for the order, so the two cases differ only in the
    // explosion kind.
    esegui_ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio, quantita, data_fine) values "
                                "('A1', 'A2', 1, '2024-12-31')"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // The pair is "finished article|its order". With an explosion kind, order 1 for A1 heads its
    // chain; with none the fields stay as they were cleared, "|0".
    const struct {
        const char* tipo;
        const char* finito;
    } casi[] = {{"solo primo livello", "A1|1"}, {"nessuno", "|0"}};
    for (const auto& c : casi) {
        // A new order has no rows before its explosion.
        esegui_ditta(QStringLiteral("delete from opr where progressivo = 1"));
        esegui_ditta(QStringLiteral("update opt set tipo_esplosione = :t"), {QLatin1String(c.tipo)});
        // The explosion kind was changed in the database, so it has to be read into the screen
        // before the order is completed.
        leggi(f, 1);
        // These fields live on the screen and survive a new read, so they are emptied by hand;
        // otherwise the second case would still show the "A1" of the first.
        f->codice_finito.clear();
        f->progressivo_finito = 0;
        f->primo_progressivo = 0;
        f->progressivo_allegati = 40;
        // Each pass explodes the bill again: the rows start from none.
        esegui_ditta(QStringLiteral("delete from opr"));
        f->registrazione_ordine->completa_ordine_nuovo();
        EXPECT_EQ(f->codice_finito + u'|' + QString::number(f->progressivo_finito), QLatin1String(c.finito)) << c.tipo;
        EXPECT_FALSE(f->creazione_automatica);
        EXPECT_EQ(f->primo_progressivo, 1) << "the first order of the customer order";
        // A number already set, as when an earlier order opened the series, must not be replaced
        // by this order's own 1.
        f->primo_progressivo = 7;
        esegui_ditta(QStringLiteral("delete from opr"));
        f->registrazione_ordine->completa_ordine_nuovo();
        EXPECT_EQ(f->primo_progressivo, 7) << "kept";
    }
}

TEST_F(DbPostOrdine, StoringAPreparedSubOrderClosesItsScreen)
{
    // The slots are shared between screens and keep what was last put there, so they are emptied
    // before those of this test are filled.
    for (QVariant& v : m->passaggio.parametri_tra_programmi)
        v = QVariant();
    impostazioni(QStringLiteral("top_codice = 'T2'"));
    // The screen opens on the last order; the prepared one starts from none.
    esegui_ditta(QStringLiteral("delete from opt"));
    // What a parent order passes on: 4 pieces of A2, wanted by row 2 of production order 1. They
    // must be set before apri(), since the screen takes them up while opening.
    m->passaggio.parametri_tra_programmi[0] = QStringLiteral("A2");
    m->passaggio.parametri_tra_programmi[1] = 4.0;
    m->passaggio.parametri_tra_programmi[10] = QStringLiteral("ordine produzione");
    m->passaggio.parametri_tra_programmi[11] = 1;
    m->passaggio.parametri_tra_programmi[12] = 2;
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    // The filled slots alone put the screen into insertion, with no command from the user.
    ASSERT_EQ(f->tabella->State(), dsInsert);
    // The number is given on the field, as no key has gone through the number control to fetch one
    // from the counter.
    f->tabella->FieldByName(QStringLiteral("numero_documento"))->set_AsFloat(3);
    fuoco(f->v_quantita_finiti);
    tasto(f->v_quantita_finiti, Qt::Key_Return, Qt::ControlModifier);
    // Lets the close that follows the store finish before the screen is looked for.
    QApplication::processEvents();
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat_ws('|', art_codice, documento_origine, "
                                          "doc_progressivo_origine, doc_riga_origine) from opt")),
              QStringLiteral("A2|ordine produzione|1|2"));
    EXPECT_EQ(lanciata<TGESORDP>(), nullptr) << "closed once stored";
}

// ---------------------------------------------------------------------------
// The finished batch

TEST_F(DbPostOrdine, ANewBatchIsRecordedOpenWithAndWithoutTheLotRules)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // The outcome must be the same with the rules and without them: one open batch record and no
    // batch movement.
    for (const bool regole : {true, false}) {
        esegui_ditta(QStringLiteral("delete from lot"));
        esegui_ditta(QStringLiteral("update opt set art_codice = 'LT', lot_codice = 'L1', tma_codice_finiti = 'M1'"));
        // Declared inside the loop, so the rules last for one pass and are gone before the second,
        // which runs without them.
        std::unique_ptr<vx_test::RegoleLotti> lotti;
        if (regole)
            lotti = std::make_unique<vx_test::RegoleLotti>(admin(), names().ditta);
        leggi(f, 1);
        f->registrazione_ordine->registra_lotto_finito();
        // Recording the batch is not a movement: the table of batch movements stays empty.
        EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from ltm")), QStringLiteral("0")) << regole;
        EXPECT_EQ(righe(QStringLiteral("select art_codice, lotto, chiuso from lot")), QStringList{"LT|L1|no"})
            << "with the rules: " << regole;
        // Once there it is left alone.
        esegui_ditta(QStringLiteral("update lot set chiuso = 'si'"));
        // The batch is now marked closed; a second call that wrote the record again would bring it
        // back to "no".
        f->registrazione_ordine->registra_lotto_finito();
        EXPECT_EQ(valore_ditta(QStringLiteral("select chiuso from lot")), QStringLiteral("si"));
    }
}

// ---------------------------------------------------------------------------
// The sub-order of a semi-finished row

TEST_F(DbPostOrdine, TheFourthModeStartsTheSubOrderOfASemiFinishedRowWithItsSlots)
{
    // Values on the parent that the slots are checked against: explosion kind, delivery date, the
    // C1 and S1 codes. P is the article named in the message as the origin of the semi-finished
    // one.
    esegui_ditta(QStringLiteral("update opt set tipo_esplosione = 'generazione ordini per tutti i semilavorati', "
                                "art_codice_semilavorato = 'P', data_consegna = '2024-07-01', cms_codice = 'C1', "
                                "tipologia = 'S1'"));
    // The deposit in slot 17: without a supplier the order's own DT; with F2 the type's deposit,
    // FD; with F2 and none on the type it falls back to MP, which neither the order nor the type
    // names here.
    const struct {
        const char* fornitore;
        const char* tipo_deposito;
        const char* deposito;
    } casi[] = {{"", "DT", "DT"}, {"F2", "FD", "FD"}, {"F2", "", "MP"}};
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    for (const auto& c : casi) {
        esegui_ditta(QStringLiteral("update opt set frn_codice = :f, tma_codice_materie_prime = 'DT'"),
                     {QLatin1String(c.fornitore)});
        esegui_ditta(QStringLiteral("update top set tma_codice_materie_prime = :d where codice = 'T1'"),
                     {QLatin1String(c.tipo_deposito)});
        leggi(f, 1);
        // Chain and variant are held by the screen, not read with the order, so they are set after
        // leggi(); they come out in slots 16, 18, 20 and 21.
        f->codice_finito = QStringLiteral("F");
        f->progressivo_finito = 1;
        f->tvr_codice = QStringLiteral("V1");
        f->art_codice_variante = QStringLiteral("A1");
        QVariantList slot;
        QVariant parametro;
        driver->answer_message(vcl::mrOk,
                               QStringLiteral("creazione ordine di produzione per il semilavorato: "
                                              "LT\rderivante dall'articolo: P"));
        // The slots are copied while the sub-order's window is open, that is, as the new screen
        // would find them.
        driver->handle_form(QStringLiteral("TGESORDP"), [this, &slot, &parametro](QWidget* w) {
            parametro = dynamic_cast<TGESORDP*>(w)->codice;
            for (int i = 0; i < 22; ++i)
                slot << m->passaggio.parametri_tra_programmi[size_t(i)];
            return 1;
        });
        // A sub-order is started only during an automatic creation, so the flag is raised by hand
        // for a call made outside an explosion.
        f->creazione_automatica = true;
        // The arguments come out again in the slots: article LT in 0, quantity 1.5 in 1, the note
        // in 5, row 2 in 12 and type T1 in 19.
        f->registrazione_ordine->crea_ordine_semilavorato(QStringLiteral("si"), QStringLiteral("T1"), 2, 1.5,
                                                          QStringLiteral("nota"), QStringLiteral("LT"));
        // If the window never opened the list is empty; stopping here keeps the loop below from
        // reading past its end.
        ASSERT_EQ(slot.size(), 22);
        EXPECT_EQ(parametro.toInt(), 0);
        const QVariantList attesi{QStringLiteral("LT"),
                                  1.5,
                                  0,
                                  0,
                                  QDate(2024, 7, 1),
                                  QStringLiteral("nota"),
                                  QString(),
                                  QString(),
                                  QStringLiteral("C1"),
                                  QStringLiteral("S1"),
                                  QStringLiteral("ordine produzione"),
                                  1,
                                  2,
                                  QStringLiteral("A1"),
                                  QStringLiteral("generazione ordini per tutti i semilavorati"),
                                  QString(),
                                  QStringLiteral("F"),
                                  QLatin1String(c.deposito),
                                  1,
                                  QStringLiteral("T1"),
                                  QStringLiteral("V1"),
                                  QStringLiteral("A1")};
        // Compared as text, because the slots mix numbers, dates and strings and an unset one has
        // to equal an empty string.
        for (int i = 0; i < 22; ++i)
            EXPECT_EQ(slot[i].toString(), attesi[i].toString()) << "slot " << i << " with supplier " << c.fornitore;
        // Outside the explosion, or for a plain row, nothing starts.
        f->registrazione_ordine->crea_ordine_semilavorato(QStringLiteral("no"), QStringLiteral("T1"), 1, 1, {},
                                                          QStringLiteral("A2"));
        // Same kind of row as before, but with the flag down: it is the flag, not the row, that
        // holds the sub-order back.
        f->creazione_automatica = false;
        f->registrazione_ordine->crea_ordine_semilavorato(QStringLiteral("si"), QStringLiteral("T1"), 2, 1, {},
                                                          QStringLiteral("LT"));
    }
}

// ---------------------------------------------------------------------------
// A stored row

class DbRigaRegistrata : public DbPostOrdine {
protected:
    // The row changed as typed into the row panel, then stored.
    static void registra_riga(TGESORDP* f, int riga, const char* nome, const QVariant& valore)
    {
        // The assertion leaves this helper and not the test, so a row that is missing shows as a
        // failure while the test goes on.
        ASSERT_TRUE(f->tabella_righe->Locate(QStringLiteral("riga"), riga));
        // Takes the row panel's steps in their order: the row is recognised as an existing one
        // before its field is edited, so the post counts as a change and not as a new row.
        f->riga_gia_presente();
        f->esiste_righe = true;
        f->tabella_righe->Edit();
        f->tabella_righe->FieldByName(QLatin1String(nome))->set_Value(valore);
        f->tabella_righe->Post();
    }
    // Both batches are of A2 but belong to rows 1 and 2, so deleting by article instead of by row
    // would wrongly take 51 as well.
    void lotti_approntati()
    {
        esegui_ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, esistenza, documento_origine, "
                                    "doc_progressivo_origine, doc_riga_origine) values (50, 'A2', 'X', 'approntato', "
                                    "'ordine produzione', 1, 1), (51, 'A2', 'Y', 'approntato', 'ordine produzione', "
                                    "1, 2)"));
    }
};

TEST_F(DbRigaRegistrata, AChangedComponentIsOfferedToTheOriginConfiguration)
{
    // The way to the configuration: order 1 comes from row 3 of sales order 40, and that row names
    // configuration 77. Configuration 78 holds the same article and must stay as it is.
    esegui_ditta(QStringLiteral("update opt set documento_origine = 'ordine ven', doc_progressivo_origine = 40, "
                                "doc_riga_origine = 3"));
    esegui_ditta(QStringLiteral("insert into ovr (progressivo, riga, configurazione) values (40, 3, 77)"));
    esegui_ditta(QStringLiteral("insert into cnf (configurazione, art_codice) values (77, 'A2'), (78, 'A2')"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrYes,
                           QStringLiteral("conferma per modificare l'articolo anche nella "
                                          "configurazione dell'ordine di vendita di origine"));
    // Yes carries the new article over, and 77 now holds A1; the later checks start from this
    // state.
    registra_riga(f, 1, "art_codice", QStringLiteral("A1"));
    EXPECT_EQ(righe(QStringLiteral("select configurazione, art_codice from cnf order by configurazione")),
              (QStringList{"77|A1", "78|A2"}));
    // No: the configuration keeps its article; without a configuration
    // nothing is asked.
    driver->answer_message(vcl::mrNo, QStringLiteral("configurazione dell'ordine di vendita di origine"));
    // The row goes back to A2 but the answer is no, so row and configuration now differ and 77
    // keeps A1.
    registra_riga(f, 1, "art_codice", QStringLiteral("A2"));
    // With number 0 the origin row has no configuration; no answer is queued for the next change,
    // and the message count confirms that nothing was asked.
    esegui_ditta(QStringLiteral("update ovr set configurazione = 0"));
    registra_riga(f, 1, "art_codice", QStringLiteral("A1"));
    EXPECT_EQ(righe(QStringLiteral("select configurazione, art_codice from cnf order by configurazione")),
              (QStringList{"77|A1", "78|A2"}));
    EXPECT_EQ(driver->messages().size(), 2);
}

TEST_F(DbRigaRegistrata, AStoredRowGetsTheWaitingNonConformitysActionRow)
{
    // The list is file-wide and would keep the entries of an earlier run.
    registrazione_azioni.clear();
    imposta_creatore_nca([](TMyConnection_vx*) { return std::make_unique<tnca_registrazione_prova>(); });
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // Puts non-conformity 12 in waiting; the first row stored afterwards takes it up.
    f->progressivo_nca = 12;
    registra_riga(f, 2, "quantita", 3);
    // The second store of the same row finds nothing waiting, which is why the list ends with one
    // entry.
    registra_riga(f, 2, "quantita", 4);
    // The creator belongs to the program and not to this test, so it is put back before the next
    // one.
    imposta_creatore_nca({});
    EXPECT_EQ(registrazione_azioni, QStringList{QStringLiteral("12|1|2")}) << "once";
}

TEST_F(DbRigaRegistrata, PreparedBatchesGoWithAChangedComponentAndAreRealignedOtherwise)
{
    lotti_approntati();
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("essendo cambiata la quantità del componente i lotti approntati "
                                          "vanno allineati"));
    // From 2 to 3 pieces: the batches no longer add up to the row, so the user is told to realign
    // them and they are kept.
    registra_riga(f, 1, "quantita", 3);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("essendo cambiato il codice deposito i lotti approntati vanno "
                                          "allineati"));
    registra_riga(f, 1, "tma_codice", QStringLiteral("MP"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from ltm")), QStringLiteral("2")) << "only realigned";

    driver->answer_message(vcl::mrOk,
                           QStringLiteral("essendo cambiato il codice articolo i lotti approntati "
                                          "verranno cancellati"));
    // A batch of A2 means nothing on a row that now asks for A1, so here batch 50 is deleted
    // instead of kept.
    registra_riga(f, 1, "art_codice", QStringLiteral("A1"));
    EXPECT_EQ(righe(QStringLiteral("select progressivo from ltm")), QStringList{"51"}) << "another row's stay";
    // A row without prepared batches tells nothing.
    registra_riga(f, 1, "quantita", 4);
    // Three changes of row 1 gave three notices; the fourth found no prepared batch left on it and
    // was silent.
    EXPECT_EQ(driver->messages().size(), 3);
}

} // namespace
