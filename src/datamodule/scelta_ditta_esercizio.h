#pragma once
// What the company and fiscal-year screen does apart from its controls: the
// checks of company and year on the system database, and the confirmation
// that opens the company on arcdit, sets the MySQL session variables the
// suite's SQL and triggers read, then the data module's session values with
// the company's search orders, and, when asked, the same choice for the other
// users.
#include <QDate>
#include <QString>
#include <memory>

class TARC;
class TMyConnection;
class TMyQuery_vx;

class scelta_ditta_esercizio {
public:
    // The queries work on modulo.arc.
    explicit scelta_ditta_esercizio(TARC& modulo);
    ~scelta_ditta_esercizio();
    scelta_ditta_esercizio(const scelta_ditta_esercizio&) = delete;
    scelta_ditta_esercizio& operator=(const scelta_ditta_esercizio&) = delete;

    // "select codice, descrizione1 from dit where codice = :codice"
    std::unique_ptr<TMyQuery_vx> tabella_controllo_dit;
    // The year row with the dates and closed flags of its previous year.
    std::unique_ptr<TMyQuery_vx> tabella_controllo_ese;
    // Every user but "VELM" and :utente; who of them is connected.
    std::unique_ptr<TMyQuery_vx> utn;
    std::unique_ptr<TMyQuery_vx> lck_utn;

    // Open the validation queries on the codes (trimmed); true when a row came.
    bool controlla_ditta(const QString& ditta);
    bool controlla_esercizio(const QString& ditta, const QString& esercizio);
    // True, after the error message, when abd forbids the company to the
    // active user.
    bool ditta_vietata(const QString& ditta);
    // The company or year the user is held to, when there is one.
    bool ditta_tenuta(QString& ditta) const;
    bool esercizio_tenuto(QString& esercizio) const;
    // Supervisors and maintainers may set the choice for everybody.
    bool puo_variare_per_tutti() const;

    // Opens the company on arcdit and sets the variables (values bound),
    // and only when that succeeded writes the session values from the year
    // row; then, with `varia_tutti`, gives the choice to every user who is
    // not connected (a warning names each one who is). The year must exist.
    void conferma(const QString& ditta, const QString& esercizio, bool storico, bool varia_tutti);
    // The confirmed choice for every user but "VELM", the active one and
    // those connected (a warning names each one of these).
    void varia_per_tutti();

private:
    // The three search-order lists of the session from the company's dit05
    // (empty names when it has no row).
    void carica_ordini_ricerca(const QString& ditta);

    TARC& modulo_;
};

// Sets @dit_codice, @ese_codice, @data_inizio, @data_bilancio,
// @ese_codice_precedente, @data_inizio_precedente, @data_bilancio_precedente,
// @decimali_prezzo_ven, @decimali_prezzo_acq and @utn_codice (the stored
// print and execute queries compare utn_codice with it) on `connessione`
// from the values given; dates travel as dates.
void imposta_variabili_ditta(TMyConnection* connessione, const QString& ditta, const QString& esercizio,
                             const QDate& data_inizio, const QDate& data_bilancio, const QString& precedente,
                             const QDate& data_inizio_precedente, const QDate& data_bilancio_precedente,
                             int decimali_prezzo_ven, int decimali_prezzo_acq, const QString& utente);
// The same from the data module's session values; nothing without a company.
void imposta_variabili_ditta(TMyConnection* connessione, const TARC& modulo);
