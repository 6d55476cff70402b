#pragma once
// What the pricing engines do at every step: write one column of the current row, take a rate, keep lookups open.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class TDataSet;
class TMyConnection;
class TMyQuery_vx;

using valori_parametri = std::initializer_list<std::pair<const char*, QVariant>>;

// Closes the query and gives it a new text; the same text leaves it as it
// is, parameters and all.
void imposta_testo(TMyQuery_vx& query, const QString& sql);
// Writes the column of the current row, which is being edited.
void scrivi_campo(TDataSet& riga, const char* campo, const QVariant& valore);
// Whether the value written with six decimals reads back as itself: what
// a DECIMAL(..., 6) column gives back of it unchanged.
bool come_a_sei_decimali(double valore);
// A rate of 0 counts as 1.
inline double cambio_valido(double cambio) { return cambio == 0 ? 1 : cambio; }

// An opening as the memos of a lookup know it: the text's place among
// those met and the values as the caller gave them (type and value,
// compared without their text).
struct chiave_apertura {
    int testo = -1;
    std::vector<std::pair<QByteArray, QVariant>> valori;
    size_t hash = 0;
    chiave_apertura() = default;
    chiave_apertura(int testo, valori_parametri valori);
    static size_t hash_di(int testo, valori_parametri valori);
    bool uguale(int testo_chiamata, size_t hash_chiamata, valori_parametri valori_chiamata) const;
};

// The texts a memo met, each by its place.
class testi_incontrati {
public:
    int posto(const QString& testo);
    void clear() { testi_.clear(); }

private:
    std::vector<QString> testi_;
};

// The openings that found nothing, for a memo of an engine whose caller
// writes none of the tables meanwhile.
class aperture_vuote {
public:
    bool contiene(const QString& testo, valori_parametri valori);
    void aggiungi(const QString& testo, valori_parametri valori);
    void clear();

private:
    testi_incontrati testi_;
    std::unordered_multimap<size_t, chiave_apertura> chiavi_;
};

// Gives `testo` and opens on `valori`; true when a row came. With `vuote`
// an opening that found nothing once is not asked again, the query left
// closed.
bool apri_se_non_vuota(TMyQuery_vx& query, const QString& testo, valori_parametri valori, aperture_vuote* vuote);

// Lookups of an engine kept open per text and parameter values while its
// caller says their tables are not written (a bulk import): `apri` makes
// `query` the one opened on those values, reading the server only the
// first time and keeping the others aside. A query given to `apri` is
// given a text and opened only through it, or closed (imposta_testo) before
// any other opening. `crea` makes a query like the engine's own.
class memo_aperture {
public:
    explicit memo_aperture(std::function<std::unique_ptr<TMyQuery_vx>()> crea);
    ~memo_aperture();
    // Gives `testo` (unless empty), binds, opens (or finds) and goes to the
    // first row; true when a row came. Without `attivo`, imposta_testo and
    // a plain bind and open.
    bool apri(std::unique_ptr<TMyQuery_vx>& query, const QString& testo, valori_parametri valori);
    void dimentica();
    bool attivo = false;

private:
    std::function<std::unique_ptr<TMyQuery_vx>()> crea_;
    bool corrente_valida(const TMyQuery_vx& query) const;
    bool stessa_apertura(const TMyQuery_vx& query, const QString& testo, valori_parametri valori) const;
    bool parametri_invariati(const TMyQuery_vx& query) const;
    // What a query was opened with through `apri`, kept with it while it
    // waits aside: nothing else reaches it there.
    struct stato {
        chiave_apertura chiave; // testo -1 when unknown
        QString testo;
        QStringList righe; // testo as the query's lines
        // Its parameters as bound, each with its place among the query's.
        struct parametro {
            QString nome;
            QVariant valore;
            int posto = -1;
        };
        std::vector<parametro> valori;
        QString testo_chiave;   // the text the key was made of
        bool dal_testo = false; // that text is the query's own (a call without one)
    };
    stato corrente_;           // of the query now open
    bool dati_validi_ = false; // corrente_ is through
    std::unordered_multimap<size_t, std::pair<stato, std::unique_ptr<TMyQuery_vx>>> da_parte_;
    testi_incontrati testi_; // those the keys were made of
};
