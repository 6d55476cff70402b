// The grid popup of data screens: the column widths kept for the program,
// the selected column's value to the clipboard and the grid's SQL.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ProgrammiDiProva.h"
#include "QVFORMBASE.h"
#include "QVNOTE.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TVirtualTable.h"
#include "TabellaArticoli.h"
#include "query_vx.h"
#include "schermate_di_prova.h"

namespace {

// The message answered in the one case where the widths may not be saved.
const QString rifiuto_larghezze = QStringLiteral(
    "solo gli utenti supervisore e manutentore posssono ridimensionare le colonne della griglia");

// Fixture around one TGESGRIGLIE screen, which has a main grid and an extra one. A test puts
// columns or the two articles on a grid, gives it the focus, chooses a popup command through
// comando and checks the stored row with pgp, the clipboard or the written file.
class DbGridPopup : public vx_test::DbSchermataDati {
protected:
    vcl::form_ptr<TGESGRIGLIE> f;
    // Two articles, A1 "prima" and B2 "seconda", for v_griglia to show.
    TVirtualTable articoli;
    TDataSource sorgente_articoli;

    void SetUp() override
    {
        DbSchermataDati::SetUp();
        // The program is set up before the screen is created. Its description, "griglie", comes
        // back later as the file name proposed by the CSV export.
        programma(QStringLiteral("GESGRIGLIE"), QStringLiteral("griglie"));
        f = crea<TGESGRIGLIE>();
    }
    void TearDown() override
    {
        if (f) {
            // The grid lets go of the data source first, so hiding and destroying the screen no
            // longer involves the fixture's own dataset. The check on f covers a SetUp that
            // stopped before creating the screen.
            f->v_griglia->set_DataSource(nullptr);
            f->hide();
        }
        f.reset();
        DbSchermataDati::TearDown();
    }
    // Columns of the given widths on `griglia`, which gets the focus.
    void colonne(trzdbgrid_vx* griglia, std::initializer_list<int> larghezze)
    {
        for (int l : larghezze)
            griglia->Columns()->Add()->set_Width(l);
        // The focus matters as much as the columns: the popup commands act on the focused grid,
        // which is how the tests choose between v_griglia and griglia_extra.
        mostra(f.get(), griglia);
    }
    void griglia_su_articoli()
    {
        vx_test::riempi_articoli(articoli, {{"A1", "prima"}, {"B2", "seconda"}}, 2.5);
        sorgente_articoli.set_DataSet(&articoli);
        f->v_griglia->set_DataSource(&sorgente_articoli);
    }
    // The popup command as a right click on the focused grid chooses it.
    void comando(const char* nome)
    {
        // The command is looked up by object name at any depth below the popup. A failed
        // ASSERT_TRUE leaves only this helper, so the click is skipped but the calling test goes
        // on to its own checks.
        vcl::TMenuItem* voce = f->Popup_griglia->findChild<vcl::TMenuItem*>(QLatin1String(nome));
        ASSERT_TRUE(voce) << nome;
        voce->Click();
    }
    QString pgp(const char* colonna)
    {
        // A column name cannot be a bound parameter, so it is joined into the text; callers pass
        // literals. Where no row or no value is stored, the tests expect an empty string.
        return valore_arc(QStringLiteral("select ") + QLatin1String(colonna) +
                          QStringLiteral(" from pgp where prg_codice = 'GESGRIGLIE'"));
    }
};

TEST_F(DbGridPopup, WidthsAreSavedBySupervisorsAndMaintainersOnly)
{
    struct caso {
        const char* nome;
        bool supervisore;
        const char* manutentore;
        bool salvate;
    } const casi[] = {
        {"supervisor", true, "no", true},
        {"maintainer", false, "si", true},
        {"neither", false, "no", false},
    };
    colonne(f->v_griglia, {80, 120, 60});
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Without emptying the table, the "neither" case would still find the "80;120;60" saved by
        // the case before it.
        esegui_arc(QStringLiteral("delete from pgp"));
        m->sessione.utente_supervisore = c.supervisore;
        // The two rights come from different places: the supervisor flag from the session, the
        // maintainer flag from the utn table.
        imposta(QStringLiteral("utn"), {QStringLiteral("manutentore")}, {QLatin1String(c.manutentore)});
        if (!c.salvate)
            driver->answer_message(vcl::mrOk, rifiuto_larghezze);
        comando("Salvadimensionicolonne1");
        EXPECT_EQ(pgp("colonne_griglia"), c.salvate ? QStringLiteral("80;120;60") : QString());
    }
}

