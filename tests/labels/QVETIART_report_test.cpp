// The label report of ETIART printed for real: a confirmation fills etiart,
// the delivered model (or an article's own) prints it to a PDF, read back
// by pdftotext, pdfimages and pdftoppm, each barcode read by zbarimg; the
// order of the print query, the symbology of each label, the photos, the
// struck-out promotional prices, the price mask, the margins, and one run
// on the test print queue.
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "DialogDriver.h"
#include "Exception.h"
#include "ModalResult.h"
#include "ProgrammiDiProva.h"
#include "StampaDiProva.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzToolButton.h"
#include "GraphicComponents.h"
#include "TextComponents.h"
#include "TppReport.h"
#include "TppTemplate.h"
#include "VerificaPdf.h"
#include "etichette_di_prova.h"
#include "paths.h"
#include "raizeedit_vx.h"

namespace {

using namespace prova_etichette;

// Paths are resolved from the parent of the report folder, whose name the compiler joins as a
// literal, so callers pass "sql/..." or "report/...". The tests thus read the delivered script and
// model themselves, and a change to either shows up here.
QString file_etichette_repository(const char* percorso)
{
    return QStringLiteral(VX_CARTELLA_REPORT "/../") + QLatin1String(percorso);
}

// The delivered model's geometry, in inches: the header's height, a line's
// height, a label's width; a label's barcode and price boxes in it.
constexpr double testata_pollici = 0.2, riga_pollici = 1.5, etichetta_pollici = 2.75;
// Left, top, width and height in inches, measured from the label's own top left corner; riquadro
// moves them to a given line and column.
const QRectF barcode_pollici(0.05, 0.57, 1.75, 0.6);
const QRectF prezzo_pollici(1.8, 0.7, 0.9, 0.23);

QRect riquadro(const QRectF& pollici, int riga, int colonna, int dpi)
{
    const QRectF r = pollici.translated(colonna * etichetta_pollici, testata_pollici + riga * riga_pollici);
    return QRect(int(r.left() * dpi), int(r.top() * dpi), int(r.width() * dpi), int(r.height() * dpi));
}

// What zbarimg reads in one label's barcode box of page 1 ("" for none).
QString leggi_barcode(const QImage& pagina, int riga, int colonna)
{
    // The folder is deleted with this object, so it has to outlive the zbarimg run below.
    QTemporaryDir cartella;
    const QString png = cartella.path() + QStringLiteral("/barcode.png");
    // Cropping to one box keeps the neighbours' barcodes out, so the answer belongs to this label.
    // The box is computed at 300 dpi, which obliges the caller to render the page at 300.
    pagina.copy(riquadro(barcode_pollici, riga, colonna, 300)).save(png);
    // With -q zbarimg leaves out its closing summary and prints "KIND:value", for example
    // "CODE-39:VX39"; trimming drops the line end. An unread box gives an empty string, which the
    // tests use as the expected value of a refused barcode.
    return QString::fromUtf8(vx_test::run_tool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png})).trimmed();
}

// The longest run of dark pixels along a row of one label's price box.
int tratto_piu_lungo(const QImage& pagina, int riga, int colonna)
{
    // The page must have been rendered at 150 dpi; the box is then 135 pixels wide, the upper
    // limit for a run.
    const QRect r = riquadro(prezzo_pollici, riga, colonna, 150);
    int lungo = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        int corsa = 0;
        for (int x = r.left(); x <= r.right(); ++x) {
            // A pixel darker than mid grey lengthens the run and a lighter one sets it back to 0:
            // dark, dark, light, dark counts 1, 2, 0, 1 and leaves a longest run of 2. The run
            // also restarts on each row, so it measures horizontal strokes.
            corsa = qGray(pagina.pixel(x, y)) < 128 ? corsa + 1 : 0;
            lungo = std::max(lungo, corsa);
        }
    }
    return lungo;
}

// The pixel sizes of the PDF's pictures, "width x height" in page order.
QStringList dimensioni_immagini(const QString& pdf)
{
    QStringList r;
    for (const QString& riga : vx_test::pdf_images(pdf)) {
        // In the table of pdfimages the fourth and fifth columns are width and height. The size
        // check guards the access to c[4] on a shorter line.
        const QStringList c = riga.split(u' ', Qt::SkipEmptyParts);
        if (c.size() > 4)
            r << c[3] + u'x' + c[4];
    }
    return r;
}

// A plain picture whose pixel size serves as its identity: the photo test gives each file
// different dimensions and recognises it in the PDF by them.
QByteArray immagine(int larghezza, int altezza, const char* formato)
{
    QImage i(larghezza, altezza, QImage::Format_RGB32);
    i.fill(Qt::darkGreen);
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    i.save(&buffer, formato);
    return dati;
}

