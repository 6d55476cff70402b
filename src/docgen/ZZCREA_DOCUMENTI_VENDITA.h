#pragma once
// The sales document generator tdocven: programs write sales documents
// through it without a screen, filling its inputs (`in`) and calling its
// steps; an import also writes the customers and articles it brings. Each
// step either checks its inputs and reports ("verifica") or writes them.
// The engine opens no transaction: its caller owns it, and a server error
// reaches the caller with what was posted before it.
// Bodies: ZZCREA_DOCUMENTI_VENDITA.cpp (creation, queries, the reporter, the
// document steps), ZZCREA_DOCUMENTI_VENDITA_anagrafiche.cpp (customers,
// nominatives, their tax ids, articles), ZZCREA_DOCUMENTI_VENDITA_testata.cpp
// (the document family and the header), ZZCREA_DOCUMENTI_VENDITA_righe.cpp
// (a row: checks, prices, accounts, amounts, its stock row and job revenue),
// ZZCREA_DOCUMENTI_VENDITA_kit.cpp (the kit explosion and the commissions),
// ZZCREA_DOCUMENTI_VENDITA_piede.cpp (the footer and the import file).
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "generatore_righe_vendita.h"

class TCERCA_PREZZO;
class TDataSet;
class TDICINT;
class TMOVMAG;
class TMyConnection_vx;
class TMyQuery_vx;
class memo_aperture;
class TPROVV;
class TTOTVEN;
class tspesco;
struct documento_vendita_scritto;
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
    // In file mode the engine imports the company's DOCVEN.TXT at once
    // (importa_file) unless `importa` is false.
    tdocven(TMyConnection_vx* arcsor, TMyConnection_vx* arcdit, const QString& modalita, bool analisi_art_cli,
            bool importa = true);
    ~tdocven() override;

    // `campi` is the import's current record (other callers pass an empty
    // text); `tipo` "verifica" checks and reports without writing, any
    // other value writes. While the result's `errore` is set they do nothing.
    void crea_anagrafica(const QString& campi, const QString& tipo);
    void crea_art(const QString& campi, const QString& tipo);
    void crea_testata(const QString& campi, const QString& tipo);
    double crea_riga(const QString& campi, const QString& tipo) override;
    // The totals of the current document; with an expected total given to
    // the header, the difference goes into the last VAT summary row.
    void crea_piede();
    // The import of the documents folder's DOCVEN.TXT: a check pass over
    // every record, then, when nothing failed, the whole file written in one
    // transaction and the file given its dated name; the summary last. A
    // missing file or a date that does not convert raises. One workstation
    // at a time imports a file: another one is told and writes nothing.
    void importa_file();

    // A record of the file: its kind letter and its fields, trimmed.
    struct record_docven {
        QString tipo;
        QStringList campi;
    };
    static record_docven leggi_record(const QString& linea);
    // The fields of a record into the inputs of its kind; those it lacks
    // keep their values. A number that does not convert is an error of the
    // check pass (`verifica`) and 0; a date that does not convert raises.
    void assegna_record(const record_docven& r, bool verifica);

    // The document family of the kind `f_tdo_codice` (`generatore`,
    // `numeratore`), the texts of the party and family queries, and
    // `testata`/`righe` open again on the current document.
    void assegna_query();
    // The party address found last by the data module's record lookup,
    // copied into the header being written.
    void assegna_indirizzo_testata();
    // A line of the import log in file mode with the session's
    // `modalita_registro` "si", else a message of kind `tipo`.
    void segnala_messaggio(int tipo, const QString& testo);
    // The net list price of a list price and its two codes, less a discount
    // amount spread on the quantity (all of it when the quantity is 0), in
    // the session's sales price decimals.
    static double prezzo_netto_listino(double prezzo, const QString& tsm_codice, const QString& tsm_codice_art,
                                       double importo_sconto, double quantita);

    // A customer (and its nominative) of an import's "C" record.
    struct ingresso_cliente {
        QString f_cli_nuovo_codice, f_cli_descrizione1, f_cli_descrizione2;
        QString f_cli_indirizzo, f_cli_cap, f_cli_citta, f_cli_provincia, f_cli_tna_codice;
        QString f_cli_partita_iva, f_cli_codice_fiscale, f_cli_tva_codice, f_cli_tlv_codice, f_cli_tpa_codice;
        QString f_cli_codice_abi, f_cli_codice_cab, f_cli_iban;
        QString f_cli_telefono, f_cli_cellulare, f_cli_e_mail_fatture, f_cli_e_mail_amministrazione, f_pec;
        QString f_cli_tzo_codice, f_cli_tsc_codice;
        QString f_codice_ufficio_pa, f_tar_codice, f_tiv_codice_cli;
        QString f_data_esenzione_iva; // in the session's date format
        QString f_invio_mail, f_fattura_elettronica;

        void svuota();
    };

    // An article of an "A" record; weight and volume as text.
    struct ingresso_articolo {
        QString f_art_nuovo_codice, f_art_nuovo_descrizione1, f_art_nuovo_descrizione2, f_art_nuovo_tum_codice,
            f_art_nuovo_tca_codice, f_art_nuovo_tsa_codice, f_art_nuovo_peso_netto, f_art_nuovo_volume,
            f_art_nuovo_codice_alternativo, f_art_nuovo_note;
        void svuota();
    };

    // A header (crea_testata). Texts count as given when not empty, numbers
    // and dates when not zero; the write pass empties them all but the ten
    // a second document of the same engine reuses.
    struct ingresso_testata {
        QString f_cli_codice, f_serie_documento;
        QDate f_data_documento;
        double f_numero_documento = 0;
        QString f_salta_numerazione; // "ni": f_numero_documento; "si": no number
        QString f_avviso_numerazione, f_no_movmag;
        QString f_tmo_codice, f_tma_codice, f_tmo_codice_collegato, f_tma_codice_collegato;
        QString f_ritenuta_manuale;
        double f_importo_ritenuta = 0;
        QDate f_data_consegna, f_data_validita;
        QString f_cen_codice_testata, f_tba_codice, f_conto_corrente, f_cin, f_iban, f_bic, f_gestione_alimentari;
        QString f_tlv_codice, f_cli_codice_fatturazione, f_listino_con_iva, f_tpa_codice;
        double f_importo_incassato = 0;
        QString f_incasso_saldo, f_tsm_codice_sconto_cassa, f_tva_codice;
        double f_cambio = 0;
        QString f_riferimento, f_riferimento_cliente;
        QString f_data_riferimento; // in the session's date format
        QString f_tag_codice, f_tag_codice_ca;
        int f_lti_progressivo = 0;
        QString f_tiv_codice_testata, f_addebito_spese_fattura;
        double f_importo_bollo = 0, f_importo_spese_incasso = 0, f_importo_spese_trasporto = 0,
               f_importo_spese_extra = 0;
        QString f_spese_manuali_trasporto, f_spese_manuali_incasso, f_spese_manuali_bollo, f_iva_sospensione;
        double f_tsm_percentuale_sconto = 0;
        QString f_tsm_codice_sconto;
        double f_importo_sconto = 0;
        QString f_codice_cup, f_codice_cig, f_codice_abi, f_codice_cab, f_tcc_codice, f_nostro_riferimento,
            f_committente;
        QString f_tpo_codice, f_tsp_codice, f_cms_codice, f_tipologia, f_indirizzo;
        QString f_descrizione1, f_descrizione2, f_via, f_via_01, f_cap, f_citta, f_provincia, f_tna_codice;
        int f_pnr_progressivo = 0, f_percentuale_ecobonus = 0, f_id_origine = 0, f_id_vtiger = 0;
        QString f_id_sdi_integrazione, f_teco_codice, f_note, f_id_ecommerce, f_codice_ecommerce,
            f_contatto_commerciale;
        double f_peso_lordo = 0, f_peso_netto = 0;
        QDate f_data_inizio_conteggio, f_data_competenza_iva, f_data_inizio_trasporto;
        int f_ora_inizio_trasporto = 0, f_minuto_inizio_trasporto = 0;
        QString f_situazione; // "evaso": already fulfilled
        double f_importo_totale = 0;
        void svuota();
    };

    // A row (crea_riga), beside those of the contract. Texts count as given
    // when not empty, numbers and dates when not zero; the write pass
    // empties them, but `f_prezzo_netto`, the extra-field kinds and
    // `f_situazione`.
    struct ingresso_riga {
        int f_riga_esistente = 0;
        QString f_no_fattura = QStringLiteral("no");
        QString f_cms_codice_righe, f_tipologia_righe, f_punto_vendita;
        double f_percentuale_provvigioni = 0;
        QString f_documento_origine, f_saldo_acconto, f_no_impegnato, f_riga_ddt;
        QString f_id_ecommerce_righe, f_codice_ecommerce_righe;
        QDate f_data_consegna_righe, f_data_inizio_competenza_righe, f_data_fine_competenza_righe;
        QString f_note_righe, f_note_interne_righe;
        // A row column named by the caller, its kind ("data", "int", "num",
        // else text) and its value as text in the session's formats.
        QString f_campo_extra_righe_01, f_tipo_campo_extra_righe_01, f_valore_extra_righe_01;
        QString f_campo_extra_righe_02, f_tipo_campo_extra_righe_02, f_valore_extra_righe_02;
        void svuota();
    };

    // The inputs callers fill, one group per record kind; the contract's
    // row fields stay on the base. Each group empties itself as the write
    // pass of its record does.
    struct ingresso {
        ingresso_cliente cliente;
        ingresso_articolo articolo;
        ingresso_testata testata;
        ingresso_riga riga;
    };
    ingresso in;

    // What the steps did, for their caller to read.
    struct esito {
        // The number the write pass gave the header.
        double f_numero_documento_assegnato = 0;
        // `errore` is set by a failed check and never cleared; `warning` by
        // a check that only warned.
        bool errore = false;
        bool warning = false;
        // The documents, rows, customers and articles written; a file that
        // was not written counts none.
        int numero_documenti = 0, numero_righe = 0, f_numero_clienti = 0, f_numero_articoli = 0;
    };
    const esito& risultato() const { return f_esito; }

    // What the steps left for the next ones, for a caller's or a test's
    // check. A prepared statement by its member's name ("testata"); a name
    // not prepared raises.
    TMyQuery_vx& query(std::string_view nome) const;
    // The document family's header table and counter (assegna_query).
    const QString& tabella_testata() const { return generatore; }
    const QString& numeratore_documento() const { return numeratore; }
    // Whether the write pass creates the nominative, the customer and the
    // article of the last such records (false: on file), the customer a
    // nominative on file replaced, the articles the check pass announced.
    bool crea_nominativo() const { return f_crea_anagrafica_nom; }
    bool crea_cliente() const { return f_crea_anagrafica_cli; }
    bool crea_articolo() const { return f_crea_art; }
    const QString& cliente_sostituito() const { return f_codice_cli_sostituito; }
    const QStringList& articoli_annunciati() const { return lista_art; }
    // The file's documents already on file, which the write pass skips.
    std::size_t documenti_scartati() const { return documenti_da_scartare.size(); }
    // Whether the current header moves stock, and its movement's number.
    bool crea_movimenti() const { return f_crea_movmag; }
    int progressivo_movimento() const { return progressivo_mmr; }

