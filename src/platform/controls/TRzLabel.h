/*
 * Wraps QLabel so that caption, alignment and word wrap live in the Qt label, while the background
 * colour is held here. That colour and the transparent flag are independent: either can be set
 * first, and the painting follows from both. Clicks reach the owner through two handlers that may
 * stay unset.
 */
#pragma once
// The class library's label: a caption with its own colour (painted unless
// transparent), font colour, alignment, word wrap and click events.
#include <QColor>
#include <QLabel>

#include "TWinControl.h"

namespace vcl {

class TRzLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE set_Caption)
    Q_PROPERTY(QColor Color READ Color WRITE set_Color)
    Q_PROPERTY(bool Transparent READ Transparent WRITE set_Transparent)
    Q_PROPERTY(int StyleElements READ StyleElements WRITE set_StyleElements)
public:
    explicit TRzLabel(QWidget* parent = nullptr);
    ~TRzLabel() override;

    QString Caption() const { return text(); }
    void set_Caption(const QString& caption) { setText(caption); }
    // Gives the remembered colour even while the label is transparent and does not paint it.
    QColor Color() const { return color_; }
    void set_Color(const QColor& color);
    bool Transparent() const { return transparent_; }
    void set_Transparent(bool transparent);
    QColor FontColor() const;
    void set_FontColor(const QColor& color);
    Qt::Alignment Alignment() const { return alignment(); }
    void set_Alignment(Qt::Alignment alignment) { setAlignment(alignment); }
    bool WordWrap() const { return wordWrap(); }
    void set_WordWrap(bool on) { setWordWrap(on); }
    int StyleElements() const { return style_elements_; }
    void set_StyleElements(int elements) { style_elements_ = elements; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // To be called after a change of color_ or transparent_, as it applies the two together.
    void paint_color();
    QColor color_;
    bool transparent_ = true;
    int style_elements_ = 7;
};

} // namespace vcl
