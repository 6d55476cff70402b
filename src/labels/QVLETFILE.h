#pragma once
// "Creazione file da lettore barcode": a keyboard reader types one code per
// line into the memo; Conferma writes them as the reader file of the
// definition, each with the quantity 1, separated or in fixed columns. Esc
// closes without writing.
#include <QString>

#include "QVBASE.h"

class trzmemo_vx;
namespace vcl {
class TRzButton;
}

class TLETFILE : public TBASE {
    Q_OBJECT
public:
    explicit TLETFILE(QWidget* owner = nullptr);

    // ---- Inputs ----
    QString nome_file;
    QString separatore;
    int inizio_codice_articolo = 1;
    int inizio_quantita = 1;
    // The record being written.
    QString record_testo;

    trzmemo_vx* v_descrizione = nullptr;
    vcl::TRzButton* v_conferma = nullptr;

    void CreateComponents() override;
    void v_confermaClick(QObject* sender);

private:
    // The record of one code; empty when a fixed record has no room for it.
    QString record(const QString& codice) const;
};

void inizializza_QVLETFILE();
