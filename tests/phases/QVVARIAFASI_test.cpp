// The variation of an unstarted phase, driven as the shop floor drives it:
// a box ticked, the fields typed, "conferma operazione" clicked; what the
// order's phase rows hold afterwards. The pick list of a merge on its own.
#include "QVVARIAFASI.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVVISOPCFAS.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "ZZCALFAS.h"
#include "fasi_ordine_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

using vx_test::Campi;

// The column name goes through QLatin1String, so it has to be plain Latin-1; the value is kept as
// a QVariant, which lets text and numbers sit in the same row description.
QPair<QString, QVariant> vf(const char* colonna, const QVariant& valore) { return {QLatin1String(colonna), valore}; }

// F30 "Verniciatura" on M3 (20 an hour) beside the fixture's F10 and F20;
// an order of 10 TAVOLO with F10 of 100 at sequence 10 and F20 of 30 at 20.
class DbVariafasi : public prova_phases::DbFasiOrdine {
protected:
    void SetUp() override
    {
        // The base set-up runs first because p, the company database and ordine() are used
        // straight after it. F30 exists in the tables before any test types it.
        DbFasiOrdine::SetUp();
        inizializza_QVVISOPCFAS();
        inizializza_QVVARIAFASI();
        p->fase(QStringLiteral("F30"), QStringLiteral("singola"), QStringLiteral("M3"),
                {vf("descrizione", "Verniciatura")});
        // The hourly rate is what AnotherCodeTakesItsMachineAndCost leans on when it requires a
        // cost above zero for F30 on M3.
        esegui_ditta(QStringLiteral("update mac set costo_orario = 20 where codice = 'M3'"));
        o = ordine({{vf("fas_codice", "F10"), vf("mac_codice", "M1"), vf("quantita", 100)},
                    {vf("fas_codice", "F20"), vf("mac_codice", "M2"), vf("quantita", 30)}});
    }

