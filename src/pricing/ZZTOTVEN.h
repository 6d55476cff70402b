#pragma once
// The sales totals engine: recomputes one sales document of any family (the
// VAT-summary rows and the header totals) in the caller's transaction. It
// opens no transaction and shows no error of its own: a server error
// reaches the caller, whose rollback restores what was written.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "ZZCALSCA.h"
#include "totali_documento.h"

class TCERCA_PREZZO;
class TDataSet;
class TField;
class TDICINT;
class TMyConnection_vx;
class TMyQuery_vx;
class memo_aperture;

// What a bulk writer has just written of a document in its transaction,
// handed to the engine with the document's header: every row as it posted
// it (none NULL), and whether the summary's rows are the ones it has just
// inserted with their goods amounts alone, every other amount at its
// column's 0.
struct documento_vendita_scritto {
    struct riga {
        QString art_codice, tipo_movimento;
        double importo = 0;
    };
    QString tabella_righe, tabella_riepilogo;
    std::vector<riga> righe;
    bool riepilogo_inserito = false;
};

class TTOTVEN {
public:
    TTOTVEN();
    ~TTOTVEN();
    TTOTVEN(const TTOTVEN&) = delete;
    TTOTVEN& operator=(const TTOTVEN&) = delete;

    // `tipo_documento` is the kind of the document's causal code;
    // `interattivo` allows the questions, the warnings and the declaration check.
    void movven_testata(TMyConnection_vx* connessione, const QString& tipo_documento, int progressivo,
                        bool interattivo);
    // The same on the header the caller has just written and holds as the
    // current record of `testata` (a "select *" of the header table, keyed
    // by progressivo: a new row's id may still be on its way): while the
    // memo is on, in the caller's transaction, it is not read again where
    // every value it holds is the one stored; the engine then edits and
    // posts it and gives it back.
    void movven_testata(TMyConnection_vx* connessione, const QString& tipo_documento, int progressivo, bool interattivo,
                        std::unique_ptr<TMyQuery_vx>& testata);
    // The same with what the caller wrote of the document: where the header
    // is taken and nothing was written since, the goods amount is summed
    // from its rows and a summary it has just inserted is not zeroed again.
    void movven_testata(TMyConnection_vx* connessione, const QString& tipo_documento, int progressivo, bool interattivo,
                        std::unique_ptr<TMyQuery_vx>& testata, const documento_vendita_scritto& scritto);
    // While a bulk writer that writes no kind, VAT code, deposit list or
    // party meanwhile holds it (an import's write pass), the kind, the
    // party, the VAT codes, the deposit articles' VAT codes and the types of
    // the articles of rows handed over read for one document serve the next
    // ones on the same connection. dimentica_memo
    // (a party or an article written) reads them again. The documents it
    // recomputes in its transaction are its own: their headers are not
    // read back after the update where they hold every value as stored.
    void imposta_memo(bool attivo);
    void dimentica_memo();

    std::unique_ptr<TDICINT> dicint;
    std::unique_ptr<TCALSCA> calsca; // lives for one recomputation
    std::unique_ptr<TCERCA_PREZZO> cerca_prezzi;

    bool flag_bollo = false;
    bool assegnato = false;
    double imponibile_bollo = 0, importo_bollo = 0;
    double totale_documento = 0, totale_iva = 0;
    double importo_incasso = 0, importo_extra = 0;
    double totale = 0;
    double imponibile_trasporto = 0, importo_trasporto = 0, importo_trasporto_assegnato = 0;
    double percentuale_sconto = 100;
    double importo_sconto_calcolato = 0, importo_sconto_assegnato = 0;
    double importo_cassa_professionisti = 0, importo_enasarco = 0, importo_ritenuta = 0;
    quint16 numero_rate = 0;
    std::vector<scadenze> tabella_scadenze;
    std::vector<record_split> tabella_split;
    bool sconto_merce = false;
    QString merce_sql, righe_sql, righe_significativi_sql, righe_non_significativi_sql;

