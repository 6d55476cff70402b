/*
 * Records each step in posizione_ at once but lets steps reach QProgressBar at most about every 50
 * ms: mostra shows the position directly when the last showing is old enough, else it starts one
 * timer that shows the newest value.
 */
#include "TProgressBar.h"

#include <algorithm>

namespace vcl {

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent), TWinControl(this)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    in_attesa_.setSingleShot(true);
    in_attesa_.setInterval(50);
    connect(&in_attesa_, &QTimer::timeout, this, &TProgressBar::mostra_ora);
}

TProgressBar::~TProgressBar() = default;

void TProgressBar::set_Min(int v)
{
    // Flushes a waiting position first; reading value() back below would otherwise lose it.
    mostra_ora();
    setMinimum(v);
    posizione_ = value();
}

void TProgressBar::set_Max(int v)
{
    mostra_ora();
    setMaximum(v);
    posizione_ = value();
}

void TProgressBar::set_Position(int v) { mostra(std::clamp(v, minimum(), maximum())); }

void TProgressBar::StepIt() { StepBy(step_); }

void TProgressBar::StepBy(int delta)
{
    const int nuova = posizione_ + delta;
    // With a range of 0 to 100, 90 + 10 shows 100 and the next step gives 0.
    mostra(nuova > maximum() || nuova < minimum() ? minimum() : nuova);
}

void TProgressBar::mostra(int posizione)
{
    posizione_ = posizione;
    if (!dipinta_.isValid() || dipinta_.hasExpired(in_attesa_.interval()))
        mostra_ora();
    else if (!in_attesa_.isActive())
        in_attesa_.start();
}

void TProgressBar::mostra_ora()
{
    in_attesa_.stop();
    setValue(posizione_);
    dipinta_.start();
}

} // namespace vcl
