/*
 * Turns the criteria of the selection forms into SQL conditions appended to a query. Articles,
 * customers, nominatives and suppliers share one path: a static table lists their members, and
 * zzlibrerie_entita walks it, the first member being the primary criterion. Jobs, agents and
 * warehouses have builders of their own on the same helpers. Lines and date parameters are
 * gathered in a zzlibrerie_righe and reach the query only in scrivi(), so each builder must end
 * with that call. The first condition opens with "where" or "and", as the caller's forma_apertura
 * says.
 */
#include "ZZLIBRERIE.h"

#include "DMARC.h"
#include "DateEpoch.h"
#include "SqlLiteral.h"
#include "TMyQuery.h"
#include "modi_selezione.h"

#include <utility>

namespace {

// The filler that stands for "no upper limit": a length of 4 gives "zzzz".
QString zzlibrerie_zeta(int n) { return QString(n, u'z'); }

// Lower case of the letters A to Z only, as the selections compare.
QString zzlibrerie_minuscole(const QString& testo)
{
    QString t = testo;
    // Adding 32 turns 'A' (65) into 'a' (97). Accented letters stay as they are, unlike with
    // QString::toLower().
    for (QChar& c : t)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return t;
}

// The lines of one builder run, with the literals written by the rule of the
// query's connection and the date parameters bound after the lines are in.
class zzlibrerie_righe {
public:
    // The quoting rules are read from the connection once, here, so the query must have its
    // connection before a builder is called.
    explicit zzlibrerie_righe(TMyQuery* query)
        : query_(query), backslash_(db::backslash_escapes(query->Connection())),
          like_escape_(db::like_backslash_escape(query->Connection()))
    {
    }

    // Criteria texts go into the SQL through this method or q_contiene(), which quote them; column
    // names and operators are added as they are.
    QString q(const QString& testo) const { return db::quoted_text(testo, backslash_); }
    QString q_contiene(const QString& testo) const
    {
        return db::quoted_like_pattern(u'%' + testo + u'%', backslash_, like_escape_);
    }
    void riga(const QString& r) { righe_ << r; }
    int conteggio() const { return int(righe_.size()); }
    void parametro(const QString& nome, const QDate& data) { date_.emplace_back(nome, data); }
    // Copies the lines from position `da` on; together with tronca() it lets a caller take back
    // lines already added and wrap them.
    QStringList prendi(int da) { return righe_.mid(da); }
    void tronca(int a) { righe_.erase(righe_.begin() + a, righe_.end()); }

