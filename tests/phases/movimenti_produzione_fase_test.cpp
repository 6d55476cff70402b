// The unloading of a production order's components at its first in-house
// phase and its reversal, against the company database with its stock, lot
// and location rules: the movement written, the prepared batches moved, the
// job and location postings, what the reversal gives back, and a caller's
// rollback.
#include "movimenti_produzione_fase.h"

#include <QScopeGuard>
#include <gtest/gtest.h>
#include <memory>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "ErrorOf.h"
#include "ModalResult.h"
#include "OrdiniProduzione.h"
#include "RegoleLotti.h"
#include "SchermataDiProva.h"
#include "TForm.h"
#include "TestDatabase.h"

namespace {

using vx_test::Campi;

// The batch dialog of a partial unloading as its class publishes its fields.
class TCARLTMEVAPPPROVA : public vcl::TForm {
    Q_OBJECT
    Q_PROPERTY(QVariantList codice MEMBER codice)
    Q_PROPERTY(QString art_codice MEMBER art_codice)
    Q_PROPERTY(QString documento_origine_nuovo MEMBER documento_origine_nuovo)
    Q_PROPERTY(int doc_progressivo_origine_nuovo MEMBER doc_progressivo_origine_nuovo)
    Q_PROPERTY(int doc_riga_origine_nuovo MEMBER doc_riga_origine_nuovo)
    Q_PROPERTY(double quantita MEMBER quantita)
    Q_PROPERTY(QString saldo_acconto MEMBER saldo_acconto)
public:
    explicit TCARLTMEVAPPPROVA(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        // The partial-report test gives the driver this name to find the dialog, whereas the class
        // itself is registered there as TCARLTMEVAPP.
        setObjectName(QStringLiteral("CARLTMEVAPP"));
    }
    QVariantList codice;
    QString art_codice, documento_origine_nuovo, saldo_acconto;
    // Zero at the start, so a movement or row number that was not handed over shows up as 0 in the
    // test's checks.
    int doc_progressivo_origine_nuovo = 0, doc_riga_origine_nuovo = 0;
    double quantita = 0;
};

// Shortens the column and value pairs that make up a Campi, so the rows below read like small
// records.
QPair<QString, QVariant> c(const char* colonna, const QVariant& valore) { return {QLatin1String(colonna), valore}; }

// Company T1 on 14 June 2024, amounts in two decimals; deposit M1, the
// unloading type SCA (no jobs, batches), the finished article FIN and its
// components: C1 plain, C2 a service, C4 batch-managed (first in, first
// out) with batches L1 (20, the older) and L2 (20) in M1, C5 plain.
class DbScaricoFase : public vx_test::DbSchermata {
protected:
    // Both work on the fixture's admin connection and company, so they are created after the base
    // SetUp and released before its TearDown.
    std::unique_ptr<vx_test::RegoleMagazzino> regole;
    std::unique_ptr<vx_test::OrdiniProduzione> ordini;

