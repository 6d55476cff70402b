// The platform's edit controls on real widgets: painted colours, key and
// mouse events, the field link with an in-memory table, the drop-downs.
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "FinestraCampi.h"
#include "FormatSettings.h"
#include "NumberEditFormat.h"
#include "TDataSource.h"
#include "TListBox.h"
#include "TRzCalculator.h"
#include "TRzCalendar.h"
#include "TRzCheckBox.h"
#include "TRzComboBox.h"
#include "TRzDBCheckBox.h"
#include "TRzDBComboBox.h"
#include "TRzDBEdit.h"
#include "TRzDBMemo.h"
#include "TRzDBNumericEdit.h"
#include "TRzDateTimeEdit.h"
#include "TRzEdit.h"
#include "TRzMemo.h"
#include "TRzNumericEdit.h"
#include "TVirtualTable.h"
#include "TypInfo.h"
#include "Variants.h"

using namespace vcl;
using vx_test::bind;
using vx_test::Table;
using vx_test::Window;

namespace {

// Renders the widget through grab, so a test compares what is really painted, style sheet
// included, and not the value of a property. The point is in widget coordinates.
QColor pixel(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p); }
// Reads the background, so it suits controls whose text does not reach the middle.
QColor centre(QWidget* w) { return pixel(w, QPoint(w->width() / 2, w->height() / 2)); }

// Counts the style changes (re-polishes) of the widgets it filters.
struct StyleChanges : QObject {
    // Nothing resets the count, so a test installs the filter only once its own set-up is done.
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The comparison adds 1 or 0, and returning false lets the event go on to the widget, so
        // counting does not alter what is measured.
        count += e->type() == QEvent::StyleChange;
        return false;
    }
};

} // namespace

// ---- look

TEST(TRzEditLook, PaintsTheColourOfItsState)
{
    Window w;
    auto* e = w.add<TRzEdit>();
    e->set_Color(QColor(10, 200, 10));
    e->set_ReadOnlyColor(QColor(200, 10, 10));
    e->set_DisabledColor(QColor(10, 10, 200));
    e->set_FocusColor(QColor(250, 250, 0));
    w.show();
    EXPECT_EQ(centre(e), QColor(10, 200, 10));
    e->set_ReadOnly(true);
    EXPECT_EQ(centre(e), QColor(200, 10, 10));
    Window::enter(e);
    EXPECT_EQ(centre(e), QColor(250, 250, 0)); // focus colour beats read-only
    // This flag turns the precedence round: the edit still has the focus, yet the read-only colour
    // shows again.
    e->set_ReadOnlyColorOnFocus(true);
    EXPECT_EQ(centre(e), QColor(200, 10, 10));
    // The focus goes first, so that it cannot account for the colour. The edit is still read-only,
    // which makes this a check that disabled beats read-only too.
    w.leave();
    e->setEnabled(false);
    EXPECT_EQ(centre(e), QColor(10, 10, 200));
}

TEST(TRzEditLook, ColourGivenWhileFocusedShowsAtOnce)
{
    Window w;
    auto* e = w.add<TRzEdit>();
    w.show();
    Window::enter(e);
    // The colour is set by property name while the edit has the focus. No FocusColor was given, so
    // Color has to show even now, without waiting for the next focus move.
    SetPropValue(e, QStringLiteral("Color"), QColor(0, 128, 255));
    EXPECT_EQ(centre(e), QColor(0, 128, 255));
}

TEST(TRzEditLook, HotTrackFrameWhileFocused)
{
    Window w;
    auto* e = w.add<TRzEdit>();
    e->set_FrameVisible(true);
    e->set_FramingPreference(fpCustomFraming);
    e->set_FrameColor(QColor(0, 0, 0));
    e->set_FrameHotTrack(true);
    e->set_FrameHotColor(QColor(255, 0, 0));
    w.show();
    // The leftmost pixel at half height lies on the frame, away from the corners and the text.
    const QPoint edge(0, e->height() / 2);
    EXPECT_EQ(pixel(e, edge), QColor(0, 0, 0));
    Window::enter(e);
    EXPECT_EQ(pixel(e, edge), QColor(255, 0, 0));
}

