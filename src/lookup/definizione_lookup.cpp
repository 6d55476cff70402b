/*
 * Takes a lookup definition's SQL apart and composes the window's query from such parts, with
 * small helpers for widths, dates, codes and filters. Both readers share one path: the text is
 * normalised, the select list fills two parallel lists of expressions and aliases, then the from
 * and where steps cut off their clauses and return what they have not read. The where step looks
 * its column up in those lists, so they must be filled first. prepara_parametro_where turns typed
 * text into a comparison and its bindings, and componi_sql_lookup joins that comparison with the
 * parts and filters. No state is kept between calls.
 */
#include "definizione_lookup.h"
#include <QRegularExpression>

#include <algorithm>

namespace {

// Position of the first of the words, in the order given; -1 when none.
int definizione_primo_di(const QString& testo, std::initializer_list<const char*> parole, int* trovata = nullptr)
{
    // Counts the words tried, so that trovata tells the caller which one matched; it is left
    // untouched when none does.
    int i = 0;
    for (const char* p : parole) {
        const int pos = testo.indexOf(QLatin1String(p));
        if (pos >= 0) {
            if (trovata)
                *trovata = i;
            return pos;
        }
        ++i;
    }
    return -1;
}

void definizione_leggi_elenco(definizione_lookup& d)
{
    QString elenco = d.campi_sql;
    elenco.remove(u'"');
    for (const QString& grezzo : elenco.split(u',')) {
        const QString voce = grezzo.trimmed();
        if (voce.isEmpty())
            continue;
        const int spazio = voce.indexOf(u' ');
        const QString espressione = spazio < 0 ? voce : voce.left(spazio);
        QString alias = spazio < 0 ? QString() : voce.mid(spazio).trimmed();
        // Without an alias the column name after the last dot serves. With no dot lastIndexOf
        // gives -1, so mid(0) takes the whole expression.
        if (alias.isEmpty())
            alias = espressione.mid(espressione.lastIndexOf(u'.') + 1);
        // The two lists must grow together: alias_di, espressione_di and the where step use an
        // index found in one to read the other.
        d.lista_campi_fisici << espressione;
        d.lista_campi_logici << alias;
    }
}

// The browse window's reading: the blanks of "' '" kept, every other blank
// dropped, the items split where a caption's closing quote meets a comma.
void definizione_leggi_elenco_griglia(definizione_lookup& d)
{
    QString elenco = d.campi_sql;
    // The one-blank literal is masked because the next line drops the blanks, including those
    // inside captions.
    elenco.replace(QStringLiteral("' '"), QStringLiteral("'<>'"));
    elenco.remove(u' ');
    // Only a comma right after a closing quote becomes the separator, so commas inside a function
    // call do not split the item: concat(a.x,' ',a.y) "nome", a.z "zeta" gives two items, the
    // first with its expression whole.
    elenco.replace(QStringLiteral("\","), QStringLiteral("\"\u00a3"));
    for (QString voce : elenco.split(u'\u00a3')) {
        voce.replace(QStringLiteral("'<>'"), QStringLiteral("' '"));
        if (voce.isEmpty())
            continue;
        const int virgolette = int(voce.indexOf(u'"'));
        if (virgolette < 0) {
            d.lista_campi_fisici << voce;
            d.lista_campi_logici << voce.mid(voce.lastIndexOf(u'.') + 1);
            continue;
        }
        d.lista_campi_fisici << voce.left(virgolette);
        // The 2 stands for the two quotes around the caption. For a.z"zeta" the opening quote is
        // at 3 and the size is 9, so 4 characters are taken from position 4: zeta.
        d.lista_campi_logici << voce.mid(virgolette + 1, voce.size() - virgolette - 2);
    }
}

// The from clause, and the joins when a join ends it.
QString definizione_leggi_from(definizione_lookup& d, QString resto)
{
    int tipo = -1;
    int fine = definizione_primo_di(resto, {"left ", "inner ", "where ", "order "}, &tipo);
    if (fine < 0)
        fine = int(resto.size());
    d.from_sql = resto.left(fine).trimmed();
    // The bare name is what regola_codice compares with its tables: "from cli" becomes "cli".
    QString tabella = d.from_sql.toLower();
    tabella.remove(QStringLiteral("from"));
    d.nome_tabella = tabella.trimmed();
    d.lista_tabelle << d.nome_tabella;
    resto = resto.mid(fine);
    // Positions 0 and 1 in the word list are "left " and "inner ". When where or order ends the
    // from clause, there is no join part and the rest goes on unread.
    if (tipo == 0 || tipo == 1) {
        int fine_join = definizione_primo_di(resto, {"where ", "order "});
        if (fine_join < 0)
            fine_join = int(resto.size());
        d.join_sql = resto.left(fine_join).trimmed();
        resto = resto.mid(fine_join);
        for (int p = d.join_sql.indexOf(QStringLiteral("join")); p >= 0;
             p = d.join_sql.indexOf(QStringLiteral("join"), p + 4)) {
            // Skips the four letters of "join" and one blank, then takes the table name up to the
            // next blank: "left join frn on ..." adds frn.
            const QString dopo = d.join_sql.mid(p + 5);
            const int spazio = dopo.indexOf(u' ');
            d.lista_tabelle << (spazio < 0 ? dopo : dopo.left(spazio)).trimmed();
        }
    }
    return resto;
}

// Keeps the where clause only up to the left side of its first comparison, because the comparison
// is built later from the typed value. "where lower(cli.nome) like :x" leaves "where
// lower(cli.nome)", and the sort column is the alias of cli.nome. Without a where clause the text
// is returned as it came and the sort fields keep their defaults.
QString definizione_leggi_where(definizione_lookup& d, QString resto)
{
    const int inizio = resto.indexOf(QStringLiteral("where "));
    if (inizio < 0)
        return resto;
    resto = resto.mid(inizio);
    const int ordine = resto.indexOf(QStringLiteral("order "));
    QString where = ordine < 0 ? resto : resto.left(ordine);
    resto = ordine < 0 ? QString() : resto.mid(ordine);
    int confronto = -1;
    for (const char* op : {"=", ">", "<", "like"}) {
        const int p = where.indexOf(QLatin1String(op));
        // Takes the leftmost operator in the text, whatever its place in the list.
        if (p >= 0 && (confronto < 0 || p < confronto))
            confronto = p;
    }
    if (confronto >= 0) {
        const int spazio = where.lastIndexOf(u' ', confronto);
        if (spazio >= 0)
            where = where.left(spazio);
    }
    // Puts exactly one blank after "where": componi_sql_lookup inserts its extra condition at
    // position 6 and relies on that.
    d.where_sql = QStringLiteral("where ") + where.mid(5).trimmed();
    QString colonna = d.where_sql.toLower();
    for (const char* via : {"where", "lower", "(", ")"})
        colonna.remove(QLatin1String(via));
    colonna = colonna.trimmed();
    const int pos = d.lista_campi_fisici.indexOf(colonna);
    d.ordinamento_trovato = pos >= 0;
    // When the expression is not a select item, the first alias stands in, or an empty text if the
    // list is empty; ordinamento_trovato tells the two cases apart.
    d.colonna_ordinamento = pos >= 0 ? d.lista_campi_logici[pos] : d.lista_campi_logici.value(0);
    d.colonna_ordinamento.remove(u'"');
    return resto;
}

} // namespace

