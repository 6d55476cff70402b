// The open purchase-order rows of an article shown before it is ordered
// again: which rows, what is still to come, the drill-down into the order,
// and the answer the caller reads.
#include "QVVISARTORDA.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "riga_di_prova.h"
#include "trzdbgrid_vx.h"

namespace {

// Order 100 from Acciai of Brescia: A1 partly delivered (for Rossi's sales
// order 300), A1 entered, A1 delivered, A2 entered.
class DbOrdiniArticolo : public prova_stock::DbRigaDocumento {
protected:
    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        // The drill-down looks the order program up by class name; registered here, the name leads
        // to a class that lets the test read the parameter and row it was opened with.
        registra_classe<prova_stock::TPROGRAMMALANCIATO>(QStringLiteral("TGESORDA"));
        // The trailing blanks here and in the supplier's name are deliberate: the joined
        // descriptions are expected with a single space, as in "lamiera zincata".
        ditta(QStringLiteral("insert into art (codice, descrizione1, descrizione2) values ('A1', 'lamiera  ', "
                             "'zincata'), ('A2', 'tubo', '')"));
        ditta(QStringLiteral("insert into frn (codice, descrizione1, citta) values ('F1', 'Acciai ', 'Brescia')"));
        ditta(QStringLiteral("insert into cli (codice, descrizione1, citta) values ('C1', 'Rossi', 'Torino')"));
        ditta(QStringLiteral("insert into ovt (progressivo, cli_codice) values (300, 'C1')"));
        ditta(QStringLiteral("insert into oat (progressivo, frn_codice, data_documento, numero_documento, "
                             "serie_documento) values (100, 'F1', '2024-03-01', 7, 'A')"));
        // Row 2 is due before row 1, so the order by delivery date differs from the order by row
        // number. Row 3 is fully delivered and row 4 is of another article: neither may show.
        ditta(QStringLiteral("insert into oar (progressivo, riga, art_codice, quantita, quantita_evasa, situazione, "
                             "data_consegna, ovr_progressivo) values (100, 1, 'A1', 10, 4, 'evaso parziale', "
                             "'2024-05-10', 300), (100, 2, 'A1', 5, 0, 'inserito', '2024-04-01', 0), (100, 3, 'A1', "
                             "8, 8, 'evaso', '2024-03-20', 0), (100, 4, 'A2', 3, 0, 'inserito', '2024-03-15', 0)"));
    }

    TVISARTORDA* apri()
    {
        TVISARTORDA* f = mostra<TVISARTORDA>({}, [](TVISARTORDA& s) { s.art_codice = QStringLiteral("A1"); });
        QApplication::processEvents();
        return f;
    }
    // Joins the fields of each row with a bar, dates in the display format, and leaves the cursor
    // on the first row.
    static QStringList mostrate(TVISARTORDA* f)
    {
        QStringList r;
        for (f->query->First(); !f->query->Eof(); f->query->Next()) {
            QStringList v;
            for (const char* campo : {"riga", "data_consegna", "frn_descrizione", "numero_documento", "serie_documento",
                                      "quantita", "cli_codice", "cli_descrizione"})
                v << f->query->FieldByName(QLatin1String(campo))->AsString();
            r << v.join(u'|');
        }
        f->query->First();
        return r;
    }
};

TEST_F(DbOrdiniArticolo, OnlyTheRowsStillOpenShowWithWhatIsLeftToCome)
{
    TVISARTORDA* f = apri();
    EXPECT_EQ(f->v_art_descrizione->Text(), QStringLiteral("lamiera zincata"));
    // What is left is ordered less delivered: 5 - 0 = 5 for row 2 and 10 - 4 = 6 for row 1. The
    // customer is reached through ovr_progressivo 300, the sales order of C1; row 2 has 0 there
    // and so an empty code and name.
    EXPECT_EQ(mostrate(f),
              QStringList({"2|01/04/2024|Acciai Brescia|7|A|5||",
                           "1|10/05/2024|Acciai Brescia|7|A|6|C1|"
                           "Rossi Torino"}));
}

TEST_F(DbOrdiniArticolo, EnterOpensTheOrderOnItsRowAndTheListStays)
{
    TVISARTORDA* f = apri();
    // The list starts on row 2, due in April; one step down is row 1, which the launch must carry
    // as its row beside the order number 100.
    f->query->Next();
    prova_stock::programma_lanciato lanciato;
    // Set up before the key is pressed, since Enter itself launches the program.
    atteso_lancio(*driver, *m, lanciato);
    fuoco(f->v_griglia);
    tasto(f->v_griglia, Qt::Key_Return);
    EXPECT_EQ(lanciato.parametro.toInt(), 100);
    EXPECT_EQ(lanciato.riga.toInt(), 1);
    EXPECT_EQ(m->programmi_recenti.value(0), QStringLiteral("GESORDA"));
    EXPECT_TRUE(f->isVisible());
}

TEST_F(DbOrdiniArticolo, ConfermaOrdineConfirmsEscDoesNot)
{
    TVISARTORDA* f = apri();
    QTest::mouseClick(f->v_conferma, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(f->conferma);
    EXPECT_FALSE(f->isVisible());

    // The first dialog was confirmed, so a flag carried over from one showing to the next would be
    // seen here, before Esc is pressed.
    f = apri();
    EXPECT_FALSE(f->conferma) << "every show starts unconfirmed";
    tasto(f->v_griglia, Qt::Key_Escape);
    EXPECT_FALSE(f->conferma);
    EXPECT_FALSE(f->isVisible());
}

} // namespace
