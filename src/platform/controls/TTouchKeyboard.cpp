/*
 * Builds rows of push buttons, each of which sends a key press and release to whichever widget has
 * the focus. This works only because neither the keyboard nor its buttons accept focus, so a tap
 * leaves the target where it was. The rows share add_key, whose stretch sets a key's relative
 * width.
 */
#include "TTouchKeyboard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vcl {

TTouchKeyboard::TTouchKeyboard(QWidget* parent) : QWidget(parent), TWinControl(this)
{
    setFocusPolicy(Qt::NoFocus);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(2);
    add_row(rows, QStringLiteral("1234567890"), true);
    add_row(rows, QStringLiteral("QWERTYUIOP"), false);
    add_row(rows, QStringLiteral("ASDFGHJKL"), false);
    add_row(rows, QStringLiteral("ZXCVBNM,.-"), false);
    auto* last = new QHBoxLayout;
    add_key(last, QStringLiteral("Esc"), Qt::Key_Escape, QString(QChar(27)));
    add_key(last, QStringLiteral(" "), Qt::Key_Space, QStringLiteral(" "), 6);
    add_key(last, QStringLiteral("Tab"), Qt::Key_Tab, QStringLiteral("\t"));
    add_key(last, QStringLiteral("Invio"), Qt::Key_Return, QStringLiteral("\r"), 2);
    rows->addLayout(last);
}

TTouchKeyboard::~TTouchKeyboard() = default;

void TTouchKeyboard::add_row(QVBoxLayout* rows, const QString& keys, bool with_backspace)
{
    auto* row = new QHBoxLayout;
    for (QChar c : keys)
        add_key(row, QString(c), c.unicode(), QString(c).toLower());
    if (with_backspace)
        add_key(row, QStringLiteral("\u2190"), Qt::Key_Backspace, QString(QChar(8)), 2);
    rows->addLayout(row);
}

void TTouchKeyboard::add_key(QHBoxLayout* row, const QString& caption, int key, const QString& text, int stretch)
{
    auto* button = new QPushButton(caption, this);
    button->setFocusPolicy(Qt::NoFocus);
    button->setObjectName(QString());
    // Key and text are captured by value because the click comes long after this call has
    // returned.
    connect(button, &QPushButton::clicked, this, [key, text] { send_key(key, text); });
    row->addWidget(button, stretch);
}

void TTouchKeyboard::send_key(int key, const QString& text)
{
    // With nothing focused in the application the key is dropped.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack.
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

} // namespace vcl
