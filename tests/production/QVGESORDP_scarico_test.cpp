// The order screen's own unloading of its components, against the company
// database with its stock, lot and location rules: the proposal, the
// movement written with its postings, a refused row, the reversal of the
// direct unloadings beside a fulfilment, the reservation of rows and the
// hand-over of a fulfilled production's reversal.
#include "QVGESORDP.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "DMARC.h"
#include "ModalResult.h"
#include "OrdiniProduzione.h"
#include "QVIMPALF.h"
#include "QVSTOORDP01.h"
#include "RegoleLotti.h"
#include "TControlLook.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "TestDatabase.h"
#include "convenzioni_griglia.h"
#include "gesordp_di_prova.h"
#include "scarico_componenti_ordine.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"
#include "tschermata_lanciabile.h"

namespace {

using vx_test::Campi;

// Pairs a column name with its value, the unit from which the field lists of this file are built.
// Lists are joined with +, so a test names just the columns it cares about after the common ones.
QPair<QString, QVariant> cs(const char* colonna, const QVariant& valore) { return {QLatin1String(colonna), valore}; }

// The stock-movement screen and the reversal program as the launcher opens
// them: each notes its parameter and what slot 1 held.
class TGESMOVSCARICO : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TGESMOVSCARICO(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        // The form is registered under the class name TGESMOV but carries its own object name, and
        // it is by this name that atteso waits for it. Changing one string without the other
        // leaves the launch unanswered.
        setObjectName(QStringLiteral("GESMOVSCARICO"));
    }
};

// Stands in for the reversal program in the same way. It is a vcl form and a tschermata_lanciabile
// at once, because the launcher's parameter is read from the second base.
class TSTOORDPSCARICO : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TSTOORDPSCARICO(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        setObjectName(QStringLiteral("STOORDPSCARICO"));
    }
};

// One record per launch, filled by atteso while the launched form is being shown. The values have
// to be taken then, since slot 1 and the transaction level belong to the main module and can
// change once the form closes.
struct lancio_scarico {
    QVariant codice;
    QVariant slot_1;
    // Transaction levels open when it was shown.
    int livelli = -1;
};

