// The article searches by a party's own code: which codes a text finds
// (every character of it literally, the party's only), and the article the
// caller reads back after Enter, a double click or Esc.
#include "QVARFACQ.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "QVARCVEN.h"
#include "TField.h"
#include "query_vx.h"
#include "riga_di_prova.h"
#include "trzdbgrid_vx.h"

namespace {

// Supplier F1's main codes of A1 ("XAB1") and A3 (with a quote, a
// backslash, a percent and an underscore), its extra code "ab-2" of A2;
// supplier F2's "AB9" of A1. Customer C1's codes in arcl the same way.
class DbCodiciParte : public prova_stock::DbRigaDocumento {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the inserts below write to its company database.
        DbRigaDocumento::SetUp();
        // The two descriptions of A1 are expected back as one, "vite zincata", with a single space
        // between them.
        ditta(QStringLiteral("insert into art (codice, descrizione1, descrizione2, codice_alternativo) values ('A1', "
                             "'vite ', 'zincata', 'ALT1'), ('A2', 'dado', '', ''), ('A3', 'rondella', '', ''), ('A4', "
                             "'bullone', '', '')"));
        // The awkward code is bound as :c, so its quote and backslash reach the column unchanged:
        // it is stored as r'1\0%_. R1x0y of A4 is a decoy that the text 1_0 would find if the
        // underscore worked as a wildcard.
        ditta(QStringLiteral("insert into arf (id, frn_codice, art_codice, codice_articolo_fornitore) values (1, 'F1', "
                             "'A1', 'XAB1'), (2, 'F1', 'A2', 'D-7'), (3, 'F2', 'A1', 'AB9'), (4, 'F1', 'A3', :c), (5, "
                             "'F1', 'A4', 'R1x0y')"),
              {QStringLiteral("r'1\\0%_")});
        // Extra codes hang on the arf row, not on the article: id 2 is F1's A2, while id 3 is F2's
        // A1, so ab-3 must not turn up in a search for F1.
        ditta(QStringLiteral("insert into arfart (id_arf, codice_articolo_fornitore) values (2, 'ab-2'), (3, 'ab-3')"));
        // C2's AB9 plays the part of the other party here: it contains "ab" but must stay out of
        // C1's results.
        ditta(QStringLiteral("insert into arcl (cli_codice, art_codice, codice_articolo_cliente) values ('C1', 'A1', "
                             "'XAB1'), ('C1', 'A2', 'ab-2'), ('C2', 'A4', 'AB9'), ('C1', 'A3', :c), ('C1', 'A4', "
                             "'R1x0y')"),
              {QStringLiteral("r'1\\0%_")});
    }

    // Opens the supplier search with its party and text filled in through the callback, then lets
    // pending events run, so that the tests find the list loaded and the focus settled.
    TARFACQ* fornitore(const QString& frn, const QString& testo)
    {
        TARFACQ* f = mostra<TARFACQ>({}, [&](TARFACQ& s) {
            s.frn_codice = frn;
            s.codice_articolo_fornitore = testo;
        });
        QApplication::processEvents();
        return f;
    }
    // The customer's counterpart of fornitore(), with the same steps, so that one check can run on
    // both searches.
    TARCVEN* cliente(const QString& cli, const QString& testo)
    {
        TARCVEN* f = mostra<TARCVEN>({}, [&](TARCVEN& s) {
            s.cli_codice = cli;
            s.codice_articolo_cliente = testo;
        });
        QApplication::processEvents();
        return f;
    }
    // Turns the found rows into comparable lines such as "ab-2|A2|dado". They are sorted because
    // the order of the query is not under test; capitals sort before small letters, which puts
    // XAB1 ahead of ab-2. The query is left on its first row for the caller.
    static QStringList elenco(TMyQuery_vx* q, const char* codice)
    {
        QStringList r;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList v{q->FieldByName(QLatin1String(codice))->AsString(),
                          q->FieldByName(QStringLiteral("art_codice"))->AsString(),
                          q->FieldByName(QStringLiteral("art_descrizione"))->AsString()};
            r << v.join(u'|');
        }
        r.sort();
        q->First();
        return r;
    }
};

