// The customer quote print STAPREVCLI on two quotes (one with two rows, the
// first row configured by two cnf rows): the PDF name from the company's
// parts, the e-mail texts, recipient and account from the causal, the run
// that fills the work table, the PDF read back, and the automatic e-mail to
// the SMTP sink.
#include "QVSTAPREVCLI.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "FormKit.h"
#include "VerificaPdf.h"
#include "GraphicComponents.h"
#include "ProgrammiDiProva.h"
#include "SmtpSink.h"
#include "StampaDiProva.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzToolButton.h"
#include "TppReport.h"
#include "query_vx.h"

namespace {

using vx_test::SmtpSink;

// VX_CARTELLA_REPORT has to be a string literal, because it is joined to "/../" at compile time.
// The path given is therefore relative to the parent of that folder, as in "sql/standard/prg.sql".
QString file_del_repository(const char* percorso)
{
    return QStringLiteral(VX_CARTELLA_REPORT "/../") + QLatin1String(percorso);
}

// SetUp gives each test the same two quotes. Quote 57 goes to C001 with the causal PRV, which
// fills in texts and accounts. Quote 58 goes to C002, grouped under G01, with the causal VUO,
// which leaves them empty. Expected values across the tests come from these rows, so a changed row
// can break several tests.
class DbStampaPreventivo : public vx_test::DbElabora {
protected:
    vx_test::TempFolder cartelle;

