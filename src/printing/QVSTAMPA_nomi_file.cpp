// The file names of a print run: the run's default name, the archive file of
// the file output, the PDF of the e-mail and PDF modes by the company's
// folder rule, and the invoice PDF that goes with an electronic invoice.
//
// Parts that come from data (party codes, document names, the program's
// description, a document's series) are made file-name safe first: a code
// holding "..\" or ":" would otherwise write outside the folder its rule
// names.
#include <QDir>

#include "DMARC.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "TOpenDialog.h"
#include "TRzToolButton.h"
#include "TppDBPipeline.h"
#include "QVSTAMPA.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "query_vx.h"

namespace {

const QString formato_ora_nome_file_stampa = QStringLiteral("yyyy MM dd-hh mm ss");
const QString estensione_archivio_stampa = QStringLiteral(".RAF");
const QString estensione_pdf_stampa = QStringLiteral(".pdf");

// One part of a file name (no folder): the characters no file name may hold
// become "_", and a part of dots only ("..") becomes "_" as well.
QString parte_nome_file_stampa(const QString& parte)
{
    QString sicura;
    ARC->normalizza_codice_articolo(parte, true, QString(), sicura);
    if (!sicura.isEmpty() && sicura.count(u'.') == sicura.size())
        sicura = QStringLiteral("_");
    return sicura;
}

QString sottocartella_parte(const QString& tipo)
{
    if (tipo == QLatin1String("C"))
        return QStringLiteral("clienti\\");
    if (tipo == QLatin1String("N"))
        return QStringLiteral("nominativi\\");
    return QStringLiteral("fornitori\\");
}

} // namespace

QString TSTAMPA::nome_file_predefinito() const
{
    QString descrizione = descrizione_programma;
    descrizione.replace(u'.', u'_');
    return ARC->cartelle.cartella_stampe + ARC->sessione.utente_attivo + u'_' + parte_nome_file_stampa(descrizione) +
        u'_' + ora_corrente().toString(formato_ora_nome_file_stampa) + u'_' + nome_template_visualizzato();
}

// A cancelled dialog keeps the proposed name, which then goes into the
// dialog's folder: the reprint looks for the user's archives there.
void TSTAMPA::scegli_file_archivio()
{
    const QString utente = ARC->sessione.utente_attivo;
    const QString cartella = ARC->cartelle.cartella_base_01 + QStringLiteral("stampe\\");
    const QString proposto = utente + u'_' + parte_nome_file_stampa(descrizione_programma) + u'_' +
        ora_corrente().toString(formato_ora_nome_file_stampa) + estensione_archivio_stampa;
    QDir().mkpath(paths::native(cartella));
    OpenDialog->InitialDir = paths::native(cartella);
    OpenDialog->Filter = QStringLiteral("File di stampa (") + utente + QStringLiteral("*.RAF)|") + utente +
        QStringLiteral("*.RAF");
    OpenDialog->FileName = proposto;
    OpenDialog->FileMustExist = false;
    OpenDialog->Execute();
    QString nome = OpenDialog->FileName;
    if (nome.isEmpty() || nome == proposto)
        nome = cartella + proposto;
    if (!nome.contains(utente, Qt::CaseInsensitive))
        mostra_messaggio(200,
                         QStringLiteral("non avendo indicato il codice utente come valore iniziale del nome\r"
                                        "non sarà più possibile recuperare il file per la ristampa"));
    if (!nome.toUpper().endsWith(estensione_archivio_stampa))
        nome += estensione_archivio_stampa;
    file_di_stampa = nome;
}

bool TSTAMPA::pdf_per_documento() const { return inherits("TSTAVEN") || inherits("TSTAPREVCLI"); }

