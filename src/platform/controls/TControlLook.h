#pragma once
// The published look shared by the edit-like controls: background colours by
// state (normal, read-only, disabled, focused) and the own frame with its
// hot-track colour. The background is the control's palette (Base), the frame
// is drawn by the look style from painted_frame(), so the colour a property
// names is the colour on screen and a change of state costs a repaint, not a
// new style sheet.
#include <QColor>
#include <QRect>
#include <QString>

class QWidget;

namespace vcl {

enum TFramingPreference { fpXPThemes = 0, fpCustomFraming = 1 };
enum TStyleElement { seFont = 1, seClient = 2, seBorder = 4 };

// The system colours the look uses.
QColor clWindow();
QColor clBtnFace();
QColor clBtnShadow();
QColor clInfoBk();

class TControlLook {
public:
    virtual ~TControlLook();
    TControlLook(const TControlLook&) = delete;
    TControlLook& operator=(const TControlLook&) = delete;

    QColor Color() const { return color_; }
    // A focus colour never set apart from the colour follows it, so a colour
    // given to a focused control shows at once.
    void set_Color(const QColor& c);
    QColor ReadOnlyColor() const { return read_only_color_; }
    void set_ReadOnlyColor(const QColor& c) { assign(read_only_color_, c); }
    QColor DisabledColor() const { return disabled_color_; }
    void set_DisabledColor(const QColor& c) { assign(disabled_color_, c); }
    QColor FocusColor() const { return focus_color_; }
    void set_FocusColor(const QColor& c) { assign(focus_color_, c); }
    bool ReadOnlyColorOnFocus() const { return read_only_color_on_focus_; }
    void set_ReadOnlyColorOnFocus(bool v) { assign(read_only_color_on_focus_, v); }
    bool FrameVisible() const { return frame_visible_; }
    void set_FrameVisible(bool v) { assign(frame_visible_, v); }
    int FramingPreference() const { return framing_preference_; }
    void set_FramingPreference(int v) { assign(framing_preference_, v); }
    bool FrameHotTrack() const { return frame_hot_track_; }
    void set_FrameHotTrack(bool v) { assign(frame_hot_track_, v); }
    QColor FrameHotColor() const { return frame_hot_color_; }
    void set_FrameHotColor(const QColor& c) { assign(frame_hot_color_, c); }
    QColor FrameColor() const { return frame_color_; }
    void set_FrameColor(const QColor& c) { assign(frame_color_, c); }
    // The frame's drawing style (a TFrameStyleEx of the panels): kept for
    // the controls that read it back; the look draws every style as a line.
    int FrameStyle() const { return frame_style_; }
    void set_FrameStyle(int v) { frame_style_ = v; }
    int StyleElements() const { return style_elements_; }
    // Style elements without the client (or the font) keep the control's own
    // background (or text colour) under a skin: the control says so through
    // the dynamic properties "sfondo_proprio" and "testo_proprio", which the
    // skins' rules select to leave those colours to the control.
    void set_StyleElements(int v);

    // What is painted now.
    QColor painted_background() const;
    // The own frame's colour, invalid when the control keeps its native frame.
    QColor painted_frame() const;

protected:
    explicit TControlLook(QWidget* self);

    // Shows the look again after a change of state or property.
    virtual void apply_look();
    // Whether the control shows itself as read-only.
    virtual bool look_read_only() const { return false; }
    void set_hovered(bool hovered);
    // Fills the part of the background a paint event repaints, when a skin's
    // rule left it to the control (see set_StyleElements); the skin's own
    // painting then adds only the border. Called before the widget's own
    // painting, so the colour is read at paint time like the frame's.
    void paint_own_background(const QRect& area) const;
    QWidget* look_widget() const { return widget_; }

private:
    template <typename T> void assign(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        apply_look();
    }

    QWidget* widget_;
    QColor color_;
    QColor read_only_color_;
    QColor disabled_color_;
    QColor focus_color_;
    bool read_only_color_on_focus_ = false;
    bool frame_visible_ = false;
    int framing_preference_ = fpXPThemes;
    bool frame_hot_track_ = false;
    QColor frame_hot_color_;
    QColor frame_color_;
    int frame_style_ = 1;
    int style_elements_ = seFont | seClient | seBorder;
    bool hovered_ = false;
    QColor shown_frame_;
};

// The published properties of TControlLook, for the Q_OBJECT classes that
// carry it.
#define VCL_LOOK_PROPERTIES                                                                                            \
    Q_PROPERTY(QColor Color READ Color WRITE set_Color)                                                                \
    Q_PROPERTY(QColor ReadOnlyColor READ ReadOnlyColor WRITE set_ReadOnlyColor)                                        \
    Q_PROPERTY(QColor DisabledColor READ DisabledColor WRITE set_DisabledColor)                                        \
    Q_PROPERTY(QColor FocusColor READ FocusColor WRITE set_FocusColor)                                                 \
    Q_PROPERTY(bool ReadOnlyColorOnFocus READ ReadOnlyColorOnFocus WRITE set_ReadOnlyColorOnFocus)                     \
    Q_PROPERTY(bool FrameVisible READ FrameVisible WRITE set_FrameVisible)                                             \
    Q_PROPERTY(int FramingPreference READ FramingPreference WRITE set_FramingPreference)                               \
    Q_PROPERTY(bool FrameHotTrack READ FrameHotTrack WRITE set_FrameHotTrack)                                          \
    Q_PROPERTY(QColor FrameHotColor READ FrameHotColor WRITE set_FrameHotColor)                                        \
    Q_PROPERTY(QColor FrameColor READ FrameColor WRITE set_FrameColor)                                                 \
    Q_PROPERTY(int StyleElements READ StyleElements WRITE set_StyleElements)

} // namespace vcl
