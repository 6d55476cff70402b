#pragma once
// The activity indicator control: a row of dots with one lit dot moving
// along while Animate is on.
#include <QWidget>

class QTimer;

class TActivityIndicator : public QWidget {
public:
    explicit TActivityIndicator(QWidget* parent = nullptr);

    bool Animate() const { return animate_; }
    void set_Animate(bool on);
    // Diameter of each dot, in pixels.
    int IndicatorSize() const { return dot_size_; }
    void set_IndicatorSize(int size);
    int Frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kDots = 8;
    QTimer* timer_;
    bool animate_ = false;
    int dot_size_ = 10;
    int frame_ = 0;
};
