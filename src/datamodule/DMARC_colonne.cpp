// Field-type words and the search in a grid's column.
#include "DMARC.h"

#include "TDataSet.h"
#include "TField.h"
#include "controlli_sospesi.h"
#include "mostra_messaggio.h"

namespace {

// What a typed code may leave out of the stored one.
const QString kSeparatoriRicerca = QStringLiteral(" |.|,|-|;|/|\\");

} // namespace

// Several types share one word, and a type not listed gives an empty text, so callers should be
// ready for that.
void TARC::tipo_dato_campo(TFieldType tipo, QString& testo) const
{
    switch (tipo) {
    case ftString:
    case ftWideString: testo = QStringLiteral("char"); break;
    case ftSmallint:
    case ftInteger: testo = QStringLiteral("int"); break;
    case ftFloat:
    case ftLargeint: testo = QStringLiteral("num"); break;
    case ftDate: testo = QStringLiteral("data"); break;
    case ftDateTime: testo = QStringLiteral("data_ora"); break;
    case ftMemo:
    case ftWideMemo: testo = QStringLiteral("memo"); break;
    default: testo.clear();
    }
}

// The list is cut at each bar, so a bar cannot itself be a separator. Empty pieces are skipped
// because replacing an empty string would insert sostituto around every character.
void TARC::sostituisci_separatori(const QString& testo, const QString& separatori, const QString& sostituto,
                                  QString& risultato) const
{
    risultato = testo;
    for (const QString& separatore : separatori.split(u'|')) {
        if (!separatore.isEmpty())
            risultato.replace(separatore, sostituto);
    }
}

// Leaves the dataset on the first matching row, starting from the current one, or from the next
// when dal_successivo is set so that a repeated search does not stop on the same row.
void TARC::cerca_in_colonna(const QString& valore, TDataSet* dataset, const QString& campo, bool dal_successivo) const
{
    const controlli_sospesi sospesi(dataset);
    const QString cercato = valore.toLower();
    const auto corrisponde = [&] {
        const QString testo = dataset->FieldByName(campo)->AsString().toLower();
        QString senza_separatori;
        // Only the stored text loses its separators: AB-12.3 is found by ab123 and also by b-12,
        // which matches the text as stored.
        sostituisci_separatori(testo, kSeparatoriRicerca, QString(), senza_separatori);
        return testo.contains(cercato) || senza_separatori.contains(cercato);
    };
    if (dal_successivo)
        dataset->Next();
    for (;;) {
        for (; !dataset->Eof(); dataset->Next()) {
            if (corrisponde())
                return;
        }
        // Answer 1 starts again from the first row; any other leaves the dataset at its end.
        if (mostra_messaggio(300,
                             QStringLiteral("valore [") + valore + QStringLiteral("] non trovato") +
                                 QStringLiteral("\r") + QStringLiteral("riesegui la ricerca dall'inizio")) != 1)
            return;
        dataset->First();
    }
}
