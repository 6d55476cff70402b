#pragma once
// "Generazione matricole": the first and last code of a run of consecutive
// serial numbers, split into their common root and the two numbers. The lot
// grid and the reader entry use it for their quick load (F9).
#include <QString>
#include <QStringList>

#include "QVBASE.h"

class trzedit_vx;
namespace vcl {
class TRzButton;
}

// A run: the root and the first and last numbers as typed (their width is
// the width of every code).
struct serie_matricole {
    QString radice, inizio, fine;
    bool valida() const { return !radice.isEmpty() && !inizio.isEmpty() && !fine.isEmpty(); }
};

// The run of two codes of the same length that differ, whose tails after
// their longest common beginning are numeric; an empty run otherwise.
serie_matricole dividi_matricole(const QString& primo, const QString& ultimo);
// The codes of a run: the root and each number from the first to the last,
// left-padded with "0" to the width of the first.
QStringList codici_serie(const serie_matricole& serie);
// The last code of a run of `quantita` that starts at `primo`, by the
// company's automatic code format; empty for a format with no progressive.
QString ultimo_codice_serie(const QString& primo, const QString& formato, double quantita);

// The run asked of the user over `owner`; empty when none was given.
serie_matricole chiedi_serie_matricole(QWidget* owner, const QString& art_codice, const QString& esistenza,
                                       double quantita);
// The question of a run's code whose lot exists already; true to go on.
bool conferma_lotto_esistente(const QString& codice);

class TCARLTM01 : public TBASE {
    Q_OBJECT
public:
    explicit TCARLTM01(QWidget* owner = nullptr);

    // ---- Inputs ----
    QString art_codice, esistenza;
    double quantita = 0;
    // ---- Outputs: the run ----
    QString valore_base, valore_inizio, valore_fine;

    trzedit_vx* v_valore_inizio = nullptr;
    trzedit_vx* v_valore_fine = nullptr;
    vcl::TRzButton* v_conferma = nullptr;
    vcl::TRzButton* v_annulla = nullptr;

    void CreateComponents() override;
    void FormShow() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool esc = false;
    void proponi_serie();
    void v_valore_fineEnter(QObject* sender);
    void v_annullaClick(QObject* sender);
};

void inizializza_QVCARLTM01();
