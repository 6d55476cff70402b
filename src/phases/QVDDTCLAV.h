#pragma once
// "DDTCLAV": the components of a production order that travel to the
// subcontractor on the next materials delivery note. The grid lists the
// order's component rows with what each needs, what was shipped and what is
// chosen now; the record is one component row (opr), whose only field is
// the quantity chosen (`ddtclav_quantita`), checked against whole packs and
// against the stock of the shipping deposit. The choice stays in the rows;
// `evasione` tells the builder how the user ended.
#include <QString>
#include <QVariant>
#include <functional>

#include "QVGESARC.h"

class TDataSource;
class TMyQuery_vx;
class trzdbgrid_vx;
class trzdbnumericedit_vx;
namespace vcl {
class TRzBitBtn;
}

class TDDTCLAV : public TGESARC {
    Q_OBJECT
public:
    explicit TDDTCLAV(QWidget* owner = nullptr);
    ~TDDTCLAV() override;

    // Set by the builder before the show: the order, the delivery-note kind
    // (positioned; its stock-check flags), the deposit whose stock counts.
    int progressivo = 0;
    TMyQuery_vx* tdo = nullptr;
    QString tma_codice_controllo;
    // "nessuna", "includi", "escludi" (the choice inverted) or "totale".
    QString evasione = QStringLiteral("nessuna");
    // The row to come back to after a reload.
    QVariant salva_codice_01, salva_codice_02;

    TMyQuery_vx* query_griglia = nullptr;
    TDataSource* query_griglia_ds = nullptr;
    TMyQuery_vx* query_mag = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    trzdbnumericedit_vx* v_ddtclav_quantita = nullptr;
    vcl::TRzBitBtn* btn_includi = nullptr;
    vcl::TRzBitBtn* btn_escludi = nullptr;
    vcl::TRzBitBtn* btn_spedisci_tutto = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void imposta_archivio() override;
    void assegna_codice() override;
    void controllo_codice() override;
    void controllo_campi() override;
    void visualizza_descrizioni() override;
    // The stock check of the quantity about to be stored.
    void before_post() override;
    void after_post() override;
    void after_delete() override;
    // Esc: out of the quantity back to the grid, else the closing check.
    void esci() override;

    // The commands, as their keys run them while the grid has the focus.
    void inverti_riga();
    void includi();
    void escludi();
    void spedisci_tutto();

    // `quantita` rounded up to a whole pack (then to a whole box) when the
    // user answers Yes; the article's pack sizes.
    static double controllo_confezioni(double quantita, double quantita_collo, double pezzi_confezione);

private:
    void crea_griglia();
    // The grid read again on the row kept, the record on it.
    void ricarica_griglia();
    void leggi_riga_corrente();
    double residuo() const;
    double residuo_griglia(int riga) const;
    // Every row's quantity written directly, no check.
    void scrivi_quantita(const std::function<double(int riga, double scelta)>& quantita);
    int righe_scelte() const;
    void chiudi();
    void v_ddtclav_quantitaExit(QObject* sender);

    bool ricarica_in_corso_ = false;
};

void inizializza_QVDDTCLAV();