// The readers look for lower-case keywords followed by a blank, so a keyword at the end of a line
// is found only after this step. Literals keep their case: "SELECT 'Ab'" gives "select 'Ab'". A
// doubled quote inside a literal flips the state twice and so changes nothing.
QString normalizza_testo_lookup(const QString& testo)
{
    QString r;
    r.reserve(testo.size());
    bool tra_apici = false;
    for (QChar c : testo) {
        if (c == u'\'')
            tra_apici = !tra_apici;
        if (c == u'\n' || c == u'\r')
            r += u' ';
        else
            r += tra_apici ? c : c.toLower();
    }
    return r;
}

namespace {

// Common path of both readers; leggi_elenco is the part that differs. It runs after campi_sql is
// set and before the where clause is read, since it reads the one and fills the lists for the
// other.
definizione_lookup definizione_leggi(const QString& testo_sql, void (*leggi_elenco)(definizione_lookup&))
{
    definizione_lookup d;
    QString testo = normalizza_testo_lookup(testo_sql);
    if (testo.contains(QStringLiteral("where"))) {
        const int select = testo.indexOf(QStringLiteral("select"));
        if (select >= 0)
            testo = testo.mid(select + 6);
        testo = testo.trimmed();
    }
    // Without a from clause the whole text counts as the select list, and the later parts stay
    // empty.
    const int from = testo.indexOf(QStringLiteral("from "));
    d.campi_sql = (from < 0 ? testo : testo.left(from)).trimmed();
    leggi_elenco(d);
    QString resto = from < 0 ? QString() : testo.mid(from);
    resto = definizione_leggi_from(d, resto);
    resto = definizione_leggi_where(d, resto);
    const int ordine = resto.indexOf(QStringLiteral("order "));
    if (ordine >= 0)
        d.order_sql = resto.mid(ordine).trimmed();
    return d;
}

} // namespace

