/*
 * Checks which style hook a widget gets from the hooks registered for its class. Registration ties
 * a widget class to a hook class, and the hook is made when the widget is first polished. The
 * registrations are static and outlast the widgets, so the test removes its own at the end.
 */
#include "TStyleManager.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

class HookA : public vcl::TStyleHook {
public:
    explicit HookA(QWidget* w) : vcl::TStyleHook(w) {}
};
class HookB : public vcl::TStyleHook {
public:
    explicit HookB(QWidget* w) : vcl::TStyleHook(w) {}
};

// Q_OBJECT gives each label class a meta-object of its own; without it Qt would report the class
// as QLabel.
class SpecialLabel : public QLabel {
    Q_OBJECT
};
class MoreSpecialLabel : public SpecialLabel {
    Q_OBJECT
};
class OtherLabel : public SpecialLabel {
    Q_OBJECT
};

TEST(StyleManager, HooksAttachAtFirstPolishMostDerivedRegistrationWins)
{
    vcl::TStyleManager::RegisterStyleHook<SpecialLabel, HookA>();
    vcl::TStyleManager::RegisterStyleHook<MoreSpecialLabel, HookB>();
    SpecialLabel special;
    MoreSpecialLabel more;
    OtherLabel other;
    QLabel plain;
    for (QWidget* w : std::initializer_list<QWidget*>{&special, &more, &other, &plain}) {
        EXPECT_EQ(vcl::TStyleManager::hook_of(w), nullptr);
        w->ensurePolished();
    }
    EXPECT_NE(dynamic_cast<HookA*>(vcl::TStyleManager::hook_of(&special)), nullptr);
    EXPECT_NE(dynamic_cast<HookB*>(vcl::TStyleManager::hook_of(&more)), nullptr);
    // OtherLabel has no registration, so it gets the hook of its base SpecialLabel.
    EXPECT_NE(dynamic_cast<HookA*>(vcl::TStyleManager::hook_of(&other)), nullptr);
    EXPECT_EQ(vcl::TStyleManager::hook_of(&plain), nullptr);
    EXPECT_EQ(vcl::TStyleManager::hook_of(&special)->Control(), &special);
    // The hook is a child of its widget, and there is just one.
    EXPECT_EQ(special.findChildren<vcl::TStyleHook*>().size(), 1);

    vcl::TStyleManager::UnRegisterStyleHook(SpecialLabel::staticMetaObject);
    vcl::TStyleManager::UnRegisterStyleHook(MoreSpecialLabel::staticMetaObject);
    SpecialLabel later;
    later.ensurePolished();
    EXPECT_EQ(vcl::TStyleManager::hook_of(&later), nullptr);
}

} // namespace

#include "TStyleManager_test.moc"
