// The production-order screen's commands on chains of orders, driven on
// fixture trees: an order deleted with the sub-orders below it as far as
// they may go, rows loaded from the reader (on machines that are not
// Italian too), the order handed to the warehouse robot's program, every
// row's deposit and the formula variables.
#include "QVGESORDP.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "LocaleMacchina.h"
#include "ModalResult.h"
#include "ProgrammiDiProva.h"
#include "StampaQString.h"
#include "QVDIFFORDP.h"
#include "QVFORMULADSB.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tacquisizione_lettore.h"
#include "trzdbgrid_vx.h"

namespace {

using prova_production::DbOrdineProduzione;

// A reader window that the driver can fill: it inherits the form and the lists the order screen
// reads back. The fixture registers it under the class name the screen asks for. Declaring
// Q_OBJECT in a .cpp is what makes the .moc include at the end necessary.
class TLETTORECOLLEGATI : public vcl::TForm, public tacquisizione_lettore {
    Q_OBJECT
public:
    explicit TLETTORECOLLEGATI(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        // This name is the key the tests pass to handle_form; if the two differ, the handler does
        // not find its window.
        setObjectName(QStringLiteral("LETTORECOLLEGATI"));
    }
};

// The formula dialog of the tests: what it was given is kept by the test.
class TFORMULACOLLEGATI : public TFORMULADSB {
    Q_OBJECT
public:
    explicit TFORMULACOLLEGATI(QWidget* owner = nullptr) : TFORMULADSB(owner)
    {
        // A name of its own lets handle_form pick out this dialog, although it is registered under
        // the usual class name.
        setObjectName(QStringLiteral("FORMULACOLLEGATI"));
    }
};

// Fixture for the tree 1 -> 2 -> 3 and 1 -> 4. Its small readers return whole tables as text, one
// "a|b" entry a record, so a test can compare everything that survived and not just what it
// expected to go.
class DbCollegatiOrdine : public DbOrdineProduzione {
protected:
    // Order 1 (A1, type T2) with row 1 -> sub-order 2 "inserito" whose row 1
    // -> sub-order 3 "inserito", and row 2 -> sub-order 4 "evaso parziale";
    // each order has one phase.
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        // Has to come before the screen is opened: without a registered reader class the screen
        // keeps its reader command disabled.
        registra_classe<TLETTORECOLLEGATI>(QStringLiteral("TLTTERLASINH"));
        ordine(1, QStringLiteral("T2"), QStringLiteral("tma_codice_materie_prime"), {QStringLiteral("MP")});
        sottordine(2, 1, 1, QStringLiteral("inserito"));
        sottordine(3, 2, 1, QStringLiteral("inserito"));
        sottordine(4, 1, 2, QStringLiteral("evaso parziale"));
        // Five rows and, below, four phases: the refusal tests compare against these totals to
        // prove that nothing went.
        esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, tma_codice) values "
                                    "(1, 1, 'A2', 2, 'MP'), (1, 2, 'LT', 1, 'MP'), (2, 1, 'A2', 1, 'MP'), (3, 1, "
                                    "'A2', 1, 'MP'), (4, 1, 'A2', 1, 'MP')"));
        for (int o : {1, 2, 3, 4})
            esegui_ditta(QStringLiteral("insert into opc (progressivo, sequenza) values (:p, '10')"), {o});
    }
    void TearDown() override
    {
        // The screen is closed down by the base class before the registration changes. Both the
        // test that registers its own formula dialog and the one that unregisters it rely on this.
        DbOrdineProduzione::TearDown();
        // The real dialog again for the tests that follow.
        inizializza_QVFORMULADSB();
    }
    // The link is kept on the child, which names its parent order and the parent's row; nothing is
    // written on the parent's side. The parent row itself has to be inserted separately.
    void sottordine(int progressivo, int padre, int riga, const QString& situazione)
    {
        ordine(progressivo, QStringLiteral("T2"),
               QStringLiteral("situazione, documento_origine, doc_progressivo_origine, doc_riga_origine"),
               {situazione, QStringLiteral("ordine produzione"), padre, riga});
    }
    TGESORDP* mostra_ordine(int progressivo = 1)
    {
        TGESORDP* f = apri();
        if (f)
            leggi(f, progressivo);
        return f;
    }
    QStringList ordini() { return righe(QStringLiteral("select progressivo from opt order by progressivo")); }
    QStringList righe_ordini()
    {
        return righe(QStringLiteral("select progressivo, riga from opr order by progressivo, riga"));
    }
    QStringList fasi() { return righe(QStringLiteral("select progressivo from opc order by progressivo")); }
    // The first two lines shared by the refusal messages. It ends with a line break, so the reason
    // can be appended directly, and it is written for orders of article A1.
    static QString intestazione(int progressivo)
    {
        return QStringLiteral("l'ordine con progressivo %1\r\narticolo A1\r\n").arg(progressivo);
    }
};

