// The emission pass of the sales print: each document printed for the first
// time made "evaso" with its stock movements and contact entry in a
// transaction of its own, documents changed or held by others left out with
// a warning, quotes and orders only marked printed, a failed document
// stopping the pass with the ones before kept.
#include <QPointer>
#include <array>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "emissione_documenti.h"
#include "DialogDriver.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TForm.h"
#include "QVVISALLEGATI.h"
#include "StampaDiProva.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzToolButton.h"
#include "raizeedit_vx.h"
#include "stampa_registrata.h"
#include "staven_di_prova.h"
#include "query_vx.h"

namespace {

using vx_test::Campi;

// The fixture for tests of the emission pass. It adds stock kinds, warehouses and a contact type
// to the base databases, creates invoices ready to post and reads back what the pass wrote. Most
// tests follow one path: create documents, queue the answers to expected messages, run the print,
// then compare table rows as text.
class DbStavenEmissione : public vx_test::DbStaven {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the statements below write to the databases and to
        // article A1 and type FT1, which must already exist.
        DbStaven::SetUp();
        // These two variables live outside the fixture and outlast a test. Resetting the count
        // lets a test expect an absolute number of prints, such as 1 after one run.
        stampa_senza_report::ordinamento = names().ordinamento;
        stampa_senza_report::stampe = 0;
        vcl::register_form<TSTAFAIVEMI>(QStringLiteral("TSTAFAIV"));
        vcl::register_form<TSTAORDVEMI>(QStringLiteral("TSTAORDV"));
        // Only rows with a fiscal article move stock, so without this update A1 would leave the
        // movement lists empty.
        esegui_ditta(QStringLiteral("update art set tipo_articolo = 'fiscale' where codice = 'A1'"));
        esegui_ditta(QStringLiteral("insert into tma (codice, descrizione) values ('M1', 'sede'), ('M2', 'conto')"));
        // There is one kind for each effect on stock: VEN lowers it, TRA raises it and NEU leaves
        // it alone. The effect shows later in the location rows: "scarico" under VEN, and an empty
        // kind of movement under NEU.
        esegui_ditta(QStringLiteral("insert into tmo (codice, descrizione, esistenza) values ('VEN', 'vendita', "
                                    "'decrementa'), ('TRA', 'trasferimento', 'incrementa'), ('NEU', 'neutro', "
                                    "'nessuna')"));
        // The document type FT1 carries the contact type, and the contact entry of an emitted
        // invoice is expected to show this same TC.
        esegui_ditta(QStringLiteral("insert into ttc (codice, descrizione) values ('TC', 'documento emesso')"));
        esegui_ditta(QStringLiteral("update tdo set ttc_codice = 'TC' where codice = 'FT1'"));
    }

    // A numbered invoice of 03/02/2024 moving on VEN from M1, its rows of
    // quantity 2 at 10.00.
    int emessa(int numero, int righe = 1, const Campi& testata = {})
    {
        Campi t{{QStringLiteral("numero_documento"), numero},
                {QStringLiteral("tmo_codice"), QStringLiteral("VEN")},
                {QStringLiteral("tma_codice"), QStringLiteral("M1")}};
        // The caller's fields are appended after the defaults, and tests count on the later value
        // winning: kind NEU in place of VEN, or number 0 in place of 15.
        t << testata;
        const int p = fattura(QDate(2024, 2, 3), righe, "", t);
        // The update covers all rows of the document, 2 pieces at 10 making 20. A test that wants
        // a different article, price or flag on one row must therefore change it after this call,
        // or it would be overwritten here.
        esegui_ditta(
            QStringLiteral(
                "update fvr set quantita = 2, tum_quantita_base = 2, prezzo = 10, importo = 20, "
                "importo_euro = 20, tma_codice = 'M1', tipo_movimento = 'vendita', situazione = 'inserito' where "
                "progressivo = :p"),
            {p});
        return p;
    }
    // The batch print of the kind run over the whole year.
    TSTAVEN* emetti(const QString& codice = QStringLiteral("STAFAIV"))
    {
        // A null form is handed back as it is, so a caller that uses the result has to assert it
        // first. The form is not freed here either: a test that opens several in a loop frees each
        // one itself.
        TSTAVEN* f = selezionata(codice);
        if (f)
            f->stampa();
        return f;
    }
    QStringList righe_query(const QString& sql, const QVariantList& valori = {})
    {
        auto q = db::query(ARC->arcdit, sql);
        // Values are bound by position, not by name, so the list must follow the order of the
        // parameters in the statement.
        for (int i = 0; i < valori.size(); ++i)
            q->Params().Items(i)->set_Value(valori[i]);
        q->Open();
        QStringList r;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList c;
            // Each record becomes one text with its columns joined by a bar, so a whole result set
            // is checked in a single comparison that also fixes its order. Quantities are cast to
            // a fixed number of decimals in the SQL to give a stable text such as 2.000.
            for (int i = 0; i < q->FieldCount(); ++i)
                c << q->Fields(i)->AsString();
            r << c.join(u'|');
        }
        return r;
    }
    QString situazione(int p)
    {
        // The header's state comes before the slash and the distinct states of the rows after it.
        // "evaso/evaso" thus proves that no row was left behind, since a mixed document would list
        // both states separated by a comma.
        return valore_ditta(QStringLiteral("select situazione from fvt where progressivo = :p"), {p}) + u'/' +
            righe_query(QStringLiteral("select distinct situazione from fvr where progressivo = :p"), {p}).join(u',');
    }
    // The movements of a document: "tmo|tma|row|article|quantity" by movement
    // and row.
    QStringList movimenti(int p)
    {
        // The inner join drops a movement header that has no rows. Tests about empty or rolled
        // back headers therefore query mmt directly instead of using this list.
        return righe_query(
            QStringLiteral("select t.tmo_codice, r.tma_codice, r.riga, r.art_codice, "
                           "cast(cast(r.quantita as decimal(10,3)) as char) from mmt t inner join mmr r on "
                           "r.progressivo = t.progressivo where t.doc_progressivo_origine = :p order "
                           "by t.progressivo, r.riga"),
            {p});
    }
    QStringList contatti(int p)
    {
        return righe_query(QStringLiteral("select cfg_codice, ttc_codice, oggetto_contatto, note, "
                                          "documento_collegato from ccf where doc_progressivo_collegato = :p"),
                           {p});
    }
    // Invoices 15 (two rows), 16 and 17 with the in-use warning on, the
    // second held in modification by ALTRO and its warning answered.
    std::array<int, 3> tre_con_seconda_in_modifica()
    {
        // This setting switches on the check for documents in use, so it has to be in place before
        // the print form is opened.
        impostazione_foglio(QStringLiteral("dit"), QStringLiteral("avviso_documento_in_modifica"),
                            QStringLiteral("si"));
        const std::array<int, 3> p{emessa(15, 2), emessa(16), emessa(17)};
        // The record marks the header of the second invoice as being modified by ALTRO, a user
        // other than the one who runs the print.
        esegui_ditta(QStringLiteral("insert into dcm (utente_creazione, tabella, progressivo, utente_modifica) "
                                    "values ('ALTRO', 'fvt', :p, 'ALTRO')"),
                     {p[1]});
        // The answer is queued before the print runs, because the message appears in the middle of
        // the pass. The text pins down the number, date, party and user, so a warning about
        // invoice 15 or 17 would not match.
        driver->answer_message(vcl::mrOk,
                               QStringLiteral("il documento fattura immediata 16  del 03/02/2024\r\n"
                                              "intestatario C1\r\nè in gestione dall'utente ALTRO\r\ne verrà "
                                              "escluso dall'aggiornamento degli archivi\r\n\r\nVERIFICARE CHE "
                                              "LA STAMPA PRODOTTA CORRISPONDA ALL'EFFETTIVO CONTENUTO DEL "
                                              "DOCUMENTO"));
        return p;
    }
    // The first and third of them posted with their movements and contact
    // entries, the second left as it was.
    void prima_e_terza_emesse(const std::array<int, 3>& p)
    {
        EXPECT_EQ(situazione(p[0]), QStringLiteral("evaso/evaso"));
        EXPECT_EQ(situazione(p[1]), QStringLiteral("inserito/inserito"));
        EXPECT_EQ(situazione(p[2]), QStringLiteral("evaso/evaso"));
        // Invoice rows are numbered 2, 4, 6 while movement rows run 1, 2, 3, so the two rows of
        // the first invoice arrive as 1 and 2 of one movement.
        EXPECT_EQ(movimenti(p[0]),
                  QStringList({QStringLiteral("VEN|M1|1|A1|2.000"), QStringLiteral("VEN|M1|2|A1|2.000")}))
            << "two fiscal rows: one movement with rows 1 and 2";
        EXPECT_TRUE(movimenti(p[1]).isEmpty());
        EXPECT_EQ(movimenti(p[2]), QStringList({QStringLiteral("VEN|M1|1|A1|2.000")}));
        // The notes differ only in the number, 15 and 17, which shows that each entry was built
        // from its own document and that the skipped one left no trace in the next.
        for (const auto& [progressivo, numero] : {std::pair{p[0], 15}, std::pair{p[2], 17}})
            EXPECT_EQ(contatti(progressivo),
                      QStringList({QStringLiteral("C1|TC|cliente|Emesso documento fattura immediata  n. ") +
                                   QString::number(numero) + QStringLiteral("  del 03/02/2024|fattura immediata")}));
        EXPECT_TRUE(contatti(p[1]).isEmpty());
    }
};

