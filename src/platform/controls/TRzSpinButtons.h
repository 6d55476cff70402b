#pragma once
// The class library's pair of spin buttons: left/down and right/up, each
// with its own click event, laid side by side (horizontal) or one above the
// other.
#include <QWidget>

#include "TWinControl.h"

class QToolButton;

namespace vcl {

enum TOrientation { orHorizontal = 0, orVertical = 1 };

class TRzSpinButtons : public QWidget, public TWinControl {
    Q_OBJECT
public:
    explicit TRzSpinButtons(QWidget* parent = nullptr);
    ~TRzSpinButtons() override;

    int Orientation() const { return orientation_; }
    void set_Orientation(int orientation);
    QToolButton* down_left_button() const { return down_left_; }
    QToolButton* up_right_button() const { return up_right_; }

    virtual void DownLeftClick() { fire(OnDownLeftClick); }
    virtual void UpRightClick() { fire(OnUpRightClick); }

    TNotifyEvent OnDownLeftClick;
    TNotifyEvent OnUpRightClick;

private:
    void lay_out();

    QToolButton* down_left_ = nullptr;
    QToolButton* up_right_ = nullptr;
    int orientation_ = orHorizontal;
};

} // namespace vcl
