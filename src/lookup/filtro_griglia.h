#pragma once
// The saved filter of the browse window's grid: one connective ("and" or
// "or") over conditions on columns, each a field, an operator and a value.
// The file holds it in our own text (a small JSON document, UTF-8), one file
// per company and definition row: folder + company + "_" + row id +
// "_filtro_dx.flt". It only ever filters the rows on the client.
#include <QString>
#include <vector>

struct condizione_griglia {
    QString campo;
    QString operatore; // "like", "not like", "=", "<>", "<", "<=", ">", ">="
    QString valore;
    bool operator==(const condizione_griglia&) const = default;
};

struct filtro_griglia {
    QString connettivo = QStringLiteral("and");
    std::vector<condizione_griglia> condizioni;
    bool operator==(const filtro_griglia&) const = default;
};

QString scrivi_filtro_griglia(const filtro_griglia& filtro);
// Raises vcl::Exception when `testo` is not a filter of this kind.
filtro_griglia leggi_filtro_griglia(const QString& testo);

// The file name: the folder (a path text, kept as given), the company code,
// "_", the row id and "_filtro_dx.flt", joined without separators.
QString nome_file_filtro_griglia(const QString& cartella, const QString& ditta, qint64 id);
// Writes the file whole, making its folder when missing; raises on failure.
void salva_filtro_griglia(const filtro_griglia& filtro, const QString& file);
// False, `filtro` untouched, when the file does not exist; raises when it
// cannot be read or is not a filter.
bool carica_filtro_griglia(const QString& file, filtro_griglia& filtro);
