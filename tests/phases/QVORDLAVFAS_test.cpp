// The screen of the outsourced phases driven as a user drives it: how it
// is opened, which phases it lists, ticking and changing the supplier, and
// the orders "conferma" writes in one transaction.
#include "QVORDLAVFAS.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "ContoLavoroDiProva.h"
#include "DMARC.h"
#include "ModalResult.h"
#include "QVSELCMS.h"
#include "QVSELFRN.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TVirtualTable.h"
#include "convenzioni_griglia.h"
#include "selezione_famiglia.h"
#include "trzdbgrid_vx.h"

namespace {

using vx_test::Campi;
using vx_test::lancio_cl;
using vx_test::lookup_cl;

// Decodes as UTF-8, so accented letters in the expected messages, such as "è", match what the
// screen shows.
QString olf(const char* testo) { return QString::fromUtf8(testo); }

Campi fase_esterna_olf(const char* frn_codice, const Campi& altri = {})
{
    Campi c{{olf("fas_codice"), olf("F20")}, {olf("frn_codice"), olf(frn_codice)}};
    return c + altri;
}

// Fixture for the screen on top of the contract-work test data: helpers build orders and phases,
// open the screen with its selection forms already answered, and read its rows back as text that
// can be compared with riga().
class DbOrdiniFasi : public vx_test::DbContoLavoro {
protected:
    void SetUp() override
    {
        // The base set-up comes first. The registered class names carry a leading T that the
        // program and form names used in the tests, such as ORDLAVFAS and SELFRN, lack.
        DbContoLavoro::SetUp();
        registra_classe<TSELFRN>(olf("TSELFRN"));
        registra_classe<TSELCMS>(olf("TSELCMS"));
        registra_classe<TORDLAVFAS>(olf("TORDLAVFAS"));
        programma(olf("ORDLAVFAS"), olf("ordini di lavorazione delle fasi"));
    }

