#include "TTimer.h"

#include <QTimer>

namespace vcl {

TTimer::TTimer(QObject* owner) : QObject(owner), timer_(new QTimer(this))
{
    connect(timer_, &QTimer::timeout, this, [this] {
        if (OnTimer)
            OnTimer(this);
    });
    update_timer();
}

TTimer::~TTimer() = default;

void TTimer::set_Interval(int ms)
{
    interval_ = ms;
    update_timer();
}

void TTimer::set_Enabled(bool on)
{
    enabled_ = on;
    update_timer();
}

void TTimer::update_timer()
{
    // As the class library does, changing the interval or re-enabling starts
    // the count again.
    timer_->stop();
    if (enabled_ && interval_ > 0)
        timer_->start(interval_);
}

} // namespace vcl
