#include "QVCONTACTUS.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>

#include "TypInfo.h"

namespace {

// The style's colours of a disabled edit: what the current screen style (or
// the plain style) gives a disabled edit once polished.
TEditStyleHookColor::Disabled colori_edit_disabilitato()
{
    QLineEdit campione;
    campione.setEnabled(false);
    campione.ensurePolished();
    const QPalette& p = campione.palette();
    return {p.color(QPalette::Disabled, QPalette::Base), p.color(QPalette::Disabled, QPalette::Text)};
}

// A colour the program gave the label sets every group alike; the palettes a
// style sheet builds differ between the enabled and the disabled state.
bool colore_del_programma(const QPalette& p)
{
    const QColor attivo = p.color(QPalette::Active, QPalette::WindowText);
    return p.color(QPalette::Inactive, QPalette::WindowText) == attivo &&
        p.color(QPalette::Disabled, QPalette::WindowText) == attivo;
}

QString regola(const char* stato, const QColor& testo, const QString& sfondo)
{
    return QStringLiteral("QLabel:%1 { color: %2; background-color: %3; }")
        .arg(QLatin1String(stato), testo.name(QColor::HexArgb), sfondo);
}

} // namespace

TEditStyleHookColor::TEditStyleHookColor(QWidget* control)
    : vcl::TStyleHook(control), designed_font_(control->palette().color(QPalette::Active, QPalette::WindowText))
{
    // Attached at the first polish: the style has not touched the palette yet.
    apply();
}

bool TEditStyleHookColor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Control() || applying_)
        return false;
    switch (event->type()) {
    case QEvent::PaletteChange: {
        const QPalette& p = Control()->palette();
        // During a change of the screen style the style restores and rebuilds
        // palettes: those are not the program's colours.
        if (qApp->styleSheet() == style_sheet_seen_ && colore_del_programma(p) &&
            p.color(QPalette::WindowText) != designed_font_) {
            designed_font_ = p.color(QPalette::WindowText);
            schedule_apply();
        }
        break;
    }
    case QEvent::StyleChange: schedule_apply(); break;
    case QEvent::EnabledChange:
        // The sheet already holds both states: only the colours in use change.
        update_colors();
        break;
    default: break;
    }
    return false;
}

void TEditStyleHookColor::schedule_apply()
{
    // Not from inside the style's own polishing: once the event is through.
    if (apply_pending_)
        return;
    apply_pending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { apply(); }, Qt::QueuedConnection);
}

QColor TEditStyleHookColor::designed_brush() const
{
    QWidget* c = Control();
    if (vcl::IsPublishedProp(c, QStringLiteral("Color")))
        return vcl::GetPropValue(c, QStringLiteral("Color")).value<QColor>();
    return c->palette().color(QPalette::Active, QPalette::Window);
}

void TEditStyleHookColor::update_colors()
{
    disabled_ = colori_edit_disabilitato();
    if (Control()->isEnabled()) {
        brush_ = designed_brush();
        font_color_ = designed_font_;
    } else {
        brush_ = disabled_.sfondo;
        font_color_ = disabled_.testo;
    }
}

void TEditStyleHookColor::apply()
{
    apply_pending_ = false;
    QWidget* c = Control();
    update_colors();
    const bool trasparente = vcl::IsPublishedProp(c, QStringLiteral("Transparent")) &&
        vcl::GetPropValue(c, QStringLiteral("Transparent")).toBool();
    const QString sfondo = trasparente ? QStringLiteral("transparent") : designed_brush().name(QColor::HexArgb);
    // Both states at once, so the enabled colours stay in the palette's active
    // group whatever the state.
    const QString foglio = regola("enabled", designed_font_, sfondo) + u'\n' +
        regola("disabled", disabled_.testo, disabled_.sfondo.name(QColor::HexArgb));
    style_sheet_seen_ = qApp->styleSheet();
    if (foglio == c->styleSheet())
        return;
    applying_ = true;
    c->setStyleSheet(foglio);
    applying_ = false;
}

void inizializza_QVCONTACTUS() { vcl::TStyleManager::RegisterStyleHook<trzlabel_vx, TEditStyleHookColor>(); }
