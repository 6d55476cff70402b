#pragma once
// "CARLTM": the lot movements (ltm) of one document row: which lots, and how
// much of each, the row loads, unloads or reserves. Each lot is checked
// against the lot master, the lot stock of the deposit and the company's
// rules; new codes are proposed, runs of serial numbers loaded by F9.
#include <QDate>
#include <QString>

#include "dettaglio_riga.h"

class TMyQuery_vx;
class trzdbedit_vx;
class trzdbgrid_vx;
class trzedit_vx;
class trzdbnumericedit_vx;
class trznumericedit_vx;
class trzdatetimeedit_vx;

// The input fields of the lot screens beyond the document's.
struct campi_riga_lotti {
    QString art_codice, tma_codice, tmo_codice;
    // "incrementa", "decrementa" or "approntato".
    QString esistenza;
    QString descrizione;
    // The row's quantity.
    double quantita = 0;
    // A sales delivery note row whose lots come back; 0: none.
    int progressivo_ddt = 0, riga_ddt = 0;

    bool in_entrata() const { return esistenza == QLatin1String("incrementa"); }
    bool in_uscita() const { return esistenza == QLatin1String("decrementa"); }
    bool approntato() const { return esistenza == QLatin1String("approntato"); }
};

struct movimento_lotto;

// A movement of the row with the document's data and origin.
movimento_lotto movimento_della_riga(const riga_documento_origine& documento, const campi_riga_lotti& riga,
                                     const QString& lotto, double quantita, const QString& descrizione);

// The lot grid's columns (lot, its description and expiry, quantity, the lot's,
// the deposit's, reserved and free stock) and its query over the movements of
// one origin, shared by the screens that show a row's lots.
void colonne_lotti_riga(trzdbgrid_vx* griglia);
QString testo_query_lotti_riga();

class TCARLTM : public tdettaglio_riga, public riga_documento_origine, public campi_riga_lotti {
    Q_OBJECT
public:
    explicit TCARLTM(QWidget* owner = nullptr);

    trzdbedit_vx* v_lotto = nullptr;
    trzdbedit_vx* v_lot_descrizione = nullptr;
    trzdbedit_vx* v_lot_data_scadenza = nullptr;
    trzdbedit_vx* v_lot_chiuso = nullptr;
    trzdbnumericedit_vx* v_quantita = nullptr;
    trzdbedit_vx* v_descrizione = nullptr;
    trzdatetimeedit_vx* v_data_scadenza = nullptr;
    trznumericedit_vx* v_quantita_totale = nullptr;
    trznumericedit_vx* v_quantita_riga_documento = nullptr;
    trzedit_vx* v_art_codice = nullptr;

    TMyQuery_vx* query_lot = nullptr;
    TMyQuery_vx* query_art_passato = nullptr;
    TMyQuery_vx* query_ltp = nullptr;
    TMyQuery_vx* query_ltp_disponibilita = nullptr;
    TMyQuery_vx* query_esiste_lotto = nullptr;
    TMyQuery_vx* query_tmo = nullptr;
    TMyQuery_vx* query_tma = nullptr;
    // The lots of the reference delivery note.
    TMyQuery_vx* ltm_ddt = nullptr;

    void CreateComponents() override;
    void imposta_archivio() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void pannello_codiceexit(QObject* sender) override;
    void pannello_campienter(QObject* sender) override;
    void pannello_campiexit(QObject* sender) override;
    void controllo_codice() override;
    void controllo_campi() override;
    void before_delete() override;
    void after_post() override;
    void after_delete() override;
    void set_codice_archivio() override;
    void visualizza_descrizioni() override;
    void doppio_click_campo(QObject* sender) override;
    // The F4 button on the lot with a reference delivery note: its lots.
    void visualizza_collegato(bool obbligatorio) override;

    // The checks of the lot, in order; those that stop abort with the focus
    // on the lot.
    void controlla_lotto();
    // A new outgoing row, or any reservation, takes no more than the lot has
    // free in the deposit.
    void limita_disponibilita();
    // F9 of the grid: a run of serial numbers, one row of 1 each.
    void caricamento_veloce();

protected:
    void origine_assegnata() override;
    void saldo_riga() override;
    bool controllo_chiusura() override;

private:
    bool nuova_riga() const;
    bool lotto_esiste();
    void apri_lotto(const QString& codice);
    QString descrizione_movimento() const;
    QString nuovo_codice() const;
    void controllo_disponibilita();
    bool con_ddt() const { return progressivo_ddt != 0; }
    // The window of the note's lots; the lot chosen goes into the row.
    void scegli_lotto();
    void v_lottoEnter(QObject* sender);
    void v_lottoExit(QObject* sender);
    void v_quantitaExit(QObject* sender);
};

void inizializza_QVCARLTM();
