#pragma once
// "CARCMM": the job movements (cmm) of one document row, one per job and
// sub-job, as costs or revenues. Closing checks that they add up to the
// row's amount and, when the amounts agree, its quantity.
#include <QDate>
#include <QString>

#include "dettaglio_riga.h"

class TMyQuery_vx;
class trzdbedit_vx;
class trzdbnumericedit_vx;
class trzdbdatetimeedit_vx;
class trzdbcombobox_vx;
namespace vcl {
class TRzCheckBox;
}

class TCARCMM : public tdettaglio_riga, public riga_documento_origine {
    Q_OBJECT
public:
    explicit TCARCMM(QWidget* owner = nullptr);

    // ---- Input fields, set by the opener (the origin's with its base) ----
    QString art_codice, descrizione, descrizione_passata;
    QString costo_ricavo;
    // The job and sub-job proposed for new movements.
    QString cms_codice, tipologia;
    // Already signed by the opener.
    double quantita = 0, importo = 0;
    int segno = 1;

    // ---- Fields panel ----
    trzdbedit_vx* v_cms_codice = nullptr;
    trzdbedit_vx* v_cms_descrizione = nullptr;
    trzdbedit_vx* v_tipologia = nullptr;
    trzdbedit_vx* v_cmt_descrizione = nullptr;
    trzdbcombobox_vx* v_costo_ricavo = nullptr;
    trzdbnumericedit_vx* v_quantita = nullptr;
    trzdbnumericedit_vx* v_importo = nullptr;
    trzdbedit_vx* v_descrizione = nullptr;
    trzdbdatetimeedit_vx* v_data_competenza = nullptr;
    vcl::TRzCheckBox* v_cms_cli = nullptr;

    TMyQuery_vx* query_cms = nullptr;
    TMyQuery_vx* query_cmt = nullptr;

    void CreateComponents() override;
    void imposta_archivio() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void pannello_codiceexit(QObject* sender) override;
    void pannello_campienter(QObject* sender) override;
    void controllo_codice() override;
    void controllo_campi() override;
    void set_codice_archivio() override;
    void visualizza_descrizioni() override;

protected:
    void origine_assegnata() override;
    void saldo_riga() override;
    bool controllo_chiusura() override;

private:
    // The quantity's value on entry, at 4 decimals.
    double variato_quantita = 0;
    QString variato_commessa;
    bool cliente() const;
    void imposta_filtro_cliente();
    bool confronta_totali();
    void v_cms_codiceEnter(QObject* sender);
    void v_cms_codiceExit(QObject* sender);
    void v_tipologiaEnter(QObject* sender);
    void v_tipologiaExit(QObject* sender);
    void v_quantitaEnter(QObject* sender);
    void v_quantitaExit(QObject* sender);
    void v_cms_cliClick(QObject* sender);
};

void inizializza_QVCARCMM();
