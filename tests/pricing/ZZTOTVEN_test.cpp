// The sales totals engine on small documents of the test company: header
// discounts, professional amounts, VAT, split payment and totals, and the
// questions and warnings of an interactive recomputation.
#include "ZZTOTVEN.h"

#include "DialogDriver.h"
#include "ModalResult.h"
#include "TMyConnection.h"
#include "TotaliVenditaDiProva.h"
#include "query_vx.h"

#include <QScopeGuard>
#include <algorithm>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace {

using vx_test::Campi;
using vx_test::DialogDriver;

// iva() puts the VAT code and movement type ahead of the columns asked for, so the expected
// strings of the discount table read code, type, then these three amounts. Changing the order here
// means changing those strings too.
const QString kScontiRiga = QStringLiteral("importo_sconto_percentuale, importo_sconto, importo_sconto_cassa");
// The columns a whole-summary comparison reads, in the order in which the complete invoice at the
// end spells them out. Typed amounts such as importo_iva_rettifica stand beside computed ones, so
// a recomputation that loses a typed value shows up as well.
const QString kTutteLeColonne = QStringLiteral(
    "importo, importo_sconto_percentuale, importo_sconto, importo_sconto_cassa, importo_trasporto, importo_bollo, "
    "importo_incasso, importo_extra, importo_cassa_professionisti, importo_imponibile, importo_iva, "
    "importo_iva_rettifica");
// The header's side of the same comparison: discounts, professional amounts, totals, their euro
// counterparts and two flags. The last test spells out the values in this order, so a column added
// in the middle shifts them.
const QString kTotaliTestata = QStringLiteral(
    "importo_sconto_finale, importo_sconto, importo_sconto_cassa, importo_cassa_professionisti, importo_enasarco, "
    "importo_ritenuta, importo_totale_imponibile, importo_totale_iva, importo_totale, importo_totale_pa, "
    "importo_totale_euro, importo_totale_imponibile_euro, importo_merce, importo_merce_euro, modificato, "
    "iva_sospensione");

// VAT codes: 22 and 10 take header discounts and bear withholding, 05 takes
// header discounts, 04 takes none, 01 is a gift code, CA the deposit
// articles' code, SP the company's split-payment reversal. Articles: ART
// plain, NST out of header discounts, NSC out of the cash discount, CAU a
// deposit, SM a goods discount at 22 %. Customers C1 (custom condition RB60
// from 100.00) and C2 (split payment, the same condition), nominative N1,
// supplier F1.
class DbTotaliVendita : public vx_test::DbTotaliVenditaBase {
protected:
    // The base fixture is set up first because the calls below already go through its helpers and
    // vendite. The data is shared by the tests of this class, so a changed percentage or flag here
    // alters expected amounts in several tables.
    void SetUp() override
    {
        DbTotaliVenditaBase::SetUp();
        // Names SP as the code of the reversal row: a split payment of 22.00 VAT then gains a
        // summary row SP of -22.00.
        imposta(QStringLiteral("dit"), {QStringLiteral("tiv_codice_storno_enti_pubblici")}, {QStringLiteral("SP")});
        // After the percentage come two flags: the first lets the code take percentage header
        // discounts, the second makes it bear withholding.
        codice_iva("22", 22, "si", "si");
        codice_iva("10", 10, "si", "si");
        codice_iva("05", 5, "si", "no");
        codice_iva("04", 4, "no", "no");
        codice_iva("01", 22, "no", "no");
        // CA takes header discounts by its own flag, so when its row comes out undiscounted in the
        // discount table the flag is not the cause: the deposit article behind the code is.
        codice_iva("CA", 0, "si", "no");
        codice_iva("SP", 0, "no", "no");
        vendite->articolo(QStringLiteral("ART"), {}, QStringLiteral("22"), {}, {{"tipo_articolo", "fiscale"}});
        vendite->articolo(QStringLiteral("NST"), {}, QStringLiteral("22"), {}, {{"no_sconti_testata", "si"}});
        vendite->articolo(QStringLiteral("NSC"), {}, QStringLiteral("22"), {}, {{"no_sconto_cassa", "si"}});
        vendite->articolo(QStringLiteral("CAU"), {}, QStringLiteral("CA"), {}, {{"no_sconti_testata", "si"}});
        vendite->articolo(QStringLiteral("SM"), {}, QStringLiteral("22"), {});
        // This row ties article CAU to a deposit, and through the article its VAT code CA. Without
        // it CA would be one more 0 % code open to header discounts.
        vendite->riga(QStringLiteral("vuo"), {{"codice", "V1"}, {"art_codice", "CAU"}});
        // The description matters: it appears inside the question whose text the dialog cases
        // expect, as [C1 Rossi srl].
        vendite->cliente(QStringLiteral("C1"), {{"tpa_codice", "RB30"}, {"descrizione1", "Rossi srl"}});
        vendite->cliente(QStringLiteral("C2"), {{"split_payment", "si"}}, {{"descrizione1", "Comune"}});
        vendite->nominativo(QStringLiteral("N1"));
        vendite->fornitore(QStringLiteral("F1"));
        // The limit of 100 decides which dialog cases get the payment question. An invoice of
        // 122.00 reaches it, while the documents built on 95.67 at 4 % stop at 99.50.
        for (const char* c : {"C1", "C2"})
            vendite->riga(QStringLiteral("cpp"), {{"cli_codice", c}, {"tpa_codice", "RB60"}, {"importo_limite", 100}});
        // percentuale_totale is what remains to pay, not what is taken off: 90 means a discount of
        // 10 %, 98 one of 2 %, and 0 takes the whole amount away. The code C2 below is a discount
        // code and has nothing to do with customer C2.
        vendite->riga(QStringLiteral("tsm"), {{"codice", "S10"}, {"percentuale_totale", 90}});
        vendite->riga(QStringLiteral("tsm"), {{"codice", "S0"}, {"percentuale_totale", 0}});
        vendite->riga(QStringLiteral("tsm"), {{"codice", "C2"}, {"percentuale_totale", 98}});
        // R20 withholds 20 % of the base. R50 has the same rate but first exempts half of it, so
        // 1000.00 gives 1000 x 50 % x 20 % = 100.00.
        vendite->riga(QStringLiteral("tpe"), {{"codice", "R20"}, {"percentuale_ritenuta", 20}});
        vendite->riga(QStringLiteral("tpe"),
                      {{"codice", "R50"}, {"percentuale_ritenuta", 20}, {"abbattimento_irpef", 50}});
        // The agents' fund is expected at 8.5 %: a flagged row of 1000.00 gives 85.00. The 2 in
        // the other column leaves no trace in that result.
        vendite->riga(QStringLiteral("tea"),
                      {{"codice", "AG"}, {"enasarco_agente", 8.5}, {"percentuale_enasarco_agente_01", 2}});
        // BOL sets no minimum, and the four types after it vary the minimum and its VAT flag. MIN1
        // sits exactly on the 122.00 of a 100.00 document at 22 %, MIN2 just above the 99.50 of
        // one at 4 %.
        vendite->tipo_documento(QStringLiteral("BOL"), QStringLiteral("bolla"));
        vendite->tipo_documento(QStringLiteral("MIN0"), QStringLiteral("bolla"), {{"importo_minimo", 0}});
        vendite->tipo_documento(QStringLiteral("MINX"), QStringLiteral("bolla"),
                                {{"importo_minimo", 500}, {"importo_minimo_iva_inclusa", "x"}});
        vendite->tipo_documento(QStringLiteral("MIN1"), QStringLiteral("bolla"),
                                {{"importo_minimo", 122}, {"importo_minimo_iva_inclusa", "si"}});
        vendite->tipo_documento(QStringLiteral("MIN2"), QStringLiteral("bolla"),
                                {{"importo_minimo", 100}, {"importo_minimo_iva_inclusa", "si"}});
    }

    void TearDown() override
    {
        // The hooks capture the fixture or locals of a test, so one left on the connection would
        // be called after they are gone. It is removed before the base's own teardown, which may
        // still send statements.
        arc().arcdit->BeforeStatement = nullptr;
        DbTotaliVenditaBase::TearDown();
    }

    // Counts, from now to the end of the case, the times the company
    // connection sends `frammento`.
    int& conta_invii(const char* frammento)
    {
        // Zeroed here for a first use. Tests that recompute several documents zero it again just
        // before each recomputation, through the reference returned below or in
        // senza_e_con_consegna.
        invii_ = 0;
        // Assigning the hook replaces the one set before, so one fragment is counted at a time.
        // The fragment is copied into a QByteArray owned by the lambda, and a statement holding it
        // twice counts as two.
        arc().arcdit->BeforeStatement = [this, cercato = QByteArray(frammento)](TMyConnection*,
                                                                                const QByteArray& testo) {
            invii_ += int(testo.count(cercato));
        };
        return invii_;
    }
    // Lives in the fixture, not in conta_invii, so that the hook and the returned reference stay
    // valid for the whole test.
    int invii_ = 0;

