// The phases screen of a production order driven as a user drives it: the
// grid and its totals, what storing a phase corrects, the accepted actual
// amount, the fields by phase progress and cost visibility, the refusals,
// a new phase with its machine and cost, the cycle notes, the reversal
// buttons, the subcontract prices, the write by metadata and the twin's
// print.
#include "QVGESORDPC.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVGESOPCDATFAS.h"
#include "QVGESORDPCINH.h"
#include "QVVISLSA.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzToolButton.h"
#include "TRzPageControl.h"
#include "convenzioni_griglia.h"
#include "fasi_ordine_di_prova.h"
#include "nca_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

using vx_test::Campi;

// Puts the phase code first and appends the other fields, giving the list that ordine expects for
// one phase. The sum is a new list, so altri can be shared between calls.
Campi fase_di(const char* fas_codice, const Campi& altri = {})
{
    Campi c{{QStringLiteral("fas_codice"), QLatin1String(fas_codice)}};
    return c + altri;
}

// A test builds its order with ordine and fase_di, opens the form on it, reaches a phase with
// su_fase and reads the stored result through colonne. Sequences follow the position in the list:
// the first phase is 10, the second 20, the third 30.
class DbFasiOrdineProduzione : public prova_phases::DbFasiOrdine {
protected:
    // Returns the chosen columns of one phase, joined by bars. The column list is put into the
    // text because names cannot be bound as parameters, while order and sequence are bound. A
    // phase that does not exist gives an empty string.
    QString colonne(int progressivo, const QString& sequenza, const char* elenco)
    {
        return righe(QStringLiteral("select %1 from opc where progressivo = :p and sequenza = :s")
                         .arg(QLatin1String(elenco)),
                     {progressivo, sequenza})
            .value(0);
    }
    int fasi(int progressivo)
    {
        return valore_ditta(QStringLiteral("select count(*) from opc where progressivo = :p"), {progressivo}).toInt();
    }
    bool modificabile(QWidget* w) { return m->abilita_campo(w, true); }
    // Insert in the grid, the sequence and the phase code typed; the fields
    // panel entered when both are accepted.
    void nuova_fase(TGESORDPC* f, const QString& sequenza, const QString& fase)
    {
        fuoco(f->v_griglia);
        tasto(f->v_griglia, Qt::Key_Insert);
        // Should the focus not reach the sequence, this returns from the helper alone. The calling
        // tests therefore check for the insert state themselves.
        ASSERT_EQ(QApplication::focusWidget(), f->v_sequenza);
        digita(f->v_sequenza, sequenza);
        digita(f->v_fas_codice, fase);
    }
    static int colonna(TGESORDPC* f, const char* campo)
    {
        // Columns are found by field name, so the tests do not depend on their order in the grid.
        // The result is -1 when no column shows the field.
        for (int c = 0; c < f->v_griglia->Columns()->Count(); ++c)
            if (f->v_griglia->Columns()->Items(c)->FieldName() == QLatin1String(campo))
                return c;
        return -1;
    }
    static QColor sfondo(TGESORDPC* f, int riga, const char* campo)
    {
        // The colour is taken from the grid's model, not from pixels. A cell without a background
        // of its own gives an invalid QColor, which the tests read as no colour.
        const QVariant v = f->v_griglia->model()->index(riga, colonna(f, campo)).data(Qt::BackgroundRole);
        return v.isValid() ? v.value<QBrush>().color() : QColor();
    }
    static QColor linguetta(TGESORDPC* f)
    {
        // The tab shows its colour through the Window role of its palette. The reversal buttons'
        // test compares it with the colours used in the grid.
        return f->tab_pannello_bottoni_nuovi_extra->palette().color(QPalette::Window);
    }
};

// ---------------------------------------------------------------------------
// The grid

