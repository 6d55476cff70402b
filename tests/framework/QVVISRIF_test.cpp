// The contact references browser as the e-mail window and the print base
// use it: fields set, a modal show driven as a user would (filter buttons,
// title clicks, typed search, marked rows, Enter), the list or the chosen
// row read back.
#include "QVVISRIF.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "QVIMPALF.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "schermate_di_prova.h"
#include "trzdbgrid_vx.h"

namespace {

// The contact maintenance the double click opens.
class TGESNMLPROVA : public vcl::TForm, public tschermata_lanciabile {
public:
    // The object name matters: the dialog driver's handler for "GESNML" is matched to this form by
    // it.
    explicit TGESNMLPROVA(QWidget* owner) : vcl::TForm(owner) { setObjectName(QStringLiteral("GESNML")); }
};

// Names N1 (a branch F1, no certified address), N2 (no administration
// address) and N3; four contacts.
class DbRiferimenti : public vx_test::DbSchermataDati {
protected:
    // Tests that need fresh filters, marks or sorting assign a new form here, which destroys the
    // one before.
    vcl::form_ptr<TVISRIF> s;
    QStringList lista;

    void SetUp() override
    {
        DbSchermataDati::SetUp();
        esegui_ditta(QStringLiteral(
            "insert into nom (codice, descrizione1, descrizione2, via, citta, telefono, e_mail_amministrazione, "
            "e_mail_pec) values "
            "('N1', 'Rossi', 'Spa', 'via Roma 1', 'Milano', '02 100', 'amm@rossi.it', ''), "
            "('N2', 'Bianchi', 'Srl', 'via Po 9', 'Asti', '', '', 'pec@bianchi.it'), "
            "('N3', 'Verdi', 'Snc', 'corso Italia 4', 'Pavia', '', 'amm@verdi.it', 'pec@verdi.it')"));
        // The same branch F1 of N1 is stored in both destination tables with different addresses,
        // Torino for the customer and Ivrea for the supplier, so the address shown tells which
        // table was read.
        esegui_ditta(QStringLiteral("insert into ind (cli_codice, indirizzo, via, citta) values "
                                    "('N1', 'F1', 'via Po 2', 'Torino')"));
        esegui_ditta(QStringLiteral("insert into inf (frn_codice, indirizzo, via, citta) values "
                                    "('N1', 'F1', 'via Dora 3', 'Ivrea')"));
        // Each contact covers a case. Anna has a telephone and an ordinary address only; Marco has
        // a branch, a mobile, a Skype name and both addresses; Luisa has no address or number of
        // her own and a duty in mixed case; Paolo has only an ordinary address.
        esegui_ditta(QStringLiteral(
            "insert into nml (nom_codice, ind_codice, descrizione, mansione, telefono, cellulare, utente_skype, "
            "email, email_pec) values "
            "('N1', '', 'Anna Neri', 'magazziniere', '02 111', '', '', 'anna@rossi.it', ''), "
            "('N1', 'F1', 'Marco Gialli', 'amministrazione', '', '333 1', 'marco.g', 'marco@rossi.it', "
            "'marco@pec.rossi.it'), "
            "('N2', '', 'Luisa Blu', 'MAnager', '', '', '', '', ''), "
            "('N3', '', 'Paolo Rosa', 'tecnico', '', '', '', 'paolo@verdi.it', '')"));
        // Registered under the name the double click resolves, so the browser opens this form as
        // the contact maintenance.
        vcl::RegisterClass(QStringLiteral("TGESNML"), [](QWidget* o) { return vcl::create_form<TGESNMLPROVA>(o); });
        togli_alla_fine(QStringLiteral("TGESNML"));
        s = vcl::create_scoped_form<TVISRIF>(nullptr);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a form
        // that refused to open.
        ASSERT_TRUE(s->esegui_form);
    }
    void TearDown() override
    {
        // The form goes first, while the list it may point to and what the base set up still
        // exist. Left to the destructors, `lista` would be destroyed before the form, being
        // declared after it.
        s.reset();
        DbSchermataDati::TearDown();
    }

