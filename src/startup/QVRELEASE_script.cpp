// The upgrade tool's script folders: stored functions, procedures, triggers
// and foreign keys delivered as one ".sql" file per object, in a standard
// and a customer folder per kind of database, and the new versions ("+"
// files) that replace them.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStringDecoder>
#include <functional>

#include "Cp1252.h"
#include "EDatabaseError.h"
#include "Exception.h"
#include "MessageBox.h"
#include "QVRELEASE.h"
#include "ZZDEFINIZIONE_TABELLE.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "ZZTRIGGER_GENERATI.h"
#include "paths.h"
#include "query_vx.h"

namespace {

// A pass is named by one of these two words. The code compares it with kPersonalizzate alone, so a
// different word would count as the standard pass.
const QString kStandard = QStringLiteral("standard");
const QString kPersonalizzate = QStringLiteral("personalizzate");
const QString kAssistenza = QStringLiteral("avvisare l'assistenza tecnica");

// The folder's files matching `schema`, by name without regard to case.
QStringList elenco_file(const QString& cartella, const QString& schema)
{
    QDir dir(paths::native(cartella));
    // A missing folder counts as an empty one, so an installation without customer scripts goes
    // through the loops with nothing to do instead of failing.
    if (!dir.exists())
        return {};
    // Without QDir::CaseSensitive Qt matches the pattern in either case, so "CALC.SQL" is found by
    // "*.sql" as well.
    return dir.entryList({schema}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// The object a file holds: its name up to the first ".sql", without the
// leading "+" when asked.
QString nome_oggetto(const QString& file, bool senza_piu)
{
    // The search runs on a lower-cased copy but the cut is made on the real name, so the object
    // keeps its case: "+Calcola.SQL" has ".sql" at index 8, which gives "+Calcola", and "Calcola"
    // once the plus is dropped.
    QString nome = file.left(file.toLower().indexOf(QStringLiteral(".sql")));
    if (senza_piu && nome.startsWith(u'+'))
        nome.remove(0, 1);
    return nome;
}

bool personalizzate(const QString& passo) { return passo == kPersonalizzate; }

QString schema_passo(const QString& passo)
{
    // A customer pass takes the new versions alone and leaves the plain files of the folder
    // untouched. The standard pattern also matches names starting with "+", which is why
    // file_del_passo has to filter them out afterwards.
    return personalizzate(passo) ? QStringLiteral("+*.sql") : QStringLiteral("*.sql");
}

// The files of one by-file pass: a "+" file lying in a standard folder
// waits for its promotion and is not taken.
QStringList file_del_passo(const QString& cartella, const QString& passo)
{
    QStringList file = elenco_file(cartella, schema_passo(passo));
    if (!personalizzate(passo))
        file.erase(std::remove_if(file.begin(), file.end(), [](const QString& f) { return f.startsWith(u'+'); }),
                   file.end());
    return file;
}

// Only tells the user; the callers rethrow after it, so the message does not replace the
// exception.
void errore_file(const QString& testo) { vcl::message_box(testo, QString(), vcl::mbOK, vcl::mtError); }

bool esiste(TMyConnection_vx* connessione, const QString& sql, const QVariantList& valori)
{
    // The presence of a row is the answer, whatever its value. Callers list `valori` in the order
    // in which the placeholders appear in `sql`.
    return !leggi_colonna(connessione, sql, valori).isEmpty();
}

bool ha_foreign_key(TMyConnection_vx* connessione, const QString& tabella)
{
    // True for a foreign key of whatever name on the table, looked up in the connection's current
    // database so that a table of the same name elsewhere on the server does not count.
    return esiste(connessione,
                  QStringLiteral("select constraint_type from information_schema.table_constraints\n"
                                 "where constraint_type = 'FOREIGN KEY' and table_schema = :database and "
                                 "table_name = :tabella"),
                  {connessione->Database(), tabella});
}

void togli_foreign_key(TMyConnection_vx* connessione, const QString& tabella)
{
    // The constraint is expected under a name made from its table: "Righe" gives table "righe" and
    // constraint "righe_foreign_key". The statement has no "if exists", so the callers ask
    // ha_foreign_key first, or a table without foreign keys would raise an error.
    const QString t = tabella.toLower();
    esegui_istruzione(connessione,
                      QStringLiteral("alter table ") + nome_quotato(t) + QStringLiteral(" drop foreign key ") +
                          nome_quotato(t + QStringLiteral("_foreign_key")));
}

// A file's text with each line's trailing blanks and control characters
// removed, as the trigger files are run.
QString righe_ripulite(const QString& testo)
{
    QStringList righe = testo.split(u'\n');
    for (QString& r : righe) {
        // Cuts from the end down to the last character above code 32, which drops spaces, tabs and
        // the carriage return of Windows line ends: "begin", a space, a tab and a return go from 8
        // characters to 5. Indentation stays, and a blank line becomes empty but is kept, so line
        // numbers in server errors still match the file.
        qsizetype n = r.size();
        while (n > 0 && r[n - 1].unicode() <= 32)
            --n;
        r.truncate(n);
    }
    return righe.join(u'\n');
}

// The customer pass of the system database: each "+" file that ran takes
// the place of the plain file, which is removed only now, so a failing new
// version never costs the old script. Elsewhere a move is only tried.
void sposta_file_nuovi(const QString& cartella, const QStringList& nomi, bool sostituisci)
{
    for (const QString& nome : nomi) {
        const QString nuovo = paths::native(cartella + u'+' + nome + QStringLiteral(".sql"));
        const QString vecchio = paths::native(cartella) + u'/' + nome + QStringLiteral(".sql");
        // This check must come before the removal below: a name without a "+" file would otherwise
        // lose its plain file with nothing to take its place.
        if (!QFile::exists(nuovo))
            continue;
        // QFile::rename does not overwrite an existing file, so the old one has to go first. When
        // `sostituisci` is false and the plain file is still there, the rename fails without
        // effect and both files stay.
        if (sostituisci)
            QFile::remove(paths::native(cartella + nome + QStringLiteral(".sql")));
        QFile::rename(nuovo, vecchio);
    }
}

void esegui_testo(TMyConnection_vx* connessione, const QString& testo, const QString& delimitatore)
{
    // Used for the foreign key files, whose statements can be split at a plain delimiter. Routine
    // and trigger bodies may hold semicolons of their own and go through esegui_script_cancelletto
    // instead.
    TMyScript_vx script;
    script.set_Connection(connessione);
    script.set_Delimiter(delimitatore);
    script.SQL().set_Text(testo);
    script.Execute();
}

// One by-file creation pass: for each file, the progress line, the old
// object dropped, the file run; a failure names the file and ends the run.
// In the system database the "+" files that ran then take their place.
struct tcreazione_da_file {
    QString tipo; // in the progress line
    // Gets the object's name, without the "+", and runs before the file is read, so that the
    // create does not collide with an existing object.
    std::function<void(const QString& nome)> togli_se_esiste;
    std::function<void(const QString& testo)> esegui;
    // Gets the file name as it is on disk, with extension and any "+", and returns the text for
    // the message box.
    std::function<QString(const QString& file)> errore;
};

void crea_da_cartella(QLabel* avanzamento, TMyConnection_vx* connessione, bool sistema, const QString& cartella,
                      const QString& passo, const tcreazione_da_file& c)
{
    // Names are collected here and the files moved after the loop. If the third of three "+" files
    // fails, the exception skips the move for the first two as well, so the next run finds all
    // three again.
    QStringList eseguiti;
    for (const QString& file : file_del_passo(cartella, passo)) {
        const QString nome = nome_oggetto(file, personalizzate(passo));
        scrivi_avanzamento(avanzamento, connessione->Database() + QStringLiteral(" -  crea ") + c.tipo + u' ' + nome);
        // Outside the try: a drop that fails ends the run without the message box, since the file
        // itself is not at fault. From here until the file has run, the object does not exist in
        // the database.
        c.togli_se_esiste(nome);
        try {
            c.esegui(trelease::leggi_file_sql(cartella + file));
        } catch (const std::exception&) {
            errore_file(c.errore(file));
            throw;
        }
        eseguiti << nome;
    }
    // Company databases take their scripts from the same kind of folder one after the other, so
    // moving a "+" file after the first company would hide it from the next. Their files are
    // therefore left in place here; promuovi_file_nuovi can replace them in a separate step.
    if (sistema)
        sposta_file_nuovi(cartella, eseguiti, personalizzate(passo));
}

// One by-file drop pass: "drop <tipo> if exists" each file's object.
void cancella_da_cartella(QLabel* avanzamento, TMyConnection_vx* connessione, const QString& cartella,
                          const QString& passo, const QString& tipo, bool minuscolo)
{
    // The files serve as a list of names and their text is not read. With `minuscolo` the name is
    // lower-cased, which is harmless for routines because MySQL compares their names without
    // regard to case; trigger names are case-sensitive there and must be passed as written.
    for (const QString& file : file_del_passo(cartella, passo)) {
        const QString nome = nome_oggetto(file, personalizzate(passo));
        scrivi_avanzamento(avanzamento, connessione->Database() + QStringLiteral(" -  cancella ") + tipo + u' ' + nome);
        esegui_istruzione(connessione,
                          QStringLiteral("drop ") + tipo + QStringLiteral(" if exists ") +
                              nome_quotato(minuscolo ? nome.toLower() : nome));
    }
}

} // namespace

// Returns the whole text of a script, read as UTF-8 when the bytes are valid UTF-8 and as
// Windows-1252 otherwise. An empty file gives an empty text, while a file that cannot be opened
// throws, so a caller cannot mistake one for the other.
QString trelease::leggi_file_sql(const QString& file)
{
    QFile f(paths::native(file));
    if (!f.open(QIODevice::ReadOnly))
        throw vcl::Exception(QStringLiteral("impossibile leggere il file ") + file);
    QByteArray byte = f.readAll();
    // A UTF-8 byte order mark is three bytes long and starts with 0xEF; left in, it would reach
    // the server as part of the first statement.
    if (!byte.isEmpty() && uchar(byte[0]) == 0xEF)
        byte.remove(0, 3);
    // Stateless makes a sequence cut off at the end of the file an error instead of something to
    // be completed by a later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() does its work when its result is converted to QString, so this line must stay ahead
    // of hasError(). A lone 0xE8, the Windows-1252 "è", followed by a plain letter is invalid
    // UTF-8 and sends the whole file to the fallback below.
    const QString testo = utf8.decode(byte);
    if (!utf8.hasError())
        return testo;
    return vcl::from_cp1252(byte);
}

QString trelease::cartella_tipo(TMyConnection_vx* connessione, const QString& oggetto, bool cliente) const
{
    // Builds the folder name from object, kind of database and owner: "function" for a customer in
    // the system database gives "function_arc_mysql_personalizzate", and "trigger" in a company
    // database "trigger_arcdit_mysql_personalizzati". The ending differs because the Italian word
    // for trigger is masculine. The company itself plays no part in the name.
    QString nome = oggetto + (sistema(connessione) ? QStringLiteral("_arc_mysql") : QStringLiteral("_arcdit_mysql"));
    if (cliente)
        nome += oggetto == QStringLiteral("trigger") ? QStringLiteral("_personalizzati")
                                                     : QStringLiteral("_personalizzate");
    return cartella_script(nome);
}

// ---- drop and create by file (option 0)

void trelease::cancella_routine_e_trigger_da_file(TMyConnection_vx* connessione)
{
    // For each kind of object the standard folder is handled first and the customer one second.
    // The folder and the pass must change together: the pass decides whether the plain or the "+"
    // files of that folder are taken.
    for (bool cliente : {false, true})
        cancella_routine_cartella(connessione, cartella_tipo(connessione, QStringLiteral("function"), cliente),
                                  QStringLiteral("function"), cliente ? kPersonalizzate : kStandard);
    for (bool cliente : {false, true})
        cancella_routine_cartella(connessione, cartella_tipo(connessione, QStringLiteral("stored_procedure"), cliente),
                                  QStringLiteral("procedure"), cliente ? kPersonalizzate : kStandard);
    for (bool cliente : {false, true})
        cancella_trigger_cartella(connessione, cartella_tipo(connessione, QStringLiteral("trigger"), cliente),
                                  cliente ? kPersonalizzate : kStandard);
}

void trelease::crea_routine_e_trigger_da_file(TMyConnection_vx* connessione)
{
    // The standard pass has to come first. Where both folders hold a function "calc", the customer
    // pass drops the standard one just created and puts its own in place; the other way round the
    // customisation would be lost. The same holds for the procedures and triggers below.
    for (bool cliente : {false, true})
        crea_routine_cartella(connessione, cartella_tipo(connessione, QStringLiteral("function"), cliente),
                              QStringLiteral("function"), cliente ? kPersonalizzate : kStandard);
    for (bool cliente : {false, true})
        crea_routine_cartella(connessione, cartella_tipo(connessione, QStringLiteral("stored_procedure"), cliente),
                              QStringLiteral("procedure"), cliente ? kPersonalizzate : kStandard);
    for (bool cliente : {false, true})
        crea_trigger_cartella(connessione, cartella_tipo(connessione, QStringLiteral("trigger"), cliente),
                              cliente ? kPersonalizzate : kStandard);
}

void trelease::cancella_foreign_key_da_file(TMyConnection_vx* connessione)
{
    for (bool cliente : {false, true})
        cancella_foreign_key_cartella(connessione, cartella_tipo(connessione, QStringLiteral("foreign"), cliente),
                                      cliente ? kPersonalizzate : kStandard);
}

void trelease::crea_foreign_key_da_file(TMyConnection_vx* connessione)
{
    // As with the routines, the customer pass runs second, so its file for a table can replace the
    // foreign key made by the standard file.
    for (bool cliente : {false, true})
        crea_foreign_key_cartella(connessione, cartella_tipo(connessione, QStringLiteral("foreign"), cliente),
                                  cliente ? kPersonalizzate : kStandard);
}

void trelease::cancella_routine_cartella(TMyConnection_vx* connessione, const QString& cartella, const QString& tipo,
                                         const QString& passo)
{
    cancella_da_cartella(v_archivio, connessione, cartella, passo, tipo, true);
}

void trelease::cancella_trigger_cartella(TMyConnection_vx* connessione, const QString& cartella, const QString& passo)
{
    cancella_da_cartella(v_archivio, connessione, cartella, passo, QStringLiteral("trigger"), false);
}

void trelease::cancella_foreign_key_cartella(TMyConnection_vx* connessione, const QString& cartella,
                                             const QString& passo)
{
    const QString d = connessione->Database();
    // These files are named after the table, not after the constraint: "righe.sql" stands for the
    // foreign key of table "righe". Tables without a foreign key are passed over, so the step can
    // be repeated.
    for (const QString& file : file_del_passo(cartella, passo)) {
        const QString tabella = nome_oggetto(file, personalizzate(passo));
        scrivi_avanzamento(v_archivio, d + QStringLiteral(" -  cancella foreign key ") + tabella);
        if (ha_foreign_key(connessione, tabella))
            togli_foreign_key(connessione, tabella);
    }
}

void trelease::crea_routine_cartella(TMyConnection_vx* connessione, const QString& cartella, const QString& tipo,
                                     const QString& passo)
{
    const QString d = connessione->Database();
    // The lambdas hold references to this method's locals and arguments. That is sound because
    // crea_da_cartella calls them before it returns and does not store them.
    crea_da_cartella(v_archivio, connessione, sistema(connessione), cartella, passo,
                     {tipo,
                      [&](const QString& nome) {
                          // The lookup goes by name without the routine type, so it can also hit a
                          // procedure while a function is being created. The "if exists" in the
                          // drop then turns the statement into a no-op instead of an error.
                          if (esiste(connessione,
                                     QStringLiteral("select routine_name from information_schema.routines\n"
                                                    "where routine_schema = :database and routine_name = :routine"),
                                     {d, nome}))
                              esegui_istruzione(connessione,
                                                QStringLiteral("drop ") + tipo + QStringLiteral(" if exists ") +
                                                    nome_quotato(nome.toLower()));
                      },
                      [&](const QString& testo) { esegui_script_cancelletto(connessione, testo); },
                      [&](const QString& file) {
                          return tipo + u' ' + file + QStringLiteral(" non creata") + u'\r' + kAssistenza;
                      }});
}

void trelease::crea_trigger_cartella(TMyConnection_vx* connessione, const QString& cartella, const QString& passo)
{
    const QString d = connessione->Database();
    crea_da_cartella(
        v_archivio, connessione, sistema(connessione), cartella, passo,
        {QStringLiteral("trigger"),
         [&](const QString& nome) {
             // The schema is matched through the table the trigger belongs to. The name keeps its
             // case both in the lookup and in the drop, unlike that of a routine.
             if (esiste(connessione,
                        QStringLiteral("select trigger_name from information_schema.triggers\n"
                                       "where event_object_schema = :database and trigger_name = :trigger"),
                        {d, nome}))
                 esegui_istruzione(connessione, QStringLiteral("drop trigger if exists ") + nome_quotato(nome));
         },
         [&](const QString& testo) { esegui_script_cancelletto(connessione, testo); },
         [](const QString& file) {
             return QStringLiteral("trigger  ") + file + QStringLiteral(" non creato") + u'\r' + kAssistenza;
         }});
}

void trelease::crea_foreign_key_cartella(TMyConnection_vx* connessione, const QString& cartella, const QString& passo)
{
    // Here the object name given to the first lambda is a table name, and the text is split at
    // semicolons rather than run through esegui_script_cancelletto.
    crea_da_cartella(v_archivio, connessione, sistema(connessione), cartella, passo,
                     {QStringLiteral("foreign key"),
                      [&](const QString& tabella) {
                          if (ha_foreign_key(connessione, tabella))
                              togli_foreign_key(connessione, tabella);
                      },
                      [&](const QString& testo) { esegui_testo(connessione, testo, QStringLiteral(";")); },
                      [](const QString& file) {
                          return QStringLiteral("foreign key  ") + file + QStringLiteral(" non creata") + u'\r' +
                              kAssistenza;
                      }});
}

// ---- drop everything (options 1 and 2)

// Every trigger but those whose name starts with "l" and one more
// character (customers rely on that), then every routine, in two batches.
void trelease::cancella_trigger_e_routine(TMyConnection_vx* connessione)
{
    const QString d = connessione->Database();
    scrivi_avanzamento(v_archivio, d + QStringLiteral("  -  cancellazione trigger"));
    // In a LIKE pattern "_" stands for one character of any kind, so "l1_ordini" and "Log" are
    // both kept, while a trigger called just "l" is dropped. The names are all read before the
    // first drop is sent.
    QStringList istruzioni;
    for (const QString& nome :
         leggi_colonna(connessione,
                       QStringLiteral("select trigger_name from information_schema.triggers where lower(trigger_name) "
                                      "not like 'l_%' and trigger_schema = :database"),
                       {d}))
        istruzioni << QStringLiteral("drop trigger if exists ") + nome_quotato(nome);
    // A database without triggers gives an empty list, and an empty text is not a valid statement
    // to send.
    if (!istruzioni.isEmpty())
        esegui_istruzione(connessione, istruzioni.join(u';'));

    scrivi_avanzamento(v_archivio, d + QStringLiteral("  -  cancellazione stored / function"));
    TMyQuery_vx routine;
    routine.set_Connection(connessione);
    routine.SQL().set_Text(QStringLiteral("select routine_type, routine_name from information_schema.routines "
                                          "where routine_schema = :database"));
    routine.ParamByName(QStringLiteral("database"))->set_AsString(d);
    routine.Open();
    istruzioni.clear();
    // routine_type comes back as FUNCTION or PROCEDURE and goes straight into the statement, so
    // one loop serves both kinds. The drops are only collected here and are sent once the query
    // has been closed.
    for (; !routine.Eof(); routine.Next())
        istruzioni << QStringLiteral("drop ") + routine.Fields(0)->AsString() + QStringLiteral(" if exists ") +
                nome_quotato(d) + u'.' + nome_quotato(routine.Fields(1)->AsString()) + u';';
    routine.Close();
    if (!istruzioni.isEmpty())
        esegui_istruzione(connessione, istruzioni.join(u'\n'));
}

void trelease::cancella_foreign_key(TMyConnection_vx* connessione)
{
    const QString d = connessione->Database();
    scrivi_avanzamento(v_archivio, d + QStringLiteral("  -  cancellazione foreign key"));
    TMyQuery_vx vincoli;
    vincoli.set_Connection(connessione);
    vincoli.SQL().set_Text(
        QStringLiteral("select constraint_name, table_name from information_schema.table_constraints "
                       "where lower(constraint_type) = 'foreign key' and table_schema = :database"));
    vincoli.ParamByName(QStringLiteral("database"))->set_AsString(d);
    vincoli.Open();
    for (; !vincoli.Eof(); vincoli.Next()) {
        const QString vincolo = vincoli.Fields(0)->AsString();
        scrivi_avanzamento(v_archivio, d + QStringLiteral("  -  cancella foreign key ") + vincolo);
        // The constraint is dropped by the name the server reports, so names that do not follow
        // the "_foreign_key" convention go too. Errors are ignored so that one constraint that
        // will not go does not keep the others from being dropped.
        esegui_ignorando_errori(connessione,
                                QStringLiteral("alter table ") + nome_quotato(d) + u'.' +
                                    nome_quotato(vincoli.Fields(1)->AsString()) + QStringLiteral(" drop foreign key ") +
                                    nome_quotato(vincolo));
    }
    vincoli.Close();
}

// ---- re-create everything (option 2)

void trelease::ricrea_foreign_key(TMyConnection_vx* connessione)
{
    // Among MySQL's usual table engines InnoDB is the one that enforces foreign keys, so without
    // it there is nothing to create.
    if (!innodb)
        return;
    const QString d = connessione->Database();
    const QString cartella = cartella_tipo(connessione, QStringLiteral("foreign"), false);
    // Reads the standard folder alone, and its pattern takes "+" files along with the plain ones.
    // Nothing is dropped here, so the old foreign keys must be gone before, as
    // cancella_foreign_key does.
    for (const QString& file : elenco_file(cartella, QStringLiteral("*.sql"))) {
        scrivi_avanzamento(v_archivio, d + QStringLiteral("  -  crea foreign key ") + nome_oggetto(file, false));
        try {
            esegui_script_cancelletto(connessione, leggi_file_sql(cartella + file));
        } catch (const std::exception&) {
            errore_file(QStringLiteral("foreign key  ") + file + QStringLiteral(" non creata") + u'\r' + kAssistenza);
            throw;
        }
    }
}

// Procedures and functions differ in how they fail: a procedure that cannot be created is reported
// and ends the run, while a database error on a function is passed over and the loop goes on with
// the next file.
void trelease::ricrea_routine_cartella(TMyConnection_vx* connessione, const QString& cartella, bool procedure,
                                       bool personalizzate_cliente)
{
    const QString d = connessione->Database();
    for (const QString& file : elenco_file(cartella, QStringLiteral("*.sql"))) {
        const QString nome = nome_oggetto(file, true);
        if (procedure) {
            scrivi_avanzamento(v_archivio, d + QStringLiteral("  -  crea stored ") + nome_oggetto(file, false));
            // The drop has no "if exists"; the error for a procedure that is not there yet is
            // ignored instead. In the standard pass nothing is dropped, so the old procedures must
            // already be gone, which is what cancella_trigger_e_routine does.
            if (personalizzate_cliente)
                esegui_ignorando_errori(connessione, QStringLiteral("drop procedure ") + nome_quotato(nome));
            try {
                esegui_script_cancelletto(connessione, leggi_file_sql(cartella + file));
            } catch (const std::exception&) {
                errore_file(QStringLiteral("stored procedure ") + file + QStringLiteral(" non eseguita") + u'\r' +
                            kAssistenza);
                throw;
            }
            continue;
        }
        if (personalizzate_cliente) {
            scrivi_avanzamento(v_archivio,
                               d + QStringLiteral("  -  crea function personalizzata") + nome_oggetto(file, false));
            // Both sides are lower-cased and the type is checked, so a procedure of the same name
            // does not count as the function to drop.
            if (esiste(connessione,
                       QStringLiteral("select routine_name\nfrom information_schema.routines\n"
                                      "where lower(routine_schema) = :database\nand lower(routine_name) = :routine\n"
                                      "and lower(routine_type) = 'function'"),
                       {d.toLower(), nome.toLower()}))
                esegui_ignorando_errori(connessione, QStringLiteral("drop function ") + nome_quotato(nome));
        } else {
            scrivi_avanzamento(v_archivio, d + QStringLiteral("  -  crea function ") + nome_oggetto(file, false));
        }
        // Database errors alone are swallowed: a file that cannot be read still raises its own
        // exception and stops the run.
        try {
            esegui_script_cancelletto(connessione, leggi_file_sql(cartella + file));
        } catch (const EDatabaseError&) {
        }
    }
}

void trelease::ricrea_trigger_cartella(TMyConnection_vx* connessione, const QString& cartella, bool personalizzati)
{
    const QString d = connessione->Database();
    for (const QString& file : elenco_file(cartella, QStringLiteral("*.sql"))) {
        const QString nome = nome_oggetto(file, true);
        if (personalizzati) {
            scrivi_avanzamento(v_archivio,
                               d + QStringLiteral("  -  crea trigger personalizzati ") + nome_oggetto(file, false));
            // A customer trigger is dropped without a lookup and with errors ignored; in the
            // standard branch below a drop that fails ends the run.
            esegui_ignorando_errori(connessione, QStringLiteral("drop trigger if exists ") + nome_quotato(nome));
        } else {
            scrivi_avanzamento(v_archivio, d + QStringLiteral("  -  crea trigger ") + nome_oggetto(file, false));
            if (esiste(connessione,
                       QStringLiteral("select trigger_name from information_schema.triggers\n"
                                      "where event_object_schema = :database and trigger_name = :trigger"),
                       {d, nome}))
                esegui_istruzione(connessione, QStringLiteral("drop trigger if exists ") + nome_quotato(nome));
        }
        // Kept in a variable because the message for a standard trigger shows the text that was
        // actually run. The read is outside the try, so an unreadable file raises its own error
        // and not "non creato".
        const QString testo = righe_ripulite(leggi_file_sql(cartella + file));
        try {
            esegui_script_cancelletto(connessione, testo);
        } catch (const std::exception&) {
            errore_file(personalizzati ? QStringLiteral("trigger ") + file + QStringLiteral(" non creato")
                                       : QStringLiteral("trigger ") + file +
                                QStringLiteral(" non creato\r\n testo trigger: ") + testo + u'#');
            throw;
        }
    }
}

void trelease::ricrea_trigger_e_routine(TMyConnection_vx* connessione)
{
    // Reconnecting starts a new server session, which drops temporary tables, locks and session
    // settings left by earlier steps.
    connessione->Disconnect();
    connessione->Connect();
    // FLUSH TABLES acts on the whole server and needs a privilege beyond the single database, so
    // it is skipped when a cloud customer code is set.
    if (parametri_connessione.codice_cliente_cloud.isEmpty())
        esegui_istruzione(connessione, QStringLiteral("flush tables"));
    const bool ditta = !sistema(connessione);
    ricrea_routine_cartella(connessione, cartella_tipo(connessione, QStringLiteral("function"), false), false, false);
    // Customer functions are re-created in company databases only, whereas customer procedures and
    // triggers are handled in the system database too.
    if (ditta)
        ricrea_routine_cartella(connessione, cartella_tipo(connessione, QStringLiteral("function"), true), false, true);
    ricrea_routine_cartella(connessione, cartella_tipo(connessione, QStringLiteral("stored_procedure"), false), true,
                            false);
    ricrea_routine_cartella(connessione, cartella_tipo(connessione, QStringLiteral("stored_procedure"), true), true,
                            true);
    ricrea_trigger_cartella(connessione, cartella_tipo(connessione, QStringLiteral("trigger"), false), false);
    // The generated triggers go between the standard and the customer ones. The customer pass
    // drops by name before it creates, so being last lets it replace a standard or a generated
    // trigger of the same name.
    genera_trigger(v_archivio, connessione, sistema(connessione));
    ricrea_trigger_cartella(connessione, cartella_tipo(connessione, QStringLiteral("trigger"), true), true);
}

// ---- new versions and the customisations-only run

void trelease::promuovi_file_nuovi(const QString& cartella)
{
    // Nothing is run here: the "+" files take the place of the plain ones on their name alone, so
    // call this only after they have been applied to the databases that need them. The list is
    // complete before the first file is moved.
    QStringList nomi;
    for (const QString& file : elenco_file(cartella, QStringLiteral("+*.sql")))
        nomi << nome_oggetto(file, true);
    sposta_file_nuovi(cartella, nomi, true);
}

void trelease::aggiorna_solo_personalizzazioni()
{
    // All the drops come before the creates, and both take the "+" files alone. The order matters
    // in the system database, where creating also renames the files to their plain names, after
    // which a drop pass would no longer find them.
    const auto personalizzazioni = [this](TMyConnection_vx* connessione) {
        cancella_routine_cartella(connessione, cartella_tipo(connessione, QStringLiteral("function"), true),
                                  QStringLiteral("function"), kPersonalizzate);
        cancella_routine_cartella(connessione, cartella_tipo(connessione, QStringLiteral("stored_procedure"), true),
                                  QStringLiteral("procedure"), kPersonalizzate);
        cancella_trigger_cartella(connessione, cartella_tipo(connessione, QStringLiteral("trigger"), true),
                                  kPersonalizzate);
        crea_routine_cartella(connessione, cartella_tipo(connessione, QStringLiteral("function"), true),
                              QStringLiteral("function"), kPersonalizzate);
        crea_routine_cartella(connessione, cartella_tipo(connessione, QStringLiteral("stored_procedure"), true),
                              QStringLiteral("procedure"), kPersonalizzate);
        crea_trigger_cartella(connessione, cartella_tipo(connessione, QStringLiteral("trigger"), true),
                              kPersonalizzate);
    };
    scrivi_avanzamento(v_archivio, QStringLiteral("connessione database di sistema ") + arc->Database());
    // The system database comes first because the list of companies is read from it further down.
    arc->Connect();
    personalizzazioni(arc);
    scrivi_avanzamento(v_archivio, QStringLiteral("connessione database ordinamento ") + arcsor->Database());
    arcsor->Connect();
    for (const QString& codice : leggi_colonna(arc, QStringLiteral("select codice from dit order by codice"))) {
        // Set before connetti_ditta so that the connection is made for this company; the shared
        // setting keeps the last code after the loop. A company that cannot be connected is
        // skipped and the others still get their customisations.
        parametri_connessione.codice_ditta = codice;
        if (!connetti_ditta())
            continue;
        personalizzazioni(arcdit);
        // The same connection object serves the companies in turn, so it is closed before the next
        // code is set.
        arcdit->Disconnect();
    }
    scrivi_avanzamento(v_archivio, QStringLiteral("aggiornamento archivi personalizzati: PRG, PRA, MNU, VIS"));
    for (const char* tabella : {"prg", "prgsub", "pra", "mnu", "vis"}) {
        const QString file = cartella_installazione + QLatin1String(tabella) + QStringLiteral(".sql");
        if (!paths::file_exists(file))
            continue;
        // Unlike ricarica_archivio_standard this deletes no rows first and opens no transaction:
        // the file's statements alone decide what changes. The file is removed only once they have
        // run, so after a failure it is still there for another try.
        esegui_lotto(arc, leggi_file_sql(file));
        QFile::remove(paths::native(file));
    }
}
