// The field chooser on its own, the lookup window's layout built with it,
// and the query editor of custom definitions.
#include "QVSCEARC.h"

#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "QVVISQUERY.h"
#include "TDBGridColumns.h"
#include "TDBTableView.h"
#include "TField.h"
#include "TListBox.h"
#include "TRzButton.h"
#include "TRzLabel.h"
#include "TRzMemo.h"
#include "dialoghi_lookup_di_prova.h"
#include "finestra_lookup_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

using vx_test::mostra_attiva;
using vx_test::sposta_fuoco;
using vx_test::trascina;

namespace {

const QString fuori_lista = QStringLiteral("il campo non è nella lista di quelli disponibili");

// The three lists run in parallel: entry i of each is the field, the heading and the width of one
// used column. The tests compare all three after a change, because an entry moved or dropped in
// only one of them would give a column its neighbour's heading or width.
class DbSceltaCampi : public vx_test::DbFinestraLookup {
protected:
    QStringList griglia{"art.codice", "art.descrizione", "art.obsoleto"};
    QStringList descrizioni{"codice", "descrizione", "obsoleto"};
    QStringList larghezze{"80", "200", "60"};

    // The chooser gets the available fields as its own list but only pointers to the fixture's
    // three lists. Its edits therefore show up in the fixture at once, before any confirmation,
    // and the lists must outlive the window. Everything is set before the show, which fills the
    // list boxes from it.
    vx_test::finestra_debole<TSCEARC> apri_scelta(const QStringList& disponibili)
    {
        vx_test::finestra_debole<TSCEARC> d(vcl::create_form<TSCEARC>(nullptr));
        TSCEARC* s = d.get();
        s->lista_campi = disponibili;
        s->lista_griglia = &griglia;
        s->lista_griglia_descrizioni = &descrizioni;
        s->lista_larghezza_colonne = &larghezze;
        s->campo_ordinamento_secondario = QStringLiteral("art.codice");
        mostra_attiva(s);
        return d;
    }
    static QStringList righe(vcl::TListBox* l) { return l->Items()->Lines(); }
};

} // namespace

TEST_F(DbSceltaCampi, TheShowListsTheAvailableColumnsSorted)
{
    auto d = apri_scelta({"art.um", "art.descrizione_estesa", "art.codice_alternativo"});
    // The available fields are sorted whatever order they were given in, while the used ones keep
    // theirs, since that is the order of the grid's columns.
    EXPECT_EQ(righe(d->ListBoxCampi), (QStringList{"art.codice_alternativo", "art.descrizione_estesa", "art.um"}));
    EXPECT_EQ(d->ListBoxCampi->ItemIndex(), 0);
    EXPECT_EQ(righe(d->ListBoxGriglia), griglia);
    EXPECT_EQ(d->v_campo_ordinamento_secondario->Text(), QStringLiteral("art.codice"));
    EXPECT_FALSE(d->conferma);
    // An assignment alone would build the second chooser while the first was still there, with
    // both working on the same lists.
    d.reset();

    d = apri_scelta({});
    EXPECT_EQ(d->ListBoxGriglia->ItemIndex(), 0) << "nothing to add: the first used column";
    EXPECT_TRUE(d->ListBoxGriglia->hasFocus());
}