    void SetUp() override
    {
        DbSchermata::SetUp();
        regole = std::make_unique<vx_test::RegoleMagazzino>(admin(), names().ditta);
        ordini = std::make_unique<vx_test::OrdiniProduzione>(admin(), names().ditta);
        // One row for the company in each settings table, holding just its code; tests that need a
        // setting write it later with imposta.
        for (const char* tabella : {"dit02", "dit03", "dit04", "dit05"})
            esegui_arc(QStringLiteral("insert into ") + QLatin1String(tabella) +
                       QStringLiteral(" (codice) values ('T1')"));
        // Comes after the direct inserts, so that the settings rows are already there when it
        // runs.
        riapri();
        m->formati.decimali_importo = 2;
        // Fixes the registration date the tests expect, 2024-06-14, which is kept apart from the
        // order's own date of 2 June so that a mix-up of the two would show.
        m->data_ora_corrente = [] { return QDateTime(QDate(2024, 6, 14), QTime(10, 30)); };
        ordini->deposito(QStringLiteral("M1"));
        // These are the only two unloading types known to every test here: one takes stock out,
        // the other puts it in. A further code must be written with causale first, unless the test
        // wants an unknown one.
        causale(QStringLiteral("SCA"), QStringLiteral("decrementa"));
        causale(QStringLiteral("CAR"), QStringLiteral("incrementa"));
        ordini->articolo(QStringLiteral("FIN"), {c("tipo_articolo", "fiscale")});
        for (const char* codice : {"C1", "C3", "C5"})
            ordini->articolo(QLatin1String(codice), {c("tipo_articolo", "fiscale")});
        ordini->articolo(QStringLiteral("C2"), {c("tipo_articolo", "servizio")});
        ordini->articolo_lotti(QStringLiteral("C4"),
                               {c("tipo_articolo", "fiscale"), c("scarico_lotti_automatico", "fifo")});
        // Numbers from 9000 up are kept for these opening loads: lotti_componente leaves them out
        // and the clean-up between batch cases spares them, so a test's own batch rows must stay
        // below 9000.
        esegui_ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                                    "documento_origine) values (9001, 'C4', 'L1', 'M1', 'incrementa', 20, 'carico'), "
                                    "(9002, 'C4', 'L2', 'M1', 'incrementa', 20, 'carico')"));
        // Creation dates a month apart settle the first-in order. An unloading of 25 therefore
        // takes the 20 of L1 and then 5 of L2.
        esegui_ditta(QStringLiteral("update lot set data_ora_creazione = case lotto when 'L1' then '2024-01-01' else "
                                    "'2024-02-01' end"));
    }
    void TearDown() override
    {
        ordini.reset();
        regole.reset();
        DbSchermata::TearDown();
    }

    // Writes an unloading type with batches on. The extra columns in campi come after the fixed
    // ones and carry what a test adds, such as the job settings.
    void causale(const QString& codice, const QString& esistenza, const Campi& campi = {})
    {
        ordini->riga(QStringLiteral("tmo"),
                     Campi{c("codice", codice), c("descrizione", QStringLiteral("causale ") + codice),
                           c("esistenza", esistenza), c("lotti", "si")} +
                         campi);
    }
    // An order of 10 FIN dated 2 June 2024, number 7 of series "P", on the
    // unloading type `tmo`; each component row on M1 at cost 1.234567.
    int ordine(const QList<Campi>& righe, const Campi& testata = {}, const QString& tmo = QStringLiteral("SCA"))
    {
        QList<Campi> componenti;
        // Each component starts with the deposit and the cost, and the test's own columns follow.
        // The six decimals of the cost make rounding visible: 10 pieces come to 12.34567, which is
        // 12.35 as an amount.
        for (const Campi& r : righe)
            componenti << Campi{c("tma_codice", "M1"), c("costo_unitario", 1.234567)} + r;
        return ordini->ordine(QStringLiteral("FIN"), 10,
                              Campi{c("tmo_codice_materie_prime", tmo), c("tma_codice_materie_prime", "M1"),
                                    c("data_documento", QDate(2024, 6, 2)), c("numero_documento", 7),
                                    c("serie_documento", "P")} +
                                  testata,
                              componenti);
    }
    static Campi componente(const char* art, double quantita, double evasa = 0)
    {
        // evasa is the part already fulfilled. With 10 and 4 there are 6 left to unload; left at
        // 0, the whole quantity is.
        return {c("art_codice", art), c("quantita", quantita), c("quantita_evasa", evasa)};
    }
    // A batch prepared for the component row: its reservation, with the
    // row's prepared quantity grown by it.
    void approntato(int progressivo, int riga, int numero, const char* lotto, double quantita)
    {
        // The article, order and row are read from the component row itself, so a row that does
        // not exist gives no reservation. numero becomes the batch movement's own number and must
        // be below 9000 and not yet used.
        esegui_ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, "
                                    "quantita, documento_origine, doc_progressivo_origine, doc_riga_origine, "
                                    "descrizione, data_registrazione, data_documento) select :n, art_codice, :l, "
                                    "'M1', 'approntato', :q, 'ordine produzione', progressivo, riga, 'APPRONTATO', "
                                    "'2024-06-02', '2024-06-02' from opr where progressivo = :p and riga = :r"),
                     {numero, QLatin1String(lotto), quantita, progressivo, riga});
        // Adds to the prepared quantity instead of setting it, so reservations pile up: 6 and then
        // 6 leave 12. Both statements are needed for the row's total to agree with its
        // reservations.
        esegui_ditta(QStringLiteral("update opr set quantita_approntata = quantita_approntata + :q where progressivo "
                                    "= :p and riga = :r"),
                     {quantita, progressivo, riga});
    }
    // Runs one unloading (carica true) or one reversal (false). Each call makes a new object, so a
    // second call knows of the first only through the database. The finished quantity is fixed at
    // 10, so a lower prodotta is a partial report unless scraps make up the difference.
    void esegui(int progressivo, bool carica, double prodotta = 10,
                const std::function<void(tmovimenti_produzione_fase&)>& prepara = {})
    {
        tmovimenti_produzione_fase f(m->arcdit);
        f.progressivo = progressivo;
        f.v_prodotta = prodotta;
        f.quantita_finito = 10;
        // Runs after the defaults, so a test can replace them or add a field such as v_scarti.
        if (prepara)
            prepara(f);
        f.movimenti_produzione_fase(carica);
    }
    QStringList lotti_componente(const char* art = "C4")
    {
        // Multiplying by 1e0 makes a decimal a floating value, so 10 is printed without trailing
        // zeros. The comparison with 0 prints 1 or 0 in place of a number the test cannot know
        // beforehand. concat_ws skips nulls, so a null column would shorten the string and fail
        // the comparison. The order by id gives the rows as they were inserted.
        return righe(QStringLiteral("select concat_ws('|', lotto, quantita * 1e0, esistenza, documento_origine, "
                                    "doc_riga_origine, doc_progressivo_origine_approntato <> 0, "
                                    "doc_riga_origine_approntato) from ltm where art_codice = :a and progressivo < "
                                    "9000 order by id"),
                     {QLatin1String(art)});
    }
};

