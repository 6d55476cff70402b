/*
 * Checks, groups and strips the text of numeric edits. No separator is kept here: each call reads
 * it from the program-wide number format, so a change made through imposta_separatore_decimale
 * counts from the next check or grouping. The routines return new text and leave their argument as
 * it was.
 */
#include "RaizeVxUtils.h"

#include "NumberEditFormat.h"

QChar separatore_decimale() { return vcl::EditDecimalSeparator(); }

QChar separatore_alternativo() { return vcl::EditThousandSeparator(); }

void imposta_separatore_decimale(QChar separatore) { vcl::set_EditDecimalSeparator(separatore); }

bool numero_valido(const QString& testo)
{
    static const QString ammessi = QStringLiteral("+,-0123456789Ee");
    for (const QChar c : testo)
        if (!ammessi.contains(c) && c != separatore_decimale())
            return false;
    if (testo.size() > 127)
        return false;
    double valore = 0;
    return vcl::EditTryStrToFloat(testo, valore);
}

QString formatta_migliaia(const QString& testo, bool raggruppa)
{
    qsizetype inizio = 0;
    QString segno;
    if (!testo.isEmpty() && (testo.at(0) == u'+' || testo.at(0) == u'-')) {
        segno = testo.at(0);
        inizio = 1;
    }
    // With "," as decimal separator, "-1234567,5" splits into the sign "-", the integer part
    // "1234567" and the tail ",5", and comes back as "-1.234.567,5". Without a separator or an "E"
    // the tail is empty.
    qsizetype fine = inizio;
    while (fine < testo.size() && testo.at(fine) != separatore_decimale() && testo.at(fine).toUpper() != u'E')
        ++fine;
    const QString intero = testo.mid(inizio, fine - inizio);
    QString gruppi;
    int cifre = 0;
    for (qsizetype i = intero.size() - 1; i >= 0; --i) {
        gruppi.prepend(intero.at(i));
        // The test on i keeps a separator from landing before the first digit: "123456" becomes
        // "123.456", not ".123.456".
        if (raggruppa && ++cifre % 3 == 0 && i > 0)
            gruppi.prepend(separatore_alternativo());
    }
    return segno + gruppi + testo.mid(fine);
}

QString togli_spazi(const QString& testo)
{
    qsizetype fine = testo.size();
    while (fine > 0 && testo.at(fine - 1) == u' ')
        --fine;
    qsizetype inizio = 0;
    while (inizio < fine && testo.at(inizio) == u' ')
        ++inizio;
    return testo.mid(inizio, fine - inizio);
}

QString togli_carattere(const QString& testo, QChar carattere)
{
    QString risultato = testo;
    risultato.remove(carattere);
    return risultato;
}