// A new heading is the field name with its dot turned into an underscore, plus "_aggiunto".
// "art_descrizione_estesa_aggiunto" is exactly 31 characters and stays whole; the longer name
// would make 37 and ends at "_ag" when added singly.
TEST_F(DbSceltaCampi, AddingCutsTheHeadingTo31CharactersAddingAllKeepsItWhole)
{
    const QStringList disponibili{"art.descrizione_estesa", "art.descrizione_estesa_lunga"};
    auto d = apri_scelta(disponibili);
    // Row 1 of the sorted list is the longer name. The second click needs no new choice: the one
    // row left is taken, so the fields are added in the order long, short.
    d->ListBoxCampi->set_ItemIndex(1);
    d->BtnCampi->Click();
    d->BtnCampi->Click();
    EXPECT_EQ(griglia.mid(3), (QStringList{"art.descrizione_estesa_lunga", "art.descrizione_estesa"}));
    EXPECT_EQ(descrizioni.mid(3), (QStringList{"art_descrizione_estesa_lunga_ag", "art_descrizione_estesa_aggiunto"}));
    EXPECT_EQ(larghezze.mid(3), (QStringList{"150", "150"}));
    EXPECT_EQ(d->v_descrizione_campo->Text(), QStringLiteral("art_descrizione_estesa_aggiunto"));
    EXPECT_TRUE(righe(d->ListBoxCampi).isEmpty());
    EXPECT_EQ(righe(d->ListBoxGriglia), griglia);
    d.reset();

    // The three lists are replaced together, as they must keep the same length, and before the
    // chooser opens, because the show reads them.
    griglia = {"art.codice"};
    descrizioni = {"codice"};
    larghezze = {"80"};
    d = apri_scelta(disponibili);
    d->BtnCampiTutti->Click();
    EXPECT_EQ(griglia, (QStringList{"art.codice", "art.descrizione_estesa", "art.descrizione_estesa_lunga"}));
    EXPECT_EQ(descrizioni,
              (QStringList{"codice", "art_descrizione_estesa_aggiunto", "art_descrizione_estesa_lunga_aggiunto"}));
    EXPECT_EQ(larghezze, (QStringList{"80", "150", "150"}));
}

TEST_F(DbSceltaCampi, RemovingKeepsOneColumnInUse)
{
    auto d = apri_scelta({"art.um"});
    // Row 1 is art.descrizione. Its heading and width must go with it, and the field returns to
    // its sorted place among the available ones, ahead of art.um.
    d->ListBoxGriglia->set_ItemIndex(1);
    d->BtnGriglia->Click();
    EXPECT_EQ(griglia, (QStringList{"art.codice", "art.obsoleto"}));
    EXPECT_EQ(descrizioni, (QStringList{"codice", "obsoleto"}));
    EXPECT_EQ(larghezze, (QStringList{"80", "60"}));
    EXPECT_EQ(righe(d->ListBoxCampi), (QStringList{"art.descrizione", "art.um"}));
    EXPECT_TRUE(d->ListBoxCampi->hasFocus());

    // Removing all stops at the last row, art.obsoleto, so a layout cannot end up without columns.
    d->BtnGrigliaTutti->Click();
    EXPECT_EQ(griglia, QStringList{"art.obsoleto"}) << "the last column stays";
    EXPECT_EQ(descrizioni, QStringList{"obsoleto"});
    EXPECT_EQ(righe(d->ListBoxCampi), (QStringList{"art.codice", "art.descrizione", "art.um"}));
    d->ListBoxGriglia->set_ItemIndex(0);
    d->BtnGriglia->Click();
    EXPECT_EQ(griglia, QStringList{"art.obsoleto"}) << "\"<\" with one column does nothing";
    EXPECT_EQ(larghezze, QStringList{"60"});
}

// The group that holds the focus decides which buttons work: "remove" for the used columns, "add"
// for the available ones. The heading field goes with the used columns, since only they have a
// heading.
TEST_F(DbSceltaCampi, TheButtonsFollowTheListWithTheFocus)
{
    auto d = apri_scelta({"art.um"});
    sposta_fuoco(d->ListBoxGriglia);
    EXPECT_TRUE(d->BtnGriglia->isEnabled());
    EXPECT_TRUE(d->BtnGrigliaTutti->isEnabled());
    EXPECT_FALSE(d->BtnCampi->isEnabled());
    EXPECT_FALSE(d->BtnCampiTutti->isEnabled());
    EXPECT_TRUE(d->v_descrizione_campo->isEnabled()) << "the heading edits while the focus is in its group";
    sposta_fuoco(d->ListBoxCampi);
    EXPECT_FALSE(d->BtnGriglia->isEnabled());
    EXPECT_TRUE(d->BtnCampi->isEnabled());
    EXPECT_FALSE(d->v_descrizione_campo->isEnabled());
}

