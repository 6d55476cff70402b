/*
 * Checks that the fixture gives each test a fresh arc schema, with its base tables present and utn
 * empty.
 */
#include <gtest/gtest.h>

#include "TestDatabase.h"

using DbSchema = vx_test::DbTest;

// The fixture's databases come from sql/schema/ on every test.
TEST_F(DbSchema, BaseTablesExistInFreshDatabases)
{
    // scalar() hands the count back as text, hence the comparison with "2".
    EXPECT_EQ(admin().scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE "
                                            "table_schema = 'arc' AND table_name IN ('qvx', 'utn')")),
              QStringLiteral("2"));
    admin().exec(QStringLiteral("INSERT INTO arc.utn (codice) VALUES ('ANNA')"));
    EXPECT_EQ(admin().scalar(QStringLiteral("SELECT COUNT(*) FROM arc.utn")), QStringLiteral("1"));
}

TEST_F(DbSchema, EachTestStartsEmpty)
{
    // Were the row ANNA of the test above still there, the count would be 1.
    EXPECT_EQ(admin().scalar(QStringLiteral("SELECT COUNT(*) FROM arc.utn")), QStringLiteral("0"));
}
