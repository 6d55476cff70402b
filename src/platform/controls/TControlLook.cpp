#include "TControlLook.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include "LookStyle.h"
#include "WidgetLook.h"

#include <functional>
#include <utility>

namespace vcl {

namespace {

// The rules that leave the background and the text colour to a control that
// keeps its own: the shipped skins hold them too. As the control's own
// sheet they are preferred to the application's whatever its selectors, so
// a user's skin file without them does not paint over the field.
const QString own_colour_rules = QStringLiteral(
    "QLineEdit[sfondo_proprio=\"true\"], QPlainTextEdit[sfondo_proprio=\"true\"], "
    "QTextEdit[sfondo_proprio=\"true\"], QComboBox[sfondo_proprio=\"true\"], "
    "QComboBox[sfondo_proprio=\"true\"] QLineEdit, QListWidget[sfondo_proprio=\"true\"], "
    "QTreeWidget[sfondo_proprio=\"true\"] { background-color: transparent; }\n"
    "QLineEdit[testo_proprio=\"true\"], QPlainTextEdit[testo_proprio=\"true\"], "
    "QTextEdit[testo_proprio=\"true\"], QComboBox[testo_proprio=\"true\"], "
    "QComboBox[testo_proprio=\"true\"] QLineEdit, QListWidget[testo_proprio=\"true\"], "
    "QTreeWidget[testo_proprio=\"true\"] { color: palette(text); }\n");

// Runs a step on every style change of a widget (an application style
// sheet set, changed or taken away).
class StyleChangeWatcher : public QObject {
public:
    StyleChangeWatcher(QWidget* widget, std::function<void()> step) : QObject(widget), step_(std::move(step))
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange)
            step_();
        return false;
    }

private:
    std::function<void()> step_;
};

const QString watcher_name = QStringLiteral("vx_sorveglia_foglio_stile");

QObject* sheet_watcher(const QWidget* widget)
{
    return widget->findChild<QObject*>(watcher_name, Qt::FindDirectChildrenOnly);
}

bool keeps_own_colour(int style_elements) { return (style_elements & (seClient | seFont)) != (seClient | seFont); }

// The control's own sheet: the own-colour rules while the application has a
// style sheet and the control keeps a colour of its own, else none.
void follow_application_sheet(QWidget* widget, int style_elements)
{
    const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    const bool skin = application && !application->styleSheet().isEmpty();
    const QString wanted = skin && keeps_own_colour(style_elements) ? own_colour_rules : QString();
    // Setting a sheet sends a style change of its own: only a change sets it.
    if (widget->styleSheet() != wanted)
        widget->setStyleSheet(wanted);
}

} // namespace

QColor clWindow() { return QColor(255, 255, 255); }
QColor clBtnFace() { return QColor(240, 240, 240); }
QColor clBtnShadow() { return QColor(160, 160, 160); }
QColor clInfoBk() { return QColor(255, 255, 225); }

TControlLook::TControlLook(QWidget* self)
    : widget_(self), color_(clWindow()), read_only_color_(clInfoBk()), disabled_color_(clBtnFace()),
      focus_color_(clWindow()), frame_hot_color_(clBtnShadow()), frame_color_(clBtnShadow())
{
    install_look_style();
}

// The controls derive from their Qt class first, so the widget is still whole
// here: its watcher goes before the look it calls.
TControlLook::~TControlLook() { delete sheet_watcher(widget_); }

void TControlLook::set_Color(const QColor& c)
{
    if (focus_color_ == color_)
        focus_color_ = c;
    assign(color_, c);
}

QColor TControlLook::painted_background() const
{
    if (!widget_->isEnabled())
        return disabled_color_;
    const bool read_only = look_read_only();
    if (widget_->hasFocus())
        return read_only && read_only_color_on_focus_ ? read_only_color_ : focus_color_;
    return read_only ? read_only_color_ : color_;
}

QColor TControlLook::painted_frame() const
{
    if (!frame_visible_)
        return QColor();
    const bool hot = frame_hot_track_ && widget_->isEnabled() && (widget_->hasFocus() || hovered_);
    return hot ? frame_hot_color_ : frame_color_;
}

void TControlLook::set_StyleElements(int v)
{
    if (v == style_elements_)
        return;
    style_elements_ = v;
    widget_->setProperty("sfondo_proprio", (v & seClient) == 0);
    widget_->setProperty("testo_proprio", (v & seFont) == 0);
    // While an application style sheet is set, a control keeping a colour
    // of its own carries the own-colour rules as its own sheet, which wins
    // over whatever the skin file holds.
    if (!sheet_watcher(widget_) && keeps_own_colour(v)) {
        auto* watcher = new StyleChangeWatcher(widget_, [this] { follow_application_sheet(widget_, style_elements_); });
        watcher->setObjectName(watcher_name);
    }
    if (sheet_watcher(widget_))
        follow_application_sheet(widget_, v);
    // A style sheet chooses its rules when it polishes a widget; the style
    // elements are set once per screen, never on a focus move.
    if (widget_->testAttribute(Qt::WA_StyleSheet) && widget_->testAttribute(Qt::WA_WState_Polished)) {
        widget_->style()->unpolish(widget_);
        widget_->style()->polish(widget_);
        apply_look();
        widget_->update();
    }
}

void TControlLook::paint_own_background(const QRect& area) const
{
    if ((style_elements_ & seClient) || !widget_->testAttribute(Qt::WA_StyleSheet))
        return;
    // A scroll area (memo, list) paints its text on the viewport.
    const auto* area_widget = qobject_cast<const QAbstractScrollArea*>(widget_);
    QPainter p(area_widget ? area_widget->viewport() : widget_);
    p.fillRect(area, painted_background());
}

void TControlLook::set_hovered(bool hovered)
{
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    apply_look();
}

void TControlLook::apply_look()
{
    const QColor background = painted_background();
    if (palette_color(widget_, QPalette::Base) != background)
        set_palette_color(widget_, QPalette::Base, background);
    const QColor frame = painted_frame();
    if (frame != shown_frame_) {
        shown_frame_ = frame;
        widget_->update();
    }
}

} // namespace vcl
