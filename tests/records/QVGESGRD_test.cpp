// The grid base driven as a user drives it: the grid in the key panel, the
// fields page below, real focus moves and keys; rows looked at in the
// company database afterwards.
#include "QVGESGRD.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVIMPALF.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TRzToolButton.h"
#include "convenzioni_griglia.h"
#include "query_vx.h"
#include "schermate_gesgrd.h"
#include "trzdbgrid_vx.h"

using namespace prova_gesgrd;

namespace {

// Each row is code, description, date and quantity, separated by bars. Insertion order is B2, A1,
// C3. By code the order is A1, B2, C3, and by description it is the reverse: C3 (alfa), B2 (beta),
// A1 (zeta). A grid left in the wrong order therefore shows up at once.
const QStringList tre_righe{"B2|beta|2024-02-01|5", "A1|zeta|2023-05-04|7", "C3|alfa|2024-03-01|1"};

class DbSchermataGriglia : public DbGrigliaCodici {
protected:
    // The sort field is handed over in a callback that receives the form, so it is in place for
    // the first query. An empty string opens the grid without any order.
    TGESGRDPROVA* apri_griglia(const QString& ordine = QStringLiteral("codice"))
    {
        return apri<TGESGRDPROVA>([ordine](TGESGRDPROVA* f) { f->ordine_iniziale = ordine; });
    }
    static QColor titolo(TGESGRD* f, int colonna) { return f->v_griglia->Columns()->Items(colonna)->Title()->Color(); }
    static void clic_titolo(TGESGRD* f, int colonna)
    {
        QHeaderView* titoli = f->v_griglia->horizontalHeader();
        // Section positions are relative to the header's viewport, which is also the widget that
        // receives the mouse. The four pixels put the click inside the column, and half the height
        // puts it on the title line.
        QTest::mouseClick(titoli->viewport(), Qt::LeftButton, {},
                          QPoint(titoli->sectionViewportPosition(colonna) + 4, titoli->height() / 2));
        QApplication::processEvents();
    }
    // The colour painted in the current row of the grid, at the right end
    // of its first cell (clear of the text).
    static QColor colore_riga_corrente(TGESGRD* f)
    {
        // RecNo counts from 1 and model rows from 0, hence the subtraction: record 1 is row 0.
        const QRect cella = f->v_griglia->visualRect(f->v_griglia->model()->index(f->query_codice->RecNo() - 1, 0));
        // The colour is read from a rendered image, so it is the one really painted and not just a
        // property of the grid.
        return f->v_griglia->viewport()->grab().toImage().pixelColor(cella.right() - 2, cella.center().y());
    }
};

TEST_F(DbSchermataGriglia, TheGridIsSortedByItsSortFieldsWithTheirTitleColours)
{
    righe_tgr(tre_righe);
    TGESGRDPROVA* f = apri_griglia();
    EXPECT_EQ(codici_griglia(f), (QStringList{"A1", "B2", "C3"}));
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia) << "the screen opens on its grid";
    EXPECT_EQ(f->v_descrizione->Text(), QStringLiteral("zeta")) << "the fields page shows the current row";
    const QColor L = colori_griglia::lime(), G = colori_griglia::giallo(), A = colori_griglia::acqua(),
                 V = colori_griglia::verde_soldi;
    // Lime marks the first sort column, yellow a column that isn't sorted on.
    EXPECT_EQ((QList<QColor>{titolo(f, 0), titolo(f, 1), titolo(f, 2), titolo(f, 3)}), (QList<QColor>{L, G, G, G}));

    f->secondo_campo_ordinamento = QStringLiteral("data");
    // Written in capitals on purpose: the query keeps the text as given, yet the quantity column
    // still gets its title colour, so columns are matched whatever the case.
    f->terzo_campo_ordinamento = QStringLiteral("QUANTITA");
    // Changing the sort fields has no effect on the grid until the query is rebuilt, which this
    // call does.
    f->esegui_query_codice();
    EXPECT_TRUE(f->query_codice->SQL().Text().trimmed().endsWith(QStringLiteral(" order by codice,data,QUANTITA")))
        << f->query_codice->SQL().Text().toStdString();
    EXPECT_EQ((QList<QColor>{titolo(f, 0), titolo(f, 1), titolo(f, 2), titolo(f, 3)}), (QList<QColor>{L, G, A, V}));

