#pragma once
// The class library's page control and its pages: a tab widget whose pages
// are named child components, brought to front by ActivePage.
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include "AlignControls.h"
#include "TWinControl.h"

namespace vcl {

class TRzPageControl;

class TRzTabSheet : public QWidget, public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE set_Caption)
    Q_PROPERTY(bool TabVisible READ TabVisible WRITE set_TabVisible)
public:
    // A page is made inside its page control, after the pages already there.
    explicit TRzTabSheet(TRzPageControl* page_control);
    ~TRzTabSheet() override;

    TRzPageControl* PageControl() const { return page_control_; }
    QString Caption() const { return caption_; }
    void set_Caption(const QString& caption);
    bool TabVisible() const;
    void set_TabVisible(bool visible);
    int PageIndex() const;

private:
    TRzPageControl* page_control_;
    QString caption_;
};

class TRzPageControl : public QTabWidget, public TWinControl {
    Q_OBJECT
    Q_PROPERTY(int ActivePageIndex READ ActivePageIndex WRITE set_ActivePageIndex)
public:
    explicit TRzPageControl(QWidget* parent = nullptr);
    ~TRzPageControl() override;

    int PageCount() const { return count(); }
    TRzTabSheet* Pages(int index) const; // nullptr out of range
    TRzTabSheet* ActivePage() const;
    // A page of another control is refused (the active page stays).
    void set_ActivePage(TRzTabSheet* page);
    int ActivePageIndex() const { return currentIndex(); }
    void set_ActivePageIndex(int index) { setCurrentIndex(index); }
    TAlign Align() const { return align_of(this); }
    void set_Align(TAlign align) { set_align(this, align); }

    TNotifyEvent OnChange;
};

} // namespace vcl
