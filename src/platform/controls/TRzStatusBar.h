#pragma once
// The class library's status bar, along the bottom of its form: panels with
// texts, or one simple text. A bar without panels shows its simple text.
#include <QFrame>
#include <QRect>
#include <functional>
#include <vector>

#include "AlignControls.h"
#include "TWinControl.h"

class QHBoxLayout;
class QLabel;

namespace vcl {

class TStatusPanel;
class TRzStatusBar;

// `rect`: the panel's place in the bar's coordinates.
using TDrawPanelEvent = std::function<void(TRzStatusBar* bar, TStatusPanel* panel, const QRect& rect)>;

class TRzStatusBar : public QFrame, public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString SimpleText READ SimpleText WRITE set_SimpleText)
    Q_PROPERTY(bool SimplePanel READ SimplePanel WRITE set_SimplePanel)
public:
    explicit TRzStatusBar(QWidget* parent = nullptr);
    ~TRzStatusBar() override;

    int PanelCount() const { return int(panels_.size()); }
    TStatusPanel* Panels(int index) const; // raises vcl::Exception out of range
    TStatusPanel* AddPanel();
    void ClearPanels();

    QString SimpleText() const;
    void set_SimpleText(const QString& text);
    bool SimplePanel() const { return simple_panel_; }
    void set_SimplePanel(bool on);
    TAlign Align() const { return align_of(this); }
    void set_Align(TAlign align) { set_align(this, align); }

    // Runs for owner-drawn panels (TStatusPanel::set_Style).
    TDrawPanelEvent OnDrawPanel;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void show_mode();
    QHBoxLayout* layout_;
    QLabel* simple_;
    std::vector<TStatusPanel*> panels_;
    bool simple_panel_ = false;
};

} // namespace vcl