    // The modal show as the callers make it; `azione` runs once it shows.
    // Whatever it leaves open is closed, as Esc would.
    void mostra(const std::function<void()>& azione)
    {
        driver->let_run(QStringLiteral("VISRIF"));
        // Queued before ShowModal, which blocks until the form closes, so it runs inside the modal
        // loop. With the form as context Qt drops the call if the form is destroyed first, and
        // `azione` is copied so that it does not depend on the caller's temporary.
        QTimer::singleShot(0, s.get(), [this, azione] {
            QApplication::setActiveWindow(s.get());
            // Keys such as Enter, Esc and the first letter of a search are meant for the grid, so
            // the focus starts there.
            s->v_griglia->setFocus();
            azione();
            if (s->isVisible())
                s->Close();
        });
        s->ShowModal();
    }

    // The texts of one grid column, top to bottom.
    QStringList colonna(const char* campo) const
    {
        // Finds the column by field name, so the tests do not depend on column positions. For a
        // name that no column has, `c` ends at Count and the texts come out empty, which fails the
        // comparison rather than reading another column.
        int c = 0;
        while (c < s->v_griglia->Columns()->Count() &&
               s->v_griglia->Columns()->Items(c)->FieldName() != QLatin1String(campo))
            ++c;
        QStringList righe;
        const QAbstractItemModel* modello = s->v_griglia->model();
        for (int r = 0; r < modello->rowCount(); ++r)
            righe << modello->index(r, c).data().toString();
        return righe;
    }
    // Looked up anew on each call because sorting and filtering move the rows; -1 when the contact
    // is not listed.
    int riga_di(const QString& descrizione) const { return int(colonna("descrizione").indexOf(descrizione)); }

    void clic_titolo(int posizione)
    {
        QHeaderView* titoli = s->v_griglia->horizontalHeader();
        // The click goes to the header's viewport, where its sections are drawn, 5 pixels inside
        // the section. That also works for a narrow column.
        QTest::mouseClick(titoli->viewport(), Qt::LeftButton, {},
                          QPoint(titoli->sectionViewportPosition(posizione) + 5, titoli->height() / 2));
    }
    void clic_riga(const QString& descrizione, Qt::KeyboardModifiers tasti = {})
    {
        const int riga = riga_di(descrizione);
        // A fatal check leaves only this helper: the test is marked as failed but its following
        // lines still run.
        ASSERT_GE(riga, 0) << descrizione.toStdString();
        const QRect posto = s->v_griglia->visualRect(s->v_griglia->model()->index(riga, 0));
        // Without a modifier the click makes the row current; with Ctrl it marks the row in
        // multiple selection.
        QTest::mouseClick(s->v_griglia->viewport(), Qt::LeftButton, tasti, posto.center());
    }
    // The user types `primo` on the grid and completes the search dialog
    // with `resto` (Esc instead when `annulla`).
    void cerca(QChar primo, const QString& resto, bool annulla = false)
    {
        driver->let_run(QStringLiteral("IMPALF"));
        // Must be queued before the key is sent: the key opens a modal dialog, so keyClick below
        // returns only once this function has closed it. The text and title are recorded here, as
        // the dialog is gone when the test compares them.
        QTimer::singleShot(0, [this, primo, resto, annulla] {
            auto* dialogo = qobject_cast<TIMPALF*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogo, nullptr);
            visto_nella_ricerca = dialogo->v_alfa->Text();
            titolo_ricerca = dialogo->Caption();
            if (annulla) {
                QTest::keyClick(dialogo->v_alfa, Qt::Key_Escape);
                return;
            }
            dialogo->v_alfa->setFocus();
            // The first letter is already in the edit. Moving the cursor to the end keeps it from
            // being overwritten, so 'm' followed by "a" searches for "ma".
            dialogo->v_alfa->setCursorPosition(dialogo->v_alfa->Text().size());
            QTest::keyClicks(dialogo->v_alfa, resto);
            QTest::mouseClick(dialogo->v_conferma, Qt::LeftButton);
        });
        QTest::keyClick(s->v_griglia, primo.toLatin1());
    }
    // Filled by `cerca` while the search dialog is open: the text it opened with and its caption.
    QString visto_nella_ricerca;
    QString titolo_ricerca;
};

} // namespace

