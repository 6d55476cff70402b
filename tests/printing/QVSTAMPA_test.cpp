// The print base as its programs use it, opened through the launcher: the
// settings of user, program and company, the outputs and their keys, the
// e-mail and PDF modes, the active report, the saved sets and Conferma.
#include "QVSTAMPA.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DbProgrammaStampa.h"
#include "DMARC.h"
#include "Exception.h"
#include "QVSTAMPAPROVA.h"
#include "TRzBitBtn.h"
#include "TRzPanel.h"
#include "TRzStatusBar.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TStatusPanel.h"
#include "TVirtualTable.h"
#include "TempFolder.h"
#include "TppDBPipeline.h"
#include "TppComponent.h"
#include "TppReport.h"
#include "StampaDiProva.h"
#include "TRzCheckBox.h"
#include "TRzGroupBox.h"
#include "TRzPageControl.h"
#include "elaborazioni_di_prova.h"
#include "raizeedit_vx.h"

namespace {

using vx_test::pdf_lines;

// The dialog driver that also keeps the kind of every message box.
class driver_tipi : public vx_test::DialogDriver {
public:
    // Kinds in the order the boxes appeared, kept for the whole test rather than for one form.
    // Tests compare the complete list, so a second form in the same test finds the kinds of the
    // first still in it.
    QList<vcl::MsgDlgType> tipi;
    int message_box(const vcl::MessageRequest& richiesta) override
    {
        // Stored before the base class answers, so the kind is kept even if that call does not
        // return normally.
        tipi << richiesta.type;
        return DialogDriver::message_box(richiesta);
    }
};

using vx_test::modello_rtm;

// Fixture that leaves each test with the STAMPAPROVA program row, the printers P1 to P3, three
// models in base01/report and a form state set back to its defaults. The settings rows are not
// written here: a test adds its own through utp, prp and testo_query and then opens the form,
// because the settings are read while it opens.
class DbStampa : public vx_test::DbElabora {
protected:
    // Borrowed pointer to the object that driver owns. It is valid only as long as driver is not
    // replaced, so a test that installs another driver must not read tipi through it afterwards.
    driver_tipi* messaggi = nullptr;
    // Drive C: the two base folders of the templates and the program's folder.
    vx_test::TempFolder cartelle;

    // The base fixture has to run first: the folders, the driver and the SQL helper used below
    // come from it.
    void SetUp() override
    {
        DbElabora::SetUp();
        vx_test::imposta_cartelle_stampa(*m, cartelle);
        // The models the settings name; a run's preview stays open beside
        // the form, freed with it.
        for (const char* nome : {"STANDARD", "MODELLO1", "MODELLO2"})
            modello(QStringLiteral("base01/report"), QLatin1String(nome), QLatin1String(nome),
                    QStringLiteral("modalpreview=\"false\""));
        // The inherited driver is destroyed before the new one is constructed, so two drivers
        // never exist side by side. The raw pointer is taken before the move, which leaves d
        // empty.
        driver.reset();
        auto d = std::make_unique<driver_tipi>();
        messaggi = d.get();
        driver = std::move(d);
        // prova_stampa is state shared between the tests and the form. It is reset here and again
        // in TearDown, since a test may leave in it a callback that captures its own local
        // variables by reference.
        prova_stampa = impostazione_stampa_prova{};
        inizializza_QVSTAMPAPROVA();
        togli_alla_fine(QStringLiteral("TSTAMPAPROVA"));
        esegui_arc(QStringLiteral(
            "insert into prg (codice, descrizione, record_standard) values ('STAMPAPROVA', 'stampa di prova', 'no')"));
        // P3 exists with an empty printer name on purpose: a setting that points to it has to fall
        // back to the user's printer.
        esegui_arc(QStringLiteral("insert into prt (codice, stampante) values ('P1', 'Stampante ufficio'), "
                                  "('P2', 'Laser'), ('P3', '')"));
    }
    void TearDown() override
    {
        // The form goes first, while its settings and the database are still there. With no form
        // open aperta gives null, which chiudi accepts.
        chiudi(aperta());
        prova_stampa = impostazione_stampa_prova{};
        DbElabora::TearDown();
    }

