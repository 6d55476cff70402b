// The materials delivery note to a subcontractor, written through the real
// sales generator: the refusals, the deposits, a new note and an appended
// one, the company's merged notes, locations, and a failure that leaves
// nothing behind.
#include "ZZCREA_DDT_CL.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "ddt_conto_lavoro_di_prova.h"
#include "tddt_conto_lavoro.h"

namespace {

using prova_ddtcl::ddt_aperto;
using prova_ddtcl::dialogo_visto;

// The expected messages contain accented letters, so the literals are decoded as UTF-8; as Latin-1
// they would not match.
QString zdc(const char* testo) { return QString::fromUtf8(testo); }

class DbCreaDdtCl : public prova_ddtcl::DbDdtContoLavoro {
protected:
    // Each call uses a fresh builder, so nothing but the database and m carries over between two
    // shipments. The default false is the order screen's way in, true the shop floor's.
    void crea(bool emissione_evafas = false)
    {
        TCREA_DDT_CL builder(*m);
        builder.crea_ddt(ordine_cl, emissione_evafas);
    }
    int note() { return valore_ditta(zdc("select count(*) from dvt")).toInt(); }
    // The highest number stands for the latest note, so read it right after the crea() that wrote
    // one.
    int ultima_nota() { return valore_ditta(zdc("select max(progressivo) from dvt")).toInt(); }
    // Builds the eight fields of a component row as righe_ddt lists them: riga("C1", 4, 1) gives
    // C1|4|produzione|, then the order number, then |1|si|no| and an empty note.
    QString riga(const char* art, double quantita, int riga_opr)
    {
        return zdc(art) + u'|' + QString::number(quantita) + zdc("|produzione|") + QString::number(ordine_cl) + u'|' +
            QString::number(riga_opr) + zdc("|si|no|");
    }
    // The same eight fields for a row of text: no article, zero quantity and no link to a
    // production row. Only the seventh field varies, "si" on the row that names the order.
    static QString testo(const char* nota, const char* riga_ddt = "no")
    {
        return zdc("|0||0|0|no|") + zdc(riga_ddt) + u'|' + zdc(nota);
    }
};

TEST_F(DbCreaDdtCl, ItRefusesBeforeWritingAnything)
{
    // Today after the year's end.
    m->esercizio.data_fine_esercizio = QDate(2024, 6, 13);
    // The fixture's day is 14 June 2024, the date a new note carries, so a year ending on the 13th
    // leaves it out by one day.
    driver->answer_message(vcl::mrOk,
                           zdc("la data odierna non fa parte dell'esercizio attivo\ril ddt non può essere "
                               "generato"));
    crea();
    // Each cause is put right before the next is set up; otherwise the following call could stop
    // at the earlier refusal and never reach its own.
    m->esercizio.data_fine_esercizio = QDate(2024, 12, 31);

    // The causal names no delivery-note kind.
    esegui_ditta(zdc("update tda set tdo_codice_presso_terzi = '' where codice = 'OCL'"));
    driver->answer_message(vcl::mrOk,
                           zdc("nel codice documento ordine a fornitore o in anagrafica ditta non è stato "
                               "indicato il codice del ddt di conto/lavoro"));
    crea();
    esegui_ditta(zdc("update tda set tdo_codice_presso_terzi = 'DCL' where codice = 'OCL'"));

    // No subcontract order.
    esegui_ditta(zdc("delete from oar"));
    driver->answer_message(vcl::mrOk, zdc("non è stato ancora emesso nessun ordine di lavorazione"));
    crea();
    EXPECT_EQ(note(), 0);
    // One message for each refused call: a refusal ends the run and does not go on to the next
    // check.
    EXPECT_EQ(driver->messages().size(), 3);
}

TEST_F(DbCreaDdtCl, ASecondNoteFromTheOrderScreenIsAskedForAndFromTheShopFloorIsNot)
{
    QList<ddt_aperto> aperti;
    atteso_dialogo({{1, 2}});
    atteso_ddt(aperti);
    crea();
    const int prima = ultima_nota();
    ASSERT_EQ(note(), 1);

    // The question quotes the number of the note already issued, so prima has to be read before
    // this second call.
    driver->answer_message(vcl::mrNo,
                           zdc("è già stato emesso un ddt di conto lavorazione\rprogressivo: ") +
                               QString::number(prima) + zdc("\rconfermi la creazione del nuovo ddt?"));
    crea();
    // The four rows are the opening text, the order text, one component and the closing text, just
    // as the first call left them.
    EXPECT_EQ(righe_ddt(prima).size(), 4) << "No ends before the dialog";

    // The shop floor asks nothing: the dialog comes at once.
    atteso_dialogo({}, zdc("nessuna"));
    // No answer to the question is queued this time. The dialog is the only thing expected, and
    // choosing "nessuna" in it leaves the count at one.
    crea(true);
    EXPECT_EQ(note(), 1);
}

TEST_F(DbCreaDdtCl, TheDepositsComeFromTheOriginTheSupplierAndTheReason)
{
    // The last three columns are the expected main deposit, linked deposit and the one handed to
    // the dialog for its check. From the shop floor MP wins even over a supplier's deposit; from
    // the order screen the supplier's TER is used, or PF1 when it is empty. The check deposit is
    // MAG as long as the reason decrements.
    struct caso {
        const char* nome;
        bool evafas;
        const char* conto_terzi;
        const char* tma_collegato;
        const char* esistenza;
        const char* principale;
        const char* collegato;
        const char* controllo;
    } casi[] = {
        {"shop floor: raw materials", true, "TER", "TER", "decrementa", "MP", "TER", "MAG"},
        {"the supplier's deposit", false, "TER", "TER", "decrementa", "TER", "TER", "MAG"},
        {"no supplier's deposit: finished goods", false, "", "TER", "decrementa", "PF1", "TER", "MAG"},
        {"no linked deposit: finished goods", false, "", "", "decrementa", "PF1", "PF1", "MAG"},
        {"a reason not decrementing: the linked deposit", false, "", "TER", "incrementa", "PF1", "TER", "TER"},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Supplier and reason are rewritten for each case, so no case depends on the one before
        // it.
        esegui_ditta(zdc("update frn set tma_codice_conto_terzi = :d where codice = 'F1'"), {zdc(c.conto_terzi)});
        esegui_ditta(zdc("update tmo set tma_codice_collegato = :d, esistenza = :e where codice = 'SCL'"),
                     {zdc(c.tma_collegato), zdc(c.esistenza)});
        dialogo_visto visto;
        atteso_dialogo({}, zdc("nessuna"), &visto);
        // The builder is made here and not through crea() because its codes are read afterwards.
        // They are already worked out when the dialog opens, so "nessuna" does not leave them
        // empty.
        TCREA_DDT_CL builder(*m);
        builder.crea_ddt(ordine_cl, c.evafas);
        EXPECT_EQ(builder.tmo_codice, zdc("SCL"));
        EXPECT_EQ(builder.tma_codice, zdc(c.principale));
        EXPECT_EQ(builder.tmo_codice_collegato, zdc("CCL"));
        EXPECT_EQ(builder.tma_codice_collegato, zdc(c.collegato));
        EXPECT_EQ(visto.tma_codice_controllo, zdc(c.controllo));
        EXPECT_EQ(visto.progressivo, ordine_cl);
        EXPECT_EQ(visto.tdo_codice, zdc("DCL"));
    }
    EXPECT_EQ(note(), 0) << "\"nessuna\" writes nothing and opens nothing";
}

TEST_F(DbCreaDdtCl, ANewNoteTakesTheSubcontractOrderAndTheChosenComponents)
{
    produzione->esistenza(zdc("C1"), zdc("MAG"), 100);
    QList<ddt_aperto> aperti;
    // Rows 1 and 3 are chosen with 4 and 5, and row 2 is left out, to show that a component
    // without a quantity gets no row on the note.
    atteso_dialogo({{1, 4}, {3, 5}});
    atteso_ddt(aperti);
    crea();
    ASSERT_EQ(note(), 1);
    const int p = ultima_nota();
    // The header mixes sources: address and terms, the subcontract order's number and date as
    // reference, and the movement and deposit codes the builder worked out. Its notes stay empty,
    // as the order text goes into a row unless notes are merged.
    EXPECT_EQ(righe(zdc("select cli_codice, tdo_codice, tipo_documento, data_documento, indirizzo, descrizione1, via, "
                        "citta, tsp_codice, tpo_codice, riferimento, data_riferimento, cms_codice, tipologia, "
                        "tmo_codice, tma_codice, tmo_codice_collegato, tma_codice_collegato, situazione, note from "
                        "dvt")),
              QStringList{zdc("F1|DCL|ddt fornitori|14/06/2024|D1|Reparto forni|via Roma 1|Lecco|TS1|PO1|Nostro "
                              "ordine: 7/A|02/05/2024|J1|T1|SCL|PF1|CCL|TER|inserito|")});
    EXPECT_EQ(righe_ddt(p),
              (QStringList{testo("inizio lavorazione"),
                           testo("ordine n. 7/A  del 02/05/2024\rcodice articolo: SL\rtelaio\rsaldato", "si"),
                           riga("C1", 4, 1), riga("C3", 5, 3), testo("fine lavorazione")}));
    // Each entry is the component's row, the quantity shipped so far and the quantity still
    // waiting from the dialog. Writing the note moves 4 and 5 from the third field to the second.
    EXPECT_EQ(componenti(), (QStringList{zdc("1|4|0"), zdc("2|0|0"), zdc("3|5|0")}));
    EXPECT_EQ(valore_ditta(zdc("select count(*) from ubm")), zdc("0")) << "locations only when the company keeps them";
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_EQ(aperti[0].progressivo, p);
    EXPECT_TRUE(aperti[0].confermato) << "GESDDTF opens on the committed note";
}

TEST_F(DbCreaDdtCl, MergedNotesCarryTheOrdersInTheHeaderNotes)
{
    // With this setting the text about the orders moves to the header notes, and the production
    // order is named beside the supplier's.
    impostazione(zdc("dit05"), zdc("accorpa_ddt_conto_lavoro"), zdc("si"));
    QList<ddt_aperto> aperti;
    atteso_dialogo({{2, 3}});
    atteso_ddt(aperti);
    crea();
    EXPECT_EQ(valore_ditta(zdc("select note from dvt")),
              zdc("ordine fornitore n. 7/A  del 02/05/2024\rordine produzione n. 15  del 01/06/2024\rcodice "
                  "articolo: SL\rtelaio\rsaldato"));
}

TEST_F(DbCreaDdtCl, EmptyCodesAreToldOnceTheHeaderIsWritten)
{
    esegui_ditta(zdc("update tmo set tmo_codice_collegato = '' where codice = 'SCL'"));
    QList<ddt_aperto> aperti;
    atteso_dialogo({{1, 1}});
    // The message informs and does not stop the run. Only the linked movement is empty while both
    // deposits are filled in, and the note is still written and opened afterwards.
    driver->answer_message(vcl::mrOk,
                           zdc("verificare le causali di magazzino ed i codici deposito\rprima di stampare il "
                               "documento di trasporto\r\rvalori assegnati\rcodice movimento principale: [SCL]  "
                               "codice deposito principale: [PF1]\rcodice movimento collegato: []  codice deposito "
                               "collegato: [TER]"));
    atteso_ddt(aperti);
    crea();
    EXPECT_EQ(aperti.size(), 1);
}

TEST_F(DbCreaDdtCl, ASecondShipmentOfTheDayIsAppendedToTheOpenNote)
{
    QList<ddt_aperto> aperti;
    atteso_dialogo({{1, 4}});
    atteso_ddt(aperti);
    crea();
    const int p = ultima_nota();
    EXPECT_EQ(componenti()[0], zdc("1|4|0"));

    // Yes agrees to go on, but does not by itself mean a new header: the note is of the same day
    // and still open, so the rows are added to it.
    driver->answer_message(vcl::mrYes, zdc("è già stato emesso un ddt di conto lavorazione"));
    atteso_dialogo({{1, 6}, {2, 20}});
    atteso_ddt(aperti);
    crea();
    EXPECT_EQ(note(), 1) << "no second header";
    // The second shipment follows the earlier closing text and repeats the order text, without an
    // opening or closing text of its own. C1 gets a second row of 6 and its first row stays at 4.
    EXPECT_EQ(righe_ddt(p),
              (QStringList{testo("inizio lavorazione"),
                           testo("ordine n. 7/A  del 02/05/2024\rcodice articolo: SL\rtelaio\rsaldato", "si"),
                           riga("C1", 4, 1), testo("fine lavorazione"),
                           testo("ordine n. 7/A  del 02/05/2024\rcodice articolo: SL\rtelaio\rsaldato", "si"),
                           riga("C1", 6, 1), riga("C2", 20, 2)}));
    // Shipped quantities add up over the two calls: 4 + 6 = 10 for row 1, and 20 for row 2.
    EXPECT_EQ(componenti(), (QStringList{zdc("1|10|0"), zdc("2|20|0"), zdc("3|0|0")}));
    ASSERT_EQ(aperti.size(), 2);
    EXPECT_EQ(aperti[1].progressivo, p);

    // A note no longer open gets a new header.
    esegui_ditta(zdc("update dvt set situazione = 'stampato'"));
    // The question and the answer are the same as before; the changed situazione alone makes this
    // shipment start a second note.
    driver->answer_message(vcl::mrYes, zdc("è già stato emesso un ddt di conto lavorazione"));
    atteso_dialogo({{3, 1}});
    atteso_ddt(aperti);
    crea();
    EXPECT_EQ(note(), 2);
}

TEST_F(DbCreaDdtCl, MergingAddsTheArticleToItsRowOfTheNote)
{
    impostazione(zdc("dit05"), zdc("accorpa_ddt_conto_lavoro"), zdc("si"));
    QList<ddt_aperto> aperti;
    atteso_dialogo({{1, 4}});
    atteso_ddt(aperti);
    crea();
    const int p = ultima_nota();
    driver->answer_message(vcl::mrYes, zdc("è già stato emesso un ddt di conto lavorazione"));
    atteso_dialogo({{1, 6}});
    atteso_ddt(aperti);
    crea();
    // The two shipments end in one row of 4 + 6 = 10, where the unmerged note keeps two. The cast
    // to double makes the value read 10, without the decimals a fixed-point column would print.
    EXPECT_EQ(valore_ditta(zdc("select cast(quantita as double) from dvr where progressivo = :p and art_codice = "
                               "'C1'"),
                           {p}),
              zdc("10"));
    EXPECT_EQ(valore_ditta(zdc("select count(*) from dvr where art_codice = 'C1'")), zdc("1"));
    EXPECT_EQ(componenti()[0], zdc("1|10|0"));
}

TEST_F(DbCreaDdtCl, WithLocationsEachFiscalRowCommitsItsQuantity)
{
    impostazione(zdc("dit04"), zdc("ubicazione_multipla"), zdc("si"));
    QList<ddt_aperto> aperti;
    atteso_dialogo({{1, 4}, {2, 3}});
    atteso_ddt(aperti);
    crea();
    const int p = ultima_nota();
    // The second field is a comparison, so 1 means the record points to this note. Joining on both
    // note and row ties each quantity to its article, and just two records show that the text rows
    // commit nothing.
    EXPECT_EQ(
        righe(zdc("select ubm.documento_origine, ubm.doc_progressivo_origine = :p, dvr.art_codice, "
                  "ubm.tub_codice, ubm.tipo_movimento, cast(ubm.quantita as double) from ubm inner join dvr on "
                  "dvr.progressivo = ubm.doc_progressivo_origine and dvr.riga = ubm.doc_riga_origine order by "
                  "dvr.riga"),
              {p}),
        (QStringList{zdc("ddt fornitori ven|1|C1|U1|impegnato|4"), zdc("ddt fornitori ven|1|C2|U1|impegnato|3")}));
}

TEST_F(DbCreaDdtCl, AFailedRowLeavesNoNoteAndTheChoiceAsItWas)
{
    // The refusal hits C3, the second chosen component, at a point where there is earlier work to
    // undo: the header, the texts and the row of C1.
    rifiuta_inserimenti(zdc("dvr"), zdc("new.art_codice = 'C3'"));
    atteso_dialogo({{1, 4}, {3, 5}});
    driver->answer_message(vcl::mrNo, zdc("la transazione non è stata completata"));
    crea();
    EXPECT_EQ(note(), 0);
    EXPECT_EQ(valore_ditta(zdc("select count(*) from dvr")), zdc("0"));
    // The chosen 4 and 5 are still in the third field and nothing counts as shipped, so the same
    // choice can be sent again.
    EXPECT_EQ(componenti(), (QStringList{zdc("1|0|4"), zdc("2|0|0"), zdc("3|0|5")}));
}

TEST_F(DbCreaDdtCl, TheProductionLibraryShipsAnOrderThroughItsSlot)
{
    inizializza_ZZCREA_DDT_CL();
    // The guard is set directly after the initialisation, so the slot is emptied even when an
    // ASSERT leaves the test early.
    const auto togli = qScopeGuard([] { finalizza_ZZCREA_DDT_CL(); });
    ASSERT_TRUE(ddt_conto_lavoro_disponibile());
    QList<ddt_aperto> aperti;
    atteso_dialogo({{2, 20}});
    atteso_ddt(aperti);
    EXPECT_TRUE(crea_ddt_conto_lavoro(ordine_cl, true));
    ASSERT_EQ(aperti.size(), 1);
    // Index 2 is the first component row, after the opening text and the order text.
    EXPECT_EQ(righe_ddt(aperti[0].progressivo).at(2), riga("C2", 20, 2));
}

} // namespace
