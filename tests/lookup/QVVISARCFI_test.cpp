// The multiple filter of the lookup window: the dialog's manual and saved
// conditions and the filter the window builds from them, its values bound.
#include "QVVISARCFI.h"

#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "FormKit.h"
#include "TField.h"
#include "TRzButton.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "dialoghi_lookup_di_prova.h"
#include "finestra_lookup_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tschermata_lanciabile.h"

using vx_test::mostra_attiva;
using vx_test::scegli_voce;

namespace {

// The first entry of the dialog's list of filters, and also the name the dialog reports when the
// conditions were entered by hand.
const QString manuale = QStringLiteral("selezione manuale");
// The ART rows without any filter, in the order the lookup window shows them; the lists are
// compared in that order.
const QStringList tutti_articoli{"000000123", "ab1", "cab", "xaby", "zz"};

// A manual row: column, position of the comparison, connective (0 "and",
// 1 "oppure") and the text typed.
struct riga_manuale {
    const char* campo;
    // A position in the dialog's list of comparisons: in the cases below 1 gives "<", 2 gives "="
    // and 4 gives "like".
    int operazione;
    // Joins this row to the one before it, so on the first row it is not used.
    int connettivo;
    const char* valore;
};

// Adds to the lookup window's fixture the columns that saved filters need and the helpers that
// drive the dialog. The dialog is modal, so a test first registers its actions with `nel_filtro`
// and only then clicks the button that opens it.
class DbFiltroMultiplo : public vx_test::DbFinestraLookup {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the next statement already uses the `m` it
        // prepares.
        DbFinestraLookup::SetUp();
        // "if not exists" lets the statement run again for each test on a table that already has
        // the columns. Only rows 02 and 03 have an `operatore`, since the first condition has
        // nothing before it to join.
        m->arc->ExecSQL(QStringLiteral("alter table flt add column if not exists tbl_campo_01 varchar(60) default '', "
                                       "add column if not exists tbl_campo_02 varchar(60) default '', "
                                       "add column if not exists tbl_campo_03 varchar(60) default '', "
                                       "add column if not exists operazione_01 varchar(4) default '', "
                                       "add column if not exists operazione_02 varchar(4) default '', "
                                       "add column if not exists operazione_03 varchar(4) default '', "
                                       "add column if not exists operatore_02 varchar(4) default '', "
                                       "add column if not exists operatore_03 varchar(4) default ''"));
    }
    void filtro_salvato(const QString& nome, const QStringList& campi, const QStringList& operazioni,
                        const QStringList& operatori)
    {
        // `value(i)` gives an empty string past the end of a list, so a filter of two conditions
        // leaves the third row empty. The connectives are shifted by one: `operatori` 0 belongs to
        // the second condition.
        m->arc->ExecSQL(QStringLiteral("insert into flt (tbl_codice, filtro, tbl_campo_01, tbl_campo_02, tbl_campo_03, "
                                       "operazione_01, operazione_02, operazione_03, operatore_02, operatore_03) "
                                       "values ('ART', :f, :c1, :c2, :c3, :o1, :o2, :o3, :p2, :p3)"),
                        {nome, campi.value(0), campi.value(1), campi.value(2), operazioni.value(0), operazioni.value(1),
                         operazioni.value(2), operatori.value(0), operatori.value(1)});
    }
    // The next show of the dialog runs `azione`, which closes it.
    void nel_filtro(std::function<void(TVISARCFI*)> azione)
    {
        // `azione` is copied into the handler, which runs after this method has returned. The
        // dialog is made active first because some actions check the focus, and the visibility
        // check afterwards makes sure that the action closed it.
        driver->handle_form(QStringLiteral("TVISARCFI"), [azione](QWidget* w) {
            auto* d = static_cast<TVISARCFI*>(w);
            mostra_attiva(d);
            azione(d);
            EXPECT_FALSE(d->isVisible());
            return d->ModalResult();
        });
    }
    static void scrivi_righe(TVISARCFI* d, const std::vector<riga_manuale>& righe)
    {
        for (int r = 0; r < int(righe.size()); ++r) {
            const riga_manuale& c = righe[r];
            // The column is chosen before the value is written, because its type decides which of
            // the row's editors is visible. This helper is for text columns only, hence the check
            // on `alfa` below.
            scegli_voce(d->v_lista_campi[r], int(d->v_lista_campi[r]->Items().indexOf(QLatin1String(c.campo))));
            scegli_voce(d->v_operazione[r], c.operazione);
            if (r > 0)
                scegli_voce(d->v_operatore[r], c.connettivo);
            EXPECT_TRUE(d->editori_manuali[r].alfa->isVisibleTo(d));
            d->editori_manuali[r].alfa->set_Text(QString::fromUtf8(c.valore));
        }
    }
};

} // namespace

