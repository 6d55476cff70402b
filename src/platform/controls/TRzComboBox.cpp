/*
 * Keeps a combo box's items, text and line edit consistent when its style or list changes, and
 * guards the user's ways of changing it while read-only. The line edit exists only while the combo
 * is editable, so code here tests it for null. Popup, keys, typed characters and wheel each ask
 * effective_read_only(), which data-aware subclasses override.
 */
#include "TRzComboBox.h"

#include <QLineEdit>
#include <QWheelEvent>

namespace vcl {

bool key_moves_selection(int key, Qt::KeyboardModifiers shift)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_F4: return true;
    default: return false;
    }
}

TRzComboBox::TRzComboBox(QWidget* parent) : TRzControl<QComboBox>(parent)
{
    set_Style(csDropDown);
    // activated comes only from a user's pick; currentIndexChanged would also report changes made
    // by code.
    connect(this, &QComboBox::activated, this, [this] { Change(); });
    apply_look();
}

TRzComboBox::~TRzComboBox() = default;

void TRzComboBox::set_ReadOnly(bool v)
{
    read_only_ = v;
    refresh_read_only();
}

void TRzComboBox::refresh_read_only()
{
    if (lineEdit() != nullptr)
        lineEdit()->setReadOnly(effective_read_only());
    apply_look();
}

void TRzComboBox::set_Text(const QString& v)
{
    if (isEditable())
        setEditText(v);
    else
        setCurrentIndex(findText(v));
}

QStringList TRzComboBox::Items() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << itemText(i);
    return out;
}

void TRzComboBox::set_Items(const QStringList& items)
{
    // clear() loses the selection, so it is restored by text: with B selected in A, B, the new
    // list C, A, B moves the index from 1 to 2.
    const QString text = Text();
    clear();
    addItems(items);
    set_Text(text);
}

void TRzComboBox::set_Style(int v)
{
    style_ = v;
    const QString text = Text();
    setEditable(v != csDropDownList);
    if (lineEdit() != nullptr) {
        lineEdit()->setReadOnly(effective_read_only());
        // setEditable makes the line edit once; connect it once.
        if (!lineEdit()->property("vx_change_connected").toBool()) {
            connect(lineEdit(), &QLineEdit::textEdited, this, [this] { Change(); });
            // The mark sits on the line edit itself, so a new one made after a spell as
            // csDropDownList is connected again.
            lineEdit()->setProperty("vx_change_connected", true);
        }
        apply_max_length();
    }
    set_Text(text);
}

void TRzComboBox::set_MaxLength(int v)
{
    max_length_ = v;
    apply_max_length();
}

void TRzComboBox::apply_max_length()
{
    // 32767 is QLineEdit's own default; passing 0 would allow no text at all.
    if (lineEdit() != nullptr)
        lineEdit()->setMaxLength(max_length_ > 0 ? max_length_ : 32767);
}

void TRzComboBox::set_FlatButtons(bool v)
{
    flat_buttons_ = v;
    setFrame(!v || FrameVisible());
}

void TRzComboBox::showPopup()
{
    if (!effective_read_only())
        QComboBox::showPopup();
}

void TRzComboBox::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TRzControl<QComboBox>::KeyDown(key, shift);
    // The inherited step has already fired OnKeyDown; a key of 0 makes keyPressEvent() stop there.
    if (effective_read_only() && key_moves_selection(key, shift))
        key = 0;
}

void TRzComboBox::KeyPress(QChar& key)
{
    TRzControl<QComboBox>::KeyPress(key);
    // Control codes pass, so Ctrl+C (3) still copies.
    if (effective_read_only() && key.isPrint())
        key = QChar();
}

void TRzComboBox::wheelEvent(QWheelEvent* e)
{
    if (effective_read_only())
        e->ignore();
    else
        QComboBox::wheelEvent(e);
}

} // namespace vcl
