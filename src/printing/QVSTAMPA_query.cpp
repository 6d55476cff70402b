// The print form's sort orders and extra filters, the print query built from
// the program's stored SQL, and the one-row parameters query.
//
// The stored SQL, the sort orders and the filters' names and operators are
// the program's own code (torder, twhere, prg, pgp): they go into the text.
// Every value (typed filter values, the panel's texts, the selection
// filters, the company code) goes in as a bound parameter.
#include <QGroupBox>
#include <utility>
#include <vector>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVPARSTAMPA.h"
#include "QVSTAMPA.h"
#include "QVSTAMPAORDER.h"
#include "QVSTAMPAWHERE.h"
#include "SqlIdentifier.h"
#include "TParams.h"
#include "TRzCheckBox.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "TRzPanel.h"

namespace {

using valori_sql = std::vector<std::pair<QString, QVariant>>;

// The stored SQL holds this marker where the extra filter belongs. To the server it is an ordinary
// comment, so a text that keeps it because no filter was chosen still runs as it stands.
const QString marcatore_where = QStringLiteral("/*WHERE*/");

// Names are looked up among the query's parameters, which come from its SQL text, so both callers
// set the text before they call this.
void assegna_valori(TMyQuery* query, const valori_sql& valori)
{
    for (const auto& [nome, valore] : valori)
        query->ParamByName(nome)->set_Value(valore);
}

// The extra filter's condition, " and (a like :filtro_extra_1 and b >=
// :filtro_extra_2)", over the parameters that have a value; empty when none.
QString condizione_filtro_extra(const TPARSTAMPA& parametri, valori_sql& valori)
{
    QStringList termini;
    // The lists in parametri run in parallel by index. Operators and types are read with [], so
    // they must be at least as long as the names; the values go through value(i), where a missing
    // entry counts as empty.
    for (int i = 0; i < parametri.nome_parametri.size(); ++i) {
        const QString valore = parametri.valore_parametri.value(i);
        if (valore.isEmpty())
            continue;
        // The number comes from the filter's position, not from the count of terms already
        // written. With values "", "x" and "5" the text holds :filtro_extra_2 and :filtro_extra_3,
        // and there is no :filtro_extra_1.
        const QString segnaposto = QStringLiteral(":filtro_extra_") + QString::number(i + 1);
        const QString& operatore = parametri.operatore_parametri[i];
        // The operator "%" means "contains": a typed "ros" is bound as "%ros%", with the wildcards
        // in the value and not in the text. mid(1) drops the colon, because parameters are looked
        // up by their bare name.
        if (operatore == QStringLiteral("%")) {
            termini << parametri.nome_parametri[i] + QStringLiteral(" like ") + segnaposto;
            valori.emplace_back(segnaposto.mid(1), QString(u'%' + valore + u'%'));
            continue;
        }
        termini << parametri.nome_parametri[i] + u' ' + operatore + u' ' + segnaposto;
        // A number is bound as a double so that the comparison is numeric: as text, "9" would sort
        // after "10".
        if (parametri.tipo_parametri[i] == QStringLiteral("numero"))
            valori.emplace_back(segnaposto.mid(1), valore.toDouble());
        else
            valori.emplace_back(segnaposto.mid(1), valore);
    }
    if (termini.isEmpty())
        return QString();
    // The result opens with " and ", so the marker must stand after a condition that is already
    // there. The brackets keep the terms together as one group.
    return QStringLiteral(" and (") + termini.join(QStringLiteral(" and ")) + u')';
}

// ---- parameters query

// The text a panel control contributes; Null for a control that gives none.
QVariant valore_controllo(QWidget* w)
{
    if (auto* c = qobject_cast<trzcombobox_vx*>(w))
        return c->Text();
    if (auto* e = qobject_cast<trzedit_vx*>(w))
        return e->Text();
    if (auto* d = qobject_cast<trzdbeditdescrizione_vx*>(w))
        return d->Text();
    if (auto* d = qobject_cast<trzdatetimeedit_vx*>(w))
        return d->Text();
    if (auto* n = qobject_cast<trznumericedit_vx*>(w))
        return n->Text();
    // A check box contributes the words "si" or "no", so it gives a column whether it is ticked or
    // not.
    if (auto* b = qobject_cast<vcl::TRzCheckBox*>(w))
        return b->Checked() ? QStringLiteral("si") : QStringLiteral("no");
    // Null, unlike an unticked box, tells colonne_pannello to leave the control out: labels,
    // buttons and the like get no column.
    return QVariant();
}

// A control's column: its name without a leading "v_"; only a plain name
// may stand in the text.
QString alias_controllo(const QWidget* w)
{
    // The alias is written into the SQL, since a column name cannot be a bound parameter; that is
    // why it must pass the identifier test. "v_data" becomes "data" and "V_Cliente" becomes
    // "Cliente", while a name without the prefix stays whole. A name that fails stops the build of
    // the query with an exception.
    const QString nome = w->objectName();
    const QString alias = nome.startsWith(QStringLiteral("v_"), Qt::CaseInsensitive) ? nome.mid(2) : nome;
    if (!db::is_identifier(alias, db::identifier::plain))
        throw vcl::Exception(QStringLiteral("il nome del campo \"") + nome +
                             QStringLiteral("\" non è valido come colonna dei parametri di stampa"));
    return alias;
}

// The visible controls in order, group boxes walked inside.
void colonne_pannello(QWidget* contenitore, QStringList& sql, valori_sql& valori)
{
    // sql and valori are shared by the recursive calls, so the columns of a group box take their
    // place among those of the panel and the numbering simply goes on.
    for (QObject* figlio : contenitore->children()) {
        auto* w = qobject_cast<QWidget*>(figlio);
        // isHidden() is about the control's own state, so a control that was not hidden itself
        // still counts while the window around it is not on screen.
        if (!w || w->isHidden())
            continue;
        // Group boxes are the one kind of container walked into. Another container has no value of
        // its own and is skipped together with what it holds.
        if (qobject_cast<QGroupBox*>(w)) {
            colonne_pannello(w, sql, valori);
            continue;
        }
        const QVariant valore = valore_controllo(w);
        if (valore.isNull())
            continue;
        // The name follows the count of values so far: with two already collected the next is
        // parametro_3. This gives unique names as long as valori holds nothing but this panel's
        // values, so the caller runs this step before it adds its own.
        const QString nome = QStringLiteral("parametro_") + QString::number(valori.size() + 1);
        sql << QStringLiteral(",") << u':' + nome + u' ' + alias_controllo(w);
        valori.emplace_back(nome, valore);
    }
}

QString testo_ditta(const QString& espressione)
{
    // Besides hiding nulls from the templates, this protects the concat() columns below: concat()
    // returns null as soon as one argument is null, so one missing field would blank the whole
    // line.
    return QStringLiteral("coalesce(") + espressione + QStringLiteral(", '')");
}

QString colonna_ditta(const char* colonna) { return testo_ditta(QStringLiteral("arc.dit.") + QLatin1String(colonna)); }

// The address fields a causal may replace with its "_logo" ones.
struct campo_indirizzo {
    const char* ditta;
    const char* logo;
};
// The first name is both the company's column and the tail of the alias. The pairs are spelled out
// because the second cannot always be built from the first: e_mail goes with email_logo.
constexpr campo_indirizzo campi_indirizzo[] = {
    {"via", "via_logo"},           {"cap", "cap_logo"}, {"citta", "citta_logo"}, {"provincia", "provincia_logo"},
    {"telefono", "telefono_logo"}, {"fax", "fax_logo"}, {"web", "web_logo"},     {"e_mail", "email_logo"},
};

// The first filled source wins: the tdo row, then the tda row, then the company. With an empty
// tdo.fax_logo and "02 123" in tda.fax_logo, dit_fax is "02 123". trim() makes a field of blanks
// count as empty, and coalesce() does the same for a join that found no row.
QString indirizzo_causale(const campo_indirizzo& c)
{
    const QString logo = QLatin1String(c.logo);
    return QStringLiteral("case when trim(coalesce(tdo.") + logo + QStringLiteral(", '')) <> '' then tdo.") + logo +
        QStringLiteral(" when trim(coalesce(tda.") + logo + QStringLiteral(", '')) <> '' then tda.") + logo +
        QStringLiteral(" else ") + colonna_ditta(c.ditta) + QStringLiteral(" end");
}

QStringList colonne_ditta()
{
    std::vector<std::pair<QString, QString>> colonne{
        {colonna_ditta("descrizione"), QStringLiteral("dit_descrizione1")},
        {colonna_ditta("descrizione2"), QStringLiteral("dit_descrizione2")},
    };
    // Each name gives one column with the same tail: cap_fiscale becomes
    // coalesce(arc.dit.cap_fiscale, '') dit_cap_fiscale.
    for (const char* c : {"via_fiscale", "cap_fiscale", "citta_fiscale", "provincia_fiscale", "codice_fiscale"})
        colonne.emplace_back(colonna_ditta(c), QStringLiteral("dit_") + QLatin1String(c));
    colonne.emplace_back(QStringLiteral("concat('IT', ") + colonna_ditta("partita_iva") + u')',
                         QStringLiteral("dit_partita_iva"));
    colonne.emplace_back(colonna_ditta("tna_codice"), QStringLiteral("dit_tna_codice"));
    colonne.emplace_back(testo_ditta(QStringLiteral("tna.descrizione")), QStringLiteral("dit_tna_descrizione"));
    // These carry the company's own address whatever the causal says. The loop after this one
    // gives the same four fields without "_operativa", and there a "_logo" value can replace them.
    for (const char* c : {"via", "cap", "citta", "provincia"})
        colonne.emplace_back(colonna_ditta(c),
                             QStringLiteral("dit_") + QLatin1String(c) + QStringLiteral("_operativa"));
    for (const campo_indirizzo& c : campi_indirizzo)
        colonne.emplace_back(indirizzo_causale(c), QStringLiteral("dit_") + QLatin1String(c.ditta));
    colonne.emplace_back(colonna_ditta("capitale_sociale"), QStringLiteral("dit_capitale_sociale"));
    colonne.emplace_back(colonna_ditta("codice_destinatario_fe"), QStringLiteral("dit_codice_destinatario_fe"));
    colonne.emplace_back(QStringLiteral("if(arc.dit.capitale_interamente_versato = 'si', 'Interamente Versato', '')"),
                         QStringLiteral("dit_capitale_versato"));
    colonne.emplace_back(colonna_ditta("registro_imprese"), QStringLiteral("dit_registro_imprese"));
    colonne.emplace_back(colonna_ditta("ufficio_iva"), QStringLiteral("dit_ufficio_iva"));
    colonne.emplace_back(QStringLiteral("concat(trim(") + colonna_ditta("descrizione") + QStringLiteral("), ' ', ") +
                             colonna_ditta("descrizione2") + u')',
                         QStringLiteral("dit_descrizione_unica"));
    // Builds one address line: "20100", "Milano" and "MI" give "20100 Milano MI". It reads the
    // company's columns directly, so a causal's "_logo" address does not appear in it.
    const auto indirizzo_unico = [](const char* cap, const char* citta, const char* provincia) {
        return QStringLiteral("concat(trim(") + colonna_ditta(cap) + QStringLiteral("), ' ', trim(") +
            colonna_ditta(citta) + QStringLiteral("), ' ', ") + colonna_ditta(provincia) + u')';
    };
    colonne.emplace_back(indirizzo_unico("cap", "citta", "provincia"), QStringLiteral("dit_indirizzo_unico"));
    colonne.emplace_back(indirizzo_unico("cap_fiscale", "citta_fiscale", "provincia_fiscale"),
                         QStringLiteral("dit_indirizzo_fiscale_unico"));
    colonne.emplace_back(testo_ditta(QStringLiteral("arc.dit03.tiv_codice_storno_enti_pubblici")),
                         QStringLiteral("dit_tiv_split_payment"));
    // The user's code is a parameter inside the select list; costruisci_query_parametri gives it
    // its value.
    colonne.emplace_back(QStringLiteral(":utn_codice"), QStringLiteral("utn_codice"));
    QStringList righe;
    // The first row has no comma, because the caller writes one just before this list. Changing
    // one side alone would break the select.
    for (const auto& [espressione, alias] : colonne)
        righe << (righe.isEmpty() ? QString() : QStringLiteral(", ")) + espressione + u' ' + alias;
    return righe;
}

} // namespace

