/*
 * Plays a user's actions on windows and list boxes with synthetic Qt input, so that the tests run
 * the widgets' own handlers. The helpers offered in vx_test end with processEvents, which delivers
 * what the action posted before the caller checks the result.
 */
#include "dialoghi_lookup_di_prova.h"

#include <QMouseEvent>

#include "TListBox.h"
#include "TRzComboBox.h"

TGESFLTPROVA::TGESFLTPROVA(QWidget* owner) : vcl::TForm(owner) { setObjectName(QStringLiteral("GESFLT")); }

namespace vx_test {

void scegli_voce(vcl::TRzComboBox* lista, int indice)
{
    lista->set_ItemIndex(indice);
    // Qt emits activated for a user's choice, not for an index set by code, so the signal is sent
    // by hand.
    Q_EMIT lista->activated(indice);
    QApplication::processEvents();
}

void mostra_attiva(QWidget* finestra)
{
    finestra->show();
    QApplication::setActiveWindow(finestra);
    EXPECT_TRUE(QTest::qWaitForWindowActive(finestra));
    QApplication::processEvents();
}

namespace {

QPoint centro_riga(vcl::TListBox* l, int riga)
{
    // A row past the end has no item, so the point lies one row height below the last one, kept
    // inside the viewport. An empty list gives (4, 19).
    if (riga < l->count())
        return l->visualItemRect(l->item(riga)).center();
    const QRect ultima = l->count() > 0 ? l->visualItemRect(l->item(l->count() - 1)) : QRect(0, 0, 10, 10);
    return QPoint(ultima.center().x(), std::min(ultima.bottom() + ultima.height(), l->viewport()->height() - 2));
}

void muovi(QWidget* viewport, const QPoint& punto)
{
    QMouseEvent e(QEvent::MouseMove, punto, viewport->mapToGlobal(punto), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &e);
}

} // namespace

void trascina(vcl::TListBox* da, int riga, vcl::TListBox* a, int riga_su)
{
    QWidget* vp = da->viewport();
    const QPoint inizio = centro_riga(da, riga);
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, inizio);
    // The first move must exceed the drag distance, or the press still counts as a click.
    muovi(vp, inizio + QPoint(0, QApplication::startDragDistance() + 2));
    // The mouse stays grabbed by the list it was pressed on.
    const QPoint fine = vp->mapFromGlobal(a->viewport()->mapToGlobal(centro_riga(a, riga_su)));
    muovi(vp, fine);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, fine);
    QApplication::processEvents();
}

void sposta_fuoco(QWidget* verso)
{
    verso->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

} // namespace vx_test
