// The query print over a query handed to it, on temporary folder trees: the
// code's template made from the standard the first time and found after,
// the folders searched from the program's own templates, the one-entry
// model box, and the printed columns of the query without the signature.
#include "QVSTAQUERY.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "ModalResult.h"
#include "SchermataDiProva.h"
#include "StampaDiProva.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TempFolder.h"
#include "VerificaPdf.h"
#include "paths.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// Fixture on a real database and a temporary folder tree. SetUp stores the standard template just
// once, under base02/report, and no template for the tests' own codes, so whatever file a test
// finds for its code was made by the form or written by the test itself.
class DbStaQuery : public vx_test::DbSchermata {
protected:
    vx_test::TempFolder cartelle;
    // The shipped standard template, kept to compare byte for byte with the copies the form makes.
    QByteArray standard;

    void SetUp() override
    {
        DbSchermata::SetUp();
        vx_test::imposta_cartelle_stampa(*m, cartelle);
        programma(QStringLiteral("STAQUERY"), QStringLiteral("stampa query"));
        standard = vx_test::file_bytes(QStringLiteral(VX_CARTELLA_REPORT "/STAQUERY_STANDARD.RTM"));
        // A missing file reads as empty bytes, so an empty standard would let a comparison with a
        // copy that was never made succeed.
        ASSERT_FALSE(standard.isEmpty());
        cartelle.write_bytes(QStringLiteral("c/base02/report/STAQUERY_STANDARD.RTM"), standard);
        // Four articles, two of which fall outside the range apri asks for. The quantity 2.5 shows
        // the printed number format, expected as 2,50.
        for (const char* codice : {"A1", "A2", "A3", "A4"})
            esegui_ditta(QStringLiteral("insert into art (codice, descrizione1, pezzi_confezione) values (:c, "
                                        "concat('articolo ', :c), 2.5)"),
                         {QLatin1String(codice)});
    }

    // The form as the viewer opens it: the code and a query of two
    // parameters, shown.
    TSTAQUERY* apri(const QString& codice)
    {
        TSTAQUERY* f = vcl::create_form<TSTAQUERY>(nullptr);
        f->codice = codice;
        // The range leaves A1 and A4 out, and the constant column firma gives the print something
        // it has to drop. The alias cod_art lets a test see how a title is made from a field name.
        f->query_staquery->SQL().set_Text(
            QStringLiteral("select codice as cod_art, descrizione1, pezzi_confezione, 'segreto' as firma from art "
                           "where codice >= :da and codice <= :a order by codice"));
        // The parameters are reached by position, :da first and :a second, so they can be set only
        // after the text that declares them.
        f->query_staquery->Params().Items(0)->set_AsString(QStringLiteral("A2"));
        f->query_staquery->Params().Items(1)->set_AsString(QStringLiteral("A3"));
        // Code, text and parameters have to be in place by now: showing the form is what fills the
        // model box and makes a missing template.
        mostra(f);
        // A fixed clock makes the archive name that stampa looks for predictable.
        f->ora_corrente = [] { return vx_test::ora_di_prova(); };
        return f;
    }

    // One run to the archive under its proposed name: the printed lines,
    // blanks made single; the file goes afterwards.
    QStringList stampa(TSTAQUERY* f)
    {
        f->v_file->set_Down(true);
        // The file dialog is cancelled, and the print is still expected under the name the form
        // proposes.
        driver->handle_form(QStringLiteral("OpenDialog"), [](QWidget*) { return int(vcl::mrCancel); });
        f->v_conferma->click();
        // The name joins the user, the description given to programma in SetUp and the fixed time,
        // with blanks where a time would have colons.
        const QString file = paths::native(
            QStringLiteral("c:\\base01\\stampe\\MARIO_stampa query_2024 05 06-07 08 09.RAF"));
        // A fatal assertion cannot be used in a function that returns a value, so a missing file
        // is recorded and the run goes on.
        EXPECT_TRUE(QFile::exists(file));
        QStringList righe;
        for (const QString& r : vx_test::pdf_lines(file))
            righe << r.simplified();
        const vx_test::VerificaPdf verifica(file, 0.25 * 72);
        verifica.salva_pagina(1, QStringLiteral("query"));
        // Kept in a member because the lines are the return value. Each print overwrites it, so a
        // test must read it before printing again.
        difetti = verifica.difetti();
        // With the clock fixed, every print of a test has the same name. A file left behind would
        // make the next existence check pass without a print.
        QFile::remove(file);
        return righe;
    }

    // What the last print showed wrong to its reader.
    QStringList difetti;

    // The bytes of a template below the temporary c folder, empty when there is no such file.
    QByteArray modello(const QString& relativo) const
    {
        return vx_test::file_bytes(cartelle.path(QStringLiteral("c/") + relativo));
    }
};