// The look follows the focus by repainting: no control gets a new style on a
// move, and a skin's application style sheet paints what its rules name.
TEST(TRzEditLook, FocusMovesRestyleNothingAndTheSkinRulesWhatItNames)
{
    // Declared before the window, so it is destroyed after the edit it filters.
    StyleChanges changes;
    Window w;
    auto* e = w.add<TRzEdit>();
    e->set_Color(QColor(10, 200, 10));
    e->set_FocusColor(QColor(250, 250, 0));
    e->set_FrameVisible(true);
    e->set_FrameHotTrack(true);
    e->set_FrameHotColor(QColor(255, 0, 0));
    w.show();
    // Installed after the window is shown, so that style changes from the set-up and the first
    // showing are not counted.
    e->installEventFilter(&changes);
    for (int i = 0; i < 3; ++i) {
        Window::enter(e);
        EXPECT_EQ(centre(e), QColor(250, 250, 0));
        w.leave();
        EXPECT_EQ(centre(e), QColor(10, 200, 10));
    }
    EXPECT_EQ(changes.count, 0);
    EXPECT_TRUE(e->styleSheet().isEmpty());

    // The sheet names the background only and, while it is in force, beats the Color property.
    // Taking it away has to bring both the normal and the focus colour back.
    qApp->setStyleSheet(QStringLiteral("QLineEdit { background-color: #123456; }"));
    EXPECT_EQ(centre(e), QColor(0x12, 0x34, 0x56));
    // The application object outlives the test, so a sheet left in place would colour the widgets
    // of later tests.
    qApp->setStyleSheet(QString());
    EXPECT_EQ(centre(e), QColor(10, 200, 10));
    Window::enter(e);
    EXPECT_EQ(centre(e), QColor(250, 250, 0));
    EXPECT_EQ(pixel(e, QPoint(0, e->height() / 2)), QColor(255, 0, 0));
}

// Under every shipped skin a field whose style elements are the border only
// shows its own colours (normal, focused, read-only; in an edit, a memo, a
// combo box and a list) with the skin's border, while a plain edit and a field that keeps
// the client element take the skin's background. The colours follow the focus
// without a style change, and taking the skin away gives the properties back.
TEST(TRzEditLook, UnderEachSkinABorderOnlyFieldKeepsItsOwnColours)
{
    const QDir styles(QStringLiteral(VX_SOURCE_DIR "/styles"));
    const QStringList skins = styles.entryList({QStringLiteral("*.qss")});
    // With a wrong or empty folder the loop would run zero times and the test would pass without
    // checking a single skin.
    ASSERT_FALSE(skins.isEmpty());
    const QColor own(10, 200, 10), focused(250, 250, 0), read_only(200, 10, 10);
    for (const QString& skin : skins) {
        // Adds the file name to each failure in this round, as the same checks run for every skin.
        SCOPED_TRACE(skin.toStdString());
        QFile file(styles.filePath(skin));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString sheet = QString::fromUtf8(file.readAll());

        Window w;
        auto* e = w.add<TRzEdit>();
        auto* locked = w.add<TRzEdit>();
        auto* memo = w.add<TRzMemo>();
        auto* combo = w.add<TRzComboBox>();
        auto* list = w.add<TListBox>();
        auto* client = w.add<TRzEdit>();
        auto* plain = w.add<QLineEdit>();
        // The controls have different types, so the list names their common base TControlLook; the
        // compiler could not deduce one element type from these pointers.
        for (TControlLook* c : std::initializer_list<TControlLook*>{e, locked, memo, combo, list, client}) {
            c->set_Color(own);
            c->set_FocusColor(focused);
            c->set_ReadOnlyColor(read_only);
        }
        locked->set_ReadOnly(true);
        // Lets the read-only colour hold with the focus as well, which the check after entering
        // this edit relies on.
        locked->set_ReadOnlyColorOnFocus(true);
        e->set_StyleElements(seBorder);
        locked->set_StyleElements(seBorder);
        combo->set_StyleElements(seBorder);
        list->set_StyleElements(seBorder);
        client->set_StyleElements(seClient | seBorder);
        qApp->setStyleSheet(sheet);
        w.show();
        memo->set_StyleElements(seBorder); // after the skin polished it

        // The plain edit has no colour properties of its own, so it shows what the skin gives.
        // Measuring it here keeps the test free of colours copied from the skin files.
        const QColor skin_base = centre(plain);
        const QColor skin_border = pixel(plain, QPoint(0, plain->height() / 2));
        // If a skin's background were equal to the own colour, the comparisons below could not
        // tell the two apart.
        EXPECT_NE(skin_base, own);
        EXPECT_EQ(centre(client), skin_base);
        EXPECT_EQ(centre(locked), read_only);
        EXPECT_EQ(pixel(e, QPoint(0, e->height() / 2)), skin_border);
        // The text colour must match the application's palette, so the skin's colour for text may
        // not stay behind in a field that gave up the client element.
        EXPECT_EQ(e->palette().color(QPalette::Text), qApp->palette().color(QPalette::Text));

        // Created after the skin and the memo's late change are in force, so the count covers the
        // focus moves alone.
        StyleChanges changes;
        for (QWidget* c : std::initializer_list<QWidget*>{e, memo, combo, list})
            c->installEventFilter(&changes);
        for (QWidget* c : std::initializer_list<QWidget*>{e, memo, combo, list}) {
            SCOPED_TRACE(c->metaObject()->className());
            EXPECT_EQ(centre(c), own);
            Window::enter(c);
            EXPECT_EQ(centre(c), focused);
            w.leave();
            EXPECT_EQ(centre(c), own);
        }
        Window::enter(locked);
        EXPECT_EQ(centre(locked), read_only);
        EXPECT_EQ(changes.count, 0);

        // Cleared inside the loop, so that the next round builds its widgets without a skin and
        // the last one leaves the application as it was found.
        qApp->setStyleSheet(QString());
        EXPECT_EQ(centre(e), own);
        EXPECT_EQ(centre(client), own);
        EXPECT_EQ(centre(locked), read_only);
        Window::enter(e);
        EXPECT_EQ(centre(e), focused);
    }
}