    std::unique_ptr<TMyQuery_vx> ven, gen, tdo, cem_esiste, tiv, tsm, tpa, tpe, tbo, tabadd, tti, ttisp, ttisi, tsi,
        cli, spese_incasso_mensili, spese_trasporto_giornaliere, pagamenti, righe, righe_non_significativi,
        righe_significativi, iva_delete, ven_iva, ven_iva_codice, ven_iva_split, cpp, no_sconto_cassa_testata,
        iva_cauzioni_no_sconto_cassa, iva_cauzioni_no_sconti_testata, righe_sconto_merce, merce, tipo_articolo;

private:
    std::unique_ptr<memo_aperture> memo_tdo, memo_cli, memo_tiv;
    bool memo_attivo_ = false;
    // The two deposit queries are open on the connection and still hold
    // what they read.
    bool cauzioni_lette_ = false;
    // Whether the company has any custom payment condition, asked once.
    std::optional<bool> condizioni_presenti_;
    bool tenuta(const TMyQuery_vx* query) const;

    // The tables of the document being recomputed.
    struct tabelle_documento {
        QString testata, iva, pagamenti, righe_esclusioni, righe;
    };

    std::vector<TMyQuery_vx*> tutte_le_query() const;
    void ricalcola(TMyConnection_vx* connessione, const QString& tipo_documento, int progressivo, bool interattivo,
                   std::unique_ptr<TMyQuery_vx>* testata, const documento_vendita_scritto* scritto);
    // What the caller wrote, for this recomputation: only where its header
    // was taken, its tables are the document's and nothing was written
    // since `scritture`.
    const documento_vendita_scritto* scritto_ = nullptr;
    void prendi_scritto(const documento_vendita_scritto* scritto, quint64 scritture);
    // The goods amount of the rows handed over, as the server sums them;
    // nothing where a value needs the server's own comparison or rounding.
    std::optional<double> importo_merce_scritto();
    // An article's type by its code as the memo keeps it; nothing for a
    // code no article has.
    QHash<QString, std::optional<QString>> tipi_articolo_;
    const std::optional<QString>& tipo_di_articolo(const QString& codice);
    // `testata`: the caller's header, taken as `ven` where it serves.
    void prepara(TMyConnection_vx* connessione, const QString& tipo_documento, int progressivo,
                 std::unique_ptr<TMyQuery_vx>* testata);
    bool prendi_testata(const TMyQuery_vx& testata, const QString& tipo_documento, int progressivo);
    // Every column of the header holds what a read of its row gives: being
    // edited, after the update; else as it is, a NULL (a default or the id
    // of a new row) apart.
    static bool testata_come_registrata(const TDataSet& testata);
    // The same of the columns the engine wrote since its edit of the
    // header began (scrivi_testata), the header then held as stored.
    bool scritti_come_registrati() const;
    std::vector<const TField*> scritti_testata_;
    void restituisci_testata();
    // The caller's header taken as `ven` and the customer's split-payment flag.
    std::unique_ptr<TMyQuery_vx>* testata_presa_ = nullptr;
    QString split_payment_testata_;
    void condizione_pagamento(const QString& tipo_documento, int progressivo);
    void azzera_riepilogo_iva(int progressivo);
    void apri_riepilogo_iva();
    // The summary read again (Refresh keeps the position, else the first
    // row), unless nothing can have changed it since the last read.
    void rileggi_riepilogo_iva(bool refresh);
    void sconti_e_spese(const QString& tipo_documento, int progressivo);
    void totali_e_controlli(const QString& tipo_documento, int progressivo, bool interattivo);

    // Header discounts.
    void prepara_esclusioni(const QString& condizione_articolo);
    double importo_escluso(TMyQuery_vx& cauzioni, int progressivo);
    void avvia_sconto();
    void sconta_riga(TMyQuery_vx& cauzioni, const char* colonna, double scontabile, int progressivo);
    void sconto_percentuale(int progressivo);
    void ripartisci_sconto_importo(TMyQuery_vx& testata, bool& residuo_assegnato);
    void base_sconto_cassa();
    void sconto_cassa(int progressivo);
    void sconti_differita(int progressivo);
    double frazione_sconto() const { return 1 - percentuale_sconto / 100; }
    bool codice_sconto(const QString& codice);

