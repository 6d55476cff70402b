#pragma once
// The inventory valuation engine: the unit price of one article at a date by
// a named valuation kind (averages, LIFO by yearly layers, FIFO, the last
// cost, the standard cost, the last purchase order), and the name of the
// method that produced it. Created once and called for many articles.
#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TARC;
class TMyQuery_vx;

// One LIFO layer.
struct scaglione {
    QString esercizio;
    double quantita = 0;
    double prezzo = 0;
};

class TPRZINV {
public:
    // The queries on the data module's company, system and work connections.
    explicit TPRZINV(TARC& modulo);
    ~TPRZINV();
    TPRZINV(const TPRZINV&) = delete;
    TPRZINV& operator=(const TPRZINV&) = delete;

    // `tipo_inventario` may come back as the method that produced the price;
    // `prezzo_inventario` is 0 when nothing applies. `esistenza` is the
    // quantity the LIFO and FIFO kinds value; `storico` "si" keeps the LIFO
    // layers in stainv_lifo; `raggruppamento` changes nothing.
    void przinv(const QString& art_codice, const QString& tma_codice, QString& tipo_inventario,
                const QString& ese_codice, const QDate& alla_data, double esistenza, double& prezzo_inventario,
                const QString& storico, bool raggruppamento);
    // The price net of the usual supplier's year-end discounts of the year
    // of `alla_data`; `gestionale` and `raggruppamento` are not used.
    void przinv(const QString& art_codice, const QString& tma_codice, QString& tipo_inventario,
                const QString& ese_codice, const QDate& alla_data, double esistenza, double& prezzo_inventario,
                bool gestionale, bool raggruppamento);
    // A literal "si" would pick the overload above: pass a QString.
    void przinv(const QString&, const QString&, QString&, const QString&, const QDate&, double, double&, const char*,
                bool) = delete;

    // The average walked month by month from the working year's start.
    double prezzo_medio_mensile(const QString& art_codice, const QDate& alla_data);
    // The loads of the working year's last month less the year's unloads.
    double prezzo_medio_ultimo_mese(const QString& art_codice, bool raggruppamento);

    double quantita_medio_bilancio = 0;
    double importo_medio_bilancio = 0;
    QDate data_inizio_inventario;
    std::vector<scaglione> scaglioni;

    std::unique_ptr<TMyQuery_vx> frs, art, tma, cerca_prezzo_lsa, lif, fif, ultimo_costo, medio_incrementa, ese,
        medio_decrementa, mag_esercizio, medio_incrementa_ultimo_mese, oar, fifo_scatti, storico_lifo;

private:
    double prezzo_medio_bilancio(const QString& art_codice, const QString& tipo);
    double prezzo_medio_dinamico(const QString& art_codice, const QString& tipo, const QDate& alla_data,
                                 const QDate& data_inizio);
    double prezzo_lifo(const QString& art_codice, bool ultimo_mese, double prezzo_base, double quantita,
                       const QString& storico);
    double prezzo_fifo(const QString& art_codice, double prezzo_base, double quantita);
    double calcola_ultimo_costo(const QString& art_codice, const QDate& alla_data);

    // The dispatch by kind, and the kinds whose method depends on the date
    // (the balance date or today, or any other).
    double calcola_per_tipo(const QString& art_codice, const QString& tma_codice, QString& tipo, const QDate& alla_data,
                            double esistenza, const QString& storico);
    double calcola_per_data(const QString& art_codice, QString& tipo, const QDate& alla_data, double esistenza,
                            const QString& storico);
    bool al_bilancio(const QDate& alla_data) const;
    double media_alla_data(const QString& art_codice, QString& tipo, const QDate& alla_data);
    double costo_standard(const QString& art_codice, const QString& tma_codice, QString& tipo, const QDate& alla_data);
    double costo_ordine(const QString& art_codice);
    double fifo_a_scatti(const QString& art_codice, const QDate& alla_data, double esistenza);
    // The net price of the article's row of a purchase list valid at `data`.
    std::optional<double> prezzo_listino(const QString& art_codice, const QString& tla_codice, const QDate& data);
    double costo_standard_articolo(const QString& art_codice);
    void imposta_inizio_inventario(const QString& ese_codice);
    void somma_esercizio(const QString& art_codice, const QString& esercizio, const QDate& data_inizio,
                         const QDate& data_bilancio, bool con_apertura, double& quantita, double& importo);
    void somma_movimenti(TMyQuery_vx& query, double segno, double& quantita, double& importo);
    void porta_scaglioni(double& precedente, double esistenza, const QString& esercizio, double prezzo);
    void consuma_scaglioni(double quantita);
    void memorizza_scaglioni(const QString& art_codice);
    QString impostazione_ditta(const QString& colonna) const;
    bool esercizio_precedente_aperto() const;

    TARC& modulo_;
    // The monthly average's month and stock at a day.
    std::unique_ptr<TMyQuery_vx> mese_, esistenza_mese_;
};
