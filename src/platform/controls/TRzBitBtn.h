#pragma once
// A push button with a picture beside its caption.
#include <QPixmap>

#include "TRzButton.h"

namespace vcl {

class TRzBitBtn : public TRzButton {
    Q_OBJECT
public:
    explicit TRzBitBtn(QWidget* parent = nullptr);
    ~TRzBitBtn() override;

    QPixmap Glyph() const { return glyph_; }
    void set_Glyph(const QPixmap& glyph);

private:
    QPixmap glyph_;
};

} // namespace vcl
