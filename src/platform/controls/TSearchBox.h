#pragma once
// The class library's search box: an edit with a search button at its end.
// Enter or a click on the button runs OnInvokeSearch; with a lower-case
// character case every typed letter goes in lower case; the text hint shows
// while the box is empty.
#include <QString>

#include "TRzEdit.h"

class QAction;

namespace vcl {

enum TEditCharCase { ecNormal = 0, ecUpperCase = 1, ecLowerCase = 2 };

class TSearchBox : public TRzEdit {
    Q_OBJECT
    Q_PROPERTY(QString TextHint READ TextHint WRITE set_TextHint)
    Q_PROPERTY(int CharCase READ CharCase WRITE set_CharCase)
public:
    explicit TSearchBox(QWidget* parent = nullptr);
    ~TSearchBox() override;

    QString TextHint() const { return placeholderText(); }
    void set_TextHint(const QString& hint) { setPlaceholderText(hint); }
    int CharCase() const { return char_case_; }
    void set_CharCase(int char_case) { char_case_ = char_case; }
    // The search button at the box's end.
    QAction* search_button() const { return search_; }

    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& key) override;
    // What Enter and the button run.
    virtual void InvokeSearch() { fire(OnInvokeSearch); }

    TNotifyEvent OnInvokeSearch;

private:
    QAction* search_ = nullptr;
    int char_case_ = ecNormal;
};

} // namespace vcl