    // The phase id is set before run_creation, and the pending events are run after showing, so
    // work queued by the opening is finished before a test touches a field.
    TVARIAFASI* apri(int opc_id)
    {
        auto* f = new TVARIAFASI(nullptr);
        f->opc_id = opc_id;
        f->run_creation();
        mostra(f);
        QApplication::processEvents();
        return f;
    }
    TVARIAFASI* apri_fase(const char* sequenza) { return apri(id_fase(o, QLatin1String(sequenza))); }
    // A failing ASSERT returns from this helper only, and the calling test goes on. The enabled
    // check comes first because click() on a disabled box does nothing and would go unnoticed.
    static void spunta(vcl::TRzCheckBox* b)
    {
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        b->click();
        QApplication::processEvents();
    }
    // A real mouse click is sent instead of calling a slot, so the button has to be enabled; a
    // disabled one would swallow the click and leave the order unchanged.
    static void conferma(TVARIAFASI* f)
    {
        ASSERT_TRUE(f->v_conferma->isEnabled());
        QTest::mouseClick(f->v_conferma, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The pick list answered with the phase of that sequence.
    void scegli(const char* sequenza)
    {
        // The id is looked up now and captured by value, and the handler only runs when the list
        // opens. Call this before ticking a merge box, since the tick is what brings the list up.
        const int id = id_fase(o, QLatin1String(sequenza));
        driver->handle_form(QStringLiteral("TVISOPCFAS"), [id](QWidget* w) {
            static_cast<TVISOPCFAS*>(w)->opc_id = id;
            return int(vcl::mrOk);
        });
    }
    // sequence|code|machine|time|cost of every phase of the order.
    QStringList fasi()
    {
        // An untouched first phase reads 10|F10|M1|100|0. Sorting by sequence fixes the positions
        // the tests index: a split's new 15 lands between 10 and 20.
        return righe(QStringLiteral("select sequenza, fas_codice, mac_codice, quantita + 0, costo_totale + 0 from opc "
                                    "where progressivo = :p order by sequenza"),
                     {o});
    }
    // Expected costs come from the calculator itself and not from fixed figures. The tests
    // therefore prove that a row stores the cost belonging to its code, machine and time, not that
    // the calculation is right.
    double costo(const QString& fas, const QString& mac, double quantita)
    {
        TCALFAS c(*ARC);
        return c.calcola_costo(QString(), QStringLiteral("TAVOLO"), QStringLiteral("TAVOLO"), fas, mac,
                               QDate(2024, 3, 1), quantita, 0, 0);
    }

    // The current order's number, read by apri_fase, scegli and fasi. A test that needs other
    // phases assigns a new order here, and the helpers follow it.
    int o = 0;
};

TEST_F(DbVariafasi, ASubcontractedPhaseIsNotHandled)
{
    esegui_ditta(QStringLiteral("update opc set frn_codice = 'F1' where progressivo = :p and sequenza = '10'"), {o});
    // The answer is queued before run_creation, so it is ready whenever the form raises its
    // message.
    driver->answer_message(vcl::mrOk, QStringLiteral("la fase non è gestibile perché è un conto lavoro"));
    auto* f = new TVARIAFASI(nullptr);
    f->opc_id = id_fase(o, QStringLiteral("10"));
    f->run_creation();
    f->show();
    // Each round also handles events posted by the round before, so a close requested in several
    // steps is complete when visibility is checked.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(DbVariafasi, AnotherCodeTakesItsMachineAndCost)
{
    TVARIAFASI* f = apri_fase("20");
    spunta(f->v_varia);
    EXPECT_EQ(f->v_sequenza->Text(), QStringLiteral("20"));
    EXPECT_TRUE(f->v_sequenza->ReadOnly());
    EXPECT_FALSE(f->v_dividi->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->v_fas_codice);
    // Only the code is typed. M3 and the new cost have to come from F30, while the time stays at
    // the phase's own 30.
    digita(f->v_fas_codice, QStringLiteral("F30"));
    conferma(f);
    EXPECT_FALSE(f->isVisible());
    const double atteso = costo(QStringLiteral("F30"), QStringLiteral("M3"), 30);
    // Rows start with cost 0, so an expected cost of 0 would also match a row that was never
    // costed again.
    EXPECT_GT(atteso, 0);
    EXPECT_EQ(fasi().value(1), QStringLiteral("20|F30|M3|30|%1").arg(atteso));
}

TEST_F(DbVariafasi, ASplitKeepsOneTimeAndGivesTheRestToANewPhase)
{
    TVARIAFASI* f = apri_fase("10");
    spunta(f->v_dividi);
    EXPECT_EQ(QApplication::focusWidget(), f->v_sequenza);
    EXPECT_EQ(f->v_quantita_corrente->Value(), 100);
    digita(f->v_sequenza, QStringLiteral("15"));
    digita(f->v_fas_codice, QStringLiteral("F10"));
    // The 100 of the phase is shared out as 60 that stay on sequence 10 and 40 that go to the new
    // sequence 15.
    f->v_quantita_corrente->set_Value(60);
    f->v_quantita->set_Value(40);
    conferma(f);
    const QStringList r = fasi();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0], QStringLiteral("10|F10|M1|60|%1").arg(costo("F10", "M1", 60)));
    EXPECT_EQ(r[1], QStringLiteral("15|F10|M1|40|%1").arg(costo("F10", "M1", 40)));
    // The two costs must differ, otherwise the comparisons above could not tell a swapped or
    // shared cost from the right one.
    EXPECT_GT(costo("F10", "M1", 60), costo("F10", "M1", 40));
    // The new row takes the column defaults: nothing recorded.
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat(situazione, '|', tipo_operazione, '|', quantita_prodotti = 0, "
                                          "'|', coalesce(data_ora_inizio_lavorazione, 'nulla')) from opc where "
                                          "progressivo = :p and sequenza = '15'"),
                           {o}),
              QStringLiteral("inserita|singola|1|nulla"));
}

// The order's sequences are unique in the table: the warning comes, and the
// refused insert takes the whole split back.
TEST_F(DbVariafasi, AUsedSequenceWarnsAndTheSplitIsTakenBack)
{
    TVARIAFASI* f = apri_fase("10");
    spunta(f->v_dividi);
    // The first warning belongs to leaving the sequence field. It does not hold the user there:
    // focus moves on to the phase code, and the split can still be confirmed.
    driver->answer_message(vcl::mrOk, QStringLiteral("sequenza già esistente"));
    digita(f->v_sequenza, QStringLiteral("20"));
    EXPECT_EQ(QApplication::focusWidget(), f->v_fas_codice);
    digita(f->v_fas_codice, QStringLiteral("F10"));
    f->v_quantita_corrente->set_Value(60);
    f->v_quantita->set_Value(40);
    // Confirming brings the same warning a second time, followed by the failed transaction
    // message, so both answers are queued before the click.
    driver->answer_message(vcl::mrOk, QStringLiteral("sequenza già esistente"));
    driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata"));
    conferma(f);
    // Sequence 10 must read 100 with cost 0 again, not the typed 60: the reduction and the insert
    // stand or fall together.
    EXPECT_EQ(fasi(), (QStringList{QStringLiteral("10|F10|M1|100|0"), QStringLiteral("20|F20|M2|30|0")}));
}

