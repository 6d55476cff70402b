/*
 * Works out the account a message is sent with, from the user's settings and an optional account
 * of the caller. conto_smtp first picks server, login and sender, then settles port, visible
 * sender and TLS; certified mail leaves early with fixed TLS choices. The steps for ordinary mail
 * depend on their order, because the port decides the kind of TLS and the protocol text may then
 * switch it off.
 */
#include "conto_smtp.h"

#include "campo_sessione.h"

namespace {

// Text that is no number reads as 0, which conto_smtp turns into port 25 for ordinary mail.
int porta_utente(const QString& campo) { return campo_utente(campo).toInt(); }

// "nessuno" is handled by the caller; SSL 2.0 and 3.0 are offered no more
// by the TLS library and fall back to the automatic negotiation.
std::optional<net::TlsVersion> versione_tls(const QString& protocollo)
{
    if (protocollo == QLatin1String("v1"))
        return net::TlsVersion::tls1_0;
    if (protocollo == QLatin1String("v1_1"))
        return net::TlsVersion::tls1_1;
    if (protocollo == QLatin1String("v1_2"))
        return net::TlsVersion::tls1_2;
    if (protocollo == QLatin1String("v2") || protocollo == QLatin1String("v23") || protocollo == QLatin1String("v3"))
        return net::TlsVersion::automatic;
    // An empty or unknown protocol gives no version, so the TLS handler is left as it was.
    return std::nullopt;
}

// The caller's choice comes before the user's column, which counts only when the caller leaves the
// protocol empty. The short answers "no" and "si" become "v3" and "v1", which versione_tls then
// reads as automatic and TLS 1.0.
QString protocollo_richiesto(const timpostazioni_posta& utente, const taccount_chiamante& chiamante)
{
    QString protocollo = chiamante.protocollo_tls;
    if (protocollo == QLatin1String("no"))
        protocollo = QStringLiteral("v3");
    else if (protocollo == QLatin1String("si"))
        protocollo = QStringLiteral("v1");
    // Tested after the protocol so that it overrides whatever the caller wrote there.
    if (chiamante.no_tls == QLatin1String("si"))
        protocollo = QStringLiteral("nessuno");
    if (protocollo.isEmpty())
        protocollo = utente.protocollo_tls;
    return protocollo;
}

// Server, port, login and sender address: the caller's account when it
// gives one, else the user's own, of the certified-mail columns for `pec`.
tconto_smtp conto_di_partenza(bool pec, const timpostazioni_posta& u, const taccount_chiamante& c)
{
    tconto_smtp conto;
    net::SmtpServer& s = conto.server;
    // The account is taken whole from one source: a caller's host brings its own port, login and
    // address, and wins even for certified mail.
    if (!c.user_host.isEmpty()) {
        s.host = c.user_host;
        s.port = c.porta_smtp;
        s.username = c.user_id;
        s.password = c.user_password;
        conto.mittente = c.user_e_mail;
    } else if (pec) {
        s.host = u.user_host_pec;
        s.port = u.porta_smtp_pec;
        s.username = u.user_id_pec;
        s.password = u.user_password_pec;
        conto.mittente = u.user_e_mail_pec;
    } else {
        s.host = u.user_host;
        s.port = u.porta_smtp;
        s.username = u.user_id;
        s.password = u.user_password;
        conto.mittente = u.user_e_mail;
    }
    conto.da = conto.mittente;
    return conto;
}

} // namespace

timpostazioni_posta impostazioni_posta_utente()
{
    timpostazioni_posta u;
    u.user_host = campo_utente(QStringLiteral("user_host"));
    u.porta_smtp = porta_utente(QStringLiteral("porta_smtp"));
    u.user_id = campo_utente(QStringLiteral("user_id"));
    u.user_password = campo_utente(QStringLiteral("user_password"));
    u.user_e_mail = campo_utente(QStringLiteral("user_e_mail"));
    u.user_host_pec = campo_utente(QStringLiteral("user_host_pec"));
    u.porta_smtp_pec = porta_utente(QStringLiteral("porta_smtp_pec"));
    u.user_id_pec = campo_utente(QStringLiteral("user_id_pec"));
    u.user_password_pec = campo_utente(QStringLiteral("user_password_pec"));
    u.user_e_mail_pec = campo_utente(QStringLiteral("user_e_mail_pec"));
    u.protocollo_tls = campo_utente(QStringLiteral("protocollo_tls"));
    u.descrizione_utente_mail = campo_utente(QStringLiteral("descrizione_utente_mail"));
    u.descrizione = campo_utente(QStringLiteral("descrizione"));
    u.notifica_mail_inviate = campo_utente(QStringLiteral("notifica_mail_inviate"));
    u.firma_email = campo_utente(QStringLiteral("firma_email"));
    return u;
}

tconto_smtp conto_smtp(bool pec, const timpostazioni_posta& utente, const taccount_chiamante& chiamante)
{
    tconto_smtp c = conto_di_partenza(pec, utente, chiamante);
    if (pec) {
        // Certified mail: TLS from the first byte, the port as set.
        c.server.security = net::SmtpSecurity::implicit_tls;
        c.versione = net::TlsVersion::automatic;
        // Returning here keeps the port default, the display name and the protocol settings below
        // away from certified mail.
        return c;
    }
    // Must come before the choice of security, which looks at the final port.
    if (c.server.port < 1)
        c.server.port = 25;
    if (chiamante.user_host.isEmpty() && utente.descrizione_utente_mail == QLatin1String("si"))
        c.da = u'"' + utente.descrizione + QStringLiteral("\" <") + utente.user_e_mail + u'>';
    c.server.security = c.server.port == 465 ? net::SmtpSecurity::implicit_tls : net::SmtpSecurity::starttls;
    const QString protocollo = protocollo_richiesto(utente, chiamante);
    // "nessuno" replaces the security chosen from the port, even on 465, and leaves the version
    // empty.
    if (protocollo == QLatin1String("nessuno"))
        c.server.security = net::SmtpSecurity::none;
    else
        c.versione = versione_tls(protocollo);
    return c;
}

// "a; b;c" gives "a", "b" and "c". An empty piece between two separators is kept, so "a;;b" gives
// three pieces, but a final ";" adds none. Blanks before the first piece or just before a ";"
// stay.
QStringList pezzi_destinatari(const QString& destinatari)
{
    QStringList pezzi;
    QString resto = destinatari;
    while (!resto.isEmpty()) {
        const qsizetype i = resto.indexOf(u';');
        if (i < 0) {
            pezzi << resto;
            break;
        }
        pezzi << resto.left(i);
        resto = resto.mid(i + 1).trimmed();
    }
    return pezzi;
}
