/*
 * Checks registro_dcm against the dcm table: starting an edit writes a row for the user and the
 * document, warns about other users' rows and may be refused by the company's password. The
 * fixture writes the settings, adds other users' rows by plain SQL and scripts the answers to the
 * messages and the password dialog. The tests then compare the stored rows, the messages shown and
 * the value returned, where true means the edit was refused. Answers are queued before the call
 * that opens the dialogs, because that call needs them to finish.
 */
#include "registro_dcm.h"

#include <gtest/gtest.h>

#include "QVIMPALF.h"
#include "griglie_di_prova.h"
#include "query_vx.h"

namespace {

class DbRegistroDocumenti : public vx_test::DbGriglie {
protected:
    // The screen that owns the statements.
    std::unique_ptr<QWidget> schermata = std::make_unique<QWidget>();

    // To be called before a registro_dcm is built: with the setting off at that moment its three
    // statements stay null.
    void accendi(const QString& password = QString())
    {
        imposta(QStringLiteral("dit"),
                {QStringLiteral("avviso_documento_in_modifica"), QStringLiteral("pswd_documento_in_modifica")},
                {QStringLiteral("si"), password});
    }
    // Writes to dcm without going through a registro_dcm, so the row belongs to no object under
    // test and has to survive whatever those objects delete.
    void altro_utente(const QString& utente, int progressivo, const QString& tabella = QStringLiteral("mmt"))
    {
        esegui_ditta(QStringLiteral("insert into dcm (tabella, progressivo, utente_modifica) values (:t, :p, :u)"),
                     {tabella, progressivo, utente});
    }
    // "tabella/progressivo/utente" of every row, in the order written.
    QStringList righe()
    {
        auto q = db::query(m->arcdit,
                           QStringLiteral("select tabella, progressivo, utente_modifica from dcm order by id"));
        q->Open();
        QStringList r;
        for (; !q->Eof(); q->Next())
            r << q->Fields(0)->AsString() + u'/' + q->Fields(1)->AsString() + u'/' + q->Fields(2)->AsString();
        return r;
    }
    // The password dialog's answer: `digitata`, or Esc.
    void rispondi_password(const QString& digitata, bool esc = false)
    {
        // Queued for the next TIMPALF. The checks run inside the dialog, before the answer is set,
        // so they see the values the caller prepared and not the ones written here.
        driver->handle_form(QStringLiteral("TIMPALF"), [digitata, esc](QWidget* w) {
            auto* d = qobject_cast<TIMPALF*>(w);
            EXPECT_EQ(d->v_form_caption, QStringLiteral("Programma protetto da password"));
            EXPECT_EQ(d->v_descrizione_caption, QStringLiteral("password accesso"));
            EXPECT_EQ(d->v_width_campo, 20);
            EXPECT_EQ(d->tipo_campo, QStringLiteral("alfa"));
            EXPECT_TRUE(d->campo_password);
            EXPECT_TRUE(d->valore_passato.toString().isEmpty());
            // Esc hands back an empty value together with the flag, so the typed text is dropped
            // even when it would have been the right password.
            d->valore_passato = esc ? QString() : digitata;
            d->premuto_escape = esc;
            return int(vcl::mrOk);
        });
    }
};

// No accendi() here. A row of another user is present on the same document, so the silence comes
// from the setting and not from an empty table.
TEST_F(DbRegistroDocumenti, SettingOffPreparesNothingAndAnswersFalse)
{
    altro_utente(QStringLiteral("LUCIA"), 7);
    registro_dcm r(schermata.get(), QStringLiteral("mmt"), QStringLiteral("MARIO"));
    EXPECT_EQ(r.query_dcm_insert, nullptr);
    EXPECT_EQ(r.query_dcm_delete, nullptr);
    EXPECT_EQ(r.query_dcm_read, nullptr);
    EXPECT_FALSE(r.aggiorna_dcm(QStringLiteral("edit"), 7));
    EXPECT_FALSE(r.aggiorna_dcm(QStringLiteral("azzera"), 7));
    EXPECT_TRUE(r.altri_utenti(7).isEmpty());
    EXPECT_EQ(righe(), QStringList{"mmt/7/LUCIA"});
    EXPECT_TRUE(driver->messages().isEmpty());
}

TEST_F(DbRegistroDocumenti, EditWarnsAboutTheOthersAndTheOverridePasswordDecides)
{
    // One edit by MARIO and its expected outcome. `messaggi` is in the order shown, and its size
    // also tells the loop how many answers to queue.
    struct Caso {
        const char* nome;
        QStringList altri;
        QString password; // the company's; empty: none asked
        QString digitata; // the answer; null: no dialog expected
        bool esc;
        bool rifiutato;
        QStringList messaggi;
    };
    // A single user is named inside the sentence. With more, the count comes first and each name
    // is followed by a carriage return, the last one included.
    const QString uno = QStringLiteral("il documento è in gestione dall'utente: LUCIA");
    const QString tre = QStringLiteral("il documento è in gestione da 3 utenti\rLUCIA\rPIERO\rANNA\r");
    const Caso casi[] = {
        {"nobody else", {}, "segreto", QString(), false, false, {}},
        {"one other, no password", {"LUCIA"}, "", QString(), false, false, {uno}},
        {"three others listed after the count", {"LUCIA", "PIERO", "ANNA"}, "", QString(), false, false, {tre}},
        {"right password", {"LUCIA"}, "Segreto 1", "Segreto 1", false, false, {uno}},
        {"an empty password is refused silently", {"LUCIA"}, "segreto", "", false, true, {uno}},
        {"Esc is refused silently", {"LUCIA"}, "segreto", "segreto", true, true, {uno}},
        {"a wrong one", {"LUCIA"}, "segreto", "sbagliata", false, true, {uno, "password errata"}},
        {"compared as stored, case included", {"LUCIA"}, "segreto", "SEGRETO", false, true, {uno, "password errata"}},
    };
    // Each case gets its own number, 101 for the first and 108 for the last, because the other
    // users' rows of earlier cases stay in the table and would otherwise be counted again.
    int progressivo = 100;
    for (const Caso& c : casi) {
        ++progressivo;
        accendi(c.password);
        for (const QString& u : c.altri)
            altro_utente(u, progressivo);
        // Another document of MARIO's and the same number of another table are not the others.
        altro_utente(QStringLiteral("ZETA"), progressivo, QStringLiteral("opt"));
        // Built after accendi() and inside the loop, so each case starts with its own password and
        // MARIO's row from the case before is removed with the old object.
        registro_dcm r(schermata.get(), QStringLiteral("mmt"), QStringLiteral("MARIO"));
        // The warning, the password, then its error.
        for (int i = 0; i < c.messaggi.size(); ++i) {
            // With {uno, "password errata"} the queue becomes warning, password dialog, error. The
            // dialog is tied to the first message, and isNull rather than isEmpty decides, so a
            // zero-length answer still counts as one.
            driver->answer_message(vcl::mrOk, c.messaggi[i]);
            if (i == 0 && !c.digitata.isNull())
                rispondi_password(c.digitata, c.esc);
        }
        // The driver's list grows through the whole test. Case 102 shows one message, so case 103
        // starts from position 1 and compares only what follows.
        const int prima = int(driver->messages().size());
        EXPECT_EQ(r.aggiorna_dcm(QStringLiteral("edit"), progressivo), c.rifiutato) << c.nome;
        EXPECT_EQ(driver->messages().mid(prima), c.messaggi) << c.nome;
        const QString mia = QStringLiteral("mmt/") + QString::number(progressivo) + QStringLiteral("/MARIO");
        // A refused edit must leave no row: for the first case "mmt/101/MARIO" is expected, for a
        // wrong password the matching row must be missing.
        EXPECT_EQ(righe().contains(mia), !c.rifiutato) << c.nome;
    }
}

// The names hold a quote and a backslash, which would break or change a statement put together by
// joining text.
TEST_F(DbRegistroDocumenti, NamesWithQuotesAreBoundAndTheSameUserTwiceIsNoOther)
{
    accendi();
    const QString utente = QStringLiteral("o'b\\");
    const QString tabella = QStringLiteral("m't\\");
    registro_dcm prima(schermata.get(), tabella, utente);
    registro_dcm seconda(schermata.get(), tabella, utente);
    EXPECT_FALSE(prima.aggiorna_dcm(QStringLiteral("edit"), 5));
    EXPECT_FALSE(seconda.aggiorna_dcm(QStringLiteral("edit"), 5));
    EXPECT_TRUE(driver->messages().isEmpty());
    EXPECT_EQ(righe(), (QStringList{"m't\\/5/o'b\\", "m't\\/5/o'b\\"}));

    registro_dcm altro(schermata.get(), tabella, QStringLiteral("LUCIA"));
    // LUCIA has not started an edit, so she has no row herself. The same user is listed twice: the
    // answer has one entry per row, without merging duplicates.
    EXPECT_EQ(altro.altri_utenti(5), (QStringList{utente, utente}));

    // Called on the first object only, yet the second one's row goes too: rows are matched by
    // table, number and user, not by the object that wrote them.
    prima.aggiorna_dcm(QStringLiteral("azzera"), 5);
    EXPECT_TRUE(righe().isEmpty()) << "azzera removes every row of the user on the document";
}

TEST_F(DbRegistroDocumenti, AzzeraAndTheScreensEndRemoveOnlyTheirOwnRows)
{
    accendi();
    altro_utente(QStringLiteral("LUCIA"), 8);
    {
        // The inner block sets the lifetime of the two registers. The widget passed as owner
        // outlives it, so the rows disappear because the registro_dcm objects are destroyed.
        registro_dcm r(schermata.get(), QStringLiteral("mmt"), QStringLiteral("MARIO"));
        // Only a part of the warning is given here. The edit on 9 needs no answer, since nobody
        // else is on that document.
        driver->answer_message(vcl::mrOk, QStringLiteral("LUCIA"));
        r.aggiorna_dcm(QStringLiteral("edit"), 8);
        r.aggiorna_dcm(QStringLiteral("edit"), 9);
        r.aggiorna_dcm(QStringLiteral("azzera"), 9);
        EXPECT_EQ(righe(), (QStringList{"mmt/8/LUCIA", "mmt/8/MARIO"}));
        // The same user in a second screen on the same document.
        registro_dcm seconda(schermata.get(), QStringLiteral("mmt"), QStringLiteral("MARIO"));
        // MARIO's own row from the first register is not counted, so the second one is warned
        // about LUCIA alone.
        driver->answer_message(vcl::mrOk, QStringLiteral("LUCIA"));
        seconda.aggiorna_dcm(QStringLiteral("edit"), 8);
        EXPECT_EQ(righe(), (QStringList{"mmt/8/LUCIA", "mmt/8/MARIO", "mmt/8/MARIO"}));
    }
    // Both screens closed with the document open: their rows went with them.
    EXPECT_EQ(righe(), QStringList{"mmt/8/LUCIA"});

    // An action that is neither "edit" nor "azzera" answers false and changes nothing, and the end
    // of the temporary object leaves LUCIA's row in place as well.
    EXPECT_FALSE(registro_dcm(schermata.get(), QStringLiteral("mmt"), QStringLiteral("MARIO"))
                     .aggiorna_dcm(QStringLiteral("altro"), 8));
    EXPECT_EQ(righe(), QStringList{"mmt/8/LUCIA"});
}

TEST_F(DbRegistroDocumenti, TheSettingTurnedOffLaterStopsTheRegister)
{
    accendi();
    registro_dcm r(schermata.get(), QStringLiteral("mmt"), QStringLiteral("MARIO"));
    // Changed after the constructor has run with the setting on, so the test passes only if
    // aggiorna_dcm looks at the setting again at the time of the call.
    imposta(QStringLiteral("dit"), {QStringLiteral("avviso_documento_in_modifica")}, {QStringLiteral("no")});
    EXPECT_FALSE(r.aggiorna_dcm(QStringLiteral("edit"), 3));
    EXPECT_TRUE(righe().isEmpty());
}

} // namespace