// ---------------------------------------------------------------------------
// Deletion with the linked orders

TEST_F(DbCollegatiOrdine, ATreeGoesAsFarAsItMayAndItsParentsStay)
{
    // The whole counter table is kept for comparison, since any change at all would mean that a
    // number was given back.
    const QStringList contatori = righe(QStringLiteral("select * from cnt"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->v_cancella_collegati->isEnabled());
    // The answers are queued in the order the messages are expected: the confirmation, the
    // refusals from the blocked order up to its parent, then the deletions. Order 4 is blocked by
    // its state and order 1 by order 4, while the branch of 2 and 3 is free.
    driver->answer_message(vcl::mrYes,
                           QStringLiteral("\r\ne degli ordini collegati\r\nnon verranno ripristinate le numerazioni "
                                          "degli ordini cancellati"));
    driver->answer_message(vcl::mrOk, intestazione(4) + QStringLiteral("è evaso parziale  e non si può cancellare"));
    driver->answer_message(vcl::mrOk,
                           intestazione(1) +
                               QStringLiteral("non è cancellabile perché ha collegati ordini di produzione non "
                                              "cancellabili"));
    // Order 3 goes before order 2, its parent, so no order is removed while one below it still
    // exists.
    driver->answer_message(vcl::mrOk, QStringLiteral("cancellato l'ordine con progressivo 3\r\narticolo A1"));
    driver->answer_message(vcl::mrOk, QStringLiteral("cancellato l'ordine con progressivo 2\r\narticolo A1"));
    f->v_cancella_collegati->Click();
    ASSERT_FALSE(driver->messages().isEmpty());
    EXPECT_TRUE(driver->messages().first().startsWith(QStringLiteral("conferma cancellazione del codice")));
    EXPECT_EQ(ordini(), (QStringList{"1", "4"}));
    // Order 1 stays but loses its row 1, the one order 2 was made for: deleting a sub-order takes
    // the parent's row with it.
    EXPECT_EQ(righe_ordini(), (QStringList{"1|2", "4|1"}));
    EXPECT_EQ(fasi(), (QStringList{"1", "4"})) << "the deleted orders' phases go with them";
    EXPECT_EQ(righe(QStringLiteral("select * from cnt")), contatori) << "no number given back";
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice"));
}

TEST_F(DbCollegatiOrdine, ASubOrderWithItsOwnRequestKeepsItselfAndItsAncestors)
{
    // Order 4 becomes free to go, which leaves the request on order 3 as the one obstacle in the
    // tree.
    esegui_ditta(QStringLiteral("update opt set situazione = 'inserito' where progressivo = 4"));
    esegui_ditta(QStringLiteral("insert into rda (progressivo, tipo_richiesta, ovr_progressivo, ovr_riga) values "
                                "(60, 'ordini produzione', 3, 1)"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrYes, QStringLiteral("degli ordini collegati"));
    driver->answer_message(vcl::mrOk,
                           intestazione(3) +
                               QStringLiteral("non è cancellabile perché ha collegata una richiesta d'acquisto o un "
                                              "ordine a fornitore"));
    // The refusal climbs from order 3 to its parent 2 and then to 1, hence this sequence.
    for (int tenuto : {2, 1})
        driver->answer_message(vcl::mrOk,
                               intestazione(tenuto) +
                                   QStringLiteral("non è cancellabile perché ha "
                                                  "collegati ordini di produzione"));
    driver->answer_message(vcl::mrOk, QStringLiteral("cancellato l'ordine con progressivo 4"));
    f->v_cancella_collegatiClick(nullptr);
    EXPECT_EQ(ordini(), (QStringList{"1", "2", "3"}));
    // This time row 2 of order 1 is the one that disappears, together with order 4 that was made
    // for it.
    EXPECT_EQ(righe_ordini(), (QStringList{"1|1", "2|1", "3|1"}));
    EXPECT_EQ(fasi(), (QStringList{"1", "2", "3"}));
}

// Each reason that keeps the order shown: nothing of its tree goes.
// The screen's own check: a supplier order issued for the order, asked
// about from the supplier field and not confirmed.
TEST_F(DbCollegatiOrdine, TheScreensOwnCheckKeepsTheOrderShown)
{
    // The supplier order points at the production order through its origin columns, not through
    // the ovr_ columns used by the "supplier row" case of the next test.
    esegui_ditta(QStringLiteral("insert into tda (codice) values ('OF')"));
    esegui_ditta(QStringLiteral("insert into oat (progressivo, tda_codice) values (7, 'OF')"));
    esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, documento_origine, doc_progressivo_origine) "
                                "values (7, 1, 'produzione', 1)"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // The check under test depends on where the focus is when the command starts, so this must
    // come before the click.
    fuoco(f->v_frn_codice);
    driver->answer_message(vcl::mrYes, QStringLiteral("degli ordini collegati"));
    driver->answer_message(vcl::mrNo, QStringLiteral("è stato emesso un ordine a fornitore"));
    // The reason was already given by the question answered No, so the message that follows
    // carries none.
    driver->answer_message(vcl::mrOk, intestazione(1) + QStringLiteral("non è cancellabile"));
    f->v_cancella_collegatiClick(nullptr);
    // Orders 2 and 3 could have gone, yet they stay: when the order shown is refused for itself
    // the whole tree is kept, unlike when it is refused because of a sub-order.
    EXPECT_EQ(ordini(), (QStringList{"1", "2", "3", "4"}));
}

// Runs the same command once for each reason, on a tree that would otherwise lose orders 2 and 3,
// so an untouched tree proves that the reason was tested before any deletion began.
TEST_F(DbCollegatiOrdine, TheOrderShownRefusedForEachReasonKeepsItsWholeTree)
{
    // Each case has the SQL that creates its reason and the SQL that removes it, so that a case
    // meets one reason at a time. "In work" needs two changes, the order's avanzamento_fasi and
    // the state of its phase.
    const struct {
        const char* caso;
        QString preparazione, ripristino;
        QString motivo;
    } casi[] = {
        {"not inserito", QStringLiteral("update opt set situazione = 'evaso parziale' where progressivo = 1"),
         QStringLiteral("update opt set situazione = 'inserito' where progressivo = 1"),
         QStringLiteral("è evaso parziale  e non si può cancellare")},
        {"in work",
         QStringLiteral("update opt o, opc c set o.avanzamento_fasi = 'si', c.situazione = 'in lavorazione' where "
                        "o.progressivo = 1 and c.progressivo = 1"),
         QStringLiteral("update opt o, opc c set o.avanzamento_fasi = 'no', c.situazione = 'inserita' where "
                        "o.progressivo = 1 and c.progressivo = 1"),
         QStringLiteral("non è cancellabile perché già in lavorazione")},
        {"non-conformity",
         QStringLiteral("insert into ncr (progressivo, riga, documento_origine, doc_progressivo_origine) values (5, "
                        "1, 'produzione', 1)"),
         QStringLiteral("delete from ncr"),
         QStringLiteral("non è cancellabile perché ha collegata una non conformità")},
        {"request",
         QStringLiteral("insert into rda (progressivo, tipo_richiesta, ovr_progressivo) values (61, 'ordini "
                        "produzione', 1)"),
         QStringLiteral("delete from rda"),
         QStringLiteral("non è cancellabile perché ha collegata una richiesta d'acquisto o un ordine a fornitore")},
        {"supplier row",
         QStringLiteral("insert into oar (progressivo, riga, ovr_tipo, ovr_progressivo) values (9, 1, 'produzione', "
                        "1)"),
         QStringLiteral("delete from oar"),
         QStringLiteral("non è cancellabile perché ha collegata una richiesta d'acquisto o un ordine a fornitore")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Done before the screen opens, so the order is loaded with the reason already in place.
        esegui_ditta(c.preparazione);
        TGESORDP* f = mostra_ordine();
        ASSERT_TRUE(f);
        driver->answer_message(vcl::mrYes, QStringLiteral("degli ordini collegati"));
        driver->answer_message(vcl::mrOk, intestazione(1) + c.motivo);
        f->v_cancella_collegatiClick(nullptr);
        EXPECT_EQ(ordini(), (QStringList{"1", "2", "3", "4"}));
        EXPECT_EQ(righe_ordini().size(), 5);
        // The screen is closed and its pending events are run before the data is restored, so the
        // next case opens a fresh one.
        f->close();
        QApplication::processEvents();
        esegui_ditta(c.ripristino);
    }
}

TEST_F(DbCollegatiOrdine, ARefusedDeleteUndoesTheWholeDeletion)
{
    // The trigger makes the database itself refuse the deletion of order 2's phase. Order 3 is
    // deleted before order 2, so work has already been done when the error comes, and it has to be
    // undone.
    admin().exec(QStringLiteral("create trigger %1.opc_rifiuta before delete on %1.opc for each row begin if "
                                "old.progressivo = 2 then signal sqlstate '45000' set message_text = 'fase "
                                "bloccata'; end if; end")
                     .arg(names().ditta));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrYes, QStringLiteral("degli ordini collegati"));
    // Answered No, the failed transaction is followed by the message that the deletion was not
    // carried out.
    driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata"));
    driver->answer_message(vcl::mrOk, QStringLiteral("cancellazione ordini collegati non eseguita"));
    f->v_cancella_collegatiClick(nullptr);
    EXPECT_EQ(ordini(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(righe_ordini().size(), 5);
    EXPECT_EQ(fasi().size(), 4);
    // Order 3 had been removed inside the transaction, so a "cancellato" shown as the work went on
    // would be untrue after the undo. The deletions may be announced once the transaction has
    // succeeded.
    for (const QString& testo : driver->messages())
        EXPECT_FALSE(testo.startsWith(QStringLiteral("cancellato"))) << "nothing claimed deleted";
}

// ---------------------------------------------------------------------------
// The reader

class DbLettoreOrdine : public DbCollegatiOrdine {
protected:
    // The next reader window gives these codes and quantities, confirmed.
    void letture(const QStringList& codici, const QStringList& quantita)
    {
        // Captures by value because the handler runs later, when the screen opens the reader and
        // this function has already returned.
        driver->handle_form(QStringLiteral("LETTORECOLLEGATI"), [=](QWidget* w) {
            auto* l = dynamic_cast<TLETTORECOLLEGATI*>(w);
            // No definition asked for by code: the order screen's own would
            // pass the chooser by.
            EXPECT_TRUE(l->codice_terlas.isEmpty()) << l->codice_terlas.toStdString();
            // The three lists run in parallel: position i of each belongs to one reading, so they
            // must have the same length. The price is filled for that reason and is not compared
            // by the tests.
            l->lista_art_codice = codici;
            l->lista_quantita = quantita;
            l->lista_prezzo = QStringList(codici.size(), QStringLiteral("9"));
            l->conferma = true;
            return 1;
        });
    }
    QStringList righe_ordine()
    {
        // The cast drops the trailing zeros of the stored decimals, so a quantity compares as "3"
        // or "1,5".
        return righe(QStringLiteral("select riga, art_codice, tma_codice, cast(quantita as double) from opr where "
                                    "progressivo = 1 order by riga"));
    }
};

TEST_F(DbLettoreOrdine, KeepingTheRowsAppendsTheKnownCodesAfterTheHighest)
{
    // Leaves a gap on purpose: the rows are 1 and 7, so numbering by count would give 3 while
    // numbering after the highest gives 8.
    esegui_ditta(QStringLiteral("update opr set riga = 7 where progressivo = 1 and riga = 2"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->v_lettore->isEnabled());
    // The spaces matter. "LT " still finds article LT, while " X " is unknown and the message
    // quotes both it and its quantity with their spaces.
    letture({QStringLiteral("A2"), QStringLiteral(" X "), QStringLiteral("LT ")},
            {QStringLiteral("3"), QStringLiteral(" 2 "), QStringLiteral("1,5")});
    driver->answer_message(vcl::mrNo, QStringLiteral("azzera il contenuto della tabella"));
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il codice  X  non è presente nell'anagrafica articoli\rla riga della "
                                          "quantità di  2  non verrà generata \rla riga va caricata manualmente "
                                          "dopo aver creato il nuovo articolo"));
    f->v_lettore->Click();
    // The unknown code takes no number: the readings around it become rows 8 and 9.
    EXPECT_EQ(righe_ordine(), (QStringList{"1|A2|MP|2", "7|LT|MP|1", "8|A2|MP|3", "9|LT|MP|1,5"}));
    EXPECT_EQ(f->tabella_righe->RecordCount(), 4) << "the rows read again";
    EXPECT_EQ(f->parte_attiva, QStringLiteral("griglia_righe"));
    // Both flags have to be down again, since the screen behaves differently while they are up: a
    // row deletion, for one, then only tells about a supplier order.
    EXPECT_FALSE(f->lettore);
    EXPECT_FALSE(f->azzeramento_lettore);
}

// The reader's quantities are in the session's format on any machine.
class DbLettoreOrdineMacchina : public DbLettoreOrdine, public ::testing::WithParamInterface<vx_test::macchina> {};

TEST_P(DbLettoreOrdineMacchina, FractionalQuantitiesReadInTheSessionsFormat)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // "1,250" is the telling value: with the comma as decimal separator it is 1.25, while a
    // machine that uses it for thousands would read 1250.
    letture({QStringLiteral("A2"), QStringLiteral("LT")}, {QStringLiteral("1,5"), QStringLiteral("1,250")});
    driver->answer_message(vcl::mrNo, QStringLiteral("azzera il contenuto della tabella"));
    {
        // The machine's format is changed for the click alone and restored at the end of the
        // block, so the comparison below is not affected by it.
        const vx_test::LocaleMacchina locale(GetParam());
        f->v_lettoreClick(nullptr);
    }
    EXPECT_EQ(righe_ordine(), (QStringList{"1|A2|MP|2", "2|LT|MP|1", "3|A2|MP|1,5", "4|LT|MP|1,25"}));
}

// Runs the test once for each machine in the list, with the machine in the case's name.
INSTANTIATE_TEST_SUITE_P(Casi, DbLettoreOrdineMacchina, ::testing::ValuesIn(vx_test::macchine_non_italiane),
                         vx_test::nome_caso_macchina);

TEST_F(DbLettoreOrdine, ClearingDeletesEveryRowThroughTheScreenThenCompares)
{
    // Links a supplier row to row 1, so that the deletion of that row has something to warn about.
    esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, ovr_tipo, ovr_progressivo, ovr_riga) values "
                                "(9, 1, 'produzione', 1, 1)"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    QList<bool> azzerate;
    // Wraps the handler already installed: it is copied into prima before the assignment replaces
    // it, and called afterwards, so the screen's own warnings still appear while the flag is
    // recorded.
    f->tabella_righe->BeforeDelete = [f, &azzerate, prima = f->tabella_righe->BeforeDelete](TDataSet* d) {
        azzerate << f->azzeramento_lettore;
        if (prima)
            prima(d);
    };
    letture({QStringLiteral("A1")}, {QStringLiteral("4")});
    driver->answer_message(vcl::mrYes, QStringLiteral("azzera il contenuto della tabella"));
    // The row deletion's own warnings: the rows' sub-orders, and the supplier
    // row only told while the reader clears.
    const QString sottordine = QStringLiteral("esiste un ordine di produzione a livello successivo per la riga");
    // Queued in the order the rows go: row 1 warns about its sub-order and then about the supplier
    // row, row 2 about its sub-order.
    driver->answer_message(vcl::mrOk, sottordine);
    driver->answer_message(vcl::mrOk, QStringLiteral("per la riga cancellata è stato emesso un ordine di acquisto"));
    driver->answer_message(vcl::mrOk, sottordine);
    // Starts at 0 and takes the order's progressivo when the comparison window opens, so the check
    // for 1 proves both that it opened and that it was given this order.
    int confrontato = 0;
    driver->handle_form(QStringLiteral("TDIFFORDP"), [&confrontato](QWidget* w) {
        confrontato = dynamic_cast<TDIFFORDP*>(w)->progressivo;
        return 1;
    });
    f->v_lettoreClick(nullptr);
    EXPECT_EQ(azzerate, (QList<bool>{true, true})) << "each row through the screen's deletion";
    // With the table emptied the numbering starts again from 1.
    EXPECT_EQ(righe_ordine(), (QStringList{"1|A1|MP|4"}));
    EXPECT_EQ(confrontato, 1);
    // The supplier row still names order 1, row 1, a number that now belongs to the new A1 row.
    EXPECT_EQ(righe(QStringLiteral("select ovr_progressivo, ovr_riga from oar")), (QStringList{"1|1"}))
        << "the supplier row stays linked";
}

