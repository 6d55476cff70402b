// The production-order screen opened through the launcher and driven as a
// user drives it: the user's types, the computed columns of the header and
// rows, the parameter block of a caller, a new order's preparation, the
// type check and the type's defaults, the controls by state, the result
// handed back and the print of an order chosen with Ctrl+F1.
#include "QVGESORDP.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "ZZFABBISOGNO_DINAMICO.h"
#include "ZZCALFAS.h"
#include "ZZCERCA_PREZZO.h"
#include "ZZDICINT.h"
#include "ZZPRZINV.h"
#include "ZZTIPINV.h"
#include "ZZTOTACQ.h"
#include "ZZTOTVEN.h"
#include "ZZVALDSB.h"
#include "tautorizzazione_reso.h"
#include "trzdbgrid_vx.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

using prova_production::DbOrdineProduzione;

// Adds to the base fixture a set of orders of two types and a fixed walk through them, so that a
// user's restriction shows as a different list of numbers.
class DbGestioneOrdini : public DbOrdineProduzione {
protected:
    // Orders 1, 3, 5 of type T1 and 2, 4 of T2.
    void cinque_ordini()
    {
        for (int p = 1; p <= 5; ++p)
            ordine(p, p % 2 ? QStringLiteral("T1") : QStringLiteral("T2"));
    }
    int mostrato(TGESORDP* f) { return f->tabella->FieldByName(QStringLiteral("progressivo"))->AsInteger(); }
    // The key panel's moves: first, next, next, last, previous.
    QList<int> naviga(TGESORDP* f)
    {
        // One number is recorded after each key, so the list has five entries even when a move
        // finds nothing further; a repeated number means that the order shown did not change. With
        // orders 1 to 5 all visible the result is 1, 2, 3, 5, 4.
        QList<int> visti;
        fuoco(f->v_progressivo);
        for (auto [k, mod] : {std::pair{Qt::Key_Home, Qt::ControlModifier}, std::pair{Qt::Key_PageDown, Qt::NoModifier},
                              std::pair{Qt::Key_PageDown, Qt::NoModifier}, std::pair{Qt::Key_End, Qt::ControlModifier},
                              std::pair{Qt::Key_PageUp, Qt::NoModifier}}) {
            tasto(f->v_progressivo, k, mod);
            visti << mostrato(f);
        }
        return visti;
    }
};

// ---------------------------------------------------------------------------
// The user's types

