// The formula dialog of a bill of materials driven with real keys: the
// variables proposed on entering the empty edit, Enter from value to value,
// the checks of "Conferma", the show-only mode, and the text it hands back
// put into a formula and evaluated.
#include "QVFORMULADSB.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "FormKit.h"
#include "SchermataDiProva.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "ZZPARSING.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

const QString senza_punto_e_virgola = QStringLiteral(
    "la formula deve terminare con il carattere \";\" (punto e virgola)");

QString valore_errato(const QString& pezzo)
{
    return QStringLiteral("valore assegnato all'espressione ") + pezzo + QStringLiteral(" non corretto");
}

// A formula of the bill with the assignments put in, as the explosion does.
QString sostituisci(QString formula, const QString& assegnazioni)
{
    for (const QString& assegnazione : assegnazioni.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype uguale = assegnazione.indexOf(u'=');
        formula.replace(assegnazione.left(uguale), assegnazione.mid(uguale + 1));
    }
    return formula;
}

class DbFormulaDistinta : public vx_test::DbSchermata {
protected:
    void SetUp() override
    {
        DbSchermata::SetUp();
        // Enter must stay in the edit even where it moves on as Tab.
        imposta(QStringLiteral("utn"), {QStringLiteral("return_tab")}, {QStringLiteral("si")});
        esegui_ditta(QStringLiteral("insert into arv (art_codice, variabile, descrizione) values "
                                    "('ART1', 'A', 'altezza'), ('ART1', 'B', 'base'), "
                                    "('ART2', 'X', 'zeta'), ('ART2', 'Y', 'alfa'), ('ART3', 'L', 'lunghezza')"));
    }

