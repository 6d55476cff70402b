/*
 * Exercises the data screens from creation to closing: how a screen takes its caption, module,
 * layout and buttons from the registry and customisation rows, and which rules refuse it to a
 * user. Metadata and rights are read while the screen is built, so the tests write rows and
 * session values before they call crea. A refusal leaves esegui_form false after a message, whose
 * reply has to be registered with the driver beforehand. Two tests go through the launcher, which
 * creates and shows the screen by itself. The text helpers are tested on their own, without a
 * database.
 */
#include "QVFORMBASE.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "QVIMPALF.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TMainMenu.h"
#include "TMyTable.h"
#include "TMenuItem.h"
#include "TRzToolButton.h"
#include "query_vx.h"
#include "schermate_di_prova.h"

using vx_test::DbSchermataDati;

namespace {

class DbDataScreen : public DbSchermataDati {};

} // namespace

// The search is for the last "from" in lower case, so a subquery wins over the outer table: the
// second case gives cli, not art. Without a match the first word of the text comes back, which is
// SELECT for an upper-case statement. Line breaks and double spaces around the name do not matter.
TEST(DataScreenTexts, MainTableIsTheWordAfterTheLastLowerCaseFrom)
{
    struct Caso {
        const char* sql;
        const char* tabella;
    } casi[] = {
        {"select *\nfrom art\nwhere codice = :codice", "art"},
        {"select * from art inner join x on 1 = 1\r\nwhere id in (select id from cli where a = 1)", "cli"},
        {"SELECT * FROM ART", "SELECT"},
        {"", ""},
        {"select * from  tiv", "tiv"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(tabella_principale_sql(QString::fromLatin1(c.sql)), QLatin1String(c.tabella)) << c.sql;
}

TEST(DataScreenTexts, ColumnListsKeepEmptyEntriesAndTrimTheLast)
{
    EXPECT_EQ(lista_da_testo(QStringLiteral("80;120; 60")),
              (QStringList{QStringLiteral("80"), QStringLiteral("120"), QStringLiteral("60")}));
    // The empty middle entry has to survive, because the position in the list is the column
    // number.
    EXPECT_EQ(lista_da_testo(QStringLiteral("100;;80")),
              (QStringList{QStringLiteral("100"), QString(), QStringLiteral("80")}));
    // Only the last entry is trimmed: " 7 " keeps its spaces, while the blank after the semicolon
    // becomes empty and is dropped.
    EXPECT_EQ(lista_da_testo(QStringLiteral(" 7 ; ")), (QStringList{QStringLiteral(" 7 ")}));
    EXPECT_TRUE(lista_da_testo(QString()).isEmpty());
}

// The caption joins the version, the program code, company and year, and the description. The
// program code is the class name without its "T", so TANAEQU looks up ANAEQU; module 5 comes from
// the row that programma writes by default.
TEST_F(DbDataScreen, CaptionFromTheMetadataWithCompanyYearAndHistoricalMark)
{
    programma(QStringLiteral("ANAEQU"), QStringLiteral("descr"));
    auto f = crea();
    EXPECT_EQ(f->Caption(), QStringLiteral("(24.01) ANAEQU [AZ1/2024] : descr"));
    EXPECT_EQ(f->programma, QStringLiteral("ANAEQU"));
    EXPECT_EQ(f->modulo, 5);
    EXPECT_TRUE(f->esegui_form);

    // The mark is part of the caption made at creation, so a second screen is built to see it.
    m->esercizio.esercizio_storico_attivo = true;
    auto storico = crea();
    EXPECT_EQ(storico->Caption(), QStringLiteral("(24.01) ANAEQU [AZ1/2024/storico] : descr"));
}

// An empty description in pgp counts as not customised, and the one in the registry stays.
TEST_F(DbDataScreen, TheCustomisationOverridesTheDescriptionUnlessItIsEmpty)
{
    programma(QStringLiteral("ANAEQU"), QStringLiteral("del registro"));
    esegui_arc(QStringLiteral("insert into pgp (prg_codice, descrizione) values ('ANAEQU', '')"));
    EXPECT_EQ(crea()->descrizione_programma, QStringLiteral("del registro"));
    esegui_arc(QStringLiteral("update pgp set descrizione = 'propria'"));
    EXPECT_EQ(crea()->descrizione_programma, QStringLiteral("propria"));
}

// A missing registry row is no refusal: the screen opens as module 1, keeps the caption from its
// design and has no description.
TEST_F(DbDataScreen, AProgramWithoutRegistryRowIsModuleOneWithItsDesignCaption)
{
    auto f = crea();
    EXPECT_EQ(f->modulo, 1);
    EXPECT_EQ(f->Caption(), QStringLiteral("FORMBASE"));
    EXPECT_TRUE(f->descrizione_programma.isEmpty());
    EXPECT_TRUE(f->esegui_form);
}

TEST_F(DbDataScreen, ScreenTypeInTheUserMenu)
{
    // Without a type the screen reports itself as formbase; the name passed to crea replaces it.
    EXPECT_EQ(crea()->mnu_utente->Caption(), QStringLiteral("MARIO   |   formbase   |"));
    EXPECT_EQ(crea(QStringLiteral("gesarc"))->mnu_utente->Caption(), QStringLiteral("MARIO   |   gesarc   |"));
}

TEST_F(DbDataScreen, GridWidthsSkipEmptyAndMissingEntries)
{
    programma(QStringLiteral("ANAEQU"), QStringLiteral("descr"));
    // Five entries for three columns: 100 goes to the first, the empty one leaves the second at
    // its 50, 80 goes to the third, and 90 and 70 find no column.
    esegui_arc(QStringLiteral("insert into pgp (prg_codice, colonne_griglia) values ('ANAEQU', '100;;80;90;70')"));
    auto f = crea();
    // The columns must exist before FormShow, which is where the widths are applied. 50 differs
    // from every width in the list, so an untouched column can be told apart.
    for (int i = 0; i < 3; ++i)
        f->v_griglia->Columns()->Add()->set_Width(50);
    f->FormShow();
    vcl::TDBGridColumns* colonne = f->v_griglia->Columns();
    EXPECT_EQ(colonne->Items(0)->Width(), 100);
    EXPECT_EQ(colonne->Items(1)->Width(), 50);
    EXPECT_EQ(colonne->Items(2)->Width(), 80);
    // Entries beyond the last column must not create new ones.
    EXPECT_EQ(colonne->Count(), 3);
}

TEST_F(DbDataScreen, ANarrowScreenOpensAtLeast630WideAndZoomInStopsAt150)
{
    // 150% is the upper end of the zoom, so only zooming out stays possible. The screen is
    // designed 400 wide, well under the minimum of 630.
    imposta(QStringLiteral("utn"), {QStringLiteral("risoluzione_video")}, {QStringLiteral("150%")});
    auto f = crea(QString(), 400);
    f->Show();
    EXPECT_GE(f->width(), 630);
    EXPECT_FALSE(f->zoom_avanti->Enabled());
    EXPECT_TRUE(f->zoom_indietro->Enabled());
    f->hide();
}

TEST_F(DbDataScreen, TheMessageButtonAndTheFavouritesButtonFollowTheMetadata)
{
    programma(QStringLiteral("ANAEQU"), QStringLiteral("descr"));
    // A program marked as not executable disables the favourites button, but the screen itself
    // still opens.
    esegui_arc(QStringLiteral("update prg set eseguibile = 'no'"));
    // The message button depends on invio_messaggi, and the user given in the same row becomes the
    // recipient kept by the screen.
    esegui_arc(
        QStringLiteral("insert into pgp (prg_codice, invio_messaggi, utn_codice) values ('ANAEQU', 'si', 'ANNA')"));
    auto f = crea();
    EXPECT_FALSE(f->tool_ctrl_f2->isEnabled());
    EXPECT_TRUE(f->tool_invio_messaggio->isEnabled());
    EXPECT_EQ(f->pgp_utente_messaggio, QStringLiteral("ANNA"));
}

// The names contain a quote and a backslash, which would break or alter a statement that had them
// pasted in.
TEST_F(DbDataScreen, TheUserOfTheLayoutJoinIsBoundNotWrittenIntoTheStatement)
{
    // Both layout rows are written before any screen is built, so a join that picked the wrong
    // user would return the other id.
    for (const char* utente : {"O'BRIEN", "A\\B"}) {
        m->sessione.utente_attivo = QString::fromLatin1(utente);
        esegui_arc(QStringLiteral("insert into abr (utn_codice, prg_codice) values (:u, 'ANAEQU')"),
                   {m->sessione.utente_attivo});
    }
    programma(QStringLiteral("ANAEQU"), QStringLiteral("descr"));
    for (const char* utente : {"O'BRIEN", "A\\B"}) {
        m->sessione.utente_attivo = QString::fromLatin1(utente);
        auto f = crea();
        ASSERT_FALSE(f->arc_prg->IsEmpty());
        EXPECT_EQ(f->arc_prg->FieldByName(QStringLiteral("abr_id"))->AsString(),
                  valore_arc(QStringLiteral("select id from abr where utn_codice = :u"), {m->sessione.utente_attivo}));
        // The row has been found, yet the name is absent from the statement text, so it can only
        // have travelled as a parameter.
        EXPECT_FALSE(f->arc_prg->SQL().Text().contains(m->sessione.utente_attivo));
    }
}

TEST_F(DbDataScreen, AMissingCurrencyWarnsButTheScreenOpens)
{
    programma(QStringLiteral("ANAEQU"), QStringLiteral("descr"));
    // Cleared before the screen is built. The message is a warning only, and esegui_form stays
    // true.
    m->formati.divisa_di_conto.clear();
    driver->answer_message(vcl::mrOk, QStringLiteral("non è stata indicata la divisa di conto in anagrafica ditta"));
    EXPECT_TRUE(crea()->esegui_form);
}

// ---------------------------------------------------------------------------
// Access rights

namespace {

// One user and program combination for the module zero rule, with the text that the refusal has to
// contain.
struct CasoAccesso {
    const char* nome;
    bool supervisore;
    const char* manutentore;
    int modulo;
    const char* record_standard;
    const char* rifiuto; // empty: the screen opens
};

} // namespace

// The rule applies to standard programs of module 0. A supervisor passes, and a maintainer passes
// for GESPRG alone; a program that is not standard, or belongs to another module, is open to an
// ordinary user.
TEST_F(DbDataScreen, SupervisorOnlyProgramsOfModuleZero)
{
    const CasoAccesso casi[] = {
        {"supervisor, standard program", true, "no", 0, "si", ""},
        {"maintainer, gesprg", false, "si", 0, "si", ""},
        {"maintainer, other standard program", false, "si", 0, "si", "solo gli utenti supervisori"},
        {"ordinary user, gesprg", false, "no", 0, "si", "solo gli utenti supervisori"},
        {"ordinary user, not standard", false, "no", 0, "no", ""},
        {"ordinary user, module 3", false, "no", 3, "si", ""},
    };
    // Both programs are registered, and the update in the loop has no where clause, so each case
    // changes the two rows alike.
    programma(QStringLiteral("GESPRG"), QStringLiteral("programmi"));
    programma(QStringLiteral("GESXYZ"), QStringLiteral("altro"));
    for (const CasoAccesso& c : casi) {
        SCOPED_TRACE(c.nome);
        m->sessione.utente_supervisore = c.supervisore;
        esegui_arc(QStringLiteral("update prg set modulo = :m, record_standard = :r"),
                   {QString::number(c.modulo), QLatin1String(c.record_standard)});
        imposta(QStringLiteral("utn"), {QStringLiteral("manutentore")}, {QLatin1String(c.manutentore)});
        // The case name chooses the screen: one containing "gesprg" opens TGESPRG, any other
        // TGESXYZ. Renaming a case can therefore change what it tests.
        const bool gesprg = QString::fromLatin1(c.nome).contains(QStringLiteral("gesprg"));
        const QString atteso = QString::fromUtf8(c.rifiuto);
        // A reply is registered only when a refusal is expected; the other cases open without one.
        if (!atteso.isEmpty())
            driver->answer_message(vcl::mrOk, atteso);
        const bool aperta = gesprg ? crea<TGESPRG>()->esegui_form : crea<TGESXYZ>()->esegui_form;
        EXPECT_EQ(aperta, atteso.isEmpty());
        if (!atteso.isEmpty() && !gesprg) {
            // The message closes with the program code and its description, taken from the
            // registry row.
            EXPECT_TRUE(driver->messages().last().endsWith(QStringLiteral("GESXYZ : altro")));
        }
    }
}

// In the mode "disabilita" a row in abp bars the user, in "abilita" a row lets the user in, and
// with an empty mode the rows are ignored. One row is enough either way, for the module or for the
// program. When both bar the user, the message names the module.
TEST_F(DbDataScreen, RightsByModuleAndProgramInBothModes)
{
    struct Caso {
        const char* modalita;
        const char* righe; // "m": a row for the module, "p": for the program
        const char* rifiuto;
    } casi[] = {
        {"disabilita", "m", "l'utente non è autorizzato ad accedere al \rvendite"},
        {"disabilita", "mp", "l'utente non è autorizzato ad accedere al \rvendite"},
        {"disabilita", "p", "l'utente non è autorizzato ad accedere al programma GESXYZ"},
        {"disabilita", "", ""},
        {"abilita", "m", ""},
        {"abilita", "p", ""},
        {"abilita", "", "l'utente non è autorizzato ad accedere al \rvendite\re al programma GESXYZ"},
        {"", "mp", ""},
    };
    // The rows are tried on an ordinary user, so supervisor rights cannot hide their effect.
    m->sessione.utente_supervisore = false;
    programma(QStringLiteral("GESXYZ"), QStringLiteral("altro"), 4);
    // A module is registered like a program, with its number as the code. Its description,
    // vendite, is the text that the refusals quote.
    programma(QStringLiteral("4"), QStringLiteral("vendite"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.modalita) + "/" + c.righe);
        // Rows of the previous case would otherwise still grant or deny access.
        esegui_arc(QStringLiteral("delete from abp"));
        const QString righe = QLatin1String(c.righe);
        if (righe.contains(u'm'))
            esegui_arc(QStringLiteral("insert into abp (utn_codice, prg_codice) values ('MARIO', '4')"));
        if (righe.contains(u'p'))
            esegui_arc(QStringLiteral("insert into abp (utn_codice, prg_codice) values ('MARIO', 'GESXYZ')"));
        imposta(QStringLiteral("utn"), {QStringLiteral("modalita_abilitazione_programmi")},
                {QLatin1String(c.modalita)});
        const QString atteso = QString::fromUtf8(c.rifiuto);
        if (!atteso.isEmpty())
            driver->answer_message(vcl::mrOk);
        EXPECT_EQ(crea<TGESXYZ>()->esegui_form, atteso.isEmpty());
        if (!atteso.isEmpty()) {
            // The whole text is compared, so the carriage returns inside it count as well.
            EXPECT_EQ(driver->messages().last(), atteso);
        }
    }
}

// A program is barred when its standard group matches amounts hidden from the user, or when its
// custom group is one that the user's row marks with "si". The group has to match: hidden sales
// amounts do not bar a purchasing program.
TEST_F(DbDataScreen, HiddenAmountsAndCustomGroupsBarTheirPrograms)
{
    struct Caso {
        const char* colonna;
        const char* valore;
        const char* gruppo_standard;
        const char* gruppo_personalizzato;
        const char* rifiuto;
    } casi[] = {
        {"importi_vendite", "nascondi", "vendite", "", "(gruppo standard vendite)"},
        {"importi_vendite", "nascondi", "acquisti", "", ""},
        {"importi_vendite", "mostra", "vendite", "", ""},
        {"importi_magazzino", "nascondi", "magazzino", "", "(gruppo standard magazzino)"},
        {"terzo_gruppo_accesso", "si", "", "terzo gruppo", "(gruppo personalizzato terzo gruppo)"},
        {"terzo_gruppo_accesso", "si", "", "primo gruppo", ""},
    };
    programma(QStringLiteral("GESXYZ"), QStringLiteral("altro"));
    // The update in the loop needs an existing customisation row to change.
    esegui_arc(QStringLiteral("insert into pgp (prg_codice) values ('GESXYZ')"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.colonna) + " " + c.gruppo_standard + c.gruppo_personalizzato);
        // Puts back all three columns used by the cases, so that only the column of the current
        // case is set.
        esegui_arc(
            QStringLiteral("update utn set importi_vendite = '', importi_magazzino = '', terzo_gruppo_accesso = 'no'"));
        imposta(QStringLiteral("utn"), {QLatin1String(c.colonna)}, {QLatin1String(c.valore)});
        esegui_arc(QStringLiteral("update pgp set gruppo_accesso_standard = :s, gruppo_accesso_personalizzato = :p"),
                   {QLatin1String(c.gruppo_standard), QLatin1String(c.gruppo_personalizzato)});
        const QString atteso = QString::fromUtf8(c.rifiuto);
        if (!atteso.isEmpty())
            driver->answer_message(vcl::mrOk,
                                   QStringLiteral("programma non eseguibile dall'utente\r\nperché non "
                                                  "abilitatato all'esecuzione del programma ") +
                                       atteso);
        EXPECT_EQ(crea<TGESXYZ>()->esegui_form, atteso.isEmpty());
    }
}

