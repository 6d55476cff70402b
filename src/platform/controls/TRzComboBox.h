#pragma once
// The class library's combo box: Items, ItemIndex, Style (csDropDown: free
// text with a list; csDropDownList: only the list's items). OnChange fires
// when the user picks an item or edits the text, not when code sets them.
// A read-only combo neither opens nor changes.
#include <QComboBox>

#include "TRzControl.h"

namespace vcl {

enum TComboBoxStyle { csDropDown = 0, csSimple = 1, csDropDownList = 2 };

class TRzComboBox : public TRzControl<QComboBox> {
    Q_OBJECT
    VCL_LOOK_PROPERTIES
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE set_ReadOnly)
    Q_PROPERTY(bool TabStop READ TabStop WRITE set_TabStop)
    Q_PROPERTY(QString Text READ Text WRITE set_Text)
    Q_PROPERTY(QString Hint READ Hint WRITE set_Hint)
    Q_PROPERTY(QStringList Items READ Items WRITE set_Items)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE set_ItemIndex)
    Q_PROPERTY(int Style READ Style WRITE set_Style)
    Q_PROPERTY(bool FlatButtons READ FlatButtons WRITE set_FlatButtons)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE set_MaxLength)
public:
    explicit TRzComboBox(QWidget* parent = nullptr);
    ~TRzComboBox() override;

    bool ReadOnly() const { return read_only_; }
    void set_ReadOnly(bool v);
    QString Text() const { return currentText(); }
    // A drop-down list selects the item of that text (none when missing).
    void set_Text(const QString& v);
    QStringList Items() const;
    void set_Items(const QStringList& items);
    int ItemIndex() const { return currentIndex(); }
    void set_ItemIndex(int v) { setCurrentIndex(v); }
    int Style() const { return style_; }
    void set_Style(int v);
    bool FlatButtons() const { return flat_buttons_; }
    void set_FlatButtons(bool v);
    // The longest text that may be typed (0: no limit); a drop-down list
    // takes no typing, so there it is only kept.
    int MaxLength() const { return max_length_; }
    void set_MaxLength(int v);

    virtual bool effective_read_only() const { return read_only_; }

    void showPopup() override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& key) override;

protected:
    void refresh_read_only();
    bool look_read_only() const override { return effective_read_only(); }
    void wheelEvent(QWheelEvent* e) override;

private:
    bool read_only_ = false;
    int style_ = csDropDown;
    bool flat_buttons_ = false;
    int max_length_ = 0;

    void apply_max_length();
};

// Keys that move a combo box's selection.
bool key_moves_selection(int key, Qt::KeyboardModifiers shift);

} // namespace vcl