TEST_F(DbRiferimenti, WithoutANameEveryContactIsListedAndBothFiltersAreOff)
{
    mostra([this] {
        EXPECT_FALSE(s->tool_filtro_nom->Down());
        EXPECT_FALSE(s->tool_filtro_nom->isEnabled());
        EXPECT_FALSE(s->tool_filtro_ind->Down());
        EXPECT_FALSE(s->tool_filtro_ind->isEnabled());
        EXPECT_TRUE(s->isMaximized());
        // The first column, the description, gives the initial order. The lists below follow the
        // same order, so equal positions belong to the same contact.
        EXPECT_EQ(colonna("descrizione"), (QStringList{"Anna Neri", "Luisa Blu", "Marco Gialli", "Paolo Rosa"}));
        EXPECT_EQ(colonna("nom_descrizione"), (QStringList{"Rossi Spa", "Bianchi Srl", "Rossi Spa", "Verdi Snc"}));
        // A customer's contact: the branch from the customer's destinations.
        EXPECT_EQ(colonna("ind_descrizione")[2], QStringLiteral("via Po 2 Torino"));
        // The certified address: the contact's own, else the name's.
        EXPECT_EQ(colonna("email_pec"), (QStringList{"", "pec@bianchi.it", "marco@pec.rossi.it", "pec@verdi.it"}));
        const vcl::TDBGridColumns* colonne = s->v_griglia->Columns();
        ASSERT_EQ(colonne->Count(), 12);
        // Green marks the column the list is sorted by, cyan one that is not.
        EXPECT_EQ(colonne->Items(0)->Title()->Color(), QColor(0, 255, 0));
        EXPECT_EQ(colonne->Items(1)->Title()->Color(), QColor(0, 255, 255));
    });
}

TEST_F(DbRiferimenti, TheBranchFilterWorksOnlyTogetherWithTheNameFilter)
{
    // The codes are set before the show, and each one given makes its filter start pressed.
    s->nom_codice = QStringLiteral("N1");
    s->ind_codice = QStringLiteral("F1");
    mostra([this] {
        EXPECT_TRUE(s->tool_filtro_nom->Down());
        EXPECT_TRUE(s->tool_filtro_ind->Down());
        EXPECT_EQ(colonna("descrizione"), QStringList{"Marco Gialli"});
        // Lifting the name filter lifts the branch filter as well.
        QTest::mouseClick(s->tool_filtro_nom, Qt::LeftButton);
        EXPECT_FALSE(s->tool_filtro_ind->Down());
        EXPECT_EQ(colonna("descrizione").size(), 4);
        // With the name filter off the branch button must not stay down, since a branch code such
        // as F1 has a meaning only within one name.
        QTest::mouseClick(s->tool_filtro_ind, Qt::LeftButton);
        EXPECT_FALSE(s->tool_filtro_ind->Down());
        EXPECT_EQ(colonna("descrizione").size(), 4);
        QTest::mouseClick(s->tool_filtro_nom, Qt::LeftButton);
        // Pressing the name filter again does not bring the branch filter back: Anna, who has no
        // branch, is listed beside Marco.
        EXPECT_EQ(colonna("descrizione"), (QStringList{"Anna Neri", "Marco Gialli"}));
    });
}

