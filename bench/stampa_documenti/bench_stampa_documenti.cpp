// Times the sales print's plain print of a year of invoices through the
// standard sales template to one PDF (Conferma, the print dialog answered
// with a PDF file, the work table filled, the report run over it), against
// a bare QPainter / QPdfWriter loop drawing the same texts at the places
// the template file gives them, the work table read by Connector/C, in one
// run. Best of three; both PDFs must have the same pages. VX_BENCH_PDF_DIR,
// when set, is a folder the two PDFs are copied into.
//   vx_bench_stampa_documenti <client options file> <system database> <company database>
// Prints the fill of the work table apart, then
// "stampa_documenti rows=<rows> vx_ms=<print step> client_ms=<read + loop> ratio=<vx/client>".
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <mysql.h>

#include "DMARC.h"
#include "FormatSettings.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "QVSTAVEN.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "TppPrintDialog.h"
#include "connessione_nuda.h"
#include "lookup/bench_finestre.h"
#include "modello_nudo.h"
#include "raizeedit_vx.h"
#include "stampa_fatture_bench.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int prove = 3;

// The invoice print timing its two steps: the fill of the work table and
// the report run over it.
class TSTAFAIV_tempi : public TSTAFAIV {
public:
    using TSTAFAIV::TSTAFAIV;
    double riempimento_ms = 0, stampa_ms = 0;
    void stampa() override
    {
        inizio_.start();
        TSTAVEN::stampa();
    }
    void stampa_report() override
    {
        riempimento_ms = double(inizio_.nsecsElapsed()) / 1e6;
        QElapsedTimer t;
        t.start();
        TSTAVEN::stampa_report();
        stampa_ms = double(t.nsecsElapsed()) / 1e6;
    }

private:
    QElapsedTimer inizio_;
};

// The print dialog answered as a user printing to a PDF file.
class dialogo_pdf : public messaggi_bench {
public:
    QString file;
    bool modal_form(QWidget* finestra, int& esito) override
    {
        auto* d = qobject_cast<vcl::TppPrintDialog*>(finestra);
        if (!d)
            return false;
        d->chkStampaSuFile->setChecked(true);
        d->cbTipoFile->setCurrentText(QStringLiteral("PDF File"));
        d->edNomeFile->setText(file);
        esito = vcl::mrOk;
        return true;
    }
};

struct tempi_run {
    double riempimento = 1e300, stampa = 1e300;
};

// One run from Conferma on a new form; the best of each step kept.
void run_stampa(TARC* modulo, dialogo_pdf& dialogo, tempi_run& migliori)
{
    auto f = stampa_fatture_2024<TSTAFAIV_tempi>(modulo);
    vcl::set_modal_interceptor(&dialogo);
    f->v_tipo_stampa->set_ItemIndex(1);
    f->v_stampa->set_Down(true);
    // Timed without a desktop viewer opening the PDF.
    f->tool_visualizza_file->set_Down(false);
    QFile::remove(dialogo.file);
    f->v_confermaClick(f->v_conferma);
    if (!QFile::exists(dialogo.file)) {
        std::fprintf(stderr, "the run made no PDF\n");
        std::exit(1);
    }
    migliori.riempimento = std::min(migliori.riempimento, f->riempimento_ms);
    migliori.stampa = std::min(migliori.stampa, f->stampa_ms);
}

struct tempi_nudo {
    double lettura = 1e300, totale = 1e300;
    int righe = 0;
};

// The bare way once: the work table read as the print reads it, then
// drawn; the best of each kept.
void run_nudo(const modello_nudo::modello& m, const modello_nudo::cifre& c, const QString& file, tempi_nudo& migliori)
{
    MYSQL* connessione = collega(QStringLiteral("arc_ordinamento"));
    const std::string sql = "select t.* from staven t where t.utn_codice = 'MARIO' order by t.ordinamento, "
                            "t.data_documento, t.serie_documento, t.numero_documento, t.progressivo, t.sequenza, "
                            "t.riga, t.id";
    QElapsedTimer t;
    t.start();
    if (mysql_real_query(connessione, sql.data(), sql.size()) != 0) {
        std::fprintf(stderr, "query: %s\n", mysql_error(connessione));
        std::exit(1);
    }
    MYSQL_RES* r = mysql_store_result(connessione);
    migliori.lettura = std::min(migliori.lettura, double(t.nsecsElapsed()) / 1e6);
    modello_nudo::disegna(m, r, c, file);
    migliori.totale = std::min(migliori.totale, double(t.nsecsElapsed()) / 1e6);
    migliori.righe = int(mysql_num_rows(r));
    mysql_free_result(r);
    mysql_close(connessione);
}

// The digits after the point of the program's quantity mask.
int decimali_maschera(const QString& maschera)
{
    const qsizetype punto = maschera.indexOf(u'.');
    return punto < 0 ? 0 : int(maschera.size() - punto - 1);
}

} // namespace

int main(int argc, char** argv)
{
    return bench_finestre::esegui_bench(
        argc, argv, "vx_bench_stampa_documenti", [](const QString&, const QString&, TARC* modulo) {
            bench_finestre::collega(modulo->arcsor, QStringLiteral("arc_ordinamento"));
            QTemporaryDir dir;
            const QString base = dir.path() + u'/';
            QDir().mkpath(base + QStringLiteral("report"));
            QDir().mkpath(base + QStringLiteral("stampe"));
            modulo->cartelle.cartella_base_01 = base;
            modulo->cartelle.cartella_base_02 = base;
            modulo->cartelle.cartella_stampe = base + QStringLiteral("stampe/");
            const QString modello = base + QStringLiteral("report/STAFAIV_STANDARD.RTM");
            if (!QFile::copy(QStringLiteral(VX_CARTELLA_REPORT "/STAVEN_STANDARD.RTM"), modello))
                return 1;
            dialogo_pdf dialogo;
            dialogo.file = base + QStringLiteral("fatture.pdf");
            const QString nudo = base + QStringLiteral("nudo.pdf");
            tempi_run vx;
            tempi_nudo client;
            // One way after the other at each try: a load that comes and
            // goes on a shared machine weighs on both alike.
            for (int i = 0; i < prove; ++i) {
                run_stampa(modulo, dialogo, vx);
                const modello_nudo::cifre c{decimali_maschera(modulo->formati.maschera_quantita),
                                            vcl::format_settings()};
                run_nudo(modello_nudo::leggi_modello(modello), c, nudo, client);
            }
            std::printf("work table filled (another figure)  %9.1f ms\n", vx.riempimento);
            std::printf("print step, template to one PDF     %9.1f ms\n", vx.stampa);
            std::printf("bare Connector/C read of the table  %9.1f ms\n", client.lettura);
            std::printf("bare read + QPainter/QPdfWriter     %9.1f ms\n", client.totale);
            std::printf("pages: print %s, bare loop %s\n", qPrintable(bench_righe::pagine_pdf(dialogo.file)),
                        qPrintable(bench_righe::pagine_pdf(nudo)));
            bench_finestre::riga("stampa_documenti", vx.stampa, client.totale, client.righe);
            // Both PDFs kept to be looked at side by side, when asked.
            if (const QString tieni = qEnvironmentVariable("VX_BENCH_PDF_DIR"); !tieni.isEmpty())
                for (const QString& pdf : {dialogo.file, nudo}) {
                    QFile::remove(tieni + u'/' + QFileInfo(pdf).fileName());
                    QFile::copy(pdf, tieni + u'/' + QFileInfo(pdf).fileName());
                }
            return 0;
        });
}