    // Everything into the query at once: a run that failed half way left
    // nothing behind.
    void scrivi()
    {
        // AddStrings appends, so the text the caller already put in the query stays in front. The
        // parameters exist only once their names are in the SQL, hence the second step.
        query_->SQL().AddStrings(righe_);
        for (const auto& [nome, data] : date_)
            query_->ParamByName(nome)->set_AsDate(data);
    }

private:
    TMyQuery* query_;
    bool backslash_;
    bool like_escape_;
    QStringList righe_;
    std::vector<std::pair<QString, QDate>> date_;
};

// "(col = 'A')", "or", "(col = 'B')" ...
void zzlibrerie_voci(zzlibrerie_righe& r, const QString& colonna, const QString& operatore, const QString& unione,
                     const QStringList& lista)
{
    // An empty list writes nothing, and the callers test for that first, since their brackets
    // would otherwise enclose no condition.
    for (int i = 0; i < lista.size(); ++i) {
        if (i > 0)
            r.riga(unione);
        r.riga(u'(' + colonna + u' ' + operatore + u' ' + r.q(lista[i]) + u')');
    }
}

bool zzlibrerie_senza_limite(const criterio_selezione& c, int lunghezza_z, regola_criterio regola)
{
    // A lower bound of blanks counts as empty.
    if (!c.da.trimmed().isEmpty())
        return false;
    // The upper bound must be the filler at its full length: with length 4, "zzzz" is unlimited
    // but "zzz" is a real limit. For the ubicazione rule only the first four characters count, so
    // a longer bound such as "zzzz01" is unlimited too.
    return regola == regola_criterio::ubicazione ? c.a.left(4) == zzlibrerie_zeta(4)
                                                 : c.a == zzlibrerie_zeta(lunghezza_z);
}

// A code criterion on one column; `parola` opens its first line ("and" or,
// for the primary criterion of the opening form, "where").
void zzlibrerie_codice(zzlibrerie_righe& r, const QString& colonna, const criterio_selezione& c, int lunghezza_z,
                       regola_criterio regola, const QString& parola)
{
    const QString s = c.selezione;
    if (s == modo_selezione::incluso_in) {
        // An unlimited range writes no line at all. A `between` would drop the rows whose column
        // is null, because SQL does not count a comparison with null as true.
        if (zzlibrerie_senza_limite(c, lunghezza_z, regola))
            return;
        // From 'A01' to 'A05' on art.codice gives "and (art.codice between 'A01' and 'A05')";
        // equal bounds give a plain equality.
        if (c.da != c.a)
            r.riga(parola + QStringLiteral(" (") + colonna + QStringLiteral(" between ") + r.q(c.da) +
                   QStringLiteral(" and ") + r.q(c.a) + u')');
        else
            r.riga(parola + QStringLiteral(" (") + colonna + QStringLiteral(" = ") + r.q(c.da) + u')');
    } else if (s == modo_selezione::escluso_da && regola == regola_criterio::marchio) {
        // Two brackets are opened here, and the next line closes the outer one in both of its
        // forms.
        r.riga(parola + QStringLiteral(" ((") + colonna + QStringLiteral(" not between ") + r.q(c.da) +
               QStringLiteral(" and ") + r.q(c.a) + u')');
        // With an empty lower bound the excluded range starts at the empty code, so rows without a
        // brand go out with it; with any other lower bound they are kept explicitly.
        r.riga(c.da.isEmpty() ? QStringLiteral(")") : QStringLiteral("or (") + colonna + QStringLiteral(" = ''))"));
    } else if (s == modo_selezione::escluso_da) {
        r.riga(parola + QStringLiteral(" (") + colonna + QStringLiteral(" not between ") + r.q(c.da) +
               QStringLiteral(" and ") + r.q(c.a) + u')');
    } else if (s == modo_selezione::contiene || s == modo_selezione::non_contiene) {
        r.riga(parola + QStringLiteral(" (") + colonna +
               (s == modo_selezione::contiene ? QStringLiteral(" like ") : QStringLiteral(" not like ")) +
               r.q_contiene(c.da) + u')');
    } else if ((s == modo_selezione::in_elenco || s == modo_selezione::non_in_elenco) && !c.lista.isEmpty()) {
        // Reached only with a filled list. A list mode with an empty list writes nothing and so
        // restricts nothing.
        r.riga(parola + QStringLiteral(" ("));
        // Inclusion joins equalities with "or", exclusion joins inequalities with "and". With
        // "or", the test <> 'A' or <> 'B' would hold for every code that is not null.
        if (s == modo_selezione::in_elenco)
            zzlibrerie_voci(r, colonna, QStringLiteral("="), QStringLiteral("or"), c.lista);
        else
            zzlibrerie_voci(r, colonna, QStringLiteral("<>"), QStringLiteral("and"), c.lista);
        r.riga(QStringLiteral(")"));
    }
}

// A text criterion on one or two columns: two columns are the description
// lines, compared lower-cased; one column is compared as typed.
void zzlibrerie_testo(zzlibrerie_righe& r, const QString& alias, const QString& attributo, const criterio_selezione& c,
                      int lunghezza_z, bool descrizione, const QString& parola)
{
    const QString s = c.selezione;
    const bool intervallo = s == modo_selezione::incluso_in || s == modo_selezione::escluso_da;
    // Any other mode, the list modes included, writes no condition for a text.
    if (!intervallo && s != modo_selezione::contiene && s != modo_selezione::non_contiene)
        return;
    // The bounds are tested as typed, before lower-casing; the filler is already lower case.
    if (s == modo_selezione::incluso_in && zzlibrerie_senza_limite(c, lunghezza_z, regola_criterio::nessuna))
        return;
    // Descriptions are compared through lower() in the SQL, so the typed text must be lower-cased
    // as well or capitals would never match.
    const QString da = descrizione ? zzlibrerie_minuscole(c.da) : c.da;
    const QString a = descrizione ? zzlibrerie_minuscole(c.a) : c.a;
    QString condizione;
    // The condition is built once without its column, so that the same text can follow both
    // description columns.
    if (s == modo_selezione::incluso_in && c.da == c.a)
        condizione = QStringLiteral(" = ") + r.q(da);
    else if (intervallo)
        condizione = (s == modo_selezione::escluso_da ? QStringLiteral(" not between ") : QStringLiteral(" between ")) +
            r.q(da) + QStringLiteral(" and ") + r.q(a);
    else
        condizione = (s == modo_selezione::contiene ? QStringLiteral(" like ") : QStringLiteral(" not like ")) +
            r.q_contiene(da);
    if (!descrizione) {
        r.riga(parola + QStringLiteral(" (") + alias + u'.' + attributo + condizione + u')');
        return;
    }
    // Both description lines: either may match, or neither for the negative modes.
    const QString unione = s == modo_selezione::escluso_da || s == modo_selezione::non_contiene ? QStringLiteral("and")
                                                                                                : QStringLiteral("or");
    // `attributo` plays no part here: the columns are always descrizione1 and descrizione2.
    // Searching "Vite" in articles gives "and ((lower(art.descrizione1) like '%vite%')" and then
    // "or (lower(art.descrizione2) like '%vite%'))".
    r.riga(parola + QStringLiteral(" ((lower(") + alias + QStringLiteral(".descrizione1)") + condizione + u')');
    r.riga(unione + QStringLiteral(" (lower(") + alias + QStringLiteral(".descrizione2)") + condizione +
           QStringLiteral("))"));
}

template <class C>
void zzlibrerie_membro(zzlibrerie_righe& r, const QString& alias, const membro_selezione<C>& m, const C& criteri,
                       const QString& parola)
{
    // The table stores a pointer to member, so the same row reads its criterion from whichever
    // criteria object is passed in.
    const criterio_selezione& c = criteri.*m.criterio;
    const QString attributo = QLatin1String(m.attributo);
    // Only codes use the special rule; texts and descriptions differ in the flag passed to
    // zzlibrerie_testo.
    if (m.tipo == tipo_criterio::codice)
        zzlibrerie_codice(r, alias + u'.' + attributo, c, m.lunghezza_z, m.regola, parola);
    else
        zzlibrerie_testo(r, alias, attributo, c, m.lunghezza_z, m.tipo == tipo_criterio::descrizione, parola);
}

bool zzlibrerie_codice_singolo(const criterio_selezione& c)
{
    // Equal bounds name one code. Two empty bounds count as well, and select the empty code.
    return c.selezione == modo_selezione::incluso_in && c.da == c.a;
}

// The primary criterion, in the opening form "where (1 = 1)" when it wrote nothing.
template <class F> void zzlibrerie_primo(zzlibrerie_righe& r, bool forma_apertura, F&& scrivi)
{
    // Comparing the line count before and after shows whether the criterion wrote anything,
    // whatever the reason it did not.
    const int prima = r.conteggio();
    scrivi(forma_apertura ? QStringLiteral("where") : QStringLiteral("and"));
    // The conditions that follow begin with "and", so a "where" must come before them even when
    // the primary criterion is unlimited.
    if (forma_apertura && r.conteggio() == prima)
        r.riga(QStringLiteral("where (1 = 1)"));
}

template <class C>
void zzlibrerie_entita(TMyQuery* query, bool forma_apertura, const entita_selezione<C>& e, const C& criteri,
                       bool obsoleti)
{
    zzlibrerie_righe r(query);
    const QString alias = QLatin1String(e.alias);
    // The first row of the table is the primary criterion, so a table must have at least one row
    // and its order matters.
    const membro_selezione<C>& primo = e.membri.front();
    zzlibrerie_primo(r, forma_apertura,
                     [&](const QString& parola) { zzlibrerie_membro(r, alias, primo, criteri, parola); });
    // One exact code makes the other criteria irrelevant, so they are skipped: a customer code
    // from 'C1' to 'C1' leaves just "where (cli.codice = 'C1')", even if a zone is also set.
    if (!zzlibrerie_codice_singolo(criteri.*primo.criterio))
        for (std::size_t i = 1; i < e.membri.size(); ++i)
            zzlibrerie_membro(r, alias, e.membri[i], criteri, QStringLiteral("and"));
    // The filter on obsolete rows stands outside the test above and applies to a single code too.
    if (obsoleti)
        r.riga(QLatin1String(e.riga_obsoleti));
    r.scrivi();
}

// ---- jobs ----

bool zzlibrerie_data_senza_limite(const criterio_data& c)
{
    // The highest date is compared as text, so data_massima must be written as dd/MM/yyyy. Without
    // an ARC the fixed date is used.
    const QString massima = ARC ? ARC->data_massima : QStringLiteral("31/12/2999");
    // Unlimited means a zero date below and the highest date above; either one alone still writes
    // a range.
    return vcl::is_zero_date(c.da.date()) && c.a.date().toString(QStringLiteral("dd/MM/yyyy")) == massima;
}

void zzlibrerie_data(zzlibrerie_righe& r, const QString& colonna, const criterio_data& c)
{
    const QString campo = QStringLiteral("cms.") + colonna;
    if (c.selezione == modo_selezione::inclusa_in) {
        // Leaving the condition out also keeps the jobs whose date is null, such as those with no
        // closing date; a range would drop them.
        if (zzlibrerie_data_senza_limite(c))
            return;
        // Only the day is compared, so two times on the same day give an equality.
        if (c.da.date() != c.a.date()) {
            // The column is part of the parameter name, for example da_cms_data_chiusura, so the
            // three date criteria of one query do not collide.
            const QString da = QStringLiteral("da_cms_") + colonna;
            const QString a = QStringLiteral("a_cms_") + colonna;
            r.riga(QStringLiteral("and (") + campo + QStringLiteral(" between :") + da + QStringLiteral(" and :") + a +
                   u')');
            r.parametro(da, c.da.date());
            r.parametro(a, c.a.date());
        } else {
            const QString nome = QStringLiteral("cms_") + colonna;
            r.riga(QStringLiteral("and (") + campo + QStringLiteral(" = :") + nome + u')');
            r.parametro(nome, c.da.date());
        }
    } else if (c.selezione == modo_selezione::esclusa_da) {
        // The exclusion writes quoted dates in year-month-day order and binds no parameters.
        const QString formato = QStringLiteral("yyyy-MM-dd");
        r.riga(QStringLiteral("and (") + campo + QStringLiteral(" not between ") + r.q(c.da.date().toString(formato)) +
               QStringLiteral(" and ") + r.q(c.a.date().toString(formato)) + u')');
    }
}

void zzlibrerie_responsabile(zzlibrerie_righe& r, const criterio_selezione& c)
{
    const QString s = c.selezione;
    const QString colonna = QStringLiteral("lower(cms.responsabile)");
    // Both bounds are lower-cased because the column is read through lower().
    const QString da = r.q(zzlibrerie_minuscole(c.da));
    const QString a = r.q(zzlibrerie_minuscole(c.a));
    if (s == modo_selezione::incluso_in) {
        // The unlimited case is tested on the bounds as typed: an empty start and forty z. The
        // list modes write nothing for this field.
        if (c.da.isEmpty() && c.a == zzlibrerie_zeta(40))
            return;
        if (c.da != c.a) {
            r.riga(QStringLiteral("and ((") + colonna + QStringLiteral(" between ") + da + QStringLiteral(" and ") + a +
                   u')');
            r.riga(QStringLiteral("or (") + colonna + QStringLiteral(" between ") + da + QStringLiteral(" and ") + a +
                   QStringLiteral("))"));
        } else {
            r.riga(QStringLiteral("and ((") + colonna + QStringLiteral(" = ") + da + u')');
            r.riga(QStringLiteral("or (") + colonna + QStringLiteral(" = ") + a + QStringLiteral("))"));
        }
    } else if (s == modo_selezione::escluso_da) {
        r.riga(QStringLiteral("and ((") + colonna + QStringLiteral(" not between ") + da + QStringLiteral(" and ") + a +
               u')');
        r.riga(QStringLiteral("and (") + colonna + QStringLiteral(" not between ") + da + QStringLiteral(" and ") + a +
               QStringLiteral("))"));
    } else if (s == modo_selezione::contiene || s == modo_selezione::non_contiene) {
        r.riga(QStringLiteral("and ") + colonna +
               (s == modo_selezione::contiene ? QStringLiteral(" like ") : QStringLiteral(" not like ")) +
               r.q_contiene(zzlibrerie_minuscole(c.da)));
    }
}

void zzlibrerie_sottocommesse(zzlibrerie_righe& r, const criteri_commesse& c)
{
    const criterio_selezione& cmt = c.cmt_codice;
    // "incluso in" always writes the range here, also for one sub-job.
    if (cmt.selezione == modo_selezione::incluso_in) {
        // The lines name the table cmt, so they are valid only where the caller joins it or wraps
        // them in a subquery over it.
        if (!zzlibrerie_senza_limite(cmt, 10, regola_criterio::nessuna))
            r.riga(QStringLiteral("and (cmt.tipologia between ") + r.q(cmt.da) + QStringLiteral(" and ") + r.q(cmt.a) +
                   u')');
    } else {
        zzlibrerie_codice(r, QStringLiteral("cmt.tipologia"), cmt, 10, regola_criterio::nessuna, QStringLiteral("and"));
    }
    // The state is matched by its exact text; any other value adds no condition.
    if (c.cmt_situazione == QStringLiteral("solo inserite"))
        r.riga(QStringLiteral("and cmt.aperta = 'no' and cmt.chiusa = 'no'"));
    else if (c.cmt_situazione == QStringLiteral("ultimate"))
        r.riga(QStringLiteral("and cmt.chiusa = 'si'"));
    else if (c.cmt_situazione == QStringLiteral("aperto SAL"))
        r.riga(QStringLiteral(
            "and exists(select id from sal where cms_codice = cmt.cms_codice and cmt_codice = cmt.tipologia)"));
}

} // namespace