private:
    TMyConnection_vx* f_arcsor;
    TMyConnection_vx* f_arcdit;
    QString f_modalita;
    const bool analisi_art_cli;

    std::unique_ptr<TDICINT> dicint;
    std::unique_ptr<tspesco> spesco;
    std::unique_ptr<TTOTVEN> totven;
    std::unique_ptr<TCERCA_PREZZO> cerca_prezzi;
    std::unique_ptr<TPROVV> provv;
    std::unique_ptr<TMOVMAG> movmag;
    // The articles of the write pass read once per code (`art`): the memo
    // forgets them whenever the import writes an article.
    std::unique_ptr<memo_aperture> memo_art;
    // The header's party (`cli`) in the write pass, read once per code: the
    // memo forgets it whenever the import writes a customer.
    std::unique_ptr<memo_aperture> memo_cli;

    // On f_arcdit, but `dit` (the system connection) and `tabella`,
    // `tabella_righe` (f_arcsor, only with analisi_art_cli). Empty texts are
    // given per document family.
    std::unique_ptr<TMyQuery_vx> dit, tdo, cli, ind, tmo, tma, tsm_codice, tpa, tsm, art, kit, cpv, tag, esiste_testata,
        esiste_testata_riferimento, testata, righe, ultima_riga, nuovo_nom, nom_piva_cfisc, nuovo_cli, nuovo_art, tpo,
        tsp, tna, tna_iso, cmm, tabella, tabella_righe;
    // The intra flag of a nominative's legal nation, made at its first use.
    std::unique_ptr<TMyQuery_vx> intra_nom;

    // Working state.
    bool f_salta_documento = false;
    // Set by the write pass of an import while the header just written and
    // its queries (the kind, the party, the header, the rows) are open as
    // registra_testata left them: the next rows of that document use them
    // as they are. Any other record, the footer and a kit clear it.
    bool f_importazione_in_corso = false, f_documento_aperto = false;
    // The headers' sequence values in an import's write pass, drawn in
    // blocks that double from one and never outgrow the headers the file
    // has left: a round trip per block instead of one per document.
    struct blocco_progressivi {
        int prossimo = 1, ultimo = 0, misura = 0;
    };
    QHash<QString, blocco_progressivi> f_progressivi;
    int f_testate_restanti = 0;
    // The kind and party type the queries were last given their texts for
    // (assegna_query).
    QString f_famiglia_assegnata;
    // What one import reads many times and writes never, kept from the
    // start of importa_file to its end: the articles and customers the
    // check pass found, the kind of the header before,
    // whether an agent's prices are net of discounts, the revenue accounts
    // of a kind and two categories. `attivo` only inside importa_file.
    struct conti_ricavo {
        bool trovato = false;
        QString gen_codice, gen_codice_omaggi, gen_codice_sconti;
    };
    // The headers of the write pass read once per key what no record of a
    // file writes: the company of the key's counter, a list's VAT flag, a
    // payment's cash discount, a currency's rate of a day, a port's charge
    // and a carriage's kind (nullopt: none on file), the customers'
    // addresses that are not on file or no longer in use. A nominative's
    // intra flag is forgotten whenever a customer record is written.
    struct memo_importazione {
        bool attivo = false;
        QSet<QString> articoli_esistenti, clienti_esistenti;
        QHash<QString, bool> agenti_netto_sconti;
        QHash<QString, conti_ricavo> conti;
        QHash<QString, std::optional<QString>> codici_ditta, listini_con_iva, sconti_pagamento, addebiti_porto,
            tipi_spedizione, intra_nominativi;
        QHash<QString, double> cambi;
        QSet<QString> indirizzi_assenti;
        // The widths of the text columns by table, for the check pass.
        QHash<QString, QHash<QString, int>> larghezze;
        // Whether the check pass met a header yet.
        bool testata_letta = false;
        // The headers on file with the numbers (chiave_numero) and the
        // references of the file's headers, by family, read for the whole
        // file at the start of each pass.
        struct duplicati_famiglia {
            QHash<QString, QString> numeri, riferimenti;
        };
        bool duplicati_letti = false;
        QHash<QString, duplicati_famiglia> duplicati;
        // The write pass's headers on file, by table, series and year
        // (chiave_numeri_testate), with a number from the first one it
        // checked on; and the numbers it wrote itself since.
        struct numeri_tabella {
            double primo = 0;
            QSet<double> usati;
        };
        QHash<QString, numeri_tabella> numeri_testate;
    } memo;
    // Set by a customer record: until one comes the header's party must exist.
    bool f_crea_anagrafica_nom = false, f_crea_anagrafica_cli = false, f_crea_art = true, f_crea_movmag = false;
    QString f_codice_cli_sostituito;
    // The customer code the last customer record gave, before any
    // replacement: the headers of that customer only may name it unwritten.
    QString f_cli_annunciato;
    QStringList lista_art; // articles announced by the check pass
    std::vector<estremi_doc> documenti_da_scartare;
    QString numeratore, generatore;
    double progressivo_cnt = 0;
    bool esiste_numerazione_cnt = false;
    double importo_totale_documento = 0;
    int progressivo_mmr = 0, riga_mmr = 0;
    // The goods amounts by VAT code and row kind of the rows an import has
    // posted for the header it wrote last, in the order of the server's
    // grouping (codes compared upper-cased): its footer need not read them
    // back. Not valid after a kit, whose components are posted apart, nor
    // after the footer has used them.
    struct importo_iva_righe {
        QString tiv_codice, tipo_movimento;
        double importo = 0;
    };
    QMap<QString, importo_iva_righe> importi_iva_righe;
    bool importi_iva_validi = false;
    // The rows an import has posted, one by one, for the header it wrote
    // last, for the totals engine; none once a record posts other than one
    // plain row.
    std::unique_ptr<documento_vendita_scritto> righe_scritte;
    QString campi;
    std::unique_ptr<vcl::TextFileWriter> file_log;
    esito f_esito;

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

    // The header.
    void verifica_testata();
    bool verifica_tipo_documento(const QString& tipo);
    bool segnala_duplicato(const QString& tipo);
    // What a header already on file with the inputs' number, series and
    // year, or else reference, is ("tipo n. 5] esiste già ..."); empty when
    // none. Within an import, from what leggi_duplicati read.
    QString estremi_duplicato(const QString& tipo);
    static QString chiave_numero(double numero, const QString& serie, int anno);
    bool cliente_annunciato() const;
    void assegna_query_documento();
    void verifica_codici();
    void registra_testata();
    void apri_nuova_testata(TMyQuery_vx& t, const QString& tipo);
    void scrivi_tipo_testata(TMyQuery_vx& t);
    void scrivi_ritenuta_testata(TMyQuery_vx& t);
    void scrivi_date_testata(TMyQuery_vx& t, const QString& tipo);
    void scrivi_banca_testata(TMyQuery_vx& t);
    void scrivi_valuta_testata(TMyQuery_vx& t);
    void scrivi_riferimenti_testata(TMyQuery_vx& t);
    void scrivi_campi_liberi_testata(TMyQuery_vx& t);
    void scrivi_situazione_testata(TMyQuery_vx& t, const QString& tipo);
    void completa_testata(TMyQuery_vx& t, const QString& tipo);
    std::optional<QString> intra_testata();
    // An import defers the header's insert unless something reads it back.
    void imposta_rilettura_testata(TMyQuery_vx& t);
    void inserisci_testata(TMyQuery_vx& t);
    void chiudi_registrazione_testata();
    void prepara_progressivi_testata(const QStringList& linee);
    int prossimo_progressivo_testata();
    QString codice_ditta_progressivo();
    void scrivi_movimenti_testata();
    void scrivi_numero_testata();
    // False only when the write pass knows no other header of the number.
    bool numero_forse_usato(const QString& serie, double numero);
    QString chiave_numeri_testate(const QString& serie, const QDate& data) const;
    void ricorda_numero_scritto(const TMyQuery_vx& t);
    void scrivi_cliente_testata();
    void scrivi_spese_testata();
    void scrivi_sconto_testata();
    void scrivi_trasporto_testata();
    void scrivi_destinazione_testata();
    bool indirizzo_predefinito_testata(const QString& indirizzo);
    void crea_movimento_testata();
    // A column of the party just read; empty when the party's table has none.
    QString campo_parte(const char* colonna) const;

    // The import file.
    void verifica_record(const QString& linea, int numero_linea);
    void verifica_lunghezze(const record_docven& r, int numero_linea);
    int larghezza_colonna(const QString& tabella, const QString& colonna);
    bool registra_file(const QString& nome);
    void registra_record(const QString& linea);
    void ricontrolla_duplicati();
    void leggi_duplicati(const QStringList& linee);
    void leggi_clienti_esistenti(const QStringList& linee);
    void controlla_scarto(const record_docven& r);
    // True when the summary rows are new, inserted from the rows as posted.
    bool riassumi_iva_righe();
    void registra_riga_file(const QString& linea);
    void somma_iva_riga(const TDataSet& riga, bool kit_riga);
    bool inserisci_iva_righe();

    // A row.
    void verifica_riga();
    double registra_riga();
    void controlla_campi_extra_riga();
    void apri_documento_riga();
    void numera_prima_riga();
    void scrivi_descrizione_riga(TMyQuery_vx& r);
    // The article's columns, an existing row's notes or a text row's.
    void scrivi_contenuto_riga(TMyQuery_vx& r, bool articolo);
    void imposta_rilettura_riga(TMyQuery_vx& r, bool kit_riga);
    void inserisci_riga(TMyQuery_vx& r, int riga, bool kit_riga);
    // The row's stock movement, its job revenue and a kit's components.
    void crea_collegati_riga(bool kit_riga);
    void apri_riga();
    void scrivi_articolo_riga();
    void scrivi_prezzi_riga();
    void scrivi_conti_riga(const QString& tdo_codice, const QString& tcc_codice, const QString& tca_codice,
                           bool solo_se_trovato);
    void scrivi_importi_riga(double importo_iniziale);
    void scrivi_origine_riga();
    void scrivi_note_riga_esistente();
    void scrivi_campi_comuni_riga();
    void scrivi_campo_extra(const QString& colonna, const QString& tipo, const QString& valore);
    void crea_movimento_riga();
    void crea_ricavo_commessa();
    void svuota_campi_riga();
    // The price search of the current row for its article, quantity, unit,
    // packages and packs; the list price, the two codes and the discount
    // amount it gives.
    struct prezzo_trovato {
        double prezzo = 0;
        QString tsm_codice, tsm_codice_art;
        double importo_sconto = 0;
    };
    prezzo_trovato cerca_prezzo_riga(const QString& art_codice, double quantita, int colli, int confezioni);
    // The values of the header, its kind, its party and the company that
    // the rows read. Each is read once while an import keeps the document
    // open (its rows write none of them), else once per row.
    enum class testo_testata {
        cli_codice,
        indirizzo,
        tma_codice,
        tma_codice_collegato,
        cen_codice,
        cms_codice,
        tipologia,
        tva_codice,
        tlv_codice,
        tdo_codice,
        listino_con_iva,
        tipo_documento,
        tdo_codice_differite,
        tag_codice,
        tag_codice_ca,
        tmo_codice,
        iva_bloccata,
        commesse,
        note_come_descrizioni,
        tp1_codice,
        tcc_codice,
        provvigioni_multilivello,
        quanti
    };
    struct testata_righe {
        int progressivo = 0, documento = -1;
        bool aperta = false;
        std::optional<QString> testi[std::size_t(testo_testata::quanti)];
        std::optional<double> cambio;
        std::optional<QVariant> data_documento, data_consegna;
        std::optional<QDateTime> data_ora_documento;
    };
    testata_righe valori_testata;
    void tieni_testata_riga(bool aperta);
    const QString& testo_testata_riga(testo_testata valore);
    double cambio_testata_riga();
    const QVariant& data_documento_riga();
    const QVariant& data_consegna_riga();
    const QDateTime& data_ora_documento_riga();
    void scrivi_prezzo_netto_riga(double prezzo_listino);
    QString codice_sconto_percentuale(double percentuale, const QString& altrimenti);
    void crea_righe_kit();
    struct testa_kit;
    struct componente_kit;
    static testa_kit leggi_testa_kit(const TMyQuery_vx& r);
    // The kit row as the head of its components.
    void riscrivi_testa_kit(TMyQuery_vx& r, const testa_kit& testa, bool modo_kit);
    std::vector<componente_kit> leggi_componenti_kit(const QString& art_kit);
    void crea_componente_kit(TMyQuery_vx& r, const testa_kit& testa, const componente_kit& c, int numero,
                             bool modo_kit);
    double scrivi_componente_kit(TMyQuery_vx& r, const testa_kit& testa, const componente_kit& c, int numero);
    void prezza_componente_kit(TMyQuery_vx& r, const testa_kit& testa, const componente_kit& c, double quantita);
    void scrivi_chiusura_kit(TMyQuery_vx& r, int numero);
    void assegna_provvigioni_riga();
    QString modalita_kit() const;
};

// The unit's initialisation installs the maker of the sales totals engine's
// row generator (a tdocven on the engine's connections); its finalisation
// removes it.
void inizializza_ZZCREA_DOCUMENTI_VENDITA();
void finalizza_ZZCREA_DOCUMENTI_VENDITA();
