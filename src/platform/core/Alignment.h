#pragma once
// The class library's one horizontal alignment of texts, shared by the edit
// controls and the report components, as the original library shares it.
namespace vcl {

enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

} // namespace vcl