TEST_F(DbScaricoFase, TheUnloadingWritesOneHeaderAndARowPerComponentStillToUnload)
{
    // The customer is known only here: the order points to sales order 40, and the header is
    // expected to end up with type C and code CLI1 through it.
    esegui_ditta(QStringLiteral("insert into ovt (progressivo, cli_codice) values (40, 'CLI1')"));
    // Five rows for five situations: plain, service, nothing to unload, partly fulfilled, and the
    // same article a second time with a fraction. The repeated C1 shows that rows are not merged
    // by article.
    const int con_cliente = ordine({componente("C1", 10), componente("C2", 10), componente("C3", 0),
                                    componente("C5", 10, 4), componente("C1", 2.5)},
                                   {c("ovr_progressivo", 40), c("cms_codice", "J1"), c("tipologia", "MAT")});
    esegui(con_cliente, true);
    // The registration date is the clock's, while document date, number and series are those of
    // the order.
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', tmo_codice, tma_codice, data_registrazione, tipo_documento, "
                                   "data_documento, numero_documento, serie_documento, tva_codice, cambio * 1e0, "
                                   "ese_codice, documento_origine, doc_progressivo_origine, cfg_tipo, cfg_codice, "
                                   "cms_codice, tipologia) from mmt")),
              QStringList{QStringLiteral("SCA|M1|2024-06-14|produzione|2024-06-02|7|P|EUR|1|2024|ordini produzione|") +
                          QString::number(con_cliente) + QStringLiteral("|C|CLI1|J1|MAT")});
    // The service and the row of 0 skipped without a gap; 6 of the row with
    // 4 unloaded; the price the typed cost, the amount rounded.
    EXPECT_EQ(
        righe(QStringLiteral("select concat_ws('|', riga, art_codice, tma_codice, quantita * 1e0, prezzo * 1e0, "
                             "importo * 1e0, importo_euro * 1e0, tipo_movimento, doc_riga_origine, "
                             "quantita_entrate * 1e0, quantita_uscite * 1e0) from mmr order by riga")),
        (QStringList{"1|C1|M1|10|1.234567|12.35|12.35|normale|1|0|10", "2|C5|M1|6|1.234567|7.41|7.41|normale|4|0|6",
                     "3|C1|M1|2.5|1.234567|3.09|3.09|normale|5|0|2.5"}));
    // The service in row 2 counts as fulfilled although no movement row was written for it. Row 4
    // goes from 4 to 10 by the 6 just unloaded, and the row of 0 stays at 0.
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', riga, quantita_evasa * 1e0, quantita_approntata * 1e0) from "
                                   "opr order by riga")),
              (QStringList{"1|10|0", "2|10|0", "3|0|0", "4|10|0", "5|2.5|0"}));
    // The stock follows the rows.
    EXPECT_EQ(valore_ditta(QStringLiteral("select esistenza * 1e0 from mag where art_codice = 'C5'")), "-6");

    // Unloaded once more, nothing is left to unload.
    esegui(con_cliente, true);
    EXPECT_EQ(righe(QStringLiteral("select count(*) from mmr")), QStringList{"3"});
}