// ---- member tables ----

const entita_selezione<criteri_articoli>& entita_articoli()
{
    using C = criteri_articoli;
    using T = tipo_criterio;
    // Built at the first call and kept for the whole run, so the reference stays valid. Each row
    // gives the criterion, its column, its kind and the length of the z filler, with a rule for
    // brand and location. If that length differed from the filler in the criteria, an unlimited
    // range would be taken for a real one.
    static const entita_selezione<C> e{"art",
                                       "and art.obsoleto = 'no'",
                                       {
                                           {&C::codice, "codice", T::codice, 20},
                                           {&C::tmr_codice, "tmr_codice", T::codice, 4, regola_criterio::marchio},
                                           {&C::tcm_codice, "tcm_codice", T::codice, 4},
                                           {&C::tgm_codice, "tgm_codice", T::codice, 4},
                                           {&C::descrizione, "descrizione", T::descrizione, 30},
                                           {&C::tsa_codice, "tsa_codice", T::codice, 4},
                                           {&C::frn_codice, "frn_codice", T::codice, 8},
                                           {&C::tin_codice, "tin_codice", T::codice, 4},
                                           {&C::codice_alternativo, "codice_alternativo", T::testo, 30},
                                           {&C::tub_codice, "tub_codice", T::codice, 4, regola_criterio::ubicazione},
                                       }};
    return e;
}

