/*
 * Searches the inputs of a page control for a text and steps through the matches. ricerca()
 * rebuilds the match list through the recursive cerca_componenti, while avanza_risultato and
 * arretra_risultato only move the index; each ends in mostra_risultato, which takes the highlight
 * off the old control before marking the current one. The list, the index and the highlighted
 * control are the state they share. Controls are held in QPointer, so one destroyed in the
 * meantime reads as null instead of dangling.
 */
#include "ZZBOX_RICERCA.h"

#include <QGroupBox>
#include <QPalette>
#include <QTabWidget>
#include <QWidget>

#include "TRzDBCheckBox.h"
#include "TRzDBComboBox.h"
#include "TRzDBDateTimeEdit.h"
#include "TRzDBEdit.h"
#include "TRzDBGrid.h"
#include "TRzDBMemo.h"
#include "TRzDBNumericEdit.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TSearchBox.h"

namespace {

const QColor viola_ricerca(128, 0, 128);

// The look of an input that can carry the purple frame; nullptr for others.
vcl::TControlLook* aspetto_con_cornice(QWidget* w)
{
    if (auto* e = dynamic_cast<vcl::TRzDBEdit*>(w))
        return e;
    if (auto* e = dynamic_cast<vcl::TRzDBNumericEdit*>(w))
        return e;
    if (auto* e = dynamic_cast<vcl::TRzDBDateTimeEdit*>(w))
        return e;
    if (auto* e = dynamic_cast<vcl::TRzDBComboBox*>(w))
        return e;
    if (auto* e = dynamic_cast<vcl::TRzDBMemo*>(w))
        return e;
    return nullptr;
}

// Widgets to be searched inside, never matched themselves: cerca_componenti goes into them and
// moves on, so a grid or panel whose own name holds the text does not count as a result.
bool contenitore_ricerca(QWidget* w)
{
    return qobject_cast<QGroupBox*>(w) || qobject_cast<vcl::TRzPageControl*>(w) || qobject_cast<vcl::TRzTabSheet*>(w) ||
        qobject_cast<vcl::TRzDBGrid*>(w) || qobject_cast<vcl::TRzPanel*>(w);
}

bool contiene(const QString& testo, const QString& cercato) { return testo.toLower().contains(cercato); }

// The page control's pages are inside its stack: the children searched are
// its pages, in page order.
QList<QWidget*> figli_in_ordine(QWidget* contenitore)
{
    QList<QWidget*> figli;
    if (auto* pc = qobject_cast<vcl::TRzPageControl*>(contenitore)) {
        for (int i = 0; i < pc->PageCount(); ++i)
            figli << pc->widget(i);
        return figli;
    }
    // Only direct child widgets are taken, since the caller does the recursion; windows that
    // merely have the container as parent are left out.
    for (QObject* o : contenitore->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWidgetType() && !w->isWindow())
            figli << w;
    return figli;
}

} // namespace

tbox_ricerca::tbox_ricerca() = default;

tbox_ricerca::~tbox_ricerca() = default;

void tbox_ricerca::ricerca()
{
    ripristina_selezionato();
    frisultati.clear();
    findice_risultato = 0;
    // An empty text must not reach the search: every string contains the empty one, so each
    // visible input would match. The list stays empty instead and the counter shows "0 di 0".
    const QString testo = fbarra_ricerca ? fbarra_ricerca->Text() : QString();
    if (ftab && !testo.isEmpty())
        cerca_componenti(ftab, testo);
    findice_risultato = 0;
    mostra_risultato();
}

void tbox_ricerca::cerca_componenti(QWidget* contenitore, const QString& testo)
{
    for (QWidget* w : figli_in_ordine(contenitore)) {
        if (contenitore_ricerca(w)) {
            cerca_componenti(w, testo);
            continue;
        }
        // isHidden is true only for a control hidden on its own account, not for one whose page is
        // behind another, so inputs on the other pages are still found.
        if (w->isHidden())
            continue;
        bool trovato = false;
        if (aspetto_con_cornice(w))
            trovato = contiene(w->objectName(), testo) || contiene(w->toolTip(), testo);
        else if (auto* c = dynamic_cast<vcl::TRzDBCheckBox*>(w))
            trovato = contiene(w->objectName(), testo) || contiene(w->toolTip(), testo) ||
                contiene(c->Caption(), testo);
        if (trovato)
            frisultati << w;
    }
}

