// A production order typed and stored on the screen, the way a user does
// it: what the store writes besides the header (phases, component rows,
// sub-orders, reservations, the return's row) and what a later change or a
// row's deletion carries to the rows, sub-orders, phases and requests.
#include "QVGESORDP.h"

#include <QApplication>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "OrdiniProduzione.h"
#include "QVEVARMA.h"
#include "TField.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tautorizzazione_reso.h"

namespace {

using prova_production::DbOrdineProduzione;
using vx_test::Campi;

// Column and value for the fixture builder's optional columns. The name is taken as Latin-1, which
// is enough for plain ASCII column names.
QPair<QString, QVariant> percorso_col(const char* nome, const QVariant& valore)
{
    return {QLatin1String(nome), valore};
}

// P has a working cycle, so storing a new order for it raises this message whatever the explosion
// kind; the tests queue its answer just before the store.
const QString percorso_ciclo = QStringLiteral("è stato generato il ciclo di lavorazione");

// Records each return row the store appends.
class rma_del_percorso : public trma {
public:
    // Keeps a reference to the test's list, not a copy, so the list must outlive the engine; what
    // was recorded stays readable after the engine is destroyed.
    explicit rma_del_percorso(QStringList& righe) : righe_(righe) {}
    void crea_rmt() override {}
    // One entry is "return|order|quantity": return 5 taken for order 1 of 4 pieces gives "5|1|4".
    // The other overrides do nothing, so no return header or deletion is written or recorded.
    void crea_rmr() override
    {
        righe_ << QString::number(f_progressivo) + u'|' + QString::number(f_doc_progressivo_origine) + u'|' +
                QString::number(f_quantita_entrate);
    }
    void cancella_rmt() override {}
    void cancella_rmr() override {}

private:
    QStringList& righe_;
};

// Articles P (bill: C2 at 10 for 2, C1 at 20 for 3; cycle: one phase of 2
// per piece), Q (bill: S1 at 10, C1 at 20, S2 at 30), semi-finished S1 and
// S2 (each a bill of C3), LT batch-managed; unit NR with 2 decimals; the
// company's type T2 explodes nothing unless the order says so.
class DbPercorsoOrdine : public DbOrdineProduzione {
protected:
    // Order matters here: the base fixture first, then the default type, then the articles, and
    // the bills and cycle that refer to them last.
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        impostazioni(QStringLiteral("top_codice = 'T2'"));
        // With no order left, the highest or lowest number in the table belongs to an order the
        // test itself has stored.
        esegui_ditta(QStringLiteral("delete from opt"));
        p = std::make_unique<vx_test::OrdiniProduzione>(admin(), names().ditta);
        p->riga(QStringLiteral("tum"), {percorso_col("codice", "NR"), percorso_col("decimali", 2)});
        for (const char* a : {"P", "Q", "C1", "C2", "C3", "S1", "S2"})
            p->articolo(QLatin1String(a), {percorso_col("tipo_articolo", "fiscale"), percorso_col("tum_codice", "NR")});
        // LT is updated, not created like the others, so it has to be there already from the base
        // fixture.
        esegui_ditta(QStringLiteral("update art set tipo_articolo = 'fiscale', tum_codice = 'NR' where codice = "
                                    "'LT'"));
        // C1 is entered before C2 but with the higher sequence. The rows expected later, C2 then
        // C1, show that the explosion follows the sequence and not the order of entry.
        p->distinta(QStringLiteral("P"), QStringLiteral("C1"), 3, {percorso_col("sequenza", 20)});
        p->distinta(QStringLiteral("P"), QStringLiteral("C2"), 2, {percorso_col("sequenza", 10)});
        p->distinta(QStringLiteral("Q"), QStringLiteral("S1"), 1);
        p->distinta(QStringLiteral("Q"), QStringLiteral("C1"), 2);
        p->distinta(QStringLiteral("Q"), QStringLiteral("S2"), 4);
        p->distinta(QStringLiteral("S1"), QStringLiteral("C3"), 1);
        p->distinta(QStringLiteral("S2"), QStringLiteral("C3"), 1);
        p->fase(QStringLiteral("FS"), QStringLiteral("singola"));
        // Two per piece: an order of 4 P gets a phase quantity of 8, shown as "10|FS|8".
        p->ciclo(QStringLiteral("P"), 10, QStringLiteral("FS"), 2, {percorso_col("operatore", "*")});
    }
    // The return creator goes first, because it outlives the test body and its lambda may refer to
    // a list local to that body. The builder goes before the base teardown, as it was made on the
    // base's connection and company.
    void TearDown() override
    {
        imposta_creatore_rma({});
        p.reset();
        DbOrdineProduzione::TearDown();
    }

