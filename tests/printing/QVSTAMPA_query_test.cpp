// The print form's sort orders and extra filters chosen at Conferma, the
// print query built from the program's SQL with their text and bound values,
// and the one-row parameters query of the panel, the company and the last
// selections.
#include "QVSTAMPA.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "FormKit.h"
#include "QVPARSTAMPA.h"
#include "QVSTAMPAORDER.h"
#include "QVSTAMPAPROVA.h"
#include "QVSTAMPAWHERE.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzGroupBox.h"
#include "TRzPanel.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Adds a small article table to the print program's fixture, with helpers that store the program's
// SQL, sort orders and filters and that prepare answers to the dialogs. An answer must be prepared
// before the call that opens its dialog, because that call does not return until the dialog
// closes.
class DbStampaQuery : public vx_test::DbProgrammaStampa {
protected:
    void SetUp() override
    {
        DbProgrammaStampa::SetUp();
        // The rows are chosen to tell the filters apart: "ab" is in A1 and A3, those two share a
        // date but not an hour, the pieces run 5, 10, 20, 15, and A4 holds a quote.
        esegui_ditta(
            QStringLiteral("insert into art (codice, descrizione, pezzi_confezione, data_ora_creazione) values "
                           "('A1', 'vite ab', 5, '2024-12-31 08:00'), ('A2', 'bullone', 10, '2024-12-30 09:00'), "
                           "('A3', 'dado ab', 20, '2024-12-31 18:00'), ('A4', 'x''y', 15, '2025-01-01 10:00')"));
    }

    // Changes the stored row only. A form already open keeps the text it has read until arc_prg is
    // closed and opened again.
    void testo_query(const QString& testo)
    {
        esegui_arc(QStringLiteral("update prg set testo_query = :t where codice = 'STAMPAPROVA'"), {testo});
    }
    // The table name is joined into the SQL because a name cannot be a bound parameter; the
    // callers pass literals. The description and the text are bound.
    void riga(const char* tabella, const QString& descrizione, const QString& testo)
    {
        esegui_arc(QStringLiteral("insert into ") + QLatin1String(tabella) +
                       QStringLiteral(" (prg_codice, descrizione, testo) values ('STAMPAPROVA', :d, :t)"),
                   {descrizione, testo});
    }
    // The next parameters dialog gets `valori`, one per input, and Conferma.
    void valori_filtro(const QStringList& valori)
    {
        // The list is captured by value, since the handler runs after this function has returned.
        rispondi_dialogo(QStringLiteral("TPARSTAMPA"), [valori](QWidget* w) {
            auto* d = qobject_cast<TPARSTAMPA*>(w);
            // Inputs follow the order of the filter's entries. A missing value counts as empty,
            // which gives an invalid date, a zero or an empty text according to the input's type.
            for (size_t i = 0; i < d->campo.size(); ++i) {
                const QString v = valori.value(int(i));
                if (auto* data = qobject_cast<trzdatetimeedit_vx*>(d->campo[i]))
                    data->set_Date(QDate::fromString(v, QStringLiteral("yyyy-MM-dd")));
                else if (auto* numero = qobject_cast<trznumericedit_vx*>(d->campo[i]))
                    numero->set_Value(v.toDouble());
                else
                    qobject_cast<trzedit_vx*>(d->campo[i])->set_Text(v);
            }
            // The click comes after the last input is filled, as it is what confirms the dialog.
            d->v_conferma->click();
        });
    }
    // Collects the first column as text, in the query's order, and leaves the cursor at the end.
    static QStringList righe(TMyQuery_vx* q)
    {
        QStringList r;
        for (q->First(); !q->Eof(); q->Next())
            r << q->Fields(0)->AsString();
        return r;
    }
    // The next chooser named `nome` gets the key `tasto` on its grid, the
    // current row moved down `giu` times first; a key that does not close
    // it is followed by the close button.
    void scelta(const QString& nome, int tasto, Qt::KeyboardModifiers m = Qt::NoModifier, int giu = 0)
    {
        // The arguments are copied because the handler runs later; the fixture pointer is needed
        // for the count of choosers left open.
        rispondi_dialogo(nome, [=, this](QWidget* w) {
            auto* s = qobject_cast<tscelta_stampa*>(w);
            for (int i = 0; i < giu; ++i)
                s->query->Next();
            // A key of 0 means that none is pressed, so the chooser is closed by its close button.
            if (tasto)
                QTest::keyClick(s->v_griglia, Qt::Key(tasto), m);
            // A chooser still visible did not react to the key. It is counted and then closed, or
            // the call that opened it would go on waiting.
            if (s->isVisible()) {
                ++rimaste_aperte;
                s->Close();
            }
        });
    }
    // Choosers that the key did not close; a test that checks the count resets it before each
    // choice.
    int rimaste_aperte = 0;
};