    // STAMPAPROVA_<nome>.RTM in the folder (relative to drive C).
    void modello(const QString& cartella, const QString& nome, const QString& testo,
                 const QString& impostazioni = QString())
    {
        // With the folder base01/report and the name MODELLO1 the file becomes
        // c/base01/report/STAMPAPROVA_MODELLO1.RTM. The impostazioni text is handed on as report
        // attributes, so a caller has to escape the inner quotes itself.
        cartelle.write_bytes(QStringLiteral("c/") + cartella + QStringLiteral("/STAMPAPROVA_") + nome +
                                 QStringLiteral(".RTM"),
                             modello_rtm(testo, impostazioni));
    }
    void svuota_cartelle()
    {
        // Also takes away the three models written by SetUp, since both base folders go with
        // everything in them.
        for (const char* base : {"base01", "base02"})
            QDir(cartelle.path(QStringLiteral("c/") + QLatin1String(base))).removeRecursively();
    }
    static TSTAMPAPROVA* aperta()
    {
        // A form that was closed but not yet deleted is still among the top level widgets; the
        // visibility test keeps it from being returned.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TSTAMPAPROVA*>(w); s && s->isVisible())
                return s;
        return nullptr;
    }
    // The program opened by its code as the menus open it, active.
    TSTAMPAPROVA* apri()
    {
        // The code is passed in lower case while the prg row holds it in upper case, so each
        // opening also relies on the launcher matching the two.
        EXPECT_TRUE(m->esegui_programma(QStringLiteral("stampaprova"), QVariant(), false));
        // Pending deletions are carried out before the search, so a form that closed itself while
        // opening is gone. The result is then null, which is why callers check it with ASSERT_TRUE
        // before using it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TSTAMPAPROVA* f = aperta();
        if (f) {
            f->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        }
        return f;
    }
    static void chiudi(QPointer<TSTAMPAPROVA> f)
    {
        // The parameter is a QPointer, so it turns null by itself if the form was already freed.
        // The deletions are flushed at once because the next opening must not meet the old form.
        if (f)
            f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // True when the form closed and freed itself.
    static bool chiusa(const QPointer<TSTAMPAPROVA>& f)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A form that is hidden but still alive counts as closed as well, so a true result does
        // not prove that the object was freed.
        return f.isNull() || !f->isVisible();
    }
    void utp(const QString& colonne, const QString& valori)
    {
        // The values are pasted into the statement as SQL text, so strings need their own quotes:
        // the column copie with the value 3 ends as "values ('MARIO', 'STAMPAPROVA', 3)". The row
        // belongs to MARIO, the user the tests run as.
        esegui_arc(QStringLiteral("insert into utp (utn_codice, prg_codice, ") + colonne +
                   QStringLiteral(") values ('MARIO', 'STAMPAPROVA', ") + valori + u')');
    }
    void prp(const QString& ditta, const QString& colonne, const QString& valori)
    {
        // The company is bound as a parameter while the values are pasted as SQL. An empty QString
        // gives the row without a company, which serves when the company T1 has none of its own.
        esegui_arc(QStringLiteral("insert into prp (prg_codice, dit_codice, ") + colonne +
                       QStringLiteral(") values ('STAMPAPROVA', :d, ") + valori + u')',
                   {ditta});
    }
    void testo_query(const QString& testo)
    {
        esegui_arc(QStringLiteral("update prg set testo_query = :t where codice = 'STAMPAPROVA'"), {testo});
    }
    static QString uscita_premuta(TSTAMPA* f)
    {
        // Gives the first pressed button in the order preview, printer, file, Excel. An empty
        // result means that none is down.
        for (vcl::TRzToolButton* b : {f->v_visualizza, f->v_stampa, f->v_file, f->v_excel})
            if (b->Down())
                return b->objectName();
        return QString();
    }
    // "VSFE" for the enabled outputs, "-" for a disabled one.
    static QString uscite_abilitate(TSTAMPA* f)
    {
        QString r;
        const char* lettere = "VSFE";
        int i = 0;
        // Both branches advance i, so a letter stays tied to its button when an earlier one is
        // disabled. With only the file and Excel outputs off the result is "VS--".
        for (vcl::TRzToolButton* b : {f->v_visualizza, f->v_stampa, f->v_file, f->v_excel})
            r += b->isEnabled() ? QChar::fromLatin1(lettere[i++]) : (++i, u'-');
        return r;
    }
    static void tasto(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // The queued events are processed before returning, so a focus change or a slot started by
        // the key has taken effect when the caller checks the form.
        QTest::keyClick(w, Qt::Key(key), m);
        QApplication::processEvents();
    }
};

// One row of the settings table: the rows to write, then what the form must show. A nullptr means
// that the row is not written, whereas an empty string is a real value. The prp texts give
// template, consenti_stampa and copie in this order.
struct caso_impostazioni {
    const char* nome;
    const char* utp_colonne; // nullptr: no utp row
    const char* utp_valori;
    const char* prp_ditta; // nullptr: no prp row of the company
    const char* prp_vuota; // nullptr: no prp row with an empty company
    const char* prt_utente;
    const char* modello;
    int copie;
    const char* stampante;
    const char* premuta;
    const char* abilitate;
};

TEST_F(DbStampa, TheSettingsComeFromTheUtpRowElseFromTheProgramRowsAndAreNeverMixed)
{
    // In the first case the utp row has an empty template and the company row names MODELLO1 with
    // printing off, yet the form shows STANDARD.RTM with the printer enabled: once a utp row
    // exists, its gaps are filled by defaults and not from prp. Copies of 0 become 1. A printer
    // from utp presses v_stampa, while the user's own printer leaves the preview pressed. An
    // output that is not allowed gives way to the preview, and with everything forbidden the file
    // button stays pressed though disabled.
    const caso_impostazioni casi[] = {
        {"utp alone", "template, consenti_stampa", "'', 'si'", "'MODELLO1', 'no', 0", nullptr, "", "STANDARD.RTM", 1,
         "", "v_visualizza", "VSF-"},
        {"company prp", nullptr, nullptr, "'modello1.rtm', 'si', 2", "'modello2.rtm', 'si', 4", "", "MODELLO1.RTM", 2,
         "", "v_visualizza", "VSF-"},
        {"empty-company prp", nullptr, nullptr, nullptr, "'modello2.rtm', 'si', 0", "", "MODELLO2.RTM", 1, "",
         "v_visualizza", "VSF-"},
        {"defaults", nullptr, nullptr, nullptr, nullptr, "", "STANDARD.RTM", 1, "", "v_visualizza", "VSF-"},
        {"copies 0", "copie", "0", nullptr, nullptr, "", "STANDARD.RTM", 1, "", "v_visualizza", "VSF-"},
        {"copies 3", "copie", "3", nullptr, nullptr, "", "STANDARD.RTM", 3, "", "v_visualizza", "VSF-"},
        {"utp printer", "prt_codice", "'P2'", nullptr, nullptr, "P1", "STANDARD.RTM", 1, "Laser", "v_stampa", "VSF-"},
        {"utp printer without name", "prt_codice", "'P3'", nullptr, nullptr, "P1", "STANDARD.RTM", 1,
         "Stampante ufficio", "v_stampa", "VSF-"},
        {"user printer", nullptr, nullptr, nullptr, nullptr, "P1", "STANDARD.RTM", 1, "Stampante ufficio",
         "v_visualizza", "VSF-"},
        {"printer output", "standard_output", "'stampante'", nullptr, nullptr, "", "STANDARD.RTM", 1, "", "v_stampa",
         "VSF-"},
        {"disk not allowed", "standard_output, consenti_archiviazione", "'disco', 'no'", nullptr, nullptr, "",
         "STANDARD.RTM", 1, "", "v_visualizza", "VS--"},
        {"only the disabled file", "consenti_anteprima, consenti_stampa, consenti_archiviazione", "'no', 'no', 'no'",
         nullptr, nullptr, "", "STANDARD.RTM", 1, "", "v_file", "----"},
    };
    for (const caso_impostazioni& c : casi) {
        SCOPED_TRACE(c.nome);
        // The rows of the previous case are removed, and the user's printer is written in each
        // turn even when empty. Otherwise P1 from one case would carry over into the next.
        for (const char* tabella : {"utp", "prp"})
            esegui_arc(QStringLiteral("delete from ") + QLatin1String(tabella));
        imposta(QStringLiteral("utn"), {QStringLiteral("prt_codice")}, {QLatin1String(c.prt_utente)});
        if (c.utp_colonne)
            utp(QLatin1String(c.utp_colonne), QLatin1String(c.utp_valori));
        if (c.prp_ditta)
            prp(QStringLiteral("T1"), QStringLiteral("template, consenti_stampa, copie"), QLatin1String(c.prp_ditta));
        if (c.prp_vuota)
            prp(QString(), QStringLiteral("template, consenti_stampa, copie"), QLatin1String(c.prp_vuota));

        QPointer<TSTAMPAPROVA> f = apri();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->nome_template, QLatin1String(c.modello));
        EXPECT_EQ(f->v_modello->Text(), QLatin1String(c.modello));
        EXPECT_EQ(f->copie, c.copie);
        EXPECT_EQ(f->print_stampante, QLatin1String(c.stampante));
        EXPECT_EQ(uscita_premuta(f), QLatin1String(c.premuta));
        EXPECT_EQ(uscite_abilitate(f), QLatin1String(c.abilitate));
        chiudi(f);
    }
}

TEST_F(DbStampa, TheSourceRowSetsTheRunFlags)
{
    // The four values are chosen to differ from what an ordinary opening shows, such as
    // riesegui_stampa, which keeps the form open after a run unless a row says otherwise.
    utp(QStringLiteral("riesegui_stampa, stampare_parametri_selezione, stampa_pdf, righe_evidenziate"),
        QStringLiteral("'no', 'si', 'si', 'si'"));
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->riesegui_stampa);
    EXPECT_TRUE(f->v_tool_selezioni_stampa->Down());
    EXPECT_TRUE(f->stampa_contestuale_pdf);
    EXPECT_EQ(f->print_righe_evidenziate, "si");
    EXPECT_EQ(f->tipo_programma, "stampa");
    EXPECT_TRUE(f->visualizzazione_diretta_pdf);
    // With no report chosen through prova_stampa the active report is ppReport, and its device
    // follows the pressed preview button.
    EXPECT_EQ(f->pp_report, f->ppReport);
    EXPECT_EQ(f->pp_report->DeviceType(), "Screen");
}

TEST_F(DbStampa, TheDirectPdfRequestServesTheFirstPrintProgramShownOnly)
{
    // The request lives in the shared module and not in the form. The first form takes it over and
    // clears it, so the second opening below starts with the PDF mode released and the preview
    // pressed.
    m->stampa.richiesta_stampa_diretta_pdf = QStringLiteral("si");
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->stampa_diretta_pdf);
    EXPECT_TRUE(f->tool_pdf->Down());
    EXPECT_FALSE(f->tool_pdf->isEnabled()) << "locked";
    EXPECT_TRUE(f->v_stampa->Down());
    EXPECT_FALSE(f->tool_email_report->isEnabled());
    EXPECT_NE(m->stampa.richiesta_stampa_diretta_pdf, "si");
    chiudi(f);

    f = apri();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->stampa_diretta_pdf);
    EXPECT_FALSE(f->tool_pdf->Down());
    EXPECT_TRUE(f->tool_pdf->isEnabled());
    EXPECT_TRUE(f->v_visualizza->Down());
}

