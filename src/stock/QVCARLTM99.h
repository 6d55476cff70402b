#pragma once
// "CARLTM99": the reader entry of the lots of a document row, for articles
// tracked one piece at a time: each code typed, read from the barcode reader
// or loaded as a run (F9) adds a lot movement of quantity 1. "Manuale" hands
// the row over to the lot grid.
#include <QString>

#include "QVCARLTM.h"
#include "QVFORMBASE.h"

class TMyQuery_vx;
class trzedit_vx;
class trznumericedit_vx;
namespace vcl {
class TRzButton;
}

class TCARLTM99 : public TFORMBASE, public riga_documento_origine, public campi_riga_lotti {
    Q_OBJECT
public:
    explicit TCARLTM99(QWidget* owner = nullptr);

    trzedit_vx* v_valore_base = nullptr;
    trzedit_vx* v_art_codice = nullptr;
    trzedit_vx* v_art_descrizione = nullptr;
    trznumericedit_vx* v_quantita_riga_documento = nullptr;
    trznumericedit_vx* v_quantita_totale = nullptr;
    vcl::TRzButton* v_lettore = nullptr;
    vcl::TRzButton* v_conferma = nullptr;
    vcl::TRzButton* v_annulla = nullptr;
    vcl::TRzButton* v_manuale = nullptr;

    TMyQuery_vx* query_lot = nullptr;
    TMyQuery_vx* query_art = nullptr;
    TMyQuery_vx* query_tmo = nullptr;
    TMyQuery_vx* query_ltm_lettore = nullptr;
    // The lots of the reference delivery note.
    TMyQuery_vx* ltm_ddt = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void doppio_click_campo(QObject* sender) override;
    // The F4 button on the code with a reference delivery note: its lots.
    void visualizza_collegato(bool obbligatorio) override;

    void v_confermaClick(QObject* sender);
    void v_lettoreClick(QObject* sender);
    // F9: a run of serial numbers.
    void caricamento_veloce();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    double quantita_totale = 0;
    bool controllo_esistenza() const;
    bool lotto_esiste(const QString& codice);
    // The origin's movement of the lot, 0 when none.
    int movimento_del_lotto(const QString& codice);
    QString descrizione_movimento() const;
    void aggiungi(const QString& codice);
    void prossimo_codice();
    bool con_ddt() const { return progressivo_ddt != 0; }
    void aggiorna_ddt();
    void scegli_lotto();
};

void inizializza_QVCARLTM99();
