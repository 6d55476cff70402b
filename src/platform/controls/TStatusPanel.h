#pragma once
// One panel of a status bar: a text in a box of a given width (the last
// panel takes what is left).
#include <QLabel>

namespace vcl {

class TStatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit TStatusPanel(QWidget* bar);
    ~TStatusPanel() override;

    QString Text() const { return text(); }
    void set_Text(const QString& text) { setText(text); }
    int Width() const { return width_; }
    void set_Width(int width);

private:
    int width_ = 50;
};

} // namespace vcl
