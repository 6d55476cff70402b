#pragma once
// The bill-of-materials explosion: the components of one article for a
// quantity, one level or down to the articles without a bill of materials,
// each article once with its summed quantity and its unit cost.
#include <QDateTime>
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class TMyConnection;
class TMyQuery_vx;
class TVirtualTable;

class TESPLOSIONE_DISTINTA {
public:
    // The queries on `arcdit`, the company database connection.
    explicit TESPLOSIONE_DISTINTA(TMyConnection* arcdit);
    ~TESPLOSIONE_DISTINTA();
    TESPLOSIONE_DISTINTA(const TESPLOSIONE_DISTINTA&) = delete;
    TESPLOSIONE_DISTINTA& operator=(const TESPLOSIONE_DISTINTA&) = delete;

    // Fills `tabella` and leaves it on its first row. A bill of materials
    // that holds one of its own ancestors raises an error and leaves it empty.
    void esplosione(const QString& art_codice, double quantita, bool monolivello);

    // art_codice, quantita, costo_unitario; in art_codice order.
    std::unique_ptr<TVirtualTable> tabella;
    std::unique_ptr<TMyQuery_vx> dsb, figlio, art;
    // The moment the validity of the rows is compared with.
    std::function<QDateTime()> adesso = [] { return QDateTime::currentDateTime(); };

private:
    bool da_esplodere(const QString& codice, const QString& radice);
    void esplodi_riga(const QDateTime& momento);
    void somma_componente(const QString& figlio_codice, double quantita, double prezzo, const QSet<QString>& antenati);
    int decimali(const QString& codice);
    // The ancestors of every row in the table, by article code.
    std::map<QString, QSet<QString>> antenati_;
};