TEST_F(DbLettoreOrdine, AReadOnlyUserNeverGetsTheSaveCommandNorRows)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // The restriction of the program's row, read again on the shown screen.
    esegui_arc(QStringLiteral("insert into abr (utn_codice, prg_codice) values (:u, 'GESORDP')"),
               {m->sessione.utente_attivo});
    // The screen already holds its program record open, so the new restriction takes effect when
    // the query is read again.
    ASSERT_TRUE(m->riapri_query(f->arc_prg));
    QList<bool> salva;
    // Records the save command's state at the very moment a row is inserted, when an editing
    // screen would normally enable it; a look at the end alone could miss a brief change.
    f->tabella_righe->AfterInsert = [f, &salva](TDataSet*) { salva << f->tool_f8->isEnabled(); };
    const QStringList prima = righe_ordine();
    letture({QStringLiteral("A2")}, {QStringLiteral("1")});
    driver->answer_message(vcl::mrNo, QStringLiteral("azzera il contenuto della tabella"));
    f->v_lettoreClick(nullptr);
    // One entry means that one insert was begun, and false that saving was closed during it. The
    // rows compared below show that it was not stored.
    EXPECT_EQ(salva, (QList<bool>{false}));
    EXPECT_FALSE(f->tool_f8->isEnabled());
    EXPECT_EQ(righe_ordine(), prima);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("griglia_righe"));
}

