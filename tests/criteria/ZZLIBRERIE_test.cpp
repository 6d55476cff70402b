// The WHERE lines the selection builders write, criterion by criterion, in
// both forms; then the statements they make opened on the server.
#include "ZZLIBRERIE.h"

#include "TMyConnection.h"
#include "TMyQuery.h"
#include "TestDatabase.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Upper bounds made of z stand for "no limit" when they have the length the criterion expects: z20
// for art.codice, z10 for the location, z8 for the client code, z4 for agents and warehouses, z40
// for the person in charge. The lengths are part of the cases, so changing one alters which rows
// are expected.
const QString z4 = QString(4, u'z');
const QString z8 = QString(8, u'z');
const QString z10 = QString(10, u'z');
const QString z20 = QString(20, u'z');
const QString z30 = QString(30, u'z');
const QString z40 = QString(40, u'z');

// Arguments follow the order mode, lower bound, upper bound, list. The "contiene" modes take their
// text from da, so crit(cont, "A") is complete; the list modes need the bounds passed as fillers
// to reach the fourth argument. A null QString compares equal to "".
criterio_selezione crit(const QString& modo, const QString& da = QString(), const QString& a = QString(),
                        const QStringList& lista = {})
{
    return {modo, da, a, lista};
}

// Every member unrestricted, as the openers leave them by default.
criteri_articoli articoli_liberi()
{
    criteri_articoli c;
    // Goes through the entity's own member table, so each criterion gets a z run of its own
    // lunghezza_z, and a member added to that table is opened here as well.
    for (const auto& m : entita_articoli().membri)
        c.*m.criterio = crit(QStringLiteral("incluso in"), QString(), QString(m.lunghezza_z, u'z'));
    return c;
}

// Starting point of the job cases: a case changes a few members of it, and any other row than
// those it causes counts as a failure. With unione true one row remains even so, the one tying cmt
// to cms.
criteri_commesse commesse_libere()
{
    criteri_commesse c;
    c.cms_codice = crit(QStringLiteral("incluso in"), QString(), z20);
    // The three dates share one open range: no start, and the last day of 2999 as end. Date
    // criteria spell their mode in the feminine, "inclusa in" and "esclusa da", unlike the code
    // criteria.
    for (criterio_data* d : {&c.cms_data, &c.cms_data_chiusura, &c.cms_data_consegna})
        *d = {QStringLiteral("inclusa in"), QDateTime(), QDateTime(QDate(2999, 12, 31), QTime())};
    c.cms_responsabile = crit(QStringLiteral("incluso in"), QString(), z40);
    // 2 writes no condition on cms.chiusa. In the cases below 0 asks for 'no' or null and 1 asks
    // for 'si'.
    c.cms_chiusa = 2;
    c.cms_tcms_codice = crit(QStringLiteral("incluso in"), QString(), z4);
    c.cmt_codice = crit(QStringLiteral("incluso in"), QString(), z10);
    // "tutte" adds no condition on the sub-jobs; the cases replace it with "solo inserite",
    // "ultimate" or "aperto SAL".
    c.cmt_situazione = QStringLiteral("tutte");
    return c;
}

// Runs a builder on a query that has no connection and returns the lines it appended. Nothing is
// opened, so these cases need no server, and an opening form placed after the seed line does no
// harm although the whole text would not be valid SQL.
QStringList scritte(const std::function<void(TMyQuery*)>& costruttore)
{
    TMyQuery q;
    q.SQL().Add(QStringLiteral("select 1 where 1=1"));
    costruttore(&q);
    return q.SQL().Lines().mid(1);
}

// One case: a builder that already holds its criteria, and the lines it must append, in order and
// split exactly as listed. The name is only for the failure message.
struct caso_where {
    const char* nome;
    std::function<void(TMyQuery*)> costruttore;
    QStringList righe;
};

// Applies imposta to open criteria at once, while the table is being built, and not when the
// returned function is called. That is why the cases may capture locals by reference: nothing of
// imposta is kept, only the finished criteria.
template <class F> std::function<void(TMyQuery*)> articoli(bool apertura, F&& imposta)
{
    criteri_articoli c = articoli_liberi();
    imposta(c);
    // The criteria are captured by value because c ends with this call. apertura true asks for the
    // form that starts with "where", false for the one that continues with "and".
    return [c, apertura](TMyQuery* q) { where_selezione_articoli(q, apertura, c); };
}

// Same scheme for jobs, with one more choice. With unione true the sub-job conditions are plain
// rows on a cmt already in the statement; with false they are wrapped in an exists on cmt, and
// nothing is written when there are none.
template <class F> std::function<void(TMyQuery*)> commesse(bool apertura, bool unione, F&& imposta)
{
    criteri_commesse c = commesse_libere();
    imposta(c);
    return [c, apertura, unione](TMyQuery* q) { scrivi_selezione_commesse(q, apertura, c, unione); };
}

// Agents have no opening form. Their cases turn on the empty code: "or (tag.codice = '')" is
// expected when the empty code belongs to the selection, as in a range with no start, an exclusion
// that starts at 'A' or a search for empty text, and is absent when it does not, as in an
// exclusion with no start.
std::function<void(TMyQuery*)> agenti(const criterio_selezione& c)
{
    return [c](TMyQuery* q) { scrivi_selezione_agenti(q, c); };
}

