#pragma once
// "GESMOV02": the extra data of the movement row being entered or changed,
// shown over the movement screen's own row record: the row's deposit,
// description, job and sub-job, the customer's plant, the bottling
// register's seal, certificate and notes, and its quantities, values and
// origin row. The dialog posts nothing: the caller stores or cancels the row.
#include <QString>

#include "QVFORMBASE.h"

class TGESMOV;
class trzdbedit_vx;
class trzdbeditdescrizione_vx;
class trzdbmemo_vx;
class trzdbnumericedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzLabel;
class TRzPanel;
} // namespace vcl

class TGESMOV02 : public TFORMBASE {
    Q_OBJECT
public:
    explicit TGESMOV02(QWidget* owner = nullptr);

    // Set by the caller before the show.
    TGESMOV* form_chiamante = nullptr;

    trzdbedit_vx* v_tma_codice = nullptr;
    trzdbeditdescrizione_vx* v_tma_descrizione = nullptr;
    trzdbedit_vx* v_descrizione = nullptr;
    trzdbedit_vx* v_cms_codice = nullptr;
    trzdbeditdescrizione_vx* v_cms_descrizione = nullptr;
    trzdbedit_vx* v_tipologia = nullptr;
    trzdbeditdescrizione_vx* v_cmt_descrizione = nullptr;
    trzdbedit_vx* v_punto_vendita = nullptr;
    trzdbedit_vx* v_contrassegno_doc = nullptr;
    trzdbedit_vx* v_attestato_idoneita = nullptr;
    trzdbmemo_vx* v_note_imbottigliamento = nullptr;
    vcl::TRzPanel* pannello_valori = nullptr;
    trzdbnumericedit_vx* v_quantita_uscite = nullptr;
    trzdbnumericedit_vx* v_quantita_entrate = nullptr;
    vcl::TRzLabel* v_importo_euro_label = nullptr;
    trzdbnumericedit_vx* v_importo_euro = nullptr;
    vcl::TRzLabel* v_importo_spese_euro_label = nullptr;
    trzdbnumericedit_vx* v_importo_spese_euro = nullptr;
    trzdbnumericedit_vx* v_DOC_RIGA_ORIGINE = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;

    TMyQuery_vx* tma = nullptr;
    TMyQuery_vx* cms = nullptr;
    TMyQuery_vx* cmt = nullptr;
    TMyQuery_vx* pvvr = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void visualizza_descrizioni() override;

    void controllo_deposito(bool blocco);
    void controllo_commessa(bool blocco);
    void controllo_sottocommessa(bool blocco);
    void controllo_impianto(bool blocco);

    void v_cms_codiceEnter(QObject* sender);
    void v_cms_codiceExit(QObject* sender);
    void v_tipologiaEnter(QObject* sender);
    void v_impiantoEnter(QObject* sender);
    void v_impiantoExit(QObject* sender);
    void v_confermaEnter(QObject* sender);
    void v_confermaClick(QObject* sender);

private:
    void crea_query();
    void crea_campi_riga();
    void imposta_lookup_campi();
    // Quantities and amounts of the row, shown only.
    void crea_pannello_valori();
    void crea_conferma();
    void collega_eventi();
    QString riga(const char* campo) const;
    QString testata(const char* campo) const;
    void codice_obbligato(bool accetta_vuoto, TMyQuery_vx* q, trzdbedit_vx* campo, bool blocco);
};

void inizializza_QVGESMOV02();
