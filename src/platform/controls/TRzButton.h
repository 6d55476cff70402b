#pragma once
// The class library's push button: a caption, the default button of its form
// (Enter), and a modal result that a click hands to the form it stands on,
// which ends a modal show with it.
#include <QPushButton>

#include "TWinControl.h"

namespace vcl {

class TRzButton : public QPushButton, public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE set_Caption)
    Q_PROPERTY(bool Default READ Default WRITE set_Default)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE set_ModalResult)
    Q_PROPERTY(bool TabStop READ TabStop WRITE set_TabStop)
    Q_PROPERTY(QString Hint READ Hint WRITE set_Hint)
public:
    explicit TRzButton(QWidget* parent = nullptr);
    ~TRzButton() override;

    QString Caption() const { return text(); }
    void set_Caption(const QString& caption) { setText(caption); }
    bool Default() const { return isDefault(); }
    void set_Default(bool on);
    int ModalResult() const { return modal_result_; }
    void set_ModalResult(int result) { modal_result_ = result; }
    bool TabStop() const;
    void set_TabStop(bool on);
    QString Hint() const { return toolTip(); }
    void set_Hint(const QString& hint) { setToolTip(hint); }

    // The button's click, by mouse, keyboard or code: the form receives the
    // modal result first, then OnClick runs.
    virtual void Click();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int modal_result_ = 0;
};

} // namespace vcl
