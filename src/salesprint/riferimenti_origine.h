#pragma once
// The sales print's origin texts of a work-table row (body:
// riferimenti_origine.cpp): the quote, order, bolla or DDT a row comes
// from, its reference line and its note, each written on the first of a
// run of rows that carry the same text.
#include <QString>
#include <QtGlobal>

class TSTAVEN;
class TDataSet;

class triferimenti_origine {
public:
    explicit triferimenti_origine(TSTAVEN& schermata) : s_(schermata) {}
    Q_DISABLE_COPY_MOVE(triferimenti_origine)

    // The origin texts of the row into the insert's documento_origine,
    // riferimento_origine and note_riferimento; an origin kind not handled
    // or not found leaves them as they are.
    void riga(const QString& documento_origine, double doc_progressivo_origine);
    // A document start: every text is written again at its next row.
    void nuovo_documento();
    // A transport-document row without an article: the next document and
    // reference texts are written again, the note is not.
    void nuova_riga_ddt();

private:
    QString descrizione(const TDataSet* o) const;
    void testi_bolle(const TDataSet* o, const QString& descrizione, QString& documento, QString& riferimento);
    void testi_documento(const TDataSet* o, const QString& descrizione, QString& documento, QString& riferimento);
    QString nota(const TDataSet* o);
    void scrivi(QString documento, QString riferimento, const QString& nota);

    TSTAVEN& s_;
    // The last texts written.
    QString documento_, riferimento_, nota_;
};
