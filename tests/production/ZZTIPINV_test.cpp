// The valuation kind of an article for a purpose, against the test server.
#include "ZZTIPINV.h"

#include "DialogDriver.h"
#include "ModuloDiProva.h"
#include "OrdiniProduzione.h"
#include "ModalResult.h"

#include <gtest/gtest.h>

namespace {

using vx_test::Campi;

// Type T1 values "lifo" fiscally and "fifo" for management; A names its own
// kinds, B leaves them to its type, C names a type that does not exist.
class DbTipoInventario : public vx_test::DbModuloCollegato {
protected:
    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        arc().arc->ExecSQL(
            QStringLiteral("insert into dit05 (codice, costo_produzione) values ('T1', 'costo standard')"));
        riapri();
        vx_test::OrdiniProduzione p(admin(), names().ditta);
        p.riga(QStringLiteral("tin"),
               {{QStringLiteral("codice"), QStringLiteral("T1")},
                {QStringLiteral("tipo_inventario"), QStringLiteral("lifo")},
                {QStringLiteral("valorizzazione_gestionale"), QStringLiteral("fifo")}});
        p.articolo(QStringLiteral("A"),
                   {{QStringLiteral("tin_codice"), QStringLiteral("T1")},
                    {QStringLiteral("tipo_inventario"), QStringLiteral("prezzo medio")},
                    {QStringLiteral("valorizzazione_gestionale"), QStringLiteral("ultimo costo")}});
        p.articolo(QStringLiteral("B"),
                   {{QStringLiteral("tin_codice"), QStringLiteral("T1")},
                    {QStringLiteral("tipo_inventario"), QStringLiteral("  ")}});
        p.articolo(QStringLiteral("C"),
                   {{QStringLiteral("tin_codice"), QStringLiteral("XX")},
                    {QStringLiteral("tipo_inventario"), QStringLiteral("prezzo medio")}});
    }
};

TEST_F(DbTipoInventario, TheArticlesKindElseItsTypesElseTheCompanys)
{
    TTIPINV tipinv(arc());
    const struct {
        const char* tipo;
        const char* articolo;
        const char* atteso;
    } casi[] = {
        {"fiscale", "A", "prezzo medio"},
        {"fiscale", "B", "lifo"},
        {"gestionale", "A", "ultimo costo"},
        {"gestionale", "B", "fifo"},
        {"produzione", "A", "costo standard"},
        {"produzione", "NESSUNO", "costo standard"},
        // Without its type's row the article gives nothing, its own kind too.
        {"fiscale", "C", ""},
        {"gestionale", "C", ""},
        {"fiscale", "NESSUNO", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(tipinv.tipo_inventario(QString::fromLatin1(c.tipo), QString::fromLatin1(c.articolo)),
                  QString::fromLatin1(c.atteso))
            << c.tipo << " " << c.articolo;
}

TEST_F(DbTipoInventario, AnUnknownPurposeWarnsAndGivesNothing)
{
    TTIPINV tipinv(arc());
    vx_test::DialogDriver driver;
    driver.answer_message(vcl::mrOk, QStringLiteral("valorizzazione [xyz] non gestita"));
    EXPECT_EQ(tipinv.tipo_inventario(QStringLiteral("xyz"), QStringLiteral("A")), QString());
}

} // namespace