TEST_F(DbFasiOrdineProduzione, TheGridMasksItsAmountsColoursStatesAndSubcontractsAndTheTotalsFollow)
{
    const int o = ordine({fase_di("F10",
                                  {{QStringLiteral("quantita"), 2},
                                   {QStringLiteral("quantita_attrezzaggio"), 1},
                                   {QStringLiteral("costo_totale"), 20.5},
                                   {QStringLiteral("situazione"), QStringLiteral("completata")}}),
                          fase_di("F20",
                                  {{QStringLiteral("frn_codice"), QStringLiteral("F1")},
                                   {QStringLiteral("costo_totale"), 1.234567},
                                   {QStringLiteral("situazione"), QStringLiteral("iniziata")}}),
                          fase_di("F10", {{QStringLiteral("frn_codice"), QStringLiteral("F1")}})});
    // The subcontract order row points back to phase 20 by its id. Phase 30 has the same
    // subcontractor but no such row, so the two must be coloured differently.
    esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, documento_origine, doc_progressivo_origine, "
                                "doc_riga_origine) values (1, 1, 'produzione', :p, :r)"),
                 {o, id_fase(o, QStringLiteral("20"))});
    TGESORDPC* f = apri(o);
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
    EXPECT_EQ(f->query->RecordCount(), 3);
    // The grid is refreshed before its formats are read, so the masks have to hold after a refresh
    // too.
    f->aggiorna_griglia();
    for (const char* campo : {"quantita_attrezzaggio", "quantita_totale", "quantita_fine_attrezzaggio",
                              "quantita_consuntivo", "quantita_prodotti"})
        EXPECT_EQ(f->v_griglia->Columns()->Items(colonna(f, campo))->DisplayFormat(), QStringLiteral("#,##0.00"))
            << campo;
    EXPECT_EQ(f->v_griglia->DisplayText(0, f->v_griglia->Columns()->Items(colonna(f, "quantita_totale"))),
              QStringLiteral("2,00"));
    EXPECT_EQ(f->v_griglia->CellText(1, f->v_griglia->Columns()->Items(colonna(f, "frn_descrizione"))),
              QStringLiteral("Terzista Lecco"));
    EXPECT_EQ(sfondo(f, 0, "situazione"), colori_griglia::lime()) << "completata";
    EXPECT_EQ(sfondo(f, 1, "situazione"), colori_griglia::acqua()) << "iniziata";
    EXPECT_FALSE(sfondo(f, 2, "situazione").isValid());
    EXPECT_EQ(sfondo(f, 1, "frn_codice"), colori_griglia::lime()) << "a subcontract order row";
    EXPECT_FALSE(sfondo(f, 2, "frn_codice").isValid()) << "a subcontractor without an order row";
    // 21.734567 in all, for 10 pieces.
    EXPECT_EQ(f->v_totale_costo->Text(), QStringLiteral("21,73"));
    // 21.734567 divided by 10 pieces is 2.1734567, shown with six decimals as 2,173457. The total
    // above is cut to two decimals for display, but the unit cost must start from the full sum.
    EXPECT_EQ(f->v_totale_costo_unitario->Text(), QStringLiteral("2,173457"));
}

// ---------------------------------------------------------------------------
// Storing a phase

TEST_F(DbFasiOrdineProduzione, ASubcontractedPhaseIsStoredWithTheOrdersQuantityNoSetUpsAndItsCostAfterOneWarning)
{
    // The phase breaks both rules for outside work: its quantity is 3 while the order is for 10
    // pieces, and it has two set-ups of 0.5.
    const int o = ordine({fase_di("F10",
                                  {{QStringLiteral("frn_codice"), QStringLiteral("F1")},
                                   {QStringLiteral("quantita"), 3},
                                   {QStringLiteral("quantita_attrezzaggio"), 0.5},
                                   {QStringLiteral("quantita_fine_attrezzaggio"), 0.5}})});
    TGESORDPC* f = apri(o);
    su_fase(f, QStringLiteral("10"), f->v_note);
    // The note is the only thing typed. The corrections to quantity, set-ups and cost must
    // therefore come from storing, whichever field was touched.
    scrivi(f->v_note, QStringLiteral("esterna"));
    driver->answer_message(
        vcl::mrOk,
        QStringLiteral("per le fasi di lavorazione presso terzi la quantità deve essere uguale al numero pezzi del "
                       "finito\r\ne non "
                       "devono essere presenti gli attrezzaggi\r\nil valore verrà aggiornato automaticamente"));
    memorizza(f->v_note);
    // One warning covers all the corrections. The quantity becomes 10 and both set-ups 0, so the
    // cost is 10 pieces at the subcontractor's price, 20.
    EXPECT_EQ(driver->messages().size(), 1);
    // The subcontractor's price of 2 a piece.
    EXPECT_EQ(colonne(o, QStringLiteral("10"),
                      "quantita, quantita_attrezzaggio, quantita_fine_attrezzaggio, "
                      "costo_totale, note"),
              QStringLiteral("10|0|0|20|esterna"));
}

TEST_F(DbFasiOrdineProduzione, StoringAPhaseNotCompletedZeroesItsActualValuesOnlyWithoutPhaseProgress)
{
    // The phase is started but not completed, and it already carries actual values. The same
    // fields serve both cases, so the order's phase progress makes the difference.
    const Campi lavorata{{QStringLiteral("situazione"), QStringLiteral("iniziata")},
                         {QStringLiteral("quantita_consuntivo"), 12},
                         {QStringLiteral("costo_consuntivo"), 5},
                         {QStringLiteral("quantita_prodotti"), 6},
                         {QStringLiteral("quantita_scarti"), 1}};
    // Without phase progress, storing sets the four actual values to 0. With it they stay at 12,
    // 5, 6 and 1. The note is stored in both cases, which shows that the save itself went through.
    const struct {
        const char* tipo;
        const char* avanzamento;
        const char* atteso;
    } casi[] = {
        {"STD", "no", "0|0|0|0|a fine turno"},
        // The shop floor recorded them: kept.
        {"AVF", "si", "12|5|6|1|a fine turno"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.avanzamento);
        const int o = ordine({fase_di("F10", lavorata)},
                             {{QStringLiteral("top_codice"), QLatin1String(c.tipo)},
                              {QStringLiteral("avanzamento_fasi"), QLatin1String(c.avanzamento)}});
        TGESORDPC* f = apri(o);
        // su_fase puts the form on the phase and the focus in the field to be typed, so the change
        // starts as a user's would.
        su_fase(f, QStringLiteral("10"), f->v_note_consuntivo);
        scrivi(f->v_note_consuntivo, QStringLiteral("a fine turno"));
        memorizza(f->v_note_consuntivo);
        EXPECT_EQ(colonne(o, QStringLiteral("10"),
                          "quantita_consuntivo, costo_consuntivo, quantita_prodotti, quantita_scarti, note_consuntivo"),
                  QLatin1String(c.atteso));
        f->hide();
        vcl::TForm::Free(f);
    }
}