// ---------------------------------------------------------------------------
// Sort order and extra filter

void TSTAMPA::scegli_ordinamento_filtro()
{
    // Both texts are cleared before their lists are opened, so a choice made at an earlier
    // Conferma does not carry over when apri returns false.
    ordinamento_torder.clear();
    if (query_torder->apri({{"prg_codice", programma}})) {
        auto scelta = vcl::create_scoped_form<TSTAMPAORDER>(this);
        scelta->programma_passato = programma;
        scelta->ShowModal();
        // The choice is read while the scoped form still exists; the form goes at the end of this
        // block.
        ordinamento_torder = scelta->testo_order_by;
    }
    testo_where.clear();
    if (query_twhere->apri({{"prg_codice", programma}})) {
        auto scelta = vcl::create_scoped_form<TSTAMPAWHERE>(this);
        scelta->programma_passato = programma;
        scelta->ShowModal();
        testo_where = scelta->testo_where;
    }
}

// ---------------------------------------------------------------------------
// Print query

void TSTAMPA::costruisci_query_stampa()
{
    query_stampa->Close();
    QString sql = metadato("testo_query").trimmed();
    valori_sql valori;
    // A program without stored SQL skips the order and the filter dialog, and the query is left
    // with an empty text.
    if (!sql.isEmpty()) {
        // The order is appended at the very end, so the stored SQL must end where an "order by"
        // can follow.
        if (!ordinamento_torder.isEmpty())
            sql += QStringLiteral("\r\n/*ORDER BY*/\r\norder by ") + ordinamento_torder;
        if (!testo_where.isEmpty()) {
            auto parametri = vcl::create_scoped_form<TPARSTAMPA>(this);
            parametri->testo = testo_where;
            parametri->ShowModal();
            // The condition and its values are built together, so the placeholders in the text
            // match the names in valori. When every value is left empty the condition is empty
            // too, and the marker gives way to two blanks.
            const QString condizione = condizione_filtro_extra(*parametri, valori);
            const qsizetype dove = sql.indexOf(marcatore_where);
            if (dove >= 0)
                sql.replace(dove, marcatore_where.size(), u' ' + condizione + u' ');
        }
    }
    query_stampa->SQL().set_Text(sql);
    // FindParam is used because the stored SQL may or may not mention :utn_codice; a text without
    // it needs no value.
    if (TParam* utente = query_stampa->Params().FindParam(QStringLiteral("utn_codice")))
        utente->set_AsString(ARC->sessione.utente_attivo);
    // A filter's values without its marker have no place in the text.
    valori_sql presenti;
    for (auto& v : valori)
        if (query_stampa->Params().FindParam(v.first))
            presenti.push_back(std::move(v));
    // The query is only prepared here: its text and values are in place, but it stays closed.
    assegna_valori(query_stampa, presenti);
}