TEST_F(DbGestioneOrdini, AUserWithTypesSeesNavigatesAndLooksUpOnlyTheirOrders)
{
    // With type T1 only 1, 3 and 5 are left: first 1, next 3, next 5, last 5, previous 3. Orders 2
    // and 4 are stepped over, not shown as blanks.
    cinque_ordini();
    esegui_ditta(QStringLiteral("insert into utntop (utn_codice, top_codice) values ('MARIO', 'T1')"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(naviga(f), (QList<int>{1, 3, 5, 5, 3}));
    QStringList aperti;
    atteso_lookup(aperti);
    fuoco(f->v_progressivo);
    tasto(f->v_progressivo, Qt::Key_F2);
    // A restricted user gets a lookup of its own, OPTUTN, where the others get OPT.
    EXPECT_EQ(aperti, QStringList{QStringLiteral("OPTUTN")});

    // Another type's order is not there for this user.
    driver->answer_message(vcl::mrOk, QStringLiteral("valore non consentito"));
    leggi(f, 2);
    EXPECT_EQ(driver->messages().size(), 1);
    EXPECT_NE(f->parte_attiva, QStringLiteral("pannello_campi"));
    // A refused number must not block the screen: a permitted one typed next opens normally.
    leggi(f, 3);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    EXPECT_EQ(mostrato(f), 3);
}

TEST_F(DbGestioneOrdini, AUserWithoutTypesSeesEveryOrder)
{
    cinque_ordini();
    // The table of types is not empty, but its only row belongs to another user. The restriction
    // has to depend on the active user's own rows, not on whether the table has any.
    esegui_ditta(QStringLiteral("insert into utntop (utn_codice, top_codice) values ('LUCA', 'T1')"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(naviga(f), (QList<int>{1, 2, 3, 5, 4}));
    QStringList aperti;
    atteso_lookup(aperti);
    fuoco(f->v_progressivo);
    tasto(f->v_progressivo, Qt::Key_F2);
    EXPECT_EQ(aperti, QStringList{QStringLiteral("OPT")});
}

TEST_F(DbGestioneOrdini, AUserCodeWithQuotesAndBackslashesIsBound)
{
    cinque_ordini();
    m->sessione.utente_attivo = QStringLiteral("a'b\\");
    esegui_ditta(QStringLiteral("insert into utntop (utn_codice, top_codice) values (:u, 'T2')"),
                 {m->sessione.utente_attivo});
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk, QStringLiteral("fine dell'archivio"));
    // The user has only orders 2 and 4. The second "next" finds nothing after 4, shows the message
    // and stays there; "last" is again 4 and "previous" goes back to 2.
    EXPECT_EQ(naviga(f), (QList<int>{2, 4, 4, 4, 2}));
    EXPECT_EQ(driver->messages().size(), 1) << "past the user's last order";
}

// ---------------------------------------------------------------------------
// Creation and the rows' masks

TEST_F(DbGestioneOrdini, TheScreenMakesItsEnginesAndTakesTheCompanysDefaults)
{
    impostazioni(QStringLiteral("costo_produzione = 'ultimo costo', rda_scorta_massima_op = 'si'"));
    impostazioni(QStringLiteral("case_lotti = 'maiuscolo'"), QStringLiteral("dit02"));
    // The mask is set before the form is opened, because the grid's columns are expected to have
    // it already afterwards.
    m->formati.maschera_quantita_griglia = QStringLiteral("#,##0.00");
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->dicint && f->calfas && f->cerca_prezzi && f->totacq && f->totven && f->tipinv && f->valdsb &&
                f->przinv && f->fabdin);
    EXPECT_TRUE(f->fabdin->f_scorta_massima) << "the company's flag";
    EXPECT_FALSE(f->rma) << "no return engine while nothing installs its maker";
    // The company's setting "ultimo costo" is not kept as written: the form holds it as "ultimo
    // prezzo acquisto".
    EXPECT_EQ(f->costo_produzione, QStringLiteral("ultimo prezzo acquisto"));
    EXPECT_EQ(f->tma_codice_finiti + u'/' + f->tma_codice_materie_prime, QStringLiteral("M1/MP"));
    EXPECT_EQ(f->data_documento, QDate(2024, 6, 14));
    QStringList maschere;
    // Columns without a mask are left out, and the rest are listed in grid order, so moving a
    // column changes the result as well. The unit cost has five decimals and does not follow the
    // quantity mask set above.
    for (int i = 0; i < f->v_griglia_righe->Columns()->Count(); ++i) {
        const vcl::TColumn* c = f->v_griglia_righe->Columns()->Items(i);
        if (!c->DisplayFormat().isEmpty())
            maschere << c->FieldName() + u'=' + c->DisplayFormat();
    }
    EXPECT_EQ(
        maschere,
        (QStringList{QStringLiteral("quantita=#,##0.00"), QStringLiteral("quantita_approntata=#,##0.00"),
                     QStringLiteral("quantita_evasa=#,##0.00"), QStringLiteral("quantita_spedita=#,##0.00"),
                     QStringLiteral("costo_unitario=#,##0.00000"), QStringLiteral("quantita_disposta=#,##0.00")}));

    // A batch typed in lower case is kept in the company's case.
    nuovo(f);
    // The article's own warnings, shown on leaving it.
    driver->answer_message(vcl::mrOk, QStringLiteral("il tipo articolo non è [fiscale]"));
    driver->answer_message(vcl::mrOk, QStringLiteral("privo di distinta base"));
    digita(f->v_art_codice_finiti, QStringLiteral("LT"));
    // The batch field opens only for an article such as LT, so the article has to be entered
    // first; typing into a closed field would prove nothing about the case.
    ASSERT_TRUE(m->abilita_campo(f->v_lot_codice, true));
    digita(f->v_lot_codice, QStringLiteral("l24a"));
    EXPECT_EQ(campo(f, "lot_codice"), QStringLiteral("L24A"));
}

// ---------------------------------------------------------------------------
// The parameter block

class DbBloccoParametri : public DbOrdineProduzione {
protected:
    // The block belongs to the shared session data and not to the form, so it is emptied before
    // each test; a leftover slot 0 would start an order on opening. Article A1 is made "fiscale",
    // the type that the article warning asks for.
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        for (QVariant& v : m->passaggio.parametri_tra_programmi)
            v = QVariant();
        esegui_ditta(QStringLiteral("update art set tipo_articolo = 'fiscale' where codice = 'A1'"));
    }
    // Returns a reference, so the same helper fills a slot before opening and reads it after
    // closing. The index is not checked.
    QVariant& slot(int n) { return m->passaggio.parametri_tra_programmi[size_t(n)]; }
    // Slots 0-6 of a customer order's row.
    void riga_cliente()
    {
        // Slot 0 is the article and the one that starts an order. Slot 1 is the quantity, 2 and 3
        // the customer order and its row, 4 the delivery date. Slots 5 and 6 are the two texts
        // that end up joined in the order's description.
        slot(0) = QStringLiteral("A1");
        slot(1) = 5.0;
        slot(2) = 7;
        slot(3) = 2;
        slot(4) = QDate(2024, 7, 1);
        slot(5) = QStringLiteral("n");
        slot(6) = QStringLiteral("i");
    }
    // Ctrl+Enter from the header: the order stored, the focus in the rows.
    void memorizza(TGESORDP* f)
    {
        // What the header's checks ask of a stored order: a type and a number.
        f->tabella->FieldByName(QStringLiteral("top_codice"))->set_AsString(QStringLiteral("T2"));
        f->tabella->FieldByName(QStringLiteral("numero_documento"))->set_AsFloat(1);
        // The key has to come from a header control, since Ctrl+Enter there is what stores the
        // order and moves on to the rows.
        fuoco(f->v_quantita_finiti);
        tasto(f->v_quantita_finiti, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
    }
    // Back to the number (an order still without rows is kept), then closed.
    void chiudi(TGESORDP* f, bool dalle_righe = true)
    {
        // Pass false when no order without rows is being left, for instance after a Cancel: the
        // question is not asked then and a queued answer would go unused.
        if (dalle_righe)
            driver->answer_message(vcl::mrNo, QStringLiteral("senza righe"));
        fuoco(f->v_progressivo);
        f->Close();
        // Qt does not run deferred deletions in a plain processEvents, so they are sent
        // explicitly. Afterwards the form is gone, whatever it does on closing is done, and slot 0
        // can be read; the pointer must not be used again.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(DbBloccoParametri, AnEmptySlotZeroPreparesNothing)
{
    // Quantity, customer order and type are filled on purpose: without an article in slot 0 none
    // of them may be taken over, yet the block must still be emptied.
    slot(1) = 5.0;
    slot(2) = 7;
    slot(19) = QStringLiteral("T2");
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice"));
    EXPECT_TRUE(f->art_codice_gesven.isNull());
    EXPECT_EQ(f->progressivo_allegati, 0);
    EXPECT_EQ(f->top_codice, QString());
    for (const QVariant& v : m->passaggio.parametri_tra_programmi)
        EXPECT_TRUE(v.isNull()) << "the show empties the block";
}

TEST_F(DbBloccoParametri, APreparedArticleStartsItsOrderAtOnceWithTheBlocksValues)
{
    // Each case adds one slot to the customer's row and names the column where its value must
    // arrive. The first has slot -1, which adds nothing and checks the row alone.
    const struct {
        const char* caso;
        int slot;
        QVariant valore;
        const char* colonna;
        const char* atteso;
    } casi[] = {
        {"righe del cliente", -1, {}, "art_codice", "A1"},
        {"deposito del chiamante", 17, QStringLiteral("S7"), "tma_codice_finiti", "S7"},
        {"tipo del chiamante", 19, QStringLiteral("T2"), "top_codice", "T2"},
        {"tipo esplosione senza tipo", 14, QStringLiteral("solo primo livello"), "tipo_esplosione",
         "solo primo livello"},
        {"commessa", 8, QStringLiteral("J1"), "cms_codice", "J1"},
        {"origine", 10, QStringLiteral("ordine ven"), "documento_origine", "ordine ven"},
    };
    for (const auto& c : casi) {
        // The row is filled again at each turn, because opening the form empties the block.
        riga_cliente();
        if (c.slot >= 0)
            slot(c.slot) = c.valore;
        TGESORDP* f = apri();
        ASSERT_TRUE(f) << c.caso;
        EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi")) << c.caso;
        EXPECT_EQ(f->tabella->State(), dsInsert) << c.caso;
        EXPECT_EQ(campo(f, "art_codice"), QStringLiteral("A1")) << c.caso;
        EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("quantita"))->AsFloat(), 5) << c.caso;
        EXPECT_EQ(campo(f, "ovr_progressivo") + u'/' + campo(f, "ovr_riga"), QStringLiteral("7/2")) << c.caso;
        EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("data_consegna"))->AsDateTime().date(), QDate(2024, 7, 1))
            << c.caso;
        // The texts of slots 5 and 6, "n" and "i", are joined by two carriage returns.
        EXPECT_EQ(campo(f, "descrizione"), QStringLiteral("n\r\ri")) << c.caso;
        EXPECT_EQ(campo(f, c.colonna), QLatin1String(c.atteso)) << c.caso;
        f->tabella->Cancel();
        f->hide();
        vcl::TForm::Free(f);
    }
}

