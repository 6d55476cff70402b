/*
 * Builds the session, articles, documents and definition that the lookup tests start from, then
 * shows a window on them and reads its query back. SetUp has to run first, since the helpers that
 * write or open reach the database through the session it fills. apri and the browse fixture share
 * mostra_lookup, which does an opener's work: it leaves the start value in the session, creates
 * the form, sets its properties and shows it.
 */
#include "finestra_lookup_di_prova.h"

#include "DMARC.h"
#include "QVVIS20INH.h"
#include "TField.h"
#include "inizializza_lookup.h"
#include "query_vx.h"

TGESPROVA::TGESPROVA(QWidget* owner) : vcl::TForm(owner) {}

void TSCHERMATAPROVA::CreateComponents()
{
    TFORMBASE::CreateComponents();
    setObjectName(QStringLiteral("SCHERMATAPROVA"));
    v_articolo = vcl::componente<trzedit_vx>(this, QStringLiteral("v_articolo"), {10, 80, 200, 21});
    // These properties are set by name, so a misspelt one would still compile and leave the field
    // without that part of its link.
    v_articolo->setProperty("lookcolltable", QStringLiteral("ART"));
    v_articolo->setProperty("lookcollvisname", QStringLiteral("ART"));
    v_articolo->setProperty("lookcolldatabase", QStringLiteral("arc.arcdit"));
    v_articolo->setProperty("lookcollprogram", QStringLiteral("GESPROVA"));
}