// The sort orders are looked up at each Conferma, so rows added while the form is open count from
// the next click. Enter takes the current row's text; a chooser closed without a choice empties
// the sort order, yet the print still runs.
TEST_F(DbStampaQuery, ASortOrderChooserOpensAtEveryConfermaOnlyWhenTheProgramHasRows)
{
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    f->v_conferma->click();
    EXPECT_EQ(f->stampe, 1) << "no chooser: the driver fails on any dialog";
    EXPECT_TRUE(f->ordinamento_torder.isEmpty());

    // "per codice" is stored second but is the chooser's first row, as the first case below
    // expects, so the list does not follow the order of insertion.
    riga("torder", QStringLiteral("per descrizione"), QStringLiteral("descrizione desc"));
    riga("torder", QStringLiteral("per codice"), QStringLiteral("codice"));
    struct caso_scelta {
        const char* nome;
        int tasto;
        Qt::KeyboardModifiers modificatori;
        // How many rows to move down before the key is pressed.
        int giu;
        const char* atteso;
        // 1 when the key leaves the chooser open and the helper has to close it, 0 when the key
        // closes it.
        int aperte;
    };
    const caso_scelta casi[] = {
        {"Enter on the first row", Qt::Key_Return, Qt::NoModifier, 0, "codice", 0},
        {"Enter on the second row", Qt::Key_Enter, Qt::NoModifier, 1, "descrizione desc", 0},
        {"Shift+Enter does nothing", Qt::Key_Return, Qt::ShiftModifier, 0, "", 1},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, 0, "", 0},
        {"the close button", 0, Qt::NoModifier, 0, "", 1},
    };
    for (const caso_scelta& c : casi) {
        SCOPED_TRACE(c.nome);
        rimaste_aperte = 0;
        // A leftover value, so that an expected empty text proves the earlier choice was cleared
        // and not merely never set.
        f->ordinamento_torder = QStringLiteral("prima");
        scelta(QStringLiteral("TSTAMPAORDER"), c.tasto, c.modificatori, c.giu);
        f->v_conferma->click();
        EXPECT_EQ(f->ordinamento_torder, QLatin1String(c.atteso));
        EXPECT_EQ(rimaste_aperte, c.aperte);
    }
    // One print before the choosers plus one for each of the five cases.
    EXPECT_EQ(f->stampe, 6);
}

// Conferma leads through three dialogs: the sort order, the extra filter and then the values that
// the chosen filter asks for. The filter text reaches testo_where unchanged, and the values come
// in while the print query is being built.
TEST_F(DbStampaQuery, AnExtraFilterChooserHandsBackTheFilterThatTheRunAsksFor)
{
    testo_query(QStringLiteral("select codice from art where id > 0 /*WHERE*/"));
    riga("torder", QStringLiteral("per descrizione"), QStringLiteral("descrizione desc"));
    // A filter entry has four parts separated by commas: the SQL expression, the label, the
    // operator and the type of input. With % the value may stand anywhere in the column.
    riga("twhere", QStringLiteral("per descrizione"), QStringLiteral("descrizione,Descrizione,%,testo"));
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    scelta(QStringLiteral("TSTAMPAORDER"), Qt::Key_Return);
    scelta(QStringLiteral("TSTAMPAWHERE"), Qt::Key_Return);
    valori_filtro({QStringLiteral("ab")});
    f->v_conferma->click();
    EXPECT_EQ(f->testo_where, "descrizione,Descrizione,%,testo");
    // "ab" matches "vite ab" (A1) and "dado ab" (A3), and descending order puts "vite" first.
    EXPECT_EQ(f->righe_query, (QStringList{"A1", "A3"})) << "the filter's rows, by description descending";

    // With both choosers left by Esc no filter is chosen, so no answer is prepared for a
    // parameters dialog.
    scelta(QStringLiteral("TSTAMPAORDER"), Qt::Key_Escape);
    scelta(QStringLiteral("TSTAMPAWHERE"), Qt::Key_Escape);
    f->v_conferma->click();
    EXPECT_TRUE(f->testo_where.isEmpty());
    EXPECT_EQ(f->righe_query, (QStringList{"A1", "A2", "A3", "A4"})) << "no filter asked";
}

