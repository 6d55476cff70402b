// The supplier-order rows of a production order after its rows were
// replaced: relinked to the row of their article or unlinked, a component
// on two rows leaving every link as it was, the rows that differ listed, and
// the supplier order opened on a row by the recording launcher.
#include "QVDIFFORDP.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "SchermataDiProva.h"
#include "TField.h"
#include "TForm.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"
#include "tschermata_lanciabile.h"

namespace prova_diffordp {

// The supplier-order screen as the window opens it: only what it was given.
class TORDINEFORNITOREPROVA : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    // With no owner given, the form belongs to nobody in Qt terms. It adds no behaviour, so a test
    // can read only what the opener put in its inherited members, such as codice.
    explicit TORDINEFORNITOREPROVA(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        // The driver finds the open form by this object name, so it must stay equal to the string
        // passed to handle_form in the Enter test.
        setObjectName(QStringLiteral("ORDINEFORNITOREPROVA"));
    }
};

} // namespace prova_diffordp

namespace {

// Every test starts from production order 5, which needs 10 of C1 and 4 of C2, and from four
// supplier-order rows whose links are stale or belong to another order. The tests then change one
// thing each before opening the window.
class DbDifferenzeOrdinati : public vx_test::DbSchermata {
protected:
    void SetUp() override
    {
        DbSchermata::SetUp();
        // The recording form takes the class name of the supplier-order screen, so when the window
        // launches that program it gets this form and the Enter test can look inside it.
        registra_classe<prova_diffordp::TORDINEFORNITOREPROVA>(QStringLiteral("TGESORDA"));
        programma(QStringLiteral("GESORDA"), QStringLiteral("Ordini a fornitori"));
        for (const char* sql :
             {"insert into art (codice) values ('C1'), ('C2'), ('C3')",
              "insert into opr (progressivo, riga, art_codice, quantita) values (5, 1, 'C1', 10), (5, 2, 'C2', 4)",
              "insert into oat (progressivo, stampato) values (80, 'si'), (81, 'no')",
              // Linked to rows the import replaced: C1 and C2 find theirs
              // again, C3 has none any more; order 6's row is another's.
              "insert into oar (progressivo, riga, art_codice, descrizione1, descrizione2, quantita, situazione, "
              "ovr_tipo, ovr_progressivo, ovr_riga) values (80, 1, 'C1', 'vite ', 'M4', 10, 'inserito', "
              "'produzione', 5, 9), (80, 2, 'C2', 'dado', '', 6, 'inserito', 'produzione', 5, 7), (81, 1, 'C3', "
              "'rondella', '', 2, 'inserito', 'produzione', 5, 0), (81, 2, 'C3', '', '', 1, 'inserito', "
              "'produzione', 6, 3)"})
            esegui_ditta(QLatin1String(sql));
    }
    // The order number has to be set before the form is shown, because relinking and filling the
    // list happen while it opens.
    TDIFFORDP* apri(int progressivo)
    {
        TDIFFORDP* f = vcl::create_form<TDIFFORDP>(nullptr);
        f->progressivo = progressivo;
        mostra(f);
        return f;
    }
    // Gives one text per supplier row, in a fixed order so whole lists can be compared. concat_ws
    // skips nulls but keeps empty strings, so "81|1||0|0" also proves that the type was emptied
    // and not set to null.
    QStringList collegamenti()
    {
        QStringList r;
        const auto q = db::query(m->arcdit,
                                 QStringLiteral("select concat_ws('|', progressivo, riga, ovr_tipo, "
                                                "ovr_progressivo, ovr_riga) from oar order by "
                                                "progressivo, riga"));
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            r << q->Fields(0)->AsString();
        return r;
    }
    // Walks the window's own query, so it reads the very rows the grid shows, and leaves that
    // query's cursor at the end.
    static QStringList elenco(TDIFFORDP* f)
    {
        QStringList r;
        for (f->query->First(); !f->query->Eof(); f->query->Next()) {
            QStringList campi;
            for (const char* c : {"art_codice", "descrizione", "quantita", "fabbisogno", "situazione", "stampato"})
                campi << f->query->FieldByName(QLatin1String(c))->AsString();
            r << campi.join(u'|');
        }
        return r;
    }
};

TEST_F(DbDifferenzeOrdinati, TheRowsAreRelinkedAndThoseThatDifferListed)
{
    TDIFFORDP* f = apri(5);
    // Row 80/1 moves from 9 to 1 and row 80/2 from 7 to 2, where order 5 now has C1 and C2. Row
    // 81/1 loses its link because C3 is not in the order, while 81/2, also C3, is left alone
    // because it points to order 6.
    EXPECT_EQ(collegamenti(),
              (QStringList{"80|1|produzione|5|1", "80|2|produzione|5|2", "81|1||0|0", "81|2|produzione|6|3"}));
    // C1 has 10 ordered against 10 needed and stays out; C2 has 6 against 4 and is listed.
    EXPECT_EQ(elenco(f), QStringList{"C2|dado|6|4|inserito|si"});
    EXPECT_TRUE(f->isVisible());
}

TEST_F(DbDifferenzeOrdinati, AComponentOnTwoRowsLeavesTheLinksAsTheyWere)
{
    // C1 is now on rows 1 and 3, so there is no single row its supplier line could be linked to.
    esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita) values (5, 3, 'C1', 2)"));
    // The answer is queued before the window opens because the message appears during opening.
    driver->answer_message(1,
                           QStringLiteral("aggiornamento automatico non possibile perché lo stesso "
                                          "componente\r\nè stato assegnato a più righe ordini "
                                          "fornitori\r\n\r\neseguire l'operazione manualmente"));
    TDIFFORDP* f = apri(5);
    // C2 is on one row only, yet it keeps its old row 7 too: one ambiguous component stops the
    // relinking of the whole order.
    EXPECT_EQ(collegamenti(),
              (QStringList{"80|1|produzione|5|9", "80|2|produzione|5|7", "81|1||0|0", "81|2|produzione|6|3"}))
        << "only the row that had none unlinked";
    EXPECT_EQ(elenco(f), QStringList{"C2|dado|6||inserito|si"}) << "its linked row is no longer C2's";
}

