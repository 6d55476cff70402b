/*
 * Turns the codes typed into a memo into a text file with one record per code. The caller sets the
 * file name and the layout before showing the form. Conferma builds the records through record(),
 * replaces the old file and closes with mrOk.
 */
#include "QVLETFILE.h"

#include <QFile>

#include "Exception.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TRzButton.h"
#include "TextFile.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "raizeedit_vx.h"

TLETFILE::TLETFILE(QWidget* owner) : TBASE(owner) {}

void TLETFILE::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("Creazione file da lettore barcode"));
    resize(420, 360);
    using vcl::componente;
    v_descrizione = componente<trzmemo_vx>(this, QStringLiteral("v_descrizione"), {8, 8, 404, 300});
    v_conferma = componente<vcl::TRzButton>(this, QStringLiteral("v_conferma"), {317, 318, 95, 28},
                                            QStringLiteral("Conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
}

QString TLETFILE::record(const QString& codice) const
{
    // A separator takes precedence over the column positions: "A1" with ";" gives "A1;1".
    if (!separatore.isEmpty())
        return codice + separatore + u'1';
    const int inizio = std::max(inizio_codice_articolo, 1);
    // The code must end before the quantity column. With the code at 3 and the quantity at 10,
    // seven characters fit and eight are refused; "ABC" is padded to nine columns and the 1 lands
    // in column 10.
    if (inizio - 1 + codice.size() >= inizio_quantita)
        return {};
    return (QString(inizio - 1, u' ') + codice).leftJustified(inizio_quantita - 1, u' ') + u'1';
}

void TLETFILE::v_confermaClick(QObject*)
{
    // Every record is made before the old file goes, so a refused code
    // leaves the file and the memo as they were.
    QStringList records;
    for (const QString& riga : v_descrizione->Lines()) {
        // Blank lines are skipped, while the other lines go to record() untrimmed.
        if (riga.trimmed().isEmpty())
            continue;
        records << record(riga);
        if (records.last().isEmpty()) {
            mostra_messaggio(
                0, QStringLiteral("il codice ") + riga + QStringLiteral(" non rientra nel tracciato del lettore"));
            return;
        }
    }
    const QString file = paths::native(nome_file);
    if (QFile::exists(file) && !QFile::remove(file))
        throw vcl::Exception(QStringLiteral("impossibile cancellare il file ") + nome_file);
    vcl::TextFileWriter f(nome_file);
    for (const QString& r : records) {
        record_testo = r;
        f.WriteLn(record_testo);
    }
    f.Close();
    set_ModalResult(vcl::mrOk);
    close();
}

void inizializza_QVLETFILE() { vcl::register_form<TLETFILE>(QStringLiteral("TLETFILE")); }