TEST_F(DbStampa, TheActiveReportIsTheOneWithAPipeline)
{
    // The name tells the test form which of its reports gets the data pipeline. The base must then
    // find that report by itself and point pp_report to it.
    prova_stampa.report = QStringLiteral("ppReport_documenti");
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pp_report, f->ppReport_documenti);
    EXPECT_EQ(f->pp_report->DeviceType(), "Screen");
    // The documents report also needs tabella_nmc, opened and ordered by codice_documento.
    EXPECT_TRUE(f->tabella_nmc->Active());
    EXPECT_EQ(f->tabella_nmc->IndexFieldNames(), "codice_documento");
    chiudi(f);

    prova_stampa.report.clear();
    // The answer has to be registered before the launch, because the message comes up inside
    // esegui_programma while the form is still opening.
    driver->answer_message(vcl::mrOk, QStringLiteral("non è stata assegnata la pipeline (fonte dati)"));
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("stampaprova"), QVariant(), false));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(aperta(), nullptr) << "the form closes at once";
    EXPECT_EQ(messaggi->tipi, (QList<vcl::MsgDlgType>{vcl::mtWarning}));

    // Labels start with the printer as their device. When printing is not allowed the error is
    // shown, but this form stays open, whereas an ordinary form forced to a printer closes after
    // the same message.
    prova_stampa.report = QStringLiteral("ppReport_etichette");
    utp(QStringLiteral("consenti_stampa"), QStringLiteral("'no'"));
    driver->answer_message(vcl::mrOk, QStringLiteral("il programma non è abilitato alla stampa"));
    f = apri();
    ASSERT_TRUE(f) << "the labels form stays open";
    EXPECT_EQ(f->pp_report, f->ppReport_etichette);
    EXPECT_EQ(f->pp_report->DeviceType(), "Printer");
    EXPECT_FALSE(f->v_stampa->isEnabled());
    // The warning from the report without a pipeline is still the first entry, since the list
    // covers the whole test.
    EXPECT_EQ(messaggi->tipi, (QList<vcl::MsgDlgType>{vcl::mtWarning, vcl::mtError}));
}

// The abilita_excel flag is kept apart from the letter E because both count: an enabled Excel
// button is still passed over when the flag is false.
struct caso_uscita {
    const char* scelta;
    const char* abilitate; // letters of the enabled outputs, as uscite_abilitate
    bool excel;
    const char* attesa;
};

