// The production-order screen's smaller commands, driven on fixture orders:
// a row's requests cancelled, the order's cost, the labels, the message
// about the order, the attached files, the picking list, the customer
// order and the analysis, each opening what it names with what it hands
// over; and the before-post rules on the phases and the batch.
#include "QVGESORDP.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "ProgrammaLanciato.h"
#include "QVDISORDP.h"
#include "QVGESDAV.h"
#include "QVMSGAUT.h"
#include "TRzCheckBox.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzDBCheckBox.h"
#include "TRzToolButton.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

using prova_production::DbOrdineProduzione;

// Every test starts from order 1 of type T1, two component rows and three launchable programs.
// Tests add whatever else they need straight into the tables before the screen reads it.
class DbComandiOrdine : public DbOrdineProduzione {
protected:
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        // Each code gets both a form class and a program entry. The class is the code with a T in
        // front, so GESORDV is registered as TGESORDV, and a command launching that code finds
        // something to open.
        for (const char* codice : {"GESORDV", "ANAORDP", "ETIART"}) {
            registra_classe<vx_test::TPROGRAMMALANCIATO>(QStringLiteral("T") + QLatin1String(codice));
            programma(QLatin1String(codice), QLatin1String(codice));
        }
        // The cost test depends on this mask: its two decimals are what turn 150 into "150,00" in
        // the message.
        m->formati.maschera_importo = QStringLiteral("#,##0.00");
        // The two values come back later: 25 is the quantity handed to the labels, 40 the customer
        // order number handed to GESORDV.
        ordine(1, QStringLiteral("T1"), QStringLiteral("quantita, ovr_progressivo"), {25, 40});
        // Two rows let the cancelling test move between First and Last and see that a command
        // touches the current row alone.
        esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, tma_codice) values "
                                    "(1, 1, 'A2', 2, 'MP'), (1, 2, 'LT', 1, 'MP')"));
    }

    // The order shown, its header entered.
    TGESORDP* mostra_ordine(int progressivo = 1)
    {
        TGESORDP* f = apri();
        // A form that failed to open is returned as null without being read, so the caller's
        // ASSERT_TRUE ends the test instead of a crash here.
        if (f)
            leggi(f, progressivo);
        return f;
    }

    // F4 on the type field, made editable: the lookup and its filter.
    QString tipo_cercato(TGESORDP* f)
    {
        m->abilita_campo(f->v_top_codice, false);
        QString aperto;
        // The handler has to be in place before F4, because the lookup opens while the key is
        // being handled. It records name and filter as "name|filter"; if no lookup opens, the
        // result stays empty and the caller's comparison fails.
        driver->handle_form(QStringLiteral("VISORDPPROVA"), [&aperto](QWidget* w) {
            auto* l = dynamic_cast<prova_production::TVISORDPPROVA*>(w);
            aperto = l->nomelookup + u'|' + l->filtro_01.toString();
            return 1;
        });
        fuoco(f->v_top_codice);
        // A closed type field would pass the focus on, so this confirms that the field was really
        // opened before the key is sent.
        EXPECT_EQ(QApplication::focusWidget(), f->v_top_codice);
        tasto(f->v_top_codice, Qt::Key_F4);
        return aperto;
    }
    QStringList richieste()
    {
        // Each request reads as number and state joined by a bar, so an unprocessed request 3
        // gives "3|".
        return righe(QStringLiteral("select progressivo, situazione from rda order by progressivo"));
    }
};