TEST_F(DbScaricoFase, TheTypeDecidesTheDirectionAndOnlyASalesOrderNamesTheCustomer)
{
    struct caso {
        const char* tmo;
        const char* atteso;
    };
    // The expected text is entries, then exits. SCA decreases stock and gives 0|10, CAR increases
    // it and gives 10|0, and XXX, which has no row in tmo, still writes the movement row but moves
    // neither side.
    for (const caso& k : {caso{"SCA", "0|10"}, caso{"CAR", "10|0"}, caso{"XXX", "0|0"}}) {
        SCOPED_TRACE(k.tmo);
        // Sales order 99 is not written anywhere in this test, so the header must stay without a
        // customer even though the order carries a number.
        const int numero = ordine({componente("C1", 10)}, {c("ovr_progressivo", 99)}, QLatin1String(k.tmo));
        esegui(numero, true);
        // Selected by order number, because the movements of the earlier cases are still in the
        // tables.
        EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', quantita_entrate * 1e0, quantita_uscite * 1e0) from mmr "
                                       "join mmt on mmt.progressivo = mmr.progressivo where doc_progressivo_origine = "
                                       ":p"),
                        {numero}),
                  QStringList{QLatin1String(k.atteso)});
        EXPECT_EQ(
            righe(QStringLiteral("select concat(cfg_tipo, cfg_codice) from mmt where doc_progressivo_origine = :p"),
                  {numero}),
            QStringList{QString()});
    }
}

// Runs reservations against a component row of 10. They are used up in the order they were made
// until the row's quantity is reached, and what lies beyond is cut or dropped. The row's prepared
// quantity ends at 0 in each case, including the one where 3 were left over.
TEST_F(DbScaricoFase, PreparedBatchesAreMovedToTheRowUpToItsQuantity)
{
    struct caso {
        const char* nome;
        double prodotta;
        QList<double> approntati;
        // The batches of C4 afterwards: batch, quantity, kind, origin,
        // origin row, kept component row, its row.
        QStringList lotti;
        // The lot grid of the row's batch posting opens.
        bool griglia;
    };
    // The limit is a running remainder: with 6, 6 and 3 on 10, the first takes 6 and leaves 4, the
    // second is cut to 4 and leaves 0, and the third has nothing to cover. With 4 and 4 a
    // remainder of 2 is left, which goes to the row's own batch posting.
    const caso casi[] = {
        {"saldo: one batch above the row is cut to it",
         10,
         {12},
         {"L1|10|decrementa|movimenti magazzino|1|1|1"},
         false},
        {"saldo: 6 and 6 on 10 become 6 and 4",
         10,
         {6, 6},
         {"L1|6|decrementa|movimenti magazzino|1|1|1", "L1|4|decrementa|movimenti magazzino|1|1|1"},
         false},
        {"saldo: a third batch is no longer reserved",
         10,
         {6, 6, 3},
         {"L1|6|decrementa|movimenti magazzino|1|1|1", "L1|4|decrementa|movimenti magazzino|1|1|1"},
         false},
        {"saldo: 4 and 4 on 10 both move, the row's posting follows",
         10,
         {4, 4},
         {"L1|4|decrementa|movimenti magazzino|1|1|1", "L1|4|decrementa|movimenti magazzino|1|1|1"},
         true},
        {"saldo also for 10 of 10 with scraps", 8, {10}, {"L1|10|decrementa|movimenti magazzino|1|1|1"}, false},
    };
    for (const caso& k : casi) {
        SCOPED_TRACE(k.nome);
        // Clears the batch movements of the case before but keeps the opening loads, so the
        // numbers can start again at 101.
        esegui_ditta(QStringLiteral("delete from ltm where progressivo < 9000"));
        const int numero = ordine({componente("C4", 10)});
        int n = 100;
        for (double q : k.approntati)
            approntato(numero, 1, ++n, "L1", q);
        int griglie = 0;
        // Registered only where the grid is expected. Cancelling it leaves the remaining 2 without
        // a batch, which is why that case lists just the two rows of 4.
        if (k.griglia)
            driver->handle_form(QStringLiteral("TCARLTMINH"), [&griglie](QWidget*) {
                ++griglie;
                return int(vcl::mrCancel);
            });
        // Scraps fill the gap to 10. In the last case 8 produced and 2 scrapped make 10, so the
        // report counts as final; in the others the scraps are 0.
        esegui(numero, true, k.prodotta, [&](tmovimenti_produzione_fase& f) { f.v_scarti = 10 - k.prodotta; });
        EXPECT_EQ(lotti_componente(), k.lotti);
        EXPECT_EQ(griglie, k.griglia ? 1 : 0);
        EXPECT_EQ(
            valore_ditta(QStringLiteral("select quantita_approntata * 1e0 from opr where progressivo = :p"), {numero}),
            "0");
        // L1 starts at 20. Moving 10 leaves 10, and moving only 4 and 4 leaves 12; the reserved
        // part must be back at 0 either way.
        EXPECT_EQ(valore_ditta(QStringLiteral("select concat_ws('|', esistenza * 1e0, approntato * 1e0) from ltp "
                                              "where art_codice = 'C4' and lot_codice = 'L1'")),
                  k.griglia ? "12|0" : "10|0");
        // Rows go before their headers, and both go so that the next case starts without
        // movements.
        esegui_ditta(QStringLiteral("delete from mmr"));
        esegui_ditta(QStringLiteral("delete from mmt"));
    }
}