const entita_selezione<criteri_clienti>& entita_clienti()
{
    using C = criteri_clienti;
    using T = tipo_criterio;
    // The customer code must stay first: it is the primary criterion, and a single code there
    // switches off the rows below it.
    static const entita_selezione<C> e{"cli",
                                       "and cli.obsoleto = 'no'",
                                       {
                                           {&C::codice, "codice", T::codice, 8},
                                           {&C::tna_codice, "tna_codice", T::codice, 4},
                                           {&C::descrizione, "descrizione", T::descrizione, 30},
                                           {&C::tzo_codice, "tzo_codice", T::codice, 4},
                                           {&C::gen_codice, "gen_codice", T::codice, 8},
                                           {&C::tag_codice, "tag_codice", T::codice, 4},
                                           {&C::tcc_codice, "tcc_codice", T::codice, 4},
                                           {&C::tsc_codice, "tsc_codice", T::codice, 4},
                                           {&C::tar_codice, "tar_codice", T::codice, 4},
                                           {&C::tcg_codice, "tcg_codice", T::codice, 4},
                                       }};
    return e;
}

const entita_selezione<criteri_nominativi>& entita_nominativi()
{
    using C = criteri_nominativi;
    using T = tipo_criterio;
    // The rows follow the fields of TSELNOM::membri() in the same order; the postal code is
    // unlimited at ten z, not four.
    static const entita_selezione<C> e{"nom",
                                       "and nom.obsoleto = 'no'",
                                       {
                                           {&C::codice, "codice", T::codice, 8},
                                           {&C::tna_codice, "tna_codice", T::codice, 4},
                                           {&C::descrizione, "descrizione", T::descrizione, 30},
                                           {&C::tzo_codice, "tzo_codice", T::codice, 4},
                                           {&C::cap, "cap", T::codice, 10},
                                           {&C::tsc_codice, "tsc_codice", T::codice, 4},
                                           {&C::toc_codice, "toc_codice", T::codice, 4},
                                           {&C::tccn_codice, "tccn_codice", T::codice, 4},
                                           {&C::tbl01_codice, "tbl01_codice", T::codice, 4},
                                           {&C::tbl02_codice, "tbl02_codice", T::codice, 4},
                                       }};
    return e;
}