TEST_F(DbFiltroMultiplo, ManualConditionsBecomeAFilterWithBoundValues)
{
    struct Caso {
        const char* nome;
        std::vector<riga_manuale> righe;
        const char* filtro;
        QStringList codici;
        QString primo_valore;
    };
    // Parameters are numbered by row, not by position in the filter: with the second row empty,
    // the third still uses :filtro_multiplo_03 and brings its own "or". "like" ignores case by
    // lowering both sides, so "ABC" is bound as "%abc%". If the first row has no value, there is
    // no filter at all, even though the second is filled in.
    const Caso casi[] = {
        {"like on a text",
         {{"descrizione", 4, 0, "ABC"}},
         "lower(art.descrizione) like :filtro_multiplo_01",
         {"ab1", "cab", "xaby"},
         QStringLiteral("%abc%")},
        {"an empty second value is left out",
         {{"descrizione", 4, 0, "abc"}, {"codice", 2, 0, ""}},
         "lower(art.descrizione) like :filtro_multiplo_01",
         {"ab1", "cab", "xaby"},
         QStringLiteral("%abc%")},
        {"and",
         {{"descrizione", 4, 0, "abc"}, {"codice", 1, 0, "c"}},
         "lower(art.descrizione) like :filtro_multiplo_01 and art.codice < :filtro_multiplo_02",
         {"ab1"},
         QStringLiteral("%abc%")},
        {"oppure on the third",
         {{"descrizione", 4, 0, "abc"}, {"codice", 2, 0, ""}, {"codice", 2, 1, "zz"}},
         "lower(art.descrizione) like :filtro_multiplo_01 or art.codice = :filtro_multiplo_03",
         {"ab1", "cab", "xaby", "zz"},
         QStringLiteral("%abc%")},
        {"a quote is a value",
         {{"descrizione", 2, 0, "x' or '1'='1"}},
         "art.descrizione = :filtro_multiplo_01",
         {},
         QStringLiteral("x' or '1'='1")},
        {"an empty first value: no filter",
         {{"descrizione", 4, 0, ""}, {"codice", 2, 0, "zz"}},
         "",
         tutti_articoli,
         QString()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri(QStringLiteral("ART"), QString());
        // The case can be captured by reference, since the handler runs inside the Click below,
        // within the same pass of the loop.
        nel_filtro([&c](TVISARCFI* d) {
            EXPECT_EQ(d->v_filtro->Items(), QStringList{manuale});
            EXPECT_TRUE(d->v_lista_campi[0]->hasFocus()) << "no saved filter: the first column list";
            EXPECT_TRUE(d->v_pannello_manuale->isEnabled());
            EXPECT_FALSE(d->v_pannello_automatico->isEnabled());
            EXPECT_EQ(d->v_lista_campi[1]->Items(), (QStringList{"codice", "descrizione"}));
            scrivi_righe(d, c.righe);
            d->v_conferma->Click();
            EXPECT_EQ(d->filtro, manuale);
            EXPECT_EQ(d->tipo_01, QStringLiteral("alfa"));
        });
        // The click returns only after the dialog has closed, so the window's filter can be
        // checked straight afterwards.
        f->v_abilita_filtro_multiplo->Click();
        EXPECT_EQ(f->filtro_multiplo, QLatin1String(c.filtro));
        EXPECT_EQ(f->parametri_multiplo.value(QStringLiteral("filtro_multiplo_01")).toString(), c.primo_valore);
        EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), c.codici);
        // The text typed reaches the query as a bound value and never as part of its SQL.
        EXPECT_FALSE(f->query->SQL().Text().contains(QStringLiteral("abc")));
        // Confirming the dialog enables this button even in the last case, where no filter came
        // out of it.
        EXPECT_TRUE(f->v_disabilita_filtro_multiplo->isEnabled());
    }
    // The case with the quote tried to change the meaning of the query; the table must still have
    // its five rows.
    auto q = db::query(m->arcdit, QStringLiteral("select count(*) from art"));
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsInteger(), 5) << "art is intact";
}