    void SetUp() override
    {
        // The base SetUp comes first, since the lines below already work through m and the
        // database helpers.
        DbElabora::SetUp();
        registra_classe<TSTAPREVCLI>(QStringLiteral("TSTAPREVCLI"));
        QFile prg(file_del_repository("sql/standard/prg.sql"));
        ASSERT_TRUE(prg.open(QIODevice::ReadOnly));
        esegui_arc(QString::fromUtf8(prg.readAll()));
        vx_test::imposta_cartelle_stampa(*m, cartelle);
        // The folder must exist before the copy: QFile::copy creates no directories and returns
        // false without one.
        cartelle.make_dir(QStringLiteral("c/base01/report"));
        ASSERT_TRUE(QFile::copy(file_del_repository("report/STAPREVCLI_STANDARD.RTM"),
                                cartelle.path() + QStringLiteral("/c/base01/report/STAPREVCLI_STANDARD.RTM")));
        // These two values come back in the tests: the description in the fallback subject
        // "Preventivo da: Ditta Prova", the address in the printed letterhead.
        m->intestazione.ditta_descrizione1 = QStringLiteral("Ditta Prova");
        m->intestazione.ditta_indirizzo = QStringLiteral("Via della Ditta 9");
        // The comma and the point in the masks only mark the separators' places. The printed page
        // is expected to show 1234 as 1.234,00 and 1.5 as 1,50.
        m->formati.maschera_quantita = QStringLiteral("#,##0.00");
        m->formati.maschera_importo = QStringLiteral("#,##0.00");
        // "nessuno" adds nothing to the PDF name, so each test sets only the parts it examines and
        // the others stay silent.
        for (const char* parte : {"stampa_pdf_parte_01", "stampa_pdf_parte_02", "stampa_pdf_parte_03",
                                  "stampa_pdf_parte_04", "stampa_pdf_parte_05"})
            impostazione(QLatin1String(parte), QStringLiteral("nessuno"));
        impostazione(QStringLiteral("stampa_preventivi"), QStringLiteral("descrizione"));
        // With "si" here a missing mail text stays empty instead of taking the user's signature,
        // as the signature test shows.
        impostazione(QStringLiteral("collegamento_tobit"), QStringLiteral("no"));
        // The sender address is needed for the e-mail buttons to be enabled, and the signature is
        // the text expected when the causal brings none.
        esegui_arc(QStringLiteral("update utn set user_host = 'smtp.ditta.it', user_e_mail = 'mario@ditta.it', "
                                  "firma_email = 'firma di Mario' where codice = 'MARIO'"));
        // The update went to the table by SQL, so the open dataset is closed and opened again to
        // read the new values.
        m->utn->Close();
        m->utn->Open();

        esegui_ditta(QStringLiteral("insert into tna (codice, descrizione) values ('IT', 'Italia')"));
        esegui_ditta(QStringLiteral("insert into tpa (codice, descrizione) values ('RB', 'Ricevuta bancaria')"));
        esegui_ditta(QStringLiteral("insert into cli (codice, nom_codice_raggruppamento) values ('C001', ''), "
                                    "('C002', 'G01')"));
        // The addresses are spread to show the order of choice. C001 has no quotes address but
        // both a sales and an administration one, and sales must win. C002 has its own quotes
        // address, which must give way to its group G01, where only the administration address is
        // filled.
        esegui_ditta(QStringLiteral(
            "insert into nom (codice, descrizione1, descrizione2, via, cap, citta, provincia, tna_codice, "
            "e_mail_preventivi_clienti, e_mail_vendite, e_mail_amministrazione) values "
            "('C001', 'ROSSI S.P.A.', '', 'Via Roma 1', '20100', 'Milano', 'MI', 'IT', '', 'v@rossi.it', "
            "'a@rossi.it'), "
            "('C002', 'VERDI', '', '', '', '', '', 'IT', 'p@verdi.it', '', ''), "
            "('G01', 'GRUPPO VERDI', '', '', '', '', '', 'IT', '', '', 'gruppo@verdi.it')"));
        // PRV carries two complete accounts with different hosts, ports and senders, so a value
        // taken from the wrong one shows at once.
        esegui_ditta(QStringLiteral(
            "insert into tdo (codice, descrizione, oggetto_mail, testo_mail, user_host, porta_smtp, user_id, "
            "user_password, user_e_mail, user_host_pec, porta_smtp_pec, user_id_pec, user_password_pec, "
            "user_e_mail_pec, protocollo_tls, no_tls, via_logo) values "
            "('PRV', 'Preventivo cliente', 'Offerta %numero% per %cliente%', 'Vi inviamo il preventivo %numero% "
            "del %data%', 'smtp.causale.it', 587, 'causale', 'pw', 'vendite@ditta.it', 'pec.causale.it', 465, "
            "'causale.pec', 'pwpec', 'vendite@pec.ditta.it', 'v1_2', 'no', 'Via del Logo 1'), "
            "('VUO', 'Senza testi', '', '', '', 0, '', '', '', '', 0, '', '', '', '', 'no', '')"));
        // Quote 57 has no series and quote 58 has series A, which covers both ways of writing the
        // number.
        esegui_ditta(QStringLiteral(
            "insert into pvt (progressivo, tipo_documento, cli_codice, data_documento, numero_documento, "
            "serie_documento, tdo_codice, tpa_codice, importo_totale_imponibile, importo_totale) values "
            "(57, 'preventivo', 'C001', '2024-05-06', 12, '', 'PRV', 'RB', 1434, 1749.48), "
            "(58, 'preventivo', 'C002', '2024-05-07', 13, 'A', 'VUO', 'RB', 10, 12.2)"));
        // Row 2 is inserted before row 1, so the printed order can't come from the order of
        // insertion. Row 1 points to configuration 7 through its last column. Its 1.5 x 822.67
        // would be 1234.005; the stored amount is 1234, which with the 200 of row 2 makes the
        // taxable 1434.
        esegui_ditta(QStringLiteral(
            "insert into pvr (progressivo, riga, art_codice, descrizione1, tum_codice, quantita, prezzo, importo, "
            "configurazione) values "
            "(57, 2, 'SEDIA', 'Sedia', 'NR', 2, 100, 200, ''), "
            "(57, 1, 'TAVOLO', 'Tavolo', 'NR', 1.5, 822.67, 1234, '7'), "
            "(58, 1, 'VASO', 'Vaso', 'NR', 1, 10, 10, '')"));
        // Sequence 20 goes in before 10 for the same reason: only a sort on sequenza puts the
        // glass top ahead of the legs.
        esegui_ditta(QStringLiteral(
            "insert into cnf (configurazione, sequenza, art_codice, descrizione1, quantita, importo) values "
            "(7, '20', 'GAMBE', 'Gambe acciaio', 4, 0), (7, '10', 'PIANO', 'Piano vetro', 1, 0)"));
    }
    void TearDown() override
    {
        // Tests that end without chiudi(), or that an ASSERT cuts short, leave their form to be
        // closed here. The form goes before the base class takes down what it works on.
        if (QPointer<TSTAPREVCLI> f = lanciata<TSTAPREVCLI>())
            f->Close();
        // No event loop runs between tests, so deletions that were put off are carried out here by
        // hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DbElabora::TearDown();
    }
    // The quote opened as the menus open it, with its key as the parameter.
    TSTAPREVCLI* apri(int progressivo = 57)
    {
        // This is an EXPECT because the ASSERT macros return without a value and can't be used in
        // a function that returns a pointer. Callers therefore check the result themselves before
        // using it.
        EXPECT_TRUE(m->esegui_programma(QStringLiteral("STAPREVCLI"), progressivo, false));
        TSTAPREVCLI* f = lanciata<TSTAPREVCLI>();
        // The fixed clock is put in once the form is open, so it governs only what reads the time
        // afterwards, such as names built during a print or a mailing.
        if (f)
            f->ora_corrente = [] { return vx_test::ora_di_prova(); };
        return f;
    }
    // Flushing the deferred deletion lets a test open the form again without finding the previous
    // one. The pointer must not be used after this call.
    void chiudi(TSTAPREVCLI* f)
    {
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The quote printed to a PDF of the company's documents folder.
    QString stampa_pdf(TSTAPREVCLI* f)
    {
        // It needs a name: an unnamed temporary would be destroyed before the clicks, while this
        // one lives until the function returns.
        const vx_test::ApritoreFinto apritore(cartelle);
        f->tool_pdf->click();
        // The name is read after the PDF road is chosen and before the confirmation, so it doesn't
        // depend on what the run leaves in the form.
        const QString atteso = f->nome_file_pdf();
        f->v_conferma->click();
        return su_disco(atteso);
    }
    QString su_disco(const QString& percorso) const
    {
        // Turns a path of the program into the real one under the temporary folder. For example,
        // "c:\documenti\T1\a.pdf" gets forward slashes, loses its first two characters and becomes
        // "<temp>/c/documenti/T1/a.pdf". The path must start with a drive letter and colon, and
        // the letter itself is not looked at.
        QString p = percorso;
        p.replace(u'\\', u'/');
        return cartelle.path() + QStringLiteral("/c") + p.mid(2);
    }
};

// One value of the first name part, whether field labels are switched on, and the name expected,
// without extension.
struct CasoNome {
    const char* parte;
    bool etichetta;
    const char* atteso;
};

TEST_F(DbStampaPreventivo, ThePdfNameComesFromTheCompanysParts)
{
    // Order 300 is the origin of row 2 only. The "documento origine" case thus also shows that the
    // origin is found when the first row has none.
    esegui_ditta(QStringLiteral("insert into ovt (progressivo, tipo_documento, data_documento, numero_documento, "
                                "serie_documento) values (300, 'ordine', '2024-05-01', 12, 'A')"));
    esegui_ditta(QStringLiteral("update pvr set documento_origine = 'ordine vendita', doc_progressivo_origine = 300 "
                                "where progressivo = 57 and riga = 2"));
    // The points of "S.P.A." vanish and the space becomes an underscore. The number is padded to
    // nine digits and the key to ten. The label can be shorter than the setting, as "data" for
    // "data documento", and "nessuno" stays empty even with labels on.
    for (const CasoNome& c : {
             CasoNome{"intestatario", false, "C001_ROSSI_SPA"},
             CasoNome{"intestatario", true, "intestatario_C001_ROSSI_SPA"},
             CasoNome{"data documento", true, "data_2024_05_06"},
             CasoNome{"numero documento", false, "000000012"},
             CasoNome{"numero documento", true, "numero_000000012"},
             CasoNome{"progressivo", true, "progressivo_0000000057"},
             CasoNome{"documento origine", true, "ordine_20240501_12_A"},
             CasoNome{"nessuno", true, ""},
         }) {
        SCOPED_TRACE(std::string(c.parte) + (c.etichetta ? " labelled" : ""));
        // Both settings must be written before apri(), because the name is already composed when
        // the form has opened.
        impostazione(QStringLiteral("stampa_pdf_parte_01"), QLatin1String(c.parte));
        impostazione(QStringLiteral("descrizione_campi_pdf"),
                     c.etichetta ? QStringLiteral("si") : QStringLiteral("no"));
        TSTAPREVCLI* f = apri();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->nome_file_email_pdf, QLatin1String(c.atteso));
        if (QLatin1String(c.parte) == QLatin1String("intestatario")) {
            EXPECT_EQ(f->cfg_codice_pdf, QStringLiteral("C001"));
            EXPECT_EQ(f->cfg_tipo_pdf, QStringLiteral("C"));
        }
        // Closing in each round makes the next apri() build a new form that reads the new
        // settings.
        chiudi(f);
    }
}

TEST_F(DbStampaPreventivo, ANumberZeroTakesTheKeyAndTheSeriesItsOwnPart)
{
    // With number 0 the key 57 takes its place, padded to the nine digits of a number and not to
    // the ten of the "progressivo" part. The three parts are then joined by underscores:
    // "preventivo", "000000057", "A".
    esegui_ditta(QStringLiteral("update pvt set numero_documento = 0, serie_documento = 'A' where progressivo = 57"));
    impostazione(QStringLiteral("descrizione_campi_pdf"), QStringLiteral("no"));
    impostazione(QStringLiteral("stampa_pdf_parte_01"), QStringLiteral("tipo documento"));
    impostazione(QStringLiteral("stampa_pdf_parte_02"), QStringLiteral("numero documento"));
    impostazione(QStringLiteral("stampa_pdf_parte_03"), QStringLiteral("serie documento"));
    TSTAPREVCLI* f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->nome_file_email_pdf, QStringLiteral("preventivo_000000057_A"));
    chiudi(f);
}

