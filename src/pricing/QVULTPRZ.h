#pragma once
// "ULTPRZ": the last prices of an article sold to a customer, bought from a
// supplier or loaded into stock, from the document rows and the stock
// movements. Enter hands the row's price and discount codes back (when
// `modificabile`); a double click opens the row's document.
#include <QString>

#include "QVFORMBASE.h"

struct scelte_ultimi_prezzi;
class trzcombobox_vx;
class trzdatetimeedit_vx;
namespace vcl {
class TColumn;
class TRzCheckBox;
class TRzPanel;
} // namespace vcl

class TULTPRZ : public TFORMBASE {
    Q_OBJECT
public:
    explicit TULTPRZ(QWidget* owner = nullptr);

    // In.
    QString tipo_modulo;
    QString programma_chiamante;
    QString cfg_codice;
    QString art_codice;
    QString tipo_documento;
    double progressivo = 0;
    int riga = 0;
    bool modificabile = false;
    // Out.
    bool modificato = false;
    double prezzo = 0;
    QString tsm_codice, tsm_codice_art;
    // Internal.
    bool esiste_articolo = false;
    quint16 ordinamento = 1;

    vcl::TRzPanel* pannello_selezione = nullptr;
    trzcombobox_vx* v_tipo_documento = nullptr;
    trzdatetimeedit_vx* v_dalla_data = nullptr;
    vcl::TRzCheckBox* v_spese = nullptr;
    vcl::TRzCheckBox* v_converti_euro = nullptr;
    vcl::TRzCheckBox* v_numero_record = nullptr;
    vcl::TRzCheckBox* v_tutti_cli_for = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void carica_prezzi();
    void v_speseClick(QObject* sender);
    void v_grigliaTitleClick(vcl::TColumn* colonna);
    void v_grigliaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void v_grigliaDblClick(QObject* sender);

private:
    // Set while code changes the boxes: their events do not reload.
    bool sospendi_caricamento = true;
    // The client filter on a partial article code is on.
    bool filtro_articolo = false;

    void crea_selezione();
    void crea_griglia();
    void leggi_parametri();
    void prepara_scelte();
    scelte_ultimi_prezzi scelte() const;
    void imposta_maschere();
    void colora_titoli();
    void filtra_articolo();
};

void inizializza_QVULTPRZ();
