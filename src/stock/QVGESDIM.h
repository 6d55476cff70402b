#pragma once
// "GESDIM": the dimensions of a document row whose article is sold or bought
// by measure (up to three), written into the caller's row on "Conferma",
// and whether a processing row is to be generated from them.
#include <QString>
#include <array>

#include "QVBASE.h"

class TDataSet;
class trznumericedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzCheckBox;
class TRzGroupBox;
class TRzLabel;
} // namespace vcl

class TGESDIM : public TBASE {
    Q_OBJECT
public:
    explicit TGESDIM(QWidget* owner = nullptr);

    // In: the article (open, with numero_dimensioni and label_dimensione1..3)
    // and the caller's rows positioned on the row (dimensione1..3).
    TDataSet* art = nullptr;
    TDataSet* tabella_righe = nullptr;
    // "vendita" for sales documents.
    QString modulo;
    // Out: the processing row is to be generated.
    bool lavorazione = false;
    // Out: true when the dialog was left with Esc (the row is unchanged).
    bool uscita_con_esc() const { return tasto_esc; }

    vcl::TRzGroupBox* v_gruppo_dimensioni = nullptr;
    std::array<vcl::TRzLabel*, 3> v_l_dimensione{};
    std::array<trznumericedit_vx*, 3> v_dimensione{};
    vcl::TRzCheckBox* v_generazione_lavorazione = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void v_confermaClick(QObject* sender);

private:
    void mostra_dimensioni();
};

void inizializza_QVGESDIM();