TEST_F(DbRiferimenti, ASuppliersBranchesComeFromTheSupplierDestinations)
{
    struct caso {
        const char* tipo;
        const char* filiale;
    };
    // An empty kind is read like a customer. With the F1 filter on only Marco is listed, so one
    // address is expected each time.
    for (const caso c :
         {caso{"fornitore", "via Dora 3 Ivrea"}, caso{"cliente", "via Po 2 Torino"}, caso{"", "via Po 2 Torino"}}) {
        SCOPED_TRACE(c.tipo);
        // A new form for each kind, so no filter or value left by the previous show affects the
        // result.
        s = vcl::create_scoped_form<TVISRIF>(nullptr);
        s->nom_codice = QStringLiteral("N1");
        s->ind_codice = QStringLiteral("F1");
        s->tipo_nominativo = QLatin1String(c.tipo);
        mostra([this, c] { EXPECT_EQ(colonna("ind_descrizione"), QStringList{QLatin1String(c.filiale)}); });
    }
}

TEST_F(DbRiferimenti, TheEmailChoiceAddsTheNamesOwnRows)
{
    s->nom_codice = QStringLiteral("N1");
    s->selezione_email = true;
    mostra([this] {
        // Two contacts with an address and the name's own administration address.
        EXPECT_EQ(colonna("descrizione"), (QStringList{"Anna Neri", "Marco Gialli", "Rossi Spa"}));
        EXPECT_EQ(colonna("email"), (QStringList{"anna@rossi.it", "marco@rossi.it", "amm@rossi.it"}));
        // The name's own row stands among the contacts under the name's description, so it is
        // found in the same way. It takes address and telephone from the name and has no branch
        // code.
        const int nome = riga_di(QStringLiteral("Rossi Spa"));
        EXPECT_EQ(colonna("ind_descrizione")[nome], QStringLiteral("via Roma 1 Milano"));
        EXPECT_EQ(colonna("telefono")[nome], QStringLiteral("02 100"));
        EXPECT_EQ(colonna("ind_codice")[nome], QString());

        // Without the name filter: every contact with an address, every name
        // with an administration address (not N2).
        QTest::mouseClick(s->tool_filtro_nom, Qt::LeftButton);
        // Three contacts and two names. Luisa is missing for lack of an address, and Bianchi
        // because N2 has no administration address, its certified one not counting here.
        EXPECT_EQ(colonna("descrizione"),
                  (QStringList{"Anna Neri", "Marco Gialli", "Paolo Rosa", "Rossi Spa", "Verdi Snc"}));
    });
}

TEST_F(DbRiferimenti, EnterWithoutAListHandsBackTheCurrentRow)
{
    mostra([this] {
        // The form's fields serve both as input and as result: empty before the show, they hold
        // Marco's values after Enter.
        clic_riga(QStringLiteral("Marco Gialli"));
        QTest::keyClick(s->v_griglia, Qt::Key_Return);
        EXPECT_FALSE(s->isVisible());
    });
    EXPECT_EQ(s->nom_codice, QStringLiteral("N1"));
    EXPECT_EQ(s->ind_codice, QStringLiteral("F1"));
    EXPECT_EQ(s->descrizione, QStringLiteral("Marco Gialli"));
    EXPECT_EQ(s->email, QStringLiteral("marco@rossi.it"));
}

TEST_F(DbRiferimenti, EscReturnsNothing)
{
    s->nom_codice = QStringLiteral("N3");
    s->lista_multiselezione = &lista;
    // The list already has an entry, so the check after Esc tells a list left alone from one that
    // was emptied.
    lista << QStringLiteral("prima");
    mostra([this] {
        QTest::keyClick(s->v_griglia, Qt::Key_Escape);
        EXPECT_FALSE(s->isVisible());
    });
    EXPECT_EQ(lista, QStringList{"prima"});
    EXPECT_EQ(s->nom_codice, QStringLiteral("N3"));
    EXPECT_TRUE(s->email.isEmpty());
}

