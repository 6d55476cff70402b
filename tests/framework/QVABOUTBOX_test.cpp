/*
 * Shows the about box on a temporary program folder and checks its text lines, logo, links,
 * closing and registration. The fixture prepares a logo file, a web address and a database
 * version, and mostra() builds a new box from them each time. A reseller's file must therefore be
 * written before mostra() is called. Clicks and keys go straight to the box's handlers, and a fake
 * opener records the addresses.
 */
#include "QVABOUTBOX.h"

#include <QImage>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "FormKit.h"
#include "ModuloDiProva.h"
#include "ProgrammiDiProva.h"
#include "TApplication.h"
#include "TImage.h"
#include "TPicture.h"
#include "TRzLabel.h"

namespace {

class AboutBox : public ::testing::Test {
protected:
    // Must stay the first member: t and arc are bound to parts of it, and members are initialised
    // in the order of declaration.
    vx_test::ModuloDiProva prova;
    vx_test::TempFolder& t = prova.cartella;
    TARC& arc = *prova.modulo;

    void SetUp() override
    {
        // A new QImage has undefined pixels, hence the fill before saving. The file gives the box
        // a real picture to load, so that an empty Image1 means the logo was left out.
        QImage logo(16, 16, QImage::Format_RGB32);
        logo.fill(Qt::red);
        logo.save(t.path(QStringLiteral("logo.png")));
        arc.messaggi.file_logo = t.path(QStringLiteral("logo.png"));
        arc.programma.nome_programma = QStringLiteral("gestione");
        arc.messaggi.indirizzo_web = QStringLiteral("https://velmora.example/");
        arc.programma.versione_mysql = QStringLiteral("8.0.33");
    }

    // Without an argument codice stays a null variant and the ordinary box appears; "fisso" asks
    // for the fixed one. It is set before Show(), and the caller owns the box returned.
    vcl::form_ptr<TABOUTBOX> mostra(const QVariant& codice = QVariant())
    {
        auto box = vcl::create_scoped_form<TABOUTBOX>(nullptr);
        box->codice = codice;
        box->Show();
        return box;
    }

    // The order of the labels is that of the expected lists, so the first entry is Label1.
    static QStringList righe(const TABOUTBOX& box)
    {
        QStringList testi;
        for (const vcl::TRzLabel* l : {box.Label1, box.Label2, box.Label4, box.label5, box.label6})
            testi << l->Caption();
        return testi;
    }
};

} // namespace

// The file's lines go to Label2, Label4, label5 and label6, and Label1 is blanked. With two lines
// the last two labels are empty; with six, "cinque" and "sei" are dropped. The logo stays in both
// cases.
TEST_F(AboutBox, AResellersFileReplacesTheProgramsLinesWithItsFirstFour)
{
    const struct {
        QString testo;
        QStringList righe; // Label1, Label2, Label4, label5, label6
    } casi[] = {
        {QStringLiteral("Rivenditore Rossi\r\nVia Roma 1\r\n"),
         {QString(), QStringLiteral("Rivenditore Rossi"), QStringLiteral("Via Roma 1"), QString(), QString()}},
        {QStringLiteral("uno\r\ndue\r\ntre\r\nquattro\r\ncinque\r\nsei\r\n"),
         {QString(), QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre"), QStringLiteral("quattro")}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        t.write_text(QStringLiteral("exe/gestione.pers"), c.testo);
        const auto box = mostra();
        EXPECT_EQ(righe(*box), c.righe);
        EXPECT_FALSE(box->Image1->Picture()->Empty());
    }
}

TEST_F(AboutBox, TheFixedBoxShowsNoLogoAndIgnoresTheResellersFile)
{
    // Taken while there is no reseller's file, these are the program's own lines. None may be
    // empty, or the comparison below could succeed on blank labels.
    const auto propria = mostra();
    const QStringList del_programma = righe(*propria);
    EXPECT_FALSE(del_programma.contains(QString()));

    t.write_text(QStringLiteral("exe/gestione.pers"), QStringLiteral("Rivenditore Rossi\r\n"));
    const auto fissa = mostra(QStringLiteral("fisso"));
    EXPECT_EQ(righe(*fissa), del_programma);
    EXPECT_TRUE(fissa->Image1->Picture()->Empty());
}

// The licence address keeps only the first two parts of the version, so 8.0.33 becomes 8.0. The
// picture and Label4 both lead to the configured web address.
TEST_F(AboutBox, TheLinksLeadToTheWebAddressAndTheDatabasesLicenceOfItsVersion)
{
    EXPECT_EQ(TABOUTBOX::indirizzo_licenza_mysql(QStringLiteral("8.0.33")),
              QStringLiteral("https://downloads.mysql.com/docs/licenses/mysqld-8.0-gpl-en.pdf"));
    const auto box = mostra();
    const struct {
        std::function<void()> click;
        QString indirizzo;
    } casi[] = {
        {[&] { box->RzLabel5Click(box->RzLabel5); },
         QStringLiteral("https://downloads.mysql.com/docs/licenses/mysqld-8.0-gpl-en.pdf")},
        {[&] { box->RzLabel6Click(box->RzLabel6); }, QStringLiteral("https://dev.mysql.com/downloads/mysql/")},
        {[&] { box->Image1Click(box->Image1); }, QStringLiteral("https://velmora.example/")},
        {[&] { box->Label4Click(box->Label4); }, QStringLiteral("https://velmora.example/")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.indirizzo.toStdString());
        // A new folder and opener for each click, so that nothing recorded for the previous one
        // can satisfy the comparison.
        vx_test::TempFolder registro;
        vx_test::ApritoreFinto apritore(registro);
        c.click();
        EXPECT_EQ(apritore.aperto(), c.indirizzo + QStringLiteral("\nfine\n"));
    }
    EXPECT_EQ(box->Image1->toolTip(), QStringLiteral("https://velmora.example/"));
}

TEST_F(AboutBox, EscWithAnyModifierAndOkClose)
{
    // No modifier, Shift alone, and Ctrl with Alt. Each pass needs a new box because the key has
    // closed the last one.
    for (const Qt::KeyboardModifiers tasti : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                              Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)}) {
        const auto box = mostra(QStringLiteral("fisso"));
        int tasto = Qt::Key_Escape;
        box->FormKeyDown(tasto, tasti);
        EXPECT_FALSE(box->isVisible());
    }
    const auto box = mostra(QStringLiteral("fisso"));
    box->OKButtonClick(nullptr);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(AboutBox, IsRegisteredAndCaptionedWithTheApplicationsTitle)
{
    // Registration has to come before the lookup, which here uses the name in lower case.
    inizializza_QVABOUTBOX();
    const vcl::RegisteredClass* classe = vcl::FindClass(QStringLiteral("taboutbox"));
    ASSERT_NE(classe, nullptr);
    const auto box = vcl::scoped(qobject_cast<vcl::TForm*>(classe->create(nullptr)));
    // Stops the test on a wrong class, which makes the static_cast further down valid.
    ASSERT_NE(qobject_cast<TABOUTBOX*>(box.get()), nullptr);
    // Without a vcl application object the title is expected to be Qt's application name.
    const QString titolo = vcl::Application() ? vcl::Application()->Title() : QCoreApplication::applicationName();
    EXPECT_EQ(box->Caption(), titolo);
    EXPECT_EQ(static_cast<TABOUTBOX*>(box.get())->v_versione->Caption(), titolo);
}
