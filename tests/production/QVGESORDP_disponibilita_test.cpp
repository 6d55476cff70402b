// The production-order screen's command availability on fixture orders:
// leaving the header closes the order's commands, the general rule follows
// the order shown, the rows grid's by the current row; and the phase field's
// colour by the phase in progress.
#include "QVGESORDP.h"

#include <gtest/gtest.h>

#include "DMARC.h"
#include "TControlLook.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzDBCheckBox.h"
#include "TRzToolButton.h"
#include "convenzioni_griglia.h"
#include "TForm.h"
#include "gesordp_di_prova.h"
#include "tschermata_lanciabile.h"
#include "ModalResult.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

using prova_production::DbOrdineProduzione;

// What the launcher makes for GESORDP once the screen under test is open.
class TSOTTOORDINEPROVA : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TSOTTOORDINEPROVA(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        // handle_form looks the window up by this name, so it must match the string used in the
        // double-click test.
        setObjectName(QStringLiteral("SOTTOORDINEPROVA"));
    }
};

// The two orders are opposites: order 1 has a supplier, nothing made and no origin, while order 2
// is partly made, comes from a customer order and has no supplier. Reading one after the other
// shows commands both opening and closing.
class DbDisponibilitaOrdine : public DbOrdineProduzione {
protected:
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        ordine(1, QStringLiteral("T2"), QStringLiteral("situazione, frn_codice, avanzamento_fasi"),
               {QStringLiteral("inserito"), QStringLiteral("F1"), QStringLiteral("no")});
        ordine(2, QStringLiteral("T2"),
               QStringLiteral("situazione, quantita_evasa, ovr_progressivo, documento_origine"),
               {QStringLiteral("evaso parziale"), 3, 40, QStringLiteral("ordine ven")});
        // The row of order 1 is a semi-finished article and that of order 2 is not, which is what
        // separates the two cases of v_genera_ordine_produzione.
        esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, semilavorato) values "
                                    "(1, 1, 'A2', 2, 'si'), (2, 1, 'A2', 2, 'no')"));
    }
    // In Qt a widget also counts as disabled when a parent is, so a false here may come from the
    // container and not from the command's own rule.
    static bool attivo(QWidget* w) { return w->isEnabled(); }
};

TEST_F(DbDisponibilitaOrdine, LeavingTheHeaderClosesTheOrdersCommands)
{
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    leggi(f, 1);
    // These two commands must be open while the header has the focus; otherwise the checks for
    // closed commands further down would pass without anything having changed.
    ASSERT_TRUE(attivo(f->tool_lavorazione_presso_terzi)) << "a subcontract order without phase progress";
    ASSERT_TRUE(attivo(f->v_cancella_collegati));
    // Ctrl+Enter goes to whichever header field has the focus and moves on to the rows grid; the
    // next assertion makes sure the header was really left.
    tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
    for (QWidget* w : std::initializer_list<QWidget*>{f->v_modula,
                                                      f->v_aggiorna_dsb,
                                                      f->v_scarichi_extra,
                                                      f->v_scarico_diretto,
                                                      f->v_storno_scarico_diretto,
                                                      f->v_cancella_collegati,
                                                      f->tool_etiart,
                                                      f->v_abilita_evasione,
                                                      f->tool_staordfas,
                                                      f->v_stampa_etichetta,
                                                      f->tool_movmag,
                                                      f->v_datconfas,
                                                      f->v_storno_movimenti,
                                                      f->v_evasione,
                                                      f->v_evasione_fasi,
                                                      f->v_cambia_deposito,
                                                      f->v_formula,
                                                      f->v_opc,
                                                      f->v_data_consegna_ovr,
                                                      f->v_lotti_globali,
                                                      f->v_storno_evasione,
                                                      f->tool_lavorazione_presso_terzi,
                                                      f->tool_ddt_lavorazione_presso_terzi})
        EXPECT_FALSE(attivo(w)) << w->objectName().toStdString();
}

TEST_F(DbDisponibilitaOrdine, TheGeneralRuleAndTheRowsGridsFollowTheOrderAndRow)
{
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    // The flags follow from the fixture. Order 2 has 3 pieces made, so carico is true, and its
    // 'ordine ven' origin sets cliente and origine; order 1 has supplier F1, so conto_lavoro is
    // true, and a semi-finished row, so ordine_produzione is true.
    const struct {
        int ordine;
        bool carico, conto_lavoro, cliente, origine, ordine_produzione;
    } casi[] = {{1, false, true, false, false, true}, {2, true, false, true, true, false}};
    for (const auto& c : casi) {
        leggi(f, c.ordine);
        EXPECT_EQ(attivo(f->v_gestione_movimenti_carico), c.carico) << c.ordine;
        EXPECT_EQ(attivo(f->v_ordine), c.conto_lavoro) << c.ordine;
        EXPECT_EQ(attivo(f->v_ddt_fornitore), c.conto_lavoro) << c.ordine;
        EXPECT_EQ(attivo(f->v_ordine_cliente), c.cliente) << c.ordine;
        EXPECT_EQ(attivo(f->v_documento_originale), c.origine) << c.ordine;
        EXPECT_EQ(attivo(f->v_gestione_collegato), c.origine) << c.ordine;
        // The row commands depend on the current row, so they are checked after the focus has
        // moved into the grid, whereas the general ones above are checked from the header.
        tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), f->v_griglia_righe) << c.ordine;
        EXPECT_TRUE(attivo(f->tool_rda)) << c.ordine;
        EXPECT_EQ(attivo(f->v_genera_ordine_produzione), c.ordine_produzione) << c.ordine;
        // Going back to the order number leaves the grid, which must close the row commands
        // whatever the row was. It also puts the focus where the next order is read from.
        fuoco(f->v_progressivo);
        for (QWidget* w : std::initializer_list<QWidget*>{f->v_non_conformita, f->v_cruscotto, f->tool_rda,
                                                          f->tool_rda_totale, f->v_genera_ordine_produzione})
            EXPECT_FALSE(attivo(w)) << c.ordine << " " << w->objectName().toStdString();
    }
}

