#pragma once
// "STAMPAPROVA": a print program as the print programs are written, for the
// tests of the print base. The launcher makes it, so what a test wants of
// its creation stands in `prova_stampa` beforehand.
#include <functional>

#include "QVSTAMPA.h"

class trzedit_vx;

// What the next TSTAMPAPROVA made does at its creation.
struct impostazione_stampa_prova {
    // The report object that gets the pipeline ("ppReport", ...); empty:
    // none has one.
    QString report = QStringLiteral("ppReport");
    bool stampa_diretta_documenti = false;
    bool interruzione_elaborazione = false;
    // Records of a run, each stepped by controllo_interrompi.
    int passi = 0;
    // After each step.
    std::function<void(int passo)> dopo_passo;
    // The text of the standard query `query`, the report's data.
    QString dati = QStringLiteral("select 'riga di prova' descrizione");
    // A document print: its PDF goes where the company's cartella_pdf says.
    bool documento = false;
    // A query the list report runs on the company connection when it prints
    // its detail band for the `riga_errata`th time; empty: none.
    QString query_in_stampa;
    int riga_errata = 1;
    // The base's own e-mail steps run besides being counted.
    bool email_reali = false;
};
extern impostazione_stampa_prova prova_stampa;

class TSTAMPAPROVA : public TSTAMPA {
    Q_OBJECT
public:
    using TSTAMPA::TSTAMPA;
    trzedit_vx* v_testo = nullptr;
    int stampe = 0, passi_eseguiti = 0, descrizioni = 0;
    // The e-mail steps of the runs: old PDFs cleaned, PDFs sent.
    int pulizie = 0, invii = 0;
    // The first column of every row of the last run's print query; a
    // program with a query text builds and opens it in stampa.
    QStringList righe_query;

    void CreateComponents() override;
    void FormCreate() override;
    void stampa() override;
    void v_confermaClick(QObject* sender) override;
    void visualizza_stampa_elabora() override { ++descrizioni; }
    // As the document prints do: the page's document is the record's
    // `progressivo`, when the data have one.
    void ppHeaderBand_documenti_01BeforePrint(QObject* sender) override;
    void ppReportBeforePrint(QObject* sender) override;
    void pulisci_pdf_email() override
    {
        ++pulizie;
        if (prova_stampa.email_reali)
            TSTAMPA::pulisci_pdf_email();
    }
    void invio_email_pdf() override
    {
        ++invii;
        if (prova_stampa.email_reali)
            TSTAMPA::invio_email_pdf();
    }

protected:
    bool pdf_per_documento() const override { return prova_stampa.documento; }
};

void inizializza_QVSTAMPAPROVA();
