// The totals engines' analytic entries of header amounts posted through the
// stock library's real posting, installed in the contract's slot as the
// library's initialisation does.
#include <QScopeGuard>
#include <functional>
#include <gtest/gtest.h>

#include "ZZLIBRERIE_analitica.h"
#include "ZZTOTACQ.h"
#include "ZZTOTVEN.h"
#include "query_vx.h"
#include "riga_di_prova.h"

namespace {

// Fixture for both engines: the session company gets the base tables and the real posting is in
// its slot, so a test has only to insert a document, recompute its header and read the entries in
// cem.
class DbAnaliticaTotali : public prova_stock::DbRigaDocumento {
protected:
    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        inizializza_ZZLIBRERIE_analitica();
        tabelle_di_base([this](const QString& sql) { ditta(sql); });
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the posting leaves its slot before the base fixture takes
        // its own things down.
        finalizza_ZZLIBRERIE_analitica();
        DbRigaDocumento::TearDown();
    }

    // VAT, discount, accounts (SP1 split 60/40 by its rule), causals and
    // parties of a company, written through `esegui`.
    static void tabelle_di_base(const std::function<void(const QString&)>& esegui)
    {
        // The figures expected below rest on these rows. CA85 keeps 85 % of the amount, so 15 of
        // every 100 are discount. The two shares of SP1 add up to 100, so a split expense loses
        // nothing. FAN and TAN have analitica 'si'.
        for (const char* sql : {
                 "insert into tiv (codice, percentuale, applica_sconto_testata_vendite) values ('22', 22, 'si')",
                 "insert into tsm (codice, percentuale_totale) values ('CA85', 85)",
                 "insert into tpc (codice, codice_01, tipo) values ('E', 'E', 'economico')",
                 "insert into gen (codice, tpc_codice_01) values ('TRA', 'E'), ('SCC', 'E')",
                 "insert into gen (codice, tpc_codice_01, analitica_automatica) values ('SP1', 'E', 'si')",
                 "insert into cgc (gen_codice, cen_codice, percentuale) values ('SP1', 'C1', 60), ('SP1', 'C2', 40)",
                 "insert into tco (codice, segno_registro_iva) values ('NOR', 'incrementa')",
                 "insert into tdo (codice, tipo_documento, analitica, tco_codice) values ('FAN', 'fattura "
                 "immediata', 'si', 'NOR')",
                 "insert into tda (codice, analitica, tco_codice) values ('TAN', 'si', 'NOR')",
                 "insert into nom (codice) values ('C1')",
                 "insert into cli (codice) values ('C1')",
             })
            esegui(QString::fromUtf8(sql));
    }

    // Reads the session company's entries; the other helper takes the table name, which may be
    // qualified with another company's database.
    QStringList voci(const QString& origine) { return voci_in(QStringLiteral("cem"), origine); }
    QStringList voci_in(const QString& tabella, const QString& origine)
    {
        // Two entries split from one amount share the same doc_riga_origine, so progressivo is
        // needed to keep their order fixed.
        return righe(QStringLiteral("select doc_riga_origine, gen_codice, cen_codice, descrizione, importo_dare, "
                                    "importo_avere, importo_dare_euro, importo_avere_euro, cfg_tipo, cfg_codice, "
                                    "ese_codice from ") +
                         tabella +
                         QStringLiteral(" where documento_origine = :o order by doc_riga_origine, progressivo"),
                     {origine});
    }
};

