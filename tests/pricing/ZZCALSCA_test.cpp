/*
 * Turns payment terms, a document's amounts and its date into dated instalments, and checks each
 * plan as one line of text. Every table case adds its own terms row, and payment rows if it has
 * them, runs the shared engine, and compares both the plan and the engine's instalment count. A
 * second test covers the size of the caller's vector, the limit of eight instalments and terms
 * that do not exist. Customers with their own excluded months come from the fixture.
 */
#include "ZZCALSCA.h"

#include "DMARC.h"
#include "ModuloDiProva.h"
#include "TParams.h"
#include "query_vx.h"

#include <gtest/gtest.h>

namespace {

// One run of the engine with the plan it must give. The tpa text goes into an SQL "set" list after
// the code, so it must name at least one column and never codice.
struct CasoScadenze {
    const char* nome;
    const char* tpa; // columns of the terms' row, as "col = value, ..."
    // Empty for no customer. C1's and C3's months replace those of the terms; C2, whose own are
    // off, leaves the terms' months in force.
    const char* cfg_codice;
    // When this is the company currency, the euro amounts follow the document amounts even if
    // importo_euro is 0. For USD the euro total is split by itself: 90 in three gives 30.00 beside
    // 33.33.
    const char* tva_codice;
    // The total includes the tax. With the tax due at the first instalment, 1220 less 220 leaves
    // 1000, split as 500 and 500, and the first becomes 720. A negative total turns the document's
    // own positive rows negative.
    double importo, importo_euro, imposta, imposta_euro;
    // ISO text, the day from which the terms count. Thirty calendar days from 2023-01-31 reach
    // March 2nd, thirty commercial ones February 28th; 45 commercial days are a month and 15 days,
    // so March 15th.
    const char* data;
    const char* righe;  // the document's own payment rows, or null
    const char* atteso; // "date amount euro type | ..."
};

// Customers C1 (own excluded month August, to the 10th), C2 (own months off),
// C3 (own excluded month September); the company currency EUR.
class DbScadenze : public vx_test::DbModuloCollegato {
protected:
    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        // The split rounds to this many decimals: 100 in three gives 33.33 twice, and the last
        // instalment takes the 33.34 left.
        arc().formati.decimali_importo = 2;
        arc().formati.divisa_di_conto = QStringLiteral("EUR");
        ditta(QStringLiteral("insert into cli (codice, mesi_esclusi, mese_01, primo_giorno_01, giorno_01) values "
                             "('C1', 'si', 8, 1, 10), ('C2', 'no', 0, 0, 0), ('C3', 'si', 9, 1, 10)"));
        // Holds the payment rows of all the cases together, told apart by caso; the defaults let
        // an insert leave columns out.
        ditta(QStringLiteral("create table pag_prova (id int auto_increment primary key, caso int, "
                             "tts_codice varchar(4) default '', percentuale decimal(18,6) default 0, "
                             "importo decimal(18,6) default 0, importo_euro decimal(18,6) default 0, "
                             "giorni int default 0, fine_mese varchar(2) default 'no', "
                             "detrarre varchar(2) default 'no', data date)"));
    }

    // Writes a plan in the form of the expected texts, amounts at two decimals. Trimming drops the
    // blank left by an empty payment type, and an empty plan gives an empty string, as the case
    // without instalments expects.
    static QString descrivi(const std::vector<scadenze>& rate)
    {
        QStringList parti;
        for (const auto& r : rate)
            parti << QStringLiteral("%1 %2 %3 %4")
                         .arg(r.data_scadenza.toString(Qt::ISODate))
                         .arg(r.importo_scadenza, 0, 'f', 2)
                         .arg(r.importo_scadenza_euro, 0, 'f', 2)
                         .arg(r.tipo_pagamento)
                         .trimmed();
        return parti.join(QStringLiteral(" | "));
    }