TEST_F(DbRiferimenti, TheCertifiedChoiceFallsBackToTheOrdinaryAddress)
{
    // One choice per case: the addresses wanted, the rows marked or the single current row, and
    // the list expected back.
    struct caso {
        const char* nome;
        bool pec;
        QStringList marcate; // in the order they are marked; empty: the current row
        const char* corrente;
        QStringList attese;
    };
    const caso casi[] = {
        // Anna has no certified address, nor has her name.
        {"una riga", true, {}, "Anna Neri", {"anna@rossi.it"}},
        {"righe marcate", true, {"Marco Gialli", "Anna Neri"}, "Anna Neri", {"anna@rossi.it", "marco@pec.rossi.it"}},
        // Luisa has no address of her own: her name's certified one.
        {"pec del nominativo", true, {"Luisa Blu", "Paolo Rosa"}, "Paolo Rosa", {"pec@bianchi.it", "pec@verdi.it"}},
        // Without certified addresses a marked row without one adds nothing.
        {"ordinarie",
         false,
         {"Paolo Rosa", "Luisa Blu", "Marco Gialli"},
         "Marco Gialli",
         {"marco@rossi.it", "paolo@verdi.it"}},
        {"ordinaria di una riga", false, {}, "Marco Gialli", {"marco@rossi.it"}},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // An old entry must be gone after Enter, because the choice replaces the list instead of
        // adding to it.
        lista = QStringList{QStringLiteral("vecchia")};
        // Marks and current row belong to a form, so each case starts with a new one.
        s = vcl::create_scoped_form<TVISRIF>(nullptr);
        s->lista_multiselezione = &lista;
        s->selezione_email_pec = c.pec;
        mostra([this, &c] {
            // Handing over a list is what switches the grid to multiple selection; no other
            // setting is made here.
            EXPECT_TRUE(s->v_griglia->multiselect());
            for (const QString& r : c.marcate)
                clic_riga(r, Qt::ControlModifier);
            if (c.marcate.isEmpty())
                clic_riga(QLatin1String(c.corrente));
            // In multiple selection no call can be made.
            EXPECT_FALSE(s->v_chiamata_telefonica->isEnabled());
            QTest::keyClick(s->v_griglia, Qt::Key_Return);
        });
        EXPECT_EQ(lista, c.attese);
    }
}

TEST_F(DbRiferimenti, TheCallButtonsFollowTheCurrentRow)
{
    struct caso {
        const char* riga;
        bool telefono, cellulare, skype;
    };
    mostra([this] {
        // Each button needs its own field filled in the current row: Anna has a telephone only,
        // Marco a mobile and a Skype name, Luisa none of the three.
        for (const caso c : {caso{"Anna Neri", true, false, false}, caso{"Marco Gialli", false, true, true},
                             caso{"Luisa Blu", false, false, false}}) {
            SCOPED_TRACE(c.riga);
            clic_riga(QLatin1String(c.riga));
            EXPECT_EQ(s->v_chiamata_telefonica->isEnabled(), c.telefono);
            EXPECT_EQ(s->v_chiamata_cellulare->isEnabled(), c.cellulare);
            EXPECT_EQ(s->v_chiamata_skype->isEnabled(), c.skype);
        }
    });
}

TEST_F(DbRiferimenti, ADoubleClickOpensTheContactsMaintenance)
{
    QVariant ricevuto;
    mostra([this, &ricevuto] {
        // Installed before the double click, since the maintenance form is modal and the handler
        // has to answer it. It notes the code the form was opened with and returns mrOk to close
        // it.
        driver->handle_form(QStringLiteral("GESNML"), [&ricevuto](QWidget* w) {
            // The cast goes from the widget across to the form's second base class, which carries
            // the code.
            ricevuto = dynamic_cast<tschermata_lanciabile*>(w)->codice;
            return int(vcl::mrOk);
        });
        const int riga = riga_di(QStringLiteral("Marco Gialli"));
        const QRect posto = s->v_griglia->visualRect(s->v_griglia->model()->index(riga, 0));
        QTest::mouseDClick(s->v_griglia->viewport(), Qt::LeftButton, {}, posto.center());
    });
    // A contact is identified by name code, branch code and description together, in this order.
    EXPECT_EQ(ricevuto, QVariant(QVariantList{"N1", "F1", "Marco Gialli"}));
}

