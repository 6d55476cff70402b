/*
 * Creates, extends and drops MySQL tables, columns and indexes in a way that lets the same calls
 * run again on a database that already has them. The definition routines show their progress,
 * build one statement and run it through a helper that swallows database errors, so an object that
 * exists already is simply refused by the server. Table creation is the exception: it looks at the
 * error code, and finishes a table that an interrupted run left half made. Databases of the
 * arc_ordinamento kind follow other rules: their tables carry utn_codice and get neither registry
 * row nor triggers. The registry connection is shared through parametri_connessione and may be
 * null.
 */
#include "ZZDEFINIZIONE_TABELLE.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
#include <mysqld_error.h>

#include "EDatabaseError.h"
#include "MessageBox.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "ZZTRIGGER_GENERATI.h"
#include "query_vx.h"

namespace {

// One row of the domain table: the domain's name, its MySQL column type and the default clause
// that goes with it.
struct tdominio {
    const char* nome;
    const char* tipo;
    const char* predefinito; // appended when the caller gives no default
};

// Names must be in lower case, since tipo_campo_mysql lowers the requested domain before
// comparing. The text and blob types carry no default because MySQL accepts no literal default for
// them. The default clauses begin with a blank because they are appended straight to the type.
const tdominio kDomini[] = {
    {"d_blob", "longblob", ""},
    {"d_boleano", "varchar(2)", " default ''"},
    {"d_chiave_primaria", "int auto_increment not null", ""},
    {"d_codice_archivio", "varchar(8)", " default ''"},
    {"d_codice_articolo", "varchar(20)", " default ''"},
    {"d_codice_cli_for_gen", "varchar(8)", " default ''"},
    {"d_codice_tabella", "varchar(4)", " default ''"},
    {"d_data", "date", ""},
    {"d_data_ora", "datetime", ""},
    {"d_ora", "time", ""},
    {"d_descrizione", "varchar(40)", " default ''"},
    {"d_intero", "int", " default 0"},
    {"d_memo", "mediumtext", ""},
    {"d_numerico", "decimal(18,6)", " default 0"},
    {"d_numerico_8", "decimal(18,8)", " default 0"},
    {"d_bigint", "decimal(15,0)", " default 0"},
    {"d_numero", "float", " default 0"},
    {"d_stringa_02", "varchar(2)", " default ''"},
    {"d_stringa_04", "varchar(4)", " default ''"},
    {"d_stringa_06", "varchar(6)", " default ''"},
    {"d_stringa_08", "varchar(8)", " default ''"},
    {"d_stringa_10", "varchar(10)", " default ''"},
    {"d_stringa_20", "varchar(20)", " default ''"},
    {"d_stringa_30", "varchar(30)", " default ''"},
    {"d_stringa_40", "varchar(40)", " default ''"},
    {"d_stringa_50", "varchar(50)", " default ''"},
    {"d_stringa_60", "varchar(60)", " default ''"},
    {"d_stringa_80", "varchar(80)", " default ''"},
    {"d_stringa_120", "varchar(120)", " default ''"},
    {"d_stringa_160", "varchar(160)", " default ''"},
    {"d_stringa_256", "varchar(256)", " default ''"},
    {"d_stringa_512", "varchar(512)", " default ''"},
    {"d_stringa_1024", "text", ""},
    {"d_stringa_2048", "text", ""},
    {"d_utente", "varchar(08)", " default ''"},
};

// Domains whose default is a number, a date or a time: written unquoted.
bool default_senza_apici(const QString& dominio)
{
    static const QStringList domini = {QStringLiteral("d_data"),     QStringLiteral("d_data_ora"),
                                       QStringLiteral("d_intero"),   QStringLiteral("d_bigint"),
                                       QStringLiteral("d_numerico"), QStringLiteral("d_ora"),
                                       QStringLiteral("d_numero")};
    return domini.contains(dominio.toLower());
}

// An unquoted default goes into the statement as written only when it is a
// number or a keyword; anything else travels as a parameter.
bool default_letterale(const QString& valore)
{
    // Lets through 0, -1.5 or now(); a value with a blank, a quote or a colon, such as 10:30, does
    // not match and is bound as a parameter.
    static const QRegularExpression ammesso(QStringLiteral("^[A-Za-z0-9_.+\\-()]+$"));
    return ammesso.match(valore).hasMatch();
}

void avviso_argomenti(const QString& testo) { vcl::message_box(testo); }

QString nome_indice_completo(const QString& tabella, const QString& nome_indice)
{
    // Table "clienti" with index "codice" gives CLIENTI_CODICE. Creation and removal both build
    // the name here, so a change to the scheme would leave cancella_indice unable to find the
    // indexes already created.
    return tabella.toUpper() + u'_' + nome_indice.toUpper();
}

void registra_tabella(const QString& tabella, const QString& descrizione)
{
    // Without a registry connection the table is created all the same, just not registered.
    TMyConnection_vx* registro = parametri_connessione.connessione_registro;
    if (!registro)
        return;
    esegui_ignorando_errori(registro,
                            QStringLiteral("insert into tbl (codice, descrizione, record_standard) "
                                           "values (:codice, :descrizione, 'si')"),
                            {tabella.toUpper(), descrizione});
}

// The names of a column of information_schema for one table of the
// connection's database, in order.
QStringList nomi_della_tabella(TMyConnection_vx* connessione, const QString& sql, const QString& tabella)
{
    TMyQuery_vx query;
    query.set_Connection(connessione);
    query.SQL().set_Text(sql);
    // Both sides of the comparison are in lower case, so the caller's spelling of the table does
    // not matter. The results are lowered too, and callers must compare them with lower case
    // names.
    query.ParamByName(QStringLiteral("tabella"))->set_AsString(tabella.toLower());
    query.Open();
    QStringList nomi;
    for (query.First(); !query.Eof(); query.Next())
        nomi << query.Fields(0)->AsString().toLower();
    return nomi;
}

QStringList colonne_della_tabella(TMyConnection_vx* connessione, const QString& tabella)
{
    // The ordering is essential: completa_tabella compares these names position by position with
    // the standard columns.
    return nomi_della_tabella(connessione,
                              QStringLiteral("select column_name from information_schema.columns where table_schema = "
                                             "database() and lower(table_name) = :tabella order by ordinal_position"),
                              tabella);
}

QStringList trigger_della_tabella(TMyConnection_vx* connessione, const QString& tabella)
{
    return nomi_della_tabella(connessione,
                              QStringLiteral("select trigger_name from information_schema.triggers where "
                                             "trigger_schema = database() and lower(event_object_table) = :tabella"),
                              tabella);
}

void crea_trigger_di_controllo(TMyConnection_vx* connessione, const QString& tabella, const QStringList& presenti = {})
{
    // For table Clienti the names tested are t_clienti_bi and t_clienti_bu, in lower case like the
    // list of triggers found.
    const QString nome = QStringLiteral("t_") + tabella.toLower();
    for (const auto& [suffisso, testo] : {std::pair{QStringLiteral("_bi"), testo_trigger_bi(tabella)},
                                          std::pair{QStringLiteral("_bu"), testo_trigger_bu(tabella)}}) {
        if (presenti.contains(nome + suffisso))
            continue;
        // Each trigger has its own try, so a refusal of the first does not keep the second from
        // being created.
        try {
            esegui_script_cancelletto(connessione, testo.join(u'\n'));
        } catch (const EDatabaseError&) {
        }
    }
}

// The order counts: columns are added in this sequence, and an unfinished table is recognised by
// having the first ones of it. The names stay in lower case to match what information_schema gives
// back through nomi_della_tabella; the domains may use either case.
const QStringList kColonneControllo[] = {
    {QStringLiteral("utente_creazione"), QStringLiteral("D_UTENTE")},
    {QStringLiteral("data_ora_creazione"), QStringLiteral("D_DATA_ORA")},
    {QStringLiteral("utente"), QStringLiteral("D_UTENTE")},
    {QStringLiteral("data_ora"), QStringLiteral("D_DATA_ORA")},
    {QStringLiteral("id_origine"), QStringLiteral("d_intero")},
};

// The columns a new table starts with, in creation order: id, then utn_codice for a work table,
// then the audit columns. That makes seven names for a work table and six for the others.
QStringList colonne_standard(bool lavoro)
{
    QStringList nomi{QStringLiteral("id")};
    if (lavoro)
        nomi << QStringLiteral("utn_codice");
    for (const QStringList& colonna : kColonneControllo)
        nomi << colonna[0];
    return nomi;
}

QString commento_della_tabella(TMyConnection_vx* connessione, const QString& tabella)
{
    // The text comes back in lower case, so it serves to tell whether a comment exists, not to be
    // shown or copied. With no row the result is an empty string.
    return nomi_della_tabella(connessione,
                              QStringLiteral("select table_comment from information_schema.tables where table_schema = "
                                             "database() and lower(table_name) = :tabella"),
                              tabella)
        .value(0);
}

// What the creation does after the statement: registry row, comment, audit
// columns and triggers. A repair passes the columns and the triggers it found
// and gets only the rest; the registry's unique code refuses a second row.
void completa_creazione(QLabel* etichetta, TMyConnection_vx* connessione, const QString& tabella,
                        const QString& descrizione, bool lavoro, const QStringList& colonne_presenti = {},
                        const QStringList& trigger_presenti = {})
{
    if (!lavoro)
        registra_tabella(tabella, descrizione);
    // A comment already present is kept; only a missing one is written.
    if (commento_della_tabella(connessione, tabella).isEmpty())
        esegui_ignorando_errori(connessione,
                                QStringLiteral("alter table ") + tabella + QStringLiteral(" comment = :descrizione"),
                                {descrizione});
    // A newly created work table already has utn_codice and arrives with an empty list, so this
    // concerns repairs alone. Placing the column after id restores the order that colonne_standard
    // expects.
    if (lavoro && !colonne_presenti.isEmpty() && !colonne_presenti.contains(QStringLiteral("utn_codice")))
        esegui_ignorando_errori(connessione,
                                QStringLiteral("alter table ") + tabella +
                                    QStringLiteral(" add utn_codice varchar(08) after id"));
    // After a creation the list is empty and the whole set is added; in a repair, the columns
    // found are skipped. Adding them in list order means that an interruption again leaves a
    // recognisable beginning.
    for (const QStringList& colonna : kColonneControllo)
        if (!colonne_presenti.contains(colonna[0]))
            aggiungi_campo(etichetta, connessione, tabella, colonna[0], colonna[1], QString(), QStringLiteral("no"));
    if (!lavoro)
        crea_trigger_di_controllo(connessione, tabella, trigger_presenti);
}

// A table this routine began and a killed run left unfinished: its columns
// are the first of the standard ones (all of them, perhaps, without the
// triggers, the registry row or the comment). Any other table that exists is
// left as it is.
void completa_tabella(QLabel* etichetta, TMyConnection_vx* connessione, const QString& tabella,
                      const QString& descrizione, bool lavoro)
{
    const QStringList standard = colonne_standard(lavoro);
    const QStringList presenti = colonne_della_tabella(connessione, tabella);
    // For an ordinary table, id and utente_creazione match the first two standard names, so the
    // rest is added. A table with id and codice differs at the second name and is left alone. With
    // nine columns, only the first six are compared, and if they match, the missing triggers,
    // registry row or comment can still be supplied.
    if (presenti.size() > standard.size() ? presenti.mid(0, standard.size()) != standard
                                          : presenti != standard.mid(0, presenti.size()))
        return;
    // Triggers are looked up only for ordinary tables, as work tables get none.
    completa_creazione(etichetta, connessione, tabella, descrizione, lavoro, presenti,
                       lavoro ? QStringList() : trigger_della_tabella(connessione, tabella));
}

} // namespace

