#pragma once
// Saved parameter sets: the values of a form's input controls stored under a
// name in table parsel of the system database (one text of entries
// "name=value;") and restored later, for the owner only or for every user.
// TIMPPARSEL asks the name of a new set, TASSPARSEL lists the sets that can
// be restored.
//
// A value the text cannot hold (a ";" ends every value, a "|" splits a combo
// box's items from its text) is refused when the set is stored, naming the
// control, instead of coming back cut. Replacing a set deletes the old row
// and inserts the new one in one transaction.
#include <QString>

class TMyQuery_vx;

namespace vcl {
class TForm;
}

class TPARSEL {
public:
    TPARSEL();
    ~TPARSEL();
    TPARSEL(const TPARSEL&) = delete;
    TPARSEL& operator=(const TPARSEL&) = delete;

    QString risultato;
    TMyQuery_vx* query_parsel = nullptr;
    TMyQuery_vx* insert_parsel = nullptr;

    // Asks a name and stores the form's values under it.
    void memorizza(const QString& utn_codice, const QString& prg_codice, vcl::TForm* form);
    // Lets the user choose a set and restores it into the form.
    void assegna(const QString& utn_codice, const QString& prg_codice, vcl::TForm* form);

private:
    void scrivi(const QString& utn_codice, const QString& prg_codice, const QString& codice, const QString& privato,
                const QString& testo, int id_sostituito);
};

// The text of a set made from the form's controls. When a value cannot be
// held, `rifiuto` gets the message that names its control and the text is
// not to be stored.
QString testo_parametri(vcl::TForm* form, QString& rifiuto);
// Restores a set's text into the form.
void assegna_testo_parametri(vcl::TForm* form, const QString& testo);
// Forms of the batch and execute bases store only their parameters; the
// others (print forms) add their model and output.
bool form_di_stampa(const vcl::TForm* form);
// A saved set of the program that the user may apply: his own, or another
// user's public one.
bool esiste_parsel_visibile(const QString& utn_codice, const QString& prg_codice);