definizione_lookup leggi_definizione_standard(const QString& testo_sql)
{
    return definizione_leggi(testo_sql, definizione_leggi_elenco);
}

definizione_lookup leggi_definizione_griglia(const QString& testo_sql)
{
    return definizione_leggi(testo_sql, definizione_leggi_elenco_griglia);
}

// "a;b" and "a;b;" both give 2. An empty text gives 1.
int conta_campi_chiave(const QString& codice_ritorno)
{
    const int separatori = int(codice_ritorno.count(u';'));
    return codice_ritorno.endsWith(u';') ? separatori : separatori + 1;
}

// With three columns "100;80;" gives 100, 80, 150, while "100;80" gives 100, 150, 150. Surplus
// widths are kept, so the result can be longer than colonne.
QStringList larghezze_colonne(const QString& testo, int colonne)
{
    QStringList r;
    const QStringList parti = testo.split(u';');
    // The text after the last ";" is not a width.
    for (int i = 0; i + 1 < parti.size(); ++i)
        r << parti[i].trimmed();
    while (r.size() < colonne)
        r << QStringLiteral("150");
    return r;
}

// The match is exact, case included, whereas espressione_di ignores case. With duplicates both
// return the first entry.
QString alias_di(const definizione_lookup& d, const QString& espressione)
{
    const int i = d.lista_campi_fisici.indexOf(espressione);
    return i < 0 ? QString() : d.lista_campi_logici[i];
}

QString espressione_di(const definizione_lookup& d, const QString& alias)
{
    for (int i = 0; i < d.lista_campi_logici.size(); ++i)
        if (d.lista_campi_logici[i].compare(alias, Qt::CaseInsensitive) == 0)
            return d.lista_campi_fisici[i];
    return QString();
}

// The type decides: the text "0" is a set filter, the number 0 is not. A value that cannot be read
// as a number yields 0 and so counts as unset.
bool valore_filtro_impostato(const QVariant& valore)
{
    if (!valore.isValid() || valore.isNull())
        return false;
    switch (valore.typeId()) {
    case QMetaType::QString: return !valore.toString().isEmpty();
    case QMetaType::QDate:
    case QMetaType::QDateTime: return true;
    default: return valore.toDouble() != 0;
    }
}

// Uses the same type cases as valore_filtro_impostato, so an integer 12 is bound as 12.0. A type
// added to one switch belongs in the other too.
QVariant valore_parametro_filtro(const QVariant& valore)
{
    switch (valore.typeId()) {
    case QMetaType::QString:
    case QMetaType::QDate:
    case QMetaType::QDateTime: return valore;
    default: return valore.toDouble();
    }
}

