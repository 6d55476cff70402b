#pragma once
// The price and discount search: the unit price and the two discount codes
// that apply to one article for one party, date and quantity, by a named
// price kind (the costs, the last prices, the purchase and sales lists).
// A caller keeps one engine for its screen or batch and asks once per row.
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QHash>
#include <memory>
#include <QVariant>
#include <initializer_list>
#include <optional>
#include <utility>

class TDataSet;
class TMyConnection_vx;
class TMyQuery_vx;
class aperture_vuote;
class memo_aperture;

class TCERCA_PREZZO {
public:
    // The queries on `arcdit`, the fixed texts prepared once; `arc` is not used.
    TCERCA_PREZZO(TMyConnection_vx* arc, TMyConnection_vx* arcdit);
    virtual ~TCERCA_PREZZO();
    TCERCA_PREZZO(const TCERCA_PREZZO&) = delete;
    TCERCA_PREZZO& operator=(const TCERCA_PREZZO&) = delete;

    // `prezzo`, `tsm_codice`, `tsm_codice_art` and `importo_sconto` are the
    // results; an empty `tva_codice` is the accounting currency, a `cambio`
    // of 0 is 1.
    void cerca_prezzo(const QString& cfg_tipo, const QString& cfg_codice, const QString& filiale,
                      const QString& tipo_prezzo, const QString& art_codice, const QString& tma_codice, double quantita,
                      double& prezzo, QString& tsm_codice, QString& tsm_codice_art, const QDate& data_prezzo,
                      const QString& tva_codice, double cambio, quint16 cifre_decimali_prezzo, const QString& listino,
                      double tum_coefficiente, const QString& tum_codice, const QString& tdo_codice,
                      double& importo_sconto, bool tre_per_due, qint32 colli, qint32 confezioni, bool crea_scaglioni);
    // The full search with no packages or packs, breaks allowed and no
    // promotion lots, whatever `colli`, `confezioni` and `crea_scaglioni` say.
    void cerca_prezzo(const QString& cfg_tipo, const QString& cfg_codice, const QString& filiale,
                      const QString& tipo_prezzo, const QString& art_codice, const QString& tma_codice, double quantita,
                      double& prezzo, QString& tsm_codice, QString& tsm_codice_art, const QDate& data_prezzo,
                      const QString& tva_codice, double cambio, quint16 cifre_decimali_prezzo, const QString& listino,
                      double tum_coefficiente, const QString& tum_codice, const QString& tdo_codice, qint32 colli,
                      qint32 confezioni, bool crea_scaglioni);

    // "blocca notifica" silences the notices of every later call; any other
    // value is replaced by the company's setting at the start of each call.
    QString notifica_listino_utilizzato() const { return f_notifica_listino_utilizzato; }
    void set_notifica_listino_utilizzato(const QString& valore) { f_notifica_listino_utilizzato = valore; }

    // Set by a caller that writes none of the tables a sales list search
    // reads (the party, the article, the lists, the conditions, the
    // promotions) until it clears it: the search then reads each of those
    // rows once per key, and remembers the keys that found nothing.
    // dimentica_memo forgets them (after the caller wrote a party or an
    // article); clearing the memo forgets them too.
    void imposta_memo(bool attivo);
    void dimentica_memo();

protected:
    // ---- Rules shared by every stage of the search ----
    // The row's rate on the price date: tvf_cambio when not 0, else
    // tva_cambio; 0 counts as 1.
    static double cambio_del_giorno(const TDataSet& riga);
    // A price of a source in `tva_codice` at `cambio`, in the document's
    // currency and price decimals; unchanged in the document's own currency.
    double converti_valuta(double valore, const QString& tva_codice, double cambio) const;
    // The iva_inclusa flag of the caller's list (empty when none is named or
    // found), read by leggi_iva_inclusa_listino.
    QString iva_inclusa_listino() const;
    void leggi_iva_inclusa_listino(const QString& tabella);
    // A value of a row whose iva_inclusa differs from the caller's list is
    // brought to the list's side at the article's sales VAT rate.
    double allinea_iva(double valore, const QString& iva_inclusa_riga) const;
    // The sales column of a row: `colonna` or its per-unit twin "tum_" +
    // `colonna` when the row's article sells in the row's unit.
    double colonna_vendita(const TDataSet& riga, const QString& colonna) const;
    // The same for a row whose article unit is joined to another row (a
    // break and its list row).
    double colonna_vendita(const TDataSet& riga, const TDataSet& unita_riga, const QString& colonna) const;
    // A purchase price in the row's unit when it is not the article's
    // purchase unit.
    double coefficiente_acquisto(double valore, const QString& tum_codice_acquisti) const;
    // The number a row's breaks are looked up with; none for "nessuno".
    std::optional<double> quantita_scaglione(const QString& gestione_scaglioni) const;
    // Opens the break of the row `id` (parameter `nome_id`); false when the
    // row has no breaks or none applies.
    bool apri_scaglione(TMyQuery_vx& scaglioni, const QString& nome_id, int id,
                        const QString& gestione_scaglioni) const;
    // The percentage of a price left after the code's chain; 100 for none.
    static double percentuale_totale_sconto(const QString& tsm_codice);
    // A notice of kind 100, shown only while notification is on.
    void notifica(const QString& testo) const;
    // The article's row; `f_art_codice` becomes its price-list article.
    bool leggi_articolo();
    double arrotonda_prezzo(double valore) const;