    // A document `crea` makes, recomputed once as the screens do (one counted
    // statement) and once from what a bulk writer handed over (`attesi`),
    // comes out the same both times.
    void senza_e_con_consegna(const QString& tipo, const std::function<int()>& crea,
                              const documento_vendita_scritto& scritto, int attesi, const char* nome)
    {
        // Relies on conta_invii having been called: with no hook the count stays 0 and the first
        // pass, which expects 1, fails.
        QStringList risultati;
        // The pass without the handover comes first and sets the reference, so risultati holds the
        // engine's own reading at 0 and the handed document's result at 1.
        for (const bool consegnato : {false, true}) {
            // A new document for each pass, since recomputing the same one would start from
            // summary and header values the first pass had already written.
            const int progressivo = crea();
            // Reset after crea, so that statements sent while the document is built are not
            // counted against the recomputation.
            invii_ = 0;
            ricalcola_tenuta(tipo, progressivo, consegnato ? &scritto : nullptr);
            EXPECT_EQ(invii_, consegnato ? attesi : 1) << nome;
            risultati << riepilogo_e_totali(tipo, progressivo);
        }
        EXPECT_EQ(risultati.at(1), risultati.at(0)) << nome;
    }

    // The document's summary rows and header totals as they stand.
    QString riepilogo_e_totali(const QString& tipo, int progressivo)
    {
        // The summary rows are joined with a slash and parted from the header by a hash, so two
        // documents can be compared as a single string and a failure prints both in full.
        return iva(tipo, progressivo, kTutteLeColonne).join(u'/') + u'#' + testata(tipo, progressivo, kTotaliTestata);
    }

    // The document recomputed in a transaction of its own from its header
    // held as an import holds it, with what a bulk writer handed over when
    // one is given.
    void ricalcola_tenuta(const QString& tipo, int progressivo, const documento_vendita_scritto* scritto = nullptr)
    {
        // The transaction opens before the header is read, so the held row and the engine's work
        // on it belong to the same transaction.
        arc().arcdit->StartTransaction();
        // Takes the whole row, because the engine is handed this dataset as the header itself and
        // works on its fields.
        auto tenuta = db::query(arc().arcdit, QStringLiteral("select * from fvt where progressivo = :progressivo"));
        // Gives the dataset the key of its row, since the engine writes the totals through the
        // header it holds.
        tenuta->set_KeyFields(QStringLiteral("progressivo"));
        // A header that is not there ends the attempt: the transaction is closed, the failure
        // recorded, and the return is explicit because ADD_FAILURE does not stop the function. The
        // caller's comparison still runs afterwards.
        if (!tenuta->apri({{"progressivo", progressivo}})) {
            arc().arcdit->Rollback();
            ADD_FAILURE() << "no header " << progressivo;
            return;
        }
        // The handover is an extra argument of another overload, so a null pointer must choose the
        // shorter call and is not dereferenced.
        if (scritto)
            motore->movven_testata(arc().arcdit, tipo, progressivo, false, tenuta, *scritto);
        else
            motore->movven_testata(arc().arcdit, tipo, progressivo, false, tenuta);
        // The commit comes before control returns, as the callers go on to read the stored summary
        // and header.
        arc().arcdit->Commit();
    }
};

using vx_test::riga_documento;
using vx_test::riga_iva;

// One scripted reply: the modal result to give, and the message text, or a piece of it, that the
// dialog is expected to show.
struct Risposta {
    int risposta;
    const char* testo;
};

// One document and what its recomputation should ask and store. The summary comes before the rows
// here, while vendite->documento takes the rows first. Both have the same type, so the compiler
// would not notice a swap.
struct CasoCornice {
    const char* nome;
    const char* tipo;
    const char* cliente;
    Campi testata;
    QList<Campi> iva;
    QList<Campi> righe;
    bool interattivo;
    // The order is that in which the dialogs are expected to open. Empty means that none is.
    std::vector<Risposta> risposte;
    const char* atteso; // tpa_codice|importo_totale|importo_totale_pa|iva_sospensione
};

// Checks what surrounds the totals: the customer's payment condition, split payment, the
// declaration check, the minimum amount and the goods discount warning. The stored header is
// compared in each case, so a dialog that also altered a total would be noticed.
TEST_F(DbTotaliVendita, CorniceCaseTable)
{
    // iva_sospensione starts at si on purpose. It stays si where there is no split payment, and
    // the one case that is split turns it to no, so the last field of the expected string tells
    // which path was taken.
    const Campi base{{"tpa_codice", "RB30"}, {"iva_sospensione", "si"}, {"data_documento", QDate(2024, 5, 2)}};
    // The base with the case's own values in place of its.
    const auto con = [&](const Campi& campi) {
        // Drops from the base the columns the case gives itself, then appends the case's. A plain
        // concatenation would name tpa_codice twice in the case that starts from RB60.
        Campi tutti;
        for (const auto& campo : base)
            if (std::none_of(campi.begin(), campi.end(), [&](const auto& c) { return c.first == campo.first; }))
                tutti << campo;
        return tutti + campi;
    };
    // The question in full, line breaks included, with customer, description and condition filled
    // in from the fixture's data. The quote's case gives just [RB60], as its customer is C2 and
    // the rest of the text differs.
    const char* domanda_c1 = "per il cliente [C1 Rossi srl]\r\nè presente la condizione di pagamento personalizzato "
                             "[RB60]\r\nconferma per applicarla al documento";
    // An invoice of 122.00 passes RB60's limit of 100 and is asked. The bolla of type MIN1 also
    // reaches 122.00 yet expects no question, so that kind of document is not offered the
    // condition. It shows too that a total equal to the minimum is accepted: the warning needs one
    // strictly below, as 99.50 against 100.00. That 99.50 is 95.67 plus 4 %, 3.8268 rounded to
    // 3.83. For the split quote the amount to pay is 100.00, while importo_totale_pa keeps the VAT
    // at 122.00.
    const CasoCornice casi[] = {
        {"a quote to a prospect reads no split and is never asked",
         "preventivo nominativi",
         "C2",
         base,
         {riga_iva("22", 100)},
         {},
         true,
         {},
         "RB30|122.000000|122.000000|si"},
        {"a supplier's delivery note reads no split and is never asked",
         "ddt fornitori",
         "C2",
         base,
         {riga_iva("22", 100)},
         {},
         true,
         {},
         "RB30|122.000000|122.000000|si"},
        {"a customer's quote is asked and split",
         "preventivo",
         "C2",
         base,
         {riga_iva("22", 100)},
         {},
         true,
         {{vcl::mrNo, "[RB60]"}},
         "RB30|100.000000|122.000000|no"},
        {"yes writes the condition",
         "fattura immediata",
         "C1",
         base,
         {riga_iva("22", 100)},
         {},
         true,
         {{vcl::mrYes, domanda_c1}},
         "RB60|122.000000|122.000000|si"},
        {"no keeps the header's",
         "fattura immediata",
         "C1",
         base,
         {riga_iva("22", 100)},
         {},
         true,
         {{vcl::mrNo, domanda_c1}},
         "RB30|122.000000|122.000000|si"},
        {"the header's own condition is not proposed",
         "fattura immediata",
         "C1",
         con({{"tpa_codice", "RB60"}}),
         {riga_iva("22", 100)},
         {},
         true,
         {},
         "RB60|122.000000|122.000000|si"},
        {"not interactive: no dialog, no declaration check",
         "fattura immediata",
         "C1",
         con({{"lti_progressivo", 99}}),
         {riga_iva("22", 100)},
         {},
         false,
         {},
         "RB30|122.000000|122.000000|si"},
        {"interactive: the same totals",
         "fattura immediata",
         "C1",
         con({{"lti_progressivo", 99}}),
         {riga_iva("22", 100)},
         {},
         true,
         {{vcl::mrNo, domanda_c1}, {vcl::mrOk, "la dichiarazione d'intento con progressivo [99] non esiste"}},
         "RB30|122.000000|122.000000|si"},
        {"minimum 0 warns of nothing",
         "bolla",
         "C1",
         con({{"tdo_codice", "MIN0"}}),
         {riga_iva("04", 95.67)},
         {},
         true,
         {},
         "RB30|99.500000|99.500000|si"},
        {"a minimum neither si nor no warns of nothing",
         "bolla",
         "C1",
         con({{"tdo_codice", "MINX"}}),
         {riga_iva("04", 95.67)},
         {},
         true,
         {},
         "RB30|99.500000|99.500000|si"},
        {"a total equal to the minimum",
         "bolla",
         "C1",
         con({{"tdo_codice", "MIN1"}}),
         {riga_iva("22", 100)},
         {},
         true,
         {},
         "RB30|122.000000|122.000000|si"},
        {"a total below the minimum",
         "bolla",
         "C1",
         con({{"tdo_codice", "MIN2"}}),
         {riga_iva("04", 95.67)},
         {},
         true,
         {{vcl::mrOk,
           "il totale del documento [99,50] è inferiore \rall'importo definito per il documento "
           "[100,00]"}},
         "RB30|99.500000|99.500000|si"},
        {"a goods discount taxed above the goods",
         "bolla",
         "C1",
         con({{"tdo_codice", "BOL"}}),
         {riga_iva("10", 100), riga_iva("10", 10, "sconto merce")},
         {riga_documento("ART", "10", 100), riga_documento("SM", "10", 10, "sconto merce")},
         true,
         {{vcl::mrOk,
           "A T T E N Z I O N E\r\n\r\nsono presenti righe di tipo \"sconto merce\" per articoli\r\ncon "
           "aliquota iva maggiore di quella degli articoli in vendita\r\n\r\nlo sconto merce dovrebbe "
           "essere convertito in \"omaggio no rivalsa\""}},
         "RB30|110.000000|110.000000|si"},
    };
    for (const auto& c : casi) {
        const QString tipo = QString::fromUtf8(c.tipo);
        // Arguments follow documento's order, rows before summary, the reverse of the fields in
        // the case.
        const int progressivo = vendite->documento(tipo, QString::fromUtf8(c.cliente), c.testata, c.righe, c.iva);
        // One driver per case, destroyed at the end of the pass, so a reply left unused cannot
        // answer a dialog of the next case.
        DialogDriver driver;
        // The replies are queued before the recomputation because its dialogs open and close
        // inside the call, leaving the test no chance to answer them afterwards.
        for (const auto& r : c.risposte)
            driver.answer_message(r.risposta, QString::fromUtf8(r.testo));
        ricalcola(tipo, progressivo, c.interattivo);
        // The four columns are read in the order noted beside atteso. Turning the QString into a
        // std::string makes the comparison one of contents, not of pointers, and lets a failure
        // print readable text.
        EXPECT_EQ(testata(tipo, progressivo,
                          QStringLiteral("tpa_codice, importo_totale, importo_totale_pa, "
                                         "iva_sospensione"))
                      .toStdString(),
                  c.atteso)
            << c.nome;
    }
}

