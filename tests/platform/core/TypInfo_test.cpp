/*
 * Checks the access to Qt properties and class names by text, as the class library spells them.
 * Two small QObject classes, one in the vcl namespace and one derived from it outside, provide a
 * writable colour and a read-only number, and a QLabel stands for Qt's own classes. The lookups
 * rest on the meta-object data that Q_OBJECT generates, which is why the generated code is
 * included at the end.
 */
#include "TypInfo.h"

#include <QColor>
#include <QLabel>
#include <gtest/gtest.h>

namespace vcl {

// A platform-like control in the vcl namespace with one published colour.
class TSampleEdit : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE set_Color)
    Q_PROPERTY(int MaxLength READ MaxLength)

public:
    QColor Color() const { return color_; }
    void set_Color(const QColor& c) { color_ = c; }
    int MaxLength() const { return 10; }

private:
    // Starts white, so reading red later proves that the write by name reached set_Color.
    QColor color_{Qt::white};
};

} // namespace vcl

// Adds no property of its own, so finding "Color" on it shows that inherited ones count. Q_OBJECT
// is still needed: without it the meta-object, and so the class name, would be the base's.
class trzedit_sample : public vcl::TSampleEdit {
    Q_OBJECT
};

namespace {

using namespace vcl;

TEST(TypInfo, PropertiesByNameIgnoreCase)
{
    trzedit_sample edit;
    EXPECT_TRUE(IsPublishedProp(&edit, "color"));
    EXPECT_TRUE(IsPublishedProp(&edit, "Color"));
    EXPECT_FALSE(IsPublishedProp(&edit, "FocusColor"));
    EXPECT_FALSE(IsPublishedProp(&edit, ""));
    EXPECT_FALSE(IsPublishedProp(nullptr, "Color"));

    SetPropValue(&edit, "COLOR", QColor(Qt::red));
    EXPECT_EQ(edit.Color(), QColor(Qt::red));
    EXPECT_EQ(GetPropValue(&edit, "color").value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(GetPropValue(&edit, "maxlength").toInt(), 10);
}

TEST(TypInfo, QtOwnPropertiesAnswerToClassLibraryNames)
{
    // Qt names these properties "enabled" and "text"; the capitalised names reach them because
    // case is ignored. A QLabel is a widget, so an application object must exist before this runs.
    QLabel label;
    SetPropValue(&label, "Enabled", false);
    EXPECT_FALSE(label.isEnabled());
    EXPECT_FALSE(GetPropValue(&label, "Enabled").toBool());
    SetPropValue(&label, "Text", QStringLiteral("abc"));
    EXPECT_EQ(label.text(), "abc");
}

TEST(TypInfo, UnknownReadOnlyOrWrongValueRaises)
{
    trzedit_sample edit;
    EXPECT_THROW(GetPropValue(&edit, "ReadOnlyColor"), EPropertyError);
    EXPECT_THROW(SetPropValue(&edit, "ReadOnlyColor", 1), EPropertyError);
    // MaxLength is declared without WRITE, so it can be read but setting it raises.
    EXPECT_THROW(SetPropValue(&edit, "MaxLength", 5), EPropertyError);
    // A list of strings has no conversion to QColor, so the name is found and it is the value that
    // is refused.
    EXPECT_THROW(SetPropValue(&edit, "Color", QVariant::fromValue(QStringList{"a", "b"})), EPropertyError);
    try {
        GetPropValue(&edit, "Nessuna");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("Nessuna"));
    }
}

TEST(TypInfo, ClassIdentityIgnoresNamespaceAndCase)
{
    TSampleEdit base;
    trzedit_sample derived;
    EXPECT_EQ(ClassName(&base), "TSampleEdit");
    EXPECT_EQ(ClassName(&derived), "trzedit_sample");
    EXPECT_EQ(ClassName(nullptr), "");
    EXPECT_TRUE(ClassNameIs(&base, "tsampleedit"));
    // ClassNameIs looks at the object's own class only; InheritsFrom below walks up the bases, the
    // own class included, with or without the namespace in the name.
    EXPECT_FALSE(ClassNameIs(&derived, "TSampleEdit"));

    EXPECT_TRUE(InheritsFrom(&derived, "TSampleEdit"));
    EXPECT_TRUE(InheritsFrom(&derived, "vcl::tsampleedit"));
    EXPECT_TRUE(InheritsFrom(&derived, "TRZEDIT_SAMPLE"));
    EXPECT_TRUE(InheritsFrom(&derived, "QObject"));
    EXPECT_FALSE(InheritsFrom(&base, "trzedit_sample"));
    EXPECT_FALSE(InheritsFrom(nullptr, "QObject"));
}

} // namespace

#include "TypInfo_test.moc"
