// One run of a print program: esegue_stampa decides what follows the run,
// esegui_report prepares the active report and its device by the pressed
// output, stampa prints it and handles what it produced (the PDF record, the
// file opened, the e-mail, the PDF copy of a printer run).
//
// A run that fails while printing goes no further than the report's reset:
// nothing is recorded, opened, sent or copied as if it had printed.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>

#include "CrashReporter.h"
#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "QVSTAMPA.h"
#include "ReportTypes.h"
#include "TDataSource.h"
#include "TParams.h"
#include "TProgressBar.h"
#include "TRzBitBtn.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TVirtualTable.h"
#include "TppBand.h"
#include "TppDBPipeline.h"
#include "TppPrintDialog.h"
#include "TppReport.h"
#include "TppViewer.h"
#include "campo_sessione.h"
#include "cursore_schermo.h"
#include "esegui_file.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

const QString dispositivo_stampante_stampa = QStringLiteral("Printer");
const QString stampante_predefinita_stampa = QStringLiteral("Default");

// The folder of the file a file device is about to write, made when
// missing: the names the run builds go into folders of their own.
void crea_cartella_uscita(const vcl::TppReport& report)
{
    const QString dispositivo = report.DeviceType();
    if (dispositivo == QLatin1String("Screen") || dispositivo == QLatin1String("Printer"))
        return;
    const QString file = dispositivo == QLatin1String("ArchiveFile") ? report.ArchiveFileName() : report.TextFileName();
    const QString cartella = paths::extract_file_path(file);
    if (!cartella.isEmpty())
        QDir().mkpath(paths::native(cartella));
}

// The name with its file part (between the last "\" and the extension)
// replaced, folder and extension kept.
QString sostituisci_parte_file(const QString& nome, const QString& parte)
{
    const qsizetype inizio = std::max(nome.lastIndexOf(u'\\'), nome.lastIndexOf(u'/')) + 1;
    qsizetype fine = nome.lastIndexOf(u'.');
    if (fine < inizio)
        fine = nome.size();
    return nome.left(inizio) + parte + nome.mid(fine);
}

