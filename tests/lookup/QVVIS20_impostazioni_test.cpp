// The browse window's settings on the test server: the user's own row of
// `vis`, the stored layout, the saved filter file, the column chooser, the
// sort menu and the exports.
#include "QVVIS20INH.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "QVSCEARC.h"
#include "ProgrammiDiProva.h"
#include "TDBTableView.h"
#include "TField.h"
#include "TListBox.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TempFolder.h"
#include "XlsxReader.h"
#include "dialoghi_lookup_di_prova.h"
#include "filtro_griglia.h"
#include "finestra_lookup_di_prova.h"
#include "layout_griglia.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

using vx_test::TempFolder;

// In the order the rows were written: the window's query has no order of its own.
const QStringList vis20imp_codici{"ab1", "cab", "xaby", "zz", "000000123"};

using finestra_vis20 = vx_test::finestra_debole<TVIS20INH>;

// Each test works on the two layers of `vis`: the row of VELM, which serves as the default, and
// the row of MARIO, the user the windows run as, which exists only after a save. State passes from
// one window to the next through the database and the files under `cartelle`, so a test proves
// persistence by opening a second window and reading it there.
class DbImpostazioniVis20 : public vx_test::DbFinestraLookup {
protected:
    TempFolder cartelle;

    void SetUp() override
    {
        DbFinestraLookup::SetUp();
        inizializza_QVVIS20INH();
        cartelle.map_drive(u'C', QStringLiteral("c"));
        m->archivio.cartella_filtri = QStringLiteral("c:\\vx\\filtri\\");
        // The setting carries a trailing slash. The export test compares the dialog's folder
        // through absolutePath(), which drops it.
        m->cartella_esportazione = cartelle.path(QStringLiteral("esportazioni")) + u'/';
        cartelle.make_dir(QStringLiteral("esportazioni"));
        // With "no" a window opens with its rows loaded, which most tests rely on;
        // TheChooserNeedsRows switches this to "si" before opening and gets an empty grid.
        m->archivio.filtro_apertura_lookup = QStringLiteral("no");
        // The default definition has three columns but only two widths, "80;200;", so "stato"
        // shows what a column without a width gets: 150 at 100% zoom. Its heading also differs
        // from the physical field art.obsoleto, which keeps the two names apart in the checks.
        definizione(
            QStringLiteral("VELM"), QStringLiteral("ART20"),
            QStringLiteral("select art.codice \"codice\", art.descrizione \"descrizione\", art.obsoleto \"stato\"\r\n"
                           "from art\r\nwhere lower(art.codice) like :x\r\norder by art.codice"),
            QStringLiteral("art.codice"),
            {{QStringLiteral("descrizione"), QStringLiteral("articoli")},
             {QStringLiteral("larghezza_colonne"), QStringLiteral("80;200;")}});
    }

    // Opens the window as a caller would: database, lookup name and selection list are set before
    // Show(), and the helper returns only once the window is active and its pending events are
    // handled. In `f = apri20()` the new window is built while `f` still refers to the previous
    // one, so whatever must survive has to be saved before that line.
    finestra_vis20 apri20(const QString& nome = QStringLiteral("ART20"))
    {
        // Cleared on each opening so that no lookup value left by an earlier window carries over
        // into this one.
        m->passaggio.valore_lookup = QString();
        finestra_vis20 f(vcl::create_form<TVIS20INH>(nullptr));
        f->databasename = m->arcdit;
        f->nomelookup = nome;
        f->multiselezione = QStringLiteral("no");
        f->lista_multiselezione = &lista;
        f->Show();
        QApplication::setActiveWindow(f.get());
        // An EXPECT and not an ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QApplication::processEvents();
        return f;
    }

    // The grid's values of a field, in the order shown.
    static QStringList mostrati(const TVIS20* f, const QString& campo)
    {
        // The column is found by field name, not by position, so the result holds after columns
        // are added or removed. The list is empty both when the grid has no rows and when no
        // column has that field; tests that expect emptiness check row_count() instead.
        QStringList r;
        const vcl::TDBTableView* v = f->cx_griglia_tabella;
        for (int c = 0; c < v->column_count(); ++c)
            if (v->column_field(c) == campo)
                for (int i = 0; i < v->row_count(); ++i)
                    r << v->cell_text(i, c);
        return r;
    }
    // Gives the column index that the filter calls take, or -1 when no column shows the field.
    // Callers pass the result on unchecked, so the field must be one the definition shows.
    static int colonna(const TVIS20* f, const QString& campo)
    {
        for (int c = 0; c < f->cx_griglia_tabella->column_count(); ++c)
            if (f->cx_griglia_tabella->column_field(c) == campo)
                return c;
        return -1;
    }

