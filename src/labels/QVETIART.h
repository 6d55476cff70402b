#pragma once
// "ETIART": article labels. The user picks the articles in one of seven
// modes (a manual grid of ten rows, criteria, documents, stock or the
// barcode reader), the columns per row and the start position on the
// sheet; the stock movement screen makes it by its registered name with a
// prepared label list. The filling of the label table is a later step.
#include <QString>

#include "QVSTAMPA.h"
#include "tprogramma_etichette.h"

namespace vcl {
class TRzButton;
class TRzCheckBox;
class TRzPanel;
} // namespace vcl
class trzcombobox_vx;
class trzedit_vx;
class trznumericedit_vx;

class TETIART : public TSTAMPA, public tprogramma_etichette {
    Q_OBJECT
public:
    static constexpr int righe_manuali = 10;

    explicit TETIART(QWidget* owner = nullptr);

    // Labels per work-table row (1 to 3).
    unsigned short colonne = 1;

    trzcombobox_vx* v_selezione = nullptr;
    trzcombobox_vx* v_ordinamento = nullptr;
    trznumericedit_vx* v_colonne = nullptr;
    trznumericedit_vx* v_riga_inizio = nullptr;
    trznumericedit_vx* v_colonna_inizio = nullptr;
    vcl::TRzCheckBox* v_promozioni = nullptr;
    vcl::TRzButton* v_selart = nullptr;
    vcl::TRzButton* v_seltma = nullptr;
    vcl::TRzPanel* v_selezione_manuale = nullptr;
    trzedit_vx* v_art_codice[righe_manuali] = {};
    trznumericedit_vx* v_numero[righe_manuali] = {};

    void CreateComponents() override;
    void FormShow() override;
    bool esegui_programma_etichette() const override { return esegui_form; }
    void v_confermaClick(QObject* sender) override;

    void v_selezioneChange(QObject* sender);
    void v_selezioneExit(QObject* sender);
    void v_colonneChange(QObject* sender);
    void v_colonneExit(QObject* sender);
    void v_colonna_inizioExit(QObject* sender);

private:
    // The mode's name, as the combo shows it.
    QString modo() const;
};

void inizializza_QVETIART();
