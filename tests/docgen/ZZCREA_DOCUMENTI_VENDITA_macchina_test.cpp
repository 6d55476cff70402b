// The exchange file DOCVEN.TXT imported on a machine that is not Italian:
// its quantities and prices are written the suite's way ("," for decimals)
// and must read as on an Italian machine, whatever the process locale.
#include "ZZCREA_DOCUMENTI_VENDITA.h"

#include <gtest/gtest.h>

#include "GeneratoreVenditaDiProva.h"
#include "LocaleMacchina.h"
#include "TempFolder.h"
#include "TextFile.h"

namespace {

// Fiscal year 2024, today 15 March 2024. Kind FI, customer C1 (list L1
// without VAT), article A1 (22 %); the documents folder a temporary one.
class DbDocvenMacchina : public vx_test::DbGeneratoreVendita, public ::testing::WithParamInterface<vx_test::macchina> {
protected:
    void SetUp() override
    {
        DbGeneratoreVendita::SetUp();
        esercizio_2024();
        righe_in_due_decimali();
        prova->cartella.make_dir(QStringLiteral("documenti"));
        arc().cartella_documenti_ditta = prova->cartella.path(QStringLiteral("documenti")) + u'/';
        arc().data_ora_corrente = [] { return QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)); };
        vendite->riga(QStringLiteral("tva"), {{"codice", "EUR"}, {"cambio", 1}, {"decimali_prezzo", 2}});
        vendite->codice_iva(QStringLiteral("22"), 22);
        vendite->riga(QStringLiteral("tlv"), {{"codice", "L1"}, {"tva_codice", "EUR"}, {"iva_inclusa", "no"}});
        vendite->articolo(QStringLiteral("A1"), QStringLiteral("PZ"), QStringLiteral("22"), {},
                          {{"descrizione1", "Articolo uno"}});
        vendite->cliente(QStringLiteral("C1"), {{"tlv_codice", "L1"}},
                         {{"descrizione1", "Bianchi"}, {"tva_codice", "EUR"}, {"tna_codice_legale", "I"}});
        vendite->tipo_documento(QStringLiteral("FI"), QStringLiteral("fattura immediata"));
    }
};

TEST_P(DbDocvenMacchina, QuantitiesAndPricesReadInTheSuitesFormat)
{
    // A header for C1 (number 0: the counter's), one row of 1,5 A1 at 12,50,
    // the closing record.
    const QStringList linee{QStringLiteral("\"T\";\"FI\";\"\";\"\";\"\";\"\";\"15/03/2024\";\"0\";\"C1\""),
                            QStringLiteral("\"R\";\"A1\";\"\";\"\";\"1,5\";\"12,50\""), QStringLiteral("\"P\";")};
    prova->cartella.write_bytes(QStringLiteral("documenti/DOCVEN.TXT"),
                                vx_test::to_cp1252(linee.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    const vx_test::LocaleMacchina locale(GetParam());
    const auto g = generatore(false, QStringLiteral("file"), true);
    EXPECT_FALSE(g->errore) << messaggi().join(u'\n').toStdString();
    // 1,5 × 12,50 = 18,75.
    EXPECT_EQ(righe(QStringLiteral("fvr"), QStringLiteral("art_codice, quantita, prezzo, importo")),
              QStringLiteral("A1|1.500000|12.500000|18.750000"));
}

INSTANTIATE_TEST_SUITE_P(Casi, DbDocvenMacchina, ::testing::ValuesIn(vx_test::macchine_non_italiane),
                         vx_test::nome_caso_macchina);

} // namespace