    // Every column of the lookup's row of `utente`, as text; empty when there is none.
    QStringList riga_vis(const QString& utente, const QString& codice = QStringLiteral("ART20"))
    {
        // The parameters are filled by position: 0 is :u and 1 is :c, in the order they appear in
        // the text.
        auto q = db::query(m->arc, QStringLiteral("select * from vis where utn_codice = :u and codice = :c"));
        q->Params(0)->set_Value(utente);
        q->Params(1)->set_Value(codice);
        q->Open();
        QStringList r;
        // Each column becomes "name=value", with a null written as "(null)" so that it differs
        // from an empty text when two snapshots of a row are compared.
        if (!q->IsEmpty())
            for (int i = 0; i < q->FieldCount(); ++i)
                r << q->Fields(i)->FieldName() + u'=' +
                        (q->Fields(i)->IsNull() ? QStringLiteral("(null)") : q->Fields(i)->AsString());
        return r;
    }
    QString campo_vis(const QString& utente, const QString& campo)
    {
        // The "=" is part of the prefix, so asking for "codice" does not stop at
        // "codice_ritorno=art.codice". Only the first "=" is cut off, so a value that contains one
        // comes back whole. The row read is the one of ART20, the default of riga_vis.
        for (const QString& c : riga_vis(utente))
            if (c.startsWith(campo + u'='))
                return c.mid(campo.size() + 1);
        // Also the answer when the row exists but has no column of that name.
        return QStringLiteral("(nessuna riga)");
    }
};

} // namespace

// ---- the user's own row ------------------------------------------------------------------

TEST_F(DbImpostazioniVis20, TheSaveCreatesTheUsersRowAndLeavesTheDefaultOne)
{
    // The whole default row is kept as text, so the comparison after the save notices a change in
    // any of its columns, not just in those the save is meant to write.
    const QStringList velm = riga_vis(QStringLiteral("VELM"));
    // Without this the later checks could be reading a row that was there before the save.
    ASSERT_TRUE(riga_vis(QStringLiteral("MARIO")).isEmpty());
    auto f = apri20();
    f->v_maiuscolo_minuscolo->set_Checked(true);
    f->v_salva_layout->Click();

    EXPECT_EQ(riga_vis(QStringLiteral("VELM")), velm) << "the default row stays as it was";
    // The stored text is rebuilt, not copied: each column stands on its own line, and the
    // condition ends at the bare search column, so "where lower(art.codice) like :x order by
    // art.codice" becomes "where art.codice". The reopening below proves that the window accepts
    // this shorter form as well.
    EXPECT_EQ(campo_vis(QStringLiteral("MARIO"), QStringLiteral("testo_sql")),
              QStringLiteral(
                  "select \r\nart.codice \"codice\",\r\nart.descrizione \"descrizione\",\r\nart.obsoleto \"stato\"\r\n"
                  "from art\r\nwhere art.codice"));
    EXPECT_EQ(campo_vis(QStringLiteral("MARIO"), QStringLiteral("descrizione")), QStringLiteral("articoli"));
    EXPECT_EQ(campo_vis(QStringLiteral("MARIO"), QStringLiteral("codice_ritorno")), QStringLiteral("art.codice"));
    EXPECT_EQ(campo_vis(QStringLiteral("MARIO"), QStringLiteral("maiuscolo_minuscolo")), QStringLiteral("si"));
    EXPECT_EQ(campo_vis(QStringLiteral("MARIO"), QStringLiteral("tipo_filtro")), QStringLiteral("no filtro"));
    EXPECT_EQ(campo_vis(QStringLiteral("MARIO"), QStringLiteral("record_standard")), QStringLiteral("no"));
    EXPECT_NO_THROW(leggi_layout_griglia(campo_vis(QStringLiteral("MARIO"), QStringLiteral("layout_dx"))));
    EXPECT_EQ(f->vis->FieldByName(QStringLiteral("utn_codice"))->AsString(), QStringLiteral("MARIO"))
        << "the window now uses the user's own row";

    // The saved text is one the window reads again.
    f = apri20();
    // The title names the owner of the row in use. It reads MARIO here, while a window opened
    // without a user's row shows VELM, as the proposed export name does.
    EXPECT_EQ(f->windowTitle(), QStringLiteral("VIS ART20 MARIO  Visualizzazione articoli"));
    EXPECT_EQ(mostrati(f.get(), QStringLiteral("codice")), vis20imp_codici);
    EXPECT_TRUE(f->v_maiuscolo_minuscolo->Checked());
    // A second save changes the same row.
    f->v_maiuscolo_minuscolo->set_Checked(false);
    f->v_salva_layout->Click();
    EXPECT_EQ(campo_vis(QStringLiteral("MARIO"), QStringLiteral("maiuscolo_minuscolo")), QStringLiteral("no"));
    // Two rows, VELM's and MARIO's: the second save updated the row made by the first instead of
    // adding a third.
    EXPECT_EQ(valore_arc(QStringLiteral("select count(*) from vis where codice = 'ART20'")), QStringLiteral("2"));
}

