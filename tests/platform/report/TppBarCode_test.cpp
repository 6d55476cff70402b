// Barcodes drawn as vectors on the PDF, rendered back and read by zbarimg.
#include "GraphicComponents.h"
#include "StampaDiProva.h"
#include "TppBand.h"
#include "TppReport.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vcl;
using vx_test::StampaDiProva;

namespace {

struct Symbol {
    const char* type;
    const char* value;
    const char* read; // what zbar reads, nullptr where it reads no such kind
};

// A barcode 80 x 25 mm on the title band, with a label below it.
TppBarCode* barcode(StampaDiProva& s, const Symbol& sym)
{
    s.report->TitleBand()->set_Height(40);
    auto* b = new TppBarCode(s.report->TitleBand());
    b->set_Name(QStringLiteral("codice_a_barre"));
    b->set_BarCodeType(QString::fromUtf8(sym.type));
    b->set_Data(QString::fromUtf8(sym.value));
    b->set_Width(80);
    b->set_Height(25);
    s.label(s.report->TitleBand(), QStringLiteral("sotto"), QStringLiteral("Sotto il codice"), 30);
    s.report->set_DataPipeline(nullptr);
    return b;
}

// What zbarimg reads on the page rendered at 150 dpi.
QString zbar_read(const QString& pdf)
{
    QTemporaryDir dir;
    const QString png = dir.path() + QStringLiteral("/pagina.png");
    vx_test::pdf_page_image(pdf, 1, 150).save(png);
    return QString::fromUtf8(vx_test::run_tool(QStringLiteral("zbarimg"),
                                               {QStringLiteral("-q"), QStringLiteral("-Supca.enable"),
                                                QStringLiteral("-Supce.enable"), QStringLiteral("-Sean8.enable"), png}))
        .trimmed();
}

// Dark pixels in the barcode's box (80 x 25 mm at 10 mm from the corner).
int dark_in_box(const QString& pdf)
{
    const QImage page = vx_test::pdf_page_image(pdf, 1, 72);
    const double mm = 72 / 25.4;
    int dark = 0;
    for (int y = int(10 * mm); y < int(35 * mm); ++y)
        for (int x = int(10 * mm); x < int(90 * mm); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    return dark;
}

} // namespace

TEST(BarCodes, EverySymbologyDrawsAndReadsBackItsValue)
{
    const Symbol symbols[] = {
        {"EAN13", "8001234567897", "EAN-13:8001234567897"},
        {"EAN8", "9638507", "EAN-8:96385074"},
        {"UPCA", "036000291452", "UPC-A:036000291452"},
        {"UPCE", "01234565", "UPC-E:01234565"},
        {"Int2of5", "12345678", "I2/5:12345678"},
        {"Code128", "VX-128 prova", "CODE-128:VX-128 prova"},
        {"Code39", "VX39", "CODE-39:VX39"},
        {"Codabar", "A40156B", "Codabar:A40156B"},
        {"PostNet", "12345", nullptr},
        {"FIM", "A", nullptr},
        {"MSI", "1234567", nullptr},
    };
    for (const Symbol& sym : symbols) {
        SCOPED_TRACE(sym.type);
        StampaDiProva s;
        barcode(s, sym);
        const QString pdf = s.print();
        EXPECT_GT(dark_in_box(pdf), 50) << "bars drawn";
        if (sym.read) {
            EXPECT_EQ(zbar_read(pdf), QString::fromUtf8(sym.read));
        }
        EXPECT_TRUE(vx_test::pdf_text(pdf).contains(QStringLiteral("Sotto il codice")));
    }
}

TEST(BarCodes, RefusedValueLeavesTheAreaWhiteAndThePrintGoesOn)
{
    StampaDiProva s;
    barcode(s, {"EAN13", "ABC", nullptr});
    const QString pdf = s.print();
    EXPECT_EQ(dark_in_box(pdf), 0);
    EXPECT_TRUE(vx_test::pdf_text(pdf).contains(QStringLiteral("Sotto il codice")));
}

TEST(BarCodes, TheCheckDigitOfCode39IsAddedOnlyWhenAsked)
{
    for (const bool controllo : {false, true}) {
        SCOPED_TRACE(controllo);
        StampaDiProva s;
        barcode(s, {"Code39", "VX39", nullptr})->set_CalcCheckDigit(controllo);
        // V, X, 3 and 9 add up to 76: 33 modulo 43, the character X.
        EXPECT_EQ(zbar_read(s.print()), controllo ? QStringLiteral("CODE-39:VX39X") : QStringLiteral("CODE-39:VX39"));
    }
}

TEST(BarCodes, AtTheirOwnWidthTheBarsStandWhereTheAlignmentSays)
{
    const struct {
        TAlignment alignment;
        const char* caso;
    } casi[] = {{taLeftJustify, "left"}, {taCenter, "center"}, {taRightJustify, "right"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        StampaDiProva s;
        TppBarCode* b = barcode(s, {"Code39", "VX39", nullptr});
        b->set_BarWidth(0.4);
        b->set_Alignment(c.alignment);
        const QString pdf = s.print();
        EXPECT_EQ(zbar_read(pdf), QStringLiteral("CODE-39:VX39"));
        // The dark columns' span inside the 80 mm box, in mm from its left.
        const QImage page = vx_test::pdf_page_image(pdf, 1, 254);
        const double px = 10; // pixels per mm at 254 dpi
        int first = -1, last = -1;
        for (int x = int(10 * px); x < int(90 * px); ++x)
            for (int y = int(10 * px); y < int(35 * px); ++y)
                if (qGray(page.pixel(x, y)) < 128) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        ASSERT_GE(first, 0);
        const double sinistra = first / px - 10, destra = 90 - last / px;
        // Ten modules of quiet zone on each side: 4 mm.
        if (c.alignment == taLeftJustify)
            EXPECT_NEAR(sinistra, 4, 0.6);
        else if (c.alignment == taRightJustify)
            EXPECT_NEAR(destra, 4, 0.6);
        else
            EXPECT_NEAR(sinistra, destra, 0.6);
        EXPECT_GT(sinistra + destra, 30) << "the bars keep their own width";
    }
}
