// The choice of an open customer-order row of an article: which rows, in
// which order, what each calling kind sums for them, and what a choice or
// Esc hands back.
#include "QVVISOVR01.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "SchermataDiProva.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace {

class DbRigheOrdiniClienti : public vx_test::DbSchermata {
protected:
    void SetUp() override
    {
        DbSchermata::SetUp();
        // For article A only rows 10/1 and 11/1 qualify: 11/2 is "evaso" and 11/3 is article B.
        // Production 3 hangs on the closed row 11/2, so its 9 must not turn up in any sum.
        for (const char* sql :
             {"insert into cli (codice, descrizione1, citta) values ('C02', 'Rossi', 'Pavia'), ('C01', 'Bianchi', "
              "'Lodi')",
              "insert into ovt (progressivo, cli_codice, numero_documento, data_documento) values (10, 'C02', 12, "
              "'2024-02-01'), (11, 'C01', 7, '2024-03-01')",
              "insert into ovr (progressivo, riga, art_codice, situazione, quantita, quantita_evasa, "
              "quantita_approntata, quantita_collo, tim_codice) values (10, 1, 'A', 'inserito', 12, 2, 1, 6, 'SC'), "
              "(11, 1, 'A', 'evaso parziale', 5, 1, 0, 0, ''), (11, 2, 'A', 'evaso', 5, 5, 0, 0, ''), (11, 3, 'B', "
              "'inserito', 5, 0, 0, 0, '')",
              "insert into opt (progressivo, art_codice, ovr_progressivo, ovr_riga, quantita, quantita_evasa) values "
              "(1, 'A', 10, 1, 4, 1), (2, 'A', 10, 1, 3, 0), (3, 'A', 11, 2, 9, 9)",
              "insert into oar (progressivo, riga, art_codice, ovr_progressivo, ovr_riga, quantita, quantita_evasa) "
              "values (1, 1, 'A', 10, 1, 9, 2)",
              "insert into ord (ovr_progressivo, ovr_riga, quantita, quantita_evasa) values (10, 1, 5, 5)"})
            esegui_ditta(QLatin1String(sql));
    }
    TVISOVR01* apri(const char* chiamante)
    {
        // The article and the caller are set before the window is shown, because the tests read
        // the query straight afterwards.
        TVISOVR01* f = vcl::create_form<TVISOVR01>(nullptr);
        f->art_codice = QStringLiteral("A");
        f->chiamante = QLatin1String(chiamante);
        mostra(f);
        return f;
    }
    static QStringList righe(TVISOVR01* f)
    {
        QStringList r;
        // Reading the rows leaves the cursor at the end, so a test that goes on to choose a row
        // must position it again.
        for (f->query->First(); !f->query->Eof(); f->query->Next()) {
            QStringList campi;
            for (const char* c : {"cli_codice", "numero_documento", "quantita_evadere", "ord_quantita",
                                  "ord_quantita_evasa", "quantita_approntata"})
                campi << f->query->FieldByName(QLatin1String(c))->AsString();
            r << campi.join(u'|');
        }
        return r;
    }
    static QString titoli(TVISOVR01* f)
    {
        // The two headings are found by position, 6 and 7, so moving the grid's columns changes
        // what is compared here.
        return f->v_griglia->Columns()->Items(6)->Title()->Caption() + u'|' +
            f->v_griglia->Columns()->Items(7)->Title()->Caption();
    }
};

TEST_F(DbRigheOrdiniClienti, TheOpenRowsOfTheArticleWithTheCallersSums)
{
    struct caso {
        const char* chiamante;
        const char* titoli;
        QStringList righe;
        double collo;
        const char* imballo;
    };
    // For row 10/1 the first caller sums opt (4+3=7, 1+0=1), the second oar (9, 2) and the third
    // ord (5, 5). The open quantity is 12-2=10. Row 11/1 has nothing linked, hence its zeros. C01
    // comes first although its order has the later date and the higher progressivo.
    const caso casi[] = {
        {"gesordp1", "produzione|prodotta", {"C01|7|4|0|0|0", "C02|12|10|7|1|1"}, 6, "SC"},
        {"gesacq02", "ordinata|consegnata", {"C01|7|4|0|0|0", "C02|12|10|9|2|1"}, 6, "SC"},
        {"gesordrc", "produzione|prodotta", {"C01|7|4|0|0|0", "C02|12|10|5|5|1"}, 0, ""},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.chiamante);
        TVISOVR01* f = apri(c.chiamante);
        EXPECT_EQ(titoli(f), QLatin1String(c.titoli));
        EXPECT_EQ(righe(f), c.righe);
        // The loop in righe ended past the last row. Without this Locate, Enter would not be
        // choosing row 10.
        ASSERT_TRUE(f->query->Locate(QStringLiteral("progressivo"), 10));
        // The pointer turns null if the window is deleted, so the last check can accept either a
        // freed window or a hidden one.
        const QPointer<TVISOVR01> aperta(f);
        // Read before the closed window frees itself.
        QTest::keyClick(f->v_griglia, Qt::Key_Return);
        EXPECT_EQ(f->progressivo, 10);
        EXPECT_EQ(f->riga, 1);
        // What is handed back is the quantity still to deliver, 12-2, not the 12 ordered.
        EXPECT_EQ(f->quantita, 10);
        EXPECT_EQ(f->quantita_collo, c.collo);
        EXPECT_EQ(f->tim_codice, QLatin1String(c.imballo));
        EXPECT_TRUE(!aperta || !aperta->isVisible());
        // Lets the closed window's pending events run before the next caller's window opens.
        QApplication::processEvents();
    }
}

TEST_F(DbRigheOrdiniClienti, EscChoosesNothing)
{
    TVISOVR01* f = apri("gesordp1");
    // The cursor stands on a valid row, so the 0 below shows that Esc does not take the current
    // row as the choice.
    ASSERT_TRUE(f->query->Locate(QStringLiteral("progressivo"), 10));
    QTest::keyClick(f->v_griglia, Qt::Key_Escape);
    EXPECT_EQ(f->progressivo, 0);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(DbRigheOrdiniClienti, AnotherCallerKindIsRefused)
{
    // The answer is prepared before Show, since the refusal comes while the window is being shown.
    // The query then stays closed.
    driver->answer_message(1, QStringLiteral("chiamante non previsto: gesordv"));
    TVISOVR01* f = vcl::create_form<TVISOVR01>(nullptr);
    f->art_codice = QStringLiteral("A");
    f->chiamante = QStringLiteral("gesordv");
    f->Show();
    QApplication::processEvents();
    EXPECT_FALSE(f->query->Active());
}

} // namespace