namespace {

// Registers the answer to the next password dialog, which is handled without being run. The
// handler also checks how the caller set the dialog up, then fills in the two results that the
// caller reads: the text and the Esc flag.
void rispondi_password(vx_test::DialogDriver& driver, const QString& testo, bool annulla = false)
{
    // The text and the flag are captured by value, because the handler is called after this
    // function has returned.
    driver.handle_form(QStringLiteral("TIMPALF"), [testo, annulla](QWidget* w) {
        auto* d = qobject_cast<TIMPALF*>(w);
        EXPECT_EQ(d->v_form_caption, QStringLiteral("Programma protetto da password"));
        EXPECT_EQ(d->v_descrizione_caption, QStringLiteral("password accesso"));
        EXPECT_EQ(d->v_width_campo, 20);
        EXPECT_TRUE(d->campo_password);
        d->valore_passato = testo;
        d->premuto_escape = annulla;
        return int(annulla ? vcl::mrCancel : vcl::mrOk);
    });
}

} // namespace

TEST_F(DbDataScreen, AProgramPasswordIsAskedFirstAndAWrongOneStopsTheLaterRules)
{
    // Module 0 and a standard record: for an ordinary user this program would also fail the
    // supervisor rule, which makes it visible whether that rule still runs after a wrong password.
    programma(QStringLiteral("GESXYZ"), QStringLiteral("altro"), 0, QStringLiteral("si"));
    esegui_arc(QStringLiteral("insert into prw (prg_codice, codice_accesso) values ('GESXYZ', 'Segreta')"));
    m->sessione.utente_supervisore = false;

    // Differs from the stored password only in the case of its first letter, and that is enough to
    // be refused.
    rispondi_password(*driver, QStringLiteral("segreta"));
    driver->answer_message(vcl::mrOk, QStringLiteral("password errata"));
    EXPECT_FALSE(crea<TGESXYZ>()->esegui_form);
    EXPECT_EQ(driver->messages().size(), 1); // the supervisor rule did not run

    // The right password, but left with Esc: the flag decides and the text does not count.
    rispondi_password(*driver, QStringLiteral("Segreta"), true);
    driver->answer_message(vcl::mrOk, QStringLiteral("password errata"));
    EXPECT_FALSE(crea<TGESXYZ>()->esegui_form);

    // A supervisor is asked for the password too, and then passes the later rule.
    m->sessione.utente_supervisore = true;
    rispondi_password(*driver, QStringLiteral("Segreta"));
    EXPECT_TRUE(crea<TGESXYZ>()->esegui_form);
}

