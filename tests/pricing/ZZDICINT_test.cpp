/*
 * Runs TDICINT against a database seeded with customers, declarations and the documents that use
 * them up. A case writes one header row through testata(), hands the open query to the engine and
 * then reads the outcome from that same query with esito(). The first table covers which
 * declaration and code assegna_tiv_codice puts on the header, the second covers the ceiling
 * warnings of capienza_tiv_codice. Answers have to be queued on the DialogDriver before the engine
 * call, because the dialogs open during it. Both tables rest on the amounts written in SetUp(), so
 * changing a figure there changes expected results and warning texts.
 */
#include "ZZDICINT.h"

#include "DMARC.h"
#include "DialogDriver.h"
#include "ModalResult.h"
#include "ModuloDiProva.h"
#include "TField.h"
#include "TParams.h"
#include "query_vx.h"

#include <gtest/gtest.h>

namespace {

using vx_test::DialogDriver;

// Customers: C1 exempt with declarations 1 (single operation, used) and 2
// (open) of 2024 and 4 of 2023; C2 with an exempt shipping address A1 and
// declaration 7; C3 exempt by date up to 10 March 2024; C5 with declaration 3
// used to its ceiling; C6 with 5 (used 900, orders 200) and 6 (used 1050).
class DbDichiarazioni : public vx_test::DbModuloCollegato {
protected:
    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        // Two decimals and EUR show up literally in the expected warnings, for example [1.000,00
        // EUR].
        arc().formati.decimali_importo = 2;
        arc().formati.divisa_di_conto = QStringLiteral("EUR");
        // C3 has an end date for its exemption, so the cases can test the last day and the day
        // after. C4 has an empty code and must end with no code at all.
        ditta(QStringLiteral(
            "insert into cli (codice, tiv_codice, data_esenzione_iva) values ('C1', 'E8', null), ('C2', 'E8', null), "
            "('C3', 'E9', '2024-03-10'), ('C4', '', null), ('C5', 'E8', null), ('C6', 'E8', null)"));
        ditta(QStringLiteral("insert into ind (cli_codice, indirizzo, tiv_codice) values ('C2', 'A1', 'N2')"));
        // Every ceiling is 1000 except the 500 of declaration 1. Each declaration has a code of
        // its own, so a result such as 2/L2 shows that number and code come from the same row.
        ditta(QStringLiteral(
            "insert into lti (progressivo, cfg_tipo, cfg_codice, anno_riferimento, importo, operazione_singola, "
            "tiv_codice) values (1, 'C', 'C1', 2024, 500, 'si', 'L1'), (2, 'C', 'C1', 2024, 1000, 'no', 'L2'), "
            "(4, 'C', 'C1', 2023, 1000, 'no', 'L4'), (7, 'C', 'C2', 2024, 1000, 'no', 'L7'), "
            "(3, 'C', 'C5', 2024, 1000, 'no', 'L3'), (5, 'C', 'C6', 2024, 1000, 'no', 'L5'), "
            "(6, 'C', 'C6', 2024, 1000, 'no', 'L6')"));
        // Used amounts: invoices, a credit note, a delivery note waiting for
        // its invoice and one already invoiced.
        ditta(QStringLiteral(
            "insert into fvt (progressivo, tipo_documento, lti_progressivo, tiv_codice) values "
            "(1, 'fattura', 1, 'L1'), (2, 'fattura', 3, 'L3'), (3, 'fattura', 5, 'L5'), (4, 'fattura', 6, 'L6'), "
            "(5, 'nota credito', 6, 'L6')"));
        // Declaration 3 reaches exactly 1000 of 1000. Declaration 5 gets 800 from invoice 3, whose
        // 999 row carries code 22 instead of L5 and does not count. Declaration 6 gets 1200 less
        // the 150 of the credit note, which makes 1050.
        ditta(QStringLiteral("insert into fvi (progressivo, tiv_codice, importo_imponibile) values (1, 'L1', 100), "
                             "(2, 'L3', 1000), (3, 'L5', 800), (3, '22', 999), (4, 'L6', 1200), (5, 'L6', 150)"));
        // Only note 1 counts towards declaration 5: 800 invoiced plus its 100 gives 900. Counting
        // the 500 of note 2, already 'consolidato', would give 1400.
        ditta(QStringLiteral("insert into bvt (progressivo, lti_progressivo, tiv_codice, tdo_codice_differite, "
                             "situazione) values (1, 5, 'L5', 'FD', 'inserito'), (2, 5, 'L5', 'FD', 'consolidato')"));
        ditta(QStringLiteral("insert into bvi (progressivo, tiv_codice, importo_imponibile) values (1, 'L5', 100), "
                             "(2, 'L5', 500)"));
        // Transport adds to the order's amount and the discount lowers it, so this header
        // contributes 30 - 10 = 20.
        ditta(QStringLiteral("insert into ovt (progressivo, lti_progressivo, tiv_codice, cambio, situazione, "
                             "importo_spese_trasporto, importo_sconto) values (1, 5, 'L5', 1, 'inserito', 30, 10)"));
        // The first row still has 250 - 70 = 180 to deliver, and with the header's 20 the orders
        // come to 200. The second row is 'evaso' and adds nothing, although its importo_evaso is
        // 0.
        ditta(QStringLiteral("insert into ovr (progressivo, tiv_codice, importo, importo_evaso, situazione) values "
                             "(1, 'L5', 250, 70, 'evaso parziale'), (1, 'L5', 400, 0, 'evaso')"));
        // LIKE copies the columns of fvt without its rows, so the header under test stays out of
        // the used amounts, which are seeded in fvt itself.
        ditta(QStringLiteral("create table testata_prova like fvt"));
    }

