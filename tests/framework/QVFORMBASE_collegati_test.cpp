// F4, F5 and F6 on the linked archive of the focused field.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "QVFORMBASE.h"
#include "TDataSource.h"
#include "TField.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TRzStatusBar.h"
#include "TRzToolButton.h"
#include "TStatusPanel.h"
#include "query_vx.h"
#include "schermate_di_prova.h"

namespace {

// Exercises the keys and clicks that lead from a field to the archive it is linked to. A test
// focuses a field with su, scripts the lookup or program that should open, sends the key or calls
// the handler, and then reads the field, the shared values in m->codici and the form's hook calls
// in chiamate. The code of a created record travels back through m->codici.codice_restituito,
// which the form empties after using it. Focus comes before the key, because it decides which tool
// buttons are enabled.
class DbLinkedFields : public vx_test::DbSchermataDati {
protected:
    vcl::form_ptr<TANAEQU> f;

    void SetUp() override
    {
        DbSchermataDati::SetUp();
        f = crea();
    }
    void TearDown() override
    {
        // googletest calls TearDown even after a SetUp that failed, when the form may not exist
        // yet.
        if (f)
            f->hide();
        f.reset();
        DbSchermataDati::TearDown();
    }
    // The focus on `campo`, and the tool bar in step with it.
    void su(QWidget* campo)
    {
        mostra(f.get(), campo);
        // Called directly because a test may call su again on the field that already has the
        // focus, as the help test does after changing a setting; no focus change would report
        // that.
        f->ActiveControlChange(campo);
    }
    // The maintenance program's answer: the code of the record it created.
    QVariant passato;
    // Records in passato the code handed to the program and leaves creato as its result. creato is
    // captured by copy, since callers pass temporaries and the handler runs later. An empty string
    // plays a program closed without creating a record.
    void rispondi_gestione(const QVariant& creato)
    {
        driver->handle_form(QStringLiteral("GESCLIPROVA"), [this, creato](QWidget* w) {
            passato = dynamic_cast<tschermata_lanciabile*>(w)->codice;
            m->codici.codice_restituito = creato;
            return int(vcl::mrOk);
        });
    }
    // tabella_righe open on one lot row, bound to v_riga_articolo.
    void righe_su_lotti()
    {
        esegui_ditta(QStringLiteral("insert into lot (art_codice, lotto) values ('A1', 'L1')"));
        f->tabella_righe->SQL().set_Text(QStringLiteral("select * from lot"));
        f->tabella_righe->Open();
        f->v_riga_articolo->set_DataSource(f->tabella_righe_ds);
        f->v_riga_articolo->set_DataField(QStringLiteral("art_codice"));
        // The form writes a returned code into the rows only while this names the rows panel.
        f->parte_attiva = QStringLiteral("pannello_righe");
    }
};

} // namespace

TEST_F(DbLinkedFields, TheFocusKeepsTheToolButtonsAndTheStatusBarInStep)
{
    f->v_cliente->setToolTip(QStringLiteral("codice cliente"));
    su(f->v_cliente);
    EXPECT_TRUE(f->tool_f4->isEnabled());
    EXPECT_TRUE(f->tool_f5->isEnabled());
    EXPECT_TRUE(f->tool_f6->isEnabled());
    // The panel shows the field name and, after a dash, its tool tip. Without a tool tip the name
    // stands alone, as for v_codice below.
    EXPECT_EQ(f->statusbar->Panels(1)->Text(), QStringLiteral("v_cliente - codice cliente"));

    su(f->v_articolo); // the generic menu marks a field without derived data
    EXPECT_TRUE(f->tool_f4->isEnabled());
    EXPECT_FALSE(f->tool_f5->isEnabled());
    EXPECT_FALSE(f->tool_f6->isEnabled());

    su(f->v_codice);
    EXPECT_FALSE(f->tool_f4->isEnabled());
    EXPECT_EQ(f->statusbar->Panels(1)->Text(), QStringLiteral("v_codice"));

    // Both parts are needed: the setting and a help row for this program and this field. v_cliente
    // has no such row, so the button goes off again there.
    m->comportamento.help_personalizzato_attivo = QStringLiteral("si");
    esegui_arc(
        QStringLiteral("insert into hlp (prg_codice, nome_campo, descrizione) values ('ANAEQU', 'v_codice', 'x')"));
    su(f->v_codice);
    EXPECT_TRUE(f->tool_ctrl_f4->isEnabled());
    EXPECT_EQ(f->statusbar->Panels(1)->Text(), QStringLiteral("v_codice [Ctrl+F4 = help personalizzato]"));
    su(f->v_cliente);
    EXPECT_FALSE(f->tool_ctrl_f4->isEnabled());
}

