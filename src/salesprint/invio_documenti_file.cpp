// The files of the sales print's output: the PDF name of a document, the
// attachments opened after a plain print and the FTP upload of the staged
// PDFs.
#include "invio_documenti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "DMARC.h"
#include "Exception.h"
#include "FtpUpload.h"
#include "QVSTAVEN.h"
#include "TField.h"
#include "TMyQuery.h"
#include "campo_sessione.h"
#include "esegui_file.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// Builds a document's PDF name one configured part at a time, opens the attachments collected by a
// print and sends staged PDFs to an FTP server. nome_file_pdf() appends to the screen's
// nome_file_email_pdf, so the name follows the order of its calls, and it reads query_email_pdf,
// which must already stand on the document being named. For the origin part it relies on
// documento_origine_pdf(), which goes from a row to the document it came from. The upload takes
// its connection data from the document code of the reopened selection and its files from a folder
// listing.
QString taglia_o_riempi(const QString& testo, int lunghezza)
{
    QString r;
    riempi_stringa(testo, lunghezza, QStringLiteral(" "), r);
    return r;
}

// Zero-padded on the left to nine digits: 42 gives "000000042". The width is a minimum, so a
// longer number keeps all its digits.
QString nove_cifre(qint64 n) { return QStringLiteral("%1").arg(n, 9, 10, QChar(u'0')); }

// The rows table of a kind's origin lookup.
QString tabella_origine(const QString& tipo)
{
    // Only the start of the stored kind is compared, so whatever follows the first word does not
    // matter. A kind with neither prefix gives an empty name, which the caller takes as "no origin
    // to show".
    if (tipo.startsWith(QLatin1String("preventivo")))
        return QStringLiteral("pvt");
    if (tipo.startsWith(QLatin1String("ordine")))
        return QStringLiteral("ovt");
    return {};
}

} // namespace

// ---------------------------------------------------------------------------
// The PDF name

void tinvio_documenti::nome_file_pdf(const QString& parte)
{
    const QString v = impostazione_ditta(parte);
    // Leaves before the separator is added, so a part switched off puts no stray "_" in the name.
    if (v == QLatin1String("nessuno"))
        return;
    if (!s_.nome_file_email_pdf.isEmpty())
        s_.nome_file_email_pdf += u'_';
    // Labels go in front of the value: with them on, number 42 reads "numero_000000042" instead of
    // "000000042".
    const bool etichette = impostazione_ditta(QStringLiteral("descrizione_campi_pdf")) == s_.si;
    const auto etichetta = [&](const char* e) {
        if (etichette)
            s_.nome_file_email_pdf += QLatin1String(e);
    };
    TMyQuery_vx* d = s_.query_email_pdf;
    const auto campo = [d](const char* c) { return d->FieldText(QLatin1String(c)); };
    const qint64 progressivo = d->FieldByName(QStringLiteral("progressivo"))->AsLargeInt();
    if (v == QLatin1String("tipo documento")) {
        etichetta("documento_");
        s_.nome_file_email_pdf += taglia_o_riempi(s_.tipo_documento, 30);
    } else if (v == QLatin1String("intestatario")) {
        etichetta("intestatario_");
        const QString codice = campo("cli_codice");
        // The code is fitted to 8 characters first, then code, "_" and name together to 80, which
        // leaves 80 - 8 - 1 = 71 for the name. Spaces in the name become "_"; the fitting uses
        // spaces and comes after that replacement.
        s_.nome_file_email_pdf += taglia_o_riempi(
            taglia_o_riempi(codice, 8) + u'_' + QString(campo("nom_descrizione")).replace(u' ', u'_'), 80);
        // The plain code is kept, not the one fitted to 8 characters.
        s_.cfg_codice_pdf = codice;
    } else if (v == QLatin1String("data documento")) {
        etichetta("data_");
        s_.nome_file_email_pdf +=
            d->FieldByName(QStringLiteral("data_documento"))->AsDate().toString(QStringLiteral("yyyy_MM_dd"));
    } else if (v == QLatin1String("numero documento")) {
        const qint64 numero = d->FieldByName(QStringLiteral("numero_documento"))->AsLargeInt();
        // A document not yet numbered has 0 here and is named by its progressivo instead; the
        // label is then left out, since the value is not the document's number.
        if (numero != 0)
            etichetta("numero_");
        s_.nome_file_email_pdf += nove_cifre(numero != 0 ? numero : progressivo);
    } else if (v == QLatin1String("serie documento")) {
        etichetta("serie_");
        s_.nome_file_email_pdf += taglia_o_riempi(campo("serie_documento"), 4);
    } else if (v == QLatin1String("progressivo")) {
        etichetta("progressivo_");
        s_.nome_file_email_pdf += QStringLiteral("%1").arg(progressivo, 10, 10, QChar(u'0'));
    } else if (v == QLatin1String("documento origine")) {
        s_.nome_file_email_pdf += documento_origine_pdf(progressivo);
    }
}

