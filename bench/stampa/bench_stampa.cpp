// The print program of the tests run from its form to PDF, as a user runs
// it (Conferma in the PDF mode: sort orders and filters looked up, the
// template loaded, the headers, the parameters query, the program's query
// read, two passes, the PDF written and recorded), on 20,000 rows of five
// fields. Against the mariadb client running the same SELECT plus the bare
// QPainter / QPdfWriter loop of the report bench drawing those rows.
//   vx_bench_stampa <client options file> <system database> <company database>
// The work database is the system database's name + "_ordinamento". Prints
// the seconds of each way and the ratio of the run to the two together.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QVSTAMPAPROVA.h"
#include "TRzToolButton.h"
#include "TRzBitBtn.h"
#include "TppReport.h"
#include "lookup/bench_finestre.h"
#include "report/righe_bench.h"

namespace {

const QString sql_righe = QStringLiteral(
    "select codice, descrizione, quantita, prezzo, magazzino from righe order by id");

// The program's standard template: the five fields where the bare loop
// draws them.
QByteArray modello_righe()
{
    QString campi;
    for (int c = 0; c < 5; ++c)
        campi += QStringLiteral(
                     "    <dbtext name=\"pp_%1\" datafield=\"%1\" left=\"%2\" width=\"%3\" height=\"%4\"/>\n")
                     .arg(QLatin1String(bench_righe::names[c]))
                     .arg(bench_righe::lefts_mm[c])
                     .arg(bench_righe::widths_mm[c])
                     .arg(bench_righe::row_mm);
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\" units=\"mm\" "
                           "paperwidth=\"%3\" paperheight=\"%4\" marginleft=\"%1\" margintop=\"%1\" marginright=\"%1\" "
                           "marginbottom=\"%1\">\n"
                           "  <band kind=\"detail\" height=\"%2\">\n")
                .arg(bench_righe::margin_mm)
                .arg(bench_righe::row_mm)
                .arg(bench_righe::paper_w)
                .arg(bench_righe::paper_h) +
            campi + QStringLiteral("  </band>\n</report>\n"))
        .toUtf8();
}

} // namespace

int main(int argc, char** argv)
{
    return bench_finestre::esegui_bench(
        argc, argv, "vx_bench_stampa", [](const QString& opzioni, const QString& ditta, TARC* modulo) {
            bench_finestre::collega(modulo->arcsor, modulo->arc->Database() + QStringLiteral("_ordinamento"));
            QTemporaryDir disco;
            qputenv("VX_DRIVE_C", QFile::encodeName(disco.path()));
            modulo->cartelle.cartella_base_01 = QStringLiteral("c:\\base01\\");
            modulo->cartelle.cartella_base_02 = QStringLiteral("c:\\base02\\");
            modulo->cartelle.cartella_stampe = QStringLiteral("c:\\base01\\stampe\\");
            QDir(disco.path()).mkpath(QStringLiteral("base01/report"));
            QFile modello(disco.path() + QStringLiteral("/base01/report/STAMPAPROVA_STANDARD.RTM"));
            if (!modello.open(QIODevice::WriteOnly) || modello.write(modello_righe()) < 0)
                return 1;
            modello.close();

            inizializza_QVSTAMPAPROVA();
            prova_stampa.dati = sql_righe;
            auto f = vcl::create_scoped_form<TSTAMPAPROVA>(nullptr);
            f->Show();
            QApplication::processEvents();
            f->tool_pdf->click();
            // Timed without a desktop viewer opening each PDF.
            f->tool_visualizza_file->set_Down(false);
            const double vx = bench_righe::best_of_three([&] {
                QElapsedTimer t;
                t.start();
                f->v_confermaClick(f->v_conferma);
                return t.nsecsElapsed() / 1e9;
            });
            const QString pdf = disco.path() + QStringLiteral("/base01/stampe/MARIO_STAMPAPROVA.pdf");
            if (!QFile::exists(pdf) || !f->v_conferma->isEnabled()) {
                std::fprintf(stderr, "the run made no PDF or did not end\n");
                return 1;
            }

            const double client = bench_finestre::client_ms(opzioni, ditta, sql_righe) / 1000;
            TMyQuery_vx righe;
            righe.set_Connection(modulo->arcdit);
            righe.SQL().set_Text(sql_righe);
            righe.Open();
            const QString nudo = disco.path() + QStringLiteral("/nudo.pdf");
            const double ciclo = bench_righe::best_of_three([&] { return bench_righe::bare(righe, nudo); });
            std::printf("rows %d\n", righe.RecordCount());
            std::printf("STAMPAPROVA to PDF from Conferma  %8.3f s\n", vx);
            std::printf("mariadb client SELECT            %8.3f s\n", client);
            std::printf("bare QPainter/QPdfWriter loop    %8.3f s\n", ciclo);
            std::printf("ratio run / (client + loop)      %8.2fx\n", vx / (client + ciclo));
            std::printf("pages: run %s, loop %s\n", qPrintable(bench_righe::pagine_pdf(pdf)),
                        qPrintable(bench_righe::pagine_pdf(nudo)));
            f.reset();
            return 0;
        });
}