TEST_F(DbCodiciParte, ASupplierTextListsItsMainAndExtraCodesOfEveryArticleAndNoOtherSuppliers)
{
    TARFACQ* f = fornitore(QStringLiteral("F1"), QStringLiteral("ab"));
    // "ab" is found inside XAB1, in the other case, and in the extra code ab-2. A2 is listed with
    // the code that matched, not with its main code D-7, and F2's AB9 and ab-3 are absent.
    EXPECT_EQ(elenco(f->query, "codice_articolo_fornitore"), QStringList({"XAB1|A1|vite zincata", "ab-2|A2|dado"}));
    // The next line reads the current row, so the test stops here if A1 cannot be reached.
    ASSERT_TRUE(f->query->Locate(QStringLiteral("art_codice"), QStringLiteral("A1")));
    EXPECT_EQ(f->query->FieldByName(QStringLiteral("codice_alternativo"))->AsString(), QStringLiteral("ALT1"));

    TARCVEN* c = cliente(QStringLiteral("C1"), QStringLiteral("ab"));
    EXPECT_EQ(elenco(c->query, "codice_articolo_cliente"), QStringList({"XAB1|A1|vite zincata", "ab-2|A2|dado"}));
}

TEST_F(DbCodiciParte, QuotesBackslashesAndWildcardsAreMatchedAsThemselves)
{
    // After C++ escaping, "1\\0" is the text 1\0, which A3's code contains. As a wildcard, % would
    // list every code of the party and 1_0 would find A4's R1x0y; taken literally, they give A3
    // and nothing.
    const struct {
        const char* testo;
        QStringList attesi;
    } casi[] = {
        {"'", {"A3"}}, {"\\", {"A3"}}, {"%", {"A3"}}, {"_", {"A3"}}, {"1\\0", {"A3"}}, {"1_0", {}}, {"r'1", {"A3"}},
    };
    for (const auto& c : casi) {
        // The list opens both searches before the loop body runs. The cast gives its two elements
        // one pointer type, which a braced list in a range-for needs.
        for (TMyQuery_vx* q :
             {fornitore(QStringLiteral("F1"), QString::fromUtf8(c.testo))->query,
              static_cast<TMyQuery_vx*>(cliente(QStringLiteral("C1"), QString::fromUtf8(c.testo))->query)}) {
            QStringList articoli;
            for (q->First(); !q->Eof(); q->Next())
                articoli << q->FieldByName(QStringLiteral("art_codice"))->AsString();
            EXPECT_EQ(articoli, c.attesi) << c.testo;
        }
    }
}

TEST_F(DbCodiciParte, EnterOrADoubleClickReturnsTheRowsArticleAndEscNone)
{
    // A modeless dialog is freed once the events after its closing run:
    // what it returns is read before.
    TARFACQ* f = fornitore(QStringLiteral("F1"), QStringLiteral("ab-"));
    // The key is meant for the grid, so the test first makes sure that a freshly opened search
    // puts the focus there.
    ASSERT_EQ(QApplication::focusWidget(), f->v_griglia);
    QTest::keyClick(f->v_griglia, Qt::Key_Return);
    EXPECT_FALSE(f->isVisible());
    // "ab-" matches one code of F1, so the current row can only be A2.
    EXPECT_EQ(f->art_codice, QStringLiteral("A2"));

    TARCVEN* c = cliente(QStringLiteral("C1"), QStringLiteral("xab"));
    // The handler is called directly, which spares the test from working out where the row lies on
    // the screen.
    c->v_griglia->OnDblClick(c->v_griglia);
    EXPECT_EQ(c->art_codice, QStringLiteral("A1"));

    // The two searches are different classes, so the list type is spelled out with their common
    // base.
    for (tricerca_articoli_parte* d :
         std::initializer_list<tricerca_articoli_parte*>{fornitore(QStringLiteral("F1"), QStringLiteral("ab")),
                                                         cliente(QStringLiteral("C1"), QStringLiteral("ab"))}) {
        QTest::keyClick(d->v_griglia, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
        // Both searches had found rows and stood on one of them, so an empty code shows that Esc
        // does not hand over the current row.
        EXPECT_EQ(d->art_codice, QString());
    }
}

} // namespace
