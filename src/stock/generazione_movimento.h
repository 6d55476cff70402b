#pragma once
// The movements a newly stored stock movement generates: the linked one (the
// other side of a transfer, its rows and lots copied) and the one of its
// articles' bills of materials. Each is written whole or not at all by the
// engine this object owns; the location postings of the generated rows and
// the linked rows' jobs run after it is committed, so no dialog opens inside
// the transaction.
#include <QString>
#include <QtGlobal>
#include <memory>

class TGESMOV;
class TMOVMAG;
class TMyQuery_vx;

class tgenerazione_movimento {
public:
    explicit tgenerazione_movimento(TGESMOV& schermata);
    ~tgenerazione_movimento();
    Q_DISABLE_COPY(tgenerazione_movimento)

    // The linked and the bill-of-materials movement of the screen's stored
    // document; a failure is told and stops there.
    void crea();
    // While a movement is written the screen's row checks and postings stand
    // aside: the generated rows are not the screen's.
    bool in_corso() const { return in_corso_; }

private:
    struct generazione;
    TGESMOV& schermata_;
    std::unique_ptr<TMOVMAG> movmag_;
    bool in_corso_ = false;

    void genera(const TMyQuery_vx& testata, bool distinta, const QString& tmo_dsb, const QString& tma_dsb);
    void scrivi_movimento(generazione& g);
    void scrivi_testata(generazione& g);
    void pulisci_riga();
    void copia_riga(generazione& g);
    void righe_distinta(generazione& g);
    void collega_distinta(const generazione& g);
    // After the commit: every generated row its location, a linked row its job.
    void archivi_generati(generazione& g);
    // The origin row's lot movements for the linked row: the same lots and
    // quantities in the linked deposit, with the linked causal's effect.
    void copia_lotti(const generazione& g, int riga);
};