    // A new order typed: its article, its quantity, its explosion kind.
    TGESORDP* scrivi_ordine(const QString& articolo, double quantita, const QString& modo)
    {
        // A null result means the screen did not open; the tests assert on it before going on.
        TGESORDP* f = apri();
        if (!f)
            return nullptr;
        intestazione(f, articolo);
        // The quantity is typed through its control, while the explosion kind is set on the
        // dataset field; both must be in place before the store, which decides on the explosion
        // from them.
        digita(f->v_quantita_finiti, QString::number(quantita));
        f->tabella->FieldByName(QStringLiteral("tipo_esplosione"))->set_AsString(modo);
        return f;
    }
    // Insert, the number the counter proposes, the article.
    void intestazione(TGESORDP* f, const QString& articolo)
    {
        // Leaving the number field with Tab is what brings in the counter's number, so it comes
        // before the article is typed. Works on a screen that is already open, which is why the
        // abandoned-order case calls it directly.
        nuovo(f);
        fuoco(f->v_numero_documento);
        tasto(f->v_numero_documento, Qt::Key_Tab);
        digita(f->v_art_codice_finiti, articolo);
    }
    // Ctrl+Enter on the header: the store.
    void memorizza(TGESORDP* f)
    {
        // The key must reach a header control to act as the header's store, hence the focus first.
        fuoco(f->v_quantita_finiti);
        tasto(f->v_quantita_finiti, Qt::Key_Return, Qt::ControlModifier);
    }
    // On an empty table max() is null and the conversion gives 0, so 0 means that nothing was
    // stored.
    int ultimo_ordine() { return valore_ditta(QStringLiteral("select max(progressivo) from opt")).toInt(); }
    // `colonne` is put into the statement as SQL text, so a test can ask for further columns.
    // Adding 0e0 turns a decimal into a floating-point number, so 8.0000 reads "8". concat_ws
    // skips nulls: a null column vanishes from the text instead of leaving an empty place.
    QStringList righe_ordine(int progressivo, const char* colonne = "riga, art_codice, quantita + 0e0")
    {
        return righe(QStringLiteral("select concat_ws('|', %1) from opr where progressivo = :p order by riga")
                         .arg(QLatin1String(colonne)),
                     {progressivo});
    }
    // Sorted by id, that is, in the order the phases were written, not by their sequence.
    QStringList fasi_ordine(int progressivo)
    {
        return righe(QStringLiteral("select concat_ws('|', sequenza, fas_codice, quantita + 0e0) from opc where "
                                    "progressivo = :p order by id"),
                     {progressivo});
    }

    std::unique_ptr<vx_test::OrdiniProduzione> p;
};