TEST_F(DbGridPopup, AProgramWithoutCustomisationGetsItsRowWithTheWidthsOnly)
{
    colonne(f->v_griglia, {100, 40});
    comando("Salvadimensionicolonne1");
    EXPECT_EQ(valore_arc(QStringLiteral("select count(*) from pgp")), QStringLiteral("1"));
    EXPECT_EQ(pgp("colonne_griglia"), QStringLiteral("100;40"));
    EXPECT_EQ(pgp("descrizione"), QString());
    EXPECT_EQ(pgp("nome_griglia_extra"), QString());

    // A second save changes the same row.
    f->v_griglia->Columns()->Items(1)->set_Width(55);
    comando("Salvadimensionicolonne1");
    EXPECT_EQ(valore_arc(QStringLiteral("select count(*) from pgp")), QStringLiteral("1"));
    // Only the second column was changed, so "100;40" has become "100;55" while the row count
    // stayed at one.
    EXPECT_EQ(pgp("colonne_griglia"), QStringLiteral("100;55"));
}

TEST_F(DbGridPopup, AnExtraGridIsStoredByItsLowerCaseNameAndAppliedAtTheNextOpening)
{
    colonne(f->griglia_extra, {70, 90, 110});
    comando("Salvadimensionicolonne1");
    EXPECT_EQ(pgp("nome_griglia_extra"), QStringLiteral("v_griglia_extra"));
    EXPECT_EQ(pgp("colonne_griglia_extra"), QStringLiteral("70;90;110"));
    EXPECT_EQ(pgp("colonne_griglia"), QString()) << "the main grid's widths stay untouched";
    f->hide();

    auto seconda = crea<TGESGRIGLIE>();
    // Every column of the new screen starts at 30, a width that was never saved. Finding 70, 90
    // and 110 afterwards can therefore only be the effect of the stored row.
    for (int i = 0; i < 3; ++i)
        seconda->griglia_extra->Columns()->Add()->set_Width(30);
    seconda->v_griglia->Columns()->Add()->set_Width(30);
    // The columns must exist before this call, which applies the stored widths to them. The main
    // grid keeps its 30 because nothing was stored for it.
    seconda->FormShow();
    vcl::TDBGridColumns* extra = seconda->griglia_extra->Columns();
    EXPECT_EQ(extra->Items(0)->Width(), 70);
    EXPECT_EQ(extra->Items(1)->Width(), 90);
    EXPECT_EQ(extra->Items(2)->Width(), 110);
    EXPECT_EQ(seconda->v_griglia->Columns()->Items(0)->Width(), 30);
    seconda->hide();
}

TEST_F(DbGridPopup, ARefusedSaveIsToldNotPassedOffAsDone)
{
    // The trigger makes the server reject each insert into pgp with its own text, so the save
    // fails in the database and not in the screen's checks.
    esegui_arc(QStringLiteral("create trigger pgp_bloccata before insert on pgp for each row "
                              "signal sqlstate '45000' set message_text = 'personalizzazioni bloccate'"));
    colonne(f->v_griglia, {80});
    driver->answer_message(vcl::mrOk, QStringLiteral("le dimensioni delle colonne non sono state salvate"));
    comando("Salvadimensionicolonne1");
    ASSERT_FALSE(driver->messages().isEmpty());
    // The message has to carry the database's reason as well as the fixed text answered above.
    EXPECT_TRUE(driver->messages().last().contains(QStringLiteral("personalizzazioni bloccate")));
    EXPECT_EQ(valore_arc(QStringLiteral("select count(*) from pgp")), QStringLiteral("0"));
}

