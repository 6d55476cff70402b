#pragma once
// "STASCHTRS": the road-haulage transport sheet of one travelling sales
// document (DDT, bolla, accompanying invoice): one page with the company's
// logo and a memo composed from the document's transport-sheet row, the
// carrier, the customer and the warehouse. Never started from the menu: the
// sales print opens it for a document (apri_stampa_scheda_trasporto) with
// the query text and the key set before the show; it prints on Conferma and
// closes itself.
#include <QString>
#include <QStringList>

#include "QVSTAMPA.h"

class TDataSet;
class trzedit_vx;
namespace vcl {
class TppMemo;
}

// The company's and the user's data the sheet falls back on.
struct dati_scheda_trasporto {
    QString descrizione1, descrizione2;
    QString via_fiscale, cap_fiscale, citta_fiscale, provincia_fiscale;
    QString via, cap, citta, provincia;
    QString telefono, partita_iva;
    bool merce_proprieta_ditta = false;
    QString utente_descrizione;
};

// The session's company row and user (the data module's records).
dati_scheda_trasporto dati_scheda_trasporto_sessione();

// The lines of the sheet for the record of the transport-sheet query
// (each line one entry, section headings preceded by an empty one).
QStringList righe_scheda_trasporto(const TDataSet& scheda, const dati_scheda_trasporto& ditta);

class TSTASCHTRS : public TSTAMPA {
    Q_OBJECT
public:
    explicit TSTASCHTRS(QWidget* owner = nullptr);

    // In: the transport-sheet query's text and the document's key.
    QString testo_query;
    int progressivo_passato = 0;

    trzedit_vx* v_tipo_documento = nullptr;
    trzedit_vx* v_numero_documento = nullptr;
    trzedit_vx* v_serie_documento = nullptr;
    trzedit_vx* v_data_documento = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void pannello_selezioneEnter(QObject* sender) override;
    void v_confermaClick(QObject* sender) override;
    // The memo composed, the page printed, the form closed.
    void stampa() override;

    // The memo of the loaded template; null when it has none.
    vcl::TppMemo* pp_Memo() const;
};

void inizializza_QVSTASCHTRS();
void finalizza_QVSTASCHTRS();
