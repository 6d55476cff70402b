// Reading a lookup definition's text and building the query the window runs.
#include "definizione_lookup.h"

#include <gtest/gtest.h>

namespace {

// Pins down, mostly through tables of inputs and expected results, how a select text is split into
// parts, how typed values and filters become comparisons with bound parameters, and how the parts
// are joined into the final query. The where part kept from a text stops before its comparison,
// and componi_sql_lookup later puts a new comparison, such as "like :valore_filtro", behind an
// expression of that form. The tests share no state, so their order doesn't matter. Lists are
// compared as one string joined with " | ", so an expected text also fixes where one entry ends
// and the next begins.
QString j(const QStringList& l) { return l.join(QStringLiteral(" | ")); }

} // namespace

TEST(DefinizioneLookup, TheTextIsTakenApartIntoItsParts)
{
    // The expected parts have their keywords in lower case even when the text writes SELECT or
    // ORDER BY, and a line break between parts counts as a space.
    struct Caso {
        const char* nome;
        const char* testo;
        const char* fisici;
        // Aliases without their quotes; a quoted alias may hold spaces, as in "descrizione
        // articolo".
        const char* logici;
        const char* from_sql;
        // Starts at the first left join. An inner join that stands before it stays in from_sql.
        const char* join_sql;
        // Cut just before the comparison, so "where lower(art.codice) like :x" leaves "where
        // lower(art.codice)". The function call stays, because the comparison added later has to
        // apply to the whole expression.
        const char* where_sql;
        // The alias of the selected column that the where clause tests. For "where art.descrizione
        // like :x" the column is second in the physical list, so the second alias, "descrizione
        // articolo", is expected.
        const char* colonna;
        // The first entry is the from part without its keyword, including a table alias or an
        // inner join; each left-joined table follows by name alone. "from art a left join tum t"
        // therefore gives "art a" and "tum".
        const char* tabelle;
        const char* order_sql;
        // False when the where column is not among the selected ones. The sort column then falls
        // back to the first alias: art.id is not selected, so "codice" is expected.
        bool trovato;
    };
    const Caso casi[] = {
        {"plain",
         "SELECT art.codice codice, art.descrizione descrizione FROM art WHERE art.codice = :x ORDER BY art.codice",
         "art.codice | art.descrizione", "codice | descrizione", "from art", "", "where art.codice", "codice", "art",
         "order by art.codice", true},
        {"lower and like after where",
         "select art.codice codice,\r\nart.descrizione descrizione\r\nfrom art\r\nwhere lower(art.codice) like :x",
         "art.codice | art.descrizione", "codice | descrizione", "from art", "", "where lower(art.codice)", "codice",
         "art", "", true},
        {"quoted alias",
         "select art.codice codice, art.descrizione \"descrizione articolo\" from art where art.descrizione like :x",
         "art.codice | art.descrizione", "codice | descrizione articolo", "from art", "", "where art.descrizione",
         "descrizione articolo", "art", "", true},
        {"left join",
         "select a.codice codice, t.descrizione um from art a left join tum t on t.codice = a.tum_codice where "
         "a.codice = :x order by 1",
         "a.codice | t.descrizione", "codice | um", "from art a", "left join tum t on t.codice = a.tum_codice",
         "where a.codice", "codice", "art a | tum", "order by 1", true},
        {"inner join before a left join",
         "select art.codice codice, tum.descrizione um, tva.descrizione valuta from art inner join tum on tum.codice = "
         "art.tum_codice "
         "left join tva on tva.codice = art.tum_codice where art.codice = :x",
         "art.codice | tum.descrizione | tva.descrizione", "codice | um | valuta",
         "from art inner join tum on tum.codice = art.tum_codice", "left join tva on tva.codice = art.tum_codice",
         "where art.codice", "codice", "art inner join tum on tum.codice = art.tum_codice | tva", "", true},
        {"quotes keep their case", "select art.codice codice from art where art.codice = 'AbC' ORDER BY art.codice",
         "art.codice", "codice", "from art", "", "where art.codice", "codice", "art", "order by art.codice", true},
        {"sort column not selected", "select art.codice codice, art.descrizione descrizione from art where art.id > 0",
         "art.codice | art.descrizione", "codice | descrizione", "from art", "", "where art.id", "codice", "art", "",
         false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const definizione_lookup d = leggi_definizione_standard(QString::fromUtf8(c.testo));
        EXPECT_EQ(j(d.lista_campi_fisici), QString::fromUtf8(c.fisici));
        EXPECT_EQ(j(d.lista_campi_logici), QString::fromUtf8(c.logici));
        EXPECT_EQ(d.from_sql, QString::fromUtf8(c.from_sql));
        EXPECT_EQ(d.join_sql, QString::fromUtf8(c.join_sql));
        EXPECT_EQ(d.where_sql, QString::fromUtf8(c.where_sql));
        EXPECT_EQ(d.colonna_ordinamento, QString::fromUtf8(c.colonna));
        EXPECT_EQ(j(d.lista_tabelle), QString::fromUtf8(c.tabelle));
        EXPECT_EQ(d.order_sql, QString::fromUtf8(c.order_sql));
        EXPECT_EQ(d.ordinamento_trovato, c.trovato);
    }
}

// Both texts are lists split by ";", but the mark counts differently: a width needs it as a
// terminator, while for the return fields it only separates.
TEST(DefinizioneLookup, WidthsAndReturnFields)
{
    // A width counts only once its ";" has been read, and columns left without one get 150. With
    // four columns, "80;120" yields 80 and then 150 three times. Spaces around a number are
    // ignored, and an empty text gives the default for every column.
    struct Larghezze {
        const char* testo;
        const char* attese;
    } larghezze[] = {{"80;120;", "80 | 120 | 150 | 150"},
                     {"80;120;60", "80 | 120 | 150 | 150"}, // the last width lacks its ";"
                     {"80;120", "80 | 150 | 150 | 150"},
                     {" 80 ; 120 ;", "80 | 120 | 150 | 150"},
                     {"", "150 | 150 | 150 | 150"}};
    for (const Larghezze& c : larghezze)
        EXPECT_EQ(j(larghezze_colonne(QLatin1String(c.testo), 4)), QLatin1String(c.attese)) << c.testo;
    // A trailing ";" adds no field: "tbl_codice;codice" and "tbl_codice;codice;" both count 2.
    struct Ritorno {
        const char* testo;
        int campi;
    } ritorni[] = {{"art_codice", 1}, {"tbl_codice;codice", 2}, {"tbl_codice;codice;", 2}, {"a;b;c", 3}};
    for (const Ritorno& c : ritorni)
        EXPECT_EQ(conta_campi_chiave(QLatin1String(c.testo)), c.campi) << c.testo;
}

// The type picks how the text is read and compared, and for text the mode decides where the %
// signs go. The comparison names only the parameter; the value travels separately in the map.
TEST(DefinizioneLookup, TheTypedValueBecomesABoundComparison)
{
    struct Caso {
        const char* testo;
        const char* tipo;
        const char* modo;
        // When false, the bound text is lower-cased, which fits a where expression wrapped in
        // lower(); when true, "Ab" stays as typed.
        bool maiuscolo;
        const char* sql;
        QVariant valore;
        // Filled only when the typed text itself holds a %. "abc%def" is split there into two
        // patterns, %abc% and %def%, each with its own parameter, so both parts must match but in
        // either order.
        const char* sql_01;
        QVariant valore_01;
    };
    // Numbers and dates are compared with " = " whatever the mode, except that "no filtro" drops
    // the comparison for a number as it does for text. Slashes are removed before a number is
    // read, so "12/5" binds 125, and "1.234,5" binds 0. Dates are read day first, with or without
    // slashes, and a two-digit year 24 means 2024. An empty text gives no comparison and binds
    // nothing.
    const Caso casi[] = {
        {"Ab", "alfa", "iniziale", false, "like :valore_filtro", QStringLiteral("ab%"), "", {}},
        {"Ab", "alfa", "iniziale", true, "like :valore_filtro", QStringLiteral("Ab%"), "", {}},
        {"ab", "alfa", "finale", false, "like :valore_filtro", QStringLiteral("%ab"), "", {}},
        {"ab", "alfa", "completo", false, "like :valore_filtro", QStringLiteral("%ab%"), "", {}},
        {"abc%def", "alfa", "completo", false, "like :valore_filtro", QStringLiteral("%abc%"), "like :valore_filtro_01",
         QStringLiteral("%def%")},
        {"ab", "alfa", "no filtro", false, "", {}, "", {}},
        {"x\\'; drop table art; --",
         "alfa",
         "iniziale",
         false,
         "like :valore_filtro",
         QStringLiteral("x\\'; drop table art; --%"),
         "",
         {}},
        {"12.5", "numero", "iniziale", false, " = :valore_filtro", 12.5, "", {}},
        {"12/5", "numero", "completo", false, " = :valore_filtro", 125.0, "", {}},
        {"1.234,5", "numero", "completo", false, " = :valore_filtro", 0.0, "", {}},
        {"12", "numero", "no filtro", false, "", {}, "", {}},
        {"311224", "data", "iniziale", false, " = :valore_filtro", QDate(2024, 12, 31), "", {}},
        {"31122024", "data", "iniziale", false, " = :valore_filtro", QDate(2024, 12, 31), "", {}},
        {"31/12/24", "data", "iniziale", false, " = :valore_filtro", QDate(2024, 12, 31), "", {}},
        {"", "alfa", "iniziale", false, "", {}, "", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        const parametro_where p = prepara_parametro_where(QString::fromUtf8(c.testo), QLatin1String(c.tipo),
                                                          QLatin1String(c.modo), c.maiuscolo);
        EXPECT_EQ(p.where_parametro_sql, QLatin1String(c.sql));
        // A name missing from the map yields an invalid QVariant, so an empty expected value in
        // the table means that nothing was bound.
        EXPECT_EQ(p.parametri.value(QStringLiteral("valore_filtro")), c.valore);
        EXPECT_EQ(p.where_parametro_sql_01, QLatin1String(c.sql_01));
        EXPECT_EQ(p.parametri.value(QStringLiteral("valore_filtro_01")), c.valore_01);
        // No value ever stands in the text.
        EXPECT_FALSE(p.where_parametro_sql.contains(u'\'')) << p.where_parametro_sql.toStdString();
    }
}

TEST(DefinizioneLookup, TheQueryTheWindowRuns)
{
    // The state that each row starts from. It has no typed comparison, so unless a row adds one,
    // the where expression is left out and "where 1=1" takes its place, giving later filters
    // something to attach their "and" to.
    stato_sql_lookup base;
    base.campi_sql = QStringLiteral("art.codice codice, art.descrizione descrizione");
    base.from_sql = QStringLiteral("from art");
    base.where_sql = QStringLiteral("where lower(art.codice)");
    base.order_sql = QStringLiteral("order by art.codice");
    struct Caso {
        const char* nome;
        // Changes only the fields that matter for the row; everything else keeps its base value.
        std::function<void(stato_sql_lookup&)> imposta;
        const char* atteso;
        const char* memo;
    };
    const Caso casi[] = {
        {"no typed value", [](stato_sql_lookup&) {},
         "select | art.codice codice, art.descrizione descrizione | from art | where 1=1 order by art.codice asc", ""},
        {"typed value and a fixed filter",
         [](stato_sql_lookup& s) {
             s.where_parametro_sql = QStringLiteral("like :valore_filtro");
             // A filter without a leading "and" is wrapped in "and ( ... )", so that an "or"
             // inside it can't loosen the other conditions. One that already starts with "and" is
             // added as it stands. Either way this filter is also written to the memo, unlike the
             // year and obsolete filters below.
             s.filtro_extra = QStringLiteral("art.tma_codice = 'x'");
         },
         "select | art.codice codice, art.descrizione descrizione | from art | where lower(art.codice) | "
         "like :valore_filtro | and ( | art.tma_codice = 'x' | ) order by art.codice asc",
         "filtro extra: art.tma_codice = 'x'\r\n"},
        {"a fixed filter with its own and",
         [](stato_sql_lookup& s) { s.filtro_extra = QStringLiteral("and art.tma_codice = 'x'"); },
         "select | art.codice codice, art.descrizione descrizione | from art | where 1=1 | and art.tma_codice = 'x' "
         "order by art.codice asc",
         "filtro extra: and art.tma_codice = 'x'\r\n"},
        {"both parts of a text with %, case kept, descending",
         [](stato_sql_lookup& s) {
             s.where_parametro_sql = QStringLiteral("like :valore_filtro");
             s.where_parametro_sql_01 = QStringLiteral("like :valore_filtro_01");
             // Takes lower out of the where expression but keeps the parentheses, giving "where
             // (art.codice)". The second comparison repeats that same expression after "and".
             s.maiuscolo_minuscolo = true;
             s.order_by = QStringLiteral("desc");
         },
         "select | art.codice codice, art.descrizione descrizione | from art | where (art.codice) | like "
         ":valore_filtro "
         "| and (art.codice) like :valore_filtro_01 order by art.codice desc",
         ""},
        {"year, obsolete, two sort columns and the extra filter",
         [](stato_sql_lookup& s) {
             s.where_parametro_sql = QStringLiteral("like :valore_filtro");
             s.filtro_esercizio = QStringLiteral("art.ese_codice = :esercizio_attivo");
             s.filtro_obsoleto = QStringLiteral("art.obsoleto = 'no'");
             // The direction has to follow each sort column, since SQL applies it to one column
             // only: the result is "art.codice asc,art.descrizione asc". Rows that set no
             // direction get asc.
             s.order_sql = QStringLiteral("order by art.codice,art.descrizione");
             // This condition goes in front of the main one, inside the same where piece, because
             // the typed comparison must directly follow lower(art.codice). It gets its own
             // parameter, valore_filtro_extra.
             s.espressione_filtro_extra = QStringLiteral("art.descrizione");
             s.join_sql = QStringLiteral("left join tum on tum.codice = art.tum_codice");
         },
         "select | art.codice codice, art.descrizione descrizione | from art | left join tum on tum.codice = "
         "art.tum_codice | "
         "where lower(art.descrizione) like :valore_filtro_extra and lower(art.codice) | like :valore_filtro | and ( | "
         "art.ese_codice = :esercizio_attivo | ) | and ( | art.obsoleto = 'no' | ) order by art.codice "
         "asc,art.descrizione asc",
         ""},
        {"no order clause", [](stato_sql_lookup& s) { s.order_sql.clear(); },
         "select | art.codice codice, art.descrizione descrizione | from art | where 1=1", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A fresh copy for each row, so one row's changes can't reach the next.
        stato_sql_lookup s = base;
        c.imposta(s);
        QString memo;
        EXPECT_EQ(j(componi_sql_lookup(s, &memo)), QString::fromUtf8(c.atteso));
        EXPECT_EQ(memo, QString::fromUtf8(c.memo));
    }
}

TEST(DefinizioneLookup, CustomMarkersTakeTheCallersValuesAsParameters)
{
    // The second column is empty, so the value "z" given for it in the last row must not be bound.
    const QStringList colonne{QStringLiteral("x.a"), QString(), QStringLiteral("x.c")};
    // Operators are inserted with exactly the spaces they carry: " = " gives "x.a = :filtro_01",
    // while ">=" gives "x.c>=:filtro_03".
    const QStringList operazioni{QStringLiteral(" = "), QStringLiteral(" = "), QStringLiteral(">=")};
    struct Caso {
        const char* nome;
        // An empty string, an invalid QVariant and the number 0 all count as no value; the marker
        // then vanishes and no parameter is added.
        QVariantList valori;
        const char* atteso;
        parametri_lookup parametri;
    };
    const Caso casi[] = {
        {"a value",
         {QStringLiteral("k"), QVariant(), QVariant()},
         "select * from x where 1=1 and x.a = :filtro_01 /**/ ",
         {{QStringLiteral("filtro_01"), QStringLiteral("k")}}},
        {"no value", {QString(), QVariant(), 0}, "select * from x where 1=1  /**/ ", {}},
        {"a date stays a date",
         {QVariant(), QStringLiteral("z"), QDate(2024, 12, 31)},
         "select * from x where 1=1  /**/ and x.c>=:filtro_03",
         {{QStringLiteral("filtro_03"), QDate(2024, 12, 31)}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        parametri_lookup p;
        EXPECT_EQ(sostituisci_filtri_personalizzati(
                      QStringLiteral("select * from x where 1=1 /*FILTRO_01*/ /**/ /*filtro_03*/"), colonne, operazioni,
                      c.valori, p),
                  QString::fromUtf8(c.atteso));
        // Compares the whole map, so a parameter bound without a marker to use it would fail the
        // test.
        EXPECT_EQ(p, c.parametri);
    }
}

TEST(DefinizioneLookup, NumericCodeRules)
{
    // A rule applies either to the codice column of the table itself or to a column named after it
    // in some other table: r.art_codice on mmr gets the same rule as art.codice. Other columns,
    // and codice on a table without a rule, give an empty setting and length 0.
    struct Caso {
        const char* espressione;
        const char* tabella;
        const char* impostazione;
        int lunghezza;
    } casi[] = {{"art.codice", "art", "codice_articolo_numerico", 9},
                {"r.art_codice", "mmr", "codice_articolo_numerico", 9},
                {"nom.codice", "nom", "codice_nom_numerico", 8},
                {"x.frn_codice", "x", "codice_nom_numerico", 8},
                {"cms.codice", "cms", "codice_commesse_numerico", 9},
                {"art.descrizione", "art", "", 0},
                {"tum.codice", "tum", "", 0}};
    for (const Caso& c : casi) {
        const regola_codice_numerico r = regola_codice(QLatin1String(c.espressione), QLatin1String(c.tabella));
        EXPECT_EQ(r.impostazione, QLatin1String(c.impostazione)) << c.espressione;
        EXPECT_EQ(r.lunghezza, c.lunghezza) << c.espressione;
    }
}

// The text must begin with the whole word select, after optional spaces, comments or an opening
// parenthesis, and nothing may follow a closing ";" except spaces. "selection" fails on the word,
// and an empty text is refused too.
TEST(DefinizioneLookup, AnEditedTextRunsOnlyAsOneSelect)
{
    struct Caso {
        const char* testo;
        bool ammesso;
    } casi[] = {
        {"select codice from art", true},
        {"  SELECT codice\r\nfrom art where codice like 'a%' order by 1;  ", true},
        {"/* elenco */ (select codice from art) union (select codice from cli)", true},
        {"-- elenco\nselect 1", true},
        {"select 1; delete from art", false},
        {"select 1;\r\ndelete from art;", false},
        {"delete from art", false},
        {"update art set descrizione = 'x'", false},
        {"selection", false},
        {"select codice from art where descrizione = ';' or 1=1; delete from art", false},
        {"select 'a\\''; delete from art; -- '", false},
        {"/*!delete from art*/ select 1", false},
        {"", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(istruzione_select_unica(QString::fromLatin1(c.testo)), c.ammesso) << c.testo;
}

TEST(DefinizioneLookup, TheMultipleFilterBindsItsValues)
{
    struct Caso {
        const char* nome;
        // Each condition gives column, comparison, value, type and the connector that joins it to
        // the one before; the first has no connector. Type names and date order differ from those
        // of the typed value: "numerico" instead of "numero", and dates start with the year.
        QList<condizione_multipla> condizioni;
        const char* filtro;
        parametri_lookup parametri;
    };
    // Only like lower-cases the column and the value; "=" keeps the value as given. A later
    // condition with an empty value or an unknown comparison is dropped along with its connector,
    // but an empty value in the first condition cancels the whole filter, even if a later one is
    // complete.
    const Caso casi[] = {
        {"like on a text: the lower-cased column against %value%",
         {{"art.descrizione", "like", "AbC", "alfa", ""}},
         "lower(art.descrizione) like :filtro_multiplo_01",
         {{"filtro_multiplo_01", QStringLiteral("%abc%")}}},
        {"a number and a date",
         {{"doc.importo", ">=", "12.5", "numerico", ""}, {"doc.data", "<>", "2024/12/31", "data", "or"}},
         "doc.importo >= :filtro_multiplo_01 or doc.data <> :filtro_multiplo_02",
         {{"filtro_multiplo_01", 12.5}, {"filtro_multiplo_02", QDate(2024, 12, 31)}}},
        {"empty values, unknown comparisons and columns are left out",
         {{"art.codice", "=", "a'b", "alfa", ""},
          {"art.descrizione", "=", "", "alfa", "and"},
          {"art.codice", "; drop", "x", "alfa", "and"}},
         "art.codice = :filtro_multiplo_01",
         {{"filtro_multiplo_01", QStringLiteral("a'b")}}},
        {"an empty first value: no filter",
         {{"art.codice", "=", "", "alfa", ""}, {"art.codice", "=", "x", "alfa", "and"}},
         "",
         {}},
    };
    for (const Caso& c : casi) {
        // The map starts with a stale entry that no expected result contains, so the function has
        // to clear it first, also when it ends up building no filter.
        parametri_lookup p{{"vecchio", 1}};
        EXPECT_EQ(componi_filtro_multiplo(c.condizioni, p), QLatin1String(c.filtro)) << c.nome;
        EXPECT_EQ(p, c.parametri) << c.nome;
    }
}

TEST(DefinizioneLookup, TheParametersThatStandAfterLikeAreFoundOnce)
{
    // Covers an upper-case LIKE, a line break between like and its parameter, and a repeated
    // parameter. :x stands after "=", so it is left out, and the names come back in order of first
    // appearance.
    const QString sql = QStringLiteral("select * from art where lower(art.codice) LIKE :valore_filtro\r\n"
                                       "and lower(art.descrizione) like\r\n  :valore_filtro_01 and art.codice = :x "
                                       "and lower(art.codice) like :valore_filtro");
    EXPECT_EQ(parametri_like(sql), (QStringList{"valore_filtro", "valore_filtro_01"}));
    // The letters "like" inside a parameter's name must not be taken for the keyword.
    EXPECT_TRUE(parametri_like(QStringLiteral("select * from art where codice = :unlike")).isEmpty());
}