TEST_F(DbScaricoFase, WithoutPreparedBatchesTheRowsPostingAllocatesThem)
{
    // 25 is more than L1 holds, so the allocation has to go on to the second batch. The closing
    // 0|0 of the expected rows shows that they come from no reservation.
    const int numero = ordine({componente("C4", 25)});
    esegui(numero, true);
    EXPECT_EQ(lotti_componente(),
              (QStringList{"L1|20|decrementa|movimenti magazzino|1|0|0", "L2|5|decrementa|movimenti magazzino|1|0|0"}));
}

// A report of 4 out of 10 is partial, so prepared batches are not moved automatically: the dialog
// decides for each component row. The handler plays the user and records what the dialog was
// given.
TEST_F(DbScaricoFase, APartialReportOpensTheBatchDialogForEachRowWithPreparedBatches)
{
    // Registered under the dialog's own class name, so that the unloading opens this form when it
    // asks for that class.
    registra_classe<TCARLTMEVAPPPROVA>(QStringLiteral("TCARLTMEVAPP"));
    // Rows 1 and 3 get reservations and row 2 gets none, so two dialogs are expected, with the row
    // numbers 1 and 3.
    const int numero = ordine({componente("C4", 10), componente("C1", 5), componente("C4", 6)});
    approntato(numero, 1, 101, "L1", 10);
    approntato(numero, 3, 102, "L2", 6);
    // Copies of the dialog's fields, taken while it is open, because the checks come only after
    // the unloading has returned.
    struct visto {
        QVariantList codice;
        QString art_codice, documento_origine_nuovo, saldo_acconto;
        int progressivo = 0, riga = 0;
        double quantita = 0;
    };
    QList<visto> aperti;
    // One handler for each of the two dialogs expected.
    for (int i = 0; i < 2; ++i)
        driver->handle_form(QStringLiteral("CARLTMEVAPP"), [&](QWidget* w) {
            // The plain cast relies on the class registered above being the one behind this form
            // name.
            auto* f = static_cast<TCARLTMEVAPPPROVA*>(w);
            aperti << visto{f->codice,
                            f->art_codice,
                            f->documento_origine_nuovo,
                            f->saldo_acconto,
                            f->doc_progressivo_origine_nuovo,
                            f->doc_riga_origine_nuovo,
                            f->quantita};
            // The user takes 4 of the first reservation; the rest stays reserved.
            if (aperti.size() == 1) {
                // Does by hand what the dialog would do on confirmation: reservation 101 becomes
                // an unloading of 4 that belongs to the new movement row, whose number and row
                // were handed over in the form's fields.
                esegui_ditta(QStringLiteral("update ltm set quantita = 4, esistenza = 'decrementa', documento_origine "
                                            "= 'movimenti magazzino', doc_progressivo_origine = :p, "
                                            "doc_riga_origine = :r where progressivo = 101"),
                             {f->doc_progressivo_origine_nuovo, f->doc_riga_origine_nuovo});
                // The unloading reads this field back as what the row's posting has still to
                // allocate. At 0, nothing more is posted for row 1; the second dialog leaves its 6
                // untouched, and those 6 are then allocated from L1.
                f->quantita = 0;
            }
            return int(vcl::mrOk);
        });
    esegui(numero, true, 4);
    // An assertion that stops the test, since the checks below index both entries.
    ASSERT_EQ(aperti.size(), 2);
    const int movimento = valore_ditta(QStringLiteral("select progressivo from mmt")).toInt();
    // The key of the reservations offered: kind of origin, order, component row and a closing 0.
    EXPECT_EQ(aperti[0].codice, (QVariantList{"ordine produzione", numero, 1, 0}));
    EXPECT_EQ(aperti[0].art_codice, "C4");
    EXPECT_EQ(aperti[0].documento_origine_nuovo, "movimenti magazzino");
    EXPECT_EQ(aperti[0].saldo_acconto, "acconto");
    EXPECT_EQ(aperti[0].progressivo, movimento);
    EXPECT_EQ(aperti[0].riga, 1);
    // The dialog is offered the row's whole 10, not a share in proportion to the 4 produced.
    EXPECT_EQ(aperti[0].quantita, 10);
    EXPECT_EQ(aperti[1].codice, (QVariantList{"ordine produzione", numero, 3, 0}));
    // The C1 row between them takes movement row 2, so here the movement rows and the component
    // rows carry the same numbers.
    EXPECT_EQ(aperti[1].riga, 3);
    // The moved batch names its component row; what the dialog left of the
    // second row was allocated by the row's posting.
    EXPECT_EQ(lotti_componente(),
              (QStringList{"L1|4|decrementa|movimenti magazzino|1|1|1", "L2|6|approntato|ordine produzione|3|0|0",
                           "L1|6|decrementa|movimenti magazzino|3|0|0"}));
}

