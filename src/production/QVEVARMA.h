#pragma once
// "EVARMA": the open return authorisations (rmt with chiuso "no") a caller
// may pick from, chosen by the calling module, document kind, party and
// article; the movement rows (rmr) of the current one below, a supplier
// delivery note that a purchase credit note refers to painted lime.
// "conferma" (or Enter) hands the current return back; "esci" (or Esc)
// leaves `progressivo` 0. Made by class and shown modally.
#include <QString>

#include "QVBASE.h"

class TMyQuery_vx;
class trzdbgrid_vx;
namespace vcl {
class TRzButton;
}

class TEVARMA : public TBASE {
    Q_OBJECT
public:
    explicit TEVARMA(QWidget* owner = nullptr);

    // In: "acquisti", "vendite" or "produzione" (another raises at the
    // show), the caller's document kind, its party and an article filter
    // (empty: any), which "conferma" replaces by the chosen return's.
    QString modulo;
    QString tipo_documento;
    QString cfg_codice;
    QString art_codice;

    // Out, from "conferma": the return chosen (0 when none) and its batch,
    // document notes and notes.
    int progressivo = 0;
    QString lot_codice;
    QString note_documento;
    QString note_interne;

    TMyQuery_vx* query = nullptr;
    TMyQuery_vx* query_righe = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    trzdbgrid_vx* v_griglia_righe = nullptr;
    vcl::TRzButton* v_conferma = nullptr;
    vcl::TRzButton* v_esci = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void v_confermaClick(QObject* sender);
    void v_esciClick(QObject* sender);

private:
    void crea_griglie();
    void apri_righe();
};

void inizializza_QVEVARMA();
