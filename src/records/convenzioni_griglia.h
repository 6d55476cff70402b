#pragma once
// What the grids of the record bases share: the columns, titles and join a
// site adds to a grid's query through the program's parameters; the one-value
// search that a typed character opens; the colours of the sort titles and of
// the selected row. The document rows, the code grid, the detail grid and the
// code list differ in a few rules, told apart by `membro_griglia`.
#include <QChar>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;
class TFORMBASE;
namespace vcl {
class TRzDBGrid;
}

// Who owns the grid: the document rows, the grid of codes, the grid of
// details of a header code, the list of header codes.
enum class membro_griglia { gesdoc, gesgrd, gesgri, visgri };

// The grids' colours: those of the data module's style repository, and the
// system's money green, which the repository has no style for.
namespace colori_griglia {
QColor lime();
QColor giallo();
QColor acqua();
inline const QColor verde_soldi{192, 220, 192};
} // namespace colori_griglia

// ---- Splicing into a query text ----
// Position of the last `parola` (compared exactly, a trailing blank
// included) that belongs to the main statement: outside quotes and
// parentheses, so that the "from " or "where " of a sub-query is never
// taken. -1 when there is none.
qsizetype ultima_parola_principale(const QString& testo, const QString& parola);
// `frammento` inserted before that occurrence; false, and the text as it
// was, when the word does not occur there.
bool inserisci_prima_ultima(QString& testo, const QString& parola, const QString& frammento);

// ---- Columns from the program's parameters ----
struct parametri_colonne_griglia {
    QString campi;  // query_righe_campi: expressions, each aliased in double quotes
    QString titoli; // query_righe_campo_01: the columns' titles, separated by ","
    QString join;   // query_righe_join
};
// The three parameters from the screen's program metadata.
parametri_colonne_griglia leggi_parametri_colonne(const TFORMBASE& form);
// One yellow-titled column per quoted alias added to `griglia`, and the text
// of the grid's query with the expressions and the join spliced in. A join
// finds no "where ": the detail grid appends it, the others drop it.
QString aggiungi_colonne_parametri(vcl::TRzDBGrid* griglia, const QString& testo_query,
                                   const parametri_colonne_griglia& parametri, membro_griglia membro);

// ---- Search by a typed character ----
// The key-press step of the grid: when the kind of the selected column takes
// `tasto`, the one-value box opens (owned by `proprietario`) with that
// character, and unless it is left with Esc the grid's dataset goes to the
// first row that matches; the key is then consumed. `disabilita_input`
// stands for the code list's switch of the same name. True when the box
// opened.
bool ricerca_digitata(QWidget* proprietario, vcl::TRzDBGrid* griglia, membro_griglia membro, QChar& tasto,
                      bool disabilita_input = false);
// A typed date: six digits ddmmyy are a date of the 2000s, eight ddmmyyyy,
// anything else is read as written; a text that is no date gives the zero
// date (1899-12-30).
QDate data_digitata(const QString& testo);

// ---- Colours ----
// The title colours after the query is reopened in a new order:
// `ordinamento` holds the sort fields, the first to the third. The sort
// column is lime; the code grid also colours the second aqua and the third
// money green; the other titles are yellow. The detail grid also knows its
// sort column by the first word of the sort text ("campo desc").
void colora_titoli_ordinamento(vcl::TRzDBGrid* griglia, membro_griglia membro, const QStringList& ordinamento);
// The title of the column at `posizione` (from 1) lime, the others aqua: the
// code list and the navigator sort by position.
void colora_titoli_posizione(vcl::TRzDBGrid* griglia, int posizione);
// The selected row of the code and detail grids while they have no focus:
// lime while a record is being inserted, else the colour of disabled text;
// the text is black.
QColor colore_riga_selezionata(bool inserimento);
