/*
 * Decides which typed characters need the dataset in edit, and how a control's text becomes a
 * field's value.
 */
#include "TRzDBControl.h"

#include "FieldTypes.h"
#include "TField.h"

namespace vcl {

bool char_changes_text(QChar ch) { return ch.isPrint() || ch == QChar(8) || ch == QChar(22) || ch == QChar(24); }

void store_text_into_field(TField* field, const QString& text)
{
    if (text.isEmpty() && !db::is_text_type(field->DataType()))
        field->Clear();
    else
        field->set_AsString(text);
}

} // namespace vcl