// An EAN-13 with its check digit.
QString ean13(const QString& dodici)
{
    // Digits at even indexes weigh 1 and those at odd indexes 3, counting from the left. The
    // argument has to hold at least twelve characters, all digits, because the characters are
    // turned into numbers unchecked.
    int somma = 0;
    for (int i = 0; i < 12; ++i)
        somma += (dodici[i].unicode() - '0') * (i % 2 ? 3 : 1);
    // For 590123412345 the weighted sum is 83, so the check digit is 10 - 3 = 7 and the code
    // 5901234123457. The outer remainder turns a 10 into 0 when the sum is a multiple of ten.
    return dodici + QString::number((10 - somma % 10) % 10);
}

// Prepares what a real print needs: the delivered query script, the delivered model in the
// company's report folder, a price list and three priced articles. A test opens the form with
// apri_etichette, fills rows with riga and prints with stampa, then examines the PDF. The CUPS
// fixture further down builds on the same setup.
class DbReportEtichette : public DbEtichette {
protected:
    // Stands for the disk: "c/documenti/..." in here is what the program addresses as
    // "c:\documenti\...".
    vx_test::TempFolder cartelle;

    void SetUp() override
    {
        // Comes first, since the steps below already use m and the databases.
        DbEtichette::SetUp();
        QFile prg(file_etichette_repository("sql/standard/prg.sql"));
        // A fatal failure here ends the setup and the test body is not run, so a missing script is
        // reported as such instead of as a wrong print.
        ASSERT_TRUE(prg.open(QIODevice::ReadOnly));
        esegui_arc(QString::fromUtf8(prg.readAll()));
        vx_test::imposta_cartelle_stampa(*m, cartelle);
        m->archivio.cartella_documenti_base = QStringLiteral("c:\\documenti\\");
        m->sessione.utente_attivo = QStringLiteral("MARIO");
        m->formati.decimali_prezzo_ven = 2;
        // A fixed moment, on a day that lies inside the validity of the prices (2000 to 2099) and
        // of the promotions (the year 2024) inserted by the tests.
        m->data_ora_corrente = [] { return QDateTime(QDate(2024, 6, 14), QTime(10, 30)); };
        cartelle.make_dir(QStringLiteral("c/base01/report"));
        // A copy, so that a test can put its own text in place of the standard model, as the
        // margins test does, without touching the delivered file.
        ASSERT_TRUE(QFile::copy(file_etichette_repository("report/ETIART_STANDARD.RTM"),
                                cartelle.path(QStringLiteral("c/base01/report/ETIART_STANDARD.RTM"))));
        // The design-time file is looked for beside the program's folder.
        cartelle.make_dir(QStringLiteral("c/vx/exe"));
        cartelle.enter(QStringLiteral("c/vx/exe"));
        esegui_ditta(QStringLiteral("insert into tlv (codice, descrizione, iva_inclusa) values ('L1', 'pubblico', "
                                    "'si')"));
        // Tests below look for these descriptions and for "12,20" and "3,50" in the PDF, so a
        // change here has to be carried over to them.
        articolo(QStringLiteral("A1"), QStringLiteral("vite"), 12.2);
        articolo(QStringLiteral("A2"), QStringLiteral("dado"), 3.5);
        articolo(QStringLiteral("A3"), QStringLiteral("rondella"), 0.8);
    }
    // Inserts the article together with its price in list L1. The long validity keeps the price in
    // force whatever reference date the form proposes within this century.
    void articolo(const QString& codice, const QString& descrizione, double prezzo)
    {
        esegui_ditta(QStringLiteral("insert into art (codice, descrizione1) values (:c, :d)"), {codice, descrizione});
        esegui_ditta(QStringLiteral("insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo) values "
                                    "(:c, 'L1', '2000-01-01', '2099-12-31', :p)"),
                     {codice, prezzo});
    }
    // The program shown with the list L1, prices as listed, `colonne` labels
    // a line.
    TETIART* apri_etichette(int colonne = 3)
    {
        TETIART* f = apri();
        // The form has its own clock besides the one of m, hence a second fixed time.
        f->ora_corrente = [] { return vx_test::ora_di_prova(); };
        f->v_tlv_codice->set_Text(QStringLiteral("L1"));
        f->v_con_iva->set_Checked(true);
        // The number of columns lives in several places: the spin box, the form's colonne field
        // and the upper limit of the starting column. They are aligned here and the change handler
        // is then called directly, so the form is consistent before rows are filled.
        f->v_colonne->set_Value(colonne);
        f->colonne = static_cast<unsigned short>(colonne);
        f->v_colonna_inizio->set_Max(colonne);
        f->v_colonneChange(f->v_colonne);
        return f;
    }
    static void riga(TETIART* f, int r, const QString& codice, int numero, const QString& barre = {},
                     const QString& tipo = {})
    {
        f->v_art_codice[r]->set_Text(codice);
        f->v_numero[r]->set_Value(numero);
        f->v_codice_barre[r]->set_Text(barre);
        if (!barre.isEmpty())
            f->v_tipo_barcode[r]->set_ItemIndex(f->v_tipo_barcode[r]->findText(tipo));
    }
    // Conferma in the PDF mode, as the user runs it: the PDF on disk, "" when
    // none was written.
    QString stampa(TETIART* f)
    {
        // A named local, so that it is still in place during the click and the events processed
        // after it.
        const vx_test::ApritoreFinto apritore(cartelle);
        f->tool_pdf->click();
        const QString pdf = paths::native(f->nome_file_pdf());
        // Removes the PDF of an earlier run: a test may print several times, and the file's
        // existence at the end must prove that this run wrote it.
        QFile::remove(pdf);
        f->v_conferma->click();
        // Lets work queued by the click finish before the disk is looked at.
        QCoreApplication::processEvents();
        return QFile::exists(pdf) ? pdf : QString();
    }
    // The file name gets the prefix ETIART_ and the extension, so "SCAFFALE" becomes
    // ETIART_SCAFFALE.RTM in the company's folder; "STANDARD" takes the place of the copy made in
    // SetUp.
    void modello(const QString& nome, const QByteArray& contenuto)
    {
        cartelle.write_bytes(QStringLiteral("c/base01/report/ETIART_") + nome + QStringLiteral(".RTM"), contenuto);
    }
};

