/*
 * Checks the style sheet validator and applica_skin, which turns the user's two skin settings into
 * the application's style sheet and the component skin. The database tests store both settings
 * through scegli, which then applies them, and read the outcome from the module, qApp and the skin
 * controller. The last two are global to the process, so the fixture resets them around each test.
 */
#include "applica_skin.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "ModuloDiProva.h"
#include "TSkinController.h"

namespace {

// A file that cannot be opened reads as empty, and an empty sheet is valid; the test of the
// shipped styles therefore checks for empty text first.
QString leggi(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The final slash is needed, since file names are appended directly.
const QString kStili = QStringLiteral(VX_SOURCE_DIR "/styles/");

} // namespace

TEST(FoglioStile, ValidStyleSheets)
{
    // Braces inside comments and quoted strings do not count. A brace, comment or string left open
    // makes the sheet invalid, and so does a closing brace with no opening one.
    struct Caso {
        const char* testo;
        bool valido;
    } casi[] = {
        {"", true},
        {"QWidget { color: red; }", true},
        {"/* { */ QLabel[text=\"}\"] { color: red; }", true},
        {"QWidget { color: red; ", false},
        {"QWidget color: red; }", false},
        {"QWidget { color: red; } /* aperto", false},
        {"QLabel[text=\"aperto] { }", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(foglio_stile_valido(QString::fromUtf8(c.testo)), c.valido) << c.testo;
}

TEST(ApplicaSkin, TheShippedStylesAreValid)
{
    for (const char* nome : {"Grafite", "Cielo"}) {
        const QString testo = leggi(kStili + QString::fromLatin1(nome) + QStringLiteral(".qss"));
        EXPECT_FALSE(testo.isEmpty()) << nome;
        EXPECT_TRUE(foglio_stile_valido(testo)) << nome;
    }
}

TEST(ApplicaSkin, ASettingThatCannotBeReadGivesTheDefaultLook)
{
    vx_test::ModuloDiProva prova; // its user row is not open
    prova.modulo->aspetto.skin_attivo = QStringLiteral("Grafite");
    // Set beforehand so that the empty sheet expected below proves a reset.
    qApp->setStyleSheet(QStringLiteral("QWidget { color: red; }"));
    applica_skin();
    EXPECT_EQ(prova.modulo->aspetto.skin_attivo, "Windows");
    EXPECT_EQ(qApp->styleSheet(), "");
}

class DbApplicaSkin : public vx_test::DbModuloSessione {
protected:
    void SetUp() override
    {
        DbModuloSessione::SetUp();
        prova->modulo->cartelle.cartella_stili = kStili;
        qApp->setStyleSheet(QString());
    }
    void TearDown() override
    {
        qApp->setStyleSheet(QString());
        vcl::skin_controller() = vcl::TSkinController();
        DbModuloSessione::TearDown();
    }
    void scegli(const QString& stile, const QString& skin = QString())
    {
        // Writes both settings together, so leaving out the second argument also clears the
        // component skin.
        imposta(QStringLiteral("utn"),
                {QStringLiteral("skin_utilizzato"), QStringLiteral("skin_utilizzato_devexpress")}, {stile, skin});
        applica_skin();
    }
};

TEST_F(DbApplicaSkin, TheChosenStyleSheetAndBackToTheDefault)
{
    const QString grafite = leggi(kStili + QStringLiteral("Grafite.qss"));
    scegli(QStringLiteral("Grafite"));
    EXPECT_EQ(prova->modulo->aspetto.skin_attivo, "Grafite");
    EXPECT_EQ(qApp->styleSheet(), grafite);

    for (const QString& nessuno : {QStringLiteral("nessuno"), QString()}) {
        // Applied again on each pass, so that both "nessuno" and the empty setting have a sheet to
        // remove.
        scegli(QStringLiteral("Grafite"));
        scegli(nessuno);
        EXPECT_EQ(prova->modulo->aspetto.skin_attivo, "Windows");
        EXPECT_EQ(qApp->styleSheet(), "");
    }
}

TEST_F(DbApplicaSkin, AMissingOrInvalidStyleLeavesTheCurrentOne)
{
    vx_test::TempFolder stili;
    stili.write_bytes(QStringLiteral("Rotto.qss"), "QWidget { color: red;");
    stili.write_bytes(QStringLiteral("Buono.qss"), "QWidget { color: blue; }");
    stili.write_bytes(QStringLiteral("nessuno.qss"), "QWidget { color: green; }");
    prova->modulo->cartelle.cartella_stili = stili.path() + u'/';
    scegli(QStringLiteral("Buono"));
    // One sheet lacks its closing brace, one has no file, and one name points outside the folder.
    // The chosen name is still recorded as active; only the sheet stays as it was.
    for (const QString& nome : {QStringLiteral("Rotto"), QStringLiteral("Manca"), QStringLiteral("../Buono")}) {
        scegli(nome);
        EXPECT_EQ(prova->modulo->aspetto.skin_attivo, nome);
        EXPECT_EQ(qApp->styleSheet(), "QWidget { color: blue; }") << nome.toStdString();
    }
    // "nessuno" is the default look: no file of that name is read.
    scegli(QStringLiteral("nessuno"));
    EXPECT_EQ(qApp->styleSheet(), "");
}

TEST_F(DbApplicaSkin, ComponentSkinsFollowTheSecondSetting)
{
    scegli(QString(), QStringLiteral("Office2019Colorful"));
    EXPECT_EQ(vcl::skin_controller().SkinName(), "Office2019Colorful");
    EXPECT_TRUE(vcl::skin_controller().UseSkins());
    // An empty name also switches the component skins off.
    scegli(QString(), QString());
    EXPECT_EQ(vcl::skin_controller().SkinName(), "");
    EXPECT_FALSE(vcl::skin_controller().UseSkins());
}
