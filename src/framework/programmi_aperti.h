#pragma once
// The main window's bar of open screens (one button each, at most 21, a green
// light on the active one) and the user's favourite programs (a group bar in
// the window and the data module's pop_preferiti), kept in table prf. The main
// window lies outside this library: it implements tfinestra_principale, and
// the routines receive it as a plain widget.
#include <QString>
#include <array>
#include <vector>

class QToolBox;
class QToolButton;
class QWidget;
namespace vcl {
class TMenuItem;
}

class tfinestra_principale {
public:
    static constexpr int posti_programmi_aperti = 21;

    virtual ~tfinestra_principale();

    // The panel along the bottom that holds the open-program buttons.
    QWidget* pannello_taskbar = nullptr;
    // The favourites' group bar: one page per group.
    QToolBox* gruppo_preferiti = nullptr;
    std::array<QToolButton*, posti_programmi_aperti> pulsanti_programmi_aperti{};
    std::array<QWidget*, posti_programmi_aperti> form_programmi_aperti{};
    std::vector<vcl::TMenuItem*> voci_preferiti;
    QString programma_da_aggiungere;
};

// Adds the screen's button, active; all 21 slots taken: no button.
void aggiungi_programma_aperto(QWidget* finestra, const QString& codice, const QString& descrizione, QWidget* form);
// Makes the screen's button the active one; `porta_avanti` also brings the
// screen forward.
void attiva_programma_aperto(QWidget* finestra, const QString& nome_form, bool porta_avanti);
void rimuovi_programma_aperto(QWidget* finestra, const QString& nome_form);
// Rebuilds the group bar and the menu from prf, the rows renumbered 200,
// 400, 600 ... and led by a group.
void carica_preferiti(QWidget* finestra);
// Offers programma_da_aggiungere to the favourites through their manager.
void inserisci_preferito(QWidget* finestra);