// The clause sorts by the _01 columns, those of the first label on a line, since one record of the
// query carries a whole line of labels. With no choice made it falls back to t.codice.
TEST(OrdineEtichette, TheChosenOrderIsAddedUnlessTheQueryHasItsOwn)
{
    const QString testo = QStringLiteral("select * from arc_ordinamento.etiart t where t.utn_codice = :utn_codice");
    const struct {
        const char* ordinamento;
        const char* clausola;
    } casi[] = {{"", "order by t.codice"},
                {"codice", "order by t.codice_01"},
                {"descrizione", "order by t.descrizione1_01"},
                {"ubicazione", "order by t.tub_codice_01"}};
    for (const auto& c : casi)
        EXPECT_EQ(ordine_etiart(testo, QLatin1String(c.ordinamento)), QLatin1String(c.clausola)) << c.ordinamento;
    // The query's own order names a column different from the chosen one; the empty answer means
    // that nothing is appended, as a second "order by" would make the statement invalid.
    EXPECT_EQ(ordine_etiart(testo + QStringLiteral("\r\n/*ORDER BY*/\r\norder by t.codice_02"),
                            QStringLiteral("descrizione")),
              QString());
}

// The objects of a layout the program addresses or shows: name, kind, field,
// and the settings the labels rely on.
QStringList oggetti_etichette(vcl::TppReport* r)
{
    // Reduces a layout to one line of text per object, so two layouts can be compared as lists and
    // a failure shows the differing object.
    QStringList oggetti;
    for (vcl::TppComponent* c : r->Components()) {
        QString o = c->Name() + u' ' + c->KindName() + u' ' + c->DataField();
        // Separate tests rather than an else chain: a component that matches more than one of
        // these types contributes the settings of each.
        if (auto* t = dynamic_cast<vcl::TppTextComponent*>(c))
            o += u' ' + t->DisplayFormat() + u' ' + QString::number(t->Alignment());
        if (auto* b = dynamic_cast<vcl::TppBarCode*>(c))
            o += u' ' + b->BarCodeType() + u' ' + QString::number(b->Alignment()) + u' ' +
                QString::number(b->CalcCheckDigit());
        if (auto* i = dynamic_cast<vcl::TppImage*>(c))
            o += QStringLiteral(" %1%2%3").arg(i->StretchImage()).arg(i->Center()).arg(i->MaintainAspectRatio());
        if (auto* l = dynamic_cast<vcl::TppLabel*>(c))
            o += u' ' + l->Caption();
        oggetti << o;
    }
    // The order in which components are created may differ between the form and the file, and is
    // not part of the comparison.
    oggetti.sort();
    return oggetti;
}

