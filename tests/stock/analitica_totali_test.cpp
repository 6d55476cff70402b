// The totals engines' analytic entries of header amounts posted through the
// stock library's real posting, installed in the contract's slot as the
// library's initialisation does.
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "ZZLIBRERIE_analitica.h"
#include "ZZTOTACQ.h"
#include "ZZTOTVEN.h"
#include "riga_di_prova.h"

namespace {

class DbAnaliticaTotali : public prova_stock::DbRigaDocumento {
protected:
    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        inizializza_ZZLIBRERIE_analitica();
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
            ditta(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        finalizza_ZZLIBRERIE_analitica();
        DbRigaDocumento::TearDown();
    }

    QStringList voci(const QString& origine)
    {
        return righe(QStringLiteral("select doc_riga_origine, gen_codice, cen_codice, descrizione, importo_dare, "
                                    "importo_avere, importo_dare_euro, importo_avere_euro, cfg_tipo, cfg_codice, "
                                    "ese_codice from cem where documento_origine = :o order by doc_riga_origine, "
                                    "progressivo"),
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
    ditta(QStringLiteral("insert into fvi (progressivo, tiv_codice, tipo_movimento, importo, "
                         "importo_imponibile_trasporto) values (1, '22', 'normale', 100, 100)"));
    TTOTVEN motore;
    motore.movven_testata(m->arcdit, QStringLiteral("fattura immediata"), 1, false);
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
    const auto ricalcola = [&](double spesa) {
        ditta(QStringLiteral("update fat set importo_spese_01 = :s where progressivo = 1"), {spesa});
        motore.movacq_testata(m->arcdit, QStringLiteral("fattura"), 1, false);
        return voci(QStringLiteral("fattura acq"));
    };
    EXPECT_EQ(ricalcola(50),
              (QStringList{"900001|SP1|C1|trasporto|30.000000|0.000000|30.000000|0.000000|F|F1|2024",
                           "900001|SP1|C2|trasporto|20.000000|0.000000|20.000000|0.000000|F|F1|2024"}));
    EXPECT_EQ(ricalcola(80),
              (QStringList{"900001|SP1|C1|trasporto|48.000000|0.000000|48.000000|0.000000|F|F1|2024",
                           "900001|SP1|C2|trasporto|32.000000|0.000000|32.000000|0.000000|F|F1|2024"}));
    EXPECT_TRUE(ricalcola(0).isEmpty());
}

} // namespace