// One engine object recomputes an invoice and then a quote. Tables, queries or rows kept from the
// first family must not leak into the second, which would show as a changed invoice or a wrong
// quote.
TEST_F(DbTotaliVendita, UnMotoreServeFamiglieDiverseInSequenza)
{
    const int fattura = vendite->documento(QStringLiteral("fattura immediata"), QStringLiteral("C1"), {},
                                           {riga_documento("ART", "22", 100)}, {riga_iva("22", 100)});
    // Code and amount differ from the invoice's, so figures carried over from it could not pass
    // for the quote's own.
    const int preventivo = vendite->documento(QStringLiteral("preventivo"), QStringLiteral("C1"), {},
                                              {riga_documento("ART", "10", 200)}, {riga_iva("10", 200)});
    ricalcola(QStringLiteral("fattura immediata"), fattura);
    // A change the invoice's next recomputation would pick up.
    admin().exec(QStringLiteral("update %1.fvi set importo = 300").arg(names().ditta));
    // Taken after the update above, so the summary holds goods of 300.00 beside VAT still computed
    // on 100.00. If the quote's recomputation touched the invoice, the VAT would go from 22.00 to
    // 66.00 and the comparison would fail.
    const QStringList fattura_prima = iva(QStringLiteral("fattura immediata"), fattura, kTutteLeColonne);
    const QString testata_prima = testata(QStringLiteral("fattura immediata"), fattura, kTotaliTestata);

    ricalcola(QStringLiteral("preventivo"), preventivo);
    EXPECT_EQ(iva(QStringLiteral("fattura immediata"), fattura, kTutteLeColonne), fattura_prima);
    EXPECT_EQ(testata(QStringLiteral("fattura immediata"), fattura, kTotaliTestata), testata_prima);
    // 200.00 at 10 % gives 20.00 of VAT and a total of 220.00.
    EXPECT_EQ(testata(QStringLiteral("preventivo"), preventivo, QStringLiteral("importo_totale, importo_merce")),
              QStringLiteral("220.000000|200.000000"));
    EXPECT_EQ(iva(QStringLiteral("preventivo"), preventivo, QStringLiteral("importo_imponibile, importo_iva")),
              QStringList{QStringLiteral("10|normale|200.000000|20.000000")});
}

// Held by a bulk writer, the memo keeps the VAT codes read for one
// document for the next; forgotten, and once released, they are read again.
TEST_F(DbTotaliVendita, LaMemoriaTieneICodiciFinoAQuandoLiDimentica)
{
    const QString tipo = QStringLiteral("fattura immediata");
    // Documents are alike except for their number, so a difference in VAT can come from nothing
    // but the percentage the engine used.
    const auto documento = [&] {
        return vendite->documento(tipo, QStringLiteral("C1"), {}, {riga_documento("ART", "22", 100)},
                                  {riga_iva("22", 100)});
    };
    const auto imposta_iva = [&](int progressivo) {
        // value(0) gives an empty string when there is no summary row, so the comparison fails
        // instead of the list being read out of range.
        return iva(tipo, progressivo, QStringLiteral("importo_iva")).value(0);
    };
    // A new engine starts with nothing remembered from the fixture's set-up, and the memo is
    // switched on before its first recomputation.
    motore = std::make_unique<TTOTVEN>();
    motore->imposta_memo(true);
    const int primo = documento();
    ricalcola(tipo, primo);
    EXPECT_EQ(imposta_iva(primo), QStringLiteral("22|normale|22.000000"));
    // The change goes in through another connection object and the engine is not told of it, which
    // is what makes the remembered 22 % visible in the next result.
    admin().exec(QStringLiteral("update %1.tiv set percentuale = 23 where codice = '22'").arg(names().ditta));
    const int secondo = documento();
    ricalcola(tipo, secondo);
    EXPECT_EQ(imposta_iva(secondo), QStringLiteral("22|normale|22.000000")) << "the code as read before";
    // The same document is recomputed after forgetting: 100.00 now bears 23.00, so the stored
    // 22.00 came from the memo and not from anything in the document.
    motore->dimentica_memo();
    ricalcola(tipo, secondo);
    EXPECT_EQ(imposta_iva(secondo), QStringLiteral("22|normale|23.000000"));
    admin().exec(QStringLiteral("update %1.tiv set percentuale = 24 where codice = '22'").arg(names().ditta));
    // Switching the memo off is enough by itself: dimentica_memo is not called again, and yet the
    // first document moves from 22.00 straight to 24.00.
    motore->imposta_memo(false);
    ricalcola(tipo, primo);
    EXPECT_EQ(imposta_iva(primo), QStringLiteral("22|normale|24.000000"));
}

