#pragma once
// Fixtures of the edit-control tests: a shown window with the fields under
// test and one more edit to move the focus to, and an in-memory table of one
// field "f" that data-aware fields bind to.
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "TDataSource.h"
#include "TRzEdit.h"
#include "TVirtualTable.h"

namespace vx_test {

struct Window {
    QWidget window;
    vcl::TRzEdit* other = nullptr;
    Window() { new QVBoxLayout(&window); }
    template <class C> C* add()
    {
        auto* c = new C(&window);
        window.layout()->addWidget(c);
        return c;
    }
    void show()
    {
        other = add<vcl::TRzEdit>();
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // No field starts with the focus.
        enter(other);
    }
    static void enter(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus());
    }
    void leave() { enter(other); }
};

struct Table {
    TVirtualTable table;
    TDataSource source;
    explicit Table(TFieldType type, const QVariant& first, const QVariant& second = QVariant())
    {
        table.FieldDefs().Add(QStringLiteral("f"), type, 60);
        table.Open();
        for (const QVariant& v : {first, second}) {
            if (!v.isValid())
                continue;
            table.Append();
            field()->set_Value(v);
            table.Post();
        }
        table.First();
        source.set_DataSet(&table);
    }
    TField* field() { return table.FieldByName(QStringLiteral("f")); }
};

template <class C> void bind(C* c, Table& t)
{
    c->set_DataSource(&t.source);
    c->set_DataField(QStringLiteral("f"));
}

} // namespace vx_test
