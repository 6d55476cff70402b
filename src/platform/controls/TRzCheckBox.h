#pragma once
// The class library's check box: Checked (or State with grayed), the box
// drawn with FrameColor, OnClick whenever the state changes. A read-only
// check box does not toggle.
#include <QCheckBox>

#include "TRzControl.h"

namespace vcl {

enum TCheckBoxState { cbUnchecked = 0, cbChecked = 1, cbGrayed = 2 };

class TRzCheckBox : public TRzControl<QCheckBox> {
    Q_OBJECT
    VCL_LOOK_PROPERTIES
    Q_PROPERTY(bool Checked READ Checked WRITE set_Checked)
    Q_PROPERTY(int State READ State WRITE set_State)
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE set_AllowGrayed)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE set_ReadOnly)
    Q_PROPERTY(bool TabStop READ TabStop WRITE set_TabStop)
    Q_PROPERTY(QString Caption READ Caption WRITE set_Caption)
    Q_PROPERTY(QString Hint READ Hint WRITE set_Hint)
public:
    explicit TRzCheckBox(QWidget* parent = nullptr);
    ~TRzCheckBox() override;

    bool Checked() const { return isChecked(); }
    void set_Checked(bool v) { setChecked(v); }
    int State() const;
    void set_State(int v);
    bool AllowGrayed() const { return isTristate(); }
    void set_AllowGrayed(bool v) { setTristate(v); }
    bool ReadOnly() const { return read_only_; }
    void set_ReadOnly(bool v);
    QString Caption() const { return text(); }
    void set_Caption(const QString& v) { setText(v); }

    virtual bool effective_read_only() const { return read_only_; }
    // The box's rectangle, where FrameColor is drawn.
    QRect box_rect() const;

protected:
    void refresh_read_only() { apply_look(); }
    void apply_look() override { update(); }
    void nextCheckState() override;
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool read_only_ = false;
};

} // namespace vcl