// A recomputation has to start from importo and the typed amounts, not from results it stored
// earlier. Were it to work on discounted goods, 300.00 would give a discount of 30.00 the first
// time and 27.00 the second.
TEST_F(DbTotaliVendita, RicalcolareDueVolteDaGliStessiImportiEConservaQuelliDigitati)
{
    const QString tipo = QStringLiteral("fattura immediata");
    // Combines the three discounts with typed professional amounts and a typed VAT correction on
    // the 22 % row. ritenuta_manuale marks fund, agents' fund and withholding as entered by hand,
    // so the engine must take them over as they are.
    const int progressivo = vendite->documento(
        tipo, QStringLiteral("C1"),
        {{"tsm_codice_sconto", "S10"},
         {"tsm_codice", "C2"},
         {"importo_sconto", 5},
         {"fattura_professionisti", "si"},
         {"ritenuta_manuale", "si"},
         {"importo_cassa_professionisti", 30},
         {"importo_enasarco", 5},
         {"importo_ritenuta", 50},
         {"tiv_codice_cassa_professionisti", "22"}},
        {riga_documento("ART", "22", 300), riga_documento("ART", "10", 200)},
        {riga_iva("10", 200), riga_iva("22", 300) + Campi{{"importo_iva_rettifica", 0.5}}});
    ricalcola(tipo, progressivo);
    const QStringList prima = iva(tipo, progressivo, kTutteLeColonne);
    const QString testata_prima = testata(tipo, progressivo, kTotaliTestata);
    ricalcola(tipo, progressivo);
    EXPECT_EQ(iva(tipo, progressivo, kTutteLeColonne), prima);
    EXPECT_EQ(testata(tipo, progressivo, kTotaliTestata), testata_prima);
    // Equality of two runs would also hold if both had wiped the typed amounts, so their values
    // are checked as well: the correction of 0.50 stays on its row and the fund of 30.00 goes to
    // the 22 % one.
    EXPECT_EQ(iva(tipo, progressivo, QStringLiteral("importo_iva_rettifica, importo_cassa_professionisti")),
              (QStringList{"10|normale|0.000000|0.000000", "22|normale|0.500000|30.000000"}));
    EXPECT_EQ(testata(tipo, progressivo,
                      QStringLiteral("importo_sconto, importo_cassa_professionisti, "
                                     "importo_enasarco, importo_ritenuta")),
              QStringLiteral("5.000000|30.000000|5.000000|50.000000"));
}

// The error strikes while the header is being stored, when the summary may already have been
// rewritten. The engine must let the exception out, and the caller's rollback must then bring back
// both tables.
TEST_F(DbTotaliVendita, UnErroreDelServerArrivaAlChiamanteCheAnnullaTutto)
{
    const QString tipo = QStringLiteral("fattura immediata");
    // The starting values are ones a completed run would replace: the total is 1, where 100.00
    // less 10 % plus VAT makes 109.80, and the empty 10 % row is one a recomputation can delete.
    const int progressivo = vendite->documento(
        tipo, QStringLiteral("C1"), {{"tsm_codice_sconto", "S10"}, {"importo_totale", 1}},
        {riga_documento("ART", "22", 100)}, {riga_iva("22", 100), riga_iva("10", 0)});
    // The trigger refuses updates of the header while leaving reads and the summary alone.
    // SQLSTATE 45000 is the general state for errors raised by a trigger's own code, and its text
    // is what the test looks for later.
    admin().exec(QStringLiteral("create trigger `%1`.fvt_rifiuta before update on `%1`.fvt for each row "
                                "signal sqlstate '45000' set message_text = 'testata bloccata'")
                     .arg(names().ditta));
    // Drops the trigger on every way out of the test, exceptions included. Left in place it would
    // refuse header updates for the tests that follow on the same schema.
    const auto togli = qScopeGuard(
        [&] { admin().exec(QStringLiteral("drop trigger if exists `%1`.fvt_rifiuta").arg(names().ditta)); });
    // The id is added so that a row deleted and inserted again with the same amounts would still
    // be seen as changed.
    const QString colonne = QStringLiteral("id, ") + kTutteLeColonne;
    const QStringList prima = iva(tipo, progressivo, colonne);
    const QString testata_prima = testata(tipo, progressivo, kTotaliTestata);

    // The transaction belongs to the test, playing the caller, so undoing the engine's work is its
    // job and not the engine's.
    arc().arcdit->StartTransaction();
    try {
        ricalcola(tipo, progressivo);
        // Reached when no exception came out. ADD_FAILURE records the failure without throwing, so
        // the rollback below still runs.
        ADD_FAILURE() << "the refused update was not raised";
    } catch (const std::exception& e) {
        // Looks for the trigger's text inside the message, which leaves room for whatever is put
        // around it on the way up.
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("testata bloccata")), -1) << e.what();
    }
    arc().arcdit->Rollback();
    EXPECT_EQ(iva(tipo, progressivo, colonne), prima);
    EXPECT_EQ(testata(tipo, progressivo, kTotaliTestata), testata_prima);
}

// A missing header must raise an error: returning quietly would let a caller believe that totals
// had been stored.
TEST_F(DbTotaliVendita, UnDocumentoMancanteNonSiRicalcolaInSilenzio)
{
    try {
        // No order was created in this test, so number 42 has no header. The number must come back
        // in the message, which is compared in full.
        ricalcola(QStringLiteral("ordine"), 42);
        ADD_FAILURE() << "a missing header was taken as done";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "il documento [42] non esiste");
    }
}

// One document and the three discounts expected on each summary row. As in the dialog cases, the
// summary precedes the rows here and follows them in documento.
struct CasoSconti {
    const char* nome;
    const char* tipo;
    Campi testata;
    QList<Campi> iva;
    QList<Campi> righe;
    // Rows are listed by VAT code, not in the order they were inserted: 10 stands before 22 even
    // where the case gives 22 first.
    QStringList atteso; // tiv_codice|tipo_movimento|percentage|amount|cash discount
};

TEST_F(DbTotaliVendita, ScontiCaseTable)
{
    // The delivery notes a deferred invoice collects: both number 1.
    vendite->documento(
        QStringLiteral("ddt"), QStringLiteral("C1"), {}, {},
        {riga_iva("22", 0) +
         Campi{{"importo_sconto_percentuale", 2}, {"importo_sconto", 1}, {"importo_sconto_cassa", 0.5}}});
    // Together with the ddt above, this leaves for code 22 a percentage discount of 2 + 3 = 5, an
    // amount discount of 1 and a cash discount of 0.50 + 0.25 = 0.75. The 10 % row finds no
    // counterpart on the invoice, whose summary holds code 22 alone.
    vendite->documento(QStringLiteral("bolla"), QStringLiteral("C1"), {}, {},
                       {riga_iva("22", 0) + Campi{{"importo_sconto_percentuale", 3}, {"importo_sconto_cassa", 0.25}},
                        riga_iva("10", 0) + Campi{{"importo_sconto_percentuale", 1}}});
    // The row names its origin by number alone. As the two notes share number 1 in their own
    // tables, both are collected, and the expected 5.00 is reached only by adding the two.
    const QList<Campi> righe_differita{riga_documento("ART", "22", 500) + Campi{{"doc_progressivo_origine", 1}}};
    // Three rows of 33.33 make 99.99, whose 10 % rounds to 10.00. 3.33 apiece leaves 0.01, which
    // goes to the first row, 05. In the cash discount case 10 % falls on code 22 alone, leaving 90
    // and 100. The 9.00 is spread over 190: 4.26 and 4.74. The 2 % then falls on 85.74, giving
    // 1.71, and on 95.26 less the 40 of NSC, 55.26, giving 1.11. Code 04 refuses the percentage
    // discount but takes its share of the amount discount.
    const CasoSconti casi[] = {
        {"a code not in tsm",
         "fattura immediata",
         {{"tsm_codice_sconto", "XX"}, {"tsm_codice", "XX"}},
         {riga_iva("22", 100), riga_iva("10", 200)},
         {},
         {"10|normale|0.000000|0.000000|0.000000", "22|normale|0.000000|0.000000|0.000000"}},
        {"no VAT code takes header discounts",
         "fattura immediata",
         {{"tsm_codice_sconto", "S10"}},
         {riga_iva("04", 100)},
         {},
         {"04|normale|0.000000|0.000000|0.000000"}},
        {"a deposit article's VAT row",
         "fattura immediata",
         {{"tsm_codice_sconto", "S10"}},
         {riga_iva("22", 100), riga_iva("CA", 50)},
         {},
         {"22|normale|10.000000|0.000000|0.000000", "CA|normale|0.000000|0.000000|0.000000"}},
        {"an article out of header discounts",
         "fattura immediata",
         {{"tsm_codice_sconto", "S10"}},
         {riga_iva("22", 100)},
         {riga_documento("ART", "22", 60), riga_documento("NST", "22", 40)},
         {"22|normale|6.000000|0.000000|0.000000"}},
        {"100 and 200 at net 90",
         "fattura immediata",
         {{"tsm_codice_sconto", "S10"}},
         {riga_iva("22", 100), riga_iva("10", 200)},
         {},
         {"10|normale|20.000000|0.000000|0.000000", "22|normale|10.000000|0.000000|0.000000"}},
        {"three rows of 33.33",
         "fattura immediata",
         {{"tsm_codice_sconto", "S10"}},
         {riga_iva("22", 33.33), riga_iva("10", 33.33), riga_iva("05", 33.33)},
         {},
         {"05|normale|3.340000|0.000000|0.000000", "10|normale|3.330000|0.000000|0.000000",
          "22|normale|3.330000|0.000000|0.000000"}},
        {"an amount discount on base 0",
         "fattura immediata",
         {{"tsm_codice_sconto", "S0"}, {"importo_sconto", 5}},
         {riga_iva("22", 100)},
         {},
         {"22|normale|100.000000|5.000000|0.000000"}},
        {"a gift row first takes the residue",
         "fattura immediata",
         {{"importo_sconto", 10}},
         {riga_iva("01", 50, "omaggio no rivalsa"), riga_iva("04", 100), riga_iva("10", 100), riga_iva("22", 100)},
         {},
         {"01|omaggio no rivalsa|0.000000|0.010000|0.000000", "04|normale|0.000000|3.330000|0.000000",
          "10|normale|0.000000|3.330000|0.000000", "22|normale|0.000000|3.330000|0.000000"}},
        {"the cash discount after the other two",
         "fattura immediata",
         {{"tsm_codice_sconto", "S10"}, {"importo_sconto", 9}, {"tsm_codice", "C2"}},
         {riga_iva("22", 100), riga_iva("04", 100)},
         {riga_documento("ART", "22", 100), riga_documento("ART", "04", 60), riga_documento("NSC", "04", 40)},
         {"04|normale|0.000000|4.740000|1.110000", "22|normale|10.000000|4.260000|1.710000"}},
        {"a deferred invoice without header discounts",
         "fattura differita",
         {},
         {riga_iva("22", 500)},
         righe_differita,
         {"22|normale|0.000000|0.000000|0.000000"}},
        {"a deferred invoice copies its delivery notes",
         "fattura differita",
         {{"importo_sconto_finale", 1}},
         {riga_iva("22", 500)},
         righe_differita,
         {"22|normale|5.000000|1.000000|0.750000"}},
        {"a header amount discount replaces the copied one",
         "fattura differita",
         {{"importo_sconto", 7}},
         {riga_iva("22", 500)},
         righe_differita,
         {"22|normale|5.000000|7.000000|0.750000"}},
    };
    // The table runs outside and inside a transaction, because the engine reads its summary
    // differently in the two settings and the discounts must not depend on that.
    for (const bool transazione : {false, true})
        for (const auto& c : casi) {
            const QString tipo = QString::fromUtf8(c.tipo);
            // The document is made anew for each run, so the second round does not start from
            // discounts stored by the first. The delivery notes above are made once and serve
            // both.
            const int progressivo = vendite->documento(tipo, QStringLiteral("C1"), c.testata, c.righe, c.iva);
            ricalcola(tipo, progressivo, false, transazione);
            // Compares the whole list, so a summary row too many or too few fails as surely as a
            // wrong amount.
            EXPECT_EQ(iva(tipo, progressivo, kScontiRiga), c.atteso)
                << c.nome << (transazione ? " in a transaction" : "");
        }
}

