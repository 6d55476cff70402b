#pragma once
// The Qt side of the class library's windowed controls, shared by the edits,
// memo, combo box and check box: the key steps (OnKeyDown before the
// control's own handling, then the typed character through KeyPress, which
// may change or drop it), the mouse events, the look that follows focus,
// hover and enabling, and the entry/exit steps when no focus tracker runs.
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>

#include "FocusSteps.h"
#include "TControlLook.h"
#include "TWinControl.h"

namespace vcl {

// The character a key types, as the class library sees it: printable text,
// Backspace (8), Enter (13), Esc (27) and Ctrl+letter (1..26); QChar() for
// keys that type nothing.
QChar typed_char(const QKeyEvent& event);

template <class QtBase> class TRzControl : public QtBase, public TWinControl, public TControlLook {
public:
    // Steps the suite's subclasses extend; each base fires its event.
    virtual void Change() { fire(OnChange); }
    virtual void KeyDown(int& key, Qt::KeyboardModifiers shift) { fire_key(OnKeyDown, key, shift); }
    virtual void KeyUp(int& key, Qt::KeyboardModifiers shift) { fire_key(OnKeyUp, key, shift); }
    // A typed character before the control inserts it; QChar() drops it.
    virtual void KeyPress(QChar& key) { fire_key_press(key); }
    virtual void Click() { fire(OnClick); }
    virtual void DblClick() { fire(OnDblClick); }

    bool TabStop() const { return this->focusPolicy() != Qt::ClickFocus; }
    void set_TabStop(bool v) { this->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus); }
    QString Hint() const { return this->toolTip(); }
    void set_Hint(const QString& v) { this->setToolTip(v); }
    // The modifiers of the key being handled (for KeyPress, which has none).
    Qt::KeyboardModifiers KeyShift() const { return key_shift_; }

protected:
    explicit TRzControl(QWidget* parent) : QtBase(parent), TWinControl(this), TControlLook(this) {}

    void keyPressEvent(QKeyEvent* e) override
    {
        key_shift_ = e->modifiers();
        int key = e->key();
        KeyDown(key, e->modifiers());
        if (key == 0) {
            e->accept();
            return;
        }
        if (key != e->key()) {
            QKeyEvent changed(QEvent::KeyPress, key, e->modifiers());
            QtBase::keyPressEvent(&changed);
            return;
        }
        QChar ch = typed_char(*e);
        if (ch.isNull()) {
            QtBase::keyPressEvent(e);
            return;
        }
        const QChar typed = ch;
        KeyPress(ch);
        if (ch.isNull()) {
            e->accept();
            return;
        }
        if (ch == typed) {
            QtBase::keyPressEvent(e);
            return;
        }
        QKeyEvent replaced(QEvent::KeyPress, Qt::Key_unknown, e->modifiers() & ~Qt::ControlModifier, QString(ch));
        QtBase::keyPressEvent(&replaced);
    }

    void keyReleaseEvent(QKeyEvent* e) override
    {
        int key = e->key();
        KeyUp(key, e->modifiers());
        if (key == 0) {
            e->accept();
            return;
        }
        QtBase::keyReleaseEvent(e);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        QtBase::mousePressEvent(e);
        const QPoint p = e->position().toPoint();
        fire_mouse(OnMouseDown, e->button(), e->modifiers(), p.x(), p.y());
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QtBase::mouseReleaseEvent(e);
        const QPoint p = e->position().toPoint();
        if (e->button() == Qt::LeftButton && this->rect().contains(p))
            Click();
        fire_mouse(OnMouseUp, e->button(), e->modifiers(), p.x(), p.y());
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QtBase::mouseDoubleClickEvent(e);
        DblClick();
    }

    void focusInEvent(QFocusEvent* e) override
    {
        QtBase::focusInEvent(e);
        apply_look();
        if (controls_run_focus_steps() && focus_reason_moves_focus(e->reason()))
            DoEnter();
    }

    void focusOutEvent(QFocusEvent* e) override
    {
        QtBase::focusOutEvent(e);
        apply_look();
        if (controls_run_focus_steps() && focus_reason_moves_focus(e->reason()))
            DoExit();
    }

    void enterEvent(QEnterEvent* e) override
    {
        QtBase::enterEvent(e);
        set_hovered(true);
    }

    void leaveEvent(QEvent* e) override
    {
        QtBase::leaveEvent(e);
        set_hovered(false);
    }

    void paintEvent(QPaintEvent* e) override
    {
        paint_own_background(e->rect());
        QtBase::paintEvent(e);
    }

    void changeEvent(QEvent* e) override
    {
        QtBase::changeEvent(e);
        // A new style (a skin set or taken away) may have put back an older
        // palette.
        if (e->type() == QEvent::EnabledChange || e->type() == QEvent::StyleChange)
            apply_look();
    }

private:
    Qt::KeyboardModifiers key_shift_;
};

} // namespace vcl