// Accepts arc_ordinamento itself and names that continue it with an underscore, such as
// ARC_ORDINAMENTO_01, in either case. The answer decides the shape of the tables and indexes, so
// creation and later changes must agree on it.
bool database_ordinamento(const QString& database)
{
    const QString nome = database.toLower();
    return nome == QStringLiteral("arc_ordinamento") || nome.startsWith(QStringLiteral("arc_ordinamento_"));
}

// The window repaints at most every 40 ms: a run writes thousands of lines,
// and painting each would cost more than many of the statements.
void scrivi_avanzamento(QLabel* etichetta, const QString& testo)
{
    // Shared by all callers and labels, so the interval holds for the run as a whole. It is not
    // valid until the first call, which therefore repaints at once.
    static QElapsedTimer ultima;
    if (etichetta)
        etichetta->setText(testo);
    if (ultima.isValid() && ultima.elapsed() < 40)
        return;
    // User input is held back so that a click or a key cannot start other work in the middle of a
    // run. The timer starts again after the painting, which keeps the painting time out of the 40
    // ms.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ultima.start();
}

// Values are bound by position, not by name, so they must follow the order of the parameters in
// the text. Surplus values are ignored. Database errors reach the caller, which crea_tabella
// relies on to read the error code.
void esegui_istruzione(TMyConnection_vx* connessione, const QString& sql, const QVariantList& valori)
{
    TMyQuery_vx query;
    query.set_Connection(connessione);
    query.SQL().set_Text(sql);
    for (int i = 0; i < valori.size() && i < query.ParamCount(); ++i)
        query.Params(i)->set_Value(valori[i]);
    query.ExecSQL();
}