// One document with the company's setting it needs, and the VAT rows and header totals expected of
// it. The summary comes before the rows here too.
struct CasoTotali {
    const char* nome;
    const char* tipo;
    const char* cliente;
    const char* cassa_soggetta; // the company's setting
    Campi testata;
    QList<Campi> iva;
    QList<Campi> righe;
    QStringList atteso_iva; // tiv_codice|tipo_movimento|fund|taxable|VAT
    const char* atteso;     // the header's columns of kTotaliCaso
    // Recomputations to run before looking at the result. The default suits the cases that leave
    // it out; split payment asks for 2.
    int ricalcoli = 1;
};

// The order of the amounts in atteso. The PA total is listed beside the payable one because they
// part under split payment, and the euro totals beside the others because they part when the
// exchange rate is not 1.
const QString kTotaliCaso = QStringLiteral(
    "importo_cassa_professionisti, importo_enasarco, importo_ritenuta, importo_totale_imponibile, "
    "importo_totale_iva, importo_totale, importo_totale_pa, importo_totale_euro, importo_totale_imponibile_euro, "
    "iva_sospensione");

TEST_F(DbTotaliVendita, IvaETotaliCaseTable)
{
    // On 1000.00 the fund is 4 %, 40.00, which joins the taxable amount: 1040.00 with VAT of
    // 228.80. Withholding at 20 % is 208.00 when the company's setting includes the fund and
    // 200.00 when it does not.
    const Campi professionista{{"fattura_professionisti", "si"},
                               {"percentuale_cassa_professionist", 4},
                               {"tpe_codice", "R20"},
                               {"tiv_codice_cassa_professionisti", "22"}};
    const Campi agente{{"fattura_professionisti", "si"}, {"soggetto_addebito_enasarco", "si"}};
    // Two rows of the same agent, but just the first carries the flag. The fund is 8.5 % of
    // 1000.00, 85.00; counting both rows would give 127.50. The order case uses the same rows and
    // expects 0.
    const QList<Campi> righe_agente{riga_documento("ART", "22", 1000) +
                                        Campi{{"tea_codice", "AG"}, {"soggetto_addebito_enasarco", "si"}},
                                    riga_documento("ART", "22", 500) + Campi{{"tea_codice", "AG"}}};
    // The typed fund of 30.00 has code 04, absent from the summary, so a row is added for it with
    // 1.20 of VAT and the total becomes 130.00 + 23.20 = 153.20. A gift of 50.00 adds its 11.00 of
    // VAT to the total but nothing to the taxable amount. At exchange rate 2 the euro totals are
    // halved, 61.00 and 50.00, while the others stay; a rate of 0 must not divide. An empty
    // summary row survives if it would otherwise leave the document with none.
    const CasoTotali casi[] = {
        {"a welfare fund bearing withholding",
         "fattura immediata",
         "C1",
         "si",
         professionista,
         {riga_iva("22", 1000)},
         {},
         {"22|normale|40.000000|1040.000000|228.800000"},
         "40.000000|0.000000|208.000000|1040.000000|228.800000|1268.800000|1268.800000|1268.800000|1040.000000|no"},
        {"a welfare fund free of withholding",
         "fattura immediata",
         "C1",
         "no",
         professionista,
         {riga_iva("22", 1000)},
         {},
         {"22|normale|40.000000|1040.000000|228.800000"},
         "40.000000|0.000000|200.000000|1040.000000|228.800000|1268.800000|1268.800000|1268.800000|1040.000000|no"},
        {"half the base exempt",
         "fattura immediata",
         "C1",
         "no",
         {{"fattura_professionisti", "si"}, {"tpe_codice", "R50"}},
         {riga_iva("22", 1000)},
         {},
         {"22|normale|0.000000|1000.000000|220.000000"},
         "0.000000|0.000000|100.000000|1000.000000|220.000000|1220.000000|1220.000000|1220.000000|1000.000000|no"},
        {"typed amounts kept, the fund on its own VAT row",
         "fattura immediata",
         "C1",
         "si",
         {{"fattura_professionisti", "si"},
          {"ritenuta_manuale", "si"},
          {"importo_cassa_professionisti", 30},
          {"importo_enasarco", 5},
          {"importo_ritenuta", 50},
          {"tiv_codice_cassa_professionisti", "04"}},
         {riga_iva("22", 100)},
         {},
         {"04|normale|30.000000|30.000000|1.200000", "22|normale|0.000000|100.000000|22.000000"},
         "30.000000|5.000000|50.000000|130.000000|23.200000|153.200000|153.200000|153.200000|130.000000|no"},
        {"the agents' fund of the flagged invoice rows",
         "fattura immediata",
         "C1",
         "no",
         agente,
         {riga_iva("22", 1500)},
         righe_agente,
         {"22|normale|0.000000|1500.000000|330.000000"},
         "0.000000|85.000000|0.000000|1500.000000|330.000000|1830.000000|1830.000000|1830.000000|1500.000000|no"},
        {"no agents' fund on an order",
         "ordine",
         "C1",
         "no",
         agente,
         {riga_iva("22", 1500)},
         righe_agente,
         {"22|normale|0.000000|1500.000000|330.000000"},
         "0.000000|0.000000|0.000000|1500.000000|330.000000|1830.000000|1830.000000|1830.000000|1500.000000|no"},
        {"a VAT-inclusive price list",
         "fattura immediata",
         "C1",
         "no",
         {{"listino_con_iva", "si"}},
         {riga_iva("22", 122)},
         {},
         {"22|normale|0.000000|100.000000|22.000000"},
         "0.000000|0.000000|0.000000|100.000000|22.000000|122.000000|122.000000|122.000000|100.000000|no"},
        {"a lone empty VAT row is kept",
         "fattura immediata",
         "C1",
         "no",
         {},
         {riga_iva("22", 0)},
         {},
         {"22|normale|0.000000|0.000000|0.000000"},
         "0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|no"},
        {"of two empty VAT rows one is deleted",
         "fattura immediata",
         "C1",
         "no",
         {},
         {riga_iva("10", 0), riga_iva("22", 0)},
         {},
         {"22|normale|0.000000|0.000000|0.000000"},
         "0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|no"},
        {"split payment recomputed twice",
         "fattura immediata",
         "C2",
         "no",
         {{"iva_sospensione", "si"}},
         {riga_iva("22", 100)},
         {},
         {"22|normale|0.000000|100.000000|22.000000", "SP|normale|0.000000|0.000000|-22.000000"},
         "0.000000|0.000000|0.000000|100.000000|0.000000|100.000000|122.000000|100.000000|100.000000|no",
         2},
        {"a gift row pays its VAT only",
         "fattura immediata",
         "C1",
         "no",
         {},
         {riga_iva("22", 100), riga_iva("22", 50, "omaggio no rivalsa")},
         {},
         {"22|normale|0.000000|100.000000|22.000000", "22|omaggio no rivalsa|0.000000|50.000000|11.000000"},
         "0.000000|0.000000|0.000000|100.000000|33.000000|133.000000|133.000000|133.000000|100.000000|no"},
        {"exchange rate 1",
         "fattura immediata",
         "C1",
         "no",
         {{"cambio", 1}},
         {riga_iva("22", 100)},
         {},
         {"22|normale|0.000000|100.000000|22.000000"},
         "0.000000|0.000000|0.000000|100.000000|22.000000|122.000000|122.000000|122.000000|100.000000|no"},
        {"exchange rate 2",
         "fattura immediata",
         "C1",
         "no",
         {{"cambio", 2}},
         {riga_iva("22", 100)},
         {},
         {"22|normale|0.000000|100.000000|22.000000"},
         "0.000000|0.000000|0.000000|100.000000|22.000000|122.000000|122.000000|61.000000|50.000000|no"},
        {"exchange rate 0 counts as 1",
         "fattura immediata",
         "C1",
         "no",
         {{"cambio", 0}},
         {riga_iva("22", 100)},
         {},
         {"22|normale|0.000000|100.000000|22.000000"},
         "0.000000|0.000000|0.000000|100.000000|22.000000|122.000000|122.000000|122.000000|100.000000|no"},
    };
    for (const bool transazione : {false, true})
        for (const auto& c : casi) {
            // The case's name carries the mode, so a failure says which of the two rounds it came
            // from.
            const std::string nome = c.nome + std::string(transazione ? " in a transaction" : "");
            // Set for each case, as the company's row is shared and would otherwise keep the value
            // of the case before.
            imposta(QStringLiteral("dit"), {QStringLiteral("cassa_profess_soggetta_ritenuta")},
                    {QString::fromUtf8(c.cassa_soggetta)});
            const QString tipo = QString::fromUtf8(c.tipo);
            const QString cliente = QString::fromUtf8(c.cliente);
            const int progressivo = vendite->documento(tipo, cliente, c.testata, c.righe, c.iva);
            // With two passes the split payment starts again from a summary that already holds the
            // SP row of -22.00. It must be replaced and not counted as goods or reversed again, so
            // the total to pay stays 100.00.
            for (int i = 0; i < c.ricalcoli; ++i)
                ricalcola(tipo, progressivo, false, transazione);
            EXPECT_EQ(
                iva(tipo, progressivo, QStringLiteral("importo_cassa_professionisti, importo_imponibile, importo_iva")),
                c.atteso_iva)
                << nome;
            // The header is checked apart from the rows: the sum of the VAT rows may be right
            // while a header total is not.
            EXPECT_EQ(testata(tipo, progressivo, kTotaliCaso).toStdString(), c.atteso) << nome;
        }
}

