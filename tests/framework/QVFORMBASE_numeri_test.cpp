// Number fields that draw from the counters, parameters bound by the types
// of the query's fields, and the first control to focus in a container.
#include "QVFORMBASE.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ErrorOf.h"
#include "TDataSource.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "schermate_di_prova.h"

namespace {

// SetUp inserts this type through a parameter, while contatore repeats it as literal text in its
// select, so both spellings have to change together.
const QString kOrdini = QStringLiteral("ORDINI CLIENTI");
// The date lies in 2024, the year of the counter row that SetUp inserts and contatore reads back.
const QDate kData(2024, 6, 1);

// Gives each test a shown screen and an order counter standing at 41. The enter and exit handlers
// of v_numero are wired here, so a test only has to move the focus to run them.
class DbCampiNumero : public vx_test::DbSchermataDati {
protected:
    vcl::form_ptr<TANAEQU> f;

    void SetUp() override
    {
        DbSchermataDati::SetUp();
        // 41 is the last number given out, so the next one proposed is 42.
        esegui_ditta(QStringLiteral("insert into cnt (anno, tipo, sottotipo, progressivo, data_aggiornamento) values "
                                    "('2024', :t, '', 41, '2024-05-01')"),
                     {kOrdini});
        f = crea();
        // Null query and empty field name: this number is bound to no record, and its value lives
        // in the control alone. The exit handler below passes the same arguments, so both work on
        // the same counter.
        f->v_numero->OnEnter = [this](QObject*) {
            f->progressivo_campo_enter(m->arcdit, nullptr, QString(), f->v_numero, kOrdini, QString(), kData);
        };
        f->v_numero->OnExit = [this](QObject*) {
            f->progressivo_campo_exit(m->arcdit, nullptr, QString(), f->v_numero, kOrdini, QString(), kData);
        };
        mostra(f.get(), f->v_codice);
    }
    void TearDown() override
    {
        // The screen goes before the base fixture is taken down, since its handlers still refer to
        // the fixture and its connection.
        f.reset();
        DbSchermataDati::TearDown();
    }
    QString contatore()
    {
        // Reads the stored row through the admin connection, so the tests see what was really
        // written and not what the field shows.
        return admin().scalar(
            QStringLiteral("select progressivo from `%1`.cnt where anno = '2024' and tipo = 'ORDINI CLIENTI'")
                .arg(names().ditta));
    }
    static void fuoco(QWidget* campo)
    {
        // The events are run at once, so that anything posted by the focus change is done before
        // the next check.
        campo->setFocus();
        QApplication::processEvents();
    }
};

// Entering only proposes a number: the field shows 42 while the row still says 41. The row moves
// on leaving, so a number that is merely looked at is not used up.
TEST_F(DbCampiNumero, AnEmptyNumberTakesTheNextOneAndATypedOneIsRegisteredOnExit)
{
    f->v_numero->set_Value(0);
    fuoco(f->v_numero);
    EXPECT_EQ(f->v_numero->Value(), 42);
    EXPECT_EQ(contatore(), QStringLiteral("41"));

    fuoco(f->v_ultimo);
    EXPECT_EQ(contatore(), QStringLiteral("42"));
    EXPECT_EQ(f->progressivo_cnt, 42);

    // A number already there changes nothing, entering or leaving unchanged.
    f->v_numero->set_Value(57);
    // Entry keeps the 57 it finds and notes it in variato_importo. 57 is well above 42, so a
    // registration made on the way out would show in the counter.
    fuoco(f->v_numero);
    EXPECT_EQ(f->v_numero->Value(), 57);
    EXPECT_EQ(f->variato_importo, 57);
    fuoco(f->v_ultimo);
    EXPECT_EQ(contatore(), QStringLiteral("42"));
    EXPECT_EQ(f->progressivo_cnt, 42);

    // A number changed in the field is registered: one above the last moves the counter.
    fuoco(f->v_numero);
    // Set after the entry, so the exit finds 43 where 57 was. 43 is 42 + 1, and the counter
    // follows it.
    f->v_numero->set_Value(43);
    fuoco(f->v_ultimo);
    EXPECT_EQ(contatore(), QStringLiteral("43"));
    EXPECT_EQ(f->progressivo_cnt, 43);
}

TEST_F(DbCampiNumero, LeavingWithZeroIsRefusedAndKeepsTheFocus)
{
    f->v_numero->set_Value(57);
    // The field is entered with 57 in it, because entering with zero would propose 42 instead.
    fuoco(f->v_numero);
    f->v_numero->set_Value(0);
    // The reply has to be registered before the focus moves, as the message comes up during that
    // move.
    driver->answer_message(vcl::mrOk, QStringLiteral("valore non consentito"));
    fuoco(f->v_ultimo);
    EXPECT_EQ(QApplication::focusWidget(), f->v_numero);
    EXPECT_EQ(contatore(), QStringLiteral("41"));
}

// The handler is called directly, since SetUp wires only v_numero. With a query and a field name
// the proposed number goes into the record as well as the counter logic.
TEST_F(DbCampiNumero, ABoundNumberIsWrittenIntoItsField)
{
    esegui_ditta(QStringLiteral("create table doc_prova (id INT AUTO_INCREMENT NOT NULL PRIMARY KEY, "
                                "numero DECIMAL(18,0) DEFAULT 0)"));
    esegui_ditta(QStringLiteral("insert into doc_prova (numero) values (0)"));
    TMyQuery_vx documento;
    documento.set_Connection(m->arcdit);
    documento.SQL().set_Text(QStringLiteral("select * from doc_prova"));
    // The single row has numero 0, so the query opens on a record that still lacks its number.
    documento.Open();
    f->v_progressivo->set_DataSource(f->create_ds(&documento));
    f->v_progressivo->set_DataField(QStringLiteral("numero"));
    f->progressivo_campo_enter(m->arcdit, &documento, QStringLiteral("numero"), f->v_progressivo, kOrdini, QString(),
                               kData);
    // The dataset is left in edit with 42 in the field and nothing posted; the counter stays at
    // 41, as for an unbound number.
    EXPECT_EQ(documento.State(), dsEdit);
    EXPECT_EQ(documento.FieldByName(QStringLiteral("numero"))->AsFloat(), 42);
    EXPECT_EQ(contatore(), QStringLiteral("41"));
}

// In these cases apri_query_valori returns true when the bound values find the row, and false both
// for text that does not convert and for values that match nothing.
TEST_F(DbCampiNumero, ParametersAreBoundByTheTypeOfTheirFields)
{
    esegui_ditta(QStringLiteral("create table valori_prova (id INT AUTO_INCREMENT NOT NULL PRIMARY KEY, "
                                "data DATE, codice VARCHAR(10) DEFAULT '', numero DECIMAL(18,2) DEFAULT 0)"));
    esegui_ditta(QStringLiteral("insert into valori_prova (data, codice, numero) values ('2024-12-31', 'A1', 12.5)"));
    TMyQuery_vx per_data;
    per_data.set_Connection(m->arcdit);
    per_data.SQL().set_Text(QStringLiteral("select * from valori_prova where data = :data"));
    // Opened once with the parameter unbound: no row comes back, but the query now has its fields,
    // whose types decide how the values are converted.
    per_data.Open();
    EXPECT_TRUE(f->apri_query_valori(&per_data, {QStringLiteral("data")}, QStringLiteral("31/12/2024")));
    // "abc" is no date, so the parameter ends up null instead of keeping the 31/12/2024 of the
    // call before.
    EXPECT_FALSE(f->apri_query_valori(&per_data, {QStringLiteral("data")}, QStringLiteral("abc")));
    EXPECT_TRUE(per_data.Params(0)->IsNull());
    EXPECT_TRUE(f->apri_query_valori(&per_data, {QStringLiteral("data")}, QDate(2024, 12, 31)));

    TMyQuery_vx per_codice;
    per_codice.set_Connection(m->arcdit);
    per_codice.SQL().set_Text(QStringLiteral("select * from valori_prova where codice = :codice and numero = :numero"));
    per_codice.Open();
    // Values pair with names by position. The text "12,5" has a decimal comma and must still match
    // the 12.50 stored in the column; the next call passes the same amount as a double.
    EXPECT_TRUE(f->apri_query_valori(&per_codice, {QStringLiteral("codice"), QStringLiteral("numero")},
                                     QVariantList{QStringLiteral("A1"), QStringLiteral("12,5")}));
    EXPECT_TRUE(f->apri_query_valori(&per_codice, {QStringLiteral("codice"), QStringLiteral("numero")},
                                     QVariantList{QStringLiteral("A1"), 12.5}));
    EXPECT_FALSE(f->apri_query_valori(&per_codice, {QStringLiteral("codice"), QStringLiteral("numero")},
                                      QVariantList{QStringLiteral("A1"), QStringLiteral("x")}));
    // The quote is part of the value: the query runs normally and finds no such code.
    EXPECT_FALSE(f->apri_query_valori(&per_codice, {QStringLiteral("codice"), QStringLiteral("numero")},
                                      QVariantList{QStringLiteral("A'1"), QStringLiteral("12,5")}));

    // Only id is selected, so there is no field codice to take a type from. That raises an error,
    // unlike a bad value, which returns false.
    TMyQuery_vx senza_campo;
    senza_campo.set_Connection(m->arcdit);
    senza_campo.SQL().set_Text(QStringLiteral("select id from valori_prova where codice = :codice"));
    senza_campo.Open();
    EXPECT_FALSE(vx_test::error_of([&] {
                     f->apri_query_valori(&senza_campo, {QStringLiteral("codice")}, QStringLiteral("A1"));
                 }).isEmpty());
}

TEST_F(DbCampiNumero, TheFirstFocusDescendsIntoPageControlsAndShowsAHiddenPanel)
{
    auto* pannello = vcl::componente<vcl::TRzPanel>(f.get(), QStringLiteral("pannello"), {0, 0, 400, 300});
    auto* faldone = vcl::componente<vcl::TRzPageControl>(pannello, QStringLiteral("faldone_prova"), {0, 0, 400, 200});
    auto* pagina = new vcl::TRzTabSheet(faldone);
    new vcl::TRzTabSheet(faldone);
    auto* primo = vcl::componente<trzedit_vx>(pagina, QStringLiteral("primo"), {10, 10, 100, 21});
    auto* secondo = vcl::componente<trzedit_vx>(pagina, QStringLiteral("secondo"), {10, 40, 100, 21});
    // The tab order is the reverse of both the creation order and the position, so choosing
    // secondo proves that the tab order decides.
    QWidget::setTabOrder(secondo, primo);
    // This field lies outside the page control; choosing it would mean that the pages had been
    // skipped.
    vcl::componente<trzedit_vx>(pannello, QStringLiteral("dopo"), {10, 210, 100, 21});
    pannello->hide();

    QWidget* scelto = nullptr;
    f->assegna_fuoco(pannello, scelto);
    EXPECT_EQ(scelto, secondo);
    EXPECT_FALSE(pannello->isHidden());

    // Controls that cannot take the focus are passed over.
    secondo->setEnabled(false);
    // Two different reasons to be passed over: secondo is disabled, primo is enabled but is no tab
    // stop.
    primo->set_TabStop(false);
    auto* terzo = vcl::componente<trzedit_vx>(pagina, QStringLiteral("terzo"), {10, 70, 100, 21});
    // The panel is visible by now, and Qt does not show a child by itself when it is added to a
    // visible parent.
    terzo->show();
    f->assegna_fuoco(pannello, scelto);
    EXPECT_EQ(scelto, terzo);

    // A label cannot take the focus, so the result must be set to null and not left at terzo from
    // the previous call.
    auto* vuoto = vcl::componente<vcl::TRzPanel>(f.get(), QStringLiteral("vuoto"), {0, 0, 100, 100});
    vcl::componente<vcl::TRzLabel>(vuoto, QStringLiteral("etichetta"), {0, 0, 50, 16});
    f->assegna_fuoco(vuoto, scelto);
    EXPECT_EQ(scelto, nullptr);
}

} // namespace
