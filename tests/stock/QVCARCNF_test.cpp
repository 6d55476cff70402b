// The configuration of a sales row: filled from a bill of materials of two
// levels and a labour cycle, priced from a sales list, the maximum discount,
// the totals and the closing decision.
#include "QVCARCNF.h"

#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "QVIMPALF.h"
#include "TField.h"
#include "TRzButton.h"
#include "TRzToolButton.h"
#include "password_sconto_massimo.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "riga_di_prova.h"
#include "trzdbgrid_vx.h"

namespace {

class DbConfigurazione : public prova_stock::DbRigaDocumento {
protected:
    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        inizializza_QVCARCNF();
        m->decimali_prezzo_ven = 2;
        m->arc->ExecSQL(QStringLiteral("insert into dit05 (codice, costo_produzione) values ('T1', 'ultimo costo')"));
        riapri();
        ditta(QStringLiteral("insert into tum (codice, decimali, gestione_minuti) values ('PZ', 0, 'no'), ('H', 2, "
                             "'si')"));
        ditta(QStringLiteral("insert into art (codice, descrizione1, descrizione2, tum_codice) values ('P', "
                             "'armadio', 'su misura', 'PZ'), ('S', 'anta', '', 'PZ'), ('C1', 'pannello', '', 'PZ'), "
                             "('C2', 'cerniera', '', 'PZ'), ('C3', 'maniglia', '', 'PZ'), ('L1', 'montaggio', '', "
                             "'H'), ('V', 'vite', '', 'PZ')"));
        // P = 2 S + 1 C1 + 1 C2; S = 1 C2 + 3 C3: C2 under two parents.
        ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio, sequenza, quantita) values ('P', "
                             "'S', 1, 2), ('P', 'C1', 2, 1), ('P', 'C2', 3, 1), ('S', 'C2', 1, 1), ('S', 'C3', 2, "
                             "3)"));
        ditta(QStringLiteral("insert into tlv (codice, descrizione, tva_codice) values ('L', 'listino', 'EUR')"));
        ditta(QStringLiteral("insert into cli (codice, tlv_codice) values ('C01', 'L')"));
        ditta(QStringLiteral("insert into nom (codice, tva_codice) values ('C01', 'EUR')"));
        ditta(QStringLiteral("insert into tva (codice, decimali_prezzo, decimali_importo) values ('EUR', 2, 2)"));
        ditta(QStringLiteral("insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo) values ('C1', "
                             "'L', '2000-01-01', '2099-12-31', 100), ('C2', 'L', '2000-01-01', '2099-12-31', 5), "
                             "('C3', 'L', '2000-01-01', '2099-12-31', 2), ('L1', 'L', '2000-01-01', '2099-12-31', "
                             "60)"));
        ditta(QStringLiteral("insert into fas (codice, descrizione, art_codice, tum_codice) values ('F1', "
                             "'montaggio', 'L1', 'H')"));
        ditta(QStringLiteral("insert into cla (art_codice, sequenza, fas_codice, quantita) values ('P', 1, 'F1', "
                             "1.30)"));
    }
    void TearDown() override
    {
        DbRigaDocumento::TearDown();
        vcl::UnRegisterClass(QStringLiteral("TCARCNF"));
    }

    TCARCNF* apri(const QString& articolo, bool esiste = false)
    {
        return mostra<TCARCNF>({7}, [&](TCARCNF& f) {
            f.art_codice = articolo;
            f.cli_codice = QStringLiteral("C01");
            f.tlv_codice = QStringLiteral("L");
            f.tva_codice = QStringLiteral("EUR");
            f.tma_codice = QStringLiteral("1");
            f.tipo_prezzo = QStringLiteral("listino vendita");
            f.data_documento = QDate(2024, 5, 10);
            f.esiste_cnf = esiste;
            f.quantita = 1;
        });
    }
    QStringList componenti()
    {
        return righe(QStringLiteral("select sequenza, art_codice, quantita, prezzo, importo, costo_globale from cnf "
                                    "where configurazione = 7 order by sequenza"));
    }
    QStringList manodopera()
    {
        return righe(QStringLiteral("select sequenza, fas_codice, quantita, prezzo, importo from cnl where "
                                    "configurazione = 7 order by sequenza"));
    }
};

TEST_F(DbConfigurazione, TheFillListsEachLeafOnceNumberedByTensAndPricesTheLabourInItsPhaseUnit)
{
    TCARCNF* f = apri(QStringLiteral("P"));
    EXPECT_EQ(
        componenti(),
        (QStringList{"10|C1|1.000000|100.000000|100.000000|0.000000", "20|C2|3.000000|5.000000|15.000000|0.000000",
                     "30|C3|6.000000|2.000000|12.000000|0.000000"}));
    // 1.30 of a unit in minutes is an hour and a half: 90.00 at 60.00.
    EXPECT_EQ(manodopera(), (QStringList{"10|F1|1.300000|60.000000|90.000000"}));
    EXPECT_DOUBLE_EQ(f->v_importo_materiale->Value(), 127);
    EXPECT_DOUBLE_EQ(f->v_importo_manodopera->Value(), 90);
    EXPECT_EQ(f->query_codice->RecordCount(), 3);
}

TEST_F(DbConfigurazione, NoBillOfMaterialsOrAnExistingConfigurationFillsNothing)
{
    for (const auto& [articolo, esiste] : {std::pair{"V", false}, std::pair{"P", true}}) {
        SCOPED_TRACE(articolo);
        TCARCNF* f = apri(QLatin1String(articolo), esiste);
        EXPECT_TRUE(componenti().isEmpty());
        EXPECT_TRUE(manodopera().isEmpty());
        EXPECT_EQ(f->query_codice->RecordCount(), 0);
    }
}

TEST_F(DbConfigurazione, ClosingUnchangedAsksNothingAndAChangedTotalAsksToForceThePrice)
{
    TCARCNF* f = apri(QStringLiteral("P"));
    EXPECT_TRUE(chiusa(f));
    EXPECT_FALSE(f->forzatura_prezzo);
    EXPECT_DOUBLE_EQ(f->importo, 217);

    TCARCNF* g = apri(QStringLiteral("P"), true);
    ditta(QStringLiteral("update cnf set importo = 200 where configurazione = 7 and sequenza = 10"));
    driver->answer_message(vcl::mrYes, QStringLiteral("i totali della configurazione sono stati modificati"));
    EXPECT_TRUE(chiusa(g));
    EXPECT_TRUE(g->forzatura_prezzo);
    EXPECT_DOUBLE_EQ(g->importo, 317);
}

TEST_F(DbConfigurazione, OneUnpricedRowLeavesOnlyTheLabourInTheTotal)
{
    ditta(QStringLiteral("delete from lsv where art_codice = 'C3'"));
    TCARCNF* f = apri(QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(f->v_importo_materiale->Value(), 0);
    EXPECT_TRUE(chiusa(f));
    EXPECT_DOUBLE_EQ(f->importo, 90);
}

TEST_F(DbConfigurazione, TheDescriptionButtonOnAnEmptyGridSaysSo)
{
    TCARCNF* f = apri(QStringLiteral("V"));
    driver->answer_message(vcl::mrOk, QStringLiteral("configurazione non presente"));
    f->v_descrizione_documentoClick(nullptr);
    EXPECT_TRUE(driver->messages().join(u'\n').contains(QStringLiteral("configurazione non presente")));
}

} // namespace