TEST_F(DbDifferenzeOrdinati, NothingDifferentClosesTheWindowAtOnce)
{
    // With 4 ordered and 4 needed C2 agrees as well, and the list is left empty.
    esegui_ditta(QStringLiteral("update oar set quantita = 4 where progressivo = 80 and riga = 2"));
    TDIFFORDP* d = vcl::create_form<TDIFFORDP>(nullptr);
    d->progressivo = 5;
    // The window may be deleted once it closes; the guarded pointer then turns null instead of
    // dangling, and the check below accepts a deleted window as well as a hidden one.
    const QPointer<TDIFFORDP> f(d);
    d->Show();
    QApplication::processEvents();
    EXPECT_TRUE(!f || !f->isVisible());
}

TEST_F(DbDifferenzeOrdinati, EnterOpensTheSupplierOrderOnTheRowAndReadsTheListAgain)
{
    TDIFFORDP* f = apri(5);
    const QPointer<TDIFFORDP> aperta(f);
    QVariant aperto, riga;
    // The handler runs while the supplier order is open, the moment at which the values passed to
    // it can be read, so it is registered before the key is pressed.
    driver->handle_form(QStringLiteral("ORDINEFORNITOREPROVA"), [&](QWidget* w) {
        aperto = dynamic_cast<prova_diffordp::TORDINEFORNITOREPROVA*>(w)->codice;
        // The supplier order's number travels in codice, but its row travels in slot 29 of the
        // shared parameters.
        riga = m->passaggio.parametri_tra_programmi[29];
        // The user set the quantity the order needs.
        esegui_ditta(QStringLiteral("update oar set quantita = 4 where progressivo = 80 and riga = 2"));
        // The update above is done before control goes back to the window, so its second reading
        // finds 4 against 4.
        return 2;
    });
    QTest::keyClick(f->v_griglia, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(aperto.toInt(), 80);
    EXPECT_EQ(riga.toInt(), 2);
    EXPECT_TRUE(!aperta || !aperta->isVisible()) << "nothing left to show";
}

} // namespace

#include "QVDIFFORDP_test.moc"
