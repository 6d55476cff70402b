// The company database's f_documento_alfa: the document number of a stock
// movement as the header shows it.
#include <gtest/gtest.h>

#include "ModuloDiProva.h"

namespace {

class DbDocumentoAlfa : public vx_test::DbModuloCollegato {
protected:
    // Varies only number and series; the other arguments stay fixed. The last text is returned
    // when the query gives no row, so that cannot be mistaken for an empty result.
    QString alfa(const QVariant& numero, const QVariant& serie)
    {
        prova->modulo->arcdit->Connect();
        return vx_test::primo_valore(prova->modulo.get(), prova->modulo->arcdit,
                                     QStringLiteral("select f_documento_alfa('ddt acq', 15, 'F', '', :n, :s)"),
                                     {numero, serie}, QStringLiteral("<nessuna riga>"));
    }
};

TEST_F(DbDocumentoAlfa, TheNumberWithoutDecimalsThenTheSeriesAfterASlash)
{
    // A null series leaves out the slash as well. The fifteen digits must come back whole, with no
    // rounding or exponent. In the last case both values are typed nulls, and a null number reads
    // as 0.
    const struct {
        QVariant numero, serie;
        const char* atteso;
    } casi[] = {
        {1234, QStringLiteral("A"), "1234/A"},
        {1234, QString(), "1234"},
        {QStringLiteral("123456789012345"), QStringLiteral("B/2"), "123456789012345/B/2"},
        {0, QString(), "0"},
        {QVariant(QMetaType(QMetaType::Double)), QVariant(QMetaType(QMetaType::QString)), "0"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(alfa(c.numero, c.serie), QLatin1String(c.atteso)) << c.atteso;
}

} // namespace