// Besides the screen's company: the rules of stock, lots and locations;
// type TD with direct and first-phase unloading; kinds SCA (out, batches)
// and CAR (in); the finished article FIN and the components C1 (plain),
// C2 (a service), C4 (batches L1 20 older and L2 20, first in first out)
// in deposit M1; customer CL1's sales order 70.
class DbScaricoOrdine : public prova_production::DbOrdineProduzione {
protected:
    // Both helpers work through the base fixture's admin connection on its company database, so
    // they are created after the base set-up and destroyed before its tear-down.
    std::unique_ptr<vx_test::RegoleMagazzino> regole;
    std::unique_ptr<vx_test::OrdiniProduzione> ordini;
    // Launches seen so far, one list per program. An empty list is how a test shows that nothing
    // was launched, so a test that loops over cases clears its list or checks it once at the end.
    QList<lancio_scarico> gesmov, stoordp;

    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        regole = std::make_unique<vx_test::RegoleMagazzino>(admin(), names().ditta);
        ordini = std::make_unique<vx_test::OrdiniProduzione>(admin(), names().ditta);
        // One row per settings table under code T1. The tests later switch columns of dit04 with
        // imposta, which needs a row to change.
        for (const char* tabella : {"dit02", "dit03", "dit04"})
            esegui_arc(QStringLiteral("insert into ") + QLatin1String(tabella) +
                       QStringLiteral(" (codice) values ('T1')"));
        riapri();
        // Amounts are expected at two decimals while the unit cost keeps six: 3.5 x 1.234567 =
        // 4.3209845 is written as 4.32.
        m->formati.decimali_importo = 2;
        registra_classe<TGESMOVSCARICO>(QStringLiteral("TGESMOV"));
        registra_classe<TSTOORDPSCARICO>(QStringLiteral("TSTOORDP"));
        programma(QStringLiteral("GESMOV"), QStringLiteral("movimenti di magazzino"));
        programma(QStringLiteral("STOORDP"), QStringLiteral("storno produzione"));
        // Direct and first-phase unloading are both on, so the two modes passed to
        // scarico_componenti can be tried on one order type. Phase progress is off.
        ordini->tipo_ordine(
            QStringLiteral("TD"),
            {cs("scarico_diretto", "si"), cs("scarico_prima_fase", "si"), cs("avanzamento_fasi", "no")});
        causale(QStringLiteral("SCA"), QStringLiteral("decrementa"));
        causale(QStringLiteral("CAR"), QStringLiteral("incrementa"));
        ordini->articolo(QStringLiteral("FIN"), {cs("tipo_articolo", "fiscale")});
        for (const char* codice : {"C1", "C5"})
            ordini->articolo(QLatin1String(codice), {cs("tipo_articolo", "fiscale")});
        ordini->articolo(QStringLiteral("C2"), {cs("tipo_articolo", "servizio")});
        // Both batches hold 20, more than the 10 of C4 that the largest unloading here takes, so a
        // single unloading fits in one batch.
        lottato(QStringLiteral("C4"), {{"L1", 20}, {"L2", 20}});
        esegui_ditta(QStringLiteral("insert into cli (codice, descrizione1) values ('CL1', 'cliente')"));
        esegui_ditta(QStringLiteral("insert into ovt (progressivo, cli_codice) values (70, 'CL1')"));
    }
    void TearDown() override
    {
        // The helpers go first, in the reverse order of their creation, while the base fixture's
        // connection still exists.
        ordini.reset();
        regole.reset();
        DbOrdineProduzione::TearDown();
    }

    // Writes a movement kind. The columns in campi take precedence over the defaults, so a test
    // can pass lotti = "no" although the default is "si".
    void causale(const QString& codice, const QString& esistenza, const Campi& campi = {})
    {
        ordini->riga(
            QStringLiteral("tmo"),
            vx_test::con_predefiniti({cs("codice", codice), cs("descrizione", QStringLiteral("causale ") + codice),
                                      cs("esistenza", esistenza), cs("lotti", "si")},
                                     campi));
    }
    // A batch-managed component with its batches loaded in M1, oldest first.
    void lottato(const QString& codice, const QList<QPair<const char*, double>>& lotti)
    {
        // The article is set to automatic first in, first out allocation, which makes the batch
        // chosen by an unloading predictable from the creation dates set below.
        ordini->articolo_lotti(codice, {cs("tipo_articolo", "fiscale"), cs("scarico_lotti_automatico", "fifo")});
        int mese = 0;
        for (const auto& [lotto, quantita] : lotti) {
            // The loads are numbered from 9000 by counting the batch movements already present:
            // 9000, 9001 and so on. lotti() relies on this to leave them out of its result by
            // asking for numbers below 9000.
            esegui_ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, "
                                        "quantita, documento_origine) values (:n, :a, :l, 'M1', 'incrementa', :q, "
                                        "'carico')"),
                         {9000 + int(valore_ditta(QStringLiteral("select count(*) from ltm")).toInt()), codice,
                          QLatin1String(lotto), quantita});
            // Each batch is made one month younger than the one before: the first is dated 1
            // January 2024, the second 1 February. Without distinct dates the first in, first out
            // order would not be determined. The count restarts for each article.
            esegui_ditta(QStringLiteral("update lot set data_ora_creazione = :d where art_codice = :a and lotto = :l"),
                         {QDate(2024, 1, 1).addMonths(mese++), codice, QLatin1String(lotto)});
        }
    }
    // An order of 10 FIN of type TD dated 2 June 2024, number 7 of series
    // "P", unloading on `tmo` from M1; each row on M1 at cost 1.234567.
    int ordine(const QList<Campi>& righe, const Campi& testata = {}, const QString& tmo = QStringLiteral("SCA"))
    {
        QList<Campi> componenti;
        // The deposit and the cost come first and the row's own columns follow, so the rows in a
        // test need to state little more than article and quantity.
        for (const Campi& r : righe)
            componenti << Campi{cs("tma_codice", "M1"), cs("costo_unitario", 1.234567)} + r;
        // The 10 finished pieces are the divisor of every expected quantity: unloading 7 takes
        // 7/10 of each component row, so a row of 5 gives 3.5.
        return ordini->ordine(QStringLiteral("FIN"), 10,
                              Campi{cs("top_codice", "TD"), cs("tmo_codice_materie_prime", tmo),
                                    cs("tma_codice_materie_prime", "M1"), cs("data_documento", QDate(2024, 6, 2)),
                                    cs("numero_documento", 7), cs("serie_documento", "P")} +
                                  testata,
                              componenti);
    }
    // A component row as article and total quantity for the whole order, not per finished piece.
    // Further columns, such as a quantity already unloaded, go in altro.
    static Campi componente(const char* art, double quantita, const Campi& altro = {})
    {
        return Campi{cs("art_codice", art), cs("quantita", quantita)} + altro;
    }
    // A movement of the order written by hand: its header and one row per
    // (article, component row, quantity).
    void movimento(int progressivo, int ordine, const char* tmo, const QList<std::tuple<const char*, int, double>>& r,
                   int progressivo_componenti = 0, const QDate& data = QDate(2024, 6, 3))
    {
        // The insert does not set opt_progressivo, so a movement written here does not count as a
        // direct unloading of the order. The tests use this to tell such movements from those the
        // screen writes. The rows' unloaded quantity in opr is not touched either; a test that
        // needs it updates it separately.
        esegui_ditta(QStringLiteral("insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, "
                                    "documento_origine, doc_progressivo_origine, progressivo_componenti) values (:p, "
                                    ":t, 'M1', :d, 'ordini produzione', :o, :c)"),
                     {progressivo, QLatin1String(tmo), data, ordine, progressivo_componenti});
        // Movement rows are numbered from 1 in list order, while doc_riga_origine keeps the
        // order's component row. The two numbers can differ, and a finished-article load passes 0
        // as it has no component row.
        int n = 0;
        for (const auto& [art, riga, quantita] : r)
            esegui_ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, "
                                        "doc_riga_origine) values (:p, :n, :a, 'M1', :q, :r)"),
                         {progressivo, ++n, QLatin1String(art), quantita, riga});
    }
    // The quantity dialog's next show: what it proposed goes to `proposta`,
    // and `quantita` is typed (Esc when 0).
    void quantita_finito(double quantita, QVariant* proposta = nullptr)
    {
        // The handler runs later, when the dialog is shown, so the quantity and the pointer are
        // captured by value. The variable behind proposta must still be alive at that moment.
        driver->handle_form(QStringLiteral("IMPALF"), [quantita, proposta](QWidget* w) {
            auto* d = static_cast<TIMPALF*>(w);
            EXPECT_EQ(d->v_form_caption, QStringLiteral("Quantità finito"));
            EXPECT_EQ(d->tipo_campo, QStringLiteral("numero"));
            // The same field carries the proposal in and the typed value out, so the proposal has
            // to be copied before the field is overwritten.
            if (proposta)
                *proposta = d->valore_passato;
            // Leaving with Esc is told in two ways, the flag and the modal result, and both are
            // set together here so that the caller sees a consistent cancellation.
            d->premuto_escape = quantita == 0;
            d->valore_passato = quantita;
            return int(quantita == 0 ? vcl::mrCancel : vcl::mrOk);
        });
    }
    // Prepares the answer to one launch and appends what was seen to lanci. The list is held by
    // reference, so it must outlive the launch; the callers pass members of the fixture.
    void atteso(const char* nome, QList<lancio_scarico>& lanci)
    {
        driver->handle_form(QLatin1String(nome), [this, &lanci](QWidget* w) {
            // The widget is not known to the compiler as a launchable screen, hence the
            // dynamic_cast across to the second base. It works because both launched classes
            // derive from it.
            lanci << lancio_scarico{dynamic_cast<tschermata_lanciabile*>(w)->codice,
                                    m->passaggio.parametri_tra_programmi[1], m->livelli_transazione()};
            return int(vcl::mrOk);
        });
    }
    // The screen on order `numero`, its header active.
    TGESORDP* su_ordine(int numero)
    {
        // Returns null when the screen could not be opened, so callers assert on the result before
        // using it.
        TGESORDP* f = apri();
        if (f)
            leggi(f, numero);
        return f;
    }
    // Unloads `quantita` of order `numero` from the screen, in `modo`.
    void scarica(TGESORDP* f, double quantita, const QString& modo = QStringLiteral("diretto"))
    {
        // The answers are queued before the call because the dialog and the launched screen appear
        // while scarico_componenti is still running. With a quantity of 0 the dialog is cancelled
        // and no launch is awaited.
        quantita_finito(quantita);
        if (quantita != 0)
            atteso("GESMOVSCARICO", gesmov);
        f->scarico_componenti_ordine->scarico_componenti(modo);
    }
    // One string per component row, as row|unloaded|reserved. Multiplying by 1e0 turns the decimal
    // into a floating value, so 3.500 reads as 3.5 and the expectations do not depend on the
    // column's scale.
    QStringList componenti(int numero)
    {
        return righe(QStringLiteral("select concat_ws('|', riga, quantita_evasa * 1e0, quantita_approntata * 1e0) "
                                    "from opr where progressivo = :p order by riga"),
                     {numero});
    }
    // Batch movements of one article other than its initial loads, in order of writing.
    // doc_riga_origine refers to a row of the originating document, which is the order for a
    // reservation and the stock movement for an unloading.
    QStringList lotti(const char* art = "C4")
    {
        return righe(QStringLiteral("select concat_ws('|', lotto, quantita * 1e0, esistenza, documento_origine, "
                                    "doc_riga_origine) from ltm where art_codice = :a and progressivo < 9000 order by "
                                    "id"),
                     {QLatin1String(art)});
    }
};