// For warehouses the negated modes are expected to add "or tma.codice is null". In SQL a null
// compared with not between, not like or <> gives null, not true, so without that row the records
// with no warehouse would drop out of an exclusion.
std::function<void(TMyQuery*)> magazzini(bool apertura, const criterio_selezione& c)
{
    return [c, apertura](TMyQuery* q) { scrivi_selezione_magazzini(q, apertura, c); };
}

// The mode is chosen by this exact text. A word outside the set, such as "tra" in the cases below,
// writes no condition, or just "where (1 = 1)" in the opening form.
const QString inc = QStringLiteral("incluso in");
const QString esc = QStringLiteral("escluso da");
const QString cont = QStringLiteral("contiene");
const QString ncont = QStringLiteral("non contiene");
const QString el = QStringLiteral("in elenco");
const QString nel = QStringLiteral("non in elenco");

// Builds the table on each call, grouped by entity. The rule most cases rely on is that an open
// criterion is silent, so a single changed member is visible alone; several cases then set a
// second member to see whether it is kept or ignored.
std::vector<caso_where> casi_where()
{
    // A restriction on a second member, used to tell whether the article code lets the others
    // through: its row appears when the code is open and must vanish when the code names one
    // article.
    const auto tcm_ab = [](criteri_articoli& c) { c.tcm_codice = crit(inc, "A", "B"); };
    return {
        {"articolo libero, le altre seguono", articoli(false, tcm_ab), {"and (art.tcm_codice between 'A' and 'B')"}},
        {"un solo articolo ignora il resto",
         articoli(false,
                  [&](criteri_articoli& c) {
                      tcm_ab(c);
                      // Equal ends turn the range into "=". One article already settles the
                      // selection, so the tcm_codice row set just before must be missing.
                      c.codice = crit(inc, "X1", "X1");
                  }),
         {"and (art.codice = 'X1')"}},
        {"da e a vuoti: il codice vuoto, nient'altro",
         articoli(false,
                  [&](criteri_articoli& c) {
                      tcm_ab(c);
                      // Two empty ends are equal as well, so this counts as a single article with
                      // code '' and not as an open range. With z20 as the upper end, a blank start
                      // would write nothing.
                      c.codice = crit(inc, "", "");
                  }),
         {"and (art.codice = '')"}},
        {"da blank: ancora senza limite",
         articoli(false, [](criteri_articoli& c) { c.codice = crit(inc, "  ", z20); }),
         {}},
        {"a con venti z ma da diverso",
         articoli(false, [](criteri_articoli& c) { c.codice = crit(inc, "A", z20); }),
         {"and (art.codice between 'A' and '" + z20 + "')"}},
        {"da e a confrontati come sono",
         articoli(false, [](criteri_articoli& c) { c.codice = crit(inc, "a", "A"); }),
         {"and (art.codice between 'a' and 'A')"}},
        {"escluso",
         articoli(false, [](criteri_articoli& c) { c.codice = crit(esc, "A", "C"); }),
         {"and (art.codice not between 'A' and 'C')"}},
        {"contiene con apice raddoppiato",
         articoli(false, [](criteri_articoli& c) { c.codice = crit(cont, "o'k"); }),
         {"and (art.codice like '%o''k%')"}},
        {"non contiene, % e _ restano jolly",
         articoli(false, [](criteri_articoli& c) { c.codice = crit(ncont, "a_%"); }),
         {"and (art.codice not like '%a_%%')"}},
        {"backslash in contiene resta un carattere",
         articoli(false, [](criteri_articoli& c) { c.codice = crit(cont, "a\\"); }),
         {"and (art.codice like '%a\\\\\\\\%')"}},
        {"backslash in un intervallo",
         articoli(false, [](criteri_articoli& c) { c.codice = crit(inc, "a\\", "b"); }),
         {"and (art.codice between 'a\\\\' and 'b')"}},
        {"in elenco tre codici",
         articoli(false,
                  [](criteri_articoli& c) {
                      // The list modes ignore the bounds, here an upper one of z8. Each code takes
                      // a line in its own brackets and the joining word takes another: three codes
                      // give 3 + 2 + 2 brackets, seven lines in all.
                      c.codice = crit(el, "", z8, {"A", "B", "C"});
                  }),
         {"and (", "(art.codice = 'A')", "or", "(art.codice = 'B')", "or", "(art.codice = 'C')", ")"}},
        {"in elenco vuoto", articoli(false, [](criteri_articoli& c) { c.codice = crit(el, "", z8); }), {}},
        {"non in elenco",
         articoli(false,
                  [](criteri_articoli& c) {
                      // The negated list is joined by "and": a code must differ from all of those
                      // listed. With "or" every code would pass, since none can equal both 'A' and
                      // 'B'.
                      c.codice = crit(nel, "", z8, {"A", "B"});
                  }),
         {"and (", "(art.codice <> 'A')", "and", "(art.codice <> 'B')", ")"}},
        {"modo sconosciuto", articoli(false, [](criteri_articoli& c) { c.codice = crit("tra", "A", "B"); }), {}},
        {"marchio escluso senza da",
         articoli(false, [](criteri_articoli& c) { c.tmr_codice = crit(esc, "", "B"); }),
         {"and ((art.tmr_codice not between '' and 'B')", ")"}},
        {"marchio escluso con da tiene i senza marchio",
         articoli(false, [](criteri_articoli& c) { c.tmr_codice = crit(esc, "A", "B"); }),
         {"and ((art.tmr_codice not between 'A' and 'B')", "or (art.tmr_codice = ''))"}},
        {"ubicazione dieci z", articoli(false, [](criteri_articoli& c) { c.tub_codice = crit(inc, "", z10); }), {}},
        {"ubicazione non tutta z",
         articoli(false, [](criteri_articoli& c) { c.tub_codice = crit(inc, "", "zzzA"); }),
         {"and (art.tub_codice between '' and 'zzzA')"}},
        {"descrizione contiene in minuscolo",
         articoli(false, [](criteri_articoli& c) { c.descrizione = crit(cont, "AbÈ"); }),
         {"and ((lower(art.descrizione1) like '%abÈ%')", "or (lower(art.descrizione2) like '%abÈ%'))"}},
        {"descrizione esclusa",
         articoli(false, [](criteri_articoli& c) { c.descrizione = crit(esc, "A", "M"); }),
         {"and ((lower(art.descrizione1) not between 'a' and 'm')",
          "and (lower(art.descrizione2) not between 'a' and 'm'))"}},
        {"descrizione uguale",
         articoli(false, [](criteri_articoli& c) { c.descrizione = crit(inc, "Viti", "Viti"); }),
         {"and ((lower(art.descrizione1) = 'viti')", "or (lower(art.descrizione2) = 'viti'))"}},
        {"descrizione non contiene",
         articoli(false, [](criteri_articoli& c) { c.descrizione = crit(ncont, "x"); }),
         {"and ((lower(art.descrizione1) not like '%x%')", "and (lower(art.descrizione2) not like '%x%'))"}},
        {"descrizione senza elenco",
         articoli(false, [](criteri_articoli& c) { c.descrizione = crit(el, "", "", {"A"}); }),
         {}},
        {"codice alternativo come scritto",
         articoli(false, [](criteri_articoli& c) { c.codice_alternativo = crit(inc, "Ab", "Cd"); }),
         {"and (art.codice_alternativo between 'Ab' and 'Cd')"}},
        {"codice alternativo contiene",
         articoli(false, [](criteri_articoli& c) { c.codice_alternativo = crit(cont, "Q"); }),
         {"and (art.codice_alternativo like '%Q%')"}},
        {"ordine delle clausole",
         articoli(false,
                  [](criteri_articoli& c) {
                      // The members are set in the reverse of the expected order, tub, frn, tmr
                      // against tmr, frn, tub, so the case proves that the order of the rows comes
                      // from the builder and not from the assignments.
                      c.tub_codice = crit(esc, "U1", "U2");
                      c.frn_codice = crit(cont, "F");
                      c.tmr_codice = crit(inc, "M", "M");
                  }),
         {"and (art.tmr_codice = 'M')", "and (art.frn_codice like '%F%')",
          "and (art.tub_codice not between 'U1' and 'U2')"}},
        // Opening form.
        {"apertura senza primario",
         articoli(true, tcm_ab),
         {"where (1 = 1)", "and (art.tcm_codice between 'A' and 'B')"}},
        {"apertura elenco vuoto", articoli(true, [](criteri_articoli& c) { c.codice = crit(el); }), {"where (1 = 1)"}},
        {"apertura intervallo",
         articoli(true, [](criteri_articoli& c) { c.codice = crit(inc, "A", "B"); }),
         {"where (art.codice between 'A' and 'B')"}},
        {"apertura codice unico",
         articoli(true, [](criteri_articoli& c) { c.codice = crit(inc, "A", "A"); }),
         {"where (art.codice = 'A')"}},
        {"apertura non contiene",
         articoli(true, [](criteri_articoli& c) { c.codice = crit(ncont, "x"); }),
         {"where (art.codice not like '%x%')"}},
        {"apertura elenco",
         articoli(true, [](criteri_articoli& c) { c.codice = crit(el, "", "", {"A"}); }),
         {"where (", "(art.codice = 'A')", ")"}},
        {"apertura modo sconosciuto",
         articoli(true, [](criteri_articoli& c) { c.codice = crit(""); }),
         {"where (1 = 1)"}},
        // The other entities of the shared design.
        {"cliente descrizione contiene",
         [](TMyQuery* q) {
             criteri_clienti c;
             // The search text is lowered to match lower() on the column, and both description
             // columns are tried with "or". The negated modes join the two with "and" instead,
             // because neither column may match.
             c.descrizione = crit(cont, "Ros");
             where_selezione_clienti(q, false, c);
         },
         {"and ((lower(cli.descrizione1) like '%ros%')", "or (lower(cli.descrizione2) like '%ros%'))"}},
        {"clienti obsoleti, nessun limite",
         [](TMyQuery* q) {
             criteri_clienti c;
             // An empty start with the full run of z is open, so the only row left is the one on
             // obsoleto, which does not depend on the criteria.
             c.codice = crit(inc, "", z8);
             filtro_obsoleti(q, false, c);
         },
         {"and cli.obsoleto = 'no'"}},
        {"articolo unico e obsoleti",
         [](TMyQuery* q) {
             criteri_articoli c = articoli_liberi();
             // The single article silences tcm_codice here too, yet the obsolete filter still
             // follows it: an obsolete article is not selected even when asked for by its code.
             c.codice = crit(inc, "A", "A");
             c.tcm_codice = crit(inc, "X", "Y");
             filtro_obsoleti(q, false, c);
         },
         {"and (art.codice = 'A')", "and art.obsoleto = 'no'"}},
        {"nominativi cap in elenco e tabella utente",
         [](TMyQuery* q) {
             criteri_nominativi c;
             // The name code is unrestricted, so the opening form starts with "where (1 = 1)" and
             // gives the later rows something to continue with "and".
             c.cap = crit(el, "", "", {"20100"});
             c.tbl02_codice = crit(esc, "A", "B");
             where_selezione_nominativi(q, true, c);
         },
         {"where (1 = 1)", "and (", "(nom.cap = '20100')", ")", "and (nom.tbl02_codice not between 'A' and 'B')"}},
        {"fornitori sottoconto e obsoleti",
         [](TMyQuery* q) {
             criteri_fornitori c;
             c.gen_codice = crit(inc, "01", "09");
             filtro_obsoleti(q, false, c);
         },
         {"and (frn.gen_codice between '01' and '09')", "and frn.obsoleto = 'no'"}},
        // Jobs.
        {"commessa unica: poi solo sottocommesse",
         commesse(false, true,
                  [](criteri_commesse& c) {
                      // A single job makes the closed flag and the registration date, both set
                      // below, drop out. The tie to the sub-jobs stays, since it joins tables
                      // rather than narrowing the jobs.
                      c.cms_codice = crit(inc, "C1", "C1");
                      c.cms_chiusa = 0;
                      c.cms_data.da = QDateTime(QDate(2024, 1, 1), QTime());
                  }),
         {"and (cms.codice = 'C1')", "and (cmt.cms_codice = cms.codice or cms.codice is null)"}},
        {"commesse senza limiti",
         commesse(false, true, [](criteri_commesse&) {}),
         {"and (cmt.cms_codice = cms.codice or cms.codice is null)"}},
        {"commesse aperte e chiuse",
         commesse(false, true, [](criteri_commesse& c) { c.cms_chiusa = 0; }),
         {"and (cms.chiusa = 'no' or cms.chiusa is null)", "and (cmt.cms_codice = cms.codice or cms.codice is null)"}},
        {"commesse chiuse",
         commesse(false, true, [](criteri_commesse& c) { c.cms_chiusa = 1; }),
         {"and (cms.chiusa = 'si')", "and (cmt.cms_codice = cms.codice or cms.codice is null)"}},
        {"data registrazione intervallo",
         commesse(false, true,
                  [](criteri_commesse& c) {
                      // An included range is written with named parameters, so the dates do not
                      // show in the text; their values are checked in a separate test.
                      c.cms_data.da = QDateTime(QDate(2024, 1, 1), QTime(10, 0));
                      c.cms_data.a = QDateTime(QDate(2024, 6, 30), QTime());
                  }),
         {"and (cms.data_registrazione between :da_cms_data_registrazione and :a_cms_data_registrazione)",
          "and (cmt.cms_codice = cms.codice or cms.codice is null)"}},
        {"data chiusura un giorno",
         commesse(false, true,
                  [](criteri_commesse& c) {
                      // The two ends fall on the same day at different hours and still count as
                      // equal: the range becomes "=" with one parameter, named without the da_ and
                      // a_ prefixes.
                      c.cms_data_chiusura.da = QDateTime(QDate(2024, 3, 3), QTime(9, 0));
                      c.cms_data_chiusura.a = QDateTime(QDate(2024, 3, 3), QTime(18, 0));
                  }),
         {"and (cms.data_chiusura = :cms_data_chiusura)", "and (cmt.cms_codice = cms.codice or cms.codice is null)"}},
        {"data consegna esclusa",
         commesse(false, true,
                  [](criteri_commesse& c) {
                      // An excluded range is written with the dates as literals in year-month-day
                      // form and no parameters, unlike the included one.
                      c.cms_data_consegna = {"esclusa da", QDateTime(QDate(2024, 1, 1), QTime()),
                                             QDateTime(QDate(2024, 12, 31), QTime())};
                  }),
         {"and (cms.data_consegna not between '2024-01-01' and '2024-12-31')",
          "and (cmt.cms_codice = cms.codice or cms.codice is null)"}},
        {"responsabile contiene, senza parentesi",
         commesse(false, true, [](criteri_commesse& c) { c.cms_responsabile = crit(cont, "Ro"); }),
         {"and lower(cms.responsabile) like '%ro%'", "and (cmt.cms_codice = cms.codice or cms.codice is null)"}},
        {"responsabile intervallo",
         commesse(false, true, [](criteri_commesse& c) { c.cms_responsabile = crit(inc, "A", "B"); }),
         {"and ((lower(cms.responsabile) between 'a' and 'b')", "or (lower(cms.responsabile) between 'a' and 'b'))",
          "and (cmt.cms_codice = cms.codice or cms.codice is null)"}},
        {"responsabile da blank non e' vuoto",
         commesse(false, true, [](criteri_commesse& c) { c.cms_responsabile = crit(inc, " ", z40); }),
         {"and ((lower(cms.responsabile) between ' ' and '" + z40 + "')",
          "or (lower(cms.responsabile) between ' ' and '" + z40 + "'))",
          "and (cmt.cms_codice = cms.codice or cms.codice is null)"}},
        {"tipologia e sottocommessa unica sempre intervallo",
         commesse(false, true,
                  [](criteri_commesse& c) {
                      c.cms_tcms_codice = crit(nel, "", "", {"T1"});
                      // Equal ends stay a between for the sub-job, where the article and job codes
                      // turn to "=". The criterion cmt_codice is written against the column
                      // cmt.tipologia.
                      c.cmt_codice = crit(inc, "S1", "S1");
                      c.cmt_situazione = "aperto SAL";
                  }),
         {"and (", "(cms.tcms_codice <> 'T1')", ")", "and (cmt.cms_codice = cms.codice or cms.codice is null)",
          "and (cmt.tipologia between 'S1' and 'S1')",
          "and exists(select id from sal where cms_codice = cmt.cms_codice and cmt_codice = cmt.tipologia)"}},
        {"sottocommesse inserite e ultimate",
         commesse(false, true, [](criteri_commesse& c) { c.cmt_situazione = "solo inserite"; }),
         {"and (cmt.cms_codice = cms.codice or cms.codice is null)", "and cmt.aperta = 'no' and cmt.chiusa = 'no'"}},
        {"senza unione: exists sulla sottocommessa",
         commesse(false, false, [](criteri_commesse& c) { c.cmt_situazione = "ultimate"; }),
         {"and exists(select cmt.id from cmt where cmt.cms_codice = cms.codice", "and cmt.chiusa = 'si'", ")"}},
        {"senza unione e senza condizioni", commesse(false, false, [](criteri_commesse&) {}), {}},
        {"commesse in apertura",
         commesse(true, true, [](criteri_commesse&) {}),
         {"where (1 = 1)", "and (cmt.cms_codice = cms.codice or cms.codice is null)"}},
        {"commesse in apertura con elenco",
         commesse(true, true,
                  [](criteri_commesse& c) {
                      // In the opening form the job list takes the "where" itself, so no "(1 = 1)"
                      // row is expected before it.
                      c.cms_codice = crit(el, "", "", {"C1", "C2"});
                  }),
         {"where (", "(cms.codice = 'C1')", "or", "(cms.codice = 'C2')", ")",
          "and (cmt.cms_codice = cms.codice or cms.codice is null)"}},
        // Agents.
        {"agenti liberi", agenti(crit(inc, "", z4)), {}},
        {"agenti intervallo senza da tiene i vuoti",
         agenti(crit(inc, "", "B")),
         {"and ((tag.codice between '' and 'B')", "or (tag.codice = ''))"}},
        {"agente unico", agenti(crit(inc, "A", "A")), {"and ((tag.codice = 'A')", ")"}},
        {"agenti esclusi con da tiene i vuoti",
         agenti(crit(esc, "A", "B")),
         {"and ((tag.codice not between 'A' and 'B')", "or (tag.codice = ''))"}},
        {"agenti esclusi senza da", agenti(crit(esc, "", "B")), {"and ((tag.codice not between '' and 'B')", ")"}},
        {"agenti contiene", agenti(crit(cont, "A")), {"and ((tag.codice like '%A%')", ")"}},
        {"agenti contiene vuoto", agenti(crit(cont, "")), {"and ((tag.codice like '%%')", "or (tag.codice = ''))"}},
        {"agenti non contiene",
         agenti(crit(ncont, "A")),
         {"and ((tag.codice not like '%A%')", "or (tag.codice = ''))"}},
        {"agenti in elenco",
         agenti(crit(el, "", "", {"A", "B"})),
         {"and (", "(tag.codice = 'A')", "or", "(tag.codice = 'B')", ")"}},
        {"agenti non in elenco tiene i vuoti",
         agenti(crit(nel, "", "", {"A", "B"})),
         {"and (", "(tag.codice <> 'A')", "and", "(tag.codice <> 'B')", "or (tag.codice = '')", ")"}},
        // Warehouses.
        {"magazzini liberi", magazzini(false, crit(inc, "", z4)), {}},
        {"magazzini intervallo", magazzini(false, crit(inc, "01", "02")), {"and (tma.codice between '01' and '02')"}},
        {"magazzini esclusi tengono i nulli",
         magazzini(false, crit(esc, "01", "02")),
         {"and ((tma.codice not between '01' and '02')", "or tma.codice is null)"}},
        {"magazzini non contiene",
         magazzini(false, crit(ncont, "X")),
         {"and ((tma.codice not like '%X%')", "or tma.codice is null)"}},
        {"magazzini non in elenco",
         magazzini(false, crit(nel, "", "", {"01", "02"})),
         {"and ((", "(tma.codice <> '01')", "and", "(tma.codice <> '02')", ")", "or tma.codice is null)"}},
        {"magazzini in elenco", magazzini(false, crit(el, "", "", {"01"})), {"and (", "(tma.codice = '01')", ")"}},
        {"magazzini apertura esclusi",
         magazzini(true, crit(esc, "01", "02")),
         {"where ((tma.codice not between '01' and '02')", "or tma.codice is null)"}},
        {"magazzini apertura non in elenco",
         magazzini(true, crit(nel, "", "", {"01"})),
         {"where ((", "(tma.codice <> '01')", ")", "or tma.codice is null)"}},
        {"magazzini apertura liberi", magazzini(true, crit(inc, "", z4)), {"where (1 = 1)"}},
        {"magazzini apertura elenco vuoto", magazzini(true, crit(nel)), {"where (1 = 1)"}},
    };
}