// A stored print query that reads the work table's rows of the logged-in
// user through @utn_codice finds them: the program sets nothing itself.
TEST_F(DbStampaQuery, AStoredQueryReadsTheLoggedInUsersRowsThroughTheSessionsUser)
{
    // One row for each of two users, so that a query that ignored the user would return both.
    m->arcsor->ExecSQL(QStringLiteral("insert into tabella (utn_codice, campo_alfa) values ('MARIO', 'mia'), "
                                      "('ANNA', 'altrui')"));
    testo_query(QStringLiteral("select t.campo_alfa from arc_ordinamento.tabella t where t.utn_codice = "
                               "@utn_codice order by 1"));
    // The fixture's company connection was made before its company was
    // chosen: connected again, it gets the session's variables as the
    // company choice gives them.
    m->arcdit->Disconnect();
    m->arcdit->Connect();
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    f->v_conferma->click();
    EXPECT_EQ(f->righe_query, QStringList{QStringLiteral("mia")});
}

// One filter run: the values go in by the position of their entry, and an empty one leaves its
// entry out.
struct caso_filtro {
    const char* nome;
    QStringList valori;
    QStringList attese;
};

// Each value given adds its own condition, and the conditions are joined by "and": "ab" with 10
// pieces or more leaves A3 alone. Values travel as parameters, so a quote is ordinary text and the
// "breakout" row is just a description that no article has.
TEST_F(DbStampaQuery, TheFilterValuesAreBoundAndOnlyTheGivenOnesApply)
{
    // The blanks around the text are there to be trimmed, as the exact comparison below shows.
    testo_query(QStringLiteral("  select codice from art where id > 0 /*WHERE*/ order by codice  "));
    // Three entries separated by semicolons, one for each input type. The date() in the last drops
    // the hour, so A1 at 08:00 and A3 at 18:00 both match 2024-12-31.
    const QString filtro = QStringLiteral(
        "descrizione,Descrizione,%,testo;pezzi_confezione,Pezzi,>=,numero;date(data_ora_creazione),Creato,=,data");
    const caso_filtro casi[] = {
        {"contains", {"ab", "", ""}, {"A1", "A3"}},
        {"number", {"", "10", ""}, {"A2", "A3", "A4"}},
        {"date", {"", "", "2024-12-31"}, {"A1", "A3"}},
        {"two values", {"ab", "10", ""}, {"A3"}},
        {"a quote", {"x'y", "", ""}, {"A4"}},
        {"all empty", {"", "", ""}, {"A1", "A2", "A3", "A4"}},
        {"a breakout", {"x\\'; drop table art; --", "", ""}, {}},
    };
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    for (const caso_filtro& c : casi) {
        SCOPED_TRACE(c.nome);
        // Fills the field that the chooser would fill, so the query is built without going through
        // Conferma.
        f->testo_where = filtro;
        // Prepared first, because building the query is what opens the parameters dialog.
        valori_filtro(c.valori);
        f->costruisci_query_stampa();
        f->query_stampa->Open();
        EXPECT_EQ(righe(f->query_stampa), c.attese);
        const QString sql = f->query_stampa->SQL().Lines().join(u'\n');
        EXPECT_FALSE(sql.contains(QStringLiteral("/*WHERE*/")));
        // With no value at all the text can be compared exactly: the marker's two blanks and the
        // one on each side of it make four before "order by".
        if (c.valori.join(QString()).isEmpty()) {
            EXPECT_EQ(sql, "select codice from art where id > 0    order by codice")
                << "the marker of an unused filter becomes two blanks";
        }
    }
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from art")), "4") << "art intact";
}