// The proposal is what the first component row still has to unload, expressed in finished pieces.
// With 2 of 4 unloaded, half is left, so 5 of the 10 are proposed; with nothing unloaded, 10; with
// all 4 unloaded, 0 after a message. In first-phase mode the proposal is 0 and no message comes.
TEST_F(DbScaricoOrdine, TheProposalIsWhatTheFirstRowHasLeftAndEscWritesNothing)
{
    struct caso {
        const char* modo;
        double scaricato;
        double proposta;
        bool avviso;
    };
    const caso casi[] = {
        {"diretto", 2, 5, false},
        {"diretto", 0, 10, false},
        {"diretto", 4, 0, true},
        {"prima_fase", 2, 0, false},
    };
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    int n = 0;
    for (const caso& k : casi) {
        SCOPED_TRACE(n);
        // Row 2 is there to be ignored: with 1 of its 8 unloaded it would lead to 8.75 pieces, so
        // a proposal of 5 can come from row 1 alone.
        const int numero = ordine({componente("C1", 4), componente("C5", 8)});
        // The movement is written without raising the rows' unloaded quantity, which is still 0 at
        // the end. The proposal therefore has to come from the movement rows.
        if (k.scaricato != 0)
            movimento(500 + n, numero, "SCA", {{"C1", 1, k.scaricato}, {"C5", 2, 1}});
        ++n;
        leggi(f, numero);
        // The message comes before the quantity dialog, and the dialog is still shown after it, so
        // both answers are prepared.
        if (k.avviso)
            driver->answer_message(vcl::mrOk,
                                   QStringLiteral("sembra che sia già stato effettuato lo scarico\r\ndi "
                                                  "tutti i componenti"));
        QVariant proposta;
        quantita_finito(0, &proposta);
        f->scarico_componenti_ordine->scarico_componenti(QLatin1String(k.modo));
        EXPECT_DOUBLE_EQ(proposta.toDouble(), k.proposta);
        // The hand-written movement also belongs to this order, so the count asks for
        // opt_progressivo too, which marks what the screen itself writes.
        EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from mmt where doc_progressivo_origine = :o and "
                                              "opt_progressivo = :o"),
                               {numero}),
                  QStringLiteral("0"));
        EXPECT_EQ(componenti(numero), (QStringList{"1|0|0", "2|0|0"}));
    }
    EXPECT_TRUE(gesmov.isEmpty());
}