    // The dialog of an article, not yet shown.
    static vcl::form_ptr<TFORMULADSB> crea(const QString& articolo, const QString& formula = QString(),
                                           bool visualizza = false)
    {
        auto d = vcl::create_scoped_form<TFORMULADSB>(nullptr);
        d->art_codice = articolo;
        d->formula = formula;
        d->visualizza = visualizza;
        return d;
    }
    // Shows the dialog modally, as its callers do, and runs `utente` inside
    // its loop with the focus on the list; a dialog still open afterwards is
    // left with Esc. The error messages the dialog is to show are answered
    // in their order. The modal result.
    int esegui(TFORMULADSB* d, const std::function<void()>& utente, const QStringList& messaggi = {})
    {
        driver->let_run(QStringLiteral("FORMULADSB"));
        for (const QString& m : messaggi)
            driver->answer_message(vcl::mrOk, m);
        QTimer::singleShot(0, [d, utente] {
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            fuoco(d->v_griglia);
            utente();
            if (d->isVisible())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        return d->ShowModal();
    }
    static void conferma(TFORMULADSB* d)
    {
        QTest::mouseClick(d->v_conferma, Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(DbFormulaDistinta, EnteringTheEmptyEditProposesTheVariablesAndEnterWalksTheValues)
{
    auto d = crea(QStringLiteral("ART1"));
    const int risultato = esegui(d.get(), [&] {
        fuoco(d->v_formula);
        EXPECT_EQ(d->v_formula->Text(), QStringLiteral("A= ;B= ;"));
        EXPECT_EQ(d->v_formula->cursorPosition(), 3); // after "A= "

        QTest::keyClicks(d->v_formula, QStringLiteral("2"));
        QTest::keyClick(d->v_formula, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d->v_formula);
        EXPECT_EQ(d->v_formula->cursorPosition(), 8); // before the next ";"
        QTest::keyClicks(d->v_formula, QStringLiteral("3,5"));
        // After the last value Enter has nowhere to go.
        QTest::keyClick(d->v_formula, Qt::Key_Return);
        EXPECT_EQ(d->v_formula->cursorPosition(), 11);
        EXPECT_EQ(d->v_formula->Text(), QStringLiteral("A= 2;B= 3,5;"));
        conferma(d.get());
    });
    EXPECT_EQ(risultato, int(vcl::mrOk));
    EXPECT_TRUE(driver->messages().isEmpty());
    EXPECT_EQ(d->formula, QStringLiteral("A= 2;B= 3,5;"));
}

TEST_F(DbFormulaDistinta, TheVariablesComeInTheOrderOfTheirDescriptions)
{
    auto d = crea(QStringLiteral("ART2"));
    esegui(d.get(), [&] {
        QStringList lista;
        for (d->arv->First(); !d->arv->Eof(); d->arv->Next())
            lista << d->arv->FieldByName(QStringLiteral("variabile"))->AsString();
        EXPECT_EQ(lista, (QStringList{"Y", "X"}));
        fuoco(d->v_formula);
        EXPECT_EQ(d->v_formula->Text(), QStringLiteral("Y= ;X= ;"));
    });

    // A text already there is left as it is.
    auto data = crea(QStringLiteral("ART2"), QStringLiteral("X=1;"));
    esegui(data.get(), [&] {
        fuoco(data->v_formula);
        EXPECT_EQ(data->v_formula->Text(), QStringLiteral("X=1;"));
    });
}

TEST_F(DbFormulaDistinta, ConfermaChecksTheEndAndTheCharactersOfEveryValue)
{
    struct caso {
        QString testo;
        QStringList messaggi; // none: accepted
    };
    const caso casi[] = {
        {QStringLiteral("A=2;B=3,5;"), {}},
        {QStringLiteral("A=2;B=3"), {senza_punto_e_virgola}},
        {QStringLiteral("A=x;B=y;"), {valore_errato(QStringLiteral("A=x;")), valore_errato(QStringLiteral("B=y;"))}},
        {QStringLiteral("A=2;B=y;"), {valore_errato(QStringLiteral("B=y;"))}},
        {QStringLiteral("A= ;"), {}},
        {QStringLiteral("A=-1.5;B=+2;"), {}},
        {QStringLiteral("A=2 5;"), {valore_errato(QStringLiteral("A=2 5;"))}},
        {QStringLiteral("A=B=2;"), {valore_errato(QStringLiteral("A=B=2;"))}}, // after the first "="
        {QStringLiteral("7;"), {}},                                            // no "=": the whole piece is the value
        {QStringLiteral("A=1.2.3;"), {}}, // characters only: the evaluator refuses it
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        const qsizetype prima = driver->messages().size();
        auto d = crea(QStringLiteral("ART1"), QStringLiteral("A=0;"));
        const int risultato = esegui(
            d.get(),
            [&] {
                fuoco(d->v_formula);
                d->v_formula->set_Text(c.testo);
                conferma(d.get());
                if (!c.messaggi.isEmpty()) {
                    // Refused: the focus back in the edit, the dialog open.
                    EXPECT_TRUE(d->isVisible());
                    EXPECT_EQ(QApplication::focusWidget(), d->v_formula);
                }
            },
            c.messaggi);
        EXPECT_EQ(driver->messages().mid(prima), c.messaggi);
        EXPECT_EQ(risultato, int(c.messaggi.isEmpty() ? vcl::mrOk : vcl::mrCancel));
        EXPECT_EQ(d->formula, c.messaggi.isEmpty() ? c.testo : QStringLiteral("A=0;"));
    }
}

TEST_F(DbFormulaDistinta, AnArticleWithoutVariablesAcceptsAnEmptyText)
{
    auto d = crea(QStringLiteral("NESSUNA"), QStringLiteral("non toccata"));
    const int risultato = esegui(d.get(), [&] {
        d->v_formula->set_Text(QString());
        fuoco(d->v_formula);
        EXPECT_TRUE(d->v_formula->Text().isEmpty());
        conferma(d.get());
    });
    EXPECT_EQ(risultato, int(vcl::mrOk));
    EXPECT_TRUE(driver->messages().isEmpty());
    EXPECT_TRUE(d->formula.isEmpty());
}

TEST_F(DbFormulaDistinta, ShownOnlyTheTextCannotChangeAndConfermaReturnsIt)
{
    auto d = crea(QStringLiteral("ART1"), QStringLiteral("A=1;B=2;"), true);
    const int risultato = esegui(d.get(), [&] {
        EXPECT_TRUE(d->v_formula->ReadOnly());
        EXPECT_FALSE(d->v_formula->TabStop());
        fuoco(d->v_conferma);
        QTest::keyClick(d->v_conferma, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), d->v_formula);
        fuoco(d->v_formula);
        QTest::keyClicks(d->v_formula, QStringLiteral("9"));
        EXPECT_EQ(d->v_formula->Text(), QStringLiteral("A=1;B=2;"));
        conferma(d.get());
    });
    EXPECT_EQ(risultato, int(vcl::mrOk));
    EXPECT_EQ(d->formula, QStringLiteral("A=1;B=2;"));

    // Nothing is proposed into a text that may not change.
    auto vuota = crea(QStringLiteral("ART1"), QString(), true);
    esegui(vuota.get(), [&] {
        fuoco(vuota->v_formula);
        EXPECT_TRUE(vuota->v_formula->Text().isEmpty());
    });
}

TEST_F(DbFormulaDistinta, OpenedByNameItReturnsTheTypedValuesForTheFormula)
{
    inizializza_QVFORMULADSB();
    const vcl::RegisteredClass* classe = vcl::FindClass(QStringLiteral("TFORMULADSB"));
    ASSERT_NE(classe, nullptr);
    const auto form = vcl::scoped(qobject_cast<vcl::TForm*>(classe->create(nullptr)));
    auto* d = qobject_cast<TFORMULADSB*>(form.get());
    ASSERT_NE(d, nullptr);
    d->art_codice = QStringLiteral("ART3");
    EXPECT_EQ(esegui(d,
                     [d] {
                         fuoco(d->v_formula);
                         QTest::keyClicks(d->v_formula, QStringLiteral("2"));
                         conferma(d);
                     }),
              int(vcl::mrOk));
    EXPECT_EQ(d->formula, QStringLiteral("L= 2;"));
    EXPECT_EQ(calcola_formula(sostituisci(QStringLiteral("2*L"), d->formula)), 4.0L);
    EXPECT_EQ(calcola_formula(sostituisci(QStringLiteral("L*3"), QStringLiteral("L=1,5;"))), 4.5L);
}

} // namespace
