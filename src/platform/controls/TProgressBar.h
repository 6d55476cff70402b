#pragma once
// The class library's progress bar: a position between Min and Max moved by
// StepIt. A step past Max starts the bar again from Min, so a bar stepped
// without end shows activity rather than completion. A run steps the bar far
// faster than anyone can see, and each visible step was a synchronous paint:
// the bar is painted at most every 50 ms, the last position as soon as the
// run lets the events through.
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>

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
    void set_Min(int v);
    int Max() const { return maximum(); }
    void set_Max(int v);
    int Position() const { return posizione_; }
    // Kept inside Min .. Max.
    void set_Position(int v);
    int Step() const { return step_; }
    void set_Step(int v) { step_ = v; }

    void StepIt();
    void StepBy(int delta);

private:
    void mostra(int posizione);
    void mostra_ora();

    int step_ = 10;
    int posizione_ = 0;
    QElapsedTimer dipinta_;
    QTimer in_attesa_;
};

} // namespace vcl