TEST_F(DbPercorsoOrdine, StoringANewOrderWritesItsPhasesAndComponentRows)
{
    // With 4 P the rows are C2 2 x 4 = 8 and C1 3 x 4 = 12. The phase "10|FS|8" is expected in the
    // three cases alike, since the cycle does not depend on the bill being exploded.
    const struct {
        const char* nome;
        const char* modo;
        const char* preparazione;
        QStringList righe;
        QStringList messaggi;
    } casi[] = {
        {"a bill valid at the date", "solo primo livello", "", {"1|C2|8", "2|C1|12"}, {}},
        {"no explosion asked", "nessuno", "", {}, {}},
        {"the bill expired before the date",
         "solo primo livello",
         "update dsb set data_fine = '2024-05-31' where art_codice_padre = 'P'",
         {},
         {"l'articolo è privo di distinta base oppure fuori validità"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Rebuilds the company by hand, so a case never sees the orders of the one before; the
        // first pass just repeats the setup already done by the framework.
        TearDown();
        SetUp();
        // An empty text means no preparation. It has to run before the order is typed, so that the
        // store finds the bill already expired.
        if (*c.preparazione)
            esegui_ditta(QLatin1String(c.preparazione));
        for (const QString& testo : c.messaggi)
            driver->answer_message(vcl::mrOk, testo);
        TGESORDP* f = scrivi_ordine(QStringLiteral("P"), 4, QLatin1String(c.modo));
        ASSERT_TRUE(f);
        driver->answer_message(vcl::mrOk, percorso_ciclo);
        memorizza(f);
        const int ordine = ultimo_ordine();
        ASSERT_NE(ordine, 0);
        EXPECT_EQ(fasi_ordine(ordine), QStringList{QStringLiteral("10|FS|8")});
        EXPECT_EQ(righe_ordine(ordine), c.righe);
        // Both flags are up only while the store generates rows; left on, they would make later
        // edits look like part of the explosion.
        EXPECT_FALSE(f->creazione_automatica);
        EXPECT_FALSE(f->esplosione);
        // Without rows there is no current record whose number could be checked.
        if (!c.righe.isEmpty()) {
            EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger(), 1) << "the first row";
        }
        // The extra one is the cycle's message; an unexpected warning would make the count differ.
        EXPECT_EQ(driver->messages().size(), c.messaggi.size() + 1);
    }
}

TEST_F(DbPercorsoOrdine, TheFourthKindStartsAndStoresASubOrderPerSemiFinishedRow)
{
    // The sub-orders take the parent's type: its movement kinds, and its
    // explosion, which runs inside the parent's.
    esegui_ditta(QStringLiteral("update top set tmo_codice_finiti = 'CF', tmo_codice_materie_prime = 'SM', "
                                "tipo_esplosione = 'solo primo livello' where codice = 'T2'"));
    TGESORDP* f = scrivi_ordine(QStringLiteral("Q"), 5, QStringLiteral("generazione ordini per tutti i semilavorati"));
    ASSERT_TRUE(f);
    QStringList aperti;
    QStringList chiusi;
    // The answers are queued in row order: S1 is row 1 and S2 row 3. C1 on row 2 is not
    // semi-finished and opens nothing, so two rounds are enough.
    for (const char* semilavorato : {"S1", "S2"}) {
        driver->answer_message(vcl::mrOk,
                               QStringLiteral("creazione ordine di produzione per il semilavorato: ") +
                                   QLatin1String(semilavorato));
        driver->handle_form(QStringLiteral("TGESORDP"), [&](QWidget* w) {
            const auto& s = m->passaggio.parametri_tra_programmi;
            QStringList slot;
            // Slot 0 is the article, 1 the quantity, 10 to 12 the origin document, its number and
            // its row. They are copied as they stand when the sub-order's window opens.
            for (const int i : {0, 1, 10, 11, 12, 13, 14, 16, 17, 18, 19})
                slot << s[size_t(i)].toString();
            // Appended before the number is given, so the size is already 1 for S1 and 2 for S2:
            // the sub-orders become 91 and 92.
            aperti << slot.join(u'|');
            auto* sotto = dynamic_cast<TGESORDP*>(w);
            if (!sotto)
                return int(vcl::mrCancel);
            // Shown, the sub-order stands prepared in its header: stored as it is.
            sotto->show();
            // The window is made active and its pending events handled before the store, so the
            // sub-order is fully shown when it is stored.
            QApplication::setActiveWindow(sotto);
            QApplication::processEvents();
            // The user gives it a number and stores it (the store command
            // itself: the stand-in modal loop leaves the caller active).
            sotto->tabella->FieldByName(QStringLiteral("numero_documento"))->set_AsInteger(90 + int(aperti.size()));
            sotto->memorizza();
            // Gives a close requested during the store its turn before visibility is read.
            QApplication::processEvents();
            chiusi << (sotto->isVisible() ? QStringLiteral("aperta") : QStringLiteral("chiusa"));
            return int(vcl::mrOk);
        });
    }
    memorizza(f);
    // The parent is stored before its sub-orders, so it has the lowest number; ultimo_ordine()
    // would return that of S2's order.
    const int ordine = valore_ditta(QStringLiteral("select min(progressivo) from opt")).toInt();
    const QString o = QString::number(ordine);
    // For 5 Q: S1 is 1 x 5 = 5 from row 1 and S2 is 4 x 5 = 20 from row 3. arg() replaces both %1
    // marks, the origin order and the chain's top order, with the same number, since Q's order is
    // both.
    EXPECT_EQ(aperti,
              (QStringList{QStringLiteral("S1|5|ordine produzione|%1|1|Q|generazione ordini per tutti i "
                                          "semilavorati|Q|MP|%1|T2")
                               .arg(o),
                           QStringLiteral("S2|20|ordine produzione|%1|3|Q|generazione ordini per tutti i "
                                          "semilavorati|Q|MP|%1|T2")
                               .arg(o)}));
    EXPECT_EQ(chiusi, (QStringList{QStringLiteral("chiusa"), QStringLiteral("chiusa")}))
        << "each stored sub-order closes";
    EXPECT_EQ(righe_ordine(ordine),
              (QStringList{QStringLiteral("1|S1|5"), QStringLiteral("2|C1|10"), QStringLiteral("3|S2|20")}))
        << "the explosion went on after each";
    // The link back to the parent's row is stored with the sub-order; a later change of quantity
    // finds the sub-order through it.
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', art_codice, quantita + 0e0, doc_progressivo_origine, "
                                   "doc_riga_origine) from opt where documento_origine = 'ordine produzione' "
                                   "order by progressivo")),
              (QStringList{QStringLiteral("S1|5|%1|1").arg(o), QStringLiteral("S2|20|%1|3").arg(o)}));
    // One C3 goes into each S1 and S2, so the quantities of 5 and 20 pass down unchanged.
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', opt.art_codice, opr.riga, opr.art_codice, opr.quantita + "
                                   "0e0) from opr join opt on opt.progressivo = opr.progressivo where "
                                   "opt.documento_origine = 'ordine produzione' order by opt.progressivo, opr.riga")),
              (QStringList{QStringLiteral("S1|1|C3|5"), QStringLiteral("S2|1|C3|20")}))
        << "each sub-order exploded its own bill";
    EXPECT_FALSE(f->creazione_automatica);
}