TEST_F(DbScaricoFase, TheJobMovementTakesTheKindSignAndAmountOfTheSettings)
{
    struct caso {
        const char* esistenza;
        const char* tipo;
        const char* solo_spese;
        const char* solo_materiale;
        const char* atteso;
    };
    // With no kind set, a decrease is booked as ricavo and an increase as costo, both positive. A
    // kind that goes against the direction keeps its name but turns both signs: a decrease booked
    // as costo gives -12.35 and -10. solo_spese empties the amount and leaves the quantity, while
    // solo_materiale changes neither here.
    const caso casi[] = {
        {"decrementa", "", "no", "no", "ricavo|12.35|10"},
        {"decrementa", "costo", "no", "no", "costo|-12.35|-10"},
        {"incrementa", "", "no", "no", "costo|12.35|10"},
        {"incrementa", "ricavo", "no", "no", "ricavo|-12.35|-10"},
        {"decrementa", "ricavo", "no", "no", "ricavo|12.35|10"},
        {"decrementa", "", "si", "no", "ricavo|0|10"},
        {"decrementa", "", "no", "si", "ricavo|12.35|10"},
    };
    int n = 0;
    for (const caso& k : casi) {
        SCOPED_TRACE(n);
        // A new type code for each case, J1 to J7, so no case reuses the settings of another. The
        // trace above is set before the increment and so shows a number one lower than the code.
        const QString tmo = QStringLiteral("J%1").arg(++n);
        causale(tmo, QLatin1String(k.esistenza), {c("commesse", "si"), c("tipo_movimento_commesse", k.tipo)});
        // Both settings are written in each case, so a "si" from one case does not carry over to
        // the next.
        imposta(QStringLiteral("dit04"),
                {QStringLiteral("solo_spese_mov_commesse"), QStringLiteral("solo_materiale_mov_commesse")},
                {QString::fromLatin1(k.solo_spese), QString::fromLatin1(k.solo_materiale)});
        const int numero = ordine({componente("C1", 10)}, {c("cms_codice", "J1"), c("tipologia", "MAT")}, tmo);
        esegui(numero, true);
        // The job movement hangs on row 1 of the stock movement; the join to the header picks out
        // the order of this case.
        EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', cmm.costo_ricavo, cmm.importo * 1e0, cmm.quantita * 1e0) "
                                       "from cmm join mmt on mmt.progressivo = cmm.doc_progressivo_origine where "
                                       "cmm.documento_origine = 'movimenti magazzino' and cmm.doc_riga_origine = 1 and "
                                       "mmt.doc_progressivo_origine = :p"),
                        {numero}),
                  QStringList{QLatin1String(k.atteso)});
    }
    // Seven job movements reduce to a single distinct line, which shows that job, type, dates,
    // number and article do not depend on the settings varied above.
    EXPECT_EQ(righe(QStringLiteral("select distinct concat_ws('|', cms_codice, tipologia, data_registrazione, "
                                   "data_documento, numero_documento, art_codice) from cmm")),
              QStringList{"J1|MAT|2024-06-14|2024-06-02|7|C1"});
}

