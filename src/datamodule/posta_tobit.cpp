/*
 * Writes an e-mail as a text file of directives for a mail server to collect. scrivi_posta_tobit
 * first checks the values bound for directive lines, then makes the folder, names the file and
 * lets scrivi_righe write it. The body and the signature are brought to one line each, while
 * sender, recipients, subject and attachments become one directive per line.
 */
#include "posta_tobit.h"

#include <QDir>

#include "DMARC.h"
#include "TextFile.h"
#include "conto_smtp.h"
#include "mostra_messaggio.h"
#include "paths.h"

namespace {

// A line break would end the directive's line early, and "@@" would close the directive before its
// value is complete.
bool valore_da_direttiva(const QString& valore)
{
    return !valore.contains(u'\r') && !valore.contains(u'\n') && !valore.contains(QLatin1String("@@"));
}

// The first value that would break out of its directive line, shown.
bool valori_rifiutati(const tposta_tobit& p)
{
    QStringList valori{p.mittente, p.conoscenza, p.conoscenza_ccn, p.oggetto};
    // Recipients are checked piece by piece, split by the same function that scrivi_righe uses, so
    // what is checked is what gets written.
    valori << pezzi_destinatari(p.destinatari) << p.allegati;
    for (const QString& valore : valori) {
        if (!valore_da_direttiva(valore)) {
            mostra_messaggio(200,
                             QStringLiteral("mail non creata: il valore [") + valore +
                                 QStringLiteral("] contiene un a capo o \"@@\""));
            return true;
        }
    }
    return false;
}

// HTML on one line: every line break becomes "<br>", so no text of the body
// starts a line of the file.
QString html_su_una_riga(QString testo)
{
    // The pair "\r\n" is replaced first: "a\r\nb" becomes "a\rb" and gives one break. Taking "\n"
    // first would leave "a\r\rb" and give two.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
    QString html;
    ARC->codifica_html(testo, html);
    return html;
}

// An HTML signature stays as written; its line breaks, blanks to HTML,
// become blanks.
QString firma_su_una_riga(const QString& firma)
{
    if (!firma.contains(QLatin1String("<div>")) && !firma.contains(QLatin1String("<DIV>")))
        return html_su_una_riga(firma);
    QString html = firma;
    // Here too the pair goes first, so "\r\n" becomes one blank and not two.
    return html.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
}

QString nome_file_tobit(const tposta_tobit& p, const QString& cartella, const QDateTime& adesso)
{
    QString oggetto;
    // The subject is normalised before it enters the file name; the @@SUBJECT line keeps it as
    // given.
    ARC->normalizza_codice_articolo(p.oggetto, true, QString(), oggetto);
    return cartella + u'\\' + oggetto + adesso.toString(QStringLiteral("_yyyy_MM_dd_hh_mm_ss")) +
        QStringLiteral(".EML");
}

// The order is fixed: the HTML section with body and signature, then the @@ANSI@@ and @@EMAIL@@
// markers, then the directives, with the attachments last. An absent attachment is reported while
// the file is open, and the loop goes on with the next.
void scrivi_righe(vcl::TextFileWriter& f, const tposta_tobit& p)
{
    f.WriteLn(QStringLiteral("@@HTML@@"));
    f.WriteLn(html_su_una_riga(p.testo));
    if (!p.firma.isEmpty())
        f.WriteLn(firma_su_una_riga(p.firma));
    f.WriteLn(QStringLiteral("@@ANSI@@"));
    f.WriteLn(QStringLiteral("@@EMAIL@@"));
    f.WriteLn(QStringLiteral("@@FROM ") + p.mittente + QStringLiteral("@@"));
    for (const QString& indirizzo : pezzi_destinatari(p.destinatari))
        f.WriteLn(QStringLiteral("@@NUMBERLIST ") + indirizzo + QStringLiteral("@@"));
    for (const QString& copie : {p.conoscenza, p.conoscenza_ccn})
        if (!copie.isEmpty())
            f.WriteLn(QStringLiteral("@@NUMBERLIST ") + copie + QStringLiteral("@@"));
    if (!p.oggetto.isEmpty())
        f.WriteLn(QStringLiteral("@@SUBJECT ") + p.oggetto + QStringLiteral("@@"));
    for (const QString& allegato : p.allegati) {
        if (paths::file_exists(allegato))
            f.WriteLn(QStringLiteral("@@ATTACH ") + allegato + QStringLiteral(", Documento allegato, del@@"));
        else
            mostra_messaggio(200, QStringLiteral("l'allegato [") + allegato + QStringLiteral("] non esiste"));
    }
}

} // namespace

bool scrivi_posta_tobit(const tposta_tobit& posta, const QDateTime& adesso)
{
    // Checked before the folder is made, so a refused message leaves nothing on disk.
    if (valori_rifiutati(posta))
        return true;
    const QString cartella = posta.cartella_base + QStringLiteral("tobit");
    // mkpath creates missing parent folders too and accepts a folder that already exists.
    QDir().mkpath(paths::native(cartella));
    vcl::TextFileWriter file(nome_file_tobit(posta, cartella, adesso));
    scrivi_righe(file, posta);
    file.Close();
    return false;
}
