/*
 * Checks the record filter: a text condition is parsed, its field names are bound to numbers and
 * types, and then it is either evaluated against a record or written out as SQL. The helper
 * matches() runs parse, bind and evaluation in that order for one record, so an error of any of
 * these steps comes out of a single call. The SQL test binds in its own way and supplies a writer
 * whose marks make visible the type each literal is compared in.
 */
#include "DataFilter.h"
#include "EDatabaseError.h"
#include "Variants.h"

#include <gtest/gtest.h>

namespace {

// The third field is a QVariant so that a row can hold a null as well as a date.
struct Record {
    QString nome;
    double importo;
    QVariant data;
};

bool matches(const char* filter, const Record& r)
{
    db::DataFilter f(QString::fromUtf8(filter));
    // The number returned here is what the filter later hands to the reader below to fetch the
    // value. The type decides how a literal is compared: against the float field '12,5' is read as
    // the number 12.5. Names are lowered first, so "NOME" binds too.
    f.bind([](const QString& name, TFieldType& type) {
        const QString n = name.toLower();
        if (n == QLatin1String("nome")) {
            type = ftString;
            return 0;
        }
        if (n == QLatin1String("importo")) {
            type = ftFloat;
            return 1;
        }
        if (n == QLatin1String("data")) {
            type = ftDate;
            return 2;
        }
        // Tells the filter that the field is unknown, which ends in an EDatabaseError.
        return -1;
    });
    // The return type is spelled out because the branches return a QString, a double and a
    // QVariant, from which none could be deduced.
    return f.matches([&](int field) -> QVariant {
        switch (field) {
        case 0: return r.nome;
        case 1: return r.importo;
        default: return r.data;
        }
    });
}

struct FilterCase {
    const char* filter;
    bool expected;
};

} // namespace

TEST(DataFilter, Conditions)
{
    const Record r{QStringLiteral("Abete rosso"), 12.5, QDate(2024, 5, 1)};
    // Text values are compared with their case, so 'abe%' matches only through lower(). "_" stands
    // for one character and "%" for a run of them. Date literals may be written day first or year
    // first: '01/05/2024' is the first of May.
    const FilterCase cases[] = {
        {"nome = 'Abete rosso'", true},
        {"nome = 'abete rosso'", false},
        {"nome <> 'x'", true},
        {"importo > 12", true},
        {"importo >= 12.5", true},
        {"importo < 12.5", false},
        {"importo <= '12,5'", true},
        {"importo != 3", true},
        {"lower(nome) like 'abe%'", true},
        {"nome like 'abe%'", false},
        {"nome like '%ross%'", true},
        {"nome like 'A_ete%'", true},
        {"nome not like '%x%'", true},
        {"(nome = 'x') or (importo = 12.5)", true},
        {"(nome = 'x') and (importo = 12.5)", false},
        {"(importo > 1) and ((nome like 'A%') or (nome = 'x'))", true},
        {"not (importo > 1)", false},
        {"data = '01/05/2024'", true},
        {"data > '2024-04-30'", true},
        {"data is null", false},
        {"[nome] = 'Abete rosso'", true},
        {"NOME = \"Abete rosso\"", true},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(matches(c.filter, r), c.expected) << c.filter;
}

TEST(DataFilter, NullReadsAsEmptyAndZero)
{
    const Record r{QString(), 0, vcl::Null()};
    EXPECT_TRUE(matches("nome = ''", r));
    EXPECT_TRUE(matches("data is null", r));
    EXPECT_FALSE(matches("data is not null", r));
    EXPECT_TRUE(matches("importo = 0", r));
}

TEST(DataFilter, ATextLiteralMatchesOnlyItsText)
{
    // The texts hold quotes and backslashes, which could end a literal early. If the quote in the
    // second one did, the rest would become a condition of its own and the record "x" would match,
    // which the second expectation rules out.
    for (const char* testo : {"a'b\\", "x' or 1=1 --", "''", "\\'", "\"q\""}) {
        const QString valore = QString::fromUtf8(testo);
        const QString uguale = QStringLiteral("nome = ") + db::DataFilter::text_literal(valore);
        EXPECT_TRUE(matches(uguale.toUtf8().constData(), Record{valore, 0, QVariant()})) << testo;
        EXPECT_FALSE(matches(uguale.toUtf8().constData(), Record{QStringLiteral("x"), 0, QVariant()})) << testo;
        // The "%" signs are added before quoting, so they still work as wildcards inside the
        // literal; the texts themselves contain neither "%" nor "_".
        const QString contiene = QStringLiteral("nome like ") + db::DataFilter::text_literal(u'%' + valore + u'%');
        EXPECT_TRUE(matches(contiene.toUtf8().constData(), Record{u'<' + valore + u'>', 0, QVariant()})) << testo;
    }
}

TEST(DataFilter, SyntaxErrorsAndUnknownFields)
{
    const Record r{QStringLiteral("a"), 1, QVariant()};
    // In turn: a missing operand, an open parenthesis, an open quote, a "!" without "=", and a
    // missing operator.
    for (const char* bad : {"nome =", "(nome = 'a'", "nome = 'a", "nome ! 'a'", "nome 'a'"})
        EXPECT_THROW(matches(bad, r), EDatabaseError) << bad;
    EXPECT_THROW(matches("manca = 1", r), EDatabaseError);
}

TEST(DataFilter, WritesItsReadingAsSql)
{
    struct SqlCase {
        const char* filter;
        const char* sql;
    };
    // Literals show the type they are compared in: s text, f float, d date, ? none.
    const SqlCase cases[] = {
        {"nome <> 'a' or importo = 3", "(NOME <> s'a') or (IMPORTO = f3)"},
        {"nome = 'a' and (importo > 1 or data is null)", "(NOME = s'a') and ((IMPORTO > f1) or (DATA is null))"},
        {"not (importo > 1)", "not (IMPORTO > f1)"},
        {"'x' = nome", "s'x' = NOME"},
        {"lower(nome) like 'ab%'", "lower(NOME) like s'ab%'"},
        {"upper(nome) = 'AB'", "upper(NOME) = s'AB'"},
        {"data >= '01/05/2024'", "DATA >= d'01/05/2024'"},
        {"nome not like '%x%'", "not (NOME like s'%x%')"},
        {"1 = 1", "?1 = ?1"},
        {"[nome] = \"a\"", "NOME = s'a'"},
    };
    for (const SqlCase& c : cases) {
        db::DataFilter f(QString::fromUtf8(c.filter));
        const QStringList names{"NOME", "IMPORTO", "DATA"};
        const TFieldType types[] = {ftString, ftFloat, ftDate};
        f.bind([&](const QString& name, TFieldType& type) {
            // indexOf gives -1 for a missing name, the same value that bind takes as unknown; the
            // check below keeps it from being used as an index into types.
            const int i = int(names.indexOf(name.toUpper()));
            if (i >= 0)
                type = types[i];
            return i;
        });
        db::DataFilter::SqlWriter w;
        // The callbacks hold references to locals of this loop pass, so the writer must not be
        // used beyond it.
        w.column = [&](int field) { return names[field]; };
        w.literal = [](const QVariant& v, TFieldType type) {
            // The "?" appears when neither side is a field that gives a type, as in 1 = 1.
            const char* mark = type == ftString ? "s" : type == ftFloat ? "f" : type == ftDate ? "d" : "?";
            return QString::fromLatin1(mark) +
                (v.typeId() == QMetaType::QString ? u'\'' + v.toString() + u'\'' : v.toString());
        };
        EXPECT_EQ(f.sql(w), QString::fromUtf8(c.sql)) << c.filter;
    }
}