TEST_F(DbStampa, CtrlF1AndCtrlPStepToTheNextUsableOutput)
{
    // The step goes preview, printer, file, Excel and round to the preview, skipping what cannot
    // be used. From v_visualizza with "V-FE" the printer is skipped and the file follows; from
    // v_excel with "--FE" the search wraps past two disabled buttons to the file. With "-S--"
    // nothing else is usable, so the printer stays pressed.
    const caso_uscita casi[] = {
        {"v_visualizza", "VSF-", false, "v_stampa"}, {"v_stampa", "VSF-", false, "v_file"},
        {"v_file", "VSF-", false, "v_visualizza"},   {"v_file", "VSFE", true, "v_excel"},
        {"v_file", "VSFE", false, "v_visualizza"},   {"v_excel", "VSFE", true, "v_visualizza"},
        {"v_visualizza", "V-FE", true, "v_file"},    {"v_stampa", "-S--", false, "v_stampa"},
        {"v_excel", "--FE", true, "v_file"},
    };
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    fuoco(f->v_testo);
    int indice = 0;
    for (const caso_uscita& c : casi) {
        // The starting state is built again for each key, since the first key has already moved
        // the pressed button.
        for (const int key : {int(Qt::Key_F1), int(Qt::Key_P)}) {
            SCOPED_TRACE(testing::Message() << "case " << indice << (key == Qt::Key_P ? " Ctrl+P" : " Ctrl+F1"));
            int i = 0;
            for (vcl::TRzToolButton* b : {f->v_visualizza, f->v_stampa, f->v_file, f->v_excel})
                b->setEnabled(c.abilitate[i++] != '-');
            f->abilita_excel = c.excel;
            f->findChild<vcl::TRzToolButton*>(QLatin1String(c.scelta))->set_Down(true);
            tasto(f->v_testo, key, Qt::ControlModifier);
            EXPECT_EQ(uscita_premuta(f), QLatin1String(c.attesa));
        }
        ++indice;
    }

    f->invio_email = true;
    // The last case left the printer disabled, as in "--FE", so it must be enabled again before
    // the e-mail mode can step to it.
    f->v_stampa->setEnabled(true);
    f->v_visualizza->set_Down(true);
    tasto(f->v_testo, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(uscita_premuta(f), "v_stampa") << "e-mail forces the printer";
}

TEST_F(DbStampa, WithOnlyThePreviewAllowedCtrlPKeepsIt)
{
    // A query text is what makes the Excel output available. The default name of its file is the
    // program code in lower case.
    testo_query(QStringLiteral("select * from art /*WHERE*/"));
    // The flag abilita_excel is true in both turns; consenti_excel decides whether the output can
    // be reached. With "si" Ctrl+P goes from the preview to Excel, with "no" no other output is
    // left and the preview stays pressed.
    for (const char* excel : {"si", "no"}) {
        SCOPED_TRACE(excel);
        esegui_arc(QStringLiteral("delete from utp"));
        utp(QStringLiteral("consenti_stampa, consenti_archiviazione, consenti_excel"),
            QStringLiteral("'no', 'no', '") + QLatin1String(excel) + u'\'');
        QPointer<TSTAMPAPROVA> f = apri();
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->abilita_excel);
        EXPECT_EQ(f->nome_file_excel, "stampaprova");
        fuoco(f->v_testo);
        tasto(f->v_testo, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(uscita_premuta(f), QLatin1String(excel[0] == 's' ? "v_excel" : "v_visualizza"));
        chiudi(f);
    }
}

TEST_F(DbStampa, CtrlF5TogglesTheSelectionsPageAndCtrlEnterMovesToConferma)
{
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    fuoco(f->v_testo);
    tasto(f->v_testo, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_TRUE(f->v_tool_selezioni_stampa->Down());
    tasto(f->v_testo, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_FALSE(f->v_tool_selezioni_stampa->Down());

    tasto(f->v_testo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->v_conferma);

    // The entry is put in by hand in lower case and matches no file in the folders. This shows
    // that the name is taken over without a change of case and without a look at the disk.
    f->v_modello->set_Items({QStringLiteral("ridotto.rtm")});
    f->v_modello->set_ItemIndex(0);
    fuoco(f->v_modello);
    EXPECT_EQ(f->parte_attiva, "pannello_selezione");
    tasto(f->v_modello, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->v_conferma);
    EXPECT_EQ(f->nome_template, "ridotto.rtm") << "entering Conferma takes the box text as it is";
}

TEST_F(DbStampa, TheEmailModeForcesThePrinterAndLocksTheOtherModes)
{
    // With a query text Excel is offered too, so the outputs read "VSFE" whenever no mode is
    // pressed.
    testo_query(QStringLiteral("select 1"));
    // Both the server and the sender must be filled in, otherwise tool_email_report stays disabled
    // and the check right after the opening fails.
    imposta(QStringLiteral("utn"), {QStringLiteral("user_host"), QStringLiteral("user_e_mail")},
            {QStringLiteral("smtp.velmora.it"), QStringLiteral("ufficio@velmora.it")});
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->tool_email_report->isEnabled());
    // The base leaves these two buttons for each program to enable, so the test does it in the
    // program's place.
    for (vcl::TRzToolButton* b : {f->tool_email, f->tool_email_interattivo})
        b->setEnabled(true);

    // The mode buttons are toggles: one click enters the mode, the next one leaves it. While a
    // mode is on the four outputs are disabled but the printer remains pressed, so "----" does not
    // mean that no output is chosen.
    f->tool_email->click();
    EXPECT_TRUE(f->invio_email);
    EXPECT_TRUE(f->v_stampa->Down());
    EXPECT_FALSE(f->tool_email_interattivo->isEnabled());
    EXPECT_FALSE(f->tool_email_report->isEnabled());
    EXPECT_FALSE(f->tool_pdf->isEnabled());
    EXPECT_EQ(uscite_abilitate(f), "----");

    f->tool_email->click();
    EXPECT_FALSE(f->invio_email);
    EXPECT_TRUE(f->tool_email_interattivo->isEnabled());
    EXPECT_TRUE(f->tool_email_report->isEnabled());
    EXPECT_TRUE(f->tool_pdf->isEnabled());
    EXPECT_EQ(uscite_abilitate(f), "VSFE");

    f->tool_email_interattivo->click();
    EXPECT_TRUE(f->invio_email);
    EXPECT_FALSE(f->tool_email->isEnabled()) << "the roles swapped";
    f->tool_email_interattivo->click();

    f->tool_pdf->click();
    EXPECT_TRUE(f->v_stampa->Down());
    EXPECT_FALSE(f->tool_email->isEnabled());
    EXPECT_FALSE(f->tool_email_report->isEnabled());
    EXPECT_EQ(uscite_abilitate(f), "----");
    f->tool_pdf->click();
    EXPECT_TRUE(f->tool_email_report->isEnabled());
    EXPECT_EQ(uscite_abilitate(f), "VSFE");

    f->tool_email_report->click();
    EXPECT_TRUE(f->v_stampa->Down());
    EXPECT_EQ(uscite_abilitate(f), "----");
    EXPECT_FALSE(f->tool_pdf->isEnabled());
    EXPECT_FALSE(f->tool_email->isEnabled());
    f->tool_email_report->click();
    EXPECT_EQ(uscite_abilitate(f), "VSFE");
    EXPECT_TRUE(f->tool_email->isEnabled());

    // The flag is set directly, without its button, so the outputs are still enabled and the click
    // on the preview gets through. The click handler itself has to turn the choice back to the
    // printer.
    f->invio_email = true;
    f->v_visualizza->click();
    EXPECT_TRUE(f->v_stampa->Down()) << "e-mail always prints through the PDF device";
}

// Pressing a mode and releasing it gives back only what the settings, the
// user's mail account and the program itself allowed before.
TEST_F(DbStampa, ReleasingAModeEnablesOnlyWhatTheSettingsAndTheProgramAllow)
{
    // One row says what was allowed before the mode was pressed and what must be enabled after its
    // release. The last four flags follow the order in which the buttons are named there, and the
    // outputs use the letters of uscite_abilitate.
    struct Caso {
        const char* nome;
        const char* utp_colonne;
        const char* utp_valori;
        bool posta;
        // What the program does at its show: enables the e-mail buttons it
        // uses, disables what it does not offer.
        std::function<void(TSTAMPAPROVA*)> programma;
        // A pointer to member, because the form that holds the button does not exist yet when the
        // table is built. It is resolved on each new form.
        vcl::TRzToolButton* TSTAMPAPROVA::*modo;
        const char* uscite;
        bool email, interattivo, report, pdf;
    };
    const auto entrambe = [](TSTAMPAPROVA* f) {
        f->tool_email->setEnabled(true);
        f->tool_email_interattivo->setEnabled(true);
    };
    // In the first case preview and archive are denied by utp, so the release gives "-S--" and not
    // all outputs. Without a mail server the report e-mail stays off after the release, while the
    // two buttons the program enabled come back. In the fourth case the file output was disabled
    // by the program and not by a setting, and must stay off too, which gives "VS--".
    const Caso casi[] = {
        {"report e-mail, preview and archive not allowed", "consenti_anteprima, consenti_archiviazione", "'no', 'no'",
         true, entrambe, &TSTAMPAPROVA::tool_email_report, "-S--", true, true, true, true},
        {"PDF, no mail server", nullptr, nullptr, false, entrambe, &TSTAMPAPROVA::tool_pdf, "VSF-", true, true, false,
         true},
        {"e-mail, no mail server", nullptr, nullptr, false, entrambe, &TSTAMPAPROVA::tool_email, "VSF-", true, true,
         false, true},
        {"e-mail, the program offers one e-mail mode and no archive", nullptr, nullptr, true,
         [](TSTAMPAPROVA* f) {
             f->tool_email->setEnabled(true);
             f->v_file->setEnabled(false);
         },
         &TSTAMPAPROVA::tool_email, "VS--", true, false, true, true},
        {"PDF, the program offers no report e-mail", nullptr, nullptr, true,
         [](TSTAMPAPROVA* f) { f->tool_email_report->setEnabled(false); }, &TSTAMPAPROVA::tool_pdf, "VSF-", false,
         false, false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        esegui_arc(QStringLiteral("delete from utp"));
        if (c.utp_colonne)
            utp(QLatin1String(c.utp_colonne), QLatin1String(c.utp_valori));
        imposta(QStringLiteral("utn"), {QStringLiteral("user_host"), QStringLiteral("user_e_mail")},
                {c.posta ? QStringLiteral("smtp.velmora.it") : QString(), QStringLiteral("ufficio@velmora.it")});
        QPointer<TSTAMPAPROVA> f = apri();
        ASSERT_TRUE(f);
        // Run after the opening and before the first click, so its changes are part of the state
        // that the release has to give back.
        c.programma(f);
        vcl::TRzToolButton* modo = f.data()->*c.modo;
        ASSERT_TRUE(modo->isEnabled());
        // The first click enters the mode and the second leaves it; what is checked is the state
        // after both.
        modo->click();
        modo->click();
        EXPECT_EQ(f->tool_email->isEnabled(), c.email);
        EXPECT_EQ(uscite_abilitate(f), QLatin1String(c.uscite));
        EXPECT_EQ(f->tool_email_interattivo->isEnabled(), c.interattivo);
        EXPECT_EQ(f->tool_email_report->isEnabled(), c.report);
        EXPECT_EQ(f->tool_pdf->isEnabled(), c.pdf);
        chiudi(f);
    }
}

TEST_F(DbStampa, TheReportEmailNeedsTheUsersServerAndSender)
{
    // Each pair lacks one of the two values. The sender of the second is a single blank, which
    // must count as missing just like an empty text.
    for (const auto& [server, mittente] : {std::pair{"", "ufficio@velmora.it"}, std::pair{"smtp.velmora.it", " "}}) {
        imposta(QStringLiteral("utn"), {QStringLiteral("user_host"), QStringLiteral("user_e_mail")},
                {QLatin1String(server), QLatin1String(mittente)});
        QPointer<TSTAMPAPROVA> f = apri();
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->tool_email_report->isEnabled()) << server;
        chiudi(f);
    }
}

TEST_F(DbStampa, APrinterForcedWhilePrintingIsNotAllowedClosesTheFormSilently)
{
    // The printer in the utp row forces v_stampa, while the same row forbids printing. The two
    // settings contradict each other, and the form gives the error and closes instead of falling
    // back to the preview.
    utp(QStringLiteral("prt_codice, consenti_stampa"), QStringLiteral("'P2', 'no'"));
    driver->answer_message(vcl::mrOk, QStringLiteral("il programma non è abilitato alla stampa"));
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("stampaprova"), QVariant(), false));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(aperta(), nullptr);
    EXPECT_EQ(messaggi->tipi, (QList<vcl::MsgDlgType>{vcl::mtError})) << "nothing but the message";

    // The utp row is still the contradictory one, but a direct document print passes without the
    // message: the count of boxes stays at 1.
    prova_stampa.stampa_diretta_documenti = true;
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f) << "a direct document print goes straight to its output";
    EXPECT_TRUE(f->v_stampa->Down());
    EXPECT_EQ(messaggi->tipi.size(), 1);
    chiudi(f);

    prova_stampa.stampa_diretta_documenti = false;
    esegui_arc(QStringLiteral("delete from utp"));
    f = apri();
    ASSERT_TRUE(f);
    // Here the ban comes from the button being disabled and not from a settings row. The call must
    // then end with EAbort, the exception that stops an operation without a message of its own,
    // and close the form.
    m->disabilita_campo(f->v_stampa);
    driver->answer_message(vcl::mrOk, QStringLiteral("il programma non è abilitato alla stampa"));
    EXPECT_THROW(f->forzatura_stampante(), vcl::EAbort);
    EXPECT_TRUE(chiusa(f));
}