// A user's own skin file without the shipped skins' own-colour rules, however
// specific its selectors: the fields that keep their colours still show them,
// a field that keeps the client element and a plain edit take the skin's;
// the application's sheet stays the file as written.
TEST(TRzEditLook, AUsersSkinWithoutTheOwnColourRulesDoesNotPaintOverTheFields)
{
    const QColor own(10, 200, 10), focused(250, 250, 0), skin(0x12, 0x34, 0x56);
    // The second rule has an id selector and therefore outranks the type selectors of the first.
    // Both set the same background, so one expected colour serves for every widget that follows
    // the skin.
    const QString sheet = QStringLiteral(
        "QLineEdit, QPlainTextEdit, QComboBox, QListWidget { background-color: #123456; color: #fedcba; }\n"
        "QWidget QLineEdit#campo { background-color: #123456; }");
    Window w;
    auto* e = w.add<TRzEdit>();
    // This name makes the more specific rule match this edit and no other, which puts the hardest
    // case on a field that has to keep its own colour.
    e->setObjectName(QStringLiteral("campo"));
    auto* memo = w.add<TRzMemo>();
    auto* list = w.add<TListBox>();
    auto* client = w.add<TRzEdit>();
    auto* plain = w.add<QLineEdit>();
    for (TControlLook* c : std::initializer_list<TControlLook*>{e, memo, list, client}) {
        c->set_Color(own);
        c->set_FocusColor(focused);
    }
    e->set_StyleElements(seBorder);
    list->set_StyleElements(seBorder);
    client->set_StyleElements(seClient | seBorder);
    qApp->setStyleSheet(sheet);
    w.show();
    // The memo gives up the client element with the sheet already applied and the window shown,
    // while the edit and the list did so beforehand; both orders must end in the same look.
    memo->set_StyleElements(seBorder);
    EXPECT_EQ(qApp->styleSheet(), sheet);
    EXPECT_EQ(centre(plain), skin);
    EXPECT_EQ(centre(client), skin);
    for (QWidget* c : std::initializer_list<QWidget*>{e, memo, list}) {
        SCOPED_TRACE(c->metaObject()->className());
        EXPECT_EQ(centre(c), own);
        Window::enter(c);
        EXPECT_EQ(centre(c), focused);
        w.leave();
    }
    EXPECT_EQ(e->palette().color(QPalette::Text), qApp->palette().color(QPalette::Text));

    qApp->setStyleSheet(QString());
    EXPECT_TRUE(e->styleSheet().isEmpty()) << "without a skin nothing of its own";
    EXPECT_EQ(centre(e), own);
    EXPECT_EQ(centre(client), own);
}

TEST(TRzEditLook, PublishedNames)
{
    TRzEdit e;
    for (const char* name :
         {"Color",     "ReadOnly",      "ReadOnlyColor",     "DisabledColor", "FocusColor",    "ReadOnlyColorOnFocus",
          "TabStop",   "FrameVisible",  "FramingPreference", "FrameHotTrack", "FrameHotColor", "FrameColor",
          "AutoSize",  "StyleElements", "MaxLength",         "Text",          "Hint",          "PasswordChar",
          "Alignment", "Enabled"})
        EXPECT_TRUE(IsPublishedProp(&e, QString::fromLatin1(name))) << name;
    // The name is in lower case on purpose: properties are found whatever the case. The value has
    // to reach the read-only flag of the Qt widget itself, which is what the next check reads.
    SetPropValue(&e, QStringLiteral("readonly"), true);
    EXPECT_TRUE(e.isReadOnly());
    EXPECT_EQ(ClassName(&e), QStringLiteral("TRzEdit"));
}

// ---- events

