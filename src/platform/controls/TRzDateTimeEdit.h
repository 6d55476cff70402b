#pragma once
// The date (or time) edit. Date is a QDate: a null date is "no date" and
// shows an empty edit; the zero date 30/12/1899 is a date like any other and
// shows as such. On exit the text becomes the date: a text without digits
// means no date, a text that is no date leaves the date as it was (and is
// shown again). EditMask takes the class library's mask ("!99/99/9999;1; ":
// "9" optional digit, "0" required digit, literals kept, blank " ").
// Alt+Down, or the drop button, opens the calendar.
#include <QDate>
#include <QTime>

#include "TRzEdit.h"

class QAction;

namespace vcl {

class TRzCalendar;

enum TRzDTEditType { etDate = 0, etTime = 1 };

class TRzDateTimeEdit : public TRzEdit {
    Q_OBJECT
    Q_PROPERTY(QDate Date READ Date WRITE set_Date)
    Q_PROPERTY(QTime Time READ Time WRITE set_Time)
    Q_PROPERTY(int EditType READ EditType WRITE set_EditType)
    Q_PROPERTY(QString EditMask READ EditMask WRITE set_EditMask)
    Q_PROPERTY(bool DropButtonVisible READ DropButtonVisible WRITE set_DropButtonVisible)
    Q_PROPERTY(QString CaptionTodayBtn READ CaptionTodayBtn WRITE set_CaptionTodayBtn)
    Q_PROPERTY(QString CaptionClearBtn READ CaptionClearBtn WRITE set_CaptionClearBtn)
    Q_PROPERTY(bool ShowTodayButton READ ShowTodayButton WRITE set_ShowTodayButton)
    Q_PROPERTY(bool ShowClearButton READ ShowClearButton WRITE set_ShowClearButton)
public:
    explicit TRzDateTimeEdit(QWidget* parent = nullptr);
    ~TRzDateTimeEdit() override;

    QDate Date() const { return date_; }
    void set_Date(const QDate& d);
    QTime Time() const { return time_; }
    void set_Time(const QTime& t);
    int EditType() const { return edit_type_; }
    void set_EditType(int v);
    QString EditMask() const { return edit_mask_; }
    void set_EditMask(const QString& mask);
    bool DropButtonVisible() const;
    void set_DropButtonVisible(bool v);
    QString CaptionTodayBtn() const { return caption_today_; }
    void set_CaptionTodayBtn(const QString& v) { caption_today_ = v; }
    QString CaptionClearBtn() const { return caption_clear_; }
    void set_CaptionClearBtn(const QString& v) { caption_clear_ = v; }
    bool ShowTodayButton() const { return show_today_; }
    void set_ShowTodayButton(bool v) { show_today_ = v; }
    bool ShowClearButton() const { return show_clear_; }
    void set_ShowClearButton(bool v) { show_clear_ = v; }

    // The text an empty edit shows: the mask with its blanks, or "".
    QString EmptyText() const;
    // A text without digits: nothing typed.
    static bool text_is_blank(const QString& text);
    // "dd/mm/yyyy" (or "hh:mm" for times) to a date; false when it is none.
    static bool TryTextToDate(const QString& text, QDate& date);
    static QString DateToText(const QDate& date);

    // Opens the calendar under the edit.
    virtual void DropDown();
    TRzCalendar* Calendar() const { return calendar_; }

    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;

protected:
    void focusOutEvent(QFocusEvent* e) override;
    // Changes the date without rewriting the text.
    void store_date(const QDate& d) { date_ = d; }
    // The date chosen in the calendar (null: cleared), as a user's change.
    virtual void calendar_chose(const QDate& d);
    // On exit: the text becomes the date (or time).
    void take_text();
    // After EditType changed.
    virtual void edit_type_changed() {}

private:
    void show_date();

    QDate date_;
    QTime time_;
    int edit_type_ = etDate;
    QString edit_mask_;
    QString caption_today_ = QStringLiteral("Today");
    QString caption_clear_ = QStringLiteral("Clear");
    bool show_today_ = true;
    bool show_clear_ = true;
    QAction* drop_button_ = nullptr;
    TRzCalendar* calendar_ = nullptr;
};

// The class library's edit mask in Qt's input-mask form.
QString qt_input_mask(const QString& edit_mask);

} // namespace vcl