// A document the caller's transaction holds: the summary that nothing wrote
// since it was read is not read again, and the totals are those of a
// recomputation outside it.
TEST_F(DbTotaliVendita, NellaTransazioneIlRiepilogoSiRileggeSoloDopoUnaScrittura)
{
    const QString tipo = QStringLiteral("fattura immediata");
    // Captured by reference in the hook below, which is why the guard after it takes the hook off
    // the connection before this variable goes out of scope.
    int letture = 0;
    // Recognises the reading of the summary by a run of its column names, so rewording that query
    // means changing this text too. contains gives 0 or 1, so a statement counts once.
    arc().arcdit->BeforeStatement = [&](TMyConnection*, const QByteArray& testo) {
        letture += testo.contains("tiv.applica_sconto_testata_vendite, tiv.tiv_codice_split_payment_cli");
    };
    const auto fine = qScopeGuard([&] { arc().arcdit->BeforeStatement = nullptr; });
    QStringList risultati;
    std::vector<int> letture_per_modo;
    for (const bool transazione : {false, true}) {
        const int progressivo = vendite->documento(tipo, QStringLiteral("C1"), {},
                                                   {riga_documento("ART", "22", 100), riga_documento("ART", "10", 50)},
                                                   {riga_iva("22", 100), riga_iva("10", 50)});
        // Reset once the document exists, so that the count covers the recomputation alone.
        letture = 0;
        ricalcola(tipo, progressivo, false, transazione);
        letture_per_modo.push_back(letture);
        risultati << riepilogo_e_totali(tipo, progressivo);
    }
    EXPECT_EQ(risultati.at(1), risultati.at(0));
    // Index 1 is the run in a transaction. Comparing the two counts, not fixed numbers, ties the
    // test to the two readings saved and lets the rest of the engine's reads change.
    EXPECT_EQ(letture_per_modo.at(1), letture_per_modo.at(0) - 2);
}

// The header discount's base is the exact sum of the summary's goods that
// take it: three rows whose floating sum falls short of 2.85, beside a code
// out of header discounts and a gift, are discounted as one row of 2.85.
TEST_F(DbTotaliVendita, LaBaseDelloScontoETotaleEsattoDelRiepilogo)
{
    const QString tipo = QStringLiteral("fattura immediata");
    // The 10 % discount places the result on a rounding edge: 10 % of 2.85 is 0.285, stored as
    // 0.29, while a base a hair below 2.85 would give 0.28.
    const Campi sconto{{"tsm_codice_sconto", "S10"}};
    // 0.1, 0.7 and 2.05 add up to 2.85 in decimal. The 100.00 of code 04 and the gift of 40.00
    // must stay out of the base, or the discount would be greater by whole units.
    const int tre = vendite->documento(tipo, QStringLiteral("C1"), sconto, {},
                                       {riga_iva("22", 0.1), riga_iva("10", 0.7), riga_iva("05", 2.05),
                                        riga_iva("04", 100), riga_iva("22", 40, "omaggio no rivalsa")});
    const int una = vendite->documento(tipo, QStringLiteral("C1"), sconto, {}, {riga_iva("22", 2.85)});
    for (const int progressivo : {tre, una})
        ricalcola(tipo, progressivo, false, true);
    const QString colonne = QStringLiteral("importo_sconto_finale");
    // The document of three rows is compared with that of one, and the latter with a fixed amount
    // below, so both are held to 0.29.
    EXPECT_EQ(testata(tipo, tre, colonne), testata(tipo, una, colonne));
    EXPECT_EQ(testata(tipo, una, colonne), QStringLiteral("0.290000"));
}