    // Professional amounts, VAT and totals.
    void importi_professionisti(const QString& tipo_documento, int progressivo);
    void calcola_imponibile_iva();
    void azzera_testata();
    // A column of the header being edited, left as it is where it holds
    // the value already: its update names only the columns it changes.
    void scrivi_testata(const char* campo, const QVariant& valore);
    void aggiungi_testata(const char* campo, double importo);
    // The summary held is every row of the document, as stored.
    bool riepilogo_tenuto();
    // `tenuto`: the summary held is the one stored. True when a row went.
    bool elimina_righe_vuote(bool tenuto);
    // `rileggi`: the summary is read again first.
    double storno_split_payment(int progressivo, bool rileggi);
    // `riapri`: the summary was written since it was last read.
    void somma_righe_iva(bool riapri);
    // The goods amount read with the summary's reset.
    void importo_merce();
    // The header's update, and its read-back unless it holds the row as stored.
    void registra_testata();
    bool split_payment_attivo() const;

    // Interactive checks.
    void controllo_importo_minimo();
    void controllo_sconto_merce(int progressivo);

    // Charges: extra, transport, stamp duty, collection.
    void spese_documento(int progressivo);
    void spese_differita(int progressivo);
    void calcola_spese_extra(int progressivo);
    void trasporto_automatico(int progressivo);
    double prezzo_articolo_trasporto();
    double trasporto_da_tabelle();
    bool trasporto_gia_addebitato_oggi(int progressivo);
    void ripartisci_trasporto(int progressivo);
    void bollo_e_spese_incasso(const QString& tipo_documento, int progressivo);
    void assegna_bollo(int progressivo);
    void calcola_bollo(int progressivo);
    void assegna_spese_incasso(int progressivo);
    void calcola_spese_incasso(const QString& tipo_documento, int progressivo);
    bool spese_incasso_del_mese(int progressivo);
    // Adds `importo` to `colonna` of the "normale" row of `tiv_codice`.
    void somma_su_codice(int progressivo, const QString& tiv_codice, const char* colonna, double importo);

    // Reduced VAT for significant goods (ZZTOTVEN_agevolata.cpp).
    void iva_agevolata_significativi(int progressivo);
    // Whether the ordinary goods leave the significant ones any capacity.
    bool capienza_agevolata(int progressivo, const QString& tabella_righe);
    void apri_righe_agevolata(int progressivo, const QString& tabella_righe);
    // Every row number of the document but those of the parts merged back.
    QSet<int> righe_occupate_agevolata(int progressivo, const QString& tabella_righe, const QList<int>& eliminate);
    bool riga_in_modifica_agevolata(int id);
    void ricalcola_iva_agevolata(const QString& listino_con_iva);
    void unisci_importo_agevolata(double unito, const QString& listino_con_iva);
    void riduci_codice_agevolata(const QString& ridotto, const QString& listino_con_iva);
    void lascia_eccedenza_agevolata(double eccedenza, const QString& listino_con_iva);
    void crea_parte_coperta_agevolata(int progressivo, int nuova_riga, double coperto, const QString& ridotto);
    void riassumi_riepilogo_iva(int progressivo);

    // Analytic entries of the header charges and discounts (ZZTOTVEN_analitica.cpp).
    void analitiche_testata();
    void analitica_vendite(int codice, double importo_euro, double importo);

    TMyConnection_vx* connessione_ = nullptr;
    tabelle_documento tabelle_;
    // The connection's writes when the summary was last read.
    quint64 scritture_riepilogo_ = 0;
    // The summary table the texts of ven_iva and ven_iva_codice were given for.
    QString tabella_testi_riepilogo_;
    double importo_merce_letto_ = 0;
};
