// The next phase sequence of a production order, each case an order whose
// phases the table lists.
#include "ZZLIBRERIE_sequenza.h"

#include <gtest/gtest.h>
#include <vector>

#include "riga_di_prova.h"

namespace {

struct caso_sequenza {
    const char* nome;
    std::vector<const char*> fasi;
    const char* attesa;
};

const caso_sequenza casi_sequenza[] = {
    {"NessunaFase", {}, "1"},
    {"Numero", {"20"}, "21"},
    {"NumeroFinale", {"A9"}, "A10"},
    {"LetteraDopoNumero", {"10B"}, "10C"},
    {"NoveDiventaDieci", {"9"}, "10"},
    {"DopoLaZMaiuscola", {"AZ"}, "Aa"},
    {"CifraInterna", {"A9Z"}, "A9a"},
    // By text 9 is the greatest, and 10 is taken: the numbers go on from 10.
    {"NumeriOltreNove", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "11"},
    // A10 taken: the last character of A9 moves on to a capital, never to ":".
    {"SuccessivaOccupata", {"A9", "A10"}, "AA"},
    // The database holds AZ the greater (case aside), and Aa taken.
    {"SuccessiveOccupate", {"AZ", "Aa"}, "Ab"},
    {"DopoLaZMinuscola", {"Az"}, "Az1"},
    {"DopoLaZMinuscolaOccupata", {"Az", "Az1"}, "Az2"},
    {"SequenzaVuota", {""}, ""},
};

void PrintTo(const caso_sequenza& c, std::ostream* os) { *os << c.nome; }

class DbSequenzaFasi : public prova_stock::DbRigaDocumento, public ::testing::WithParamInterface<caso_sequenza> {};

TEST_P(DbSequenzaFasi, TheNextFreeSequenceOfTheOrder)
{
    const caso_sequenza& c = GetParam();
    for (const char* fase : c.fasi)
        ditta(QStringLiteral("insert into opc (progressivo, sequenza) values (7, :s)"), {QString::fromLatin1(fase)});
    // Another order's phases count for nothing.
    ditta(QStringLiteral("insert into opc (progressivo, sequenza) values (8, '99'), (8, 'zz')"));
    QString sequenza = QStringLiteral("invariata");
    prossima_sequenza_opc(7, sequenza);
    EXPECT_EQ(sequenza, QString::fromLatin1(c.attesa));
}

INSTANTIATE_TEST_SUITE_P(DbCasi, DbSequenzaFasi, ::testing::ValuesIn(casi_sequenza),
                         [](const ::testing::TestParamInfo<caso_sequenza>& i) { return std::string(i.param.nome); });

} // namespace