TEST_F(DbScaricoFase, WithLocationsTheRowIsUnloadedFromTheArticlesLocation)
{
    // Locations are a company setting, switched on here; the location itself comes from the
    // article, so C1 needs one before the unloading runs.
    imposta(QStringLiteral("dit04"), {QStringLiteral("ubicazione_multipla")}, {QStringLiteral("si")});
    esegui_ditta(QStringLiteral("update art set tub_codice = 'U7' where codice = 'C1'"));
    const int numero = ordine({componente("C1", 10)});
    esegui(numero, true);
    // The location movement is tied to the stock movement row, not to the order, and takes its
    // date from the clock.
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', tub_codice, tipo_movimento, quantita * 1e0, art_codice, "
                                   "tmo_codice, documento_origine, doc_riga_origine, data_registrazione) from ubm")),
              QStringList{"U7|scarico|10|C1|SCA|movimenti magazzino|1|2024-06-14"});
}

// Records the state, unloads, reverses and compares. An older movement pair of the same order sits
// beside the new one, so the reversal has to pick out its own movement and not just whatever
// belongs to the order.
TEST_F(DbScaricoFase, TheReversalTakesTheUnloadingBackAndLeavesTheFulfilmentAlone)
{
    // With jobs on in the type and locations on in the company, the unloading also writes job and
    // location movements, which the reversal must then remove as well.
    causale(QStringLiteral("SCJ"), QStringLiteral("decrementa"), {c("commesse", "si")});
    imposta(QStringLiteral("dit04"), {QStringLiteral("ubicazione_multipla")}, {QStringLiteral("si")});
    esegui_ditta(QStringLiteral("update art set tub_codice = 'U7' where codice in ('C1', 'C4')"));
    // Row 2 has a reservation and row 3 has none, so the run covers both a moved batch, which must
    // return, and an allocated one, which must vanish.
    const int numero = ordine({componente("C1", 10), componente("C4", 10), componente("C4", 5)},
                              {c("cms_codice", "J1"), c("tipologia", "MAT")}, QStringLiteral("SCJ"));
    approntato(numero, 2, 101, "L2", 10);
    // Opening stock for the components and for the finished article, so that the comparison covers
    // real quantities for each of them.
    for (const char* art : {"C1", "C4", "FIN"})
        ordini->esistenza(QLatin1String(art), QStringLiteral("M1"), 100);
    // An earlier fulfilment of the order: its finished load names its
    // component unloading.
    esegui_ditta(QStringLiteral("insert into mmt (progressivo, documento_origine, doc_progressivo_origine, "
                                "progressivo_componenti) values (801, 'ordini produzione', :p, 0), (802, 'ordini "
                                "produzione', :p, 801)"),
                 {numero});
    esegui_ditta(
        QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, quantita_uscite, "
                       "quantita_entrate) values (801, 1, 'C1', 'M1', 1, 1, 0), (802, 1, 'FIN', 'M1', 1, 0, "
                       "1)"));
    // Queries afresh at each call: stock by article and deposit, then batches with their stock and
    // reserved quantity.
    const auto stato = [this] {
        return righe(QStringLiteral("select concat_ws('|', art_codice, tma_codice, esistenza * 1e0) from mag order by "
                                    "art_codice")) +
            righe(QStringLiteral("select concat_ws('|', art_codice, lot_codice, esistenza * 1e0, approntato * 1e0) "
                                 "from ltp order by art_codice, lot_codice"));
    };
    // Taken after movements 801 and 802 are in, so whatever they did to the stock belongs to the
    // state that must come back.
    const QStringList prima = stato();
    const QStringList componenti_prima = righe(
        QStringLiteral("select concat_ws('|', riga, quantita_evasa * 1e0, quantita_approntata * 1e0) from opr "
                       "order by riga"));
    // Includes origin, description and date, since the reversal has to rebuild the reservation in
    // full and not merely its quantity.
    const QStringList lotti_prima = righe(QStringLiteral("select concat_ws('|', progressivo, lotto, quantita * 1e0, "
                                                         "esistenza, documento_origine, doc_progressivo_origine, "
                                                         "doc_riga_origine, descrizione, data_registrazione) from ltm "
                                                         "order by progressivo"));

    esegui(numero, true);
    // Leaves out the range 800 to 900, where the two older movements lie, and so counts only the
    // three rows just written.
    ASSERT_EQ(righe(QStringLiteral("select count(*) from mmr where progressivo > 900 or progressivo < 800")),
              QStringList{"3"});
    // Guards the later comparison: an unloading that did nothing would otherwise pass as perfectly
    // reversed.
    ASSERT_NE(stato(), prima);
    EXPECT_EQ(righe(QStringLiteral("select count(*) from cmm")), QStringList{"3"});
    EXPECT_EQ(righe(QStringLiteral("select count(*) from ubm")), QStringList{"3"});

    esegui(numero, false);
    // Only the older pair remains, so the new header is gone and neither of the others was taken
    // for it.
    EXPECT_EQ(righe(QStringLiteral("select progressivo from mmt order by progressivo")), (QStringList{"801", "802"}));
    EXPECT_EQ(righe(QStringLiteral("select concat(progressivo, '/', riga) from mmr order by progressivo")),
              (QStringList{"801/1", "802/1"}));
    EXPECT_EQ(righe(QStringLiteral("select count(*) from cmm")), QStringList{"0"});
    EXPECT_EQ(righe(QStringLiteral("select count(*) from ubm")), QStringList{"0"});
    EXPECT_EQ(stato(), prima);
    // The prepared batch reserved for its row again as the reservation wrote
    // it; the allocated one gone.
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', progressivo, lotto, quantita * 1e0, esistenza, "
                                   "documento_origine, doc_progressivo_origine, doc_riga_origine, descrizione, "
                                   "data_registrazione) from ltm order by progressivo")),
              lotti_prima);
    // The fulfilled quantities return to 0, and row 2 has its prepared 10 again.
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', riga, quantita_evasa * 1e0, quantita_approntata * 1e0) from "
                                   "opr order by riga")),
              componenti_prima);
}

