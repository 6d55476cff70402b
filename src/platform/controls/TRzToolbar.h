#pragma once
// The class library's tool bar, along the top of its form: a row of tool
// buttons (and separators) in the order they were added. Hiding and showing
// it lays its buttons out again.
#include <QColor>
#include <QFrame>

#include "AlignControls.h"
#include "TWinControl.h"

class QHBoxLayout;

namespace vcl {

class TRzToolButton;

class TRzToolbar : public QFrame, public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QColor GradientColorStop READ GradientColorStop WRITE set_GradientColorStop)
public:
    explicit TRzToolbar(QWidget* parent = nullptr);
    ~TRzToolbar() override;

    // Puts a control (as a rule a tool button) after the last one.
    void AddControl(QWidget* control);
    void AddSeparator();
    int ButtonCount() const;
    TRzToolButton* Buttons(int index) const; // nullptr out of range
    TAlign Align() const { return align_of(this); }
    void set_Align(TAlign align) { set_align(this, align); }

    // The end colour of the bar's gradient (a company's own colour).
    QColor GradientColorStop() const { return gradient_color_stop_; }
    void set_GradientColorStop(const QColor& color) { gradient_color_stop_ = color; }

private:
    QHBoxLayout* layout_;
    QColor gradient_color_stop_;
};

} // namespace vcl
