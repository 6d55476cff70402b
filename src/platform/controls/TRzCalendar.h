#pragma once
// The date edit's drop-down calendar: the month grid with a "today" and a
// "clear" button (captions and visibility set by the edit). Choosing a day,
// today or clear hands the date to OnDate (a null QDate for clear) and
// closes the popup; Esc closes it without a date.
#include <QFrame>
#include <functional>

class QCalendarWidget;
class QPushButton;

namespace vcl {

class TRzCalendar : public QFrame {
    Q_OBJECT
public:
    explicit TRzCalendar(QWidget* parent = nullptr);
    ~TRzCalendar() override;

    void set_Date(const QDate& date);
    void set_Captions(const QString& today, const QString& clear);
    void set_ButtonsVisible(bool today, bool clear);
    QCalendarWidget* Grid() const { return grid_; }
    QPushButton* TodayButton() const { return today_; }
    QPushButton* ClearButton() const { return clear_; }

    std::function<void(const QDate&)> OnDate;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void choose(const QDate& date);

    QCalendarWidget* grid_ = nullptr;
    QPushButton* today_ = nullptr;
    QPushButton* clear_ = nullptr;
};

} // namespace vcl
