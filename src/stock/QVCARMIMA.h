#pragma once
// "CARMIMA": the fixed-asset movements (mima) of one journal-entry row, each
// with its part of the row's amount in both currencies and the entry's
// document and VAT-register data. Closing checks that they add up to the row.
#include <QDate>
#include <QString>

#include "dettaglio_riga.h"
#include "riga_primanota.h"

class TMyQuery_vx;
class trzdbedit_vx;
class trzdbnumericedit_vx;
class trzedit_vx;
class trznumericedit_vx;
namespace vcl {
class TRzDBCheckBox;
}

// The input fields, set by the opener.
struct ingresso_carmima : riga_primanota_origine {
    QString tipo_documento;
    // "vendite" for a sale.
    QString sezione_iva;
    double numero_protocollo = 0;
    QString serie_protocollo;
    QDate data_protocollo;
    double numero_documento = 0;
    QString serie_documento;
    QDate data_documento;
    QString gen_codice, cfg_tipo, cfg_codice, tiv_codice;
    // In the account currency, then in the document currency.
    double importo = 0, importo_valuta = 0;
    double cambio = 1;
};

class TCARMIMA : public tdettaglio_riga, public ingresso_carmima {
    Q_OBJECT
public:
    explicit TCARMIMA(QWidget* owner = nullptr);

    // ---- Fields panel ----
    trzdbedit_vx* v_bima_codice = nullptr;
    trzdbedit_vx* v_bima_descrizione = nullptr;
    trzdbnumericedit_vx* v_importo = nullptr;
    trzdbnumericedit_vx* v_importo_valuta = nullptr;
    trzdbedit_vx* v_note = nullptr;
    vcl::TRzDBCheckBox* v_spese_accessorie = nullptr;
    // Read-only: the entry, the account, the party, the row and the totals.
    trzedit_vx* v_testata = nullptr;
    trzedit_vx* v_gen = nullptr;
    trzedit_vx* v_cfg = nullptr;
    trznumericedit_vx* v_riga_importo = nullptr;
    trznumericedit_vx* v_riga_importo_valuta = nullptr;
    trzdbnumericedit_vx* v_totale_importo = nullptr;
    trzdbnumericedit_vx* v_totale_importo_valuta = nullptr;

    TMyQuery_vx* query_bima = nullptr;
    TMyQuery_vx* query_gen = nullptr;
    TMyQuery_vx* query_cfg = nullptr;
    TMyQuery_vx* query_tiv = nullptr;
    TMyQuery_vx* bima_iva = nullptr;

    void CreateComponents() override;
    void imposta_archivio() override;
    void FormShow() override;
    void pannello_codiceexit(QObject* sender) override;
    void pannello_campienter(QObject* sender) override;
    void controllo_codice() override;
    void controllo_campi() override;
    void visualizza_descrizioni() override;
    void after_post() override;

protected:
    void origine_assegnata() override;
    void saldo_riga() override;
    bool controllo_chiusura() override;
    QString programma_origine() const override { return riga_primanota_origine::programma(); }
    QVariant progressivo_origine() const override { return valori_origine.value(0); }
    QVariant riga_origine() const override { return valori_origine.value(1); }

private:
    void crea_campi_sola_lettura();
    void mostra_testata();
    // The ancillary charges on a sale, the currency amount at rate 1.
    void campi_sola_lettura();
    // "riga documento valuta": the account amount when the row has none.
    double riga_valuta() const;
    // The asset must exist; else the action stops.
    void controlla_bene();
    void v_bima_codiceExit(QObject* sender);
    // The asset of the stored movement takes the row's VAT code when that
    // code is kept out of the analytic margin.
    void iva_del_bene();
};

// The journal entry's opener: the row's asset movements on `ingresso`,
// modally; the key goes into `codice` as the array; nothing is read back.
void apri_carmima(const ingresso_carmima& ingresso);

void inizializza_QVCARMIMA();