TEST_F(DbRiferimenti, SortingByDutyFiltersTheContactsButNotTheNamesOwnRows)
{
    s->selezione_email = true;
    mostra([this] {
        // The sixth column is the duty. Its title turns green and the description's goes back to
        // cyan.
        clic_titolo(5);
        EXPECT_EQ(s->v_griglia->Columns()->Items(5)->Title()->Color(), QColor(0, 255, 0));
        EXPECT_EQ(s->v_griglia->Columns()->Items(0)->Title()->Color(), QColor(0, 255, 255));
        // The two names' rows have an empty duty and so sort first, ahead of the three contacts
        // with an address.
        EXPECT_EQ(colonna("mansione"), (QStringList{"", "", "amministrazione", "magazziniere", "tecnico"}));
        cerca(u'm', QStringLiteral("a"));
        // The names' rows have no duty to look in; Luisa's has no address.
        EXPECT_EQ(colonna("descrizione"), (QStringList{"Rossi Spa", "Verdi Snc", "Anna Neri"}));
    });
}

TEST_F(DbRiferimenti, TypingStartsTheSearchOnTheSortColumnInAnyLetterCase)
{
    mostra([this] {
        clic_titolo(5);
        cerca(u'm', QStringLiteral("a"));
        // The key that opened the search is not lost: the dialog starts with it already typed.
        EXPECT_EQ(visto_nella_ricerca, QStringLiteral("m"));
        EXPECT_EQ(titolo_ricerca, QStringLiteral("Ricerca riferimenti"));
        // "MAnager" too; "amministrazione" holds no "ma".
        EXPECT_EQ(colonna("descrizione"), (QStringList{"Anna Neri", "Luisa Blu"}));

        // Esc keeps the search as it was; the list is built again all the same.
        cerca(u'z', QString(), true);
        EXPECT_EQ(colonna("descrizione"), (QStringList{"Anna Neri", "Luisa Blu"}));

        // Another sort column: the text is looked for there.
        clic_titolo(1);
        // The filter "ma" now applies to the column just clicked, where no row contains it.
        EXPECT_TRUE(colonna("descrizione").isEmpty());
        // A lower-case "n3" finds code N3, so case is ignored in this column too.
        cerca(u'n', QStringLiteral("3"));
        EXPECT_EQ(colonna("descrizione"), QStringList{"Paolo Rosa"});
    });
}

TEST_F(DbRiferimenti, TheSearchTextIsBoundAndItsWildcardsAreLiteral)
{
    // One duty contains a percent sign and the other an apostrophe, written doubled as SQL
    // requires, so each special character has exactly one row to find.
    esegui_ditta(QStringLiteral("insert into nml (nom_codice, descrizione, mansione) values "
                                "('N2', 'Quota', 'sconto 10% netto'), ('N2', 'Apice', 'l''ufficio')"));
    mostra([this] {
        clic_titolo(5);
        // Taken as a wildcard, % would match every duty. Taken literally it finds only "sconto 10%
        // netto".
        cerca(u'%', QString());
        EXPECT_EQ(colonna("descrizione"), QStringList{"Quota"});
        // As a wildcard the underscore would match any duty of at least one character; no duty
        // contains a real one, so the list must be empty.
        cerca(u'_', QString());
        EXPECT_TRUE(colonna("descrizione").isEmpty());
        // Pasted into the statement, an apostrophe would end the text literal and break the query.
        // As a bound value it is just a character to look for.
        cerca(u'\'', QString());
        EXPECT_EQ(colonna("descrizione"), QStringList{"Apice"});
    });
}
