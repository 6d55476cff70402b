#pragma once
// A button of a tool bar: caption, hint, picture and click. Created on a
// tool bar it puts itself after the bar's last button. A button with a
// group index stays down when clicked (a check button): clicking it again
// lifts it only when AllowAllUp; a button going down lifts the others of
// its group on the same bar.
#include <QToolButton>

#include "TWinControl.h"

namespace vcl {

class TRzToolButton : public QToolButton, public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE set_Caption)
    Q_PROPERTY(QString Hint READ Hint WRITE set_Hint)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE set_ImageIndex)
public:
    explicit TRzToolButton(QWidget* parent = nullptr);
    ~TRzToolButton() override;

    QString Caption() const { return text(); }
    void set_Caption(const QString& caption) { setText(caption); }
    QString Hint() const { return toolTip(); }
    void set_Hint(const QString& hint) { setToolTip(hint); }
    int ImageIndex() const { return image_index_; }
    void set_ImageIndex(int index) { image_index_ = index; }

    int GroupIndex() const { return group_index_; }
    void set_GroupIndex(int index);
    bool AllowAllUp() const { return allow_all_up_; }
    void set_AllowAllUp(bool allow) { allow_all_up_ = allow; }
    bool Down() const { return down_; }
    void set_Down(bool down);

    virtual void Click() { fire(OnClick); }

private:
    void pressed_by_user();

    int image_index_ = -1;
    int group_index_ = 0;
    bool allow_all_up_ = false;
    bool down_ = false;
};

} // namespace vcl
