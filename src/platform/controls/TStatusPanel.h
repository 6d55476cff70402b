#pragma once
// One panel of a status bar: a text in a box of a given width (the last
// panel takes what is left). An owner-drawn panel shows no text: its bar's
// OnDrawPanel draws it, or places a control over it, whenever the panel is
// painted, moved or resized.
#include <QLabel>

namespace vcl {

enum TStatusPanelStyle { psText, psOwnerDraw };

class TStatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit TStatusPanel(QWidget* bar);
    ~TStatusPanel() override;

    QString Text() const { return text(); }
    void set_Text(const QString& text) { setText(text); }
    int Width() const { return width_; }
    void set_Width(int width);
    TStatusPanelStyle Style() const { return style_; }
    void set_Style(TStatusPanelStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void disegna();
    int width_ = 50;
    TStatusPanelStyle style_ = psText;
};

} // namespace vcl
