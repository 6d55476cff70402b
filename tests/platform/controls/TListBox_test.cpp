// Dragging a line between list boxes of one window.
#include "TListBox.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

#include "FinestraCampi.h"

using namespace vcl;

namespace {

// What the last drop reported. A null destination means that no drop came; the starting line -2
// differs from the -1 that ItemAtPos gives for no line.
struct caduta {
    QObject* destinazione = nullptr;
    QObject* sorgente = nullptr;
    int riga = -2;
};

// `lista` accepts lines from `da` and notes where they fell.
void accetta_da(TListBox* lista, TListBox* da, caduta& visto)
{
    // Accepts by identity of the source list, so a line dragged within `lista` itself is refused.
    // `visto` is held by reference and must outlive the drags.
    lista->OnDragOver = [da](QObject*, QObject* sorgente, int, int, bool& accetta) { accetta = sorgente == da; };
    lista->OnDragDrop = [lista, &visto](QObject* destinazione, QObject* sorgente, int x, int y) {
        visto = {destinazione, sorgente, lista->ItemAtPos(QPoint(x, y), false)};
    };
}

void muovi(QWidget* vp, QPoint p)
{
    // Built by hand so that the move carries the left button as held down, which is what tells a
    // drag from plain hovering.
    QMouseEvent e(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &e);
}

// Presses on line `riga` of `da` and lets go at `su` in the viewport of `a`.
void trascina(TListBox* da, int riga, TListBox* a, QPoint su, int passo)
{
    QWidget* vp = da->viewport();
    const QPoint inizio = da->visualItemRect(da->item(riga)).center();
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, inizio);
    muovi(vp, inizio + QPoint(0, passo));
    // The release is sent to the list where the press began, as the widget pressed keeps the
    // mouse, so the point over `a` is converted into that list's coordinates and may lie outside
    // it.
    const QPoint fine = vp->mapFromGlobal(a->viewport()->mapToGlobal(su));
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, fine);
}

} // namespace

TEST(TListBox, ALineDroppedOnAListThatAcceptsIt)
{
    vx_test::Window w;
    auto* sinistra = w.add<TListBox>();
    auto* destra = w.add<TListBox>();
    sinistra->Items()->AddStrings({"a", "b", "c"});
    destra->Items()->AddStrings({"x", "y"});
    for (TListBox* l : {sinistra, destra})
        l->set_DragMode(dmAutomatic);
    caduta su_destra, su_sinistra;
    accetta_da(destra, sinistra, su_destra);
    accetta_da(sinistra, destra, su_sinistra);
    w.show();
    const QPoint riga_y = destra->visualItemRect(destra->item(1)).center();
    // Three pixels over Qt's drag threshold; the step of 1 used further down is meant to stay a
    // click.
    const int lontano = QApplication::startDragDistance() + 3;

    trascina(sinistra, 2, destra, riga_y, lontano);
    EXPECT_EQ(su_destra.destinazione, destra);
    EXPECT_EQ(su_destra.sorgente, sinistra);
    EXPECT_EQ(su_destra.riga, 1);
    EXPECT_EQ(sinistra->ItemIndex(), 2) << "the dragged line is the chosen one";
    // Near the bottom, below both lines, the same point gives -1 when the flag is true and 2, the
    // number of lines, when it is false.
    EXPECT_EQ(destra->ItemAtPos(QPoint(riga_y.x(), destra->viewport()->height() - 2), true), -1);
    EXPECT_EQ(destra->ItemAtPos(QPoint(riga_y.x(), destra->viewport()->height() - 2), false), 2);
    EXPECT_EQ(destra->ItemHeight(), destra->visualItemRect(destra->item(0)).height());

    // Cleared so that the null destinations checked from here on cannot be left over from the
    // first drop.
    su_destra = {};
    trascina(sinistra, 0, destra, riga_y, 1);
    EXPECT_EQ(su_destra.destinazione, nullptr) << "a click is no drag";
    trascina(sinistra, 0, sinistra, sinistra->visualItemRect(sinistra->item(1)).center(), lontano);
    EXPECT_EQ(su_sinistra.destinazione, nullptr) << "the left list takes only lines of the right one";
    sinistra->set_DragMode(dmManual);
    // Same distance and same target as the drag that worked, so the drag mode is what stops it.
    trascina(sinistra, 1, destra, riga_y, lontano);
    EXPECT_EQ(su_destra.destinazione, nullptr) << "manual drag mode";
}
