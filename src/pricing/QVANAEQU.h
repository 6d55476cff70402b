#pragma once
// "ANAEQU": the articles that can replace a given one, both ways of the
// equivalences and one step further, with their stock; optionally only the
// equivalences recorded for one finished product. The caller sets the
// article, the deposit and the filter, shows the window modally and takes
// `art_codice_assegnato` when it is not empty.
#include <QString>

#include "QVFORMBASE.h"

class TDataSource;
class TMyQuery_vx;
class TVirtualTable;
class trzdbeditdescrizione_vx;
class trzedit_vx;
namespace vcl {
class TRzPanel;
}

class TANAEQU : public TFORMBASE {
    Q_OBJECT
public:
    explicit TANAEQU(QWidget* owner = nullptr);

    // In: the article, the finished product (empty: every equivalence) and
    // the deposit (empty: the own deposits together).
    QString art_codice;
    QString art_codice_filtro;
    QString tma_codice;
    // Out: the chosen code; empty when none was chosen.
    QString art_codice_assegnato;

    // codice_equivalente, esistenza_deposito, esistenza, art_descrizione1,
    // art_descrizione2, tum_codice, tub_descrizione; by codice_equivalente.
    TVirtualTable* tabella_virtuale = nullptr;
    TDataSource* tabella_virtuale_ds = nullptr;
    // An article's equivalents, and the articles naming it as theirs.
    TMyQuery_vx* equivalente = nullptr;
    TMyQuery_vx* equivalente_01 = nullptr;
    TMyQuery_vx* tabella_controllo_art = nullptr;
    TMyQuery_vx* tabella_controllo_tma = nullptr;

    vcl::TRzPanel* pannello_testata = nullptr;
    trzedit_vx* v_art_codice = nullptr;
    trzdbeditdescrizione_vx* v_art_descrizione = nullptr;
    trzedit_vx* v_tma_codice = nullptr;
    trzdbeditdescrizione_vx* v_tma_descrizione = nullptr;
    trzedit_vx* v_art_codice_filtro = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void v_grigliaDblClick(QObject* sender);
    void v_grigliaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);

private:
    void crea_tabella_virtuale();
    void crea_griglia();
    void carica_equivalenti();
    // The rows of `q` for `codice`; `seguito`, when given, runs for each row
    // read, the added ones and the skipped ones alike.
    void aggiungi_righe(TMyQuery_vx* q, const QString& codice, TMyQuery_vx* seguito = nullptr);
    void aggiungi_riga(TMyQuery_vx* q);
    void scegli_equivalente();
    QString codice_corrente() const;
};

void inizializza_QVANAEQU();