TEST_F(DbPercorsoOrdine, WithProductionAssignmentTheRowsAreReserved)
{
    impostazioni(QStringLiteral("assegnazione_produzione = 'si'"));
    // Sequence 30 puts LT after C2 and C1, as row 3, the row the batch query below asks for.
    p->distinta(QStringLiteral("P"), QStringLiteral("LT"), 1, {percorso_col("sequenza", 30)});
    // Stock below the need on purpose: 4 P take 8 C2, 5 are there, so 5 are reserved and the row
    // keeps its quantity of 8.
    p->esistenza(QStringLiteral("C2"), QStringLiteral("MP"), 5);
    p->esistenza(QStringLiteral("C1"), QStringLiteral("MP"), 20);
    // Automatic fifo lets the store choose the batch without asking; from the 6 pieces of B1 it
    // takes the 4 needed.
    esegui_ditta(QStringLiteral("update art set scarico_lotti_automatico = 'fifo' where codice = 'LT'"));
    p->lotto(QStringLiteral("LT"), QStringLiteral("MP"), QStringLiteral("B1"), 6);
    TGESORDP* f = scrivi_ordine(QStringLiteral("P"), 4, QStringLiteral("solo primo livello"));
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk, percorso_ciclo);
    memorizza(f);
    const int ordine = ultimo_ordine();
    // Prepared is the smaller of need and stock: 5 of 8 for C2, 12 of 12 for C1 although 20 are
    // there, 4 of 4 for LT.
    EXPECT_EQ(righe_ordine(ordine, "riga, art_codice, quantita + 0e0, quantita_approntata + 0e0"),
              (QStringList{QStringLiteral("1|C2|8|5"), QStringLiteral("2|C1|12|12"), QStringLiteral("3|LT|4|4")}));
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', lotto, quantita + 0e0) from ltm where documento_origine = "
                                   "'ordine produzione' and esistenza = 'approntato' and doc_progressivo_origine = "
                                   ":p and doc_riga_origine = 3"),
                    {ordine}),
              QStringList{QStringLiteral("B1|4")})
        << "the batch-managed component's batches";
}

