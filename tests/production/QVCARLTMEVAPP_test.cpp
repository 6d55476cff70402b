// The batch entry of a fulfilment on the test server with the lot rules: the
// reservations of one component row shown, lowered, checked on closing and
// turned into batch movements of a stock movement row, what a partial
// fulfilment leaves reserved, and the caller's transaction holding it all.
#include "QVCARLTMEVAPP.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "TypInfo.h"
#include "crea_form_registrata.h"
#include "FormKit.h"
#include "OrdiniProduzione.h"
#include "SchermataDiProva.h"
#include "TField.h"
#include "TForm.h"
#include "TestDatabase.h"
#include "costanti_schermata.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"
// Readable texts in the failures.
#include "StampaQString.h"

namespace {

// Puts one component row, row 1 of order 5, through the screen: riserva writes its reservations,
// apri opens the screen on them with stock movement 70 row 1 as the target, lotto_a changes a
// quantity as a user would, chiusa closes and keeps what the screen hands back, and movimenti and
// lotto read the outcome from the movements and from the batch stock.
class DbLottiEvasione : public vx_test::DbSchermata {
protected:
    std::unique_ptr<vx_test::OrdiniProduzione> p;
    // Raised before use, so the first reservation is number 501. It keeps counting over the cases
    // of a test and no number comes twice.
    int progressivo_ltm = 500;

