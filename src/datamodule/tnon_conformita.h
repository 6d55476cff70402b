#pragma once
// The non-conformity record object as the stock movement screen reaches it:
// non-conformities belong to the quality programs, which stand above the
// stock library, so their library installs its maker here when it starts.
// Without a maker there is no record object, and the screen offers none of
// its non-conformity functions.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class TMyConnection_vx;

class tnca {
public:
    virtual ~tnca();
    tnca(const tnca&) = delete;
    tnca& operator=(const tnca&) = delete;

    // A new non-conformity (nct) for the origin row.
    virtual void crea_nct() = 0;
    // The origin row bound to an open non-conformity the user chooses; its
    // number (0 when none was chosen), action, article and non-conforming
    // quantity come back in the fields.
    virtual void assegna_nct() = 0;
    // An action row (ncr) of the non-conformity `f_progressivo` for the
    // origin row.
    virtual void crea_ncr() = 0;
    // The action rows of the origin row deleted.
    virtual void cancella_ncr() = 0;

    QDate f_data_registrazione;
    QString f_art_codice;
    QString f_frn_codice;
    QString f_tnc_codice;
    QString f_tac_codice;
    QString f_modulo_origine;
    QString f_documento_origine;
    int f_doc_progressivo_origine = 0;
    int f_doc_riga_origine = 0;
    int f_progressivo = 0;
    double f_quantita_lotto = 0;
    double f_quantita_non_conforme = 0;

protected:
    tnca() = default;
};

// Makes a record object on the company connection.
using creatore_nca = std::function<std::unique_ptr<tnca>(TMyConnection_vx* arcdit)>;

// The quality programs' library installs its maker; an empty one removes it.
void imposta_creatore_nca(creatore_nca creatore);
bool nca_disponibile();
// A new record object; null while no maker is installed.
std::unique_ptr<tnca> crea_nca(TMyConnection_vx* arcdit);
