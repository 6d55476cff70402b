// The list of the records linked to a deletion, opened by its program code.
#include "QVVISDEL.h"

#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TRzButton.h"
#include "crea_form_registrata.h"
#include "dialoghi_lookup_di_prova.h"
#include "finestra_lookup_di_prova.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

using vx_test::mostra_attiva;

namespace {

class DbArchivioCollegato : public vx_test::DbFinestraLookup {
protected:
    void SetUp() override
    {
        // The base fixture goes first: it provides the module and the test database that the two
        // helpers below read through `m`.
        DbFinestraLookup::SetUp();
        inizializza_QVVISDEL();
        togli_alla_fine(QStringLiteral("TVISDEL"));
    }
    // The window as the launcher makes it, with `sql` as the caller's query.
    vx_test::finestra_debole<TVISDEL> apri_elenco(const QVariant& archivio, const QString& sql)
    {
        // The name is asked for in lower case although the class is called TVISDEL, so the search
        // in the class registry has to ignore case.
        const vcl::RegisteredClass* classe = vcl::FindClass(QStringLiteral("tvisdel"));
        EXPECT_TRUE(classe);
        vx_test::finestra_debole<TVISDEL> f(dynamic_cast<TVISDEL*>(crea_form_registrata(*classe)));
        // The archive code and the query text go in before the window is shown, because the
        // caption is built from the one and the rows from the other.
        f->codice = archivio;
        f->query->SQL().set_Text(sql);
        mostra_attiva(f.get());
        return f;
    }
    QString articoli()
    {
        // group_concat joins the two columns of each article and then the articles in code order,
        // so the same rows give the same string and a changed code or description shows up as a
        // difference.
        auto q = db::query(m->arcdit,
                           QStringLiteral("select group_concat(codice, descrizione order by codice) from art"));
        q->Open();
        return q->Fields(0)->AsString();
    }
};

} // namespace

TEST_F(DbArchivioCollegato, TheCaptionNamesTheArchiveAndTheGridListsTheCallersQuery)
{
    auto f = apri_elenco(QStringLiteral("art"), QStringLiteral("select codice, descrizione from art order by codice"));
    EXPECT_TRUE(
        f->windowTitle().startsWith(QStringLiteral("VISDEL Visualizazione archivio collegato a cancellazione")));
    EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral(" 'ART'"))) << f->windowTitle().toStdString();
    EXPECT_EQ(f->query->RecordCount(), 5);
    EXPECT_TRUE(f->v_griglia->ReadOnly());
    ASSERT_EQ(f->v_griglia->Columns()->Count(), 2);
    EXPECT_EQ(f->v_griglia->Columns()->Items(0)->Title()->Color(), QColor(Qt::yellow));
    EXPECT_TRUE(f->v_conferma->isEnabled());
    f.reset();

    // With an empty query text the window still opens and names the archive, but its dataset stays
    // closed.
    f = apri_elenco(QStringLiteral("cli"), QString());
    EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral(" 'CLI'")));
    EXPECT_FALSE(f->query->Active()) << "no query of its own: nothing listed";
}

TEST_F(DbArchivioCollegato, EscAndProseguiCloseWritingNothing)
{
    const QString prima = articoli();
    // Both ways out are tried on a new window each, and the table is compared with the string read
    // before either.
    for (bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "Prosegui");
        auto f = apri_elenco(QStringLiteral("art"), QStringLiteral("select * from art"));
        if (esc)
            QTest::keyClick(f->v_griglia, Qt::Key_Escape);
        else
            f->v_conferma->Click();
        EXPECT_TRUE(f.chiusa());
        EXPECT_EQ(articoli(), prima);
    }
}