// The unloading fails at its second row, when the first has already been written. The transaction
// is the caller's: the test opens it, catches the error and rolls back, and then nothing of the
// first row may remain.
TEST_F(DbScaricoFase, ACallersRollbackLeavesNothingOfAnUnloadingRefusedHalfway)
{
    // Makes the database refuse movement row 2 with an error text of its own, which gives a
    // failure at a known point.
    admin().exec(QStringLiteral("create trigger `%1`.T_PROVA_MMR_RIFIUTO before insert on `%1`.mmr for each row "
                                "begin if new.riga = 2 then signal sqlstate '45000' set message_text = 'seconda riga "
                                "rifiutata'; end if; end")
                     .arg(names().ditta));
    // Drops the trigger however the test ends; left in place, it would refuse the second row of
    // any later unloading in this database.
    const auto via = qScopeGuard(
        [this] { admin().exec(QStringLiteral("drop trigger if exists `%1`.T_PROVA_MMR_RIFIUTO").arg(names().ditta)); });
    causale(QStringLiteral("SCJ"), QStringLiteral("decrementa"), {c("commesse", "si")});
    imposta(QStringLiteral("dit04"), {QStringLiteral("ubicazione_multipla")}, {QStringLiteral("si")});
    esegui_ditta(QStringLiteral("update art set tub_codice = 'U7' where codice = 'C4'"));
    // C4 stands first so that the row written before the failure is the one with a prepared batch,
    // a job and a location, which gives the rollback something to undo in each table.
    const int numero = ordine({componente("C4", 10), componente("C1", 10)},
                              {c("cms_codice", "J1"), c("tipologia", "MAT")}, QStringLiteral("SCJ"));
    approntato(numero, 1, 101, "L1", 10);
    const QString componenti = QStringLiteral(
        "select concat_ws('|', riga, quantita_evasa * 1e0, quantita_approntata * 1e0) from opr order by riga");
    const QStringList prima = righe(componenti);
    const QString lotti = QStringLiteral("select concat_ws('|', progressivo, quantita * 1e0, esistenza, "
                                         "documento_origine) from ltm order by progressivo");
    const QStringList lotti_prima = righe(lotti);

    m->inizia_transazione(QStringLiteral("no"));
    const QString errore = vx_test::error_of([&] { esegui(numero, true); });
    m->annulla_transazione();
    // Checks that the error is the trigger's own; any other failure would also leave the tables
    // empty and prove nothing about a stop halfway.
    EXPECT_NE(errore.indexOf(QStringLiteral("seconda riga rifiutata")), -1) << errore.toStdString();
    for (const char* tabella : {"mmt", "mmr", "cmm", "ubm"})
        EXPECT_EQ(righe(QStringLiteral("select count(*) from ") + QLatin1String(tabella)), QStringList{"0"}) << tabella;
    // The reservation must still be there as it was, with its 10 neither turned into an unloading
    // nor lost.
    EXPECT_EQ(righe(lotti), lotti_prima);
    EXPECT_EQ(righe(componenti), prima);
}

} // namespace

#include "movimenti_produzione_fase_test.moc"
