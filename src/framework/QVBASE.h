#pragma once
// "BASE": the root form of the suite's screens and dialogs. Its creation
// applies the user's zoom and field look to every control, warns about data
// components that are not the suite's own, and wires the field and grid
// hooks that data screens override; its show empties the parameters handed
// between programs.
#include <QString>

#include "TForm.h"
#include "tschermata_lanciabile.h"

class QObject;
class TDataSet;
class TDataSource;
class TMyQuery;
class trzdbgrid_vx;

// The box that asks a program code (and an optional parameter after a
// blank) and runs it, over `owner`; false when refused or when the launcher
// did not start it. Windows that are not screens (the preview) use it too.
bool call_programma_f12(QWidget* owner);

class TBASE : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TBASE(QWidget* owner = nullptr);
    ~TBASE() override;

    // Program code of the screen: emptied at creation, set by data screens.
    QString programma;
    // Filter text built by the grid filter keys.
    QString filtro_impostato;
    // Set by a screen left with Esc; read by its caller.
    bool tasto_esc = false;
    // codice, esegui_form and record_singolo come from tschermata_lanciabile.

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::CloseAction& action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void ActiveControlChange(QWidget* now) override;
    void WindowMoved() override;

    // Hooks of data screens: one call per own grid during the creation, and
    // the handlers given to the own edit fields.
    virtual void imposta_griglia(trzdbgrid_vx* griglia);
    virtual void doppio_click_campo(QObject* sender);
    virtual void mouse_down_campo(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    // call_programma_f12 over this screen.
    bool call_programma_f12();
    // A data source owned by the form, bound to `query`; named `name` when
    // one is given.
    TDataSource* create_ds(TMyQuery* query, const QString& name = {});
    // Rolls back an open transaction of the company connection.
    void annulla_transazione_aperta();
    // Column-moved handler of the own grids: the column goes back.
    void annulla_spostamento_colonna(QObject* sender, int from_index, int to_index);
    // The focused-field highlight in background mode.
    void colora_campo_attivo();

    // Internal messages (QVBASE_messaggi.cpp). Composes a message to `utente`
    // starting from `testo` ("si" in `mail` / `sms` ticks the copies), stores
    // it with its first thread row and sends the copies asked for. The
    // screen's document reference is emptied afterwards in every case.
    void invia_messaggio_interno(const QString& utente, const QString& testo, const QString& mail, const QString& sms);
    // One more row of the thread of `messaggio` (a row of msg): the first
    // when `primo`, else a reply, addressed to the other party.
    void risposte_messaggio(const TDataSet* messaggio, const QString& testo, bool primo);

protected:
    bool attivata = false;
    // Field checking is allowed: from creation until close.
    bool controllo = false;
    // Receives the focus on Ctrl+Enter.
    QWidget* bottone_ctrl_shift = nullptr;
    bool disabilita_return_tab = false;
    // Set by a subclass before the creation runs to keep its design size.
    bool risoluzione_bloccata = false;
    QString messaggio_interattivo_modulo_documento;
    QString messaggio_interattivo_tipo_documento;
    int messaggio_interattivo_progressivo_documento = 0;

    // Alt+H and the help menu: the help desk, when the installation has its
    // customer code and server settings.
    void richiesta_assistenza();

private:
    // The root key map's steps on an own grid being browsed.
    void tasti_griglia(int& key, Qt::KeyboardModifiers m, trzdbgrid_vx* griglia);
    // The window's picture to the clipboard.
    void copia_immagine_finestra();
    // "#name#" replaced by the text of this screen's edit of that name.
    QString sostituisci_variabili(const QString& testo) const;
    // True when the copy went.
    bool invia_copia_messaggio_email(const QString& destinatario, const QString& testo);
    bool invia_copia_messaggio_sms(const TDataSet* destinatario, const QString& testo);

    void applica_zoom();
    void controlla_componente(QObject* componente);
    void posiziona_su_monitor();
};