// The price calculation is called directly on values set by hand, without any document, so each
// case isolates one rule: taking the VAT out, leaving a plain price alone, converting to the base
// unit, and a base quantity of zero.
TEST_F(DbStavenEmissione, TheMovementPriceIsNetOfVatAndInTheBaseUnit)
{
    struct caso {
        const char* nome;
        bool con_iva;
        double percentuale, prezzo, importo, importo_iva, quantita, quantita_base;
        double prezzo_atteso, importo_atteso;
    };
    // With VAT at 22, 122 becomes 100 and 244 less its 44 becomes 200. With plain prices the rate
    // is ignored. For 2 pieces equal to 4 base units, 25 x 2 / 4 gives 12.5 while the amount stays
    // 50. A base quantity of zero gives price 0 instead of a division by zero, and the amount is
    // kept.
    const caso casi[] = {
        {"prices with VAT", true, 22, 122, 244, 44, 2, 2, 100, 200},
        {"plain prices", false, 22, 10, 20, 4.4, 2, 2, 10, 20},
        {"another unit", false, 0, 25, 50, 0, 2, 4, 12.5, 50},
        {"no base quantity", false, 0, 25, 50, 0, 2, 0, 0, 50},
    };
    for (const caso& c : casi) {
        temissione_documenti::riga_prezzo_movimento r;
        r.listino_con_iva = c.con_iva;
        r.percentuale_iva = c.percentuale;
        r.prezzo = c.prezzo;
        // The currency and euro amounts start equal, so a single expected value serves for both
        // results below.
        r.importo = r.importo_euro = c.importo;
        r.importo_iva = r.importo_iva_euro = c.importo_iva;
        r.quantita = c.quantita;
        r.quantita_base = c.quantita_base;
        r.decimali_scorporo = 2;
        r.decimali_valuta = 2;
        const temissione_documenti::prezzo_movimento p = temissione_documenti::prezzo_riga_movimento(r);
        EXPECT_DOUBLE_EQ(p.prezzo, c.prezzo_atteso) << c.nome;
        EXPECT_DOUBLE_EQ(p.importo, c.importo_atteso) << c.nome;
        EXPECT_DOUBLE_EQ(p.importo_euro, c.importo_atteso) << c.nome;
    }
}

TEST_F(DbStavenEmissione, ADocumentHeldByAnotherUserIsLeftOutAndTheOthersPosted)
{
    const std::array<int, 3> p = tre_con_seconda_in_modifica();
    TSTAVEN* f = emetti();
    ASSERT_TRUE(f);
    // The batch is printed once for all its documents, and leaving one out of the posting does not
    // cause a second print.
    EXPECT_EQ(stampa_senza_report::stampe, 1);
    prima_e_terza_emesse(p);
}