// A field from either list will do: art.um is available and art.descrizione is in use. Case is
// ignored in the comparison, but the text is kept as typed. An empty text is accepted and means no
// second sort column.
TEST_F(DbSceltaCampi, TheSecondSortColumnMustBeListed)
{
    struct Caso {
        const char* testo;
        bool rifiutato;
        const char* atteso;
    } casi[] = {{"art.um", false, "art.um"},
                {"art.descrizione", false, "art.descrizione"},
                {"ART.UM", false, "ART.UM"},
                {"art.inesistente", true, "art.codice"},
                {"", false, ""}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        // A new chooser for each case starts again from art.codice, the value a refused text must
        // leave in place.
        auto d = apri_scelta({"art.um"});
        sposta_fuoco(d->v_campo_ordinamento_secondario);
        d->v_campo_ordinamento_secondario->set_Text(QLatin1String(c.testo));
        // Leaving the field is what runs the check, so the answer to its message has to be ready
        // before the focus moves.
        if (c.rifiutato)
            driver->answer_message(vcl::mrOk, fuori_lista);
        sposta_fuoco(d->ListBoxCampi);
        EXPECT_EQ(d->campo_ordinamento_secondario, QLatin1String(c.atteso));
        // A refused text brings the focus back to the field; an accepted one lets it go on to the
        // list.
        EXPECT_EQ(d->v_campo_ordinamento_secondario->hasFocus(), c.rifiutato);
    }
}