// MaxLength limits what is typed, not what code writes.
TEST(TRzEditEvents, MaxLengthLimitsTypingOnly)
{
    Window w;
    auto* e = w.add<TRzEdit>();
    e->set_MaxLength(4);
    e->set_Text(QStringLiteral("zzzzzzzz"));
    EXPECT_EQ(e->Text(), QStringLiteral("zzzzzzzz"));
    EXPECT_EQ(e->MaxLength(), 4);
    e->set_Text(QStringLiteral("ab"));
    // Moves the cursor behind "ab" without selecting. Two of the four keys then fit under the
    // limit of 4, so "cdef" leaves "abcd".
    e->end(false);
    QTest::keyClicks(e, QStringLiteral("cdef"));
    EXPECT_EQ(e->Text(), QStringLiteral("abcd"));
}

TEST(TRzEditEvents, KeyDownBeforeTheControlAndKeyPressFilters)
{
    Window w;
    auto* e = w.add<TRzEdit>();
    QStringList seen;
    // The key comes by reference, and setting it to 0 swallows it: x never becomes a character in
    // the text.
    e->OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
        seen << QStringLiteral("down %1").arg(e->Text());
        if (key == Qt::Key_X)
            key = 0;
    };
    // Here too the handler answers through its reference. A null QChar drops the character,
    // another value replaces it, so b vanishes and c arrives as C.
    e->OnKeyPress = [&](QObject*, QChar& c) {
        if (c == u'b')
            c = QChar();
        if (c == u'c')
            c = u'C';
    };
    int changes = 0;
    e->OnChange = [&](QObject*) { ++changes; };
    w.show();
    Window::enter(e);
    QTest::keyClicks(e, QStringLiteral("abxc"));
    EXPECT_EQ(e->Text(), QStringLiteral("aC"));
    // One entry for each of the keys a, b, x and c, with the text as it was before that key took
    // effect: empty first, then "a" three times, since b and x added nothing.
    EXPECT_EQ(seen, (QStringList{"down ", "down a", "down a", "down a"}));
    // Two characters got through, so there are two changes. The assignment below makes a third: in
    // this control OnChange also answers code.
    EXPECT_EQ(changes, 2);
    e->set_Text(QStringLiteral("z"));
    EXPECT_EQ(changes, 3);
}

TEST(TRzEditEvents, MouseClickAndDoubleClick)
{
    Window w;
    auto* e = w.add<TRzEdit>();
    QStringList seen;
    e->OnMouseDown = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { seen << "down"; };
    e->OnMouseUp = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { seen << "up"; };
    e->OnClick = [&](QObject*) { seen << "click"; };
    e->OnDblClick = [&](QObject*) { seen << "dbl"; };
    w.show();
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::mouseDClick(e, Qt::LeftButton);
    // The click is reported before the mouse-up. Only the first three entries are compared,
    // because the double click adds presses and releases of its own and their order is not fixed
    // here.
    EXPECT_EQ(seen.mid(0, 3), (QStringList{"down", "click", "up"}));
    EXPECT_TRUE(seen.contains("dbl"));
}

// Whoever runs them (the form's focus tracker, or the control itself when
// there is none), entry and exit run once per move.
TEST(TRzEditEvents, EnterAndExitOncePerMove)
{
    Window w;
    auto* e = w.add<TRzEdit>();
    QStringList seen;
    e->OnEnter = [&](QObject*) { seen << "enter"; };
    e->OnExit = [&](QObject*) { seen << "exit"; };
    w.show();
    // Showing the window may already move the focus, so whatever that logged is dropped before the
    // one move under test.
    seen.clear();
    Window::enter(e);
    w.leave();
    EXPECT_EQ(seen, (QStringList{"enter", "exit"}));
}

// ---- field link

TEST(TRzDBEdit, FollowsTheRecordAndWritesOnExit)
{
    // Each value makes a record, and the first is current at the start.
    Table t(ftString, QStringLiteral("uno"), QStringLiteral("due"));
    Window w;
    auto* e = w.add<TRzDBEdit>();
    bind(e, t);
    w.show();
    EXPECT_EQ(e->Text(), QStringLiteral("uno"));
    t.table.Next();
    EXPECT_EQ(e->Text(), QStringLiteral("due"));
    Window::enter(e);
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClicks(e, QStringLiteral("!"));
    // Typing puts the dataset into edit state at once, yet the field keeps "due" until the focus
    // leaves the edit.
    EXPECT_EQ(t.table.State(), dsEdit);
    EXPECT_EQ(t.field()->AsString(), QStringLiteral("due"));
    w.leave();
    EXPECT_EQ(t.field()->AsString(), QStringLiteral("due!"));
}