TEST_F(DbAnaliticaTotali, UnaFatturaConTrasportoEScontoCassaDaLeDueVociDallaRegistrazioneVera)
{
    ditta(QStringLiteral(
        "insert into fvt (progressivo, tipo_documento, tdo_codice, cli_codice, data_documento, numero_documento, "
        "cen_codice, addebito_spese_fattura, spese_manuali_trasporto, importo_spese_trasporto, tsm_codice, "
        "gen_codice_trasporto, gen_codice_sconto_cassa) values (1, 'fattura immediata', 'FAN', 'C1', "
        "'2024-05-02', 7, 'CC1', 'si', 'si', 20, 'CA85', 'TRA', 'SCC')"));
    // The taxable 100 is what the cash discount works on: 15 % of it gives the 15.00 expected
    // below, without the 20 of transport.
    ditta(QStringLiteral("insert into fvi (progressivo, tiv_codice, tipo_movimento, importo, "
                         "importo_imponibile_trasporto) values (1, '22', 'normale', 100, 100)"));
    TTOTVEN motore;
    motore.movven_testata(m->arcdit, QStringLiteral("fattura immediata"), 1, false);
    // Both entries stand on the credit side. The discount is not moved to the debit side but
    // entered there as -15, and both take the header's centre CC1 and the customer.
    EXPECT_EQ(voci(QStringLiteral("fattura immediata ven")),
              (QStringList{"900001|TRA|CC1|Spese trasporto|0.000000|20.000000|0.000000|20.000000|C|C1|2024",
                           "900005|SCC|CC1|Sconto cassa|0.000000|-15.000000|0.000000|-15.000000|C|C1|2024"}));
    EXPECT_TRUE(driver->messages().isEmpty());
}

TEST_F(DbAnaliticaTotali, UnaSpesaRipartitaDallaRegolaDelContoSegueLaTestata)
{
    ditta(QStringLiteral("insert into fat (progressivo, tipo_documento, tda_codice, frn_codice, data_documento, "
                         "data_registrazione, numero_documento, importo_spese_01, tiv_codice_spese_01, "
                         "gen_codice_spese_01, descrizione_spese_01) values (1, 'fattura', 'TAN', 'F1', "
                         "'2024-05-02', '2024-05-06', 8, 50, '22', 'SP1', 'trasporto')"));
    ditta(QStringLiteral("insert into fai (progressivo, tiv_codice, tipo_movimento, importo) values (1, '22', "
                         "'normale', 100)"));
    TTOTACQ motore;
    // Changes the expense on the stored header, recomputes with the same engine and returns the
    // entries, so that successive calls show what a later recomputation does to earlier entries.
    const auto ricalcola = [&](double spesa) {
        ditta(QStringLiteral("update fat set importo_spese_01 = :s where progressivo = 1"), {spesa});
        motore.movacq_testata(m->arcdit, QStringLiteral("fattura"), 1, false);
        return voci(QStringLiteral("fattura acq"));
    };
    // The rule gives 60 % of 50 to C1 and 40 % to C2, 30 and 20, on the debit side and with the
    // supplier as party.
    EXPECT_EQ(ricalcola(50),
              (QStringList{"900001|SP1|C1|trasporto|30.000000|0.000000|30.000000|0.000000|F|F1|2024",
                           "900001|SP1|C2|trasporto|20.000000|0.000000|20.000000|0.000000|F|F1|2024"}));
    // With 80 the shares are 48 and 32. Only two entries may be there: the 30 and 20 of the first
    // run are replaced, not added to.
    EXPECT_EQ(ricalcola(80),
              (QStringList{"900001|SP1|C1|trasporto|48.000000|0.000000|48.000000|0.000000|F|F1|2024",
                           "900001|SP1|C2|trasporto|32.000000|0.000000|32.000000|0.000000|F|F1|2024"}));
    // An expense brought back to zero must also take away the entries it had, leaving none at
    // zero.
    EXPECT_TRUE(ricalcola(0).isEmpty());
}

struct CasoAltraDitta {
    const char* nome;
    const char* testata;
    const char* iva;
    // The origin stored on the entries. Its ending also picks the engine: " ven" goes to sales,
    // anything else to purchases.
    const char* origine;
    QStringList attese;
};