TEST_F(DbPercorsoOrdine, DeletingAStoredRowDeletesItsPurchaseRequest)
{
    TGESORDP* f = scrivi_ordine(QStringLiteral("P"), 4, QStringLiteral("solo primo livello"));
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk, percorso_ciclo);
    memorizza(f);
    const int ordine = ultimo_ordine();
    // The request is tied to the stored order by number and row: row 2 is C1, the second by
    // sequence.
    esegui_ditta(QStringLiteral("insert into rda (progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, situazione) "
                                "values (50, 'ordini produzione', :p, 2, '')"),
                 {ordine});
    // cancella_righe() takes no row number and works on the current record, so the dataset must
    // stand on row 2 first.
    ASSERT_TRUE(f->tabella_righe->Locate(QStringLiteral("riga"), 2));
    driver->answer_message(vcl::mrOk, QStringLiteral("la richiesta d'acquisto verrà cancellata"));
    f->cancella_righe();
    EXPECT_EQ(righe_ordine(ordine), QStringList{QStringLiteral("1|C2|8")});
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from rda")), QStringLiteral("0"));
}

TEST_F(DbPercorsoOrdine, AReturnTakenForANewOrderIsRecordedOnceOrDroppedWithTheOrder)
{
    // Declared outside the loop because the creator set below refers to it; cleared on each pass
    // so that the second case starts from none.
    QStringList resi;
    for (const bool memorizzato : {true, false}) {
        SCOPED_TRACE(memorizzato ? "stored" : "abandoned");
        TearDown();
        SetUp();
        resi.clear();
        // Must follow SetUp(), since the TearDown() above it removes the creator.
        imposta_creatore_rma([&resi](TMyConnection_vx*) { return std::make_unique<rma_del_percorso>(resi); });
        TGESORDP* f = scrivi_ordine(QStringLiteral("P"), 4, QStringLiteral("nessuno"));
        ASSERT_TRUE(f);
        // Plays the user picking return 5, which is for article P, in the window that Alt+F9 opens
        // from the article field.
        driver->handle_form(QStringLiteral("TEVARMA"), [](QWidget* w) {
            auto* r = dynamic_cast<TEVARMA*>(w);
            r->progressivo = 5;
            r->art_codice = QStringLiteral("P");
            return int(vcl::mrOk);
        });
        fuoco(f->v_art_codice_finiti);
        tasto(f->v_art_codice_finiti, Qt::Key_F9, Qt::AltModifier);
        ASSERT_EQ(f->progressivo_rma, 5);
        if (!memorizzato) {
            // Abandoned: the next new order is not the return's.
            fuoco(f->v_quantita_finiti);
            // Escape drops the order being typed together with its return. The same article and
            // quantity are then typed again, so a return wrongly kept would be recorded and show
            // up in `resi`.
            tasto(f->v_quantita_finiti, Qt::Key_Escape);
            intestazione(f, QStringLiteral("P"));
            digita(f->v_quantita_finiti, QStringLiteral("4"));
            f->tabella->FieldByName(QStringLiteral("tipo_esplosione"))->set_AsString(QStringLiteral("nessuno"));
        }
        driver->answer_message(vcl::mrOk, percorso_ciclo);
        memorizza(f);
        // The stored case gives one entry such as "5|1|4": return, new order, 4 pieces. The
        // abandoned one gives none, although an order was stored there too.
        EXPECT_EQ(resi, memorizzato ? QStringList{QStringLiteral("5|%1|4").arg(ultimo_ordine())} : QStringList{});
        EXPECT_EQ(f->progressivo_rma, 0) << "nothing pending for the next order";
        // Storing it again records nothing more.
        if (memorizzato) {
            // Called directly, without a new store: the pending number is already 0, so there is
            // nothing to record.
            f->registra_reso_produzione();
            EXPECT_EQ(resi.size(), 1);
        }
    }
}

