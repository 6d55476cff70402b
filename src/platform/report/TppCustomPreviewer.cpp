/*
 * Passes the owner to TForm and supplies the preview's Italian caption.
 */
#include "TppCustomPreviewer.h"

namespace vcl {

TppCustomPreviewer::TppCustomPreviewer(QWidget* owner) : TForm(owner) {}

QString preview_caption() { return QStringLiteral("Anteprima di stampa"); }

} // namespace vcl
