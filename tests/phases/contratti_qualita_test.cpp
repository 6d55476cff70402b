// The lower libraries reach the quality engines only through their
// contracts: the phases library's start fills both slots, and a caller that
// holds nothing but a contract records a non-conformity with its action row
// and appends a production row to a return authorisation.
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "ChildTest.h"
#include "DMARC.h"
#include "ModalResult.h"
#include "QVEVATAC.h"
#include "ZZNCA.h"
#include "ZZRMA.h"
#include "inizializza_phases.h"
#include "tddt_conto_lavoro.h"
#include "nca_di_prova.h"
#include "query_vx.h"
#include "tautorizzazione_reso.h"
#include "tnon_conformita.h"

namespace {

using prova_phases::programma_lanciato;
using prova_phases::TPROGRAMMALANCIATO;

// In a fresh process, so that nothing filled the slots before.
TEST(ContrattiQualitaFiglio, DISABLED_TheLibrarysStartFillsBothSlots)
{
    EXPECT_FALSE(nca_disponibile());
    EXPECT_FALSE(rma_disponibile());
    EXPECT_FALSE(ddt_conto_lavoro_disponibile());
    EXPECT_EQ(crea_nca(nullptr), nullptr);
    EXPECT_EQ(crea_rma(nullptr), nullptr);
    inizializza_phases();
    EXPECT_TRUE(nca_disponibile());
    EXPECT_TRUE(rma_disponibile());
    // The materials delivery note of the production order as well.
    EXPECT_TRUE(ddt_conto_lavoro_disponibile());
}

TEST(ContrattiQualita, WithoutTheLibrarysStartNoEngineAndAfterItBoth)
{
    EXPECT_EQ(vx_test::run_child_test(QStringLiteral("ContrattiQualitaFiglio.DISABLED_TheLibrarysStartFillsBothSlots"),
                                      {}, {}),
              0);
}

// What the stock movement screen does with the contract alone: a
// non-conformity for one of its rows.
void registra_non_conformita(TMyConnection_vx* arcdit)
{
    const std::unique_ptr<tnca> nca = crea_nca(arcdit);
    ASSERT_NE(nca, nullptr);
    nca->f_data_registrazione = QDate(2024, 6, 14);
    nca->f_art_codice = QStringLiteral("ART1");
    nca->f_quantita_lotto = 12;
    nca->f_documento_origine = QStringLiteral("movimenti magazzino");
    nca->f_doc_progressivo_origine = 40;
    nca->f_doc_riga_origine = 2;
    nca->crea_nct();
}

// What the production order does with the contract alone: the order made
// for a returned item goes onto the return.
void registra_reso_produzione(TMyConnection_vx* arcdit, int reso)
{
    const std::unique_ptr<trma> rma = crea_rma(arcdit);
    ASSERT_NE(rma, nullptr);
    rma->f_progressivo = reso;
    rma->f_intestatario = QStringLiteral("interno");
    rma->f_tipo_documento = QStringLiteral("produzione");
    rma->f_documento_origine = QStringLiteral("produzione");
    rma->f_cfg_codice.clear();
    rma->f_data_documento = QDate(2024, 6, 14);
    rma->f_numero_documento = 15;
    rma->f_serie_documento = QStringLiteral("P");
    rma->f_doc_progressivo_origine = 300;
    rma->f_doc_riga_origine = 0;
    rma->f_lot_codice = QStringLiteral("L-7");
    rma->f_quantita_entrate = 6;
    rma->f_quantita_uscite = 0;
    rma->crea_rmr();
}

class DbContrattiQualita : public prova_phases::DbNonConformita {
protected:
    void SetUp() override
    {
        DbNonConformita::SetUp();
        registra_classe<TPROGRAMMALANCIATO>(QStringLiteral("TGESNCA"));
        registra_classe<TPROGRAMMALANCIATO>(QStringLiteral("TGESRMA"));
        inizializza_ZZNCA();
        inizializza_ZZRMA();
    }
    void TearDown() override
    {
        finalizza_ZZRMA();
        finalizza_ZZNCA();
        DbNonConformita::TearDown();
    }
};

TEST_F(DbContrattiQualita, ACallerHoldingOnlyTheContractsRecordsANonConformityAndAReturnRow)
{
    driver->handle_form(QStringLiteral("VISPROVA"), [this](QWidget*) {
        m->passaggio.valore_lookup = QStringLiteral("D");
        return int(vcl::mrOk);
    });
    driver->handle_form(QStringLiteral("TEVATAC"), [](QWidget* w) {
        dynamic_cast<TEVATAC*>(w)->tac_codice = QStringLiteral("A1");
        return int(vcl::mrOk);
    });
    programma_lanciato nca;
    atteso_lancio(*driver, *m, nca);
    registra_non_conformita(m->arcdit);
    EXPECT_EQ(righe(QStringLiteral("select n.tnc_codice, n.art_codice, r.riga, r.tac_codice, r.documento_origine, "
                                   "r.doc_progressivo_origine, r.doc_riga_origine from nct n inner join ncr r on "
                                   "r.progressivo = n.progressivo")),
              QStringList{"D|ART1|1|A1|movimenti magazzino|40|2"});
    EXPECT_EQ(nca.riga, QVariant(1));

    esegui_ditta(QStringLiteral("insert into rmt (progressivo, cli_codice, art_codice, lot_codice) values (9, 'C01', "
                                "'ART1', 'L-7')"));
    esegui_ditta(QStringLiteral("insert into rmr (progressivo, riga, intestatario, tipo_documento, documento_origine) "
                                "values (9, 1, 'cliente', 'ddt da cliente', 'ddt da cliente')"));
    programma_lanciato rma;
    atteso_lancio(*driver, *m, rma);
    registra_reso_produzione(m->arcdit, 9);
    EXPECT_EQ(righe(QStringLiteral("select riga, intestatario, tipo_documento, cfg_codice, documento_origine, "
                                   "cast(numero_documento as char), serie_documento, doc_progressivo_origine, "
                                   "doc_riga_origine, lot_codice, cast(quantita_entrate as double), "
                                   "cast(quantita_uscite as double) from rmr where riga = 2")),
              QStringList{"2|interno|produzione||produzione|15|P|300|0|L-7|6|0"});
    EXPECT_EQ(rma.parametro.toInt(), 9);
    EXPECT_EQ(rma.riga, QVariant(2));
    EXPECT_EQ(m->programmi_recenti, (QStringList{"GESNCA", "GESRMA"}));
}

} // namespace
