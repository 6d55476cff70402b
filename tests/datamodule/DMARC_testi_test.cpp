/*
 * Checks the routines that test, pad, cut, replace and filter text, the HTML encoder, the e-mail
 * check and the routine that moves the focus to a control. The text routines deliver their result
 * through a QString parameter, which the tests reuse or fill beforehand so that a stale value
 * would be noticed. The encoder is a method of the module, so html() builds one for each call. The
 * focus tests share a small window in which another edit holds the focus first, so that a refusal
 * can be told from a success.
 */
#include "DMARC.h"

#include "RunTimeErrors.h"
#include "ZZVALIDA_EMAIL.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ENumerico, DigitsSignsAndSeparatorsOnly)
{
    EXPECT_TRUE(e_numerico("1.234,50"));
    EXPECT_TRUE(e_numerico("-5"));
    // Only the characters are examined, not their order, so a true answer does not promise that
    // the text converts to a number.
    EXPECT_TRUE(e_numerico("+-,."));
    EXPECT_FALSE(e_numerico(""));
    EXPECT_FALSE(e_numerico("12 3"));
    EXPECT_FALSE(e_numerico("1e5"));
    EXPECT_FALSE(e_numerico(QString::fromUtf8("١٢"))); // other digits are not digits here
}

TEST(RiempiStringa, PadsOnTheRightOrCuts)
{
    QString r;
    riempi_stringa("AB", 5, "*", r);
    EXPECT_EQ(r, "AB***");
    riempi_stringa("ABCDEF", 3, "*", r);
    EXPECT_EQ(r, "ABC");
    // The filler is added once for each missing position, whatever its own length: two missing
    // places add "xy" twice, and the result has six characters instead of four.
    riempi_stringa("AB", 4, "xy", r);
    EXPECT_EQ(r, "ABxyxy");
    riempi_stringa("AB", 0, "*", r);
    EXPECT_EQ(r, "");
}

TEST(CompletaStringa, PadsOnTheLeftOrCuts)
{
    QString r;
    completa_stringa("7", 4, false, r, "0");
    EXPECT_EQ(r, "0007");
    // An empty filler counts as a blank, and so does leaving the argument out.
    completa_stringa("7", 4, true, r, "");
    EXPECT_EQ(r, "   7");
    completa_stringa("7", 4, false, r);
    EXPECT_EQ(r, "   7");
    // Two positions are missing, so "ab" is put in front twice and the result is five characters
    // long.
    completa_stringa("7", 3, false, r, "ab");
    EXPECT_EQ(r, "abab7");
    // Although the padding goes on the left, a text that is too long keeps its first characters
    // and loses the last ones.
    completa_stringa("12345", 3, false, r, "0");
    EXPECT_EQ(r, "123");
}

TEST(RiempiCompleta, LengthsBeyondSixteenBitsAreARangeError)
{
    QString r;
    EXPECT_THROW(riempi_stringa("a", 65536, "*", r), vcl::ERangeError);
    EXPECT_THROW(riempi_stringa("a", -1, "*", r), vcl::ERangeError);
    EXPECT_THROW(completa_stringa("a", 65536, false, r, "0"), vcl::ERangeError);
    // 65535 is the largest length accepted, one below the value refused above.
    riempi_stringa("a", 65535, "*", r);
    EXPECT_EQ(r.size(), 65535);
}

TEST(SostituisciTesto, BothModes)
{
    // With tutte false the search restarts on the result: "aaaa" becomes "aaa", "aa" and then "a",
    // and "aab" becomes "ab" and then "b". With tutte true it moves on past what it inserted:
    // "aaaa" is two pairs and gives "aa", while "aab" gives "ab". An empty search text changes
    // nothing in either mode.
    const struct {
        const char* testo;
        const char* cerca;
        const char* sostituisci;
        bool tutte;
        const char* atteso;
    } casi[] = {
        {"a.b.c", ".", ",", false, "a,b,c"},
        {"a.b.c", ".", ",", true, "a,b,c"},
        {"aaaa", "aa", "a", false, "a"}, // produced text is searched again
        {"aaaa", "aa", "a", true, "aa"}, // inserted text is never examined again
        {"aab", "ab", "b", false, "b"},
        {"aab", "ab", "b", true, "ab"},
        {"abc", "x", "y", false, "abc"},
        {"abc", "", "y", false, "abc"},
        {"abc", "", "y", true, "abc"},
        {"A.a", "a", "b", true, "A.b"}, // case matters
        {"", "a", "b", false, ""},
        // The replacement holds the searched text: one pass, then stop.
        {"a.b", ".", "..", false, "a..b"},
        {"x", "x", "xx", false, "xx"},
        {"ab ab", "ab", "cabd", false, "cabd cabd"},
    };
    for (const auto& c : casi) {
        QString r = "prima";
        sostituisci_testo(c.testo, c.cerca, c.sostituisci, r, c.tutte);
        EXPECT_EQ(r, c.atteso) << c.testo << " / " << c.cerca << " -> " << c.sostituisci << " tutte " << c.tutte;
    }
}