TEST_F(DbStavenEmissione, AHeaderEmittedElsewhereAfterTheSelectionIsWarnedAndNotPosted)
{
    const int p = emessa(15);
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    // The state changes after the selection was made, so the form still holds "inserito" while the
    // table says "evaso". This is what another user printing the same invoice in between would
    // leave.
    esegui_ditta(QStringLiteral("update fvt set situazione = 'evaso' where progressivo = :p"), {p});
    // The message quotes both states, the one found now and the one held at the selection.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("è in situazione [evaso]\r\ndiversa da quella di [inserito] "
                                          "presente al momento della conferma della stampa\r\nperché è "
                                          "stato stampato da un altro utente"));
    f->stampa();
    EXPECT_TRUE(movimenti(p).isEmpty());
    EXPECT_TRUE(contatti(p).isEmpty());
    // The test itself set the header to "evaso", so the header proves nothing here. The single row
    // still being "inserito" is the sign that the pass did not touch the document.
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from fvr where progressivo = :p and situazione = "
                                          "'inserito'"),
                           {p}),
              QStringLiteral("1"));
}

// These documents go through the print without being posted. The expected state must equal the
// starting one, and no movement or contact may appear.
TEST_F(DbStavenEmissione, DocumentsNotToPostAreLeftAsTheyAre)
{
    struct caso {
        const char* nome;
        Campi testata;
        const char* tipo_stampa;
        const char* situazione_attesa;
    };
    // The reprint starts with its header at "evaso" and its rows at "inserito". Posting would turn
    // it into "evaso/evaso", so the uneven pair shows that the rows were left alone. The pro forma
    // has number 0, which replaces the default 15.
    const caso casi[] = {
        {"a reprint", {{QStringLiteral("situazione"), QStringLiteral("evaso")}}, "ristampa", "evaso/inserito"},
        {"a pro forma without a number",
         {{QStringLiteral("numero_documento"), 0}, {QStringLiteral("fattura_pro_forma"), QStringLiteral("si")}},
         "stampa",
         "inserito/inserito"},
    };
    for (const caso& c : casi) {
        const int p = emessa(15, 1, c.testata);
        TSTAVEN* f = apri(QStringLiteral("STAFAIV"));
        ASSERT_TRUE(f);
        intervalli_2024(f);
        // The kind of print is chosen before the selection query is built, which is why this test
        // opens the form by hand instead of using the ready selection.
        f->v_tipo_stampa->set_Text(QLatin1String(c.tipo_stampa));
        f->costruisci_query_selezione();
        f->query->Open();
        f->stampa();
        EXPECT_EQ(situazione(p), QLatin1String(c.situazione_attesa)) << c.nome;
        EXPECT_TRUE(movimenti(p).isEmpty()) << c.nome;
        EXPECT_TRUE(contatti(p).isEmpty()) << c.nome;
        vcl::TForm::Free(f);
        // Both cases use number 15 and the same date range, so the first invoice has to go before
        // the second case makes its selection.
        esegui_ditta(QStringLiteral("delete from fvt"));
        esegui_ditta(QStringLiteral("delete from fvr"));
    }
}

TEST_F(DbStavenEmissione, AnOrderIsMarkedPrintedOnceWithItsNumberAndContact)
{
    vendite->tipo_documento(QStringLiteral("OR1"), QStringLiteral("ordine"),
                            {{QStringLiteral("ttc_codice"), QStringLiteral("TC")}});
    const Campi righe{{QStringLiteral("art_codice"), QStringLiteral("A1")}};
    // The new order is created without a number and without the printed mark, so the pass has to
    // fill in the mark and the confirmation date.
    const int nuovo = vendite->documento(QStringLiteral("ordine"), QStringLiteral("C1"),
                                         {{QStringLiteral("tdo_codice"), QStringLiteral("OR1")},
                                          {QStringLiteral("data_documento"), QDate(2024, 2, 3)},
                                          {QStringLiteral("situazione"), QStringLiteral("inserito")}},
                                         {righe});
    // The second order is already printed and was confirmed on 2 January at 09:00. It falls in the
    // same range as the new one, so both go through the same run.
    const int stampato = vendite->documento(
        QStringLiteral("ordine"), QStringLiteral("C1"),
        {{QStringLiteral("tdo_codice"), QStringLiteral("OR1")},
         {QStringLiteral("data_documento"), QDate(2024, 2, 4)},
         {QStringLiteral("numero_documento"), 7},
         {QStringLiteral("situazione"), QStringLiteral("inserito")},
         {QStringLiteral("stampato"), QStringLiteral("stampato")},
         {QStringLiteral("data_conferma"), QDateTime(QDate(2024, 1, 2), QTime(9, 0))}},
        {righe});
    TSTAVEN* f = apri(QStringLiteral("STAORDV"));
    ASSERT_TRUE(f);
    intervalli_2024(f);
    f->v_stampa_cliente->set_Checked(true);
    // The subject of the e-mail ends up in the note of the contact entry, after two carriage
    // returns. The invoice tests set no subject, and their notes end with the date.
    f->oggetto_mail = QStringLiteral("conferma d'ordine");
    // The range and the options are set first, then the query is built, opened and printed. The
    // tests that drive the print by hand keep this order.
    f->costruisci_query_selezione();
    f->query->Open();
    f->stampa();
    const QString testata = QStringLiteral("select stampato, data_conferma is not null, situazione from ovt where "
                                           "progressivo = :p");
    // The order is marked as printed and gets a confirmation date, but its state stays "inserito":
    // unlike an invoice, it does not become "evaso" by being printed.
    EXPECT_EQ(righe_query(testata, {nuovo}), QStringList({QStringLiteral("stampato|1|inserito")}));
    EXPECT_EQ(righe_query(QStringLiteral("select oggetto_contatto, note from ccf where doc_progressivo_collegato = :p"),
                          {nuovo}),
              QStringList({QStringLiteral("cliente|Emesso documento ordine  n. 0  del 03/02/2024\r\rconferma "
                                          "d'ordine")}))
        << "the e-mail's subject follows the note";
    // The earlier confirmation date must survive a second print, so the exact minute is compared
    // and not just its presence.
    EXPECT_EQ(righe_query(QStringLiteral("select stampato, date_format(data_conferma, '%Y-%m-%d %H:%i') from ovt "
                                         "where progressivo = :p"),
                          {stampato}),
              QStringList({QStringLiteral("stampato|2024-01-02 09:00")}));
    EXPECT_TRUE(contatti(stampato).isEmpty()) << "an order already printed gets no second contact";
    EXPECT_TRUE(movimenti(nuovo).isEmpty());
}

