// The production-order screen's routines on a component row and on the
// phases, on fixture orders: the row deposit's check, a component's
// purchase price, the action row of a waiting non-conformity and the
// per-piece phases rescaled.
#include "QVGESORDP.h"

#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "OrdiniProduzione.h"
#include "TField.h"
#include "ZZCALFAS.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tnon_conformita.h"

namespace {

using prova_production::DbOrdineProduzione;

// What the screen handed the non-conformity engine.
struct azione_registrata {
    // Counts the calls since SetUp. The text in campi is overwritten each time, so a second
    // identical action row would show only here.
    int chiamate = 0;
    QString campi;
};
// Kept outside the engine because the screen gets its engine from a creator function and the test
// never holds the object.
azione_registrata righe_azione;

class tnca_righe_prova : public tnca {
public:
    void crea_nct() override {}
    void assegna_nct() override {}
    void crea_ncr() override
    {
        ++righe_azione.chiamate;
        // An empty field still keeps its place, showing as two bars side by side.
        righe_azione.campi = QStringList{QString::number(f_progressivo),
                                         f_data_registrazione.toString(Qt::ISODate),
                                         f_tac_codice,
                                         f_modulo_origine,
                                         f_documento_origine,
                                         QString::number(f_doc_progressivo_origine),
                                         QString::number(f_doc_riga_origine)}
                                 .join(u'|');
    }
    void cancella_ncr() override {}
};

class DbRigheOrdine : public DbOrdineProduzione {
protected:
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        // The record outlives a single test, so it is cleared before each one.
        righe_azione = {};
        ordine(1, QStringLiteral("T1"));
        // Row 1 is A2 in deposit DT and row 2 is LT in deposit MP. The tests pick one with First
        // or Last.
        esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, tma_codice) values "
                                    "(1, 1, 'A2', 2, 'DT'), (1, 2, 'LT', 1, 'MP')"));
    }
    void TearDown() override
    {
        // Takes back the creator that a test may have installed, so the next test does not get the
        // recording engine.
        imposta_creatore_nca({});
        DbOrdineProduzione::TearDown();
    }
    // Returns null when the screen does not open, so each test asserts the pointer before using
    // it.
    TGESORDP* mostra_ordine()
    {
        TGESORDP* f = apri();
        if (f) {
            // Set before leggi, so the flag is already off while order 1 is loaded.
            f->cancella_senza_righe = false;
            leggi(f, 1);
        }
        return f;
    }
};

TEST_F(DbRigheOrdine, TheRowDepositIsCheckedAgainstTheDeposits)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // The order of the cases matters: the empty and unknown codes follow a valid one, so a
    // description left over from MP would be caught.
    const struct {
        const char* deposito;
        const char* descrizione;
    } casi[] = {{"MP", "materie prime"}, {"", ""}, {"ZZ", ""}, {"DT", "del tipo"}};
    for (const auto& c : casi) {
        f->tabella_righe->Edit();
        f->tabella_righe->FieldByName(QStringLiteral("tma_codice"))->set_AsString(QLatin1String(c.deposito));
        f->controllo_deposito_riga(false);
        // A closed query and an open one without records both count as no description.
        EXPECT_EQ(f->tma->Active() && !f->tma->IsEmpty()
                      ? f->tma->FieldByName(QStringLiteral("descrizione"))->AsString()
                      : QString(),
                  QLatin1String(c.descrizione))
            << c.deposito;
        // Drops the edit, so no trial code is posted to the row.
        f->tabella_righe->Cancel();
    }
}