// The check box maps to two texts in tipo_filtro: "completo" when ticked and "no filtro" when not.
// The test goes there and back, because the second save has to undo what the first one stored.
TEST_F(DbImpostazioniVis20, FilterOnOpeningIsStoredAsCompleteAndOpensEmpty)
{
    auto f = apri20();
    ASSERT_FALSE(f->v_filtro_apertura->Checked());
    f->v_filtro_apertura->set_Checked(true);
    f->v_salva_layout->Click();
    EXPECT_EQ(campo_vis(QStringLiteral("MARIO"), QStringLiteral("tipo_filtro")), QStringLiteral("completo"));

    f = apri20();
    EXPECT_TRUE(f->v_filtro_apertura->Checked());
    EXPECT_EQ(f->cx_griglia_tabella->row_count(), 0) << "empty until the first filter";
    // The condition is a pattern, and setting it on the empty grid is what loads the rows. "%ab%"
    // keeps ab1, cab and xaby and leaves out zz and 000000123.
    f->cx_griglia_tabella->set_filter_condition(colonna(f.get(), QStringLiteral("codice")), QStringLiteral("%ab%"));
    QApplication::processEvents();
    EXPECT_EQ(mostrati(f.get(), QStringLiteral("codice")), (QStringList{"ab1", "cab", "xaby"}));

    f->v_filtro_apertura->set_Checked(false);
    f->v_salva_layout->Click();
    EXPECT_EQ(campo_vis(QStringLiteral("MARIO"), QStringLiteral("tipo_filtro")), QStringLiteral("no filtro"));
}

// ---- the layout ---------------------------------------------------------------------------

TEST_F(DbImpostazioniVis20, WithoutALayoutTheWidthsComeFromTheDefinitionAtTheZoom)
{
    // Widths are scaled by the percentage and cut to whole pixels: at 125% 80 gives 100, 200 gives
    // 250, and the 150 of the column without a width gives 187.5, shown as 187. At 100% they stay
    // 80, 200 and 150.
    struct Caso {
        int zoom;
        std::vector<int> larghezze;
    } casi[] = {{125, {100, 250, 187}}, {100, {80, 200, 150}}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.zoom);
        // The zoom is read from the user's record as text with a percent sign, so it has to be
        // stored before the window opens.
        imposta(QStringLiteral("utn"), {QStringLiteral("risoluzione_video")}, {QString::number(c.zoom) + u'%'});
        auto f = apri20();
        ASSERT_EQ(f->cx_griglia_tabella->column_count(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f->cx_griglia_tabella->column_width(i), c.larghezze[size_t(i)]) << i;
        // Setting up the columns must leave the cursor on the first row.
        EXPECT_EQ(f->query->RecNo(), 1);
    }
}