// A bulk writer's header, recomputed in its transaction, is not read back
// after its update where it holds every value as its column keeps it; the
// split payment's total, a sum of more than six decimals, is. Either way
// what the engine holds of every column is the row as a read gives it.
TEST_F(DbTotaliVendita, NellaTransazioneDellImportazioneLaTestataNonSiRilegge)
{
    const QString tipo = QStringLiteral("fattura immediata");
    struct Caso {
        const char* nome;
        const char* cliente;
        Campi testata;
        int letture; // of the header
    };
    // A count of 1 is the reading that opens the recomputation, and 2 adds the one after the
    // update. The exchange rate has exactly six decimals, which its column keeps, so it needs no
    // second reading.
    const Caso casi[] = {
        {"plain", "C1", {}, 1},
        {"discounts", "C1", {{"tsm_codice_sconto", "S10"}, {"importo_sconto", 5.55}, {"tsm_codice", "C2"}}, 1},
        {"split payment", "C2", {}, 2},
        {"exchange rate", "C1", {{"cambio", 1.234567}, {"tsm_codice_sconto", "S10"}}, 1},
    };
    // The fragment marks the engine's header query, which takes the split payment flag from the
    // customer. Other statements on fvt do not count.
    int& letture = conta_invii("cli.split_payment from fvt");
    // One engine and its memo serve the four cases in turn, as in an import of several documents,
    // so what it holds for one header must not show up in the next.
    motore = std::make_unique<TTOTVEN>();
    motore->imposta_memo(true);
    for (const Caso& c : casi) {
        const int progressivo = vendite->documento(
            tipo, QLatin1String(c.cliente), c.testata,
            {riga_documento("ART", "22", 33.33), riga_documento("ART", "10", 17.01)},
            {riga_iva("22", 33.33), riga_iva("10", 17.01)});
        letture = 0;
        // Opened and committed here so that the comparison below runs on the same connection,
        // inside the transaction, while the update is not yet committed.
        arc().arcdit->StartTransaction();
        ricalcola(tipo, progressivo);
        EXPECT_EQ(letture, c.letture) << c.nome;
        // Runs the engine's own query text again, which gives the same columns in the same order
        // as the dataset it holds.
        const auto letta = db::query(arc().arcdit, motore->ven->SQL().Text());
        ASSERT_TRUE(letta->apri({{"progressivo", progressivo}})) << c.nome;
        // The loop below matches fields by position, so the counts must agree first. ASSERT leaves
        // the test at once where EXPECT would go on.
        ASSERT_EQ(letta->FieldCount(), motore->ven->FieldCount()) << c.nome;
        // Values are compared as text, so a held amount with more decimals than its column keeps
        // would differ from the stored one and be reported under its field name.
        for (int i = 0; i < letta->FieldCount(); ++i)
            EXPECT_EQ(motore->ven->Fields(i)->AsString(), letta->Fields(i)->AsString())
                << c.nome << ": " << letta->Fields(i)->FieldName().toStdString();
        arc().arcdit->Commit();
    }
}

// A bulk writer's header handed over in its transaction is not read again
// where it holds the row as stored, and comes back holding the row as
// stored; the document comes out as one whose header the engine reads: for
// a split payment too (its flag from the customer). An amount its column
// does not keep, or no memo, has the header read.
TEST_F(DbTotaliVendita, LaTestataConsegnataNonSiRilegge)
{
    const QString tipo = QStringLiteral("fattura immediata");
    struct Caso {
        const char* nome;
        const char* cliente;
        Campi testata;
        double spese_tenute; // written on the handed header, 0 for none
        bool memo;
        int letture; // of the handed document's header, its read-back included
    };
    // An amount of seven decimals is held as typed but stored rounded, so the header handed over
    // no longer matches its row and is read once. Without the memo the count is 2, the opening
    // reading and the one after the update. A split payment handed over needs no reading, unlike
    // one the engine reads itself.
    const Caso casi[] = {
        {"plain", "C1", {}, 0, true, 0},
        {"discounts", "C1", {{"tsm_codice_sconto", "S10"}, {"importo_sconto", 5.55}, {"tsm_codice", "C2"}}, 0, true, 0},
        {"split payment", "C2", {}, 0, true, 0},
        {"an amount of seven decimals", "C1", {}, 1.0000001, true, 1},
        {"without the memo", "C1", {}, 0, false, 2},
    };
    int& letture = conta_invii("cli.split_payment from fvt");
    // The engine is rebuilt for each case because the memo differs between them, and then serves
    // both documents of the case.
    for (const Caso& c : casi) {
        motore = std::make_unique<TTOTVEN>();
        motore->imposta_memo(c.memo);
        QStringList risultati;
        for (const bool consegnata : {false, true}) {
            const int progressivo = vendite->documento(
                tipo, QLatin1String(c.cliente), c.testata,
                {riga_documento("ART", "22", 33.33), riga_documento("ART", "10", 17.01)},
                {riga_iva("22", 33.33), riga_iva("10", 17.01)});
            arc().arcdit->StartTransaction();
            // The header is opened in both passes, even where the engine is not given it, so that
            // the two documents go through the same statements before the recomputation.
            auto tenuta = db::query(arc().arcdit, QStringLiteral("select * from fvt where progressivo = :progressivo"));
            tenuta->set_KeyFields(QStringLiteral("progressivo"));
            ASSERT_TRUE(tenuta->apri({{"progressivo", progressivo}})) << c.nome;
            // The extra amount is posted in both passes. The two rows therefore store the same
            // rounded value, and a difference in the result can come from the handover alone.
            if (c.spese_tenute != 0) {
                tenuta->Edit();
                tenuta->FieldByName(QStringLiteral("importo_spese_extra"))->set_AsFloat(c.spese_tenute);
                tenuta->Post();
            }
            // Zeroed after the header has been opened and edited, just before the engine takes
            // over.
            letture = 0;
            if (consegnata)
                motore->movven_testata(arc().arcdit, tipo, progressivo, false, tenuta);
            else
                motore->movven_testata(arc().arcdit, tipo, progressivo, false);
            // The first pass lets the engine read the header itself and serves as the reference
            // for the result, so its readings are not checked.
            if (consegnata) {
                EXPECT_EQ(letture, c.letture) << c.nome;
            }
            // A header taken comes back holding the row as stored.
            if (consegnata && c.letture == 0) {
                // A second dataset reads the row back with the same text, to be compared field by
                // field with the one handed over. Where the engine read the header itself this is
                // not asked of it.
                const auto letta = db::query(arc().arcdit, tenuta->SQL().Text());
                ASSERT_TRUE(letta->apri({{"progressivo", progressivo}})) << c.nome;
                for (int i = 0; i < letta->FieldCount(); ++i)
                    EXPECT_EQ(tenuta->Fields(i)->AsString(), letta->Fields(i)->AsString())
                        << c.nome << ": " << letta->Fields(i)->FieldName().toStdString();
            }
            arc().arcdit->Commit();
            risultati << riepilogo_e_totali(tipo, progressivo);
        }
        // The handover may save readings but must not alter the document: summary and totals have
        // to equal those of the first pass.
        EXPECT_EQ(risultati.at(1), risultati.at(0)) << c.nome;
    }
}

// The rows a bulk writer hands over with its header give the goods amount
// without the server's sum where each compares and rounds as the server
// would: a kind in capitals, a gift, an article of another type or none,
// an amount its column rounds. A value whose comparison or rounding only
// the server can tell, or rows of another table, have the sum read. Either
// way the document comes out as one whose rows the engine sums itself.
TEST_F(DbTotaliVendita, LeRigheConsegnateDannoLImportoMerce)
{
    const QString tipo = QStringLiteral("fattura immediata");
    // A type written with capitals, so the engine must ignore case when it compares article types
    // itself, as the server's sum is expected to.
    vendite->articolo(QStringLiteral("FM"), {}, QStringLiteral("22"), {}, {{"tipo_articolo", "Fuori Magazzino"}});
    struct Caso {
        const char* nome;
        QList<Campi> righe;
        // The table the handed rows claim to come from. The document is an invoice, whose rows are
        // in fvr, so dvr makes the handover unusable for it.
        const char* tabella_righe;
        int somme; // of the goods amount, for the handed document
    };
    // A count of 0 means the handed rows were enough, 1 that the server added them up. 10.1234567
    // rounds plainly to six decimals, while 1.0000005 lies on the edge where binary and decimal
    // rounding may part. The accented kind depends on the server's collation. NONE is an article
    // missing from the table, which must still be treated as the server's sum treats it.
    const Caso casi[] = {
        {"plain", {riga_documento("ART", "22", 33.33), riga_documento("FM", "10", 17.01)}, "fvr", 0},
        {"other kinds and types",
         {riga_documento("ART", "22", 10.1234567), riga_documento("ART", "22", 5, "omaggio no rivalsa"),
          riga_documento("NST", "22", 7), riga_documento("NONE", "22", 3), riga_documento("ART", "22", 2, "NORMALE")},
         "fvr",
         0},
        {"near a half millionth", {riga_documento("ART", "22", 1.0000005)}, "fvr", 1},
        {"a kind only the server compares", {riga_documento("ART", "22", 4, "nòrmale")}, "fvr", 1},
        {"another table", {riga_documento("ART", "22", 33.33)}, "dvr", 1},
    };
    // The count is not taken here: senza_e_con_consegna zeroes and reads invii_ itself.
    conta_invii("importo_merce from");
    motore = std::make_unique<TTOTVEN>();
    motore->imposta_memo(true);
    for (const Caso& c : casi) {
        // Rows table, summary table, the rows, and a flag for a summary just inserted with goods
        // alone. It is false here, so these cases concern the goods amount and nothing else.
        documento_vendita_scritto scritto{QLatin1String(c.tabella_righe), QStringLiteral("fvi"), {}, false};
        for (const Campi& r : c.righe) {
            // Finds a column in the case's row and reads it at once, so the row has to carry the
            // column asked for.
            const auto valore = [&r](const char* colonna) {
                return std::find_if(r.begin(), r.end(),
                                    [&](const auto& v) { return v.first == QLatin1String(colonna); })
                    ->second;
            };
            // The amount goes over as typed, 10.1234567 and not the rounded value its column
            // keeps, which leaves the rounding to the engine.
            scritto.righe.push_back(
                {valore("art_codice").toString(), valore("tipo_movimento").toString(), valore("importo").toDouble()});
        }
        // The VAT row is fixed at 10.00 whatever the rows amount to, so the goods amount in the
        // result can come from the rows alone.
        senza_e_con_consegna(
            tipo, [&] { return vendite->documento(tipo, QStringLiteral("C1"), {}, c.righe, {riga_iva("22", 10)}); },
            scritto, c.somme, c.nome);
    }
}