// The layout built into the form and the delivered file have to agree, because code that addresses
// objects by name must find them in both.
TEST_F(DbReportEtichette, TheFormsOwnLayoutHoldsTheDeliveredModelsObjects)
{
    TETIART* f = apri();
    vcl::TppReport* r = f->ppReport_etichette;
    EXPECT_EQ(r->DataPipeline(), f->ppDBEtiart);
    EXPECT_EQ(f->ppReport->DataPipeline(), nullptr) << "the label report is the active one";
    EXPECT_EQ(f->pp_report, r);
    // Taken before LoadFromFile, which replaces the contents of the same report object; afterwards
    // the form's own layout is gone.
    const QStringList proprio = oggetti_etichette(r);
    // Guards the comparison below, which two empty lists would pass as well.
    EXPECT_EQ(proprio.filter(QStringLiteral("ppDBText")).size(), 3);
    r->Template()->set_FileName(file_etichette_repository("report/ETIART_STANDARD.RTM"));
    r->Template()->LoadFromFile();
    EXPECT_EQ(oggetti_etichette(r), proprio);
    ASSERT_TRUE(r->FindBand(QStringLiteral("ppDetailBand_eti")));
}

// The rows are entered as vite, dado, anello, which is also the order of their codes A1, A2, B0.
// The expected order is the exact reverse, so neither the entry order nor the code order can pass
// for it.
TEST_F(DbReportEtichette, OneLabelALineInTheDescriptionsOrderFromTheStoredQuery)
{
    articolo(QStringLiteral("B0"), QStringLiteral("anello"), 1);
    TETIART* f = apri_etichette(1);
    f->v_ordinamento->set_ItemIndex(f->v_ordinamento->findText(QStringLiteral("descrizione")));
    riga(f, 0, QStringLiteral("A1"), 1);
    riga(f, 1, QStringLiteral("A2"), 1);
    riga(f, 2, QStringLiteral("B0"), 1);
    const QString pdf = stampa(f);
    ASSERT_FALSE(pdf.isEmpty());
    QStringList descrizioni;
    // Keeps the text lines that equal one of the three descriptions and drops the rest, leaving
    // the descriptions in printed order.
    for (const QString& r : vx_test::pdf_lines(pdf))
        for (const char* d : {"anello", "dado", "vite"})
            if (r == QLatin1String(d))
                descrizioni << r;
    EXPECT_EQ(descrizioni, (QStringList{"anello", "dado", "vite"}));
    EXPECT_TRUE(f->query_stampa->SQL().Text().contains(QStringLiteral("order by t.descrizione1_01")));
    const QString testo = vx_test::pdf_text(pdf);
    // These two texts belong to the model's header and footer, and show that both were printed
    // around the labels.
    EXPECT_TRUE(testo.contains(QStringLiteral("margine superiore")) &&
                testo.contains(QStringLiteral("margine inferiore")));
}

TEST_F(DbReportEtichette, EachLabelPrintsInItsOwnKindElseTheModels)
{
    TETIART* f = apri_etichette();
    const QString ean = QStringLiteral("5901234123457");
    riga(f, 0, QStringLiteral("A1"), 1, ean, QStringLiteral("EAN-13"));
    riga(f, 1, QStringLiteral("A2"), 1, QStringLiteral("VX-128"), QStringLiteral("Code 128"));
    riga(f, 2, QStringLiteral("A3"), 1, QStringLiteral("VX39"), QStringLiteral("Code 39"));
    // The next line: label 2 names no kind, label 3 a value EAN-13 refuses.
    riga(f, 3, QStringLiteral("A1"), 1, ean, QStringLiteral("EAN-13"));
    // An empty kind with a barcode present: the label is expected in the model's own symbology,
    // Code 39.
    riga(f, 4, QStringLiteral("A2"), 1, QStringLiteral("ABC39"), QString());
    riga(f, 5, QStringLiteral("A3"), 1, QStringLiteral("12345"), QStringLiteral("EAN-13"));
    // A kind text no symbology answers to, as a stored value may hold.
    f->v_tipo_barcode[6]->set_Items({QString(), QStringLiteral("Code 93")});
    // The combo box items were replaced first because riga selects by text, and a kind not in the
    // list could not be chosen.
    riga(f, 6, QStringLiteral("A1"), 1, QStringLiteral("UNK7"), QStringLiteral("Code 93"));
    const QString pdf = stampa(f);
    ASSERT_FALSE(pdf.isEmpty());
    // The sheet has no margins: every word stays on the paper, none on another.
    const vx_test::VerificaPdf verifica(pdf, 0);
    verifica.salva_pagina(1, QStringLiteral("etichette"));
    EXPECT_EQ(verifica.difetti(), QStringList());
    // 300 dpi, as leggi_barcode assumes.
    const QImage pagina = vx_test::pdf_page_image(pdf, 1, 300);
    const struct {
        int riga, colonna;
        const char* letto;
    } attesi[] = {
        {0, 0, "EAN-13:5901234123457"}, {0, 1, "CODE-128:VX-128"}, {0, 2, "CODE-39:VX39"},
        {1, 0, "EAN-13:5901234123457"}, {1, 1, "CODE-39:ABC39"},   {1, 2, ""},
        {2, 0, "CODE-39:UNK7"},
    };
    // Both the missing and the unknown kind read as CODE-39. The value "12345" is no EAN-13, so
    // its box yields nothing while the other labels are unaffected.
    for (const auto& a : attesi)
        EXPECT_EQ(leggi_barcode(pagina, a.riga, a.colonna), QLatin1String(a.letto)) << a.riga << "/" << a.colonna;
    // The article A3 stands in rows 2 and 5; its description appears for both, so the refused
    // barcode does not take the rest of its label away.
    EXPECT_EQ(vx_test::pdf_lines(pdf).filter(QStringLiteral("rondella")).size(), 2) << "the refused area only";
}