TEST_F(DbComandiOrdine, CancellingARowsRequestsKeepsTheProcessedOnesAndSupplierOrders)
{
    // Requests 1 and 2 both belong to row 1 of the order and differ in state. Request 3 differs by
    // row and request 4 by kind, so each of the last three has its own reason to survive the first
    // cancellation.
    esegui_ditta(QStringLiteral("insert into rda (progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, situazione) "
                                "values (1, 'ordini produzione', 1, 1, ''), (2, 'ordini produzione', 1, 1, 'evaso'), "
                                "(3, 'ordini produzione', 1, 2, ''), (4, 'manuale', 1, 1, '')"));
    // This supplier order line points at the same order row as request 1, so a deletion reaching
    // beyond the requests would show in the count.
    esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, ovr_tipo, ovr_progressivo, ovr_riga, situazione) "
                                "values (9, 1, 'produzione', 1, 1, 'inserito')"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    f->tabella_righe->First();
    ASSERT_TRUE(f->v_annulla_rda->isEnabled());
    // Answers are queued before the click because the messages appear during it: this one for
    // request 1, which goes, the next for request 2, which is refused as processed.
    driver->answer_message(vcl::mrOk, QStringLiteral("richiesta d'acquisto annullata"));
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("la RDA è stata movimentata [situazione: evaso]e non è annullabile"));
    f->v_annulla_rda->click();
    EXPECT_EQ(richieste(), (QStringList{"2|evaso", "3|", "4|"})) << "another row's and another kind's stay";
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from oar")), QStringLiteral("1"));
    EXPECT_TRUE(f->v_annulla_rda->isEnabled()) << "the processed request is still there";

    // Row 2's only request goes, and the command with it.
    f->tabella_righe->Last();
    // One answer is enough here: row 2 has the unprocessed request 3 and nothing to refuse.
    driver->answer_message(vcl::mrOk, QStringLiteral("richiesta d'acquisto annullata"));
    f->v_annulla_rda->click();
    EXPECT_EQ(richieste(), (QStringList{"2|evaso", "4|"}));
    // Requests 2 and 4 still exist, but neither belongs to row 2 as a production request, so they
    // don't keep the command enabled.
    EXPECT_FALSE(f->v_annulla_rda->isEnabled());
}

TEST_F(DbComandiOrdine, TheCostTotalInTheSessionsAmountMask)
{
    esegui_ditta(QStringLiteral("update opt set situazione = 'evaso' where progressivo = 1"));
    // Two movements come from the same order, so the total has to add up across movements as well
    // as across their rows.
    esegui_ditta(QStringLiteral("insert into mmt (progressivo, documento_origine, doc_progressivo_origine) values (5, "
                                "'ordini produzione', 1), (6, 'ordini produzione', 1)"));
    // The rows of A1, the order's own article, count: 100 + 50 gives 150 of material and 20 + 10
    // gives 30 of processing, 180 together. The A2 row's 70 stays out; including it would give 220
    // of material.
    esegui_ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, importo, importo_spese) values (5, 1, "
                                "'A1', 100, 20), (5, 2, 'A2', 70, 0), (6, 1, 'A1', 50, 10)"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->v_totalizza->isEnabled());
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("costo materiale: 150,00\rcosto lavorazione: 30,00\r\rcosto "
                                          "totale: 180,00"));
    f->v_totalizza->click();
    // Calling last() on an empty list is invalid, so the test stops here if no message appeared.
    ASSERT_FALSE(driver->messages().isEmpty());
    EXPECT_EQ(driver->messages().last(),
              QStringLiteral("costo materiale: 150,00\rcosto lavorazione: 30,00\r\rcosto totale: 180,00"));
}

TEST_F(DbComandiOrdine, TheLabelsTheCustomerOrderAndTheAnalysisByProgramCode)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    vx_test::programma_lanciato etichette, cliente, analisi;
    // The expected launch is set up before each click, and each program has its own record, so a
    // later launch can't overwrite what an earlier one received.
    atteso_lancio(*driver, *m, etichette);
    f->tool_etiart->click();
    EXPECT_TRUE(m->programmi_recenti.contains(QStringLiteral("ETIART")));
    // The labels get no parameter; their data travels in the slot list as article, quantity and a
    // zero.
    EXPECT_EQ(etichette.parametro.toString(), QString());
    EXPECT_EQ(etichette.slot, (QVariantList{QStringLiteral("A1"), 25.0, 0}));

    atteso_lancio(*driver, *m, cliente);
    ASSERT_TRUE(f->v_ordine_cliente->isEnabled());
    f->v_ordine_cliente->click();
    EXPECT_TRUE(m->programmi_recenti.contains(QStringLiteral("GESORDV")));
    // The parameter is the order's ovr_progressivo, 40, not its own number, whereas the analysis
    // below receives the order's own number, 1.
    EXPECT_EQ(cliente.parametro.toInt(), 40);

    atteso_lancio(*driver, *m, analisi);
    f->v_analisi->click();
    EXPECT_TRUE(m->programmi_recenti.contains(QStringLiteral("ANAORDP")));
    EXPECT_EQ(analisi.parametro.toInt(), 1);
}

