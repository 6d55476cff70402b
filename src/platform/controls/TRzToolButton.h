#pragma once
// A button of a tool bar: caption, hint, picture and click. Created on a
// tool bar it puts itself after the bar's last button.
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

    virtual void Click() { fire(OnClick); }

private:
    int image_index_ = -1;
};

} // namespace vcl