    // An order with phase progress.
    int ordine_fasi(double quantita, const QList<Campi>& fasi, const Campi& testata = {})
    {
        // Phase progress is "si" unless testata says otherwise. One test passes "no" for the same
        // field and counts on that value prevailing.
        return ordine(quantita, Campi{{olf("avanzamento_fasi"), olf("si")}} + testata, fasi);
    }
    // Phases take their sequence from their place in the list given to ordine_fasi: the first is
    // "10", the second "20" and so on. The result is the opc id, which both the screen's rows and
    // oar.doc_riga_origine refer to.
    int fase(int progressivo, const char* sequenza)
    {
        return valore_ditta(olf("select id from opc where progressivo = :p and sequenza = :s"),
                            {progressivo, olf(sequenza)})
            .toInt();
    }
    // The next selection form `nome` is confirmed as it comes, or left with Esc.
    void selezione(const char* nome, bool confermata = true)
    {
        // The handler runs later, when the form opens, so it captures the flag by value. Esc is
        // reported both through the form's own field and through the modal result, and the two
        // must agree.
        driver->handle_form(olf(nome), [confermata](QWidget* w) {
            qobject_cast<tselezione*>(w)->tasto_escape = !confermata;
            return int(confermata ? vcl::mrOk : vcl::mrCancel);
        });
    }
    // Shown as the phase-progress screen shows it: for `fornitore` (every
    // one, through the supplier form, when empty) and order `progressivo`,
    // the forms confirmed as they come.
    TORDLAVFAS* apri(const char* fornitore = "F1", int progressivo = 0)
    {
        // The answers have to be in place before the screen is created and shown, because the
        // forms open on the way. With a supplier given, only SELCMS is answered.
        if (!*fornitore)
            selezione("SELFRN");
        selezione("SELCMS");
        auto* f = new TORDLAVFAS(nullptr);
        // These fields must be set before run_creation. A progressivo of 0 does not restrict the
        // list to one order: the cost test ticks phases of two orders this way.
        f->cfg_tipo_passato = olf("F");
        f->cfg_codice_passato = olf(fornitore);
        f->progressivo = progressivo;
        f->run_creation();
        mostra(f, f->v_griglia);
        return f;
    }
    // The rows listed: sequence of the phase, supplier, quantity to produce,
    // ticked.
    static QStringList elenco(TORDLAVFAS* f)
    {
        // Rows are read by index instead of by walking the dataset. The first part of each is the
        // opc id, the same number fase() returns.
        QStringList r;
        const auto valore = [f](int i, const char* campo) {
            return f->vt->value_at(i, f->vt->FieldByName(olf(campo))->Index()).toString();
        };
        for (int i = 0; i < f->vt->RecordCount(); ++i)
            r << valore(i, "id") + u'|' + valore(i, "frn_codice") + u'|' + valore(i, "quantita_produrre") + u'|' +
                    valore(i, "situazione");
        return r;
    }
    // Must keep the format of elenco(). An unticked row keeps its last bar: id 7 of F1 for 10
    // pieces gives "7|F1|10|", and ticked it ends in "selezionata".
    static QString riga(int id, const char* frn, double quantita, const char* situazione = "")
    {
        return QString::number(id) + u'|' + olf(frn) + u'|' + QString::number(quantita) + u'|' + olf(situazione);
    }
    // Enter on the row of phase `id`.
    static void spunta(TORDLAVFAS* f, int id)
    {
        // Enter acts on the current row, so the row is located first. A failed assertion here
        // leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(f->vt->Locate(olf("id"), id));
        QTest::keyClick(f->v_griglia, Qt::Key_Return);
        QApplication::processEvents();
    }
    static QColor colore_fornitore(TORDLAVFAS* f, int id)
    {
        // Finds the grid row by the position of the id in the dataset, so it relies on both having
        // the same order, and takes the background of column 0.
        for (int i = 0; i < f->vt->RecordCount(); ++i)
            if (f->vt->value_at(i, f->vt->FieldByName(olf("id"))->Index()).toInt() == id)
                return f->v_griglia->model()->index(i, 0).data(Qt::BackgroundRole).value<QColor>();
        // An invalid colour also differs from lime, so a check that a row is not lime needs the
        // row to be known to be listed, as elenco() shows just before.
        return {};
    }
    // "conferma" with the causal lookup answered by `causale` (Esc when not
    // valid); `poi` states what the run shows after it.
    void conferma(TORDLAVFAS* f, const QVariant& causale = olf("OCL"), const std::function<void()>& poi = {})
    {
        // The list is filled while the click is handled, so it must outlive the click, and the
        // answers must be set up before it.
        QList<lookup_cl> lookup;
        atteso_lookup(lookup, causale);
        if (poi)
            poi();
        QTest::mouseClick(f->v_conferma, Qt::LeftButton);
        QApplication::processEvents();
        // One lookup is expected however many suppliers are ticked: the causal is asked once for
        // the whole run.
        ASSERT_EQ(lookup.size(), 1);
        EXPECT_EQ(lookup[0].nome, olf("TDZ"));
        EXPECT_EQ(lookup[0].filtro_01.toString(), olf("ordine"));
        // This is the value the lookup opens with, not the answer, so it is OCL even when the
        // answer is Esc or a wrong code.
        EXPECT_EQ(lookup[0].valore.toString(), olf("OCL"));
    }
};

TEST_F(DbOrdiniFasi, OpenedForASupplierAndAnOrderItListsThatOrdersPhasesOfThatSupplierWithoutAnOrder)
{
    esegui_ditta(olf("insert into cli (codice, descrizione1, citta) values ('C1', 'Rossi ', 'Milano')"));
    esegui_ditta(olf("insert into ovt (progressivo, cli_codice) values (5, 'C1')"));
    // Sequence 10 has no supplier, 20 is F1's, 30 is F2's and 40 is F1's but gets an order row
    // below. Only 20 is left to list.
    const int n = ordine_fasi(10,
                              {{{olf("fas_codice"), olf("F10")}},
                               fase_esterna_olf("F1", {{olf("data_consegna"), QDate(2024, 6, 20)}}),
                               fase_esterna_olf("F2"),
                               fase_esterna_olf("F1")},
                              {{olf("ovr_progressivo"), 5}});
    // Same supplier but another order, so it must be kept out by the progressivo passed to apri().
    ordine_fasi(10, {fase_esterna_olf("F1")});
    // A phase counts as ordered when an oar row names 'produzione', its production order and its
    // id as origin.
    esegui_ditta(
        olf("insert into oar (progressivo, riga, documento_origine, doc_progressivo_origine, doc_riga_origine) "
            "values (90, 10, 'produzione', :p, :id)"),
        {n, fase(n, "40")});
    TORDLAVFAS* f = apri("F1", n);
    EXPECT_EQ(elenco(f), QStringList{riga(fase(n, "20"), "F1", 10)});
    QStringList mostrati;
    for (const char* campo : {"frn_descrizione", "fornitore_modificabile", "art_codice", "art_descrizione",
                              "fas_codice", "quantita", "data_documento", "numero_documento", "data_consegna",
                              "cms_codice", "cmt_codice", "cli_codice", "cli_descrizione"})
        mostrati << f->vt->FieldByName(olf(campo))->AsString();
    // The fields are those of the current record, here the only one. The customer is reached
    // through ovr_progressivo 5, the ovt row and its cli_codice.
    EXPECT_EQ(mostrati.join(u'|'),
              olf("Verniciature Lecco|no|SL|telaio saldato|F20|10|01/06/2024|15|20/06/2024|J1|T1|C1|Rossi Milano"));
}

TEST_F(DbOrdiniFasi, OpenedByCodeItAsksForTheSuppliersAndEscClosesIt)
{
    selezione("SELFRN", false);
    ASSERT_TRUE(m->esegui_programma(olf("ORDLAVFAS"), QVariant(), false));
    // Lets queued events run before looking for the screen, so that a late opening or closing has
    // taken place.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(lanciata<TORDLAVFAS>(), nullptr);
}

TEST_F(DbOrdiniFasi, ItListsTheOutsourcedPhasesOfOpenOrdersWithPhaseProgressAndWhatEachIsToMake)
{
    // These two orders differ from a listed one only in phase progress or in being "evaso"; either
    // would add a row of 10 if it were let through.
    ordine_fasi(10, {fase_esterna_olf("F1")}, {{olf("avanzamento_fasi"), olf("no")}});
    ordine_fasi(10, {fase_esterna_olf("F1")}, {{olf("situazione"), olf("evaso")}});
    // The entries become sequences 10 to 60. Phase 40 made nothing, so 60 looks past it to 50 and
    // its 4, and does not go back to the 7 of phase 20.
    const int p = ordine_fasi(10,
                              {fase_esterna_olf("F1"),
                               {{olf("fas_codice"), olf("F10")}, {olf("quantita_prodotti"), 7}},
                               fase_esterna_olf("F1"),
                               {{olf("fas_codice"), olf("F10")}},
                               fase_esterna_olf("F1", {{olf("quantita_prodotti"), 4}}),
                               fase_esterna_olf("F1")});
    esegui_ditta(
        olf("insert into oar (progressivo, riga, documento_origine, doc_progressivo_origine, doc_riga_origine) "
            "values (90, 10, 'produzione', :p, :id)"),
        {p, fase(p, "50")});
    TORDLAVFAS* f = apri();
    // 10: nothing made before it, the order's 10; 30: the 7 of 20; 60: the
    // 4 of the ordered 50, the nearest earlier phase that made something.
    EXPECT_EQ(elenco(f),
              (QStringList{riga(fase(p, "10"), "F1", 10), riga(fase(p, "30"), "F1", 7), riga(fase(p, "60"), "F1", 4)}));
}

TEST_F(DbOrdiniFasi, EnterTicksARowAndASecondEnterUnticksIt)
{
    const int p = ordine_fasi(10, {fase_esterna_olf("F1")});
    const int id = fase(p, "10");
    TORDLAVFAS* f = apri();
    spunta(f, id);
    EXPECT_EQ(elenco(f), QStringList{riga(id, "F1", 10, "selezionata")});
    EXPECT_EQ(colore_fornitore(f, id), colori_griglia::lime());
    spunta(f, id);
    EXPECT_EQ(elenco(f), QStringList{riga(id, "F1", 10)});
    EXPECT_NE(colore_fornitore(f, id), colori_griglia::lime());
    // With Ctrl the same key must only move the focus; the list checked below shows that the row
    // was not ticked again.
    QTest::keyClick(f->v_griglia, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(f->v_conferma->hasFocus()) << "Ctrl+Enter goes to conferma";
    EXPECT_EQ(elenco(f), QStringList{riga(id, "F1", 10)});
    // A double click shows the row's production order.
    QTest::mouseDClick(f->v_griglia->viewport(), Qt::LeftButton, {},
                       f->v_griglia->visualRect(f->v_griglia->model()->index(0, 0)).center());
    QApplication::processEvents();
    auto* ordine = lanciata<vx_test::TGESORDPCL>();
    ASSERT_TRUE(ordine);
    // The order is opened by its progressivo, not by the id of the phase in the row.
    EXPECT_EQ(ordine->codice.toInt(), p);
}

TEST_F(DbOrdiniFasi, AChangeableSupplierIsAskedAndThePhaseIsOrderedFromTheOneChosen)
{
    const int p = ordine_fasi(10, {fase_esterna_olf("F1", {{olf("fornitore_modificabile"), olf("si")}})});
    const int id = fase(p, "10");
    TORDLAVFAS* f = apri("");
    // Ticking this row opens the message and then the supplier lookup, so both answers are
    // prepared before the key is sent.
    driver->answer_message(vcl::mrOk, olf("fase con fornitore modificabile"));
    QList<lookup_cl> lookup;
    atteso_lookup(lookup, olf("F2"));
    spunta(f, id);
    ASSERT_EQ(lookup.size(), 1);
    EXPECT_EQ(lookup[0].nome, olf("FRN"));
    // The lookup opens on the phase's present supplier, F1; F2 is the answer given.
    EXPECT_EQ(lookup[0].valore.toString(), olf("F1"));
    EXPECT_EQ(elenco(f), QStringList{riga(id, "F2", 10, "selezionata")});
    EXPECT_EQ(f->vt->FieldByName(olf("frn_descrizione"))->AsString(), olf("Zincature Brescia"));
    QList<lancio_cl> lanci;
    conferma(f, olf("OCL"), [&] { atteso_lancio(lanci); });
    EXPECT_EQ(righe(olf("select oat.frn_codice, oar.doc_riga_origine = :id from oat inner join oar on oar.progressivo "
                        "= oat.progressivo"),
                    {id}),
              QStringList{olf("F2|1")});
    // The chosen supplier ends up on the phase itself as well as on the purchase order.
    EXPECT_EQ(valore_ditta(olf("select frn_codice from opc where id = :id"), {id}), olf("F2"));
    ASSERT_EQ(lanci.size(), 1);
    EXPECT_TRUE(f->vt->IsEmpty()) << "the ordered phase leaves the list";
}

TEST_F(DbOrdiniFasi, AWrongCausalOrAnEscOrdersNothing)
{
    const int p = ordine_fasi(10, {fase_esterna_olf("F1")});
    TORDLAVFAS* f = apri();
    spunta(f, fase(p, "10"));
    // An empty answer stands for Esc and NONC for an unknown code; both lead to the same message.
    // The row is ticked once, before both passes, so the first refusal must leave the screen
    // usable for the second.
    for (const QVariant& causale : {QVariant(), QVariant(olf("NONC"))}) {
        conferma(f, causale,
                 [this] { driver->answer_message(vcl::mrOk, olf("codice documento errato\rordine non creato")); });
    }
    EXPECT_EQ(valore_ditta(olf("select count(*) from oat")), olf("0"));
    EXPECT_EQ(valore_ditta(olf("select count(*) from oar")), olf("0"));
}

TEST_F(DbOrdiniFasi, APhaseIsOrderedAtItsCostPerPieceOfTheOrder)
{
    const int cento = ordine_fasi(100, {fase_esterna_olf("F1", {{olf("costo_totale"), 300}})});
    const int zero = ordine_fasi(0, {fase_esterna_olf("F1", {{olf("costo_totale"), 300}})});
    TORDLAVFAS* f = apri();
    spunta(f, fase(cento, "10"));
    spunta(f, fase(zero, "10"));
    QList<lancio_cl> lanci;
    conferma(f, olf("OCL"), [&] { atteso_lancio(lanci); });
    // The price is the phase's total cost over the order's quantity: 300 / 100 = 3. With quantity
    // 0 there is nothing to divide by and the price is 0. Both phases are F1's, so a single order
    // is launched.
    EXPECT_EQ(righe(olf("select doc_progressivo_origine, quantita, prezzo from oar order by riga")),
              (QStringList{QString::number(cento) + olf("|100|3"), QString::number(zero) + olf("|0|0")}));
}

TEST_F(DbOrdiniFasi, TwoSuppliersGetTwoOrdersShownAfterTheCommitInTheRunsOrder)
{
    // F2 is placed and ticked first on purpose: the launches must still come by supplier code, F1
    // before F2, which the ticking order would not give.
    const int p = ordine_fasi(10, {fase_esterna_olf("F2"), fase_esterna_olf("F1")});
    TORDLAVFAS* f = apri("");
    spunta(f, fase(p, "10"));
    spunta(f, fase(p, "20"));
    QList<lancio_cl> lanci;
    conferma(f, olf("OCL"), [&] {
        // One launch is announced for each order the run is to write.
        atteso_lancio(lanci);
        atteso_lancio(lanci);
    });
    const QStringList ordini = righe(olf("select progressivo, frn_codice from oat order by frn_codice"));
    ASSERT_EQ(ordini.size(), 2);
    ASSERT_EQ(lanci.size(), 2);
    // The launch parameter is the progressivo of the new oat row, matched here with its supplier.
    EXPECT_EQ(QString::number(lanci[0].parametro.toInt()) + olf("|F1"), ordini[0]);
    EXPECT_EQ(QString::number(lanci[1].parametro.toInt()) + olf("|F2"), ordini[1]);
    EXPECT_TRUE(lanci[0].ordine_confermato);
    EXPECT_TRUE(lanci[1].ordine_confermato);
}

TEST_F(DbOrdiniFasi, ARefusedOrderOfTheSecondSupplierUndoesTheWholeRun)
{
    // Only F2's header is refused. F1's order is written before it, as the launch order in the
    // previous test suggests, so the empty tables below show a rollback and not just a run that
    // stopped early.
    rifiuta_inserimenti(olf("oat"), olf("new.frn_codice = 'F2'"));
    const int p = ordine_fasi(10, {fase_esterna_olf("F2"), fase_esterna_olf("F1")});
    // The failed run may destroy the screen; the QPointer then becomes null instead of dangling,
    // and the last check accepts either a destroyed or a hidden screen.
    const QPointer<TORDLAVFAS> f = apri("");
    spunta(f, fase(p, "10"));
    spunta(f, fase(p, "20"));
    conferma(f, olf("OCL"),
             [this] { driver->answer_message(vcl::mrNo, olf("la transazione non è stata completata correttamente")); });
    EXPECT_EQ(valore_ditta(olf("select count(*) from oat")), olf("0"));
    EXPECT_EQ(valore_ditta(olf("select count(*) from oar")), olf("0"));
    // No transaction may stay open after the failure, or later work would join it.
    EXPECT_EQ(m->livelli_transazione(), 0);
    EXPECT_TRUE(!f || !f->isVisible()) << "the screen closes after a failed run";
}

} // namespace