TEST_F(DbRigheOrdine, AComponentsPurchasePriceByContext)
{
    m->formati.divisa_di_conto = QStringLiteral("EUR");
    esegui_ditta(QStringLiteral("insert into tva (codice, cambio, decimali_prezzo) values ('EUR', 1, 2)"));
    esegui_ditta(QStringLiteral("insert into tla (codice, tva_codice, iva_inclusa) values ('LA', 'EUR', 'no')"));
    esegui_ditta(QStringLiteral("insert into nom (codice, tva_codice) values ('F2', 'EUR')"));
    esegui_ditta(QStringLiteral("update frn set tla_codice = 'LA' where codice = 'F2'"));
    esegui_ditta(QStringLiteral("insert into lsa (art_codice, tla_codice, data_inizio, data_fine, prezzo, tsm_codice) "
                                "values ('A2', 'LA', '2024-01-01', '2024-12-31', 7.5, 'S1')"));
    esegui_ditta(QStringLiteral("update opt set tma_codice_materie_prime = 'MP' where progressivo = 1"));
    // The two loads tell the deposits apart: DT is the row's own and has the later date, at 9,
    // while MP is the header's, at 4.25. Choosing by row or by latest date would give 9.
    esegui_ditta(QStringLiteral("insert into mag (art_codice, tma_codice, data_carico, prezzo_carico) values ('A2', "
                                "'MP', '2024-05-01', 4.25), ('A2', 'DT', '2024-05-02', 9)"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    f->tabella_righe->First();
    // Starting values that no fixture row holds, so a match later proves that the routine wrote
    // its result.
    double prezzo = -1;
    QString tsm_art = QStringLiteral("x"), tsm = QStringLiteral("x");
    EXPECT_TRUE(f->prezzo_acquisto_componente(QStringLiteral("rda"), prezzo, tsm_art, tsm));
    EXPECT_DOUBLE_EQ(prezzo, 7.5) << "the supplier's list";
    EXPECT_EQ(tsm, QStringLiteral("S1"));
    // No purchase yet: the load price in the header's raw-material
    // deposit, not in the row's.
    EXPECT_TRUE(f->prezzo_acquisto_componente(QStringLiteral("costo"), prezzo, tsm_art, tsm));
    EXPECT_DOUBLE_EQ(prezzo, 4.25);
    // Put back to -1 because the previous call left 4.25, which would hide whether this one
    // touches the price.
    prezzo = -1;
    EXPECT_FALSE(f->prezzo_acquisto_componente(QStringLiteral("altro"), prezzo, tsm_art, tsm));
    EXPECT_DOUBLE_EQ(prezzo, -1) << "another context does nothing";
}

TEST_F(DbRigheOrdine, TheWaitingNonConformityGetsItsActionRowOnce)
{
    imposta_creatore_nca([](TMyConnection_vx*) { return std::make_unique<tnca_righe_prova>(); });
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // Moves to row 2, which is where the final 2 in the expected fields comes from.
    f->tabella_righe->Last();
    f->progressivo_nca = 12;
    f->tac_codice_nca = QStringLiteral("AZ");
    f->registra_azione_non_conformita();
    // The gap after AZ is the origin module, which stays empty; then come the origin document,
    // order 1 and row 2.
    EXPECT_EQ(righe_azione.campi, QStringLiteral("12|2024-06-01|AZ||produzione|1|2"));
    EXPECT_EQ(f->progressivo_nca, 0);
    // The first call has set the number back to 0, so this one must not reach the engine.
    f->registra_azione_non_conformita();
    EXPECT_EQ(righe_azione.chiamate, 1) << "none waits any more";
}

TEST_F(DbRigheOrdine, DoublingTheOrderDoublesItsOpenPerPiecePhases)
{
    vx_test::OrdiniProduzione p(admin(), names().ditta);
    // Both phases have the same hourly cost, so only singola against globale can explain a
    // different outcome.
    p.fase(QStringLiteral("FS"), QStringLiteral("singola"), {}, {{QStringLiteral("costo_orario"), 60}});
    p.fase(QStringLiteral("FG"), QStringLiteral("globale"), {}, {{QStringLiteral("costo_orario"), 60}});
    // Every phase starts at cost 5, which makes an untouched one easy to spot. Phases 10 and 40
    // are per piece and still open, 20 is completed and 30 is for the whole order.
    esegui_ditta(QStringLiteral(
        "insert into opc (progressivo, sequenza, fas_codice, situazione, quantita, quantita_attrezzaggio, "
        "costo_totale) values (1, '10', 'FS', 'inserita', 3, 1, 5), (1, '20', 'FS', 'completata', 3, 0, 5), (1, "
        "'30', 'FG', 'inserita', 4, 0, 5), (1, '40', 'FS', 'iniziata', 2, 0, 5)"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    f->ricalcola_fasi_singole(1, 2);
    TCALFAS calfas(*m);
    // The expected cost comes from the calculator itself, so the test checks that the screen
    // agrees with it for the new quantity, not an absolute figure.
    const auto costo = [&calfas](double quantita, double attrezzaggio) {
        return calfas.calcola_costo({}, QStringLiteral("A1"), {}, QStringLiteral("FS"), {}, QDate(2024, 6, 1), quantita,
                                    attrezzaggio, 0);
    };
    const QStringList fasi = righe(QStringLiteral("select sequenza, quantita, costo_totale from opc where "
                                                  "progressivo = 1 order by sequenza"));
    // Stops here on a wrong count, since the checks below index the list directly.
    ASSERT_EQ(fasi.size(), 4);
    EXPECT_EQ(fasi[1], QStringLiteral("20|3|5")) << "a completed phase";
    EXPECT_EQ(fasi[2], QStringLiteral("30|4|5")) << "a whole-order phase";
    EXPECT_TRUE(fasi[0].startsWith(QStringLiteral("10|6|"))) << fasi[0].toStdString();
    // The quantity doubles from 3 to 6 while the setup quantity stays 1, hence costo(6, 1).
    EXPECT_NEAR(fasi[0].section(u'|', 2).toDouble(), costo(6, 1), 1e-6);
    // Guards against a calculated cost that happens to be 5, when the check above would pass even
    // with nothing rewritten.
    EXPECT_NE(fasi[0].section(u'|', 2).toDouble(), 5) << "the cost follows";
    // A phase already started is rescaled too, from 2 to 4.
    EXPECT_TRUE(fasi[3].startsWith(QStringLiteral("40|4|"))) << fasi[3].toStdString();
    EXPECT_NEAR(fasi[3].section(u'|', 2).toDouble(), costo(4, 0), 1e-6);
}

} // namespace