TEST_F(DbGridPopup, CopyTakesTheRightMostSelectedColumnOrSaysThereIsNone)
{
    griglia_su_articoli();
    mostra(f.get(), f->v_griglia);
    // Moves from A1 to B2, so a copy that ignored the current record would give "prima" instead of
    // "seconda".
    articoli.Next();
    // A known text on the clipboard shows that the refused copy leaves it untouched.
    QGuiApplication::clipboard()->setText(QStringLiteral("prima della copia"));

    driver->answer_message(vcl::mrOk, QStringLiteral("copia non eseguita perché non c'è nessuna colonna selezionata"));
    comando("Copiacolonnaselezionatanellaclipboard1");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("prima della copia"));

    vcl::TDBGridColumns* c = f->v_griglia->Columns();
    // The test adds no columns of its own; the three come from the fields of the articles'
    // dataset.
    ASSERT_EQ(c->Count(), 3);
    // A column counts as selected by the colour of its title. With the first and the third marked,
    // the third wins, and for B2 it holds "seconda".
    c->Items(0)->Title()->set_Color(trzdbgrid_vx::colore_colonna_selezionata);
    c->Items(2)->Title()->set_Color(trzdbgrid_vx::colore_colonna_selezionata);
    comando("Copiacolonnaselezionatanellaclipboard1");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("seconda"));
}

TEST_F(DbGridPopup, TheCsvExportWritesTheGridsColumnsAndGoesBackToTheFirstRecord)
{
    griglia_su_articoli();
    // Two explicit columns restrict the export: the dataset's remaining field must not appear in
    // the file.
    f->v_griglia->Columns()->Add()->set_FieldName(QStringLiteral("codice"));
    f->v_griglia->Columns()->Add()->set_FieldName(QStringLiteral("note"));
    mostra(f.get(), f->v_griglia);
    // Starting on the last record proves two things: the file still begins with A1, and the RecNo
    // of 1 at the end results from the export and not from the starting position.
    articoli.Last();

    vx_test::ApritoreFinto apritore(prova->cartella);
    const QString file = prova->cartella.path(QStringLiteral("griglia.csv"));
    QString proposto;
    driver->handle_form(QStringLiteral("SaveDialog"), [&](QWidget* w) {
        auto* dialogo = qobject_cast<QFileDialog*>(w);
        // The proposed name has to be read before selectFile replaces it with the test's own path.
        proposto = QFileInfo(dialogo->selectedFiles().value(0)).completeBaseName();
        dialogo->selectFile(file);
        return int(vcl::mrOk);
    });
    comando("EsportazionedatiinformatoCSV1");
    EXPECT_EQ(proposto, QStringLiteral("griglie")) << "named after the program's description";
    EXPECT_EQ(apritore.aperto(), file + QStringLiteral("\nfine\n"));
    // Either kind of line end is accepted, and the empty piece after the final one is dropped, so
    // only the header and two records are left to compare.
    const QStringList righe = QString::fromUtf8(vx_test::file_bytes(file))
                                  .split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    EXPECT_EQ(righe,
              (QStringList{QStringLiteral("codice;note"), QStringLiteral("A1;prima"), QStringLiteral("B2;seconda")}));
    EXPECT_EQ(articoli.RecNo(), 1);
}

TEST_F(DbGridPopup, TheSqlViewerShowsTheFocusedGridsQueryOrTheScreensTable)
{
    griglia_su_articoli();
    f->tabella_righe->SQL().set_Text(QStringLiteral("select * from lot"));

    // On a plain field the viewer falls back to tabella, which has no SQL here. On a grid it shows
    // the query behind the data source, or the fixed text when the dataset is not a query, as with
    // the virtual table of articles.
    struct caso {
        const char* nome;
        TDataSource* sorgente; // nullptr: the focus is on a plain field
        const char* testo;
    } const casi[] = {
        {"a plain field, tabella without SQL", nullptr, ""},
        {"a grid on an own query", f->tabella_righe_ds, "select * from lot"},
        {"a grid on another dataset", &sorgente_articoli, "query non disponibile"},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        f->v_griglia->set_DataSource(c.sorgente);
        mostra(f.get(), c.sorgente ? static_cast<QWidget*>(f->v_griglia) : f->v_codice);
        // The start value differs from all the expected texts. Otherwise a viewer that never
        // opened would pass the first case, where the expected text is empty.
        QString mostrato = QStringLiteral("(nulla)");
        bool sola_lettura = false;
        driver->handle_form(QStringLiteral("TNOTE"), [&](QWidget* w) {
            auto* note = static_cast<TNOTE*>(w);
            mostrato = note->note;
            sola_lettura = note->solo_lettura;
            return int(vcl::mrCancel);
        });
        comando("SintassiSQL1");
        EXPECT_EQ(mostrato.trimmed(), QString::fromUtf8(c.testo));
        EXPECT_TRUE(sola_lettura);
    }
}

} // namespace