    // ---- Stages of the list kinds ----
    // Price and first code from the supplier's or the caller's purchase list
    // and its break, the supplier's unconditional discount, its conditions.
    void cerca_listino_acquisto(const QString& frn_codice);
    // Price and first code from the sales list row and its break, offering
    // to create the break the row's number lacks; nothing without a row.
    void cerca_listino_vendita(const QString& tlv_codice);
    // The party's discount of `cli_frn` replaces the first code unless the
    // list row found in `lsv_lsa` excludes it.
    void applica_sconto_incondizionato(bool riga_trovata);
    void offri_scaglione(const QString& gestione_scaglioni, double& prezzo, QString& tsm_codice);
    void scrivi_scaglione(double quantita, double prezzo, double tum_prezzo, const QString& tsm_codice);
    // The supplier's conditions: price, first code and extra amount.
    void cerca_condizioni_fornitore(const QString& frn_codice);
    // True when a personal condition applied, even one that brings nothing.
    bool cerca_condizioni_cliente();
    // The customer's contracts, when no personal condition applied.
    void cerca_contratti();
    // The promotion, combined by its operation, with its lot amounts.
    void cerca_promozioni();
    // One key kind on `cls`, `pca` or `fls`: true when it found the row now
    // current in that query. An unknown kind, or one whose value the search
    // lacks (no category, no branch), finds nothing.
    bool cerca_condizioni_cls(const QString& tipo, const QString& ts1_codice, const QString& ts3_codice);
    bool cerca_promozioni_pca(const QString& tipo, const QString& ts1_codice, const QString& ts3_codice);
    bool cerca_condizioni_fls(const QString& tipo, const QString& frn_codice, const QString& ts3_codice,
                              const QString& ts2_codice);
    // The article's maximum discount replaces a first code that discounts
    // more than it allows.
    void sconto_massimo();