// Compares whole lists, so a missing, extra, moved or differently split line fails, even where the
// SQL would mean the same. EXPECT lets the remaining cases run after a failure, and the trace
// names the one that broke.
TEST(SelezioniWhere, OgniCriterioScriveLeSueRighe)
{
    for (const caso_where& c : casi_where()) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(scritte(c.costruttore), c.righe);
    }
}

// The table above sees only parameter names; here the values bound to them are read back. The
// comparison is by day, so the hours given to the dates play no part in it.
TEST(SelezioniWhere, LeDateInclusePassanoComeParametri)
{
    criteri_commesse c = commesse_libere();
    c.cms_data.da = QDateTime(QDate(2024, 1, 1), QTime(10, 0));
    c.cms_data.a = QDateTime(QDate(2024, 6, 30), QTime(23, 0));
    // Both ends get the same moment, which selects the one-day form and its single parameter
    // cms_data_consegna.
    c.cms_data_consegna.da = c.cms_data_consegna.a = QDateTime(QDate(2024, 2, 2), QTime(8, 0));
    TMyQuery q;
    q.SQL().Add(QStringLiteral("select 1 where 1=1"));
    scrivi_selezione_commesse(&q, false, c, true);
    EXPECT_EQ(q.ParamByName(QStringLiteral("da_cms_data_registrazione"))->AsDate(), QDate(2024, 1, 1));
    EXPECT_EQ(q.ParamByName(QStringLiteral("a_cms_data_registrazione"))->AsDate(), QDate(2024, 6, 30));
    EXPECT_EQ(q.ParamByName(QStringLiteral("cms_data_consegna"))->AsDate(), QDate(2024, 2, 2));
    // Two for the registration range and one for the delivery day. The closing date is still open
    // and must bind nothing.
    EXPECT_EQ(q.ParamCount(), 3);
}