TEST_F(DbStampaPreventivo, ADescriptionThatIsNoFileNameStillGivesAPlainFile)
{
    // A colon and a question mark can't stand in a Windows file name. Each becomes an underscore,
    // so "A:B?" gives "A_B_", whereas the points of "S.P.A." are dropped.
    esegui_ditta(QStringLiteral("update nom set descrizione1 = 'A:B?' where codice = 'C001'"));
    impostazione(QStringLiteral("stampa_pdf_parte_01"), QStringLiteral("intestatario"));
    // The value is a subfolder, expected below the company's documents folder in the full path.
    impostazione(QStringLiteral("cartella_pdf"), QStringLiteral("pdf"));
    TSTAPREVCLI* f = apri();
    ASSERT_TRUE(f);
    f->tool_pdf->click();
    const QString file = f->nome_file_pdf();
    EXPECT_EQ(file, QStringLiteral("c:\\documenti\\T1\\pdf\\C001_A_B_.pdf"));
}

TEST_F(DbStampaPreventivo, TheCausalsTextsNumberDateCustomerAndAccount)
{
    TSTAPREVCLI* f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->testo_mail_tdo, QStringLiteral("Vi inviamo il preventivo 12 del 06/05/2024"));
    EXPECT_EQ(f->soggetto_email, QStringLiteral("Offerta 12 per ROSSI S.P.A."));
    // The two spaces after 12 are expected: the empty series keeps its place in the text. With
    // series A the caption reads "num. 13 A del".
    EXPECT_EQ(f->testo_email, QStringLiteral("Preventivo num. 12  del 06/05/2024"));
    EXPECT_EQ(f->Label7->Caption(), QStringLiteral("Stampa preventivo per cliente:  num. 12  del 06/05/2024"));
    EXPECT_EQ(f->nom_email, QStringLiteral("v@rossi.it")) << "no quote address: the sales one";
    EXPECT_EQ(f->tipo_documento_email, QStringLiteral("preventivo_cliente"));
    EXPECT_EQ(f->indirizzo_documento_email, QStringLiteral("preventivo vendita"));
    EXPECT_EQ(f->user_host, QStringLiteral("smtp.causale.it"));
    EXPECT_EQ(f->porta_smtp, 587);
    EXPECT_EQ(f->user_id, QStringLiteral("causale"));
    EXPECT_EQ(f->user_mail, QStringLiteral("vendite@ditta.it"));
    EXPECT_EQ(f->protocollo_tls, QStringLiteral("v1_2"));
    EXPECT_EQ(f->no_tls, QStringLiteral("no"));
    EXPECT_TRUE(f->tool_email->isEnabled());
    EXPECT_TRUE(f->tool_email_interattivo->isEnabled());
    EXPECT_FALSE(f->tool_email_report->isEnabled());
    chiudi(f);

    // With a series, a causal without texts and a grouping nominative.
    f = apri(58);
    ASSERT_TRUE(f);
    // VUO has no mail text, so the signature set on the user in SetUp is used.
    EXPECT_EQ(f->testo_mail_tdo, QStringLiteral("firma di Mario"));
    EXPECT_EQ(f->soggetto_email, QStringLiteral("Preventivo da: Ditta Prova")) << "no causal subject: the quote's";
    EXPECT_EQ(f->nom_codice_email, QStringLiteral("G01"));
    EXPECT_EQ(f->nom_email, QStringLiteral("gruppo@verdi.it"));
    chiudi(f);
    // Both changes are made while no form is open, so that the next opening reads them.
    esegui_ditta(QStringLiteral("update tdo set testo_mail = 'n. %numero%' where codice = 'VUO'"));
    esegui_ditta(QStringLiteral("update nom set e_mail_preventivi_clienti = 'prev@verdi.it' where codice = 'G01'"));
    f = apri(58);
    ASSERT_TRUE(f);
    // In the causal's texts number and series are joined by a slash, unlike the space used in the
    // caption.
    EXPECT_EQ(f->testo_mail_tdo, QStringLiteral("n. 13/A"));
    EXPECT_EQ(f->nom_email, QStringLiteral("prev@verdi.it")) << "the quotes' address first";
    chiudi(f);
}

