// The exchange file DOCVEN.TXT imported on a machine that is not Italian:
// its quantities and prices are written the suite's way ("," for decimals)
// and must read as on an Italian machine, whatever the process locale.
#include "ZZCREA_DOCUMENTI_VENDITA.h"

#include <gtest/gtest.h>

#include "ImportazioneDocvenDiProva.h"
#include "LocaleMacchina.h"

namespace {

using prova_docven::record;
using prova_docven::riga;
using prova_docven::testata;

class DbDocvenMacchina : public prova_docven::DbDocven, public ::testing::WithParamInterface<vx_test::macchina> {};

TEST_P(DbDocvenMacchina, QuantitiesAndPricesReadInTheSuitesFormat)
{
    // One row of 1,5 A1 at 12,50.
    file({testata("C1"), riga("A1", "1,5", "12,50"), record("P")});
    const vx_test::LocaleMacchina locale(GetParam());
    const auto g = importa();
    EXPECT_FALSE(g->risultato().errore) << messaggi().join(u'\n').toStdString();
    // 1,5 × 12,50 = 18,75.
    EXPECT_EQ(righe(QStringLiteral("fvr"), QStringLiteral("art_codice, quantita, prezzo, importo")),
              QStringLiteral("A1|1.500000|12.500000|18.750000"));
}

INSTANTIATE_TEST_SUITE_P(Casi, DbDocvenMacchina, ::testing::ValuesIn(vx_test::macchine_non_italiane),
                         vx_test::nome_caso_macchina);

} // namespace
