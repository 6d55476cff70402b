// The archive base's moves and archive filter on the test screens: the tool
// buttons and keys of the key panel, the record shown afterwards.
#include "QVGESARC.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVFILTROARC.h"
#include "TField.h"
#include "TMenuItem.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "schermate_gesarc.h"

using namespace prova_gesarc;

namespace {

const QString fine_archivio = QStringLiteral("raggiunta la fine dell'archivio");
const QString inizio_archivio = QStringLiteral("raggiunto l'inizio dell'archivio");

class DbNavigazioneGesarc : public DbSchermataArchivio {
protected:
    // Joins the key values with commas, so the key 1 and 5 reads as 1,5. A closed or empty table
    // gives an empty text, which the tests take as no record shown.
    static QString mostrato(TGESARC* f, const QStringList& chiave)
    {
        if (!f->tabella->Active() || f->tabella->IsEmpty())
            return QString();
        QStringList valori;
        for (const QString& k : chiave)
            valori << f->tabella->FieldByName(k)->AsString();
        return valori.join(u',');
    }
    static void premi(vcl::TRzToolButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        // Runs what the click left in the event queue before the caller looks at the record.
        QApplication::processEvents();
    }
    // The filter dialog typed into and confirmed; `messaggio` expected after.
    // `con_tasto`: opened by its key in the key panel.
    void filtra(TGESARC* f, const QString& condizione, const QString& messaggio = {}, bool con_tasto = false)
    {
        driver->let_run(QStringLiteral("FILTROARC"));
        if (!messaggio.isEmpty())
            driver->answer_message(vcl::mrOk, messaggio);
        // Queued before the dialog opens, since opening it blocks until it is closed. The
        // condition is captured by value, so the steps do not depend on the caller's string.
        QTimer::singleShot(0, [condizione] {
            auto* d = qobject_cast<TFILTROARC*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            // A null text means leaving by v_esci, while an empty text that is not null is
            // confirmed and clears the filter. QString() and QString("") are therefore different
            // requests here.
            if (condizione.isNull()) {
                d->v_esci->click();
                return;
            }
            d->v_filtro_gesarc->set_Text(condizione);
            d->v_conferma->click();
        });
        // The key goes to whichever widget has the focus, so the caller has to put the focus in
        // the key panel first.
        if (con_tasto)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
        else
            f->chiedi_filtro_gesarc();
    }
};

} // namespace

TEST_F(DbNavigazioneGesarc, ToolButtonsMoveThroughTheArchiveByKey)
{
    // Inserted out of order, so that a, b, c afterwards can only come from the key.
    for (const char* c : {"c", "a", "b"})
        esegui_ditta(QStringLiteral("insert into tst (codice) values (:c)"), {QLatin1String(c)});
    auto* f = apri<TGESTST>();
    const QStringList chiave{QStringLiteral("codice")};
    ASSERT_TRUE(f->tool_pggiu->isEnabled());
    // PgDn with no record shown opens the first one, PgUp the last.
    premi(f->tool_pggiu);
    EXPECT_EQ(mostrato(f, chiave), QStringLiteral("a"));
    premi(f->tool_pggiu);
    EXPECT_EQ(mostrato(f, chiave), QStringLiteral("b"));
    premi(f->tool_ctrl_end);
    EXPECT_EQ(mostrato(f, chiave), QStringLiteral("c"));
    // A move past the end gives this message and keeps c on the screen.
    driver->answer_message(vcl::mrOk, fine_archivio);
    premi(f->tool_pggiu);
    EXPECT_EQ(mostrato(f, chiave), QStringLiteral("c"));
    premi(f->tool_ctrl_home);
    EXPECT_EQ(mostrato(f, chiave), QStringLiteral("a"));
    driver->answer_message(vcl::mrOk, inizio_archivio);
    premi(f->tool_pgsu);
    EXPECT_EQ(mostrato(f, chiave), QStringLiteral("a"));
    // One message for each end; the moves between records gave none.
    EXPECT_EQ(driver->messages().size(), 2);
}

TEST_F(DbNavigazioneGesarc, ATwoFieldKeyMovesInKeyOrderWhereNavigationIsOn)
{
    // In key order these are 1,5 then 1,7 then 2,1 then 2,6: the second field counts only where
    // the first is equal. By the second field alone 2,1 would come first.
    for (auto [a, b] : {std::pair{"2", "6"}, {"1", "7"}, {"2", "1"}, {"1", "5"}})
        esegui_ditta(QStringLiteral("insert into tsd (codice_01, codice_02) values (:a, :b)"),
                     {QLatin1String(a), QLatin1String(b)});
    // With this program type the move buttons are enabled on a two-field key;
    // DisabledButtonsMoveNothing opens the same screen without it and finds them off.
    auto* f = apri<TGESTSD>([](TGESTSD* s) { s->tipo_programma = QStringLiteral("gesarcass"); });
    const QStringList chiave{QStringLiteral("codice_01"), QStringLiteral("codice_02")};
    ASSERT_TRUE(f->tool_pggiu->isEnabled());
    premi(f->tool_ctrl_home);
    EXPECT_EQ(mostrato(f, chiave), QStringLiteral("1,5"));
    for (const char* atteso : {"1,7", "2,1", "2,6"}) {
        premi(f->tool_pggiu);
        EXPECT_EQ(mostrato(f, chiave), QLatin1String(atteso));
    }
    driver->answer_message(vcl::mrOk, fine_archivio);
    premi(f->tool_pggiu);
    EXPECT_EQ(mostrato(f, chiave), QStringLiteral("2,6"));
    for (const char* atteso : {"2,1", "1,7", "1,5"}) {
        premi(f->tool_pgsu);
        EXPECT_EQ(mostrato(f, chiave), QLatin1String(atteso));
    }
    EXPECT_EQ(driver->messages().size(), 1);
}