TEST_F(DbComandiOrdine, TheMessageAboutTheOrderOnlyForATypeThatAsksForIt)
{
    // Sending needs two settings: this one for the user on the program, and the flag on the
    // order's type below. The second half of the test switches off the type's flag alone.
    esegui_arc(QStringLiteral("insert into pgp (prg_codice, invio_messaggi, utn_codice) values ('GESORDP', 'si', "
                              "'MARIO')"));
    esegui_ditta(QStringLiteral("update top set messaggio_interattivo = 'si' where codice = 'T1'"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // The composer sends to MARIO with the document's reference.
    driver->handle_form(QStringLiteral("TMSGAUT"), [](QWidget* w) {
        auto* d = dynamic_cast<TMSGAUT*>(w);
        d->v_riferimento_documento->set_Checked(true);
        d->utn_codice = QStringLiteral("MARIO");
        d->testo = QStringLiteral("pronto");
        d->annulla = false;
        return int(vcl::mrOk);
    });
    driver->answer_message(vcl::mrOk, QStringLiteral("all'utente MARIO"));
    f->tool_invio_messaggio->click();
    // The stored reference joins module, document type with the order's type code in brackets, and
    // order number.
    EXPECT_EQ(valore_arc(QStringLiteral("select concat(modulo_documento, '|', tipo_documento, '|', "
                                        "progressivo_documento) from msg")),
              QStringLiteral("produzione|ordine [T1]|1"));

    // "no": no composer, which the driver would meet unexpected.
    esegui_ditta(QStringLiteral("update top set messaggio_interattivo = 'no' where codice = 'T1'"));
    // The order is not read again after the update, so the type's flag must be looked up at the
    // click rather than kept from loading.
    f->tool_invio_messaggio->click();
}

TEST_F(DbComandiOrdine, TheAttachedFilesAndThePickingListOfTheOrder)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // The attached files from the number's panel, where the order shows.
    fuoco(f->v_progressivo);
    ASSERT_TRUE(f->tool_documenti_allegati->isEnabled());
    QStringList allegati;
    driver->handle_form(QStringLiteral("TGESDAV"), [&allegati](QWidget* w) {
        auto* d = dynamic_cast<TGESDAV*>(w);
        allegati << QString::number(d->progressivo) << QString::number(d->riga_origine) << d->tipo_documento
                 << d->art_codice;
        return int(vcl::mrCancel);
    });
    f->tool_documenti_allegati->click();
    // The zero is the originating row: the files belong to the order as a whole, not to one of its
    // component rows.
    EXPECT_EQ(allegati, (QStringList{"1", "0", "ordine produzione", "A1"}));

    QVariant distinta;
    EXPECT_FALSE(f->tool_distinta->isEnabled()) << "not from the number's panel";
    // Tab takes the focus out of the number's panel, which is what enables the picking list.
    tasto(f->v_progressivo, Qt::Key_Tab);
    ASSERT_TRUE(f->tool_distinta->isEnabled());
    driver->handle_form(QStringLiteral("TDISORDP"), [&distinta](QWidget* w) {
        distinta = dynamic_cast<TDISORDP*>(w)->codice;
        return int(vcl::mrCancel);
    });
    f->tool_distinta->click();
    EXPECT_EQ(distinta.toInt(), 1);
}

TEST_F(DbComandiOrdine, AClosedTypeFieldPassesTheFocusOnAndAUserWithoutTypesLooksUpThemAll)
{
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    nuovo(f);
    // The new order's type is closed here: entering it passes on.
    ASSERT_FALSE(m->abilita_campo(f->v_top_codice, true));
    fuoco(f->v_top_codice);
    EXPECT_NE(QApplication::focusWidget(), f->v_top_codice);
    // The helper opens the field itself, so the closed state checked above doesn't stop the
    // lookup. With no utntop row for the user, the full TOP list opens with an empty filter.
    EXPECT_EQ(tipo_cercato(f), QStringLiteral("TOP|"));
}

TEST_F(DbComandiOrdine, AUserWithTypesLooksUpOnlyHis)
{
    // One assigned type is enough to switch the lookup from TOP to TOPUTN, filtered by the user's
    // code.
    esegui_ditta(QStringLiteral("insert into utntop (utn_codice, top_codice) values ('MARIO', 'T1')"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    nuovo(f);
    EXPECT_EQ(tipo_cercato(f), QStringLiteral("TOPUTN|MARIO"));
    fuoco(f->v_tma_codice_finiti);
    EXPECT_TRUE(f->visarc_filtro_01.isNull()) << "the filter is the type field's alone";
}

TEST_F(DbComandiOrdine, TheSupplierOrderedQuantityOnlyWithoutPhaseProgress)
{
    ordine(2, QStringLiteral("T1"), QStringLiteral("avanzamento_fasi"), {QStringLiteral("si")});
    esegui_ditta(QStringLiteral("update opt set avanzamento_fasi = 'no' where progressivo = 1"));
    // Order 1 adds up to 4 + 3 = 7. Order 2 has a line of 6, so its zero below comes from the
    // phase progress flag and not from a lack of supplier orders.
    esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, quantita, documento_origine, "
                                "doc_progressivo_origine) values (9, 1, 4, 'produzione', 1), (9, 2, 3, 'produzione', "
                                "1), (9, 3, 6, 'produzione', 2)"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    EXPECT_DOUBLE_EQ(f->v_quantita_ordini_fornitore->Value(), 7);
    fuoco(f->v_progressivo);
    leggi(f, 2);
    EXPECT_FALSE(f->oar_quantita->Active());
    // The 7 shown for the previous order must be cleared too; leaving the query closed would not
    // be enough if the field kept its old value.
    EXPECT_DOUBLE_EQ(f->v_quantita_ordini_fornitore->Value(), 0);
}

TEST_F(DbComandiOrdine, BeforePostThePhasesAndTheBatchFollowTheirFlags)
{
    ordine(2, QStringLiteral("T1"), QStringLiteral("art_codice, lot_codice, fasi_non_sequenziali, avanzamento_fasi"),
           {QStringLiteral("A1"), QStringLiteral("L1"), QStringLiteral("si"), QStringLiteral("no")});
    ordine(3, QStringLiteral("T1"), QStringLiteral("art_codice, lot_codice, fasi_non_sequenziali, avanzamento_fasi"),
           {QStringLiteral("LT"), QStringLiteral("L2"), QStringLiteral("si"), QStringLiteral("si")});
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    f->cancella_senza_righe = false;
    // Order 2 has no phase progress and article A1, so its "si" turns to "no" and batch L1 is
    // emptied. Order 3 has phase progress and article LT, so both values stay as stored.
    const struct {
        int ordine;
        const char* fasi;
        const char* lotto;
    } casi[] = {{2, "no", ""}, {3, "si", "L2"}};
    for (const auto& c : casi) {
        leggi(f, c.ordine);
        // The two rules write to the record's fields, so the dataset must be in edit state first.
        // They are called directly, without a post.
        f->tabella->Edit();
        f->fasi_non_sequenziali_da_check();
        f->lotto_finito_da_articolo();
        EXPECT_EQ(campo(f, "fasi_non_sequenziali"), QLatin1String(c.fasi)) << c.ordine;
        EXPECT_EQ(campo(f, "lot_codice"), QLatin1String(c.lotto)) << c.ordine;
        // Cancelling drops the changes, so nothing is stored and the next order is read with no
        // edit pending.
        f->tabella->Cancel();
    }
}

} // namespace