// Follows one unloading of 7 out of 10 through the movement header, its rows, the component rows,
// the batches and the screen's own data. The order mixes a plain article, a service, a zero row, a
// reserved batch article and a quantity that needs rounding.
TEST_F(DbScaricoOrdine, TheTypedQuantityUnloadsEveryRowInOneMovementThenGesmovShowsIt)
{
    // Sales order 70 belongs to customer CL1, which is how the movement header comes to name C and
    // CL1 although the production order itself states no customer.
    const int numero = ordine({componente("C1", 5), componente("C2", 3, {cs("quantita_approntata", 3)}),
                               componente("C1", 0), componente("C4", 4), componente("C5", 1.111)},
                              {cs("ovr_progressivo", 70), cs("cms_codice", "J1"), cs("tipologia", "MAT")});
    // Row 4's batch L1 was reserved for it.
    esegui_ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                                "documento_origine, doc_progressivo_origine, doc_riga_origine, descrizione) values "
                                "(100, 'C4', 'L1', 'M1', 'approntato', 4, 'ordine produzione', :o, 4, 'APPRONTATO')"),
                 {numero});
    esegui_ditta(QStringLiteral("update opr set quantita_approntata = 4 where progressivo = :o and riga = 4"),
                 {numero});
    // The reservation was inserted as a batch movement alone, yet the batch's reserved stock is
    // now 4. This is checked first because the later expectation of 0 would prove nothing if it
    // had never risen.
    ASSERT_EQ(valore_ditta(QStringLiteral("select approntato * 1e0 from ltp where lot_codice = 'L1'")),
              QStringLiteral("4"));
    TGESORDP* f = su_ordine(numero);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->v_scarico_diretto->isEnabled());
    // The steps of scarica are spelled out here because the unloading is started from the button,
    // which also checks that the button runs the direct mode.
    quantita_finito(7);
    atteso("GESMOVSCARICO", gesmov);
    f->v_scarico_diretto->click();

    ASSERT_EQ(gesmov.size(), 1);
    const QString movimento = valore_ditta(QStringLiteral("select progressivo from mmt"));
    EXPECT_EQ(gesmov[0].codice.toString(), movimento);
    EXPECT_EQ(gesmov[0].livelli, 0) << "shown after the commit";
    // The registration date is 14 June, not the order's date, while document date, number and
    // series are copied from the order. The two comparisons with :o give 1 when the movement
    // points back to this order in both columns.
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', tmo_codice, tma_codice, data_registrazione, tipo_documento, "
                                   "data_documento, numero_documento * 1e0, serie_documento, tva_codice, cambio * 1e0, "
                                   "ese_codice, documento_origine, doc_progressivo_origine = :o, opt_progressivo = "
                                   ":o, cfg_tipo, cfg_codice, cms_codice, tipologia) from mmt"),
                    {numero}),
              QStringList{"SCA|M1|2024-06-14|produzione|2024-06-02|7|P|EUR|1|2024|ordini produzione|1|1|C|CL1|J1|MAT"});
    // The service and the row of 0 write nothing; 1.111 x 7 / 10 at three decimals.
    EXPECT_EQ(
        righe(QStringLiteral("select concat_ws('|', riga, art_codice, tma_codice, quantita * 1e0, prezzo * 1e0, "
                             "importo * 1e0, importo_euro * 1e0, tipo_movimento, doc_riga_origine, "
                             "quantita_entrate * 1e0, quantita_uscite * 1e0) from mmr order by riga")),
        (QStringList{"1|C1|M1|3.5|1.234567|4.32|4.32|normale|1|0|3.5", "2|C4|M1|2.8|1.234567|3.46|3.46|normale|4|0|2.8",
                     "3|C5|M1|0.778|1.234567|0.96|0.96|normale|5|0|0.778"}));
    // Every reservation ends at 0: that of the service, which unloads nothing, and that of row 4,
    // where 2.8 of the 4 reserved were unloaded. The unloaded quantities are the movement's
    // rounded ones, so row 5 holds 0.778 and not 0.7777.
    EXPECT_EQ(componenti(numero), (QStringList{"1|3.5|0", "2|0|0", "3|0|0", "4|2.8|0", "5|0.778|0"}));
    // The reservation gave its stock back; the unloading took its own batch.
    EXPECT_EQ(lotti(), QStringList{"L1|2.8|decrementa|movimenti magazzino|2"});
    EXPECT_EQ(valore_ditta(QStringLiteral("select approntato * 1e0 from ltp where lot_codice = 'L1'")),
              QStringLiteral("0"));
    EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("quantita_evasa"))->AsFloat(), 3.5) << "rows read again";
}

// Checks the job, stock, batch and location postings of row 1 for each kind of movement. Amounts
// are 10 x 1.234567 = 12.35. An outgoing kind posts revenue and an incoming one posts cost; when
// the kind names the opposite type, amount and quantity change sign. The expenses-only switch
// zeroes the amount and keeps the quantity, while the material-only switch leaves both.
TEST_F(DbScaricoOrdine, ThePostingsFollowTheKindAndTheArticle)
{
    struct caso {
        const char* esistenza;
        const char* tipo_commesse;
        const char* solo_spese;
        const char* solo_materiale;
        const char* lotti_causale;
        // Job movement: kind, amount, quantity; then in, out, batch movements.
        const char* commessa;
        const char* entrate_uscite;
        const char* movimenti_lotti;
    };
    const caso casi[] = {
        {"decrementa", "", "no", "no", "si", "ricavo|12.35|10", "0|10", "1"},
        {"decrementa", "costo", "no", "no", "si", "costo|-12.35|-10", "0|10", "1"},
        {"incrementa", "", "no", "no", "no", "costo|12.35|10", "10|0", "0"},
        {"incrementa", "ricavo", "no", "no", "no", "ricavo|-12.35|-10", "10|0", "0"},
        {"decrementa", "", "si", "no", "no", "ricavo|0|10", "0|10", "0"},
        {"decrementa", "", "no", "si", "si", "ricavo|12.35|10", "0|10", "1"},
    };
    imposta(QStringLiteral("dit04"), {QStringLiteral("ubicazione_multipla")}, {QStringLiteral("si")});
    // A location on both articles gives the location movement something to name. It is paired with
    // the company switch above, and each case then expects a movement on U7.
    esegui_ditta(QStringLiteral("update art set tub_codice = 'U7' where codice in ('C4', 'C1')"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    int n = 0;
    for (const caso& k : casi) {
        SCOPED_TRACE(n);
        // Each case gets its own kind, J1 to J6, because the kinds stay in the table from one case
        // to the next. The counter is raised here, before the order is written.
        const QString tmo = QStringLiteral("J%1").arg(++n);
        causale(tmo, QLatin1String(k.esistenza),
                {cs("commesse", "si"), cs("tipo_movimento_commesse", k.tipo_commesse), cs("lotti", k.lotti_causale)});
        imposta(QStringLiteral("dit04"),
                {QStringLiteral("solo_spese_mov_commesse"), QStringLiteral("solo_materiale_mov_commesse")},
                {QString::fromLatin1(k.solo_spese), QString::fromLatin1(k.solo_materiale)});
        // C4 carries batches, C1 none.
        const int numero = ordine({componente("C4", 10), componente("C1", 1)},
                                  {cs("cms_codice", "J1"), cs("tipologia", "MAT")}, tmo);
        leggi(f, numero);
        scarica(f, 10);
        // The orders of the earlier cases keep their movements too, so the movement is looked up
        // by this case's order and every check below is limited to it.
        const QString mmt = valore_ditta(
            QStringLiteral("select progressivo from mmt where doc_progressivo_origine = :o"), {numero});
        EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', costo_ricavo, importo * 1e0, quantita * 1e0) from cmm "
                                       "where documento_origine = 'movimenti magazzino' and doc_progressivo_origine = "
                                       ":m and doc_riga_origine = 1"),
                        {mmt}),
                  QStringList{QLatin1String(k.commessa)});
        EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', quantita_entrate * 1e0, quantita_uscite * 1e0) from mmr "
                                       "where progressivo = :m and riga = 1"),
                        {mmt}),
                  QStringList{QLatin1String(k.entrate_uscite)});
        EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from ltm where documento_origine = 'movimenti "
                                              "magazzino' and doc_progressivo_origine = :m"),
                               {mmt}),
                  QLatin1String(k.movimenti_lotti))
            << "only the batch-managed article, and only on a kind with batches";
        // The direction of the location movement follows the kind's effect on stock and its
        // quantity stays positive either way, unlike the job movement's.
        EXPECT_EQ(
            righe(QStringLiteral("select concat_ws('|', tub_codice, tipo_movimento, quantita * 1e0) from ubm "
                                 "where doc_progressivo_origine = :m and doc_riga_origine = 1"),
                  {mmt}),
            QStringList{QLatin1String(k.esistenza) == QLatin1String("decrementa") ? "U7|scarico|10" : "U7|carico|10"});
    }
    // Job movements of all six cases collapse to a single line, which shows that job, type, dates,
    // number and article do not depend on the kind or on the switches.
    EXPECT_EQ(righe(QStringLiteral("select distinct concat_ws('|', cms_codice, tipologia, data_registrazione, "
                                   "data_documento, numero_documento * 1e0, art_codice) from cmm where "
                                   "doc_riga_origine = 1")),
              QStringList{"J1|MAT|2024-06-14|2024-06-02|7|C4"});
}

