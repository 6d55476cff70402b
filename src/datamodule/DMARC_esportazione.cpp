// Data export of the data module: the rows of a dataset, or of the fields a
// grid shows, copied into sor_xls and written as an Excel workbook or as a
// ";"-separated text file.
#include "DMARC.h"

#include <QDate>

#include "Exception.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzDBGrid.h"
#include "TSaveDialog.h"
#include "TVirtualTable.h"
#include "TextFile.h"
#include "XlsxWriter.h"
#include "esegui_file.h"
#include "mostra_messaggio.h"
#include "paths.h"

namespace {

constexpr int messaggio_errore = 0;
const QString errore_scrittura_excel = QStringLiteral(
    "errore nella scrittura del file Excel\rverificare che non sia aperto da un altro programma");

// ftLargeint is not among these, so scrivi_cella writes such values as text.
bool campo_numerico(TFieldType tipo) { return tipo == ftSmallint || tipo == ftInteger || tipo == ftFloat; }

// ftMemo is left out, so prepara_tabella gives it size 0, while ftWideMemo keeps the size of its
// field.
bool campo_testo(TFieldType tipo) { return tipo == ftString || tipo == ftWideString || tipo == ftWideMemo; }

// The fields the export takes: those of the dataset, or the shown ones of the grid.
std::vector<TField*> campi_sorgente(TDataSet* dataset, vcl::TRzDBGrid* griglia)
{
    // The order of this list becomes the order of the exported columns. From a grid, hidden
    // columns and those without a field are skipped.
    std::vector<TField*> campi;
    if (!griglia) {
        for (int i = 0; i < dataset->FieldCount(); ++i)
            campi.push_back(dataset->Fields(i));
        return campi;
    }
    vcl::TDBGridColumns* colonne = griglia->Columns();
    for (int i = 0; i < colonne->Count(); ++i)
        if (vcl::TColumn* colonna = colonne->Items(i); colonna->Visible() && colonna->Field())
            campi.push_back(colonna->Field());
    return campi;
}

// A text field keeps the size of the dataset's field of that name (the grid's
// own when the dataset has none), so no exported text is cut.
int dimensione_testo(TDataSet* dataset, const TField* campo)
{
    const TField* proprio = dataset->FindField(campo->FieldName());
    return proprio ? proprio->Size() : campo->Size();
}

// Rebuilds the work table with one field for each exported one, and leaves it open and ready for
// copia_righe.
void prepara_tabella(TVirtualTable& tabella, TDataSet* dataset, vcl::TRzDBGrid* griglia, bool memo_per_testo)
{
    // The same table serves every export, so what the previous one left is cleared before new
    // fields are defined.
    tabella.Close();
    tabella.Clear();
    for (const TField* campo : campi_sorgente(dataset, griglia)) {
        TFieldType tipo = campo->DataType();
        // Applies only to text exports from a grid. The type changes before the size is worked
        // out, so a ftWideMemo becomes a ftMemo of size 0, whereas in an Excel export it stays as
        // it is.
        if (memo_per_testo && griglia && (tipo == ftMemo || tipo == ftWideMemo || tipo == ftBlob))
            tipo = ftMemo;
        tabella.FieldDefs().Add(campo->FieldName(), tipo, campo_testo(tipo) ? dimensione_testo(dataset, campo) : 0);
    }
    tabella.Open();
}

// Reads the source from its first row and leaves it at the end; the caller's position is not
// restored.
void copia_righe(TVirtualTable& tabella, TDataSet* dataset)
{
    dataset->First();
    while (!dataset->Eof()) {
        tabella.Append();
        for (int i = 0; i < tabella.FieldCount(); ++i) {
            TField* colonna = tabella.Fields(i);
            // Values are matched by field name and not by position, since a grid may show the
            // fields in another order or only some of them. Each name therefore has to exist in
            // the dataset.
            colonna->set_Value(dataset->FieldByName(colonna->FieldName())->Value());
        }
        tabella.Post();
        dataset->Next();
    }
}

void scrivi_cella(vcl::XlsxWriter& foglio, int riga, int colonna, const TField* campo)
{
    // A null leaves the cell empty instead of writing a zero or an empty text.
    if (campo->IsNull())
        return;
    // The type decides the kind of cell, so numbers and dates stay usable as such in the workbook.
    // Memos and other types without a branch of their own are written as text.
    const TFieldType tipo = campo->DataType();
    try {
        if (tipo == ftString || tipo == ftWideString)
            foglio.write_text(0, riga, colonna, campo->AsString());
        else if (campo_numerico(tipo))
            foglio.write_number(0, riga, colonna, campo->AsFloat());
        else if (tipo == ftDate)
            foglio.write_date(0, riga, colonna, campo->AsDate());
        else if (tipo == ftDateTime)
            foglio.write_date_time(0, riga, colonna, campo->AsDateTime());
        else
            foglio.write_text(0, riga, colonna, campo->AsString());
    } catch (const vcl::Exception&) {
        // A value that does not convert leaves its cell empty.
    }
}

// Row 0 holds the field names and the data starts at row 1, so three records fill rows 1 to 3.
// Errors are left to scrivi_esportazione.
void scrivi_excel(TDataSet* tabella, const QString& file, const QString& nome_foglio)
{
    vcl::XlsxWriter foglio(paths::native(file));
    foglio.add_sheet(nome_foglio);
    // The second sheet stays empty: every write goes to sheet 0.
    foglio.add_sheet();
    for (int c = 0; c < tabella->FieldCount(); ++c)
        foglio.write_text(0, 0, c, tabella->Fields(c)->FieldName());
    int riga = 1;
    for (tabella->First(); !tabella->Eof(); tabella->Next(), ++riga)
        for (int c = 0; c < tabella->FieldCount(); ++c)
            scrivi_cella(foglio, riga, c, tabella->Fields(c));
    foglio.save();
}

// ";" between values. A value holding ";", '"', CR or LF is quoted, its
// quotes doubled, so it stays one value; the others go as they are.
QString valore_csv(const QString& valore)
{
    if (!valore.contains(u';') && !valore.contains(u'"') && !valore.contains(u'\r') && !valore.contains(u'\n'))
        return valore;
    // The value a;b becomes "a;b" and 5" x becomes "5"" x". The copy is needed because replace
    // changes the string it is called on.
    return u'"' + QString(valore).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// An empty value still takes its place between separators: a, nothing and b give a;;b, which keeps
// the columns aligned.
QString riga_csv(const QStringList& valori)
{
    QStringList scritti;
    for (const QString& v : valori)
        scritti << valore_csv(v);
    return scritti.join(u';');
}

void scrivi_testo(TDataSet* tabella, const QString& file)
{
    vcl::TextFileWriter testo(file);
    // The field names go through the same quoting as the data, so a name holding a separator does
    // not shift the columns.
    testo.WriteLn(riga_csv(tabella->FieldNames()));
    for (tabella->First(); !tabella->Eof(); tabella->Next()) {
        QStringList valori;
        for (int c = 0; c < tabella->FieldCount(); ++c)
            valori << tabella->Fields(c)->AsString();
        testo.WriteLn(riga_csv(valori));
    }
    testo.Close();
}

} // namespace

// Returns false when the user cancels, leaving file as it was. The dialog is shared, so its
// extension, filter, folder and name are all set again on each call.
bool TARC::chiedi_file_esportazione(const QString& nome_file, const QString& estensione, const QString& filtro,
                                    QString& file)
{
    QString proposto;
    normalizza_codice_articolo(nome_file, false, QString(), proposto);
    SaveDialog->DefaultExt = estensione;
    SaveDialog->Filter = filtro;
    SaveDialog->InitialDir = paths::native(cartelle.cartella_esportazioni);
    SaveDialog->FileName = proposto;
    if (!SaveDialog->Execute())
        return false;
    file = SaveDialog->FileName;
    return true;
}

// Copies the rows into sor_xls and writes the workbook from there. The dialog is skipped only when
// diretto is set and a name is given; diretto with an empty name still asks.
void TARC::esporta_excel(TDataSet* dataset, const QString& nome_file, bool apri, bool diretto, vcl::TRzDBGrid* griglia)
{
    QString file;
    if (diretto && !nome_file.isEmpty())
        file = cartelle.cartella_esportazioni + nome_file + u'_' + sessione.utente_attivo +
            data_odierna().toString(QStringLiteral("_yyyyMMdd")) + QStringLiteral(".xlsx");
    else if (!chiedi_file_esportazione(nome_file, QStringLiteral("xlsx"), QStringLiteral("file Excel (*.xlsx)|*.xlsx"),
                                       file))
        return;
    prepara_tabella(*sor_xls, dataset, griglia, false);
    copia_righe(*sor_xls, dataset);
    // The word xls only selects the workbook writer; the file itself has the xlsx extension.
    scrivi_esportazione(sor_xls, QStringLiteral("xls"), file);
    sor_xls->Close();
    if (apri)
        esegui_file(file);
}

// Unlike the Excel export, this one asks for the file each time and always opens it afterwards.
// Passing true to prepara_tabella turns a grid's memo and blob fields into plain memos.
void TARC::esporta_csv(TDataSet* dataset, const QString& nome_file, vcl::TRzDBGrid* griglia)
{
    QString file;
    if (!chiedi_file_esportazione(nome_file, QStringLiteral("csv"), QStringLiteral("file Excel (*.csv)|*.csv"), file))
        return;
    prepara_tabella(*sor_xls, dataset, griglia, true);
    copia_righe(*sor_xls, dataset);
    scrivi_esportazione(sor_xls, QStringLiteral("txt"), file);
    sor_xls->Close();
    esegui_file(file);
}

// The format xls gives a workbook, any other word gives text. Errors of the class library end here
// as a message, so the callers still reach the line that closes sor_xls.
void TARC::scrivi_esportazione(TDataSet* tabella, const QString& formato, const QString& file)
{
    if (formato == QStringLiteral("xls")) {
        try {
            // The program's name becomes the name of the first sheet.
            scrivi_excel(tabella, file, programma.nome_programma);
        } catch (const vcl::Exception&) {
            mostra_messaggio(messaggio_errore, errore_scrittura_excel);
        }
        return;
    }
    try {
        scrivi_testo(tabella, file);
    } catch (const vcl::Exception& e) {
        // The text export shows the error's own message, where the workbook branch shows a fixed
        // one.
        mostra_messaggio(messaggio_errore, e.Message());
    }
}