    void SetUp() override
    {
        // The base comes first: the lines below already need m, the connections and the schema
        // name.
        DbSchermata::SetUp();
        // Two decimals and this mask are what make the refusal message further down read 10,00 and
        // 8,00.
        m->formati.decimali_quantita = 2;
        m->formati.maschera_quantita = QStringLiteral("###,###,##0.00");
        p = std::make_unique<vx_test::OrdiniProduzione>(admin(), names().ditta);
        // The first description ends in a blank. The screen shows both parts joined as 'vite M4',
        // and the blank between them comes from here.
        p->articolo(QStringLiteral("C1"),
                    {{QStringLiteral("descrizione1"), QStringLiteral("vite ")},
                     {QStringLiteral("descrizione2"), QStringLiteral("M4")}});
        // Stock of both batches, loaded through the lot rules.
        p->lotto(QStringLiteral("C1"), QStringLiteral("M1"), QStringLiteral("L1"), 20);
        p->lotto(QStringLiteral("C1"), QStringLiteral("M1"), QStringLiteral("L2"), 20);
        // The effect 'decrementa' of this movement type reappears as the state of the batch
        // movements written on closing, and its description as theirs.
        esegui_ditta(QStringLiteral("insert into tmo (codice, descrizione, esistenza) values ('SCA', 'scarico "
                                    "produzione', 'decrementa')"));
        // Registration and document date differ by a day, so a batch movement that mixed them up
        // would show.
        esegui_ditta(QStringLiteral("insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, "
                                    "data_documento, serie_documento, numero_documento) values (70, 'SCA', 'M1', "
                                    "'2024-05-10', '2024-05-09', 'P', 12)"));
        esegui_ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice) values (70, 1, "
                                    "'C1', 'M1')"));
    }
    void TearDown() override
    {
        // The order fixture was built on the base's connection and has to go before the base takes
        // that down.
        p.reset();
        DbSchermata::TearDown();
    }

    // A batch reserved for row 1 of order 5.
    void riserva(const char* lotto, double quantita)
    {
        // State 'approntato' and origin 'ordine produzione', 5, 1 make this a reservation of the
        // row that apri names in codice. With another origin the screen would not be looking at
        // it.
        esegui_ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                                    "documento_origine, doc_progressivo_origine, doc_riga_origine, descrizione, "
                                    "data_registrazione) values (:p, 'C1', :l, 'M1', 'approntato', :q, 'ordine "
                                    "produzione', 5, 1, 'approntamento', '2024-04-01')"),
                     {++progressivo_ltm, QLatin1String(lotto), quantita});
    }
    TCARLTMEVAPP* apri(const char* saldo_acconto, double quantita)
    {
        // Created without an owner: the screen frees itself once closed, so a test must not delete
        // it.
        TCARLTMEVAPP* f = vcl::create_form<TCARLTMEVAPP>(nullptr);
        // Document kind, order number and row match the origin columns written by riserva.
        f->codice = QVariantList{QStringLiteral("ordine produzione"), 5, 1, 0};
        f->art_codice = QStringLiteral("C1");
        // The target of the conversion: header 70 and its row 1 from SetUp, which the new batch
        // movements carry as their origin.
        f->doc_progressivo_origine_nuovo = 70;
        f->doc_riga_origine_nuovo = 1;
        f->quantita = quantita;
        f->saldo_acconto = QLatin1String(saldo_acconto);
        // Shown after the fields are filled, because the screen already works on them when it
        // appears: an acconto of 3 on a single batch of 10 is cut to 3 at that moment.
        mostra(f);
        return f;
    }
    // The quantity of the batch typed over the shown one and stored.
    void lotto_a(TCARLTMEVAPP* f, const char* lotto, const QString& quantita)
    {
        // A failed ASSERT leaves this helper but not the test that called it, and it compiles here
        // because the function returns void.
        ASSERT_TRUE(f->query_codice->Locate(QStringLiteral("lotto"), QLatin1String(lotto)));
        fuoco(f->v_griglia);
        // Return on the grid moves from the list to the fields of the current row; the check on
        // parte_attiva makes sure of it before anything is typed.
        QTest::keyClick(f->v_griglia, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(f->parte_attiva, parte::campi);
        fuoco(f->v_quantita);
        // Without the selection the digits would be added to the quantity shown, 3 typed at a 5
        // giving 53 or 35.
        f->v_quantita->selectAll();
        QTest::keyClicks(f->v_quantita, quantita);
        // Ctrl+Return stores the change. It is sent to the widget that has the focus at that
        // moment, as a key press from the keyboard would be.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // Closed as the user closes it; true when it went (a closed screen frees
    // itself), with what it gave back in `resto`.
    bool chiusa(TCARLTMEVAPP* f)
    {
        // The guarded pointer turns null when the form is destroyed, which makes the tests on it
        // below possible without touching freed memory.
        const QPointer<TCARLTMEVAPP> aperta(f);
        f->Close();
        // Read between Close and the next round of events, while the form still exists. After a
        // refused closing it is read too, and then simply holds the current quantity.
        if (aperta)
            resto = f->quantita;
        // Worked out before events are processed: gone or hidden counts as closed, still visible
        // means the screen refused.
        const bool andata = !aperta || !aperta->isVisible();
        QApplication::processEvents();
        return andata;
    }
    // Starts at a value that no case expects, so a result that was not read cannot pass for a 0.
    double resto = -1;
    QStringList mostrati(TCARLTMEVAPP* f)
    {
        QStringList r;
        // Walks the screen's own query and leaves it past the last row; lotto_a positions it again
        // with Locate.
        for (f->query_codice->First(); !f->query_codice->Eof(); f->query_codice->Next())
            r << f->query_codice->FieldByName(QStringLiteral("lotto"))->AsString() + u' ' +
                    QString::number(f->query_codice->FieldByName(QStringLiteral("quantita"))->AsFloat());
        return r;
    }
    QStringList movimenti()
    {
        QStringList r;
        // Reads over m->arcdit, the connection on which a test opens its transaction, so rows not
        // yet committed are seen. The origin filter leaves out the loads made in SetUp.
        // Multiplying by 1e0 turns the decimals into a double, so 7 reads as '7' without trailing
        // zeros.
        const auto q = db::query(
            m->arcdit,
            QStringLiteral("select concat_ws('|', lotto, quantita * 1e0, esistenza, documento_origine, "
                           "doc_progressivo_origine, doc_riga_origine, doc_progressivo_origine_approntato, "
                           "doc_riga_origine_approntato) from ltm where documento_origine in ('ordine produzione', "
                           "'movimenti magazzino') order by lotto, "
                           "esistenza"));
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            r << q->Fields(0)->AsString();
        return r;
    }
    QString lotto(const char* l)
    {
        // Gives stock and reserved quantity from ltp, then the stock from lot: '17|7|17' is 17 in
        // stock of which 7 reserved. No deposit is named, which works while a batch lies in M1
        // alone.
        return valore_ditta(QStringLiteral("select concat_ws('|', ltp.esistenza * 1e0, ltp.approntato * 1e0, "
                                           "lot.esistenza * 1e0) from ltp inner join lot on lot.art_codice = "
                                           "ltp.art_codice and lot.lotto = ltp.lot_codice where ltp.lot_codice = :l"),
                            {QLatin1String(l)});
    }
};

TEST_F(DbLottiEvasione, TheReservationsBecomeMovementsOfTheStockRow)
{
    // `mostrati` is compared before `modifica` runs, `movimenti` and `resto` after closing.
    // `resto` is the part of the quantity that no batch covered.
    struct caso {
        const char* nome;
        std::function<void()> riserve;
        const char* saldo_acconto;
        double quantita;
        QStringList mostrati;
        std::function<void(TCARLTMEVAPP*)> modifica;
        QStringList movimenti;
        double resto;
    };
    const auto nulla = [](TCARLTMEVAPP*) {};
    // In the first case the batch of 10 is shown as 3, and closing splits it: 3 are unloaded and 7
    // stay reserved for order 5. Nothing has to be typed, hence `nulla`.
    const caso casi[] = {
        {"acconto of 3 on one reservation of 10",
         [this] { riserva("L1", 10); },
         "acconto",
         3,
         {"L1 3"},
         nulla,
         {"L1|7|approntato|ordine produzione|5|1|0|0", "L1|3|decrementa|movimenti magazzino|70|1|5|1"},
         0},
        {"saldo of 8 on 5 and 5, the second lowered to 3",
         [this] {
             // The two batches make 10 against a fulfilled 8, so L2 has to come down to 3. Being a
             // saldo, nothing stays reserved: the 2 taken off L2 appear in no row.
             riserva("L1", 5);
             riserva("L2", 5);
         },
         "saldo",
         8,
         {"L1 5", "L2 5"},
         [this](TCARLTMEVAPP* f) { lotto_a(f, "L2", QStringLiteral("3")); },
         {"L1|5|decrementa|movimenti magazzino|70|1|5|1", "L2|3|decrementa|movimenti magazzino|70|1|5|1"},
         0},
        {"saldo of 8, one lowered to 0",
         [this] {
             // A batch lowered to 0 gets no movement and, on a saldo, loses its reservation. L1
             // covers 5 of the 8, which leaves a resto of 3.
             riserva("L1", 5);
             riserva("L2", 5);
         },
         "saldo",
         8,
         {"L1 5", "L2 5"},
         [this](TCARLTMEVAPP* f) { lotto_a(f, "L2", QStringLiteral("0")); },
         {"L1|5|decrementa|movimenti magazzino|70|1|5|1"},
         3},
        {"acconto of 6 on 5 and 5, the first lowered to 1",
         [this] {
             // With two batches an acconto is shown uncut, 5 and 5 for a quantity of 6. L1 lowered
             // to 1 makes 1 + 5 = 6, and its other 4 stay reserved because an acconto leaves the
             // row open.
             riserva("L1", 5);
             riserva("L2", 5);
         },
         "acconto",
         6,
         {"L1 5", "L2 5"},
         [this](TCARLTMEVAPP* f) { lotto_a(f, "L1", QStringLiteral("1")); },
         {"L1|4|approntato|ordine produzione|5|1|0|0", "L1|1|decrementa|movimenti magazzino|70|1|5|1",
          "L2|5|decrementa|movimenti magazzino|70|1|5|1"},
         0},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Clears reservations and unloads of the previous case but not the initial loads. The
        // batch stock follows the deletion: L1 ends at 19, that is 20 less the 1 of the last case,
        // although the earlier cases had unloaded 3, 5 and 5.
        esegui_ditta(
            QStringLiteral("delete from ltm where documento_origine in ('ordine produzione', 'movimenti magazzino')"));
        c.riserve();
        TCARLTMEVAPP* f = apri(c.saldo_acconto, c.quantita);
        EXPECT_EQ(mostrati(f), c.mostrati);
        c.modifica(f);
        EXPECT_TRUE(chiusa(f));
        EXPECT_EQ(movimenti(), c.movimenti);
        EXPECT_EQ(resto, c.resto);
    }
    // What the last case left: 4 still reserved of L1, 1 unloaded.
    EXPECT_EQ(lotto("L1"), QStringLiteral("19|4|19"));
    // Dates, series, number and deposit come from movement 70, the description from its type SCA.
    // The 5 of L2 counts as outgoing, with 0 incoming.
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat_ws('|', data_registrazione, data_documento, serie_documento, "
                                          "numero_documento, tma_codice, descrizione, quantita_uscite * 1e0, "
                                          "quantita_entrate * 1e0) from ltm where lotto = 'L2' and "
                                          "documento_origine = 'movimenti magazzino'")),
              QStringLiteral("2024-05-10|2024-05-09|P|12|M1|scarico produzione|5|0"));
}