TEST_F(DbReportEtichette, AutomaticLinesGiveTheFirstLabelTheCompanysKind)
{
    esegui_arc(QStringLiteral("update dit05 set codice_barre = 'ean 13' where codice = 'T1'"));
    // Without this the automatic mode would open the criteria form at Conferma, and no answer is
    // prepared for it here.
    impostazione(QStringLiteral("richiesta_filtri"), QStringLiteral("no"));
    articolo(QStringLiteral("A4"), QStringLiteral("bullone"), 2);
    QStringList valori;
    for (const char* codice : {"A1", "A2", "A3", "A4"}) {
        // The last digit of the article code ends the twelve digits, so the four barcodes differ;
        // A1 gives 800123456781 and, with a weighted sum of 79, the check digit 1. Valid check
        // digits matter because the same values are printed as EAN-13.
        valori << ean13(QStringLiteral("80012345678") + QLatin1Char(codice[1]));
        esegui_ditta(QStringLiteral("insert into bar (art_codice, codice_barre, codice_interno) values (:a, :b, "
                                    "'si')"),
                     {QLatin1String(codice), valori.last()});
    }
    TETIART* f = apri_etichette(2);
    scegli(f->v_selezione, QStringLiteral("automatica"));
    const QString pdf = stampa(f);
    ASSERT_FALSE(pdf.isEmpty());
    const QImage pagina = vx_test::pdf_page_image(pdf, 1, 300);
    for (int r = 0; r < 2; ++r) {
        // Two columns put A1 and A3 in column 0, indexes 0 and 2 of valori, and A2 and A4 in
        // column 1. The company's kind reaches the first column; the second keeps the model's Code
        // 39.
        EXPECT_EQ(leggi_barcode(pagina, r, 0), QStringLiteral("EAN-13:") + valori[2 * r]) << r;
        EXPECT_EQ(leggi_barcode(pagina, r, 1), QStringLiteral("CODE-39:") + valori[2 * r + 1]) << r;
    }
}

// The expected order of search is the article's own path, then the photo folder under the
// article's code, with .jpg before .bmp. The sizes tell which file was taken: 60x10 must not
// appear, as A_1.jpg wins over A_1.bmp.
TEST_F(DbReportEtichette, ThePhotoOfTheArticleElseOfTheFolderElseNone)
{
    cartelle.write_bytes(QStringLiteral("c/foto/propria.jpg"), immagine(40, 30, "JPG"));
    // If this were run, it would leave a file named "eseguito" in the working folder, which the
    // last check looks for.
    cartelle.write_bytes(QStringLiteral("c/foto/script.sh"), "#!/bin/sh\ntouch eseguito\n");
    const QString foto = QStringLiteral("c/documenti/articoli/foto_degli_articoli/");
    cartelle.write_bytes(foto + QStringLiteral("A_1.jpg"), immagine(50, 20, "JPG"));
    cartelle.write_bytes(foto + QStringLiteral("A_1.bmp"), immagine(60, 10, "BMP"));
    cartelle.write_bytes(foto + QStringLiteral("A2.bmp"), immagine(70, 10, "BMP"));
    // A slash cannot be part of a file name, so the photo of "A/1" is stored as A_1.
    articolo(QStringLiteral("A/1"), QStringLiteral("dado fine"), 1);
    articolo(QStringLiteral("A4"), QStringLiteral("bullone"), 2);
    for (const auto& [codice, percorso] :
         {std::pair{"A1", "c:\\foto\\propria.jpg"}, std::pair{"A/1", "c:\\foto\\mancante.jpg"},
          std::pair{"A4", "c:\\foto\\script.sh"}})
        esegui_ditta(QStringLiteral("update art set pathname_immagine = :p where codice = :c"),
                     {QLatin1String(percorso), QLatin1String(codice)});
    TETIART* f = apri_etichette();
    riga(f, 0, QStringLiteral("A1"), 1);
    riga(f, 1, QStringLiteral("A/1"), 1);
    riga(f, 2, QStringLiteral("A2"), 1);
    // The next line: no photo anywhere, and a path that is no picture.
    riga(f, 3, QStringLiteral("A3"), 2);
    // With the two labels of A3 this completes the second line, so the three pictures expected
    // below all come from the first.
    riga(f, 4, QStringLiteral("A4"), 1);
    const QString pdf = stampa(f);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(dimensioni_immagini(pdf), (QStringList{"40x30", "50x20", "70x10"}));
    EXPECT_FALSE(QFile::exists(cartelle.path(QStringLiteral("c/vx/exe/eseguito"))));
}