// Just the first marker is replaced; a later one stays in the text, where the database reads it as
// a comment. A text without a marker takes no filter at all, while a sort order needs no marker
// and is added at the end.
TEST_F(DbStampaQuery, TheMarkerTakesTheConditionOnceAndTheSortOrderEndsTheText)
{
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    // Stores a program text, builds the query and opens it, so that a wrong SQL fails here. It
    // returns the lines, not the joined text, so that the checks can see where the additions
    // begin.
    const auto costruisci = [&](const QString& sql, const QString& filtro, const QString& ordine,
                                const QStringList& valori) {
        testo_query(sql);
        // The open form holds the program row it read before, so the row has to be read again to
        // see the new SQL.
        f->arc_prg->Close();
        f->arc_prg->Open();
        f->testo_where = filtro;
        f->ordinamento_torder = ordine;
        // Without a filter text no parameters dialog is to open, so no answer is prepared.
        if (!filtro.isEmpty())
            valori_filtro(valori);
        f->costruisci_query_stampa();
        f->query_stampa->Open();
        return f->query_stampa->SQL().Lines();
    };
    // Parameters are numbered from 1 under the name filtro_extra_. As "and" binds tighter than
    // "or", and no article has a negative id, A2 is the one row left.
    QStringList sql = costruisci(QStringLiteral("select codice from art where id > 0 /*WHERE*/ or /*WHERE*/ id < 0"),
                                 QStringLiteral("codice,Codice,=,testo"), QString(), {QStringLiteral("A2")});
    EXPECT_EQ(
        sql,
        (QStringList{"select codice from art where id > 0   and (codice = :filtro_extra_1)  or /*WHERE*/ id < 0"}));
    EXPECT_EQ(righe(f->query_stampa), (QStringList{"A2"}));

    sql = costruisci(QStringLiteral("select codice from art"), QStringLiteral("codice,Codice,=,testo"), QString(),
                     {QStringLiteral("A2")});
    EXPECT_EQ(sql, (QStringList{"select codice from art"})) << "no marker: the text unchanged";
    EXPECT_EQ(righe(f->query_stampa).size(), 4);

    // The sort order comes as two lines of its own after the program's text. Descending by
    // description gives x'y, vite ab, dado ab, bullone: A4, A1, A3, A2.
    sql = costruisci(QStringLiteral("select codice from art where id > 0"), QString(),
                     QStringLiteral("descrizione desc"), {});
    ASSERT_GE(sql.size(), 2);
    EXPECT_EQ(sql.mid(sql.size() - 2), (QStringList{"/*ORDER BY*/", "order by descrizione desc"}));
    EXPECT_EQ(righe(f->query_stampa), (QStringList{"A4", "A1", "A3", "A2"}));

    // A program text may use :utn_codice without setting it: the form fills it with the logged-in
    // user.
    costruisci(QStringLiteral("select :utn_codice utente"), QString(), QString(), {});
    EXPECT_EQ(righe(f->query_stampa), (QStringList{"MARIO"}));

    // A filter and a sort order are both set, to prove that an empty program text stays empty and
    // does not turn into a lone "order by".
    testo_query(QString());
    f->arc_prg->Close();
    f->arc_prg->Open();
    f->testo_where = QStringLiteral("codice,Codice,=,testo");
    f->ordinamento_torder = QStringLiteral("codice");
    f->costruisci_query_stampa();
    EXPECT_TRUE(f->query_stampa->SQL().Lines().join(QString()).isEmpty()) << "no SQL: nothing asked or added";
}

