/*
 * Drives TPROVV::assegna_provvigioni over a small seeded database and checks the percentage, area
 * manager percentage, amount and margin flag it writes into its reference arguments. The fixture
 * fills agents, past documents, rules and article settings, then each test sets company options
 * through imposta before calling the engine. The first test builds a new engine for each case, so
 * nothing it remembers can leak into the next one; the second keeps a single engine across its
 * rows, because what it remembers is the point. Cases share the seeded rows, so changing one rule
 * can move several expected values.
 */
#include "ZZPROVV.h"

#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModuloDiProva.h"

namespace {

// Agent G1 never reduced; G2 reduced by 50 % after 30 days without an
// invoice (last one 1 May 2024), G3 by 15 % after 30 days without an order
// (last one 1 April), G4 by 50 % with no document at all.
class DbProvvigioni : public vx_test::DbModuloCollegato {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the lines below already work through arc() and
        // ditta().
        DbModuloCollegato::SetUp();
        arc().formati.decimali_importo = 2;
        arc().arc->ExecSQL(QStringLiteral("insert into dit01 (codice) values ('T1')"));
        // A tag row holds the agent's reduction: whether it applies, the days of inactivity
        // allowed, the document type that counts as activity and the percentage taken off.
        ditta(QStringLiteral(
            "insert into tag (codice, abbattimento_flag, abbattimento_giorni_inattivita, abbattimento_tipo_documento, "
            "abbattimento_percentuale) values ('G1', 'no', 0, '', 0), ('G2', 'si', 30, 'fattura', 50), "
            "('G3', 'si', 30, 'ordine', 15), ('G4', 'si', 30, 'fattura', 50)"));
        // For a row dated 1 June, G2's last invoice is 31 days old, just over its 30. The 1 July
        // invoice lies after the row's date and must not count as activity. G3's invoice of 20 May
        // is only 12 days old, but G3 is measured on orders, so it must not prevent the reduction.
        ditta(QStringLiteral("insert into fvt (progressivo, tag_codice, data_documento) values "
                             "(1, 'G2', '2024-05-01'), (2, 'G2', '2024-07-01'), (3, 'G3', '2024-05-20')"));
        // G3's order is 61 days old on 1 June, so its reduction applies. G2's order of 30 May is
        // the opposite trap: it is recent, but G2 is measured on invoices.
        ditta(QStringLiteral("insert into ovt (progressivo, tag_codice, data_documento) values (1, 'G3', "
                             "'2024-04-01'), (2, 'G2', '2024-05-30')"));
        // An empty art_codice makes a rule for the whole customer, and an empty tlv_codice one for
        // all lists. X2 has both a rule for L1 and one for all lists, to show that the specific
        // one wins. The 99 on P1 is a decoy that would show up in the result if article settings
        // failed to take precedence.
        ditta(QStringLiteral(
            "insert into prv (tag_codice, cli_codice, art_codice, tlv_codice, percentuale, percentuale_capo_area, "
            "conteggio_su_margine, stored_procedure) values "
            "('G1', 'C1', 'X1', '', 7, 1, 'si', ''), ('G1', 'C1', '', '', 3, 0, 'no', ''), "
            "('G1', 'C1', 'X2', 'L1', 9, 0, 'no', ''), ('G1', 'C1', 'X2', '', 4, 0, 'no', ''), "
            "('G1', 'C1', 'X5', '', 6, 0, 'si', 'p_provvigioni'), ('G1', 'C1', 'P1', '', 99, 5, 'si', 'p_x'), "
            "('G2', 'C1', 'X1', '', 5, 0, 'no', ''), ('G2', 'C2', 'X1', '', 7, 0, 'no', ''), "
            "('G3', 'C1', 'X1', '', 5, 0, 'no', ''), ('G4', 'C1', 'X1', '', 5, 0, 'no', ''), "
            "('G1', 'C9', '', '', 2, 0, 'no', '')"));
        // X3 carries three discount thresholds and one mark-up threshold, each paired with the
        // percentage that replaces the base 10 once it is reached.
        ditta(QStringLiteral(
            "insert into prv (tag_codice, cli_codice, art_codice, percentuale, sconto_01, percentuale_sconto_01, "
            "sconto_02, percentuale_sconto_02, sconto_03, percentuale_sconto_03, maggiorazione_01, "
            "percentuale_maggiorazione_01) values ('G1', 'C1', 'X3', 10, 5, 8, 10, 6, 15, 4, 3, 12)"));
        // X4 has no thresholds but a share of the difference from the net price: 10 % on a
        // discount and 10 % on a mark-up. The result is an amount, while the percentages 5 and 2
        // stay as they are.
        ditta(QStringLiteral("insert into prv (tag_codice, cli_codice, art_codice, percentuale, percentuale_capo_area, "
                             "percentuale_sconto, percentuale_maggiorazione, conteggio_su_margine) values "
                             "('G1', 'C1', 'X4', 5, 2, 10, 10, 'si')"));
        // P1 manages commissions on the article itself, with its own discount bracket; P2 has the
        // same figures but the flag off, so its rows must fall back to the rules in prv.
        ditta(QStringLiteral("insert into pva (art_codice, gestione_provvigioni, percentuale, percentuale_capo_area, "
                             "sconto_01, percentuale_sconto_01) values ('P1', 'si', 12, 1, '5', 3), "
                             "('P2', 'no', 12, 1, '5', 3)"));
    }
};