TEST_F(DbPercorsoOrdine, ChangingAStoredOrdersQuantityRescalesItsTreeOnYes)
{
    // From 4 to 2 pieces the factor is 0.5. On yes, C2 goes 8 to 4, S1 and its sub-order 8 to 4,
    // C3 7 to 3.5, and the phases 8 to 4 and 16 to 8. On no, these stay as they were and the
    // header alone becomes 2.
    const struct {
        const char* nome;
        int risposta;
        QStringList righe, sottordine, righe_sottordine, fasi, fasi_sottordine;
    } casi[] = {
        {"yes: halved, the prepared quantity lowered",
         vcl::mrYes,
         {"1|C2|4|4", "2|S1|4|0"},
         {"4"},
         {"1|C3|3.5"},
         {"10|FS|4"},
         {"10|FS|8"}},
        {"no: the header's quantity only",
         vcl::mrNo,
         {"1|C2|8|8", "2|S1|8|0"},
         {"8"},
         {"1|C3|7"},
         {"10|FS|8"},
         {"10|FS|16"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        // Order 1 of 4 P: rows C2 and S1, S1's open sub-order 2 of 8 with a
        // row and a per-piece phase; order 1's own per-piece phase.
        ordine(1, QStringLiteral("T2"),
               QStringLiteral("art_codice, quantita, numero_documento, tmo_codice_finiti, tma_codice_finiti, "
                              "tmo_codice_materie_prime, tma_codice_materie_prime"),
               {QStringLiteral("P"), 4, 1, QStringLiteral("CF"), QStringLiteral("M1"), QStringLiteral("SM"),
                QStringLiteral("MP")});
        // Ties order 2 to row 2 of order 1, the S1 row; without this link the change would stop at
        // the parent's rows.
        ordine(2, QStringLiteral("T2"),
               QStringLiteral("art_codice, quantita, documento_origine, doc_progressivo_origine, doc_riga_origine"),
               {QStringLiteral("S1"), 8, QStringLiteral("ordine produzione"), 1, 2});
        // C2 is wholly prepared, 8 of 8, so halving its row leaves more prepared than needed; S1
        // and C3 have nothing prepared and raise no warning.
        esegui_ditta(QStringLiteral(
            "insert into opr (progressivo, riga, art_codice, quantita, quantita_approntata, tma_codice, "
            "semilavorato) values (1, 1, 'C2', 8, 8, 'MP', 'no'), (1, 2, 'S1', 8, 0, 'MP', 'si'), (2, 1, 'C3', 7, "
            "0, 'MP', 'no')"));
        esegui_ditta(QStringLiteral("insert into opc (progressivo, sequenza, fas_codice, tipo_operazione, quantita) "
                                    "values (1, '10', 'FS', 'singola', 8), (2, '10', 'FS', 'singola', 16)"));
        TGESORDP* f = apri();
        ASSERT_TRUE(f);
        leggi(f, 1);
        digita(f->v_quantita_finiti, QStringLiteral("2"));
        driver->answer_message(c.risposta, QStringLiteral("conferma per modificare le quantità dei componenti"));
        // Queued for yes alone: on no the rows keep their quantity, and the 8 prepared still fit.
        if (c.risposta == vcl::mrYes)
            driver->answer_message(vcl::mrOk, QStringLiteral("la quantità approntata del componente C2"));
        memorizza(f);
        // Checked for both answers: the question concerns the components, not the header's own
        // change.
        EXPECT_EQ(valore_ditta(QStringLiteral("select quantita + 0e0 from opt where progressivo = 1")),
                  QStringLiteral("2"));
        EXPECT_EQ(righe_ordine(1, "riga, art_codice, quantita + 0e0, quantita_approntata + 0e0"), c.righe);
        EXPECT_EQ(righe(QStringLiteral("select quantita + 0e0 from opt where progressivo = 2")), c.sottordine);
        EXPECT_EQ(righe_ordine(2), c.righe_sottordine);
        EXPECT_EQ(fasi_ordine(1), c.fasi);
        EXPECT_EQ(fasi_ordine(2), c.fasi_sottordine);
    }
}

} // namespace
