#pragma once
// "STAORDPETI": the label of a finished production order with its number
// of the day. The number and date are given once and kept, so a reprint
// shows the same label; the order goes to the user's rows of the work
// table `tabella` and the program's stored query prints it. Made by class
// by the order screen with `progressivo` set, or opened by its code.
// Bodies: QVSTAORDPETI.cpp.
#include <QDate>
#include <QString>

#include "QVSTAMPA.h"

class TMyConnection;
class trzdbedit_vx;
class trznumericedit_vx;

// The label number and date of order `progressivo`: kept when given, else
// the highest number of the label's day + 1 and the day `oggi`. Read and
// written under the company's named server lock, so two users never get
// the same number; the write is stored before the lock goes (the caller
// holds no open transaction on `connessione`). Raises when the lock is not
// had in time or the order does not exist.
int numera_etichetta_ordine(TMyConnection& connessione, const QString& ditta, int progressivo, const QDate& oggi);

class TSTAORDPETI : public TSTAMPA {
    Q_OBJECT
public:
    explicit TSTAORDPETI(QWidget* owner = nullptr);

    // The order, set by the opener (or the launcher's parameter).
    int progressivo = 0;

    trznumericedit_vx* v_opt_progressivo = nullptr;
    trzdbedit_vx* v_opt_descrizione = nullptr;
    // The order with its description, which validates the field.
    TMyQuery_vx* opt = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void controllo_campi() override;
    void visualizza_descrizioni() override;
    void stampa() override;
    void v_confermaClick(QObject* sender) override;
};

void inizializza_QVSTAORDPETI();