// One call of the engine: the company options to set first, the row's data, and the four results
// joined in one string.
struct CasoProvvigioni {
    const char* nome;
    // The two levels are written to provvigioni_01 and provvigioni_02 and are tried in that order;
    // the second matters only when the first finds no rule.
    const char* livello_01;
    const char* livello_02;
    const char* esterno;
    const char* agente;
    const char* cliente;
    const char* articolo;
    const char* tipo_vendita;
    const char* listino;
    // The discount or mark-up comes from comparing importo with quantita times prezzo_netto. With
    // 4 pieces at 10, an importo of 35.06 is 12.35 % below 40, and 42 is 5 % above it.
    double quantita, prezzo_netto, importo;
    const char* data;
    const char* atteso; // commission / area manager / amount / margin
};

TEST_F(DbProvvigioni, RulesBracketsAmountsAndReductionCaseTable)
{
    const char* cli_art = "cliente/articolo";
    const char* cli = "cliente";
    // For X3, 12.35 % passes the threshold 10 but not 15, giving 6; 39 is 2.5 % off, under the
    // first threshold, so the base 10 stays; 42 passes the mark-up threshold 3, giving 12. For X4,
    // 44 is 4 over the net 40 and 10 % of that is 0.4, while 38 gives -0.2. Reduced percentages
    // become whole numbers with halves going to the even one: 5 gives 2.5 and then 2, 7 gives 3.5
    // and then 4, and 15 % off 5 gives 4.25 and then 4.
    const CasoProvvigioni casi[] = {
        {"customer/article first", cli_art, cli, "no", "G1", "C1", "X1", "normale", "", 1, 10, 10, "2024-06-01",
         "7/1/0/si"},
        {"customer first", cli, cli_art, "no", "G1", "C1", "X1", "normale", "", 1, 10, 10, "2024-06-01", "3/0/0/no"},
        {"second level when the first finds nothing", cli_art, cli, "no", "G1", "C1", "X9", "normale", "", 1, 10, 10,
         "2024-06-01", "3/0/0/no"},
        {"a rule of the row's list", cli_art, cli, "no", "G1", "C1", "X2", "normale", "L1", 1, 10, 10, "2024-06-01",
         "9/0/0/no"},
        {"another list: the all-lists rule", cli_art, cli, "no", "G1", "C1", "X2", "normale", "L2", 1, 10, 10,
         "2024-06-01", "4/0/0/no"},
        {"discount brackets", cli_art, cli, "no", "G1", "C1", "X3", "normale", "", 4, 10, 35.06, "2024-06-01",
         "6/0/0/no"},
        {"below the first bracket", cli_art, cli, "no", "G1", "C1", "X3", "normale", "", 4, 10, 39, "2024-06-01",
         "10/0/0/no"},
        {"mark-up brackets", cli_art, cli, "no", "G1", "C1", "X3", "normale", "", 4, 10, 42, "2024-06-01", "12/0/0/no"},
        {"amount mode, mark-up", cli_art, cli, "no", "G1", "C1", "X4", "normale", "", 4, 10, 44, "2024-06-01",
         "5/2/0.4/si"},
        {"amount mode, discount", cli_art, cli, "no", "G1", "C1", "X4", "normale", "", 4, 10, 38, "2024-06-01",
         "5/2/-0.2/si"},
        {"amount mode at the net price", cli_art, cli, "no", "G1", "C1", "X4", "normale", "", 4, 10, 40, "2024-06-01",
         "5/2/0/si"},
        {"a gift row gets nothing", cli_art, cli, "no", "G1", "C1", "X1", "omaggio", "", 1, 10, 10, "2024-06-01",
         "0/0/0/no"},
        {"external procedure: nothing computed", cli_art, cli, "si", "G1", "C1", "X5", "normale", "", 1, 10, 10,
         "2024-06-01", "0/0/0/no"},
        {"external off: the rule", cli_art, cli, "no", "G1", "C1", "X5", "normale", "", 1, 10, 10, "2024-06-01",
         "6/0/0/si"},
        {"article settings ignore every rule", cli_art, cli, "si", "G1", "C1", "P1", "normale", "", 4, 10, 35.06,
         "2024-06-01", "3/1/0/no"},
        {"article settings, a gift row", cli_art, cli, "no", "G1", "C1", "P1", "omaggio", "", 1, 10, 10, "2024-06-01",
         "0/0/0/no"},
        {"settings not managed: the rules", cli_art, cli, "no", "G1", "C1", "P2", "normale", "", 1, 10, 10,
         "2024-06-01", "3/0/0/no"},
        {"a level name not in the table", "nessuno", "", "no", "G1", "C1", "X1", "normale", "", 1, 10, 10, "2024-06-01",
         "0/0/0/no"},
        {"no rule at all", cli_art, cli, "no", "G1", "C7", "X1", "normale", "", 1, 10, 10, "2024-06-01", "0/0/0/no"},
        {"reduction 50 % of 5", cli_art, cli, "no", "G2", "C1", "X1", "normale", "", 1, 10, 10, "2024-06-01",
         "2/0/0/no"},
        {"reduction 50 % of 7", cli_art, cli, "no", "G2", "C2", "X1", "normale", "", 1, 10, 10, "2024-06-01",
         "4/0/0/no"},
        {"exactly the days: no reduction", cli_art, cli, "no", "G2", "C1", "X1", "normale", "", 1, 10, 10, "2024-05-31",
         "5/0/0/no"},
        {"reduction 15 % of 5 by the orders", cli_art, cli, "no", "G3", "C1", "X1", "normale", "", 1, 10, 10,
         "2024-06-01", "4/0/0/no"},
        {"no earlier document: no reduction", cli_art, cli, "no", "G4", "C1", "X1", "normale", "", 1, 10, 10,
         "2024-06-01", "5/0/0/no"},
    };
    for (const auto& c : casi) {
        // Both settings are written for every case, even when unchanged, so a case does not depend
        // on the one before it.
        imposta(QStringLiteral("dit01"), {QStringLiteral("calcolo_provvigioni_esterno")},
                {QString::fromUtf8(c.esterno)});
        imposta(QStringLiteral("dit"), {QStringLiteral("provvigioni_01"), QStringLiteral("provvigioni_02")},
                {QString::fromUtf8(c.livello_01), QString::fromUtf8(c.livello_02)});
        // Built after the settings are in place, and anew for each case.
        TPROVV motore;
        // Starting values that no case expects, so an output the engine leaves untouched fails the
        // comparison. This matters most for the rows expecting 0/0/0/no, where zeros must actually
        // be written.
        double provvigioni = -1, provvigioni_ca = -1, importo_provvigioni = -1;
        QString margine = QStringLiteral("?");
        motore.assegna_provvigioni(QString::fromUtf8(c.agente), QString::fromUtf8(c.cliente), QString(), QString(),
                                   QString::fromUtf8(c.articolo), QString(), QString::fromUtf8(c.tipo_vendita),
                                   QString::fromUtf8(c.listino), c.quantita, 10, c.prezzo_netto, c.importo, provvigioni,
                                   provvigioni_ca, importo_provvigioni, margine,
                                   QDateTime(QDate::fromString(QString::fromUtf8(c.data), Qt::ISODate), QTime()));
        // QString::number keeps six significant digits and drops trailing zeros, so 7.0 reads as 7
        // and binary noise in 0.4 does not reach the comparison.
        const QString esito = QStringLiteral("%1/%2/%3/%4")
                                  .arg(QString::number(provvigioni), QString::number(provvigioni_ca),
                                       QString::number(importo_provvigioni), margine);
        // The std::string on the left makes this compare text rather than pointers. A mismatch
        // does not stop the loop, and the case name tells which row failed.
        EXPECT_EQ(esito.toStdString(), c.atteso) << c.nome;
    }
}