// A1 has a promotional price of 10 in place of 12.20 and A2 has none. With one label a line, A2
// shows that the strike-out set for one line is taken off again for the next.
TEST_F(DbReportEtichette, APromotionStrikesThePriceOutOnItsLineOnly)
{
    esegui_ditta(QStringLiteral("insert into pca (art_codice, cli_codice, data_inizio, data_fine, prezzo, "
                                "tsm_codice, operazione) values ('A1', '', '2024-01-01', '2024-12-31', 10, '', "
                                "'sostituisce')"));
    TETIART* f = apri_etichette(1);
    f->v_promozioni->set_Checked(true);
    riga(f, 0, QStringLiteral("A1"), 1);
    riga(f, 1, QStringLiteral("A2"), 1);
    const QString pdf = stampa(f);
    ASSERT_FALSE(pdf.isEmpty());
    const QImage pagina = vx_test::pdf_page_image(pdf, 1, 150);
    // At 150 dpi 30 pixels are 0.2 inches, longer than a stroke within a digit, while the limit of
    // 20 below is about 0.13; the gap between the two leaves room for differences in rendering.
    EXPECT_GT(tratto_piu_lungo(pagina, 0, 0), 30) << "a line across \"12,20\"";
    EXPECT_LT(tratto_piu_lungo(pagina, 1, 0), 20) << "only the digits' own strokes";
}

TEST_F(DbReportEtichette, PricesPrintWithTheChosenDecimals)
{
    esegui_ditta(QStringLiteral("update lsv set prezzo = 12.5 where art_codice = 'A1'"));
    esegui_ditta(QStringLiteral("update lsv set prezzo = 0 where art_codice = 'A2'"));
    esegui_ditta(QStringLiteral("update lsv set prezzo = 12.6 where art_codice = 'A3'"));
    // Covers added decimals (12.5 as "12,500"), a zero price that prints as nothing rather than as
    // "0,000", and rounding to none (12.6 as "13"). 12.6 is not halfway between two integers, so
    // the result does not depend on how halves are rounded.
    const struct {
        int decimali;
        const char* articolo;
        QStringList presenti, assenti;
    } casi[] = {
        {3, "A1", {"12,500"}, {}},
        {3, "A2", {}, {"0,000", "0"}},
        {0, "A3", {"13"}, {"12,6", "12,60"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.articolo);
        TETIART* f = apri_etichette(1);
        f->v_decimali->set_Value(c.decimali);
        riga(f, 0, QLatin1String(c.articolo), 1);
        const QString pdf = stampa(f);
        ASSERT_FALSE(pdf.isEmpty());
        // Whole words are compared, because a plain search for "0" would also succeed inside
        // another number.
        const QStringList parole = vx_test::pdf_text(pdf).split(QRegularExpression(QStringLiteral("\\s+")));
        for (const QString& p : c.presenti)
            EXPECT_TRUE(parole.contains(p)) << p.toStdString();
        for (const QString& p : c.assenti)
            EXPECT_FALSE(parole.contains(p)) << p.toStdString();
        // Closes the form so that the next case starts from a newly opened one, without the rows
        // and decimals of this one.
        chiudi_aperta();
    }
}

TEST_F(DbReportEtichette, ASingleArticlePrintsOnItsOwnModel)
{
    // A minimal model: one detail band with a fixed text that identifies it and the code of the
    // first label. It has no barcode, price or photo, so the print must also manage without those
    // objects.
    modello(
        QStringLiteral("SCAFFALE"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\">\n  <band kind=\"detail\" "
        "name=\"ppDetailBand_eti\" height=\"1\">\n    <label name=\"pp_scaffale\" width=\"3\" height=\"0.3\">modello "
        "da scaffale</label>\n    <dbtext name=\"pp_codice\" datafield=\"codice_01\" top=\"0.4\" width=\"2\" "
        "height=\"0.3\"/>\n  </band>\n</report>\n");
    // Stored in lower case although the file is named in capitals, so the lookup has to find it
    // regardless of case.
    esegui_ditta(QStringLiteral("update art set template_etichette = 'scaffale' where codice = 'A1'"));
    TETIART* f = apri_etichette();
    riga(f, 0, QStringLiteral("A1"), 1);
    const QString pdf = stampa(f);
    ASSERT_FALSE(pdf.isEmpty());
    const QString testo = vx_test::pdf_text(pdf);
    EXPECT_TRUE(testo.contains(QStringLiteral("modello da scaffale"))) << testo.toStdString();
    // This text stands in the delivered model; its absence shows that the article's model replaced
    // it rather than being added.
    EXPECT_FALSE(testo.contains(QStringLiteral("margine superiore")));
    EXPECT_TRUE(testo.contains(QStringLiteral("A1")));
}

TEST_F(DbReportEtichette, AMissingModelIsToldAndPrintsNothing)
{
    esegui_ditta(QStringLiteral("update art set template_etichette = 'MANCANTE' where codice = 'A1'"));
    TETIART* f = apri_etichette();
    riga(f, 0, QStringLiteral("A1"), 1);
    // Prepared before the click, as the message appears while Conferma is running. The text names
    // the standard model in ..\report, not the one stored with the article.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("non esiste il modello di output ..\\report\\ETIART_STANDARD.RTM\r"
                                          "per il programma di stampa: ETIART"));
    const vx_test::ApritoreFinto apritore(cartelle);
    f->tool_pdf->click();
    const QString pdf = paths::native(f->nome_file_pdf());
    // The exception leaves the click itself, so this test spells out the steps of stampa instead
    // of calling it.
    EXPECT_THROW(f->v_conferma->click(), vcl::EAbort) << "the run stops";
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(!aperta || !aperta->isVisible()) << "the program closed";
}