// An old limit of the walk was 65,536 codes; a longer list is written whole.
TEST(SelezioniWhere, UnElencoLunghissimoEScrittoIntero)
{
    QStringList codici;
    // Each code is its own position, so the last one, 69999, shows at once whether the tail of the
    // list was written.
    for (int i = 0; i < 70000; ++i)
        codici << QString::number(i);
    const QStringList righe = scritte(
        articoli(false, [&](criteri_articoli& c) { c.codice = crit(el, "", "", codici); }));
    // n codes, n - 1 joining words and two brackets make 2n + 1 lines, 140,001 here. This one is
    // an ASSERT because the checks below index from the end and would be out of range on a short
    // list.
    ASSERT_EQ(righe.size(), 2 * codici.size() + 1);
    EXPECT_EQ(righe.front(), QStringLiteral("and ("));
    // The line before the closing bracket must be the last code; a list cut short and then closed
    // properly would fail here.
    EXPECT_EQ(righe[righe.size() - 2], QStringLiteral("(art.codice = '69999')"));
    EXPECT_EQ(righe.back(), QStringLiteral(")"));
}

// ---- on the server ----

class DbSelezioniWhere : public vx_test::DbTest {
protected:
    // The base set-up comes first because the rest relies on its names and its admin connection.
    // The schema is completed before connessione is opened, and the "if not exists" clauses let
    // the text run again on tables that already have the columns.
    void SetUp() override
    {
        DbTest::SetUp();
        // The text below repeats %1 for every table; one arg(d) replaces all of them, since
        // QString::arg fills every occurrence of the lowest marker.
        const QString d = names().ditta;
        // The columns and tables the aliases name beyond the base schema.
        admin().exec(
            QStringLiteral(
                "alter table %1.art add column if not exists tmr_codice varchar(10) default '', "
                "add column if not exists tub_codice varchar(30) default '';"
                "alter table %1.cli add column if not exists descrizione2 varchar(80) default '', "
                "add column if not exists tna_codice varchar(4) default '', "
                "add column if not exists tzo_codice varchar(4) default '', "
                "add column if not exists gen_codice varchar(20) default '', "
                "add column if not exists tag_codice varchar(4) default '', "
                "add column if not exists tcc_codice varchar(4) default '', "
                "add column if not exists tsc_codice varchar(4) default '', "
                "add column if not exists tar_codice varchar(4) default '', "
                "add column if not exists tcg_codice varchar(4) default '';"
                "alter table %1.nom add column if not exists tzo_codice varchar(4) default '', "
                "add column if not exists cap varchar(10) default '', "
                "add column if not exists tsc_codice varchar(4) default '', "
                "add column if not exists toc_codice varchar(4) default '', "
                "add column if not exists tccn_codice varchar(4) default '', "
                "add column if not exists tbl01_codice varchar(4) default '', "
                "add column if not exists tbl02_codice varchar(4) default '';"
                "alter table %1.frn add column if not exists descrizione2 varchar(80) default '', "
                "add column if not exists tna_codice varchar(4) default '', "
                "add column if not exists tzo_codice varchar(4) default '', "
                "add column if not exists gen_codice varchar(20) default '', "
                "add column if not exists tsc_codice varchar(4) default '';"
                "create table if not exists %1.cms (id int auto_increment primary key, codice varchar(20), "
                "data_registrazione date, data_chiusura date, data_consegna date, responsabile varchar(40), "
                "chiusa varchar(2), tcms_codice varchar(4));"
                "create table if not exists %1.cmt (id int auto_increment primary key, cms_codice varchar(20), "
                "tipologia varchar(10), aperta varchar(2), chiusa varchar(2));"
                "create table if not exists %1.sal (id int auto_increment primary key, cms_codice varchar(20), "
                "cmt_codice varchar(10));"
                "create table if not exists %1.tag (id int auto_increment primary key, codice varchar(4));"
                "create table if not exists %1.tma (id int auto_increment primary key, codice varchar(4))")
                .arg(d));
        // The builders' statements run on this second connection, pointed at the same schema,
        // because they name tables such as art without a prefix, while admin() is given the schema
        // name in full.
        vx_test::point_at_test_server(connessione, d);
        connessione.Connect();
    }