// A repeated heading only warns and is stored. An empty one is refused without a message, and one
// with a forbidden character with a message; both keep the old heading and hold the focus in the
// field.
TEST_F(DbSceltaCampi, HeadingsEmptyQuotedOrRepeated)
{
    struct Caso {
        const char* nome;
        QString testo;
        const char* messaggio;
        bool resta;
        const char* memorizzata;
    };
    const Caso casi[] = {
        {"a new heading", QStringLiteral("descrizione articolo"), nullptr, false, "descrizione articolo"},
        {"the heading of another column: told and stored", QStringLiteral("codice"),
         "la descrizione è già stata definita", true, "codice"},
        {"empty", QString(), nullptr, true, "descrizione"},
        {"a double quote would close the alias", QStringLiteral("prezzo \" from art; --"), "intestazione campo", true,
         "descrizione"},
        {"a backslash", QStringLiteral("prezzo\\"), "intestazione campo", true, "descrizione"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The chooser writes straight into this list, so the heading stored by the previous case
        // has to be undone before the next one.
        descrizioni = {"codice", "descrizione", "obsoleto"};
        auto d = apri_scelta({"art.um"});
        sposta_fuoco(d->ListBoxGriglia);
        d->ListBoxGriglia->set_ItemIndex(1);
        // The row's heading is put in the field, so that each case edits the heading of row 1 and
        // starts from a known text.
        d->mostra_descrizione(1);
        EXPECT_EQ(d->v_descrizione_campo->Text(), QStringLiteral("descrizione"));
        sposta_fuoco(d->v_descrizione_campo);
        d->v_descrizione_campo->set_Text(c.testo);
        if (c.messaggio)
            driver->answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
        sposta_fuoco(d->ListBoxGriglia);
        EXPECT_EQ(descrizioni.value(1), QLatin1String(c.memorizzata));
        EXPECT_EQ(d->v_descrizione_campo->hasFocus(), c.resta);
    }
    // A single quote is allowed, because the heading becomes an alias between double quotes, where
    // it ends nothing.
    EXPECT_TRUE(intestazione_consentita(QStringLiteral("prezzo l'unità")));
}

TEST_F(DbSceltaCampi, DraggingMovesAddsAndRemovesColumns)
{
    griglia = {"art.codice", "art.descrizione", "art.obsoleto", "art.tum_codice"};
    descrizioni = {"codice", "descrizione", "obsoleto", "um"};
    larghezze = {"80", "200", "60", "40"};
    auto d = apri_scelta({"art.frn_codice", "art.um"});
    d->ListBoxGriglia->set_ItemIndex(0);
    // Row 0 goes to index 2 and the two rows between move up: codice, descrizione, obsoleto
    // becomes descrizione, obsoleto, codice. Headings and widths make the same move.
    trascina(d->ListBoxGriglia, 0, d->ListBoxGriglia, 2);
    EXPECT_EQ(griglia, (QStringList{"art.descrizione", "art.obsoleto", "art.codice", "art.tum_codice"}));
    EXPECT_EQ(descrizioni, (QStringList{"descrizione", "obsoleto", "codice", "um"}));
    EXPECT_EQ(larghezze, (QStringList{"200", "60", "80", "40"}));
    EXPECT_EQ(righe(d->ListBoxGriglia), griglia);
    EXPECT_EQ(d->ListBoxGriglia->ItemIndex(), 2) << "the moved row stays selected";

    // Index 4 is one past the last row, 3. It is taken as row 3, so the dragged last row lands on
    // itself and nothing changes.
    trascina(d->ListBoxGriglia, 3, d->ListBoxGriglia, 4);
    EXPECT_EQ(griglia.last(), QStringLiteral("art.tum_codice")) << "below the last row: the last row";

    // The available fields are sorted as art.frn_codice, art.um, so row 1 is art.um. It is dropped
    // on row 0 but goes to the end, as with the button, and gets the same kind of heading.
    trascina(d->ListBoxCampi, 1, d->ListBoxGriglia, 0);
    EXPECT_EQ(griglia.last(), QStringLiteral("art.um")) << "an available column dropped on the used ones is added";
    EXPECT_EQ(descrizioni.last(), QStringLiteral("art_um_aggiunto"));

    // After the first move row 0 is art.descrizione. It returns to its sorted place, ahead of
    // art.frn_codice, not to the point where it was dropped.
    trascina(d->ListBoxGriglia, 0, d->ListBoxCampi, 0);
    EXPECT_EQ(griglia.first(), QStringLiteral("art.obsoleto"))
        << "a used column dropped on the available ones goes back";
    EXPECT_EQ(righe(d->ListBoxCampi), (QStringList{"art.descrizione", "art.frn_codice"}));

    trascina(d->ListBoxCampi, 0, d->ListBoxCampi, 1);
    EXPECT_EQ(righe(d->ListBoxCampi), (QStringList{"art.descrizione", "art.frn_codice"}))
        << "the available list takes nothing from itself";
}

// Both buttons close the window, so a caller has to read the conferma flag to tell them apart.
TEST_F(DbSceltaCampi, OnlyConfermaConfirms)
{
    for (bool conferma : {true, false}) {
        auto d = apri_scelta({});
        (conferma ? d->v_conferma : d->v_annulla)->Click();
        EXPECT_EQ(d->conferma, conferma);
        EXPECT_TRUE(d.chiusa());
    }
}

// ---- the lookup window's layout -------------------------------------------------------------

namespace {

// The order by names art.descrizione, whose alias is "descrizione". That column and the return
// field, art.codice, are the two that a new layout of this definition has to keep.
const char* testo_artdes = "select art.codice codice, art.descrizione descrizione from art "
                           "where lower(art.descrizione) like :x order by art.descrizione";

QStringList colonne_griglia(const TVIS* f)
{
    QStringList r;
    for (int i = 0; i < f->v_griglia->Columns()->Count(); ++i)
        r << f->v_griglia->Columns()->Items(i)->FieldName();
    return r;
}

// The chooser does `azione` and closes with `bottone`.
std::function<int(QWidget*)> nella_scelta(std::function<void(TSCEARC*)> azione, bool conferma = true)
{
    // The action and the button are captured by value, because the handler runs later, when the
    // layout button opens the chooser. The result matches the button pressed, so it agrees with
    // the conferma flag.
    return [azione, conferma](QWidget* w) {
        auto* d = static_cast<TSCEARC*>(w);
        mostra_attiva(d);
        azione(d);
        (conferma ? d->v_conferma : d->v_annulla)->Click();
        return int(conferma ? vcl::mrOk : vcl::mrCancel);
    };
}

// The row is chosen before the field is entered, because the text belongs to the selected column.
// Nothing is stored until the focus leaves the field, hence the return to the list at the end.
void nuova_intestazione(TSCEARC* d, int riga, const QString& testo)
{
    sposta_fuoco(d->ListBoxGriglia);
    d->ListBoxGriglia->set_ItemIndex(riga);
    sposta_fuoco(d->v_descrizione_campo);
    d->v_descrizione_campo->set_Text(testo);
    sposta_fuoco(d->ListBoxGriglia);
}

// Selecting from code is enough here: the button acts on the list's current row, wherever the
// focus is.
void togli(TSCEARC* d, int riga)
{
    d->ListBoxGriglia->set_ItemIndex(riga);
    d->BtnGriglia->Click();
}

} // namespace

// The window starts with codice and descrizione. The chooser adds art.obsoleto as row 2, renames
// it "vecchio" and drags it to row 1, so the query must come out as codice, vecchio, descrizione,
// each with its alias in double quotes.
TEST_F(DbSceltaCampi, TheLayoutRunsTheChosenColumnsUnderTheirHeadings)
{
    auto f = apri(QStringLiteral("ART"), QString());
    // The handler fills these two by reference while the click below runs. They are checked
    // afterwards, as what the window handed to the chooser.
    QStringList offerti;
    QString secondo;
    driver->handle_form(QStringLiteral("TSCEARC"), nella_scelta([&](TSCEARC* d) {
                            offerti = d->lista_campi;
                            secondo = d->campo_ordinamento_secondario;
                            // The row is found by name, because its position depends on which
                            // other fields of the article table are offered.
                            d->ListBoxCampi->set_ItemIndex(
                                d->ListBoxCampi->Items()->IndexOf(QStringLiteral("art.obsoleto")));
                            d->BtnCampi->Click();
                            nuova_intestazione(d, 2, QStringLiteral("vecchio"));
                            trascina(d->ListBoxGriglia, 2, d->ListBoxGriglia, 1);
                        }));
    f->v_layout->Click();
    EXPECT_TRUE(offerti.contains(QStringLiteral("art.obsoleto")));
    EXPECT_TRUE(offerti.contains(QStringLiteral("art.pezzi_confezione")));
    EXPECT_FALSE(offerti.contains(QStringLiteral("art.codice"))) << "shown already";
    EXPECT_FALSE(offerti.contains(QStringLiteral("art.data_ora"))) << "date-time columns are not offered";
    EXPECT_TRUE(secondo.isEmpty());
    EXPECT_EQ(f->campi_sql,
              QStringLiteral("art.codice \"codice\", art.obsoleto \"vecchio\", art.descrizione \"descrizione\""));
    EXPECT_EQ(colonne_griglia(f.get()), (QStringList{"codice", "vecchio", "descrizione"}));
    // The "si" on the last row belongs to article zz, the only obsolete one, which shows that the
    // new column is read from the right field and row.
    EXPECT_EQ(colonna(f.get(), QStringLiteral("vecchio")), (QStringList{"no", "no", "no", "no", "si"}));
    EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), (QStringList{"000000123", "ab1", "cab", "xaby", "zz"}));
}