TEST_F(DbReportEtichette, AModelWithoutTheSecondPriceAndPhotosPrints)
{
    QString ridotto = QString::fromUtf8(vx_test::file_bytes(file_etichette_repository("report/ETIART_STANDARD.RTM")));
    ASSERT_FALSE(ridotto.isEmpty());
    // Drops the photo objects, and the next line the ppDBText5 field; the patterns rely on each
    // element being closed by "/>" without a ">" in its attributes.
    ridotto.remove(QRegularExpression(QStringLiteral("\\s*<image [^>]*/>")));
    ridotto.remove(QRegularExpression(QStringLiteral("\\s*<dbtext name=\"ppDBText5\"[^>]*/>")));
    // Changes the header's text, so that the PDF tells which model was used.
    ridotto.replace(QStringLiteral("margine superiore"), QStringLiteral("modello ridotto"));
    modello(QStringLiteral("RIDOTTO"), ridotto.toUtf8());
    esegui_ditta(QStringLiteral("insert into pca (art_codice, cli_codice, data_inizio, data_fine, prezzo, "
                                "tsm_codice, operazione) values ('A2', '', '2024-01-01', '2024-12-31', 1, '', "
                                "'sostituisce')"));
    // Together with the promotion on A2 this gives the run a reason to address both removed
    // objects: a photo for A1, a second price for A2.
    cartelle.write_bytes(QStringLiteral("c/documenti/articoli/foto_degli_articoli/A1.jpg"), immagine(40, 30, "JPG"));
    TETIART* f = apri_etichette(2);
    f->v_promozioni->set_Checked(true);
    riga(f, 0, QStringLiteral("A1"), 1, QStringLiteral("5901234123457"), QStringLiteral("EAN-13"));
    riga(f, 1, QStringLiteral("A2"), 1, QStringLiteral("RID2"), QStringLiteral("Code 128"));
    // Set after opening and without the ETIART_ prefix, which the file written by modello does
    // have.
    f->nome_template = QStringLiteral("RIDOTTO.RTM");
    const QString pdf = stampa(f);
    ASSERT_FALSE(pdf.isEmpty()) << "no message: the driver fails on one";
    const QString testo = vx_test::pdf_text(pdf);
    EXPECT_TRUE(testo.contains(QStringLiteral("modello ridotto")));
    EXPECT_TRUE(testo.contains(QStringLiteral("12,20"))) << testo.toStdString();
    EXPECT_TRUE(vx_test::pdf_images(pdf).isEmpty());
    // The second label's barcode is still drawn in its own kind, so the absent objects did not cut
    // short the preparation of the line.
    EXPECT_EQ(leggi_barcode(vx_test::pdf_page_image(pdf, 1, 300), 0, 1), QStringLiteral("CODE-128:RID2"));
}