TEST_F(DbStampa, SavedSetsOfOthersCountOnlyWhenPublicAndApplyOnceOnTheFirstEntry)
{
    // Stores a set named serie for the given user. The value "v_testo=A;" names a control of the
    // form and the text to put into it.
    const auto insieme = [&](const char* utente, const char* privato) {
        esegui_arc(QStringLiteral("insert into parsel (utn_codice, prg_codice, codice, privato, campi_valori) "
                                  "values (:u, 'STAMPAPROVA', 'serie', :p, 'v_testo=A;')"),
                   {QLatin1String(utente), QLatin1String(privato)});
    };
    // The set belongs to ANNA while the form runs for MARIO, so the button for reading sets is
    // enabled only in the second turn, when the set is not private.
    for (const auto& [privato, abilitato] : {std::pair{"si", false}, std::pair{"no", true}}) {
        esegui_arc(QStringLiteral("delete from parsel"));
        insieme("ANNA", privato);
        QPointer<TSTAMPAPROVA> f = apri();
        ASSERT_TRUE(f);
        fuoco(f->v_testo);
        EXPECT_EQ(f->parte_attiva, "pannello_parametri");
        EXPECT_EQ(f->tool_leggi_parsel->isEnabled(), abilitato) << privato;
        // The two set buttons follow the focus: in the model box reading is off even for a public
        // set, while saving stays possible.
        fuoco(f->v_modello);
        EXPECT_FALSE(f->tool_leggi_parsel->isEnabled());
        EXPECT_EQ(f->parte_attiva, "pannello_selezione");
        EXPECT_TRUE(f->tool_salva_parsel->isEnabled());
        chiudi(f);
    }

    // The public set written in the second turn of the loop is still in parsel, so there is
    // something to offer when the parameters are entered.
    impostazione(QStringLiteral("filtri_automatici"), QStringLiteral("si"));
    int offerte = 0;
    driver->handle_form(QStringLiteral("TASSPARSEL"), [&](QWidget*) {
        ++offerte;
        // The offer is cancelled, yet it counts as made: eseguito_parsel becomes true, the
        // descriptions are refreshed once and entering the parameters again does not open the
        // dialog.
        return int(vcl::mrCancel);
    });
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    fuoco(f->v_testo);
    EXPECT_EQ(offerte, 1);
    EXPECT_TRUE(f->eseguito_parsel);
    EXPECT_EQ(f->descrizioni, 1) << "the descriptions refreshed after the set";
    fuoco(f->v_modello);
    fuoco(f->v_testo);
    EXPECT_EQ(offerte, 1) << "the first entry only";
}

TEST(StampaModello, TheModelIsTheNameBetweenTheFirstUnderscoreAndTheFirstDot)
{
    // Only the first underscore cuts, so "STAPREV_RIDOTTO_2.RTM" keeps the second one and gives
    // RIDOTTO_2. A name with neither underscore nor dot comes back whole.
    EXPECT_EQ(modello_da_nome_file(QStringLiteral("MODELLO1.RTM")), "MODELLO1");
    EXPECT_EQ(modello_da_nome_file(QStringLiteral("A_B.RTM")), "B");
    EXPECT_EQ(modello_da_nome_file(QStringLiteral("STAPREV_RIDOTTO_2.RTM")), "RIDOTTO_2");
    EXPECT_EQ(modello_da_nome_file(QStringLiteral("SENZA")), "SENZA");
}

TEST_F(DbStampa, ConfermaPreparesTheRunAndTheFormIsReadyForAnother)
{
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    // The file name has an underscore so that the model chosen for the run, B, can be told from
    // the text of the box.
    f->v_modello->set_Items({QStringLiteral("A_B.RTM")});
    f->v_modello->set_ItemIndex(0);
    QString stato;
    prova_stampa.passi = 1;
    // The checks sit in the callback because the buttons are locked only during the run; when
    // click returns, they are already enabled again. The callback stays set, so it also checks the
    // second run further down.
    prova_stampa.dopo_passo = [&](int) {
        stato = f->statusbar->Panels(1)->Text();
        EXPECT_FALSE(f->v_conferma->isEnabled());
        EXPECT_FALSE(f->v_esci->isEnabled());
        EXPECT_FALSE(f->v_interrompi->isVisible()) << "a run that cannot be interrupted";
    };
    f->v_conferma->click();
    EXPECT_EQ(f->modello_selezionato, "B");
    EXPECT_EQ(stato, "elaborazione in esecuzione");
    EXPECT_EQ(f->stampe, 1);
    EXPECT_TRUE(f->isVisible()) << "riesegui_stampa keeps the form for another run";
    EXPECT_TRUE(f->v_conferma->isEnabled());
    EXPECT_TRUE(f->v_esci->isEnabled());
    EXPECT_TRUE(f->toolbar->isEnabled());
    EXPECT_FALSE(f->v_interrompi->isVisible());

    // Enabled by hand, so that this step does not depend on the user's mail account. The run in
    // this mode records the program code as the type of document.
    f->tool_email_report->setEnabled(true);
    f->tool_email_report->click();
    f->v_conferma->click();
    EXPECT_EQ(f->tipo_documento_email, "STAMPAPROVA");

    f->v_esci->click();
    EXPECT_TRUE(chiusa(f));
}

TEST_F(DbStampa, InterrompiCountsOnlyAfterConfermaAndStopsTheRun)
{
    // This flag makes the run one that can be interrupted. Without it v_interrompi stays hidden,
    // as the previous test checks.
    prova_stampa.interruzione_elaborazione = true;
    prova_stampa.passi = 5;
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->v_interrompi->isVisible());
    // The handler is called directly because the button is hidden. Before a run it must leave the
    // flag false, otherwise the next run would stop as soon as it looked at it.
    f->v_interrompiClick(f->v_interrompi);
    EXPECT_FALSE(f->premuto_interruzione_elaborazione) << "no run to interrupt yet";

    int passi = 0;
    prova_stampa.dopo_passo = [&](int passo) {
        passi = passo;
        EXPECT_TRUE(f->v_interrompi->isVisible());
        EXPECT_FALSE(f->v_conferma->isVisible());
        EXPECT_FALSE(f->v_esci->isVisible());
        EXPECT_EQ(f->v_interrompi->x(), f->v_esci->x()) << "in the place of Esci";
        EXPECT_EQ(f->v_interrompi->width(), f->v_esci->width());
        // The click falls inside the second of five steps. The flag is seen when the third would
        // begin, so passi stays at 2, and the form closes where a completed run would have kept it
        // open.
        if (passo == 2)
            QTest::mouseClick(f->v_interrompi, Qt::LeftButton);
    };
    QTest::mouseClick(f->v_conferma, Qt::LeftButton);
    EXPECT_EQ(passi, 2) << "the next step stopped the run";
    EXPECT_TRUE(chiusa(f));
}

// ---------------------------------------------------------------------------
// Templates and models

class DbModelliStampa : public DbStampa {
protected:
    // The base fixture has written three models into base01/report. They are removed so that each
    // test sees just the files it creates itself.
    void SetUp() override
    {
        DbStampa::SetUp();
        svuota_cartelle();
    }
    // Loaded and printed to PDF over one record; the PDF's path.
    QString stampa_pdf(TSTAMPA* f)
    {
        const QString pdf = cartelle.path(QStringLiteral("stampa.pdf"));
        // The file of an earlier call is deleted first. If the print then fails or is stopped by
        // an exception, no old PDF is left that could pass for the new one.
        QFile::remove(pdf);
        f->query->SQL().set_Text(QStringLiteral("select 1 uno"));
        f->query->Open();
        f->carica_template();
        // Device and file name are set after the template is loaded, so that nothing in the loaded
        // layout can replace them.
        f->pp_report->set_DeviceType(QStringLiteral("PDF"));
        f->pp_report->set_TextFileName(pdf);
        f->pp_report->Print();
        return pdf;
    }
    static QStringList voci(TSTAMPA* f) { return f->v_modello->Items(); }
    // The selection controls of the model by field value: an edit in a
    // group box on a page, and a check box.
    static void controlli_selezione(TSTAMPA* f)
    {
        // The edit lies three levels deep, in a group box on a page of the page control, while the
        // check box sits directly on the parameters panel. The form has to find a control by name
        // at either depth.
        auto* pagine = vcl::componente<vcl::TRzPageControl>(f->pannello_parametri, QStringLiteral("v_pagine"),
                                                            {150, 40, 300, 90});
        auto* pagina = new vcl::TRzTabSheet(pagine);
        pagina->setObjectName(QStringLiteral("v_pagina"));
        auto* gruppo = vcl::componente<vcl::TRzGroupBox>(pagina, QStringLiteral("v_gruppo"), {5, 5, 200, 60});
        vcl::componente<trzedit_vx>(gruppo, QStringLiteral("v_tipo"), {10, 20, 120, 21});
        vcl::componente<vcl::TRzCheckBox>(f->pannello_parametri, QStringLiteral("v_spunta"), {10, 40, 120, 21});
    }
    static void scrivi_tipo(TSTAMPA* f, const QString& valore)
    {
        // Needs controlli_selezione to have run on the same form, otherwise the search finds
        // nothing and a null pointer is used.
        f->findChild<trzedit_vx*>(QStringLiteral("v_tipo"))->set_Text(valore);
    }
    // Into the parameters and then into the model box, as the user moves.
    void alla_selezione(TSTAMPAPROVA* f)
    {
        // The model is chosen again when the focus goes from the parameters to the model box. The
        // detour through v_testo makes sure that there is such a passage, even if the box already
        // has the focus.
        fuoco(f->v_testo);
        fuoco(f->v_modello);
    }
};

