#pragma once
// The form base of every window. C++ constructors cannot call overrides, so a
// form is built in two phases by create_form<T>(owner): the constructor, then
// CreateComponents() (the form's controls), then FormCreate() (the creation
// chain: an override calls its base first).
#include <QDialog>
#include <QPointer>
#include <QString>
#include <utility>

#include "ModalResult.h"

namespace vcl {

enum CloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
// Bits of BorderIcons.
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };

class TForm : public QDialog {
    Q_OBJECT
public:
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;

    // Phase two of the creation; create_form() calls it once. A form not
    // named by its constructor takes its class name without the first letter
    // ("TGESARC" -> "GESARC") before CreateComponents. An error of FormCreate
    // is shown with its message and the form stays as far as it got.
    void run_creation();

    virtual void CreateComponents() {}
    virtual void FormCreate() {}
    virtual void FormShow() {}
    // Every time the form becomes the active window, the first time too.
    virtual void FormActivate() {}
    // A modal form is never freed by its close: its creator frees it.
    virtual void FormClose(CloseAction& action) {}
    virtual void FormDestroy() {}
    // With KeyPreview, every key pressed in any control of the form comes here
    // first; setting `key` to 0 consumes it.
    virtual void FormKeyDown(int& key, Qt::KeyboardModifiers shift) {}
    // The focus tracker calls it after the enters of every move of the focus
    // inside the form, and when the form gets the focus back: the screens'
    // focus-change notification.
    virtual void ActiveControlChange(QWidget* now) {}
    // The window was moved (also when it is first placed).
    virtual void WindowMoved() {}

    // Shows the form modally (through the modal hook) and returns the result.
    int ShowModal();
    // Shows the form without waiting.
    void Show();
    // Closes the form: a modal one ends its loop with mrCancel unless a
    // result was set; a modeless one frees itself when FreeOnClose is set.
    void Close();

    QString Caption() const { return windowTitle(); }
    void set_Caption(const QString& caption) { setWindowTitle(caption); }
    bool KeyPreview() const { return key_preview_; }
    void set_KeyPreview(bool on);
    int ModalResult() const { return modal_result_; }
    // A non-zero result ends a running modal show, as the class library does.
    void set_ModalResult(int result);
    bool FreeOnClose() const { return testAttribute(Qt::WA_DeleteOnClose); }
    void set_FreeOnClose(bool on) { setAttribute(Qt::WA_DeleteOnClose, on); }
    bool Showing_modal() const { return in_modal_; }

    // The control with the form's focus (also while the form is inactive).
    QWidget* ActiveControl() const { return focusWidget(); }
    void set_ActiveControl(QWidget* control);

    TWindowState WindowState() const;
    void set_WindowState(TWindowState state);
    // TBorderIcon bits; the default is system menu, minimise and maximise.
    int BorderIcons() const { return border_icons_; }
    void set_BorderIcons(int icons);

    // Scales the form and its controls by m/d (see FormScaling.h).
    void ScaleBy(int m, int d);

    // A component (a child object) by name, ignoring case; nullptr if none.
    QObject* FindComponent(const QString& name) const;
    // Components in creation order.
    QObjectList Components() const;

    // Frees the form after its FormDestroy() (which a destructor could not
    // run as an override).
    static void Free(TForm* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void run_destroy_once();
    // The controls go before the form's other components, as the class
    // library frees them: a dataset freed with the form would otherwise make
    // the data-aware controls bound to it reload (and a focused one ask the
    // input method) while the form is half destroyed.
    void free_controls();
    bool key_preview_ = false;
    // The key event last previewed and the widget it was delivered to: an
    // unconsumed key climbs to the parents, and the form sees it only once.
    const QEvent* previewed_key_ = nullptr;
    QPointer<QWidget> previewed_receiver_;
    // The delivery it came with: a form made while the key is handled puts
    // its filter in front of the application's list, and Qt, going on down
    // the shifted list, hands the same key to this form a second time.
    quint64 previewed_delivery_ = 0;
    bool in_modal_ = false;
    bool destroyed_run_ = false;
    int modal_result_ = mrNone;
    int border_icons_ = biSystemMenu | biMinimize | biMaximize;
};

// Creates a form in both phases.
template <class T, class... Args> T* create_form(QWidget* owner, Args&&... args)
{
    T* form = new T(owner, std::forward<Args>(args)...);
    form->run_creation();
    return form;
}

} // namespace vcl
