/*
 * Keeps the main window's bar of open screens, and its favourites, in step with the screens and
 * with the rows behind prf_gruppo. The bar is a pair of parallel arrays in tfinestra_principale:
 * slot i holds a button and the screen it stands for, and both are filled and emptied together. A
 * button is found again by a name built from the screen's object name, so that name must stay the
 * same while the screen is listed. The favourites are torn down and rebuilt whole on each load.
 * They need the data module ARC to exist; the bar does not.
 */
#include "programmi_aperti.h"

#include <QIcon>
#include <QLayout>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "DMARC.h"
#include "FormKit.h"
#include "QVPREFERITI.h"
#include "TField.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

// Defined out of line, it lets compilers such as GCC and Clang emit the vtable and the type
// information used by the dynamic_cast below in this unit alone.
tfinestra_principale::~tfinestra_principale() = default;

namespace {

// A cross-cast from the widget to the interface the main window also implements. It gives null for
// a null pointer or for any other kind of window, and the callers test for that.
tfinestra_principale* parti_finestra(QWidget* finestra) { return dynamic_cast<tfinestra_principale*>(finestra); }

// Lower case makes the lookup ignore case: "FrmClienti" and "FRMCLIENTI" both give
// "btn_frmclienti".
QString nome_pulsante(const QString& nome_form) { return QStringLiteral("btn_") + nome_form.toLower(); }

void accendi(QToolButton* pulsante, bool attivo)
{
    pulsante->setChecked(attivo);
    // Without the data module the folder is empty and the icon is looked up by its bare file name.
    const QString cartella = ARC ? ARC->cartelle.cartella_immagini : QString();
    pulsante->setIcon(
        QIcon(cartella + (attivo ? QStringLiteral("luce_verde.bmp") : QStringLiteral("luce_gialla.bmp"))));
}

} // namespace

void aggiungi_programma_aperto(QWidget* finestra, const QString& codice, const QString& descrizione, QWidget* form)
{
    tfinestra_principale* p = parti_finestra(finestra);
    if (!p)
        return;
    // The loop runs through all the slots even after the button is placed: removals leave gaps, so
    // lit buttons may sit beyond the first free slot and must be switched off too. With no free
    // slot, every light still goes off.
    bool aggiunto = false;
    for (int i = 0; i < tfinestra_principale::posti_programmi_aperti; ++i) {
        QToolButton*& pulsante = p->pulsanti_programmi_aperti[i];
        if (pulsante) {
            accendi(pulsante, false);
            continue;
        }
        if (aggiunto)
            continue;
        aggiunto = true;
        pulsante = new QToolButton(p->pannello_taskbar);
        pulsante->setObjectName(nome_pulsante(form->objectName()));
        pulsante->setText(codice.toLower());
        pulsante->setToolTip(descrizione);
        pulsante->setCheckable(true);
        pulsante->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The button is 2 pixels lower than the panel, so a panel of 30 gives 28. With no panel,
        // or one of 2 pixels or less, the height is 25.
        const int altezza = p->pannello_taskbar ? p->pannello_taskbar->height() - 2 : 25;
        pulsante->setFixedSize(100, altezza > 0 ? altezza : 25);
        pulsante->setProperty("Tag", i);
        accendi(pulsante, true);
        p->form_programmi_aperti[i] = form;
        // The screen is read from the slot at click time, not captured, so a slot emptied
        // meanwhile does nothing. With the button as context object, the connection ends when the
        // button is deleted.
        QObject::connect(pulsante, &QToolButton::clicked, pulsante, [finestra, p, i] {
            if (QWidget* f = p->form_programmi_aperti[i])
                attiva_programma_aperto(finestra, f->objectName(), true);
        });
        if (p->pannello_taskbar && p->pannello_taskbar->layout())
            p->pannello_taskbar->layout()->addWidget(pulsante);
        pulsante->show();
    }
}

