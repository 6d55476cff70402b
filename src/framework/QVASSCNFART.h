#pragma once
// "ASSCNFART": an article found by its alternative code, built of up to six
// segments laid out by the company's cnfart row. In search mode the user
// types segment values and picks one of the matching articles (`art_codice`);
// in insertion mode the caller gets back the code and description composed
// from the typed segments.
#include <array>

#include "QVFORMBASE.h"

class trzedit_vx;
class trzdbeditdescrizione_vx;
namespace vcl {
class TRzBitBtn;
class TRzLabel;
} // namespace vcl

class TASSCNFART : public TFORMBASE {
    Q_OBJECT
public:
    static constexpr int segmenti = 6;

    explicit TASSCNFART(QWidget* owner = nullptr);
    ~TASSCNFART() override;

    // false: search mode; set by the caller before showing.
    bool inserimento = false;
    QString art_codice;
    QString codice_alternativo;
    QString descrizione;

    TMyQuery_vx* cnfart = nullptr;
    // Index 0 is segment 01.
    std::array<TMyQuery_vx*, segmenti> cnfart_segmento{};
    std::array<vcl::TRzLabel*, segmenti> v_label{};
    std::array<trzedit_vx*, segmenti> v_cnfart{};
    std::array<trzdbeditdescrizione_vx*, segmenti> v_descrizione{};
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void controllo_campi() override;
    void visualizza_stampa_elabora() override;

    // `segmento` from 0.
    void v_cnfartExit(int segmento);
    void v_confermaClick(QObject* sender);
    void v_grigliaDblClick(QObject* sender);

    // The article search from the typed segments.
    void ricerca_articoli();

private:
    void controllo_segmento(int segmento, bool blocco);
    void controllo_segmenti(bool blocco);
    int colonna_cnfart(const QString& nome, int segmento) const;
    QString composizione_codice() const;
    QString composizione_descrizione() const;
};

void inizializza_QVASSCNFART();