// A document of a second company (the linked-company copy) recomputed twice
// on that company's connection: its entries stand there, once each, and the
// session company gets none.
TEST_F(DbAnaliticaTotali, UnDocumentoDiUnAltraDittaHaLeVociNellaSuaDitta)
{
    aggiungi_seconda_ditta();
    TMyConnection_vx t2;
    vx_test::collega_al_server_di_prova(&t2, names().ditta_t2);
    t2.Connect();
    // The second company needs its own accounts, rule and causals, since the engines are handed
    // its connection; the same statements are run there through t2.
    tabelle_di_base([&](const QString& sql) { t2.ExecSQL(sql); });
    // Only the second company splits SP1 by rule; the session company would
    // ask for the centres in the dialog.
    ditta(QStringLiteral("update gen set analitica_automatica = 'no' where codice = 'SP1'"));
    const CasoAltraDitta casi[] = {
        {"a sales invoice's transport of 20.00",
         "insert into fvt (progressivo, tipo_documento, tdo_codice, cli_codice, data_documento, numero_documento, "
         "cen_codice, addebito_spese_fattura, spese_manuali_trasporto, importo_spese_trasporto, "
         "gen_codice_trasporto) values (1, 'fattura immediata', 'FAN', 'C1', '2024-05-02', 7, 'CC1', 'si', 'si', "
         "20, 'TRA')",
         "insert into fvi (progressivo, tiv_codice, tipo_movimento, importo, importo_imponibile_trasporto) values "
         "(1, '22', 'normale', 100, 100)",
         "fattura immediata ven",
         {"900001|TRA|CC1|Spese trasporto|0.000000|20.000000|0.000000|20.000000|C|C1|2024"}},
        // 60 % and 40 % of 50.00: 30.00 and 20.00, by the second company's rule.
        {"a purchase expense of 50.00 split by the company's own rule",
         "insert into fat (progressivo, tipo_documento, tda_codice, frn_codice, data_documento, data_registrazione, "
         "numero_documento, importo_spese_01, tiv_codice_spese_01, gen_codice_spese_01, descrizione_spese_01) "
         "values (1, 'fattura', 'TAN', 'F1', '2024-05-02', '2024-05-06', 8, 50, '22', 'SP1', 'trasporto')",
         "insert into fai (progressivo, tiv_codice, tipo_movimento, importo) values (1, '22', 'normale', 100)",
         "fattura acq",
         {"900001|SP1|C1|trasporto|30.000000|0.000000|30.000000|0.000000|F|F1|2024",
          "900001|SP1|C2|trasporto|20.000000|0.000000|20.000000|0.000000|F|F1|2024"}},
    };
    TTOTVEN vendite;
    TTOTACQ acquisti;
    for (const CasoAltraDitta& c : casi) {
        // Both documents have progressivo 1, which does not clash because the sales header goes
        // into fvt and the purchase header into fat.
        t2.ExecSQL(QString::fromUtf8(c.testata));
        t2.ExecSQL(QString::fromUtf8(c.iva));
        const QString origine = QString::fromUtf8(c.origine);
        // The second pass finds the entries of the first, so an engine that only added would leave
        // them doubled.
        for (int volta = 0; volta < 2; ++volta)
            if (origine.endsWith(QLatin1String(" ven")))
                vendite.movven_testata(&t2, QStringLiteral("fattura immediata"), 1, false);
            else
                acquisti.movacq_testata(&t2, QStringLiteral("fattura"), 1, false);
        // Read through the session's connection by qualifying cem with the second company's
        // database, while the next check reads the unqualified table, the session's own.
        EXPECT_EQ(voci_in(names().ditta_t2 + QStringLiteral(".cem"), origine), c.attese) << c.nome;
        EXPECT_TRUE(voci(origine).isEmpty()) << c.nome << ": nothing in the session company";
    }
    // Also shows that nobody was asked for centres: a split by the session company's settings
    // would not pass in silence.
    EXPECT_TRUE(driver->messages().isEmpty());
}

} // namespace
