// The printer of a run: the PDF device and its file for the e-mail and PDF
// modes, else the print dialog unless the settings force a real printer,
// the file type chosen there, and duplex.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "QVSTAMPA.h"
#include "ReportTypes.h"
#include "TRzToolButton.h"
#include "TppPrintDialog.h"
#include "TppReport.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

const QString stampante_predefinita = QStringLiteral("Default");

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

bool tipo_pdf(const QString& dispositivo)
{
    return dispositivo == QLatin1String("PDF") || dispositivo == QLatin1String("PDFA");
}

bool tipo_foglio(const QString& dispositivo)
{
    return dispositivo == QLatin1String("XLSData") || dispositivo == QLatin1String("XLSReport");
}

} // namespace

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
    pp_report->PrinterSetup().PrinterName = stampante_predefinita;
    pp_report->Settings().AllowPrintToFile = true;
    pp_report->set_DeviceType(QStringLiteral("PDF"));
    pp_report->PrinterSetup().Copies = 1;
    pp_report->set_TextFileName(nome_file_pdf());
}

// The settings name a real printer: it prints without asking.
bool TSTAMPA::stampante_imposta_dalle_impostazioni() const
{
    return (utp_con_stampante() || stampa_diretta_pdf || stampa_diretta_documenti) && !print_stampante.isEmpty() &&
        print_stampante != stampante_predefinita;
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
    if (!ARC->apri_query(prt, stampante) || !tool_fronte_retro->Down()) {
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
    if (tipo_foglio(dispositivo)) {
        pp_report->XLSSettings().Author = autore;
        pp_report->XLSSettings().Title = descrizione_programma;
    } else if (tipo_pdf(dispositivo)) {
        vcl::TppPDFSettings& pdf = pp_report->PDFSettings();
        pdf.Author = autore;
        pdf.Title = descrizione_programma;
        pdf.Creator = ARC->nome_procedura;
    }
}