TEST_F(DbStaQuery, TheFirstPrintMakesTheCodesTemplateFromTheStandardAndTheNextFindsIt)
{
    // The guarded pointer turns null if the form is destroyed, for instance on closing.
    QPointer<TSTAQUERY> f = apri(QStringLiteral("SITPROVA"));
    ASSERT_TRUE(f);
    // The box shows the code with its extension, while the file on disk also carries the STAQUERY_
    // prefix.
    EXPECT_EQ(f->v_modello->Items(), QStringList{QStringLiteral("SITPROVA.RTM")});
    EXPECT_EQ(f->v_modello->ItemIndex(), 0);
    EXPECT_EQ(modello(QStringLiteral("base01/report/STAQUERY_SITPROVA.RTM")), standard);
    // The copy goes to base01/report alone; the other three folders of the search stay without
    // one.
    for (const char* altrove : {"base02/report/STAQUERY_SITPROVA.RTM", "base01/report_T1/STAQUERY_SITPROVA.RTM",
                                "base02/report_T1/STAQUERY_SITPROVA.RTM"})
        EXPECT_TRUE(modello(QLatin1String(altrove)).isEmpty()) << altrove;

    const QStringList righe = stampa(f);
    EXPECT_EQ(difetti, QStringList());
    // Underscores of the field names become blanks in the titles: cod_art prints as cod art.
    EXPECT_TRUE(righe.contains(QStringLiteral("cod art descrizione1 pezzi confezione")))
        << righe.join(u'\n').toStdString();
    EXPECT_TRUE(righe.contains(QStringLiteral("A2 articolo A2 2,50")));
    EXPECT_TRUE(righe.contains(QStringLiteral("A3 articolo A3 2,50")));
    // The lines are joined so that a forbidden word is found wherever it was printed, inside a
    // longer line too.
    const QString tutto = righe.join(u'\n');
    for (const char* assente : {"A1", "A4", "segreto", "firma"})
        EXPECT_FALSE(tutto.contains(QLatin1String(assente))) << assente;
    f->Close();

    // The user's own change of the made template is what prints next time.
    cartelle.write_bytes(QStringLiteral("c/base01/report/STAQUERY_SITPROVA.RTM"),
                         vx_test::modello_rtm(QStringLiteral("modello cambiato")));
    f = apri(QStringLiteral("SITPROVA"));
    ASSERT_TRUE(f);
    EXPECT_EQ(stampa(f), (QStringList{QStringLiteral("modello cambiato"), QStringLiteral("modello cambiato")}));
    EXPECT_EQ(modello(QStringLiteral("base01/report/STAQUERY_SITPROVA.RTM")),
              vx_test::modello_rtm(QStringLiteral("modello cambiato")))
        << "not copied again";
}

TEST_F(DbStaQuery, TheProgramsOwnTemplatesComeFirstTheCompanysBeforeTheCommonOne)
{
    // The expected order of the search, first choice first. Each template prints the name of its
    // own folder, so the first printed line tells which one was used.
    const char* cartelle_in_ordine[] = {"base02/report_T1", "base02/report", "base01/report_T1", "base01/report"};
    for (const char* c : cartelle_in_ordine)
        cartelle.write_bytes(QStringLiteral("c/%1/STAQUERY_SITPROVA.RTM").arg(QLatin1String(c)),
                             vx_test::modello_rtm(QStringLiteral("modello di %1").arg(QLatin1String(c))));
    // Each round removes the template that has just printed, so the next folder becomes the first
    // with a match; in the last round base01/report is the one left.
    for (const char* c : cartelle_in_ordine) {
        SCOPED_TRACE(c);
        QPointer<TSTAQUERY> f = apri(QStringLiteral("SITPROVA"));
        ASSERT_TRUE(f);
        // value(0) gives an empty string when nothing was printed, so the check fails instead of
        // reading past the end.
        EXPECT_EQ(stampa(f).value(0), QStringLiteral("modello di %1").arg(QLatin1String(c)));
        f->Close();
        QFile::remove(cartelle.path(QStringLiteral("c/%1/STAQUERY_SITPROVA.RTM").arg(QLatin1String(c))));
    }
}

TEST_F(DbStaQuery, ACodeWithPathSeparatorsNamesAFileInTheReportFolder)
{
    // Both kinds of separator become underscores, in the box and in the file name alike; left as
    // they are, they would point to subfolders of the report folder.
    QPointer<TSTAQUERY> f = apri(QStringLiteral("SIT/A\\B"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->v_modello->Items(), QStringList{QStringLiteral("SIT_A_B.RTM")});
    EXPECT_EQ(modello(QStringLiteral("base01/report/STAQUERY_SIT_A_B.RTM")), standard);
    EXPECT_TRUE(stampa(f).contains(QStringLiteral("A2 articolo A2 2,50")));
}

} // namespace

namespace {

// The query print of a user whose settings name a printer, in the PDF mode:
// the run forces its output and the form is usable again after it.
TEST_F(DbStaQuery, APdfRunOfAPrinterUserLeavesTheFormUsableForAnother)
{
    esegui_arc(QStringLiteral("insert into prt (codice, stampante, fronte_retro) values ('P1', 'Ufficio', 'no')"));
    // This row ties the printer setting P1 to the test's user and to this program.
    esegui_arc(QStringLiteral("insert into utp (utn_codice, prg_codice, prt_codice) values ('MARIO', 'STAQUERY', "
                              "'P1')"));
    QPointer<TSTAQUERY> f = apri(QStringLiteral("SITPROVA"));
    ASSERT_TRUE(f);
    f->tool_pdf->click();
    const QString pdf = paths::native(f->nome_file_pdf());
    // The second round is the real check: it prints again with the same form, which works only if
    // the first run gave its controls back.
    for (int giro = 1; giro <= 2; ++giro) {
        SCOPED_TRACE(giro);
        // Removed before each click, so that the file found afterwards comes from this round.
        QFile::remove(pdf);
        f->v_conferma->click();
        EXPECT_TRUE(QFile::exists(pdf)) << "the click printed";
        // Fatal, because the checks below would go through a null pointer if the run had destroyed
        // the form.
        ASSERT_FALSE(f.isNull());
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->v_conferma->isEnabled());
        EXPECT_TRUE(f->v_esci->isEnabled());
        EXPECT_TRUE(f->toolbar->isEnabled());
    }
    f->v_esci->click();
    // Leaving may hide the form or destroy it, and both count as closed.
    EXPECT_FALSE(f && f->isVisible());
}

} // namespace
