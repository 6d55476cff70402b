/*
 * Shows the field's text in a memo and writes it back with set_AsString(), even when empty,
 * without calling Clear().
 */
#include "TRzDBMemo.h"

#include "TField.h"

namespace vcl {

TRzDBMemo::TRzDBMemo(QWidget* parent) : TRzDBControl<TRzMemo>(parent) {}

TRzDBMemo::~TRzDBMemo() = default;

void TRzDBMemo::load_from_field()
{
    const TField* f = Field();
    set_Text(f == nullptr ? QString() : f->AsString());
}

void TRzDBMemo::store_into_field() { Field()->set_AsString(Text()); }

} // namespace vcl
