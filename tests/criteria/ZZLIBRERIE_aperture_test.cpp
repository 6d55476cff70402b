// The selection openers as print and batch programs call them, the archives'
// forms answered for real, and the applying routines with their obsolete
// lines, extra filters and readable copies.
#include "ZZLIBRERIE_aperture.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "ErrorOf.h"
#include "TMyQuery.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "applicazione_selezione.h"
#include "elaborazioni_di_prova.h"
#include "inizializza_criteria.h"
#include "raizeedit_vx.h"
#include "selezione_famiglia.h"
#include "tfiltro_extra.h"

namespace {

// An unrestricted criterion: a range from the empty code to z repeated over the given length, with
// no list. A length of 4 gives "zzzz" as the upper limit.
criterio_selezione aperture_libero(int z) { return {QStringLiteral("incluso in"), QString(), QString(z, u'z'), {}}; }

criteri_articoli aperture_articoli_liberi()
{
    criteri_articoli c;
    // Goes through the entity's own table of members, so each criterion gets the z length that
    // belongs to its field and a member added to the table is covered as well.
    for (const auto& m : entita_articoli().membri)
        c.*m.criterio = aperture_libero(m.lunghezza_z);
    return c;
}

// Fixture for the openers and the applying routines. An opener fills the criteria, possibly
// through a dialog answered here; an applying routine adds them to a query and leaves a readable
// copy in ARC->selezioni.
class DbAperture : public vx_test::DbElabora {
protected:
    void SetUp() override
    {
        DbElabora::SetUp();
        inizializza_criteria();
        // The extra filters are variables shared by the whole process, so a filter left by one
        // test would add a line to the queries of the next.
        for (QString* f : {&filtro_extra_articoli, &filtro_extra_clienti, &filtro_extra_nominativi,
                           &filtro_extra_fornitori, &filtro_extra_agenti})
            f->clear();
        m->svuota_filtri_selezioni();
    }
    // The extra-filter dialog `nome` comes and is confirmed leaving `filtro`.
    void filtro_extra(const QString& nome, const QString& filtro)
    {
        // The answer runs later, when the dialog opens, so the filter is captured by value: the
        // caller's string may be gone by then.
        rispondi_dialogo(nome, [filtro](QWidget* w) {
            auto* d = static_cast<tfiltro_extra*>(w);
            EXPECT_TRUE(d->filtro_extra.isEmpty()) << "the dialog starts empty";
            d->filtro_extra = filtro;
            d->v_conferma->click();
        });
    }
    // Gives null when the form has no edit of that name.
    static trzedit_vx* edit(QWidget* f, const char* nome) { return f->findChild<trzedit_vx*>(QLatin1String(nome)); }
    static TMyQuery* query_dove(TMyQuery& q, const char* tabella)
    {
        q.SQL().AddStrings({QStringLiteral("select * from ") + QLatin1String(tabella), QStringLiteral("where 1=1")});
        return &q;
    }
};

// A passed code replaces the selection form: the range becomes A100 to A100 and the other criteria
// are opened again. The extra filter dialog is separate and still comes when its setting is on.
TEST_F(DbAperture, APassedArticleCodeShowsNoFormButTheExtraFilterStillComes)
{
    impostazione(QStringLiteral("selart_filtro_extra"), QStringLiteral("si"));
    criteri_articoli c;
    // Restricted beforehand, so that the return to open ranges can be seen.
    c.tgm_codice = {QStringLiteral("in elenco"), QString(), QString(), {QStringLiteral("G1")}};
    c.descrizione = {QStringLiteral("contiene"), QStringLiteral("vite"), QString(), {}};
    // Each flag starts with the opposite of the value expected afterwards, which proves that the
    // opener sets all three.
    bool escludi = true, escape = true, eseguito = false;
    filtro_extra(QStringLiteral("TSELART01"), QStringLiteral("and art.tsa_codice = 'S1'"));
    apri_selezione_articoli(c, escludi, escape, eseguito, QStringLiteral("A100"));
    EXPECT_EQ(c.codice.selezione, QStringLiteral("incluso in"));
    EXPECT_EQ(c.codice.da, QStringLiteral("A100"));
    EXPECT_EQ(c.codice.a, QStringLiteral("A100"));
    EXPECT_TRUE(c.tgm_codice.lista.isEmpty());
    EXPECT_EQ(c.tgm_codice.a, QStringLiteral("zzzz"));
    EXPECT_EQ(c.descrizione.selezione, QStringLiteral("incluso in"));
    EXPECT_EQ(c.descrizione.da, QString());
    EXPECT_EQ(c.descrizione.a, QString(30, u'z'));
    EXPECT_EQ(c.tub_codice.a, QStringLiteral("zzzz"));
    EXPECT_FALSE(escludi);
    EXPECT_FALSE(escape);
    EXPECT_TRUE(eseguito);
    EXPECT_EQ(filtro_extra_articoli, QStringLiteral("and art.tsa_codice = 'S1'"));
}

// Criteria go into the form and come back from it. Confirming or leaving with Esc changes the
// escape flag, not what is given back, so a caller must test the flag before using the criteria.
TEST_F(DbAperture, TheArticleFormShowsTheCriteriaAndGivesBackWhatItHolds)
{
    for (const bool conferma : {true, false}) {
        SCOPED_TRACE(conferma ? "Conferma" : "Esc");
        criteri_articoli c = aperture_articoli_liberi();
        c.codice = {QStringLiteral("escluso da"), QStringLiteral("A"), QStringLiteral("B"), {}};
        c.tgm_codice = {QStringLiteral("in elenco"),
                        QString(),
                        QStringLiteral("zzzz"),
                        {QStringLiteral("G2"), QStringLiteral("G1")}};
        bool escludi = false, escape = !conferma, eseguito = false;
        rispondi_dialogo(QStringLiteral("TSELART"), [conferma](QWidget* f) {
            EXPECT_EQ(f->findChild<trzcombobox_vx*>(QStringLiteral("v_selezione_art_codice"))->Text(),
                      QStringLiteral("escluso da"));
            EXPECT_EQ(edit(f, "v_da_art_codice")->Text(), QStringLiteral("A"));
            EXPECT_EQ(f->findChild<trzcombobox_vx*>(QStringLiteral("v_art_tgm_codice_lista"))->Items(),
                      (QStringList{QStringLiteral("G2"), QStringLiteral("G1")}))
                << "the codes in the program's order";
            // The field is entered before its text is set; in the second turn Esc is then sent to
            // this same field.
            fuoco(edit(f, "v_a_art_tcm_codice"));
            edit(f, "v_a_art_tcm_codice")->set_Text(QStringLiteral("C9"));
            f->findChild<vcl::TRzCheckBox*>(QStringLiteral("v_escludi_obsoleti"))->set_Checked(true);
            if (conferma) {
                f->findChild<vcl::TRzBitBtn*>(QStringLiteral("v_conferma"))->click();
            } else {
                QTest::keyClick(edit(f, "v_a_art_tcm_codice"), Qt::Key_Escape);
            }
        });
        // The empty code is what makes the opener show the form.
        apri_selezione_articoli(c, escludi, escape, eseguito, QString());
        EXPECT_EQ(escape, !conferma);
        EXPECT_TRUE(eseguito);
        EXPECT_TRUE(escludi);
        EXPECT_EQ(c.codice.selezione, QStringLiteral("escluso da"));
        EXPECT_EQ(c.codice.da, QStringLiteral("A"));
        EXPECT_EQ(c.codice.a, QStringLiteral("B"));
        EXPECT_EQ(c.tgm_codice.lista, (QStringList{QStringLiteral("G2"), QStringLiteral("G1")}));
        EXPECT_EQ(c.tcm_codice.a, QStringLiteral("C9")) << "both ways give back what the form holds";
    }
}

// Leaving by Esc and closing the window are the same thing for the caller: escape is true and
// eseguito is true in both cases.
TEST_F(DbAperture, TheJobOpenerTellsALeftFormByEscOrClose)
{
    for (const bool esc : {true, false}) {
        criteri_commesse c;
        bool escape = false, eseguito = false;
        rispondi_dialogo(QStringLiteral("TSELCMS"), [esc](QWidget* f) {
            if (esc)
                QTest::keyClick(edit(f, "v_da_cms_codice"), Qt::Key_Escape);
            else
                static_cast<vcl::TForm*>(f)->Close();
        });
        apri_selezione_commesse(c, escape, eseguito, QString());
        EXPECT_TRUE(escape) << (esc ? "Esc" : "closed");
        EXPECT_TRUE(eseguito);
    }
}

// Some values are changed in the form and others left alone, to show that the changed ones come
// back and the rest survive the trip.
TEST_F(DbAperture, TheJobFormShowsTheJobCriteriaAndGivesBackWhatItHolds)
{
    criteri_commesse c;
    c.cms_codice = {QStringLiteral("incluso in"), QStringLiteral("C1"), QStringLiteral("C2"), {}};
    c.cms_data = {QStringLiteral("inclusa in"), QDateTime(QDate(2026, 1, 1), QTime()),
                  QDateTime(QDate(2026, 12, 31), QTime())};
    c.cms_chiusa = 1;
    c.cmt_situazione = QStringLiteral("ultimate");
    bool escape = true, eseguito = false;
    rispondi_dialogo(QStringLiteral("TSELCMS"), [](QWidget* f) {
        auto* chiusa = f->findChild<trzcombobox_vx*>(QStringLiteral("v_cms_chiusa"));
        EXPECT_EQ(chiusa->ItemIndex(), 1);
        EXPECT_EQ(f->findChild<trzcombobox_vx*>(QStringLiteral("v_cmt_situazione"))->Text(),
                  QStringLiteral("ultimate"));
        EXPECT_EQ(edit(f, "v_da_cms_codice")->Text(), QStringLiteral("C1"));
        auto* da_data = f->findChild<trzdatetimeedit_vx*>(QStringLiteral("v_da_cms_data"));
        // On failure this leaves the lambda and not the test, so the dialog would stay without its
        // answer from here.
        ASSERT_NE(da_data, nullptr);
        EXPECT_EQ(da_data->Date(), QDate(2026, 1, 1));
        // Just the start of the range changes; the end, 31 December, must come back as it was.
        da_data->set_Date(QDate(2026, 3, 1));
        chiusa->set_ItemIndex(0);
        edit(f, "v_a_cms_codice")->set_Text(QStringLiteral("C5"));
        f->findChild<vcl::TRzBitBtn*>(QStringLiteral("v_conferma"))->click();
    });
    apri_selezione_commesse(c, escape, eseguito, QString());
    EXPECT_FALSE(escape);
    EXPECT_TRUE(eseguito);
    EXPECT_EQ(c.cms_codice.a, QStringLiteral("C5"));
    EXPECT_EQ(c.cms_data.selezione, QStringLiteral("inclusa in"));
    EXPECT_EQ(c.cms_data.da.date(), QDate(2026, 3, 1));
    EXPECT_EQ(c.cms_data.a.date(), QDate(2026, 12, 31));
    EXPECT_EQ(c.cms_chiusa, 0);
    EXPECT_EQ(c.cmt_situazione, QStringLiteral("ultimate"));
}

// Unlike the article opener, this one leaves escape and eseguito untouched when a code is passed,
// and the job type keeps its list. A caller can't tell from the flags that the selection was made.
TEST_F(DbAperture, APassedJobCodeSelectsThatJobWithEveryOtherCriterionOpen)
{
    criteri_commesse c;
    c.cms_tcms_codice = {QStringLiteral("in elenco"), QString(), QString(), {QStringLiteral("T1")}};
    bool escape = true, eseguito = false;
    apri_selezione_commesse(c, escape, eseguito, QStringLiteral("000000123"));
    EXPECT_EQ(c.cms_codice.da, QStringLiteral("000000123"));
    EXPECT_EQ(c.cms_codice.a, QStringLiteral("000000123"));
    for (const criterio_data* d : {&c.cms_data, &c.cms_data_chiusura, &c.cms_data_consegna}) {
        EXPECT_EQ(d->selezione, QStringLiteral("inclusa in"));
        // An open date range has no start, shown by an invalid date, and ends on the last day of
        // 2999.
        EXPECT_FALSE(d->da.isValid());
        EXPECT_EQ(d->a.date(), QDate(2999, 12, 31));
    }
    EXPECT_EQ(c.cms_responsabile.a, QString(40, u'z'));
    EXPECT_EQ(c.cms_chiusa, 2);
    EXPECT_EQ(c.cmt_codice.a, QStringLiteral("zzzzzzzzzz"));
    EXPECT_EQ(c.cmt_situazione, QStringLiteral("tutte"));
    EXPECT_EQ(c.cms_tcms_codice.lista, QStringList{QStringLiteral("T1")}) << "the job type keeps its values";
    EXPECT_TRUE(escape) << "the flags stay as they were";
    EXPECT_FALSE(eseguito);
}

// Open ranges add no line to the query, so what remains is the line that leaves out obsolete
// customers, followed by the extra filter when there is one.
TEST_F(DbAperture, TheCustomerCopyOfAnUnrestrictedSelectionIsTheObsoleteLine)
{
    criteri_clienti c;
    for (const auto& m : entita_clienti().membri)
        c.*m.criterio = aperture_libero(m.lunghezza_z);
    for (const char* extra : {"", "and cli.tzo_codice = 'N1'"}) {
        SCOPED_TRACE(extra);
        filtro_extra_clienti = QLatin1String(extra);
        TMyQuery q;
        applica_selezione_clienti(true, query_dove(q, "cli"), false, c);
        QStringList attese{QStringLiteral("select * from cli"), QStringLiteral("where 1=1"),
                           QStringLiteral("and cli.obsoleto = 'no'")};
        if (*extra)
            attese << QLatin1String(extra);
        // The query text ends each line with a carriage return and line feed, the last one
        // included.
        EXPECT_EQ(q.SQL().Text(), attese.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        // The copy joins its parts with no blank between them: with the filter it reads
        // "cli.obsoleto = 'no'and cli.tzo_codice = 'N1'".
        EXPECT_EQ(ARC->selezioni.filtro_clienti, QStringLiteral("cli.obsoleto = 'no'") + QLatin1String(extra));
    }
}

// Each code of a list becomes a comparison in its own parentheses, joined by "or", and one more
// pair encloses them all. The query gets the opening parenthesis on a line of its own.
TEST_F(DbAperture, AnArticleListCopyBeginsWithTwoParentheses)
{
    criteri_articoli c = aperture_articoli_liberi();
    c.codice = {QStringLiteral("in elenco"), QString(), QString(), {QStringLiteral("A"), QStringLiteral("B")}};
    TMyQuery q;
    applica_selezione(false, query_dove(q, "art"), true, c);
    EXPECT_EQ(ARC->selezioni.filtro_articoli, QStringLiteral("((art.codice = 'A')or(art.codice = 'B'))"));
    EXPECT_EQ(q.SQL().Strings(2), QStringLiteral("and (")) << "the continuation form whatever the flag";
}

TEST_F(DbAperture, TheAgentsExtraFilterIsEmptiedEveryRunTheOthersKeepTheirs)
{
    // Turns on the supplier dialog that is answered further down; the agent opener brings no such
    // dialog.
    impostazione(QStringLiteral("selfrn_filtro_extra"), QStringLiteral("si"));
    filtro_extra_agenti = QStringLiteral("and tag.x = 1");
    filtro_extra_clienti = QStringLiteral("and cli.x = 1");
    criterio_selezione tag = aperture_libero(4);
    bool escape = true, eseguito = false;
    rispondi_dialogo(QStringLiteral("TSELTAG"),
                     [](QWidget* f) { f->findChild<vcl::TRzBitBtn*>(QStringLiteral("v_conferma"))->click(); });
    apri_selezione_agenti(tag, escape, eseguito);
    EXPECT_TRUE(filtro_extra_agenti.isEmpty());
    EXPECT_FALSE(escape);
    TMyQuery q;
    where_selezione_agenti(query_dove(q, "tag"), false, tag);
    // The two starting lines and nothing else, although an agent filter had been set before the
    // opener ran.
    EXPECT_EQ(q.SQL().Count(), 2) << "no line for an open agent range and no extra filter";

    criteri_fornitori f;
    for (const auto& m : entita_fornitori().membri)
        f.*m.criterio = aperture_libero(m.lunghezza_z);
    // An old filter that the supplier dialog has to replace, here with an empty one.
    filtro_extra_fornitori = QStringLiteral("and frn.vecchio = 1");
    bool frn_escludi = false;
    filtro_extra(QStringLiteral("TSELFRN01"), QString());
    apri_selezione_fornitori(f, frn_escludi, escape, eseguito, QStringLiteral("F1"));
    EXPECT_TRUE(filtro_extra_fornitori.isEmpty()) << "the dialog left it empty";
    TMyQuery qf;
    applica_selezione_fornitori(false, query_dove(qf, "frn"), false, f);
    // Two starting lines plus the one for F1 to F1.
    EXPECT_EQ(qf.SQL().Count(), 3) << "the code line only, no extra line";
    // Neither opener touches the customers' filter.
    EXPECT_EQ(filtro_extra_clienti, QStringLiteral("and cli.x = 1"));
}

// The whole path on real rows. The range A to Azzz leaves out B1, leaving out obsolete articles
// drops A2, and A1 remains.
TEST_F(DbAperture, AProgramOpensTheArticleSelectionAppliesItAndReadsTheCopy)
{
    esegui_ditta(QStringLiteral("insert into art (codice, descrizione1, obsoleto) values ('A1', 'vite', 'no'), "
                                "('A2', 'dado', 'si'), ('B1', 'bullone', 'no')"));
    criteri_articoli c = aperture_articoli_liberi();
    bool escludi = false, escape = true, eseguito = false;
    rispondi_dialogo(QStringLiteral("TSELART"), [](QWidget* f) {
        edit(f, "v_da_art_codice")->set_Text(QStringLiteral("A"));
        edit(f, "v_a_art_codice")->set_Text(QStringLiteral("Azzz"));
        f->findChild<vcl::TRzCheckBox*>(QStringLiteral("v_escludi_obsoleti"))->set_Checked(true);
        f->findChild<vcl::TRzBitBtn*>(QStringLiteral("v_conferma"))->click();
    });
    apri_selezione_articoli(c, escludi, escape, eseguito, QString());
    // Stops here if the form was not confirmed, since the query below would rest on a selection
    // that was left.
    ASSERT_FALSE(escape);
    TMyQuery_vx q;
    // The query runs for real in this test, so it needs a connection before Open.
    q.set_Connection(m->arcdit);
    query_dove(q, "art");
    applica_selezione(escludi, &q, false, c);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("A1"));
    EXPECT_EQ(ARC->selezioni.filtro_articoli,
              QStringLiteral("(art.codice between 'A' and 'Azzz')and art.obsoleto = 'no'"));
}

// The length is measured on the text as it stands before the criteria are added: at exactly 65535
// characters the lines still go in, although they make it longer. One character more is refused.
TEST_F(DbAperture, AQueryTextOverTheSavedLengthIsRefusedAndNothingIsAppended)
{
    criteri_clienti c;
    for (const auto& m : entita_clienti().membri)
        c.*m.criterio = aperture_libero(m.lunghezza_z);
    filtro_extra_clienti = QStringLiteral("and cli.tzo_codice = 'N1'");
    const criterio_selezione tag{QStringLiteral("incluso in"), QStringLiteral("A"), QStringLiteral("B"), {}};
    // "select * from cli\r\n" and "where 1=1\r\n" are 30 characters; the
    // comment line fills up to the limit and one character over it.
    for (const int oltre : {0, 1}) {
        SCOPED_TRACE(oltre);
        // 65503 dashes and their line end, plus the 30 other characters, make 65535 in the first
        // turn and 65536 in the second. The query is not opened, so the length alone matters.
        const int riempimento = 65535 - 30 - 2 + oltre;
        const std::vector<std::function<void(TMyQuery*)>> applicazioni{
            [&](TMyQuery* q) { applica_selezione_clienti(true, q, false, c); },
            [&](TMyQuery* q) { where_selezione_agenti(q, false, tag); },
        };
        for (const auto& applica : applicazioni) {
            // Markers in both copies: after a refusal they must still be there, which shows that
            // the check comes before the copy is written.
            ARC->selezioni.filtro_clienti = QStringLiteral("prima");
            ARC->selezioni.filtro_agenti = QStringLiteral("prima");
            TMyQuery q;
            q.SQL().AddStrings(
                {QStringLiteral("select * from cli"), QString(riempimento, u'-'), QStringLiteral("where 1=1")});
            const QString prima = q.SQL().Text();
            const QString errore = vx_test::error_of([&] { applica(&q); });
            if (oltre) {
                EXPECT_FALSE(errore.isEmpty());
                EXPECT_EQ(q.SQL().Text(), prima) << "nothing appended";
                EXPECT_EQ(ARC->selezioni.filtro_clienti, QStringLiteral("prima"));
                EXPECT_EQ(ARC->selezioni.filtro_agenti, QStringLiteral("prima"));
            } else {
                EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
                // More than the three starting lines means that the criteria were added.
                EXPECT_GT(q.SQL().Count(), 3);
            }
        }
    }
}

} // namespace