TEST_F(DbFasiOrdineProduzione, AnAcceptingUsersCorrectionKeepsTheAmountFirstRecorded)
{
    // The right to accept orders is what opens the actual amount of a completed phase. It is set
    // before the form is opened.
    utente(QStringLiteral("accettazione_ordini_produzione"), QStringLiteral("si"));
    const int o = ordine({fase_di(
        "F10",
        {{QStringLiteral("situazione"), QStringLiteral("completata")}, {QStringLiteral("quantita_consuntivo"), 8}})});
    TGESORDPC* f = apri(o);
    // Two corrections are needed to tell the first amount from the previous one: after 7 and then
    // 6, quantita_rilevata must still be 8, not 7.
    for (const char* valore : {"7", "6"}) {
        su_fase(f, QStringLiteral("10"), f->v_note_consuntivo);
        ASSERT_TRUE(modificabile(f->v_quantita_consuntivo));
        digita(f->v_quantita_consuntivo, QLatin1String(valore));
        memorizza(QApplication::focusWidget());
        EXPECT_EQ(colonne(o, QStringLiteral("10"), "quantita_consuntivo, quantita_rilevata"),
                  QLatin1String(valore) + QStringLiteral("|8"));
    }

    // The right is taken away and a second form is opened on the same order, where the same field
    // must now be locked.
    utente(QStringLiteral("accettazione_ordini_produzione"), QStringLiteral("no"));
    TGESORDPC* altro = apri(o);
    su_fase(altro, QStringLiteral("10"), altro->v_note_consuntivo);
    EXPECT_FALSE(modificabile(altro->v_quantita_consuntivo));
}

// ---------------------------------------------------------------------------
// Fields

TEST_F(DbFasiOrdineProduzione, CostVisibilityHidesOrLocksThePhaseAndActualCostsAndTheOrderTotal)
{
    const int o = ordine({fase_di("F10")});
    // The option has three outcomes: "nascondi" hides the costs, "visualizza" shows them locked,
    // and an empty value leaves them open for editing.
    const struct {
        const char* visibilita;
        bool visibili;
        bool modificabili;
    } casi[] = {{"nascondi", false, false}, {"visualizza", true, false}, {"", true, true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.visibilita);
        utente(QStringLiteral("visibilita_costi"), QLatin1String(c.visibilita));
        TGESORDPC* f = apri(o);
        su_fase(f, QStringLiteral("10"), f->v_note);
        for (QWidget* w : std::initializer_list<QWidget*>{f->v_costo_totale, f->lbl_costo_totale, f->v_costo_consuntivo,
                                                          f->lbl_costo_consuntivo, f->v_totale_costo})
            EXPECT_EQ(w->isVisible(), c.visibili) << w->objectName().toStdString();
        // The unit costs stay visible in all three cases, so the option covers the totals and
        // their labels but not these three fields.
        for (QWidget* w : std::initializer_list<QWidget*>{f->v_costo_unitario, f->v_costo_unitario_consuntivo,
                                                          f->v_totale_costo_unitario})
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        // Whether a field can be edited matters only when it is shown, so the hidden case skips
        // this check.
        if (c.visibili) {
            for (QWidget* w : std::initializer_list<QWidget*>{f->v_costo_totale, f->v_costo_consuntivo})
                EXPECT_EQ(modificabile(w), c.modificabili) << w->objectName().toStdString();
        }
        f->hide();
        vcl::TForm::Free(f);
    }
}

TEST_F(DbFasiOrdineProduzione, PhaseProgressDecidesBetweenTheSubcontractorAndTheShopFloorFields)
{
    // The two kinds of order are opposites. With phase progress the subcontractor is typed here
    // and the actual fields are locked; without it the actual fields are typed and the
    // subcontractor is locked.
    const struct {
        const char* tipo;
        const char* avanzamento;
        bool fornitore;
    } casi[] = {{"STD", "no", false}, {"AVF", "si", true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.avanzamento);
        const int o = ordine({fase_di("F10")},
                             {{QStringLiteral("top_codice"), QLatin1String(c.tipo)},
                              {QStringLiteral("avanzamento_fasi"), QLatin1String(c.avanzamento)}});
        TGESORDPC* f = apri(o);
        su_fase(f, QStringLiteral("10"), f->v_note);
        EXPECT_EQ(modificabile(f->v_frn_codice), c.fornitore);
        for (QWidget* w :
             std::initializer_list<QWidget*>{f->v_situazione, f->v_quantita_iniziata, f->v_quantita_prodotti,
                                             f->v_quantita_scarti, f->v_costo_consuntivo})
            EXPECT_EQ(modificabile(w), !c.fornitore) << w->objectName().toStdString();
        f->hide();
        vcl::TForm::Free(f);
    }
}

