#pragma once
// "ORDLAVFAS": the outsourced phases of the production orders with phase
// progress still "inserito" that have no purchase-order row yet, for the
// suppliers and jobs chosen (one supplier and one order when the
// phase-progress screen opens it). Enter ticks a row, asking first for
// another supplier where the phase allows it; "conferma" orders the ticked
// phases in one transaction and shows each supplier's order afterwards.
#include <QList>
#include <QString>
#include <memory>

#include "QVFORMBASE.h"
#include "ZZLIBRERIE.h"

class TCREA_ORDA_CL;
class TDataSource;
class TMyQuery_vx;
class TVirtualTable;
class trzdbgrid_vx;
namespace vcl {
class TRzBitBtn;
}

class TORDLAVFAS : public TFORMBASE {
    Q_OBJECT
public:
    explicit TORDLAVFAS(QWidget* owner = nullptr);
    ~TORDLAVFAS() override;

    // Set by the opener: the supplier and the job to select without a
    // form (empty: the forms ask), one production order (0: all).
    QString cfg_tipo_passato;
    QString cfg_codice_passato;
    QString cms_codice_passato;
    int progressivo = 0;

    // The selections, every criterion open until a form or a passed code
    // narrows it.
    criteri_fornitori selezione_fornitori;
    bool frn_escludi_obsoleti = false;
    bool tasto_escape_frn = false;
    bool frn_eseguito = false;
    criteri_commesse selezione_commesse;
    bool tasto_escape_cms = false;
    bool cms_eseguito = false;

    std::unique_ptr<TCREA_ORDA_CL> crea_orda_cl;
    // The phases listed, and the rows shown: by supplier, then article.
    TMyQuery_vx* query = nullptr;
    TVirtualTable* vt = nullptr;
    TDataSource* vt_ds = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;

    void v_grigliaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void v_grigliaDblClick(QObject* sender);
    void v_confermaClick(QObject* sender);
    void v_esciClick(QObject* sender);

private:
    void crea_tabella();
    void crea_griglia();
    // The phase query with the selections, read into vt.
    void carica_fasi();
    void seleziona_riga();
    // The ticked rows ordered; each supplier's last order in the run's order.
    QList<int> crea_ordini(const QString& tda_codice);
};

void inizializza_QVORDLAVFAS();