TEST_F(DbLottiEvasione, AConvertedAccontoLeavesTheRestReservedInTheBatchStock)
{
    riserva("L1", 10);
    TCARLTMEVAPP* f = apri("acconto", 3);
    EXPECT_EQ(f->v_quantita_totale->Value(), 3) << "the single batch cut when shown";
    EXPECT_EQ(f->v_art_descrizione->Text(), QStringLiteral("vite M4"));
    EXPECT_TRUE(chiusa(f));
    EXPECT_EQ(lotto("L1"), QStringLiteral("17|7|17")) << "7 reserved, 3 unloaded";
}

TEST_F(DbLottiEvasione, NothingAboveTheReservationOrTheFulfilledQuantity)
{
    riserva("L1", 5);
    riserva("L2", 5);
    TCARLTMEVAPP* f = apri("saldo", 8);
    // The answer is given before the action that raises the message, since the dialog appears
    // while the keys are still being handled.
    driver->answer_message(1, QStringLiteral("non è consentito indicare una quantità superiore all'approntato"));
    lotto_a(f, "L1", QStringLiteral("6"));
    EXPECT_EQ(mostrati(f), (QStringList{"L1 5", "L2 5"})) << "the change cancelled";

    // Closing compares the sum of the batches, 5 + 5, with the 8 fulfilled and refuses when the
    // sum is greater.
    driver->answer_message(1,
                           QStringLiteral("la quantità totale inserita per i lotti: 10,00\rè maggiore di quella "
                                          "evasa: 8,00"));
    EXPECT_FALSE(chiusa(f));
    EXPECT_EQ(movimenti(),
              (QStringList{"L1|5|approntato|ordine produzione|5|1|0|0", "L2|5|approntato|ordine produzione|5|1|0|0"}))
        << "nothing written";
    // The refused closing left the same screen open, so f is still valid; 5 + 3 now matches the 8.
    lotto_a(f, "L2", QStringLiteral("3"));
    EXPECT_TRUE(chiusa(f));
    EXPECT_EQ(resto, 0);
}