// The layout is compared as written text, taken before the save and again after each reopening.
// The single checks on order, width, hidden column and sorting show which part was lost when the
// texts differ.
TEST_F(DbImpostazioniVis20, AStoredLayoutReopensWithTheSameColumnsOrderAndWidths)
{
    auto f = apri20();
    vcl::TDBTableView* v = f->cx_griglia_tabella;
    QHeaderView* h = v->table()->horizontalHeader();
    // Column numbers here are logical: "stato" stays column 2 after it is moved to the front. Only
    // moveSection works with visual positions, hence the visualIndex(2) in its first argument.
    v->set_column_width(0, 61);
    v->set_column_width(2, 333);
    h->moveSection(h->visualIndex(2), 0); // "stato" first
    h->setSectionHidden(1, true);
    // The first click sorts ascending and the second turns it to descending; the later click with
    // Shift adds "codice" as a second key instead of replacing the first.
    v->title_click(2, Qt::NoModifier);
    v->title_click(2, Qt::NoModifier); // descending
    v->title_click(0, Qt::ShiftModifier);
    const QString prima = scrivi_layout_griglia(layout_di(*v));
    // The query has no order of its own, so getting this same sequence after reopening depends on
    // the sort keys being restored. "zz" comes first because it is the only row whose "stato" is
    // "si", and "si" sorts above "no" when descending.
    const QStringList ordine = mostrati(f.get(), QStringLiteral("codice"));
    f->v_salva_layout->Click();
    EXPECT_EQ(campo_vis(QStringLiteral("MARIO"), QStringLiteral("layout_dx")), prima);

    // A stored layout keeps its own widths.
    imposta(QStringLiteral("utn"), {QStringLiteral("risoluzione_video")}, {QStringLiteral("125%")});
    f = apri20();
    v = f->cx_griglia_tabella;
    h = v->table()->horizontalHeader();
    EXPECT_EQ(scrivi_layout_griglia(layout_di(*v)), prima);
    EXPECT_EQ(h->logicalIndex(0), 2);
    // Scaled by the 125% now in force, 61 would have become 76; stored widths are taken as they
    // are.
    EXPECT_EQ(v->column_width(0), 61);
    EXPECT_TRUE(h->isSectionHidden(1));
    EXPECT_EQ(mostrati(f.get(), QStringLiteral("codice")), ordine);
    EXPECT_EQ(ordine.first(), QStringLiteral("zz")) << "stato descending first";
    EXPECT_EQ(v->column_width(2), 333);

    // Opened empty, the layout stays when the first filter loads the rows.
    f->v_filtro_apertura->set_Checked(true);
    f->v_salva_layout->Click();
    f = apri20();
    v = f->cx_griglia_tabella;
    h = v->table()->horizontalHeader();
    ASSERT_EQ(v->row_count(), 0);
    // "%" matches every code, so the filter only serves to load all five rows.
    v->set_filter_condition(0, QStringLiteral("%"));
    QApplication::processEvents();
    EXPECT_EQ(v->row_count(), 5);
    EXPECT_EQ(scrivi_layout_griglia(layout_di(*v)).toStdString(), prima.toStdString());
}

// The text goes into the default row, the only one ART20 has at this point, and the window uses it
// because MARIO has no row. A layout that cannot be read must not stop the opening: columns,
// widths and rows come from the definition, as if none were stored.
TEST_F(DbImpostazioniVis20, ALayoutThatCannotBeRestoredIsPassedOver)
{
    m->arc->ExecSQL(QStringLiteral("update vis set layout_dx = :l where codice = 'ART20'"),
                    {QByteArray("<non è un layout>")});
    auto f = apri20();
    EXPECT_EQ(f->cx_griglia_tabella->column_count(), 3);
    EXPECT_EQ(f->cx_griglia_tabella->column_width(0), 80) << "the definition's widths instead";
    EXPECT_EQ(mostrati(f.get(), QStringLiteral("codice")), vis20imp_codici);
}

// ---- the saved filter -----------------------------------------------------------------------