    // One header row, open for the engine.
    std::unique_ptr<TMyQuery_vx> testata(const QString& valori)
    {
        // The previous case's row has to go, because the select below has no condition and the
        // engine works on the row the query stands on.
        ditta(QStringLiteral("delete from testata_prova"));
        // The fixed number 77 is the document number quoted in the warnings as [77].
        ditta(QStringLiteral("insert into testata_prova set progressivo = 77, ") + valori);
        auto q = db::query(arc().arcdit, QStringLiteral("select * from testata_prova"));
        q->Open();
        return q;
    }
    // Joins number and code as "2/L2"; a header with neither gives "0/". It reads the fields of
    // the open query, so it sees what the engine set there without another select.
    static std::string esito(TMyQuery_vx& t)
    {
        return (QString::number(t.FieldByName(QStringLiteral("lti_progressivo"))->AsInteger()) + QLatin1Char('/') +
                t.FieldByName(QStringLiteral("tiv_codice"))->AsString())
            .toStdString();
    }
};

struct CasoAssegna {
    const char* nome;
    const char* testata;
    // 0 leaves the choice to the engine; another value asks for that declaration by its
    // progressivo.
    int richiesta;
    const char* avviso; // part of the warning, or null for none
    int risposta;       // answer to the question after a refusal, 0 none
    // Written in the form esito() returns.
    const char* atteso;
};

TEST_F(DbDichiarazioni, AssegnaCaseTable)
{
    // The header's starting values matter as much as the request. The first case starts at 2/L2
    // and must be emptied. The refused requests on C5 start at 9/XX, so "No" is seen to keep the
    // old reference and "Yes" to clear it. The credit note is accepted on declaration 3 although
    // its 1000 are used up, because a credit note lowers the used amount.
    const CasoAssegna casi[] = {
        {"bolla without deferred code",
         "cli_codice = 'C1', tipo_documento = 'bolla', lti_progressivo = 2, "
         "tiv_codice = 'L2', data_documento = '2024-05-02'",
         0, nullptr, 0, "0/"},
        {"ddt without deferred code", "cli_codice = 'C1', tipo_documento = 'ddt', data_documento = '2024-05-02'", 0,
         nullptr, 0, "0/"},
        {"ddt with deferred code",
         "cli_codice = 'C1', tipo_documento = 'ddt', tdo_codice_differite = 'FD', "
         "data_documento = '2024-05-02'",
         0, nullptr, 0, "2/L2"},
        {"address code wins",
         "cli_codice = 'C2', indirizzo = 'A1', tipo_documento = 'fattura', "
         "data_documento = '2024-05-02'",
         0, nullptr, 0, "0/N2"},
        {"exempt up to the document date",
         "cli_codice = 'C3', tipo_documento = 'fattura', "
         "data_documento = '2024-03-10'",
         0, nullptr, 0, "0/E9"},
        {"exemption over the day after",
         "cli_codice = 'C3', tipo_documento = 'fattura', "
         "data_documento = '2024-03-11'",
         0, nullptr, 0, "0/"},
        {"party without code", "cli_codice = 'C4', tipo_documento = 'fattura', data_documento = '2024-05-02'", 0,
         nullptr, 0, "0/"},
        {"automatic skips the used single operation",
         "cli_codice = 'C1', tipo_documento = 'fattura', "
         "data_documento = '2024-05-02'",
         0, nullptr, 0, "2/L2"},
        {"automatic skips a used ceiling",
         "cli_codice = 'C5', tipo_documento = 'fattura', "
         "data_documento = '2024-05-02'",
         0, nullptr, 0, "0/"},
        {"requested and open", "cli_codice = 'C1', tipo_documento = 'fattura', data_documento = '2024-05-02'", 2,
         nullptr, 0, "2/L2"},
        {"requested, used completely, kept",
         "cli_codice = 'C5', tipo_documento = 'fattura', lti_progressivo = 9, "
         "tiv_codice = 'XX', data_documento = '2024-05-02'",
         3, "l'importo della dichiarazione d'intento [3] è già stato utilizzato completamente", vcl::mrNo, "9/XX"},
        {"requested, used completely, cleared",
         "cli_codice = 'C5', tipo_documento = 'fattura', lti_progressivo = 9, "
         "tiv_codice = 'XX', data_documento = '2024-05-02'",
         3, "l'importo della dichiarazione d'intento [3] è già stato utilizzato completamente", vcl::mrYes, "0/"},
        {"requested single operation used",
         "cli_codice = 'C1', tipo_documento = 'fattura', "
         "data_documento = '2024-05-02'",
         1, "la dichiarazione d'intento [1] è già stata utilizzata", vcl::mrNo, "0/"},
        {"requested of another year",
         "cli_codice = 'C1', tipo_documento = 'fattura', lti_progressivo = 4, "
         "tiv_codice = 'L4', data_documento = '2024-05-02'",
         4, nullptr, vcl::mrNo, "4/L4"},
        {"credit note over the used amount",
         "cli_codice = 'C5', tipo_documento = 'nota credito', "
         "data_documento = '2024-05-02'",
         3, nullptr, 0, "3/L3"},
    };
    // "C" is the cfg_tipo of the seeded declarations. One engine serves the whole table, so state
    // left over from one case would show up in a later one.
    TDICINT motore(QStringLiteral("C"));
    for (const auto& c : casi) {
        auto t = testata(QString::fromUtf8(c.testata));
        {
            // The inner block ends the driver's life right after the engine call, before the
            // header is compared.
            DialogDriver driver;
            if (c.avviso)
                driver.answer_message(vcl::mrOk, QString::fromUtf8(c.avviso));
            // Independent of the warning above: for a declaration of another year the question
            // comes without a warning first. When both are expected, the warning is queued before
            // the question.
            if (c.risposta)
                driver.answer_message(c.risposta, QStringLiteral("annullare il riferimento della lettera d'intento"));
            motore.assegna_tiv_codice(c.richiesta, *t);
        }
        EXPECT_EQ(esito(*t), c.atteso) << c.nome;
    }
}

