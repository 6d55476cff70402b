/*
 * Declares a label that draws from its own picture and three flags; the setters redraw at once,
 * and the picture reports its changes through a hook the constructor sets.
 */
#pragma once
// The class library's image: shows its picture, stretched, proportional or
// centred as asked, and reports clicks.
#include <QLabel>

#include "TPicture.h"
#include "TWinControl.h"

namespace vcl {

class TImage : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool Stretch READ Stretch WRITE set_Stretch)
    Q_PROPERTY(bool Proportional READ Proportional WRITE set_Proportional)
    Q_PROPERTY(bool Center READ Center WRITE set_Center)
public:
    explicit TImage(QWidget* parent = nullptr);
    ~TImage() override;

    // Owned by the control; loading or assigning through this pointer redraws it. The picture's
    // owner_changed hook belongs to the control and must stay set.
    TPicture* Picture() { return &picture_; }
    bool Stretch() const { return stretch_; }
    void set_Stretch(bool on);
    bool Proportional() const { return proportional_; }
    void set_Proportional(bool on);
    bool Center() const { return center_; }
    void set_Center(bool on);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void show_picture();
    // Kept unscaled; the label holds the fitted copy.
    TPicture picture_;
    bool stretch_ = false;
    bool proportional_ = false;
    bool center_ = false;
};

} // namespace vcl