// ---------------------------------------------------------------------------
// Parameters query

void TSTAMPA::costruisci_query_parametri()
{
    query_parametri->Close();
    // The constant first column lets every later piece begin with a comma, even when the panel
    // gives no column at all.
    QStringList sql{QStringLiteral("select 'lista parametri' dit_lista_parametri_stampa")};
    valori_sql valori;
    colonne_pannello(pannello_parametri, sql, valori);
    sql << QStringLiteral(",") << colonne_ditta();
    // Names and filters are matched by index, so the two lists must keep the same order and
    // length.
    const auto& nomi = TARC::nomi_filtri_selezioni();
    const auto filtri = ARC->filtri_selezioni();
    for (size_t i = 0; i < filtri.size(); ++i) {
        // An empty filter gives neither column nor parameter. A filled one uses its name twice, as
        // the parameter and as the column's alias.
        if (filtri[i]->isEmpty())
            continue;
        const QString nome = QLatin1String(nomi[i]);
        sql << QStringLiteral(", :") + nome + u' ' + nome;
        valori.emplace_back(nome, *filtri[i]);
    }
    // The left joins keep the company's row when a code is blank or matches nothing; an inner join
    // would lose every column, the panel's included. The where clause ties the result to the
    // active company.
    sql << QStringLiteral("from arc.dit") << QStringLiteral("left join arc.dit03 on arc.dit03.codice = arc.dit.codice")
        << QStringLiteral("left join tna on tna.codice = arc.dit.tna_codice")
        << QStringLiteral("left join tdo on tdo.codice = :tdo_codice")
        << QStringLiteral("left join tda on tda.codice = :tda_codice")
        << QStringLiteral("where arc.dit.codice = :dit_codice");
    query_parametri->SQL().set_Text(sql.join(QStringLiteral("\r\n")));
    // These four names are always in the text just set, so they are bound without a FindParam
    // test. Anyone removing one from the SQL must remove its line here too.
    valori.emplace_back(QStringLiteral("utn_codice"), ARC->sessione.utente_attivo);
    valori.emplace_back(QStringLiteral("tdo_codice"), parametro_tdo_codice);
    valori.emplace_back(QStringLiteral("tda_codice"), parametro_tda_codice);
    valori.emplace_back(QStringLiteral("dit_codice"), ARC->sessione.ditta_attiva);
    assegna_valori(query_parametri, valori);
    query_parametri->Open();
}