// Adds the company's data and a parameters panel, for the one-row query that gives a report its
// parameters as columns. Each test builds that query and reads its columns by name.
class DbStampaParametri : public DbStampaQuery {
protected:
    void SetUp() override
    {
        DbStampaQuery::SetUp();
        // Some values carry blanks at one end on purpose, and the expected columns have none. The
        // fiscal address differs from the operating one, so that a mix-up would show.
        esegui_arc(QStringLiteral(
            "update dit set descrizione = 'Velmora  ', descrizione2 = 'S.r.l.', partita_iva = '01234567890', "
            "via = 'via Roma 1', cap = ' 20100', citta = 'Milano ', provincia = 'MI', telefono = '02 1', "
            "via_fiscale = 'via Po 2', cap_fiscale = '10100', citta_fiscale = 'Torino', provincia_fiscale = 'TO', "
            "tna_codice = 'IT', capitale_interamente_versato = 'si' where codice = 'T1'"));
        esegui_arc(QStringLiteral("insert into dit03 (codice, tiv_codice_storno_enti_pubblici) values ('T1', 'S17')"));
        esegui_ditta(QStringLiteral("insert into tna (codice, descrizione) values ('IT', 'Italia')"));
    }
    // Fills the panel with one control for each naming and visibility case. Returns null if the
    // program did not open, so the caller must check.
    TSTAMPAPROVA* apri_con_pannello()
    {
        TSTAMPAPROVA* f = apri();
        if (!f)
            return nullptr;
        QWidget* p = f->pannello_parametri;
        // The column takes the control's name without "v_"; a name without that prefix, such as
        // codice2 below, is used as it is.
        auto* codice = vcl::componente<trzedit_vx>(p, QStringLiteral("v_codice"), {10, 40, 100, 21});
        // A quote and a backslash, the two characters that would break a text joined into SQL
        // without care.
        codice->set_Text(QStringLiteral("A'B\\"));
        vcl::componente<vcl::TRzCheckBox>(p, QStringLiteral("v_flag"), {10, 70, 100, 21}, QStringLiteral("flag"));
        auto* nascosto = vcl::componente<trzedit_vx>(p, QStringLiteral("v_nascosto"), {10, 100, 100, 21});
        // The group box holds the date and codice2, to prove that controls nested inside another
        // are found too.
        auto* gruppo = vcl::componente<vcl::TRzGroupBox>(p, QStringLiteral("gruppo"), {200, 10, 200, 100}, "g");
        vcl::componente<trzdatetimeedit_vx>(gruppo, QStringLiteral("v_data"), {10, 20, 100, 21})
            ->set_Date(QDate(2024, 12, 31));
        vcl::componente<trzedit_vx>(gruppo, QStringLiteral("codice2"), {10, 50, 100, 21})
            ->set_Text(QStringLiteral("Z"));
        // Shows everything first and hides one control afterwards; the other way round this loop
        // would show it again.
        for (QWidget* w : p->findChildren<QWidget*>())
            w->show();
        nascosto->setVisible(false);
        return f;
    }
    // The marker text tells a column that is missing from one that is there but empty.
    static QString colonna(TSTAMPA* f, const char* nome)
    {
        const TField* c = f->query_parametri->FindField(QLatin1String(nome));
        return c ? c->AsString() : QStringLiteral("<assente>");
    }
};

// Each visible control gives a column holding its text: an unticked box gives "no" and a date is
// written day first, 31/12/2024. A hidden control gives no column at all, not an empty one.
TEST_F(DbStampaParametri, ThePanelsVisibleControlsGiveColumnsOfTheirExactTexts)
{
    QPointer<TSTAMPAPROVA> f = apri_con_pannello();
    ASSERT_TRUE(f);
    f->costruisci_query_parametri();
    ASSERT_EQ(f->query_parametri->RecordCount(), 1);
    EXPECT_EQ(colonna(f, "dit_lista_parametri_stampa"), "lista parametri");
    EXPECT_EQ(colonna(f, "testo"), "");
    EXPECT_EQ(colonna(f, "codice"), "A'B\\");
    EXPECT_EQ(colonna(f, "flag"), "no");
    EXPECT_EQ(colonna(f, "data"), "31/12/2024");
    EXPECT_EQ(colonna(f, "codice2"), "Z");
    EXPECT_EQ(colonna(f, "nascosto"), "<assente>");
    EXPECT_EQ(colonna(f, "utn_codice"), "MARIO");

    // Without its prefix the name is "a b", and the blank makes it unfit as a column name, so
    // building the query raises an exception.
    vcl::componente<trzedit_vx>(f->pannello_parametri, QStringLiteral("v_a b"), {10, 130, 100, 21})->show();
    EXPECT_THROW(f->costruisci_query_parametri(), vcl::Exception) << "a name that is no plain identifier";
}