TEST_F(DbFiltroMultiplo, NumbersAndDatesAreBoundAsNumbersAndDates)
{
    definizione(QStringLiteral("VELM"), QStringLiteral("DOCIMP"),
                QStringLiteral("select doc.numero numero, doc.importo importo, doc.data_documento data from doc "
                               "where doc.numero = :x order by doc.numero"),
                QStringLiteral("doc.numero"));
    // The dialog also keeps each value as text, with a point for thousands and a comma for
    // decimals: 1234.5 becomes "1.234,500000". Compared in that form it would be misread, so the
    // window has to bind the number itself. An empty date gives an empty text, and its condition
    // is left out.
    struct Caso {
        double importo;
        QDate data;
        const char* testo_numero;
        const char* testo_data;
        QStringList numeri;
    } casi[] = {{12.5, QDate(), "12,500000", "", {"2", "3", "4"}},
                {15, QDate(2024, 12, 31), "15,000000", "2024/12/31", {"4"}},
                {1234.5, QDate(), "1.234,500000", "", {}}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo_numero);
        auto f = apri(QStringLiteral("DOCIMP"), QString());
        nel_filtro([&c](TVISARCFI* d) {
            // Positions follow the select list: 0 is the number of the document, 1 the amount and
            // 2 the date. Each choice must bring up the editor for that column's type.
            scegli_voce(d->v_lista_campi[0], 1);
            scegli_voce(d->v_operazione[0], 0);
            scegli_voce(d->v_lista_campi[1], 2);
            EXPECT_TRUE(d->editori_manuali[0].numero->isVisibleTo(d));
            EXPECT_FALSE(d->editori_manuali[0].alfa->isVisibleTo(d));
            EXPECT_TRUE(d->editori_manuali[1].data->isVisibleTo(d));
            d->editori_manuali[0].numero->set_Value(c.importo);
            d->editori_manuali[1].data->set_Date(c.data);
            d->v_conferma->Click();
            EXPECT_EQ(d->filtro_01, QLatin1String(c.testo_numero));
            EXPECT_EQ(d->tipo_01, QStringLiteral("numerico"));
            EXPECT_EQ(d->filtro_02, QLatin1String(c.testo_data));
            EXPECT_EQ(d->tipo_02, QStringLiteral("data"));
        });
        f->v_abilita_filtro_multiplo->Click();
        EXPECT_EQ(colonna(f.get(), QStringLiteral("numero")), c.numeri);
        // The number is kept as a double next to its text, so that the next show can fill the
        // editor without reading the formatted text back.
        EXPECT_DOUBLE_EQ(f->valore_filtro_01_numerico, c.importo) << "kept for the next show";
    }
}