// The files to create and the list expected in the box, in the order shown there.
struct caso_cartelle {
    const char* nome;
    std::vector<std::pair<const char*, const char*>> modelli; // folder, model
    QStringList attese;
};

TEST_F(DbModelliStampa, TheModelsComeFromTheFirstFolderThatHoldsAny)
{
    // The order of search is base01/report_T1, base01/report, base02/report_T1, base02/report, and
    // the first folder with a model gives the whole list: nothing is merged from the later ones.
    // The folder report_T2 belongs to another company and is ignored. BIS is written after DITTA2
    // but listed before it, as the list is sorted by name.
    const caso_cartelle casi[] = {
        {"company folder of base 01",
         {{"base01/report_T1", "DITTA"}, {"base01/report", "COMUNE"}, {"base02/report_T1", "ALTRA"}},
         {QStringLiteral("DITTA.RTM")}},
        {"base 01's report folder",
         {{"base01/report", "COMUNE"}, {"base02/report_T1", "ALTRA"}},
         {QStringLiteral("COMUNE.RTM")}},
        {"base 02's company folder",
         {{"base02/report_T1", "DITTA2"}, {"base02/report_T1", "BIS"}, {"base02/report", "COMUNE2"}},
         {QStringLiteral("BIS.RTM"), QStringLiteral("DITTA2.RTM")}},
        {"base 02's report folder",
         {{"base02/report", "COMUNE2"}, {"base01/report_T2", "ALTRA"}},
         {QStringLiteral("COMUNE2.RTM")}},
        {"none anywhere", {{"base01/report_T2", "ALTRA"}}, {}},
    };
    for (const caso_cartelle& c : casi) {
        SCOPED_TRACE(c.nome);
        svuota_cartelle();
        for (const auto& [cartella, nome] : c.modelli)
            modello(QLatin1String(cartella), QLatin1String(nome), QLatin1String(nome));
        QPointer<TSTAMPAPROVA> f = apri();
        ASSERT_TRUE(f);
        EXPECT_EQ(voci(f), c.attese);
        EXPECT_EQ(f->elenco_modelli_stampa(), c.attese);
        // The first entry is selected even though it is not STANDARD.RTM, and nome_template keeps
        // the settings model. The two agree again only when the user passes through the box.
        EXPECT_EQ(f->v_modello->ItemIndex(), c.attese.isEmpty() ? -1 : 0);
        EXPECT_EQ(f->nome_template, "STANDARD.RTM");
        chiudi(f);
    }

    // With an empty box the run looks for the show's model.
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    // The last case left no model in a folder that is searched, so the box is empty. Passing
    // through it must not overwrite nome_template with an empty text.
    fuoco(f->v_modello);
    fuoco(f->v_conferma);
    EXPECT_EQ(f->nome_template, "STANDARD.RTM");
    // The file is created while the form is already open. It is found because the folders are
    // searched again when the template is loaded, not just at the opening.
    modello(QStringLiteral("base02/report"), QStringLiteral("STANDARD"), QStringLiteral("modello della show"));
    EXPECT_EQ(pdf_lines(stampa_pdf(f)), QStringList{QStringLiteral("modello della show")});
}

TEST_F(DbModelliStampa, TheListTakesTheNamesAsFoundAndTheSettingsModel)
{
    // The limit counts the whole file name: 12 characters of STAMPAPROVA_ plus 44 plus 4 of the
    // extension make 60, and 45 letters make 61.
    const QString lungo_60 = QString(44, u'L');
    const QString lungo_61 = QString(45, u'M');
    for (const QString& nome : {QStringLiteral("STANDARD"), QStringLiteral("MODELLO1"), lungo_60, lungo_61})
        modello(QStringLiteral("base01/report"), nome, nome);
    // A name in lower case is accepted and listed in upper case. The file that ends in .RTM.bak
    // must not be listed.
    cartelle.write_bytes(QStringLiteral("c/base01/report/stampaprova_minuscolo.rtm"), modello_rtm(QStringLiteral("m")));
    cartelle.write_bytes(QStringLiteral("c/base01/report/STAMPAPROVA_NO.RTM.bak"), modello_rtm(QStringLiteral("b")));
    const QString troppo = QStringLiteral("il modello di stampa: STAMPAPROVA_") + lungo_61 +
        QStringLiteral(".RTM ha il nome troppo lungo (max 60 caratteri)");
    driver->answer_message(vcl::mrOk, troppo);
    // The setting has neither extension nor upper case; the form completes it to MODELLO1.RTM and
    // selects that entry.
    utp(QStringLiteral("template"), QStringLiteral("'modello1'"));
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(voci(f),
              (QStringList{lungo_60 + QStringLiteral(".RTM"), QStringLiteral("MINUSCOLO.RTM"),
                           QStringLiteral("MODELLO1.RTM"), QStringLiteral("STANDARD.RTM")}))
        << "the name of 60 characters listed, the scan went on after the one of 61";
    EXPECT_EQ(messaggi->tipi, (QList<vcl::MsgDlgType>{vcl::mtError}));
    EXPECT_EQ(f->nome_template, "MODELLO1.RTM");
    EXPECT_EQ(f->v_modello->Text(), "MODELLO1.RTM");
    EXPECT_EQ(f->nome_template_show, "MODELLO1.RTM");

    // The name matches no entry, so the first one is selected, but nome_template keeps the unknown
    // name, in upper case and with the extension added.
    f->nome_template = QStringLiteral("sconosciuto");
    f->carica_elenco_modelli();
    EXPECT_EQ(f->v_modello->ItemIndex(), 0) << "an unknown model selects the first entry";
    EXPECT_EQ(f->nome_template, "SCONOSCIUTO.RTM");

    f->nome_template = QStringLiteral("MINUSCOLO.RTM");
    EXPECT_EQ(pdf_lines(stampa_pdf(f)), QStringList{QStringLiteral("m")}) << "found however its name is cased";

    // A program code holding "_" lists from the first "_" of the name on.
    cartelle.write_bytes(QStringLiteral("c/base01/report_T1/STA_X_MOD.RTM"), modello_rtm(QStringLiteral("x")));
    cartelle.write_bytes(QStringLiteral("c/base01/report_T1/STA_XMOD.RTM"), modello_rtm(QStringLiteral("y")));
    f->programma = QStringLiteral("STA_X");
    // Emptied so that the result holds just what the new scan finds. The prefix is now STA_X_,
    // which leaves STA_XMOD.RTM out, while the listed name is cut at the first underscore and so
    // becomes X_MOD.RTM.
    f->ElencoRpt.clear();
    EXPECT_EQ(f->elenco_modelli_stampa(), QStringList{QStringLiteral("X_MOD.RTM")});
}