void esegui_lotto(TMyConnection_vx* connessione, const QString& testo)
{
    TMyQuery_vx query;
    query.set_Connection(connessione);
    // With parameter checking off, a colon inside the text stays plain text instead of starting a
    // parameter.
    query.set_ParamCheck(false);
    query.SQL().set_Text(testo);
    query.ExecSQL();
}

// Swallows database errors only; other exceptions still pass. This is what makes a repeated "add
// column" or "create index" harmless, but the caller also gets no sign of a refusal for a
// different reason.
void esegui_ignorando_errori(TMyConnection_vx* connessione, const QString& sql, const QVariantList& valori)
{
    try {
        esegui_istruzione(connessione, sql, valori);
    } catch (const EDatabaseError&) {
    }
}

// Returns the first column of the result as text, one entry per row, and an empty list when there
// are no rows. Values are bound by position as in esegui_istruzione, and errors are not caught
// here.
QStringList leggi_colonna(TMyConnection_vx* connessione, const QString& sql, const QVariantList& valori)
{
    TMyQuery_vx query;
    query.set_Connection(connessione);
    query.SQL().set_Text(sql);
    for (int i = 0; i < valori.size() && i < query.ParamCount(); ++i)
        query.Params(i)->set_Value(valori[i]);
    query.Open();
    QStringList righe;
    for (; !query.Eof(); query.Next())
        righe << query.Fields(0)->AsString();
    query.Close();
    return righe;
}