TEST_F(DbLottiEvasione, ACallersRolledBackTransactionLeavesNothing)
{
    riserva("L1", 10);
    // Taken before the transaction starts, to be compared with what is there after the rollback.
    const QStringList prima = movimenti();
    m->inizia_transazione(QStringLiteral("no"));
    TCARLTMEVAPP* f = apri("acconto", 3);
    EXPECT_TRUE(chiusa(f));
    // The two rows are the 7 still reserved and the 3 unloaded.
    EXPECT_EQ(movimenti().size(), 2) << "written inside the caller's transaction";
    // If the screen had committed on its own when closing, this rollback would find nothing to
    // undo and the split rows would remain.
    m->annulla_transazione();
    EXPECT_EQ(movimenti(), prima);
    EXPECT_EQ(lotto("L1"), QStringLiteral("20|10|20"));
}

TEST_F(DbLottiEvasione, MadeByItsRegisteredNameItIsFilledAndReadByProperties)
{
    riserva("L1", 10);
    inizializza_QVCARLTMEVAPP();
    togli_alla_fine(QStringLiteral("TCARLTMEVAPP"));
    const vcl::RegisteredClass* classe = vcl::FindClass(QStringLiteral("TCARLTMEVAPP"));
    // The pointer is dereferenced in the next statement, so the test has to stop here if the name
    // was not registered.
    ASSERT_TRUE(classe);
    // Held as a plain vcl::TForm: from here on the fields are reached by property name, without a
    // cast to the screen's type.
    vcl::TForm* f = crea_form_registrata(*classe, nullptr);
    const std::pair<const char*, QVariant> campi[] = {
        {"codice", QVariantList{QStringLiteral("ordine produzione"), 5, 1, 0}},
        {"art_codice", QStringLiteral("C1")},
        {"documento_origine_nuovo", QStringLiteral("movimenti magazzino")},
        {"doc_progressivo_origine_nuovo", 70},
        {"doc_riga_origine_nuovo", 1},
        {"quantita", 12.0},
        {"saldo_acconto", QStringLiteral("saldo")},
    };
    for (const auto& [nome, valore] : campi)
        vcl::SetPropValue(f, QLatin1String(nome), valore);
    // As in apri, the properties are set before the form is shown.
    mostra(f);
    const QPointer<vcl::TForm> aperta(f);
    f->Close();
    // The form must outlive Close, because the caller reads the remaining quantity from it
    // afterwards. It is processing the events below that may free it.
    ASSERT_TRUE(aperta);
    EXPECT_EQ(vcl::GetPropValue(f, QStringLiteral("quantita")).toDouble(), 2) << "12 less the batch of 10";
    QApplication::processEvents();
    EXPECT_EQ(movimenti(), QStringList{"L1|10|decrementa|movimenti magazzino|70|1|5|1"});
}

} // namespace