TEST(MantieniCaratteri, KeepsOnlyTheSet)
{
    QString r;
    mantieni_caratteri(QString::fromUtf8("a1b2€c3"), crea_insieme_caratteri("0123456789"), r);
    EXPECT_EQ(r, "123");
    // The letters c, the blank and the 5 go because the set lacks them; the euro sign goes
    // although the set was built with it.
    mantieni_caratteri(QString::fromUtf8("caffè €5"), crea_insieme_caratteri(QString::fromUtf8("aefè€")), r);
    EXPECT_EQ(r, QString::fromUtf8("affè")); // the euro sign lies above U+00FF: always removed
    mantieni_caratteri("abc", insieme_caratteri(), r);
    EXPECT_EQ(r, "");
}

QString html(const QString& testo)
{
    // Only one module may exist at a time, so a caller must not hold one of its own. This one is
    // gone again when the function returns.
    TARC modulo;
    QString r;
    modulo.codifica_html(testo, r);
    return r;
}

QString involucro(const QString& corpo)
{
    return QStringLiteral("<div><font color=#000000 face=arial>") + corpo + QStringLiteral("</font></div>");
}

TEST(CodificaHtml, EscapesInsideAClosedWrapper)
{
    // Every ampersand is encoded, even one that already begins an entity, so "&amp;" becomes
    // "&amp;amp;". Ordinary blanks become &nbsp;, and a CR LF pair becomes <br> with a single
    // newline.
    const struct {
        const char* testo;
        const char* corpo;
    } casi[] = {
        {"<b>", "&lt;b&gt;"},
        {"è", "&egrave;"},
        {"a & b", "a&nbsp;&amp;&nbsp;b"},
        {"&amp;", "&amp;amp;"},
        {"\"x\"", "&quot;x&quot;"},
        {"riga1\r\nriga2", "riga1<br>\nriga2"},
        {"¡©­ÿ", "&iexcl;&copy;&shy;&yuml;"},
        {"\xc2\xa0", "\xc2\xa0"}, // the no-break space stays
        {"ÀÆÐ×ßð÷þ", "&Agrave;&AElig;&ETH;&times;&szlig;&eth;&divide;&thorn;"},
        {"€", "€"},
        {"", ""},
    };
    // The wrapper is expected around every case, the empty text included.
    for (const auto& c : casi)
        EXPECT_EQ(html(QString::fromUtf8(c.testo)), involucro(QString::fromUtf8(c.corpo))) << c.testo;
}

TEST(ValidaEmail, WholeAddressesOnly)
{
    EXPECT_TRUE(valida_email("mario.rossi@esempio.it"));
    EXPECT_TRUE(valida_email("ufficio@[192.168.1.10]"));
    EXPECT_TRUE(valida_email("\"mario rossi\"@esempio.it"));
    EXPECT_FALSE(valida_email("mario.rossi.esempio.it"));
    EXPECT_FALSE(valida_email("mario@-esempio.it"));
    EXPECT_FALSE(valida_email(""));
    // Text around an address is no address.
    EXPECT_FALSE(valida_email("scrivere a mario@esempio.it oggi"));
    EXPECT_FALSE(valida_email("<mario@esempio.it>"));
    EXPECT_FALSE(valida_email("mario@esempio.it; luigi@esempio.it"));
}

// The window is declared first because the other members take it, directly or through the panel,
// as their parent. Qt's parent then deletes them, so the raw pointers need no cleanup.
struct Finestra {
    QWidget finestra;
    QWidget* pannello = new QWidget(&finestra);
    QLineEdit* campo = new QLineEdit(pannello);
    QLineEdit* altro = new QLineEdit(&finestra);
    Finestra()
    {
        auto* l = new QVBoxLayout(&finestra);
        l->addWidget(pannello);
        l->addWidget(altro);
        new QVBoxLayout(pannello);
        pannello->layout()->addWidget(campo);
    }
    void mostra()
    {
        finestra.show();
        finestra.activateWindow();
        // Gives the focus a known starting place, so an unchanged focusWidget() afterwards proves
        // that a refusal moved nothing.
        altro->setFocus();
    }
};

TEST(AssegnaFuocoControllo, GivesTheFocusWhenTheControlCanTakeIt)
{
    Finestra f;
    f.mostra();
    EXPECT_EQ(assegna_fuoco_controllo(f.campo), 1);
    EXPECT_EQ(f.finestra.focusWidget(), f.campo);
}

TEST(AssegnaFuocoControllo, RefusesHiddenDisabledOrUnshownControls)
{
    EXPECT_EQ(assegna_fuoco_controllo(nullptr), 0);
    {
        // The edit itself is enabled and not hidden; it is refused because a child is not visible
        // until its window is shown.
        Finestra f; // window never shown
        EXPECT_EQ(assegna_fuoco_controllo(f.campo), 0);
    }
    {
        Finestra f;
        f.mostra();
        f.campo->setEnabled(false);
        EXPECT_EQ(assegna_fuoco_controllo(f.campo), 0);
        EXPECT_EQ(f.finestra.focusWidget(), f.altro);
    }
    {
        Finestra f;
        f.mostra();
        // The edit's own flags are untouched here: Qt disables a child together with its parent,
        // and the routine must respect that inherited state.
        f.pannello->setEnabled(false);
        EXPECT_EQ(assegna_fuoco_controllo(f.campo), 0);
    }
    {
        Finestra f;
        f.mostra();
        f.pannello->hide();
        EXPECT_EQ(assegna_fuoco_controllo(f.campo), 0);
        EXPECT_EQ(f.finestra.focusWidget(), f.altro);
    }
}

} // namespace
