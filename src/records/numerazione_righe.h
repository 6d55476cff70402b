#pragma once
// The numbers of a document's rows: a new row goes after the last stored row
// on the next multiple of the screen's step, or into a gap the step left
// before or after the current row. Stored rows are never renumbered, and no
// number goes above 99999. At the store a new row's number is checked again
// with the document's header row locked, so that two users appending to one
// document never keep the same number.
#include <QString>
#include <Qt>
#include <functional>

class TMyConnection;

// Where a new row goes: the values of `assegna_righe`'s `accoda`.
enum class posizione_riga : int { prima = 0, accoda = 1, dopo = 2 };

inline constexpr int riga_massima = 99999;

// The number a new row takes, or the refusal's text (numero 0). Named as
// `struct numero_riga` below: a batch of the unity build may also hold the
// field reader of the same name.
struct numero_riga {
    int numero = 0;
    QString messaggio;
    // The refusal of an append over the limit: the caller focuses the grid
    // and stops.
    bool oltre_limite = false;
    bool rifiutato() const { return numero == 0; }
};

// The rows grid's key: Ins or Enter alone appends; with a step of 2 or more
// Ctrl+Ins inserts before the current row and Alt+Ins after it. False for
// any other key.
bool posizione_da_tasto(int key, Qt::KeyboardModifiers shift, int incremento, posizione_riga& posizione);
// The insertion keys and their buttons work only with a step of 2 or more.
bool inserimento_tra_righe(int incremento);

// The next multiple of `incremento` above `ultima` (27 with step 10 gives 30,
// 30 gives 40, no rows gives 10), or the limit's refusal.
struct numero_riga numero_accodato(int ultima, int incremento);

// The number of a row started at `posizione`: `corrente` is the current
// row's number (0 without one), `ultima` the highest number stored in the
// database for the document, `esiste` says whether the rows the screen
// holds have that number.
struct numero_riga numero_nuova_riga(posizione_riga posizione, int incremento, int corrente, int ultima,
                                     const std::function<bool(int)>& esiste);

// The number a new row is stored with: `proposto` unless `preso` (another
// user stored it meanwhile), then the next append number after `ultima`.
struct numero_riga numero_al_salvataggio(int proposto, int incremento, int ultima, bool preso);
// The notice that a taken number was replaced.
QString avviso_numero_cambiato(int proposto, int numero);

// What the store of a new row needs to know of its document.
struct documento_righe {
    QString tabella_testata; // the header table, keyed by progressivo
    QString tabella_righe;   // the rows table, keyed by (progressivo, riga)
    int progressivo = 0;
    int incremento = 1;
};

// Stores a new row numbered `proposto` inside one transaction on `connessione`
// (the caller's one when it runs in one already): the header row is locked
// (SELECT ... FOR UPDATE), the number checked against the stored rows and
// replaced when taken, then `scrivi` writes the row with the number it is
// given. An error rolls the transaction back and passes on; a number over
// the limit is refused (nothing written, the transaction rolled back).
// Table names must be plain identifiers. Gives the number stored, or the
// refusal.
struct numero_riga memorizza_riga_numerata(TMyConnection* connessione, const documento_righe& documento, int proposto,
                                           const std::function<void(int numero)>& scrivi);