struct CasoCapienza {
    const char* nome;
    const char* testata;
    const char* avviso; // the whole warning, or null for none
};

TEST_F(DbDichiarazioni, CapienzaCaseTable)
{
    // Declaration 5 is within its ceiling on 900 and passes it only with the 200 of orders, 1100
    // in all, so its warning shows both sums. Declaration 6 is over on 1050 without orders and
    // gets the shorter text. The quote uses the same declaration of 2023 as the first case, so the
    // document type alone makes the difference.
    const CasoCapienza casi[] = {
        {"last year's declaration", "tipo_documento = 'fattura', lti_progressivo = 4, data_documento = '2024-05-02'",
         "la dichiarazione d'intento con progressivo [4] non esiste\r\noppure è stata emessa per un anno diverso da "
         "quello del documento [77]\r\n\r\nprovvedere manualmente all'annullamento dell'assegnazione"},
        {"a quote never warns", "tipo_documento = 'preventivo', lti_progressivo = 4, data_documento = '2024-05-02'",
         nullptr},
        {"no declaration", "tipo_documento = 'fattura', lti_progressivo = 0, data_documento = '2024-05-02'", nullptr},
        {"within the ceiling", "tipo_documento = 'fattura', lti_progressivo = 2, data_documento = '2024-05-02'",
         nullptr},
        {"over the ceiling with orders",
         "tipo_documento = 'fattura', lti_progressivo = 5, data_documento = '2024-05-02'",
         "la capienza della dichiarazione d'intento [1.000,00 EUR] è stata superata includendo gli ordini\r\n\r\n"
         "documento [77]\r\n\r\nl'importo utilizzato senza ordini è di [900,00 EUR]\r\n\r\n"
         "l'importo utilizzato con gli ordini è di [1.100,00 EUR]"},
        {"over the ceiling", "tipo_documento = 'fattura', lti_progressivo = 6, data_documento = '2024-05-02'",
         "la capienza della dichiarazione d'intento [1.000,00 EUR] è stata superata\r\ndocumento [77]\r\n\r\n"
         "l'importo utilizzato è di [1.050,00 EUR]\r\n\r\nprovvedere manualmente all'annullamento dell'assegnazione"},
    };
    TDICINT motore(QStringLiteral("C"));
    for (const auto& c : casi) {
        auto t = testata(QString::fromUtf8(c.testata));
        // Lives until the end of the iteration, since its recorded messages are read after the
        // call.
        DialogDriver driver;
        if (c.avviso)
            driver.answer_message(vcl::mrOk, QString::fromUtf8(c.avviso));
        motore.capienza_tiv_codice(*t);
        if (c.avviso) {
            // ASSERT rather than EXPECT, because front() on an empty list is undefined; a failure
            // here ends the whole test, not just this case.
            ASSERT_EQ(driver.messages().size(), 1) << c.nome;
            EXPECT_EQ(driver.messages().front().toStdString(), c.avviso) << c.nome;
        }
        // None of these headers sets tiv_codice, so the part after the slash must still be empty:
        // the check warns but writes no code.
        EXPECT_EQ(esito(*t), std::to_string(t->FieldByName(QStringLiteral("lti_progressivo"))->AsInteger()) + "/")
            << c.nome;
    }
}

} // namespace