// The refusal strikes at the second movement row, after the header and the first row have gone
// through, so the test shows that the whole unloading is one transaction rather than one per row.
TEST_F(DbScaricoOrdine, ARowRefusedHalfwayLeavesNothingOfTheUnloading)
{
    admin().exec(QStringLiteral("create trigger `%1`.T_PROVA_SCARICO_RIFIUTO before insert on `%1`.mmr for each row "
                                "begin if new.riga = 2 then signal sqlstate '45000' set message_text = 'seconda riga "
                                "rifiutata'; end if; end")
                     .arg(names().ditta));
    // The guard drops the trigger even when an ASSERT leaves the test early.
    const auto via = qScopeGuard([this] {
        admin().exec(QStringLiteral("drop trigger if exists `%1`.T_PROVA_SCARICO_RIFIUTO").arg(names().ditta));
    });
    causale(QStringLiteral("SCJ"), QStringLiteral("decrementa"), {cs("commesse", "si")});
    imposta(QStringLiteral("dit04"), {QStringLiteral("ubicazione_multipla")}, {QStringLiteral("si")});
    esegui_ditta(QStringLiteral("update art set tub_codice = 'U7' where codice in ('C4', 'C1')"));
    // The kind posts to jobs, the articles have a location and row 1 carries a batch, so every
    // table checked below would receive something from row 1 if the rollback were partial.
    const int numero = ordine({componente("C4", 10), componente("C1", 10)},
                              {cs("cms_codice", "J1"), cs("tipologia", "MAT")}, QStringLiteral("SCJ"));
    esegui_ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                                "documento_origine, doc_progressivo_origine, doc_riga_origine) values (100, 'C4', "
                                "'L1', 'M1', 'approntato', 10, 'ordine produzione', :o, 1)"),
                 {numero});
    esegui_ditta(QStringLiteral("update opr set quantita_approntata = 10 where progressivo = :o and riga = 1"),
                 {numero});
    // Taken after the reservation was written, so that the comparison at the end also covers the
    // reservation, which an unloading that succeeds gives back.
    const QStringList prima = componenti(numero);
    const QStringList lotti_prima = lotti();
    TGESORDP* f = su_ordine(numero);
    ASSERT_TRUE(f);
    // scarica is not used here because it would also await the stock-movement screen, and after a
    // failed transaction that screen must not open.
    quantita_finito(10);
    // The question on the failed transaction: not passed on.
    driver->answer_message(vcl::mrNo);
    f->scarico_componenti_ordine->scarico_componenti(QStringLiteral("diretto"));
    for (const char* tabella : {"mmt", "mmr", "cmm", "ubm"})
        EXPECT_EQ(righe(QStringLiteral("select count(*) from ") + QLatin1String(tabella)), QStringList{"0"}) << tabella;
    EXPECT_EQ(lotti(), lotti_prima);
    EXPECT_EQ(componenti(numero), prima);
    EXPECT_TRUE(gesmov.isEmpty()) << "no movement to show";
}