TEST_F(DbModelliStampa, HiddenModelsAreLeftOutForTheirUserOnly)
{
    for (const char* nome : {"STANDARD", "RISERVATO", "ALTRO"})
        modello(QStringLiteral("base01/report"), QLatin1String(nome), QLatin1String(nome));
    // The hidden model is stored under its full file name, with the program code in front, while
    // the box shows the short name. The row of ANNA has no effect on the list of MARIO.
    for (const auto& [utente, attese] :
         {std::pair{"MARIO", QStringList{QStringLiteral("ALTRO.RTM"), QStringLiteral("STANDARD.RTM")}},
          std::pair{"ANNA",
                    QStringList{QStringLiteral("ALTRO.RTM"), QStringLiteral("RISERVATO.RTM"),
                                QStringLiteral("STANDARD.RTM")}}}) {
        SCOPED_TRACE(utente);
        esegui_arc(QStringLiteral("delete from abm"));
        esegui_arc(QStringLiteral("insert into abm (utn_codice, modello) values (:u, 'STAMPAPROVA_RISERVATO.RTM')"),
                   {QLatin1String(utente)});
        QPointer<TSTAMPAPROVA> f = apri();
        ASSERT_TRUE(f);
        EXPECT_EQ(voci(f), attese);
        chiudi(f);
    }
}

// One value of the selection field and the model it must lead to.
struct caso_valore {
    const char* campo;   // nome_filtro_campo
    const char* tipo;    // text of v_tipo
    bool spunta;         // v_spunta checked
    const char* modello; // the box's model afterwards
    const char* valore;  // valore_campo found
};

TEST_F(DbModelliStampa, AFieldsValuePicksTheModelOfItsRowElseTheShowsModelComesBack)
{
    for (const char* nome : {"STANDARD", "RISERVATO", "ALTRO", "SPUNTATO"})
        modello(QStringLiteral("base01/report"), QLatin1String(nome), QLatin1String(nome));
    esegui_arc(QStringLiteral("insert into abm (utn_codice, modello) values ('MARIO', 'STAMPAPROVA_RISERVATO.RTM')"));
    // The prp row names the control whose value chooses the model. The rows of prpfc hang on its
    // id and each ties one value to a model.
    prp(QStringLiteral("T1"), QStringLiteral("nome_filtro_campo"), QStringLiteral("'v_tipo'"));
    const QString id = valore_arc(QStringLiteral("select id from prp where prg_codice = 'STAMPAPROVA'"));
    const auto riga = [&](const QString& valore, const char* modello) {
        esegui_arc(QStringLiteral("insert into prpfc (id_prp, valore_campo, template) values (:i, :v, :t)"),
                   {id, valore, QLatin1String(modello)});
    };
    riga(QStringLiteral("x"), "RISERVATO.RTM");
    riga(QStringLiteral("x'\\"), "ALTRO.RTM");
    riga(QStringLiteral("si"), "SPUNTATO.RTM");
    // Another print setting's row for the same value.
    riga(QStringLiteral("y"), "ALTRO.RTM");
    esegui_arc(QStringLiteral("update prpfc set id_prp = id_prp + 1000 where valore_campo = 'y'"));

    // A ticked check box counts as "si" and finds SPUNTATO, an unticked one as "no", which has no
    // row. The values with quotes and a backslash must be compared literally: the first finds its
    // row, the other matches none and gives the show's model. With an empty field name no value is
    // read at all.
    const caso_valore casi[] = {
        {"v_tipo", "x", false, "RISERVATO.RTM", "x"},   {"v_tipo", "y", false, "STANDARD.RTM", "y"},
        {"v_tipo", "x'\\", false, "ALTRO.RTM", "x'\\"}, {"v_tipo", "' or '1'='1", false, "STANDARD.RTM", "' or '1'='1"},
        {"v_spunta", "x", true, "SPUNTATO.RTM", "si"},  {"v_spunta", "x", false, "STANDARD.RTM", "no"},
        {"", "x", false, "STANDARD.RTM", ""},
    };
    int indice = 0;
    for (const caso_valore& c : casi) {
        SCOPED_TRACE(testing::Message() << "case " << indice++);
        esegui_arc(QStringLiteral("update prp set nome_filtro_campo = :n"), {QLatin1String(c.campo)});
        QPointer<TSTAMPAPROVA> f = apri();
        ASSERT_TRUE(f);
        controlli_selezione(f);
        scrivi_tipo(f, QLatin1String(c.tipo));
        f->findChild<vcl::TRzCheckBox*>(QStringLiteral("v_spunta"))->set_Checked(c.spunta);
        alla_selezione(f);
        EXPECT_EQ(f->v_modello->Text(), QLatin1String(c.modello));
        EXPECT_EQ(f->valore_campo, QLatin1String(c.valore));
        EXPECT_EQ(voci(f).contains(QStringLiteral("RISERVATO.RTM")), QLatin1String(c.modello) == "RISERVATO.RTM")
            << "the hidden model joins the box only when its row names it";
        chiudi(f);
    }

    // Back to a value without a row: the show's model, and the list again.
    esegui_arc(QStringLiteral("update prp set nome_filtro_campo = 'v_tipo'"));
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    controlli_selezione(f);
    scrivi_tipo(f, QStringLiteral("x"));
    alla_selezione(f);
    // Entering Conferma copies the text of the box into nome_template, so the focus has to move
    // there before the name is checked.
    fuoco(f->v_conferma);
    EXPECT_EQ(f->nome_template, "RISERVATO.RTM");
    scrivi_tipo(f, QStringLiteral("z"));
    alla_selezione(f);
    // The return to the show's model sets nome_template by itself, without a passage through
    // Conferma. RISERVATO, hidden for this user, also leaves the list again.
    EXPECT_EQ(f->nome_template, "STANDARD.RTM");
    EXPECT_EQ(
        voci(f),
        (QStringList{QStringLiteral("ALTRO.RTM"), QStringLiteral("SPUNTATO.RTM"), QStringLiteral("STANDARD.RTM")}));
}

TEST_F(DbModelliStampa, TheTemplateComesFromTheFirstFolderElseTheDesignTimeFile)
{
    cartelle.make_dir(QStringLiteral("c/vx/exe"));
    // The design-time file is named as ..\report\stdvert.rtm. With c/vx/exe as the current folder
    // this leads to c/vx/report/stdvert.rtm, the file written further down.
    cartelle.enter(QStringLiteral("c/vx/exe"));
    // Both files are called STANDARD; the one in base01/report wins over the company folder of
    // base02, in the same order as for the list.
    modello(QStringLiteral("base01/report"), QStringLiteral("STANDARD"), QStringLiteral("primo"));
    modello(QStringLiteral("base02/report_T1"), QStringLiteral("STANDARD"), QStringLiteral("secondo"));
    modello(QStringLiteral("base02/report"), QStringLiteral("ALTRO"), QStringLiteral("altro"));
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(pdf_lines(stampa_pdf(f)), QStringList{QStringLiteral("primo")});
    EXPECT_FALSE(f->pp_report->ShowPrintDialog()) << "the print dialog is off";

    // The model no folder holds: the file of the previous run.
    f->nome_template = QStringLiteral("MANCANTE.RTM");
    EXPECT_EQ(pdf_lines(stampa_pdf(f)), QStringList{QStringLiteral("primo")});
    chiudi(f);

    // On the first run the design-time file, relative to the program's folder.
    cartelle.write_bytes(QStringLiteral("c/vx/report/stdvert.rtm"), modello_rtm(QStringLiteral("di progetto")));
    // A new form is needed here: the one before had already loaded a template and would go on
    // using that file.
    f = apri();
    ASSERT_TRUE(f);
    f->nome_template = QStringLiteral("MANCANTE.RTM");
    EXPECT_EQ(pdf_lines(stampa_pdf(f)), QStringList{QStringLiteral("di progetto")});
    chiudi(f);

    // No file at all: the message, no PDF, the form closed.
    QFile::remove(cartelle.path(QStringLiteral("c/vx/report/stdvert.rtm")));
    f = apri();
    ASSERT_TRUE(f);
    f->nome_template = QStringLiteral("MANCANTE.RTM");
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("non esiste il modello di output ..\\report\\stdvert.rtm\r"
                                          "per il programma di stampa: STAMPAPROVA"));
    // The exception leaves stampa_pdf before Print is reached, and the helper has deleted the PDF
    // of the earlier runs, so a missing file proves that nothing was printed.
    EXPECT_THROW(stampa_pdf(f), vcl::EAbort);
    EXPECT_FALSE(QFile::exists(cartelle.path(QStringLiteral("stampa.pdf"))));
    EXPECT_TRUE(chiusa(f));
    EXPECT_EQ(messaggi->tipi, (QList<vcl::MsgDlgType>{vcl::mtError}));
}