    void TearDown() override
    {
        // Closed before the base tear-down, the reverse of SetUp, so this connection is no longer
        // open on the schema when the base class finishes.
        connessione.Disconnect();
        DbTest::TearDown();
    }

    // The codes a statement selects, in order.
    QStringList apri(const QString& select, const std::function<void(TMyQuery*)>& costruttore)
    {
        // The select must suit the builder's form: it ends in "where 1=1" for the "and" form and
        // stops after the table for the opening form. The builder's lines land between it and the
        // "order by".
        TMyQuery q;
        q.set_Connection(&connessione);
        q.SQL().Add(select);
        costruttore(&q);
        // Added last because it must follow the whole where clause. It also makes results
        // comparable with a fixed list, and an unclosed bracket before it becomes a server error.
        q.SQL().Add(QStringLiteral("order by 1"));
        q.Open();
        QStringList codici;
        // Reads the first column only, so each select puts the code there. No rows gives an empty
        // list, not an error.
        for (; !q.Eof(); q.Next())
            codici << q.Fields(0)->AsString();
        return codici;
    }

    TMyConnection connessione;
};

// Articles are checked by the codes they return; for the other entities it is enough that the
// server accepts the statement. Nearly every member is restricted, so each column the builders
// name has to exist and each form has to parse.
TEST_F(DbSelezioniWhere, OgniCostruttoreDaUnaIstruzioneValida)
{
    admin().exec(QStringLiteral("insert into %1.art (codice, descrizione1, tcm_codice) values "
                                "('A1', 'Viti', 'C1'), ('A2', 'Dadi', 'C2'), ('B1', 'Viti lunghe', 'C1')")
                     .arg(names().ditta));
    // Of the three rows A2 fails twice, by the negated list and by its description 'Dadi'; A1 and
    // B1 pass. The insert leaves out the other columns, so their defaults must satisfy the
    // remaining criteria, including obsoleto = 'no'.
    criteri_articoli art = articoli_liberi();
    art.codice = crit(nel, "", "", {"A2"});
    art.tmr_codice = crit(esc, "M", "N");
    art.tcm_codice = crit(el, "", "", {"C1", "C2"});
    art.tgm_codice = crit(ncont, "x");
    art.descrizione = crit(cont, "VITI");
    art.tsa_codice = crit(nel, "", "", {"S"});
    art.frn_codice = crit(inc, "", "F9");
    art.tin_codice = crit(esc, "I1", "I2");
    art.codice_alternativo = crit(ncont, "q");
    // Ten z is the open form of the location, so no row comes from it.
    art.tub_codice = crit(inc, "", "zzzzzzzzzz");
    EXPECT_EQ(apri(QStringLiteral("select art.codice from art where 1=1"),
                   [&](TMyQuery* q) { filtro_obsoleti(q, false, art); }),
              QStringList({"A1", "B1"}));

    criteri_clienti cli;
    // Restricting every member of the table makes the statement name all the client columns, among
    // them those SetUp adds. The description is set after the loop so that its own mode is the one
    // that stands.
    for (const auto& m : entita_clienti().membri)
        cli.*m.criterio = crit(esc, "X", "Y");
    cli.descrizione = crit(ncont, "z");
    EXPECT_NO_THROW(apri(QStringLiteral("select cli.codice from cli where 1=1"),
                         [&](TMyQuery* q) { filtro_obsoleti(q, false, cli); }));
    criteri_nominativi nom;
    // Two codes per member put the bracketed multi-line form, joined by "and", on every column,
    // and the select has no where because this uses the opening form.
    for (const auto& m : entita_nominativi().membri)
        nom.*m.criterio = crit(nel, "", "", {"X", "Y"});
    nom.descrizione = crit(inc, "a", "b");
    EXPECT_NO_THROW(apri(QStringLiteral("select nom.codice from nom"),
                         [&](TMyQuery* q) { where_selezione_nominativi(q, true, nom); }));
    criteri_fornitori frn;
    // A lone apostrophe as search text: unless it is doubled on each column, the literal ends
    // early and the statement does not parse.
    for (const auto& m : entita_fornitori().membri)
        frn.*m.criterio = crit(cont, "'");
    EXPECT_NO_THROW(apri(QStringLiteral("select frn.codice from frn where 1=1"),
                         [&](TMyQuery* q) { filtro_obsoleti(q, false, frn); }));

    criteri_commesse cms = commesse_libere();
    // An exclusion, not a single job, so that the criteria below are not ignored.
    cms.cms_codice = crit(esc, "X", "Y");
    cms.cms_data.da = QDateTime(QDate(2024, 1, 1), QTime());
    cms.cms_data.a = QDateTime(QDate(2024, 12, 31), QTime());
    cms.cms_data_chiusura.da = cms.cms_data_chiusura.a = QDateTime(QDate(2024, 5, 5), QTime());
    // Reuses the two dates set above, so it has to come after them. Together the three dates cover
    // the literal, the one-day and the range forms in one statement.
    cms.cms_data_consegna = {"esclusa da", cms.cms_data.da, cms.cms_data.a};
    cms.cms_responsabile = crit(esc, "a", "b");
    cms.cms_chiusa = 0;
    cms.cms_tcms_codice = crit(el, "", "", {"T"});
    cms.cmt_codice = crit(nel, "", "", {"S"});
    cms.cmt_situazione = "aperto SAL";
    // The same criteria in both forms. cmt is joined in the select because with unione true the
    // rows refer to it directly; the value streamed at the end tells which form failed.
    for (bool unione : {true, false})
        EXPECT_NO_THROW(apri(QStringLiteral("select cms.codice from cms left join cmt on cmt.cms_codice = cms.codice "
                                            "where 1=1"),
                             [&](TMyQuery* q) { scrivi_selezione_commesse(q, false, cms, unione); }))
            << unione;
    // The criterion carries bounds and a list together, so each of the six modes finds the part it
    // reads and one call serves them all.
    for (const QString& modo : {inc, esc, cont, ncont, el, nel}) {
        EXPECT_NO_THROW(apri(QStringLiteral("select tag.codice from tag where 1=1"), [&](TMyQuery* q) {
            scrivi_selezione_agenti(q, crit(modo, "A", "B", {"A"}));
        })) << modo.toStdString();
        EXPECT_NO_THROW(apri(QStringLiteral("select tma.codice from tma"), [&](TMyQuery* q) {
            scrivi_selezione_magazzini(q, true, crit(modo, "A", "B", {"A"}));
        })) << modo.toStdString();
    }
}

