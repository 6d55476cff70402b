/*
 * Creates the missing audit and change-log triggers of a database. The names of the existing
 * triggers are read once, then each base table is visited: its columns decide about the two audit
 * triggers, its entry in `asm` about the three that log changes. Every trigger text is composed as
 * a list of lines, joined and run as a script whose delimiter is "#", because the bodies contain
 * ";". The key expression of the log triggers is SQL built from the table's code index and placed
 * in the body as it stands.
 */
#include "ZZTRIGGER_GENERATI.h"

#include "EDatabaseError.h"
#include "TMyMetaData.h"
#include "ZZDEFINIZIONE_TABELLE.h"
#include "query_vx.h"

namespace {

// user() is the login with its host: for 'operatore@localhost' the "@" is at 10, the first 9
// characters give 'operatore' and left(..., 8) 'operator'. current_user() would not do, as inside
// a trigger it names the definer. The closing ";" ends the "set" statement the text is appended
// to.
const QString kUtenteDiAccesso = QStringLiteral("left(substring(user(), 1, locate('@', user()) - 1), 8);");

// A column name occurs once in a table, so a count of 5 means that all five audit columns are
// present.
int colonne_di_controllo(TMyConnection_vx* connessione, const QString& tabella)
{
    const QStringList conta = leggi_colonna(
        connessione,
        QStringLiteral("select count(column_name) campi_obbligatori\n"
                       " from information_schema.columns\n"
                       " where table_name = :tabella\n"
                       " and table_schema = :database\n"
                       "and (column_name = 'id' or column_name = 'utente_creazione'\n"
                       "or column_name = 'data_ora_creazione' or column_name = 'utente' or column_name = 'data_ora')"),
        {tabella, connessione->Database()});
    return conta.isEmpty() ? 0 : conta.first().toInt();
}

bool registrata_in_asm(TMyConnection_vx* connessione, const QString& tabella_maiuscola)
{
    return !leggi_colonna(connessione, QStringLiteral("select id from asm where codice = :codice"), {tabella_maiuscola})
                .isEmpty();
}

void crea_se_manca(TMyConnection_vx* connessione, const QSet<QString>& esistenti, const QString& nome,
                   const QStringList& testo)
{
    // The set holds lower-cased names, so the name must be lowered too or an existing trigger
    // would be taken for missing.
    if (esistenti.contains(nome.toLower()))
        return;
    // Only database errors are swallowed, so one refused trigger does not keep the next from being
    // tried; another kind of exception still ends the run.
    try {
        esegui_script_cancelletto(connessione, testo.join(u'\n'));
    } catch (const EDatabaseError&) {
    }
}

QString nome_trigger(const QString& tabella, const char* suffisso)
{
    return QStringLiteral("T_") + tabella.toUpper() + QLatin1String(suffisso);
}

} // namespace

QStringList testo_trigger_bi(const QString& tabella)
{
    // On insert the creation and last-change columns get the same user and time. An id given by
    // the caller is set to null, which makes MySQL assign the next number when the column is
    // auto-increment.
    return {QStringLiteral("create trigger ") + nome_quotato(nome_trigger(tabella, "_BI")),
            QStringLiteral("before insert on ") + nome_quotato(tabella) + QStringLiteral(" for each row"),
            QStringLiteral("begin"),
            QStringLiteral("set new.utente_creazione = ") + kUtenteDiAccesso,
            QStringLiteral("set new.data_ora_creazione = current_timestamp();"),
            QStringLiteral("set new.utente = ") + kUtenteDiAccesso,
            QStringLiteral("set new.data_ora = current_timestamp();"),
            QStringLiteral("if new.id is not null"),
            QStringLiteral("  then set new.id = null;"),
            QStringLiteral("end if;"),
            QStringLiteral("end#")};
}

QStringList testo_trigger_bu(const QString& tabella)
{
    // Sets only the last-change pair; the creation columns keep their values unless the update
    // statement itself names them.
    return {QStringLiteral("create trigger ") + nome_quotato(nome_trigger(tabella, "_BU")),
            QStringLiteral("before update on ") + nome_quotato(tabella) + QStringLiteral(" for each row"),
            QStringLiteral("begin"),
            QStringLiteral("set new.utente = ") + kUtenteDiAccesso,
            QStringLiteral("set new.data_ora = current_timestamp();"),
            QStringLiteral("end#")};
}

