#pragma once
// The purchase document generator tdocacq: other programs write supplier
// quotes and orders, received delivery notes (also a customer's, for
// contract work), purchase invoices and credit notes through it without a
// screen. The caller fills the public f_ fields, then calls crea_testata,
// crea_riga once per row and crea_piede, and reads f_progressivo back. The
// engine opens no transaction: its caller owns it.
//
// Bodies: ZZCREA_DOCUMENTI_ACQUISTO.cpp (engines, queries, families, the
// footer and the header's resets), ZZCREA_DOCUMENTI_ACQUISTO_testata.cpp (the header),
// ZZCREA_DOCUMENTI_ACQUISTO_righe.cpp (the rows and their stock row),
// ZZCREA_DOCUMENTI_ACQUISTO_analitica.cpp (a row's analytic and job entries).
#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>

class TCERCA_PREZZO;
class TDICINT;
class TMOVMAG;
class TMyConnection_vx;
class TMyQuery_vx;
class TTOTACQ;

class tdocacq {
public:
    // On the company connection `arcdit`.
    explicit tdocacq(TMyConnection_vx* arcdit);
    ~tdocacq();
    tdocacq(const tdocacq&) = delete;
    tdocacq& operator=(const tdocacq&) = delete;

    // `tipo` "verifica" checks and writes nothing; any other value writes.
    // `campi` is not read.
    void crea_testata(const QString& campi, const QString& tipo);
    // One row of the document f_progressivo, numbered 10 past its last row.
    void crea_riga(const QString& campi, const QString& tipo);
    // The totals of the document f_progressivo, and an invoice's withholding
    // when the header asked for it and the supplier has a withholding kind.
    void crea_piede();

    // Sets the family queries of the kind f_tda_codice and the party queries
    // of f_cfg_tipo; false, with the family texts cleared, for a kind that
    // does not exist or is no purchase kind.
    bool assegna_query();

    TMyConnection_vx* arcdit;

    std::unique_ptr<TDICINT> dicint;
    std::unique_ptr<TTOTACQ> totacq;
    std::unique_ptr<TCERCA_PREZZO> cerca_prezzi;
    std::unique_ptr<TMOVMAG> movmag;

    // Fixed lookups; every value is bound.
    std::unique_ptr<TMyQuery_vx> tda, tmo, tma, cen, tsm_codice, tpa, tsm, art, tpe, tda_01, cpa_testata, dit;
    // A row's accounts: the purchase category's, each overridden by the
    // kind's own when that is set.
    std::unique_ptr<TMyQuery_vx> cpa;
    // Texts set by assegna_query.
    std::unique_ptr<TMyQuery_vx> frn, inf, esiste_testata, testata, righe, ultima_riga;

    // ---- Header inputs ----
    QString f_tda_codice;
    // "C": the party is a customer; anything else: a supplier.
    QString f_cfg_tipo;
    QString f_frn_codice;
    QDate f_data_documento, f_data_registrazione, f_data_competenza_iva, f_data_consegna, f_data_inizio_conteggio;
    // 0 takes it from the alphanumeric number (received documents).
    double f_numero_documento = 0;
    QString f_numero_documento_alfa, f_serie_documento;
    QString f_tmo_codice, f_tma_codice, f_tmo_codice_collegato, f_tma_codice_collegato;
    QString f_tsm_codice_sconto;
    double f_tsm_percentuale_sconto = 0;
    double f_importo_sconto = 0, f_importo_spese_extra = 0;
    QString f_tla_codice, f_listino_con_iva, f_tpa_codice, f_tva_codice;
    double f_cambio = 0;
    QString f_tpo_codice, f_tsp_codice, f_riferimento;
    // A date as text, dd/mm/yyyy.
    QString f_data_riferimento;
    QString f_indirizzo;
    // A free destination, when f_indirizzo is empty and f_via is given.
    QString f_descrizione1, f_descrizione2, f_via, f_cap, f_citta, f_provincia, f_tna_codice;
    QString f_note, f_contatto_commerciale, f_cen_codice, f_cms_codice, f_tipologia, f_modalita_ripartizione;
    QString f_reverse_charge, f_intra, f_tpe_codice;
    double f_importo_imponibile_percipienti = 0, f_importo_non_soggetto_percipienti = 0,
           f_importo_ritenuta_percipienti = 0;
    double f_peso_lordo = 0, f_peso_netto = 0;
    int f_id_origine = 0, f_id_vtiger = 0;
    // Also written on every row; cleared by the footer.
    QString f_situazione;
    // The five expense slots; a slot is written only with its description.
    QString f_descrizione_spese_01, f_descrizione_spese_02, f_descrizione_spese_03, f_descrizione_spese_04,
        f_descrizione_spese_05;
    double f_importo_spese_01 = 0, f_importo_spese_02 = 0, f_importo_spese_03 = 0, f_importo_spese_04 = 0,
           f_importo_spese_05 = 0;
    // "no" gives the slot its own VAT code, anything else spreads its VAT.
    QString f_iva_ripartita_spese_01, f_iva_ripartita_spese_02, f_iva_ripartita_spese_03, f_iva_ripartita_spese_04,
        f_iva_ripartita_spese_05;
    QString f_tiv_codice_spese_01, f_tiv_codice_spese_02, f_tiv_codice_spese_03, f_tiv_codice_spese_04,
        f_tiv_codice_spese_05;
    // "no" gives the slot its own ledger account, anything else spreads the cost.
    QString f_costo_ripartito_spese_01, f_costo_ripartito_spese_02, f_costo_ripartito_spese_03,
        f_costo_ripartito_spese_04, f_costo_ripartito_spese_05;
    QString f_gen_codice_spese_01, f_gen_codice_spese_02, f_gen_codice_spese_03, f_gen_codice_spese_04,
        f_gen_codice_spese_05;