    // Stores a case's payment rows and returns an open query on them, owned by the caller. Null
    // means the document has no rows of its own, so the engine works from the terms alone.
    std::unique_ptr<TMyQuery_vx> righe_del_caso(int caso, const char* righe)
    {
        if (!righe)
            return nullptr;
        // Each "(#" takes the case number, so in case 6 "(#, 'RB'" becomes "(6, 'RB'".
        ditta(QStringLiteral("insert into pag_prova (caso, tts_codice, percentuale, importo, importo_euro, giorni, "
                             "fine_mese, detrarre, data) values ") +
              QString::fromUtf8(righe).replace(QStringLiteral("(#"), QStringLiteral("(%1").arg(caso)));
        // Ordered by id so that instalments come out in the order the rows were written.
        auto q = db::query(arc().arcdit, QStringLiteral("select * from pag_prova where caso = :caso order by id"));
        q->ParamByName(QStringLiteral("caso"))->set_AsInteger(caso);
        q->Open();
        return q;
    }
};

TEST_F(DbScadenze, CaseTable)
{
    // One row more than the eight instalments a plan can hold; the ninth must be dropped.
    const char* const nove = "(#, 'RB', 0, 10, 10, 30, 'no', 'no', null), (#, 'RB', 0, 10, 10, 30, 'no', 'no', null), "
                             "(#, 'RB', 0, 10, 10, 30, 'no', 'no', null), (#, 'RB', 0, 10, 10, 30, 'no', 'no', null), "
                             "(#, 'RB', 0, 10, 10, 30, 'no', 'no', null), (#, 'RB', 0, 10, 10, 30, 'no', 'no', null), "
                             "(#, 'RB', 0, 10, 10, 30, 'no', 'no', null), (#, 'RB', 0, 10, 10, 30, 'no', 'no', null), "
                             "(#, 'RB', 0, 10, 10, 30, 'no', 'no', null)";
    // Percentages with deduction apply to what is left: 1000 at 50, 50 and 100 gives 500, 250,
    // 250. Without it they apply to the total, and the last instalment takes the remainder, here
    // 0. An instalment due in excluded August goes to September 10th, or keeps its day if the
    // target day is 0; with the shift, later ones move a month too, September 19th becoming
    // October 19th. June 1st 2024 is a Saturday, so it moves to Monday 3rd or back to Friday May
    // 31st, and Christmas passes over the 26th to the 27th.
    const CasoScadenze casi[] = {
        {"three equal, residue on the last",
         "numero_rate = 3, giorni_prima_rata_fisse = 30, giorni_rate_fisse = 30, tts_codice_fisse = 'RB'", "", "EUR",
         100, 0, 0, 0, "2024-01-10", nullptr,
         "2024-02-09 33.33 33.33 RB | 2024-03-10 33.33 33.33 RB | 2024-04-09 33.34 33.34 RB"},
        {"foreign currency", "numero_rate = 3", "", "USD", 100, 90, 0, 0, "2024-01-10", nullptr,
         "2024-01-10 33.33 30.00 | 2024-01-10 33.33 30.00 | 2024-01-10 33.34 30.00"},
        {"vat with the first", "numero_rate = 2, iva_anticipata = 'si'", "", "EUR", 1220, 0, 220, 220, "2024-03-05",
         nullptr, "2024-03-05 720.00 720.00 | 2024-03-05 500.00 500.00"},
        {"variable with deduct",
         "tipo_rate = 'variabili', numero_rate = 3, percentuale_variabili_01 = 50, percentuale_variabili_02 = 50, "
         "percentuale_variabili_03 = 100, detrarre_variabili_01 = 'si', detrarre_variabili_02 = 'si', "
         "giorni_variabili_01 = 30, giorni_variabili_02 = 60, giorni_variabili_03 = 90, "
         "tts_codice_variabili_01 = 'RB', tts_codice_variabili_03 = 'BO'",
         "", "EUR", 1000, 0, 0, 0, "2024-01-10", nullptr,
         "2024-02-09 500.00 500.00 RB | 2024-03-10 250.00 250.00 | 2024-04-09 250.00 250.00 BO"},
        {"variable without deduct",
         "tipo_rate = 'variabili', numero_rate = 3, percentuale_variabili_01 = 50, percentuale_variabili_02 = 50, "
         "percentuale_variabili_03 = 100",
         "", "EUR", 1000, 0, 0, 0, "2024-01-10", nullptr,
         "2024-01-10 500.00 500.00 | 2024-01-10 500.00 500.00 | 2024-01-10 0.00 0.00"},
        {"credit note, own rows", "numero_rate = 1", "", "EUR", -300, 0, 0, 0, "2024-01-10",
         "(#, 'RB', 0, 100, 100, 30, 'no', 'no', null), (#, 'BO', 0, 200, 200, 0, 'no', 'no', '2024-05-07')",
         "2024-02-09 -100.00 -100.00 RB | 2024-05-07 -200.00 -200.00 BO"},
        {"30 commercial days, common year", "numero_rate = 1, giorni_prima_rata_fisse = 30, giorni_calendario = 'no'",
         "", "EUR", 10, 0, 0, 0, "2023-01-31", nullptr, "2023-02-28 10.00 10.00"},
        {"30 commercial days, leap year", "numero_rate = 1, giorni_prima_rata_fisse = 30, giorni_calendario = 'no'", "",
         "EUR", 10, 0, 0, 0, "2024-01-31", nullptr, "2024-02-29 10.00 10.00"},
        {"30 calendar days", "numero_rate = 1, giorni_prima_rata_fisse = 30", "", "EUR", 10, 0, 0, 0, "2023-01-31",
         nullptr, "2023-03-02 10.00 10.00"},
        {"45 commercial days", "numero_rate = 1, giorni_prima_rata_fisse = 45, giorni_calendario = 'no'", "", "EUR", 10,
         0, 0, 0, "2023-01-31", nullptr, "2023-03-15 10.00 10.00"},
        {"end of month plus fixed day, then no fixed-day step",
         "tipo_rate = 'variabili', numero_rate = 2, giorno_fisso = 10, fine_mese_variabili_01 = 'si', "
         "percentuale_variabili_01 = 50, percentuale_variabili_02 = 50, giorni_variabili_02 = 49",
         "", "EUR", 10, 0, 0, 0, "2024-03-15", nullptr, "2024-04-10 5.00 5.00 | 2024-05-03 5.00 5.00"},
        {"fixed day 5 on the 20th", "numero_rate = 1, giorno_fisso = 5", "", "EUR", 10, 0, 0, 0, "2024-05-20", nullptr,
         "2024-05-20 10.00 10.00"},
        {"fixed day 35 on the 20th", "numero_rate = 1, giorno_fisso = 35", "", "EUR", 10, 0, 0, 0, "2024-05-20",
         nullptr, "2024-06-05 10.00 10.00"},
        {"fixed day 35 on the 3rd", "numero_rate = 1, giorno_fisso = 35", "", "EUR", 10, 0, 0, 0, "2024-05-03", nullptr,
         "2024-05-05 10.00 10.00"},
        {"fixed day 30 in February", "numero_rate = 1, giorno_fisso = 30", "", "EUR", 10, 0, 0, 0, "2023-02-03",
         nullptr, "2023-02-28 10.00 10.00"},
        {"August excluded with shift",
         "mesi_esclusi = 'si', mese_01 = 8, primo_giorno_01 = 1, giorno_01 = 10, "
         "slittamento = 'si', tipo_rate = 'variabili', numero_rate = 3, giorni_variabili_01 = 30, "
         "giorni_variabili_02 = 61, giorni_variabili_03 = 91, importo_variabili_01 = 1, importo_variabili_02 = 1, "
         "importo_variabili_03 = 1, importo_variabili_euro_01 = 1, importo_variabili_euro_02 = 1, "
         "importo_variabili_euro_03 = 1",
         "", "EUR", 3, 0, 0, 0, "2024-06-20", nullptr,
         "2024-07-20 1.00 1.00 | 2024-09-10 1.00 1.00 | 2024-10-19 1.00 1.00"},
        {"August excluded without shift",
         "mesi_esclusi = 'si', mese_01 = 8, primo_giorno_01 = 1, giorno_01 = 10, "
         "tipo_rate = 'variabili', numero_rate = 3, giorni_variabili_01 = 30, giorni_variabili_02 = 61, "
         "giorni_variabili_03 = 91, importo_variabili_01 = 1, importo_variabili_02 = 1, importo_variabili_03 = 1, "
         "importo_variabili_euro_01 = 1, importo_variabili_euro_02 = 1, importo_variabili_euro_03 = 1",
         "", "EUR", 3, 0, 0, 0, "2024-06-20", nullptr,
         "2024-07-20 1.00 1.00 | 2024-09-10 1.00 1.00 | 2024-09-19 1.00 1.00"},
        {"party months replace the terms' none", "numero_rate = 1, giorni_prima_rata_fisse = 61", "C1", "EUR", 10, 0, 0,
         0, "2024-06-20", nullptr, "2024-09-10 10.00 10.00"},
        {"party without months keeps the terms'",
         "mesi_esclusi = 'si', mese_01 = 8, primo_giorno_01 = 1, giorno_01 = 10, "
         "numero_rate = 1, giorni_prima_rata_fisse = 61",
         "C2", "EUR", 10, 0, 0, 0, "2024-06-20", nullptr, "2024-09-10 10.00 10.00"},
        {"party months replace the terms' own",
         "mesi_esclusi = 'si', mese_01 = 8, primo_giorno_01 = 1, giorno_01 = 10, "
         "numero_rate = 1, giorni_prima_rata_fisse = 61",
         "C3", "EUR", 10, 0, 0, 0, "2024-06-20", nullptr, "2024-08-20 10.00 10.00"},
        {"no saturday", "numero_rate = 1, giorni_prima_rata_fisse = 30, giorno_feriale = 'no sabato'", "", "EUR", 10, 0,
         0, 0, "2024-05-02", nullptr, "2024-06-03 10.00 10.00"},
        {"previous, no saturday",
         "numero_rate = 1, giorni_prima_rata_fisse = 30, giorno_feriale = 'precedente no sabato'", "", "EUR", 10, 0, 0,
         0, "2024-05-02", nullptr, "2024-05-31 10.00 10.00"},
        {"saturday kept", "numero_rate = 1, giorni_prima_rata_fisse = 30, giorno_feriale = ''", "", "EUR", 10, 0, 0, 0,
         "2024-05-02", nullptr, "2024-06-01 10.00 10.00"},
        {"Christmas moved forward", "numero_rate = 1, giorni_prima_rata_fisse = 30, giorno_feriale = ''", "", "EUR", 10,
         0, 0, 0, "2024-11-25", nullptr, "2024-12-27 10.00 10.00"},
        {"Christmas ignored", "numero_rate = 1, giorni_prima_rata_fisse = 30, giorno_feriale = 'ignora'", "", "EUR", 10,
         0, 0, 0, "2024-11-25", nullptr, "2024-12-25 10.00 10.00"},
        {"no instalments", "numero_rate = 0", "", "EUR", 10, 0, 0, 0, "2024-01-10", nullptr, ""},
        {"nine own rows give eight", "numero_rate = 1", "", "EUR", 80, 0, 0, 0, "2024-01-10", nove,
         "2024-02-09 10.00 10.00 RB | 2024-02-09 10.00 10.00 RB | 2024-02-09 10.00 10.00 RB | "
         "2024-02-09 10.00 10.00 RB | 2024-02-09 10.00 10.00 RB | 2024-02-09 10.00 10.00 RB | "
         "2024-02-09 10.00 10.00 RB | 2024-02-09 10.00 10.00 RB"},
        {"target day 0 keeps the day",
         "mesi_esclusi = 'si', mese_01 = 8, primo_giorno_01 = 1, numero_rate = 1, "
         "giorni_prima_rata_fisse = 61",
         "", "EUR", 10, 0, 0, 0, "2024-06-20", nullptr, "2024-09-20 10.00 10.00"},
        {"shifted end of month plus fixed day",
         "mesi_esclusi = 'si', mese_01 = 8, primo_giorno_01 = 1, giorno_01 = 10, "
         "slittamento = 'si', tipo_rate = 'variabili', numero_rate = 2, giorno_fisso = 10, giorni_variabili_01 = 30, "
         "giorni_variabili_02 = 30, fine_mese_variabili_02 = 'si', importo_variabili_01 = 1, importo_variabili_02 = 1, "
         "importo_variabili_euro_01 = 1, importo_variabili_euro_02 = 1",
         "", "EUR", 2, 0, 0, 0, "2024-07-21", nullptr, "2024-09-10 1.00 1.00 | 2024-10-10 1.00 1.00"},
    };
    // One engine serves all the cases, so months or counts left over from an earlier case would
    // show up in a later plan.
    TCALSCA motore(arc().arcdit);
    int caso = 0;
    for (const auto& c : casi) {
        // Rows stay in the tables between cases; the number keeps both the terms' codes and the
        // payment rows distinct.
        ++caso;
        const QString codice = QStringLiteral("P%1").arg(caso);
        ditta(QStringLiteral("insert into tpa set codice = '%1', %2").arg(codice, QString::fromUtf8(c.tpa)));
        // Must stay alive through the call below, which gets only a raw pointer.
        auto righe = righe_del_caso(caso, c.righe);
        std::vector<scadenze> rate;
        motore.calsca(QStringLiteral("C"), QString::fromUtf8(c.cfg_codice), QString::fromUtf8(c.tva_codice), codice,
                      c.importo, c.importo_euro, c.imposta, c.imposta_euro,
                      QDate::fromString(QString::fromLatin1(c.data), Qt::ISODate), rate, righe.get());
        EXPECT_EQ(descrivi(rate).toStdString(), c.atteso) << c.nome;
        EXPECT_EQ(motore.numero_rate, int(rate.size())) << c.nome;
    }
}

