#pragma once
// The sales document generator as the sales totals engine reaches it: the
// generator stands in the document generation library, above the engines,
// so it installs its maker here at its initialisation. The engine fills the
// public fields of one row and calls crea_riga.
#include <QString>
#include <functional>
#include <memory>

class TMyConnection_vx;

class generatore_righe_vendita {
public:
    virtual ~generatore_righe_vendita();
    generatore_righe_vendita(const generatore_righe_vendita&) = delete;
    generatore_righe_vendita& operator=(const generatore_righe_vendita&) = delete;

    // Validates and writes one row of the document `f_progressivo` from the
    // fields; the amount of the row written. A generator that cannot write
    // the row raises.
    virtual double crea_riga(const QString& campi, const QString& tipo) = 0;

    int f_progressivo = 0;
    int f_riga = 0;
    bool f_riga_fissa = false; // keep `f_riga` as it stands
    int f_id_origine_righe = 0;
    QString f_cfg_tipo;
    QString f_tdo_codice;
    double f_quantita = 0, f_quantita_approntata = 0;
    double f_prezzo = 0, f_prezzo_netto = 0;
    double f_tsm_percentuale_righe = 0, f_tsm_percentuale_righe_art = 0;
    double f_importo_sconto_righe = 0;
    double f_importo = 0;
    int f_doc_progressivo_origine = 0, f_doc_riga_origine = 0;
    double f_numero_colli = 0, f_numero_confezioni = 0;
    QString f_art_codice, f_art_descrizione1, f_art_descrizione2;
    QString f_tma_codice_righe, f_tma_codice_collegato_righe;
    QString f_tsm_codice_righe, f_tsm_codice_righe_art, f_tsm_codice_sconto_righe;
    QString f_tipo_movimento;
    QString f_tiv_codice;
    QString f_gen_codice;
    QString f_tum_codice_righe;

protected:
    generatore_righe_vendita() = default;
};

// Makes a generator on the sort connection and the document's connection.
using creatore_generatore_righe_vendita = std::function<std::unique_ptr<generatore_righe_vendita>(
    TMyConnection_vx* ordinamento, TMyConnection_vx* documento)>;

// The generator's library installs its maker; an empty one removes it.
void imposta_creatore_generatore_righe_vendita(creatore_generatore_righe_vendita creatore);
bool generatore_righe_vendita_disponibile();
// A new generator; without an installed maker it raises, since a row left
// unwritten would lose the amount it carries.
std::unique_ptr<generatore_righe_vendita> crea_generatore_righe_vendita(TMyConnection_vx* ordinamento,
                                                                        TMyConnection_vx* documento);
