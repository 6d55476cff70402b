// The materials situation of a production order printed to PDF: what each
// component needs, what was moved and is missing, what was used, the main
// deposit's stock, and under it the supplier-order rows still to come.
#include "QVSTAMOVORDP.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "stampe_ordine_di_prova.h"

namespace {

// Seeds one order with two components, stock in two deposits and two supplier rows, prints the
// report window to PDF and searches the extracted text lines. Each expected figure can be worked
// out from the rows in SetUp, and the rows that must not print carry figures or dates of their
// own, so they would be noticed.
QString smo(const char* testo) { return QString::fromUtf8(testo); }

class DbSituazioneMateriali : public prova_production::DbStampaOrdine {
protected:
    void SetUp() override
    {
        DbStampaOrdine::SetUp();
        modello("STAMOVORDP_STANDARD.RTM");
        impostazioni(smo("tma_codice_principale = 'M1'"));
        ordine(1, smo("T1"), smo("numero_documento"), {58});
        esegui_ditta(smo("insert into opr (progressivo, riga, art_codice, quantita, quantita_disposta, "
                         "quantita_evasa) values (1, 1, 'A2', 5, 3, 1), (1, 2, 'LT', 4, 0, 0)"));
        // The 99 in MP must not reach the report: the settings name M1 as the main deposit, so the
        // stock printed for A2 is 12.
        esegui_ditta(smo("insert into mag (art_codice, tma_codice, esistenza) values ('A2', 'M1', 12), ('A2', 'MP', "
                         "99)"));
        esegui_ditta(smo("insert into oat (progressivo, frn_codice, data_documento) values (8, 'F2', '2024-06-02')"));
        // Both rows belong to component 2. The first still owes 7 - 2 = 5, the second is fulfilled
        // and has to stay out.
        esegui_ditta(smo("insert into oar (progressivo, riga, art_codice, situazione, quantita, quantita_evasa, "
                         "ovr_tipo, ovr_progressivo, ovr_riga, data_consegna) values (8, 1, 'LT', 'evaso parziale', 7, "
                         "2, 'produzione', 1, 2, '2024-07-01'), (8, 2, 'LT', 'evaso', 9, 9, 'produzione', 1, 2, "
                         "'2024-07-02')"));
    }
};

TEST_F(DbSituazioneMateriali, MovedMissingUsedStockAndWhatSuppliersOwe)
{
    auto* f = vcl::create_form<TSTAMOVORDP>(nullptr);
    f->progressivo = 1;
    f->Show();
    QCoreApplication::processEvents();
    // A list prints within the printer table's margins, 0,25 inch by default.
    margine_pdf = 0.25 * 72;
    const QStringList righe = stampa_pdf(f);
    EXPECT_EQ(difetti, QStringList());
    const QString testo = righe.join(u'\n');
    // True when one printed line contains all the given parts, in whatever order; parts spread
    // over two lines do not count.
    const auto linea = [&righe](std::initializer_list<const char*> parti) {
        for (const QString& r : righe) {
            bool tutte = true;
            for (const char* p : parti)
                tutte = tutte && r.contains(QLatin1String(p));
            if (tutte)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(testo.contains(smo("58"))) << testo.toStdString();
    // A2 needs 5 and has 3 moved, so 5 - 3 = 2 are missing; 1 is used and 12 are in M1.
    EXPECT_TRUE(linea({"A2", "sedia", "5,000", "3,000", "2,000", "1,000", "12,000"}))
        << "needed, moved, missing, used, the main deposit's stock\n"
        << testo.toStdString();
    EXPECT_TRUE(linea({"LT", "4,000", "0,000"})) << testo.toStdString();
    EXPECT_TRUE(linea({"ordinato", "5,000", "F2", "altro", "01/07/2024"})) << testo.toStdString();
    EXPECT_FALSE(testo.contains(smo("02/07/2024"))) << "a fulfilled supplier row is not owed";
    // A2 has no supplier row and LT has one pending, hence a single line.
    EXPECT_EQ(testo.count(smo("ordinato")), 1) << "only under its own component";
}

} // namespace