// ---------------------------------------------------------------------------
// The warehouse robot

class DbModulaOrdine : public DbCollegatiOrdine {
protected:
    // Declared before modula, which is built on it: members are destroyed in reverse order, so the
    // folder outlives the program placed in it.
    vx_test::TempFolder cartella;
    std::unique_ptr<vx_test::ModulaFinto> modula;
    void SetUp() override
    {
        DbCollegatiOrdine::SetUp();
        modula = std::make_unique<vx_test::ModulaFinto>(cartella);
        m->cartelle.cartella_programma = modula->cartella();
        // The user of the program and the user of the database are given different names, so the
        // test can tell which one travels in the argument and which in the environment.
        m->sessione.utente_attivo = QStringLiteral("MARIO");
        m->programma.utente_database_sessione = QStringLiteral("mario_db");
        m->programma.password_database_sessione = QStringLiteral("segreta 1");
        // A separate order with an unusual number, so the 42 expected in the argument cannot be
        // mistaken for a default.
        ordine(42, QStringLiteral("T2"), QStringLiteral("tma_codice_materie_prime"), {QStringLiteral("MP")});
        esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, tma_codice) values (42, "
                                    "1, 'A2', 1, 'MP')"));
        impostazioni(QStringLiteral("modula_attivo = 'si'"), QStringLiteral("dit04"));
    }
};