TEST_F(DbBloccoParametri, TheFirstOrderStoredGoesBackInSlotZeroAndTheNextNewOrderStartsEmpty)
{
    riga_cliente();
    // Slots 16 and 18 make the order a sub-order, with F as its finished article and 9 as that
    // article's order. Slot 17 replaces the default warehouse M1 with S7.
    slot(16) = QStringLiteral("F");
    slot(17) = QStringLiteral("S7");
    slot(18) = 9;
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    memorizza(f);
    // The number is given on storing, so it is read from the table and kept for the comparison
    // after closing.
    const QString progressivo = valore_ditta(QStringLiteral("select max(progressivo) from opt"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat_ws('|', art_codice, tma_codice_finiti, ovr_progressivo, "
                                          "art_codice_finito, progressivo_finito) from opt")),
              QStringLiteral("A1|S7|7|F|9"));
    EXPECT_EQ(f->codice_finito, QStringLiteral("F"));
    // A new order by hand: nothing of the block is left, nor is it a sub-order.
    driver->answer_message(vcl::mrNo, QStringLiteral("senza righe"));
    nuovo(f);
    // The second order shows that the block is used once: the article is empty, the warehouse is
    // back to M1 and the links to the customer order and to the finished article are cleared.
    EXPECT_EQ(campo(f, "art_codice"), QString());
    EXPECT_EQ(campo(f, "tma_codice_finiti"), QStringLiteral("M1"));
    EXPECT_EQ(campo(f, "ovr_progressivo"), QStringLiteral("0"));
    EXPECT_EQ(f->codice_finito + u'/' + QString::number(f->progressivo_finito), QStringLiteral("/0"));
    // The second order is dropped unsaved, so chiudi has no question to answer, and slot 0 must
    // hold the number of the first order.
    f->tabella->Cancel();
    chiudi(f, false);
    EXPECT_EQ(slot(0).toString(), progressivo);
}

TEST_F(DbBloccoParametri, WithoutACustomerOrderSlotZeroStaysEmpty)
{
    riga_cliente();
    // Zero in slot 2 means no customer order, while the article in slot 0 still starts an order.
    slot(2) = 0;
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    memorizza(f);
    // Counting the stored order first shows that the empty slot 0 below is not due to a failed
    // save.
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from opt")), QStringLiteral("1"));
    chiudi(f);
    EXPECT_TRUE(slot(0).isNull());
}

} // namespace