// ---------------------------------------------------------------------------
// Refusals

TEST_F(DbFasiOrdineProduzione, FulfilledOrdersAndWorkedPhasesRefuseChangesAndDeletions)
{
    // A fulfilled order refuses a new phase or a change even when the phase itself is untouched.
    // In an open order it is the phase's own state that decides, and deletion has its own message.
    const struct {
        const char* nome;
        const char* ordine;
        const char* fase;
        const char* azione;
        const char* messaggio;
    } casi[] = {
        {"NuovaFaseSuEvaso", "evaso", "inserita", "nuova", "l'ordine è stato evaso e non è modificabile"},
        {"ModificaSuEvaso", "evaso", "inserita", "modifica", "l'ordine è stato evaso e non è modificabile"},
        {"ModificaDiLavorata", "inserito", "iniziata", "modifica", "la fase è lavorata e non è modificabile"},
        {"ModificaDiCompletata", "inserito", "completata", "modifica", "la fase è lavorata e non è modificabile"},
        {"CancellazioneDiMovimentata", "inserito", "iniziata", "cancella",
         "la fase è movimentata e non è cancellabile"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const int o = ordine({fase_di("F10",
                                      {{QStringLiteral("situazione"), QLatin1String(c.fase)},
                                       {QStringLiteral("note"), QStringLiteral("prima")}})},
                             {{QStringLiteral("situazione"), QLatin1String(c.ordine)}});
        // Every column of the phase is kept as it was, so the comparison after the refusal notices
        // any change and not just one in the note.
        const QString prima = colonne(o, QStringLiteral("10"), "*");
        TGESORDPC* f = apri(o);
        const QString azione = QLatin1String(c.azione);
        const QString messaggio = QString::fromUtf8(c.messaggio);
        if (azione == QStringLiteral("nuova")) {
            fuoco(f->v_griglia);
            tasto(f->v_griglia, Qt::Key_Insert);
            digita(f->v_sequenza, QStringLiteral("20"));
            // The answer is prepared after the sequence and before the phase code: the sequence 20
            // is accepted without a message, and the refusal comes when the code is left.
            driver->answer_message(vcl::mrOk, messaggio);
            digita(f->v_fas_codice, QStringLiteral("F20"));
            EXPECT_NE(f->tabella->State(), dsInsert);
        } else if (azione == QStringLiteral("modifica")) {
            su_fase(f, QStringLiteral("10"), f->v_note);
            // One key: each refused key is told.
            driver->answer_message(vcl::mrOk, messaggio);
            scrivi(f->v_note, QStringLiteral("x"));
            memorizza(QApplication::focusWidget());
        } else {
            su_fase(f, QStringLiteral("10"), f->v_note);
            // The first answer confirms the delete question, and the second closes the refusal
            // that follows it.
            driver->answer_message(vcl::mrYes);
            driver->answer_message(vcl::mrOk, messaggio);
            tasto(f->v_note, Qt::Key_Delete, Qt::ControlModifier);
        }
        // The count catches a phase added by the insert case, which the comparison of phase 10
        // alone would miss.
        EXPECT_EQ(fasi(o), 1);
        EXPECT_EQ(colonne(o, QStringLiteral("10"), "*"), prima);
        // The refused operation may leave the dataset in editing, so it is cancelled before the
        // form is hidden and freed.
        f->tabella->Cancel();
        f->hide();
        vcl::TForm::Free(f);
    }
}

// ---------------------------------------------------------------------------
// A new phase

TEST_F(DbFasiOrdineProduzione, ANewPhaseRefusesAUsedSequenceTakesThePhasesMachineAndItsCostFromTheEngine)
{
    // The single phase F20 gets sequence 10. That makes 10 the used number and 30 a free one
    // below.
    const int o = ordine({fase_di("F20")});
    TGESORDPC* f = apri(o);
    fuoco(f->v_griglia);
    tasto(f->v_griglia, Qt::Key_Insert);
    driver->answer_message(vcl::mrOk, QStringLiteral("sequenza già presente nel ciclo"));
    digita(f->v_sequenza, QStringLiteral("10"));
    // The refused sequence keeps the focus, so the next number can be typed straight over it
    // without another Insert.
    EXPECT_EQ(QApplication::focusWidget(), f->v_sequenza);
    digita(f->v_sequenza, QStringLiteral("30"));
    digita(f->v_fas_codice, QStringLiteral("F10"));
    ASSERT_EQ(f->tabella->State(), dsInsert);
    EXPECT_EQ(f->v_fas_descrizione->Text(), QStringLiteral("Taglio"));
    EXPECT_EQ(f->v_mac_codice->Text(), QStringLiteral("M1")) << "the phase's machine";
    // Leaving the quantity works out the cost: 3 at M1's rate of 10 gives 30, still before the
    // phase is stored.
    digita(f->v_quantita, QStringLiteral("3"));
    // M1 costs 10 an amount.
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("costo_totale"))->AsFloat(), 30);
    memorizza(QApplication::focusWidget());
    EXPECT_EQ(colonne(o, QStringLiteral("30"), "fas_codice, mac_codice, quantita, costo_totale, situazione"),
              QStringLiteral("F10|M1|3|30|inserita"));
    // The grid now lists the old phase and the new one. The old phase has no cost, so the order's
    // total is the 30 of the new one.
    EXPECT_EQ(f->query->RecordCount(), 2);
    EXPECT_EQ(f->v_totale_costo->Text(), QStringLiteral("30,00")) << "the order's total follows";
}