    // A title click sorts by that column first; the second and third stay.
    clic_titolo(f, 1);
    EXPECT_EQ(f->ordinamento, QStringLiteral("descrizione"));
    EXPECT_EQ(codici_griglia(f), (QStringList{"C3", "B2", "A1"}));
    EXPECT_EQ(f->secondo_campo_ordinamento, QStringLiteral("data"));
    // The click moves lime from the code to the description. The code is no longer a sort field
    // and turns yellow, while date and quantity keep the colours of second and third place.
    EXPECT_EQ((QList<QColor>{titolo(f, 0), titolo(f, 1), titolo(f, 2), titolo(f, 3)}), (QList<QColor>{G, L, A, V}));
}

TEST_F(DbSchermataGriglia, WithoutASortFieldTheQueryHasNoOrderAndATitleClickDoesNothing)
{
    righe_tgr(tre_righe);
    TGESGRDPROVA* f = apri_griglia(QString());
    EXPECT_FALSE(f->query_codice->SQL().Text().contains(QStringLiteral("order by")));
    clic_titolo(f, 1);
    EXPECT_TRUE(f->ordinamento.isEmpty());
    EXPECT_FALSE(f->query_codice->SQL().Text().contains(QStringLiteral("order by")));
}

TEST_F(DbSchermataGriglia, MovingInTheGridLoadsTheRowButAKeyOfNineFieldsLoadsNothing)
{
    righe_tgr(tre_righe);
    TGESGRDPROVA* f = apri_griglia();
    tasto(f->v_griglia, Qt::Key_Down);
    EXPECT_EQ(codice_corrente(f), QStringLiteral("B2"));
    EXPECT_EQ(f->v_descrizione->Text(), QStringLiteral("beta"));
    tasto(f->v_griglia, Qt::Key_PageDown);
    EXPECT_EQ(codice_corrente(f), QStringLiteral("C3")) << "PgDn moves the grid to its next row";
    EXPECT_EQ(f->v_descrizione->Text(), QStringLiteral("alfa"));

    // From here the grid still moves but no longer loads. Up goes from C3 to B2, while the
    // description stays at alfa, the text of C3, which was the last row loaded.
    f->campi_chiave = 9;
    tasto(f->v_griglia, Qt::Key_Up);
    EXPECT_EQ(codice_corrente(f), QStringLiteral("B2"));
    EXPECT_FALSE(f->carica_record_griglia());
    EXPECT_EQ(f->v_descrizione->Text(), QStringLiteral("alfa"));
}

TEST_F(DbSchermataGriglia, ATypedValueFindsItsRowByTheColumnsKind)
{
    righe_tgr(tre_righe);
    TGESGRDPROVA* f = apri_griglia();
    // One keystroke on a column: whether it should open the value dialog, what the dialog answers
    // and the code of the row the grid must end on. The key pressed is also the text the dialog
    // must start with.
    struct Caso {
        const char* nome;
        const char* campo;
        char tasto;
        bool apre;
        QString risposta;
        QString atteso;
    };
    // Both date forms mean 1 February 2024, the date of B2. The text AL finds alfa, which is C3,
    // and the number 5 is the quantity of B2. The letter on the date column leaves the grid on A1,
    // where each case starts.
    const Caso casi[] = {
        {"a letter on a date opens nothing", "data", 'x', false, {}, "A1"},
        {"six digits", "data", '0', true, "010224", "B2"},
        {"eight digits", "data", '0', true, "01022024", "B2"},
        {"a text is a case-insensitive prefix", "descrizione", 'A', true, "AL", "C3"},
        {"a number", "quantita", '5', true, "5", "B2"},
    };
    for (const Caso& c : casi) {
        // Back to A1 before each case. Without this the second date case would start on B2, left
        // there by the first, and would pass even if the search did nothing.
        f->query_codice->First();
        bool aperto = false;
        if (c.apre)
            driver->handle_form(QStringLiteral("TIMPALF"), [&](QWidget* w) {
                aperto = true;
                auto* d = qobject_cast<TIMPALF*>(w);
                EXPECT_EQ(d->valore_passato.toString(), QString(QChar(c.tasto))) << c.nome;
                d->valore_passato = c.risposta;
                // The answer counts as accepted when the Esc flag is cleared and mrOk is returned;
                // the value itself is left in valore_passato.
                d->premuto_escape = false;
                return int(vcl::mrOk);
            });
        // The selected column decides how the typed value is read: as a date, a text or a number.
        f->v_griglia->set_SelectedField(f->query_codice->FieldByName(QLatin1String(c.campo)));
        QTest::keyClick(f->v_griglia, c.tasto);
        QApplication::processEvents();
        EXPECT_EQ(aperto, c.apre) << c.nome;
        EXPECT_EQ(codice_corrente(f), c.atteso) << c.nome;
        EXPECT_EQ(f->v_descrizione->Text(), descrizione_tgr(c.atteso)) << c.nome << ": the fields follow the grid";
    }
}

