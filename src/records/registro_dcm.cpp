/*
 * Keeps rows in table dcm that tell which user is working on which document. The constructor
 * prepares three statements when the company setting is on; otherwise their pointers stay null and
 * the calls do nothing. aggiorna_dcm drives the rest: "edit" reads the other users, warns, may ask
 * for the password and then inserts a row, and "azzera" deletes it. The ids of the inserted rows
 * are kept in righe_proprie_, from which the destructor removes what is still there.
 */
#include "registro_dcm.h"

#include <algorithm>

#include "DMARC.h"
#include "FormKit.h"
#include "QVIMPALF.h"
#include "TField.h"
#include "TParams.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

const QString avviso_attivo = QStringLiteral("avviso_documento_in_modifica");
// This is the name of the setting that holds the password. An empty setting means that the warning
// is shown and nobody is stopped.
const QString password_ditta = QStringLiteral("pswd_documento_in_modifica");

bool registro_acceso() { return impostazione_ditta(avviso_attivo) == QStringLiteral("si"); }

// One user fits in a single sentence; for more, the count comes first and then one name a line.
// The list must not be empty, which aggiorna_dcm checks.
QString avviso_altri(const QStringList& utenti)
{
    if (utenti.size() == 1)
        return QStringLiteral("il documento è in gestione dall'utente: ") + utenti.first();
    QString testo = QStringLiteral("il documento è in gestione da ") + QString::number(utenti.size()) +
        QStringLiteral(" utenti") + u'\r';
    for (const QString& u : utenti)
        testo += u + u'\r';
    return testo;
}

} // namespace

registro_dcm::registro_dcm(QWidget* form, const QString& tabella, const QString& utente)
    : form_(form), tabella_(tabella), utente_(utente)
{
    if (!registro_acceso())
        return;
    query_dcm_insert = prepara(QStringLiteral("query_dcm_insert"),
                               QStringLiteral("insert into dcm (tabella, progressivo, utente_modifica) values "
                                              "(:tabella, :progressivo, :utente_modifica)"));
    query_dcm_delete = prepara(QStringLiteral("query_dcm_delete"),
                               QStringLiteral("delete from dcm where tabella = :tabella and progressivo = "
                                              ":progressivo and utente_modifica = :utente_modifica"));
    query_dcm_read = prepara(QStringLiteral("query_dcm_read"),
                             QStringLiteral("select utente_modifica from dcm where tabella = :tabella and "
                                            "progressivo = :progressivo and utente_modifica <> :utente_modifica"));
}

// Deletes by id, so only rows inserted through this object are touched. The setting is not
// consulted: rows written before it was switched off are removed too. The loop stops at the first
// error, and no exception may leave a destructor.
registro_dcm::~registro_dcm()
{
    if (righe_proprie_.empty() || !ARC || !ARC->arcdit)
        return;
    try {
        for (const riga_propria& r : righe_proprie_)
            ARC->arcdit->ExecSQL(QStringLiteral("delete from dcm where id = :id"), {{"id", r.id}});
    } catch (...) {
        // A register row left behind only names this user to the next one.
    }
}

TMyQuery_vx* registro_dcm::prepara(const QString& nome, const QString& sql)
{
    auto* q = vcl::query(form_, nome, ARC->arcdit, sql);
    return q;
}

// The three statements use the same parameter names, so one method binds them all.
void registro_dcm::lega(TMyQuery_vx* query, int progressivo) const
{
    query->ParamByName(QStringLiteral("tabella"))->set_AsString(tabella_);
    query->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    query->ParamByName(QStringLiteral("utente_modifica"))->set_AsString(utente_);
}

// The setting is read again at each call. Switching it off stops the register at once, while
// switching it on has no effect on a screen made without the statements.
bool registro_dcm::attivo() const { return query_dcm_read && registro_acceso(); }

QStringList registro_dcm::altri_utenti(int progressivo)
{
    if (!query_dcm_read)
        return {};
    // Closed before binding, so that the statement runs again with the new document number.
    query_dcm_read->Close();
    lega(query_dcm_read, progressivo);
    query_dcm_read->Open();
    QStringList utenti;
    for (query_dcm_read->First(); !query_dcm_read->Eof(); query_dcm_read->Next())
        utenti << query_dcm_read->FieldByName(QStringLiteral("utente_modifica"))->AsString();
    query_dcm_read->Close();
    return utenti;
}

void registro_dcm::registra(int progressivo)
{
    lega(query_dcm_insert, progressivo);
    query_dcm_insert->ExecSQL();
    // The id must be read right after the insert and on the same connection, before another insert
    // there replaces it.
    righe_proprie_.push_back({progressivo, qint64(query_dcm_insert->Connection()->LastInsertId())});
}

bool registro_dcm::password_accettata() const
{
    auto box = vcl::create_scoped_form<TIMPALF>(form_);
    box->v_form_caption = QStringLiteral("Programma protetto da password");
    box->v_descrizione_caption = QStringLiteral("password accesso");
    box->v_width_campo = 20;
    box->tipo_campo = QStringLiteral("alfa");
    box->campo_password = true;
    box->valore_passato = QString();
    box->ShowModal();
    // Escape and an empty entry both count as a refusal without a message; only a wrong password
    // is reported.
    const QString digitata = box->premuto_escape ? QString() : box->valore_passato.toString();
    if (digitata.isEmpty())
        return false;
    // As stored: other programs write the setting.
    if (digitata != impostazione_ditta(password_ditta)) {
        mostra_messaggio(0, QStringLiteral("password errata"));
        return false;
    }
    return true;
}

void registro_dcm::cancella_proprie(int progressivo)
{
    std::erase_if(righe_proprie_, [progressivo](const riga_propria& r) { return r.progressivo == progressivo; });
}

bool registro_dcm::aggiorna_dcm(const QString& funzione, int progressivo)
{
    if (!attivo())
        return false;
    if (funzione == QStringLiteral("edit")) {
        const QStringList altri = altri_utenti(progressivo);
        if (!altri.isEmpty()) {
            mostra_messaggio(200, avviso_altri(altri));
            // The password is asked only when one is set. A true result leaves before registra, so
            // a refused user gets no row.
            if (!impostazione_ditta(password_ditta).isEmpty() && !password_accettata())
                return true;
        }
        registra(progressivo);
        return false;
    }
    if (funzione == QStringLiteral("azzera")) {
        try {
            lega(query_dcm_delete, progressivo);
            query_dcm_delete->ExecSQL();
            // Forgotten only after the delete has succeeded; if it fails, the ids stay in the list
            // and the destructor tries again.
            cancella_proprie(progressivo);
        } catch (...) {
            // A row left behind only names this user to the next one.
        }
    }
    return false;
}