void attiva_programma_aperto(QWidget* finestra, const QString& nome_form, bool porta_avanti)
{
    tfinestra_principale* p = parti_finestra(finestra);
    if (!p)
        return;
    bool trovato = false;
    for (int i = 0; i < tfinestra_principale::posti_programmi_aperti; ++i) {
        QToolButton* pulsante = p->pulsanti_programmi_aperti[i];
        if (!pulsante)
            continue;
        // Only the first slot with the name lights up; the others go dark, and an unknown name
        // darkens the whole bar. Setting the state here also undoes the toggle a checkable button
        // makes when it is clicked while already active.
        const bool questo = !trovato && pulsante->objectName() == nome_pulsante(nome_form);
        accendi(pulsante, questo);
        if (!questo)
            continue;
        trovato = true;
        QWidget* form = p->form_programmi_aperti[i];
        if (porta_avanti && form) {
            if (form->isMinimized()) {
                form->showNormal();
            } else {
                form->show();
                form->raise();
                form->activateWindow();
            }
        }
    }
}

void rimuovi_programma_aperto(QWidget* finestra, const QString& nome_form)
{
    tfinestra_principale* p = parti_finestra(finestra);
    if (!p)
        return;
    for (int i = 0; i < tfinestra_principale::posti_programmi_aperti; ++i) {
        QToolButton*& pulsante = p->pulsanti_programmi_aperti[i];
        if (pulsante && pulsante->objectName() == nome_pulsante(nome_form)) {
            // Only the button is deleted; the screen belongs to someone else. Both halves of the
            // slot go back to null so that aggiungi_programma_aperto can use it again. The other
            // lights stay as they are.
            delete pulsante;
            pulsante = nullptr;
            p->form_programmi_aperti[i] = nullptr;
            return;
        }
    }
}

namespace {

void svuota_preferiti(tfinestra_principale* p)
{
    if (p->gruppo_preferiti)
        while (p->gruppo_preferiti->count() > 0) {
            // QToolBox::removeItem does not delete the page, so it is fetched first and deleted
            // afterwards, taking its child buttons with it.
            QWidget* pagina = p->gruppo_preferiti->widget(0);
            p->gruppo_preferiti->removeItem(0);
            delete pagina;
        }
    // The vector holds plain pointers, so it is emptied together with the menu and keeps none to
    // an entry the menu has dropped.
    p->voci_preferiti.clear();
    ARC->pop_preferiti->Items()->Clear();
}

// A row with an empty prg_codice is a group heading; any other row is a program.
bool riga_programma(TDataSet* d) { return !d->FieldByName(QStringLiteral("prg_codice"))->AsString().isEmpty(); }

void scrivi_sequenza(TDataSet* d, int sequenza)
{
    d->Edit();
    d->FieldByName(QStringLiteral("sequenza"))->set_AsInteger(sequenza);
    d->Post();
}

void aggiungi_al_gruppo(QWidget* pagina, const QString& codice, const QString& descrizione, int immagine)
{
    auto* voce = new QToolButton(pagina);
    voce->setText(codice + QStringLiteral(" - ") + descrizione);
    voce->setProperty("ImageIndex", immagine);
    voce->setAutoRaise(true);
    pagina->layout()->addWidget(voce);
    // The code is read back from the label, so the " - " between code and description is part of
    // the contract: "ab12 - Clienti" runs "ab12". A change to the label's form must be made here
    // too.
    QObject::connect(voce, &QToolButton::clicked, voce, [voce] {
        ARC->esegui_programma(voce->text().section(QStringLiteral(" - "), 0, 0).trimmed(), QString(), false);
    });
}

vcl::TMenuItem* voce_menu(QWidget* finestra, const QString& codice, const QString& descrizione, int immagine)
{
    auto* voce = new vcl::TMenuItem(finestra);
    voce->set_Caption(codice.toLower() + QStringLiteral("  -  ") + descrizione.toLower());
    voce->set_ImageIndex(immagine != 0 ? immagine : 3);
    // Same idea as the group button, but the separator has two blanks on each side and the caption
    // is lower case, so the program is started with its code in lower case.
    voce->OnClick = [voce](QObject*) {
        ARC->esegui_programma(voce->Caption().section(QStringLiteral("  -  "), 0, 0), QString(), true);
    };
    ARC->pop_preferiti->Items()->Add(voce);
    return voce;
}

QWidget* nuovo_gruppo(QToolBox* barra, int numero, const QString& titolo)
{
    auto* pagina = new QWidget(barra);
    pagina->setObjectName(QStringLiteral("gruppo") + QString::number(numero));
    auto* righe = new QVBoxLayout(pagina);
    // Keeps a short list of buttons at the top of the page. aggiungi_al_gruppo relies on this
    // layout being there.
    righe->setAlignment(Qt::AlignTop);
    barra->addItem(pagina, titolo);
    return pagina;
}

} // namespace