// The sort column is looked for by its heading and the return field by its field name. Renaming
// "descrizione" therefore counts as losing the sort column, even though art.descrizione is still
// in the layout.
TEST_F(DbSceltaCampi, ALayoutLosingTheSortColumnOrAReturnFieldIsUndone)
{
    // The last argument is the return field, the one named in the third case's message.
    definizione(QStringLiteral("VELM"), QStringLiteral("ARTDES"), QLatin1String(testo_artdes),
                QStringLiteral("art.codice"));
    const QString da_capo = QStringLiteral("\rla modifica non varrà applicata");
    struct Caso {
        const char* nome;
        std::function<void(TSCEARC*)> azione;
        QString messaggio;
        bool conferma;
    };
    // The cancelled case first adds every available field. The chooser changes the lists it is
    // given as it goes, so this shows that the window gets back to its old layout without a
    // confirmation.
    const Caso casi[] = {
        {"the sort column dropped", [](TSCEARC* d) { togli(d, 1); },
         QStringLiteral("dalla lista dei campi è stato eliminato il campo di ordinamento: descrizione") + da_capo,
         true},
        {"the sort column renamed", [](TSCEARC* d) { nuova_intestazione(d, 1, QStringLiteral("testo")); },
         QStringLiteral("dalla lista dei campi è stato eliminato il campo di ordinamento: descrizione") + da_capo,
         true},
        {"the return field dropped", [](TSCEARC* d) { togli(d, 0); },
         QStringLiteral("dalla lista dei campi è stato eliminato il campo di ritorno: art.codice") + da_capo, true},
        {"cancelled", [](TSCEARC* d) { d->BtnCampiTutti->Click(); }, QString(), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri(QStringLiteral("ARTDES"), QString());
        const QString campi = f->campi_sql;
        const QStringList righe = colonna(f.get(), QStringLiteral("codice"));
        driver->handle_form(QStringLiteral("TSCEARC"), nella_scelta(c.azione, c.conferma));
        // Cancelling gives no message, so no answer is prepared for that case.
        if (!c.messaggio.isEmpty())
            driver->answer_message(vcl::mrOk, c.messaggio);
        f->v_layout->Click();
        EXPECT_EQ(f->campi_sql, campi);
        // Fields, headings and widths are checked one by one, along with the grid and its rows:
        // undoing only the query text would leave them out of step with the next layout change.
        EXPECT_EQ(f->lista_campi_fisici, (QStringList{"art.codice", "art.descrizione"}));
        EXPECT_EQ(f->lista_campi_logici, (QStringList{"codice", "descrizione"}));
        EXPECT_EQ(f->lista_larghezza_colonne, (QStringList{"150", "150"}));
        EXPECT_EQ(colonne_griglia(f.get()), (QStringList{"codice", "descrizione"}));
        EXPECT_EQ(colonna(f.get(), QStringLiteral("codice")), righe);
        EXPECT_EQ(f->colonna_ordinamento, QStringLiteral("descrizione"));
    }
}

// With this setting the window opens without running its query. The layout button then gives its
// message and opens no chooser, which is why no handler for one is set.
TEST_F(DbSceltaCampi, TheLayoutNeedsRows)
{
    m->archivio.filtro_apertura_lookup = QStringLiteral("si");
    auto f = apri(QStringLiteral("ART"), QString());
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("la variazione va eseguita con la query attiva (griglia con dati presenti)"));
    f->v_layout->Click();
}