TEST_F(DbDisponibilitaOrdine, ThePhaseFieldIsLimeOnTheLastPhaseAndAquaOnAnother)
{
    // Order 1 has phase 10 started and phase 20 still to come, so its current phase is not the
    // last and the field is aqua. The one phase of order 2 is completed and is also its last, so
    // the field is lime.
    esegui_ditta(QStringLiteral("insert into opc (progressivo, sequenza, fas_codice, situazione) values (1, '10', "
                                "'F1', 'iniziata'), (1, '20', 'F2', 'inserita'), (2, '10', 'F1', 'completata')"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    leggi(f, 1);
    EXPECT_EQ(f->v_fas_codice->Color(), colori_griglia::acqua());
    fuoco(f->v_progressivo);
    leggi(f, 2);
    EXPECT_EQ(f->v_fas_codice->Color(), colori_griglia::lime());
}

} // namespace

namespace {

TEST_F(DbDisponibilitaOrdine, ADoubleClickOpensTheRowsSubOrderOrSaysWhyThereIsNone)
{
    // Order 3 is row 1 of order 1's sub-order.
    ordine(3, QStringLiteral("T2"), QStringLiteral("documento_origine, doc_progressivo_origine, doc_riga_origine"),
           {QStringLiteral("ordine produzione"), 1, 1});
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    // From here a TGESORDP made by the launcher is a TSOTTOORDINEPROVA. The screen under test is
    // already open, so the registration has to follow apri.
    registra_classe<TSOTTOORDINEPROVA>(QStringLiteral("TGESORDP"));
    // Stays an invalid QVariant, which toInt turns into 0, if no window opens; the 3 expected
    // below therefore also proves that the sub-order window came up.
    QVariant aperto;
    driver->handle_form(QStringLiteral("SOTTOORDINEPROVA"), [&aperto](QWidget* w) {
        // The code is copied inside the handler, while the window certainly exists, and the
        // returned 1 closes it as its modal result.
        aperto = dynamic_cast<TSOTTOORDINEPROVA*>(w)->codice;
        return 1;
    });
    leggi(f, 1);
    f->v_griglia_righeDblClick();
    EXPECT_EQ(aperto.toInt(), 3);

    const struct {
        const char* semilavorato;
        const char* messaggio;
    } casi[] = {{"si", "non esiste l'ordine di produzione del semilavorato"},
                {"no", "l'articolo non è un semilavorato"}};
    // Without order 3 a semi-finished row has no sub-order left to open, so the 'si' case reaches
    // its message. The 'no' case is about the article itself.
    esegui_ditta(QStringLiteral("delete from opt where progressivo = 3"));
    for (const auto& c : casi) {
        // The value is changed in the dataset without posting, and Cancel drops it after the
        // double click, so each case starts from the stored row.
        f->tabella_righe->Edit();
        f->tabella_righe->FieldByName(QStringLiteral("semilavorato"))->set_AsString(QLatin1String(c.semilavorato));
        driver->answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
        f->v_griglia_righeDblClick();
        f->tabella_righe->Cancel();
    }
    // Two messages in all, so the first double click, which found order 3, gave none.
    EXPECT_EQ(driver->messages().size(), 2);
}

TEST_F(DbDisponibilitaOrdine, TheCustomerOrdersDeliveryDateTakesTheOrdersOnYes)
{
    esegui_ditta(QStringLiteral("insert into ovr (progressivo, riga, data_consegna) values (40, 2, '2024-07-01')"));
    // The origin number and row must match the ovr row (40, 2), because together they tell which
    // customer order row gets the date.
    esegui_ditta(QStringLiteral("update opt set doc_progressivo_origine = 40, doc_riga_origine = 2, data_consegna = "
                                "'2024-07-20' where progressivo = 2"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    leggi(f, 2);
    // The question shows the stored 2024-07-01 as 01/07/2024. Answering no must leave the ovr row
    // as it was.
    driver->answer_message(vcl::mrNo, QStringLiteral("data consegna ordine cliente attuale 01/07/2024"));
    f->v_data_consegna_ovrClick();
    // The date is read back from the database and cast to text, so the comparison does not depend
    // on how the driver returns dates.
    EXPECT_EQ(valore_ditta(QStringLiteral("select cast(data_consegna as char) from ovr")),
              QStringLiteral("2024-07-01"));
    driver->answer_message(vcl::mrYes, QStringLiteral("conferma aggiornamento data consegna"));
    f->v_data_consegna_ovrClick();
    EXPECT_EQ(valore_ditta(QStringLiteral("select cast(data_consegna as char) from ovr")),
              QStringLiteral("2024-07-20"));
}

} // namespace

#include "QVGESORDP_disponibilita_test.moc"
