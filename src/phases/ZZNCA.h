#pragma once
// The non-conformity engine: what document screens call to record quality
// defects against one of their rows (the origin triple). It creates a
// non-conformity (nct) for a row with its first action, binds a row to an
// open one, appends action rows (ncr), and removes the rows of a deleted
// document row or the whole non-conformity when that row was its only one.
// Whatever it writes it opens in GESNCA for the user to complete.
//
// The stock movement screen reaches it through the contract `tnca` of the
// data module (its maker is installed by this unit's initialisation); the
// two operations the contract lacks, with the second origin they use, are
// this class's own.
#include <memory>

#include "tnon_conformita.h"

class TMyConnection;
class TMyQuery_vx;
class archivio_qualita;

class tnca_motore : public tnca {
public:
    explicit tnca_motore(TMyConnection* arcdit);
    ~tnca_motore() override;

    void crea_nct() override;
    void assegna_nct() override;
    void crea_ncr() override;
    void cancella_ncr() override;
    // The non-conformity of the origin row deleted, when the origin row is
    // its only row; with more rows it is opened instead.
    void cancella_nct();
    // When the second origin's row has a non-conformity and the origin row
    // has none, an action row for the origin row added to it.
    void crea_ncr_derivata();

    // The second origin, whose non-conformity crea_ncr_derivata extends.
    QString f_modulo_ricerca;
    QString f_documento_ricerca;
    int f_progressivo_ricerca = 0;
    int f_riga_ricerca = 0;

    // trim(documento + " " + modulo): the origin text of the rows.
    static QString testo_origine(const QString& documento, const QString& modulo);

private:
    QString origine() const;
    // The non-conformity holding a row of the origin row; 0 when none.
    int non_conformita_origine();

    TMyConnection* arcdit_;
    std::unique_ptr<archivio_qualita> archivio_;
    std::unique_ptr<TMyQuery_vx> q_inserisci_testata_;
    std::unique_ptr<TMyQuery_vx> q_inserisci_riga_;
    std::unique_ptr<TMyQuery_vx> q_cancella_righe_origine_;
    std::unique_ptr<TMyQuery_vx> q_origine_ricerca_;
};

void inizializza_ZZNCA();
void finalizza_ZZNCA();
