#pragma once
// "CARRTR": the competence periods (rtr) of one journal-entry row, each with
// its dates, its cost or revenue and an optional centre and item. A new
// period proposes what is left of the row; closing checks that the periods
// add up to the row, unless the row is marked as balanced.
#include <QDate>
#include <QString>

#include "dettaglio_riga.h"
#include "riga_primanota.h"

class TMyQuery_vx;
class trzdbedit_vx;
class trzdbnumericedit_vx;
class trzdbdatetimeedit_vx;
class trzedit_vx;
class trznumericedit_vx;

// The input fields, set by the opener.
struct ingresso_carrtr : riga_primanota_origine {
    QString gen_codice;
    QDate data_registrazione;
    QString descrizione;
    // Debit (cost) and credit (revenue) in the account currency.
    double importo_dare = 0, importo_avere = 0;
    // True: the amounts are not compared on closing.
    bool pareggiato_rateo = false;
    // Handed over by the journal entry; not used here.
    bool esiste_documento = false, esiste_documento_origine = false;
    double numero_documento = 0;
    QDate data_documento;
    QString serie_documento;
};

class TCARRTR : public tdettaglio_riga, public ingresso_carrtr {
    Q_OBJECT
public:
    explicit TCARRTR(QWidget* owner = nullptr);

    // ---- Fields panel ----
    trzdbedit_vx* v_descrizione = nullptr;
    trzdbdatetimeedit_vx* v_data_inizio = nullptr;
    trzdbdatetimeedit_vx* v_data_fine = nullptr;
    trzdbnumericedit_vx* v_importo_dare = nullptr;
    trzdbnumericedit_vx* v_importo_avere = nullptr;
    trzdbedit_vx* v_cen_codice = nullptr;
    trzdbedit_vx* v_cen_descrizione = nullptr;
    trzdbedit_vx* v_tvc_codice = nullptr;
    trzdbedit_vx* v_tvc_descrizione = nullptr;
    // Read-only: the account, the row's amounts and the totals.
    trzedit_vx* v_gen_codice = nullptr;
    trzedit_vx* v_gen_descrizione = nullptr;
    trznumericedit_vx* v_riga_dare = nullptr;
    trznumericedit_vx* v_riga_avere = nullptr;
    trzdbnumericedit_vx* v_totale_dare = nullptr;
    trzdbnumericedit_vx* v_totale_avere = nullptr;

    TMyQuery_vx* tabella_controllo_gen = nullptr;
    TMyQuery_vx* query_cen = nullptr;
    TMyQuery_vx* query_tvc = nullptr;

    void CreateComponents() override;
    void imposta_archivio() override;
    void FormShow() override;
    void pannello_campienter(QObject* sender) override;
    void controllo_codice() override;
    void controllo_campi() override;
    void visualizza_descrizioni() override;
    bool formclosequery() override;

protected:
    void origine_assegnata() override;
    // No balance button: each period is typed.
    void saldo_riga() override {}

private:
    void crea_colonne_griglia();
    void crea_campi_riga();
    // The row fields' exit checks and lookups.
    void collega_campi_riga();
    // The queries, with the code descriptions shown from theirs.
    void crea_query_descrizioni();
    void crea_campi_sola_lettura();
    // A date of the current period; invalid when empty.
    QDate data(const char* campo) const;
    // Each refuses with its message, puts the focus back and aborts.
    void controlla_data_inizio();
    void controlla_data_fine();
    // An optional code that must exist when given.
    void controlla_codice(TMyQuery_vx* q, trzdbedit_vx* campo);
    bool date_compilate() const;
    bool importi_confermati();
};

void inizializza_QVCARRTR();

// The journal entry's opener: the row's periods on `ingresso`, modally; the
// key goes into `codice` as the array; nothing is read back.
void apri_carrtr(const ingresso_carrtr& ingresso);