TEST_F(DbStavenEmissione, LinkedAndBillOfMaterialsKindsWriteTheirOwnMovements)
{
    // The kind VEN now names a kind and a warehouse for components. This also changes the linked
    // movement: with a component kind set, a plain article gets no linked row, only a kit does.
    esegui_ditta(QStringLiteral("update tmo set tmo_codice_dsb = 'NEU', tma_codice_dsb = 'M2' where codice = 'VEN'"));
    // One decimal for KG makes the rounding visible, because the component quantity below has
    // three.
    esegui_ditta(QStringLiteral("insert into tum (codice, decimali) values ('KG', 1)"));
    esegui_ditta(QStringLiteral("insert into art (codice, tipo_articolo, tum_codice) values ('KIT', 'fiscale', "
                                "'PZ'), ('C1A', 'fiscale', 'KG'), ('C1B', 'fiscale', 'PZ')"));
    // The three components cover the validity check for a document of 3 February 2024: no end
    // date, an end date still ahead, and one that passed in 2023. The last repeats C1B with
    // quantity 9, so including it by mistake would add a line of 18.
    esegui_ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio, quantita, sequenza, "
                                "data_fine) values ('KIT', 'C1A', 0.333, 1, null), ('KIT', 'C1B', 3, 2, "
                                "'2024-12-31'), ('KIT', 'C1B', 9, 3, '2023-12-31')"));
    const int p = emessa(15, 2,
                         {{QStringLiteral("tmo_codice_collegato"), QStringLiteral("TRA")},
                          {QStringLiteral("tma_codice_collegato"), QStringLiteral("M2")}});
    // Row 4 is the second row of the invoice. Row 2 keeps the plain article A1, so both cases sit
    // in one document.
    esegui_ditta(QStringLiteral("update fvr set art_codice = 'KIT' where progressivo = :p and riga = 4"), {p});
    emetti();
    // Three movements are expected in order of creation: main, linked, components. For 2 kits, C1A
    // needs 2 x 0.333 = 0.666, which becomes 0.7 in KG, and C1B needs 2 x 3 = 6.
    EXPECT_EQ(movimenti(p),
              QStringList({QStringLiteral("VEN|M1|1|A1|2.000"), QStringLiteral("VEN|M1|2|KIT|2.000"),
                           QStringLiteral("TRA|M2|1|KIT|2.000"), QStringLiteral("NEU|M2|1|C1A|0.700"),
                           QStringLiteral("NEU|M2|2|C1B|6.000")}))
        << "the kit gets a linked row and its valid components rounded to their unit; the plain article neither";
}

TEST_F(DbStavenEmissione, LocationsAreMovedOntoTheMainRowAndAnOutOfStockRowGetsNone)
{
    const int p = emessa(15, 2);
    // The second row is kept out of stock, so it has no movement row to which its location could
    // be attached.
    esegui_ditta(QStringLiteral("update fvr set no_magazzino = 'si' where progressivo = :p and riga = 4"), {p});
    // Each invoice row has a location record that refers to the invoice by kind, number and row:
    // 501 belongs to row 2 and 502 to row 4.
    esegui_ditta(QStringLiteral("insert into ubm (progressivo, art_codice, tub_codice, quantita, documento_origine, "
                                "doc_progressivo_origine, doc_riga_origine) values (501, 'A1', 'U1', 2, 'fattura "
                                "immediata ven', :p, 2), (502, 'A1', 'U1', 2, 'fattura immediata ven', :p, 4)"),
                 {p, p});
    emetti();
    const QString mmt = valore_ditta(QStringLiteral("select progressivo from mmt where doc_progressivo_origine = :p"),
                                     {p});
    // Record 501 is reused, not copied: its origin becomes the stock movement, with row 1 in place
    // of 2, and it takes "scarico" from the decreasing kind. Record 502 still points to row 4 of
    // the invoice.
    EXPECT_EQ(righe_query(QStringLiteral("select progressivo, tipo_movimento, documento_origine, "
                                         "doc_progressivo_origine, doc_riga_origine from ubm order by progressivo")),
              QStringList({QStringLiteral("501|scarico|movimenti magazzino|") + mmt + QStringLiteral("|1"),
                           QStringLiteral("502||fattura immediata ven|") + QString::number(p) + QStringLiteral("|4")}));
    EXPECT_EQ(movimenti(p), QStringList({QStringLiteral("VEN|M1|1|A1|2.000")})) << "the out-of-stock row moves nothing";
}

TEST_F(DbStavenEmissione, ARefusedDocumentIsRolledBackAndStopsThePass)
{
    const int p1 = emessa(15);
    const int p2 = emessa(16);
    const int p3 = emessa(17);
    // The trigger looks up the header of the movement being written and refuses the row only for
    // the second invoice. By then that header is already inserted, so the failure comes halfway
    // through the transaction and there is something to roll back.
    admin().exec(QStringLiteral("create trigger %1.mmr_rifiuta before insert on %1.mmr for each row begin if "
                                "(select doc_progressivo_origine from %1.mmt where progressivo = new.progressivo) = "
                                "%2 then signal sqlstate '45000' set message_text = 'riga rifiutata'; end if; end")
                     .arg(names().ditta)
                     .arg(p2));
    // The failure reaches the user as a message, which the test answers with No. It must be queued
    // before the pass starts.
    driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata correttamente"));
    emetti();
    EXPECT_EQ(situazione(p1), QStringLiteral("evaso/evaso"));
    EXPECT_EQ(situazione(p2), QStringLiteral("inserito/inserito"));
    EXPECT_TRUE(movimenti(p2).isEmpty());
    // The header is counted directly, because the joined list above would be empty even if a
    // header without rows had stayed behind.
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from mmt where doc_progressivo_origine = :p"), {p2}),
              QStringLiteral("0"));
    EXPECT_TRUE(contatti(p2).isEmpty());
    // The third invoice has nothing wrong with it and would have been accepted. It stays as it was
    // because it comes after the failure, while the first keeps its own committed transaction.
    EXPECT_EQ(situazione(p3), QStringLiteral("inserito/inserito")) << "the pass stopped";
}

