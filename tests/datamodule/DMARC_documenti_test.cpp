/*
 * Checks how the free text of a supplier's document number is split into a numeric part and a
 * series, and how both reach a dataset row. The two conversions take an optional dataset: with
 * nullptr they just hand back their result, otherwise they put the dataset into edit and fill the
 * named field, leaving the Post to the caller. The last tests cover the step into edit mode by
 * itself, including datasets that refuse it.
 */
#include "DMARC.h"

#include "TDataSet.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// One document row held in memory.
class Documento : public TDataSet {
protected:
    void open_cursor() override
    {
        // One row is seeded so that Open leaves a current record for the tests to edit.
        define_fields({TFieldDef("numero_documento", ftFloat), TFieldDef("serie_documento", ftString, 20)});
        add_owned_record({QVariant(0.0), QVariant(QString())});
    }
};

double oggi() { return QDate::currentDate().toString("yyyyMMdd").toDouble(); }

struct CasoDocumento {
    const char* alfa;
    double numero; // 0: today as yyyymmdd
    const char* serie;
};

TEST(DocumentoDaAlfa, NumberAndSeriesOfSupplierNumbers)
{
    TARC modulo;
    // Digits join into the number across the separators / - _ and \, which drop out of the series,
    // while dots and blanks stay in it: FT/2024/00017A gives 202400017 and FTA. A double still
    // holds whole numbers of fifteen digits exactly.
    const CasoDocumento casi[] = {
        {"FT/2024/00017A", 202400017, "FTA"},
        {"123", 123, ""},
        {"A-12_3\\4", 1234, "A"},
        {"ABC", 0, "ABC"},                            // only letters: today's date
        {"FT-000", 0, "FT"},                          // digits making 0: today's date
        {"12345678901234567", 123456789012345, "67"}, // 17 digits: the last two head the series
        {"12345678901234567 X", 123456789012345, "67 X"},
        {"n. 5", 5, "n. "},
    };
    for (const auto& c : casi) {
        const double atteso = c.numero == 0 ? oggi() : c.numero;
        EXPECT_EQ(modulo.numero_documento_da_alfa(nullptr, "numero_documento", c.alfa), atteso) << c.alfa;
        // Seeded so that an output left unwritten would fail the rows that expect an empty series.
        QString serie = "prima";
        modulo.serie_documento_da_alfa(nullptr, "serie_documento", c.alfa, serie);
        EXPECT_EQ(serie, c.serie) << c.alfa;
    }
}

TEST(DocumentoDaAlfa, EmptyTextGivesNothingAndLeavesTheDataset)
{
    TARC modulo;
    Documento d;
    d.Open();
    EXPECT_EQ(modulo.numero_documento_da_alfa(&d, "numero_documento", ""), 0);
    QString serie = "prima";
    modulo.serie_documento_da_alfa(&d, "serie_documento", "", serie);
    EXPECT_EQ(serie, "");
    // Still browsing: the empty text did not even start an edit.
    EXPECT_EQ(d.State(), dsBrowse);
}

TEST(DocumentoDaAlfa, WritesIntoTheFieldsOfTheDataset)
{
    TARC modulo;
    Documento d;
    d.Open();
    EXPECT_EQ(modulo.numero_documento_da_alfa(&d, "numero_documento", "DDT 42/B"), 42);
    EXPECT_EQ(d.State(), dsEdit);
    QString serie;
    modulo.serie_documento_da_alfa(&d, "serie_documento", "DDT 42/B", serie);
    EXPECT_EQ(serie, "DDT B");
    d.Post();
    EXPECT_EQ(d.FieldByName("numero_documento")->AsFloat(), 42);
    EXPECT_EQ(d.FieldByName("serie_documento")->AsString(), "DDT B");
}

TEST(DatasetInModifica, EditsUnlessAlreadyEditingOrInserting)
{
    TARC modulo;
    Documento d;
    d.Open();
    EXPECT_TRUE(modulo.dataset_in_modifica(&d));
    EXPECT_EQ(d.State(), dsEdit);
    d.FieldByName("serie_documento")->set_AsString("X");
    EXPECT_TRUE(modulo.dataset_in_modifica(&d)); // the pending change stays
    EXPECT_EQ(d.FieldByName("serie_documento")->AsString(), "X");
    d.Cancel();
    d.Insert();
    EXPECT_TRUE(modulo.dataset_in_modifica(&d));
    EXPECT_EQ(d.State(), dsInsert);
}

TEST(DatasetInModifica, ClosedOrReadOnlyDatasetRaisesItsError)
{
    TARC modulo;
    Documento chiuso;
    EXPECT_THROW(modulo.dataset_in_modifica(&chiuso), std::exception);
    Documento sola_lettura;
    sola_lettura.Open();
    sola_lettura.set_ReadOnly(true);
    EXPECT_THROW(modulo.dataset_in_modifica(&sola_lettura), std::exception);
    // The error of the refused edit passes through the conversion to its caller.
    EXPECT_THROW(modulo.numero_documento_da_alfa(&sola_lettura, "numero_documento", "7"), std::exception);
}

} // namespace
