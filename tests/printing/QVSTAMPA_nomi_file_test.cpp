// The file names of the print runs: the run's default name, the archive file
// of the file output, the PDF of the e-mail and PDF modes with the company's
// folder rules, and the invoice PDF of an electronic invoice; parts that come
// from data stay inside the folder their rule names.
#include "QVSTAMPA.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "ModalResult.h"
#include "QVSTAMPAPROVA.h"
#include "TRzToolButton.h"
#include "query_vx.h"

namespace {

// Opens the trial print program for each test and replaces its clock, so that the times in the
// expected names are constants. The tests then set the form's fields and call the naming functions
// directly, with no print run.
class DbNomiFileStampa : public vx_test::DbProgrammaStampa {
protected:
    // A guarded pointer: it becomes null if the form is destroyed, where a raw pointer would
    // dangle.
    QPointer<TSTAMPAPROVA> f;

    void SetUp() override
    {
        DbProgrammaStampa::SetUp();
        f = apri();
        ASSERT_TRUE(f);
        // The expected names show the moment this clock gives: 2024-05-06 07:08:09.123, written
        // "2024 05 06-07 08 09" in a default name and "070809123" in an e-mail PDF.
        f->ora_corrente = [] { return vx_test::ora_di_prova(); };
    }
};

// Dots, slashes, backslashes and colons of the description each become one underscore, while
// blanks stay. "..\..\altrove" therefore gives six underscores after the separator, and no folder
// step is left in the name. The model loses its extension and is written in capitals, so
// "standard.rtm" ends the name as STANDARD.
TEST_F(DbNomiFileStampa, TheDefaultNameIsUserDescriptionTimeAndModelWithTheDescriptionMadeSafe)
{
    struct caso {
        const char* descrizione;
        const char* modello;
        const char* atteso;
    } casi[] = {
        {"Stampa art. e prezzi", "MODELLO1.RTM", "MARIO_Stampa art_ e prezzi_2024 05 06-07 08 09_MODELLO1"},
        {"Listino a/b: c", "standard.rtm", "MARIO_Listino a_b_ c_2024 05 06-07 08 09_STANDARD"},
        {"..\\..\\altrove", "STANDARD.RTM", "MARIO_______altrove_2024 05 06-07 08 09_STANDARD"},
    };
    for (const caso& c : casi) {
        f->descrizione_programma = QString::fromUtf8(c.descrizione);
        f->nome_template = QLatin1String(c.modello);
        EXPECT_EQ(f->nome_file_predefinito(), QStringLiteral("c:\\base01\\stampe\\") + QLatin1String(c.atteso))
            << c.descrizione;
    }
}

// ---------------------------------------------------------------- archive

struct caso_archivio {
    const char* nome;
    // The file the dialog chooses in its folder; nullptr: cancelled.
    const char* scelto;
    // The archive file, in the prints folder.
    const char* atteso;
    // True when the name chosen lacks the user's code and the form is expected to warn about it.
    bool avviso;
};

// The extension is added only when it is missing, whatever its case: MARIO_x becomes MARIO_x.RAF,
// while MARIO_x.raf stays as typed. A name without the user's code brings a warning but is still
// accepted.
TEST_F(DbNomiFileStampa, TheArchiveFileIsTheDialogsNameWithTheUserAndRafElseTheProposedOne)
{
    // There is no model part at the end, unlike the names of the test above, which set
    // nome_template themselves.
    const QString proposto = QStringLiteral("MARIO_stampa di prova_2024 05 06-07 08 09.RAF");
    const QString cartella = su_disco(QStringLiteral("c:\\base01\\stampe"));
    const caso_archivio casi[] = {
        {"the proposed name", "MARIO_stampa di prova_2024 05 06-07 08 09.RAF",
         "MARIO_stampa di prova_2024 05 06-07 08 09.RAF", false},
        {"a name without .RAF", "MARIO_x", "MARIO_x.RAF", false},
        {"a .raf name", "MARIO_x.raf", "MARIO_x.raf", false},
        {"a name without the user", "scelto.RAF", "scelto.RAF", true},
    };
    for (const caso_archivio& c : casi) {
        SCOPED_TRACE(c.nome);
        QString cartella_dialogo, filtro, proposta;
        // Plays the user. What the dialog proposes is read before selectFile, which would
        // otherwise replace the proposed name with the chosen one.
        driver->handle_form(QStringLiteral("OpenDialog"), [&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            cartella_dialogo = d->directory().absolutePath();
            filtro = d->nameFilters().join(u'|');
            proposta = d->selectedFiles().value(0);
            d->selectFile(QDir(cartella).filePath(QLatin1String(c.scelto)));
            return int(vcl::mrOk);
        });
        // The answer is prepared just for the row that expects the warning.
        if (c.avviso)
            driver->answer_message(vcl::mrOk, QStringLiteral("non avendo indicato il codice utente"));
        f->scegli_file_archivio();
        EXPECT_EQ(cartella_dialogo, QDir(cartella).absolutePath());
        EXPECT_EQ(filtro, QStringLiteral("File di stampa (MARIO*.RAF)"));
        EXPECT_EQ(QFileInfo(proposta).fileName(), proposto);
        EXPECT_EQ(f->file_di_stampa, QDir(cartella).filePath(QLatin1String(c.atteso)));
    }

    driver->handle_form(QStringLiteral("OpenDialog"), [](QWidget*) { return int(vcl::mrCancel); });
    f->scegli_file_archivio();
    EXPECT_EQ(f->file_di_stampa, QStringLiteral("c:\\base01\\stampe\\") + proposto)
        << "a cancelled dialog keeps the proposed name in the prints folder";
}

// ---------------------------------------------------------------- PDF

struct caso_pdf {
    const char* nome;
    // A pointer to member lets the table name a button before there is a form; it is applied to
    // the open form in the loop.
    vcl::TRzToolButton* TSTAMPA::*email; // nullptr: no e-mail mode
    // Whether the program prints a document; a list does not follow the folder rule.
    bool documento;
    const char* cartella_pdf;
    const char* tipo;
    const char* codice;
    const char* file;
    const char* tdo; // the current record's causal
    const char* atteso;
    const char* messaggio; // nullptr: none
};

// The modes are tried in an order of precedence. A pressed e-mail button wins over the folder
// rule, as the interactive row shows with a document and the rule "cliente". A list, or a document
// without a name, goes to the prints folder under the user and program codes. Otherwise the rule
// picks the folder, and an unknown rule acts like "pdf". Party codes and file names are cleaned as
// single path parts: "..\x" becomes ".._x", and a part made of dots alone becomes "_".
TEST_F(DbNomiFileStampa, ThePdfGoesWhereTheModeAndTheCompanysFolderRuleSay)
{
    // FT1 has an ftp server and FT2 has an empty one, for the two ftp rows.
    esegui_ditta(QStringLiteral("insert into tdo (codice, server_ftp) values ('FT1', 'ftp.velmora.it'), ('FT2', '')"));
    // These two fields show up in the names of the e-mail rows alone; the other rows prove that
    // they do not leak into an ordinary PDF name.
    f->tipo_documento_email = QStringLiteral("FATTURA");
    f->nom_codice_email = QStringLiteral("C001");
    const caso_pdf casi[] = {
        {"e-mail", &TSTAMPA::tool_email, false, "pdf", "C", "C001", "FT_12", "",
         "c:\\allegati\\MARIO_FATTURA_C001_070809123.pdf", nullptr},
        {"interactive e-mail", &TSTAMPA::tool_email_interattivo, true, "cliente", "C", "C001", "FT_12", "",
         "c:\\allegati\\MARIO_FATTURA_C001_070809123.pdf", nullptr},
        {"report e-mail", &TSTAMPA::tool_email_report, false, "pdf", "C", "C001", "", "",
         "c:\\allegati\\MARIO_FATTURA_C001_070809123.pdf", nullptr},
        {"a list", nullptr, false, "cliente", "C", "C001", "FT_12", "", "c:\\base01\\stampe\\MARIO_STAMPAPROVA.pdf",
         nullptr},
        {"a document without a name", nullptr, true, "cliente", "C", "C001", "", "",
         "c:\\base01\\stampe\\MARIO_STAMPAPROVA.pdf", nullptr},
        {"customer", nullptr, true, "cliente", "C", "C001", "FT_12", "", "c:\\documenti\\T1\\clienti\\C001\\FT_12.pdf",
         nullptr},
        {"nominative", nullptr, true, "cliente", "N", "N7", "FT_12", "", "c:\\documenti\\T1\\nominativi\\N7\\FT_12.pdf",
         nullptr},
        {"supplier", nullptr, true, "cliente", "F", "F3", "FT_12", "", "c:\\documenti\\T1\\fornitori\\F3\\FT_12.pdf",
         nullptr},
        {"pdf", nullptr, true, "pdf", "C", "C001", "FT_12", "", "c:\\documenti\\T1\\pdf\\FT_12.pdf", nullptr},
        {"user", nullptr, true, "utente", "C", "C001", "FT_12", "", "c:\\documenti\\T1\\MARIO\\FT_12.pdf", nullptr},
        {"ftp with a server", nullptr, true, "ftp", "C", "C001", "FT_12", "FT1",
         "c:\\documenti\\T1\\temp_ftp\\FT_12.pdf", nullptr},
        {"ftp without a server", nullptr, true, "ftp", "C", "C001", "FT_12", "FT2",
         "c:\\base01\\stampe\\MARIO_STAMPAPROVA.pdf", "nessun server ftp specificato per il tipo di documento"},
        {"another rule", nullptr, true, "archivio", "C", "C001", "FT_12", "", "c:\\documenti\\T1\\pdf\\FT_12.pdf",
         nullptr},
        {"a code going up", nullptr, true, "cliente", "C", "..\\x", "FT_12", "",
         "c:\\documenti\\T1\\clienti\\.._x\\FT_12.pdf", nullptr},
        {"a code with a drive", nullptr, true, "cliente", "C", "a:b", "FT_12", "",
         "c:\\documenti\\T1\\clienti\\a_b\\FT_12.pdf", nullptr},
        {"a code of dots", nullptr, true, "cliente", "C", "..", "FT_12", "", "c:\\documenti\\T1\\clienti\\_\\FT_12.pdf",
         nullptr},
        {"a name going up", nullptr, true, "pdf", "C", "C001", "..\\..\\boot", "",
         "c:\\documenti\\T1\\pdf\\.._.._boot.pdf", nullptr},
    };
    for (const caso_pdf& c : casi) {
        SCOPED_TRACE(c.nome);
        // The setting changes while the form stays open, so the rule has to be read when the name
        // is asked for, not when the form opens.
        impostazione(QStringLiteral("cartella_pdf"), QLatin1String(c.cartella_pdf));
        prova_stampa.documento = c.documento;
        f->cfg_tipo_pdf = QLatin1String(c.tipo);
        f->cfg_codice_pdf = QLatin1String(c.codice);
        f->nome_file_email_pdf = QLatin1String(c.file);
        // Cleared on each turn, so that the check below sees what this call did and not what an
        // earlier row left.
        f->invio_ftp = false;
        // The query is closed before its text changes, and the parameter can be filled only once
        // the new text has declared it. The result is one row whose tdo_codice is the current
        // record's causal.
        f->query->Close();
        f->query->SQL().set_Text(QStringLiteral("select :tdo tdo_codice"));
        f->query->ParamByName(QStringLiteral("tdo"))->set_AsString(QLatin1String(c.tdo));
        f->query->Open();
        // Sets the three buttons on each turn, which also releases the one pressed by an earlier
        // row. The test on c.email comes first because a null pointer to member must not be
        // applied.
        for (vcl::TRzToolButton* b : {f->tool_email, f->tool_email_interattivo, f->tool_email_report})
            b->set_Down(c.email && b == f.data()->*c.email);
        if (c.messaggio)
            driver->answer_message(vcl::mrOk, QLatin1String(c.messaggio));
        EXPECT_EQ(f->nome_file_pdf(), QLatin1String(c.atteso));
        // True for both ftp rows, also for the one without a server, whose PDF goes to the prints
        // folder.
        EXPECT_EQ(f->invio_ftp, QLatin1String(c.cartella_pdf) == QLatin1String("ftp"));
    }
    EXPECT_TRUE(QDir(su_disco(QStringLiteral("c:\\documenti\\T1\\temp_ftp"))).exists()) << "made for the upload";
}

// The e-mail PDF's kind and party come from the document: made safe, they
// name a file inside the attachments folder however they are written.
TEST_F(DbNomiFileStampa, TheEmailPdfsKindAndPartyStayInsideTheAttachmentsFolder)
{
    // The cleaned parts are joined by underscores, so a code of ".." leaves three in a row after
    // FATTURA: separator, replaced code, separator. In the same way "FAT*?" with "c:x" gives
    // FAT___c_x.
    struct caso {
        const char* tipo;
        const char* codice;
        const char* atteso;
    } casi[] = {
        {"FATTURA", "..\\..\\fuori", "MARIO_FATTURA_.._.._fuori_070809123.pdf"},
        {"FATTURA", "..", "MARIO_FATTURA___070809123.pdf"},
        {"..\\conti", "C/1", "MARIO_.._conti_C_1_070809123.pdf"},
        {"FAT*?", "c:x", "MARIO_FAT___c_x_070809123.pdf"},
    };
    // The pressed button is enough to choose the attachments folder; it stays down for all the
    // rows.
    f->tool_email->set_Down(true);
    for (const caso& c : casi) {
        SCOPED_TRACE(c.codice);
        f->tipo_documento_email = QLatin1String(c.tipo);
        f->nom_codice_email = QLatin1String(c.codice);
        EXPECT_EQ(f->nome_file_pdf(), QStringLiteral("c:\\allegati\\") + QLatin1String(c.atteso));
    }
}

// The forced name is returned as it stands and cleared by the same call. If it stayed, the next
// document would get the same file name; instead the second call goes back to the folder rule.
TEST_F(DbNomiFileStampa, TheForcedNameWinsOnce)
{
    prova_stampa.documento = true;
    f->nome_file_email_pdf = QStringLiteral("FT_12");
    f->nome_file_email_pdf_forzato = QStringLiteral("c:\\documenti\\T1\\pdf\\FT_12_firmata.pdf");
    EXPECT_EQ(f->nome_file_pdf(), QStringLiteral("c:\\documenti\\T1\\pdf\\FT_12_firmata.pdf"));
    EXPECT_TRUE(f->nome_file_email_pdf_forzato.isEmpty());
    EXPECT_EQ(f->nome_file_pdf(), QStringLiteral("c:\\documenti\\T1\\pdf\\FT_12.pdf"));
}

TEST_F(DbNomiFileStampa, TheElectronicInvoicesPdfIsNamedByItsDocumentMadeSafe)
{
    // The query is left closed on purpose: the naming function has to open it to read the date,
    // the series and the number. Series "A/1" becomes A_1 and the date is written day first, which
    // gives 06_05_2024_A_1_12.
    f->query->Close();
    f->query->SQL().set_Text(
        QStringLiteral("select date('2024-05-06') data_documento, 'A/1' serie_documento, 12 numero_documento"));
    EXPECT_EQ(f->nome_file_fattura_pdf_fe(), QStringLiteral("c:\\base01\\temp\\FATPDFFE_MARIO_06_05_2024_A_1_12.pdf"))
        << "ppDBTabella's data opened for it";
}

} // namespace