TEST_F(DbLinkedFields, F4SearchesTheLinkedArchiveOnTheConnectionItNames)
{
    // Only ARC.ARC, in either case, selects the system connection m->arc. Another name, or none,
    // falls to the company connection m->arcdit.
    struct Caso {
        const char* database;
        bool sistema;
    } casi[] = {{"ARC.ARC", true}, {"arc.arc", true}, {"arc.arcdit", false}, {"", false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.database);
        f->v_cliente->setProperty("lookcolldatabase", QLatin1String(c.database));
        // Set again on each pass, because the pass before left C2 in the field.
        f->v_cliente->set_Text(QStringLiteral("C1"));
        su(f->v_cliente);
        rispondi_lookup(QStringLiteral("C2"));
        QTest::keyClick(f->v_cliente, Qt::Key_F4);
        EXPECT_EQ(lookup.connessione, c.sistema ? static_cast<TMyConnection*>(m->arc) : m->arcdit);
        EXPECT_EQ(lookup.nome, QStringLiteral("CLI"));
        EXPECT_EQ(lookup.valore_iniziale, QVariant(QStringLiteral("C1")));
        // F4 is a free choice and may be left without one, unlike the lookup opened by a failed
        // code check.
        EXPECT_FALSE(lookup.obbligatorio);
        EXPECT_EQ(f->v_cliente->Text(), QStringLiteral("C2"));
    }
    EXPECT_EQ(f->chiamate.mid(0, 1), QStringList{QStringLiteral("stampa")}); // no active part: print hook only
}

TEST_F(DbLinkedFields, ADoubleClickIsF4AndAReadOnlyFieldGetsNothingBack)
{
    su(f->v_cliente);
    rispondi_lookup(QStringLiteral("C7"));
    // The handler is called as the event would call it; one lookup and the chosen code in the
    // field show it takes the same path as F4.
    f->v_cliente->OnDblClick(f->v_cliente);
    EXPECT_EQ(lookup.volte, 1);
    EXPECT_EQ(f->v_cliente->Text(), QStringLiteral("C7"));

    f->v_sola_lettura->set_Text(QStringLiteral("C1"));
    su(f->v_sola_lettura);
    rispondi_lookup(QStringLiteral("C9"));
    // The lookup still opens on a read-only field, as the count of 2 shows, but the chosen C9 is
    // dropped and C1 stays.
    f->visualizza_collegato(false);
    EXPECT_EQ(lookup.volte, 2);
    EXPECT_EQ(f->v_sola_lettura->Text(), QStringLiteral("C1"));
}

TEST_F(DbLinkedFields, F4OnAFieldWithoutLinkDoesNothing)
{
    // Focusing a field without a link leaves the F4 button disabled, so the key must not reach the
    // lookup.
    su(f->v_codice);
    QTest::keyClick(f->v_codice, Qt::Key_F4);
    EXPECT_EQ(lookup.volte, 0);
}

