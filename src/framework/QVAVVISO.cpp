/*
 * Builds a small window with one centred message line, centres it on the primary screen when shown
 * and has it freed on closing. titolo is read only at the show, so it must be set before.
 */
#include "QVAVVISO.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "FormKit.h"

namespace {

const QString kTitoloPredefinito = QStringLiteral("Elaborazione in esecuzione");

} // namespace

Tavviso::Tavviso(QWidget* owner) : vcl::TForm(owner) {}

void Tavviso::CreateComponents()
{
    set_Caption(kTitoloPredefinito);
    set_BorderIcons(0);
    setFont(QFont(QStringLiteral("Microsoft Sans Serif"), 8));
    resize(683, 82);

    v_messaggio = vcl::componente<QLabel>(this, QStringLiteral("v_messaggio"), {8, 29, 666, 24});
    v_messaggio->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    v_messaggio->setAutoFillBackground(false); // transparent
    QFont carattere = font();
    carattere.setPixelSize(19);
    v_messaggio->setFont(carattere);
}

void Tavviso::FormShow()
{
    if (!titolo.isEmpty())
        set_Caption(titolo);
    // frameGeometry includes the title bar and borders, so the whole frame is centred in the area
    // free of taskbars. Without a screen the position stays as it was.
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        QRect area = frameGeometry();
        area.moveCenter(schermo->availableGeometry().center());
        move(area.topLeft());
    }
}

void Tavviso::FormClose(vcl::CloseAction& action) { action = vcl::caFree; }

void inizializza_QVAVVISO() { vcl::register_form<Tavviso>(QStringLiteral("Tavviso")); }