TEST_F(DbModelliStampa, ALoadedTemplateShowsTheNoDataMessageAndABlankPage)
{
    // The template asks for the opposite of what is expected, so the checks below can pass only if
    // the form applies its own values after the load.
    modello(QStringLiteral("base01/report"), QStringLiteral("STANDARD"), QStringLiteral("riga"),
            QStringLiteral("nodatabehaviors=\"nothing\" showprintdialog=\"true\""));
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    const QString pdf = cartelle.path(QStringLiteral("vuota.pdf"));
    // The condition is false for every row, so the query opens correctly but empty and the print
    // meets the case without data.
    f->query->SQL().set_Text(QStringLiteral("select 1 uno from dual where 1 = 0"));
    f->query->Open();
    f->carica_template();
    EXPECT_EQ(f->pp_report->NoDataBehaviors(), vcl::ndMessageAndBlankPage);
    EXPECT_FALSE(f->pp_report->ShowPrintDialog());
    // Neither of the two bits may be set: shapes and tables are left out of the Excel export.
    EXPECT_EQ(f->pp_report->XLSSettings().ExportComponents & (vcl::ecShape | vcl::ecTable), 0);
    f->pp_report->set_DeviceType(QStringLiteral("PDF"));
    f->pp_report->set_TextFileName(pdf);
    driver->answer_message(vcl::mrOk, QStringLiteral("nessun dato da stampare"));
    f->pp_report->Print();
    EXPECT_EQ(messaggi->tipi, (QList<vcl::MsgDlgType>{vcl::mtInformation}));
    EXPECT_EQ(vx_test::pdf_pages(pdf), 1);
    EXPECT_TRUE(pdf_lines(pdf).isEmpty());
}

TEST_F(DbModelliStampa, TheProgramsFontPairsMapTheLoadedComponentsOnce)
{
    // One component for each kind of interest, with sizes 9, 10 and 12, so that the result shows
    // which kinds are mapped and which sizes are left alone.
    cartelle.write_bytes(QStringLiteral("c/base01/report/STAMPAPROVA_STANDARD.RTM"), R"(<?xml version="1.0"?>
<report version="1" units="mm">
  <band kind="detail" height="40">
    <label name="pp_10" fontsize="10">a</label>
    <label name="pp_9" fontsize="9">b</label>
    <label name="pp_12" fontsize="12">c</label>
    <dbtext name="pp_dati" fontsize="10" datafield="uno"/>
    <shape name="pp_forma"/>
    <variable name="pp_calcolo" fontsize="10"/>
    <image name="pp_immagine"/>
  </band>
</report>
)");
    const auto coppie = [&](const QStringList& valori) {
        QStringList insiemi;
        // Builds ten assignments with their parameters: i = 0 gives font_stampa_vecchio_01 = :v0,
        // and i = 7 gives font_stampa_nuovo_03 = :v7. The list of values must therefore hold the
        // five old sizes first and then the five new ones.
        for (int i = 0; i < 10; ++i)
            insiemi << QStringLiteral("font_stampa_%1_%2 = :v%3")
                           .arg(QLatin1String(i < 5 ? "vecchio" : "nuovo"))
                           .arg(i % 5 + 1, 2, 10, QLatin1Char('0'))
                           .arg(i);
        QVariantList v;
        for (const QString& x : valori)
            v << x;
        esegui_arc(QStringLiteral("delete from pgp"));
        esegui_arc(QStringLiteral("insert into pgp (prg_codice) values ('STAMPAPROVA')"));
        esegui_arc(QStringLiteral("update pgp set ") + insiemi.join(QStringLiteral(", ")), v);
    };
    const auto dimensioni = [](TSTAMPA* f) {
        QStringList r;
        // A shape and an image keep the default size 10: no template stores theirs.
        for (const char* nome : {"pp_10", "pp_9", "pp_12", "pp_dati", "pp_forma", "pp_calcolo", "pp_immagine"})
            r << QString::number(f->pp_report->FindComponent(QLatin1String(nome))->Font().Size);
        return r.join(u' ');
    };
    struct caso {
        QStringList valori; // old 01..05, new 01..05
        const char* attese;
    };
    // The first case maps 10 to 9 and 9 to 8. The label of size 10 ends at 9 and not at 8, as each
    // component goes through one pair only. The shape is mapped as well, the variable and the
    // image keep 10. In the second case both pairs have a 0 on one side and are ignored, and empty
    // columns do nothing.
    const caso casi[] = {
        {{"10", "9", "0", "0", "0", "9", "8", "0", "0", "0"}, "9 8 12 9 9 10 10"},
        {{"10", "0", "0", "0", "0", "0", "8", "0", "0", "0"}, "10 9 12 10 10 10 10"},
        {{"", "", "", "", "", "", "", "", "", ""}, "10 9 12 10 10 10 10"},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.attese);
        coppie(c.valori);
        QPointer<TSTAMPAPROVA> f = apri();
        ASSERT_TRUE(f);
        f->carica_template();
        EXPECT_EQ(dimensioni(f), QLatin1String(c.attese));
        // Had the second load worked on the already mapped components, the size 9 reached before
        // would have become 8.
        f->carica_template();
        EXPECT_EQ(dimensioni(f), QLatin1String(c.attese)) << "a second run maps the fresh layout once";
        chiudi(f);
    }
}

TEST_F(DbModelliStampa, TheTextSearchSettingShowsTheSearchBar)
{
    // The template shows the bar but disables the search. Since the test expects the opposite in
    // two of the three turns, the values must come from the form and not from the file.
    modello(QStringLiteral("base01/report"), QStringLiteral("STANDARD"), QStringLiteral("riga"),
            QStringLiteral("searchvisible=\"true\" searchenabled=\"false\""));
    for (const auto& [impostazione, visibile] : {std::pair{"si", true}, std::pair{"no", false}, std::pair{"", false}}) {
        SCOPED_TRACE(impostazione);
        // Set before the form opens. An empty setting behaves like "no": the search is enabled but
        // its bar is hidden.
        m->stampa.ricerca_testo_anteprima = QLatin1String(impostazione);
        QPointer<TSTAMPAPROVA> f = apri();
        ASSERT_TRUE(f);
        f->carica_template();
        const vcl::TppTextSearchSettings& ricerca = f->pp_report->TextSearchSettings();
        EXPECT_EQ(ricerca.DefaultString, "<testo da cercare>");
        EXPECT_TRUE(ricerca.Enabled);
        EXPECT_EQ(ricerca.Visible, visibile);
        chiudi(f);
    }
}

TEST_F(DbModelliStampa, TheProgramListsItsModelsAndPrintsTheChosenOneToPdf)
{
    modello(QStringLiteral("base01/report_T1"), QStringLiteral("STANDARD"), QStringLiteral("standard"));
    modello(QStringLiteral("base01/report_T1"), QStringLiteral("RIDOTTO"), QStringLiteral("ridotto"));
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(voci(f), (QStringList{QStringLiteral("RIDOTTO.RTM"), QStringLiteral("STANDARD.RTM")}));
    EXPECT_EQ(f->v_modello->Text(), "STANDARD.RTM");
    // The list is sorted, so index 0 is RIDOTTO although it was written second. The choice reaches
    // nome_template when the focus enters Conferma, which has to happen before the template is
    // loaded.
    f->v_modello->set_ItemIndex(0);
    fuoco(f->v_conferma);
    EXPECT_EQ(pdf_lines(stampa_pdf(f)), QStringList{QStringLiteral("ridotto")});
}

} // namespace
