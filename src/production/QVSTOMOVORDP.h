#pragma once
// "STOMOVORDP Selezione movimento di magazzino da stornare": the transfers
// of a production order to its production deposit in the working year
// (header origin "ordini produzione giro m.p."), each taken back with its
// linked movement and every lot, job and location posting of their rows;
// the component rows' quantita_disposta lowered once, by the listed
// movement's rows. Each button's work is one transaction. A closed stock
// year lists nothing and writes nothing. Made by class by the order screen
// with `progressivo` set.
// Bodies: QVSTOMOVORDP.cpp.
#include <QString>

#include "QVFORMBASE.h"

class trzdbgrid_vx;
namespace vcl {
class TRzBitBtn;
}

class TSTOMOVORDP : public TFORMBASE {
    Q_OBJECT
public:
    explicit TSTOMOVORDP(QWidget* owner = nullptr);

    // The production order, set by the opener.
    int progressivo = 0;

    // The order's transfers; a movement's rows; its linked movement.
    TMyQuery_vx *mmt = nullptr, *mmr = nullptr, *collegato = nullptr;
    // The postings of one row removed and, for a listed movement's row, its
    // quantity taken off the component row: four statements, one call.
    TMyQuery_vx* pulizia = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_conferma_tutto = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void v_confermaClick(QObject* sender);
    void v_conferma_tuttoClick(QObject* sender);
    void v_esciClick(QObject* sender);
    // The reversal of the list's current movement, inside the caller's
    // transaction.
    void storna_movimento_giro();

private:
    bool esercizio_chiuso() const;
    void apri_lista();
    // The rows of movement `movimento`, each cleaned and deleted.
    void storna_righe(int movimento, int ordine, bool originale);
    // A confirm button's reversals in one transaction, the list read again
    // after them; the window closes once the list is empty.
    void conferma_storni(const std::function<void()>& storni);
    void chiudi_se_vuota();
};

void inizializza_QVSTOMOVORDP();