// A print-to-file name the bitmap device gets: its pictures are TIFF.
QString nome_bitmap_come_tiff(const QString& nome)
{
    if (!nome.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
        return nome;
    return nome.left(nome.size() - 4) + QStringLiteral(".tif");
}

bool dispositivo_tipo_pdf(const QString& dispositivo)
{
    return dispositivo == QLatin1String("PDF") || dispositivo == QLatin1String("PDFA");
}

// The produced PDFs' record keeps a path of at most this many characters
// (documento_pdf.pathname, unique).
constexpr qsizetype lunghezza_massima_percorso_pdf = 768;

bool nome_file_pdf_stampa(const QString& file)
{
    return file.size() > 4 && file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

bool dispositivo_tipo_foglio(const QString& dispositivo)
{
    return dispositivo == QLatin1String("XLSData") || dispositivo == QLatin1String("XLSReport");
}

} // namespace

// ---------------------------------------------------------------------------
// The run and what follows it

void TSTAMPA::esegue_stampa()
{
    v_conferma->setEnabled(false);
    v_esci->setEnabled(false);
    const bool uscita_imposta = utp_con_stampante() || stampa_diretta_pdf || stampa_diretta_documenti;
    {
        // The run's busy cursor goes however the run ends.
        const auto cursore = qScopeGuard([] { cursore_schermo(ARC->aspetto.cursore_normale); });
        esegui_report();
    }
    if (uscita_imposta) {
        // A forced output in an e-mail or PDF mode keeps the form for the
        // next document: it must be usable again, not left as Conferma left it.
        if (tool_email->Down() || tool_email_interattivo->Down() || tool_pdf->Down())
            pronta_per_altra_stampa();
        else
            Close();
        return;
    }
    if (riesegui_stampa)
        pronta_per_altra_stampa();
    else
        Close();
}

void TSTAMPA::pronta_per_altra_stampa()
{
    v_interrompi->setVisible(false);
    for (vcl::TRzBitBtn* b : {v_conferma, v_esci}) {
        b->setVisible(true);
        b->setEnabled(true);
    }
    toolbar->setEnabled(true);
    ProgressBar->set_Position(0);
    for (vcl::TppDBPipeline* p : findChildren<vcl::TppDBPipeline*>()) {
        try {
            if (p->DataSource() && p->DataSource()->DataSet())
                p->DataSource()->DataSet()->Close();
        } catch (const std::exception&) {
            // A pipeline's data that cannot close do not stop the next run.
        }
    }
    QWidget* primo = nullptr;
    assegna_fuoco(pannello_parametri, primo);
    if (primo)
        assegna_fuoco_controllo(primo);
}

// ---------------------------------------------------------------------------
// The report prepared

void TSTAMPA::esegui_report()
{
    carica_template();
    imposta_passaggi();
    auto* tipo = pannello_parametri->findChild<trzcombobox_vx*>(QStringLiteral("v_tipo_stampa"),
                                                                Qt::FindDirectChildrenOnly);
    indice_tipo_stampa = tipo && tipo->ItemIndex() == 1 ? 1 : 0;
    // A preview never carries the selections page.
    if (v_visualizza->Down())
        v_tool_selezioni_stampa->set_Down(false);
    if (vcl::TppBand* selezioni = pp_report->FindBand(QStringLiteral("pp_selezioni_stampa")))
        selezioni->set_Visible(v_tool_selezioni_stampa->Down());
    imposta_intestazioni_report();
    pp_report->set_TextFileName(nome_file_predefinito());
    imposta_uscita();
    stampa();
}

void TSTAMPA::imposta_passaggi()
{
    const bool due = pp_report == ppReport || pp_report == ppReport_documenti;
    pp_report->set_PassSetting(due ? vcl::psTwoPass : vcl::psOnePass);
}

void TSTAMPA::imposta_uscita()
{
    vcl::TppReport* r = pp_report;
    if (v_visualizza->Down()) {
        r->set_DeviceType(QStringLiteral("Screen"));
        r->Settings().AllowPrintToFile = true;
        r->set_ShowPrintDialog(true);
        r->PrinterSetup().Copies = copie;
        // The final print of a register goes to the printer.
        if (r != ppReport_registri_fiscali || indice_tipo_stampa != 1)
            return;
        if (!v_stampa->isEnabled()) {
            mostra_messaggio(0, QStringLiteral("il programma non è abilitato alla stampa"));
            chiudi_e_interrompi();
        }
        v_stampa->set_Down(true);
        r->set_ShowPrintDialog(false);
        r->set_DeviceType(dispositivo_stampante_stampa);
        imposta_stampante();
    } else if (v_stampa->Down()) {
        r->set_DeviceType(dispositivo_stampante_stampa);
        imposta_stampante();
    } else if (v_file->Down()) {
        r->set_DeviceType(QStringLiteral("ArchiveFile"));
        r->set_ArchiveFileName(file_di_stampa);
    }
}

void TSTAMPA::ppReportPreviewFormCreate(QObject* sender)
{
    auto* report = qobject_cast<vcl::TppReport*>(sender);
    QWidget* anteprima = report ? report->PreviewForm() : nullptr;
    if (!anteprima)
        return;
    anteprima->setWindowState(anteprima->windowState() | Qt::WindowMaximized);
    anteprima->setWindowIcon(QApplication::windowIcon());
    if (auto* viewer = anteprima->findChild<vcl::TppViewer*>()) {
        viewer->set_ZoomSetting(vcl::zsPercentage);
        viewer->set_ZoomPercentage(100);
    }
}

// ---------------------------------------------------------------------------
// Printer, PDF and the print dialog

void TSTAMPA::imposta_stampante()
{
    vcl::TppPrinterSetup& stampante = pp_report->PrinterSetup();
    if (!print_stampante.isEmpty())
        stampante.PrinterName = print_stampante;
    stampante.Copies = copie;
    if (invio_email || tool_pdf->Down() || tool_email_report->Down()) {
        dispositivo_pdf();
        return;
    }
    if (!stampante_imposta_dalle_impostazioni())
        dialogo_stampa();
}

void TSTAMPA::dispositivo_pdf()
{
    pp_report->PrinterSetup().PrinterName = stampante_predefinita_stampa;
    pp_report->Settings().AllowPrintToFile = true;
    pp_report->set_DeviceType(QStringLiteral("PDF"));
    pp_report->PrinterSetup().Copies = 1;
    pp_report->set_TextFileName(nome_file_pdf());
}

// The settings name a real printer: it prints without asking.
bool TSTAMPA::stampante_imposta_dalle_impostazioni() const
{
    return (utp_con_stampante() || stampa_diretta_pdf || stampa_diretta_documenti) && !print_stampante.isEmpty() &&
        print_stampante != stampante_predefinita_stampa;
}

void TSTAMPA::dialogo_stampa()
{
    vcl::TppReportSettings& impostazioni = pp_report->Settings();
    impostazioni.AllowPrintToArchive = false;
    impostazioni.AllowPrintToFile = true;
    auto dialogo = vcl::create_scoped_form<vcl::TppPrintDialog>(this, *pp_report);
    if (dialogo->ShowModal() != vcl::mrOk) {
        stampa_abortita = true;
        chiudi_e_interrompi();
    }
    QString file = nome_bitmap_come_tiff(dialogo->edNomeFile->text());
    if (!nome_file_di_testo.isEmpty())
        file = sostituisci_parte_file(file, nome_file_di_testo);
    const QString scelta = dialogo->cbStampante->currentText();
    vcl::TppPrinterSetup& stampante = pp_report->PrinterSetup();
    stampante.PrinterName = scelta;
    stampante.Collation = dialogo->chkFascicola->isChecked();
    stampante.Copies = dialogo->edCopie->value();
    pp_report->set_TextFileName(file);
    imposta_fronte_retro(scelta);
    if (dialogo->chkStampaSuFile->isChecked())
        imposta_tipo_file(dialogo->cbTipoFile->currentText());
}

void TSTAMPA::imposta_fronte_retro(const QString& stampante)
{
    vcl::TppPrinterSetup& setup = pp_report->PrinterSetup();
    if (!prt->apri({{"stampante", stampante}}) || !tool_fronte_retro->Down()) {
        setup.Duplex = vcl::dpNone;
        return;
    }
    if (prt->FieldByName(QStringLiteral("fronte_retro"))->AsString() != TFORMBASE::si) {
        mostra_messaggio(200,
                         QStringLiteral("la stampante non è attivata\r\nper la stampa fronte/retro\r\n\r\n"
                                        "attivarla in GESPRT"));
        return;
    }
    setup.Duplex = pp_report->Orientation() == vcl::poPortrait ? vcl::dpVertical : vcl::dpHorizontal;
}

void TSTAMPA::imposta_tipo_file(const QString& tipo)
{
    const QString dispositivo = vcl::device_of_file_type(tipo);
    if (dispositivo.isEmpty())
        return;
    pp_report->set_DeviceType(dispositivo);
    const QString autore = impostazione_ditta(QStringLiteral("descrizione1")).trimmed() + u' ' +
        impostazione_ditta(QStringLiteral("citta"));
    if (dispositivo_tipo_foglio(dispositivo)) {
        pp_report->XLSSettings().Author = autore;
        pp_report->XLSSettings().Title = descrizione_programma;
    } else if (dispositivo_tipo_pdf(dispositivo)) {
        vcl::TppPDFSettings& pdf = pp_report->PDFSettings();
        pdf.Author = autore;
        pdf.Title = descrizione_programma;
        pdf.Creator = ARC->programma.nome_procedura;
    }
}

// ---------------------------------------------------------------------------
// The print

void TSTAMPA::prepara_stampa() {}

void TSTAMPA::stampa()
{
    cursore_schermo(Qt::WaitCursor);
    prepara_stampa();
    if (v_excel->Down()) {
        esporta_foglio_elettronico();
        return;
    }
    costruisci_query_parametri();
    if (interruzione_elaborazione) {
        // What follows prints at once: nothing left to interrupt.
        v_interrompi->setVisible(false);
        QCoreApplication::processEvents();
    }
    if (prima_esecuzione && (invio_email || tool_pdf->Down() || tool_email_report->Down())) {
        pulisci_pdf_email();
        prima_esecuzione = false;
    }
    riapri_dati_report();
    pp_report->PrinterSetup().DocumentName = descrizione_programma;
    if (impostazione_ditta(QStringLiteral("pdf_unicode")) == TFORMBASE::si)
        pp_report->PDFSettings().UnicodeFonts = true;
    if (fattura_pdf_fe)
        pp_report->set_TextFileName(nome_file_fattura_pdf_fe());
    const auto azzera = qScopeGuard([this] { pp_report->Reset(); });
    if (stampa_protetta())
        dopo_stampa();
}

// The export's own text may compare utn_codice with the connection's
// @utn_codice: the variable is given the logged-in user here.
void TSTAMPA::esporta_foglio_elettronico()
{
    const QString testo = metadato("testo_excel");
    if (!testo.trimmed().isEmpty()) {
        QString sql = testo + u'\r' + ordinamento_query_stampa;
        for (const QString& parametro : {QStringLiteral(":UTN_CODICE"), QStringLiteral(":utn_codice")})
            if (const qsizetype dove = sql.indexOf(parametro); dove >= 0)
                sql.replace(dove, 1, u'@');
        query_stampa->Close();
        query_stampa->SQL().set_Text(sql);
    }
    query_stampa->Connection()->ExecSQL(QStringLiteral("set @utn_codice = :utn_codice"),
                                        {{"utn_codice", ARC->sessione.utente_attivo}});
    if (TParam* utente = query_stampa->Params().FindParam(QStringLiteral("utn_codice")))
        utente->set_AsString(ARC->sessione.utente_attivo);
    query_stampa->Close();
    query_stampa->Open();
    ARC->esporta_excel(query_stampa, nome_file_excel, tool_visualizza_file->Down(), true);
}

// Queries are read again for fresh data; an in-memory table the program
// filled has nothing to read again and keeps its rows.
void TSTAMPA::riapri_dati_report()
{
    for (vcl::TppDBPipeline* p : findChildren<vcl::TppDBPipeline*>()) {
        TDataSet* dati = p->DataSource() ? p->DataSource()->DataSet() : nullptr;
        if (!dati || qobject_cast<TVirtualTable*>(dati))
            continue;
        try {
            dati->Close();
            dati->Open();
        } catch (const std::exception&) {
            // A pipeline the program does not print from may have no text:
            // the report prints from the ones it uses.
        }
    }
}

bool TSTAMPA::stampa_protetta()
{
    if (!percorso_pdf_registrabile())
        return false;
    try {
        crea_cartella_uscita(*pp_report);
        pp_report->Print();
        return true;
    } catch (const vcl::EAbort&) {
        throw;
    } catch (...) {
        const std::exception_ptr errore = std::current_exception();
        mostra_messaggio(
            200, QStringLiteral("si è verificato il seguente problema:\r\n\r\n") + vcl::exception_message(errore));
        if (mostra_messaggio(304,
                             QStringLiteral("conferma per creare il file bugreport.txt\r\nda inviare "
                                            "all'assistenza")) == 1)
            sys::report_exception(errore);
        return false;
    }
}

// A PDF whose path the record cannot hold is refused before it is written:
// once written, its e-mail and copy would fail on the record.
bool TSTAMPA::percorso_pdf_registrabile()
{
    const QString file = pp_report->TextFileName();
    if (!nome_file_pdf_stampa(file) || file.size() <= lunghezza_massima_percorso_pdf)
        return true;
    mostra_messaggio(0,
                     QStringLiteral("il percorso del file pdf supera i %1 caratteri consentiti:\r\n\r\n")
                             .arg(lunghezza_massima_percorso_pdf) +
                         file + QStringLiteral("\r\n\r\nscegliere una cartella con un percorso più breve"));
    return false;
}

void TSTAMPA::dopo_stampa()
{
    const QString file = pp_report->TextFileName();
    if (nome_file_pdf_stampa(file))
        registra_documento_pdf(file);
    apri_file_prodotto(file);
    oggetto_mail.clear();
    if ((invio_email || tool_email_report->Down()) && paths::file_exists(file))
        invio_email_pdf();
    if (pp_report->DeviceType() == dispositivo_stampante_stampa && stampa_contestuale_pdf)
        copia_pdf_contestuale();
}

void TSTAMPA::registra_documento_pdf(const QString& file)
{
    ARC->arcsor->ExecSQL(QStringLiteral("replace into documento_pdf (utn_codice, dit_codice, prg_codice, "
                                        "data_ora_creazione, pathname) values (:utn_codice, :dit_codice, "
                                        ":prg_codice, :data_ora_creazione, :pathname)"),
                         {{"utn_codice", ARC->sessione.utente_attivo},
                          {"dit_codice", ARC->sessione.ditta_attiva},
                          {"prg_codice", programma},
                          {"data_ora_creazione", ora_corrente()},
                          {"pathname", file}});
}

void TSTAMPA::apri_file_prodotto(const QString& file)
{
    if (!tool_visualizza_file->Down() || invio_email || tool_email_report->Down() || stampa_diretta_pdf ||
        file.size() <= 4)
        return;
    const QString minuscolo = file.toLower();
    const bool pdf = minuscolo.endsWith(QStringLiteral(".pdf")) && visualizzazione_diretta_pdf;
    const bool altro = minuscolo.endsWith(QStringLiteral(".xlsx")) || minuscolo.endsWith(QStringLiteral(".rtf")) ||
        minuscolo.endsWith(QStringLiteral(".bmp"));
    if (pdf || altro)
        esegui_file(file);
}

// The copy goes through the PDF mode for this print only: the next run of
// the form prints to the output the user chose again.
void TSTAMPA::copia_pdf_contestuale()
{
    const bool premuto = tool_pdf->Down();
    const auto ripristina = qScopeGuard([this, premuto] { tool_pdf->set_Down(premuto); });
    tool_pdf->set_Down(true);
    imposta_stampante();
    stampa_protetta();
}