// ---- the query editor of custom definitions ----------------------------------------------------

namespace {

// The condition on obsoleto leaves out article zz, so four of the five articles are listed. An
// edited text without that condition can be told from this one by its rows.
const char* testo_libero = "select codice, descrizione from art where obsoleto = 'no' order by codice";

// A custom definition shows its rows in this grid rather than in v_griglia. Column 0 is the first
// field selected, here codice.
QStringList righe_personalizzate(const TVIS* f)
{
    QStringList r;
    for (int i = 0; i < f->cx_griglia_tabella->row_count(); ++i)
        r << f->cx_griglia_tabella->cell_text(i, 0);
    return r;
}

class DbModificaQuery : public vx_test::DbFinestraLookup {
protected:
    void SetUp() override
    {
        DbFinestraLookup::SetUp();
        // The query_personalizzata setting makes this a custom definition, whose text can be
        // edited in the window. The description is part of the editor's title, checked in
        // modifica.
        definizione(QStringLiteral("VELM"), QStringLiteral("LIBERA"), QLatin1String(testo_libero),
                    QStringLiteral("codice"),
                    {{QStringLiteral("query_personalizzata"), QStringLiteral("si")},
                     {QStringLiteral("descrizione"), QStringLiteral("articoli liberi")}});
    }
    // The editor gets `testo` and closes with "Conferma" or "Esci".
    void modifica(const QString& testo, bool conferma = true)
    {
        // The editor must open on the definition's own text each time. When one window is edited
        // several times in a row, this also shows that the previous refused text was not kept.
        driver->handle_form(QStringLiteral("TVISQUERY"), [testo, conferma](QWidget* w) {
            auto* d = static_cast<TVISQUERY*>(w);
            d->show();
            EXPECT_EQ(d->windowTitle(),
                      QStringLiteral("VISQUERY  Modifica query VIS  LIBERA VELM  Visualizzazione articoli liberi"));
            EXPECT_EQ(d->v_testo_query->Text(), QLatin1String(testo_libero));
            d->v_testo_query->set_Text(testo);
            (conferma ? d->v_conferma : d->v_esci)->Click();
            return int(conferma ? vcl::mrOk : vcl::mrCancel);
        });
    }
    // The count comes straight from the table, not from the window's grid, which could go on
    // showing old rows after a deletion.
    int articoli()
    {
        auto q = db::query(m->arcdit, QStringLiteral("select count(*) from art"));
        q->Open();
        return q->Fields(0)->AsInteger();
    }
};

const QStringList non_obsoleti{"000000123", "ab1", "cab", "xaby"};

} // namespace

