#pragma once
// The materials delivery note of a production order to its subcontractor:
// a sales delivery note (dvt/dvr) to the supplier of the order's
// subcontract order, one row per component the user chose in DDTCLAV,
// linked back to the component row ("produzione", order, row). Today's open
// note of the same kind, party and stock codes takes the rows; otherwise a
// new one is written with its opening and closing texts. Everything the
// dialog's choice writes stands or falls in one transaction level; the
// note is shown in GESDDTF once that is committed.
#include <QString>
#include <memory>

class TARC;
class TMyQuery_vx;
class tdocven;

class TCREA_DDT_CL {
public:
    // The document engine and the queries on the data module's connections.
    explicit TCREA_DDT_CL(TARC& modulo);
    ~TCREA_DDT_CL();
    TCREA_DDT_CL(const TCREA_DDT_CL&) = delete;
    TCREA_DDT_CL& operator=(const TCREA_DDT_CL&) = delete;

    // The note of production order `progressivo`; `emissione_evafas` when
    // the shop floor asks (the raw-material deposit, no question about a
    // note already made).
    void crea_ddt(int progressivo, bool emissione_evafas);

    std::unique_ptr<tdocven> docven;
    // Every value is bound.
    std::unique_ptr<TMyQuery_vx> opt, opr, esiste_oat, esiste_dvt, dvt_esistente, dvr_esistente, tdo, inf, art;

    // The codes the last run gave the note, and the deposit the dialog
    // checked the stock of.
    QString tmo_codice, tma_codice, tmo_codice_collegato, tma_codice_collegato, tma_codice_controllo;

private:
    void crea_documento(int progressivo, bool emissione_evafas);
    // Header, text rows, component rows, locations and footer; the note's
    // progressivo.
    int scrivi_documento(int progressivo);
    void crea_testata();
    QString note_testata() const;
    QString destinazione() const;
    void riga_componente(bool accorpa, bool ubicazioni);

    TARC& modulo_;
};

// Installs the builder in the production library's slot, so the order
// screen and the shop floor reach it; the finalisation removes it.
void inizializza_ZZCREA_DDT_CL();
void finalizza_ZZCREA_DDT_CL();