TEST_F(DbModulaOrdine, TheTextKeepsAnEmptyPasswordAndTheCredentialsGoInTheEnvironment)
{
    TGESORDP* f = mostra_ordine(42);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->v_modula->isEnabled());
    f->v_modula->Click();
    // What the started program wrote down: its one argument, then the two variables. The password
    // tag stays in the text though it is empty, and the database password appears in the
    // environment entry alone.
    EXPECT_EQ(modula->letto(),
              (QStringList{QStringLiteral("argomento:<utente>MARIO</utente><password></password>"
                                          "<salta_login>si</salta_login><programma>DOCMODULA</programma>"
                                          "<progressivo_gesven>42</progressivo_gesven><tipo_documento>"
                                          "produzione</tipo_documento>"),
                           QStringLiteral("utente:mario_db"), QStringLiteral("password:segreta 1")}));
    // Looks at the test's own process: variables set here would be inherited by anything started
    // later.
    EXPECT_FALSE(qEnvironmentVariableIsSet("VX_PASSWORD_DATABASE")) << "only the started program has them";
}

TEST_F(DbModulaOrdine, AFailingStartTellsTheFileName)
{
    // With the program file gone the start is bound to fail, which is the one way to reach the
    // message.
    QFile::remove(modula->cartella() + QStringLiteral("VX_MODULA"));
    TGESORDP* f = mostra_ordine(42);
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk, QStringLiteral("VX_MODULA"));
    f->v_modulaClick(nullptr);
    ASSERT_FALSE(driver->messages().isEmpty());
    // DOCMODULA occurs in the argument text, so its absence shows that the argument, which also
    // names the user, was not copied into the message.
    EXPECT_FALSE(driver->messages().last().contains(QStringLiteral("DOCMODULA"))) << "no argument in the message";
}

