#pragma once
// The new company's database made from the open one: the structure of every
// table of the open company database copied into "arc_" + code, the
// calendar filled, and the company's documents folders.
#include <QString>
#include <memory>

class QLabel;
class TMyConnection;
class TMyQuery_vx;

// A company code goes into database names: letters, digits and "_" only.
bool codice_ditta_valido(const QString& codice);
// Raises vcl::Exception with the refusal when the code is not valid.
void controlla_codice_ditta(const QString& codice);
// The database the company connection opens for the code: "arc_" + the code
// in lower case, + "_storico" for the history twin.
QString database_nuova_ditta(const QString& codice, bool storico);

class TDUPLICA_DITTA {
public:
    // Queries on the system and the open company connections; looks the
    // company up.
    TDUPLICA_DITTA(TMyConnection* connessione_arc, TMyConnection* connessione_arcdit, const QString& codice);
    ~TDUPLICA_DITTA();
    TDUPLICA_DITTA(const TDUPLICA_DITTA&) = delete;
    TDUPLICA_DITTA& operator=(const TDUPLICA_DITTA&) = delete;

    // The company row of `codice`; both texts empty when there is none.
    void apri_ditta(const QString& codice);
    // Copies the open company's tables (not "rb_..." nor "vista...") without
    // rows, then its calendar, into the database of `codice_nuova_ditta`
    // (its history twin with `storico`), which must exist. The first error
    // stops the copy and reaches the caller.
    void copia_ditta_attiva(bool storico, const QString& codice_nuova_ditta);
    // Makes the documents folders of a company below the installation's
    // parent folder; the message of the last folder that could not be made,
    // empty when every one is there.
    QString crea_cartella_documenti(const QString& cartella_installazione, const QString& codice_ditta);

    const QString& dit_codice() const { return f_dit_codice; }
    const QString& dit_descrizione() const { return f_dit_descrizione; }
    // The label that shows the table being copied, or none.
    void set_v_notifiche(QLabel* etichetta) { f_notifiche = etichetta; }

    std::unique_ptr<TMyQuery_vx> dizionario;
    std::unique_ptr<TMyQuery_vx> dit;
    std::unique_ptr<TMyQuery_vx> giorni;
    std::unique_ptr<TMyQuery_vx> crea_tabelle;

private:
    void notifica(const QString& tabella);

    QString f_dit_codice;
    QString f_dit_descrizione;
    QLabel* f_notifiche = nullptr;
};