TEST_F(DbFasiOrdineProduzione, AnUnknownMachineOrSubcontractorOpensItsLookupAndKeepsTheFocus)
{
    // An order with phase progress is used because the subcontractor field is locked without it.
    const int o = ordine({fase_di("F10")},
                         {{QStringLiteral("top_codice"), QStringLiteral("AVF")},
                          {QStringLiteral("avanzamento_fasi"), QStringLiteral("si")}});
    for (trzdbedit_vx* TGESORDPC::*campo : {&TGESORDPC::v_mac_codice, &TGESORDPC::v_frn_codice}) {
        TGESORDPC* f = apri(o);
        su_fase(f, QStringLiteral("10"), f->v_note);
        QStringList aperti;
        // The handler notes which lookup was opened and closes it without choosing, so the unknown
        // code has nothing to replace it and the field must keep the focus.
        driver->handle_form(QStringLiteral("VISPROVA"), [&aperti](QWidget* w) {
            aperti << dynamic_cast<prova_phases::TVISPROVA*>(w)->nomelookup;
            return 2;
        });
        digita(f->*campo, QStringLiteral("X9"));
        // One opening for one wrong code: leaving the field must not ask twice.
        EXPECT_EQ(aperti.size(), 1);
        EXPECT_EQ(QApplication::focusWidget(), f->*campo);
        f->tabella->Cancel();
        f->hide();
        vcl::TForm::Free(f);
    }
}

TEST_F(DbFasiOrdineProduzione, AnArticleWithoutBillOfMaterialsIsToldOnceAndItsPhasesStayEditable)
{
    const int o = ordine({fase_di("F10")}, {}, QStringLiteral("SGABELLO"));
    // The answer is prepared before the form is opened, because the message appears during the
    // opening.
    driver->answer_message(vcl::mrOk, QStringLiteral("l'articolo è privo di distinta base"));
    TGESORDPC* f = apri(o);
    EXPECT_EQ(driver->messages().size(), 1);
    su_fase(f, QStringLiteral("10"), f->v_note);
    scrivi(f->v_note, QStringLiteral("anche senza distinta"));
    memorizza(f->v_note);
    EXPECT_EQ(colonne(o, QStringLiteral("10"), "note"), QStringLiteral("anche senza distinta"));
    // The count is still 1 after a phase was entered, changed and stored, so the warning belongs
    // to opening the order and is not repeated.
    EXPECT_EQ(driver->messages().size(), 1);
}

// ---------------------------------------------------------------------------
// Buttons

TEST_F(DbFasiOrdineProduzione, TheCompletionNotesGoToTheCycleOnConfirmation)
{
    // One phase is completed and one is not, so the button can be seen following the move between
    // them.
    const int o = ordine({fase_di("F10",
                                  {{QStringLiteral("situazione"), QStringLiteral("completata")},
                                   {QStringLiteral("note_consuntivo"), QStringLiteral("lama cambiata")}}),
                          fase_di("F20")});
    // The cycle row matches the order's article and the completed phase, sequence 10 and code F10.
    // It already holds a note, so the test can tell adding from replacing.
    p->ciclo(QStringLiteral("TAVOLO"), 10, QStringLiteral("F10"), 1,
             {{QStringLiteral("note"), QStringLiteral("vecchie")}});
    TGESORDPC* f = apri(o);
    su_fase(f, QStringLiteral("20"));
    EXPECT_FALSE(f->v_note_ciclo->isEnabled()) << "a phase not completed";
    su_fase(f, QStringLiteral("10"));
    ASSERT_TRUE(f->v_note_ciclo->isEnabled());
    // The question shows the cycle's present note, vecchie, before the user confirms, with
    // carriage returns between its parts.
    driver->answer_message(vcl::mrYes, QStringLiteral("note ciclo\r\rvecchie\r\rconferma per aggiornare note"));
    QTest::mouseClick(f->v_note_ciclo, Qt::LeftButton);
    QApplication::processEvents();
    // The completion note is added after the old one, separated by a carriage return, and does not
    // overwrite it.
    EXPECT_EQ(valore_ditta(QStringLiteral("select note from cla where art_codice = 'TAVOLO'")),
              QStringLiteral("vecchie\rlama cambiata"));
}