TEST_F(DbModificaQuery, OnlyASupervisorOrAMaintainerEditsTheText)
{
    for (const vx_test::caso_permesso& c : vx_test::casi_permesso) {
        SCOPED_TRACE(c.nome());
        // The user's rights are set before the window opens, because the button's state is checked
        // as soon as it is shown.
        m->sessione.utente_supervisore = c.supervisore;
        imposta(QStringLiteral("utn"), {QStringLiteral("manutentore")}, {QLatin1String(c.manutentore)});
        auto f = apri(QStringLiteral("LIBERA"), QString());
        EXPECT_EQ(f->v_bottone_personalizzato->isEnabled(), c.abilitato);
        // A disabled button opens no editor even when clicked from code.
        if (c.abilitato)
            modifica(QStringLiteral("delete from art"), false);
        f->v_bottone_personalizzato->Click();
        // The same rows are expected in every case: either no editor opens, or its text is dropped
        // because it closes with "Esci".
        EXPECT_EQ(righe_personalizzate(f.get()), non_obsoleti);
    }
}

// The edited text spans two lines and ends with a comment, and is still accepted as a single
// select. Only xaby starts with x, so one row remains. The definition in vis is not rewritten, so
// a window opened later lists the four articles again.
TEST_F(DbModificaQuery, AnEditedSelectRunsForThisWindowOnly)
{
    auto f = apri(QStringLiteral("LIBERA"), QString());
    ASSERT_EQ(righe_personalizzate(f.get()), non_obsoleti);
    modifica(QStringLiteral("select codice, descrizione from art\r\nwhere codice like 'x%' -- the x codes\r\n"), true);
    f->v_bottone_personalizzato->Click();
    EXPECT_EQ(righe_personalizzate(f.get()), QStringList{"xaby"});
    EXPECT_EQ(f->v_numero_record->Caption(), QStringLiteral("trovato 1 record"));
    EXPECT_EQ(valore_arc(QStringLiteral("select testo_sql from vis where codice = 'LIBERA'")),
              QLatin1String(testo_libero));
    // The first window goes before the second opens, so the rows checked next come from a fresh
    // reading of the definition.
    f.reset();
    f = apri(QStringLiteral("LIBERA"), QString());
    EXPECT_EQ(righe_personalizzate(f.get()), non_obsoleti);
}

TEST_F(DbModificaQuery, ATextThatIsNotOneSelectDoesNotRun)
{
    // The texts are a select followed by another statement, a lone delete, a select followed by a
    // drop with a closing semicolon, and one with a semicolon inside a string. In the last, the
    // quoted semicolon separates nothing; the one after 1=1 does.
    const char* testi[] = {"select 1; delete from art", "delete from art", "select codice from art; drop table art;",
                           "select codice from art where descrizione = ';' or 1=1; delete from art"};
    auto f = apri(QStringLiteral("LIBERA"), QString());
    for (const char* testo : testi) {
        SCOPED_TRACE(testo);
        modifica(QLatin1String(testo));
        // The refusal comes after "Conferma" closes the editor, within the same click, so both the
        // editor's handler and this answer must be in place before it.
        driver->answer_message(vcl::mrOk, QStringLiteral("una sola istruzione select"));
        f->v_bottone_personalizzato->Click();
        EXPECT_EQ(righe_personalizzate(f.get()), non_obsoleti);
        EXPECT_EQ(f->testo_sql, QLatin1String(testo_libero));
    }
    EXPECT_EQ(articoli(), 5) << "art is intact";
    // No answer is prepared here: a text left with "Esci" is dropped before it is checked, so even
    // a delete brings no message.
    modifica(QStringLiteral("delete from art"), false);
    f->v_bottone_personalizzato->Click();
    EXPECT_EQ(f->testo_sql, QLatin1String(testo_libero)) << "\"Esci\" leaves the text";
    EXPECT_EQ(articoli(), 5);
}
