#pragma once
// The cost-centre posting of a document row as the totals engines reach it:
// the posting and its dialog stand in the stock library, above the engines,
// so the stock library installs its routine here at its initialisation.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

class TMyConnection;

struct dati_registrazione_analitica {
    // The row's origin [documento_origine, doc_progressivo_origine,
    // doc_riga_origine, ...]; the dialog receives it whole.
    QVariant origine;
    QString gen_codice;
    QString art_codice;
    QDate data_registrazione;
    QString cfg_tipo, cfg_codice;
    QString descrizione;
    QString ese_codice;
    // A centre chosen by the caller, and the caller's analytic item.
    QString cen_codice;
    QString tvc_codice;
    double numero_documento = 0;
    QString serie_documento;
    QDate data_documento;
    // Account currency.
    double importo_dare = 0, importo_avere = 0;
    // The origin row was posted before: always the dialog.
    bool esiste_documento_origine = false;
    // Only by an automatic rule: never a dialog nor a direct row.
    bool solo_automatica = false;
    // Document currency.
    double importo_dare_valuta = 0, importo_avere_valuta = 0;
    double cambio = 1;
    QString csp_codice;
    // `cen_codice` at 100 % without asking the account.
    bool centro_automatico = false;
    // Invalid: none.
    QDate data_competenza;
    // The document's company, where the entries go and the rules are read;
    // nullptr: the session company.
    TMyConnection* connessione = nullptr;
};

using gancio_registrazione_analitica = std::function<void(const dati_registrazione_analitica&)>;

void imposta_registrazione_analitica(gancio_registrazione_analitica gancio);
// Posts the row through the installed routine; without one it raises, since
// an analytic side left unposted would be lost silently.
void registra_movimenti_analitica(const dati_registrazione_analitica& dati);
