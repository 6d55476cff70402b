#pragma once
// The class library's task dialog as our own dialog: a main icon beside the
// main text, radio options, the common buttons, an expandable text behind a
// button and a footer with its icon. Execute() goes through run_modal, so
// the tests' dialog driver receives the dialog and answers it with the same
// calls a user's clicks make (select_radio, click_button, cancel).
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "ModalResult.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;
class QWidget;

namespace vcl {

enum TaskDialogIcon { tdiNone, tdiWarning, tdiError, tdiInformation, tdiApplication };

class TTaskDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTaskDialog(QWidget* parent = nullptr);

    QString Caption() const { return windowTitle(); }
    void set_Caption(const QString& caption) { setWindowTitle(caption); }
    // The main text; "\r\n" and "\r" break lines.
    QString Text() const { return text_; }
    void set_Text(const QString& text);
    TaskDialogIcon MainIcon() const { return main_icon_; }
    void set_MainIcon(TaskDialogIcon icon);

    // MsgButton bits among mbOK, mbYes, mbNo, mbCancel, mbRetry, mbClose.
    int CommonButtons() const { return common_buttons_; }
    void set_CommonButtons(int buttons);
    // The ModalResult of the button that Enter presses and that has the focus.
    int DefaultButton() const { return default_button_; }
    void set_DefaultButton(int modal_result);
    // Esc and the close box end the dialog with mrCancel only when allowed.
    bool AllowCancel() const { return allow_cancel_; }
    void set_AllowCancel(bool allow);

    TaskDialogIcon FooterIcon() const { return footer_icon_; }
    void set_FooterIcon(TaskDialogIcon icon);
    QString FooterText() const { return footer_text_; }
    void set_FooterText(const QString& text);

    QString ExpandButtonCaption() const { return expand_caption_; }
    void set_ExpandButtonCaption(const QString& caption);
    QString ExpandedText() const { return expanded_text_; }
    void set_ExpandedText(const QString& text);
    bool Expanded() const;
    void set_Expanded(bool expanded);

    // Options shown as radio buttons, in the order added (indexes from 0).
    void add_RadioButton(const QString& caption);
    QStringList RadioButtons() const;
    // The option selected when the dialog opens (the first one unless set);
    // an index outside the list raises vcl::Exception.
    void set_DefaultRadioButton(int index);
    // Index of the selected option, -1 when there are none.
    int RadioButton() const;

    // Shows the dialog modally and returns its ModalResult (kept in ModalResult()).
    int Execute();
    int ModalResult() const { return result(); }

    // What the user's clicks do. click_button returns the dialog's
    // ModalResult afterwards, mrNone when no such button is shown; cancel is
    // Esc or the close box and returns mrCancel, or mrNone when not allowed.
    void select_radio(int index);
    int click_button(int modal_result);
    int cancel();
    // The buttons shown, as ModalResults in their order.
    QList<int> shown_buttons() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* button_for(int modal_result) const;
    void rebuild_buttons();
    void update_footer();
    void update_expander();

    QString text_;
    TaskDialogIcon main_icon_ = tdiNone;
    int common_buttons_ = 0;
    int default_button_ = mrNone;
    bool allow_cancel_ = true;
    TaskDialogIcon footer_icon_ = tdiNone;
    QString footer_text_;
    QString expand_caption_;
    QString expanded_text_;

    QLabel* main_icon_label_ = nullptr;
    QLabel* text_label_ = nullptr;
    QVBoxLayout* radio_layout_ = nullptr;
    QList<QRadioButton*> radios_;
    QToolButton* expand_button_ = nullptr;
    QHBoxLayout* button_layout_ = nullptr;
    QList<QPushButton*> buttons_;
    QLabel* expanded_label_ = nullptr;
    QWidget* footer_ = nullptr;
    QLabel* footer_icon_label_ = nullptr;
    QLabel* footer_label_ = nullptr;
};

} // namespace vcl
