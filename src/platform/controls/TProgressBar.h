#pragma once
// The class library's progress bar: a position between Min and Max moved by
// StepIt. A step past Max starts the bar again from Min, so a bar stepped
// without end shows activity rather than completion.
#include <QProgressBar>

#include "TWinControl.h"

namespace vcl {

class TProgressBar : public QProgressBar, public TWinControl {
    Q_OBJECT
    Q_PROPERTY(int Position READ Position WRITE set_Position)
    Q_PROPERTY(int Step READ Step WRITE set_Step)
public:
    explicit TProgressBar(QWidget* parent = nullptr);
    ~TProgressBar() override;

    int Min() const { return minimum(); }
    void set_Min(int v) { setMinimum(v); }
    int Max() const { return maximum(); }
    void set_Max(int v) { setMaximum(v); }
    int Position() const { return value(); }
    // Kept inside Min .. Max.
    void set_Position(int v);
    int Step() const { return step_; }
    void set_Step(int v) { step_ = v; }

    void StepIt();
    void StepBy(int delta);

private:
    int step_ = 10;
};

} // namespace vcl
