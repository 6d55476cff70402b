#pragma once
// "GENLSVSC": the values of a sales break the price search is about to
// create: the price per base unit, per sales unit and the discount code.
// The caller reads `aggiorna` and the three edits after the dialog closes.
#include <QString>

#include "QVFORMBASE.h"

class TMyQuery_vx;
class trzdbeditdescrizione_vx;
class trzedit_vx;
class trznumericedit_vx;

namespace vcl {
class TRzBitBtn;
class TRzLabel;
} // namespace vcl

class TGENLSVSC : public TFORMBASE {
    Q_OBJECT
public:
    explicit TGENLSVSC(QWidget* owner = nullptr);

    QString tum_codice;
    // May be empty: the article sells in its base unit.
    QString tum_codice_vendite;
    bool aggiorna = false;

    trznumericedit_vx* v_prezzo = nullptr;
    trznumericedit_vx* v_tum_prezzo = nullptr;
    trzedit_vx* v_tsm_codice = nullptr;
    trzdbeditdescrizione_vx* v_tsm_descrizione = nullptr;
    vcl::TRzLabel* v_l_prezzo = nullptr;
    vcl::TRzLabel* v_l_tum_prezzo = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;
    TMyQuery_vx* tsm = nullptr;

    void CreateComponents() override;
    // The description query of the kind of discount and its field.
    void imposta_schermata() override;
    void FormCreate() override;
    void FormShow() override;
    void visualizza_stampa_elabora() override;
    void v_confermaClick(QObject* sender);
    void v_esciClick(QObject* sender);
    void v_tsm_codiceExit(QObject* sender);
    void v_tsm_codiceKeyDown(int& key, Qt::KeyboardModifiers shift);

private:
    void controllo_sconto(bool blocco);
};

void inizializza_QVGENLSVSC();
