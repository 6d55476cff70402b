#pragma once
// "CARCEM": the analytic movements (cem) of one document row, one per cost or
// revenue centre. A row without movements first gets them from its
// article's rules or, failing those, its account's; closing checks that the
// movements add up to the row in both currencies.
#include <QDate>
#include <QString>

#include "dettaglio_riga.h"

class TMyQuery_vx;
class trzdbedit_vx;
class trzdbnumericedit_vx;
class trzdbdatetimeedit_vx;
class trznumericedit_vx;

class TCARCEM : public tdettaglio_riga, public riga_documento_origine {
    Q_OBJECT
public:
    explicit TCARCEM(QWidget* owner = nullptr);

    // ---- Input fields, set by the opener (the origin's with its base) ----
    // Invalid or the zero date: none.
    QDate data_competenza;
    QString gen_codice, descrizione, art_codice, ese_codice;
    // Account currency, then document currency.
    double importo_dare = 0, importo_avere = 0, importo_dare_valuta = 0, importo_avere_valuta = 0;
    double cambio = 1;
    bool esiste_documento_origine = false;

    // ---- Fields panel ----
    trzdbedit_vx* v_cen_codice = nullptr;
    trzdbedit_vx* v_cen_descrizione = nullptr;
    trzdbedit_vx* v_tvc_codice = nullptr;
    trzdbedit_vx* v_tvc_descrizione = nullptr;
    trzdbedit_vx* v_descrizione = nullptr;
    // Bound to the "_euro" columns: the account currency.
    trzdbnumericedit_vx* v_importo_dare = nullptr;
    trzdbnumericedit_vx* v_importo_avere = nullptr;
    // Bound to the plain columns: the document currency.
    trzdbnumericedit_vx* v_importo_dare_valuta = nullptr;
    trzdbnumericedit_vx* v_importo_avere_valuta = nullptr;
    trzdbdatetimeedit_vx* v_data_competenza = nullptr;
    // Read-only: the row's four amounts and the origin's four totals.
    trznumericedit_vx* v_riga_dare = nullptr;
    trznumericedit_vx* v_riga_avere = nullptr;
    trznumericedit_vx* v_riga_dare_valuta = nullptr;
    trznumericedit_vx* v_riga_avere_valuta = nullptr;
    trzdbnumericedit_vx* v_totale_dare = nullptr;
    trzdbnumericedit_vx* v_totale_avere = nullptr;
    trzdbnumericedit_vx* v_totale_dare_valuta = nullptr;
    trzdbnumericedit_vx* v_totale_avere_valuta = nullptr;

    TMyQuery_vx* query_cen = nullptr;
    TMyQuery_vx* query_tvc = nullptr;
    TMyQuery_vx* query_cac = nullptr;
    TMyQuery_vx* query_cgc = nullptr;
    TMyQuery_vx* cem_delete = nullptr;

    void CreateComponents() override;
    void imposta_archivio() override;
    void FormShow() override;
    void pannello_codiceexit(QObject* sender) override;
    void controllo_campi() override;
    void controllo_edit() override;
    void controllo_cancella() override;
    void visualizza_descrizioni() override;

protected:
    void origine_assegnata() override;
    void saldo_riga() override;
    bool controllo_chiusura() override;
    QString programma_origine() const override;

private:
    void crea_colonne_griglia();
    void crea_campi_riga();
    // The row fields' exit steps and lookups.
    void collega_campi_riga();
    // The queries, with the code descriptions shown from theirs.
    void crea_query_descrizioni();
    // The fixed fields of a new movement from the input fields.
    void campi_fissi();
    // The rules' movements of an origin without any.
    void ripartizione_iniziale();
    // The fiscal-year rule on changing or deleting a movement.
    bool esercizio_modificabile();
    void v_cen_codiceExit(QObject* sender);
    void v_tvc_codiceExit(QObject* sender);
    void crea_importi_riga();
};

void inizializza_QVCARCEM();
