/*
 * Checks the two rewriters that put a cloud suffix into the schema names arc and arc_ordinamento,
 * riscrivi_testo_cloud for SQL texts and riscrivi_macro_cloud for macro values. The tables pair an
 * input with the exact text expected back. The text rewriter wants a blank, a line break, a
 * parenthesis or a comma before the name, while the macro one also takes it at the very start or
 * inside a longer word.
 */
#include "riscrittura_cloud.h"

#include <gtest/gtest.h>

TEST(RiscritturaCloud, TestoSql)
{
    // The name is found in either case but written back in lower case, so ARC.utn gives
    // arc_c01.utn; tabs, \r and \n around it must survive as they were.
    const struct {
        const char* testo;
        const char* atteso;
    } casi[] = {
        {"select * from arc.utn", "select * from arc_c01.utn"},
        {"select * from ARC.utn", "select * from arc_c01.utn"},
        {"select a\r\ninner join arc_ordinamento.sor1 s on s.id = a.id",
         "select a\r\ninner join arc_ordinamento_c01.sor1 s on s.id = a.id"},
        {"where id = (select max(id) from arc.dit)", "where id = (select max(id) from arc_c01.dit)"},
        {"select * from x where y in (arc.a,arc.b)", "select * from x where y in (arc_c01.a,arc_c01.b)"},
        {"select *\r\narc.utn", "select *\r\narc_c01.utn"},
        {"select *\rarc.utn", "select *\rarc_c01.utn"},
        {"select *\r\narc_ordinamento.t", "select *\r\narc_ordinamento_c01.t"},
        {"select * from\tarc.utn", "select * from\tarc_c01.utn"},
        {"select * from\tarc_ordinamento.t", "select * from\tarc_ordinamento_c01.t"},
        // Left alone: the text's start, quotes, back-quotes, a dot, longer names.
        {"arc.utn", "arc.utn"},
        {"select 'arc.utn'", "select 'arc.utn'"},
        {"select * from `arc`.utn", "select * from `arc`.utn"},
        {"select x.arc.y", "select x.arc.y"},
        {"select * from tarc.x", "select * from tarc.x"},
        {"select * from arc_c01.utn", "select * from arc_c01.utn"},
        {"select * from arcdit.x", "select * from arcdit.x"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(riscrivi_testo_cloud(QString::fromUtf8(c.testo), QStringLiteral("c01")), QString::fromUtf8(c.atteso))
            << c.testo;
}

TEST(RiscritturaCloud, SenzaSuffissoNulla)
{
    // Both schema names stand in the text, so a null suffix must leave each of them alone.
    const QString testo = QStringLiteral("select * from arc.utn\r\n join arc_ordinamento.x");
    EXPECT_EQ(riscrivi_testo_cloud(testo, QString()), testo);
    EXPECT_EQ(riscrivi_macro_cloud(QStringLiteral("arc.ese"), QString()), QStringLiteral("arc.ese"));
}

TEST(RiscritturaCloud, IlSuffissoTieneLeMaiuscole)
{
    // The suffix goes in as given: C01 is not lowered, unlike the schema name.
    EXPECT_EQ(riscrivi_testo_cloud(QStringLiteral("from arc.utn"), QStringLiteral("C01")),
              QStringLiteral("from arc_C01.utn"));
}

TEST(RiscritturaCloud, MacroOvunque)
{
    // Here xarc.y changes, where the text rewriter leaves tarc.x. A value already rewritten stays
    // as it is, because in arc_c01.ese no dot follows arc directly, so a second pass adds nothing.
    const struct {
        const char* valore;
        const char* atteso;
    } casi[] = {
        {"arc.ese", "arc_c01.ese"},
        {"xarc.y", "xarc_c01.y"},
        {"ARC_ORDINAMENTO.sor1", "arc_ordinamento_c01.sor1"},
        {"and a.id in (select id from arc.dit)", "and a.id in (select id from arc_c01.dit)"},
        {"arc_c01.ese", "arc_c01.ese"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(riscrivi_macro_cloud(QString::fromUtf8(c.valore), QStringLiteral("c01")), QString::fromUtf8(c.atteso))
            << c.valore;
}
