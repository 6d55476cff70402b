#pragma once
// The class library's memo: several lines of text with the published look
// and events of the edits.
#include <QPlainTextEdit>

#include "TRzControl.h"

namespace vcl {

class TRzMemo : public TRzControl<QPlainTextEdit> {
    Q_OBJECT
    VCL_LOOK_PROPERTIES
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE set_ReadOnly)
    Q_PROPERTY(bool TabStop READ TabStop WRITE set_TabStop)
    Q_PROPERTY(QString Text READ Text WRITE set_Text)
    Q_PROPERTY(QString Hint READ Hint WRITE set_Hint)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE set_WordWrap)
public:
    explicit TRzMemo(QWidget* parent = nullptr);
    ~TRzMemo() override;

    bool ReadOnly() const { return read_only_; }
    void set_ReadOnly(bool v);
    // Lines end with CR LF, as the class library's memo gives them.
    QString Text() const;
    void set_Text(const QString& v);
    QStringList Lines() const;
    bool WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void set_WordWrap(bool v) { setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }

    virtual bool effective_read_only() const { return read_only_; }

protected:
    void refresh_read_only();
    bool look_read_only() const override { return effective_read_only(); }

private:
    bool read_only_ = false;
};

} // namespace vcl
