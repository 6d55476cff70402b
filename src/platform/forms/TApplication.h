#pragma once
// The application object: catches what an event handler throws and shows it
// with the error's own message, as the suite expects; the silent abort is
// swallowed and the state reached so far stays.
#include <QApplication>

namespace vcl {

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // A number for the delivery of an event running now (the innermost
    // one); 0 outside every delivery.
    static quint64 current_delivery();

    // Shows an error that reached the application (the default handler).
    void ShowException(const std::exception_ptr& error);
    // Asks the message loop to end once the current handler returns.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Kept apart from Qt's display name, which the window system appends to
    // every window's caption.
    QString Title() const { return title_.isEmpty() ? applicationName() : title_; }
    void set_Title(const QString& title) { title_ = title; }

private:
    bool terminated_ = false;
    QString title_;
};

// The running application object, or nullptr when it is a plain QApplication.
TApplication* Application();

} // namespace vcl
