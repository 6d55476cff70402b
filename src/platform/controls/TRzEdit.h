#pragma once
// The class library's edit: a one-line text with the published look, the
// key and mouse events and the steps its subclasses extend (Change,
// KeyPress, DoEnter / DoExit).
#include <QLineEdit>

#include "Alignment.h"
#include "TRzControl.h"

namespace vcl {

class TRzEdit : public TRzControl<QLineEdit> {
    Q_OBJECT
    VCL_LOOK_PROPERTIES
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE set_ReadOnly)
    Q_PROPERTY(bool TabStop READ TabStop WRITE set_TabStop)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE set_AutoSize)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE set_MaxLength)
    Q_PROPERTY(QString Text READ Text WRITE set_Text)
    Q_PROPERTY(QString Hint READ Hint WRITE set_Hint)
    Q_PROPERTY(QChar PasswordChar READ PasswordChar WRITE set_PasswordChar)
    Q_PROPERTY(int Alignment READ Alignment WRITE set_Alignment)
public:
    explicit TRzEdit(QWidget* parent = nullptr);
    ~TRzEdit() override;

    bool ReadOnly() const { return read_only_; }
    void set_ReadOnly(bool v);
    bool AutoSize() const { return auto_size_; }
    void set_AutoSize(bool v);
    // 0: no limit.
    int MaxLength() const { return max_length_; }
    void set_MaxLength(int v);
    // With an edit mask the text keeps the mask's literals and blanks
    // ("  /  /    " for an empty date). Controls that read their text their
    // own way override it.
    virtual QString Text() const;
    void set_Text(const QString& v);
    QChar PasswordChar() const { return password_char_; }
    void set_PasswordChar(QChar c);
    int Alignment() const { return alignment_; }
    void set_Alignment(int v);

    // Whether the text cannot be changed now (own flag, or what a subclass
    // adds, such as a dataset that cannot be modified).
    virtual bool effective_read_only() const { return read_only_; }

protected:
    // Applies effective_read_only() to the editor and the look.
    void refresh_read_only();
    bool look_read_only() const override { return effective_read_only(); }
    void changeEvent(QEvent* e) override;

private:
    void fit_height();

    bool read_only_ = false;
    bool auto_size_ = true;
    int max_length_ = 0;
    QChar password_char_;
    int alignment_ = taLeftJustify;
};

} // namespace vcl
