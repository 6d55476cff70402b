#pragma once
// The unit's label class and the screen-style hook that lets such labels keep
// their own colours under a screen style.
//
// The screen style is the application's style sheet, which overrides the
// colours of every label it names. The hook gives its label a style sheet of
// its own, which outranks the application's: the designed colours (the
// label's Color, transparent when it is, and its font colour) for the enabled
// state, the style's disabled-edit colours for the disabled one. It rebuilds
// that sheet when the style, the palette or the enabled state changes, so a
// new style or a colour the program sets later still shows as designed.
#include <QColor>
#include <QString>

#include "TRzLabel.h"
#include "TStyleManager.h"

// The label of this unit's forms: the class library's label with the hook.
class trzlabel_vx : public vcl::TRzLabel {
    Q_OBJECT
public:
    using vcl::TRzLabel::TRzLabel;
};

class TEditStyleHookColor : public vcl::TStyleHook {
    Q_OBJECT
public:
    explicit TEditStyleHookColor(QWidget* control);

    // The colours the label shows now: its own when enabled, the style's
    // disabled-edit colours when disabled.
    QColor brush_color() const { return brush_; }
    QColor font_color() const { return font_color_; }

    // The style's colours of a disabled edit.
    struct Disabled {
        QColor sfondo;
        QColor testo;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor designed_brush() const;
    void update_colors();
    void schedule_apply();
    void apply();

    QColor designed_font_;
    QColor brush_;
    QColor font_color_;
    Disabled disabled_;
    QString style_sheet_seen_;
    bool applying_ = false;
    bool apply_pending_ = false;
};

// The unit's initialisation: registers the hook for the unit's label class.
void inizializza_QVCONTACTUS();
