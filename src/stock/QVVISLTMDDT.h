#pragma once
// "VISLTMDDT": the lots of a sales delivery note row whose goods come back
// (on approval or consignment), to pick the one a lot row returns. The lot
// grid and the reader entry read them with `query_lotti_ddt` and check a
// typed lot against them.
#include <QString>

#include "QVBASE.h"

class TMyQuery_vx;
class trzdbgrid_vx;
namespace vcl {
class TRzButton;
}

// The lots of the note row with stock left anywhere, by lot: `lotto`,
// `descrizione`, `data_scadenza`, `esistenza`.
TMyQuery_vx* query_lotti_ddt(QObject* owner);
void apri_lotti_ddt(TMyQuery_vx* q, const QString& art_codice, int progressivo_ddt, int riga_ddt);
bool lotto_nel_ddt(TMyQuery_vx* q, const QString& lotto);
// The lot not among the note's is asked about (kind 300); true to go on.
bool conferma_lotto_fuori_ddt(TMyQuery_vx* q, const QString& lotto);
// The lot chosen in the window over `q`, empty when none.
QString scegli_lotto_ddt(QWidget* owner, TMyQuery_vx* q);

class TVISLTMDDT : public TBASE {
    Q_OBJECT
public:
    explicit TVISLTMDDT(QWidget* owner = nullptr);

    // In: the caller's lots of the note. Out: the lot chosen.
    TMyQuery_vx* query = nullptr;
    QString lot_codice;

    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzButton* v_annulla = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void scegli();
};

void inizializza_QVVISLTMDDT();
