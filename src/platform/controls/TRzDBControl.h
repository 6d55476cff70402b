#pragma once
// What the data-aware controls add to their plain twin: the field link, the
// dataset put into edit by the first key that changes the value (a key is
// dropped when the dataset cannot be changed), Esc to drop the change, the
// value written into the field on exit and before a post, and read-only
// while the field cannot be modified.
#include "TDataSource.h"
#include "TFieldDataLink.h"

namespace vcl {

// Typed characters that change the text: printable ones, Backspace, Ctrl+V,
// Ctrl+X.
bool char_changes_text(QChar ch);

// A text control's value into its field: an empty text clears a field that
// is not a text (a number or a date has no empty value).
void store_text_into_field(TField* field, const QString& text);

template <class Base> class TRzDBControl : public Base {
public:
    TDataSource* DataSource() const { return link_.DataSource(); }
    void set_DataSource(TDataSource* source) { link_.set_DataSource(source); }
    QString DataField() const { return link_.FieldName(); }
    void set_DataField(const QString& name) { link_.set_FieldName(name); }
    TField* Field() const { return link_.Field(); }
    TFieldDataLink& DataLink() { return link_; }

    bool effective_read_only() const override { return Base::ReadOnly() || !link_.CanModify(); }

    void Change() override
    {
        link_.Modified();
        Base::Change();
    }

    void KeyDown(int& key, Qt::KeyboardModifiers shift) override
    {
        Base::KeyDown(key, shift);
        const bool changes = key == Qt::Key_Delete || (key == Qt::Key_Insert && (shift & Qt::ShiftModifier));
        if (changes && !begin_change())
            key = 0;
    }

    void KeyPress(QChar& key) override
    {
        Base::KeyPress(key);
        if (key == QChar(27)) {
            link_.Reset();
            key = QChar();
        } else if (char_changes_text(key) && !begin_change()) {
            key = QChar();
        }
    }

    void DoExit() override
    {
        link_.UpdateRecord();
        Base::DoExit();
    }

protected:
    explicit TRzDBControl(QWidget* parent) : Base(parent), link_(this)
    {
        link_.OnDataChange = [this] { load_from_field(); };
        link_.OnUpdateData = [this] { store_into_field(); };
        link_.OnEditingChange = [this] { this->refresh_read_only(); };
        this->refresh_read_only();
    }

    // Shows the field's value (no field: the empty value).
    virtual void load_from_field() = 0;
    // Writes the shown value into Field(), which is not nullptr here.
    virtual void store_into_field() = 0;

    // Puts the dataset into edit for a change by the user.
    bool begin_change()
    {
        if (Base::ReadOnly() || !link_.Edit())
            return false;
        this->refresh_read_only();
        return true;
    }

    TFieldDataLink link_;
};

} // namespace vcl
