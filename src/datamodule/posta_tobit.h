#pragma once
// The drop-folder road of invia_email: the message as a text file of
// directive lines framed by "@@", which the mail server collects from the
// folder "tobit" of the suite's working folder.
#include <QDateTime>
#include <QString>
#include <QStringList>

struct tposta_tobit {
    QString cartella_base; // ends with a path separator
    QString mittente;
    QString oggetto;
    QString destinatari; // ";"-separated
    QString conoscenza;
    QString conoscenza_ccn;
    QString testo;
    QString firma; // HTML when it holds "<div>" or "<DIV>"
    QStringList allegati;
};

// Writes the file, named after the subject and `adesso`; false when it was
// written. A value that goes into a directive line and holds a line break or
// "@@" would add directives of its own: it is shown, no file is written and
// the result is true. A missing attachment is shown and left out.
bool scrivi_posta_tobit(const tposta_tobit& posta, const QDateTime& adesso);