TEST_F(DbImpostazioniVis20, TheFilterFileCarriesTheUsersRowIdAndLoadsBack)
{
    auto f = apri20();
    vcl::TDBTableView* v = f->cx_griglia_tabella;
    // The join and both conditions are set between begin and end, so they count as one change of
    // the filter.
    v->begin_filter_update();
    v->set_filter_operator(vcl::TDBTableView::filter_join::any);
    v->set_filter_condition(colonna(f.get(), QStringLiteral("codice")), QStringLiteral("z%"));
    v->set_filter_condition(colonna(f.get(), QStringLiteral("descrizione")), QStringLiteral("solo%"));
    v->end_filter_update();
    // "zz" matches on its code and "cab" only on its description. If both conditions had to hold,
    // "cab" would drop out, so this result also proves the join.
    EXPECT_EQ(mostrati(f.get(), QStringLiteral("codice")), (QStringList{"cab", "zz"}));
    f->v_salva_filtro->Click();

    // The file name contains the id of the user's row, and no layout was saved before this point.
    // Saving the filter therefore has to create that row first to have an id.
    const QString id = valore_arc(QStringLiteral("select id from vis where utn_codice = 'MARIO' and codice = 'ART20'"));
    ASSERT_FALSE(id.isEmpty()) << "the save made the user's row first";
    ASSERT_NE(id, valore_arc(QStringLiteral("select id from vis where utn_codice = 'VELM' and codice = 'ART20'")));
    const QString file = cartelle.path(QStringLiteral("c/vx/filtri/T1_") + id + QStringLiteral("_filtro_dx.flt"));
    EXPECT_TRUE(QFileInfo::exists(file));
    // Exactly one file: nothing was written under the id of the default row as well.
    EXPECT_EQ(QDir(cartelle.path(QStringLiteral("c/vx/filtri"))).entryList(QDir::Files).size(), 1);

    f = apri20();
    // A saved filter is not applied on opening; the rows stay complete until the load button is
    // clicked.
    EXPECT_EQ(mostrati(f.get(), QStringLiteral("codice")), vis20imp_codici);
    f->v_carica_filtro->Click();
    QApplication::processEvents();
    EXPECT_EQ(mostrati(f.get(), QStringLiteral("codice")), (QStringList{"cab", "zz"}));
    EXPECT_EQ(f->cx_griglia_tabella->filter_operator(), vcl::TDBTableView::filter_join::any);

    // Without a file nothing changes.
    QFile::remove(file);
    f = apri20();
    f->cx_griglia_tabella->set_filter_condition(colonna(f.get(), QStringLiteral("codice")), QStringLiteral("%b%"));
    f->v_carica_filtro->Click();
    // The filter set by hand is still in force, so a missing file neither clears it nor raises a
    // message.
    EXPECT_EQ(mostrati(f.get(), QStringLiteral("codice")), (QStringList{"ab1", "cab", "xaby"}));
}

// ---- the sort menu ------------------------------------------------------------------------

TEST_F(DbImpostazioniVis20, TheSortMenuListsTheSortedColumnsInSortOrder)
{
    auto f = apri20();
    vcl::TDBTableView* v = f->cx_griglia_tabella;
    // Reads the menu as "name/caption" pairs. The name is "c_" followed by the field, so "stato"
    // gives "c_stato/stato".
    auto voci = [&f] {
        QStringList r;
        for (int i = 0; i < f->menu_ordinamento->Items()->Count(); ++i)
            r << f->menu_ordinamento->Items()->Items(i)->Name() + u'/' +
                    f->menu_ordinamento->Items()->Items(i)->Caption();
        return r;
    };
    // The entries are rebuilt by this call and not by the clicks on the titles, so the test
    // repeats it after each change of the sorting.
    f->aggiorna_menu_ordinamento();
    EXPECT_TRUE(voci().isEmpty());
    v->title_click(1, Qt::NoModifier);
    v->title_click(2, Qt::ShiftModifier);
    f->aggiorna_menu_ordinamento();
    EXPECT_EQ(voci(), (QStringList{"c_descrizione/descrizione", "c_stato/stato"}));
    // A click with Ctrl takes the column out of the sorting and leaves the other keys in place.
    v->title_click(1, Qt::ControlModifier);
    f->aggiorna_menu_ordinamento(); // the previous entries go
    EXPECT_EQ(voci(), QStringList{"c_stato/stato"});

    // "X" clears the sorting and keeps the groups.
    v->set_group_columns({2});
    f->v_annulla_ordinamento->Click();
    EXPECT_TRUE(v->sort_keys().empty());
    EXPECT_EQ(v->group_columns(), std::vector<int>{2});
    f->aggiorna_menu_ordinamento();
    EXPECT_TRUE(voci().isEmpty());
}

// ---- the exports ----------------------------------------------------------------------------

