/*
 * Paints a centred row of dots and lets a timer move the dark one along: each tick advances the
 * frame index and asks for a repaint, and painting reads that index, or draws nothing while
 * animation is off.
 */
#include "TActivityIndicator.h"

#include <QPainter>
#include <QTimer>

TActivityIndicator::TActivityIndicator(QWidget* parent) : QWidget(parent), timer_(new QTimer(this))
{
    timer_->setInterval(120);
    QObject::connect(timer_, &QTimer::timeout, this, [this] {
        frame_ = (frame_ + 1) % kDots;
        update();
    });
}

void TActivityIndicator::set_Animate(bool on)
{
    animate_ = on;
    if (on)
        timer_->start();
    else
        timer_->stop();
    update();
}

void TActivityIndicator::set_IndicatorSize(int size)
{
    dot_size_ = size;
    update();
}

void TActivityIndicator::paintEvent(QPaintEvent*)
{
    if (!animate_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const int gap = dot_size_;
    // Eight dots of 10 pixels with seven gaps of 10 take 150, so a 200 pixel wide control starts
    // at 25.
    const int width = kDots * dot_size_ + (kDots - 1) * gap;
    int x = (this->width() - width) / 2;
    const int y = (height() - dot_size_) / 2;
    for (int i = 0; i < kDots; ++i, x += dot_size_ + gap) {
        p.setBrush(i == frame_ ? QColor(40, 40, 40) : QColor(190, 190, 190));
        p.drawEllipse(x, y, dot_size_, dot_size_);
    }
}
