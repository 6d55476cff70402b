#pragma once
// What the windows that show prices share: the refusal of a user whose
// amounts of that side are hidden, the grid of their rows, and the Enter
// that makes the choice.
#include <QString>
#include <Qt>
#include <initializer_list>
#include <span>

class TDataSource;
class trzdbgrid_vx;
namespace vcl {
class TColumn;
class TForm;
} // namespace vcl

// The user's amount right of `lato` ("vendite", "acquisti") is "nascondi".
bool importi_nascosti(const QString& lato);
// The error message to the user, then the window closes once its show is over.
void rifiuta_utente_prezzi(vcl::TForm* finestra);
// Enter (main or keypad) with no Shift, Ctrl or Alt.
bool invio_senza_modificatori(int key, Qt::KeyboardModifiers shift);

// A column of a price window's grid.
struct colonna_finestra_prezzi {
    const char* campo;
    const char* titolo;
    int larghezza;
};
// The read-only grid "v_griglia" that fills the window, on `sorgente`,
// with the columns in the order of the query's result.
trzdbgrid_vx* griglia_prezzi(vcl::TForm* finestra, TDataSource* sorgente, const QString& suggerimento,
                             std::span<const colonna_finestra_prezzi> colonne);
// The grid's column of a field; nullptr when none.
vcl::TColumn* colonna_prezzi(const trzdbgrid_vx* griglia, const QString& campo);
// The columns of those fields shown with `maschera`.
void maschera_colonne_prezzi(const trzdbgrid_vx* griglia, std::initializer_list<const char*> campi,
                             const QString& maschera);
