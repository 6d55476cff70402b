/*
 * Builds the surroundings of a print run and drives the print form from the launcher to the lines
 * of its PDF. The free functions make templates, point a module's folders at a temporary drive C
 * and run a shown form to PDF; the fixture combines them with a program row and a registered
 * class. Templates have to be in the "report" folder before a run reads them. Module and files
 * meet through the drive mapping: the module holds "c:\" paths, while the helpers write under the
 * temporary folder's "c".
 */
#include "DbProgrammaStampa.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <QFile>

#include "DMARC.h"
#include "ProgrammiDiProva.h"
#include "QVSTAMPAPROVA.h"
#include "VerificaPdf.h"
#include "StampaDiProva.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "paths.h"

namespace vx_test {

QByteArray modello_rtm(const QString& testo, const QString& impostazioni)
{
    // Both arguments are pasted in unescaped: `impostazioni` lands among the attributes of the
    // report tag, `testo` inside the label, so a "<" or "&" in the text must come already escaped.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\" ") + impostazioni +
            QStringLiteral(">\n  <band kind=\"detail\" height=\"0.4\">\n    <label name=\"pp_testo\" width=\"5\" "
                           "height=\"0.3\">") +
            testo + QStringLiteral("</label>\n  </band>\n</report>\n"))
        .toUtf8();
}

QByteArray modello_descrizione_rtm(const QString& impostazioni)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\" ") + impostazioni +
            QStringLiteral(">\n  <band kind=\"detail\" height=\"0.3\">\n    <dbtext name=\"pp_descrizione\" "
                           "datafield=\"descrizione\" width=\"5\" height=\"0.25\"/>\n  </band>\n</report>\n"))
        .toUtf8();
}

QDateTime ora_di_prova() { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 123)); }

void imposta_cartelle_stampa(TARC& modulo, TempFolder& cartelle)
{
    cartelle.map_drive(u'C', QStringLiteral("c"));
    modulo.cartelle.cartella_base_01 = QStringLiteral("c:\\base01\\");
    modulo.cartelle.cartella_base_02 = QStringLiteral("c:\\base02\\");
    modulo.cartelle.cartella_stampe = QStringLiteral("c:\\base01\\stampe\\");
    modulo.cartelle.cartella_stampe_personalizzata.clear();
    modulo.cartelle.cartella_allegati_email = QStringLiteral("c:\\allegati\\");
    modulo.cartelle.cartella_documenti_ditta = QStringLiteral("c:\\documenti\\T1\\");
    modulo.cartelle.cartella_esportazioni = QStringLiteral("c:\\esportazioni\\");
    for (const char* cartella : {"c/base01/stampe", "c/allegati", "c/documenti/T1", "c/esportazioni"})
        cartelle.make_dir(QLatin1String(cartella));
}

QString programmi_standard()
{
    QFile prg(QStringLiteral(VX_SOURCE_DIR "/sql/standard/prg.sql"));
    EXPECT_TRUE(prg.open(QIODevice::ReadOnly));
    return QString::fromUtf8(prg.readAll());
}

void copia_modello(TempFolder& cartelle, const QString& base, const QString& file)
{
    const QString cartella = QStringLiteral("c/") + base + QStringLiteral("/report");
    cartelle.make_dir(cartella);
    // QFile::copy does not overwrite, so copying the same template twice into one base folder
    // fails here.
    EXPECT_TRUE(
        QFile::copy(QStringLiteral(VX_SOURCE_DIR "/report/") + file, cartelle.path() + u'/' + cartella + u'/' + file))
        << file.toStdString();
}

QStringList stampa_pdf(TSTAMPA& f, TempFolder& cartelle, QStringList* difetti, double margine)
{
    // Kept until the function returns, so it is in place while Conferma runs.
    const ApritoreFinto apritore(cartelle);
    f.tool_pdf->click();
    // The name is taken after the PDF button and before Conferma, so it does not depend on what
    // the run leaves in the form.
    const QString pdf = paths::native(f.nome_file_pdf());
    f.v_conferma->click();
    EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    // Without a PDF `difetti` keeps what the caller had in it; `margine` counts only when
    // `difetti` is given.
    if (difetti && QFile::exists(pdf)) {
        const VerificaPdf verifica(pdf, margine);
        verifica.salva_pagina(1, QStringLiteral("stampa"));
        *difetti = verifica.difetti();
    }
    return pdf_lines(pdf);
}

void DbProgrammaStampa::SetUp()
{
    DbElabora::SetUp();
    // Back to its defaults, so that settings made by one test do not reach the next.
    prova_stampa = impostazione_stampa_prova{};
    inizializza_QVSTAMPAPROVA();
    togli_alla_fine(QStringLiteral("TSTAMPAPROVA"));
    esegui_arc(QStringLiteral(
        "insert into prg (codice, descrizione, record_standard) values ('STAMPAPROVA', 'stampa di prova', 'no')"));
    imposta_cartelle_stampa(*m, cartelle);
    // The preview of a run stays open beside the form, freed with it.
    modello_stampa(QStringLiteral("STANDARD"), modello_descrizione_rtm(QStringLiteral("modalpreview=\"false\"")));
}

void DbProgrammaStampa::TearDown()
{
    if (QPointer<TSTAMPAPROVA> f = lanciata<TSTAMPAPROVA>())
        f->Close();
    // Deferred deletions wait for an event loop, which a test does not run by itself; they are
    // delivered here, while the session that the forms use still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbElabora::TearDown();
}

TSTAMPAPROVA* DbProgrammaStampa::apri()
{
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("stampaprova"), QVariant(), false));
    // Forms already waiting for deletion go first, so that the search below does not find one of
    // them. When no form is found the result is null, and the caller has to check it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TSTAMPAPROVA* f = lanciata<TSTAMPAPROVA>();
    if (f) {
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    }
    return f;
}

void DbProgrammaStampa::modello_stampa(const QString& modello, const QByteArray& contenuto)
{
    cartelle.write_bytes(QStringLiteral("c/base01/report/STAMPAPROVA_") + modello + QStringLiteral(".RTM"), contenuto);
}

QString DbProgrammaStampa::su_disco(const QString& percorso) const { return paths::native(percorso); }

} // namespace vx_test
