#pragma once
// "CARCNL": the labour phases (cnl) of one product configuration, opened by
// the configuration's "manodopera": each phase with its supplier, quantity,
// sales price and amount and its unit cost; the side panel shows the
// configuration's cost, amount and margin. Here also what the configuration
// and its labour share: the sales document's commercial context, the price
// search of a row, its net price and amount, the labour totals.
#include <QDate>
#include <QString>
#include <memory>

#include "dettaglio_riga.h"

class TARC;
class TCALFAS;
class TCERCA_PREZZO;
class TMyQuery_vx;
class trzdbedit_vx;
class trzdbnumericedit_vx;
class trznumericedit_vx;

// The sales document's context a configuration prices with.
struct contesto_configurazione {
    int configurazione = 0;
    QString art_codice;
    QString cli_codice, ind_codice, tva_codice;
    double cambio = 1;
    QString tlv_codice, tma_codice, tdo_codice, tipo_prezzo;
    QDate data_documento;
    // "si" when the document's prices are net of discounts.
    QString prezzo_netto_sconti;

    struct prezzo_trovato {
        double prezzo = 0;
        QString tsm_codice, tsm_codice_art;
    };
    // The customer's price of `articolo` for `quantita`, breaks created.
    prezzo_trovato prezzo_cliente(TCERCA_PREZZO& cerca, const QString& articolo, double quantita,
                                  quint16 decimali_prezzo) const;
    // The price after both discounts, at the session's price decimals.
    static double netto_listino(const TARC& modulo, double prezzo, const QString& tsm_codice,
                                const QString& tsm_codice_art);
    // The net price stored: the price itself when prices are net of discounts.
    double prezzo_netto(double prezzo, double listino) const;
    // The amount of a row, both discounts chained; `attuale` when the
    // quantity or the price is 0.
    static double importo_riga(TARC& modulo, const QString& tum_codice, double quantita, double prezzo,
                               const QString& tsm_codice, const QString& tsm_codice_art, double attuale);
};

// The labour of a configuration: amount, and cost at the unit cost typed
// or else the phase article's price in the supplier's purchase list today.
QString sql_totale_manodopera();

// The cost and amount totals of a configuration's side panel, labelled.
struct totali_configurazione {
    trznumericedit_vx *v_costo_manodopera = nullptr, *v_costo_materiale = nullptr, *v_totale_costo = nullptr,
                      *v_importo_manodopera = nullptr, *v_importo_materiale = nullptr, *v_totale_importo = nullptr;

    // The six fields one under the other from `y`, each label at `x`;
    // gives the place of the next one.
    int crea_totali(QWidget* pagina, int x, int y);
    // A read-only total with its label, on the same grid.
    static trznumericedit_vx* campo_totale(QWidget* pagina, const QString& nome, const QString& etichetta, int x,
                                           int y);
    // The totals shown; gives the profit, the total amount less the cost.
    double mostra_totali(double costo_manodopera, double costo_materiale, double importo_manodopera,
                         double importo_materiale);
    // Green above 0, red otherwise.
    static void colora_profitto(trznumericedit_vx* campo, double profitto);
};

class TCARCNL : public tdettaglio_riga, public contesto_configurazione, public totali_configurazione {
    Q_OBJECT
public:
    explicit TCARCNL(QWidget* owner = nullptr);
    ~TCARCNL() override;

    std::unique_ptr<TCERCA_PREZZO> cerca_prezzi;
    std::unique_ptr<TCALFAS> calfas;

    trzdbedit_vx* v_fas_codice = nullptr;
    trzdbedit_vx* v_frn_codice = nullptr;
    trzdbnumericedit_vx* v_quantita = nullptr;
    trzdbnumericedit_vx* v_prezzo = nullptr;
    trzdbedit_vx* v_tsm_codice = nullptr;
    trzdbedit_vx* v_tsm_codice_art = nullptr;
    trzdbnumericedit_vx* v_importo = nullptr;
    trzdbnumericedit_vx* v_costo_unitario = nullptr;

    trznumericedit_vx* v_margine = nullptr;

    TMyQuery_vx *totale_manodopera = nullptr, *totale_materiale = nullptr, *fas = nullptr, *frn = nullptr,
                *tsm = nullptr, *tsm_art = nullptr, *ultimo = nullptr;

    void CreateComponents() override;
    void imposta_archivio() override;
    void FormCreate() override;
    void FormShow() override;
    void pannello_campienter(QObject* sender) override;
    void assegna_codice() override;
    void controllo_codice() override;
    void controllo_campi() override;
    void after_post() override;
    void after_delete() override;
    void visualizza_descrizioni() override;

    void calcola_totali();

protected:
    void saldo_riga() override {}

private:
    void crea_colonne_griglia();
    void crea_campi_riga();
    // The row fields' entry and exit steps and lookups.
    void collega_campi_riga();
    void crea_query();

    QString variato_fase, variato_fornitore;
    double variato_quantita = 0, variato_prezzo = 0;

    // The phase row of `fas_codice` in `fas`; false when there is none.
    bool leggi_fase(const QString& fas_codice);
    void riprezza_riga();
    void ricalcola_importo();

    void v_fas_codiceExit(QObject* sender);
    void v_frn_codiceExit(QObject* sender);
    void v_quantitaExit(QObject* sender);
    void v_prezzoExit(QObject* sender);
};

void inizializza_QVCARCNL();
