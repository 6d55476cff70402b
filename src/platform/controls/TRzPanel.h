/*
 * Declares a framed container whose properties live in different places. Caption, border style and
 * style elements are fields, the colour is read back from the palette, and the alignment goes
 * through the AlignControls functions.
 */
#pragma once
// The class library's panel: a container with a colour, a centred caption,
// an outer border and an alignment inside its parent.
#include <QColor>
#include <QFrame>

#include "AlignControls.h"
#include "TWinControl.h"

namespace vcl {

// The values count up from fsNone = 0 to fsFlatRounded = 11, so a style inserted in the middle
// renumbers those after it.
enum TFrameStyleEx {
    fsNone,
    fsFlat,
    fsGroove,
    fsBump,
    fsLowered,
    fsButtonDown,
    fsRaised,
    fsButtonUp,
    fsStatus,
    fsPopup,
    fsFlatBold,
    fsFlatRounded
};

class TRzPanel : public QFrame, public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE set_Caption)
    Q_PROPERTY(QColor Color READ Color WRITE set_Color)
    Q_PROPERTY(int StyleElements READ StyleElements WRITE set_StyleElements)
public:
    explicit TRzPanel(QWidget* parent = nullptr);
    ~TRzPanel() override;

    QString Caption() const { return caption_; }
    void set_Caption(const QString& caption);
    QColor Color() const;
    void set_Color(const QColor& color);
    TAlign Align() const { return align_of(this); }
    void set_Align(TAlign align) { set_align(this, align); }
    TFrameStyleEx BorderOuter() const { return border_outer_; }
    // Several styles share one QFrame look, so border_outer_ is the only record of the exact style
    // chosen; it can't be worked out from the frame.
    void set_BorderOuter(TFrameStyleEx style);
    int StyleElements() const { return style_elements_; }
    void set_StyleElements(int elements) { style_elements_ = elements; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString caption_;
    TFrameStyleEx border_outer_ = fsRaised;
    int style_elements_ = 7;
};

} // namespace vcl
