// The parameters dialog of an extra filter: its inputs made from the
// description at the user's zoom, and the values Conferma and Esc give.
#include "QVPARSTAMPA.h"

#include <QTest>
#include <gtest/gtest.h>

#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "elaborazioni_di_prova.h"
#include "raizeedit_vx.h"

namespace {

class DbParStampa : public vx_test::DbElabora {
protected:
    // The dialog shown for `testo`; `azione` acts on it once it is up and
    // closes it.
    vcl::form_ptr<TPARSTAMPA> mostra_parametri(const QString& testo, std::function<void(TPARSTAMPA*)> azione)
    {
        auto f = vcl::create_scoped_form<TPARSTAMPA>(nullptr);
        // The description must be in place before ShowModal, as the inputs are made from it.
        f->testo = testo;
        // Registered ahead of ShowModal, which does not return until the dialog closes. The action
        // must therefore close it itself, with Conferma or Esc; the returned form still holds the
        // names and values to check.
        rispondi_dialogo(QStringLiteral("TPARSTAMPA"), [azione](QWidget* d) { azione(qobject_cast<TPARSTAMPA*>(d)); });
        f->ShowModal();
        return f;
    }
    static QString tipo_input(QWidget* w)
    {
        if (qobject_cast<trzdatetimeedit_vx*>(w))
            return QStringLiteral("data");
        if (qobject_cast<trznumericedit_vx*>(w))
            return QStringLiteral("numero");
        if (qobject_cast<trzedit_vx*>(w))
            return QStringLiteral("testo");
        // A kind of input not known here gives "?", which no case expects, so it shows up as a
        // failure.
        return QStringLiteral("?");
    }
};

// An item of testo is name, title, operator and type divided by commas, and items are divided by
// semicolons; the three lists hold what each item must give, in the same order.
struct caso_descrizione {
    const char* testo;
    QStringList nomi, titoli, tipi_input;
};

TEST_F(DbParStampa, TheDescriptionGivesOneLabelledInputPerItemTakenAsWritten)
{
    // The unknown types x and y give text inputs, and a closing semicolon adds no item. In the
    // last case the blanks before the first name are dropped while those inside stay: the second
    // name is " a", and " data" with its blank is not the date type, so it gives a text input.
    const caso_descrizione casi[] = {
        {"campo1,Descrizione,%,testo", {"campo1"}, {"Descrizione  (%)"}, {"testo"}},
        {"d,Dal,>=,data;n,Importo,<,numero", {"d", "n"}, {"Dal  (>=)", "Importo  (<)"}, {"data", "numero"}},
        {"a,A,=,x;b,B,<>,y;", {"a", "b"}, {"A  (=)", "B  (<>)"}, {"testo", "testo"}},
        {"  x,X,=,testo; a,Nome ,like, data", {"x", " a"}, {"X  (=)", "Nome   (like)"}, {"testo", "testo"}},
    };
    for (const caso_descrizione& c : casi) {
        SCOPED_TRACE(c.testo);
        QStringList nomi, titoli, tipi;
        int larghezza_numero = 0;
        auto f = mostra_parametri(QLatin1String(c.testo), [&](TPARSTAMPA* d) {
            EXPECT_EQ(d->Caption(), "assegna parametri query");
            for (size_t i = 0; i < d->campo.size(); ++i) {
                EXPECT_EQ(d->campo[i]->objectName(), QStringLiteral("campo_") + QString::number(i));
                EXPECT_EQ(d->campo[i]->parentWidget(), d);
                titoli << d->campo_titolo[i]->Caption();
                tipi << tipo_input(d->campo[i]);
                if (qobject_cast<trznumericedit_vx*>(d->campo[i]))
                    larghezza_numero = d->campo[i]->width();
            }
            // Guards campo[0] for a description that gives no inputs.
            if (!d->campo.empty()) {
                EXPECT_EQ(d->focusWidget(), d->campo[0]) << "the first input has the focus";
            }
            d->v_conferma->click();
        });
        EXPECT_EQ(f->nome_parametri, c.nomi);
        EXPECT_EQ(titoli, c.titoli);
        EXPECT_EQ(tipi, c.tipi_input);
        // Zero means the case had no numeric input; 200 is the width at 100 percent zoom.
        if (larghezza_numero) {
            EXPECT_EQ(larghezza_numero, 200);
        }
    }
}

TEST_F(DbParStampa, EveryMeasureIsScaledByTheZoomAndTruncatedOnItsOwn)
{
    struct caso_zoom {
        const char* zoom;
        int riga, passo_titolo, scarto_input, larghezza_testo, larghezza_numero, punti;
    };
    // Each measure is multiplied and cut down by itself. At 150 the title step is 25 * 150 / 100 =
    // 37 and the input offset 15 * 150 / 100 = 22, together 59, while the row of 40 gives 60. At
    // 125 the text width of 610 gives 762.
    const caso_zoom casi[] = {
        {"100", 40, 25, 15, 610, 200, 8},
        {"150", 60, 37, 22, 915, 300, 12},
        {"125", 50, 31, 18, 762, 250, 10},
    };
    for (const caso_zoom& c : casi) {
        SCOPED_TRACE(c.zoom);
        // The zoom is stored before the dialog is created, since the measures are worked out while
        // its inputs are made.
        imposta(QStringLiteral("utn"), {QStringLiteral("risoluzione_video")}, {QLatin1String(c.zoom)});
        const int zoom = QString::fromLatin1(c.zoom).toInt();
        auto f = mostra_parametri(QStringLiteral("t,Testo,%,testo;n,Numero,=,numero"), [&](TPARSTAMPA* d) {
            ASSERT_EQ(d->campo.size(), 2u);
            // Two rows plus the button panel and 130, a margin that does not grow with the zoom.
            EXPECT_EQ(d->height(), 2 * c.riga + d->pannello_conferma->height() + 130);
            // The first title starts from a scaled 20 and adds one title step: 30 + 37 = 67 at
            // 150, 25 + 31 = 56 at 125.
            EXPECT_EQ(d->campo_titolo[0]->y(), 20 * zoom / 100 + c.passo_titolo);
            EXPECT_EQ(d->campo[0]->y() - d->campo_titolo[0]->y(), c.scarto_input);
            EXPECT_EQ(d->campo_titolo[1]->y() - d->campo[0]->y(), c.passo_titolo);
            EXPECT_EQ(d->campo[0]->x(), 5 * zoom / 100);
            EXPECT_EQ(d->campo[0]->width(), c.larghezza_testo);
            EXPECT_EQ(d->campo[1]->width(), c.larghezza_numero);
            EXPECT_EQ(d->campo[0]->font().pointSize(), c.punti);
            EXPECT_TRUE(d->campo[0]->font().bold());
            EXPECT_EQ(d->v_conferma->x(), d->width() / 2 - d->v_conferma->width() / 2) << "Conferma centred";
            d->v_conferma->click();
        });
    }
}

TEST_F(DbParStampa, ConfermaGivesTheValuesAsTheFilterWritesThemAndEscGivesNone)
{
    const QString testo = QStringLiteral("d,Dal,>=,data;n,Importo,>=,numero;t,Testo,%,testo");
    auto f = mostra_parametri(testo, [](TPARSTAMPA* d) {
        qobject_cast<trzdatetimeedit_vx*>(d->campo[0])->set_Date(QDate(2024, 12, 31));
        qobject_cast<trznumericedit_vx*>(d->campo[1])->set_Value(1234.5);
        // The apostrophe and the final blank must come back untouched: the value is given as
        // typed, with no quoting and no trimming.
        QTest::keyClicks(d->campo[2], QStringLiteral("a'b "));
        d->v_conferma->click();
    });
    EXPECT_EQ(f->valore_parametri, (QStringList{"2024-12-31", "1234.5", "a'b "}));

    // Conferma on untouched inputs gives one empty string for each parameter, so the values still
    // line up with the names by position.
    f = mostra_parametri(testo, [](TPARSTAMPA* d) { d->v_conferma->click(); });
    EXPECT_EQ(f->valore_parametri, (QStringList{"", "", ""})) << "no date, 0 and no text are not used";

    // Text is typed first to show that Esc drops it. The list of values is then empty, not three
    // empty strings, while the names remain; that is how a caller can tell Esc from an untouched
    // Conferma.
    f = mostra_parametri(testo, [](TPARSTAMPA* d) {
        QTest::keyClicks(d->campo[2], QStringLiteral("ab"));
        QTest::keyClick(d->campo[2], Qt::Key_Escape);
    });
    EXPECT_TRUE(f->valore_parametri.isEmpty()) << "Esc: every parameter skipped";
    EXPECT_EQ(f->nome_parametri.size(), 3);
}

// Tests the free function by itself, with no dialog. Whole numbers get no decimal part, the sign
// is kept, and 0 becomes an empty string, the same value an unused parameter has.
TEST(ParStampaNumero, ANumberIsWrittenWithADotAndNoThousands)
{
    EXPECT_EQ(valore_numerico_parametro(1234.5), "1234.5");
    EXPECT_EQ(valore_numerico_parametro(-1234567.25), "-1234567.25");
    EXPECT_EQ(valore_numerico_parametro(10), "10");
    EXPECT_EQ(valore_numerico_parametro(0), "");
}

} // namespace