void tbox_ricerca::avanza_risultato()
{
    // Wraps at the end: with 3 matches, index 2 becomes (2 + 1) % 3 = 0. The empty test also keeps
    // the modulo from dividing by zero.
    if (!frisultati.isEmpty())
        findice_risultato = (findice_risultato + 1) % int(frisultati.size());
    mostra_risultato();
}

void tbox_ricerca::arretra_risultato()
{
    // Wraps at the start: with 3 matches, index 0 becomes 2.
    if (!frisultati.isEmpty())
        findice_risultato = findice_risultato <= 0 ? int(frisultati.size()) - 1 : findice_risultato - 1;
    mostra_risultato();
}

void tbox_ricerca::reset()
{
    if (fbarra_ricerca)
        fbarra_ricerca->set_Text(QString());
    if (flbl_hint)
        flbl_hint->set_Caption(QString());
    ripristina_selezionato();
    frisultati.clear();
    findice_risultato = 0;
    mostra_risultato();
}

void tbox_ricerca::ripristina_selezionato()
{
    QWidget* w = fcomponente_selezionato;
    fcomponente_selezionato = nullptr;
    if (!w)
        return;
    // The highlight is undone with fixed defaults, not with values saved when it was set.
    if (vcl::TControlLook* a = aspetto_con_cornice(w)) {
        a->set_FrameVisible(false);
        a->set_FrameColor(vcl::clBtnShadow());
    } else if (auto* c = dynamic_cast<vcl::TRzDBCheckBox*>(w)) {
        c->set_Color(vcl::clBtnFace());
        QPalette p = c->palette();
        // A default QPalette carries the application's colours, which replace the white caption of
        // the highlight.
        p.setColor(QPalette::WindowText, QPalette().color(QPalette::WindowText));
        c->setPalette(p);
    }
}

void tbox_ricerca::mostra_risultato()
{
    ripristina_selezionato();
    if (frisultati.isEmpty()) {
        if (flbl_indice)
            flbl_indice->set_Caption(QStringLiteral("0 di 0"));
        return;
    }
    // value() gives null for an index out of range, and the entry is null too once its control is
    // destroyed; nothing is marked then and the labels keep their text.
    QWidget* w = frisultati.value(findice_risultato);
    if (!w)
        return;
    fcomponente_selezionato = w;
    if (vcl::TRzTabSheet* pagina = pagina_componente(w); pagina && ftab)
        ftab->set_ActivePage(pagina);
    if (vcl::TControlLook* a = aspetto_con_cornice(w)) {
        a->set_StyleElements(0);
        a->set_FrameVisible(true);
        a->set_FrameStyle(vcl::fsFlatBold);
        a->set_FrameColor(viola_ricerca);
    } else if (auto* c = dynamic_cast<vcl::TRzDBCheckBox*>(w)) {
        c->set_StyleElements(0);
        c->set_Color(viola_ricerca);
        QPalette p = c->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        c->setPalette(p);
    }
    if (flbl_hint)
        flbl_hint->set_Caption(QStringLiteral("[campo]\r\n") + w->objectName() + QStringLiteral("\r\n\r\n[aiuto]\r\n") +
                               w->toolTip());
    // The index counts from 0 and the label from 1: index 0 of 3 reads "1 di 3".
    if (flbl_indice)
        flbl_indice->set_Caption(QString::number(findice_risultato + 1) + QStringLiteral(" di ") +
                                 QString::number(frisultati.size()));
}

vcl::TRzTabSheet* tbox_ricerca::pagina_componente(QWidget* componente)
{
    // Starts from the parent and stops at the nearest sheet. With none, nullptr makes
    // mostra_risultato leave the active page alone.
    for (QWidget* p = componente ? componente->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* pagina = qobject_cast<vcl::TRzTabSheet*>(p))
            return pagina;
    return nullptr;
}
