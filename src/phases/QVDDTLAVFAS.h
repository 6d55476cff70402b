#pragma once
// "DDTLAVFAS": the outsourced phases of the production orders with phase
// progress still "inserito" that have no delivery-note row yet, for the
// suppliers chosen (one supplier and one order when the phase-progress
// screen opens it). Enter ticks a row; "conferma" writes, in one
// transaction, one delivery note per subcontractor (its open note of the
// year, else a new one) with a reference and an article row per phase, and
// the subcontractor's purchase order where the order type asks for it.
#include <QString>
#include <memory>

#include "QVFORMBASE.h"
#include "ZZLIBRERIE.h"

class TDataSource;
class TMyQuery_vx;
class TVirtualTable;
class tdocacq;
class tdocven;
class trzdbgrid_vx;
namespace vcl {
class TRzBitBtn;
}

class TDDTLAVFAS : public TFORMBASE {
    Q_OBJECT
public:
    explicit TDDTLAVFAS(QWidget* owner = nullptr);
    ~TDDTLAVFAS() override;

    // Set by the opener: "F" and the subcontractor to select without a
    // form (empty: the supplier form asks), one production order (0: all).
    QString cfg_tipo_passato;
    QString cfg_codice_passato;
    int progressivo = 0;

    // The supplier selection, every criterion open until the form or a
    // passed code narrows it.
    criteri_fornitori selezione_fornitori;
    bool frn_escludi_obsoleti = false;
    bool tasto_escape_frn = false;
    bool frn_eseguito = false;

    // The run: the delivery note last used, the purchase order last
    // created, whether the current subcontractor's order was there before.
    int progressivo_ddt = 0;
    int progressivo_ordine = 0;
    bool esiste_ordine = true;

    // The phases listed, and the rows shown: by supplier, then article.
    TMyQuery_vx* query = nullptr;
    TMyQuery_vx* dvt_esistente = nullptr;
    TMyQuery_vx* inf = nullptr;
    TMyQuery_vx* oat_esistente = nullptr;
    TMyQuery_vx* oat = nullptr;
    TVirtualTable* vt = nullptr;
    TDataSource* vt_ds = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;

    void CreateComponents() override;
    void FormShow() override;

    void v_grigliaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void v_grigliaDblClick(QObject* sender);
    void v_confermaClick(QObject* sender);
    void v_esciClick(QObject* sender);

private:
    void crea_griglia();
    void carica_fasi();
    // The documents of the ticked rows; the number of delivery notes.
    int crea_documenti(tdocven& docven, tdocacq& docacq);
    // One note per supplier: its header and opening text; then per phase the
    // reference text, the note's row and, with an order, the order's row.
    void apri_nota(tdocven& docven, const QString& fornitore);
    void scrivi_riferimento(tdocven& docven, bool con_ordine);
    void scrivi_riga_nota(tdocven& docven, tdocacq& docacq, int id);
    void scrivi_riga_ordine(tdocacq& docacq, int id);
    // A subcontractor's note: its open one of the year, else a new one.
    void apri_ddt(tdocven& docven, const QString& frn_codice);
    // The subcontractor's open purchase order, else a new one.
    void apri_ordine(tdocacq& docacq, const QString& frn_codice);
    void chiudi_documenti(tdocven& docven, tdocacq& docacq, const QString& chiusura);
    QString destinazione(const QString& frn_codice);

    // The purchase order the current subcontractor's rows go to, in this
    // run; 0 while none.
    int ordine_fornitore_ = 0;
};

void inizializza_QVDDTLAVFAS();
