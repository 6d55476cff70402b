// The execute base from the launcher: Conferma shows the program's query in
// the viewer, modal and freed, or beside the form freeing itself; no viewer
// at all when the program hides it; the saved set applied on the first
// entry only; the exit check that keeps the form open.
#include "QVESEGUI.h"

#include <QPointer>
#include <QTest>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVESEGUIPROVA.h"
#include "QVVISESEGUI.h"
#include "TDBTableView.h"
#include "TRzBitBtn.h"
#include "elaborazioni_di_prova.h"
#include "raizeedit_vx.h"

namespace {

// Works on two articles, A1 and A2, and on one registered program opened through the launcher as a
// user would.
class DbEsegui : public vx_test::DbElabora {
protected:
    void SetUp() override
    {
        DbElabora::SetUp();
        registra_classe<TESEGUIPROVA>(QStringLiteral("TESEGUIPROVA"));
        programma(QStringLiteral("ESEGUIPROVA"), QStringLiteral("esecuzione di prova"));
        // The parameter :c is used twice, so each article's description follows from its code:
        // "articolo A1", "articolo A2".
        for (const char* codice : {"A1", "A2"})
            esegui_ditta(QStringLiteral("insert into art (codice, descrizione1) values (:c, concat('articolo ', :c))"),
                         {QLatin1String(codice)});
    }

    // The program as the menus open it.
    TESEGUIPROVA* apri()
    {
        // The code is passed in lower case although it is registered in capitals; the launcher
        // must find it all the same.
        EXPECT_TRUE(m->esegui_programma(QStringLiteral("eseguiprova"), QVariant(), false));
        TESEGUIPROVA* f = lanciata<TESEGUIPROVA>();
        EXPECT_TRUE(f);
        return f;
    }

    // Reads column 0, which is the article code in the queries these tests use.
    static QStringList righe(TVISESEGUI* v)
    {
        QStringList r;
        for (int i = 0; i < v->cx_griglia_tabella->row_count(); ++i)
            r << v->cx_griglia_tabella->cell_text(i, 0);
        return r;
    }
};

TEST_F(DbEsegui, AHiddenGridRunsOnlyThePreparedQuery)
{
    TESEGUIPROVA* f = apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->tipo_programma, QStringLiteral("ESEGUI"));
    EXPECT_EQ(f->modale, QStringLiteral("si"));
    // With the grid hidden, Conferma still prepares the query once but skips
    // prepara_visualizzazione and leaves pr without a viewer.
    f->nascondi_griglia = true;
    f->v_conferma->click();
    EXPECT_EQ(f->query_preparate, 1);
    EXPECT_EQ(f->visualizzazioni, 0);
    EXPECT_TRUE(f->pr.isNull());
}

TEST_F(DbEsegui, AModalViewerShowsTheQueryAndIsFreedAfterwards)
{
    TESEGUIPROVA* f = apri();
    ASSERT_TRUE(f);
    // Set before Conferma because the viewer receives them when it is created; the handler then
    // reads them back from the viewer.
    f->programma_collegato = QStringLiteral("PROGA");
    f->campo_programma_collegato = QStringLiteral("codice");
    f->titoli_minuscoli = QStringLiteral("no");
    QStringList viste;
    QString titolo, collegato;
    driver->handle_form(QStringLiteral("VISESEGUI"), [&](QWidget* w) {
        auto* v = dynamic_cast<TVISESEGUI*>(w);
        // The driver answers before the show: shown here as the modal
        // loop would.
        v->show();
        QApplication::processEvents();
        // Everything is copied out while the viewer is up, since it is gone by the time click()
        // has returned and the deferred deletes have run.
        viste = righe(v);
        titolo = v->Caption();
        collegato = v->programma_collegato + u'/' + v->campo_programma_collegato + u'/' + v->cod_programma;
        return int(vcl::mrOk);
    });
    f->v_conferma->click();
    // A plain processEvents() does not carry out deferred deletes outside the event loop that
    // posted them, so they are sent by name before looking at pr.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(viste, (QStringList{"A1", "A2"}));
    EXPECT_EQ(titolo, QStringLiteral("VISESEGUI ") + f->Caption());
    EXPECT_EQ(collegato, QStringLiteral("PROGA/codice/ESEGUIPROVA"));
    EXPECT_EQ(f->visualizzazioni, 1);
    EXPECT_TRUE(f->pr.isNull()) << "freed after the modal show";
    EXPECT_FALSE(f->query->Active()) << "the viewer closes the caller's query";
}