// Goes in two steps: one row with an origin stands for the whole document, then the origin's own
// table gives its data. Each step that finds nothing returns an empty text.
QString tinvio_documenti::documento_origine_pdf(qint64 progressivo)
{
    // The table name depends on the document type and cannot be a bound parameter, so it is joined
    // into the text; the key is bound.
    auto righe_origine = db::query(ARC->arcdit,
                                   QStringLiteral("select documento_origine, "
                                                  "doc_progressivo_origine from ") +
                                       s_.tipo()->righe() +
                                       QStringLiteral(" where progressivo = :progressivo and "
                                                      "documento_origine <> '' limit 1"));
    righe_origine->ParamByName(QStringLiteral("progressivo"))->set_AsLargeInt(progressivo);
    righe_origine->Open();
    if (righe_origine->IsEmpty())
        return {};
    const QString tabella = tabella_origine(righe_origine->FieldText(QStringLiteral("documento_origine")));
    if (tabella.isEmpty())
        return {};
    auto origine = db::query(ARC->arcdit,
                             QStringLiteral("select tipo_documento, data_documento, "
                                            "numero_documento, serie_documento from ") +
                                 tabella + QStringLiteral(" where progressivo = :progressivo"));
    origine->ParamByName(QStringLiteral("progressivo"))
        ->set_AsLargeInt(righe_origine->FieldByName(QStringLiteral("doc_progressivo_origine"))->AsLargeInt());
    origine->Open();
    if (origine->IsEmpty())
        return {};
    // An origin of type "ordine", dated 5 March 2024, number 42, series A gives
    // "ordine_20240305_42_A".
    return origine->FieldText(QStringLiteral("tipo_documento")) + u'_' +
        origine->FieldByName(QStringLiteral("data_documento"))->AsDate().toString(QStringLiteral("yyyyMMdd")) + u'_' +
        origine->FieldText(QStringLiteral("numero_documento")) + u'_' +
        origine->FieldText(QStringLiteral("serie_documento"));
}

// ---------------------------------------------------------------------------
// Attachments after a plain print

void tinvio_documenti::apri_allegati()
{
    if (s_.lista_allegati.isEmpty() || modo_email())
        return;
    for (const QString& voce : std::as_const(s_.lista_allegati)) {
        mostra_messaggio(200, QStringLiteral("gestione documento allegato\r") + voce);
        // An entry is either a bare path or a text and a path split by the first "|":
        // "scheda|C:\doc\a.pdf" opens C:\doc\a.pdf. Messages show the entry whole.
        const int separatore = voce.indexOf(u'|');
        const QString file = paths::native((separatore < 0 ? voce : voce.mid(separatore + 1)).trimmed());
        const QFileInfo info(file);
        // Only documents: a program named in a table or folder never runs.
        if (!info.isFile() || info.isExecutable()) {
            mostra_messaggio(200, QStringLiteral("documento allegato non aperto\r") + voce);
            continue;
        }
        esegui_file(file);
    }
}

// ---------------------------------------------------------------------------
// FTP

QString tinvio_documenti::host_ftp(const QString& server)
{
    if (!server.toLower().startsWith(QLatin1String("ftp://")))
        return server;
    if (server.endsWith(u'/'))
        return server.mid(6, server.size() - 7);
    return server.mid(6, 120);
}

void tinvio_documenti::invia_file_ftp()
{
    // The document code is read from the selection's current record, so the selection has to be
    // reopened first. That one code gives the server for every file in the folder.
    riapri_selezione();
    const QString tdo = s_.query->FieldText(QStringLiteral("tdo_codice"));
    if (!ARC->cerca_record(ARC->arcdit, QStringLiteral("tdo"), QStringLiteral("codice"),
                           QStringLiteral("server_ftp,utente_ftp,password_ftp,cartella_ftp,modalita_passiva_ftp"), tdo))
        return;
    const auto campo = [](const char* c) { return ARC->dataset_ricerca->FieldText(QLatin1String(c)); };
    net::FtpUploadOptions o;
    o.host = host_ftp(campo("server_ftp"));
    o.user = campo("utente_ftp");
    o.password = campo("password_ftp");
    o.folder = campo("cartella_ftp");
    o.passive = campo("modalita_passiva_ftp") == s_.si;
    const QDir cartella(paths::native(ARC->cartelle.cartella_documenti_ditta + QStringLiteral("temp_ftp\\")));
    // The list is taken before the loop starts, so removing files inside it does not disturb the
    // iteration. Subfolders are left out.
    for (const QFileInfo& f : cartella.entryInfoList(QDir::Files, QDir::Name)) {
        try {
            net::ftp_upload(o, f.absoluteFilePath());
        } catch (const vcl::Exception& e) {
            // curl's text never holds the password: it is not in the address.
            mostra_messaggio(0,
                             QStringLiteral("connessione con il server ftp non eseguita, sarà necessario "
                                            "reinviare il file\r") +
                                 e.Message());
            continue;
        }
        // Reached only after an upload that did not throw; a failed file skips this line and is
        // there for the next call.
        QFile::remove(f.absoluteFilePath());
    }
}