TEST_F(DbSchermataGriglia, AnEmptyGridTakesItsFirstRecordAndTheGridShowsWhatWasStored)
{
    TGESGRDPROVA* f = apri_griglia();
    ASSERT_EQ(QApplication::focusWidget(), f->v_griglia);
    tasto(f->v_griglia, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f->v_codice) << "Enter on the grid starts a new record";
    // The table is already in insert state before anything is typed.
    EXPECT_EQ(f->tabella->State(), dsInsert);
    scrivi(f->v_codice, QStringLiteral("N1"));
    scrivi(f->v_descrizione, QStringLiteral("primo"));
    tasto(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(descrizione_tgr(QStringLiteral("N1")), QStringLiteral("primo"));
    EXPECT_TRUE(f->isVisible()) << "Ctrl+Enter in the fields page stores, it does not close";
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
    EXPECT_EQ(codici_griglia(f), QStringList{"N1"});

    // This row is written directly to the table while the screen is open. It can appear in the
    // list checked below only if the grid runs its query again after the store.
    righe_tgr({"Z9|ultimo|2024-01-01|0"});
    tasto(f->v_griglia, Qt::Key_Insert);
    ASSERT_EQ(QApplication::focusWidget(), f->v_codice);
    scrivi(f->v_codice, QStringLiteral("M5"));
    scrivi(f->v_descrizione, QStringLiteral("medio"));
    // The F8 button stores just as Ctrl+Enter did for the first record.
    QTest::mouseClick(f->tool_f8, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(descrizione_tgr(QStringLiteral("M5")), QStringLiteral("medio"));
    EXPECT_EQ(codici_griglia(f), (QStringList{"M5", "N1", "Z9"})) << "rebuilt after the store";
    EXPECT_EQ(codice_corrente(f), QStringLiteral("M5")) << "on the stored record";
}

TEST_F(DbSchermataGriglia, TheCurrentRowIsChangedInTheFieldsPageAndEscLeavesItAsItWas)
{
    righe_tgr(tre_righe);
    TGESGRDPROVA* f = apri_griglia();
    tasto(f->v_griglia, Qt::Key_Down);
    tasto(f->v_griglia, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->v_codice);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    scrivi(f->v_descrizione, QStringLiteral("beta bis"));
    // Esc drops the typed text: the database still holds beta, and the field goes back to it as
    // well.
    tasto(f->v_descrizione, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
    EXPECT_EQ(descrizione_tgr(QStringLiteral("B2")), QStringLiteral("beta"));
    EXPECT_EQ(f->v_descrizione->Text(), QStringLiteral("beta"));

    tasto(f->v_griglia, Qt::Key_Tab);
    scrivi(f->v_descrizione, QStringLiteral("beta ter"));
    tasto(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(descrizione_tgr(QStringLiteral("B2")), QStringLiteral("beta ter"));
    EXPECT_EQ(codice_corrente(f), QStringLiteral("B2"));

    // Ctrl+Enter on the grid closes the screen.
    QPointer<TGESGRDPROVA> chiusa(f);
    tasto(f->v_griglia, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(!chiusa || !chiusa->isVisible());
}

TEST_F(DbSchermataGriglia, AfterADeleteTheGridGoesToItsLastRowAndNoRefreshKeepsTheDeletedRow)
{
    righe_tgr(tre_righe);
    righe_tgr({"D4|delta|2024-04-01|2"});
    TGESGRDPROVA* f = apri_griglia();
    // Deletes one record as a user would: find its row, go to the fields page, press Ctrl+Del and
    // answer yes. The expected message contains the code in square brackets, such as [B2], so a
    // question about another record doesn't match.
    const auto cancella = [&](const QString& codice) {
        // A failed ASSERT ends only this lambda, and the test goes on with its next line.
        ASSERT_TRUE(f->query_codice->Locate(QStringLiteral("codice"), codice));
        tasto(f->v_griglia, Qt::Key_Tab);
        driver->answer_message(vcl::mrYes, u'[' + codice + u']');
        tasto(f->v_descrizione, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(descrizione_tgr(codice), QStringLiteral("<nessuna riga>"));
        EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
    };
    cancella(QStringLiteral("B2"));
    EXPECT_EQ(codici_griglia(f), (QStringList{"A1", "C3", "D4"}));
    // B2 stood between A1 and C3, yet the grid doesn't stop at a neighbour: it goes to D4, the
    // last row.
    EXPECT_EQ(codice_corrente(f), QStringLiteral("D4")) << "the deleted row is gone: the last one";
    cancella(QStringLiteral("D4"));
    EXPECT_EQ(codici_griglia(f), (QStringList{"A1", "C3"}));
    EXPECT_EQ(codice_corrente(f), QStringLiteral("C3"));
    EXPECT_EQ(f->v_descrizione->Text(), QStringLiteral("alfa")) << "the fields page follows";

    // With this flag the deletion reaches the database but the grid isn't rebuilt, so A1 stays
    // listed until esegui_query_codice is called explicitly.
    f->no_refresh = true;
    cancella(QStringLiteral("A1"));
    EXPECT_EQ(codici_griglia(f), (QStringList{"A1", "C3"})) << "shown until the next rebuild";
    f->esegui_query_codice();
    EXPECT_EQ(codici_griglia(f), QStringList{"C3"});
}

TEST_F(DbSchermataGriglia, TheCurrentRowIsLimeWhileInsertingAndGreyOtherwiseWhenTheGridHasNoFocus)
{
    righe_tgr(tre_righe);
    TGESGRDPROVA* f = apri_griglia();
    tasto(f->v_griglia, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->v_codice);
    // The focus is in the fields page on an existing record, so the row is painted in the colour
    // for a selected row of a grid without focus.
    EXPECT_EQ(colore_riga_corrente(f), colore_riga_selezionata(false));
    // Back to the grid first, because a new record is started with Ins from there.
    tasto(f->v_codice, Qt::Key_Escape);
    tasto(f->v_griglia, Qt::Key_Insert);
    ASSERT_EQ(f->tabella->State(), dsInsert);
    EXPECT_EQ(colore_riga_corrente(f), colori_griglia::lime());
}

TEST_F(DbSchermataGriglia, TheProgramsParametersAddAColumnAndTheFullSize)
{
    righe_tgr(tre_righe);
    programma(QStringLiteral("GESGRDPROVA"));
    // The parameters are stored before the screen opens, since it takes them up on opening. The
    // expression is bound as a value because it contains double quotes of its own.
    m->arc->ExecSQL(QStringLiteral("insert into pgp (prg_codice, query_righe_campi, query_righe_campo_01, "
                                   "dimensioni_normali) values ('GESGRDPROVA', :c, 'Maiuscolo', 'si')"),
                    {QStringLiteral(R"(upper(descrizione) "grande")")});
    TGESGRDPROVA* f = apri_griglia();
    EXPECT_TRUE(f->testo_query_codice.contains(QStringLiteral(R"(, upper(descrizione) "grande" from tgr)")))
        << f->testo_query_codice.toStdString();
    // Four columns belong to the screen, and the fifth, at index 4, comes from the parameters. Its
    // field name is the alias in the expression, its title the text of query_righe_campo_01.
    ASSERT_EQ(f->v_griglia->Columns()->Count(), 5);
    vcl::TColumn* aggiunta = f->v_griglia->Columns()->Items(4);
    EXPECT_EQ(aggiunta->FieldName(), QStringLiteral("grande"));
    // Compared in lower case, so the test doesn't depend on how the screen capitalises titles.
    EXPECT_EQ(aggiunta->Title()->Caption().toLower(), QStringLiteral("maiuscolo"));
    // Row 0 is A1, whose description zeta comes back in capitals from the added expression.
    EXPECT_EQ(f->v_griglia->DisplayText(0, aggiunta), QStringLiteral("ZETA"));
    EXPECT_EQ(f->WindowState(), vcl::wsMaximized);
}

} // namespace