TEST_F(DbImpostazioniVis20, EachExportHoldsEveryRowWithGroupsExpanded)
{
    auto f = apri20();
    // Grouping adds heading lines such as "stato : no" between the rows, and the exports have to
    // contain them together with the rows below.
    f->cx_griglia_tabella->set_group_columns({2}); // by "stato": four "no", one "si"
    struct Caso {
        vcl::TMenuItem* voce;
        const char* estensione;
    } casi[] = {{f->menu_esporta_xls, "xls"},
                {f->menu_esporta_xlsx, "xlsx"},
                {f->menu_esporta_html, "html"},
                {f->menu_esporta_xml, "xml"},
                {f->menu_esporta_txt, "txt"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.estensione);
        const QString estensione = QLatin1String(c.estensione);
        const QString file = cartelle.path(QStringLiteral("esportazioni/griglia.") + estensione);
        // A new register for each format, so aperto() can only tell of the file opened in this
        // pass.
        TempFolder registro;
        vx_test::ApritoreFinto apritore(registro);
        QString proposto, cartella;
        QStringList filtri;
        // The dialog is answered while Click() is still running, so the handler must be in place
        // before it. It copies what the dialog proposes into locals, which are checked once the
        // click has returned.
        driver->handle_form(QStringLiteral("SaveDialog"), [&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            // completeBaseName() removes only the last suffix. What remains is the window title,
            // with VELM in it because no user's row has been saved.
            proposto = QFileInfo(d->selectedFiles().value(0)).completeBaseName();
            cartella = d->directory().absolutePath();
            filtri = d->nameFilters();
            d->selectFile(file);
            return int(vcl::mrOk);
        });
        c.voce->Click();
        EXPECT_EQ(proposto, QStringLiteral("VIS ART20 VELM  Visualizzazione articoli"));
        EXPECT_EQ(cartella, QDir(cartelle.path(QStringLiteral("esportazioni"))).absolutePath());
        EXPECT_EQ(
            filtri,
            QStringList{QStringLiteral("file ") + estensione.toUpper() + QStringLiteral("(*.") + estensione + u')'});
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(apritore.aperto(), file + QStringLiteral("\nfine\n"));

        QStringList righe;
        if (estensione.startsWith(QStringLiteral("xls"))) {
            const vcl::XlsxReader r(file); // "xls" too is an xlsx workbook
            for (int i = 0; i < r.row_count(0); ++i)
                righe << r.cell(0, i, 0).toString();
        } else {
            // For the text formats only presence is checked: a code or group heading joins the
            // list when it occurs anywhere in the file. Their order in the file is not compared.
            const QString testo = QString::fromUtf8(vx_test::file_bytes(file));
            for (const QString& codice : vis20imp_codici)
                if (testo.contains(codice))
                    righe << codice;
            for (const char* g : {"stato : no", "stato : si"})
                if (testo.contains(QLatin1String(g)))
                    righe << QLatin1String(g);
        }
        for (const QString& codice : vis20imp_codici)
            EXPECT_TRUE(righe.contains(codice)) << codice.toStdString();
        EXPECT_TRUE(righe.contains(QStringLiteral("stato : no")));
        EXPECT_TRUE(righe.contains(QStringLiteral("stato : si")));
        if (estensione.startsWith(QStringLiteral("xls"))) {
            // The workbooks are also checked for order: the heading, the group "no" with its four
            // rows in the order they were written, then "si" with "zz", eight lines in all. The
            // code 000000123 must keep its leading zeros, so it has to come through as text.
            EXPECT_EQ(righe,
                      (QStringList{"codice", "stato : no", "ab1", "cab", "xaby", "000000123", "stato : si", "zz"}))
                << righe.join(u',').toStdString();
        }
    }
}

TEST_F(DbImpostazioniVis20, ACancelledDialogWritesNothing)
{
    auto f = apri20();
    vx_test::ApritoreFinto apritore(cartelle);
    driver->handle_form(QStringLiteral("SaveDialog"), [&](QWidget* w) {
        // A file name is chosen before cancelling, so the export has a usable path at hand and
        // must still leave it alone.
        qobject_cast<QFileDialog*>(w)->selectFile(cartelle.path(QStringLiteral("esportazioni/annullata.xlsx")));
        return int(vcl::mrCancel);
    });
    f->menu_esporta_xlsx->Click();
    EXPECT_TRUE(QDir(cartelle.path(QStringLiteral("esportazioni"))).entryList(QDir::Files).isEmpty());
    // The register would exist if anything had been opened, so its absence shows that the cancel
    // also skipped that step.
    EXPECT_FALSE(QFileInfo::exists(apritore.registro()));
}

// ---- the column chooser ----------------------------------------------------------------

