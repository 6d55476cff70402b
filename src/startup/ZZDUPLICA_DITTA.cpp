/*
 * Builds the database of a new company out of the tables of the open one, and separately makes the
 * folders for its documents. The constructor prepares the four queries and looks up a company row;
 * the copy then walks the table list from information_schema, runs one "create table ... like" for
 * each name it keeps, and fills the calendar last, when its table exists. The new company's code
 * is checked first, because it is joined into SQL text where a database name cannot be a bound
 * parameter. Database errors leave as exceptions, while the folder routine answers with a text.
 */
#include "ZZDUPLICA_DITTA.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <algorithm>

#include "Exception.h"
#include "TField.h"
#include "TParams.h"
#include "ZZDEFINIZIONE_TABELLE.h"
#include "paths.h"
#include "query_vx.h"

namespace {

// Plain ASCII ranges, not QChar::isLetterOrNumber, which would also let accented letters into a
// database name.
bool carattere_codice_ditta(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

std::unique_ptr<TMyQuery_vx> query_duplica(TMyConnection* connessione, const QString& nome,
                                           const QStringList& righe = {})
{
    auto q = std::make_unique<TMyQuery_vx>();
    q->setObjectName(nome);
    q->set_Connection(connessione);
    q->SQL().AddStrings(righe);
    return q;
}

// The prefixes are compared in lower case, so "RB_X" is left out as well as "rb_x". "vista" has no
// underscore in the test: "vistaclienti" is skipped too.
bool tabella_da_copiare(const QString& tabella)
{
    const QString nome = tabella.toLower();
    return !nome.startsWith(QStringLiteral("rb_")) && !nome.startsWith(QStringLiteral("vista"));
}

// A folder that is there already counts as made.
bool crea_cartella(const QString& cartella)
{
    const QString nativa = paths::native(paths::expand_file_name(cartella));
    // mkdir gives false for a folder that exists already, hence the second test; a plain file of
    // that name still counts as a failure. Only one level is made, so the parent must be there
    // first.
    return QDir().mkdir(nativa) || QFileInfo(nativa).isDir();
}

struct cartella_documenti {
    const char* nome;
    const char* contenuto; // what the refusal says the folder is for
    bool foto;             // made only when the folder before it is there
};

// The order matters: a photo folder stands directly after the folder that contains it, because the
// loop looks only at the result of the entry before. An entry put between the two would tie the
// photos to the wrong folder.
constexpr cartella_documenti kCartelleDocumenti[] = {
    {"articoli", "i documenti articoli", false},
    {"articoli\\foto_degli_articoli", "le foto degli articoli", true},
    {"nominativi", "i documenti nominativi", false},
    {"nominativi\\foto_dei_nominativi", "le foto dei nominativi", true},
    {"clienti", "i documenti clienti", false},
    {"fornitori", "i documenti fornitori", false},
    {"sottoconti", "i documenti piano dei conti", false},
    {"archiviazione_documenti", "l'archiviazione documenti", false},
    {"preventivi", "l'archiviazione fine RTF dei preventivi", false},
    {"commesse", "i documenti commesse", false},
    {"pdf", "le stampe dirette PDF", false},
    {"matricole", "i documenti matricole", false},
};

QString messaggio_cartella(const cartella_documenti& cartella)
{
    return QStringLiteral("la cartella per ") + QString::fromUtf8(cartella.contenuto) +
        QStringLiteral(" della nuova ditta non è stata creata\r\r"
                       "contattare l'assistenza tecnica per chiarimenti");
}

} // namespace

bool codice_ditta_valido(const QString& codice)
{
    // all_of is true for an empty range, so the empty code needs its own test.
    return !codice.isEmpty() && std::all_of(codice.begin(), codice.end(), carattere_codice_ditta);
}

void controlla_codice_ditta(const QString& codice)
{
    if (!codice_ditta_valido(codice))
        throw vcl::Exception(QStringLiteral("codice ditta non valido: \"%1\"\r\n"
                                            "sono ammessi solo lettere, cifre e \"_\"")
                                 .arg(codice));
}

QString database_nuova_ditta(const QString& codice, bool storico)
{
    // "AB1" gives "arc_ab1", or "arc_ab1_storico" for the history. Without the suffix this must
    // stay the same rule as nome_database_ditta, or the company connection would open another
    // database than the one filled here.
    return QStringLiteral("arc_") + codice.toLower() + (storico ? QStringLiteral("_storico") : QString());
}

TDUPLICA_DITTA::TDUPLICA_DITTA(TMyConnection* connessione_arc, TMyConnection* connessione_arcdit, const QString& codice)
{
    // Both sides of the schema comparison are lower-cased, here and where the parameter is set, so
    // the case the server keeps does not matter. 'BASE TABLE' leaves the views out.
    dizionario = query_duplica(connessione_arcdit, QStringLiteral("dizionario"),
                               {QStringLiteral("select table_name"), QStringLiteral("from information_schema.tables"),
                                QStringLiteral("where lower(table_schema) = :table_schema"),
                                QStringLiteral("and table_type = 'BASE TABLE'"),
                                QStringLiteral("order by table_name")});
    dit = query_duplica(connessione_arc, QStringLiteral("dit"),
                        {QStringLiteral("select codice, concat(trim(descrizione1), ' ', descrizione2) descrizione"),
                         QStringLiteral("from dit where codice = :codice")});
    // "&nuovo_db" is a macro replaced in the text, since a table name cannot be bound. `gio` has
    // no schema, so it is read from the current database of the company connection, the source of
    // the copy.
    giorni = query_duplica(connessione_arcdit, QStringLiteral("giorni"),
                           {QStringLiteral("insert into &nuovo_db (giorno, giorno_settimana)"),
                            QStringLiteral("select giorno, giorno_settimana from gio")});
    crea_tabelle = query_duplica(connessione_arcdit, QStringLiteral("crea_tabelle"));
    apri_ditta(codice);
}

TDUPLICA_DITTA::~TDUPLICA_DITTA() = default;

void TDUPLICA_DITTA::apri_ditta(const QString& codice)
{
    dit->Close();
    dit->ParamByName(QStringLiteral("codice"))->set_AsString(codice);
    dit->Open();
    const bool trovata = !dit->Eof();
    // Both texts are set on every call, so a code that is not found does not leave the previous
    // company's data behind.
    f_dit_codice = trovata ? dit->FieldByName(QStringLiteral("codice"))->AsString() : QString();
    f_dit_descrizione = trovata ? dit->FieldByName(QStringLiteral("descrizione"))->AsString() : QString();
}

void TDUPLICA_DITTA::notifica(const QString& tabella)
{
    if (!f_notifiche)
        return;
    f_notifiche->setText(QStringLiteral("tabella in elaborazione: ") + tabella);
    // The copy loop holds the thread until it ends; handling the pending events here lets the
    // label repaint between two tables.
    QCoreApplication::processEvents();
}

void TDUPLICA_DITTA::copia_ditta_attiva(bool storico, const QString& codice_nuova_ditta)
{
    // Must come before the name is built: `destinazione` goes into the statements without quotes,
    // which works because the code can hold only letters, digits and "_".
    controlla_codice_ditta(codice_nuova_ditta);
    // Names the server gave us (the open database, its tables) travel quoted.
    const QString origine = crea_tabelle->Connection()->Database();
    const QString destinazione = database_nuova_ditta(codice_nuova_ditta, storico);

    dizionario->Close();
    dizionario->ParamByName(QStringLiteral("table_schema"))->set_AsString(origine.toLower());
    dizionario->Open();
    for (; !dizionario->Eof(); dizionario->Next()) {
        const QString tabella = dizionario->FieldByName(QStringLiteral("table_name"))->AsString().trimmed();
        if (!tabella_da_copiare(tabella))
            continue;
        notifica(tabella);
        // For a table `cli` this reads: create table arc_cd2.`cli` like `arc_ab1`.`cli`. Columns
        // and indexes come along, but MySQL copies neither triggers nor foreign keys this way. A
        // table already in the destination is an error, and the tables made before it stay, since
        // MySQL does not roll back a create table.
        crea_tabelle->SQL().set_Text(QStringLiteral("create table ") + destinazione + u'.' + nome_quotato(tabella) +
                                     QStringLiteral(" like ") + nome_quotato(origine) + u'.' + nome_quotato(tabella));
        crea_tabelle->ExecSQL();
    }
    dizionario->Close();

    // Runs after the loop because the loop creates the destination's `gio`.
    giorni->MacroByName(QStringLiteral("nuovo_db"))->set_Value(destinazione + QStringLiteral(".gio"));
    giorni->ExecSQL();
}

QString TDUPLICA_DITTA::crea_cartella_documenti(const QString& cartella_installazione, const QString& codice_ditta)
{
    // The installation folder must end with a back-slash, as none is added: "C:\vx\" and "AB1"
    // give "C:\vx\..\documenti_AB1". The code keeps its case here, unlike in the database name.
    const QString base = cartella_installazione + QStringLiteral("..\\documenti_") + codice_ditta;
    // The base folder's own failure shows as the failures of every folder in it.
    crea_cartella(base);
    QString risultato;
    bool precedente_presente = false;
    for (const cartella_documenti& cartella : kCartelleDocumenti) {
        // A photo folder without its parent is passed over in silence, so the message stays the
        // one about the parent. A later failure replaces an earlier message.
        if (cartella.foto && !precedente_presente)
            continue;
        precedente_presente = crea_cartella(base + u'\\' + QString::fromLatin1(cartella.nome));
        if (!precedente_presente)
            risultato = messaggio_cartella(cartella);
    }
    return risultato;
}
