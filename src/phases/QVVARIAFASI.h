#pragma once
// "VARIAFASI": an unstarted phase of a production order gets another phase
// code, is split in two, is merged into another phase or takes another one
// in. Every operation writes in one transaction with the planned costs of
// the rows it touches.
#include <QString>
#include <memory>

#include "QVFORMBASE.h"

class TCALFAS;
class TMyQuery_vx;
class trzedit_vx;
class trznumericedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzCheckBox;
class TRzGroupBox;
} // namespace vcl

class TVARIAFASI : public TFORMBASE {
    Q_OBJECT
public:
    explicit TVARIAFASI(QWidget* owner = nullptr);
    ~TVARIAFASI() override;

    int opc_id = 0;
    int numero_decimali = 0;
    QString formato_decimali;
    std::unique_ptr<TCALFAS> calfas;
    // The phase was found subcontracted; the last code check accepted it.
    bool conto_lavoro = false;
    bool fas_valida = false;

    // The phase with its code's and order's columns; the phase code typed or
    // of the other phase; the other phase of a merge.
    TMyQuery_vx* query = nullptr;
    TMyQuery_vx* query_fas = nullptr;
    TMyQuery_vx* query_altra = nullptr;

    vcl::TRzGroupBox* gruppo_tipo = nullptr;
    vcl::TRzCheckBox* v_varia = nullptr;
    vcl::TRzCheckBox* v_accorpa = nullptr;
    vcl::TRzCheckBox* v_accorpa_altra = nullptr;
    vcl::TRzCheckBox* v_dividi = nullptr;
    vcl::TRzGroupBox* gruppo_variazione = nullptr;
    trzedit_vx* v_sequenza = nullptr;
    trzedit_vx* v_fas_codice = nullptr;
    trznumericedit_vx* v_quantita_corrente = nullptr;
    trznumericedit_vx* v_quantita = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_annulla = nullptr;

    void CreateComponents() override;
    // The phase calculation engine.
    void imposta_schermata() override;
    void FormShow() override;
    void controllo_campi() override;

    void gruppo_tipoEnter(QObject* sender);
    void scelta_operazione(vcl::TRzCheckBox* box);
    void v_fas_codiceExit(QObject* sender);
    void v_sequenzaExit(QObject* sender);
    void v_confermaClick(QObject* sender);

private:
    vcl::TRzCheckBox* operazione() const;
    void svuota_campi();
    void scegli_altra_fase();
    // False, after the error, when the two phase codes differ in unit, time
    // unit or operation kind.
    bool compatibile(const QString& altro_codice);
    bool controllo_fas_codice();
    bool controllo_sequenza();
    void esegui_operazione();
    // The planned cost of a row and its post.
    void scrivi_quantita(int id, const QString& frn_codice, const QString& fas_codice, const QString& mac_codice,
                         double quantita, double attrezzaggio, double fine_attrezzaggio);
};

void inizializza_QVVARIAFASI();
