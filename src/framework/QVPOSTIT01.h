#pragma once
// "POSTIT01": when a record's note pops up by itself (from, to) and for whom
// (empty: every user). The caller passes the three values in and reads them
// back; Esci leaves them as they came.
#include <QDate>
#include <QString>

#include "QVFORMBASE.h"

class TMyQuery_vx;
class trzdatetimeedit_vx;
class trzdbeditdescrizione_vx;
class trzedit_vx;

namespace vcl {
class TRzBitBtn;
class TRzLabel;
} // namespace vcl

class TPOSTIT01 : public TFORMBASE {
    Q_OBJECT
public:
    explicit TPOSTIT01(QWidget* owner = nullptr);

    QDate dalla_data;
    QDate alla_data;
    QString utn_codice;

    trzdatetimeedit_vx* v_dalla_data = nullptr;
    trzdatetimeedit_vx* v_alla_data = nullptr;
    trzedit_vx* v_utn_codice = nullptr;
    trzdbeditdescrizione_vx* v_utn_descrizione = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;
    TMyQuery_vx* utn = nullptr;

    void CreateComponents() override;
    // The user's description query and its field.
    void imposta_schermata() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void visualizza_stampa_elabora() override;
    void v_confermaClick(QObject* sender);
    void v_esciClick(QObject* sender);
    void v_utn_codiceExit(QObject* sender);

private:
    void controllo_utente(bool blocco);
};

void inizializza_QVPOSTIT01();