TEST_F(DbReportEtichette, TheMarginsAreZeroWhateverThePrinterAndTheModelSay)
{
    // The printer asks for margins on four sides and the model below for a top one; neither may
    // reach the report, or the labels would shift off the positions of the sheet.
    esegui_arc(QStringLiteral("insert into prt (codice, stampante, margine_sinistro_verticale, "
                              "margine_destro_verticale, margine_alto_verticale, margine_basso_verticale) values "
                              "('PD', 'Default', 1, 1, 1, 1)"));
    QString largo = QString::fromUtf8(vx_test::file_bytes(file_etichette_repository("report/ETIART_STANDARD.RTM")));
    // Acts on the attribute in exactly this spelling, so it follows the way the delivered file is
    // written.
    largo.replace(QStringLiteral("margintop=\"0\""), QStringLiteral("margintop=\"1.5\""));
    modello(QStringLiteral("STANDARD"), largo.toUtf8());
    TETIART* f = apri_etichette();
    riga(f, 0, QStringLiteral("A1"), 1);
    const QString pdf = stampa(f);
    ASSERT_FALSE(pdf.isEmpty());
    const vcl::TppReportSettings& s = f->ppReport_etichette->Settings();
    EXPECT_EQ(std::vector<double>({s.MarginLeft, s.MarginTop, s.MarginRight, s.MarginBottom}),
              std::vector<double>(4, 0.0));
    // The header's label stands at the sheet's very top.
    const QImage pagina = vx_test::pdf_page_image(pdf, 1, 100);
    // Looks for the first row with a dark pixel, scanning the left half of the sheet from the top.
    // The break leaves the inner loop and the outer condition then stops the scan; on a blank page
    // the value stays -1, which the first check below catches.
    int primo_scuro = -1;
    for (int y = 0; y < pagina.height() && primo_scuro < 0; ++y)
        for (int x = 0; x < pagina.width() / 2; ++x)
            if (qGray(pagina.pixel(x, y)) < 128) {
                primo_scuro = y;
                break;
            }
    EXPECT_GE(primo_scuro, 0);
    // 20 pixels at 100 dpi are 0.2 inches, the header's height; a top margin of 1.5 inches would
    // put the first mark at 150 or lower.
    EXPECT_LT(primo_scuro, 20);
}

TEST_F(DbReportEtichette, AProgramNotAllowedToPrintSaysSo)
{
    esegui_arc(QStringLiteral("insert into prp (prg_codice, dit_codice, consenti_stampa) values ('ETIART', 'T1', "
                              "'no')"));
    // The message comes up while the form opens, so its answer has to be ready before apri.
    driver->answer_message(vcl::mrOk, QStringLiteral("il programma non è abilitato alla stampa"));
    TETIART* f = apri();
    EXPECT_FALSE(f->v_stampa->isEnabled());
}

class DbCupsEtichette : public DbReportEtichette {
protected:
    void SetUp() override
    {
        // Checked before the base setup, so a skipped test spends no time on the databases. The
        // skip returns from here and the test body is not run.
        if (qEnvironmentVariable("CUPS_SERVER").isEmpty())
            GTEST_SKIP() << "CUPS_SERVER is not set: start the test print server with scripts/test-cups-up";
        DbReportEtichette::SetUp();
        // Ties the user MARIO and the program ETIART to the printer PV, whose queue is VX_TEST;
        // the user set in the base setup has to match.
        esegui_arc(QStringLiteral("insert into prt (codice, stampante) values ('PV', 'VX_TEST')"));
        esegui_arc(QStringLiteral("insert into utp (utn_codice, prg_codice, prt_codice) values ('MARIO', 'ETIART', "
                                  "'PV')"));
    }
};

// The PDF button is not pressed here, so Conferma prints. Two labels of A1 and one of A2 fill one
// line of three and must give a single job.
TEST_F(DbCupsEtichette, ARunGoesToTheQueueWithTheLabelsText)
{
    // The queue may hold jobs of earlier runs, so the difference is checked and not the total.
    const int prima = vx_test::cups_job_count(vx_test::cups_jobs());
    TETIART* f = apri_etichette();
    riga(f, 0, QStringLiteral("A1"), 2);
    riga(f, 1, QStringLiteral("A2"), 1);
    f->v_conferma->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(vx_test::cups_job_count(vx_test::cups_jobs()) - prima, 1);
    // Reads the document the server kept for the newest job, which is why the text can be checked
    // after printing.
    const QString testo = vx_test::pdf_text(vx_test::cups_kept_documents().last());
    for (const char* atteso : {"vite", "dado", "12,20", "3,50"})
        EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso << "\n" << testo.toStdString();
}

} // namespace
