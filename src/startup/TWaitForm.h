#pragma once
// The wait form: a text and an activity indicator on top of everything while
// a method runs on a worker thread. Shown, it posts itself msgStartMethod;
// the worker answers with msgMethodResolved or msgMethodRejected (carrying
// the failure's text), and either one closes the form.
#include <QString>
#include <memory>

#include "AsyncTypes.h"
#include "Exception.h"
#include "TForm.h"

class QEventLoop;
class QLabel;
class TActivityIndicator;

class TWaitForm : public vcl::TForm {
    Q_OBJECT
public:
    static constexpr int msgStartMethod = 2024;
    static constexpr int msgMethodResolved = 2025;
    static constexpr int msgMethodRejected = 2026;

    explicit TWaitForm(QWidget* owner = nullptr);
    ~TWaitForm() override;

    void CreateComponents() override;
    void FormShow() override;
    void FormClose(vcl::CloseAction& action) override;

    QString title() const;
    void set_title(const QString& title);

    // The modal show, the class library's way: the other windows are
    // disabled while the form runs its own loop. It does not go through the
    // modal hook: the form asks the user nothing and ends by itself when the
    // method does, so there is nothing for a dialog driver to answer, and
    // skipping the loop would skip the method. Message boxes shown meanwhile
    // still go through the hook.
    int RunModal();

    TActivityIndicator* activityIndicator = nullptr;
    QLabel* title_lbl = nullptr;
    std::unique_ptr<vcl::Exception> e; // the worker's failure
    TThreadMethod customMethod;        // empty: nothing is run

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void start_method();
    void method_ended(const QString* failure);

    bool started_ = false;
    bool running_ = false;
    QEventLoop* loop_ = nullptr;
};
