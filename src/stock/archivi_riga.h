#pragma once
// The satellite records of a stock movement row: its lot, location and job
// movements and its contract-work register, posted when a new row is
// stored, brought into line when a stored row changes, and opened from the
// screen's buttons; a pending non-conformity's action row. The postings read
// the screen's header, row and causal, or those of another movement while it
// is generated or follows a row.
#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <functional>

class TGESMOV;
class TMyQuery_vx;

class tarchivi_riga {
public:
    explicit tarchivi_riga(TGESMOV& schermata);
    Q_DISABLE_COPY(tarchivi_riga)

    // What the changed row was when stored, for what its postings follow.
    struct riga_memorizzata {
        QString art_codice, tma_codice, cms_codice, tipologia;
        double quantita = 0, importo_euro = 0, spese_euro = 0;
    };

    // A new row stored: its postings, and the single lot's movement.
    void crea();
    // A stored row changed: what no longer matches is removed or posted again.
    void riallinea(const riga_memorizzata& vecchia);
    // The four postings of the screen's current row.
    void lotti();
    void ubicazioni(const QString& ubicazione);
    void commesse();
    void conto_terzi();
    // The job, lot and location postings of the linked movement's row.
    void riga_collegata(const TMyQuery_vx& testata, const TMyQuery_vx& riga, const TMyQuery_vx& causale);
    // The job postings of a row the generation copied, keyed (progressivo, riga).
    void commesse_riga_generata(const TMyQuery_vx& testata, const TMyQuery_vx& riga, const TMyQuery_vx& causale,
                                int progressivo, int numero_riga);
    // The row's article and the causal are both managed by lots.
    bool articolo_a_lotti();
    // The non-conformity the row was given, whose action row follows its store.
    void non_conformita_in_attesa(int progressivo, const QString& tac_codice);
    void crea_azione_non_conformita();

private:
    // The header, row and causal the postings read; `chiave` (number, row)
    // the row the postings belong to when not `riga`'s own.
    struct fonte_archivi {
        const TMyQuery_vx* testata = nullptr;
        const TMyQuery_vx* riga = nullptr;
        const TMyQuery_vx* causale = nullptr;
        bool riga_esistente = false;
        QVariantList chiave;
    };
    TGESMOV& schermata_;
    const fonte_archivi* fonte_ = nullptr;
    int progressivo_nca_ = 0;
    QString tac_codice_nca_;

    // The postings' steps run on `f` instead of the screen's own records.
    void con_fonte(const fonte_archivi& f, const std::function<void()>& passi);
    fonte_archivi fonte() const;
    // The row's origin for the postings, with the detail 0 when asked.
    QVariantList origine_riga(bool con_dettaglio) const;
    // The row's rows of a satellite table counted, or deleted (0).
    int movimenti_riga(const char* tabella, bool cancella) const;
    void lotto_singolo();
    void riallinea_articolo_variato();
    void riallinea_stesso_articolo(const riga_memorizzata& vecchia);
    void riallinea_deposito(const riga_memorizzata& vecchia);
};
