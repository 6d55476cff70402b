#include "generatori_documenti.h"

#include <gtest/gtest.h>

#include "ModuloDiProva.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

namespace {

// Companies T1 (the open one) and XY1 on the system database.
class DbDittaGeneratore : public vx_test::DbModuloCollegato {
protected:
    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        prova->modulo->arc->ExecSQL(QStringLiteral("insert into dit (codice) values ('XY1')"));
        dit = db::query(prova->modulo->arc,
                        QStringLiteral("select codice from dit where lower(codice) = lower(:codice)"));
    }
    std::unique_ptr<TMyQuery_vx> dit;
};

TEST_F(DbDittaGeneratore, TheCompanyOfANewDocumentsKey)
{
    const struct {
        const char* database;
        const char* atteso;
    } casi[] = {
        {"arc", ""},        // the system database
        {"ARC", ""},        // in any case
        {"arc_t1", ""},     // the open company's
        {"arc_xy1", "XY1"}, // another company, found without regard to case
        {"arc_zz9", ""},    // no such company
    };
    TMyConnection connessione;
    for (const auto& c : casi) {
        connessione.set_Database(QString::fromLatin1(c.database));
        EXPECT_EQ(codice_ditta_generatore(connessione, *dit), QLatin1String(c.atteso)) << c.database;
    }
}

TEST(TipoDocumentoMagazzino, EveryInvoiceKindIsAnInvoice)
{
    EXPECT_EQ(tipo_documento_magazzino(QStringLiteral("fattura differita")), "fattura");
    EXPECT_EQ(tipo_documento_magazzino(QStringLiteral("fattura")), "fattura");
    EXPECT_EQ(tipo_documento_magazzino(QStringLiteral("ddt clienti")), "ddt clienti");
    EXPECT_EQ(tipo_documento_magazzino(QStringLiteral("nota credito")), "nota credito");
}

} // namespace
