// The goods-receipt print STACAR23 of one stock movement to PDF, read back:
// the title, the party, the number and date, the rows and the VAT summary of
// net amounts, or of VAT-inclusive ones for a supplier whose purchase list
// includes VAT.
#include "QVSTACAR23.h"

#include <QCoreApplication>
#include <algorithm>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "FormKit.h"
#include "ProgrammiDiProva.h"
#include "StampaDiProva.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"

namespace {

// The tests share one movement, number 7, of the supplier F7. Each test adds its own rows, prints
// through `stampa` and searches the text lines read back from the PDF.
class DbStampaCarico : public vx_test::DbElabora {
protected:
    vx_test::TempFolder cartelle;
    // What the last print showed wrong to its reader.
    QStringList difetti;

    void SetUp() override
    {
        DbElabora::SetUp();
        registra_classe<TSTACAR23>(QStringLiteral("TSTACAR23"));
        esegui_arc(vx_test::programmi_standard());
        vx_test::imposta_cartelle_stampa(*m, cartelle);
        vx_test::copia_modello(cartelle, QStringLiteral("base01"), QStringLiteral("STACAR23_STANDARD.RTM"));
        m->formati.maschera_quantita = QStringLiteral("#,##0.00");
        for (const char* parte : {"stampa_pdf_parte_01", "stampa_pdf_parte_02", "stampa_pdf_parte_03",
                                  "stampa_pdf_parte_04", "stampa_pdf_parte_05"})
            impostazione(QLatin1String(parte), QStringLiteral("nessuno"));
        // Code and rate are separate columns: code 05 has the rate 5, and the summary is expected
        // to show 5%.
        esegui_ditta(QStringLiteral(
            "insert into tiv (codice, percentuale) values ('22', 22), ('10', 10), ('05', 5), ('04', 4)"));
        // The two purchase lists differ only in `iva_inclusa`; `listino_ivato` moves the supplier
        // from one to the other.
        esegui_ditta(QStringLiteral("insert into tla (codice, iva_inclusa) values ('NET', 'no'), ('LOR', 'si')"));
        // F7 is entered twice: here it ties the supplier to its list, and in `nom` it carries the
        // name, address and tax codes of the heading. The supplier starts on the net list.
        esegui_ditta(QStringLiteral("insert into frn (codice, tla_codice) values ('F7', 'NET')"));
        esegui_ditta(QStringLiteral("insert into nom (codice, descrizione1, via, cap, citta, provincia, "
                                    "codice_fiscale, partita_iva) values ('F7', 'MERCATINO SRL', 'Via Po 3', "
                                    "'10100', 'Torino', 'TO', 'MRCXYZ80A01L219K', '01234567890')"));
        // Each article brings its VAT code to the summary. N00 has an empty one, and its amount is
        // expected on the 0% line.
        esegui_ditta(QStringLiteral("insert into art (codice, descrizione1, tum_codice, tiv_codice_vendite) values "
                                    "('B22', 'borsa', 'PZ', '22'), ('L10', 'libro', 'PZ', '10'), ('N00', "
                                    "'senza iva', 'PZ', ''), ('C05', 'cesto', 'PZ', '05'), ('G04', 'giornale', "
                                    "'PZ', '04')"));
        // The number 7 is repeated in `riga` and `stampa`, and has to stay the same in all three.
        esegui_ditta(QStringLiteral("insert into mmt (progressivo, tipo_documento, cfg_tipo, cfg_codice, "
                                    "numero_documento, data_documento, data_registrazione) values (7, 'carico "
                                    "mercatino', 'F', 'F7', 315, '2024-05-02', '2024-05-02')"));
    }
    void TearDown() override
    {
        // Closes a form that a test left open; the pointer is null when there is none.
        if (QPointer<TSTACAR23> f = lanciata<TSTACAR23>())
            f->Close();
        // Qt does not run deferred deletes in a plain processEvents call, so they are sent by hand
        // here. The form is then gone before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DbElabora::TearDown();
    }
    // The quantity is 1 and the price equals the amount, so `importo` is the whole value of the
    // row. Whether it counts as net or VAT-inclusive depends on the supplier's list at the time of
    // printing.
    void riga(int numero, const char* articolo, double importo)
    {
        esegui_ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, quantita, prezzo, importo) "
                                    "values (7, :r, :a, 1, :i, :i2)"),
                     {numero, QLatin1String(articolo), importo, importo});
    }
    // The supplier's purchase list: VAT-inclusive or net.
    void listino_ivato(bool lordo)
    {
        esegui_ditta(QStringLiteral("update frn set tla_codice = :t where codice = 'F7'"),
                     {lordo ? QStringLiteral("LOR") : QStringLiteral("NET")});
    }
    // A line of the print holding every part.
    static bool linea(const QStringList& righe, const QStringList& parti)
    {
        // The parts may stand in any order but must share one line. They are matched as
        // substrings, so 10,00 is also found inside 110,00.
        return std::any_of(righe.begin(), righe.end(), [&](const QString& r) {
            return std::all_of(parti.begin(), parti.end(), [&](const QString& p) { return r.contains(p); });
        });
    }
    // The movement printed to PDF, its text lines.
    QStringList stampa()
    {
        auto* f = vcl::create_form<TSTACAR23>(nullptr);
        // The movement is chosen before Show, so the form has its number from the start.
        f->progressivo_passato = 7;
        f->Show();
        QCoreApplication::processEvents();
        // `difetti` is filled through the pointer, and the caller reads it after the print.
        const QStringList righe = vx_test::stampa_pdf(*f, cartelle, &difetti, 0.3 * 72);
        // The form is closed and destroyed before returning, so every print in a loop starts from
        // a new one.
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return righe;
    }
};

