// The band handlers of the sales print run for real: the batch invoice
// print through the shipped template to a PDF, read back per page by
// pdftotext and pdfimages; the work table's columns a case needs are set
// just before the report runs.
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DialogDriver.h"
#include "ModalResult.h"
#include "Exception.h"
#include "FormatFloat.h"
#include "FormatSettings.h"
#include "ProgrammiDiProva.h"
#include "QVSTAVEN.h"
#include "StampaDiProva.h"
#include "StampaQString.h"
#include "TMyQuery.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "TextComponents.h"
#include "TppReport.h"
#include "TppTemplate.h"
#include "stampa_registrata.h"
#include "staven_bande_di_prova.h"
#include "staven_di_prova.h"

namespace {

using vx_test::DbStavenBande;

// The first text run of a page starting with `testo`; none: a run without
// text.
vx_test::PdfText bande_testo(const QList<vx_test::PdfText>& testi, const QString& testo)
{
    for (const vx_test::PdfText& t : testi)
        if (t.text.startsWith(testo))
            return t;
    return {};
}

TEST_F(DbStavenBande, TheShippedTemplateHoldsWhatTheHandlersAddress)
{
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    vcl::TppReport* r = f->ppReport_documenti;
    r->Template()->set_FileName(QStringLiteral(VX_CARTELLA_REPORT "/STAVEN_STANDARD.RTM"));
    r->Template()->LoadFromFile();
    for (const char* banda : {"ppHeaderBand_documenti_01", "ppGroupHeaderBand1", "ppDetailBand_documenti_01",
                              "ppGroupFooterBand1", "ppFooterBand_documenti_01"})
        EXPECT_TRUE(r->FindBand(QLatin1String(banda))) << banda;
    for (const char* nome : {"pp_label_spettabile",
                             "pp_DBText1",
                             "pp_DBText7",
                             "pp_DBText10",
                             "pp_DBText15",
                             "pp_DBText14",
                             "pp_Shape_intestazione_02",
                             "pp_Label12",
                             "pp_DBText13",
                             "pp_DBText16",
                             "pp_DBText23",
                             "pp_DBText24",
                             "pp_DBText25",
                             "pp_Shape_intestazione_01",
                             "pp_label_descrizione_documento",
                             "pp_Label13",
                             "pp_Label_assegnato",
                             "pp_Label14",
                             "pp_Label15",
                             "pp_Label16",
                             "pp_Label18",
                             "pp_Label17",
                             "pp_Label21",
                             "pp_Label_codice_articolo_cliente",
                             "pp_label_contatto_commerciale",
                             "pp_label_telefono_cliente",
                             "pp_label_fax_cliente",
                             "pp_barra_serie",
                             "pp_documenti_marchio",
                             "ppnumero_pagina",
                             "pp_Region1",
                             "pp_Region2",
                             "ppMemo1",
                             "pp_Region3",
                             "pp_Region7",
                             "ppMemo2",
                             "pp_Region4",
                             "pp_DBText9",
                             "pp_Region5",
                             "pp_DBText47",
                             "pp_Region6",
                             "pp_DBMemo1",
                             "pp_Region8",
                             "pp_Region9_documento_origine",
                             "pp_Region9_art_codice",
                             "pp_Region10_tum_quantita",
                             "pp_DBText12",
                             "pp_Region109"})
        EXPECT_TRUE(r->FindComponent(QLatin1String(nome))) << nome;
}

TEST_F(DbStavenBande, ATwoPageInvoiceHasItsTotalsAndIntroOnTheirPagesAndTheNextStartsAtOne)
{
    fattura(QDate(2024, 2, 3), 40);
    fattura(QDate(2024, 2, 4), 1);
    prima_del_report({{QStringLiteral("note_testata = 'testo di apertura'"), QStringLiteral("1")},
                      {QStringLiteral("totale_documento = 1234.5"), QStringLiteral("data_documento = '2024-02-03'")},
                      {QStringLiteral("totale_documento = 77"), QStringLiteral("data_documento = '2024-02-04'")}});
    const QString pdf = stampa_pdf();
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_EQ(vx_test::pdf_pages(pdf), 3) << vx_test::pdf_text(pdf).toStdString();
    const QString p1 = testo_pagina(pdf, 1), p2 = testo_pagina(pdf, 2), p3 = testo_pagina(pdf, 3);
    EXPECT_FALSE(p1.contains(QStringLiteral("1.234,50"))) << p1.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("1.234,50"))) << p2.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("testo di apertura")));
    EXPECT_FALSE(p2.contains(QStringLiteral("testo di apertura")));
    EXPECT_TRUE(p3.contains(QStringLiteral("testo di apertura")));
    EXPECT_TRUE(p3.contains(QStringLiteral("77,00"))) << p3.toStdString();
    const struct {
        const QString* pagina;
        const char* numero;
    } numeri[] = {{&p1, "pagina 1"}, {&p2, "pagina 2"}, {&p3, "pagina 1"}};
    for (const auto& n : numeri)
        EXPECT_TRUE(n.pagina->simplified().contains(QLatin1String(n.numero))) << n.numero;
}

