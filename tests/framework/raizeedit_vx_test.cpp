// The suite's edit controls on real widgets: typing with QTest keys, focus
// moves between two fields of a shown window, data-aware fields on an
// in-memory table.
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "DateEpoch.h"
#include "FinestraCampi.h"
#include "RaizeVxUtils.h"
#include "TDataSource.h"
#include "TPopupMenu.h"
#include "TVirtualTable.h"
#include "Variants.h"
#include "raizeedit_vx.h"

namespace {

using vx_test::bind;
using vx_test::Table;
using vx_test::Window;

// Drives the suite's edits as a user would: keys go to widgets in a shown window, focus enters and
// leaves, and the tests read back the text, the value and, for data-aware edits, the field of an
// in-memory table. Two moments matter: while typing, an edit refuses keys and regroups its text;
// on leaving, it trims or formats the text, and a bound edit has its value in the field. The first
// tests check the number helpers on plain strings, without widgets.
void digita(QWidget* campo, const QString& testo) { QTest::keyClicks(campo, testo); }

} // namespace

// ---- RaizeVxUtils

TEST(RaizeVxUtils, numero_valido)
{
    // With the comma as separator, '1,' is already valid, so a number whose decimals are still to
    // be typed passes. A point is refused, so grouped text such as '1.234' must lose its thousands
    // points before it is checked.
    const struct {
        const char* testo;
        bool valido;
    } casi[] = {
        {"0", true},      {"-0", true},   {"1234", true}, {"12,5", true},   {"+3", true},
        {"1,", true},     {"1E5", true},  {"1e-3", true}, {"", false},      {"-", false},
        {"1.234", false}, {"12a", false}, {" 1", false},  {"1,2,3", false}, {"E5", false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(numero_valido(QString::fromUtf8(c.testo)), c.valido) << c.testo;
    // Length is limited too: 127 digits pass and 128 do not.
    EXPECT_FALSE(numero_valido(QString(128, u'1')));
    EXPECT_TRUE(numero_valido(QString(127, u'1')));
}

TEST(RaizeVxUtils, formatta_migliaia)
{
    // Only the digits before the comma or the exponent are grouped, counted from the right and
    // without the sign: '+123456' gives '+123.456', and '1234,5678' keeps its four decimals
    // together. Text with no digits comes back as it is.
    const struct {
        const char* testo;
        bool raggruppa;
        const char* atteso;
    } casi[] = {
        {"1234567", true, "1.234.567"},
        {"123", true, "123"},
        {"1234", true, "1.234"},
        {"-1234", true, "-1.234"},
        {"+123456", true, "+123.456"},
        {"1234,5678", true, "1.234,5678"},
        {"1234E5", true, "1.234E5"},
        {"12345e3", true, "12.345e3"},
        {"1234567", false, "1234567"},
        {"", true, ""},
        {"-", true, "-"},
        {"0,25", true, "0,25"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(formatta_migliaia(QString::fromUtf8(c.testo), c.raggruppa), QString::fromUtf8(c.atteso)) << c.testo;
}

TEST(RaizeVxUtils, togli_spazi_e_carattere)
{
    EXPECT_EQ(togli_spazi(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(togli_spazi(QStringLiteral("\ta\t")), QStringLiteral("\ta\t")); // blanks only
    EXPECT_EQ(togli_carattere(QStringLiteral("1.234.567"), u'.'), QStringLiteral("1234567"));
}

// ---- numeric edit

class NumericEditVx : public ::testing::Test {
protected:
    void SetUp() override
    {
        campo = f.add<trznumericedit_vx>();
        f.show();
        Window::enter(campo);
    }
    // The decimal separator outlives the edit, so the comma is put back after each test; otherwise
    // the test that switches to the point would change the results of those after it.
    void TearDown() override { imposta_separatore_decimale(u','); }
    // Reads the characters on screen from the QLineEdit base, because the control's own Text
    // property can differ: for an emptied edit it gives '0'.
    QString testo() const { return campo->QLineEdit::text(); }
    Window f;
    trznumericedit_vx* campo = nullptr;
};

TEST_F(NumericEditVx, GroupsThousandsWhileTypingWithTheCaretAtTheEnd)
{
    digita(campo, QStringLiteral("1234567"));
    EXPECT_EQ(testo(), QStringLiteral("1.234.567"));
    EXPECT_EQ(campo->cursorPosition(), testo().size());
    EXPECT_DOUBLE_EQ(campo->Value(), 1234567);
}

TEST_F(NumericEditVx, CaretKeepsItsDistanceFromTheEnd)
{
    digita(campo, QStringLiteral("123456"));
    // Six characters, '23.456', stand to the right of the caret, and typing the 9 keeps them
    // there. The new text '1.923.456' has nine characters, so the caret ends at 9 - 6 = 3,
    // although a point was also added on its left.
    campo->setCursorPosition(1); // after "1" of "123.456"
    digita(campo, QStringLiteral("9"));
    EXPECT_EQ(testo(), QStringLiteral("1.923.456"));
    EXPECT_EQ(campo->cursorPosition(), 3);
}

TEST_F(NumericEditVx, PointTypesTheDecimalComma)
{
    digita(campo, QStringLiteral("12.5"));
    EXPECT_EQ(testo(), QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(campo->Value(), 12.5);
}

TEST_F(NumericEditVx, DecimalPlacesLimitTheDecimals)
{
    digita(campo, QStringLiteral("1,234"));
    EXPECT_EQ(testo(), QStringLiteral("1,23"));

    campo->clear();
    // With the initial two places the 4 of '1,234' was refused. With none, the comma is still
    // taken and only the digit after it is dropped, so '1,' remains.
    campo->setProperty("decimalplaces", 0);
    digita(campo, QStringLiteral("1,5"));
    EXPECT_EQ(testo(), QStringLiteral("1,"));
}

TEST_F(NumericEditVx, MinusDependsOnTheRange)
{
    // No value from 0 to 100 is negative, so the minus key is dropped and the 5 after it still
    // goes in.
    campo->set_Min(0);
    campo->set_Max(100);
    digita(campo, QStringLiteral("-5"));
    EXPECT_EQ(testo(), QStringLiteral("5"));

    campo->clear();
    // Min and Max are now both 0, and these bounds do not act as a range: the minus is accepted
    // and -5 is kept.
    campo->set_Max(0);
    digita(campo, QStringLiteral("-5"));
    EXPECT_EQ(testo(), QStringLiteral("-5"));
    EXPECT_DOUBLE_EQ(campo->Value(), -5);
}

TEST_F(NumericEditVx, LettersAndASecondSeparatorAreRefused)
{
    // A refused key does not stop those that follow: the letter and the second comma drop out, and
    // 1 2 , 3 4 remain.
    digita(campo, QStringLiteral("1a2,3,4"));
    EXPECT_EQ(testo(), QStringLiteral("12,34"));
}

// With "." as decimal separator numbers with decimals can be typed (the
// number check used to refuse every text holding ".").
TEST_F(NumericEditVx, PointAsDecimalSeparatorAcceptsDecimals)
{
    imposta_separatore_decimale(u'.');
    EXPECT_TRUE(numero_valido(QStringLiteral("12.5")));
    EXPECT_FALSE(numero_valido(QStringLiteral("12,5")));
    // The comma key now enters a point, the reverse of the test where the point key enters a
    // comma. The thousands appear only on leaving, when the display format is applied with the
    // comma as group sign.
    digita(campo, QStringLiteral("1234,5"));
    EXPECT_EQ(testo(), QStringLiteral("1234.5"));
    EXPECT_DOUBLE_EQ(campo->Value(), 1234.5);
    // Only the 6 goes in, as the second decimal; the 7 would be the third and is refused.
    digita(campo, QStringLiteral("67"));
    EXPECT_EQ(testo(), QStringLiteral("1234.56"));
    f.leave();
    EXPECT_EQ(testo(), QStringLiteral("1,234.56"));
    EXPECT_DOUBLE_EQ(campo->Value(), 1234.56);
}

TEST_F(NumericEditVx, LeavingShowsTheDisplayFormatAndTextReadsTheBlankValue)
{
    digita(campo, QStringLiteral("1234,5"));
    f.leave();
    EXPECT_EQ(testo(), QStringLiteral("1.234,50"));
    // The line is blank after this, yet the Text property must read '0', so callers that convert
    // it get a number.
    campo->clear();
    EXPECT_EQ(campo->property("Text").toString(), QStringLiteral("0"));
}

TEST(NumericEditVxLook, Construction)
{
    trznumericedit_vx campo;
    EXPECT_EQ(campo.DisplayFormat(), QStringLiteral(",0.00;-,0.00;#"));
    EXPECT_EQ(campo.Hint(), QStringLiteral("[Alt+Giù=apre calcolatrice]"));
    EXPECT_TRUE(campo.font().bold());
    EXPECT_EQ(campo.font().family(), QStringLiteral("Microsoft Sans Serif"));
    EXPECT_EQ(campo.property("decimalplaces").toInt(), 2);
    EXPECT_EQ(campo.Alignment(), vcl::taRightJustify);
    EXPECT_EQ(campo.ReadOnlyColor(), vcl::clBtnFace());
    EXPECT_TRUE(campo.ReadOnlyColorOnFocus());
}

TEST(DataAwareNumericEditVx, DecimalPlacesApplyToTheDataAwareEditToo)
{
    Table t(ftFloat, 0.0);
    Window f;
    auto* campo = f.add<trzdbnumericedit_vx>();
    bind(campo, t);
    f.show();
    Window::enter(campo);
    // The field starts at 0.0, so its text is selected for the typing to replace it. The last 7 is
    // refused as a key and never rounded in: the field receives 1234.56, not 1234.57.
    campo->selectAll();
    digita(campo, QStringLiteral("1234.567"));
    EXPECT_EQ(campo->QLineEdit::text(), QStringLiteral("1.234,56"));
    f.leave();
    EXPECT_DOUBLE_EQ(t.field()->AsFloat(), 1234.56);
}

// ---- archive properties

TEST(ArchivePropertiesVx, AreStoredAsPublished)
{
    trzedit_vx campo;
    vcl::TPopupMenu menu;
    campo.setProperty("lookcolldatabase", QStringLiteral("arc.arcdit"));
    campo.setProperty("lookcollprogram", QStringLiteral("GESART"));
    campo.setProperty("lookcollpopupmenu", QVariant::fromValue(&menu));
    EXPECT_EQ(campo.property("lookcolldatabase").toString(), QStringLiteral("arc.arcdit"));
    EXPECT_EQ(campo.property("lookcollprogram").toString(), QStringLiteral("GESART"));
    EXPECT_EQ(campo.property("lookcollpopupmenu").value<vcl::TPopupMenu*>(), &menu);
    // These six names only have to be declared: indexOfProperty gives -1 for a name the class does
    // not publish.
    for (const char* nome :
         {"lookcolltable", "lookcollvisname", "lookupdatabase", "lookuptable", "lookupvisname", "lookuppopupmenu"})
        EXPECT_GE(campo.metaObject()->indexOfProperty(nome), 0) << nome;
}

// ---- text edits

TEST(EditVx, TrailingBlanksGoOnExit)
{
    Window f;
    auto* campo = f.add<trzedit_vx>();
    f.show();
    Window::enter(campo);
    digita(campo, QStringLiteral("abc  "));
    f.leave();
    EXPECT_EQ(campo->Text(), QStringLiteral("abc"));
}

TEST(DataAwareEditVx, TrailingBlanksOfTheFieldGoOnEntryAndExit)
{
    Table t(ftString, QStringLiteral("abc   "));
    Window f;
    auto* campo = f.add<trzdbedit_vx>();
    bind(campo, t);
    f.show();
    Window::enter(campo);
    // Entering the edit has already trimmed the field's 'abc   ', and the next check shows that
    // this put the table in edit state. The End key then places the caret after the c, so that the
    // d is appended.
    EXPECT_EQ(campo->Text(), QStringLiteral("abc"));
    EXPECT_EQ(t.table.State(), dsEdit);
    QTest::keyClick(campo, Qt::Key_End);
    digita(campo, QStringLiteral("d  "));
    f.leave();
    EXPECT_EQ(t.field()->AsString(), QStringLiteral("abcd"));
}

TEST(DataAwareEditVx, MemoFieldShowsItsText)
{
    Table t(ftMemo, QStringLiteral("prima riga\r\nseconda"));
    vcl::TRzDBEdit base;
    bind(&base, t);
    EXPECT_EQ(base.Text(), QStringLiteral("(MEMO)")); // the class library's own display

    trzdbedit_vx campo;
    // The suite's edit shows the memo's contents where its base shows a marker. Doing so must not
    // mark the data link as modified, or merely displaying a record would count as changing it.
    bind(&campo, t);
    EXPECT_EQ(campo.Text(), QStringLiteral("prima riga\r\nseconda"));
    EXPECT_FALSE(campo.DataLink().IsModified());
}

TEST(DataAwareEditVx, DescriptionEditIsReadOnlyWithButtonFace)
{
    trzdbeditdescrizione_vx campo;
    EXPECT_TRUE(campo.ReadOnly());
    EXPECT_EQ(campo.ReadOnlyColor(), vcl::clBtnFace());
    EXPECT_EQ(campo.FocusColor(), vcl::clBtnFace());
    EXPECT_EQ(campo.Hint(), QStringLiteral("-"));
}

// ---- date edits

TEST(DateEditVx, ZeroDateIsNeverShown)
{
    trzdatetimeedit_vx campo;
    campo.set_Date(vcl::zero_date());
    EXPECT_EQ(campo.Text(), QStringLiteral("  /  /    "));
    campo.set_Date(QDate(2024, 2, 29));
    EXPECT_EQ(campo.Text(), QStringLiteral("29/02/2024"));
    // The same day given as text must not appear either, so the rule does not depend on which
    // setter is used.
    campo.set_Text(QStringLiteral("30/12/1899"));
    EXPECT_NE(campo.Text(), QStringLiteral("30/12/1899"));
}

TEST(DateEditVx, DateFollowsTheTextWhileTyping)
{
    Window f;
    auto* campo = f.add<trzdatetimeedit_vx>();
    f.show();
    Window::enter(campo);
    // Starts at the first place of the mask, so that the eight digits fill day, month and year
    // around the fixed slashes.
    campo->setCursorPosition(0);
    digita(campo, QStringLiteral("25122023"));
    EXPECT_EQ(campo->Text(), QStringLiteral("25/12/2023"));
    EXPECT_EQ(campo->Date(), QDate(2023, 12, 25));
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    // While the emptied edit has the focus its date is the zero date, and after leaving it is an
    // invalid QDate; code that asks whether a date is missing must expect both.
    EXPECT_TRUE(vcl::is_zero_date(campo->Date()));
    f.leave();
    EXPECT_FALSE(campo->Date().isValid());
}

TEST(DateEditVx, LookAndEditType)
{
    trzdatetimeedit_vx campo;
    EXPECT_EQ(campo.EditMask(), QStringLiteral("!99/99/9999;1; "));
    EXPECT_EQ(campo.CaptionTodayBtn(), QStringLiteral("oggi"));
    EXPECT_EQ(campo.CaptionClearBtn(), QStringLiteral("annulla"));
    EXPECT_FALSE(campo.DropButtonVisible());
    EXPECT_EQ(campo.width(), 81);
    // The mask goes with the edit type: a time edit has none, and going back to a date must
    // restore it.
    campo.set_EditType(vcl::etTime);
    EXPECT_TRUE(campo.EditMask().isEmpty());
    campo.set_EditType(vcl::etDate);
    EXPECT_EQ(campo.EditMask(), QStringLiteral("!99/99/9999;1; "));
}

TEST(DataAwareDateEditVx, EmptiedDateStoresNull)
{
    Table t(ftDate, QDate(2023, 12, 25));
    Window f;
    auto* campo = f.add<trzdbdatetimeedit_vx>();
    bind(campo, t);
    f.show();
    EXPECT_EQ(campo->Text(), QStringLiteral("25/12/2023"));
    Window::enter(campo);
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    EXPECT_EQ(campo->Text(), QStringLiteral("  /  /    "));
    // Leaving the emptied edit must write null to the field and not the zero date; the check is
    // repeated after Post to show that the stored value is still null.
    f.leave();
    EXPECT_TRUE(t.field()->IsNull());
    t.table.Post();
    EXPECT_TRUE(t.field()->IsNull());
}

TEST(DataAwareDateEditVx, ZeroDateOfTheFieldIsNotShown)
{
    Table t(ftDate, vcl::zero_date());
    trzdbdatetimeedit_vx campo;
    bind(&campo, t);
    EXPECT_EQ(campo.Text(), QStringLiteral("  /  /    "));
}

TEST(DataAwareDateEditVx, DropsPunctuationLettersAndCtrl)
{
    const QString esclusi = QStringLiteral("!/:@[_|aZ£§°àçèéìòù\u20AC");
    for (const QChar c : esclusi)
        EXPECT_TRUE(carattere_escluso_data_vx(c)) << QString(c).toStdString();
    // Not every sign is dropped: the blank, the braces and the tilde are let through by this
    // function along with the digits.
    for (const QChar c : QStringLiteral("09 {}~"))
        EXPECT_FALSE(carattere_escluso_data_vx(c)) << QString(c).toStdString();

    Table t(ftDate, vcl::Null());
    Window f;
    auto* campo = f.add<trzdbdatetimeedit_vx>();
    bind(campo, t);
    f.show();
    Window::enter(campo);
    campo->setCursorPosition(0);
    // The a, the slash and Ctrl+3 must all leave the text alone. The digits that count are 0 1 0
    // and then 1 2 0 2 4, which fill the mask as 01/01/2024; a 3 let in would have shifted the
    // month and the year.
    digita(campo, QStringLiteral("0a1/0"));
    QTest::keyClick(campo, Qt::Key_3, Qt::ControlModifier);
    digita(campo, QStringLiteral("12024"));
    EXPECT_EQ(campo->Text(), QStringLiteral("01/01/2024"));
    f.leave();
    EXPECT_EQ(t.field()->AsDate(), QDate(2024, 1, 1));
}

// ---- memo and combo boxes

TEST(MemoAndComboVx, Look)
{
    trzmemo_vx memo;
    EXPECT_EQ(memo.Color(), vcl::clWindow());
    EXPECT_EQ(memo.FocusColor(), vcl::clWindow());
    EXPECT_TRUE(memo.font().bold());
    trzcombobox_vx combo;
    EXPECT_TRUE(combo.FlatButtons());
    EXPECT_EQ(combo.Style(), vcl::csDropDown);
    trzdbcombobox_vx dbcombo;
    // The data-aware box takes only values from its list, while the plain one above also lets text
    // be typed.
    EXPECT_EQ(dbcombo.Style(), vcl::csDropDownList);
    EXPECT_EQ(dbcombo.ReadOnlyColor(), vcl::clBtnFace());
}