QString TSTAMPA::nome_file_pdf()
{
    QString nome;
    if (tool_email->Down() || tool_email_interattivo->Down() || tool_email_report->Down()) {
        nome = ARC->cartelle.cartella_allegati_email + prefisso_pdf_email() + parte_nome_file_stampa(nom_codice_email) +
            u'_' + ora_corrente().toString(QStringLiteral("hhmmsszzz")) + estensione_pdf_stampa;
    } else {
        nome = ARC->cartelle.cartella_stampe + ARC->sessione.utente_attivo + u'_' + programma + estensione_pdf_stampa;
        if (pdf_per_documento() && !nome_file_email_pdf.isEmpty())
            nome = nome_pdf_documento(nome);
    }
    if (!nome_file_email_pdf_forzato.isEmpty()) {
        nome = nome_file_email_pdf_forzato;
        nome_file_email_pdf_forzato.clear();
    }
    return nome;
}

// The attachments folder is the company's, shared by its users: the user
// leads the name so that one user's clean-up leaves another's PDFs alone.
QString TSTAMPA::prefisso_pdf_email() const
{
    return parte_nome_file_stampa(ARC->sessione.utente_attivo) + u'_' + parte_nome_file_stampa(tipo_documento_email) +
        u'_';
}

QString TSTAMPA::nome_pdf_documento(const QString& predefinito)
{
    const QString regola = impostazione_ditta(QStringLiteral("cartella_pdf"));
    const QString documenti = ARC->cartelle.cartella_documenti_ditta;
    const QString file = parte_nome_file_stampa(nome_file_email_pdf) + estensione_pdf_stampa;
    if (regola == QLatin1String("cliente"))
        return documenti + sottocartella_parte(cfg_tipo_pdf) + parte_nome_file_stampa(cfg_codice_pdf) + u'\\' + file;
    if (regola == QLatin1String("utente"))
        return documenti + ARC->sessione.utente_attivo + u'\\' + file;
    if (regola == QLatin1String("ftp")) {
        const QString cartella = cartella_pdf_ftp();
        return cartella.isEmpty() ? predefinito : cartella + file;
    }
    return documenti + QStringLiteral("pdf\\") + file;
}

// The staging folder of the FTP upload when the current record's causal
// names a server; empty (and the user told) when it names none.
QString TSTAMPA::cartella_pdf_ftp()
{
    invio_ftp = true;
    TField* causale = query->Active() ? query->FindField(QStringLiteral("tdo_codice")) : nullptr;
    const QString tdo = causale ? causale->AsString() : QString();
    const bool con_server = ARC->cerca_record(ARC->arcdit, QStringLiteral("tdo"), QStringLiteral("codice"),
                                              QStringLiteral("server_ftp"), tdo) &&
        !ARC->dataset_ricerca->FieldByName(QStringLiteral("server_ftp"))->AsString().trimmed().isEmpty();
    if (!con_server) {
        mostra_messaggio(100, QStringLiteral("nessun server ftp specificato per il tipo di documento"));
        return QString();
    }
    const QString cartella = ARC->cartelle.cartella_documenti_ditta + QStringLiteral("temp_ftp\\");
    QDir().mkpath(paths::native(cartella));
    return cartella;
}

QString TSTAMPA::nome_file_fattura_pdf_fe()
{
    TDataSet* dati = ppDBTabella->DataSource() ? ppDBTabella->DataSource()->DataSet() : nullptr;
    if (!dati)
        throw vcl::Exception(QStringLiteral("la stampa della fattura non ha una fonte dati"));
    if (!dati->Active())
        dati->Open();
    const auto campo = [dati](const char* nome) { return dati->FieldByName(QLatin1String(nome))->AsString(); };
    const QString nome = QStringLiteral("FATPDFFE_") + ARC->sessione.utente_attivo + u'_' + campo("data_documento") +
        u'_' + campo("serie_documento") + u'_' + campo("numero_documento") + estensione_pdf_stampa;
    return paths::include_trailing_backslash(ARC->cartelle.cartella_base_01) + QStringLiteral("temp\\") +
        parte_nome_file_stampa(nome);
}