// The situation columns and join go into the viewer's copy: a program that
// writes its query once shows the same grid at every Conferma, its own text
// untouched (a join added twice would repeat its alias).
TEST_F(DbEsegui, TheSituationRewriteLeavesTheProgramsQueryForTheNextConferma)
{
    // Adds a third column and a join of art with itself under the alias a2. The join is on the
    // same code, so the new column repeats the article's own description.
    esegui_arc(QStringLiteral("insert into pgp (prg_codice, campi_sit, join_sit) values ('ESEGUIPROVA', "
                              "'a2.descrizione1 as situazione', 'left join art a2 on a2.codice = art.codice')"));
    TESEGUIPROVA* f = apri();
    ASSERT_TRUE(f);
    // The columns are qualified because the join brings in a second codice; the default text, with
    // a bare codice, would be ambiguous.
    f->testo = QStringLiteral("select art.codice, art.descrizione1 from art order by art.codice");
    // From the second Conferma the program no longer writes its text, so a rewrite left in its
    // query would be rewritten again and a2 would appear twice.
    f->testo_una_volta = true;
    for (int giro = 1; giro <= 2; ++giro) {
        SCOPED_TRACE(giro);
        QStringList situazione;
        // Set again at each turn, as it captures that turn's own list.
        driver->handle_form(QStringLiteral("VISESEGUI"), [&](QWidget* w) {
            auto* v = dynamic_cast<TVISESEGUI*>(w);
            v->show();
            QApplication::processEvents();
            // Column 2 is the one added after codice and descrizione1.
            for (int i = 0; i < v->cx_griglia_tabella->row_count(); ++i)
                situazione << v->cx_griglia_tabella->cell_text(i, 2);
            return int(vcl::mrOk);
        });
        f->v_conferma->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(situazione, (QStringList{"articolo A1", "articolo A2"}));
        // Trimmed because the text of a string list ends with a line break that testo does not
        // have.
        EXPECT_EQ(f->query->SQL().Text().trimmed(), f->testo) << "the program's own text";
    }
}

TEST_F(DbEsegui, AViewerBesideTheFormStaysOpenAndFreesItselfOnClose)
{
    TESEGUIPROVA* f = apri();
    ASSERT_TRUE(f);
    f->modale = QStringLiteral("no");
    f->v_conferma->click();
    // A QPointer turns null when its object is destroyed, which is how the viewer freeing itself
    // is seen below.
    QPointer<TVISESEGUI> v = f->pr;
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(righe(v), (QStringList{"A1", "A2"}));
    v->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(v.isNull());
    EXPECT_TRUE(f->isVisible());
}

TEST_F(DbEsegui, TheAutomaticSavedSetComesOnTheFirstEntryOnly)
{
    impostazione(QStringLiteral("filtri_automatici"), QStringLiteral("si"));
    esegui_arc(QStringLiteral("insert into parsel (utn_codice, prg_codice, codice, privato, campi_valori) values "
                              "('MARIO', 'ESEGUIPROVA', 'serie', 'si', 'v_primo=A;')"));
    int offerte = 0;
    // Counts the offers of the saved set and cancels each one, so the count shows when the dialog
    // comes up and not what it applies.
    driver->handle_form(QStringLiteral("TASSPARSEL"), [&](QWidget*) {
        ++offerte;
        return int(vcl::mrCancel);
    });
    TESEGUIPROVA* f = apri();
    ASSERT_TRUE(f);
    fuoco(f->v_primo);
    EXPECT_EQ(offerte, 1);
    EXPECT_EQ(f->descrizioni, 1);
    // Moving to Conferma and back enters the first field a second time, the step that would bring
    // the dialog up again if the form did not remember the first entry.
    fuoco(f->v_conferma);
    fuoco(f->v_primo);
    EXPECT_EQ(offerte, 1) << "never again for the same form";
}

TEST_F(DbEsegui, AnExitCheckAnsweringNoKeepsTheFormOpen)
{
    TESEGUIPROVA* f = apri();
    ASSERT_TRUE(f);
    QPointer<TESEGUIPROVA> viva(f);
    // Turns the exit check on; the answer then comes from uscita_consentita through
    // controlli_uscita.
    f->controllo_uscita = true;
    f->uscita_consentita = false;
    f->v_esci->click();
    // Without this a form already marked for deletion would still look alive and the test would
    // pass wrongly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(viva);
    EXPECT_TRUE(f->isVisible());
    f->uscita_consentita = true;
    f->v_esci->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either outcome counts as closed: freed, or still there but hidden.
    EXPECT_TRUE(viva.isNull() || !viva->isVisible());
}

} // namespace