TEST_F(DbVariafasi, AnEmptySequenceIsRefused)
{
    TVARIAFASI* f = apri_fase("10");
    spunta(f->v_dividi);
    driver->answer_message(vcl::mrOk, QStringLiteral("sequenza"));
    digita(f->v_sequenza, QString());
    // Unlike a sequence already in use, an empty one keeps the focus in its field. The single
    // message shows that returning the focus does not raise the warning again.
    EXPECT_EQ(QApplication::focusWidget(), f->v_sequenza);
    EXPECT_EQ(driver->messages().size(), 1);
}

TEST_F(DbVariafasi, UntickingLeavesNothingToConfirm)
{
    TVARIAFASI* f = apri_fase("10");
    spunta(f->v_dividi);
    EXPECT_TRUE(f->v_conferma->isEnabled());
    // The second click on the same box unticks it. The helper's enabled check also proves that the
    // ticked box stays available to be undone.
    spunta(f->v_dividi);
    EXPECT_FALSE(f->v_conferma->isEnabled());
    for (vcl::TRzCheckBox* b : {f->v_varia, f->v_accorpa, f->v_accorpa_altra, f->v_dividi})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(f->v_sequenza->ReadOnly());
    EXPECT_TRUE(f->v_fas_codice->Text().isEmpty());
}

TEST_F(DbVariafasi, MergesAddTheTimesAndDeleteOneRow)
{
    const struct {
        bool ad_altra;
        const char* resta;
    } casi[] = {{true, "20|F20|M2|130|%1"}, {false, "10|F10|M1|130|%1"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.ad_altra);
        // Each case needs its own order, because a merge deletes one of the two rows.
        o = ordine({{vf("fas_codice", "F10"), vf("mac_codice", "M1"), vf("quantita", 100)},
                    {vf("fas_codice", "F20"), vf("mac_codice", "M2"), vf("quantita", 30)}});
        TVARIAFASI* f = apri_fase("10");
        scegli("20");
        spunta(c.ad_altra ? f->v_accorpa : f->v_accorpa_altra);
        EXPECT_EQ(f->v_fas_codice->Text(), QStringLiteral("F20"));
        EXPECT_EQ(f->v_quantita_corrente->Value(), 100);
        EXPECT_EQ(f->v_quantita->Value(), 30);
        EXPECT_EQ(QApplication::focusWidget(), f->v_conferma);
        conferma(f);
        const QString fas = c.ad_altra ? QStringLiteral("F20") : QStringLiteral("F10");
        const QString mac = c.ad_altra ? QStringLiteral("M2") : QStringLiteral("M1");
        EXPECT_EQ(fasi(), QStringList{QString::fromLatin1(c.resta).arg(costo(fas, mac, 130))});
    }
}

TEST_F(DbVariafasi, IncompatiblePhaseCodesWriteNothing)
{
    const char* const messaggio = "non sono compatibili con quelli attuali";
    const struct {
        const char* colonna;
        const char* valore;
    } casi[] = {{"tum_codice", "KG"}, {"specifica_tum", "secondi"}, {"tipo_operazione", "globale"}};
    const QStringList prima = fasi();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.colonna);
        // All three columns are reset on each pass before one is changed, so a value left by the
        // previous case cannot cause the refusal.
        esegui_ditta(QStringLiteral("update fas set tum_codice = '', specifica_tum = 'minuti', "
                                    "tipo_operazione = 'singola' where codice = 'F30'"));
        // The column is one of the test's own three.
        esegui_ditta(QStringLiteral("update fas set %1 = :v where codice = 'F30'").arg(QLatin1String(c.colonna)),
                     {QLatin1String(c.valore)});
        // Phase 20 carries F30 just for this half, so that picking it brings in the incompatible
        // code. It goes back to F20 before the second half, which lets the final comparison with
        // prima hold.
        esegui_ditta(QStringLiteral("update opc set fas_codice = 'F30' where progressivo = :p and sequenza = '20'"),
                     {o});
        // Taking the other phase in.
        TVARIAFASI* f = apri_fase("10");
        scegli("20");
        driver->answer_message(vcl::mrOk, QLatin1String(messaggio));
        spunta(f->v_accorpa_altra);
        EXPECT_FALSE(f->v_conferma->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), f->v_fas_codice);
        // A typed new code.
        esegui_ditta(QStringLiteral("update opc set fas_codice = 'F20' where progressivo = :p and sequenza = '20'"),
                     {o});
        TVARIAFASI* g = apri_fase("10");
        spunta(g->v_varia);
        driver->answer_message(vcl::mrOk, QLatin1String(messaggio));
        digita(g->v_fas_codice, QStringLiteral("F30"));
        EXPECT_EQ(QApplication::focusWidget(), g->v_fas_codice);
        // A refused code leaves the confirm button enabled here, unlike the refused merge above.
        // The check therefore runs again on confirming, and the message has to be queued a second
        // time.
        driver->answer_message(vcl::mrOk, QLatin1String(messaggio));
        conferma(g);
        EXPECT_EQ(fasi(), prima);
        f->Close();
        g->Close();
    }
}