TEST_F(DbStavenEmissione, EmptyMovementHeadersAreDeletedWhenAsked)
{
    // A linked kind for a plain article under a bill-of-materials kind: its
    // linked and component headers get no row.
    esegui_ditta(QStringLiteral("update tmo set tmo_codice_dsb = 'NEU' where codice = 'VEN'"));
    // Both rounds use number 15, but each reads only the headers of its own document, so the first
    // invoice can stay in the table.
    for (const bool cancella : {false, true}) {
        const int p = emessa(15, 1,
                             {{QStringLiteral("tmo_codice_collegato"), QStringLiteral("TRA")},
                              {QStringLiteral("tma_codice_collegato"), QStringLiteral("M2")}});
        TSTAVEN* f = selezionata();
        ASSERT_TRUE(f);
        // The option is set on the form before printing, since the empty headers are dealt with
        // during the same run.
        f->v_cancella_mmt_vuoti->set_Checked(cancella);
        f->stampa();
        // Headers are read straight from mmt, as the movement list cannot show those without rows.
        // Without the option all three stay, VEN, TRA and NEU; with it only VEN, which has a row,
        // is left.
        EXPECT_EQ(righe_query(QStringLiteral("select tmo_codice from mmt where doc_progressivo_origine = :p order by "
                                             "progressivo"),
                              {p}),
                  cancella ? QStringList({QStringLiteral("VEN")})
                           : QStringList({QStringLiteral("VEN"), QStringLiteral("TRA"), QStringLiteral("NEU")}));
        vcl::TForm::Free(f);
    }
}

TEST_F(DbStavenEmissione, OnlyFiscalArticleRowsMoveStock)
{
    esegui_ditta(QStringLiteral("insert into art (codice, tipo_articolo, tum_codice) values ('SV', 'servizio', "
                                "'PZ')"));
    const int p = emessa(15, 3);
    // Of rows 2, 4 and 6, the first keeps the fiscal A1, the second becomes a service and the
    // third loses its article and holds a description only.
    esegui_ditta(QStringLiteral("update fvr set art_codice = 'SV' where progressivo = :p and riga = 4"), {p});
    esegui_ditta(QStringLiteral("update fvr set art_codice = '', descrizione1 = 'nota' where progressivo = :p and "
                                "riga = 6"),
                 {p});
    emetti();
    EXPECT_EQ(movimenti(p), QStringList({QStringLiteral("VEN|M1|1|A1|2.000")}))
        << "a service and a note record move nothing";
    // Rows that move nothing are still part of the emitted document, so their state changes
    // together with the others.
    EXPECT_EQ(situazione(p), QStringLiteral("evaso/evaso"));
}

TEST_F(DbStavenEmissione, TheLinkedRowCopiesTheDocumentRowsLots)
{
    esegui_ditta(QStringLiteral("update art set lotti = 'si' where codice = 'A1'"));
    // Lots are switched on for the linked kind TRA and not for VEN, so the only lot record
    // expected from a stock movement is the linked one.
    esegui_ditta(QStringLiteral("update tmo set lotti = 'si' where codice = 'TRA'"));
    // VEN names no component kind in this test, which is why the plain article A1 does get a
    // linked row here.
    const int p = emessa(15, 1,
                         {{QStringLiteral("tmo_codice_collegato"), QStringLiteral("TRA")},
                          {QStringLiteral("tma_codice_collegato"), QStringLiteral("M2")}});
    esegui_ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, quantita, tma_codice, esistenza, "
                                "documento_origine, doc_progressivo_origine, doc_riga_origine) values (900, 'A1', "
                                "'L1', 2, 'M1', 'decrementa', 'fattura immediata ven', :p, 2)"),
                 {p});
    emetti();
    const QString collegato = valore_ditta(
        QStringLiteral("select progressivo from mmt where doc_progressivo_origine = :p and tmo_codice "
                       "= 'TRA'"),
        {p});
    // The copy takes article, lot and quantity from the invoice row, but the warehouse and
    // direction from the linked movement: M2 and "incrementa" in place of M1 and "decrementa". It
    // points to row 1 of that movement and keeps the invoice number 15.
    EXPECT_EQ(righe_query(QStringLiteral("select art_codice, lotto, cast(cast(quantita as decimal(10,3)) as char), "
                                         "tma_codice, esistenza, doc_progressivo_origine, doc_riga_origine, "
                                         "cast(numero_documento as signed) from ltm where documento_origine = "
                                         "'movimenti magazzino'")),
              QStringList({QStringLiteral("A1|L1|2.000|M2|incrementa|") + collegato + QStringLiteral("|1|15")}));
}

TEST_F(DbStavenEmissione, PricesWithVatMoveNetOfTheRowsRate)
{
    vendite->codice_iva(QStringLiteral("V22"), 22);
    vendite->codice_iva(QStringLiteral("V10"), 10);
    // The header says that prices include VAT. The two rows then get different rates, both chosen
    // to come down to a net price of 100.
    const int p = emessa(15, 2, {{QStringLiteral("listino_con_iva"), QStringLiteral("si")}});
    esegui_ditta(QStringLiteral("update fvr set tiv_codice = 'V22', prezzo = 122, importo = 244, importo_euro = 244, "
                                "importo_iva = 44, importo_iva_euro = 44 where progressivo = :p and riga = 2"),
                 {p});
    esegui_ditta(QStringLiteral("update fvr set tiv_codice = 'V10', prezzo = 110, importo = 220, importo_euro = 220, "
                                "importo_iva = 20, importo_iva_euro = 20 where progressivo = :p and riga = 4"),
                 {p});
    emetti();
    // At its own rate each row gives 122 / 1.22 = 100 and 110 / 1.10 = 100, with amounts 244 - 44
    // and 220 - 20. If the first rate were used for both, the second price would come out near
    // 90.16.
    EXPECT_EQ(righe_query(QStringLiteral("select r.riga, cast(cast(r.prezzo as decimal(10,2)) as char), "
                                         "cast(cast(r.importo as decimal(10,2)) as char) from mmt t inner join mmr r "
                                         "on r.progressivo = t.progressivo where t.doc_progressivo_origine = :p "
                                         "order by r.riga"),
                          {p}),
              QStringList({QStringLiteral("1|100.00|200.00"), QStringLiteral("2|100.00|200.00")}))
        << "each row's own rate";
}