// The address and telephone are chosen one by one: the causal in tdo first, then the one in tda,
// then the company's own. A blank value or an unknown code passes the choice on to the next.
TEST_F(DbStampaParametri, TheCompanyColumnsTakeTheCausalsLogoAddressFirst)
{
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    f->costruisci_query_parametri();
    // Values with no causal set. The joined columns are made of trimmed parts: " 20100", "Milano "
    // and "MI" give "20100 Milano MI", and the VAT number gets the country code in front. The last
    // row expects a column that exists but is empty.
    const std::pair<const char*, const char*> attese[] = {
        {"dit_descrizione1", "Velmora"},
        {"dit_descrizione2", "S.r.l."},
        {"dit_partita_iva", "IT01234567890"},
        {"dit_tna_codice", "IT"},
        {"dit_tna_descrizione", "Italia"},
        {"dit_via_fiscale", "via Po 2"},
        {"dit_via_operativa", "via Roma 1"},
        {"dit_via", "via Roma 1"},
        {"dit_telefono", "02 1"},
        {"dit_capitale_versato", "Interamente Versato"},
        {"dit_descrizione_unica", "Velmora S.r.l."},
        {"dit_indirizzo_unico", "20100 Milano MI"},
        {"dit_indirizzo_fiscale_unico", "10100 Torino TO"},
        {"dit_tiv_split_payment", "S17"},
        {"dit_registro_imprese", ""},
    };
    for (const auto& [nome, valore] : attese)
        EXPECT_EQ(colonna(f, nome), QString::fromUtf8(valore)) << nome;

    // The paid-up capital column depends on this flag: "si" gave the wording above, anything
    // checked below must be empty.
    esegui_arc(QStringLiteral("update dit set capitale_interamente_versato = 'no'"));
    // V1 has an address but no telephone, and V2 has a single blank as its address; C1 in tda has
    // both values.
    esegui_ditta(QStringLiteral("insert into tdo (codice, via_logo, telefono_logo) values ('V1', 'via Vendite', ''), "
                                "('V2', ' ', '')"));
    esegui_ditta(QStringLiteral("insert into tda (codice, via_logo, telefono_logo) values ('C1', 'via Acquisti', "
                                "'06 2')"));
    struct caso_causale {
        QVariant tdo, tda;
        const char *via, *telefono;
    };
    // V1 with C1 takes the address from one causal and the telephone from the other. V2 with no
    // second causal falls back to the company, and XX, which is in no table, is skipped.
    const caso_causale casi[] = {
        {QStringLiteral("V1"), QStringLiteral("C1"), "via Vendite", "06 2"},
        {QStringLiteral("V2"), QStringLiteral("C1"), "via Acquisti", "06 2"},
        {QStringLiteral("V2"), QVariant(), "via Roma 1", "02 1"},
        {QStringLiteral("XX"), QStringLiteral("C1"), "via Acquisti", "06 2"},
    };
    for (const caso_causale& c : casi) {
        SCOPED_TRACE(c.via);
        f->parametro_tdo_codice = c.tdo;
        f->parametro_tda_codice = c.tda;
        f->costruisci_query_parametri();
        EXPECT_EQ(colonna(f, "dit_via"), QLatin1String(c.via));
        EXPECT_EQ(colonna(f, "dit_telefono"), QLatin1String(c.telefono));
        // The operating address stays the company's own whatever the causals say; only dit_via
        // follows them.
        EXPECT_EQ(colonna(f, "dit_via_operativa"), "via Roma 1");
        EXPECT_EQ(colonna(f, "dit_capitale_versato"), "");
    }
}

// A selection left empty adds no column, so a report sees just the filters in use. The columns
// keep a fixed order that does not depend on which filter was set first.
TEST_F(DbStampaParametri, OnlyTheLastSelectionsThatHoldAFilterAddAColumnInTheirOrder)
{
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    // The selections belong to the shared data module and not to the form, so they are emptied
    // before the test and again at its end.
    m->svuota_filtri_selezioni();
    // Set first but expected last, which shows that the order of assignment does not matter; its
    // quotes and backslash must come through unchanged.
    m->selezioni.filtro_vuoti = QStringLiteral("vuoti: 'A'\\");
    m->selezioni.filtro_articoli = QStringLiteral("articoli da A a B");
    m->selezioni.filtro_depositi = QStringLiteral("deposito 1");
    f->costruisci_query_parametri();
    QStringList filtri;
    // Walks the columns by position, so that the comparison covers their order as well as their
    // contents.
    for (int i = 0; i < f->query_parametri->FieldCount(); ++i)
        if (f->query_parametri->Fields(i)->FieldName().startsWith(QStringLiteral("filtro_")))
            filtri << f->query_parametri->Fields(i)->FieldName() + u'=' + f->query_parametri->Fields(i)->AsString();
    EXPECT_EQ(
        filtri,
        (QStringList{"filtro_articoli=articoli da A a B", "filtro_depositi=deposito 1", "filtro_vuoti=vuoti: 'A'\\"}));
    m->svuota_filtri_selezioni();
}

} // namespace