namespace {

// The chooser, shown, gets `azione` and closes with Conferma or Annulla.
std::function<int(QWidget*)> vis20imp_scelta(std::function<void(TSCEARC*)> azione, bool conferma = true)
{
    // Both arguments are captured by value, because the returned handler runs after this function
    // has ended. The result code always matches the button clicked, so the caller of the dialog
    // and the dialog itself agree on the outcome.
    return [azione, conferma](QWidget* w) {
        auto* d = static_cast<TSCEARC*>(w);
        // The chooser is shown before the action runs, since isVisible() is false for every
        // control of a window not yet shown and a check on a hidden control would prove nothing.
        vx_test::mostra_attiva(d);
        azione(d);
        (conferma ? d->v_conferma : d->v_annulla)->Click();
        return int(conferma ? vcl::mrOk : vcl::mrCancel);
    };
}

// Takes the column at `riga` out of the grid's list. Rows count from 0 in that list, and those
// after it move up, so several removals have to allow for the shift.
void vis20imp_togli(TSCEARC* d, int riga)
{
    d->ListBoxGriglia->set_ItemIndex(riga);
    d->BtnGriglia->Click();
}

QStringList vis20imp_campi_griglia(const TVIS20* f)
{
    QStringList r;
    for (int c = 0; c < f->cx_griglia_tabella->column_count(); ++c)
        r << f->cx_griglia_tabella->column_field(c);
    return r;
}

} // namespace

TEST_F(DbImpostazioniVis20, TheChosenColumnsRunAndAreSaved)
{
    auto f = apri20();
    // Filled inside the handler and checked after the click, when the chooser has already closed.
    QStringList offerti;
    bool secondo_visibile = true;
    driver->handle_form(QStringLiteral("TSCEARC"), vis20imp_scelta([&](TSCEARC* d) {
                            offerti = d->lista_campi;
                            secondo_visibile = d->v_campo_ordinamento_secondario->isVisible();
                            vis20imp_togli(d, 2);
                            // The field is looked up by name because its place in the list depends
                            // on the other columns of the table.
                            d->ListBoxCampi->set_ItemIndex(
                                d->ListBoxCampi->Items()->IndexOf(QStringLiteral("art.tum_codice")));
                            d->BtnCampi->Click();
                        }));
    f->v_campi->Click();
    EXPECT_TRUE(offerti.contains(QStringLiteral("art.tum_codice")));
    EXPECT_TRUE(offerti.contains(QStringLiteral("art.pezzi_confezione")));
    EXPECT_FALSE(offerti.contains(QStringLiteral("art.codice"))) << "shown already";
    EXPECT_FALSE(offerti.contains(QStringLiteral("art.data_ora"))) << "date-time columns are not offered";
    EXPECT_FALSE(secondo_visibile);
    // An added column gets a heading made from its physical name, with the dot turned into an
    // underscore and "_aggiunto" at the end: art.tum_codice gives art_tum_codice_aggiunto. It goes
    // last, while the remaining columns keep their headings.
    EXPECT_EQ(
        f->campi_sql,
        QStringLiteral(
            "art.codice \"codice\", art.descrizione \"descrizione\", art.tum_codice \"art_tum_codice_aggiunto\""));
    EXPECT_EQ(vis20imp_campi_griglia(f.get()), (QStringList{"codice", "descrizione", "art_tum_codice_aggiunto"}));
    EXPECT_EQ(mostrati(f.get(), QStringLiteral("codice")), vis20imp_codici);

    // Only a save keeps the change; the next opening reads it back.
    f->v_salva_layout->Click();
    EXPECT_EQ(campo_vis(QStringLiteral("MARIO"), QStringLiteral("testo_sql")),
              QStringLiteral("select \r\nart.codice \"codice\",\r\nart.descrizione \"descrizione\",\r\n"
                             "art.tum_codice \"art_tum_codice_aggiunto\"\r\nfrom art\r\nwhere art.codice"));
    f = apri20();
    EXPECT_EQ(vis20imp_campi_griglia(f.get()), (QStringList{"codice", "descrizione", "art_tum_codice_aggiunto"}));
}

