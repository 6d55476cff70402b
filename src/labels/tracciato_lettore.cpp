/*
 * Turns a reader definition into field positions and uses them to cut a reader's line into fields.
 * A separated line is first rebuilt by riga_fissa as a fixed one, so that campo serves both kinds.
 * Starts and columns count from 1, and a start or length of 0 or less means that the field is not
 * in the line. The file name helpers share one rule for where the extension begins.
 */
#include "tracciato_lettore.h"

#include <QDateTime>
#include <QStringList>

#include "TDataSet.h"
#include "TField.h"

namespace {

constexpr const char* nomi_campi_lettore[numero_campi_lettore] = {
    "codice_articolo", "quantita",      "prezzo",        "codice_lotto",
    "giorno_scadenza", "mese_scadenza", "anno_scadenza", "progressivo_evasione",
    "riga_evasione",   "tipo_evasione", "descrizione1",  "descrizione2",
    "ubicazione"};

// The order in which a tie of the greatest start is settled.
constexpr campo_lettore ordine_larghezza_lettore[numero_campi_lettore] = {
    campo_codice_articolo, campo_descrizione1,    campo_descrizione2,  campo_quantita,      campo_prezzo,
    campo_codice_lotto,    campo_giorno_scadenza, campo_mese_scadenza, campo_anno_scadenza, campo_progressivo_evasione,
    campo_riga_evasione,   campo_tipo_evasione,   campo_ubicazione};

// A column missing from the dataset reads as 0, which leaves that field out of the layout.
int intero_definizione(TDataSet* las, const QString& colonna)
{
    const TField* f = las->FindField(colonna);
    return f ? f->AsInteger() : 0;
}

// Where the extension of the file name begins (the name's last "."), or the
// text's end when the name has none.
qsizetype inizio_estensione(const QString& file)
{
    // Without a folder lastIndexOf gives -1, so the name begins at 0. In "dati.v2/lista" the dot
    // stands before the name and does not count; a dot that opens the name, as in ".lista", is no
    // extension either.
    const qsizetype nome = std::max(file.lastIndexOf(u'/'), file.lastIndexOf(u'\\')) + 1;
    const qsizetype punto = file.lastIndexOf(u'.');
    return punto > nome ? punto : file.size();
}

} // namespace

// There is no range check: campo must be from 0 to numero_campi_lettore - 1.
QString nome_campo_lettore(int campo) { return QLatin1String(nomi_campi_lettore[campo]); }

tracciato_lettore tracciato_lettore::da_definizione(TDataSet* las)
{
    tracciato_lettore t;
    t.separatore = las->FieldByName(QStringLiteral("separatore"))->AsString();
    for (int c = 0; c < numero_campi_lettore; ++c) {
        const QString nome = nome_campo_lettore(c);
        t.campi[c] = {intero_definizione(las, QStringLiteral("inizio_") + nome),
                      intero_definizione(las, QStringLiteral("lunghezza_") + nome),
                      intero_definizione(las, nome + QStringLiteral("_colonna"))};
    }
    return t;
}

int tracciato_lettore::larghezza() const
{
    const posizione_campo_lettore* massimo = &campi[ordine_larghezza_lettore[0]];
    // Only a greater start replaces the one held, so of two equal starts the first in
    // ordine_larghezza_lettore gives the length. A last field at 20 with length 5 gives 25.
    for (campo_lettore c : ordine_larghezza_lettore)
        if (campi[c].inizio > massimo->inizio)
            massimo = &campi[c];
    return massimo->inizio + massimo->lunghezza;
}

QString tracciato_lettore::riga_fissa(const QString& riga_separata) const
{
    QString riga(larghezza(), u' ');
    for (const posizione_campo_lettore& p : campi) {
        if (p.inizio <= 0 || p.lunghezza <= 0)
            continue;
        // An element longer than its field is cut, so it never runs into the next.
        const QString valore = elemento_separato(riga_separata, separatore, p.colonna).left(p.lunghezza);
        // The width follows a single field, so another may end beyond it. The line is widened
        // first, since replace needs its position inside the text: a value of 5 characters at
        // start 11 needs 15.
        if (riga.size() < p.inizio - 1 + valore.size())
            riga = riga.leftJustified(p.inizio - 1 + valore.size(), u' ');
        riga.replace(p.inizio - 1, valore.size(), valore);
    }
    return riga;
}

QString tracciato_lettore::campo(const QString& riga_fissa, int c) const
{
    const posizione_campo_lettore& p = campi[c];
    if (p.inizio <= 0 || p.lunghezza <= 0)
        return {};
    return riga_fissa.mid(p.inizio - 1, p.lunghezza).trimmed();
}

int tracciato_lettore::colonna_massima() const
{
    int massima = 0;
    for (const posizione_campo_lettore& p : campi)
        massima = std::max(massima, p.colonna);
    return massima;
}

QString elemento_separato(const QString& testo, const QString& separatore, int n)
{
    // An empty separator would make split cut between all the characters.
    if (n < 1 || separatore.isEmpty())
        return {};
    // Empty elements are kept, so columns hold their numbers: in "A;;5" element 3 is "5".
    return testo.split(separatore).value(n - 1).trimmed();
}

QString nome_file_convertito(const QString& file)
{
    return file.left(inizio_estensione(file)) + QStringLiteral(".txt");
}

QString nome_file_conservato(const QString& file, const QString& utente, const QDateTime& quando)
{
    const qsizetype estensione = inizio_estensione(file);
    return file.left(estensione) + QStringLiteral("_letto_") + utente + u'_' +
        quando.toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss")) + file.mid(estensione);
}