QStringList testo_trigger_modifica(const QString& tabella, QChar tipo, const QString& campi_codice)
{
    const QString maiuscola = tabella.toUpper();
    // Anything but 'I' and 'U' gets the name and event of a delete, yet `tipo` itself is written
    // into the row; pass only the three upper-case letters.
    const char* suffisso = tipo == u'I' ? "_AI" : tipo == u'U' ? "_AU" : "_AD";
    const QString evento = tipo == u'I' ? QStringLiteral("after insert on ")
        : tipo == u'U'                  ? QStringLiteral("after update on ")
                                        : QStringLiteral("after delete on ");
    // An insert trigger has no old row and a delete trigger no new one; an update logs the id the
    // row had before.
    const QString riga = tipo == u'I' ? QStringLiteral("new.id") : QStringLiteral("old.id");
    // `campi_codice` is inserted unquoted as an SQL expression, so it must be valid in a values
    // list. For `cli` and 'I' the row starts with 'CLI', new.id, 'I'.
    QStringList testo{
        QStringLiteral("create trigger ") + nome_quotato(nome_trigger(tabella, suffisso)),
        evento + nome_quotato(tabella) + QStringLiteral(" for each row"), QStringLiteral("begin"),
        QStringLiteral("insert into sma (nome_tabella, id_tabella, tipo_modifica, campi_codice) values (") +
            testo_quotato(maiuscola) + QStringLiteral(", ") + riga + QStringLiteral(", '") + tipo +
            QStringLiteral("', ") + campi_codice + QStringLiteral(");")};
    // Once a row is deleted its earlier insert and update entries are dropped. The condition on
    // tipo_modifica spares the 'D' entry written just before.
    if (tipo == u'D')
        testo << QStringLiteral("delete from sma where nome_tabella = ") + testo_quotato(maiuscola)
              << QStringLiteral("and id_tabella = old.id and tipo_modifica <> 'D';");
    testo << QStringLiteral("end#");
    return testo;
}

QSet<QString> elenco_trigger(TMyConnection_vx* connessione)
{
    QSet<QString> nomi;
    for (const QString& nome : leggi_colonna(connessione,
                                             QStringLiteral("select trigger_name from information_schema.triggers\n"
                                                            "where trigger_schema = :database"),
                                             {connessione->Database()}))
        nomi.insert(nome.toLower());
    return nomi;
}

namespace {

QStringList colonne_codice(TMyConnection_vx* connessione, const QString& tabella)
{
    // The index name is compared exactly, in upper case: for `cli` it must be "CLI_CODICE". An
    // index spelled otherwise counts as absent.
    const QString indice = tabella.toUpper() + QStringLiteral("_CODICE");
    QStringList colonne;
    for (const TIndexColumn& c : db::index_columns(*connessione, connessione->Database(), tabella.toLower()))
        if (c.index_name == indice)
            colonne << c.column_name;
    return colonne;
}

// Columns codice and riga with prefix new give concat('codice=', new.`codice`, ' - ', 'riga=',
// new.`riga`). Without columns the result is a quoted empty literal, which keeps the insert
// statement valid.
QString espressione_da_colonne(const QStringList& colonne, const QString& prefisso)
{
    if (colonne.isEmpty())
        return QStringLiteral("''");
    QStringList parti;
    for (const QString& c : colonne)
        parti << testo_quotato(c.toLower() + u'=') + QStringLiteral(", ") + prefisso + u'.' + nome_quotato(c);
    return QStringLiteral("concat(") + parti.join(QStringLiteral(", ' - ', ")) + u')';
}

} // namespace

QString espressione_campi_codice(TMyConnection_vx* connessione, const QString& tabella, const QString& prefisso)
{
    return espressione_da_colonne(colonne_codice(connessione, tabella), prefisso);
}

void genera_trigger(QLabel* etichetta, TMyConnection_vx* connessione, bool database_sistema)
{
    const QString d = connessione->Database();
    // Read once before the loop, which saves a query on the server for each trigger.
    const QSet<QString> esistenti = elenco_trigger(connessione);
    for (const QString& tabella : db::base_tables(*connessione, d)) {
        scrivi_avanzamento(etichetta, d + QStringLiteral("  -  creazione trigger fissi tabella ") + tabella);
        if (colonne_di_controllo(connessione, tabella) == 5) {
            crea_se_manca(connessione, esistenti, nome_trigger(tabella, "_BI"), testo_trigger_bi(tabella));
            crea_se_manca(connessione, esistenti, nome_trigger(tabella, "_BU"), testo_trigger_bu(tabella));
        }
        // The order of the test matters: for the system database `asm` is not queried at all.
        if (database_sistema || !registrata_in_asm(connessione, tabella.toUpper()))
            continue;
        // One metadata lookup serves both prefixes; espressione_campi_codice would make one for
        // each.
        const QStringList chiave = colonne_codice(connessione, tabella);
        const QString nuovo = espressione_da_colonne(chiave, QStringLiteral("new"));
        const QString vecchio = espressione_da_colonne(chiave, QStringLiteral("old"));
        crea_se_manca(connessione, esistenti, nome_trigger(tabella, "_AI"),
                      testo_trigger_modifica(tabella, u'I', nuovo));
        // Update and delete log the key from the old row, in line with old.id, so the entry names
        // the record as it was known before the change.
        crea_se_manca(connessione, esistenti, nome_trigger(tabella, "_AU"),
                      testo_trigger_modifica(tabella, u'U', vecchio));
        crea_se_manca(connessione, esistenti, nome_trigger(tabella, "_AD"),
                      testo_trigger_modifica(tabella, u'D', vecchio));
    }
}