// Two columns may not be lost: the return field, recognised by its physical name art.codice, and
// the search column, recognised by its heading "descrizione". That is why renaming the second one
// is reported as a removal. Headings that would break the quoted alias in the query text, and
// blank ones, are refused too. Each case opens a new window and expects the choice to be undone as
// a whole.
TEST_F(DbImpostazioniVis20, AChoiceLosingAReturnFieldTheSearchColumnOrASafeHeadingIsUndone)
{
    // Searched on the description, returning the code.
    definizione(QStringLiteral("VELM"), QStringLiteral("ART20D"),
                QStringLiteral("select art.codice \"codice\", art.descrizione \"descrizione\" from art "
                               "where lower(art.descrizione) like :x"),
                QStringLiteral("art.codice"));
    const QString da_capo = QStringLiteral("\rla modifica non varrà applicata");
    // Changes the heading directly in the chooser's list, at the same row numbers as the grid's
    // columns: 0 is "codice" and 1 is "descrizione".
    auto intestazione = [](int riga, const char* testo) {
        return [riga, testo](TSCEARC* d) { (*d->lista_griglia_descrizioni)[riga] = QString::fromUtf8(testo); };
    };
    struct Caso {
        const char* nome;
        std::function<void(TSCEARC*)> azione;
        QString messaggio;
        bool conferma;
    };
    const Caso casi[] = {
        {"the return field dropped", [](TSCEARC* d) { vis20imp_togli(d, 0); },
         QStringLiteral("dalla lista dei campi è stato eliminato il campo di ritorno: art.codice") + da_capo, true},
        {"the search column dropped", [](TSCEARC* d) { vis20imp_togli(d, 1); },
         QStringLiteral("dalla lista dei campi è stato eliminato il campo di ricerca: descrizione") + da_capo, true},
        {"the search column renamed", intestazione(1, "testo"),
         QStringLiteral("dalla lista dei campi è stato eliminato il campo di ricerca: descrizione") + da_capo, true},
        {"a heading with a double quote", intestazione(0, "co\" from art; --"),
         QStringLiteral("intestazione non valida: co\" from art; --"), true},
        {"a heading with a backslash", intestazione(0, "co\\"), QStringLiteral("intestazione non valida: co\\"), true},
        {"an empty heading", intestazione(0, " "), QStringLiteral("intestazione non valida"), true},
        {"cancelled", [](TSCEARC* d) { d->BtnCampiTutti->Click(); }, QString(), false},
        // Cancelled or not, a lost return field is told.
        {"cancelled without the return field", [](TSCEARC* d) { vis20imp_togli(d, 0); },
         QStringLiteral("dalla lista dei campi è stato eliminato il campo di ritorno: art.codice") + da_capo, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri20(QStringLiteral("ART20D"));
        const QString campi = f->campi_sql;
        driver->handle_form(QStringLiteral("TSCEARC"), vis20imp_scelta(c.azione, c.conferma));
        // An empty message marks the case in which none is expected, so no answer is prepared for
        // it.
        if (!c.messaggio.isEmpty())
            driver->answer_message(vcl::mrOk, c.messaggio);
        f->v_campi->Click();
        // The query text, the physical and logical names, the widths and the search column
        // describe the same columns in parallel, so all of them must return to their earlier state
        // together. The widths are 150 each because this definition gives none.
        EXPECT_EQ(f->campi_sql, campi);
        EXPECT_EQ(f->campi_fisici, (QStringList{"art.codice", "art.descrizione"}));
        EXPECT_EQ(f->campi_logici, (QStringList{"codice", "descrizione"}));
        EXPECT_EQ(f->larghezze_colonne, (QStringList{"150", "150"}));
        EXPECT_EQ(f->ex_colonna_ricerca, QStringLiteral("descrizione"));
        EXPECT_EQ(vis20imp_campi_griglia(f.get()), (QStringList{"codice", "descrizione"}));
        EXPECT_EQ(mostrati(f.get(), QStringLiteral("codice")), vis20imp_codici);
    }
    // Nothing of it reached the definitions.
    EXPECT_EQ(valore_arc(QStringLiteral("select count(*) from vis where codice = 'ART20D'")), QStringLiteral("1"));
}

TEST_F(DbImpostazioniVis20, TheChooserNeedsRows)
{
    // Replaces the "no" of SetUp and has to come before the opening, where it is read.
    m->archivio.filtro_apertura_lookup = QStringLiteral("si");
    auto f = apri20();
    ASSERT_EQ(f->cx_griglia_tabella->row_count(), 0);
    // Only the message gets an answer and no handler is set for the chooser, since the click is
    // expected to stop before the chooser opens.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("la variazione va eseguita con la query attiva (griglia con dati presenti)"));
    f->v_campi->Click();
    EXPECT_EQ(vis20imp_campi_griglia(f.get()), (QStringList{"codice", "descrizione", "stato"}));
}
