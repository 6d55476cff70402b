#pragma once
// "STAPREVCLI": one customer quote (pvt, its rows pvr and their product
// configurations cnf) printed on the documents report, with the causal's
// logo and "_logo" address when the company asks for them, its PDF named
// from the company's five name parts, and sent with the causal's texts and
// SMTP account. The opener sets `progressivo` (or gives it as the
// launcher's parameter) before the show.
// Bodies: QVSTAPREVCLI.cpp (creation, show, PDF name, e-mail settings,
// Conferma, the run, the report events).
#include <QString>
#include <QVariant>

#include "QVSTAMPA.h"

namespace vcl {
class TRzLabel;
}

class TSTAPREVCLI : public TSTAMPA {
    Q_OBJECT
public:
    explicit TSTAPREVCLI(QWidget* owner = nullptr);

    // The pvt key to print.
    int progressivo = 0;
    // The quote's tipo_documento, read at the show.
    QString tipo_documento;

    vcl::TRzLabel* Label7 = nullptr;
    // The quote's causal and its logo file.
    TMyQuery_vx* tdo = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;

    // Appends the part a name setting ("intestatario", "data documento", ...)
    // gives to nome_file_email_pdf, from the standard query's row.
    void componi_nome_pdf(const QString& parte);
    // Subject, text and SMTP account from the quote's causal.
    void imposta_email();
    void testi_email_causale(const QString& testo, const QString& oggetto);
    void stampa() override;
    void v_confermaClick(QObject* sender) override;
    void ppReport_documentiBeforePrint(QObject* sender) override;
    // The configuration's header band: only under a configured row.
    void ppGroupHeaderBand4BeforePrint(QObject* sender);

private:
    // The first origin of the quote's rows as "tipo_yyyymmdd_numero_serie";
    // empty when the rows have none that is read.
    QString documento_origine() const;
    // The current quote's VAT total; null when the print query lacks its
    // totals.
    QVariant totale_iva() const;
};

// The unit's initialisation: the program registered by name.
void inizializza_QVSTAPREVCLI();