// Sets a direct unloading of 3 beside a fulfilment of 2 and takes back the direct one. Both raise
// the same unloaded quantity on the component rows, so the reversal has to subtract its own share
// instead of clearing the field.
TEST_F(DbScaricoOrdine, TheReversalTakesBackOnlyTheDirectUnloadingsWithTheirPostings)
{
    causale(QStringLiteral("SCJ"), QStringLiteral("decrementa"), {cs("commesse", "si")});
    imposta(QStringLiteral("dit04"), {QStringLiteral("ubicazione_multipla")}, {QStringLiteral("si")});
    esegui_ditta(QStringLiteral("update art set tub_codice = 'U7' where codice in ('C4', 'C1')"));
    const int numero = ordine({componente("C4", 10), componente("C1", 10)},
                              {cs("cms_codice", "J1"), cs("tipologia", "MAT")}, QStringLiteral("SCJ"));
    // A fulfilment: its component unloading 800, named by its finished load 801.
    movimento(800, numero, "SCJ", {{"C4", 1, 2}, {"C1", 2, 2}});
    movimento(801, numero, "CAR", {{"FIN", 0, 2}}, 800);
    // The fulfilment gets a job and a location posting of its own, so that a reversal which
    // deleted by order rather than by movement would be noticed.
    for (const char* tabella : {"cmm", "ubm"})
        esegui_ditta(QStringLiteral("insert into ") + QLatin1String(tabella) +
                     QStringLiteral(" (documento_origine, doc_progressivo_origine, doc_riga_origine) values "
                                    "('movimenti magazzino', 800, 1)"));
    // The fulfilment takes batch L2, while the direct unloading will take the older L1. Their
    // batch movements can then be told apart, and L1 must end at its full 20.
    esegui_ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                                "documento_origine, doc_progressivo_origine, doc_riga_origine) values (100, 'C4', "
                                "'L2', 'M1', 'decrementa', 2, 'movimenti magazzino', 800, 1)"));
    esegui_ditta(QStringLiteral("update opr set quantita_evasa = 2 where progressivo = :o"), {numero});
    TGESORDP* f = su_ordine(numero);
    ASSERT_TRUE(f);
    scarica(f, 3);
    // The second row's unloaded quantity was lowered meanwhile below the direct one.
    esegui_ditta(QStringLiteral("update opr set quantita_evasa = 1 where progressivo = :o and riga = 2"), {numero});
    // A picture of all postings that a reversal could touch, each line naming its table and its
    // movement. Comparing the whole picture catches a deletion too many as well as one too few.
    const auto quadro = [this] {
        return righe(QStringLiteral("select concat_ws('|', 'mmt', progressivo) from mmt union all select "
                                    "concat_ws('|', 'ltm', doc_progressivo_origine, lotto, quantita * 1e0) from ltm "
                                    "where documento_origine = 'movimenti magazzino' union all select concat_ws('|', "
                                    "'cmm', doc_progressivo_origine, doc_riga_origine) from cmm union all select "
                                    "concat_ws('|', 'ubm', doc_progressivo_origine, doc_riga_origine) from ubm"));
    };
    const QStringList con_diretto = quadro();
    // The count of 11 is made up of 3 movements, 2 batch movements, 3 job postings and 3 location
    // postings: those of the fulfilment plus one header, one batch and two postings of each sort
    // from the unloading of 3.
    ASSERT_EQ(con_diretto.size(), 11) << con_diretto.join(u' ').toStdString();

    ASSERT_TRUE(f->v_storno_scarico_diretto->isEnabled());
    driver->answer_message(vcl::mrNo, QStringLiteral("conferma storno scarichi diretti"));
    f->v_storno_scarico_diretto->click();
    EXPECT_EQ(quadro(), con_diretto) << "No takes nothing back";

    driver->answer_message(vcl::mrYes, QStringLiteral("conferma storno scarichi diretti"));
    f->v_storno_scarico_diretto->click();
    EXPECT_EQ(quadro(), (QStringList{"mmt|800", "mmt|801", "ltm|800|L2|2", "cmm|800|1", "ubm|800|1"}));
    // Row 1 stood at 2 + 3 = 5 and returns to 2. Row 2 had been lowered to 1, and taking 3 from it
    // stops at 0 instead of going negative.
    EXPECT_EQ(componenti(numero), (QStringList{"1|2|0", "2|0|0"}));
    EXPECT_EQ(valore_ditta(QStringLiteral("select esistenza * 1e0 from ltp where lot_codice = 'L1'")),
              QStringLiteral("20"))
        << "the direct unloading's batch is back in stock";

    // The confirmation is asked again although no direct unloading remains, and a second Yes must
    // not subtract the 3 once more: row 1 stays at 2.
    driver->answer_message(vcl::mrYes, QStringLiteral("conferma storno scarichi diretti"));
    f->v_storno_scarico_diretto->click();
    EXPECT_EQ(componenti(numero), (QStringList{"1|2|0", "2|0|0"})) << "nothing left to take back";
}

// The first phase's unloading names no order in `opt_progressivo` (0): it is
// the phase reversal's, and stays with the rows it unloaded.
TEST_F(DbScaricoOrdine, TheReversalLeavesTheFirstPhasesUnloadingAndWhatItUnloaded)
{
    // Movement 800 has already unloaded both rows in full. The further 2 pieces add 2/10 of each
    // row, so the totals become 10 + 2 = 12 and 20 + 4 = 24.
    const int numero = ordine({componente("C1", 10), componente("C5", 20)});
    movimento(800, numero, "SCA", {{"C1", 1, 10}, {"C5", 2, 20}});
    esegui_ditta(QStringLiteral("update opr set quantita_evasa = quantita where progressivo = :o"), {numero});
    TGESORDP* f = su_ordine(numero);
    ASSERT_TRUE(f);
    // First-phase mode accepts a quantity on rows already fully unloaded without a message. What
    // the screen writes in this mode is taken back by the same command; movement 800 is what
    // stays.
    scarica(f, 2, QStringLiteral("prima_fase"));
    ASSERT_EQ(componenti(numero), (QStringList{"1|12|0", "2|24|0"}));
    driver->answer_message(vcl::mrYes, QStringLiteral("conferma storno scarichi diretti"));
    f->v_storno_scarico_diretto->click();
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', progressivo, riga, quantita * 1e0) from mmr order by "
                                   "progressivo, riga")),
              (QStringList{"800|1|10", "800|2|20"}));
    EXPECT_EQ(componenti(numero), (QStringList{"1|10|0", "2|20|0"}));
}