TEST(TRzDBEdit, PostWritesThePendingText)
{
    Table t(ftString, QStringLiteral("uno"));
    Window w;
    auto* e = w.add<TRzDBEdit>();
    bind(e, t);
    w.show();
    Window::enter(e);
    QTest::keyClick(e, Qt::Key_Home);
    QTest::keyClicks(e, QStringLiteral("X"));
    // The edit still has the focus, so no exit has written the X yet. Post itself has to fetch the
    // pending text before the record is stored, or the field would keep "uno".
    t.table.Post();
    EXPECT_EQ(t.field()->AsString(), QStringLiteral("Xuno"));
    EXPECT_EQ(t.table.State(), dsBrowse);
}

TEST(TRzDBEdit, EscDropsTheChange)
{
    Table t(ftString, QStringLiteral("uno"));
    Window w;
    auto* e = w.add<TRzDBEdit>();
    bind(e, t);
    w.show();
    Window::enter(e);
    QTest::keyClicks(e, QStringLiteral("X"));
    // Esc puts the field's text back into the edit, so the exit that follows must not write the
    // dropped X.
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_EQ(e->Text(), QStringLiteral("uno"));
    w.leave();
    EXPECT_EQ(t.field()->AsString(), QStringLiteral("uno"));
}

TEST(TRzDBEdit, ReadOnlyDatasetRefusesKeysAndShowsReadOnly)
{
    Table t(ftString, QStringLiteral("uno"));
    // Only the table is made read-only, not the edit. The edit has to take the state over from its
    // field link, both for its colour and for refusing keys.
    t.table.set_ReadOnly(true);
    Window w;
    auto* e = w.add<TRzDBEdit>();
    e->set_ReadOnlyColor(QColor(1, 2, 3));
    bind(e, t);
    w.show();
    EXPECT_TRUE(e->effective_read_only());
    EXPECT_EQ(centre(e), QColor(1, 2, 3));
    Window::enter(e);
    QTest::keyClicks(e, QStringLiteral("X"));
    EXPECT_EQ(e->Text(), QStringLiteral("uno"));
    EXPECT_EQ(t.table.State(), dsBrowse);
}

TEST(TRzDBEdit, EmptyTextStoresNullInANumberField)
{
    Table t(ftInteger, 5);
    Window w;
    auto* e = w.add<TRzDBEdit>();
    bind(e, t);
    w.show();
    Window::enter(e);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    w.leave();
    // Empty text is no integer, so the exit stores null and neither keeps the old 5 nor writes 0.
    EXPECT_TRUE(t.field()->IsNull());
}

TEST(TRzDBEdit, MemoAndBlobShowPlaceholders)
{
    Table memo(ftMemo, QStringLiteral("testo"));
    // Declared after the table, so the edit is destroyed first, while the table it is bound to
    // still exists.
    TRzDBEdit e;
    bind(&e, memo);
    EXPECT_EQ(e.Text(), QStringLiteral("(MEMO)"));
    memo.table.Edit();
    memo.field()->Clear();
    // A memo with content shows the placeholder in capitals, an empty one in lower case, and the
    // text itself appears in neither case. The change is seen without a post.
    EXPECT_EQ(e.Text(), QStringLiteral("(memo)"));
}

TEST(TRzDBMemo, ShowsAndWritesTheText)
{
    Table t(ftMemo, QStringLiteral("a\r\nb"));
    Window w;
    auto* m = w.add<TRzDBMemo>();
    bind(m, t);
    w.show();
    EXPECT_EQ(m->Text(), QStringLiteral("a\r\nb"));
    Window::enter(m);
    m->moveCursor(QTextCursor::End);
    QTest::keyClicks(m, QStringLiteral("c"));
    w.leave();
    // The line break has to come back as a carriage return and a line feed after the editing, not
    // as a line feed alone.
    EXPECT_EQ(t.field()->AsString(), QStringLiteral("a\r\nbc"));
}

// ---- numeric edit and calculator

// 1234,5 shown with a grouping mask, edited plain, -7,25 typed (with a
// refused letter) and shown again: the texts in the separators in force.
struct TestiModifica {
    const char* mostrato;
    const char* in_modifica;
    // The keys to send, including an x that the edit has to refuse; without it the text must read
    // as -7.25.
    const char* digitato;
    const char* dopo;
};

void mostra_modifica_rileggi(const TestiModifica& t)
{
    Window w;
    auto* n = w.add<TRzNumericEdit>();
    // The parts of the mask are for positive numbers, negative numbers and zero, in this order.
    // Comma and point in it are placeholders, shown as the separators in force.
    n->set_DisplayFormat(QStringLiteral(",0.00;-,0.00;#"));
    n->set_Value(1234.5);
    w.show();
    EXPECT_EQ(n->Text(), QString::fromLatin1(t.mostrato));
    Window::enter(n);
    // On entry the grouping and the padding zero go: "1.234,50" becomes "1234,5" with the default
    // separators.
    EXPECT_EQ(n->Text(), QString::fromLatin1(t.in_modifica));
    n->selectAll();
    QTest::keyClicks(n, QString::fromLatin1(t.digitato));
    // Read before the exit: the value already follows the typed text while the edit has the focus.
    EXPECT_DOUBLE_EQ(n->Value(), -7.25);
    w.leave();
    EXPECT_EQ(n->Text(), QString::fromLatin1(t.dopo));
}

