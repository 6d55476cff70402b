#pragma once
// The returnable containers box of the sales print at a document's end
// (body: vuoti_documento.cpp). Its query gives, for every container type of
// `vuo`, the customer's balance before the document (delivery notes, bolle
// and invoices, credit notes taken back), this document's delivered and
// returned quantities, difference and balance, every value bound; the
// report prints it through the pipeline "ppDBVuoti".
#include <QtGlobal>

class TSTAVEN;
class TMyQuery_vx;

class tvuoti_documento {
public:
    // The queries and the pipeline are the screen's children: the report
    // finds the pipeline among them by its name.
    explicit tvuoti_documento(TSTAVEN& schermata);
    Q_DISABLE_COPY_MOVE(tvuoti_documento)

    // A report run starts: the container types are read again at its first
    // document.
    void nuova_stampa() { tipi_letti_ = false; }
    // At a document's end: the query re-run for the document of the work
    // table's row (an empty request for a consolidated DDT or bolla
    // reprinted); true when the box has rows to show. Never on a supplier's
    // DDT, nor in a company without a container type of an article.
    bool documento();

private:
    bool non_richiesti() const;
    bool in_uso();

    TSTAVEN& s_;
    TMyQuery_vx* vuodoc_ = nullptr;
    // The document type's `stampa_sempre_vuoti`.
    TMyQuery_vx* tdo_vuoti_ = nullptr;
    // The company has a container type of an article.
    TMyQuery_vx* vuo_articoli_ = nullptr;
    bool tipi_letti_ = false, tipi_ = false;
};
