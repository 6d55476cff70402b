// The delivery notes of ticked outsourced phases, driven as a user drives
// the screen, with the real sales and purchase generators: how it opens,
// what it lists, the notes per subcontractor with their rows and texts,
// the open notes and purchase orders reused, and a failure that leaves
// nothing of the run.
#include "QVDDTLAVFAS.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVSELFRN.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TVirtualTable.h"
#include "convenzioni_griglia.h"
#include "ddt_conto_lavoro_di_prova.h"
#include "selezione_famiglia.h"
#include "trzdbgrid_vx.h"

namespace {

using prova_ddtcl::ddt_aperto;
using vx_test::Campi;
using vx_test::lancio_cl;
using vx_test::lookup_cl;

// Same purpose as a plain conversion, but read as UTF-8 for the accented text of the failure
// message.
QString dlf(const char* testo) { return QString::fromUtf8(testo); }

// A test creates production orders with ordine_fasi(), links their phases to purchase orders with
// ordinata(), opens the screen with apri(), ticks rows and confirms. The result is read back from
// dvt and dvr (delivery notes) and from oat and oar (purchase orders), and compared with the rows
// built by riferimento(), articolo() and nota().
class DbDdtFasi : public prova_ddtcl::DbDdtContoLavoro {
protected:
    void SetUp() override
    {
        // The base goes first: the statements below update the purchase order 70 and the type OC2
        // that it has put in the tables.
        DbDdtContoLavoro::SetUp();
        registra_classe<TSELFRN>(dlf("TSELFRN"));
        registra_classe<TDDTLAVFAS>(dlf("TDDTLAVFAS"));
        programma(dlf("DDTLAVFAS"), dlf("ddt di lavorazione delle fasi"));
        // The two types differ only in creazione_ddt_ordini. With "no" a phase needs a purchase
        // order already made; with "si" the run writes the order itself.
        produzione->tipo_ordine(dlf("TNO"), {{dlf("creazione_ddt_ordini"), dlf("no")}});
        produzione->tipo_ordine(dlf("TSI"), {{dlf("creazione_ddt_ordini"), dlf("si")}});
        // The materials' subcontract order is fulfilled: no open order.
        esegui_ditta(dlf("update oat set situazione = 'evaso' where progressivo = 70"));
        // A closing text of its own for OC2, so that a note closed by an OC2 order can be told
        // from one closed by an OCL order.
        esegui_ditta(dlf("insert into tcd (codice, note) values ('CH2', 'fine zincatura')"));
        esegui_ditta(dlf("update tda set tdo_codice_presso_terzi = 'DCL', tcd_codice_chiusura_presso_ter = 'CH2' "
                         "where codice = 'OC2'"));
        // The phases' own purchase orders 12/A (F1), 13 (F2, on OC2) and 14
        // (FU), fulfilled.
        esegui_ditta(
            dlf("insert into oat (progressivo, numero_documento, serie_documento, data_documento, "
                "frn_codice, tda_codice, situazione) values (120, 12, 'A', '2024-04-03', 'F1', 'OCL', 'evaso'), "
                "(130, 13, '', '2024-04-05', 'F2', 'OC2', 'evaso'), (140, 14, '', '2024-04-06', 'FU', "
                "'OCL', 'evaso')"));
    }

