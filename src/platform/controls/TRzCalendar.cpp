/*
 * Wraps a month grid and two buttons in a popup and sends each pick through choose(). That closes
 * the popup and then passes the date to OnDate. Set captions and button visibility from outside,
 * as the constructor leaves the buttons without text.
 */
#include "TRzCalendar.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace vcl {

TRzCalendar::TRzCalendar(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("calendario"));
    setFrameShape(QFrame::Box);
    auto* column = new QVBoxLayout(this);
    grid_ = new QCalendarWidget(this);
    grid_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    grid_->setFirstDayOfWeek(Qt::Monday);
    grid_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    column->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    today_ = new QPushButton(this);
    today_->setObjectName(QStringLiteral("oggi"));
    clear_ = new QPushButton(this);
    clear_->setObjectName(QStringLiteral("annulla"));
    buttons->addWidget(today_);
    buttons->addWidget(clear_);
    // activated covers Enter on the grid, clicked a plain mouse click, so keyboard and mouse both
    // reach choose().
    connect(grid_, &QCalendarWidget::activated, this, &TRzCalendar::choose);
    connect(grid_, &QCalendarWidget::clicked, this, &TRzCalendar::choose);
    connect(today_, &QPushButton::clicked, this, [this] { choose(QDate::currentDate()); });
    connect(clear_, &QPushButton::clicked, this, [this] { choose(QDate()); });
}

TRzCalendar::~TRzCalendar() = default;

// An invalid date selects today. Selecting by code emits neither clicked nor activated, so OnDate
// is not called.
void TRzCalendar::set_Date(const QDate& date) { grid_->setSelectedDate(date.isValid() ? date : QDate::currentDate()); }

void TRzCalendar::set_Captions(const QString& today, const QString& clear)
{
    today_->setText(today);
    clear_->setText(clear);
}

void TRzCalendar::set_ButtonsVisible(bool today, bool clear)
{
    today_->setVisible(today);
    clear_->setVisible(clear);
}

void TRzCalendar::choose(const QDate& date)
{
    // Closed first, so the popup is already gone when OnDate runs. An empty OnDate must not be
    // called: std::function would throw.
    close();
    if (OnDate)
        OnDate(date);
}

void TRzCalendar::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        close();
    else
        QFrame::keyPressEvent(e);
}

} // namespace vcl