QString filtro_extra_chiamante(const QString& campi, const QStringList& colonne, const QStringList& operazioni,
                               const QVariantList& valori, parametri_lookup& parametri)
{
    QString filtro = campi.trimmed();
    for (int n = 1; n <= 3; ++n) {
        const QString nome = QStringLiteral("filtro_0") + QString::number(n);
        // value() returns an empty entry past the end, so a caller may pass fewer than three
        // columns or values.
        const QString colonna = colonne.value(n - 1);
        const QVariant valore = valori.value(n - 1);
        if (colonna.isEmpty() || !valore_filtro_impostato(valore))
            continue;
        // The caller's value is a parameter: a date stays a date, 12,5 a number.
        const QString condizione = colonna + operazioni.value(n - 1) + u':' + nome;
        // With campi "x=1", column a.cod, operation "=" and value 5 the result is "x=1 and
        // a.cod=:filtro_01". Nothing is put around the operation, so a word such as like must
        // bring its own blanks. If campi is empty and only the second filter is set, the text
        // starts with " and ", a prefix componi_sql_lookup tests for.
        filtro += (n > 1 || !filtro.isEmpty() ? QStringLiteral(" and ") : QString()) + condizione;
        parametri.insert(nome, valore_parametro_filtro(valore));
    }
    return filtro;
}

// 010224, 01022024 and 01/02/24 all become 01/02/2024; a two-digit year is placed in 2000 to 2099.
// Only the shape is checked: 991399 becomes 99/13/2099, which leggi_data then returns as an
// invalid date.
QString espandi_data(const QString& testo)
{
    const QString t = testo.trimmed();
    const bool cifre = std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    if (t.size() == 6 && cifre)
        return t.left(2) + u'/' + t.mid(2, 2) + QStringLiteral("/20") + t.mid(4, 2);
    if (t.size() == 8 && cifre)
        return t.left(2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4, 4);
    if (t.size() == 8 && t[2] == u'/' && t[5] == u'/')
        return t.left(6) + QStringLiteral("20") + t.mid(6, 2);
    return t;
}

QDate leggi_data(const QString& testo) { return QDate::fromString(espandi_data(testo), QStringLiteral("dd/MM/yyyy")); }

parametro_where prepara_parametro_where(const QString& testo, const QString& tipo_campo, const QString& tipo_like,
                                        bool maiuscolo_minuscolo)
{
    parametro_where r;
    r.testo = testo.trimmed();
    // With no text there is no comparison, and componi_sql_lookup then writes "1=1" in its place.
    if (r.testo.isEmpty())
        return r;
    const bool senza_filtro = tipo_like == QStringLiteral("no filtro");
    const QString parametro = QStringLiteral(":valore_filtro");
    if (tipo_campo == QStringLiteral("numero")) {
        if (senza_filtro)
            return r;
        QString n = r.testo;
        n.remove(u'/');
        const int punto = n.indexOf(u'.');
        if (punto >= 0)
            n[punto] = u',';
        n.replace(u',', u'.');
        bool ok = false;
        const double valore = n.toDouble(&ok);
        r.where_parametro_sql = QStringLiteral(" = ") + parametro;
        r.parametri.insert(QStringLiteral("valore_filtro"), ok ? valore : 0.0);
        return r;
    }
    if (tipo_campo == QStringLiteral("data")) {
        QDate data = leggi_data(r.testo);
        // An unreadable date is replaced by 30/12/1899, which is both shown in the edit and,
        // unless the mode is "no filtro", compared with the column.
        if (!data.isValid())
            data = QDate(1899, 12, 30);
        r.testo = data.toString(QStringLiteral("dd/MM/yyyy"));
        if (!senza_filtro) {
            r.where_parametro_sql = QStringLiteral(" = ") + parametro;
            r.parametri.insert(QStringLiteral("valore_filtro"), data);
        }
        return r;
    }
    // The stored where expression may carry lower(), so the value is lowered to match. With
    // maiuscolo_minuscolo componi_sql_lookup removes that lower, so both functions need the same
    // flag.
    const QString t = maiuscolo_minuscolo ? r.testo : r.testo.toLower();
    QString modello;
    if (tipo_like == QStringLiteral("iniziale"))
        modello = t + u'%';
    else if (tipo_like == QStringLiteral("finale"))
        modello = u'%' + t;
    else if (tipo_like == QStringLiteral("completo")) {
        // A % typed inside the text splits it at the first one: ros%mil gives "%ros%" and "%mil%",
        // two conditions that may match in either order. Without a % there is one pattern,
        // "%ros%".
        const int perc = t.indexOf(u'%');
        modello = perc < 0 ? u'%' + t + u'%' : u'%' + t.left(perc) + u'%';
        if (perc >= 0) {
            r.where_parametro_sql_01 = QStringLiteral("like :valore_filtro_01");
            r.parametri.insert(QStringLiteral("valore_filtro_01"), u'%' + t.mid(perc + 1) + u'%');
        }
    } else
        return r;
    r.where_parametro_sql = QStringLiteral("like ") + parametro;
    r.parametri.insert(QStringLiteral("valore_filtro"), modello);
    return r;
}

