/*
 * Fills the edit from field_edit_text() and writes its text back through store_text_into_field().
 */
#include "TRzDBEdit.h"

#include "TField.h"

namespace vcl {

QString field_edit_text(const TField* field)
{
    if (field == nullptr)
        return QString();
    // Memo and binary fields show a fixed label instead of their content, and its case tells Null
    // from filled.
    switch (field->DataType()) {
    case ftMemo:
    case ftWideMemo: return field->IsNull() ? QStringLiteral("(memo)") : QStringLiteral("(MEMO)");
    case ftBlob:
    case ftBytes: return field->IsNull() ? QStringLiteral("(blob)") : QStringLiteral("(BLOB)");
    default: return field->AsString();
    }
}

TRzDBEdit::TRzDBEdit(QWidget* parent) : TRzDBControl<TRzEdit>(parent) {}

TRzDBEdit::~TRzDBEdit() = default;

void TRzDBEdit::load_from_field() { set_Text(field_edit_text(Field())); }

void TRzDBEdit::store_into_field() { store_text_into_field(Field(), Text()); }

} // namespace vcl