// Runs reservation, unloading and reversal in sequence and compares stock, batches, locations and
// jobs with the state before the first of them. An error in one step that another step does not
// compensate shows up in the final comparison.
TEST_F(DbScaricoOrdine, AReservedOrderUnloadedAndTakenBackLeavesStockBatchesAndJobsAsBefore)
{
    causale(QStringLiteral("SCJ"), QStringLiteral("decrementa"), {cs("commesse", "si")});
    imposta(QStringLiteral("dit04"), {QStringLiteral("ubicazione_multipla")}, {QStringLiteral("si")});
    esegui_ditta(QStringLiteral("update art set tub_codice = 'U7' where codice in ('C4', 'C1')"));
    // The stock of C4 is 40, equal to its two batches of 20, and the location rows below repeat
    // the same figures, so the three levels start in agreement.
    esegui_ditta(QStringLiteral("insert into mag (art_codice, tma_codice, esistenza) values ('C1', 'M1', 50), ('C4', "
                                "'M1', 40)"));
    esegui_ditta(QStringLiteral("insert into ubi (art_codice, tub_codice, esistenza) values ('C1', 'U7', 50), ('C4', "
                                "'U7', 40)"));
    const int numero = ordine({componente("C4", 10), componente("C1", 5)},
                              {cs("cms_codice", "J1"), cs("tipologia", "MAT")}, QStringLiteral("SCJ"));
    const auto quadro = [this] {
        return righe(QStringLiteral(
            "select concat_ws('|', 'mag', art_codice, esistenza * 1e0, approntato * 1e0) from mag union all select "
            "concat_ws('|', 'ltp', art_codice, lot_codice, esistenza * 1e0, approntato * 1e0) from ltp union all "
            "select concat_ws('|', 'ubi', art_codice, esistenza * 1e0) from ubi union all select concat_ws('|', "
            "'cmm', count(*)) from cmm"));
    };
    // Taken before the reservation, so the last comparison expects the reversal to lead back to an
    // unreserved order, not to the reserved state just before the unloading.
    const QStringList prima = quadro();
    TGESORDP* f = su_ordine(numero);
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk, QStringLiteral("approntamento eseguito"));
    f->v_lotti_globali->click();
    ASSERT_EQ(componenti(numero), (QStringList{"1|0|10", "2|0|5"}));
    ASSERT_NE(quadro(), prima) << "L1 reserved";
    scarica(f, 10);
    EXPECT_EQ(componenti(numero), (QStringList{"1|10|0", "2|5|0"}));
    // All 10 pieces are unloaded, so each row goes out in full: 50 - 5 = 45 for C1 and 40 - 10 =
    // 30 for C4.
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', art_codice, esistenza * 1e0) from mag order by art_codice")),
              (QStringList{"C1|45", "C4|30"}));
    driver->answer_message(vcl::mrYes, QStringLiteral("conferma storno scarichi diretti"));
    f->v_storno_scarico_diretto->click();
    EXPECT_EQ(quadro(), prima);
    // The reservation is not restored by the reversal: the rows return to 0 reserved, not to the
    // 10 and 5 they had before unloading.
    EXPECT_EQ(componenti(numero), (QStringList{"1|0|0", "2|0|0"}));
}

// A plain article is reserved for what is still to unload, a batch article for what its batches
// can give. C6 needs 10 but L3 and L4 hold 4 + 3 = 7, so 7 is what the row ends up with.
TEST_F(DbScaricoOrdine, TheReservationHoldsTheRowsStockOrTheBatchesAllocated)
{
    lottato(QStringLiteral("C6"), {{"L3", 4}, {"L4", 3}});
    const int numero = ordine(
        {componente("C1", 10, {cs("quantita_evasa", 3)}), componente("C6", 10), componente("C5", 2)});
    TGESORDP* f = su_ordine(numero);
    ASSERT_TRUE(f);
    // The single-row command works on the current row of the grid, so the focus is moved there
    // first and the row is changed with Next further down.
    fuoco(f->v_griglia_righe);
    ASSERT_TRUE(f->v_lotti->isEnabled());
    f->v_lotti->click();
    // Row 1 has 10 - 3 = 7 left to unload and all of it is reserved. The other rows must stay at
    // 0, which tells this command from the global one.
    EXPECT_EQ(componenti(numero), (QStringList{"1|3|7", "2|0|0", "3|0|0"}));
    EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("quantita_approntata"))->AsFloat(), 7);

    f->tabella_righe->Next();
    bool griglia = false;
    driver->handle_form(QStringLiteral("CARLTMINH"), [&griglia](QWidget*) {
        griglia = true;
        return int(vcl::mrOk);
    });
    f->v_lotti->click();
    EXPECT_TRUE(griglia) << "the batches fall short: the grid shows them";
    EXPECT_EQ(lotti("C6"), (QStringList{"L3|4|approntato|ordine produzione|2", "L4|3|approntato|ordine produzione|2"}));
    // A reservation carries the order's own date as registration date as well as document date,
    // whereas an unloading is registered on 14 June.
    EXPECT_EQ(righe(QStringLiteral("select distinct concat_ws('|', descrizione, data_registrazione, data_documento, "
                                   "numero_documento * 1e0, tma_codice) from ltm where art_codice = 'C6' and "
                                   "progressivo < 9000")),
              QStringList{"APPRONTATO|2024-06-02|2024-06-02|7|M1"});
    EXPECT_EQ(componenti(numero), (QStringList{"1|3|7", "2|0|7", "3|0|0"}));
}

// Each row is reserved for what it has left, 10 - 3 = 7 and 2, with a single message for the whole
// run.
TEST_F(DbScaricoOrdine, TheGlobalReservationRunsEveryRowAndTellsHowToUndoIt)
{
    const int numero = ordine({componente("C1", 10, {cs("quantita_evasa", 3)}), componente("C5", 2)});
    TGESORDP* f = su_ordine(numero);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->v_lotti_globali->isEnabled());
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("approntamento eseguito\r\n\r\nl'eventuale storno dell'approntamento\r\nva "
                                          "eseguito con il programma ASSAPPOP\r\nsettando a 0 (zero) la quantità "
                                          "approntata"));
    f->v_lotti_globali->click();
    EXPECT_EQ(componenti(numero), (QStringList{"1|3|7", "2|0|2"}));
    // The run goes through the rows of the screen's own table, so the cursor has to be brought
    // back for the user.
    EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger(), 1) << "back on the first row";
}