namespace vx_test {

void DbFinestraLookup::SetUp()
{
    DbSchermata::SetUp();
    m->programma.versione_programma = QStringLiteral("24.01");
    m->sessione.utente_supervisore = true;
    m->aspetto.percentuale_zoom = 100;
    inizializza_QVVISINH();
    registra_classe<TGESPROVA>(QStringLiteral("TGESPROVA"));
    // "ab" opens the code ab1, ends cab and sits inside xaby, while "abc" opens the first
    // description and ends the next two, so searches by start and by content give different rows.
    // One article is obsolete, and one code is a number padded with zeros to nine digits.
    const char* articoli[][3] = {{"ab1", "abc e def", "no"},
                                 {"cab", "solo abc", "no"},
                                 {"xaby", "def poi abc", "no"},
                                 {"zz", "niente", "si"},
                                 {"000000123", "numerico", "no"}};
    for (const auto& a : articoli)
        esegui_ditta(QStringLiteral("insert into art (codice, descrizione, obsoleto) values (:c, :d, :o)"),
                     {QLatin1String(a[0]), QLatin1String(a[1]), QLatin1String(a[2])});
    esegui_ditta(QStringLiteral("create table doc (id int auto_increment primary key, numero varchar(10), "
                                "data_documento date, importo decimal(18,2))"));
    // Two documents share a date and one has none, which gives date filters a tie and a null to
    // deal with.
    esegui_ditta(QStringLiteral("insert into doc (numero, data_documento, importo) values "
                                "('1', '2024-12-31', 10), ('2', null, 20), ('3', '2024-12-30', 30), "
                                "('4', '2024-12-31', 40)"));
    definizione(QStringLiteral("VELM"), QStringLiteral("ART"),
                QStringLiteral("select art.codice codice, art.descrizione descrizione\r\nfrom art\r\n"
                               "where lower(art.codice) like :x\r\norder by art.codice"),
                QStringLiteral("art.codice"), {{QStringLiteral("descrizione"), QStringLiteral("articoli")}});
}

void DbFinestraLookup::definizione(const QString& utente, const QString& codice, const QString& testo_sql,
                                   const QString& codice_ritorno, const QVariantMap& altro)
{
    QString colonne = QStringLiteral("utn_codice, codice, testo_sql, codice_ritorno");
    QString valori = QStringLiteral(":u, :c, :t, :r");
    QVariantList parametri{utente, codice, testo_sql, codice_ritorno};
    int n = 0;
    // Names, placeholders and values grow in the same pass, so they stay aligned in the map's key
    // order. With descrizione = articoli the columns end in ", descrizione", the values in ",
    // :a0", and "articoli" is bound fifth. The keys go into the SQL as they are, so they must be
    // real column names of vis.
    for (auto i = altro.cbegin(); i != altro.cend(); ++i) {
        colonne += QStringLiteral(", ") + i.key();
        valori += QStringLiteral(", :a") + QString::number(n++);
        parametri << i.value();
    }
    m->arc->ExecSQL(QStringLiteral("insert into vis (") + colonne + QStringLiteral(") values (") + valori + u')',
                    parametri);
}

template <class F>
finestra_debole<F> DbFinestraLookup::mostra_lookup(const QString& nome, const QVariant& valore,
                                                   const QVariantList& filtri, const QString& multiselezione,
                                                   const QString& programma)
{
    // The start value travels in the session, not in a property of the form, and is set before the
    // form exists.
    m->passaggio.valore_lookup = valore;
    // The holder takes the form at once, so it is freed even when a later step throws.
    finestra_debole<F> f(vcl::create_form<F>(nullptr));
    f->databasename = m->arcdit;
    f->nomelookup = nome;
    f->multiselezione = multiselezione;
    f->programma_gestione = programma;
    // The form receives the address of the fixture's list, so a window must not outlive the
    // fixture.
    f->lista_multiselezione = &lista;
    // value() gives an invalid QVariant past the end, so a short or empty list leaves the
    // remaining filters unset; entries after the third are ignored.
    f->filtro_01 = filtri.value(0);
    f->filtro_02 = filtri.value(1);
    f->filtro_03 = filtri.value(2);
    mostra(f.get());
    return f;
}

// The template's body is visible in this source alone, so other sources link against these two
// instantiations; another window type needs its own.
template finestra_debole<TVISINH> DbFinestraLookup::mostra_lookup<TVISINH>(const QString&, const QVariant&,
                                                                           const QVariantList&, const QString&,
                                                                           const QString&);
template finestra_debole<TVIS20INH> DbFinestraLookup::mostra_lookup<TVIS20INH>(const QString&, const QVariant&,
                                                                               const QVariantList&, const QString&,
                                                                               const QString&);

finestra_lookup DbFinestraLookup::apri(const QString& nome, const QVariant& valore, const QVariantList& filtri,
                                       const QString& multiselezione, const QString& programma)
{
    return mostra_lookup<TVISINH>(nome, valore, filtri, multiselezione, programma);
}

QVariantMap DbFinestraLookup::filtri_definizione(const QList<std::pair<QString, QString>>& filtri)
{
    QVariantMap r;
    for (int n = 0; n < filtri.size(); ++n) {
        // The pair (art.codice, =) in first place gives filtro_01 = art.codice and
        // operazione_filtro_01 = "=". The fixed 0 keeps the number at two digits for up to nine
        // pairs.
        const QString nome = QStringLiteral("filtro_0") + QString::number(n + 1);
        r.insert(nome, filtri[n].first);
        r.insert(QStringLiteral("operazione_") + nome, filtri[n].second);
    }
    return r;
}

QStringList DbFinestraLookup::colonna(const TVIS* f, const QString& campo)
{
    QStringList r;
    // A closed query gives an empty list, without asking for a field.
    if (!f->query->Active())
        return r;
    const TField* c = f->query->FieldByName(campo);
    // Rows are read by index, with no stepping through the records; a null value becomes an empty
    // string.
    for (int i = 0; i < f->query->RecordCount(); ++i)
        r << f->query->value_at(i, c->Index()).toString();
    return r;
}

QString DbFinestraLookup::corrente(const TVIS* f, const QString& campo)
{
    // An empty result can mean a closed query, no rows, or an empty value in the current row.
    return f->query->Active() && !f->query->IsEmpty() ? f->query->FieldByName(campo)->AsString() : QString();
}

} // namespace vx_test