// The user's signature stands for a missing text whether the causal has
// no text or is not found at all, unless the mail server collects the
// files; a causal not found gives no account.
TEST_F(DbStampaPreventivo, TheSignatureStandsForAMissingTextAlsoWhenTheCausalIsNotFound)
{
    // XXX is a code with no row in tdo, while VUO has a row with empty texts. The last case
    // differs from the second only in the tobit setting.
    struct caso {
        const char* causale;
        const char* tobit;
        const char* testo;
    } casi[] = {
        {"VUO", "no", "firma di Mario"},
        {"XXX", "no", "firma di Mario"},
        {"XXX", "si", ""},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(std::string(c.causale) + " " + c.tobit);
        impostazione(QStringLiteral("collegamento_tobit"), QLatin1String(c.tobit));
        esegui_ditta(QStringLiteral("update pvt set tdo_codice = :c where progressivo = 58"),
                     {QLatin1String(c.causale)});
        TSTAPREVCLI* f = apri(58);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->testo_mail_tdo, QLatin1String(c.testo));
        // The subject falls back to the company's description in all three cases, whatever the
        // tobit setting.
        EXPECT_EQ(f->soggetto_email, QStringLiteral("Preventivo da: Ditta Prova"));
        if (QLatin1String(c.causale) == QLatin1String("XXX")) {
            EXPECT_TRUE(f->user_host.isEmpty()) << "no causal, no account";
        }
        chiudi(f);
    }
}