    // ---- Row inputs ----
    // Without an article a row gets its descriptions, kind and the columns
    // of every row only.
    QString f_art_codice, f_art_descrizione1, f_art_descrizione2;
    // "normale", a kind beginning with "omaggio", or "sconto merce".
    QString f_tipo_movimento = QStringLiteral("normale");
    QString f_tma_codice_righe, f_tma_codice_collegato_righe, f_tum_codice_righe;
    double f_quantita = 0, f_tum_quantita_base = 0;
    int f_numero_colli = 0, f_numero_confezioni = 0;
    QString f_cen_codice_righe, f_tvc_codice_righe;
    // A price or an amount keeps the price search off.
    double f_prezzo = 0;
    // The first discount: a code, else a total percentage, else a code.
    QString f_tsm_codice_sconto_righe;
    double f_tsm_percentuale_righe = 0;
    QString f_tsm_codice_righe;
    // The second discount: a total percentage, else a code.
    double f_tsm_percentuale_righe_art = 0;
    QString f_tsm_codice_righe_art;
    double f_importo_sconto_righe = 0;
    // The amount of a row without quantity or price.
    double f_importo = 0;
    QString f_tiv_codice, f_gen_codice_righe, f_cms_codice_righe, f_tipologia_righe;
    QString f_documento_origine;
    int f_doc_progressivo_origine = 0, f_doc_riga_origine = 0;
    QString f_saldo_acconto, f_ovr_tipo;
    int f_ovr_progressivo = 0, f_ovr_riga = 0, f_ovr_riga_cnf = 0;
    // 0 takes the header's.
    QDate f_data_consegna_righe;
    QString f_note_righe, f_note_interne_righe, f_riga_ddt;
    double f_dimensione1 = 0, f_dimensione2 = 0, f_dimensione3 = 0;

    // ---- Control fields ----
    bool f_blocca_documenti_esistenti = true;
    bool f_esegui_calcolo_ritenuta = false;
    bool f_crea_analitica = false;
    bool f_crea_commesse = false;

    // ---- Results and state ----
    // A check failed: the rest of the document is skipped.
    bool errore = false;
    int f_progressivo = 0;
    int f_riga = 0;
    int numero_documenti = 0, numero_righe = 0;
    bool f_crea_movmag = false;
    bool ritenuta = false;
    int progressivo_mmr = 0, riga_mmr = 0;
    // The family's counter kind and table code.
    QString numeratore, generatore;

private:
    struct spesa_testata {
        QString* descrizione;
        double* importo;
        QString *iva_ripartita, *tiv_codice, *costo_ripartito, *gen_codice;
    };
    std::array<spesa_testata, 5> spese();

    // Header steps.
    static bool verifica(const QString& tipo);
    bool numerato_da_contatore() const;
    void rifiuta_tipo_documento();
    void numero_e_serie_ricevuti(double& numero, QString& serie) const;
    void controlla_duplicato(bool solo_verifica);
    void controlla_codici();
    void controlla_codice(TMyQuery_vx& query, const QString& codice, const QString& descrizione);
    void scrivi(const QString& campo, const QVariant& valore);
    void scrivi_scelta(const char* campo, const QString& valore, const char* campo_parte);
    void scrivi_testata();
    void assegna_progressivo_testata();
    void assegna_tipo_e_codici();
    void assegna_conti_sconti();
    void assegna_date();
    void assegna_numero();
    void numera_da_contatore();
    void assegna_dati_parte();
    QString codice_sconto_percentuale(double percentuale);
    void assegna_dati_fornitore();
    void assegna_trasporto_ritenuta();
    void assegna_destinazione();
    void assegna_spese();
    void assegna_situazione();
    void rileggi_testata();
    void crea_testata_magazzino();
    void azzera_testata();
    void calcola_ritenuta();

    // Row steps.
    void verifica_riga();
    void scrivi_riga();
    void scrivi_riga_campo(const char* campo, const QVariant& valore);
    void assegna_articolo_riga();
    void assegna_prezzo_riga();
    void assegna_conti_riga();
    void assegna_importi_riga();
    void assegna_commessa_origine_riga();
    void assegna_campi_riga();
    void crea_riga_magazzino();
    void azzera_riga();
    // A row's postings, on the row just written.
    QString tipo_conto(const QString& gen_codice);
    bool causale_decrementa();
    void crea_analitica_riga();
    void crea_commessa_riga();
    QVariant origine_riga() const;
    void segnala(const QString& testo);
    // A column of the party's record; empty when the party was not found or
    // its record has no such column (a customer has none of the supplier's).
    QString parte(const char* campo) const;

    // The kind's tipo_documento.
    QString tipo_documento_;
    // The name the party's code is bound under in `inf`.
    QString parametro_parte_;
    std::unique_ptr<TMyQuery_vx> tiv_, tco_, tmo_, tipo_conto_;
    bool fornitore() const { return f_cfg_tipo != QLatin1String("C"); }
};
