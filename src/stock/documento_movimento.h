#pragma once
// A stored stock movement document as it was opened: the locks on changing
// and deleting it (its year, its journal, its origin), and what changed in
// its header since then carried to its rows and to their lot, job and
// location movements.
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class TGESMOV;

class tdocumento_movimento {
public:
    explicit tdocumento_movimento(TGESMOV& schermata);
    Q_DISABLE_COPY(tdocumento_movimento)

    // The header as stored, for what its change carries to the rows.
    void memorizza();
    // A new document: nothing stored to compare with.
    void azzera();
    // True when the existing document must not be changed or deleted (the
    // user was told why).
    bool bloccato() const;
    // A delete of the document: the header and each of its rows ask the same
    // locks, and within `cancella` the answer is asked once and kept.
    void cancellazione(const std::function<void()>& cancella);
    bool cancellazione_bloccata();
    // The header's changes since it was stored reach the rows and their
    // movements, in one transaction.
    void propaga();

private:
    TGESMOV& schermata_;
    QDate data_registrazione_, data_documento_;
    double numero_documento_ = 0;
    QString serie_documento_, cfg_tipo_, cfg_codice_;
    double cambio_ = 0;
    QString cms_codice_, tipologia_;
    bool cancellazione_in_corso_ = false;
    std::optional<bool> blocco_cancellazione_;

    bool documento_variato() const;
    // The rows whose job (or sub-job) is `vecchio` take `nuovo`.
    void riassegna_righe(const char* campo, const QString& vecchio, const QString& nuovo);
    // Every row's lot, job and location movements brought into line with
    // the header.
    void aggiorna_archivi_collegati();
    void aggiorna_archivi_collegati_riga();
};