const entita_selezione<criteri_fornitori>& entita_fornitori()
{
    using C = criteri_fornitori;
    using T = tipo_criterio;
    // The same six fields as in TSELFRN::membri(), with the description running over two columns
    // in the SQL.
    static const entita_selezione<C> e{"frn",
                                       "and frn.obsoleto = 'no'",
                                       {
                                           {&C::codice, "codice", T::codice, 8},
                                           {&C::tna_codice, "tna_codice", T::codice, 4},
                                           {&C::descrizione, "descrizione", T::descrizione, 30},
                                           {&C::tzo_codice, "tzo_codice", T::codice, 4},
                                           {&C::gen_codice, "gen_codice", T::codice, 8},
                                           {&C::tsc_codice, "tsc_codice", T::codice, 4},
                                       }};
    return e;
}

// ---- shared design ----

void where_selezione_articoli(TMyQuery* query, bool forma_apertura, const criteri_articoli& criteri)
{
    // The last argument leaves obsolete rows in. With forma_apertura false, the query must already
    // contain its "where".
    zzlibrerie_entita(query, forma_apertura, entita_articoli(), criteri, false);
}

void where_selezione_clienti(TMyQuery* query, bool forma_apertura, const criteri_clienti& criteri)
{
    zzlibrerie_entita(query, forma_apertura, entita_clienti(), criteri, false);
}

