// The saved lookup filters screen on the test databases: table codes of tbl
// in the system database, their filters in flt, the tables themselves in
// the company database.
#include "QVGESFLT.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "ModalResult.h"
#include "TField.h"
#include "TRzPanel.h"
#include "crea_form_registrata.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "schermate_gesarc.h"
#include "trzdbgrid_vx.h"

using namespace prova_gesarc;

namespace {

// Two codes are registered in tbl, TGA and ZZZ, but only TGA has a table behind it in the company
// database. Tests that need a code to be refused use ZZZ, the others work on TGA.
class DbFiltriSalvati : public DbSchermataArchivio {
protected:
    void SetUp() override
    {
        DbSchermataArchivio::SetUp();
        registra_classe<TGESFLT>(QStringLiteral("TGESFLT"));
        // The table is created in lower case while its code is stored in upper case, and the
        // Descrizione column has a capital. Both differences matter: the tests expect the lookup
        // to ignore the case of the code and the column list to come out in lower case.
        esegui_ditta(QStringLiteral("create table tga (id int auto_increment primary key, codice varchar(10) default "
                                    "'', Descrizione varchar(40) default '', prezzo decimal(10,2) default 0)"));
        for (const char* riga : {"insert into tbl (codice, descrizione) values ('TGA', 'tabella di prova')",
                                 "insert into tbl (codice, descrizione) values ('ZZZ', 'non nella ditta')"})
            m->arc->ExecSQL(QLatin1String(riga));
    }
    // Runs on the system database and gives the first field of the first row as text. A query
    // without rows gives a marker instead, so a missing row can't be mistaken for an empty field.
    QString valore_arc(const QString& sql)
    {
        auto q = db::query(m->arc, sql);
        q->Open();
        return q->IsEmpty() ? QStringLiteral("<nessuna riga>") : q->Fields(0)->AsString();
    }
    // Writes a stored filter with its first condition only, behind the screen's back. It must run
    // before the screen opens if the grid is to list the row.
    void filtro_salvato(const char* tabella, const char* nome, const char* campo, const char* operazione)
    {
        m->arc->ExecSQL(QStringLiteral("insert into flt (tbl_codice, filtro, tbl_campo_01, operazione_01) values "
                                       "(:t, :f, :c, :o)"),
                        {QLatin1String(tabella), QLatin1String(nome), QLatin1String(campo), QLatin1String(operazione)});
    }
    // The code travels as a list of one element. An empty string in it opens the screen with the
    // focus on the code field, as the refusal test relies on.
    TGESFLT* apri_su(const QString& tabella) { return apri<TGESFLT>({}, QVariant(QVariantList{tabella})); }
    // A new filter: Ins on the grid, its name, then the fields page.
    void nuovo_filtro(TGESFLT* f, const QString& nome)
    {
        fuoco(f->v_griglia);
        QTest::keyClick(f->v_griglia, Qt::Key_Insert);
        QApplication::processEvents();
        // A failed ASSERT here leaves only this helper, and the calling test carries on.
        ASSERT_EQ(QApplication::focusWidget(), f->v_campo_filtro);
        QTest::keyClicks(f->v_campo_filtro, nome);
        // Moving the focus away from the name is the step under test: that is when an empty name
        // is refused and the name of an existing filter brings its stored values in.
        fuoco(f->v_tbl_campo_01);
    }
    static void scegli(trzdbcombobox_vx* lista, const QString& voce)
    {
        fuoco(lista);
        // A missing item gives -1, and the assertion then returns before any index is set.
        const int i = int(lista->Items().indexOf(voce));
        ASSERT_GE(i, 0) << voce.toStdString();
        lista->set_ItemIndex(i);
        // Setting the index from code doesn't send activated, which Qt keeps for choices made by
        // the user, so it is sent by hand.
        emit lista->activated(i);
        QApplication::processEvents();
    }
};

TEST_F(DbFiltriSalvati, AnUpperCaseCodeFindsItsLowerCaseTableAndListsItsColumns)
{
    TGESFLT* f = apri_su(QStringLiteral("TGA"));
    // The answer is the table's name as the database spells it, or an empty string when there is
    // no such table.
    EXPECT_EQ(f->tabella_ditta(QStringLiteral("TGA")), QStringLiteral("tga"));
    EXPECT_EQ(f->tabella_ditta(QStringLiteral("tgb")), QString());
    nuovo_filtro(f, QStringLiteral("per prezzo"));
    ASSERT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    const QStringList attese{QString(), "codice", "descrizione", "id", "prezzo"};
    for (trzdbcombobox_vx* lista : {f->v_tbl_campo_01, f->v_tbl_campo_02, f->v_tbl_campo_03})
        EXPECT_EQ(lista->Items(), attese) << "an empty item first, then the columns in lower case, sorted";
    // The first condition has no empty operator, while the second one's operators and its and/or
    // list begin with an empty item, since that condition may be left out.
    EXPECT_EQ(f->v_operazione_01->Items(), (QStringList{">", "<", "=", "<>", "%", ">=", "<="}));
    EXPECT_EQ(f->v_operazione_02->Items().value(0), QString());
    EXPECT_EQ(f->v_operatore_02->Items(), (QStringList{QString(), "and", "or"}));

    scegli(f->v_tbl_campo_01, QStringLiteral("prezzo"));
    scegli(f->v_operazione_01, QStringLiteral(">="));
    scegli(f->v_operatore_02, QStringLiteral("or"));
    scegli(f->v_tbl_campo_02, QStringLiteral("descrizione"));
    scegli(f->v_operazione_02, QStringLiteral("%"));
    QTest::keyClick(f->v_operazione_02, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    // concat_ws skips nulls but keeps empty strings. The nine columns give eight separators, so
    // the two bars at the end prove that the unused third condition is stored as empty strings,
    // not as nulls.
    EXPECT_EQ(valore_arc(QStringLiteral("select concat_ws('|', tbl_codice, filtro, tbl_campo_01, operazione_01, "
                                        "operatore_02, tbl_campo_02, operazione_02, tbl_campo_03, operazione_03) from "
                                        "flt")),
              QStringLiteral("TGA|per prezzo|prezzo|>=|or|descrizione|%||"));
    EXPECT_EQ(f->query->RecordCount(), 1) << "the grid shows the stored filter";
}

TEST_F(DbFiltriSalvati, ACodeOfTheRegisterThatIsNoCompanyTableIsRefused)
{
    TGESFLT* f = apri_su(QString());
    ASSERT_EQ(QApplication::focusWidget(), f->v_codice_base);
    QTest::keyClicks(f->v_codice_base, QStringLiteral("ZZZ"));
    // The answer is prepared before the Tab, because leaving the field is what raises the message.
    driver->answer_message(vcl::mrOk, QStringLiteral("la tabella non appartiene al database della ditta"));
    QTest::keyClick(f->v_codice_base, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->v_codice_base);

    scrivi(f->v_codice_base, QStringLiteral("tga"));
    QTest::keyClick(f->v_codice_base, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), f->v_codice_base) << "a code of a company table in other case passes";
}

TEST_F(DbFiltriSalvati, AnEmptyFilterNameIsRefusedAndNothingIsWritten)
{
    TGESFLT* f = apri_su(QStringLiteral("TGA"));
    // Prepared before nuovo_filtro, whose last step moves the focus and so triggers the refusal.
    // The name typed is two spaces, which counts as empty.
    driver->answer_message(vcl::mrOk, QStringLiteral("descrizione filtro"));
    nuovo_filtro(f, QStringLiteral("  "));
    EXPECT_EQ(QApplication::focusWidget(), f->v_campo_filtro);
    EXPECT_NE(f->parte_attiva, QStringLiteral("pannello_campi"));
    EXPECT_EQ(valore_arc(QStringLiteral("select count(*) from flt")), QStringLiteral("0"));
}

TEST_F(DbFiltriSalvati, TheSameNameOfTheSameTableIsTheSameFilter)
{
    // The same name under two tables, told apart by the operator: a filter is identified by table
    // code and name together.
    filtro_salvato("TGA", "per codice", "codice", "=");
    filtro_salvato("ZZZ", "per codice", "codice", "<");
    TGESFLT* f = apri_su(QStringLiteral("TGA"));
    EXPECT_EQ(f->query->RecordCount(), 1) << "only the filters of the table";
    nuovo_filtro(f, QStringLiteral("per codice"));
    EXPECT_EQ(f->v_tbl_campo_01->Text(), QStringLiteral("codice")) << "the stored filter is read";
    scegli(f->v_operazione_01, QStringLiteral("<>"));
    QTest::keyClick(f->v_operazione_01, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    // Still one row for TGA, now with the new operator: retyping a known name changes the stored
    // filter instead of adding a second. The ZZZ row keeps its own operator.
    EXPECT_EQ(valore_arc(QStringLiteral("select count(*) from flt where tbl_codice = 'TGA'")), QStringLiteral("1"));
    EXPECT_EQ(valore_arc(QStringLiteral("select operazione_01 from flt where tbl_codice = 'TGA'")),
              QStringLiteral("<>"));
    EXPECT_EQ(valore_arc(QStringLiteral("select operazione_01 from flt where tbl_codice = 'ZZZ'")),
              QStringLiteral("<"));
}

TEST_F(DbFiltriSalvati, TheRegisteredClassOpensOnTheTableCodeItIsGiven)
{
    filtro_salvato("TGA", "uno", "codice", "=");
    const vcl::RegisteredClass* classe = vcl::FindClass(QStringLiteral("TGESFLT"));
    ASSERT_NE(classe, nullptr);
    auto* f = qobject_cast<TGESFLT*>(crea_form_registrata(*classe));
    ASSERT_NE(f, nullptr);
    // This form comes from the class registry and not from apri_su, so the test adds it to aperte
    // itself.
    aperte.append(f);
    // The code is set before the form is shown, and the screen then opens with its code panel
    // disabled.
    f->codice = QStringLiteral("TGA");
    mostra(f);
    EXPECT_FALSE(f->pannello_codice_base->isEnabled());
    EXPECT_EQ(f->v_codice_base->Text(), QStringLiteral("TGA"));
    EXPECT_EQ(f->query->RecordCount(), 1);
}

} // namespace
