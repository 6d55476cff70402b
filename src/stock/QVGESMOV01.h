#pragma once
// "GESMOV01": the extra data of a stock movement's header, shown over the
// movement screen's own header record: the description, the totals, the
// production order and the component-unloading movement it names, and the
// document it comes from, each with a button that opens it in its program.
// The dialog posts nothing: what is typed stays in the caller's record.
#include "QVFORMBASE.h"

class TGESMOV;
class trzdbedit_vx;
class trzdbmemo_vx;
class trzdbnumericedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzGroupBox;
class TRzLabel;
} // namespace vcl

class TGESMOV01 : public TFORMBASE {
    Q_OBJECT
public:
    explicit TGESMOV01(QWidget* owner = nullptr);

    // Set by the caller before the show.
    TGESMOV* form_chiamante = nullptr;

    trzdbmemo_vx* v_descrizione = nullptr;
    vcl::TRzLabel* v_importo_totale_documento_euro_label = nullptr;
    trzdbnumericedit_vx* v_importo_totale_documento_euro = nullptr;
    vcl::TRzLabel* v_importo_totale_spese_euro_label = nullptr;
    trzdbnumericedit_vx* v_importo_totale_spese_euro = nullptr;
    vcl::TRzGroupBox* v_ordine_produzione = nullptr;
    trzdbnumericedit_vx* v_opt_progressivo = nullptr;
    vcl::TRzBitBtn* v_produzione = nullptr;
    vcl::TRzGroupBox* v_scarico_componenti = nullptr;
    trzdbnumericedit_vx* v_progressivo_componenti = nullptr;
    vcl::TRzBitBtn* v_componenti = nullptr;
    vcl::TRzGroupBox* v_documento_di_origine = nullptr;
    trzdbedit_vx* v_documento_origine = nullptr;
    trzdbnumericedit_vx* v_doc_progressivo_origine = nullptr;
    trzdbnumericedit_vx* v_doc_riga_origine = nullptr;
    trzdbnumericedit_vx* v_doc_riga_dettaglio_origine = nullptr;
    trzdbnumericedit_vx* v_doc_riga_dettaglio_ult_origine = nullptr;
    vcl::TRzBitBtn* v_gestione_collegato = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    // The origin document in its program, or why it cannot be opened here.
    void gestione_documento_origine();
    void v_produzioneClick(QObject* sender);
    void v_componentiClick(QObject* sender);
    void v_gestione_collegatoClick(QObject* sender);
    void v_confermaClick(QObject* sender);

private:
    int intero_testata(const char* campo) const;
};

void inizializza_QVGESMOV01();
