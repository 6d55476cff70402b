#pragma once
// The data module's spreadsheet component: a workbook read whole from an
// .xlsx file, then its sheets by 0-based index, their last used row and each
// cell's text by 0-based column and row. Numbers come as their shortest text
// with "." for decimals, dates as dd/mm/yyyy, whatever the session's format.
#include <QObject>
#include <QString>
#include <memory>

namespace vcl {
class XlsxReader;
}

class foglio_elettronico : public QObject {
    Q_OBJECT
public:
    explicit foglio_elettronico(QObject* owner = nullptr);
    ~foglio_elettronico() override;

    // Forgets the workbook read; `fogli` empty sheets stand until the next read.
    void reset(int fogli = 1);
    // The suite's path text of the workbook.
    QString nome_file;
    // Reads nome_file; raises vcl::Exception "il file <nome> non è un foglio
    // di calcolo leggibile" for a missing file or one that is no workbook.
    void leggi();

    int numero_fogli() const;
    // The 0-based row of the last cell holding a value; -1 for an empty
    // sheet. A sheet outside the workbook raises vcl::Exception.
    int ultima_riga(int foglio) const;
    // The text of a cell; empty for an empty one.
    QString testo_cella(int foglio, int colonna, int riga) const;

private:
    void controlla_foglio(int foglio) const;
    std::unique_ptr<vcl::XlsxReader> cartella_;
    int fogli_vuoti_ = 1;
};

// A cell's value (as vcl::XlsxReader gives it) as the component's text.
QString testo_valore_cella(const QVariant& valore);
