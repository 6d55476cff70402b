#pragma once
// The class library's bevel: a sunken or raised line or box drawn on its
// parent; it takes no input.
#include <QFrame>

#include "AlignControls.h"

namespace vcl {

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public QFrame {
    Q_OBJECT
public:
    explicit TBevel(QWidget* parent = nullptr);
    ~TBevel() override;

    TBevelShape Shape() const { return shape_; }
    void set_Shape(TBevelShape shape);
    TBevelStyle Style() const { return style_; }
    void set_Style(TBevelStyle style);
    TAlign Align() const { return align_of(this); }
    void set_Align(TAlign align) { set_align(this, align); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

} // namespace vcl