TEST_F(DbDataScreen, TheAccessLogHasARowAtOpeningAndAtClosingOnlyWhenAsked)
{
    programma(QStringLiteral("ANAEQU"), QStringLiteral("descr"));
    const QString conta = QStringLiteral("select count(*) from acp");
    m->comportamento.registra_accessi = QStringLiteral("no");
    // The screen is created and closed with logging off, and neither step may leave a row.
    crea()->Close();
    EXPECT_EQ(valore_arc(conta), QStringLiteral("0"));

    m->comportamento.registra_accessi = QStringLiteral("si");
    auto f = crea();
    // Checked before closing, so the opening row is known to be written at creation even though
    // the screen was not shown.
    EXPECT_EQ(valore_arc(QStringLiteral("select group_concat(accesso) from acp")), QStringLiteral("inizio"));
    f->Close();
    // Ordering by id gives the order of writing, with the start before the end.
    EXPECT_EQ(
        valore_arc(QStringLiteral("select group_concat(accesso order by id) from acp where dit_codice = 'AZ1' and "
                                  "utn_codice = 'MARIO' and prg_codice = 'ANAEQU'")),
        QStringLiteral("inizio,fine"));
}

TEST_F(DbDataScreen, ARefusedScreenNeverShowsThroughTheLauncher)
{
    programma(QStringLiteral("GESXYZ"), QStringLiteral("altro"), 0, QStringLiteral("si"));
    m->sessione.utente_supervisore = false;
    m->comportamento.registra_accessi = QStringLiteral("si");
    driver->answer_message(vcl::mrOk, QStringLiteral("solo gli utenti supervisori"));
    // The launcher returns true although the screen is refused: the result does not tell whether
    // the screen was allowed to open.
    ASSERT_TRUE(m->esegui_programma(QStringLiteral("gesxyz"), QString(), false));
    QApplication::processEvents();
    // The refused screen may still exist among the top-level windows; what matters is that it is
    // not visible.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TGESXYZ*>(w) && w->isVisible());
    // Refused at creation, closed unshown: its closing is logged as well.
    EXPECT_EQ(valore_arc(QStringLiteral("select group_concat(accesso order by id) from acp")),
              QStringLiteral("inizio,fine"));
}

