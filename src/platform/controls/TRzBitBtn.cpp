/*
 * Shows the glyph as the button's icon at the picture's own size.
 */
#include "TRzBitBtn.h"

namespace vcl {

TRzBitBtn::TRzBitBtn(QWidget* parent) : TRzButton(parent) {}

TRzBitBtn::~TRzBitBtn() = default;

void TRzBitBtn::set_Glyph(const QPixmap& glyph)
{
    glyph_ = glyph;
    setIcon(QIcon(glyph));
    setIconSize(glyph.size());
}

} // namespace vcl