TEST_F(DbModulaOrdine, TheCommandNeedsTheLinkTheSavedOrderAndItsDepositInTheHeader)
{
    const struct {
        const char* caso;
        QString preparazione;
        bool attivo;
    } casi[] = {
        {"all there", QString(), true},
        {"no link", QStringLiteral("update dit04 set modula_attivo = 'no' where codice = 'T1'"), false},
        {"no deposit", QStringLiteral("update opt set tma_codice_materie_prime = '' where progressivo = 42"), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // The link is a setting in the shared archive and the deposit a column of the company's
        // order, so the two preparations go to different databases.
        if (QString(c.caso) == QLatin1String("no link"))
            esegui_arc(c.preparazione);
        else if (!c.preparazione.isEmpty())
            esegui_ditta(c.preparazione);
        // The program is opened again so that the changed setting is read afresh.
        riapri();
        TGESORDP* f = mostra_ordine(42);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->v_modula->isEnabled(), c.attivo);
        // Moving to the code field leaves the header, and the command must close even where it was
        // enabled.
        fuoco(f->v_progressivo);
        EXPECT_FALSE(f->v_modula->isEnabled()) << "closed on leaving the header";
        f->close();
        QApplication::processEvents();
    }
}

// ---------------------------------------------------------------------------
// The rows' deposit and the formula