TEST_F(DbDataScreen, AScreenOpensThroughTheLauncherWithMetadataAndRights)
{
    programma(QStringLiteral("GESXYZ"), QStringLiteral("altro"));
    ASSERT_TRUE(m->esegui_programma(QStringLiteral("gesxyz"), QStringLiteral("K1"), false));
    TGESXYZ* aperta = nullptr;
    // The launcher hands back no pointer, so the screen is looked for among the visible top-level
    // windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TGESXYZ*>(w); s && s->isVisible())
            aperta = s;
    ASSERT_NE(aperta, nullptr);
    EXPECT_EQ(aperta->Caption(), QStringLiteral("(24.01) GESXYZ [AZ1/2024] : altro"));
    // The second argument of the launcher arrives in the screen as its code.
    EXPECT_EQ(aperta->codice, QVariant(QStringLiteral("K1")));
    // The kit's name, the class without its "T": the open-programs bar keys on it.
    EXPECT_EQ(aperta->objectName(), QStringLiteral("GESXYZ"));
    QPointer<TGESXYZ> viva(aperta);
    // Nobody here owns the screen: closing it must also free it, once the deferred deletion has
    // been delivered.
    aperta->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viva.isNull());
}

TEST_F(DbDataScreen, WorkTablesBelongToTheUserAndStandardQueriesUseTheCompany)
{
    auto f = crea();
    // The standard query uses the company's connection, while the work table further down has one
    // of its own.
    EXPECT_EQ(f->tabella->Connection(), m->arcdit);
    EXPECT_TRUE(f->tabella->Options().TrimVarChar);
    EXPECT_EQ(f->sor->Connection(), m->arcsor);
    f->sor->Open();
    f->sor->Append();
    // Only codice is filled in, yet the stored row must carry the user. It is read back with a
    // separate query, so the check is on the database and not on the dataset's own buffer.
    f->sor->FieldByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("X"));
    f->sor->Post();
    auto q = db::query(m->arcsor, QStringLiteral("select utn_codice from vx_sor"));
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsString(), QStringLiteral("MARIO"));
}