// The company's order of rule levels changed between two rows is followed
// without the memo, and with it once the memo is set again.
TEST_F(DbProvvigioni, TheCompanyLevelsAreReadAgainUnlessTheMemoKeepsThem)
{
    imposta(QStringLiteral("dit01"), {QStringLiteral("calcolo_provvigioni_esterno")}, {QStringLiteral("no")});
    struct passo {
        const char* nome;
        int memo; // -1 left as it is, else set to it
        const char* livello_01;
        double atteso;
    };
    // The rows run in order on the same engine, and each one changes the level set by the row
    // before. For X1 the customer/article rule gives 7 and the customer rule 3, so the percentage
    // alone reveals which level was read.
    const passo passi[] = {
        {"without the memo", -1, "cliente/articolo", 7},
        {"without the memo, the order changed", -1, "cliente", 3},
        {"the memo set", 1, "cliente/articolo", 7},
        {"the memo set again after a change", 1, "cliente", 3},
        {"the memo cleared after a change", 0, "cliente/articolo", 7},
    };
    // Kept outside the loop on purpose: an engine built for each row would have nothing remembered
    // from the previous level.
    TPROVV motore;
    for (const passo& p : passi) {
        SCOPED_TRACE(p.nome);
        // The level is changed before the memo is touched, so a memo set again has to pick up the
        // new value. In the fourth row the memo was already on with customer/article, and
        // expecting 3 proves that setting it again discards what it held.
        imposta(QStringLiteral("dit"), {QStringLiteral("provvigioni_01")}, {QString::fromUtf8(p.livello_01)});
        if (p.memo >= 0)
            motore.imposta_memo(p.memo == 1);
        double provvigioni = -1, provvigioni_ca = -1, importo_provvigioni = -1;
        QString margine;
        motore.assegna_provvigioni(QStringLiteral("G1"), QStringLiteral("C1"), QString(), QString(),
                                   QStringLiteral("X1"), QString(), QStringLiteral("normale"), QString(), 1, 10, 10, 10,
                                   provvigioni, provvigioni_ca, importo_provvigioni, margine,
                                   QDateTime(QDate(2024, 6, 1), QTime()));
        // Exact comparison of doubles is fine here, since the expected percentages are small whole
        // numbers and G1 has no reduction.
        EXPECT_EQ(provvigioni, p.atteso);
    }
}

} // namespace