TEST_F(DbNavigazioneGesarc, DisabledButtonsMoveNothing)
{
    // With a record in the table, an empty result below means that the move was refused, not that
    // there was nothing to show.
    esegui_ditta(QStringLiteral("insert into tsd (codice_01, codice_02) values ('1', '5')"));
    auto* f = apri<TGESTSD>();
    ASSERT_FALSE(f->tool_ctrl_home->isEnabled());
    // Called directly, because Qt drops a click on a disabled button and the methods would not be
    // reached.
    f->primo_record();
    f->ultimo_record();
    EXPECT_EQ(mostrato(f, {QStringLiteral("codice_01"), QStringLiteral("codice_02")}), QString());
}

TEST_F(DbNavigazioneGesarc, CtrlAltFInTheKeyPanelOfAShownRecordOpensTheArchiveFilter)
{
    for (const char* c : {"a", "b"})
        esegui_ditta(QStringLiteral("insert into tst (codice) values (:c)"), {QLatin1String(c)});
    auto* f = apri<TGESTST>();
    premi(f->tool_ctrl_home);
    ASSERT_EQ(mostrato(f, {QStringLiteral("codice")}), QStringLiteral("a"));
    // The shortcut belongs to the key panel, so the focus is put there and the queued events run
    // before filtra sends the key.
    f->v_codice->setFocus();
    QApplication::processEvents();
    filtra(f, QStringLiteral("codice = 'b'"), {}, true);
    EXPECT_EQ(m->archivio.filtro_gesarc, QStringLiteral("codice = 'b'"));
    EXPECT_TRUE(f->mnu_filtro_gesarc->Visible());
}

TEST_F(DbNavigazioneGesarc, TheArchiveFilterRestrictsTheMovesAndTheMenuShowsIt)
{
    for (const char* c : {"a", "b", "c", "d"})
        esegui_ditta(QStringLiteral("insert into tst (codice) values (:c)"), {QLatin1String(c)});
    auto* f = apri<TGESTST>();
    const QStringList chiave{QStringLiteral("codice")};
    // Holds for b, c and d; a fails both halves. The first move must therefore stop at b, not at
    // a.
    filtra(f, QStringLiteral("codice <> 'a' or codice = 'b'"));
    EXPECT_EQ(m->archivio.filtro_gesarc, QStringLiteral("codice <> 'a' or codice = 'b'"));
    EXPECT_TRUE(f->mnu_filtro_gesarc->Visible());
    EXPECT_EQ(f->mnu_filtro_gesarc->Caption(), m->archivio.filtro_gesarc);
    premi(f->tool_ctrl_home);
    EXPECT_EQ(mostrato(f, chiave), QStringLiteral("b"));
    premi(f->tool_ctrl_end);
    EXPECT_EQ(mostrato(f, chiave), QStringLiteral("d"));
    // Nothing follows d under this filter. Were the "or" not kept together as one condition, b
    // would still match here and the end would not be reached.
    driver->answer_message(vcl::mrOk, fine_archivio);
    premi(f->tool_pggiu);
    EXPECT_EQ(mostrato(f, chiave), QStringLiteral("d"));

    // Esc and a refused condition leave the filter in force.
    filtra(f, QString());
    filtra(f, QStringLiteral("1=1; delete from tst"), QStringLiteral("non è consentito"));
    EXPECT_EQ(m->archivio.filtro_gesarc, QStringLiteral("codice <> 'a' or codice = 'b'"));
    EXPECT_EQ(f->mnu_filtro_gesarc->Caption(), m->archivio.filtro_gesarc);
    // All four rows are still there, so the delete in the refused text never reached the table.
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from tst")), QStringLiteral("4"));

    // An emptied filter reaches every record again.
    filtra(f, QString(""));
    EXPECT_EQ(m->archivio.filtro_gesarc, QString());
    // Reaching a again shows that the moves themselves have dropped the filter, not just the
    // stored text.
    premi(f->tool_ctrl_home);
    EXPECT_EQ(mostrato(f, chiave), QStringLiteral("a"));
}