TEST_F(DbFasiOrdineProduzione, TheReversalButtonsFollowThePhaseAndUpdateOnlyItsRow)
{
    // A start time is needed just in the case with work begun. That time is what the second button
    // removes, while the phase stays "iniziata".
    const QDateTime inizio(QDate(2024, 3, 4), QTime(8, 0));
    const struct {
        const char* nome;
        const char* avanzamento;
        Campi fase;
        bool situazione;
        bool lavorazione;
        QColor colore;
        const char* dopo; // situazione and start of work after the click
    } casi[] = {
        {"CompletataInterna",
         "no",
         {{QStringLiteral("situazione"), QStringLiteral("completata")}},
         true,
         false,
         colori_griglia::lime(),
         "inserita|"},
        {"InizioLavoro",
         "no",
         {{QStringLiteral("situazione"), QStringLiteral("iniziata")},
          {QStringLiteral("data_ora_inizio_lavorazione"), inizio}},
         false,
         true,
         colori_griglia::acqua(),
         "iniziata|"},
        {"CompletataPressoTerzi",
         "no",
         {{QStringLiteral("situazione"), QStringLiteral("completata")},
          {QStringLiteral("frn_codice"), QStringLiteral("F1")}},
         false,
         false,
         QColor(),
         nullptr},
        {"ConAvanzamentoFasi",
         "si",
         {{QStringLiteral("situazione"), QStringLiteral("completata")}},
         false,
         false,
         QColor(),
         nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const int o = ordine({fase_di("F10", c.fase), fase_di("F20")},
                             {{QStringLiteral("avanzamento_fasi"), QLatin1String(c.avanzamento)}});
        // The neighbouring phase is recorded in full, because a reversal that updated by order
        // alone would change it too.
        const QString altra = colonne(o, QStringLiteral("20"), "*");
        TGESORDPC* f = apri(o);
        su_fase(f, QStringLiteral("10"));
        // At most one of the two buttons is available in a case. Completed phases done by a
        // subcontractor, or in an order with phase progress, get neither.
        EXPECT_EQ(f->v_storno_evasione->isEnabled(), c.situazione);
        EXPECT_EQ(f->v_storno_lavorazione->isEnabled(), c.lavorazione);
        if (c.colore.isValid())
            EXPECT_EQ(linguetta(f), c.colore);
        else
            EXPECT_EQ(linguetta(f), QApplication::palette().color(QPalette::Button));
        if (c.dopo) {
            // The case picks the button it expects to be enabled. In the text compared next,
            // nothing after the bar means that the start of work is empty.
            QTest::mouseClick(c.situazione ? f->v_storno_evasione : f->v_storno_lavorazione, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(colonne(o, QStringLiteral("10"), "situazione, data_ora_inizio_lavorazione"),
                      QLatin1String(c.dopo));
            // The database was just checked; this looks at the form's own dataset, which must have
            // been read again. The part before the bar is the expected state.
            EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("situazione"))->AsString(),
                      QString::fromLatin1(c.dopo).section(u'|', 0, 0))
                << "the row shown again";
        }
        EXPECT_EQ(colonne(o, QStringLiteral("20"), "*"), altra);
        f->hide();
        vcl::TForm::Free(f);
    }
}

