#pragma once
// "SCELTM": the lot of a stock movement row picked among the article's
// lots (their stock, expiry and state, filtered and sorted by a clicked
// title) and its quantity confirmed. A kind that decrements stock must
// name a listed lot and is asked before taking more than the lot holds; a
// kind that loads may name a new one.
#include <QString>

#include "QVFORMBASE.h"

class trzcombobox_vx;
class trzedit_vx;
class trznumericedit_vx;
namespace vcl {
class TColumn;
class TRzBitBtn;
} // namespace vcl

class TSCELTM : public TFORMBASE {
    Q_OBJECT
public:
    explicit TSCELTM(QWidget* owner = nullptr);

    // In: the row's article, deposit and causal; in and out: its lot and
    // quantity. The quantity decimals are the inherited cifre_decimali_quantita.
    QString art_codice;
    QString tma_codice;
    QString tmo_codice;
    QString lotto;
    double quantita = 0;

    // The causal's stock effect and the sort column.
    QString esistenza;
    QString ordinamento;

    trzdbgrid_vx* v_griglia = nullptr;
    trzedit_vx* v_lotto = nullptr;
    trznumericedit_vx* v_quantita = nullptr;
    trzcombobox_vx* v_esistenza_lotti = nullptr;
    trzcombobox_vx* v_chiuso_lotti = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void set_codice_archivio() override;

    // The list built again by the filters and the sort column.
    void carica_lotti();
    void v_lottoExit(QObject* sender);
    void v_quantitaExit(QObject* sender);
    void v_grigliaTitleClick(vcl::TColumn* colonna);
    void v_confermaClick(QObject* sender);

private:
    bool decrementa() const;
    void lotto_dalla_griglia();
    // The listed row of the lot typed; false when it is not listed.
    bool trova_lotto(const QString& codice);
};

void inizializza_QVSCELTM();
