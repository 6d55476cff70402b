#pragma once
// "MOVORDP": the components of a production order moved from a picking
// deposit into the order's raw-material deposit ("carico materie prime su
// magazzino di produzione") with a stock movement and its linked one, the
// second copying the first's lots; the moved quantity grows the rows'
// quantita_disposta. Made by class by the order screen with `progressivo`
// set, shown maximised. The kind must have a linked kind. What is written
// goes in one transaction; the warehouse robot is told only once it is
// committed.
// Bodies: QVMOVORDP.cpp (components, start, fields, grid, the writing).
#include <QString>
#include <memory>

#include "QVFORMBASE.h"

class TCERCA_PREZZO;
class TDataSource;
class TMOVMAG;
class TVirtualTable;
class trzdbgrid_vx;
class trzedit_vx;
class trzdbedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzCheckBox;
class TRzPageControl;
class TRzPanel;
class TRzTabSheet;
class TRzToolButton;
} // namespace vcl

// The condition that links a supplier-order row (oar) to a component row:
// the rows of pending orders pointing at it, or, for another ovr_tipo, of
// the order's job and the row's article. Needs the aliases oar, opt, opr.
QString condizione_oar_componente();

class TMOVORDP : public TFORMBASE {
    Q_OBJECT
public:
    explicit TMOVORDP(QWidget* owner = nullptr);
    ~TMOVORDP() override;

    // The production order, set by the opener.
    int progressivo = 0;
    std::unique_ptr<TMOVMAG> movmag;
    std::unique_ptr<TCERCA_PREZZO> cerca_prezzi;
    // The first movement written, the one whose lots the second copies, and
    // the one to hand to the warehouse robot (0: none).
    int progressivo_principale = 0, progressivo_lotti = 0, progressivo_modula = 0;

    vcl::TRzPanel* pannello_selezione = nullptr;
    trzedit_vx* v_tmo_codice = nullptr;
    trzdbedit_vx* v_tmo_descrizione = nullptr;
    trzedit_vx* v_tma_codice = nullptr;
    trzdbedit_vx* v_tma_descrizione = nullptr;
    vcl::TRzCheckBox* v_modula = nullptr;
    vcl::TRzPageControl* pagine = nullptr;
    vcl::TRzTabSheet* tab_righe = nullptr;
    vcl::TRzTabSheet* tab_ordini_fornitori = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    trzdbgrid_vx* v_griglia_ordini = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;
    vcl::TRzToolButton* tool_stampa = nullptr;

    // The order with its type's transfer kind and that kind's deposit; its
    // component rows with what suppliers still owe; the kind (only one with
    // a linked kind); the deposit; a row's pending supplier orders.
    TMyQuery_vx *opt = nullptr, *opr = nullptr, *tmo = nullptr, *tma = nullptr, *oar = nullptr;
    // One row per component row, by riga; only quantita_prelievo is typed.
    TVirtualTable* righe = nullptr;
    TDataSource* righe_ds = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void controllo_campi() override;
    void visualizza_descrizioni() override;

    void pannello_selezioneExit(QObject* sender);
    void v_grigliaEnter(QObject* sender);
    void v_confermaClick(QObject* sender);
    void v_esciClick(QObject* sender);
    void tool_stampaClick(QObject* sender);

    // One movement of the rows to move: the first (kind typed, picking
    // deposit) or the second (the linked kind, the order's deposit).
    void crea_movimento_prelievo(const QString& tmo_codice, const QString& tma_codice, bool primo);

private:
    void crea_campi();
    void crea_righe();
    void carica_righe();
    void controlla_causale(bool blocco);
    void controlla_deposito(bool blocco);
    void controlla_riga(TDataSet* d);
    void mostra_ordini_fornitori();
    QString causale(const char* nome) const;
    bool da_spostare() const;
    // The steps of one movement: its header, its kind's settings, each row
    // to move and that row's locations.
    struct prelievo;
    void crea_testata_prelievo(const prelievo& p);
    void leggi_causale_prelievo(prelievo& p);
    void crea_riga_prelievo(const prelievo& p);
    void crea_ubicazioni_prelievo(const prelievo& p, const QString& art_codice, double quantita, int riga_movimento);
};

void inizializza_QVMOVORDP();