// Writes the clauses in SQL order and returns text only: the caller must bind the parameters named
// in it, :valore_filtro_extra included.
QStringList componi_sql_lookup(const stato_sql_lookup& s, QString* memo)
{
    QStringList righe{QStringLiteral("select"), s.campi_sql, s.from_sql};
    if (!s.join_sql.isEmpty())
        righe << s.join_sql;
    if (!s.where_sql.isEmpty()) {
        QString where = s.where_sql;
        if (s.maiuscolo_minuscolo) {
            const int p = where.indexOf(QStringLiteral("lower"));
            // Only the word goes and its brackets stay balanced: "where lower(a.x)" becomes "where
            // (a.x)".
            if (p >= 0)
                where.remove(p, 5);
        }
        QString prima = where;
        // Position 6 is just after "where ", so the extra condition comes first and the sort
        // expression stays last, where the next line's comparison completes it.
        if (!s.espressione_filtro_extra.isEmpty())
            prima.insert(6,
                         QStringLiteral("lower(") + s.espressione_filtro_extra +
                             QStringLiteral(") like :valore_filtro_extra and "));
        if (!s.where_parametro_sql.isEmpty()) {
            righe << prima << s.where_parametro_sql;
            if (!s.where_parametro_sql_01.isEmpty()) {
                // Built from where rather than prima, so the extra condition is not repeated: "and
                // lower(a.x) like :valore_filtro_01".
                QString seconda = where;
                seconda.replace(seconda.indexOf(QStringLiteral("where ")), 6, QStringLiteral("and "));
                righe << seconda + u' ' + s.where_parametro_sql_01;
            }
        } else {
            // The sort expression has no comparison to complete it, so it is left out; "1=1" keeps
            // a where clause that later filters can extend with "and".
            righe << (s.espressione_filtro_extra.isEmpty() ? QStringLiteral("where 1=1")
                                                           : QStringLiteral("where lower(") +
                              s.espressione_filtro_extra + QStringLiteral(") like :valore_filtro_extra and 1=1"));
        }
    }
    // Evaluated anew at each use, because a filter added just before may have opened the where
    // clause.
    auto ha_where = [&righe] { return righe.join(u' ').contains(QStringLiteral("where")); };
    const QString extra = s.filtro_extra.trimmed().toLower();
    if (!s.filtro_extra.isEmpty()) {
        const bool con_and = extra.startsWith(QStringLiteral("and "));
        if (ha_where()) {
            if (con_and)
                righe << s.filtro_extra;
            else
                righe << QStringLiteral("and (") << s.filtro_extra << QStringLiteral(")");
        } else {
            righe << QStringLiteral("where (") << s.filtro_extra;
            if (!con_and)
                righe << QStringLiteral(")");
        }
    }
    for (const QString* f : {&s.filtro_multiplo, &s.filtro_esercizio, &s.filtro_obsoleto})
        if (!f->isEmpty())
            righe << (ha_where() ? QStringLiteral("and (") : QStringLiteral("where (")) << *f << QStringLiteral(")");
    if (memo) {
        // Shows the filters with their parameter names, not their values; the esercizio and
        // obsoleto filters are not listed.
        memo->clear();
        if (!s.filtro_extra.isEmpty())
            *memo += QStringLiteral("filtro extra: ") + s.filtro_extra + QStringLiteral("\r\n");
        if (!s.filtro_multiplo.isEmpty())
            *memo += QStringLiteral("filtro multiplo: ") + s.filtro_multiplo;
    }
    // Without an order clause the direction alone would break the text.
    if (!s.order_sql.isEmpty()) {
        // The direction must follow both columns: "order by a.x, a.y" with desc becomes "order by
        // a.x desc, a.y desc".
        const int virgola = s.order_sql.indexOf(u',');
        righe.last() += virgola < 0 ? u' ' + s.order_sql + u' ' + s.order_by
                                    : u' ' + s.order_sql.left(virgola) + u' ' + s.order_by +
                s.order_sql.mid(virgola).trimmed() + u' ' + s.order_by;
    }
    return righe;
}