TEST_F(DbCollegatiOrdine, AChosenDepositMovesTheUnpreparedRowsAndNamesTheOthers)
{
    // Row 5 has 1 prepared and row 2 gets 2 below, which leaves row 1 as the one row of the order
    // free to move.
    esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, tma_codice, "
                                "quantita_approntata) values (1, 5, 'A2', 3, 'MP', 1)"));
    esegui_ditta(QStringLiteral("update opr set quantita_approntata = 2 where progressivo = 1 and riga = 2"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    QStringList nomi;
    atteso_lookup(nomi, QStringLiteral("DT"));
    // The numbers listed are those of the rows that were kept, in ascending order.
    driver->answer_message(vcl::mrOk, QStringLiteral("righe con quantità approntate non variate: 2, 5"));
    f->v_cambia_depositoClick(nullptr);
    EXPECT_EQ(nomi, QStringList{QStringLiteral("TMA")});
    // Order 2 is read as well: its row stays on MP, so the change is limited to the order shown.
    EXPECT_EQ(righe(QStringLiteral("select progressivo, riga, tma_codice from opr where progressivo in (1, 2) order "
                                   "by progressivo, riga")),
              (QStringList{"1|1|DT", "1|2|MP", "1|5|MP", "2|1|MP"}));
    // The open dataset shows the new deposit too, without the test reading the order again.
    EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("tma_codice"))->AsString(), QStringLiteral("DT"));
}