    // An order with phase progress of type `tipo`, its phases as given.
    int ordine_fasi(const char* tipo, double quantita, const QList<Campi>& fasi, const Campi& testata = {})
    {
        // The header fields of the test come last, since one test passes avanzamento_fasi again as
        // "no" and needs it to replace the "si" given here.
        return ordine(quantita, Campi{{dlf("avanzamento_fasi"), dlf("si")}, {dlf("top_codice"), dlf(tipo)}} + testata,
                      fasi);
    }
    // A phase is outsourced because it has a supplier; the tests write internal phases without
    // frn_codice.
    static Campi esterna(const char* frn, const Campi& altri = {})
    {
        return Campi{{dlf("fas_codice"), dlf("F10")}, {dlf("frn_codice"), dlf(frn)}} + altri;
    }
    // The phases of an order are numbered 10, 20, 30 in the order they are listed. The id returned
    // is what purchase and delivery rows keep in doc_riga_origine.
    int fase(int progressivo, const char* sequenza)
    {
        return valore_ditta(dlf("select id from opc where progressivo = :p and sequenza = :s"),
                            {progressivo, dlf(sequenza)})
            .toInt();
    }
    // The phase's row on purchase order `oat` (its supplier's 12/A by default).
    void ordinata(int progressivo, const char* sequenza, int oat = 120)
    {
        // The link is made by documento_origine, the production order and the phase's id. The id
        // also serves as row number, so that several phases can sit on the same purchase order
        // without clashing.
        esegui_ditta(dlf("insert into oar (progressivo, riga, art_codice, documento_origine, doc_progressivo_origine, "
                         "doc_riga_origine) values (:o, :r, 'SL', 'produzione', :p, :id)"),
                     {oat, fase(progressivo, sequenza), progressivo, fase(progressivo, sequenza)});
    }
    void selezione(const char* nome, bool confermata = true)
    {
        // Must be called before the form opens. The handler sets tasto_escape as well as the
        // result, so that the two agree on whether the user confirmed. It captures by value
        // because it runs after this method has returned.
        driver->handle_form(dlf(nome), [confermata](QWidget* w) {
            qobject_cast<tselezione*>(w)->tasto_escape = !confermata;
            return int(confermata ? vcl::mrOk : vcl::mrCancel);
        });
    }
    // Shown as the phase-progress screen shows it, for `fornitore` (every
    // one, through the supplier form, when empty) and `progressivo`.
    TDDTLAVFAS* apri(const char* fornitore = "", int progressivo = 0)
    {
        // With no supplier passed the screen opens the supplier form during its creation, so the
        // answer has to be ready by then.
        if (!*fornitore)
            selezione("SELFRN");
        auto* f = new TDDTLAVFAS(nullptr);
        f->cfg_tipo_passato = dlf("F");
        f->cfg_codice_passato = dlf(fornitore);
        // 0 leaves the list open to the phases of every order; any other value restricts it to
        // that one.
        f->progressivo = progressivo;
        f->run_creation();
        mostra(f, f->v_griglia);
        return f;
    }
    // The rows listed: phase id and quantity to produce.
    static QStringList elenco(TDDTLAVFAS* f)
    {
        // Rows are read by position, without moving the current record. The list keeps the order
        // of the dataset, so comparing it checks the sorting too.
        QStringList r;
        const auto valore = [f](int i, const char* campo) {
            return f->vt->value_at(i, f->vt->FieldByName(dlf(campo))->Index()).toString();
        };
        for (int i = 0; i < f->vt->RecordCount(); ++i)
            r << valore(i, "id") + u'|' + valore(i, "quantita_produrre");
        return r;
    }
    // Enter works as a switch: calling this twice on the same phase unticks it. As in any helper,
    // a failed ASSERT stops only this method and not the test.
    static void spunta(TDDTLAVFAS* f, int id)
    {
        ASSERT_TRUE(f->vt->Locate(dlf("id"), id));
        QTest::keyClick(f->v_griglia, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The whole run happens inside this call, so the answers and the handlers for what it opens
    // must be registered beforehand.
    static void conferma(TDDTLAVFAS* f)
    {
        QTest::mouseClick(f->v_conferma, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Rows of one supplier and article may change places once ticked: the
    // ids are read first.
    static void spunta_tutte(TDDTLAVFAS* f)
    {
        QList<int> id;
        for (int i = 0; i < f->vt->RecordCount(); ++i)
            id << f->vt->value_at(i, f->vt->FieldByName(dlf("id"))->Index()).toInt();
        for (int i : id)
            spunta(f, i);
    }
    // The expected description row that precedes each article: no article code, quantity 0 and no
    // origin. The flags "no|si" mark it as a reference, against "si|no" on article rows and
    // "no|no" on plain texts.
    QString riferimento(const char* estremi)
    {
        return dlf("|0||0|0|no|si|ordine n. ") + dlf(estremi) + dlf("\rcodice articolo: SL\rtelaio\rsaldato");
    }
    // The article row carries the production order and the phase's id, which is how a phase is
    // later recognised as already shipped.
    QString articolo(int progressivo, int id, double quantita)
    {
        return dlf("SL|") + QString::number(quantita) + dlf("|produzione|") + QString::number(progressivo) + u'|' +
            QString::number(id) + dlf("|si|no|");
    }
    // The opening and closing texts of a note: no article, no origin and both flags off.
    static QString nota(const char* testo) { return dlf("|0||0|0|no|no|") + dlf(testo); }
    // Counts the delivery notes, one record of dvt each, not the text rows built by nota().
    int note() { return valore_ditta(dlf("select count(*) from dvt")).toInt(); }
};

// Two filters act together: phase 20 is left out for its supplier F2, and the other order's F1
// phase for its order. All are given purchase orders, so that type "no" does not exclude any of
// them by itself.
TEST_F(DbDdtFasi, FromTheShopFloorItListsOneOrdersPhasesOfOneSupplierWithoutAForm)
{
    const int n = ordine_fasi("TNO", 10, {esterna("F1"), esterna("F2"), esterna("F1")});
    const int altro = ordine_fasi("TNO", 10, {esterna("F1")});
    for (const char* s : {"10", "20", "30"})
        ordinata(n, s, s == QLatin1String("20") ? 130 : 120);
    ordinata(altro, "10");
    TDDTLAVFAS* f = apri("F1", n);
    EXPECT_EQ(elenco(f),
              (QStringList{QString::number(fase(n, "10")) + dlf("|10"), QString::number(fase(n, "30")) + dlf("|10")}));
    EXPECT_EQ(f->vt->FieldByName(dlf("frn_descrizione"))->AsString(), dlf("Verniciature Lecco"));
}

TEST_F(DbDdtFasi, OpenedByCodeItAsksForTheSuppliersAndEscClosesItBeforeItShows)
{
    selezione("SELFRN", false);
    // Launched by its program code, which relies on the classes registered in SetUp.
    ASSERT_TRUE(m->esegui_programma(dlf("DDTLAVFAS"), QVariant(), false));
    // Several turns of the event loop, to let the work queued by the opening and the closing
    // finish before looking for the screen.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(lanciata<TDDTLAVFAS>(), nullptr);
}

// Of the "no" order only phase 20 is left: 10 has no purchase order, 30 is completed, 40 is
// already on a delivery note and 50 has no supplier. Its quantity is the order's 10, as no earlier
// phase has made anything.
TEST_F(DbDdtFasi, ItListsThePhasesStillToShipCaseTable)
{
    // Type "no": only with its purchase order; type "si": without one too.
    const int no = ordine_fasi("TNO", 10,
                               {esterna("F1"),
                                esterna("F1"),
                                esterna("F1", {{dlf("situazione"), dlf("completata")}}),
                                esterna("F1"),
                                {{dlf("fas_codice"), dlf("F20")}}});
    for (const char* s : {"20", "30", "40"})
        ordinata(no, s);
    // The row in dvr alone marks phase 40 as shipped; the test adds no header to dvt for it.
    esegui_ditta(dlf("insert into dvr (progressivo, riga, documento_origine, doc_progressivo_origine, "
                     "doc_riga_origine) values (900, 2, 'produzione', :p, :id)"),
                 {no, fase(no, "40")});
    const int si = ordine_fasi("TSI", 10,
                               {{{dlf("fas_codice"), dlf("F20")}, {dlf("quantita_prodotti"), 7}},
                                esterna("F1"),
                                {{dlf("fas_codice"), dlf("F20")}},
                                esterna("F2")});
    // These two orders would be listed but for one field each: phase progress switched off in the
    // first, the order already fulfilled in the second.
    const int senza_fasi = ordine_fasi("TSI", 10, {esterna("F1")}, {{dlf("avanzamento_fasi"), dlf("no")}});
    const int evaso = ordine_fasi("TSI", 10, {esterna("F1")}, {{dlf("situazione"), dlf("evaso")}});
    TDDTLAVFAS* f = apri();
    // 20 of "si": the 7 made by the phase before it; 40: the nearest earlier
    // phase made nothing more, still 7.
    EXPECT_EQ(elenco(f),
              (QStringList{QString::number(fase(no, "20")) + dlf("|10"), QString::number(fase(si, "20")) + dlf("|7"),
                           QString::number(fase(si, "40")) + dlf("|7")}));
    Q_UNUSED(senza_fasi);
    Q_UNUSED(evaso);
}

TEST_F(DbDdtFasi, EnterTicksAndUnticksAndADoubleClickShowsTheOrder)
{
    const int p = ordine_fasi("TSI", 10, {esterna("F1")});
    const int id = fase(p, "10");
    TDDTLAVFAS* f = apri("F1");
    spunta(f, id);
    EXPECT_EQ(f->vt->FieldByName(dlf("situazione"))->AsString(), dlf("selezionata"));
    EXPECT_EQ(f->v_griglia->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), colori_griglia::lime());
    spunta(f, id);
    EXPECT_EQ(f->vt->FieldByName(dlf("situazione"))->AsString(), QString());
    EXPECT_NE(f->v_griglia->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), colori_griglia::lime());
    // Item views receive mouse events on their viewport, and visualRect() gives coordinates
    // relative to it; sent to the grid itself, the double click would miss the row.
    QTest::mouseDClick(f->v_griglia->viewport(), Qt::LeftButton, {},
                       f->v_griglia->visualRect(f->v_griglia->model()->index(0, 0)).center());
    QApplication::processEvents();
    // A double click opens the production order of the row, and the number it was given is
    // checked.
    auto* ordine = lanciata<vx_test::TGESORDPCL>();
    ASSERT_TRUE(ordine);
    EXPECT_EQ(ordine->codice.toInt(), p);
}

TEST_F(DbDdtFasi, TodayOutsideTheWorkingYearWritesNothingAndTheScreenStays)
{
    const int p = ordine_fasi("TSI", 10, {esterna("F1")});
    TDDTLAVFAS* f = apri("F1");
    spunta(f, fase(p, "10"));
    // The run dates its documents 14/06/2024, so a year starting on 1 July leaves that day out.
    // The date is moved after the row is ticked, so the refusal comes from the confirmation and
    // not from the opening.
    m->esercizio.data_inizio_esercizio = QDate(2024, 7, 1);
    driver->answer_message(vcl::mrOk, dlf("data odierna non compresa nell'esercizio fiscale"));
    conferma(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(note(), 0);
    EXPECT_EQ(valore_ditta(dlf("select count(*) from oat")), dlf("4"));
}

// Phase 20 has no purchase order and is not listed, yet the 4 pieces it made are what phase 30 can
// ship: hence 10 pieces on the first article row and 4 on the second. The opening and closing
// texts appear once for the note, the reference once for each phase.
TEST_F(DbDdtFasi, TwoPhasesOfOneSupplierTravelOnOneNoteWithTheirReferences)
{
    const int p = ordine_fasi("TNO", 10,
                              {esterna("F1"), esterna("F1", {{dlf("quantita_prodotti"), 4}}), esterna("F1")});
    for (const char* s : {"10", "30"})
        ordinata(p, s);
    TDDTLAVFAS* f = apri("F1");
    spunta_tutte(f);
    QList<ddt_aperto> aperti;
    // Records the delivery notes opened at the end of the run; a run that writes on a single note
    // opens it.
    atteso_ddt(aperti);
    conferma(f);
    EXPECT_FALSE(f->isVisible());
    ASSERT_EQ(note(), 1);
    const int d = valore_ditta(dlf("select progressivo from dvt")).toInt();
    // The empty last field is the stock movement's code, in keeping with the check below that no
    // movement is written.
    EXPECT_EQ(righe(dlf("select cli_codice, tdo_codice, data_documento, indirizzo, situazione, tmo_codice from dvt")),
              QStringList{dlf("F1|DCL|14/06/2024|D1|inserito|")});
    EXPECT_EQ(
        righe_ddt(d),
        (QStringList{nota("inizio lavorazione"), riferimento("12/A  del 03/04/2024"), articolo(p, fase(p, "10"), 10),
                     riferimento("12/A  del 03/04/2024"), articolo(p, fase(p, "30"), 4), nota("fine lavorazione")}));
    EXPECT_EQ(valore_ditta(dlf("select count(*) from mmt")), dlf("0")) << "no stock movement";
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_EQ(aperti[0].progressivo, d);
    EXPECT_TRUE(aperti[0].confermato);
}

// The closing text comes from the type of purchase order behind the supplier's last phase: 12/A is
// OCL and gives "fine lavorazione", 13 is OC2 and gives "fine zincatura".
TEST_F(DbDdtFasi, TwoSuppliersGetTwoNotesEachClosedByItsOwnLastPhase)
{
    const int p = ordine_fasi("TNO", 10, {esterna("F1"), esterna("F2")});
    ordinata(p, "10");
    ordinata(p, "20", 130);
    TDDTLAVFAS* f = apri();
    spunta_tutte(f);
    conferma(f);
    EXPECT_EQ(note(), 2) << "nothing opened for two notes";
    // The row with the highest number on each note is its closing text.
    EXPECT_EQ(righe(dlf("select dvt.cli_codice, dvr.note from dvt inner join dvr on dvr.progressivo = dvt.progressivo "
                        "where dvr.riga = (select max(riga) from dvr ultima where ultima.progressivo = "
                        "dvt.progressivo) order by dvt.cli_codice")),
              (QStringList{dlf("F1|fine lavorazione"), dlf("F2|fine zincatura")}));
    EXPECT_EQ(righe(dlf("select cli_codice, indirizzo from dvt order by cli_codice")),
              (QStringList{dlf("F1|D1"), dlf("F2|F2")}));
}

TEST_F(DbDdtFasi, TheDestinationIsTheSuppliersOwnElseTheOneNamedAfterItElseNone)
{
    const int p = ordine_fasi("TNO", 10, {esterna("F1"), esterna("F2"), esterna("FU")});
    ordinata(p, "10");
    ordinata(p, "20", 130);
    ordinata(p, "30", 140);
    // D9 does not end up on the note: F2 still gets the destination with its own code. FU has
    // neither of the two, and its note is written with an empty destination instead of being
    // refused.
    esegui_ditta(dlf("update frn set inf_codice = 'D9' where codice = 'F2'"));
    TDDTLAVFAS* f = apri();
    spunta_tutte(f);
    conferma(f);
    EXPECT_EQ(righe(dlf("select cli_codice, indirizzo from dvt order by cli_codice")),
              (QStringList{dlf("F1|D1"), dlf("F2|F2"), dlf("FU|")}));
}

// Note 502 is chosen over 501 because it is earlier. The other three have still earlier dates, and
// each fails one condition only: 503 belongs to year 2023, 504 has another type and 505 is already
// printed.
TEST_F(DbDdtFasi, TheSuppliersEarliestOpenNoteOfTheYearAndTypeTakesTheRows)
{
    const int p = ordine_fasi("TNO", 10, {esterna("F1")});
    ordinata(p, "10");
    esegui_ditta(dlf("insert into tdo (codice, tipo_documento) values ('DC2', 'ddt fornitori')"));
    esegui_ditta(dlf("insert into dvt (progressivo, cli_codice, tdo_codice, tipo_documento, situazione, ese_codice, "
                     "data_documento) values (501, 'F1', 'DCL', 'ddt fornitori', 'inserito', '2024', '2024-06-01'), "
                     "(502, 'F1', 'DCL', 'ddt fornitori', 'inserito', '2024', '2024-05-01'), (503, 'F1', 'DCL', "
                     "'ddt fornitori', 'inserito', '2023', '2023-04-01'), (504, 'F1', 'DC2', 'ddt fornitori', "
                     "'inserito', '2024', '2024-04-01'), (505, 'F1', 'DCL', 'ddt fornitori', 'stampato', '2024', "
                     "'2024-03-01')"));
    TDDTLAVFAS* f = apri("F1");
    spunta_tutte(f);
    QList<ddt_aperto> aperti;
    atteso_ddt(aperti);
    conferma(f);
    // The count stays at the five notes inserted above, so none was created.
    EXPECT_EQ(note(), 5);
    EXPECT_EQ(righe(dlf("select distinct progressivo from dvr")), QStringList{dlf("502")});
    // A reused note gets the same four rows as a new one: opening text, reference, article and
    // closing text.
    EXPECT_EQ(righe_ddt(502).size(), 4);
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_EQ(aperti[0].progressivo, 502);
}

TEST_F(DbDdtFasi, WithoutADeliveryNoteTypeTheLookupChoosesIt)
{
    const int p = ordine_fasi("TNO", 10, {esterna("F1")});
    ordinata(p, "10");
    // OCL is the type of order 12/A, from which the delivery note would otherwise take its own
    // type.
    esegui_ditta(dlf("update tda set tdo_codice_presso_terzi = '' where codice = 'OCL'"));
    TDDTLAVFAS* f = apri("F1");
    spunta_tutte(f);
    QList<lookup_cl> lookup;
    atteso_lookup(lookup, dlf("DCL"));
    QList<ddt_aperto> aperti;
    atteso_ddt(aperti);
    conferma(f);
    // One question for the run. The filter limits the choice to supplier delivery notes, and the
    // code picked ends up on the note.
    ASSERT_EQ(lookup.size(), 1);
    EXPECT_EQ(lookup[0].nome, dlf("TDV"));
    EXPECT_EQ(lookup[0].filtro_01.toString(), dlf("ddt fornitori"));
    EXPECT_EQ(valore_ditta(dlf("select tdo_codice from dvt")), dlf("DCL"));
}

TEST_F(DbDdtFasi, TypeSiWritesThePurchaseOrderTheReferencesName)
{
    const int p = ordine_fasi("TSI", 10,
                              {esterna("F1", {{dlf("costo_totale"), 25}, {dlf("data_consegna"), QDate(2024, 7, 10)}})});
    // An order of 0 pieces with a cost of 30: the unit cost cannot be worked out by dividing, so
    // its row must come out with amount 0.
    const int vuoto = ordine_fasi("TSI", 0, {esterna("F1", {{dlf("costo_totale"), 30}})});
    TDDTLAVFAS* f = apri("F1");
    spunta_tutte(f);
    QList<ddt_aperto> aperti;
    QList<lancio_cl> lanci;
    atteso_ddt(aperti);
    atteso_lancio(lanci);
    conferma(f);
    // Leaves out the four purchase orders that were there before the run, so that only the one
    // just written remains.
    const QStringList ordine = righe(
        dlf("select progressivo, tda_codice, data_documento, frn_codice, numero_documento, "
            "serie_documento from oat where progressivo not in (70, 120, 130, 140)"));
    ASSERT_EQ(ordine.size(), 1);
    const QStringList o = ordine[0].split(u'|');
    EXPECT_EQ(o.mid(1, 3), (QStringList{dlf("OCL"), dlf("14/06/2024"), dlf("F1")}));
    // 25 for 10 pieces: 2.50 each; nothing for an order of none.
    EXPECT_EQ(righe(dlf("select doc_progressivo_origine, doc_riga_origine, cast(quantita as double), cast(importo as "
                        "double), note, data_consegna from oar where progressivo = :o order by riga"),
                    {o[0].toInt()}),
              (QStringList{QString::number(p) + u'|' + QString::number(fase(p, "10")) +
                               dlf("|10|25|tipo lavorazione: F10 Taglio|10/07/2024"),
                           QString::number(vuoto) + u'|' + QString::number(fase(vuoto, "10")) +
                               dlf("|0|0|tipo lavorazione: F10 Taglio|")}));
    // Rebuilds the reference as the screen words it: the slash appears only when there is a
    // series, and two spaces come before "del". The number is read from the order because it is
    // assigned during the run.
    const QString estremi = o[4] + (o[5].isEmpty() ? QString() : u'/' + o[5]) + dlf("  del 14/06/2024");
    const int d = valore_ditta(dlf("select progressivo from dvt")).toInt();
    // The phase has no order of its own, nor its causal's texts.
    EXPECT_EQ(righe_ddt(d).at(0), riferimento(estremi.toUtf8().constData()));
    ASSERT_EQ(aperti.size(), 1);
    ASSERT_EQ(lanci.size(), 1);
    // The new purchase order is opened as well as the delivery note, and receives the number of
    // the order just written.
    EXPECT_EQ(lanci[0].parametro.toInt(), o[0].toInt());
    EXPECT_TRUE(lanci[0].ordine_confermato);
}

// Order 150 can be reused because it has the same supplier and type, is still "inserito" and is
// not printed. The new row takes number 20, ten after the last one, and the reference names 15/B
// with that order's date, not today's.
TEST_F(DbDdtFasi, TypeSiAddsToTheSuppliersOpenOrderAndNamesIt)
{
    esegui_ditta(dlf("insert into oat (progressivo, numero_documento, serie_documento, data_documento, frn_codice, "
                     "tda_codice, situazione, stampato) values (150, 15, 'B', '2024-06-10', 'F1', 'OCL', 'inserito', "
                     "'')"));
    esegui_ditta(dlf("insert into oar (progressivo, riga, art_codice, documento_origine) values (150, 10, 'SL', "
                     "'produzione')"));
    const int p = ordine_fasi("TSI", 10, {esterna("F1")});
    TDDTLAVFAS* f = apri("F1");
    spunta_tutte(f);
    QList<ddt_aperto> aperti;
    atteso_ddt(aperti);
    conferma(f);
    EXPECT_EQ(valore_ditta(dlf("select count(*) from oat")), dlf("5")) << "no new order";
    EXPECT_EQ(righe(dlf("select riga, doc_riga_origine from oar where progressivo = 150 order by riga")),
              (QStringList{dlf("10|0"), dlf("20|") + QString::number(fase(p, "10"))}));
    const int d = valore_ditta(dlf("select progressivo from dvt")).toInt();
    EXPECT_EQ(righe_ddt(d).at(0), riferimento("15/B  del 10/06/2024"));
    EXPECT_EQ(aperti.size(), 1) << "GESORDA is not opened";
}

TEST_F(DbDdtFasi, ARefusedPurchaseOrderRowLeavesNothingOfTheRun)
{
    const int p = ordine_fasi("TSI", 10, {esterna("F1")});
    Q_UNUSED(p);
    // Makes the writing of the purchase order rows fail, a point at which the run has already
    // begun.
    rifiuta_inserimenti(dlf("oar"));
    TDDTLAVFAS* f = apri("F1");
    spunta_tutte(f);
    driver->answer_message(vcl::mrNo, dlf("la transazione non è stata completata"));
    conferma(f);
    // Unlike the refusal for a date outside the year, a failed run closes the screen.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(note(), 0);
    EXPECT_EQ(valore_ditta(dlf("select count(*) from dvr")), dlf("0"));
    // The header of the new purchase order is gone along with its rows, leaving the 4 orders of
    // SetUp: the whole run is one transaction.
    EXPECT_EQ(valore_ditta(dlf("select count(*) from oat")), dlf("4"));
}

} // namespace