TEST_F(DbStavenEmissione, AQuotesContactNamesItsPartyAndCarriesTheMailText)
{
    // The two quote forms are registered here and not in the set-up, since no other test opens
    // them.
    vcl::register_form<TSTAPREVEMI>(QStringLiteral("TSTAPREV"));
    vcl::register_form<TSTAPREVNOMEMI>(QStringLiteral("TSTAPREVNOM"));
    vendite->nominativo(QStringLiteral("N1"), {{QStringLiteral("tna_codice"), QStringLiteral("IT")}});
    struct caso {
        const char *tipo, *programma, *tdo, *parte, *oggetto;
    };
    // The two kinds differ in the party they are made out to. A quote to C1 is expected to give a
    // contact for "cliente", one to N1 a contact for "potenziale".
    const caso casi[] = {{"preventivo", "STAPREV", "PV1", "C1", "cliente"},
                         {"preventivo nominativi", "STAPREVNOM", "PN1", "N1", "potenziale"}};
    for (const caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        const QString tipo = QLatin1String(c.tipo);
        vendite->tipo_documento(QLatin1String(c.tdo), tipo, {{QStringLiteral("ttc_codice"), QStringLiteral("TC")}});
        const int p = vendite->documento(tipo, QLatin1String(c.parte),
                                         {{QStringLiteral("tdo_codice"), QLatin1String(c.tdo)},
                                          {QStringLiteral("data_documento"), QDate(2024, 2, 3)},
                                          {QStringLiteral("numero_documento"), 7},
                                          {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                                          {QStringLiteral("situazione"), QStringLiteral("inserito")}},
                                         {{{QStringLiteral("art_codice"), QStringLiteral("A1")}}});
        TSTAVEN* f = apri(QLatin1String(c.programma));
        ASSERT_TRUE(f);
        intervalli_2024(f);
        f->v_stampa_cliente->set_Checked(true);
        f->oggetto_mail = QStringLiteral("offerta di marzo");
        f->costruisci_query_selezione();
        f->query->Open();
        f->stampa();
        // The kind is part of the filter, so the entry has to be filed under the right document
        // kind as well as under the right number.
        EXPECT_EQ(righe_query(QStringLiteral("select cfg_codice, oggetto_contatto, note from ccf where "
                                             "doc_progressivo_collegato = :p and documento_collegato = :t"),
                              {p, tipo}),
                  QStringList({QLatin1String(c.parte) + u'|' + QLatin1String(c.oggetto) +
                               QStringLiteral("|Emesso documento ") + tipo +
                               QStringLiteral("  n. 7  del 03/02/2024\r\rofferta di marzo")}));
        // Both kinds of quote keep their header in pvt, so one statement serves for the two cases.
        EXPECT_EQ(righe_query(QStringLiteral("select stampato from pvt where progressivo = :p"), {p}),
                  QStringList({QStringLiteral("stampato")}));
        vcl::TForm::Free(f);
    }
}

TEST_F(DbStavenEmissione, AMainRowWithoutLocationMovementsGetsThemOnlyWhenLocationsAreKept)
{
    esegui_arc(QStringLiteral("insert into dit04 (codice) values ('T1')"));
    esegui_ditta(QStringLiteral("insert into tub (codice, ubicazione_unica) values ('U1', 'si')"));
    // The article gets U1 as its own location. The invoice has no location records, so this is the
    // only place from which the new record can take one.
    esegui_ditta(QStringLiteral("update art set tub_codice = 'U1' where codice = 'A1'"));
    // The round without locations runs first, so its empty result cannot be affected by what the
    // other round writes.
    for (const bool ubicazioni : {false, true}) {
        SCOPED_TRACE(ubicazioni ? "locations kept" : "no locations");
        impostazione_foglio(QStringLiteral("dit04"), QStringLiteral("ubicazione_multipla"),
                            ubicazioni ? QStringLiteral("si") : QStringLiteral("no"));
        const int p = emessa(15);
        TSTAVEN* f = emetti();
        ASSERT_TRUE(f);
        const QString mmt = valore_ditta(
            QStringLiteral("select progressivo from mmt where doc_progressivo_origine = :p"), {p});
        // Without this check a missing movement would also give an empty list, and the round
        // without locations would pass for the wrong reason.
        ASSERT_FALSE(mmt.isEmpty());
        // The new record belongs to row 1 of the movement and not to the invoice. Since concat_ws
        // skips nulls, a missing value would shorten the text and fail the comparison.
        EXPECT_EQ(righe_query(QStringLiteral("select concat_ws('|', art_codice, tub_codice, tipo_movimento, "
                                             "cast(quantita as signed), documento_origine, doc_riga_origine) "
                                             "from ubm where doc_progressivo_origine = :m"),
                              {mmt}),
                  ubicazioni ? QStringList({QStringLiteral("A1|U1|scarico|2|movimenti magazzino|1")}) : QStringList());
        vcl::TForm::Free(f);
    }
}

TEST_F(DbStavenEmissione, ANeutralKindRelinksLocationsWithoutAKindOfMovement)
{
    // The decrementing document first: its "scarico" must not carry over.
    const int p1 = emessa(15);
    // The kind passed here replaces the default VEN, so the two invoices of the batch differ in
    // their effect on stock.
    const int p2 = emessa(16, 1, {{QStringLiteral("tmo_codice"), QStringLiteral("NEU")}});
    esegui_ditta(QStringLiteral("insert into ubm (progressivo, art_codice, tub_codice, quantita, documento_origine, "
                                "doc_progressivo_origine, doc_riga_origine) values (501, 'A1', 'U1', 2, 'fattura "
                                "immediata ven', :p1, 2), (502, 'A1', 'U1', 2, 'fattura immediata ven', :p2, 2)"),
                 {p1, p2});
    emetti();
    const auto mmt = [this](int p) {
        return valore_ditta(QStringLiteral("select progressivo from mmt where doc_progressivo_origine = :p"), {p});
    };
    // Both records are moved onto their own movement at row 1. The second has an empty kind of
    // movement, which shows that the value set for the first document was cleared in between.
    EXPECT_EQ(righe_query(QStringLiteral("select progressivo, tipo_movimento, documento_origine, "
                                         "doc_progressivo_origine, doc_riga_origine from ubm order by progressivo")),
              QStringList({QStringLiteral("501|scarico|movimenti magazzino|") + mmt(p1) + QStringLiteral("|1"),
                           QStringLiteral("502||movimenti magazzino|") + mmt(p2) + QStringLiteral("|1")}));
}

TEST_F(DbStavenEmissione, LotContinuationsAndTheConaiSummaryMoveNoStock)
{
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("stampa_lotto_singolo"), QStringLiteral("si"));
    vendite->articolo(QStringLiteral("CONAI1"), QStringLiteral("KG"));
    // The article is made fiscal, so its failure to move stock cannot be put down to the article
    // type.
    esegui_ditta(QStringLiteral("update art set tipo_articolo = 'fiscale' where codice = 'CONAI1'"));
    vendite->riga(QStringLiteral("tr0"),
                  {{QStringLiteral("codice"), ARC->sessione.ditta_attiva},
                   {QStringLiteral("tlv_codice"), QStringLiteral("L1")},
                   {QStringLiteral("quantita_variabile"), QStringLiteral("no")}});
    esegui_ditta(QStringLiteral("update cli set riepilogo_conai = 'si' where codice = 'C1'"));
    const int p = emessa(15, 2);
    // The second row becomes a CONAI1 row tied to row 2: 2 pieces at 0.5 each give the 1 in
    // quantita_conai.
    esegui_ditta(
        QStringLiteral("update fvr set art_codice = 'CONAI1', tum_codice = 'KG', riga_origine_conai = 2, "
                       "quantita_unitaria_conai = 0.5, quantita_conai = 1 where progressivo = :p and riga = 4"),
        {p});
    for (const char* lotto : {"L1", "L2"}) {
        // Two lots of 1 share the 2 pieces of row 2, which makes the print split that row over two
        // records. The number is one above the highest in the table, or 1 when it is empty.
        esegui_ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, quantita, documento_origine, "
                                    "doc_progressivo_origine, doc_riga_origine) values ((select coalesce(max(l."
                                    "progressivo), 0) + 1 from ltm l), 'A1', :lotto, 1, 'fattura immediata ven', "
                                    ":p, 2)"),
                     {QLatin1String(lotto), p});
        esegui_ditta(QStringLiteral("insert into lot (art_codice, lotto) values ('A1', :lotto)"),
                     {QLatin1String(lotto)});
    }
    TSTAVEN* f = emetti();
    ASSERT_TRUE(f);
    // Both extra records are there, beside the one row that moves.
    EXPECT_EQ(colonna_staven(QStringLiteral("concat_ws('|', riga, lot_codice, art_codice)")),
              QStringList({QStringLiteral("000002|L1|A1"), QStringLiteral("000002|L2|"),
                           QStringLiteral("999999999||CONAI1"), QStringLiteral("999999990||")}));
    EXPECT_EQ(movimenti(p), QStringList({QStringLiteral("VEN|M1|1|A1|2.000")}));
    EXPECT_EQ(situazione(p), QStringLiteral("evaso/evaso"));
}

