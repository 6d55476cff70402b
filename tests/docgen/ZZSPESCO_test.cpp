/*
 * Runs the engine tspesco on an invoice header in edit state and compares the accounts, VAT codes
 * and withholding codes it assigns. The fixture fills the company database and opens one row of
 * settings. Each engine takes the connection and that row at construction, then gets its header
 * through tabella and fills it in assegna(). The results are read back from the same dataset as
 * strings joined by spaces. One test covers the choice of category and codes, the other shows that
 * article data changed after construction has no effect.
 */
#include "ZZSPESCO.h"

#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModuloDiProva.h"
#include "TField.h"
#include "query_vx.h"

namespace {

// Charge articles with categories Cxx and VAT codes; customer C1 (category
// T1, Italian) with destinations D1 (its own category T2) and D2 (none),
// C2 (T1, German). Accounts "<category of the customer>-<charge category>",
// and for transport under T1 a causal FX account "TRFX".
class DbSpeseConti : public vx_test::DbModuloCollegato {
protected:
    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        // The X on TR, SC and SF occurs in no expected result, so an X in the output would mean a
        // VAT code taken from the wrong article.
        ditta(QStringLiteral("insert into art (codice, tca_codice, tiv_codice_vendite) values ('SE', 'CSE', '22'), "
                             "('TR', 'CTR', 'X'), ('BO', 'CBO', 'B15'), ('IN', 'CIN', 'I22'), ('SC', 'CSC', 'X'), "
                             "('SF', 'CSF', 'X'), ('CP', 'CCP', 'P22')"));
        ditta(QStringLiteral("insert into cli (codice, tcc_codice) values ('C1', 'T1'), ('C2', 'T1')"));
        ditta(QStringLiteral("insert into ind (cli_codice, indirizzo, tcc_codice) values ('C1', 'D1', 'T2'), "
                             "('C1', 'D2', '')"));
        ditta(QStringLiteral("insert into nom (codice, tna_codice) values ('C1', 'I'), ('C2', 'D')"));
        ditta(QStringLiteral("insert into tna (codice, codice_iso) values ('I', 'IT'), ('D', 'DE')"));
        // The account spells out both keys, so T2-CBO in a result tells that category T2 and the
        // stamp article's CBO were used. T7 gets no rows on purpose: the case table needs a
        // category without accounts.
        for (const char* tcc : {"T1", "T2", "T9"})
            for (const char* tca : {"CSE", "CTR", "CBO", "CIN", "CSC", "CSF", "CCP"})
                ditta(QStringLiteral("insert into cpv (tcc_codice, tca_codice, gen_codice) values ('%1', '%2', "
                                     "'%1-%2')")
                          .arg(QLatin1String(tcc), QLatin1String(tca)));
        // The row refers to its parent by the generated id, so it must follow the cpv inserts; run
        // earlier, the select would find nothing and insert nothing.
        ditta(QStringLiteral("insert into cpvtdo (id_cpv, tdo_codice, gen_codice) select id, 'FX', 'TRFX' from cpv "
                             "where tcc_codice = 'T1' and tca_codice = 'CTR'"));
        // The settings are a select of constants whose aliases are the column names, so no
        // settings table has to be filled.
        impostazioni = db::query(arc().arcdit,
                                 QStringLiteral("select 'SE' art_codice_spese_extra, 'TR' art_codice_spese_trasporto, "
                                                "'BO' art_codice_bollo, 'IN' art_codice_spese_incasso, "
                                                "'SC' art_codice_sconto_cassa, 'SF' art_codice_sconti_fattura, "
                                                "'CP' art_codice_cassa_professionisti, 'OM' tiv_codice_omaggi_vendite, "
                                                "'RIT' gen_codice_ritenuta_acconto, 'R1' tco_codice_ritenuta_acconto"));
        // Opened here because the tests hand the row to the engine's constructor as it is.
        impostazioni->Open();
    }