TEST(TRzNumericEdit, FormattedWhenNotFocusedPlainWhileEditing)
{
    mostra_modifica_rileggi({"1.234,50", "1234,5", "-7x,25", "-7,25"});
}

TEST(TRzNumericEdit, ShowsAndReadsTheNumberFormatInForce)
{
    // Replaces the separators for this test and gives the former ones back when it goes out of
    // scope. It needs a name, as an unnamed object would be destroyed at the end of its own line.
    const ScopedFormatSettings guard(FormatSettings{u'.', u',', QStringLiteral("$")});
    mostra_modifica_rileggi({"1,234.50", "1234.5", "-7x.25", "-7.25"});
}

TEST(TRzNumericEdit, RangeOnExitAndNoRangeWhenEqual)
{
    Window w;
    auto* n = w.add<TRzNumericEdit>();
    n->set_Min(1);
    n->set_Max(10);
    w.show();
    Window::enter(n);
    n->selectAll();
    QTest::keyClicks(n, QStringLiteral("50"));
    // The range is applied on leaving: 50 is above the maximum and becomes 10.
    w.leave();
    EXPECT_DOUBLE_EQ(n->Value(), 10);
    // Minimum and maximum are now both 1, which means no range at all, so the 50 set next survives
    // an entry and an exit.
    n->set_Max(1);
    n->set_Value(50);
    Window::enter(n);
    w.leave();
    EXPECT_DOUBLE_EQ(n->Value(), 50);
}

TEST(TRzNumericEdit, AltDownOpensTheCalculatorWhoseOkWritesTheResult)
{
    Window w;
    auto* n = w.add<TRzNumericEdit>();
    n->set_Value(12);
    w.show();
    Window::enter(n);
    QTest::keyClick(n, Qt::Key_Down, Qt::AltModifier);
    TRzCalculator* c = n->Calculator();
    // The pointer is used from here on, so a missing calculator has to end the test instead of
    // crashing it.
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());
    // The edit's 12 is the first operand. The keys are worked off in order: 12 * 3 = 36, then 36 +
    // 1,5 = 37,5, where OK completes the pending addition.
    for (const char* k : {"*", "3", "+", "1", ",", "5"})
        c->press(QString::fromLatin1(k));
    QTest::mouseClick(c->findChild<QPushButton*>(QStringLiteral("tasto_OK")), Qt::LeftButton);
    EXPECT_FALSE(c->isVisible());
    EXPECT_DOUBLE_EQ(n->Value(), 37.5);
    EXPECT_EQ(n->Text(), QStringLiteral("37,5"));
}

TEST(TRzNumericEdit, CalculatorKeys)
{
    TRzCalculator c;
    c.set_Value(0);
    // An operator after "=" goes on from the result: 8 / 4 = 2, then 2 - 5 = -3.
    for (const char* k : {"8", "/", "4", "=", "-", "5", "="})
        c.press(QString::fromLatin1(k));
    EXPECT_EQ(c.Display(), QStringLiteral("-3"));
    c.press(QStringLiteral("C"));
    EXPECT_EQ(c.Display(), QStringLiteral("0"));
}

TEST(TRzDBNumericEdit, NullFieldIsEmptyAndEmptyStoresNullWhenBlankIsAllowed)
{
    Table t(ftFloat, vcl::Null());
    Window w;
    auto* n = w.add<TRzDBNumericEdit>();
    bind(n, t);
    w.show();
    EXPECT_TRUE(n->Text().isEmpty());
    Window::enter(n);
    QTest::keyClicks(n, QStringLiteral("3,5"));
    w.leave();
    EXPECT_DOUBLE_EQ(t.field()->AsFloat(), 3.5);
    Window::enter(n);
    n->selectAll();
    QTest::keyClick(n, Qt::Key_Delete);
    w.leave(); // blank not allowed: the blank value
    EXPECT_DOUBLE_EQ(t.field()->AsFloat(), 0);
    EXPECT_FALSE(t.field()->IsNull());
    // The steps below are the same as before, so the flag alone accounts for null in place of 0.
    n->set_AllowBlank(true);
    Window::enter(n);
    n->selectAll();
    QTest::keyClick(n, Qt::Key_Delete);
    w.leave();
    EXPECT_TRUE(t.field()->IsNull());
}