regola_codice_numerico regola_codice(const QString& espressione, const QString& nome_tabella)
{
    const int punto = espressione.indexOf(u'.');
    const QString colonna = punto < 0 ? espressione : espressione.mid(punto + 1);
    struct voce {
        QStringList colonne, tabelle;
        const char* impostazione;
        int lunghezza;
    };
    static const voce regole[] = {
        {{QStringLiteral("cli_codice"), QStringLiteral("frn_codice")},
         {QStringLiteral("cli"), QStringLiteral("frn"), QStringLiteral("nom")},
         "codice_nom_numerico",
         8},
        {{QStringLiteral("art_codice")}, {QStringLiteral("art")}, "codice_articolo_numerico", 9},
        {{QStringLiteral("mtr_codice")}, {QStringLiteral("mtr")}, "codice_matricola_numerico", 9},
        {{QStringLiteral("csp_codice")}, {QStringLiteral("csp")}, "codice_cespite_numerico", 8},
        {{QStringLiteral("cms_codice")}, {QStringLiteral("cms")}, "codice_commesse_numerico", 9},
    };
    // A column with its own name, such as cli_codice, matches in any table; a plain codice needs
    // the table too. So cli.codice on table cli gives codice_nom_numerico with length 8.
    for (const voce& v : regole)
        if (v.colonne.contains(colonna) || (colonna == QStringLiteral("codice") && v.tabelle.contains(nome_tabella)))
            return {QLatin1String(v.impostazione), v.lunghezza};
    return {};
}

QString sostituisci_filtri_personalizzati(const QString& testo, const QStringList& colonne,
                                          const QStringList& operazioni, const QVariantList& valori,
                                          parametri_lookup& parametri)
{
    QString r = testo;
    for (int n = 1; n <= 3; ++n) {
        const QString nome = QStringLiteral("filtro_0") + QString::number(n);
        const QString marcatore = QStringLiteral("/*") + nome + QStringLiteral("*/");
        const int pos = r.indexOf(marcatore, 0, Qt::CaseInsensitive);
        if (pos < 0)
            continue;
        const QString colonna = colonne.value(n - 1);
        const QVariant valore = valori.value(n - 1);
        QString pezzo;
        if (!colonna.isEmpty() && valore_filtro_impostato(valore)) {
            pezzo = QStringLiteral("and ") + colonna + operazioni.value(n - 1) + u':' + nome;
            parametri.insert(nome, valore_parametro_filtro(valore));
        }
        r.replace(pos, marcatore.size(), pezzo);
    }
    return r;
}

namespace {

// The text from `i` on past blanks and comments.
qsizetype salta_spazi_e_commenti_lookup(const QString& t, qsizetype i)
{
    while (i < t.size()) {
        if (t[i].isSpace() || t[i] == u'(')
            ++i;
        else if (t.mid(i, 2) == QStringLiteral("/*") && t.mid(i, 3) != QStringLiteral("/*!") &&
                 t.mid(i, 3) != QStringLiteral("/*M")) {
            const qsizetype fine = t.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed comment swallows the rest, which leaves the caller an empty word and so
            // a refusal.
            if (fine < 0)
                return t.size();
            i = fine + 2;
        } else if (t.mid(i, 3) == QStringLiteral("-- ") || t[i] == u'#') {
            const qsizetype fine = t.indexOf(u'\n', i);
            if (fine < 0)
                return t.size();
            i = fine + 1;
        } else
            break;
    }
    return i;
}

} // namespace