    // One invoice header, open and in edit state.
    std::unique_ptr<TMyQuery_vx> testata(const QString& valori)
    {
        // Clearing the table lets every case reuse progressivo 1. The text in valori follows a
        // comma in the statement, so it must hold at least one assignment.
        ditta(QStringLiteral("delete from fvt"));
        ditta(QStringLiteral("insert into fvt set progressivo = 1, ") + valori);
        auto q = db::query(arc().arcdit, QStringLiteral("select * from fvt where progressivo = 1"));
        q->Open();
        q->Edit();
        return q;
    }

    // Empty fields keep their separators, so a position always means the same column: seven empty
    // accounts give six spaces, five empty VAT codes four, two empty withholding codes one.
    static std::string colonne(const TDataSet& t, std::initializer_list<const char*> nomi)
    {
        QStringList v;
        for (const char* n : nomi)
            v << t.FieldByName(QLatin1String(n))->AsString();
        return v.join(u' ').toStdString();
    }
    // The columns follow the order CSE, CTR, CBO, CIN, CSC, CSF, CCP, which is the order of the
    // expected strings.
    static std::string conti(const TDataSet& t)
    {
        return colonne(t,
                       {"gen_codice_spese_extra", "gen_codice_trasporto", "gen_codice_bollo", "gen_codice_incasso",
                        "gen_codice_sconto_cassa", "gen_codice_sconti_fattura", "gen_codice_cassa_professionisti"});
    }
    // Transport and the two discounts have no column here. The last one, for gifts, takes its code
    // straight from the settings (OM), not from an article.
    static std::string iva(const TDataSet& t)
    {
        return colonne(t,
                       {"tiv_codice_spese_extra", "tiv_codice_spese_bollo", "tiv_codice_spese_incasso",
                        "tiv_codice_cassa_professionisti", "tiv_codice_omaggi"});
    }

    // As a member of the fixture it outlives the engines, which are locals of the tests.
    std::unique_ptr<TMyQuery_vx> impostazioni;
};

// One case: testata is the list of SQL assignments for the header, the last three are the expected
// strings of conti(), iva() and the withholding pair, and nome is printed on failure.
struct CasoSpese {
    const char* nome;
    const char* testata;
    const char* conti;
    const char* iva;
    const char* ritenuta;
};

