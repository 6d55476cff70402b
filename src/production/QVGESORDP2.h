#pragma once
// "GESORDP2": the row extra data of a production order, edited on the
// calling screen's component row: the production notes, the article
// actually withdrawn with its quantity (in the decimals of its unit), and
// the standard article. The withdrawn fields are read-only for a fulfilled
// order and where the unloading asks for them itself. Made by class by the
// screen's row extra-data command and shown modally.
#include "dati_extra_ordine.h"

class trzdbedit_vx;
class trzdbmemo_vx;
class trzdbnumericedit_vx;
class trzedit_vx;

class TGESORDP2 : public tdati_extra_ordine {
    Q_OBJECT
public:
    explicit TGESORDP2(QWidget* owner = nullptr);

    trzdbmemo_vx* v_note = nullptr;
    trzdbedit_vx* v_art_codice_prelevato = nullptr;
    trzdbnumericedit_vx* v_quantita_prelevata = nullptr;
    trzdbedit_vx* v_art_codice_standard = nullptr;
    trzedit_vx* v_art_descrizione_prelevato = nullptr;
    trzedit_vx* v_art_descrizione_standard = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void visualizza_descrizioni() override;

protected:
    TDataSet* dati_chiamante() const override;
    TDataSource* sorgente_chiamante() const override;
    void controlli_conferma() override;

private:
    // An article field: its description; an unknown code refused when blocking.
    void controlla_articolo(trzdbedit_vx* campo, trzedit_vx* descrizione, bool blocco);
    void decimali_prelevato();
};

void inizializza_QVGESORDP2();
