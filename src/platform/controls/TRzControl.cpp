/*
 * Reduces a Qt key event to the one character that TRzControl passes to KeyPress().
 */
#include "TRzControl.h"

namespace vcl {

QChar typed_char(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    default: break;
    }
    const Qt::KeyboardModifiers mods = event.modifiers();
    // AltGr arrives as Ctrl+Alt on Windows and types printable characters, so that pair goes on to
    // the text below.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        // Ctrl+V gives 86 - 65 + 1 = 22.
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
            return QChar(event.key() - Qt::Key_A + 1);
        return QChar();
    }
    const QString text = event.text();
    if (text.size() == 1 && text.at(0).isPrint())
        return text.at(0);
    return QChar();
}

} // namespace vcl
