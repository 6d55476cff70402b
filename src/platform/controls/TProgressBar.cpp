#include "TProgressBar.h"

#include <algorithm>

namespace vcl {

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent), TWinControl(this)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

TProgressBar::~TProgressBar() = default;

void TProgressBar::set_Position(int v) { setValue(std::clamp(v, minimum(), maximum())); }

void TProgressBar::StepIt() { StepBy(step_); }

void TProgressBar::StepBy(int delta)
{
    const int nuova = value() + delta;
    setValue(nuova > maximum() || nuova < minimum() ? minimum() : nuova);
}

} // namespace vcl
