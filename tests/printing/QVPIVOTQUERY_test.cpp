// The pivot window over a query handed to it: the copy of the query, the
// fields offered to the grid, the caption, the exports and the layouts.
#include "QVPIVOTQUERY.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTest>

#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "GridLocalizer.h"
#include "ModalResult.h"
#include "ProgrammiDiProva.h"
#include "SchermataDiProva.h"
#include "TDBPivotGrid.h"
#include "TField.h"
#include "TMenuItem.h"
#include "TParams.h"
#include "TPivotField.h"
#include "TempFolder.h"
#include "query_vx.h"

namespace {

// Each test starts from four articles, A1 to A4, and print folders under a temporary folder. The
// default range of `apri` takes A2 and A3 only, so a parameter that is lost or swapped shows in
// the rows: with the two swapped, no code is both at least A3 and at most A2.
class DbPivotQuery : public vx_test::DbSchermata {
protected:
    vx_test::TempFolder cartelle;

    void SetUp() override
    {
        DbSchermata::SetUp();
        vx_test::imposta_cartelle_stampa(*m, cartelle);
        // The first test expects the grid's localizer file under this folder, so the two paths
        // have to change together.
        m->cartelle.cartella_programma = QStringLiteral("c:\\programma\\");
        for (const char* codice : {"A1", "A2", "A3", "A4"})
            esegui_ditta(QStringLiteral("insert into art (codice, descrizione1, pezzi_confezione) values (:c, "
                                        "concat('articolo ', :c), 2.5)"),
                         {QLatin1String(codice)});
    }

    // The window over the articles from `da` to `a` (two parameters), as
    // the viewer opens it, shown.
    TPIVOTQUERY* apri(const QString& codice, const QString& da = QStringLiteral("A2"),
                      const QString& a = QStringLiteral("A3"))
    {
        // The code and the query are put on the form before `mostra` shows it, so whatever the
        // window builds when shown, the caption and the fields among it, finds them in place.
        TPIVOTQUERY* f = vcl::create_form<TPIVOTQUERY>(nullptr);
        f->codice = codice;
        // The alias holds a blank on purpose: the grid field keeps `cod art` as its field name,
        // while its component name has to do without the blank.
        f->query_staquery->SQL().set_Text(
            QStringLiteral("select codice as `cod art`, descrizione1, pezzi_confezione, id from art "
                           "where codice >= :da and codice <= :a order by codice"));
        // The parameters come from the text set above and are reached by position: 0 is `:da`, 1
        // is `:a`.
        f->query_staquery->Params().Items(0)->set_AsString(da);
        f->query_staquery->Params().Items(1)->set_AsString(a);
        mostra(f);
        return f;
    }

    // Walks an open query from its first record and leaves it at the end; the first column is the
    // article code in the query `apri` sets.
    static QStringList codici(TMyQuery_vx* q)
    {
        QStringList r;
        for (q->First(); !q->Eof(); q->Next())
            r << q->Fields(0)->AsString();
        return r;
    }

