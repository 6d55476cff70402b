/*
 * Changes the override cursor in place, so that repeated calls do not pile up on Qt's stack; with
 * none in force, the arrow needs no override.
 */
#include "cursore_schermo.h"

#include <QCursor>
#include <QGuiApplication>

void cursore_schermo(Qt::CursorShape forma)
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(forma));
    else if (forma != Qt::ArrowCursor)
        QGuiApplication::setOverrideCursor(QCursor(forma));
}
