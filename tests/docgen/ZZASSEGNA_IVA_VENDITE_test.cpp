/*
 * Checks which VAT code a sales row gets when the article, the customer and the document header
 * each offer one, and how the codes held in memory are begun and released. The fixture fills the
 * table of codes per article and VAT kind, and each test builds the article, customer and header
 * as one-row queries of literal columns, so no real rows of those three are needed. One test runs
 * the order of precedence as a table of cases; the other changes the table behind the memo to tell
 * a remembered code from a fresh read.
 */
#include "ZZASSEGNA_IVA_VENDITE.h"

#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModuloDiProva.h"
#include "query_vx.h"

namespace {

// Articles A1 (sales 22, retail 10) and A2 (sales 22, no retail code); the
// VAT kinds: K1 priority P1, K3 priority with no code, K2 plain N2 (both
// articles), the empty kind V0 on A1.
class DbIvaVendite : public vx_test::DbModuloCollegato {
protected:
    void SetUp() override
    {
        // The base class comes first: the insert below needs the connection it prepares.
        DbModuloCollegato::SetUp();
        ditta(QStringLiteral("insert into arttiv (art_codice, tivart_codice, tiv_codice, prioritario) values "
                             "('A1', 'K1', 'P1', 'si'), ('A1', 'K3', '', 'si'), ('A1', 'K2', 'N2', 'no'), "
                             "('A2', 'K2', 'N2', 'no'), ('A1', '', 'V0', 'no')"));
    }

    // One record made of literal columns, open on its row.
    std::unique_ptr<TMyQuery_vx> record(const QString& colonne)
    {
        // A select without a table gives exactly one row, so after Open the fields can be read at
        // once; the caller owns the query and keeps it alive during the call.
        auto q = db::query(arc().arcdit, QStringLiteral("select ") + colonne);
        q->Open();
        return q;
    }
};

// One line of the precedence table: the kind and retail flag belong to the customer, the exemption
// and document kind to the header, and `atteso` is the code expected.
struct CasoIva {
    const char* nome;
    const char* articolo;
    const char* tivart_codice; // null: the customer's column is Null
    const char* dettaglio;
    const char* esenzione;
    const char* tipo_documento;
    const char* atteso;
};

TEST_F(DbIvaVendite, PrecedenceCaseTable)
{
    // Neighbouring cases differ in few inputs, so each shows one step: A1 with K2 and retail "si"
    // gives E8 with an exemption, 10 without it, and 22 on a supplier delivery note, where neither
    // the retail code nor N2 counts.
    const CasoIva casi[] = {
        {"priority beats the exemption", "A1", "K1", "no", "E8", "fattura immediata", "P1"},
        {"an empty priority code too", "A1", "K3", "si", "E8", "fattura immediata", ""},
        {"exemption beats retail and plain kind", "A1", "K2", "si", "E8", "fattura immediata", "E8"},
        {"exemption without a kind row", "A2", "K9", "no", "E8", "ordine", "E8"},
        {"retail code beats the plain kind", "A1", "K2", "si", "", "fattura immediata", "10"},
        {"retail without retail code: plain kind", "A2", "K2", "si", "", "fattura immediata", "N2"},
        {"retail without retail code or kind row", "A2", "K9", "si", "", "fattura immediata", "22"},
        {"plain kind for a trade customer", "A1", "K2", "no", "", "bolla", "N2"},
        {"supplier delivery note keeps the article's", "A1", "K2", "si", "", "ddt fornitori", "22"},
        {"supplier delivery note, priority row", "A1", "K1", "no", "", "ddt fornitori", "P1"},
        {"supplier delivery note, exemption", "A1", "K2", "no", "E8", "ddt fornitori", "E8"},
        {"no kind matches the empty kind", "A1", "", "no", "", "fattura immediata", "V0"},
        {"a Null kind too", "A1", nullptr, "no", "", "fattura immediata", "V0"},
    };
    for (const auto& c : casi) {
        // The article's own code is 22 throughout; the retail code is 10 for A1 and empty for A2,
        // which is what makes the retail cases fall through.
        const auto articolo = record(
            QStringLiteral("'%1' codice, '22' tiv_codice_vendite, '%2' "
                           "tiv_codice_vendite_dettaglio")
                .arg(QString::fromUtf8(c.articolo), QString::fromUtf8(c.articolo) == QLatin1String("A1") ? "10" : ""));
        // A null pointer becomes the bare SQL word null, a text is put in quotes; that keeps a
        // Null kind apart from the empty one.
        const QString tivart = c.tivart_codice ? u'\'' + QString::fromUtf8(c.tivart_codice) + u'\'' : "null";
        const auto cliente = record(
            QStringLiteral("%1 tivart_codice, '%2' vendite_dettaglio").arg(tivart, QString::fromUtf8(c.dettaglio)));
        const auto testata = record(QStringLiteral("'%1' tiv_codice, '%2' tipo_documento")
                                        .arg(QString::fromUtf8(c.esenzione), QString::fromUtf8(c.tipo_documento)));
        // A code that no case expects: where the result must be empty, as for K3, it proves that
        // the call wrote it.
        QString tiv_codice = QStringLiteral("XX");
        assegna_iva_vendite(*articolo, *cliente, *testata, tiv_codice);
        EXPECT_EQ(tiv_codice.toStdString(), c.atteso) << c.nome;
    }
}

// Held by a bulk writer, a code is read once per article and VAT kind; the
// release reads the server again.
TEST_F(DbIvaVendite, TheMemoReadsACodeOncePerArticleAndKind)
{
    // No retail code, a trade customer and no exemption: only the row of the VAT kind can decide,
    // so the result shows what was read from the table.
    const auto articolo = record(
        QStringLiteral("'A1' codice, '22' tiv_codice_vendite, '' tiv_codice_vendite_dettaglio"));
    const auto cliente = record(QStringLiteral("'K2' tivart_codice, 'no' vendite_dettaglio"));
    const auto altro = record(QStringLiteral("'K1' tivart_codice, 'no' vendite_dettaglio"));
    const auto testata = record(QStringLiteral("'' tiv_codice, 'fattura immediata' tipo_documento"));
    // Only the customer, and with it the VAT kind, changes between calls; article and header stay
    // the same.
    const auto codice = [&](const TDataSet& c) {
        QString tiv_codice;
        assegna_iva_vendite(*articolo, c, *testata, tiv_codice);
        return tiv_codice;
    };
    inizia_memo_arttiv();
    EXPECT_EQ(codice(*cliente), QStringLiteral("N2"));
    // The table now says M2, so an N2 after this can come only from memory.
    ditta(QStringLiteral("update arttiv set tiv_codice = 'M2' where tivart_codice = 'K2'"));
    EXPECT_EQ(codice(*cliente), QStringLiteral("N2")) << "kept";
    EXPECT_EQ(codice(*altro), QStringLiteral("P1")) << "another kind is read";
    // Holds nest: this second start must be matched by its own release before the outer one
    // counts.
    inizia_memo_arttiv();
    termina_memo_arttiv();
    EXPECT_EQ(codice(*cliente), QStringLiteral("N2")) << "an inner release keeps the memo";
    // This release matches the first start and drops the memo, so the next call finds M2 in the
    // table.
    termina_memo_arttiv();
    EXPECT_EQ(codice(*cliente), QStringLiteral("M2"));
    termina_memo_arttiv();
    EXPECT_EQ(codice(*cliente), QStringLiteral("M2")) << "one release too many does nothing";
}

} // namespace
