#pragma once
// The sales print's CONAI rows of a document (body: conai_documento.cpp):
// printed in place with their note and price, or, when the customer asks for
// a summary, merged per article into summary records at the end of the
// document under one title record. Their price is the working company's
// price list price at the date of the last goods row before them.
#include <QDate>
#include <QString>
#include <QtGlobal>

class TSTAVEN;
class TMyQuery;
class TMyQuery_vx;

class tconai_documento {
public:
    // The queries are the screen's children, as its other lookups.
    explicit tconai_documento(TSTAVEN& schermata);
    Q_DISABLE_COPY_MOVE(tconai_documento)

    // A document start: no reference date until its first goods row.
    void nuovo_documento() { data_riferimento_ = QDate(); }
    // The current row of the selection, bound into the insert: a CONAI
    // row's note and price; true when it was merged into its article's
    // summary record and is not written itself.
    bool riga();
    // At the loop tail of every row of the selection: a goods row's
    // reference date becomes the one of the CONAI rows after it.
    void dopo_riga();

private:
    double prezzo(const QString& art_codice);
    QString testo(const char* nome) const;
    void nota_in_riga(double unitaria, double esenzione);
    void lega_documento(TMyQuery* q, const QString& chiave);
    QString nota_riepilogo(double unitaria, double totale) const;
    void riepilogo_articolo(const QString& chiave, const QString& art_codice, double unitaria, double esenzione,
                            bool quantita_nel_testo);
    void aggiorna_riepilogo(const QString& chiave, const QString& art_codice, const QString& nota);
    void titolo_riepilogo(const QString& chiave);

    TSTAVEN& s_;
    // lsv_tr0_: the price; leggo_sor_ and leggo_sor_art_: the title and an
    // article's summary already written; query_sor_update_: the summary grown.
    TMyQuery_vx *lsv_tr0_ = nullptr, *leggo_sor_ = nullptr, *leggo_sor_art_ = nullptr, *query_sor_update_ = nullptr;
    QDate data_riferimento_;
};