void where_selezione_nominativi(TMyQuery* query, bool forma_apertura, const criteri_nominativi& criteri)
{
    zzlibrerie_entita(query, forma_apertura, entita_nominativi(), criteri, false);
}

void where_selezione_fornitori(TMyQuery* query, bool forma_apertura, const criteri_fornitori& criteri)
{
    zzlibrerie_entita(query, forma_apertura, entita_fornitori(), criteri, false);
}

void filtro_obsoleti(TMyQuery* query, bool forma_apertura, const criteri_articoli& criteri)
{
    // Writes the same conditions as where_selezione_articoli, followed by the table's line that
    // leaves out obsolete rows.
    zzlibrerie_entita(query, forma_apertura, entita_articoli(), criteri, true);
}

void filtro_obsoleti(TMyQuery* query, bool forma_apertura, const criteri_clienti& criteri)
{
    zzlibrerie_entita(query, forma_apertura, entita_clienti(), criteri, true);
}

void filtro_obsoleti(TMyQuery* query, bool forma_apertura, const criteri_nominativi& criteri)
{
    zzlibrerie_entita(query, forma_apertura, entita_nominativi(), criteri, true);
}

void filtro_obsoleti(TMyQuery* query, bool forma_apertura, const criteri_fornitori& criteri)
{
    zzlibrerie_entita(query, forma_apertura, entita_fornitori(), criteri, true);
}

