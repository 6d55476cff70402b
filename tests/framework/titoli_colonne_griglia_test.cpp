// Column titles of a grid over a free query, made from the field names the
// server gives.
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModuloDiProva.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TRzDBGrid.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace {

class DbTitoliColonne : public vx_test::DbModuloSessione {
protected:
    // The data source holds a plain pointer to this query, so it must be detached before the query
    // is replaced or released.
    std::unique_ptr<TMyQuery_vx> query;
    TDataSource sorgente;

    // A grid over "select 1 as <name>, ..." with one column per name.
    void apri(vcl::TRzDBGrid& griglia, const QStringList& nomi)
    {
        QStringList colonne;
        for (const QString& nome : nomi)
            colonne << QStringLiteral("1 as ") + nome;
        // One test may call this several times. The assignment to query destroys the previous one,
        // so the source lets go of it first.
        sorgente.set_DataSet(nullptr);
        query = db::query(prova->modulo->arc, QStringLiteral("select ") + colonne.join(u','));
        query->Open();
        sorgente.set_DataSet(query.get());
        griglia.set_DataSource(&sorgente);
        // A failed assertion leaves this helper only; the calling test goes on.
        ASSERT_EQ(griglia.Columns()->Count(), nomi.size());
    }
    void TearDown() override
    {
        // Detach, release the query, then let the base tear down the session whose connection the
        // query was opened on.
        sorgente.set_DataSet(nullptr);
        query.reset();
        DbModuloSessione::TearDown();
    }
    static QStringList titoli(const vcl::TRzDBGrid& griglia)
    {
        QStringList t;
        for (int i = 0; i < griglia.Columns()->Count(); ++i)
            t << griglia.Columns()->Items(i)->Title()->Caption();
        return t;
    }
};

} // namespace

TEST_F(DbTitoliColonne, FieldNamesBecomeTitlesByTheFirstPairInTheDictionarysOrder)
{
    struct Caso {
        QString campo;
        QString titolo;
    };
    // The expected titles show the rules at work. In numero_boarx the token oar is replaced inside
    // a word, giving b, the replacement and x. In frn_codice_art_codice the art_codice pair wins
    // although frn_codice stands first, and the underscores left over become spaces. CLI_Codice
    // matches in spite of its capitals.
    const Caso casi[] = {
        {"art_codice", "codice articolo"},
        {"art_codice_extra", "codice articolo extra"},
        {"tsm_codice_art", "codice sconto articolo"},
        {"tsm_codice", "codice sconto"},
        {"art_descrizione2", "descrizione articolo (2a parte)"},
        {"numero_boarx", "numero bordine d'acquistox"},
        // Two tokens: only the pair tried first, wherever it stands.
        {"frn_codice_art_codice", "frn codice codice articolo"},
        {"CLI_Codice", "codice cliente"},
        {"nom_descrizione", "nominativo"},
    };
    // Two lists filled side by side, so that a column and its expected title share an index.
    QStringList nomi, attesi;
    for (const Caso& c : casi) {
        nomi << c.campo;
        attesi << c.titolo;
    }
    trzdbgrid_vx griglia;
    apri(griglia, nomi);
    prova->modulo->titoli_colonne_griglia(&griglia, QStringLiteral("no"));
    EXPECT_EQ(titoli(griglia), attesi);
}

TEST_F(DbTitoliColonne, AnUnknownNameKeepsItsCapitalsUnlessLowerCaseIsAsked)
{
    struct Caso {
        QString minuscolo;
        QString titolo;
    };
    const Caso casi[] = {{"no", "Colli Spediti"}, {"si", "colli spediti"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.minuscolo.toStdString());
        // The base grid is used here because trzdbgrid_vx lowers its titles by itself and would
        // hide the effect of the parameter.
        vcl::TRzDBGrid griglia;
        apri(griglia, {QStringLiteral("Colli_Spediti")});
        prova->modulo->titoli_colonne_griglia(&griglia, c.minuscolo);
        EXPECT_EQ(titoli(griglia), QStringList{c.titolo});
    }
    trzdbgrid_vx propria;
    apri(propria, {QStringLiteral("Colli_Spediti")});
    prova->modulo->titoli_colonne_griglia(&propria, QStringLiteral("no"));
    EXPECT_EQ(titoli(propria), QStringList{QStringLiteral("colli spediti")}) << "the own grid's titles are lower case";
}

TEST_F(DbTitoliColonne, ReplacingOneColumnTellsWhetherThePairMatched)
{
    vcl::TRzDBGrid griglia;
    apri(griglia, {QStringLiteral("Colli_Spediti"), QStringLiteral("utn_codice")});
    TARC& m = *prova->modulo;
    // The result is true when the pair did not match and false when the title was replaced.
    EXPECT_TRUE(m.sostituisci_titolo_colonna(&griglia, 1, QStringLiteral("tag_codice"), QStringLiteral("agente")));
    EXPECT_EQ(titoli(griglia)[1], QStringLiteral("utn_codice")) << "no match leaves the title";
    EXPECT_TRUE(m.sostituisci_titolo_colonna(&griglia, 0, QStringLiteral("Colli"), QStringLiteral("x")))
        << "the token is matched on the lower-case name as it is written";
    // The name is lowered to colli_spediti, then colli is replaced as given and the underscore
    // becomes a space. That is why Pacchi keeps its capital and spediti has none.
    EXPECT_FALSE(m.sostituisci_titolo_colonna(&griglia, 0, QStringLiteral("colli"), QStringLiteral("Pacchi")));
    EXPECT_EQ(titoli(griglia)[0], QStringLiteral("Pacchi spediti"));
}