TEST_F(DbFiltroMultiplo, ASavedFilterAsksOnlyForItsValues)
{
    // The part before " - " is the column, the part after it is what the user reads: the caption
    // says "descrizione articolo" while `campo_01` is "descrizione". The saved "%" is turned into
    // "like".
    filtro_salvato(QStringLiteral("per descrizione"), {"descrizione - descrizione articolo", "codice"}, {"%", "<"},
                   {"and"});
    // Its first column belongs to the ART lookup, its second does not, so loading it has to stop
    // halfway.
    filtro_salvato(QStringLiteral("estraneo"), {"codice", "tum_codice"}, {">=", "="}, {"or"});
    auto f = apri(QStringLiteral("ART"), QString());
    nel_filtro([this](TVISARCFI* d) {
        // The manual entry comes first and the saved filters follow by name, not in the order they
        // were inserted.
        EXPECT_EQ(d->v_filtro->Items(), (QStringList{manuale, "estraneo", "per descrizione"}));
        // The answer must be ready before the choice, because choosing the entry brings up the
        // message at once.
        driver->answer_message(vcl::mrOk, QStringLiteral("il filtro definito contiene campi non presenti nel lookup"));
        scegli_voce(d->v_filtro, 1);
        EXPECT_TRUE(d->v_filtro->hasFocus());
        EXPECT_TRUE(d->isVisible()) << "the dialog stays";
        EXPECT_EQ(d->campo_01, QStringLiteral("codice")) << "the rows before the failing one stay";
        EXPECT_EQ(d->v_campo[0]->Caption(), QStringLiteral("codice uguale o maggiore di:"));
        EXPECT_TRUE(d->campo_02.isEmpty());

        // A valid choice after the failed one replaces the row left behind, and the panel for the
        // saved filter's values takes over from the manual one.
        scegli_voce(d->v_filtro, 2);
        EXPECT_TRUE(d->v_pannello_automatico->isEnabled());
        EXPECT_FALSE(d->v_pannello_manuale->isEnabled());
        EXPECT_EQ(d->v_campo[0]->Caption(), QStringLiteral("descrizione articolo contiene:"));
        // From the second row on, the caption begins with the connective, here "e" for "and".
        EXPECT_EQ(d->v_campo[1]->Caption(), QStringLiteral("e codice minore di:"));
        EXPECT_EQ(d->v_campo[2]->Caption(), QString());
        EXPECT_EQ(d->campo_01, QStringLiteral("descrizione"));
        EXPECT_EQ(d->operazione_01, QStringLiteral("like"));
        EXPECT_EQ(d->operatore_02, QStringLiteral("and"));
        d->editori_automatici[0].alfa->set_Text(QStringLiteral("abc"));
        d->editori_automatici[1].alfa->set_Text(QStringLiteral("c"));
        d->v_conferma->Click();
        EXPECT_EQ(d->filtro_03, QString()) << "a row without a column asks for nothing";
    });
    f->v_abilita_filtro_multiplo->Click();
    // A saved filter ends in the same form as a manual one, with the same numbered parameters.
    EXPECT_EQ(f->filtro_multiplo,
              QStringLiteral("lower(art.descrizione) like :filtro_multiplo_01 and art.codice < :filtro_multiplo_02"));
    EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), QStringList{"ab1"});
}