// ---- jobs, agents, warehouses ----

void scrivi_selezione_commesse(TMyQuery* query, bool forma_apertura, const criteri_commesse& criteri,
                               bool unione_sottocommesse)
{
    zzlibrerie_righe r(query);
    zzlibrerie_primo(r, forma_apertura, [&](const QString& parola) {
        zzlibrerie_codice(r, QStringLiteral("cms.codice"), criteri.cms_codice, 20, regola_criterio::nessuna, parola);
    });
    // A single job code skips the dates, the manager, the state and the type, but the sub-job
    // conditions further down still apply.
    if (!zzlibrerie_codice_singolo(criteri.cms_codice)) {
        zzlibrerie_data(r, QStringLiteral("data_registrazione"), criteri.cms_data);
        zzlibrerie_data(r, QStringLiteral("data_chiusura"), criteri.cms_data_chiusura);
        zzlibrerie_data(r, QStringLiteral("data_consegna"), criteri.cms_data_consegna);
        zzlibrerie_responsabile(r, criteri.cms_responsabile);
        // A null state counts as open. Values other than 0 and 1 leave the state unrestricted.
        if (criteri.cms_chiusa == 0)
            r.riga(QStringLiteral("and (cms.chiusa = 'no' or cms.chiusa is null)"));
        else if (criteri.cms_chiusa == 1)
            r.riga(QStringLiteral("and (cms.chiusa = 'si')"));
        zzlibrerie_codice(r, QStringLiteral("cms.tcms_codice"), criteri.cms_tcms_codice, 4, regola_criterio::nessuna,
                          QStringLiteral("and"));
    }
    if (unione_sottocommesse) {
        // The caller's query must contain both cms and cmt here. The second test keeps the rows of
        // an outer join that have no job.
        r.riga(QStringLiteral("and (cmt.cms_codice = cms.codice or cms.codice is null)"));
        zzlibrerie_sottocommesse(r, criteri);
    } else {
        // No join: the job must have a sub-job that meets the conditions.
        const int prima = r.conteggio();
        // The conditions are first written as usual, then moved inside the subquery if there are
        // any.
        zzlibrerie_sottocommesse(r, criteri);
        // With no sub-job condition no "exists" is written, so jobs without sub-jobs stay in the
        // result.
        if (r.conteggio() > prima) {
            // The copy must come before tronca(), which deletes these lines. A range from 'A' to
            // 'B' becomes "and exists(select cmt.id from cmt where cmt.cms_codice = cms.codice",
            // "and (cmt.tipologia between 'A' and 'B')" and ")".
            const QStringList condizioni = r.prendi(prima);
            r.tronca(prima);
            r.riga(QStringLiteral("and exists(select cmt.id from cmt where cmt.cms_codice = cms.codice"));
            for (const QString& c : condizioni)
                r.riga(c);
            r.riga(QStringLiteral(")"));
        }
    }
    r.scrivi();
}