// A single load is passed on without asking. With several, the choice window decides: a load's
// number goes into slot 1, -1 launches with the slot empty, and 0 gives up the launch.
TEST_F(DbScaricoOrdine, TheFulfilmentsReversalGoesToStoordpWithTheLoadChosen)
{
    struct caso {
        int carichi;
        // What the choice window answers: a load's index (from 1), -1, 0; or
        // not shown at all (-2).
        int scelta;
        bool lanciato;
        int slot_1;
    };
    const caso casi[] = {{1, -2, true, 0}, {3, 2, true, 2}, {3, -1, true, 0}, {3, 0, false, 0}};
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    int n = 0;
    for (const caso& k : casi) {
        // The counter is raised here, so below it runs from 1 to 4. Loads are then numbered 610,
        // 620 to 622, and so on, and the component unloadings 691 to 694, with no clash between
        // cases.
        SCOPED_TRACE(n++);
        const int numero = ordine({componente("C1", 10)}, {cs("situazione", "evaso parziale")});
        QList<int> numeri;
        for (int i = 0; i < k.carichi; ++i) {
            numeri << 600 + 10 * n + i;
            movimento(numeri.last(), numero, "CAR", {{"FIN", 0, 1}}, 0, QDate(2024, 6, 3 + i));
        }
        // A component unloading is no candidate.
        movimento(690 + n, numero, "SCA", {{"C1", 1, 1}});
        // The order is read after its movements are written, so that the screen sees it as it
        // stands when the command is pressed.
        leggi(f, numero);
        ASSERT_TRUE(f->v_storno_evasione->isEnabled());
        QStringList elenco;
        if (k.scelta != -2)
            driver->handle_form(QStringLiteral("STOORDP01"), [&, k](QWidget* w) {
                auto* d = static_cast<TSTOORDP01*>(w);
                EXPECT_EQ(d->opt_situazione, QStringLiteral("evaso parziale"));
                // The list shown by the window is collected and counted: it must hold the loads
                // and not the component unloading, so 3 and not 4.
                for (d->ds->DataSet()->First(); !d->ds->DataSet()->Eof(); d->ds->DataSet()->Next())
                    elenco << d->ds->DataSet()->FieldByName(QStringLiteral("progressivo"))->AsString();
                d->mmt_progressivo = k.scelta > 0 ? numeri[k.scelta - 1] : k.scelta;
                return int(vcl::mrOk);
            });
        // A leftover value is put into the slot beforehand. Finding it null at the launch then
        // proves that it was cleared, not merely never set.
        m->passaggio.parametri_tra_programmi[1] = QStringLiteral("prima");
        stoordp.clear();
        if (k.lanciato)
            atteso("STOORDPSCARICO", stoordp);
        f->v_storno_evasione->click();
        if (k.scelta != -2) {
            EXPECT_EQ(elenco.size(), k.carichi);
        }
        ASSERT_EQ(stoordp.size(), k.lanciato ? 1 : 0);
        if (!k.lanciato)
            continue;
        EXPECT_EQ(stoordp[0].codice.toInt(), numero);
        if (k.slot_1 == 0) {
            EXPECT_TRUE(stoordp[0].slot_1.isNull());
        } else {
            EXPECT_EQ(stoordp[0].slot_1.toInt(), numeri[k.slot_1 - 1]);
        }
        // After the launch the screen is back on the code panel.
        EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice"));
    }
}

// The command needs an order at least partly fulfilled and without a supplier. The second half
// follows its state when the header is edited, cancelled and left for the rows.
TEST_F(DbScaricoOrdine, TheFulfilmentsReversalIsOfferedOnAFulfilledOrderWithoutSupplier)
{
    struct caso {
        const char* situazione;
        const char* fornitore;
        bool attivo;
    };
    const caso casi[] = {
        {"inserito", "", false}, {"evaso parziale", "", true}, {"evaso", "", true}, {"evaso", "F1", false}};
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    // The panel's background repeats the command's state, lime when it is available and the button
    // face colour when not, so both are checked together each time.
    const auto colore = [f] { return f->tab_pannello_bottoni_nuovi_storni->palette().color(QPalette::Window); };
    int n = 0;
    for (const caso& k : casi) {
        SCOPED_TRACE(n++);
        const int numero = ordine({componente("C1", 10)},
                                  {cs("situazione", k.situazione), cs("frn_codice", k.fornitore)});
        leggi(f, numero);
        EXPECT_EQ(f->v_storno_evasione->isEnabled(), k.attivo);
        EXPECT_EQ(colore(), k.attivo ? colori_griglia::lime() : vcl::clBtnFace());
    }
    const int numero = ordine({componente("C1", 10)}, {cs("situazione", "evaso")});
    // The focus is returned to the order number before reading, so that the header is the active
    // part; the command is tied to it, as the last checks show.
    fuoco(f->v_progressivo);
    leggi(f, numero);
    ASSERT_TRUE(f->v_storno_evasione->isEnabled());
    // A moved order's header is refused to the user, so the command stays.
    driver->answer_message(vcl::mrOk, QStringLiteral("ordine non modificabile perché è già stato movimentato"));
    // The refusal may end in an abort, which is caught here so that the test goes on. What counts
    // is the state checked next: the table is still browsing.
    try {
        f->tabella->Edit();
    } catch (const vcl::EAbort&) {
    }
    EXPECT_EQ(f->tabella->State(), dsBrowse);
    EXPECT_TRUE(f->v_storno_evasione->isEnabled());
    // Only the explosion edits it; being edited closes the command, and
    // from the rows its state stays.
    f->esplosione = true;
    // With the explosion flag raised, the edit that was refused to the user goes through. The flag
    // is lowered again at once, since the edit state is all that is needed.
    f->tabella->Edit();
    f->esplosione = false;
    EXPECT_FALSE(f->v_storno_evasione->isEnabled());
    EXPECT_EQ(colore(), vcl::clBtnFace());
    f->tabella->Cancel();
    fuoco(f->v_griglia_righe);
    EXPECT_FALSE(f->v_storno_evasione->isEnabled()) << "the header was left";
    // Even an explicit request to enable the command has no effect while the rows are active, and
    // the panel's colour must stay neutral as well.
    f->abilita_storno_evasione(true);
    EXPECT_FALSE(f->v_storno_evasione->isEnabled());
    EXPECT_EQ(colore(), vcl::clBtnFace());
}

} // namespace

#include "QVGESORDP_scarico_test.moc"
