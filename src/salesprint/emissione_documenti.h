#pragma once
// The sales print's emission pass (bodies: emissione_documenti.cpp, the pass
// and a document's header; emissione_documenti_movimenti.cpp, its stock
// movements). The printed work table is walked once: each document printed
// for the first time made "evaso" with its main, linked and bill-of-materials
// movements through the screen's TMOVMAG and a contact entry, quotes and
// orders marked printed, each document in a transaction of its own.
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

class TSTAVEN;
class TMyQuery_vx;

class temissione_documenti {
public:
    // The queries are the screen's children, as its other lookups.
    explicit temissione_documenti(TSTAVEN& schermata);
    Q_DISABLE_COPY_MOVE(temissione_documenti)

    // The pass over `query_stampa`; a failed document stops it, the ones
    // before stay posted. Then the transport sheets of the documents met,
    // when they print at the end.
    void esegui();

    // The price, amount and euro amount of a main or linked movement row.
    struct riga_prezzo_movimento {
        bool listino_con_iva = false;
        double percentuale_iva = 0, prezzo = 0, importo = 0, importo_euro = 0, importo_iva = 0, importo_iva_euro = 0,
               quantita = 0, quantita_base = 0;
        // The working company's price decimals; the document currency's.
        int decimali_scorporo = 0, decimali_valuta = 0;
    };
    struct prezzo_movimento {
        double prezzo = 0, importo = 0, importo_euro = 0;
    };
    static prezzo_movimento prezzo_riga_movimento(const riga_prezzo_movimento& r);

private:
    // The three movements of a document: main, linked and bill of materials.
    enum class movimento_documento { principale, collegato, distinta };
    // The components of the article valid at the date: code, quantity and
    // the component unit's decimals.
    struct componente_distinta {
        QString art_codice;
        double quantita = 0;
        int decimali = 4;
    };

    // The emission of one document from its first record of
    // `query_stampa`, which is left on the next document's; false: the pass
    // stops.
    bool emetti_documento();
    void salta_documento(double progressivo);
    void prossimo_record_emissione();
    // The header read locked; the warning that keeps the document from
    // being posted, empty when it may be.
    QString controllo_emissione(double progressivo);
    QString utente_in_modifica(double progressivo);
    void segna_stampato();
    void movimenti_record();
    void evadi_documento();
    void contatto_documento(const QString& oggetto);
    void copia_ditta_collegata(const QStringList& documento);
    // The movement's header fields into the screen's `movmag`; with
    // `scrivi` its header written and its number kept.
    void testata_movimento(movimento_documento tipo, bool scrivi);
    void riga_movimento(movimento_documento tipo, const QString& art_codice, double quantita);
    void ubicazioni_riga_principale();
    void leggi_ubicazioni_documento(double progressivo);
    void lotti_riga_collegata();
    std::vector<componente_distinta> componenti_articolo(const QString& art_codice, const QDate& data);
    // The columns of a kind or type the pass looks up by code, read once
    // per pass (they do not change during it); empty texts for a code not
    // found.
    QStringList ricerca_emissione(const QString& tabella, const QString& colonne, const QString& codice);

    TSTAVEN& s_;
    TMyQuery_vx *query_dcm_ = nullptr, *ubm_ = nullptr, *ltm_collegato_ = nullptr, *dsb_ = nullptr;
    QHash<QString, QStringList> ricerche_emissione_;
    // The price decimals of the document currencies of the pass.
    QHash<QString, quint16> decimali_valuta_emissione_;
    // The rows of the current document that have location movements of
    // their own, read once at its start.
    QSet<int> righe_con_ubicazioni_;
    // The main kind's bill-of-materials kind and its deposit, read at a
    // document's start.
    QString tmo_codice_dsb_, tma_codice_dsb_;
    // The last movement row written of each of the three movements.
    int riga_mmt_ = 0, riga_mmt_collegato_ = 0, riga_mmt_dsb_ = 0;
    // The location kind the relinked location movements of the main row
    // take from the main kind.
    QString tipo_movimento_ubicazioni_;
};
