#pragma once
// "GESORDPEV": the quantity, kind and date of a production order's
// fulfilment. A quantity below the proposal is a partial fulfilment
// ("acconto"), which never closes the raw materials nor ignores the scrap;
// the date must fall in the working year. Made by class by the fulfilment
// command and shown modally; the caller reads the public fields and the date
// of `v_data`.
#include <QString>

#include "QVBASE.h"

class trzcombobox_vx;
class trzdatetimeedit_vx;
class trznumericedit_vx;
namespace vcl {
class TRzButton;
class TRzCheckBox;
} // namespace vcl

class TGESORDPEV : public TBASE {
    Q_OBJECT
public:
    explicit TGESORDPEV(QWidget* owner = nullptr);

    // In: the proposed quantity; out: the confirmed one.
    double quantita = 0;
    // In: the decimals of the article's unit.
    int cifre_decimali_quantita = 0;
    // Out.
    bool conferma = false;
    QString saldo_acconto;
    bool saldo_materie_prime = false;
    bool scarti = false;
    bool evasione_collegati = false;

    trznumericedit_vx* v_quantita = nullptr;
    trzcombobox_vx* v_saldo_acconto = nullptr;
    vcl::TRzCheckBox* v_saldo_materie_prime = nullptr;
    vcl::TRzCheckBox* v_scarti = nullptr;
    vcl::TRzCheckBox* v_evasione_collegati = nullptr;
    trzdatetimeedit_vx* v_data = nullptr;
    vcl::TRzButton* v_conferma = nullptr;
    vcl::TRzButton* v_esci = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void v_quantitaChange(QObject* sender);
    void v_quantitaExit(QObject* sender);
    void v_saldo_accontoChange(QObject* sender);
    void v_saldo_accontoExit(QObject* sender);
    void v_scartiClick(QObject* sender);
    void v_dataExit(QObject* sender);
    void v_confermaEnter(QObject* sender);
    void v_confermaClick(QObject* sender);
    void v_esciClick(QObject* sender);

private:
    bool acconto() const;
    void abilita_caselle(bool abilita);
};

void inizializza_QVGESORDPEV();