TEST_F(DbVariafasi, ARefusedDeleteLeavesBothRows)
{
    esegui_ditta(QStringLiteral("create trigger opc_rifiuta before delete on opc for each row "
                                "signal sqlstate '45000' set message_text = 'opc rifiutata'"));
    // The guard drops the trigger however the test ends; left behind, it would refuse later
    // deletes on opc.
    const auto via = qScopeGuard([this] { esegui_ditta(QStringLiteral("drop trigger if exists opc_rifiuta")); });
    const QStringList prima = fasi();
    TVARIAFASI* f = apri_fase("10");
    scegli("20");
    spunta(f->v_accorpa);
    driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata"));
    conferma(f);
    // The merge would give 130 to phase 20 and delete phase 10. With the delete refused, the added
    // time must be gone as well.
    EXPECT_EQ(fasi(), prima);
    EXPECT_FALSE(f->isVisible());
}

// ---------------------------------------------------------------------------
// The pick list

// The list hands its choice over when it is freed on closing.
class TVISOPCFAS_prova : public TVISOPCFAS {
public:
    explicit TVISOPCFAS_prova(int* esito) : esito_(esito) {}
    // This destructor body runs before the base class is destroyed, so opc_id can still be read.
    // The int behind esito_ must outlive the form.
    ~TVISOPCFAS_prova() override { *esito_ = opc_id; }

private:
    int* esito_;
};

TEST_F(DbVariafasi, ThePickListOffersOnlyTheOtherUnstartedPhases)
{
    o = ordine({{vf("fas_codice", "F10")},
                {vf("fas_codice", "F20")},
                {vf("fas_codice", "F30"), vf("situazione", "iniziata")},
                {vf("fas_codice", "F10")}});
    const struct {
        Qt::Key tasto;
        const char* sequenza;
    } casi[] = {{Qt::Key_Return, "40"}, {Qt::Key_Escape, nullptr}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tasto);
        // The start value -1 is neither the 0 expected after Escape nor a row's id, so a choice
        // that was never handed over cannot pass.
        int esito = -1;
        QPointer<TVISOPCFAS_prova> d = new TVISOPCFAS_prova(&esito);
        d->progressivo = o;
        d->id = id_fase(o, QStringLiteral("10"));
        d->run_creation();
        mostra(d);
        QApplication::processEvents();
        QStringList viste;
        for (d->query->First(); !d->query->Eof(); d->query->Next())
            viste << d->query->FieldByName(QStringLiteral("sequenza"))->AsString() + QLatin1Char('|') +
                    d->query->FieldByName(QStringLiteral("descrizione"))->AsString();
        EXPECT_EQ(viste, (QStringList{QStringLiteral("20|Montaggio"), QStringLiteral("40|Taglio")}));
        // The cursor is put on 40, the last row. Return must then give that row and not the first
        // one, and Escape must give 0 although a row is current.
        d->query->Last();
        tasto(d->v_griglia, c.tasto);
        // processEvents does not reliably carry out deleteLater requests, so they are sent
        // explicitly. If the form frees itself, the QPointer turns null and esito is already
        // filled; otherwise the id is read from the form that is still alive.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (d)
            esito = d->opc_id;
        EXPECT_EQ(esito, c.sequenza ? id_fase(o, QLatin1String(c.sequenza)) : 0);
        EXPECT_TRUE(!d || !d->isVisible());
        // Deleting null is harmless when the form is already gone. If it is alive, its destructor
        // writes esito once more, which is still in scope.
        delete d.data();
    }
}

} // namespace
