#pragma once
// The sales document generator tdocven: programs write sales documents
// through it without a screen, filling its public fields and calling its
// steps; an import also writes the customers and articles it brings. Each
// step either checks its inputs and reports ("verifica") or writes them.
// The engine opens no transaction: its caller owns it, and a server error
// reaches the caller with what was posted before it.
// Bodies: ZZCREA_DOCUMENTI_VENDITA.cpp (creation, queries, the reporter, the
// document steps), ZZCREA_DOCUMENTI_VENDITA_anagrafiche.cpp (customers,
// nominatives, their tax ids, articles).
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "generatore_righe_vendita.h"

class QDate;
class TCERCA_PREZZO;
class TDICINT;
class TMOVMAG;
class TMyConnection_vx;
class TMyQuery_vx;
class TPROVV;
class TTOTVEN;
class tspesco;
namespace vcl {
class TextFileWriter;
}

// A document of an import already on file, which the write pass skips.
struct estremi_doc {
    double numero = 0;
    QString riferimento;
};

class tdocven : public generatore_righe_vendita {
public:
    // `arcsor` the user's work database, `arcdit` the company's; neither is
    // owned. `modalita` "file" is the document import. With
    // `analisi_art_cli` the customers and articles created are listed in
    // the user's work tables `tabella` and `tabella_righe`.
    tdocven(TMyConnection_vx* arcsor, TMyConnection_vx* arcdit, const QString& modalita, bool analisi_art_cli);
    ~tdocven() override;

    // `campi` is the import's current record (other callers pass an empty
    // text); `tipo` "verifica" checks and reports without writing, any
    // other value writes. While `errore` is set they do nothing.
    void crea_anagrafica(const QString& campi, const QString& tipo);
    void crea_art(const QString& campi, const QString& tipo);
    void crea_testata(const QString& campi, const QString& tipo);
    double crea_riga(const QString& campi, const QString& tipo) override;
    void crea_piede();

    // The party address found last by the data module's record lookup,
    // copied into the header being written.
    void assegna_indirizzo_testata();
    // A line of the import log in file mode with the session's
    // `modalita_registro` "si", else a message of kind `tipo`.
    void segnala_messaggio(int tipo, const QString& testo);

    TMyConnection_vx* f_arcsor;
    TMyConnection_vx* f_arcdit;
    QString f_modalita;
    const bool analisi_art_cli;
    int f_riga_esistente = 0;

    std::unique_ptr<TDICINT> dicint;
    std::unique_ptr<tspesco> spesco;
    std::unique_ptr<TTOTVEN> totven;
    std::unique_ptr<TCERCA_PREZZO> cerca_prezzi;
    std::unique_ptr<TPROVV> provv;
    std::unique_ptr<TMOVMAG> movmag;

    // On f_arcdit, but `dit` (the system connection) and `tabella`,
    // `tabella_righe` (f_arcsor, only with analisi_art_cli). Empty texts are
    // given per document family.
    std::unique_ptr<TMyQuery_vx> dit, tdo, cli, ind, tmo, tma, tsm_codice, tpa, tsm, art, kit, cpv, tag, esiste_testata,
        esiste_testata_riferimento, testata, righe, ultima_riga, nuovo_nom, nom_piva_cfisc, nuovo_cli, nuovo_art, tpo,
        tsp, tna, tna_iso, cmm, tabella, tabella_righe;

    // A customer (and its nominative) of an import's "C" record.
    QString f_cli_nuovo_codice, f_cli_descrizione1, f_cli_descrizione2;
    QString f_cli_indirizzo, f_cli_cap, f_cli_citta, f_cli_provincia, f_cli_tna_codice;
    QString f_cli_partita_iva, f_cli_codice_fiscale, f_cli_tva_codice, f_cli_tlv_codice, f_cli_tpa_codice;
    QString f_cli_codice_abi, f_cli_codice_cab, f_cli_iban;
    QString f_cli_telefono, f_cli_cellulare, f_cli_e_mail_fatture, f_cli_e_mail_amministrazione, f_pec;
    QString f_cli_tzo_codice, f_cli_tsc_codice;
    QString f_codice_ufficio_pa, f_tar_codice, f_tiv_codice_cli;
    QString f_data_esenzione_iva; // in the session's date format
    QString f_invio_mail, f_fattura_elettronica;

    // An article of an "A" record; weight and volume as text.
    QString f_art_nuovo_codice, f_art_nuovo_descrizione1, f_art_nuovo_descrizione2, f_art_nuovo_tum_codice,
        f_art_nuovo_tca_codice, f_art_nuovo_tsa_codice, f_art_nuovo_peso_netto, f_art_nuovo_volume,
        f_art_nuovo_codice_alternativo, f_art_nuovo_note;

    // Working state. `errore` is set by a failed check and never cleared.
    bool errore = false;
    bool warning = false;
    bool f_salta_documento = false;
    int numero_documenti = 0, numero_righe = 0, f_numero_clienti = 0, f_numero_articoli = 0;
    bool f_crea_anagrafica_nom = true, f_crea_anagrafica_cli = true, f_crea_art = true, f_crea_movmag = false;
    QString f_codice_cli_sostituito;
    QStringList lista_art; // articles announced by the check pass
    std::vector<estremi_doc> documenti_da_scartare;
    QString numeratore, generatore;
    double progressivo_cnt = 0;
    bool esiste_numerazione_cnt = false;
    double importo_totale_documento = 0;
    int progressivo_mmr = 0, riga_mmr = 0;
    QString campi;
    std::unique_ptr<vcl::TextFileWriter> file_log;

private:
    void crea_query();
    void apri_tabelle_analisi();
    void avvia_registro();
    void segnala_errore(const QString& testo);

    // Customers and nominatives.
    void verifica_anagrafica();
    void registra_anagrafica();
    bool esiste_cliente(const QString& codice);
    QString nominativo_stessi_dati_fiscali();
    void scrivi_nominativo();
    void controlla_dati_fiscali();
    void scrivi_cliente(const QDate& data_esenzione_iva);
    void svuota_campi_cliente();

    // Articles.
    void scrivi_articolo();
    void svuota_campi_articolo();
};
