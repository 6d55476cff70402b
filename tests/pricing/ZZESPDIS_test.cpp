#include "ZZESPDIS.h"

#include "Exception.h"
#include "MovimentiDiProva.h"
#include "TField.h"
#include "TVirtualTable.h"

#include <gtest/gtest.h>

namespace {

// Units PZ (no decimals) and KG (3). P: A 2 and B 0.5, A: C 4. Q: S1 and S2
// both using L. R: U and K twice. V: rows ended today, open, not begun.
// X and Y hold each other.
class DbEsplosione : public vx_test::DbMovimenti {
protected:
    std::unique_ptr<TESPLOSIONE_DISTINTA> motore;

    void SetUp() override
    {
        DbMovimenti::SetUp();
        ditta(QStringLiteral("insert into tum (codice, decimali) values ('PZ', 0), ('KG', 3)"));
        ditta(QStringLiteral("insert into art (codice, tum_codice) values ('A', 'PZ'), ('B', 'KG'), ('C', 'PZ'), "
                             "('L', 'KG'), ('U', 'PZ'), ('K', 'KG'), ('T1', 'PZ'), ('T2', 'PZ'), ('T3', 'PZ')"));
        ditta(QStringLiteral(
            "insert into dsb (art_codice_padre, art_codice_figlio, quantita, prezzo, data_inizio, data_fine) values "
            "('P', 'A', 2, 1.5, null, '2999-12-31'), ('P', 'B', 0.5, 2, '2000-01-01', '2999-12-31'), "
            "('A', 'C', 4, 3, null, null), "
            "('Q', 'S1', 1, 0, null, null), ('Q', 'S2', 2, 0, null, null), "
            "('S1', 'L', 1.5, 7, null, null), ('S2', 'L', 0.25, 9, null, null), "
            "('R', 'U', 1.4, 1, null, null), ('R', 'K', 1.23456, 3, null, null), ('R', 'K', 1, 5, null, null), "
            "('V', 'T1', 1, 1, null, current_date), ('V', 'T2', 1, 1, null, null), "
            "('V', 'T3', 1, 1, current_date + interval 1 day, null), "
            "('X', 'Y', 1, 0, null, null), ('Y', 'X', 1, 0, null, null)"));
        motore = std::make_unique<TESPLOSIONE_DISTINTA>(arc().arcdit);
        motore->adesso = [] { return QDateTime(QDate::currentDate(), QTime(10, 0)); };
    }
    void TearDown() override
    {
        motore.reset();
        DbMovimenti::TearDown();
    }

    // The table as "code quantity cost" rows in its own order.
    QString esplodi(const QString& art, double quantita, bool monolivello)
    {
        motore->esplosione(art, quantita, monolivello);
        QStringList righe;
        TVirtualTable& t = *motore->tabella;
        for (; !t.Eof(); t.Next())
            righe << QStringLiteral("%1 %2 %3")
                         .arg(t.FieldByName(QStringLiteral("art_codice"))->AsString())
                         .arg(t.FieldByName(QStringLiteral("quantita"))->AsFloat())
                         .arg(t.FieldByName(QStringLiteral("costo_unitario"))->AsFloat());
        return righe.join(QStringLiteral("; "));
    }
};

TEST_F(DbEsplosione, ExplodesOneLevelOrDownToTheLeaves)
{
    const struct {
        const char* art;
        double quantita;
        bool monolivello;
        const char* atteso;
    } casi[] = {
        {"P", 3, true, "A 6 1.5; B 1.5 2"},
        {"P", 3, false, "B 1.5 2; C 24 3"},
        // L under two sub-assemblies: once, with the sum; the last cost read.
        {"Q", 2, false, "L 4 9"},
        // Rounded to each unit's decimals after every addition.
        {"R", 1, true, "K 2.235 5; U 1 1"},
        // Ended today is no longer valid at 10:00; no end date is open.
        {"V", 1, true, "T2 1 1"},
        {"N", 5, true, ""},
        {"N", 5, false, ""},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(esplodi(QString::fromLatin1(caso.art), caso.quantita, caso.monolivello),
                  QString::fromLatin1(caso.atteso))
            << caso.art << " " << caso.monolivello;
}

TEST_F(DbEsplosione, ABillHoldingItsAncestorRaisesAndLeavesTheTableEmpty)
{
    esplodi(QStringLiteral("P"), 1, false);
    try {
        motore->esplosione(QStringLiteral("X"), 1, false);
        FAIL() << "no error";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("la distinta base dell'articolo [X] contiene se stessa"));
    }
    EXPECT_TRUE(motore->tabella->IsEmpty());
    // The engine is usable again afterwards.
    EXPECT_EQ(esplodi(QStringLiteral("P"), 1, true), QStringLiteral("A 2 1.5; B 0.5 2"));
}

} // namespace