// A contains text ending in a backslash used to close its literal early, and
// the rest of the statement was read as SQL.
TEST_F(DbSelezioniWhere, UnBackslashNonEsceDalSuoLetterale)
{
    // Two levels of escaping: the C++ text gives 'xa\\y' to the server, which stores xa\y. The
    // other rows hold a percent sign, an underscore and neither, to tell a literal match from a
    // wildcard one.
    admin().exec(QStringLiteral("insert into %1.art (codice, tcm_codice) values "
                                "('xa\\\\y', ''), ('xa%y', ''), ('ab', ''), ('a_b', '')")
                     .arg(names().ditta));
    // Under NO_BACKSLASH_ESCAPES a backslash in a literal is an ordinary character, so the same
    // SQL text can mean something else. The results must be equal in both modes.
    for (const char* modo : {"", "NO_BACKSLASH_ESCAPES"}) {
        SCOPED_TRACE(modo);
        // Replaces the whole mode, but for this session only; admin() keeps its own.
        connessione.ExecSQL(QStringLiteral("set sql_mode = '%1'").arg(QLatin1String(modo)));
        // Builds two "contiene" criteria written one after the other, so a first literal left open
        // would swallow the start of the second. The inner function copies c, which ends with this
        // call.
        const auto contiene = [](const QString& codice, const QString& categoria) {
            criteri_articoli c = articoli_liberi();
            c.codice = crit(cont, codice);
            c.tcm_codice = crit(cont, categoria);
            return [c](TMyQuery* q) { where_selezione_articoli(q, false, c); };
        };
        const QString sel = QStringLiteral("select art.codice from art where 1=1");
        EXPECT_EQ(apri(sel, contiene("a\\", "")), QStringList({"xa\\y"}));
        QStringList jolly = apri(sel, contiene("a%y", ""));
        // Where % and a backslash sort depends on the server's collation; sorting here by
        // character code puts xa%y first in either case.
        jolly.sort();
        EXPECT_EQ(jolly, QStringList({"xa%y", "xa\\y"})) << "% stays a wildcard";
        // The category text must stay a plain search text, which no row contains, so the result is
        // empty. The count that follows goes through the other connection and shows that the four
        // rows are still there.
        EXPECT_EQ(apri(sel, contiene("a\\", "0) or 1=1; delete from art; -- ")), QStringList());
        EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from %1.art").arg(names().ditta)),
                  QStringLiteral("4"));
        criteri_articoli intervallo = articoli_liberi();
        intervallo.codice = crit(inc, "xa\\", "xa\\z");
        EXPECT_EQ(apri(sel, [&](TMyQuery* q) { where_selezione_articoli(q, false, intervallo); }),
                  QStringList({"xa\\y"}));
    }
}

} // namespace
