#pragma once
// A new production order's preparation, for the order screen: the parameter
// block a caller fills (slots 0-22) read and applied when the order starts,
// the type and variant it passes applied again on the header's entry, the
// type's or the company's defaults; and the reservation of the component
// rows, one, every row or the exploded batch-managed ones. It keeps the
// block's values until they are applied and writes the order through the
// screen.
#include <QDate>
#include <QString>
#include <QtGlobal>

class TGESORDP;

class tpreparazione_ordine {
public:
    explicit tpreparazione_ordine(TGESORDP& ordine);
    Q_DISABLE_COPY(tpreparazione_ordine)

    // The company's explosion kind, read with the screen's other defaults.
    QString tipo_esplosione;

    // The parameter block read (slot 0 not Null) or cleared.
    void leggi_parametri();
    // A new order prepared from the block when the key panel is left.
    void prepara_ordine_nuovo();
    // On the header's entry of a new order: the block's variant, and its
    // type (else the company's) with that type's defaults.
    void applica_tipo_passato();
    // While the header is changed, the defaults of the order's type, or the
    // company's without one; for a screen that checks its fields.
    void valori_da_tipo();

    // The current component row's batches reserved again.
    void approntamento_riga();
    // Every row reserved, then told.
    void approntamento_globale();
    // With production assignment, the exploded batch-managed rows' batches reserved.
    void approntamento_righe_esplose();

private:
    TGESORDP& f;
    // The parameter block's values.
    QString art_codice_semilavorato_gesven, tipo_esplosione_gesven, lot_codice_finito;
    QString tvr_codice_passato, art_codice_variante_passato;
    double quantita_gesven = 0;
    int progressivo_gesven_ovr = 0, riga_gesven = 0;
    QDate data_consegna_gesven;
    QString note_gesven, note_interne_gesven, formula_gesven, cms_gesven, cmt_gesven, documento_origine_gesven;
    int doc_progressivo_origine_gesven = 0, doc_riga_origine_gesven = 0;
    // Slot 17: the finished-goods deposit in place of the company's.
    QString tma_codice_finiti_passato;
    QDate data_inizio_lavorazione_passato;
    // The block's type and variant, kept until the header is entered.
    bool tipo_da_ripassare = false;

    void svuota_parametri();
    void svuota_tipo_passato();
};