TEST_F(DbFiltroMultiplo, EsciAndDisabilitaLeaveNoFilter)
{
    auto f = apri(QStringLiteral("ART"), QString());
    nel_filtro([](TVISARCFI* d) {
        scrivi_righe(d, {{"descrizione", 4, 0, "abc"}});
        d->v_conferma->Click();
    });
    f->v_abilita_filtro_multiplo->Click();
    ASSERT_EQ(colonna(f.get(), QStringLiteral("codice")), (QStringList{"ab1", "cab", "xaby"}));

    nel_filtro([](TVISARCFI* d) {
        EXPECT_EQ(d->v_lista_campi[0]->Text(), QStringLiteral("descrizione")) << "the previous condition";
        EXPECT_EQ(d->v_operazione[0]->ItemIndex(), 4);
        scrivi_righe(d, {{"descrizione", 4, 0, "def"}, {"codice", 2, 1, "zz"}});
        // Leaving with Esci clears the values and also removes the filter that was in force
        // before: the window goes back to all the articles, not to the earlier "abc".
        d->v_esci->Click();
        EXPECT_EQ(d->filtro_01, QString());
        EXPECT_EQ(d->filtro_02, QString());
        EXPECT_EQ(d->ModalResult(), vcl::mrAbort);
    });
    f->v_abilita_filtro_multiplo->Click();
    EXPECT_EQ(f->filtro_multiplo, QString());
    EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), tutti_articoli);

    // The conditions abandoned with Esci are still offered at the next show, although they were
    // not applied.
    nel_filtro([](TVISARCFI* d) {
        EXPECT_EQ(d->v_lista_campi[1]->Text(), QStringLiteral("codice"));
        EXPECT_EQ(d->v_operatore[1]->Text(), QStringLiteral("oppure"));
        EXPECT_EQ(d->editori_manuali[1].alfa->Text(), QStringLiteral("zz")) << "the text typed last time";
        // The second row is on the form from last time, so its value is emptied to leave that
        // condition out; "abc" alone gives the three rows.
        scrivi_righe(d, {{"descrizione", 4, 0, "abc"}, {"codice", 2, 0, ""}});
        d->v_conferma->Click();
    });
    f->v_abilita_filtro_multiplo->Click();
    ASSERT_EQ(colonna(f.get(), QStringLiteral("codice")).size(), 3);
    f->v_disabilita_filtro_multiplo->Click();
    EXPECT_EQ(f->filtro_multiplo, QString());
    EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), tutti_articoli);
    EXPECT_FALSE(f->v_disabilita_filtro_multiplo->isEnabled());
    f.reset();

    // With this setting the window opens without running its query. A multiple filter needs an
    // active one, so the button gives a message and the dialog does not open; no handler is
    // registered for it.
    m->archivio.filtro_apertura_lookup = QStringLiteral("si");
    f = apri(QStringLiteral("ART"), QString());
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il filtro va impostato con la query attiva (griglia con dati presenti)"));
    f->v_abilita_filtro_multiplo->Click();
}

TEST_F(DbFiltroMultiplo, CreaNuovoFiltroForASupervisorOrAMaintainer)
{
    // The button depends on two rights, the supervisor flag of the session and the user's
    // `manutentore` field. Both are set before each dialog is created, since the dialog reads them
    // at that point.
    for (const vx_test::caso_permesso& c : vx_test::casi_permesso) {
        SCOPED_TRACE(c.nome());
        m->sessione.utente_supervisore = c.supervisore;
        imposta(QStringLiteral("utn"), {QStringLiteral("manutentore")}, {QLatin1String(c.manutentore)});
        vx_test::finestra_debole<TVISARCFI> d(vcl::create_form<TVISARCFI>(nullptr));
        EXPECT_EQ(d->v_crea_filtro->isEnabled(), c.abilitato);
    }

    // The rights set by the last case of the loop are still in force for this dialog.
    vx_test::finestra_debole<TVISARCFI> d(vcl::create_form<TVISARCFI>(nullptr));
    d->nome_tabella = QStringLiteral("art");
    mostra_attiva(d.get());
    driver->answer_message(vcl::mrOk, QStringLiteral("TGESFLT"));
    d->v_crea_filtro->Click();
    EXPECT_FALSE(d.chiusa()) << "without the screen registered, a message";

    // The test screen is registered under the name the dialog asks for, while the driver knows the
    // form by its own class name, TGESFLTPROVA.
    registra_classe<TGESFLTPROVA>(QStringLiteral("TGESFLT"));
    QVariant passato;
    driver->handle_form(QStringLiteral("TGESFLTPROVA"), [&passato](QWidget* w) {
        passato = dynamic_cast<tschermata_lanciabile*>(w)->codice;
        return int(vcl::mrOk);
    });
    d->v_crea_filtro->Click();
    // The screen receives a key of two parts: the table's name in capitals, although it was given
    // as "art", and an empty string.
    EXPECT_EQ(passato, QVariant(QVariantList{QStringLiteral("ART"), QString()}));
}
