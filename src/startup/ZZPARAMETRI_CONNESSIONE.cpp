/*
 * Keeps the program's one record of connection settings and applies it to the system, work and
 * company connections. The setup stores the connections, reads vx.cfg into the record, then passes
 * on port, server and database names, and the credentials last, because a login window may still
 * change them. The company database is named in a separate step, which needs the company code in
 * the record first. Credentials already in the record outlive a repeated setup, whereas the other
 * values from vx.cfg are read afresh.
 */
#include "ZZPARAMETRI_CONNESSIONE.h"

#include <QDir>

#include "Exception.h"
#include "SysUtils.h"
#include "TIniFile.h"
#include "impostazioni_installazione.h"
#include "query_vx.h"

tparametri_connessione parametri_connessione;
std::function<void()> mostra_login_suite;

namespace {

const QString kSezioneArchivi = QStringLiteral("gestione archivi");

// A caller may pass null for a connection it does not use; those are skipped.
template <class F> void per_ognuna(TMyConnection_vx* arc, TMyConnection_vx* arcsor, TMyConnection_vx* arcdit, F&& f)
{
    for (TMyConnection_vx* c : {arc, arcsor, arcdit})
        if (c)
            f(c);
}

// The port is checked before any connection is changed, so a bad value
// leaves all three as they were.
int porta_da_testo(const QString& testo) { return vcl::StrToInt(testo); }

void leggi_impostazioni(const vcl::TIniFile& cfg, const QString& cartella_corrente)
{
    tparametri_connessione& p = parametri_connessione;
    p.server = cfg.ReadString(kSezioneArchivi, QStringLiteral("server"), QStringLiteral("localhost"));
    p.server_porta = cfg.ReadString(kSezioneArchivi, QStringLiteral("server_porta"), QStringLiteral("0"));
    // The file is asked only while the record has no user, so credentials from an earlier call or
    // a login are not overwritten by a second setup. The password below follows the same rule.
    if (p.utente_database.isEmpty()) {
        p.utente_database = cfg.ReadString(kSezioneArchivi, QStringLiteral("utente_database"), QStringLiteral("root"));
        // The default given to ReadString covers a missing key; this test covers a key that is
        // there with an empty value.
        if (p.utente_database.isEmpty())
            p.utente_database = QStringLiteral("root");
    }
    if (p.password_database.isEmpty()) {
        p.password_database = cfg.ReadString(kSezioneArchivi, QStringLiteral("password_database"),
                                             password_amministratore_locale());
        if (p.password_database.isEmpty())
            p.password_database = password_amministratore_locale();
    }
    p.cartella_documenti = cfg.ReadString(kSezioneArchivi, QStringLiteral("cartella_documenti"), QString());
    // Either way the folder ends with a back-slash, so a name can be appended directly: "D:\doc"
    // becomes "D:\doc\", and an empty setting becomes the parent of the current folder.
    if (p.cartella_documenti.isEmpty())
        p.cartella_documenti = cartella_corrente + QStringLiteral("\\..\\");
    else if (!p.cartella_documenti.endsWith(u'\\'))
        p.cartella_documenti += u'\\';
    p.ultimo_utente_login = cfg.ReadString(QStringLiteral("funzioni varie"), QStringLiteral("ultimo_utente_login"),
                                           QStringLiteral("no"));
    if (p.ultimo_utente_login.isEmpty())
        p.ultimo_utente_login = QStringLiteral("no");
    p.modalita_touch = cfg.ReadString(QStringLiteral("funzioni varie"), QStringLiteral("modalita_touch"),
                                      QStringLiteral("no"));
}

} // namespace

QString nome_database_sistema(const QString& codice_cliente_cloud)
{
    return codice_cliente_cloud.isEmpty() ? QStringLiteral("arc") : QStringLiteral("arc_") + codice_cliente_cloud;
}

QString nome_database_lavoro(const QString& codice_cliente_cloud)
{
    return codice_cliente_cloud.isEmpty() ? QStringLiteral("arc_ordinamento")
                                          : QStringLiteral("arc_ordinamento_") + codice_cliente_cloud;
}

// The company code is lower-cased here, while the two functions above append the cloud customer's
// code as it is.
QString nome_database_ditta(const QString& codice_ditta) { return QStringLiteral("arc_") + codice_ditta.toLower(); }

void imposta_connessioni(TMyConnection_vx* arc, TMyConnection_vx* arcsor, TMyConnection_vx* arcdit,
                         const QString& utente, const QString& password)
{
    tparametri_connessione& p = parametri_connessione;
    // connessione_registro keeps the last system connection that was not null; connessione_arc is
    // replaced even by null.
    if (arc)
        p.connessione_registro = arc;
    p.connessione_arc = arc;
    p.connessione_arcsor = arcsor;
    p.connessione_arcdit = arcdit;

    const QString cartella_corrente = QDir::currentPath();
    const vcl::TIniFile cfg(cartella_corrente + QStringLiteral("\\vx.cfg"));
    // The cloud customer's code is not read from vx.cfg: it must be in the record before this
    // call, also for the database names set below.
    per_ognuna(arc, arcsor, arcdit, [&](TMyConnection_vx* c) { c->set_suffisso(p.codice_cliente_cloud); });
    leggi_impostazioni(cfg, cartella_corrente);

    // An empty port text leaves the ports as they are. A missing key is not empty: it reads as
    // "0", which is set.
    if (!p.server_porta.isEmpty()) {
        const int porta = porta_da_testo(p.server_porta);
        per_ognuna(arc, arcsor, arcdit, [&](TMyConnection_vx* c) { c->set_Port(porta); });
    }
    // "portable" is translated only for the connections; the record keeps the word, so other code
    // can still tell the two cases apart.
    const QString server = p.server == QStringLiteral("portable") ? QStringLiteral("localhost") : p.server;
    per_ognuna(arc, arcsor, arcdit, [&](TMyConnection_vx* c) { c->set_Server(server); });
    if (arcsor)
        arcsor->set_Database(nome_database_lavoro(p.codice_cliente_cloud));
    if (arc)
        arc->set_Database(nome_database_sistema(p.codice_cliente_cloud));

    // A user without a password, or the reverse, is ignored, and the values of the record stay in
    // force. The cloud login is tried only when no full pair was given, and the flag keeps later
    // calls from asking again.
    if (!utente.isEmpty() && !password.isEmpty()) {
        p.utente_database = utente;
        p.password_database = password;
    } else if (!p.codice_cliente_cloud.isEmpty() && !p.login_cloud_eseguito) {
        if (mostra_login_suite)
            mostra_login_suite();
        p.login_cloud_eseguito = true;
    }
    // Taken from the record after the login step, so that credentials changed there reach the
    // connections.
    per_ognuna(arc, arcsor, arcdit, [&](TMyConnection_vx* c) {
        c->set_Username(p.utente_database);
        c->set_Password(p.password_database);
    });
}

void imposta_database_ditta(TMyConnection_vx* connessione)
{
    // The connection must not be null here. With no company code in the record the name would be
    // just "arc_".
    connessione->set_Database(nome_database_ditta(parametri_connessione.codice_ditta));
}
