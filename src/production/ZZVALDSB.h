#pragma once
// The cost of production: an article valued from its bill of materials and
// its cycles, and a production order or one of its component rows costed.
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

#include "ZZTIPINV.h"

class TARC;
class TCALFAS;
class TMyQuery_vx;
class TPRZINV;

class TVALDSB {
public:
    explicit TVALDSB(TARC& modulo);
    ~TVALDSB();
    TVALDSB(const TVALDSB&) = delete;
    TVALDSB& operator=(const TVALDSB&) = delete;

    // Material cost for the quantities of the bill, processing cost for
    // `quantita_produzione` units; `tipo_costo` "tutti", "materiali" or
    // "lavorazioni". A bill holding one of its ancestors, and a per-unit
    // phase of quantity 0 under a divisor, raise vcl::Exception.
    void valorizza_dsb(const QString& art_codice, const QString& tla_codice, bool usa_costo_standard,
                       double& costo_totale, double& costo_componenti, double& costo_cicli_singoli,
                       double& costo_cicli_globali, const QString& valorizzazione_forzata, const QString& tipo_costo,
                       double quantita_produzione, bool livello_singolo);

    // With `riga`, the unit cost of that component row (0 with
    // `solo_ciclo`); without, the processing cost of one finished unit
    // (`solo_ciclo`) or the cost of the whole order. An invalid date is today.
    double calcola_costo_produzione(int progressivo, int riga, bool solo_ciclo, QDate data_registrazione,
                                    const QString& tipo_inventario);

    std::unique_ptr<TTIPINV> tipinv;
    std::unique_ptr<TPRZINV> przinv;
    std::unique_ptr<TCALFAS> calfas;
    std::unique_ptr<TMyQuery_vx> calstd_padre, calstd_lsa, opr, opc, lsa, cla;

    QString valorizzazione_forzata_globale;
    QString tipo_costo_globale;
    QString tla_codice_globale;
    bool usa_costo_standard_globale = false;
    bool livello_singolo_globale = false;
    double costo_componenti_globale = 0;
    double costo_cicli_globali_globale = 0;
    double costo_cicli_singoli_globale = 0;
    double quantita_produzione_globale = 0;

private:
    // One line of a bill valid today.
    struct componente {
        QString figlio;
        double quantita = 0; // in the parent, the coefficient applied
        double prezzo = 0;
        double costo_standard = 0;
        double coefficiente = 0;
        QString operazione;
    };
    // A component's materials count for its quantity in the parent, and its
    // cycles for the production quantity times it; `antenati` are the
    // articles above, so that a bill holding itself is reported.
    void valorizza_materiali(const QString& art_codice, double moltiplicatore, QStringList antenati);
    void valorizza_lavorazioni(const QString& art_codice, double quantita_produzione, QStringList antenati);
    std::vector<componente> componenti(const QString& art_codice);
    bool ha_distinta(const QString& art_codice);
    double costo_riga(const QString& art_codice, const QString& tma_codice, double costo_unitario,
                      double costo_standard, const QString& tla_codice_deposito, const QDate& data,
                      const QString& tipo_inventario);
    QString impostazione_ditta(const char* colonna) const;

    TARC& modulo_;
};
