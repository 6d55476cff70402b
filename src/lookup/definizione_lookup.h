#pragma once
// The text side of the lookup window: a standard definition's SQL read into
// its select list, from, join, where and order parts, the widths and return
// fields of a definition row, the comparison for the typed filter value and
// the query the window runs. Every value a user or caller gives stays out of
// the text: it is named as a parameter (":valore_filtro", ":filtro_01", ...)
// whose value travels in `parametri_lookup`.
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

using parametri_lookup = QMap<QString, QVariant>;

// The parts of a standard definition text.
struct definizione_lookup {
    QString campi_sql; // the select list as written, without "select"
    QString from_sql;  // "from" and the main table
    QString join_sql;
    QString where_sql; // "where " and the sort column's expression
    QString order_sql; // the order clause as written, or empty
    QString nome_tabella;
    QStringList lista_campi_fisici;
    QStringList lista_campi_logici;
    QStringList lista_tabelle;
    QString colonna_ordinamento;     // alias of the sort column
    bool ordinamento_trovato = true; // the where expression is a select item
};

// Lower case outside single quotes, line breaks as blanks.
QString normalizza_testo_lookup(const QString& testo);
definizione_lookup leggi_definizione_standard(const QString& testo_sql);
// The same parts read as the browse window reads them: each select item is
// an expression and its caption in double quotes; blanks leave the
// expressions (a one-blank literal stays), the captions are the field names.
definizione_lookup leggi_definizione_griglia(const QString& testo_sql);
// The names of the return-field list: one more than its ";" unless it ends with one.
int conta_campi_chiave(const QString& codice_ritorno);
// The widths at 100 %, one per select item; missing ones are "150".
QStringList larghezze_colonne(const QString& testo, int colonne);
// The alias of an expression of the select list; empty when it is not there.
QString alias_di(const definizione_lookup& d, const QString& espressione);
QString espressione_di(const definizione_lookup& d, const QString& alias);

// A caller's filter value counts when it is a text or date other than the
// empty text, or any other value other than 0.
bool valore_filtro_impostato(const QVariant& valore);
// The caller's value as the parameter binds it: texts as text, dates as
// dates, the rest as numbers.
QVariant valore_parametro_filtro(const QVariant& valore);

// The extra condition of a definition: its own text (`campi`), then each
// caller's filter whose column is named and whose value is set, as column +
// operation + ":filtro_0N", its value bound in `parametri`.
QString filtro_extra_chiamante(const QString& campi, const QStringList& colonne, const QStringList& operazioni,
                               const QVariantList& valori, parametri_lookup& parametri);

// The comparison for the typed value of the sort column.
struct parametro_where {
    QString where_parametro_sql;
    QString where_parametro_sql_01;
    parametri_lookup parametri;
    QString testo; // what the filter edit shows afterwards
};
// tipo_campo: "alfa", "data", "numero"; tipo_like: "iniziale", "finale",
// "completo", "no filtro".
parametro_where prepara_parametro_where(const QString& testo, const QString& tipo_campo, const QString& tipo_like,
                                        bool maiuscolo_minuscolo);
// ddmmyy, ddmmyyyy and dd/mm/yy as dd/mm/yyyy; other texts unchanged.
QString espandi_data(const QString& testo);
QDate leggi_data(const QString& testo);

// The working fields the query is built from.
struct stato_sql_lookup {
    QString campi_sql, from_sql, join_sql, where_sql;
    QString where_parametro_sql, where_parametro_sql_01;
    QString filtro_extra, filtro_multiplo, filtro_esercizio, filtro_obsoleto;
    QString order_sql, order_by = QStringLiteral("asc");
    bool maiuscolo_minuscolo = false;
    // The extra filter's column expression; empty for none.
    QString espressione_filtro_extra;
};
// The lines of the query; `memo` receives the text of the filters shown.
QStringList componi_sql_lookup(const stato_sql_lookup& s, QString* memo = nullptr);

// The numeric-code rule of a sort column: the setting and the length; empty
// setting when none applies.
struct regola_codice_numerico {
    QString impostazione;
    int lunghezza = 0;
};
regola_codice_numerico regola_codice(const QString& espressione, const QString& nome_tabella);

// A custom definition's markers: "/*filtro_0N*/" get "and " + column +
// comparison + ":filtro_0N" when column and value are set, else nothing.
QString sostituisci_filtri_personalizzati(const QString& testo, const QStringList& colonne,
                                          const QStringList& operazioni, const QVariantList& valori,
                                          parametri_lookup& parametri);

// Our connections run every statement of a text: an edited custom text runs
// only when it is one SELECT (comments and a last ";" aside; any other ";",
// even inside quotes, refuses it, whatever the server's quoting rules).
bool istruzione_select_unica(const QString& testo);

// One condition of the multiple filter: the column expression, the
// comparison (">", "<", "=", "<>", "like", ">=", "<="), the value as text,
// its kind ("alfa", "numerico" with "." as decimal point, "data" as
// yyyy/mm/dd) and, from the second on, the connective ("and", "or").
struct condizione_multipla {
    QString espressione, operazione, valore, tipo, connettivo;
};
// The multiple filter's condition, empty when the first value is; each
// value is a parameter ":filtro_multiplo_0N" ("like" on a text: the lower-
// cased column against "%" + value + "%"). A condition without a value, a
// column or a known comparison is left out.
QString componi_filtro_multiplo(const QList<condizione_multipla>& condizioni, parametri_lookup& parametri);
// The parameters of a statement that stand right after LIKE: their values
// are patterns, bound so that only % and _ are wildcards.
QStringList parametri_like(const QString& sql);