TEST(NumberEditFormat, Separators)
{
    EXPECT_EQ(EditFloatToStr(1.5), QStringLiteral("1,5"));
    // The separator is shared by all the number functions, and the thousand separator gives way to
    // it: with a point for decimals it becomes a comma.
    set_EditDecimalSeparator(u'.');
    EXPECT_EQ(EditFloatToStr(1.5), QStringLiteral("1.5"));
    double v = 0;
    EXPECT_TRUE(EditTryStrToFloat(QStringLiteral("2.25"), v));
    EXPECT_DOUBLE_EQ(v, 2.25);
    EXPECT_FALSE(EditTryStrToFloat(QStringLiteral("2,25"), v));
    EXPECT_EQ(EditThousandSeparator(), u',');
    // Puts the comma back, because the setting outlasts the test and later ones expect it. The
    // checks above do not stop at a failure, so this line is still reached.
    set_EditDecimalSeparator(u',');
    EXPECT_THROW(set_EditDecimalSeparator(u';'), Exception);
}

// ---- date edit and calendar

TEST(TRzDateTimeEdit, MaskEmptyTextAndZeroDate)
{
    TRzDateTimeEdit d;
    // The 1 keeps the slashes in the text and the last part makes a space the blank character, so
    // an edit without a date reads as ten characters and not as an empty string.
    d.set_EditMask(QStringLiteral("!99/99/9999;1; "));
    EXPECT_EQ(d.Text(), QStringLiteral("  /  /    "));
    EXPECT_EQ(d.EmptyText(), QStringLiteral("  /  /    "));
    d.set_Date(QDate(2024, 3, 5));
    EXPECT_EQ(d.Text(), QStringLiteral("05/03/2024"));
    d.set_Date(QDate(1899, 12, 30)); // a date like any other here
    EXPECT_EQ(d.Text(), QStringLiteral("30/12/1899"));
    // An invalid QDate stands for no date and brings the empty mask back. Day zero of the Delphi
    // date count, set just before, does not.
    d.set_Date(QDate());
    EXPECT_EQ(d.Text(), QStringLiteral("  /  /    "));
}

TEST(TRzDateTimeEdit, ExitTakesTheText)
{
    Window w;
    auto* d = w.add<TRzDateTimeEdit>();
    d->set_EditMask(QStringLiteral("!99/99/9999;1; "));
    d->set_Date(QDate(2024, 1, 1));
    w.show();
    Window::enter(d);
    // Typing starts at the first digit and overwrites, passing over the slash: "0202" turns
    // 01/01/2024 into 02/02/2024.
    d->setCursorPosition(0);
    QTest::keyClicks(d, QStringLiteral("0202"));
    w.leave();
    EXPECT_EQ(d->Date(), QDate(2024, 2, 2));
    Window::enter(d);
    d->setCursorPosition(0);
    QTest::keyClicks(d, QStringLiteral("31"));
    w.leave(); // 31/02/2024 is no date: the date stays
    EXPECT_EQ(d->Date(), QDate(2024, 2, 2));
    // The refused text does not stay in the edit either; it is rebuilt from the date that was
    // kept.
    EXPECT_EQ(d->Text(), QStringLiteral("02/02/2024"));
}

TEST(TRzDateTimeEdit, CalendarTodayAndClear)
{
    Window w;
    auto* d = w.add<TRzDateTimeEdit>();
    d->set_CaptionTodayBtn(QStringLiteral("oggi"));
    d->set_CaptionClearBtn(QStringLiteral("annulla"));
    w.show();
    Window::enter(d);
    QTest::keyClick(d, Qt::Key_Down, Qt::AltModifier);
    TRzCalendar* c = d->Calendar();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->isVisible());
    EXPECT_EQ(c->TodayButton()->text(), QStringLiteral("oggi"));
    QTest::mouseClick(c->TodayButton(), Qt::LeftButton);
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(d->Date(), QDate::currentDate());
    // The Today button closed the calendar, so it has to be opened again before Clear can be
    // clicked.
    d->DropDown();
    QTest::mouseClick(c->ClearButton(), Qt::LeftButton);
    EXPECT_FALSE(d->Date().isValid());
    // This edit has no mask, so without a date its text is really empty, with no blanks or
    // slashes.
    EXPECT_TRUE(d->Text().isEmpty());
}

TEST(TRzDateTimeEdit, DropButtonOpensTheCalendar)
{
    Window w;
    auto* d = w.add<TRzDateTimeEdit>();
    d->set_DropButtonVisible(true);
    w.show();
    // The button is an action of the edit and is looked up by its object name; triggering it
    // stands in for a click.
    auto* button = d->findChild<QAction*>(QStringLiteral("drop_button"));
    ASSERT_NE(button, nullptr);
    button->trigger();
    ASSERT_NE(d->Calendar(), nullptr);
    EXPECT_TRUE(d->Calendar()->isVisible());
    d->Calendar()->Grid()->setSelectedDate(QDate(2020, 5, 17));
    // QCalendarWidget sends this signal when the user presses Enter or double-clicks a day.
    // Emitting it makes the choice without having to find the day's cell.
    emit d->Calendar()->Grid()->activated(QDate(2020, 5, 17));
    EXPECT_EQ(d->Date(), QDate(2020, 5, 17));
}

