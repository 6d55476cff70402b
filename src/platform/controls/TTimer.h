#pragma once
// The class library's timer: while enabled and with a positive interval it
// fires OnTimer every Interval milliseconds on the main thread.
#include <QObject>
#include <functional>

class QTimer;

namespace vcl {

class TTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Interval READ Interval WRITE set_Interval)
    Q_PROPERTY(bool Enabled READ Enabled WRITE set_Enabled)
public:
    explicit TTimer(QObject* owner = nullptr);
    ~TTimer() override;

    int Interval() const { return interval_; }
    void set_Interval(int ms);
    bool Enabled() const { return enabled_; }
    void set_Enabled(bool on);

    std::function<void(QObject* sender)> OnTimer;

private:
    void update_timer();
    QTimer* timer_;
    int interval_ = 1000;
    bool enabled_ = true;
};

} // namespace vcl