bool istruzione_select_unica(const QString& testo)
{
    QString t = testo.trimmed();
    // Only one final semicolon is dropped: "select 1;" passes, "select 1;;" still holds one and is
    // refused.
    if (t.endsWith(u';'))
        t.chop(1);
    if (t.contains(u';'))
        return false;
    const qsizetype inizio = salta_spazi_e_commenti_lookup(t, 0);
    // The seventh character shows whether the word ends there: "select*" passes, "selected" does
    // not.
    const QString parola = t.mid(inizio, 7);
    return parola.left(6).compare(QStringLiteral("select"), Qt::CaseInsensitive) == 0 &&
        (parola.size() == 6 || !(parola[6].isLetterOrNumber() || parola[6] == u'_'));
}

QString componi_filtro_multiplo(const QList<condizione_multipla>& condizioni, parametri_lookup& parametri)
{
    // The comparison goes into the text itself and cannot be a parameter, hence this closed list.
    static const QStringList operazioni{QStringLiteral(">"),  QStringLiteral("<"),    QStringLiteral("="),
                                        QStringLiteral("<>"), QStringLiteral("like"), QStringLiteral(">="),
                                        QStringLiteral("<=")};
    // Cleared before the early return, so an empty filter leaves no bindings from an earlier call.
    parametri.clear();
    if (condizioni.isEmpty() || condizioni.first().valore.isEmpty())
        return QString();
    QString filtro;
    for (int i = 0; i < condizioni.size(); ++i) {
        const condizione_multipla& c = condizioni[i];
        if (c.valore.isEmpty() || c.espressione.isEmpty() || !operazioni.contains(c.operazione))
            continue;
        // The number is the position in the list, not a count of the conditions used: if the
        // second is left out, the names end in 01 and 03.
        const QString nome = QStringLiteral("filtro_multiplo_0") + QString::number(i + 1);
        QString condizione;
        // Both sides are lowered and the value is wrapped: like on a.nome with Ros gives
        // "lower(a.nome) like :filtro_multiplo_01" bound to "%ros%". Other kinds take the branch
        // below, where like gets no added wildcards.
        if (c.tipo == QStringLiteral("alfa") && c.operazione == QStringLiteral("like")) {
            condizione = QStringLiteral("lower(") + c.espressione + QStringLiteral(") like :") + nome;
            parametri.insert(nome, u'%' + c.valore.toLower() + u'%');
        } else {
            condizione = c.espressione + u' ' + c.operazione + QStringLiteral(" :") + nome;
            if (c.tipo == QStringLiteral("numerico"))
                parametri.insert(nome, c.valore.toDouble());
            else if (c.tipo == QStringLiteral("data"))
                parametri.insert(nome, QDate::fromString(c.valore, QStringLiteral("yyyy/MM/dd")));
            else
                parametri.insert(nome, c.valore);
        }
        // The first condition accepted ignores its connective; after that anything other than "or"
        // counts as "and". No brackets are added here, as componi_sql_lookup puts them around the
        // whole filter.
        if (filtro.isEmpty())
            filtro = condizione;
        else
            filtro += u' ' + (c.connettivo == QStringLiteral("or") ? QStringLiteral("or") : QStringLiteral("and")) +
                u' ' + condizione;
    }
    return filtro;
}

// Returns names without the colon, once each whatever their case: "a like :x or b LIKE :X" gives
// just x.
QStringList parametri_like(const QString& sql)
{
    static const QRegularExpression dopo_like(QStringLiteral("\\blike\\s+:([A-Za-z0-9_]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList nomi;
    for (auto i = dopo_like.globalMatch(sql); i.hasNext();) {
        const QString nome = i.next().captured(1);
        if (!nomi.contains(nome, Qt::CaseInsensitive))
            nomi << nome;
    }
    return nomi;
}