TEST_F(DbStavenBande, ADocumentsNumberFormatPrintsAndTheProgramsComesBackAfterwards)
{
    fattura(QDate(2024, 2, 3), 1, "A");
    prima_del_report(
        {{QStringLiteral("separatore_decimali = '.', separatore_migliaia = ',', totale_documento = 1234.5"),
          QStringLiteral("1")}});
    const QString pdf = stampa_pdf();
    ASSERT_FALSE(pdf.isEmpty());
    const QString testo = testo_pagina(pdf, 1);
    EXPECT_TRUE(testo.contains(QStringLiteral("1,234.50"))) << testo.toStdString();
    EXPECT_TRUE(testo.simplified().contains(QStringLiteral("0/ A"))) << "the series after its bar";
    EXPECT_EQ(vcl::FormatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1.234,50"));
}

TEST_F(DbStavenBande, APrintFailingHalfWayLeavesTheProgramsNumberFormat)
{
    fattura(QDate(2024, 2, 3), 1);
    fattura(QDate(2024, 2, 4), 1);
    // The second document's separators cannot be put in force: its page
    // header raises after the first one switched the format.
    prima_del_report({{QStringLiteral("separatore_decimali = '.', separatore_migliaia = ','"), QStringLiteral("1")},
                      {QStringLiteral("separatore_migliaia = '.'"), QStringLiteral("data_documento = '2024-02-04'")}});
    vx_test::DialogDriver d;
    d.answer_message(vcl::mrOk, QStringLiteral("Separatori dei numeri non validi"))
        .answer_message(vcl::mrNo, QStringLiteral("bugreport"));
    EXPECT_TRUE(stampa_pdf().isEmpty()) << "the failed print writes no PDF";
    EXPECT_EQ(vcl::FormatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1.234,50"));
    EXPECT_EQ(vcl::DecimalSeparator(), QChar(u','));
}

// The bar between the number and the series prints only with a series:
// the first document has none, the second one "A".
TEST_F(DbStavenBande, TheSeriesBarPrintsOnlyWithASeries)
{
    fattura(QDate(2024, 2, 3), 1);
    fattura(QDate(2024, 2, 4), 1, "A");
    prima_del_report({{QStringLiteral("numero_documento = 15"), QStringLiteral("1")}});
    const QString pdf = stampa_pdf();
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_EQ(vx_test::pdf_pages(pdf), 2);
    // The series prints a little apart from its bar: the page's text
    // without blanks.
    const QString senza = testo_pagina(pdf, 1).remove(u' '), con = testo_pagina(pdf, 2).remove(u' ');
    EXPECT_TRUE(senza.contains(QStringLiteral("15")) && !senza.contains(QStringLiteral("15/"))) << senza.toStdString();
    EXPECT_TRUE(con.contains(QStringLiteral("15/A"))) << con.toStdString();
}

// The texts of one addressee block on the first page, left (legal address)
// or right (delivery address) of the header, joined by "|".
QString bande_blocco(const QList<vx_test::PdfText>& testi, bool sinistra)
{
    // The blocks' frames lie between 2,6 and 3,85 inches from the top of the
    // page, the delivery block from 4,2 inches on.
    QStringList blocco;
    for (const vx_test::PdfText& t : testi)
        if (t.top >= 185 && t.top < 278 && (t.left < 300) == sinistra)
            blocco << t.text;
    return blocco.join(u'|');
}

// Whether the page, drawn at 72 dpi, shows the left edge of an addressee
// block's frame `pollici` inches from the paper's left edge: the dark
// pixels of that column over the frame's height, below its caption.
bool bande_cornice(const QImage& pagina, double pollici)
{
    const int x = qRound(pollici * 72);
    int scuri = 0, righe = 0;
    for (int y = 200; y < 270; ++y, ++righe)
        for (int dx = -3; dx <= 3; ++dx)
            if (qGray(pagina.pixel(x + dx, y)) < 160) {
                ++scuri;
                break;
            }
    return scuri > righe / 2;
}

// The addressee blocks by kind and addresses, in English captions or, for a
// language without its texts, the template's: one block for equal
// addresses (the legal one for the kinds that travel with the goods), both
// for different ones, none for a missing legal name.
TEST_F(DbStavenBande, TheAddresseeBlocksAndCaptionsFollowTheKindTheAddressesAndTheLanguage)
{
    lingua_inglese();
    fattura(QDate(2024, 2, 3), 1);
    const struct {
        const char* lingua;
        const char* tipo; // "": the invoice's own
        const char* legale;
        const char* consegna;
        const char* cointestatario;
        const char* sinistra; // the left block's texts, "" none
        const char* destra;
    } casi[] = {
        {"EN", "", "Uno Srl", "Uno Srl", "no", "", "Messrs|Uno Srl"},
        {"EN", "ddt", "Uno Srl", "Uno Srl", "no", "Messrs|Uno Srl", ""},
        {"EN", "fattura accompagnatoria", "Uno Srl", "Uno Srl", "no", "Messrs|Uno Srl", ""},
        {"EN", "preventivo", "Uno Srl", "Uno Srl", "no", "", "Messrs|Uno Srl"},
        {"EN", "", "Uno Srl", "Due Spa", "no", "Messrs|Uno Srl", "Deliver to|Due Spa"},
        {"EN", "ddt", "Uno Srl", "Due Spa", "no", "Messrs|Uno Srl", "Deliver to|Due Spa"},
        {"EN", "", "Uno Srl", "Due Spa", "si", "Messrs|Uno Srl", "Messrs|Due Spa"},
        {"EN", "", "", "Due Spa", "no", "", "Deliver to|Due Spa"},
        {"EN", "ddt", "", "", "no", "", ""},
        {"", "", "Uno Srl", "Uno Srl", "no", "", "spettabile|Uno Srl"},
        {"", "ddt", "Uno Srl", "Due Spa", "no", "spettabile|Uno Srl", "destinatario|Due Spa"},
        {"", "", "Uno Srl", "Due Spa", "si", "spettabile|Uno Srl", "spettabile|Due Spa"},
    };
    for (const auto& c : casi) {
        TSTAFAIVBANDE::tipo_nel_report = QLatin1String(c.tipo);
        prima_del_report({{QStringLiteral("codice_lingua = '%1', cli_descrizione1_legale = '%2', "
                                          "cli_descrizione1_destinazione = '%3', cointestatario = '%4'")
                               .arg(QLatin1String(c.lingua), QLatin1String(c.legale), QLatin1String(c.consegna),
                                    QLatin1String(c.cointestatario)),
                           QStringLiteral("1")}});
        const QString pdf = stampa_pdf();
        ASSERT_FALSE(pdf.isEmpty());
        const QList<vx_test::PdfText> testi = vx_test::pdf_texts(pdf, 1);
        const std::string caso = std::string(c.lingua) + "/" + c.tipo + "/" + c.legale + "/" + c.consegna + "/" +
            c.cointestatario;
        EXPECT_EQ(bande_blocco(testi, true), QString::fromLatin1(c.sinistra)) << caso;
        EXPECT_EQ(bande_blocco(testi, false), QString::fromLatin1(c.destra)) << caso;
        // A hidden block takes its frame with it.
        const QImage pagina = vx_test::pdf_page_image(pdf, 1, 72);
        ASSERT_FALSE(pagina.isNull());
        EXPECT_EQ(bande_cornice(pagina, 0.3), *c.sinistra != 0) << caso;
        EXPECT_EQ(bande_cornice(pagina, 4.2), *c.destra != 0) << caso;
        const QString testo = testo_pagina(pdf, 1);
        const bool inglese = *c.lingua != 0;
        EXPECT_EQ(testo.contains(QStringLiteral("Customer code")) && testo.contains(QStringLiteral("Number")), inglese)
            << caso;
    }
}

// The code caption of a supplier's delivery note is the supplier's.
TEST_F(DbStavenBande, TheCodeCaptionIsTheSuppliersOnASuppliersDeliveryNote)
{
    lingua_inglese();
    fattura(QDate(2024, 2, 3), 1);
    const struct {
        const char* tipo;
        const char* didascalia;
        const char* assente;
    } casi[] = {{"", "Customer code", "Supplier code"}, {"ddt fornitori", "Supplier code", "Customer code"}};
    for (const auto& c : casi) {
        TSTAFAIVBANDE::tipo_nel_report = QLatin1String(c.tipo);
        prima_del_report({{QStringLiteral("codice_lingua = 'EN'"), QStringLiteral("1")}});
        const QString pdf = stampa_pdf();
        ASSERT_FALSE(pdf.isEmpty());
        const QString testo = testo_pagina(pdf, 1);
        EXPECT_TRUE(testo.contains(QLatin1String(c.didascalia))) << c.tipo << "\n" << testo.toStdString();
        EXPECT_FALSE(testo.contains(QLatin1String(c.assente))) << c.tipo;
    }
}

// The document's end: the closing text, the place of departure and the
// customer note in the footer memo; and a row's article code, hidden for
// an article kept out of the fiscal documents.
TEST_F(DbStavenBande, TheFooterMemoAndTheRowsPartsFollowTheirColumns)
{
    fattura(QDate(2024, 2, 3), 1);
    const QString partenza = QStringLiteral("indicazione_deposito_partenza = 'si', tma_codice = 'M1', "
                                            "via_deposito_partenza = 'Via Roma 1', cap_deposito_partenza = '37100', "
                                            "citta_deposito_partenza = 'Verona', provincia_deposito_partenza = 'VR'");
    const QString nota = QStringLiteral("cli_note = 'nota del cliente', tdo_note_cliente = 'si', cli_stampa_note = ");
    const struct {
        QString colonne;
        QStringList presenti, assenti;
    } casi[] = {
        {QStringLiteral("tcd_chi_note = 'grazie e arrivederci'"),
         {"grazie e arrivederci", "A1"},
         {"Luogo di partenza"}},
        {partenza, {"Luogo di partenza della merce:", "Via Roma 1", "37100 Verona VR"}, {}},
        {QStringLiteral("indicazione_deposito_partenza = 'si', tma_codice = ''"), {}, {"Luogo di partenza"}},
        {nota + QStringLiteral("'si'"), {"nota del cliente"}, {}},
        {nota + QStringLiteral("'no'"), {}, {"nota del cliente"}},
        {QStringLiteral("cli_note = 'nota del cliente', tdo_note_cliente = 'no', cli_stampa_note = 'si'"),
         {},
         {"nota del cliente"}},
        {QStringLiteral("tipo_articolo = 'non fiscale'"), {}, {"A1"}},
    };
    for (const auto& c : casi) {
        prima_del_report({{c.colonne, QStringLiteral("1")}});
        const QString pdf = stampa_pdf();
        ASSERT_FALSE(pdf.isEmpty());
        const QString testo = testo_pagina(pdf, 1);
        for (const QString& t : c.presenti)
            EXPECT_TRUE(testo.contains(t)) << t.toStdString() << " with " << c.colonne.toStdString() << "\n"
                                           << testo.toStdString();
        for (const QString& t : c.assenti)
            EXPECT_FALSE(testo.contains(t)) << t.toStdString() << " with " << c.colonne.toStdString();
    }
}

// Row styles: the heading row of a delivery note prints its second
// description and its note in bold, a subtotal row its description and
// quantity; the rest keeps the template's style. Both flags come from the
// document's rows through the run.
TEST_F(DbStavenBande, TheDetailRowsPrintInTheirStyles)
{
    using vx_test::Campi;
    fattura_con_righe(QDate(2024, 2, 3),
                      {Campi{{QStringLiteral("art_codice"), QStringLiteral("A1")}},
                       Campi{{QStringLiteral("riga_ddt"), QStringLiteral("si")}},
                       Campi{{QStringLiteral("totale_progressivo"), QStringLiteral("si")}}});
    const QString riga = QStringLiteral(
        "art_descrizione1 = '%1 uno', art_descrizione2 = '%1 due', note = '%1 nota', quantita = %2");
    prima_del_report({{riga.arg(QStringLiteral("normale")).arg(41), QStringLiteral("sequenza = 1")},
                      {riga.arg(QStringLiteral("ddt")).arg(52), QStringLiteral("sequenza = 2")},
                      {riga.arg(QStringLiteral("subtotale")).arg(63), QStringLiteral("sequenza = 3")}});
    const QString pdf = stampa_pdf();
    ASSERT_FALSE(pdf.isEmpty());
    const QList<vx_test::PdfText> testi = vx_test::pdf_texts(pdf, 1);
    const struct {
        const char* testo;
        bool grassetto;
    } casi[] = {
        {"normale uno", false},  {"normale due", false},   {"normale nota", false},   {"41", false},
        {"ddt uno", false},      {"ddt due", true},        {"ddt nota", true},        {"52", false},
        {"subtotale uno", true}, {"subtotale due", false}, {"subtotale nota", false}, {"63", true},
    };
    for (const auto& c : casi) {
        const vx_test::PdfText t = bande_testo(testi, QLatin1String(c.testo));
        ASSERT_FALSE(t.text.isEmpty()) << c.testo << " not printed\n" << testo_pagina(pdf, 1).toStdString();
        EXPECT_EQ(t.bold, c.grassetto) << c.testo;
    }
}

// A row region whose text is empty gives its height back: what follows in
// the row, and the next row, move up.
TEST_F(DbStavenBande, ARowRegionWithoutTextGivesItsHeightBack)
{
    fattura(QDate(2024, 2, 3), 3);
    const QString vuote = QStringLiteral(", codice_articolo_cliente = '', descrizione_articolo_cliente = '', "
                                         "documento_origine = '', riferimento_origine = '', "
                                         "art_codice_alternativo = ''");
    prima_del_report(
        {{QStringLiteral("art_descrizione1 = 'prima riga', art_descrizione2 = '', note = 'nota della prima'") + vuote,
          QStringLiteral("sequenza = 1")},
         {QStringLiteral("art_descrizione1 = 'seconda riga', art_descrizione2 = 'seguito della seconda', "
                         "note = ''") +
              vuote,
          QStringLiteral("sequenza = 2")},
         {QStringLiteral("art_descrizione1 = 'terza riga', art_descrizione2 = '', note = ''") + vuote,
          QStringLiteral("sequenza = 3")}});
    const QString pdf = stampa_pdf();
    ASSERT_FALSE(pdf.isEmpty());
    const QList<vx_test::PdfText> testi = vx_test::pdf_texts(pdf, 1);
    // A row line is 0,18 inches: 13 points.
    const struct {
        const char* sopra;
        const char* sotto;
        int righe;
    } casi[] = {{"prima riga", "nota della prima", 1},
                {"nota della prima", "seconda riga", 1},
                {"seconda riga", "seguito della seconda", 1},
                {"seguito della seconda", "terza riga", 1}};
    for (const auto& c : casi) {
        const vx_test::PdfText sopra = bande_testo(testi, QLatin1String(c.sopra));
        const vx_test::PdfText sotto = bande_testo(testi, QLatin1String(c.sotto));
        ASSERT_FALSE(sopra.text.isEmpty() || sotto.text.isEmpty()) << c.sopra << " / " << c.sotto;
        EXPECT_NEAR(sotto.top - sopra.top, 13 * c.righe, 3) << c.sopra << " / " << c.sotto;
    }
}

// The VAT slots and instalments past the document's own print nothing for
// their zeros: an invoice of one VAT code has one slot line.
TEST_F(DbStavenBande, AnInvoiceOfOneVatCodeLeavesTheOtherSlotsEmpty)
{
    fattura(QDate(2024, 2, 3), 1);
    QString zeri;
    for (int i = 2; i <= 7; ++i)
        zeri += QStringLiteral(", importo_imponibile_0%1 = 0, percentuale_iva_0%1 = 0, importo_iva_0%1 = 0, "
                               "tiv_descrizione_0%1 = ''")
                    .arg(i);
    for (int i = 2; i <= 12; ++i)
        zeri += QStringLiteral(", importo_scadenza_%1 = 0, data_scadenza_%1 = ''").arg(i, 2, 10, QLatin1Char('0'));
    prima_del_report({{QStringLiteral("prezzo = 100, importo = 100, importo_imponibile_01 = 100, "
                                      "percentuale_iva_01 = 22, importo_iva_01 = 22, tiv_descrizione_01 = 'IVA 22%', "
                                      "importo_scadenza_01 = 122, data_scadenza_01 = '31/03/2024', "
                                      "importo_totale_imponibile = 100, importo_totale_iva = 22, "
                                      "importo_totale = 122") +
                           zeri,
                       QStringLiteral("1")}});
    const QString pdf = stampa_pdf();
    ASSERT_FALSE(pdf.isEmpty());
    const QStringList righe = vx_test::pdf_lines(pdf, 1);
    qsizetype slot = -1, totali = -1;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        if (righe[i].contains(QStringLiteral("IVA 22%")))
            slot = i;
        if (righe[i].startsWith(QStringLiteral("totale imponibile")))
            totali = i;
    }
    ASSERT_TRUE(slot >= 0 && totali > slot) << righe.join(u'\n').toStdString();
    EXPECT_TRUE(righe[slot].simplified().startsWith(QStringLiteral("IVA 22% 22 100,00 22,00 31/03/2024 122,00")))
        << righe[slot].toStdString();
    EXPECT_EQ(totali, slot + 1) << righe.mid(slot, totali - slot + 1).join(u'\n').toStdString();
}

// The logo of the company's setting: the record's file when it exists,
// the template's own picture (none) when it does not.
TEST_F(DbStavenBande, TheLogoPrintsFromItsFileOnlyWhenTheFileExists)
{
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("marchio_documento"), QStringLiteral("si"));
    // Plain paper: the letterhead with its logo place shows.
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("stampa_fatture_immediate"),
                        QStringLiteral("descrizione"));
    cartelle.make_dir(QStringLiteral("c/loghi"));
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(cartelle.path(QStringLiteral("c/loghi/marchio.png"))));
    fattura(QDate(2024, 2, 3), 1);
    const struct {
        const char* file;
        int immagini;
    } casi[] = {{"c:\\\\loghi\\\\marchio.png", 1}, {"c:\\\\loghi\\\\manca.png", 0}};
    for (const auto& c : casi) {
        prima_del_report(
            {{QStringLiteral("marchio_percorso = '") + QLatin1String(c.file) + u'\'', QStringLiteral("1")}});
        const QString pdf = stampa_pdf();
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_EQ(vx_test::pdf_images(pdf).size(), c.immagini) << c.file;
        EXPECT_TRUE(testo_pagina(pdf, 1).contains(QStringLiteral("Zeta")));
    }
}

// A template of the customer's that lacks components the handlers change
// still prints the rest.
TEST_F(DbStavenBande, ATemplateWithoutSomeComponentsPrintsTheRest)
{
    QFile f(QStringLiteral(VX_CARTELLA_REPORT "/STAVEN_STANDARD.RTM"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList righe;
    for (const QString& r : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (!r.contains(QLatin1String("\"pp_Label13\"")) && !r.contains(QLatin1String("\"pp_documenti_marchio\"")) &&
            !r.contains(QLatin1String("\"pp_barra_serie\"")))
            righe << r;
    cartelle.write_bytes(QStringLiteral("c/vx/report/STAVEN_STANDARD.RTM"), righe.join(u'\n').toUtf8());
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("marchio_documento"), QStringLiteral("si"));
    fattura(QDate(2024, 2, 3), 1, "A");
    prima_del_report({});
    const QString pdf = stampa_pdf();
    ASSERT_FALSE(pdf.isEmpty());
    const QString testo = testo_pagina(pdf, 1);
    EXPECT_TRUE(testo.contains(QStringLiteral("Zeta")) && testo.contains(QStringLiteral("totale documento")))
        << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("riferimento")));
}

} // namespace
