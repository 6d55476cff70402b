/*
 * Builds a plain window with a panel docked along its bottom edge, and registers the class as a
 * form under its own name.
 */
#include "QVMENUCOLL.h"

#include "FormKit.h"
#include "TRzPanel.h"

TMENUCOLL* menu_collegamenti = nullptr;

TMENUCOLL::TMENUCOLL(QWidget* owner) : vcl::TForm(owner) {}

void TMENUCOLL::CreateComponents()
{
    vcl::TForm::CreateComponents();
    set_Caption(QStringLiteral("Gestione associazioni"));
    QFont carattere(QStringLiteral("MS Sans Serif"));
    setFont(carattere);
    set_KeyPreview(true);
    resize(640, 200);
    pannello_taskbar = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_taskbar"), {0, 173, 640, 27});
    // Designed at top 173 with height 27, the panel ends exactly at the window's 200 pixels;
    // docking keeps it there when the window is resized.
    pannello_taskbar->set_Align(vcl::alBottom);
}

void TMENUCOLL::taskbar_aggiungi_programma(const QString&, const QString&, QWidget*) {}
void TMENUCOLL::taskbar_attivazione(const QString&, bool) {}
void TMENUCOLL::taskbar_rimuovi_programma(const QString&) {}

void inizializza_QVMENUCOLL() { vcl::register_form<TMENUCOLL>(QStringLiteral("TMENUCOLL")); }