void esegui_script_cancelletto(TMyConnection_vx* connessione, const QString& testo)
{
    TMyScript_vx script;
    script.set_Connection(connessione);
    // The semicolons inside a trigger body must not split it, so statements end with # instead.
    // The text itself must therefore not use # for anything else.
    script.set_Delimiter(QStringLiteral("#"));
    // The added # closes the last statement, so callers need not end their text with one.
    script.SQL().set_Text(testo + u'#');
    script.Execute();
}

QString nome_quotato(const QString& nome)
{
    QString n = nome;
    // A backtick inside the name is doubled, as MySQL requires: a`b becomes `a``b`.
    return u'`' + n.replace(u'`', QStringLiteral("``")) + u'`';
}

QString testo_quotato(const QString& testo)
{
    QString t = testo;
    // Backslashes are doubled because MySQL by default reads them as escapes in a string; quotes
    // are doubled so that they do not end it. For example, l'ora becomes 'l''ora'.
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

// Turns a domain into a column type. d_intero without a default gives "int default 0"; with the
// default 5 it gives plain "int", and aggiungi_campo writes the clause, so the statement never
// carries two. An unknown domain gives an empty string, which the caller must test for.
QString tipo_campo_mysql(const QString& dominio, const QString& valore_default)
{
    const QString nome = dominio.toLower();
    for (const tdominio& d : kDomini) {
        if (nome != QLatin1String(d.nome))
            continue;
        QString tipo = QLatin1String(d.tipo);
        if (valore_default.isEmpty())
            tipo += QLatin1String(d.predefinito);
        return tipo;
    }
    return QString();
}

void aggiungi_campo(QLabel* etichetta, TMyConnection_vx* connessione, const QString& tabella, const QString& campo,
                    const QString& dominio, const QString& valore_default, const QString& obbligatorio)
{
    const QString d = connessione->Database();
    scrivi_avanzamento(etichetta, d + QStringLiteral("  -  aggiungi ") + tabella + u' ' + campo);
    const QString tipo = tipo_campo_mysql(dominio, valore_default);
    // Wrong arguments are reported in a message box and the column is skipped, whereas errors from
    // the server stay silent.
    if (tipo.isEmpty()) {
        avviso_argomenti(QStringLiteral("non è stato assegnato il dominio per il campo ") + campo);
        return;
    }
    if (campo.size() > 50) {
        avviso_argomenti(QStringLiteral("il nome del campo ") + campo + QStringLiteral(" è più lungo di 50 caratteri"));
        return;
    }
    // Column sconto of domain d_numerico, default 5 and obbligatorio "si", gives "alter table
    // clienti add sconto decimal(18,6) not null default 5", spread over several lines.
    QStringList righe{QStringLiteral("alter table ") + tabella + QStringLiteral(" add ") + campo + u' ' + tipo};
    if (obbligatorio == QStringLiteral("si"))
        righe << QStringLiteral(" not null ");
    QVariantList valori;
    // A default made only of blanks adds no clause here, while tipo_campo_mysql has already left
    // out the domain's own, so the column ends up without an explicit default.
    if (!valore_default.trimmed().isEmpty()) {
        righe << QStringLiteral("default ");
        if (default_senza_apici(dominio) && default_letterale(valore_default)) {
            righe << valore_default;
        } else {
            righe << QStringLiteral(":valore_default");
            valori << valore_default;
        }
    }
    esegui_ignorando_errori(connessione, righe.join(u'\n'), valori);
}

void crea_tabella(QLabel* etichetta, TMyConnection_vx* connessione, const QString& tabella, const QString& descrizione)
{
    const QString d = connessione->Database();
    scrivi_avanzamento(etichetta, d + QStringLiteral("  -  crea tabella ") + tabella);
    // Both checks come before any statement, so a rejected description leaves the database
    // untouched. The text later becomes the table comment and the registry description.
    if (descrizione.isEmpty()) {
        avviso_argomenti(QStringLiteral("manca la descrizione della tabella - creazione non effettuata"));
        return;
    }
    if (descrizione.size() > 60) {
        avviso_argomenti(QStringLiteral("la descrizione della tabella è più lunga di 60 caratteri"));
        return;
    }
    const bool lavoro = database_ordinamento(d);
    try {
        // Runs without the error-ignoring helper, because the code of the refusal tells an
        // existing table, which may need finishing, from other failures, which end the routine
        // quietly.
        esegui_istruzione(connessione,
                          QStringLiteral("create table ") + tabella +
                              (lavoro ? QStringLiteral(" (id int auto_increment not null primary key, "
                                                       "utn_codice varchar(08))")
                                      : QStringLiteral(" (id int auto_increment not null primary key)")));
    } catch (const EDatabaseError& e) {
        // There already (finished when a killed run left it half made), or refused.
        if (e.ErrorCode() == ER_TABLE_EXISTS_ERROR)
            completa_tabella(etichetta, connessione, tabella, descrizione, lavoro);
        return;
    }
    completa_creazione(etichetta, connessione, tabella, descrizione, lavoro);
}

void cancella_tabella(QLabel* etichetta, TMyConnection_vx* connessione, const QString& tabella)
{
    scrivi_avanzamento(etichetta, connessione->Database() + QStringLiteral("  -  cancella tabella ") + tabella);
    esegui_ignorando_errori(connessione, QStringLiteral("drop table ") + tabella);
    // The registry row is deleted by a separate statement that does not depend on the drop, so a
    // repeated call also clears a row left behind by an earlier run.
    if (TMyConnection_vx* registro = parametri_connessione.connessione_registro)
        esegui_ignorando_errori(registro, QStringLiteral("delete from tbl where codice = :codice"),
                                {tabella.toUpper()});
}

void crea_indice(QLabel* etichetta, TMyConnection_vx* connessione, const QString& tabella, const QString& nome_indice,
                 const QString& campi, bool univoco)
{
    const QString d = connessione->Database();
    scrivi_avanzamento(etichetta, d + QStringLiteral("  -  crea indice ") + tabella + u' ' + nome_indice);
    const bool lavoro = database_ordinamento(d);
    QString colonne = campi;
    // Work tables are indexed by utn_codice first: "codice" becomes "utn_codice,codice". Field
    // lists that already mention it are left as they are.
    if (lavoro && !colonne.toLower().contains(QStringLiteral("utn_codice")))
        colonne = QStringLiteral("utn_codice,") + colonne;
    const QString nome = nome_indice_completo(tabella, nome_indice);
    QString sql;
    // A unique index must not receive id: since id differs on every row, adding it would let
    // duplicates of the real fields through. Ordinary indexes outside the work databases do end
    // with id, so "codice" gives (CODICE,id).
    if (univoco)
        sql = QStringLiteral("create unique index ") + nome + QStringLiteral(" on ") + tabella + QStringLiteral(" (") +
            colonne.toUpper() + u')';
    else
        sql = QStringLiteral("create index ") + nome + QStringLiteral(" on ") + tabella + QStringLiteral(" (") +
            colonne.toUpper() + u'\n' + (lavoro ? QStringLiteral(")") : QStringLiteral(",id)"));
    esegui_ignorando_errori(connessione, sql);
}

void cancella_indice(QLabel* etichetta, TMyConnection_vx* connessione, const QString& tabella,
                     const QString& nome_indice)
{
    scrivi_avanzamento(
        etichetta, connessione->Database() + QStringLiteral("  -  cancella indice ") + tabella + u' ' + nome_indice);
    // Takes the short index name, as crea_indice does, and rebuilds the full one. MySQL needs the
    // table too, as index names belong to their table. An index that does not exist is ignored.
    esegui_ignorando_errori(connessione,
                            QStringLiteral("drop index ") + nome_indice_completo(tabella, nome_indice) +
                                QStringLiteral("\non ") + tabella);
}