TEST_F(DbStampaPreventivo, AnOpenerSetsTheQuoteBeforeTheShow)
{
    // The form is created directly, so the key arrives through the field and not as a program
    // parameter. It has to be set before Show(), by which the quote's data are expected to be
    // loaded. The scoped holder frees the form at the end of the test.
    auto f = vcl::create_scoped_form<TSTAPREVCLI>(nullptr);
    f->progressivo = 58;
    f->Show();
    EXPECT_EQ(f->tipo_documento, QStringLiteral("preventivo"));
    EXPECT_EQ(f->nom_codice_email, QStringLiteral("G01"));
    EXPECT_EQ(f->Label7->Caption(), QStringLiteral("Stampa preventivo per cliente:  num. 13 A del 07/05/2024"));
    f->Close();
}

TEST_F(DbStampaPreventivo, TheCertifiedAccountWhenPecIsSet)
{
    TSTAPREVCLI* f = apri();
    ASSERT_TRUE(f);
    f->pec = true;
    // Opening the form had filled this with the causal's "v1_2". Clearing it first lets the last
    // check show that imposta_email() writes nothing here for the certified account.
    f->protocollo_tls.clear();
    f->imposta_email();
    EXPECT_EQ(f->user_host, QStringLiteral("pec.causale.it"));
    EXPECT_EQ(f->porta_smtp, 465);
    EXPECT_EQ(f->user_id, QStringLiteral("causale.pec"));
    EXPECT_EQ(f->user_mail, QStringLiteral("vendite@pec.ditta.it"));
    EXPECT_TRUE(f->protocollo_tls.isEmpty()) << "the certified road keeps its own TLS";
    chiudi(f);
}