    // The save or open dialog's proposal, folder and filters, answered with `file`.
    struct dialogo_file {
        QString proposto, cartella;
        QStringList filtri;
    };
    // The handler has to be registered before the click that opens the dialog. It keeps a
    // reference to `visto`, which must live until the dialog has been answered, and its own copy
    // of `file`.
    void rispondi_file(const QString& nome, dialogo_file& visto, const QString& file)
    {
        driver->handle_form(nome, [&visto, file](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            // Only the last suffix is dropped, so a proposal of A_B.xls is read as A_B.
            visto.proposto = QFileInfo(d->selectedFiles().value(0)).completeBaseName();
            visto.cartella = d->directory().absolutePath();
            visto.filtri = d->nameFilters();
            // Done last, because selecting the file replaces the proposal that was read above.
            d->selectFile(file);
            return int(vcl::mrOk);
        });
    }
};

TEST_F(DbPivotQuery, TheCopyOfTheQueryOffersEveryFieldAfterTheCount)
{
    TPIVOTQUERY* f = apri(QStringLiteral("SITPROVA"));
    EXPECT_EQ(f->Caption(), QStringLiteral("PIVOTQUERY Gestione griglia pivot per analisi OLAP   SITPROVA"));
    EXPECT_TRUE(f->isMaximized());
    EXPECT_EQ(vcl::localizer_file(), QStringLiteral("c:\\programma\\grid6_ita.ini"));

    EXPECT_EQ(codici(f->query), (QStringList{"A2", "A3"})) << "both parameters copied by position";
    // Opened by the test so that the original can be read beside its copy; `f->query` was already
    // readable once the window was shown.
    f->query_staquery->Open();
    EXPECT_EQ(codici(f->query_staquery), codici(f->query));

    vcl::TDBPivotGrid* g = f->v_griglia;
    // The count and the four selected columns. The count is at index 0, so column i of the query
    // is field i + 1 in the loop below.
    ASSERT_EQ(g->field_count(), 5);
    EXPECT_EQ(g->field(0), f->v_griglia_conta);
    EXPECT_EQ(f->v_griglia_conta->Caption(), QStringLiteral("numero record"));
    EXPECT_EQ(f->v_griglia_conta->SummaryType(), vcl::pivot_summary::count);
    EXPECT_EQ(f->v_griglia_conta->Area(), vcl::pivot_area::data);
    EXPECT_EQ(f->v_griglia_conta->AreaIndex(), 0);
    struct atteso {
        const char* nome;
        const char* campo;
        const char* formato;
    };
    // A component name is `v_griglia_` and the field name without blanks. The numeric columns get
    // the two-decimal format, the id included, and the text columns get none.
    const atteso campi[] = {{"v_griglia_codart", "cod art", ""},
                            {"v_griglia_descrizione1", "descrizione1", ""},
                            {"v_griglia_pezzi_confezione", "pezzi_confezione", "#,###0.00"},
                            {"v_griglia_id", "id", "#,###0.00"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(campi[i].nome);
        const vcl::TPivotField* c = g->field(i + 1);
        EXPECT_EQ(c->Name(), QLatin1String(campi[i].nome));
        EXPECT_EQ(c->FieldName(), QLatin1String(campi[i].campo));
        EXPECT_TRUE(c->Visible());
        EXPECT_EQ(c->DisplayFormat(), QLatin1String(campi[i].formato));
    }

    // Placed by the user, the count sums the copy's records.
    g->field_by_name(QStringLiteral("v_griglia_codart"))->set_Area(vcl::pivot_area::row);
    // The last row and column hold the overall total: A2 and A3 count as 2.
    EXPECT_EQ(g->cell_text(g->row_count() - 1, g->column_count() - 1), QStringLiteral("2"));
}

// The code has a slash, which would split a file name in two, so each dialog has to propose A_B
// instead.
TEST_F(DbPivotQuery, AnExportIsNamedByTheCodeInTheExportFolderAndOpened)
{
    TPIVOTQUERY* f = apri(QStringLiteral("A/B"));
    // A row field gives the exported grid the article codes, which the txt check below looks for.
    f->v_griglia->field_by_name(QStringLiteral("v_griglia_codart"))->set_Area(vcl::pivot_area::row);
    struct caso {
        vcl::TMenuItem* voce;
        const char* estensione;
    };
    // The member names are no guide to the format: `Salvadimensionicolonne1` is the item that
    // exports html.
    const caso casi[] = {{f->Esportainformatoexcel1, "xls"},
                         {f->Salvadimensionicolonne1, "html"},
                         {f->Esportainformatoxml1, "xml"},
                         {f->Esportainformatotxt1, "txt"}};
    for (const caso& c : casi) {
        SCOPED_TRACE(c.estensione);
        const QString e = QLatin1String(c.estensione);
        const QString file = cartelle.path(QStringLiteral("c/esportazioni/pivot.") + e);
        // The opener's record is new in each round, so a file opened in an earlier round cannot
        // satisfy the check.
        vx_test::TempFolder registro;
        vx_test::ApritoreFinto apritore(registro);
        dialogo_file visto;
        rispondi_file(QStringLiteral("SaveDialog"), visto, file);
        c.voce->Click();
        EXPECT_EQ(visto.proposto, QStringLiteral("A_B"));
        EXPECT_EQ(visto.cartella, QDir(cartelle.path(QStringLiteral("c/esportazioni"))).absolutePath());
        // For xls this builds `file XLS(*.xls)`, with no blank before the bracket.
        EXPECT_EQ(visto.filtri, QStringList{QStringLiteral("file ") + e.toUpper() + QStringLiteral("(*.") + e + u')'});
        ASSERT_TRUE(QFileInfo::exists(file));
        // The record is compared whole, so anything noted besides this one file would fail.
        EXPECT_EQ(apritore.aperto(), file + QStringLiteral("\nfine\n"));
        if (e == QStringLiteral("txt")) {
            EXPECT_TRUE(QString::fromUtf8(vx_test::file_bytes(file)).contains(QStringLiteral("A3")));
        }
    }
}

// Dot and slash both become an underscore and one more is added at the end, so A.B/C gives A_B_C_.
// That prefix is the proposed name and also narrows the filter to this code's layouts.
TEST_F(DbPivotQuery, LayoutsAreSavedAndReadUnderTheCodesOwnNames)
{
    TPIVOTQUERY* f = apri(QStringLiteral("A.B/C"));
    EXPECT_EQ(f->nome_impostazione(), QStringLiteral("A_B_C_"));
    vcl::TDBPivotGrid* g = f->v_griglia;
    g->field_by_name(QStringLiteral("v_griglia_codart"))->set_Area(vcl::pivot_area::row);
    const QString cartella = cartelle.path(QStringLiteral("c/documenti/T1"));
    const QString file = cartella + QStringLiteral("/A_B_C_righe.ini");

    dialogo_file salvato;
    rispondi_file(QStringLiteral("SaveDialog"), salvato, file);
    f->salva_impostazione->Click();
    EXPECT_EQ(salvato.proposto, QStringLiteral("A_B_C_"));
    EXPECT_EQ(salvato.cartella, QDir(cartella).absolutePath());
    EXPECT_EQ(salvato.filtri, QStringList{QStringLiteral("file INI (*.ini) (A_B_C_*.ini)")})
        << "the layouts of this code, not a literal 'codice_'";
    ASSERT_TRUE(QFileInfo::exists(file));

    // Moved away after the save: if loading did nothing, the field would still be in the column
    // area at the last check.
    g->field_by_name(QStringLiteral("v_griglia_codart"))->set_Area(vcl::pivot_area::column);
    dialogo_file aperto;
    rispondi_file(QStringLiteral("OpenDialog"), aperto, file);
    f->carica_impostazione->Click();
    EXPECT_EQ(aperto.cartella, QDir(cartella).absolutePath());
    EXPECT_EQ(aperto.filtri, salvato.filtri);
    EXPECT_EQ(g->field_by_name(QStringLiteral("v_griglia_codart"))->Area(), vcl::pivot_area::row);
}

TEST_F(DbPivotQuery, EscWithoutShiftCloses)
{
    TPIVOTQUERY* f = apri(QStringLiteral("SITPROVA"));
    // Shift+Esc is tried first, since a plain Esc ends the window.
    QTest::keyClick(f, Qt::Key_Escape, Qt::ShiftModifier);
    // A close that was only queued takes effect here, before the visibility is checked.
    QApplication::processEvents();
    EXPECT_TRUE(f->isVisible());
    QTest::keyClick(f, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
}

} // namespace
