#pragma once
// "VISLSA": an article's purchase prices at a date, from the purchase lists
// and the suppliers' lists, the usual supplier's rows marked; in the phase
// mode the prices of one outsourced phase at the suppliers with their
// breaks. Enter or a double click hands the row's price and discount code
// back when `modificabile`.
#include <QDate>
#include <QString>

#include "QVFORMBASE.h"

namespace vcl {
class TColumn;
struct TCellColors;
} // namespace vcl

class TVISLSA : public TFORMBASE {
    Q_OBJECT
public:
    explicit TVISLSA(QWidget* owner = nullptr);

    bool analizza_tutti = false;
    // The supplier whose rows are marked, and its purchase list.
    QString frn_codice;
    QString tla_codice;
    bool modificabile = false;
    bool modificato = false;
    // The phase mode.
    bool solo_fls = false;
    QString frn_codice_passato;
    QString art_codice;
    // Out: the chosen row's discount code.
    QString tsm_codice_art;
    QString fas_codice;
    // Out: the chosen row's price.
    double prezzo = 0;
    QDate data_validita;

    trzdbgrid_vx* v_griglia = nullptr;

    void CreateComponents() override;
    void FormShow() override;

    void carica_listini();
    void v_grigliaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void v_grigliaDblClick(QObject* sender);

private:
    void crea_griglia();
    void nascondi_colonne();
    // The supplier cell of the marked rows.
    void colori_fornitore(int row, vcl::TColumn* colonna, vcl::TCellColors& colori);
    void scegli_prezzo();
};

void inizializza_QVVISLSA();