TEST_F(DbLinkedFields, F5RunsTheArchiveProgramAndTakesBackTheCreatedCode)
{
    f->v_cliente->set_Text(QStringLiteral("C1"));
    su(f->v_cliente);
    // Emptied first, so that the value checked below can only come from this F5.
    m->codici.anagrafica_collegata.clear();
    rispondi_gestione(QStringLiteral("C55"));
    QTest::keyClick(f->v_cliente, Qt::Key_F5);
    EXPECT_EQ(passato, QVariant(QStringLiteral("C1")));
    EXPECT_EQ(m->codici.anagrafica_collegata, QStringLiteral("cli"));
    EXPECT_EQ(f->v_cliente->Text(), QStringLiteral("C55"));
    // Emptied after use; a code left here could be taken for the result of the next program.
    EXPECT_EQ(m->codici.codice_restituito, QVariant(QString()));
    // A changed code makes the form refresh its descriptions, then its rows, then the print state,
    // in this order.
    EXPECT_EQ(f->chiamate,
              (QStringList{QStringLiteral("descrizioni"), QStringLiteral("righe"), QStringLiteral("stampa")}));

    // The table name is compared and passed on in lower case, whatever the case of the property:
    // fRn gives frn.
    f->v_cliente->setProperty("lookcolltable", QStringLiteral("fRn"));
    // No record created: the empty result must not overwrite the C55 already in the field.
    rispondi_gestione(QString());
    f->gestione_collegato();
    EXPECT_EQ(m->codici.anagrafica_collegata, QStringLiteral("frn"));
    EXPECT_EQ(f->v_cliente->Text(), QStringLiteral("C55"));
}

TEST_F(DbLinkedFields, F5WritesTheCodeIntoTheRowsAndARefusedEditWritesNothingAndReArms)
{
    righe_su_lotti();
    su(f->v_riga_articolo);
    ASSERT_TRUE(f->tool_f5->isEnabled());
    rispondi_gestione(QStringLiteral("A9"));
    f->gestione_collegato();
    // The form puts the row in edit and sets the field but does not post, so the Cancel below
    // brings A1 back.
    EXPECT_EQ(f->tabella_righe->State(), dsEdit);
    EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("art_codice"))->AsString(), QStringLiteral("A9"));

    f->tabella_righe->Cancel();
    // With this flag false the form refuses the edit, so A8 is not written. The flag is true again
    // afterwards, which means the refusal holds for one attempt only.
    f->controllo_cancella_edit = false;
    rispondi_gestione(QStringLiteral("A8"));
    f->gestione_collegato();
    EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("art_codice"))->AsString(), QStringLiteral("A1"));
    EXPECT_TRUE(f->controllo_cancella_edit);

    f->tabella_righe->Cancel();
    f->parte_attiva = QStringLiteral("pannello_campi"); // a header field: its screen refreshes it
    rispondi_gestione(QStringLiteral("A7"));
    f->gestione_collegato();
    EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("art_codice"))->AsString(), QStringLiteral("A1"));
    // The result is consumed even when the rows are left alone.
    EXPECT_EQ(m->codici.codice_restituito, QVariant(QString()));
}

TEST_F(DbLinkedFields, F6ShowsTheRecordMenuOnlyForAFieldWithAValue)
{
    su(f->v_cliente);
    QMenu* menu = m->pop_arc_cli->menu();
    QTest::keyClick(f->v_cliente, Qt::Key_F6);
    // No code, no record to show: the menu stays closed although F6 is enabled.
    EXPECT_FALSE(menu->isVisible());

    f->v_cliente->set_Text(QStringLiteral("C1"));
    QTest::keyClick(f->v_cliente, Qt::Key_F6);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(m->pop_arc_cli->Items()->Items(0)->Caption(), QStringLiteral("Tabella: CLI   id: C1"));
    // The menu's commands act later, so key value and key field are stored in shared state when it
    // opens.
    EXPECT_EQ(m->codici.chiave_record_menu, QVariant(QStringLiteral("C1")));
    EXPECT_EQ(m->codici.campo_chiave_menu, QStringLiteral("codice"));
    EXPECT_FALSE(m->pop_arc_cli->Items()->Items(7)->Visible());
    menu->hide();

    su(f->v_numero);
    // For a numeric field 0 counts as no value, just like an empty text; 5 opens the menu.
    f->v_numero->set_Value(0);
    f->dati_aggiuntivi_collegato(f->v_numero);
    EXPECT_FALSE(m->pop_arc_art->menu()->isVisible());
    f->v_numero->set_Value(5);
    f->dati_aggiuntivi_collegato(f->v_numero);
    EXPECT_TRUE(m->pop_arc_art->menu()->isVisible());
    m->pop_arc_art->menu()->hide();
}

