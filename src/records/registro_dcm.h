#pragma once
// The register of documents in use (table dcm of the company database): a
// document screen registers its user on the document it opens, and is warned
// of the other users registered on it; with the company's override password
// only a user who types it goes on. The register runs only when the company
// setting avviso_documento_in_modifica was "si" when the screen was made.
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;
class TMyQuery_vx;

class registro_dcm {
public:
    // The statements on the company connection, owned by `form`, prepared
    // only when the setting is on now. `tabella` is the document's header
    // table, `utente` the user the screen registers.
    registro_dcm(QWidget* form, const QString& tabella, const QString& utente);
    // Removes the rows this register wrote and has not removed yet, so that
    // a screen closed with a document open leaves nobody named on it.
    ~registro_dcm();
    registro_dcm(const registro_dcm&) = delete;
    registro_dcm& operator=(const registro_dcm&) = delete;

    // "edit": registers the user on the document, after warning about the
    // others; true only when the override password refused the user (no row
    // is then written). "azzera": removes the user's rows of the document,
    // its errors ignored. Anything else, or the setting off: false.
    bool aggiorna_dcm(const QString& funzione, int progressivo);
    // The other users registered on the document (the read statement alone);
    // empty when the register does not run.
    QStringList altri_utenti(int progressivo);

    // Null when the setting was off at the creation.
    TMyQuery_vx* query_dcm_insert = nullptr;
    TMyQuery_vx* query_dcm_delete = nullptr;
    TMyQuery_vx* query_dcm_read = nullptr;

private:
    struct riga_propria {
        int progressivo = 0;
        qint64 id = 0;
    };

    bool attivo() const;
    TMyQuery_vx* prepara(const QString& nome, const QString& sql);
    void lega(TMyQuery_vx* query, int progressivo) const;
    void registra(int progressivo);
    // True when the user typed the override password.
    bool password_accettata() const;
    void cancella_proprie(int progressivo);

    QWidget* form_;
    QString tabella_;
    QString utente_;
    std::vector<riga_propria> righe_proprie_;
};