// ---------------------------------------------------------------------------
// Attachments

class DbStavenAllegati : public DbStavenEmissione {
protected:
    void SetUp() override
    {
        DbStavenEmissione::SetUp();
        // The path is escaped twice, once for C++ and once for the SQL text, so four backslashes
        // here store one. The values passed as fields below need only the C++ level.
        esegui_ditta(QStringLiteral("update tdo set documento_allegato = 'c:\\\\condizioni.pdf', "
                                    "cartella_allegati_automatici = 'c:\\\\automatici' where codice = 'FT1'"));
        // The customer's file and the article's file each carry a flag for immediate invoices, the
        // kind of document printed in these tests.
        vendite->riga(QStringLiteral("cld"),
                      {{QStringLiteral("cli_codice"), QStringLiteral("C1")},
                       {QStringLiteral("riferimento"), QStringLiteral("listino")},
                       {QStringLiteral("pathname"), QStringLiteral("c:\\listino.pdf")},
                       {QStringLiteral("fatture_immediate"), QStringLiteral("si")}});
        vendite->riga(QStringLiteral("ara"),
                      {{QStringLiteral("art_codice"), QStringLiteral("A1")},
                       {QStringLiteral("riferimento"), QStringLiteral("scheda")},
                       {QStringLiteral("pathname"), QStringLiteral("c:\\scheda.pdf")},
                       {QStringLiteral("immediate_clienti"), QStringLiteral("si")}});
    }
    // An invoice of number `numero` with its own file and one file in its
    // automatic folder.
    int con_allegati(int numero)
    {
        const int p = emessa(numero);
        const QString n = QString::number(numero);
        // The file is tied to row 2, the first row of the invoice, and its description carries the
        // number, so the files of two documents can be told apart.
        vendite->riga(QStringLiteral("fvd"),
                      {{QStringLiteral("progressivo"), p},
                       {QStringLiteral("riga_origine"), 2},
                       {QStringLiteral("descrizione"), QStringLiteral("disegno ") + n},
                       {QStringLiteral("pathname"), QStringLiteral("c:\\disegno.dwg")}});
        // The automatic folder is found by its name, made of the kind, the date and the number of
        // the document. The path c/ in the test folders stands for drive c: in the expected list.
        cartelle.write_bytes(
            QStringLiteral("c/automatici/fattura_immediata_2024_02_03_") + n + QStringLiteral("/foto.jpg"), "x");
        return p;
    }
    // The order is part of the expectation: document type, customer, article, the document's own
    // file, then the automatic folder. The first four have a description before the path, while a
    // file from the folder is listed by its path alone.
    static QStringList attesi(int numero)
    {
        const QString n = QString::number(numero);
        return {QStringLiteral("allegato su codice documento   |   c:\\condizioni.pdf"),
                QStringLiteral("cliente - listino   |   c:\\listino.pdf"),
                QStringLiteral("articolo - A1 - scheda   |   c:\\scheda.pdf"),
                QStringLiteral("disegno ") + n + QStringLiteral("   |   c:\\disegno.dwg"),
                QStringLiteral("c:\\automatici\\fattura_immediata_2024_02_03_") + n + QStringLiteral("\\foto.jpg")};
    }
    // The list the choice was shown, once, and what it leaves.
    QStringList scelta(TSTAVEN* f)
    {
        f->v_stampa_allegati->set_Checked(true);
        f->v_stampa->set_Down(true);
        QStringList mostrata;
        // The handler runs while the call below waits on the dialog, so the list is copied before
        // the dialog closes. The cast is valid because the handler is registered for this form
        // name only.
        driver->handle_form(QStringLiteral("TVISALLEGATI"), [&](QWidget* w) {
            mostrata = *static_cast<TVISALLEGATI*>(w)->lista;
            return int(vcl::mrCancel);
        });
        f->raccogli_allegati();
        EXPECT_EQ(f->lista_allegati, mostrata) << "closed, the choice leaves the list as given";
        return mostrata;
    }
};

