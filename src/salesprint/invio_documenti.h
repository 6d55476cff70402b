#pragma once
// The sales print's dispatch (bodies: invio_documenti.cpp, the loop and its
// queries; invio_documenti_file.cpp, the PDF name, the attachments and the
// FTP upload). In the e-mail, PDF and contextual-PDF modes each recipient of
// the run's party criteria gets one print base run per document of the
// selection, its address, copies and PDF name set in the print base's mail
// fields.
#include <QSet>
#include <QString>
#include <QtGlobal>

class TSTAVEN;
class TMyQuery_vx;

class tinvio_documenti {
public:
    explicit tinvio_documenti(TSTAVEN& schermata) : s_(schermata) {}
    Q_DISABLE_COPY_MOVE(tinvio_documenti)

    // The output goes one run per document: an e-mail mode, the PDF mode or
    // the contextual PDF.
    bool per_documento() const;
    bool modo_email() const;
    // Every recipient's documents, each by the screen's
    // stampa_documento_inviato(); with the contextual PDF alone a warning
    // names each document of the selection left out.
    void invia();
    // query_invio_email: the recipients of the run's party criteria, bound
    // and left closed.
    void costruisci_query_invio_email();
    // query_email_pdf: the documents of the selection of party `codice`.
    void costruisci_query_email_pdf(const QString& codice);
    // The part the company setting `parte` names appended to
    // nome_file_email_pdf, from the current record of query_email_pdf.
    void nome_file_pdf(const QString& parte);
    // After a plain print: the collected attachments that are documents
    // opened, any other entry told and left.
    void apri_allegati();
    // The staged PDFs uploaded to the server of the document code; one that
    // fails is told and kept.
    void invia_file_ftp();
    // The host of a server_ftp value (a ":port" may follow it).
    static QString host_ftp(const QString& server);

private:
    void segnala_documenti_esclusi();
    void riapri_selezione();
    void invia_destinatario();
    void imposta_cliente(const QString& codice);
    void imposta_fornitore(const QString& codice);
    bool ignora_autorizzazione(const QString& tdo_codice) const;
    QString indirizzo_del_tipo(bool con_pec) const;
    void invia_documento(const QString& codice);
    QString contatti_documento(const QString& codice, const QString& indirizzo);
    QString copie_documento();
    QString copia_per_codice_documento();
    void condizione_indirizzi(TMyQuery_vx* q);
    QString documento_origine_pdf(qint64 progressivo);

    TSTAVEN& s_;
    // The current recipient has documents to send.
    bool trovato_email_pdf_ = false;
    // The keys of the documents the loop has printed or sent.
    QSet<QString> documenti_inviati_;
};