void scrivi_selezione_agenti(TMyQuery* query, const criterio_selezione& c)
{
    // There is no opening form here: the first line starts with "and", so the query must already
    // have a "where".
    zzlibrerie_righe r(query);
    const QString s = c.selezione;
    // Carries the closing bracket of the pair opened in due_righe, just as the plain ")" does.
    const QString vuoto = QStringLiteral("or (tag.codice = ''))");
    // The rows without an agent stay in where the second line says so.
    const auto due_righe = [&](const QString& condizione, bool tiene_vuoti) {
        r.riga(QStringLiteral("and ((tag.codice ") + condizione + u')');
        r.riga(tiene_vuoti ? vuoto : QStringLiteral(")"));
    };
    if (s == modo_selezione::incluso_in) {
        // Rows with an empty agent belong to the range only when it starts from empty: from '' to
        // 'B' keeps them, from 'A' to 'B' does not.
        if (!zzlibrerie_senza_limite(c, 4, regola_criterio::nessuna))
            due_righe(c.da != c.a ? QStringLiteral("between ") + r.q(c.da) + QStringLiteral(" and ") + r.q(c.a)
                                  : QStringLiteral("= ") + r.q(c.da),
                      c.da.isEmpty());
    } else if (s == modo_selezione::escluso_da) {
        // The reverse of the inclusion: an excluded range that starts from empty takes the empty
        // agents out too.
        due_righe(QStringLiteral("not between ") + r.q(c.da) + QStringLiteral(" and ") + r.q(c.a), !c.da.isEmpty());
    } else if (s == modo_selezione::contiene) {
        // An empty search text is contained in the empty code, so those rows are kept; the
        // negative form below turns this round.
        due_righe(QStringLiteral("like ") + r.q_contiene(c.da), c.da.isEmpty());
    } else if (s == modo_selezione::non_contiene) {
        due_righe(QStringLiteral("not like ") + r.q_contiene(c.da), !c.da.isEmpty());
    } else if (s == modo_selezione::in_elenco && !c.lista.isEmpty()) {
        r.riga(QStringLiteral("and ("));
        zzlibrerie_voci(r, QStringLiteral("tag.codice"), QStringLiteral("="), QStringLiteral("or"), c.lista);
        r.riga(QStringLiteral(")"));
    } else if (s == modo_selezione::non_in_elenco && !c.lista.isEmpty()) {
        r.riga(QStringLiteral("and ("));
        zzlibrerie_voci(r, QStringLiteral("tag.codice"), QStringLiteral("<>"), QStringLiteral("and"), c.lista);
        // SQL binds "and" tighter than "or", so this is an alternative to the whole chain of
        // inequalities and keeps the rows without an agent.
        r.riga(QStringLiteral("or (tag.codice = '')"));
        r.riga(QStringLiteral(")"));
    }
    r.scrivi();
}

void scrivi_selezione_magazzini(TMyQuery* query, bool forma_apertura, const criterio_selezione& c)
{
    zzlibrerie_righe r(query);
    // For a null code neither "not between", "not like" nor "<>" is true, so the negative modes
    // must admit null explicitly. The text also closes the outer bracket.
    const QString nullo = QStringLiteral("or tma.codice is null)");
    zzlibrerie_primo(r, forma_apertura, [&](const QString& parola) {
        const QString s = c.selezione;
        if (s == modo_selezione::escluso_da) {
            r.riga(parola + QStringLiteral(" ((tma.codice not between ") + r.q(c.da) + QStringLiteral(" and ") +
                   r.q(c.a) + u')');
            r.riga(nullo);
        } else if (s == modo_selezione::non_contiene) {
            r.riga(parola + QStringLiteral(" ((tma.codice not like ") + r.q_contiene(c.da) + u')');
            r.riga(nullo);
        } else if (s == modo_selezione::non_in_elenco) {
            // Leaves only the lambda; zzlibrerie_primo then still writes "where (1 = 1)" in the
            // opening form.
            if (c.lista.isEmpty())
                return;
            // The inner bracket holds the list and is closed before the null test, which applies
            // to the list as a whole.
            r.riga(parola + QStringLiteral(" (("));
            zzlibrerie_voci(r, QStringLiteral("tma.codice"), QStringLiteral("<>"), QStringLiteral("and"), c.lista);
            r.riga(QStringLiteral(")"));
            r.riga(nullo);
        } else {
            // The positive modes need no null test and use the shared code rule, with "zzzz" as
            // the unlimited end.
            zzlibrerie_codice(r, QStringLiteral("tma.codice"), c, 4, regola_criterio::nessuna, parola);
        }
    });
    r.scrivi();
}