TEST_F(DbStavenAllegati, ASingleDocumentOffersItsFiveSourcesInOrder)
{
    const int p = con_allegati(15);
    // The form is opened on a single document. The type has no permission for batches here, and
    // the attachments are offered all the same.
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"), p);
    ASSERT_TRUE(f);
    f->costruisci_query_selezione();
    f->query->Open();
    EXPECT_EQ(scelta(f), attesi(15));
}

TEST_F(DbStavenAllegati, ABatchGathersEveryDocumentsAttachmentsWhenTheTypeAllowsIt)
{
    con_allegati(15);
    con_allegati(16);
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    f->v_stampa_allegati->set_Checked(true);
    f->v_stampa->set_Down(true);
    // Without the type's leave nothing is gathered and nothing asked.
    f->raccogli_allegati();
    EXPECT_TRUE(f->lista_allegati.isEmpty());
    esegui_ditta(QStringLiteral("update tdo set allegati_non_interattivi = 'si' where codice = 'FT1'"));
    // The permission was changed after the query had been opened, so the query is reopened to read
    // the new value.
    f->query->Close();
    f->query->Open();
    // The files of the type, the customer and the article appear twice, once for each document,
    // since the lists are joined without removing duplicates.
    EXPECT_EQ(scelta(f), attesi(15) + attesi(16)) << "the article files of each document, not of the last only";
}

TEST_F(DbStavenEmissione, WithoutAnOrderMarkerThePrintAddsTheDefaultOrderOnce)
{
    emessa(15);
    // The stand-in's program row: a form reads the row of its class name.
    esegui_arc(QStringLiteral("insert into prg (codice, descrizione, record_standard, testo_query) values "
                              "('STAFAIVORD', 'stampa fattura immediata', 'no', :t)"),
               {QStringLiteral("select t.* from ") + names().ordinamento +
                QStringLiteral(".staven t where t.utn_codice = :utn_codice")});
    vcl::register_form<TSTAFAIVORD>(QStringLiteral("TSTAFAIV"));
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    // The second run starts from a query text that the first one has already changed, so an order
    // added blindly would appear twice.
    for (int i = 0; i < 2; ++i)
        f->stampa_documenti();
    const QString ordine = QStringLiteral("order by t.ordinamento, t.data_documento, t.serie_documento, "
                                          "t.numero_documento, t.progressivo, t.sequenza, t.riga, t.id");
    EXPECT_EQ(f->ordinamento_query_stampa, ordine);
    // The count is what proves the point: 0 would mean the order was lost on the second run, 2
    // that it was appended again.
    EXPECT_EQ(f->query_stampa->SQL().Text().count(ordine), 1);
    EXPECT_TRUE(f->query_stampa->Active());
    EXPECT_EQ(stampa_senza_report::stampe, 2);
}

// ---------------------------------------------------------------------------
// The print for real

// The invoice print's own report on the test print server's queue VX_TEST:
// one job for the run, its document read back.
class DbStavenStampa : public DbStavenEmissione {
protected:
    void SetUp() override
    {
        // Without a print server the set-up ends here and the test is reported as skipped, not
        // failed. The check comes first, so no database work is done for nothing.
        if (qEnvironmentVariable("CUPS_SERVER").isEmpty())
            GTEST_SKIP() << "CUPS_SERVER is not set: start the test print server with scripts/test-cups-up";
        DbStavenEmissione::SetUp();
        vcl::register_form<TSTAFAIV>(QStringLiteral("TSTAFAIV"));
        esegui_arc(QStringLiteral("update prg set testo_query = :t where codice = 'STAFAIV'"),
                   {QStringLiteral("select t.* from ") + names().ordinamento +
                    QStringLiteral(".staven t where t.utn_codice = :utn_codice")});
        // The printer is found in two steps: the current user and the program lead to printer code
        // PV, and PV leads to the queue VX_TEST.
        esegui_arc(QStringLiteral("insert into prt (codice, stampante) values ('PV', 'VX_TEST')"));
        esegui_arc(QStringLiteral("insert into utp (utn_codice, prg_codice, prt_codice) values (:u, 'STAFAIV', "
                                  "'PV')"),
                   {ARC->sessione.utente_attivo});
        // One line per record: the document's number and the row's article.
        cartelle.write_bytes(
            QStringLiteral("c/base01/report/STAFAIV_STANDARD.RTM"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\">\n  <band kind=\"detail\" "
            "height=\"0.3\">\n    <dbtext name=\"pp_numero\" datafield=\"numero_documento\" displayformat=\"0\" "
            "width=\"1\" height=\"0.25\"/>\n    <dbtext name=\"pp_articolo\" datafield=\"art_codice\" left=\"2\" "
            "width=\"2\" height=\"0.25\"/>\n  </band>\n</report>\n");
        // Jobs from earlier runs may still be on the server, so the count is taken last and the
        // test compares the difference.
        lavori_prima = vx_test::cups_job_count(vx_test::cups_jobs());
    }
    int lavori_prima = 0;
};

TEST_F(DbStavenStampa, TheJobHoldsEveryDocumentAndOnlyThoseFreeArePosted)
{
    const std::array<int, 3> p = tre_con_seconda_in_modifica();
    // A QPointer turns null if the form is destroyed, so a form that goes away after the click
    // does not leave a dangling pointer behind.
    QPointer<TSTAVEN> f = selezionata();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->v_stampa->Down());
    // The run starts from the confirm button and not from a direct call to the print, so the whole
    // path of the user is covered. The warning about invoice 16 was already answered above.
    f->v_conferma->click();
    const QString lavori = vx_test::cups_jobs();
    ASSERT_EQ(vx_test::cups_job_count(lavori) - lavori_prima, 1);
    QStringList righe = vx_test::pdf_lines(vx_test::cups_kept_documents().last());
    // The two columns of the report are far apart on the page. Reducing the spaces between them
    // gives "15 A1" whatever the spacing of the extracted text.
    for (QString& r : righe)
        r = r.simplified();
    // Invoice 15 has two rows and so two lines. Number 16 is on paper although it is not posted,
    // which is why the warning asks the user to check the print against the document.
    EXPECT_EQ(righe,
              QStringList(
                  {QStringLiteral("15 A1"), QStringLiteral("15 A1"), QStringLiteral("16 A1"), QStringLiteral("17 A1")}))
        << "the held document is printed with the others";
    prima_e_terza_emesse(p);
}

} // namespace
