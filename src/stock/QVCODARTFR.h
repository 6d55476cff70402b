#pragma once
// "CODARTFR" ("Assegnazione codice articolo fornitore"): the supplier's own
// code and description of an article, edited; "Annulla" keeps them.
#include <QString>

#include "QVBASE.h"

class trzedit_vx;
class trzmemo_vx;
namespace vcl {
class TRzBitBtn;
}

class TCODARTFR : public TBASE {
    Q_OBJECT
public:
    explicit TCODARTFR(QWidget* owner = nullptr);

    // In: the starting values; out: the texts confirmed.
    QString codice_articolo;
    QString descrizione_articolo;
    // Out: "Annulla" was pressed.
    bool esc = false;

    trzedit_vx* v_codice_articolo = nullptr;
    trzmemo_vx* v_descrizione_articolo = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_annulla = nullptr;

    void CreateComponents() override;
    void FormShow() override;

    void v_confermaClick(QObject* sender);
    void v_annullaClick(QObject* sender);
};

void inizializza_QVCODARTFR();
