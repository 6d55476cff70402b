#include "FormScaling.h"

#include <QFont>
#include <QList>
#include <QWidget>

#include <cstdlib>

namespace vcl {

namespace {

struct Original {
    QWidget* widget;
    QFont font;
    bool own_font;
    QRect geometry;
};

// The form and its controls, parents before children, without child windows.
void collect(QWidget* widget, QList<Original>& out)
{
    out.append({widget, widget->font(), widget->testAttribute(Qt::WA_SetFont), widget->geometry()});
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w != nullptr && !w->isWindow())
            collect(w, out);
    }
}

QFont scaled_font(QFont font, int m, int d)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, MulDiv(font.pixelSize(), m, d)));
    else if (font.pointSizeF() > 0)
        font.setPointSize(std::max(1, MulDiv(qRound(font.pointSizeF()), m, d)));
    return font;
}

int scaled_limit(int value, int m, int d) { return value >= QWIDGETSIZE_MAX ? value : MulDiv(value, m, d); }

void scale_limits(QWidget* w, int m, int d)
{
    // A fixed-size form would refuse its new size otherwise.
    w->setMinimumSize(MulDiv(w->minimumWidth(), m, d), MulDiv(w->minimumHeight(), m, d));
    w->setMaximumSize(scaled_limit(w->maximumWidth(), m, d), scaled_limit(w->maximumHeight(), m, d));
}

// Left and right edges scale, so neighbouring controls stay adjacent.
void scale_geometry(QWidget* w, const QRect& g, int m, int d)
{
    const int x = MulDiv(g.x(), m, d);
    const int y = MulDiv(g.y(), m, d);
    w->setGeometry(x, y, MulDiv(g.x() + g.width(), m, d) - x, MulDiv(g.y() + g.height(), m, d) - y);
}

} // namespace

int MulDiv(int a, int m, int d)
{
    if (d == 0)
        return -1; // as the system routine answers a division by zero
    const long long num = static_cast<long long>(a) * m;
    const long long q = (std::llabs(num) + std::llabs(static_cast<long long>(d)) / 2) /
        std::llabs(static_cast<long long>(d));
    return static_cast<int>((num < 0) != (d < 0) ? -q : q);
}

void scale_by(QWidget* form, int m, int d)
{
    if (form == nullptr || m == d || m <= 0 || d <= 0)
        return;
    QList<Original> all;
    collect(form, all);
    // Limits change the size on their own, so every geometry was read first.
    for (const Original& o : all) {
        scale_limits(o.widget, m, d);
        if (o.widget == form)
            form->resize(MulDiv(o.geometry.width(), m, d), MulDiv(o.geometry.height(), m, d));
        else
            scale_geometry(o.widget, o.geometry, m, d);
    }
    // Fonts last, so a self-sizing control fits its new font; sizes as read
    // before any change, so a child that only inherited its parent's font is
    // not scaled twice.
    for (const Original& o : all) {
        if (o.widget == form || o.own_font)
            o.widget->setFont(scaled_font(o.font, m, d));
    }
}

void scale_control(QWidget* control, int m, int d)
{
    if (control == nullptr || m == d || m <= 0 || d <= 0)
        return;
    const QRect g = control->geometry();
    const QFont f = control->font();
    const bool own_font = control->testAttribute(Qt::WA_SetFont);
    scale_limits(control, m, d);
    scale_geometry(control, g, m, d);
    if (own_font)
        control->setFont(scaled_font(f, m, d));
}

} // namespace vcl
