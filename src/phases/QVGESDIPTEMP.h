#pragma once
// "GESDIPTEMP": the set-up, run and end-of-set-up times of a production or
// completion report, or of a time recording being closed, beside the
// planned and recorded ones. Made by class, shown modally; the caller fills
// the flags and the fields, and when `conferma` is true reads v_attrezzaggio,
// v_consuntivo and v_fine_attrezzaggio back. Times are in the phase's unit.
#include <QString>

#include "QVFORMBASE.h"

class trznumericedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzLabel;
class TRzPanel;
class TTouchKeyboard;
} // namespace vcl

class TGESDIPTEMP : public TFORMBASE {
    Q_OBJECT
public:
    explicit TGESDIPTEMP(QWidget* owner = nullptr);
    ~TGESDIPTEMP() override;

    // ---- In ----
    // The set-up and the end-of-set-up time of this report are asked.
    bool attrezzaggio = false;
    bool fine_attrezzaggio = false;
    // "secondi" or "minuti".
    QString specifica_tum;
    // "no": none of the three times can be changed.
    QString variazione_tempi_lavorazione;
    // ---- Out ----
    bool conferma = false;

    vcl::TRzPanel* pannello_campi = nullptr;
    // Planned, recorded so far and of this report.
    trznumericedit_vx* v_quantita_attrezzaggio = nullptr;
    trznumericedit_vx* v_quantita_attrezzaggio_consuntivo = nullptr;
    trznumericedit_vx* v_attrezzaggio = nullptr;
    trznumericedit_vx* v_quantita = nullptr;
    trznumericedit_vx* v_quantita_consuntivo = nullptr;
    trznumericedit_vx* v_tempo_unitario = nullptr;
    trznumericedit_vx* v_quantita_ordine = nullptr;
    trznumericedit_vx* v_quantita_ordine_consuntivo = nullptr;
    trznumericedit_vx* v_numero_pezzi = nullptr;
    trznumericedit_vx* v_consuntivo = nullptr;
    trznumericedit_vx* v_quantita_fine_attrezzaggio = nullptr;
    trznumericedit_vx* v_quantita_fine_attrezzaggio_consuntivo = nullptr;
    trznumericedit_vx* v_fine_attrezzaggio = nullptr;
    vcl::TRzLabel* lbl_specifica_tum = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TTouchKeyboard* v_tastiera = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void v_confermaClick(QObject* sender);

private:
    // The four checks of the confirmation, all of them run; true when none
    // refused.
    bool tempi_accettati();
};

// Hours and sixtieths read as hours and hundredths: 1.30 is 1.5.
double sessantesimi_in_centesimi(double valore);

// The unit's initialisation: the dialog registered by name.
void inizializza_QVGESDIPTEMP();