TEST_F(DbStampaPreventivo, NoMailServerOrSenderDisablesTheEmailButtons)
{
    esegui_arc(QStringLiteral("update utn set user_e_mail = '' where codice = 'MARIO'"));
    m->utn->Close();
    m->utn->Open();
    TSTAPREVCLI* f = apri();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->tool_email->isEnabled());
    EXPECT_FALSE(f->tool_email_interattivo->isEnabled());
    chiudi(f);
}

TEST_F(DbStampaPreventivo, TheRunFillsTheUsersWorkRowsAndPrintsRowsAndConfigurations)
{
    // MARIO starts with an old row and ANNA with one of her own. After the run MARIO must hold
    // just 57, once despite the quote's two rows, and ANNA's 2 must be untouched.
    esegui_arc(QStringLiteral("insert into arc_ordinamento.tabella (utn_codice, campo_intero) values "
                              "('MARIO', 1), ('ANNA', 2)"));
    impostazione(QStringLiteral("stampa_pdf_parte_01"), QStringLiteral("progressivo"));
    impostazione(QStringLiteral("prima_copia_staprev"), QStringLiteral("COPIA CLIENTE"));
    TSTAPREVCLI* f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->nmc_descrizione_01, QStringLiteral("COPIA CLIENTE"));
    const QString pdf = stampa_pdf(f);
    EXPECT_EQ(valore_arc(QStringLiteral("select group_concat(concat(utn_codice, ':', campo_intero) order by "
                                        "utn_codice) from arc_ordinamento.tabella")),
              QStringLiteral("ANNA:2,MARIO:57"));
    // The order by is what puts each configuration under its row, since SetUp inserts both tables
    // in reverse.
    EXPECT_TRUE(f->query_stampa->SQL().Text().trimmed().endsWith(QStringLiteral("order by pvr.riga, cnf.sequenza")));
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    // A template without margins prints within the printer's default ones.
    const vx_test::VerificaPdf verifica(pdf, 0.25 * 72);
    // The 0.25 * 72 passed above is a quarter of an inch in PDF points, that is 18.
    verifica.salva_pagina(1, QStringLiteral("preventivo"));
    EXPECT_EQ(verifica.difetti(), QStringList());
    // Rows 1.234,00 + 200,00 give the taxable 1.434,00; the quote's total
    // 1.749,48 less that leaves 315,48 of VAT (22% of 1.434,00).
    EXPECT_EQ(verifica.cifre_errate(1,
                                    {{QStringLiteral("imponibile"), QStringLiteral("1.434,00")},
                                     {QStringLiteral("totale IVA"), QStringLiteral("315,48")},
                                     {QStringLiteral("totale preventivo"), QStringLiteral("1.749,48")}}),
              QStringList());
    const QStringList righe = vx_test::pdf_lines(pdf);
    const QString testo = righe.join(u'\n');
    // Gives the index of the first line that holds the word, or -1. The search is case sensitive,
    // so "Tavolo" finds the description and not the code "TAVOLO".
    const auto riga = [&righe](const QString& parola) {
        for (int i = 0; i < righe.size(); ++i)
            if (righe[i].contains(parola))
                return i;
        return -1;
    };
    // This must hold before the comparisons. Each later index has to be greater than the one
    // before, so a missing word, at -1, fails its comparison too. It also keeps the indexing of
    // righe further down within range.
    ASSERT_GE(riga(QStringLiteral("Tavolo")), 0) << testo.toStdString();
    EXPECT_LT(riga(QStringLiteral("Tavolo")), riga(QStringLiteral("Piano vetro")));
    EXPECT_LT(riga(QStringLiteral("Piano vetro")), riga(QStringLiteral("Gambe acciaio"))) << "in sequenza order";
    EXPECT_LT(riga(QStringLiteral("Gambe acciaio")), riga(QStringLiteral("Sedia")));
    // Upper case matches the article code only; the description "Piano vetro" isn't counted.
    EXPECT_EQ(testo.count(QStringLiteral("PIANO")), 1) << "one configuration header per cnf row";
    EXPECT_TRUE(righe[riga(QStringLiteral("Tavolo"))].contains(QStringLiteral("1,50")));
    EXPECT_TRUE(righe[riga(QStringLiteral("Tavolo"))].contains(QStringLiteral("1.234,00")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Preventivo cliente"))) << "the causal's description";
    EXPECT_TRUE(testo.contains(QStringLiteral("Via della Ditta 9"))) << "the company letterhead";
    // The causal has this address, but it is printed only when "marchio_documento" is "si", as in
    // the next test.
    EXPECT_FALSE(testo.contains(QStringLiteral("Via del Logo 1")));
    EXPECT_TRUE(testo.contains(QStringLiteral("COPIA CLIENTE"))) << "the first copy's label";
}

TEST_F(DbStampaPreventivo, TheCausalsLogoAndLogoAddressWhenTheCompanyAsks)
{
    // This is where "c:\logo.png" lies on disk under the temporary folder, by the same mapping as
    // in su_disco().
    const QString logo = cartelle.path() + QStringLiteral("/c/logo.png");
    QImage immagine(20, 10, QImage::Format_RGB32);
    immagine.fill(Qt::red);
    ASSERT_TRUE(immagine.save(logo));
    // The four backslashes become two in the C++ string and one in the SQL literal, so the column
    // holds "c:\logo.png", the value checked on the image below.
    esegui_ditta(QStringLiteral("update tdo set marchio_percorso = 'c:\\\\logo.png' where codice = 'PRV'"));
    impostazione(QStringLiteral("marchio_documento"), QStringLiteral("si"));
    impostazione(QStringLiteral("stampa_pdf_parte_01"), QStringLiteral("progressivo"));
    TSTAPREVCLI* f = apri();
    ASSERT_TRUE(f);
    const QString pdf = stampa_pdf(f);
    // The cast gives null both when the template has no such component and when it is not an
    // image, so the check below covers the two cases.
    auto* marchio = dynamic_cast<vcl::TppImage*>(
        f->ppReport_documenti->FindComponent(QStringLiteral("pp_documenti_marchio")));
    ASSERT_TRUE(marchio);
    EXPECT_EQ(marchio->FileName(), QStringLiteral("c:\\logo.png"));
    EXPECT_TRUE(vx_test::pdf_text(pdf).contains(QStringLiteral("Via del Logo 1")));
}

TEST_F(DbStampaPreventivo, TheAutomaticEmailSendsThePdfToTheQuotesAddress)
{
    // The sink must be there first, because its port is written into the causal before the form
    // opens and reads the account.
    SmtpSink sink;
    // The empty user and no_tls at "si" ask for a plain session without login.
    esegui_ditta(QStringLiteral("update tdo set user_host = '127.0.0.1', porta_smtp = :p, no_tls = 'si', "
                                "user_id = '' where codice = 'PRV'"),
                 {sink.port()});
    TSTAPREVCLI* f = apri();
    ASSERT_TRUE(f);
    f->tool_email->click();
    f->v_conferma->click();
    const auto arrivati = sink.wait_for_messages(1);
    // An ASSERT, because the lines below index the first message.
    ASSERT_EQ(arrivati.size(), 1u);
    EXPECT_EQ(arrivati[0].recipients, QStringList{QStringLiteral("v@rossi.it")});
    EXPECT_EQ(arrivati[0].header(QStringLiteral("Subject")), QStringLiteral("Offerta 12 per ROSSI S.P.A."));
    // All name parts are "nessuno" here, so the attachment is named from the document type, the
    // customer code and the time. The digits stay the same on each run because apri() fixes the
    // clock.
    EXPECT_TRUE(arrivati[0].data.contains("preventivo_cliente_C001_070809123.pdf"));
}

} // namespace