TEST_F(DbLinkedFields, ARightClickOpensTheArchiveMenuWhenTheUserWantsIt)
{
    f->v_cliente->set_Text(QStringLiteral("C1"));
    su(f->v_codice); // F6 is disabled here: the click enables it for its own call
    QMenu* menu = m->pop_arc_cli->menu();
    // Without the user's setting a right click does nothing here, and with it the left button
    // still does nothing.
    f->mouse_down_campo(f->v_cliente, Qt::RightButton, {}, 0, 0);
    EXPECT_FALSE(menu->isVisible());
    imposta(QStringLiteral("utn"), {QStringLiteral("menu_popup_archivi")}, {QStringLiteral("si")});
    f->mouse_down_campo(f->v_cliente, Qt::LeftButton, {}, 0, 0);
    EXPECT_FALSE(menu->isVisible());
    f->mouse_down_campo(f->v_cliente, Qt::RightButton, {}, 0, 0);
    EXPECT_TRUE(menu->isVisible());
    // The button was enabled just for that call and must be disabled again, since the focused
    // field has no linked archive.
    EXPECT_FALSE(f->tool_f6->isEnabled());
    menu->hide();
}

TEST_F(DbLinkedFields, RecordInformationShowsTheAuditOnlyWithAUser)
{
    esegui_arc(QStringLiteral("insert into utn (codice, descrizione) values ('ANNA', 'Anna Bianchi')"));
    vcl::TPopupMenu* menu = m->pop_arc;
    // With no creating or updating user, items 2 to 5, the audit lines, are hidden. The documents
    // item needs only the table and the key, and stays.
    f->informazioni_record(QStringLiteral("art"), menu, QString(), QDateTime(), QString(), QDateTime(), 12,
                           QStringLiteral("id"));
    for (int i = 2; i <= 5; ++i)
        EXPECT_FALSE(menu->Items()->Items(i)->Visible()) << i;
    EXPECT_EQ(menu->Items()->Items(7)->Caption(), QStringLiteral("Documenti tabella: art   id: 12"));
    EXPECT_TRUE(menu->Items()->Items(7)->Visible());

    f->informazioni_record(QStringLiteral("art"), menu, QStringLiteral("ANNA"),
                           QDateTime(QDate(2024, 1, 1), QTime(10, 5, 0)), QString(), QDateTime(), 12,
                           QStringLiteral("id"));
    EXPECT_TRUE(menu->Items()->Items(2)->Visible());
    EXPECT_EQ(menu->Items()->Items(2)->Caption(),
              QStringLiteral("Record creato : lunedì, 01 gennaio 2024  ora 10:05:00"));
    // The description comes from the user's row in utn, found by the code ANNA.
    EXPECT_EQ(menu->Items()->Items(3)->Caption(), QStringLiteral("Dall'utente : ANNA - Anna Bianchi"));
    // A creating user alone is enough to show the audit. The update date is invalid, so nothing
    // follows the colon.
    EXPECT_EQ(menu->Items()->Items(4)->Caption(), QStringLiteral("Ultimo aggiornamento eseguito : "));
}

TEST_F(DbLinkedFields, TheConfiguratorWritesTheArticleItLeavesInTheParameters)
{
    // The form launches the configurator by class name; registering the test screen under that
    // name makes Shift+F2 open it.
    registra_classe<TGESCLIPROVA>(QStringLiteral("TCFGART02"));
    f->v_articolo->set_Text(QStringLiteral("A1"));
    su(f->v_articolo);
    // The configurator answers through fixed slots of a shared array: 0 holds the article code, 1
    // the first description line, 4 the tta code.
    driver->handle_form(QStringLiteral("GESCLIPROVA"), [this](QWidget*) {
        m->passaggio.parametri_tra_programmi[0] = QStringLiteral("CFG1");
        m->passaggio.parametri_tra_programmi[1] = QStringLiteral("riga 1");
        m->passaggio.parametri_tra_programmi[4] = QStringLiteral("T9");
        return int(vcl::mrOk);
    });
    QTest::keyClick(f->v_articolo, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(f->v_articolo->Text(), QStringLiteral("CFG1"));
    EXPECT_EQ(f->art_descrizione1_configuratore, QStringLiteral("riga 1"));
    EXPECT_EQ(f->tta_codice_configuratore, QStringLiteral("T9"));
    // Slot 0 is set back to null once read, so that a later launch does not find the old article.
    EXPECT_TRUE(m->passaggio.parametri_tra_programmi[0].isNull());
}
