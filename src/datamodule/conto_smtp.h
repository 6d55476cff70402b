#pragma once
// The account invia_email sends with: server, port, login, TLS and sender,
// from the logged-in user's settings (ordinary or certified mail) or from an
// account the caller gives.
#include <QString>
#include <optional>

#include "SmtpSend.h"

// The e-mail settings of the user's row of utn.
struct timpostazioni_posta {
    QString user_host, user_id, user_password, user_e_mail;
    int porta_smtp = 0;
    QString user_host_pec, user_id_pec, user_password_pec, user_e_mail_pec;
    int porta_smtp_pec = 0;
    QString protocollo_tls;
    QString descrizione_utente_mail;
    QString descrizione;
    QString notifica_mail_inviate;
    QString firma_email;
};

// Read from the data module's open utn row.
timpostazioni_posta impostazioni_posta_utente();

// The account given by the caller of invia_email; `user_host` empty means
// the user's own.
struct taccount_chiamante {
    QString user_host, user_id, user_password, user_e_mail;
    int porta_smtp = 0;
    QString no_tls;
    QString protocollo_tls;
};

struct tconto_smtp {
    net::SmtpServer server;
    // Empty: the TLS handler keeps the version it had.
    std::optional<net::TlsVersion> versione;
    QString da;       // From
    QString mittente; // Sender, and the sender's own address
};

// The road of the account: certified mail with TLS from the first byte and
// the automatic version; ordinary mail by STARTTLS, port 0 read as 25, 465
// with TLS from the first byte, "nessuno" (or no_tls "si") without TLS.
tconto_smtp conto_smtp(bool pec, const timpostazioni_posta& utente, const taccount_chiamante& chiamante);

// The pieces of a ";"-separated list of recipients, as both roads split it:
// the text after each ";" is trimmed of blanks.
QStringList pezzi_destinatari(const QString& destinatari);
