// Times the sales print's PDF mode over a year of invoices (one run per
// invoice, each its own PDF filed under its name), against a bare QPdfWriter
// loop writing the same one-page PDFs with the same texts, in one run.
//   vx_bench_pdf_documenti <client options file> <system database> <company database>
// Prints "pdf_documenti rows=<documents> vx_ms=<ms> client_ms=<ms> ratio=<vx/client>".
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "DMARC.h"
#include "FormKit.h"
#include "QVSTAVEN.h"
#include "TField.h"
#include "TRzCheckBox.h"
#include "TRzToolButton.h"
#include "lookup/bench_finestre.h"
#include "stampa_fatture_bench.h"

using namespace bench_finestre;

namespace {

// One line per record: the document's number.
const char* const modello_pdf = R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" units="inch" passsetting="one" orientation="portrait" papername="A4" paperwidth="8.2677" paperheight="11.6929" marginleft="0.4" margintop="0.4" marginright="0.4" marginbottom="0.4">
  <band kind="detail" name="ppDetailBand_documenti_01" height="0.3">
    <dbtext name="pp_numero" datafield="numero_documento" left="0" top="0" width="3" height="0.25" fontsize="10"/>
  </band>
</report>
)";

// Returns the milliseconds of the whole loop, file completion included: the painter, declared
// after the writer, is destroyed first at the end of each turn, which ends the page before the
// writer goes away.
double pdf_nudi(const QString& cartella, const QStringList& numeri)
{
    QElapsedTimer t;
    t.start();
    for (const QString& n : numeri) {
        QPdfWriter w(cartella + QStringLiteral("/nudo_") + n + QStringLiteral(".pdf"));
        w.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&w);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        // Device units: at QPdfWriter's default 1200 dpi, 400 is a third of an inch from the
        // page's margins.
        p.drawText(QPointF(400, 400), n);
    }
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    return esegui_bench(argc, argv, "vx_bench_pdf_documenti", [](const QString&, const QString&, TARC* modulo) {
        collega(modulo->arcsor, QStringLiteral("arc_ordinamento"));
        // Holds the template and every PDF of both ways; the folder is deleted with its content
        // when the lambda returns.
        QTemporaryDir dir;
        // The trailing slash matters, as the paths below are built by plain concatenation.
        const QString base = dir.path() + u'/';
        QDir().mkpath(base + QStringLiteral("report"));
        QDir().mkpath(base + QStringLiteral("stampe"));
        QDir().mkpath(base + QStringLiteral("documenti/pdf"));
        modulo->cartelle.cartella_base_01 = base;
        modulo->cartelle.cartella_base_02 = base;
        modulo->cartelle.cartella_stampe = base + QStringLiteral("stampe/");
        modulo->cartelle.cartella_documenti_ditta = base + QStringLiteral("documenti/");
        auto f = stampa_fatture_2024(modulo);
        // The template's file name is made from two of the form's own fields, so it can only be
        // written once the form exists.
        QFile modello(base + QStringLiteral("report/") + f->programma + u'_' + f->nome_template);
        modello.open(QIODevice::WriteOnly);
        modello.write(modello_pdf);
        modello.close();
        f->v_tipo_stampa->set_ItemIndex(1);
        f->v_autorizzazione_email->set_Checked(true);
        f->tool_pdf->set_Down(true);
        f->tool_pdf->Click();
        // This pass over the selection runs before the timer starts and only gathers the numbers
        // to expect.
        f->costruisci_query_selezione();
        f->query->Open();
        QStringList numeri;
        for (f->query->First(); !f->query->Eof(); f->query->Next())
            numeri << f->query->FieldText(QStringLiteral("numero_documento"));
        // A number found on several rows counts once: 1, 1, 2 leaves two numbers, so two PDFs are
        // expected.
        numeri.removeDuplicates();
        QElapsedTimer t;
        t.start();
        f->esegue_stampa();
        const double vx = double(t.nsecsElapsed()) / 1e6;
        // The form is released after the time is taken, so its teardown stays out of the figure.
        f.reset();
        // Counts the files directly in documenti/pdf; the bare loop writes to the folder's root,
        // and only later.
        const int fatti = int(QDir(base + QStringLiteral("documenti/pdf")).entryList(QDir::Files).size());
        // With a different number of PDFs the two times would not cover the same work, so no
        // result line is printed.
        if (fatti != numeri.size()) {
            std::fprintf(stderr, "PDFs written: %d of %d\n", fatti, int(numeri.size()));
            return 1;
        }
        // The bare loop runs here, once, and its time takes the client's place in the ratio.
        riga("pdf_documenti", vx, pdf_nudi(dir.path(), numeri), int(numeri.size()));
        return 0;
    });
}
