/*
 * Adds a search action to the edit and leads both Enter and a click on it to the virtual
 * InvokeSearch. Typed characters are put into the chosen case on their way to the base edit.
 */
#include "tasto_invio.h"
#include "TSearchBox.h"

#include <QAction>
#include <QStyle>

namespace vcl {

TSearchBox::TSearchBox(QWidget* parent) : TRzEdit(parent)
{
    search_ = addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    search_->setObjectName(QStringLiteral("search_button"));
    connect(search_, &QAction::triggered, this, [this] { InvokeSearch(); });
}

TSearchBox::~TSearchBox() = default;

void TSearchBox::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TRzEdit::KeyDown(key, shift);
    if (vcl::tasto_invio(key) && shift == Qt::NoModifier) {
        // The key is a reference, so the caller sees 0 in place of Enter.
        key = 0;
        InvokeSearch();
    }
}

void TSearchBox::KeyPress(QChar& key)
{
    if (char_case_ == ecLowerCase)
        key = key.toLower();
    else if (char_case_ == ecUpperCase)
        key = key.toUpper();
    TRzEdit::KeyPress(key);
}

} // namespace vcl