TEST_F(DbScadenze, ArraySizedByTheEngineAndUnknownTerms)
{
    ditta(QStringLiteral("insert into tpa set codice = 'T3', numero_rate = 3, giorno_feriale = 'no sabato'"));
    ditta(QStringLiteral("insert into tpa set codice = 'V9', tipo_rate = 'variabili', numero_rate = 9"));
    TCALSCA motore;
    // Deliberately the wrong size: the engine must grow it to the three instalments of T3.
    std::vector<scadenze> rate(1);
    // The document date is a Saturday and the terms add no days, so all three instalments of 90 /
    // 3 = 30 fall on Monday, June 3rd.
    motore.calsca(QStringLiteral("C"), QString(), QStringLiteral("EUR"), QStringLiteral("T3"), 90, 0, 0, 0,
                  QDate(2024, 6, 1), rate, nullptr);
    EXPECT_EQ(descrivi(rate).toStdString(), "2024-06-03 30.00 30.00 | 2024-06-03 30.00 30.00 | 2024-06-03 30.00 30.00");

    // The vector still holds the three instalments of the call before, and the nine asked for must
    // be cut to eight.
    motore.calsca(QStringLiteral("C"), QString(), QStringLiteral("EUR"), QStringLiteral("V9"), 90, 0, 0, 0,
                  QDate(2024, 6, 1), rate, nullptr);
    EXPECT_EQ(motore.numero_rate, 8);
    EXPECT_EQ(rate.size(), 8u);

    // Unknown terms: no plan, and a party's own months still apply.
    motore.calsca(QStringLiteral("C"), QStringLiteral("C1"), QStringLiteral("EUR"), QStringLiteral("XX"), 90, 0, 0, 0,
                  QDate(2024, 6, 1), rate, nullptr);
    // The eight instalments of the previous call must be gone, not left for the caller to take as
    // a plan.
    EXPECT_TRUE(rate.empty());
    // Neither earlier call named a customer and neither terms row sets a month, so this 8 can only
    // come from C1.
    EXPECT_EQ(motore.mese_01, 8);
}

} // namespace
