#pragma once
// What the attached-documents and linked-files screens share about the file
// of a row: the check that a typed path names a file, the browse dialog that
// writes the chosen file into the row, and the opening through the system.
#include <QString>

class QWidget;
class TDataSet;
class TDataSource;
class trzdbedit_vx;
namespace vcl {
class TOpenDialog;
class TForm;
class TRzBitBtn;
} // namespace vcl

// The controls of a row's file on a fields page: the description, the path,
// the browse and the open buttons (each screen wires their events).
struct controlli_documento_allegato {
    trzdbedit_vx* v_descrizione = nullptr;
    trzdbedit_vx* v_pathname = nullptr;
    vcl::TRzBitBtn* v_sfoglia = nullptr;
    vcl::TRzBitBtn* v_immagine_documento_allegato = nullptr;
};
// Made on `pagina` over the fields `descrizione` and `pathname` of `sorgente`.
controlli_documento_allegato crea_controlli_documento_allegato(QWidget* pagina, TDataSource* sorgente);

// The filter of the browse dialog.
extern const QString filtro_documento_allegato;

// A row's file can be opened: its trimmed path is not empty.
bool documento_allegato_presente(const QString& percorso);
// While `schermata` is the active window, a non-empty path that names no
// file says "il documento non esiste", focuses `campo_percorso` and aborts.
void controlla_documento_allegato(const vcl::TForm* schermata, QWidget* campo_percorso, const QString& percorso);
// The dialog starts on the row's current path; a different file chosen goes
// into the row's field `pathname` when the row can be put in edit state.
// The focus goes back to `campo_percorso`.
void sfoglia_documento_allegato(vcl::TOpenDialog* dialogo, TDataSet* riga, QWidget* campo_percorso);
// The trimmed path opened with the program the system associates with it.
void apri_documento_allegato(const QString& percorso);