// One document and the summary expected for it. The amounts to find are text as printed, with a
// decimal comma and two decimals.
struct CasoCarico {
    const char* nome;
    // True puts the supplier on the list LOR, so the amounts below are read as VAT-inclusive.
    bool lordo;
    // Article code and amount; the rate is not given here, because it comes from the article.
    QList<std::pair<const char*, double>> righe;
    QList<QStringList> linee; // rate lines: rate, taxable, VAT, amount
    QStringList totali;       // taxable, VAT, total
};

TEST_F(DbStampaCarico, TheRowsAndTheVatSummaryOfALoadingDocument)
{
    const CasoCarico casi[] = {
        // Net: 100.00 × 22 % = 22.00, 100.00 × 10 % = 10.00, 5.00 at 0 %;
        // taxable 205.00, VAT 32.00, total 237.00.
        {"net amounts",
         false,
         {{"B22", 100}, {"L10", 100}, {"N00", 5}},
         {{"22%", "100,00", "22,00", "122,00"}, {"10%", "100,00", "10,00", "110,00"}, {"0%", "5,00", "0,00"}},
         {"205,00", "32,00", "237,00"}},
        // VAT-inclusive: 122.00 / 1.22 = 100.00 and 22.00; 110.00 / 1.10 =
        // 100.00 and 10.00; the same summary.
        {"VAT-inclusive amounts",
         true,
         {{"B22", 122}, {"L10", 110}, {"N00", 5}},
         {{"22%", "100,00", "22,00", "122,00"}, {"10%", "100,00", "10,00", "110,00"}, {"0%", "5,00", "0,00"}},
         {"205,00", "32,00", "237,00"}},
        // Gross 10.01 / 1.22 = 8.2049 -> 8.20, VAT the remainder 1.81.
        {"a VAT-inclusive rate rounded to cents, the tax the remainder",
         true,
         {{"B22", 10.01}},
         {{"22%", "8,20", "1,81", "10,01"}},
         {"8,20", "1,81", "10,01"}},
        // Net 10.01 × 22 % = 2.2022 -> 2.20; 10.01 + 2.20 = 12.21.
        {"a net rate's tax rounded to cents",
         false,
         {{"B22", 10.01}},
         {{"22%", "10,01", "2,20", "12,21"}},
         {"10,01", "2,20", "12,21"}},
        // Five rates, 10.00 net each and 20.00 at 0 %: 2.20, 1.00, 0.50, 0.40
        // and 0.00 of VAT; taxable 60.00, VAT 4.10, total 64.10.
        {"five rates, every one printed",
         false,
         {{"B22", 10}, {"L10", 10}, {"C05", 10}, {"G04", 10}, {"N00", 20}},
         {{"22%", "10,00", "2,20", "12,20"},
          {"10%", "10,00", "1,00", "11,00"},
          {"5%", "10,00", "0,50", "10,50"},
          {"4%", "10,00", "0,40", "10,40"},
          {"0%", "20,00", "0,00", "20,00"}},
         {"60,00", "4,10", "64,10"}},
    };
    for (const CasoCarico& c : casi) {
        // All cases use movement 7, so the rows of the case before are removed; otherwise they
        // would add to its totals.
        esegui_ditta(QStringLiteral("delete from mmr"));
        // Has to come before the print, which takes the meaning of the amounts from the list.
        listino_ivato(c.lordo);
        int numero = 0;
        // The rows are numbered from 1 in the order of the case.
        for (const auto& [articolo, importo] : c.righe)
            riga(++numero, articolo, importo);
        const QStringList righe = stampa();
        const QString testo = righe.join(u'\n');
        for (const QStringList& l : c.linee)
            EXPECT_TRUE(linea(righe, l)) << c.nome << ": " << l.join(u' ').toStdString() << "\n" << testo.toStdString();
        EXPECT_TRUE(linea(righe, {QStringLiteral("totale imponibile"), c.totali[0]})) << c.nome;
        EXPECT_TRUE(linea(righe, {QStringLiteral("totale iva"), c.totali[1]})) << c.nome;
        // The word `totale` also opens the other two labels, so it is the amount that singles out
        // this line: 237,00 against 205,00 and 32,00 in the first case.
        EXPECT_TRUE(linea(righe, {QStringLiteral("totale"), c.totali[2]})) << c.nome;
        // Correct figures are not enough: the reader must also have found no fault in how the page
        // looks.
        EXPECT_EQ(difetti, QStringList()) << c.nome;
    }
}

TEST_F(DbStampaCarico, TheHeadingAndTheRowsOfTheMovement)
{
    riga(1, "B22", 100);
    riga(2, "L10", 100);
    riga(3, "N00", 5);
    const QString testo = stampa().join(u'\n');
    // The texts are searched in the whole document, so their position is not tested. The date is
    // stored as 2024-05-02 and expected as 02/05/2024.
    for (const char* atteso : {"Documento di Carico", "MERCATINO SRL", "CODICE FISCALE:", "MRCXYZ80A01L219K",
                               "PARTITA IVA:", "01234567890", "315", "02/05/2024", "borsa", "libro", "senza iva"})
        EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso << "\n" << testo.toStdString();
}

TEST_F(DbStampaCarico, APartyMissingFromTheRegistryLeavesItsLinesEmpty)
{
    // No condition is needed, as the set-up makes a single movement. XX exists neither among the
    // suppliers nor in `nom`.
    esegui_ditta(QStringLiteral("update mmt set cfg_codice = 'XX'"));
    riga(1, "B22", 122);
    const QString testo = stampa().join(u'\n');
    // The article is looked for first: an empty print would also lack the supplier's name and
    // would pass the second check alone.
    EXPECT_TRUE(testo.contains(QStringLiteral("borsa"))) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("MERCATINO")));
}

} // namespace