    QString f_cfg_tipo, f_cfg_codice, f_filiale, f_tipo_prezzo, f_art_codice, f_tma_codice, f_tsm_codice,
        f_tsm_codice_art, f_tva_codice, f_listino, f_tum_codice, f_notifica_listino_utilizzato, f_tdo_codice,
        ignora_promozioni;
    QDate f_data_prezzo;
    double f_cambio = 1, f_tum_coefficiente = 0, f_quantita = 0, f_prezzo = 0, f_importo_sconto = 0,
           f_coefficiente_pca = 0, f_importo_lordo_pca = 0, f_importo_netto_pca = 0;
    quint16 f_cifre_decimali_prezzo = 0;
    bool f_tre_per_due = false;
    qint32 f_colli = 0, f_confezioni = 0;
    std::unique_ptr<TMyQuery_vx> lsv_lsa, lsvsc, lsasc, cli_frn, art, fls, cls, clssc, flssc, ctc, pca, pcasc,
        query_prezzo, esistenza_fifo_scatti, przinv_fifo_scatti, tdo, tma, ultprz, tlv_tla;
    bool creazione_scaglioni = false;
    std::unique_ptr<memo_aperture> memo_cli, memo_art, memo_tlv, memo_lsv;
    bool memo_attivo = false;
    std::unique_ptr<aperture_vuote> memo_vuote; // lookups that found nothing
    // Whether a conditions table has rows in force on a day, by table and day.
    QHash<std::pair<QString, QDate>, bool> memo_in_vigore;
    // Set by the list stage when the article has a row in the list.
    bool riga_listino_trovata = false;
    // The notices shown and the breaks offered: a search that showed or
    // offered one is not kept, as the user must see it again.
    mutable int f_avvisi = 0;

private:
    // A sales list search as asked, once prepared: everything the search
    // reads besides the tables.
    struct domanda_prezzo {
        QString cfg_tipo, cfg_codice, filiale, tipo_prezzo, art_codice, tma_codice, tva_codice, listino, tum_codice,
            tdo_codice, notifica;
        QDate data_prezzo;
        double cambio = 0, tum_coefficiente = 0, quantita = 0;
        quint16 cifre_decimali_prezzo = 0;
        bool tre_per_due = false, creazione_scaglioni = false;
        qint32 colli = 0, confezioni = 0;
        bool operator==(const domanda_prezzo&) const = default;
        friend size_t qHash(const domanda_prezzo& d, size_t seme = 0)
        {
            return qHashMulti(seme, d.cfg_codice, d.art_codice, d.data_prezzo, d.quantita, d.tum_codice, d.listino,
                              d.colli, d.confezioni);
        }
    };
    // What the search leaves of its working state.
    struct esito_prezzo {
        QString cfg_codice, art_codice, tipo_prezzo, tsm_codice, tsm_codice_art, ignora_promozioni;
        double prezzo = 0, importo_sconto = 0, coefficiente_pca = 0, importo_lordo_pca = 0, importo_netto_pca = 0;
        bool riga_listino_trovata = false;
    };
    // With the memo the sales list searches by what they were asked: the
    // tables they read are not written meanwhile.
    QHash<domanda_prezzo, esito_prezzo> memo_esiti;
    domanda_prezzo domanda_corrente() const;
    esito_prezzo esito_corrente() const;
    void riprendi_esito(const esito_prezzo& e);
    // ricerca_prezzo, or with the memo what it found for the same question.
    void ricerca_prezzo_ricordata();
    static const QString& testo_listino_vendite();
    // Opens `query` on its text `testo` and `valori`; with the memo a key
    // that found nothing once is not asked again.
    bool apri_se_non_vuota(TMyQuery_vx& query, const QString& testo,
                           std::initializer_list<std::pair<const char*, QVariant>> valori);
    // The customer's key kinds tried on `tabella` ("cls" or "pca").
    bool cerca_chiave_cliente(TMyQuery_vx& query, const QString& tabella, const QString& tipo,
                              const QString& ts1_codice, const QString& ts3_codice);
    // With the memo, whether `tabella` has any row in force on `data`: one
    // read per table and day, and a table without any answers every key.
    bool righe_in_vigore(TMyQuery_vx& query, const QString& tabella, const QDate& data);
    // The quick test and then the company's order on `tabella`.
    bool trova_condizione_cliente(TMyQuery_vx& query, const QString& tabella, const QStringList& ordine);
    // The promotion's price u and code h by its operation; true when applied.
    bool combina_promozione(const QString& operazione, double u, const QString& h);
    void importi_lotti(double venduta, double addebitata);
    // A value of the customer's currency in the document's.
    double dalla_valuta_cliente(double valore) const;
    void notifica_condizione_cliente(const QString& intestazione, const TDataSet& riga) const;
    void prepara(const QString& cfg_tipo, const QString& cfg_codice, const QString& filiale, const QString& tipo_prezzo,
                 const QString& art_codice, const QString& tma_codice, double quantita, const QDate& data_prezzo,
                 const QString& tva_codice, double cambio, quint16 cifre_decimali_prezzo, const QString& listino,
                 double tum_coefficiente, const QString& tum_codice, const QString& tdo_codice, bool tre_per_due,
                 qint32 colli, qint32 confezioni);
    void ricerca_prezzo();
    void codici_numerici();
    void costo_standard();
    void prezzo_medio();
    void fifo_a_scatti();
    void ultimo_prezzo_acquisto();
    void listino_acquisto();
    void ultimo_prezzo_cliente();
    void ultimo_prezzo_vendita();
    void listino_vendita();
    // The newest document row of `sql` (bound to the article and, when
    // given, the party): its price in the document currency and its codes.
    void ultimo_prezzo_documento(const QString& sql, const QString& nome_parte, bool unita_acquisto);
    // A stock price of the first `mag` row of `sql`; false when it is 0.
    bool prezzo_magazzino(const QString& sql, bool con_deposito, bool con_sconti);
    bool cliente() const;
    bool fornitore() const;
};