TEST_F(DbFasiOrdineProduzione, CtrlF9OnTheSubcontractorShowsThePhasesSubcontractPricesOfTheArticle)
{
    const int o = ordine({fase_di("F10")},
                         {{QStringLiteral("top_codice"), QStringLiteral("AVF")},
                          {QStringLiteral("avanzamento_fasi"), QStringLiteral("si")}});
    TGESORDPC* f = apri(o);
    su_fase(f, QStringLiteral("10"), f->v_frn_codice);
    // The two flags start with the opposite of what is expected. If the price list never opened,
    // the checks at the end would fail and not pass by accident.
    struct {
        QString art, fas;
        QDate data;
        bool modificabile = true, solo_fls = false;
    } visto;
    driver->handle_form(QStringLiteral("VISLSA"), [&visto](QWidget* w) {
        auto* l = qobject_cast<TVISLSA*>(w);
        visto = {l->art_codice, l->fas_codice, l->data_validita, l->modificabile, l->solo_fls};
        return int(vcl::mrCancel);
    });
    // The article comes from the order and the phase code from the current row. The list must open
    // locked and limited to subcontract prices, as it is consulted here and not edited.
    tasto(f->v_frn_codice, Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(visto.art, QStringLiteral("TAVOLO"));
    EXPECT_EQ(visto.fas, QStringLiteral("F10"));
    EXPECT_EQ(visto.data, QDate(2024, 3, 10));
    EXPECT_FALSE(visto.modificabile);
    EXPECT_TRUE(visto.solo_fls);
}

TEST_F(DbFasiOrdineProduzione, TheDayTimesButtonOpensThePhasesDays)
{
    const int o = ordine({fase_di("F10")});
    TGESORDPC* f = apri(o);
    su_fase(f, QStringLiteral("10"), f->v_note);
    // The button must be enabled first, as a click on a disabled one would open nothing and leave
    // codice empty.
    ASSERT_TRUE(f->v_gesopcdatfas->isEnabled());
    QVariant codice;
    driver->handle_form(QStringLiteral("GESOPCDATFAS"), [&codice](QWidget* w) {
        codice = qobject_cast<TGESOPCDATFAS*>(w)->codice;
        return int(vcl::mrCancel);
    });
    QTest::mouseClick(f->v_gesopcdatfas, Qt::LeftButton);
    QApplication::processEvents();
    // The days form is given a list holding just the phase's id, the same shape its own tests use
    // to open it.
    EXPECT_EQ(codice, QVariant(QVariantList{id_fase(o, QStringLiteral("10"))}));
}

// ---------------------------------------------------------------------------
// Writing and printing

TEST_F(DbFasiOrdineProduzione, AColumnAddedToThePhasesIsWrittenByTheInsertAndTheUpdate)
{
    // The column is added before the form opens, so its dataset finds it among the table's fields.
    // The form has no control for it, and the writes must still include it.
    esegui_ditta(QStringLiteral("alter table opc add column nota_reparto varchar(20) default ''"));
    const int o = ordine({fase_di("F20")});
    TGESORDPC* f = apri(o);
    nuova_fase(f, QStringLiteral("30"), QStringLiteral("F10"));
    ASSERT_EQ(f->tabella->State(), dsInsert);
    // With no field on the screen for the new column, its value is set straight in the dataset
    // while the insert is open.
    f->tabella->FieldByName(QStringLiteral("nota_reparto"))->set_AsString(QStringLiteral("nuova"));
    memorizza(QApplication::focusWidget());
    EXPECT_EQ(colonne(o, QStringLiteral("30"), "nota_reparto"), QStringLiteral("nuova"));
    su_fase(f, QStringLiteral("30"), f->v_note);
    // The note is typed first, so the row is already being changed when the new column is set in
    // code. Both values must then go out in the same update.
    scrivi(f->v_note, QStringLiteral("x"));
    f->tabella->FieldByName(QStringLiteral("nota_reparto"))->set_AsString(QStringLiteral("cambiata"));
    memorizza(f->v_note);
    EXPECT_EQ(colonne(o, QStringLiteral("30"), "nota_reparto, note"), QStringLiteral("cambiata|x"));
}

TEST_F(DbFasiOrdineProduzione, TheTwinListsTheOrdersPhasesAndPrintsItThroughStaordpc)
{
    const int o = ordine({fase_di("F10"), fase_di("F20")});
    // The twin is opened through the same helper as the main form, with its own type given as the
    // template argument.
    auto* f = apri<TGESORDPCINH>(o);
    EXPECT_EQ(f->query->RecordCount(), 2);
    QVariant parametro;
    driver->handle_form(QStringLiteral("PROGRAMMALANCIATO"), [&parametro](QWidget* w) {
        parametro = dynamic_cast<prova_phases::TPROGRAMMALANCIATO*>(w)->codice;
        return 1;
    });
    fuoco(f->v_griglia);
    tasto(f->v_griglia, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(parametro.toInt(), o);
    EXPECT_EQ(m->programmi_recenti.value(0), QStringLiteral("STAORDPC"));
}

TEST_F(DbFasiOrdineProduzione, TheLauncherOpensTheOrdersPhases)
{
    const int o = ordine({fase_di("F10")});
    // The three values are order, sequence and phase code. With the last two left empty, the form
    // opens on the order alone.
    ASSERT_TRUE(
        m->esegui_programma(QStringLiteral("GESORDPC"), QVariantList{QString::number(o), QString(), QString()}, false));
    auto* f = lanciata<TGESORDPC>();
    ASSERT_NE(f, nullptr);
    // Pending events are processed before the form is read, so that work queued by the launch is
    // finished.
    QApplication::processEvents();
    EXPECT_EQ(f->query->RecordCount(), 1);
    EXPECT_EQ(f->v_art_codice_base->Text(), QStringLiteral("TAVOLO"));
    EXPECT_EQ(f->v_descrizione_base->Text(), QStringLiteral("Tavolo rovere"));
}

} // namespace

namespace {

TEST_F(DbFasiOrdineProduzione, APhaseNotWorkedIsDeletedAndF4OnTheSequenceListsTheArticlesCycle)
{
    const int o = ordine({fase_di("F10"), fase_di("F20")});
    TGESORDPC* f = apri(o);
    // Phase 20 has been neither started nor completed, so one yes is enough and no refusal
    // follows, unlike the deletion of a started phase.
    su_fase(f, QStringLiteral("20"), f->v_note);
    driver->answer_message(vcl::mrYes);
    tasto(f->v_note, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(righe(QStringLiteral("select sequenza from opc where progressivo = :p"), {o}), QStringList{"10"});
    EXPECT_EQ(f->query->RecordCount(), 1);

    // The lookup is tried from a new row, where the sequence has the focus and can be typed.
    fuoco(f->v_griglia);
    tasto(f->v_griglia, Qt::Key_Insert);
    ASSERT_EQ(QApplication::focusWidget(), f->v_sequenza);
    QString lookup, filtro;
    driver->handle_form(QStringLiteral("VISPROVA"), [&](QWidget* w) {
        auto* l = dynamic_cast<prova_phases::TVISPROVA*>(w);
        lookup = l->nomelookup;
        filtro = l->filtro_01.toString();
        return 2;
    });
    tasto(f->v_sequenza, Qt::Key_F4);
    EXPECT_EQ(lookup, QStringLiteral("CLA"));
    // The lookup is filtered by the order's article, so it offers the steps of that article's
    // cycle and not those of others.
    EXPECT_EQ(filtro, QStringLiteral("TAVOLO"));
}

TEST_F(DbFasiOrdineProduzione, TheBaseCodeIsAnOrderLookedUpAmongTheOrdersAndThoseWithPhasesCanBeChosen)
{
    ordine({fase_di("F10")});
    // No codice is given here, so the form cannot show an order yet and must start on the field
    // where its number is typed.
    auto* f = new TGESORDPC(nullptr);
    f->run_creation();
    mostra(f);
    ASSERT_EQ(QApplication::focusWidget(), f->v_codice_base);
    // The button narrows the choice of orders to those with phases. The condition starts with
    // "and" because it is appended to a query that already has one.
    QTest::mouseClick(f->tool_filtro_presenti, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(f->testo_extra_gesgri_gestree,
              QStringLiteral(" and exists(select id from opc where opc.progressivo = opt.progressivo)"));

    // An order that does not exist: the orders' lookup, the focus kept.
    QStringList aperti;
    driver->handle_form(QStringLiteral("VISPROVA"), [&aperti](QWidget* w) {
        aperti << dynamic_cast<prova_phases::TVISPROVA*>(w)->nomelookup;
        return 2;
    });
    // A single order was created, so 99 cannot exist, and leaving the field with Tab must open the
    // orders' lookup.
    QTest::keyClicks(f->v_codice_base, QStringLiteral("99"));
    tasto(f->v_codice_base, Qt::Key_Tab);
    EXPECT_EQ(aperti, QStringList{QStringLiteral("OPT")});
    EXPECT_EQ(QApplication::focusWidget(), f->v_codice_base);
}

} // namespace

namespace {

TEST_F(DbFasiOrdineProduzione, AChangedMachineOrSubcontractorCostsThePhaseAgain)
{
    // M2 is given a cost of its own, twice that of M1, so that a change of machine shows in the
    // phase's cost.
    esegui_ditta(QStringLiteral("update mac set costo_orario = 20 where codice = 'M2'"));
    // The stored cost of 30 agrees with M1: 3 at 10. Both halves start from it, so any other
    // figure must come from a fresh calculation.
    const Campi tre{{QStringLiteral("mac_codice"), QStringLiteral("M1")},
                    {QStringLiteral("quantita"), 3},
                    {QStringLiteral("costo_totale"), 30}};
    const int interno = ordine({fase_di("F10", tre)});
    TGESORDPC* f = apri(interno);
    su_fase(f, QStringLiteral("10"), f->v_mac_codice);
    digita(f->v_mac_codice, QStringLiteral("M2"));
    // 3 at the new rate of 20 gives 60 as soon as the machine field is left. The check after
    // storing confirms that the figure is kept.
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("costo_totale"))->AsFloat(), 60) << "M2 costs 20 an amount";
    memorizza(QApplication::focusWidget());
    EXPECT_EQ(colonne(interno, QStringLiteral("10"), "mac_codice, costo_totale"), QStringLiteral("M2|60"));

    // The subcontractor is typed where the shop floor keeps the progress.
    const int esterno = ordine({fase_di("F10", tre)},
                               {{QStringLiteral("top_codice"), QStringLiteral("AVF")},
                                {QStringLiteral("avanzamento_fasi"), QStringLiteral("si")}});
    TGESORDPC* g = apri(esterno);
    su_fase(g, QStringLiteral("10"), g->v_frn_codice);
    digita(g->v_frn_codice, QStringLiteral("F1"));
    EXPECT_EQ(g->v_frn_descrizione->Text(), QStringLiteral("Terzista Lecco"));
    // The cost is read before storing, so it uses the phase's quantity of 3 and not the order's 10
    // pieces: 3 at 2 is 6, in place of the machine's 30.
    EXPECT_EQ(g->tabella->FieldByName(QStringLiteral("costo_totale"))->AsFloat(), 6) << "2 a piece, 3 pieces";
}

} // namespace

namespace {

TEST_F(DbFasiOrdineProduzione, ThePhaseTheCallerNamesIsTheOneShown)
{
    // F10 appears twice, in sequences 10 and 30, so the phase code alone cannot name one row.
    const int o = ordine({fase_di("F10"), fase_di("F20"), fase_di("F10")});
    // A sequence is enough when the phase is left empty, and with neither the first phase is
    // shown. In the last case sequence 20 exists but holds F20, not F10, so it is not taken and
    // the form stays on 10.
    const struct {
        const char* sequenza;
        const char* fase;
        const char* mostrata;
    } casi[] = {{"20", "F20", "20"}, {"30", "", "30"}, {"", "", "10"}, {"20", "F10", "10"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.sequenza) + "/" + c.fase);
        auto* f = new TGESORDPC(nullptr);
        // The order, sequence and phase code are handed over before run_creation, since the form
        // chooses its row while opening. The number is passed as text, as the launcher test does.
        f->codice = QVariantList{QString::number(o), QLatin1String(c.sequenza), QLatin1String(c.fase)};
        f->run_creation();
        mostra(f);
        EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("sequenza"))->AsString(), QLatin1String(c.mostrata));
        f->hide();
        vcl::TForm::Free(f);
    }
}

} // namespace
