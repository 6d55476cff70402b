// The row's extra-data dialog over a movement screen standing on a row:
// what the movement lets be typed, the plant of the movement's customer,
// the job's first sub-job, and Esc dropping the row's pending edit.
#include "QVGESMOV02.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVGESMOV.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "movimento_di_prova.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

using prova_stock::DbMovimento;

// Adds two plants to the movement company, one for the customer C1 and one for C2, so a test can
// type a matching plant and a foreign one. The screen behind the dialog is kept in schermata,
// because the tests check what the dialog writes in the screen's row.
class DbDatiRigaMovimento : public DbMovimento {
protected:
    void SetUp() override
    {
        DbMovimento::SetUp();
        // A plant finds its customer through the shared progressivo: number 1 joins P2 to C2, and
        // number 2 joins P1 to C1.
        ditta(QStringLiteral("insert into pvvt (progressivo, cli_codice) values (1, 'C2'), (2, 'C1')"));
        ditta(QStringLiteral("insert into pvvr (progressivo, riga, punto_vendita) values (1, 1, 'P2'), (2, 1, "
                             "'P1')"));
    }
    // Movement 40 of the counterpart, its row 1 on job J1/S1, the screen on
    // the row, the dialog over it.
    TGESMOV02* apri_dialogo(const QString& cfg_tipo = QStringLiteral("C"),
                            const QString& cfg_codice = QStringLiteral("C1"))
    {
        movimento(40, QStringLiteral("cfg_tipo, cfg_codice"), {cfg_tipo, cfg_codice});
        riga(40, 1, QStringLiteral("J1"), false);
        // There is no where clause, which works because movement 40's single row is the only one
        // in mmr at this point; a test that opens a second dialog empties the tables first.
        ditta(QStringLiteral("update mmr set tipologia = 'S1', descrizione = 'riga'"));
        schermata = apri();
        leggi(schermata, 40);
        memorizza_testata(schermata);
        return dialogo<TGESMOV02>(schermata);
    }
    // Reads the current record of the rows' dataset, so a value typed in the dialog shows here
    // before the row is stored.
    QString riga_campo(const char* nome) const
    {
        return schermata->tabella_righe->FieldByName(QLatin1String(nome))->AsString();
    }
    TGESMOV* schermata = nullptr;
};

TEST_F(DbDatiRigaMovimento, OnlyACustomersMovementTakesAPlantAndOnlyOneOfThatCustomer)
{
    TGESMOV02* fornitore = apri_dialogo(QStringLiteral("F"), QStringLiteral("F1"));
    EXPECT_FALSE(m->abilita_campo(fornitore->v_punto_vendita, true)) << "a supplier's movement";
    fornitore->hide();
    schermata->hide();
    // apri_dialogo writes movement 40 and its row 1 again under the same numbers, so the first
    // ones have to go before the second call.
    ditta(QStringLiteral("delete from mmr"));
    ditta(QStringLiteral("delete from mmt"));

    TGESMOV02* d = apri_dialogo();
    ASSERT_TRUE(m->abilita_campo(d->v_punto_vendita, true));
    scrivi(d->v_punto_vendita, QStringLiteral("P2"));
    // The answer is queued before the Tab, since the message comes up while that key is being
    // handled.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il cliente dell'impianto non corrisponde a quello del "
                                          "movimento"));
    tasto(d->v_punto_vendita, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d->v_punto_vendita) << "the exit is refused";

    scrivi(d->v_punto_vendita, QStringLiteral("P1"));
    tasto(d->v_punto_vendita, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), d->v_punto_vendita);
    EXPECT_EQ(riga_campo("punto_vendita"), QStringLiteral("P1"));
    // One message in all: the refusal of P2. Leaving the field with P1 added none.
    EXPECT_EQ(driver->messages().size(), 1);
}

TEST_F(DbDatiRigaMovimento, TheBottlingFieldsFollowTheCausalsRegisterAndTheNotesAlwaysOpen)
{
    // The causal is changed before the dialog opens, first to "no" and then to "si", and the two
    // register fields must follow it while the notes stay open in both passes.
    for (const auto& [registro, modificabili] : {std::pair{"no", false}, std::pair{"si", true}}) {
        ditta(QStringLiteral("update tmo set registro_imbottigliamento = :r where codice = 'CAR'"),
              {QLatin1String(registro)});
        TGESMOV02* d = apri_dialogo();
        EXPECT_EQ(m->abilita_campo(d->v_contrassegno_doc, true), modificabili) << registro;
        EXPECT_EQ(m->abilita_campo(d->v_attestato_idoneita, true), modificabili) << registro;
        EXPECT_TRUE(m->abilita_campo(d->v_note_imbottigliamento, true)) << registro;
        d->hide();
        schermata->hide();
        ditta(QStringLiteral("delete from mmr"));
        ditta(QStringLiteral("delete from mmt"));
    }
}