// ---- combo and check boxes

TEST(TRzComboBox, ListStyleAndUserChanges)
{
    Window w;
    auto* c = w.add<TRzComboBox>();
    c->set_Items({"uno", "due", "tre"});
    c->set_Style(csDropDownList);
    int changes = 0;
    c->OnChange = [&](QObject*) { ++changes; };
    w.show();
    c->set_Text(QStringLiteral("due"));
    EXPECT_EQ(c->ItemIndex(), 1);
    c->set_Text(QStringLiteral("quattro"));
    // In the list style a text that is not among the items selects nothing, which the index shows
    // as -1.
    EXPECT_EQ(c->ItemIndex(), -1);
    // Both texts were set by code, which this control does not report, unlike TRzEdit, whose
    // OnChange answers an assignment too.
    EXPECT_EQ(changes, 0);
    // ReadOnly holds back the user and not the code: the index set on the next line is taken,
    // while the Down key must not move it to 1.
    c->set_ReadOnly(true);
    c->set_ItemIndex(0);
    Window::enter(c);
    QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(c->ItemIndex(), 0);
}

TEST(TRzDBComboBox, SelectsTheFieldsItemAndWritesTheChoice)
{
    Table t(ftString, QStringLiteral("due"));
    Window w;
    auto* c = w.add<TRzDBComboBox>();
    // The items are in place before the field is bound, so "due" can be matched to index 1.
    c->set_Items({"uno", "due", "tre"});
    c->set_Style(csDropDownList);
    bind(c, t);
    w.show();
    EXPECT_EQ(c->ItemIndex(), 1);
    Window::enter(c);
    QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(c->Text(), QStringLiteral("tre"));
    // The Down key has changed the control only as far as checked so far; the field is compared
    // after the exit, which is when the choice must have been written.
    w.leave();
    EXPECT_EQ(t.field()->AsString(), QStringLiteral("tre"));
}

TEST(TRzCheckBox, FrameColourIsPaintedAndReadOnlyDoesNotToggle)
{
    Window w;
    auto* c = w.add<TRzCheckBox>();
    c->set_Caption(QStringLiteral("scelta"));
    c->set_FrameColor(QColor(255, 0, 255));
    int clicks = 0;
    c->OnClick = [&](QObject*) { ++clicks; };
    w.show();
    // The box is given in widget coordinates, so its corner can be used as a pixel on the frame
    // and its centre as the place to click.
    const QRect box = c->box_rect();
    EXPECT_EQ(pixel(c, box.topLeft()), QColor(255, 0, 255));
    QTest::mouseClick(c, Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(c->Checked());
    EXPECT_EQ(clicks, 1);
    c->set_ReadOnly(true);
    QTest::mouseClick(c, Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(c->Checked());
}

TEST(TRzDBCheckBox, ValuesCheckedAndUnchecked)
{
    Table t(ftString, QStringLiteral("si"), QStringLiteral("boh"));
    Window w;
    auto* c = w.add<TRzDBCheckBox>();
    // A semicolon separates alternatives: a field holding "si" or "s" checks the box.
    c->set_ValueChecked(QStringLiteral("si;s"));
    c->set_ValueUnchecked(QStringLiteral("no"));
    bind(c, t);
    w.show();
    EXPECT_TRUE(c->Checked());
    Window::enter(c);
    QTest::keyClick(c, Qt::Key_Space);
    EXPECT_FALSE(c->Checked());
    w.leave();
    EXPECT_EQ(t.field()->AsString(), QStringLiteral("no"));
    t.table.Next();
    EXPECT_FALSE(c->Checked()); // neither value, not grayed
    c->set_AllowGrayed(true);
    // Reset makes the link load the field again under the new setting, and "boh", which matches
    // neither list, now shows as grayed.
    c->DataLink().Reset();
    EXPECT_EQ(c->State(), cbGrayed);
}

TEST(TRzDBCheckBox, BooleanField)
{
    Table t(ftBoolean, true);
    TRzDBCheckBox c;
    bind(&c, t);
    EXPECT_TRUE(c.Checked());
    t.table.Edit();
    // The box follows the field as soon as its value changes, with the record still in edit state
    // and nothing posted.
    t.field()->set_AsBoolean(false);
    EXPECT_FALSE(c.Checked());
}