// The category comes from the destination, then the customer, then the header: C1 with D1 gives T2
// although the header says T9, while the unknown ZZ with D1 gives T9, since D1 belongs to C1. An
// exemption such as N3 replaces the codes of extra, collection and professional fund charges only
// for the foreign customer; stamp and gifts keep B15 and OM. In the withholding case the header's
// X1 only switches it on, and the codes written are RIT and R1 from the settings.
TEST_F(DbSpeseConti, AccountsVatCodesAndWithholdingCaseTable)
{
    const CasoSpese casi[] = {
        {"destination with its own category", "cli_codice = 'C1', indirizzo = 'D1', tcc_codice = 'T9'",
         "T2-CSE T2-CTR T2-CBO T2-CIN T2-CSC T2-CSF T2-CCP", "22 B15 I22 P22 OM", " "},
        {"destination without one: the customer's", "cli_codice = 'C1', indirizzo = 'D2', tcc_codice = 'T9'",
         "T1-CSE T1-CTR T1-CBO T1-CIN T1-CSC T1-CSF T1-CCP", "22 B15 I22 P22 OM", " "},
        {"no destination: the customer's", "cli_codice = 'C1', indirizzo = '', tcc_codice = 'T9'",
         "T1-CSE T1-CTR T1-CBO T1-CIN T1-CSC T1-CSF T1-CCP", "22 B15 I22 P22 OM", " "},
        {"unknown customer: the header's", "cli_codice = 'ZZ', indirizzo = 'D1', tcc_codice = 'T9'",
         "T9-CSE T9-CTR T9-CBO T9-CIN T9-CSC T9-CSF T9-CCP", "22 B15 I22 P22 OM", " "},
        {"no category anywhere: no accounts", "cli_codice = 'ZZ', tcc_codice = 'T7'", "      ", "22 B15 I22 P22 OM",
         " "},
        {"the causal's transport account", "cli_codice = 'C1', tdo_codice = 'FX'",
         "T1-CSE TRFX T1-CBO T1-CIN T1-CSC T1-CSF T1-CCP", "22 B15 I22 P22 OM", " "},
        {"another causal keeps the category's", "cli_codice = 'C1', tdo_codice = 'FY'",
         "T1-CSE T1-CTR T1-CBO T1-CIN T1-CSC T1-CSF T1-CCP", "22 B15 I22 P22 OM", " "},
        {"foreign customer with an exemption", "cli_codice = 'C2', tiv_codice = 'N3'",
         "T1-CSE T1-CTR T1-CBO T1-CIN T1-CSC T1-CSF T1-CCP", "N3 B15 N3 N3 OM", " "},
        {"foreign customer without one", "cli_codice = 'C2'", "T1-CSE T1-CTR T1-CBO T1-CIN T1-CSC T1-CSF T1-CCP",
         "22 B15 I22 P22 OM", " "},
        {"Italian customer with an exemption", "cli_codice = 'C1', tiv_codice = 'N3'",
         "T1-CSE T1-CTR T1-CBO T1-CIN T1-CSC T1-CSF T1-CCP", "22 B15 I22 P22 OM", " "},
        {"withholding with a tax code", "cli_codice = 'C1', tco_codice = 'X1'",
         "T1-CSE T1-CTR T1-CBO T1-CIN T1-CSC T1-CSF T1-CCP", "22 B15 I22 P22 OM", "RIT R1"},
    };
    // One engine serves all cases, so a value kept from the previous header would show: after FX
    // has given TRFX, FY must give T1-CTR again.
    tspesco motore(arc().arcdit, *impostazioni);
    for (const auto& c : casi) {
        auto t = testata(QString::fromUtf8(c.testata));
        // The engine gets a plain pointer and the header dies at the end of each pass, so tabella
        // must be set again before every assegna().
        motore.tabella = t.get();
        motore.assegna();
        EXPECT_EQ(conti(*t), c.conti) << c.nome;
        EXPECT_EQ(iva(*t), c.iva) << c.nome;
        EXPECT_EQ(colonne(*t, {"gen_codice_ritenuta", "tco_codice_ritenuta"}), c.ritenuta) << c.nome;
    }
}

// Both engines exist before the update. CXX has no account row and NEW is a new VAT code, so an
// engine reading the articles in assegna() would lose its accounts and return NEW.
TEST_F(DbSpeseConti, ChargeArticlesAreReadOnceAtCreation)
{
    // Settings naming no article.
    auto nessuno = db::query(arc().arcdit,
                             QStringLiteral("select 'XX' art_codice_spese_extra, 'XX' art_codice_spese_trasporto, "
                                            "'XX' art_codice_bollo, 'XX' art_codice_spese_incasso, 'XX' "
                                            "art_codice_sconto_cassa, 'XX' art_codice_sconti_fattura, 'XX' "
                                            "art_codice_cassa_professionisti, '' tiv_codice_omaggi_vendite"));
    nessuno->Open();
    tspesco senza_articoli(arc().arcdit, *nessuno);
    tspesco motore(arc().arcdit, *impostazioni);
    ditta(QStringLiteral("update art set tca_codice = 'CXX', tiv_codice_vendite = 'NEW'"));
    auto t = testata(QStringLiteral("cli_codice = 'C1'"));
    // The engine without articles goes first, while the header is still blank; after the other
    // one, its empty result could not be told from values left in the same header.
    senza_articoli.tabella = t.get();
    senza_articoli.assegna();
    EXPECT_EQ(conti(*t), "      ");
    EXPECT_EQ(iva(*t), "    ");
    motore.tabella = t.get();
    motore.assegna();
    EXPECT_EQ(conti(*t), "T1-CSE T1-CTR T1-CBO T1-CIN T1-CSC T1-CSF T1-CCP");
    EXPECT_EQ(iva(*t), "22 B15 I22 P22 OM");
}

} // namespace