TEST_F(DbDatiRigaMovimento, AChangedJobTakesItsFirstSubJobAndAnUnchangedOneKeepsTheRows)
{
    TGESMOV02* d = apri_dialogo();
    EXPECT_EQ(d->v_cms_descrizione->Text(), QStringLiteral("cantiere"));
    EXPECT_EQ(d->v_cmt_descrizione->Text(), QStringLiteral("scavi"));
    scrivi(d->v_cms_codice, QStringLiteral("J1"));
    tasto(d->v_cms_codice, Qt::Key_Tab);
    EXPECT_EQ(riga_campo("tipologia"), QStringLiteral("S1")) << "unchanged";

    scrivi(d->v_cms_codice, QStringLiteral("J2"));
    tasto(d->v_cms_codice, Qt::Key_Tab);
    EXPECT_EQ(riga_campo("tipologia"), QStringLiteral("T1"));
    EXPECT_EQ(d->v_cmt_descrizione->Text(), QStringLiteral("progetto"));
    // The lookup's filter is read after the focus enters the sub-job, by which time it must hold
    // the new job J2 and not J1.
    fuoco(d->v_tipologia);
    EXPECT_EQ(d->visarc_filtro_01, QVariant(QStringLiteral("J2"))) << "the sub-job's lookup keeps to the job";

    // J3 is closed, which is told but not refused: the row still moves to J3's sub-job X.
    driver->answer_message(vcl::mrOk, QStringLiteral("la commessa è chiusa"));
    scrivi(d->v_cms_codice, QStringLiteral("J3"));
    tasto(d->v_cms_codice, Qt::Key_Tab);
    EXPECT_EQ(riga_campo("tipologia"), QStringLiteral("X"));
}

TEST_F(DbDatiRigaMovimento, AnAgentsUserCannotChangeTheRowsDeposit)
{
    ditta(QStringLiteral("insert into tag (codice, tma_codice) values ('AG', 'M1')"));
    TGESMOV02* libero = apri_dialogo();
    EXPECT_TRUE(m->abilita_campo(libero->v_tma_codice, true));
    libero->hide();
    schermata->hide();
    ditta(QStringLiteral("delete from mmr"));
    ditta(QStringLiteral("delete from mmt"));

    // The agent's record alone locks nothing, as the first dialog shows; the deposit is closed
    // once the user carries the agent's code, set here before the second screen opens.
    utente(QStringLiteral("tag_codice"), QStringLiteral("AG"));
    TGESMOV02* d = apri_dialogo();
    EXPECT_FALSE(m->abilita_campo(d->v_tma_codice, true));
    EXPECT_EQ(d->v_tma_descrizione->Text(), QStringLiteral("sede"));
}

TEST_F(DbDatiRigaMovimento, EscDropsTheRowsPendingEditAndConfermaChecksTheRowFirst)
{
    TGESMOV02* d = apri_dialogo();
    // Esc may destroy the dialog or merely hide it. The guarded pointer turns null in the first
    // case, so the check below can accept either without touching a deleted object.
    const QPointer<TGESMOV02> chiuso = d;
    scrivi(d->v_descrizione, QStringLiteral("cambiata"));
    ASSERT_TRUE(schermata->tabella_righe->editing());
    tasto(d->v_descrizione, Qt::Key_Escape);
    EXPECT_FALSE(schermata->tabella_righe->editing());
    EXPECT_EQ(riga_campo("descrizione"), QStringLiteral("riga"));
    EXPECT_TRUE(!chiuso || !chiuso->isVisible()) << "the dialog closed";

    TGESMOV02* e = dialogo<TGESMOV02>(schermata);
    schermata->tabella_righe->Edit();
    // P2 goes straight into the row's field, past the exit check of the dialog's own field, so the
    // mismatch is first met when the focus reaches the confirm button, and the focus is sent back
    // to the plant.
    schermata->tabella_righe->FieldByName(QStringLiteral("punto_vendita"))->set_AsString(QStringLiteral("P2"));
    driver->answer_message(vcl::mrOk, QStringLiteral("il cliente dell'impianto non corrisponde"));
    fuoco(e->v_conferma);
    EXPECT_EQ(QApplication::focusWidget(), e->v_punto_vendita);
}

} // namespace
