// The non-conformity contract: no record object until a maker is installed,
// the installed maker's object afterwards, none again once it is removed.
#include "tnon_conformita.h"

#include <gtest/gtest.h>

#include "query_vx.h"

namespace {

class nca_di_prova : public tnca {
public:
    explicit nca_di_prova(TMyConnection_vx* c) : connessione(c) {}
    void crea_nct() override {}
    void assegna_nct() override {}
    void crea_ncr() override {}
    void cancella_ncr() override {}
    TMyConnection_vx* connessione;
};

TEST(ContrattoNonConformita, TheMakerSlotDecidesWhetherThereIsARecordObject)
{
    ASSERT_FALSE(nca_disponibile());
    EXPECT_EQ(crea_nca(nullptr), nullptr);

    TMyConnection_vx ditta;
    TMyConnection_vx* connessione = &ditta;
    imposta_creatore_nca([](TMyConnection_vx* c) { return std::make_unique<nca_di_prova>(c); });
    EXPECT_TRUE(nca_disponibile());
    std::unique_ptr<tnca> nca = crea_nca(connessione);
    ASSERT_NE(nca, nullptr);
    EXPECT_EQ(static_cast<nca_di_prova*>(nca.get())->connessione, connessione) << "made on the caller's connection";
    EXPECT_EQ(nca->f_progressivo, 0);

    imposta_creatore_nca({});
    EXPECT_FALSE(nca_disponibile());
    EXPECT_EQ(crea_nca(connessione), nullptr);
}

} // namespace