TEST_F(DbCollegatiOrdine, NoDepositChosenChangesNothing)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    QStringList nomi;
    // No code is given, so the lookup opens and comes back without a choice.
    atteso_lookup(nomi);
    f->v_cambia_depositoClick(nullptr);
    EXPECT_EQ(nomi.size(), 1);
    EXPECT_EQ(righe(QStringLiteral("select distinct tma_codice from opr")), QStringList{QStringLiteral("MP")});
}

TEST_F(DbCollegatiOrdine, TheFormulaReturnedIsStoredOnTheOrder)
{
    // Registered under the usual class name before the screen opens, so the command creates this
    // dialog instead.
    registra_classe<TFORMULACOLLEGATI>(QStringLiteral("TFORMULADSB"));
    // The article needs a variable of its own for the formula command to have something to work
    // on.
    esegui_ditta(QStringLiteral("insert into arv (art_codice, variabile) values ('A1', 'A')"));
    esegui_ditta(QStringLiteral("update opt set formula = 'A=1;' where progressivo = 1"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->v_formula->isEnabled());
    QString dato;
    bool visualizza = false, in_mostra = false;
    // Capturing the locals by reference is sound here because the handler runs inside the Click
    // below, while they still exist.
    driver->handle_form(QStringLiteral("FORMULACOLLEGATI"), [&, f](QWidget* w) {
        auto* d = dynamic_cast<TFORMULACOLLEGATI*>(w);
        dato = d->art_codice + u'|' + d->formula;
        visualizza = d->visualizza;
        // Read while the dialog is open, because the flag is up just for that time; after the
        // click it must be down again.
        in_mostra = f->formula_visualizza;
        // Changes the text on the way out: finding "A=2;" in the database proves that the dialog's
        // result was stored and not the value passed in.
        d->formula = QStringLiteral("A=2;");
        return 1;
    });
    f->v_formula->Click();
    EXPECT_EQ(dato, QStringLiteral("A1|A=1;"));
    EXPECT_TRUE(visualizza);
    EXPECT_TRUE(in_mostra);
    EXPECT_FALSE(f->formula_visualizza);
    EXPECT_EQ(valore_ditta(QStringLiteral("select formula from opt where progressivo = 1")), QStringLiteral("A=2;"));
    EXPECT_EQ(f->tabella->State(), dsBrowse) << "the header saved";
    // The save leaves the screen on the same order.
    EXPECT_EQ(f->codice_archivio.toInt(), 1);
}

TEST_F(DbCollegatiOrdine, ACommandWithoutItsWindowStaysClosed)
{
    // Removed before the screen opens, since the commands are judged by which classes are
    // registered by then. The next SetUp and TearDown put them back.
    vcl::UnRegisterClass(QStringLiteral("TLTTERLASINH"));
    vcl::UnRegisterClass(QStringLiteral("TFORMULADSB"));
    // With the variable in place, the missing dialog is what keeps the formula command closed.
    esegui_ditta(QStringLiteral("insert into arv (art_codice, variabile) values ('A1', 'A')"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->v_lettore->isEnabled());
    EXPECT_FALSE(f->v_formula->isEnabled());
    EXPECT_FALSE(f->v_opc->isEnabled()) << "no cycle screen registered";
    // The contrast: a command that needs none of these windows stays open, so the others are not
    // closed by the state of the screen.
    EXPECT_TRUE(f->v_cambia_deposito->isEnabled());
}

} // namespace

#include "QVGESORDP_collegati_test.moc"