void carica_preferiti(QWidget* finestra)
{
    tfinestra_principale* p = parti_finestra(finestra);
    if (p)
        svuota_preferiti(p);
    TMyQuery_vx* prf = ARC->prf_gruppo;
    prf->apri({{"utn_codice", ARC->sessione.utente_attivo}});
    // A list that opens with a program gets a heading in front, at sequence 0, which stays 0 when
    // multiplied by 200 below. An empty list gets none.
    if (!prf->IsEmpty() && riga_programma(prf)) {
        prf->Append();
        prf->FieldByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
        prf->FieldByName(QStringLiteral("descrizione"))->set_AsString(QStringLiteral("PREFERITI"));
        prf->FieldByName(QStringLiteral("sequenza"))->set_AsInteger(0);
        prf->Post();
        ARC->riapri_query(prf);
    }
    // Spread out first, so that the renumbering below keeps the order.
    int programmi = 0;
    for (prf->First(); !prf->Eof(); prf->Next()) {
        // Sequences 0, 1, 5 become 0, 200, 1000 and are then rewritten as 200, 400, 600. With
        // distinct sequences from 0 up, the new value of a row never exceeds the spread value of
        // the row after it.
        scrivi_sequenza(prf, prf->FieldByName(QStringLiteral("sequenza"))->AsInteger() * 200);
        programmi += riga_programma(prf) ? 1 : 0;
    }
    ARC->riapri_query(prf);
    if (p)
        p->voci_preferiti.reserve(std::size_t(programmi));

    int sequenza = 0;
    int gruppi = 0;
    // Stays null until a heading has made a page, and throughout when the window has no group bar;
    // programs then go into the menu only.
    QWidget* gruppo = nullptr;
    for (prf->First(); !prf->Eof(); prf->Next()) {
        sequenza += 200;
        scrivi_sequenza(prf, sequenza);
        if (!p)
            continue;
        const int immagine = prf->FieldByName(QStringLiteral("immagine_menu"))->AsInteger();
        if (riga_programma(prf)) {
            const QString codice = prf->FieldByName(QStringLiteral("prg_codice"))->AsString();
            const QString descrizione = prf->FieldByName(QStringLiteral("prg_descrizione"))->AsString();
            if (gruppo)
                aggiungi_al_gruppo(gruppo, codice, descrizione, immagine);
            p->voci_preferiti.push_back(voce_menu(finestra, codice, descrizione, immagine));
        } else if (p->gruppo_preferiti) {
            gruppo = nuovo_gruppo(p->gruppo_preferiti, ++gruppi,
                                  prf->FieldByName(QStringLiteral("descrizione"))->AsString());
        }
    }
    if (p && p->gruppo_preferiti && p->gruppo_preferiti->count() > 0)
        p->gruppo_preferiti->setCurrentIndex(0);
}

void inserisci_preferito(QWidget* finestra)
{
    tfinestra_principale* p = parti_finestra(finestra);
    const QString codice = p ? p->programma_da_aggiungere : QString();
    // The duplicate check needs a code. With none, the favourites manager opens with an empty
    // program.
    if (!codice.isEmpty() &&
        ARC->esiste_record(ARC->arc, QStringLiteral("prf"), QStringLiteral("utn_codice;prg_codice"),
                           QVariantList{ARC->sessione.utente_attivo, codice})) {
        mostra_messaggio(0, QStringLiteral("il programma è già presente nella lista dei preferiti"));
    } else {
        auto gestione = vcl::create_scoped_form<TPREFERITI>(nullptr);
        gestione->programma = codice;
        gestione->ShowModal();
    }
    // Cleared on both paths, after the modal window has closed, so that the next call does not
    // offer the same program again.
    if (p)
        p->programma_da_aggiungere.clear();
}