// Summary rows a bulk writer has just inserted with their goods amounts
// alone are not zeroed again where what it handed over holds; with rows
// of another table they are. The document comes out the same either way.
TEST_F(DbTotaliVendita, IlRiepilogoAppenaInseritoNonSiAzzera)
{
    const QString tipo = QStringLiteral("fattura immediata");
    struct Caso {
        const char* nome;
        const char* tabella_righe;
        // 0 when the engine trusts the summary as inserted, 1 when it clears the computed columns
        // first.
        int azzeramenti; // of the handed document's summary
    };
    const Caso casi[] = {{"the document's rows", "fvr", 0}, {"another table", "dvr", 1}};
    // The line break is part of the text: the fragment must match the statement character by
    // character, or the first pass would count 0.
    conta_invii("update fvi set\nimporto_sconto = 0");
    motore = std::make_unique<TTOTVEN>();
    motore->imposta_memo(true);
    for (const Caso& c : casi) {
        // The last value, true, declares the summary freshly inserted. The rows equal those of the
        // document built below, so the handover tells the truth and only its table name varies.
        const documento_vendita_scritto scritto{QLatin1String(c.tabella_righe),
                                                QStringLiteral("fvi"),
                                                {{QStringLiteral("ART"), QStringLiteral("normale"), 33.33},
                                                 {QStringLiteral("ART"), QStringLiteral("normale"), 17.01}},
                                                true};
        senza_e_con_consegna(
            tipo,
            [&] {
                // Two discounts give the recomputation something to write into the columns that
                // were not zeroed, so the comparison covers more than rows of zeros.
                return vendite->documento(tipo, QStringLiteral("C1"),
                                          {{"tsm_codice_sconto", "S10"}, {"importo_sconto", 5}},
                                          {riga_documento("ART", "22", 33.33), riga_documento("ART", "10", 17.01)},
                                          {riga_iva("22", 33.33), riga_iva("10", 17.01)});
            },
            scritto, c.azzeramenti, c.nome);
    }
}

// The update of a header held as stored names only the columns whose value
// the totals change: a flag stored otherwise is written, one stored as it
// comes out is not, and the document comes out as when every column is
// named.
TEST_F(DbTotaliVendita, LaTestataTenutaAggiornaSoloLeColonneCambiate)
{
    const QString tipo = QStringLiteral("fattura immediata");
    struct Caso {
        const char* nome;
        Campi testata;
        // Whether the update should name modificato, which comes out as no: stored as si it has to
        // be written, stored as no it can be left out.
        bool modificato_nominato;
    };
    const Caso casi[] = {
        {"as it comes out", {{"modificato", "no"}}, false},
        {"a flag stored otherwise", {{"modificato", "si"}}, true},
    };
    // Keeps the latest update of the header that was seen. The hook holds a reference to it, so
    // the guard below removes the hook first.
    QByteArray aggiornamento;
    arc().arcdit->BeforeStatement = [&](TMyConnection*, const QByteArray& testo) {
        // Matches the quoted table name followed by SET, without the schema's name, so updates of
        // other tables leave the text as it was.
        if (testo.contains("UPDATE `") && testo.contains("`fvt` SET"))
            aggiornamento = testo;
    };
    const auto fine = qScopeGuard([&] { arc().arcdit->BeforeStatement = nullptr; });
    for (const Caso& c : casi) {
        QStringList risultati;
        // Without the memo first, for a reference in which the update is not narrowed, then with
        // it.
        for (const bool memo : {false, true}) {
            motore = std::make_unique<TTOTVEN>();
            motore->imposta_memo(memo);
            const int progressivo = vendite->documento(tipo, QStringLiteral("C1"), c.testata,
                                                       {riga_documento("ART", "22", 33.33)}, {riga_iva("22", 33.33)});
            // Cleared after the document is made, so that the text left at the end belongs to the
            // recomputation.
            aggiornamento.clear();
            ricalcola_tenuta(tipo, progressivo);
            if (memo) {
                // The total becomes 33.33 + 7.33 = 40.66 and has to be named, while the stamp
                // amount stays as stored and must not be. Checking both sides catches an update
                // that names everything as well as one that names too little.
                EXPECT_TRUE(aggiornamento.contains("`importo_totale` =")) << c.nome;
                EXPECT_FALSE(aggiornamento.contains("`importo_bollo` =")) << c.nome;
                EXPECT_EQ(aggiornamento.contains("`modificato` ="), c.modificato_nominato) << c.nome;
            }
            risultati << riepilogo_e_totali(tipo, progressivo);
        }
        EXPECT_EQ(risultati.at(1), risultati.at(0)) << c.nome;
    }
}

// An article's type the memo keeps is read again once the memo is told an
// article was written.
TEST_F(DbTotaliVendita, IlTipoDiUnArticoloSiRileggeDopoLaScritturaDiUnArticolo)
{
    const QString tipo = QStringLiteral("fattura immediata");
    motore = std::make_unique<TTOTVEN>();
    motore->imposta_memo(true);
    // Builds and recomputes a new document at each call, handing over its row, and returns the
    // goods amount. The engine then needs the article's type to decide whether the row counts as
    // goods.
    const auto importo_merce = [&] {
        const QList<Campi> righe{riga_documento("ART", "22", 40)};
        const int progressivo = vendite->documento(tipo, QStringLiteral("C1"), {}, righe, {riga_iva("22", 40)});
        const documento_vendita_scritto scritto{QStringLiteral("fvr"),
                                                QStringLiteral("fvi"),
                                                {{QStringLiteral("ART"), QStringLiteral("normale"), 40}},
                                                false};
        ricalcola_tenuta(tipo, progressivo, &scritto);
        return testata(tipo, progressivo, QStringLiteral("importo_merce"));
    };
    EXPECT_EQ(importo_merce(), QStringLiteral("40.000000"));
    // From here on ART is a service, which does not count as goods. The write does not pass
    // through the engine, so it cannot know of it.
    admin().exec(
        QStringLiteral("update `%1`.art set tipo_articolo = 'servizio' where codice = 'ART'").arg(names().ditta));
    // Without this call the remembered type would still count the row and the amount would stay
    // 40.00.
    motore->dimentica_memo();
    EXPECT_EQ(importo_merce(), QStringLiteral("0.000000"));
}

TEST_F(DbTotaliVendita, UnaFatturaCompleta)
{
    const QString tipo = QStringLiteral("fattura immediata");
    const int progressivo = vendite->documento(
        tipo, QStringLiteral("C1"), {{"tsm_codice_sconto", "S10"}, {"importo_sconto", 5}, {"tsm_codice", "C2"}},
        {riga_documento("ART", "22", 300), riga_documento("ART", "10", 200)},
        {riga_iva("22", 300), riga_iva("10", 200)});
    ricalcola(tipo, progressivo);
    // VAT is rounded row by row: 22 % of 261.66 is 57.5652, stored as 57.57, and 10 % of 174.44 is
    // 17.44.
    EXPECT_EQ(iva(tipo, progressivo, kTutteLeColonne),
              (QStringList{"10|normale|200.000000|20.000000|2.000000|3.560000|0.000000|0.000000|0.000000|0.000000|"
                           "0.000000|174.440000|17.440000|0.000000",
                           "22|normale|300.000000|30.000000|3.000000|5.340000|0.000000|0.000000|0.000000|0.000000|"
                           "0.000000|261.660000|57.570000|0.000000"}));
    // The header adds up the rows: 436.10 taxable plus 75.01 of VAT makes 511.11. importo_merce
    // stays at 500.00, the goods before discounts.
    EXPECT_EQ(testata(tipo, progressivo, kTotaliTestata),
              QStringLiteral("50.000000|5.000000|8.900000|0.000000|0.000000|0.000000|436.100000|75.010000|"
                             "511.110000|511.110000|511.110000|436.100000|500.000000|500.000000|no|no"));
}

} // namespace
