// E-mail sending of the data module: the SMTP road here, the drop-folder
// road in posta_tobit.
#include "DMARC.h"

#include "FileInUse.h"
#include "ZZVALIDA_EMAIL.h"
#include "campo_sessione.h"
#include "conto_smtp.h"
#include "impostazioni_installazione.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "posta_tobit.h"

namespace {

const QString a_capo_email = QStringLiteral("\r\n");

// A piece holding "," passes when each of its addresses does, so that a
// piece of several addresses reaches the blind-copy road.
bool destinatario_valido(const QString& pezzo)
{
    // One bad address refuses the whole piece, since the piece is handed on as a single text.
    if (!pezzo.contains(u','))
        return valida_email(pezzo);
    for (const QString& indirizzo : pezzo.split(u','))
        if (!valida_email(indirizzo.trimmed()))
            return false;
    return true;
}

// The pieces that pass, joined by ";"; each other one is shown.
QString destinatari_accettati(const QString& destinatari, bool& fallito)
{
    QStringList accettati;
    // A refused piece does not stop the others: the mail still goes to those accepted, and fallito
    // tells the caller that someone was left out.
    for (const QString& pezzo : pezzi_destinatari(destinatari)) {
        if (destinatario_valido(pezzo)) {
            accettati << pezzo;
        } else {
            mostra_messaggio(200, QStringLiteral("mail [") + pezzo + QStringLiteral("] non corretta"));
            fallito = true;
        }
    }
    return accettati.join(u';');
}

void imposta_server(TARC& arc, const tconto_smtp& conto)
{
    arc.server_smtp = conto.server;
    // Without a version in the account, open_ssl keeps the one it already holds, which may come
    // from an earlier send.
    if (conto.versione)
        arc.open_ssl.version = *conto.versione;
    arc.open_ssl.ca_file = file_certificati_smtp();
}

void indirizza(net::MailMessage& m, bool pec, const tconto_smtp& conto, const timpostazioni_posta& utente,
               const QString& destinatari, const QString& conoscenza, const QString& conoscenza_ccn)
{
    m.from = conto.da;
    m.sender = conto.mittente;
    // A pec message carries only its direct recipients: reply address, copies, blind copies and
    // the sender's own notification are all skipped.
    if (pec) {
        m.to = {destinatari};
        return;
    }
    m.reply_to = conto.mittente;
    // A comma, not the ";" that joins the pieces, decides this: "a;b" goes openly in the To field,
    // while "a,b" goes in blind copy with the sender as the visible recipient. The sender then
    // gets the mail anyway, so notifica_mail_inviate is not looked at.
    if (destinatari.contains(u',')) {
        // The recipients must not see each other.
        m.bcc = {destinatari};
        m.to = {conto.mittente};
    } else {
        m.to = {destinatari};
        if (utente.notifica_mail_inviate == QLatin1String("si"))
            m.bcc = {conto.mittente};
    }
    if (!conoscenza.isEmpty())
        m.cc = {conoscenza};
    if (!conoscenza_ccn.isEmpty())
        m.bcc = {m.bcc.join(u';') + u';' + conoscenza_ccn};
}

// Yes leaves the file out; No looks again, after the user freed it.
bool escludi_file_in_uso(const TARC& arc, const QString& file)
{
    // The check is repeated after each answer other than 1, so the loop ends only when the file is
    // free or the user leaves it out.
    while (arc.file_in_uso(file)) {
        if (mostra_messaggio(304,
                             QStringLiteral("il file [") + file + QStringLiteral("] è in uso da un altro programma") +
                                 a_capo_email + a_capo_email +
                                 QStringLiteral("escludi il file e prosegui (oppure libera il file)")) == 1)
            return true;
    }
    return false;
}

void allega_file(const TARC& arc, net::MailMessage& m, const QStringList& lista_allegati, bool& fallito)
{
    for (const QString& file : lista_allegati) {
        // A missing file marks the send as failed, but the mail still goes out with the remaining
        // attachments.
        if (!paths::file_exists(file)) {
            mostra_messaggio(200, QStringLiteral("l'allegato [") + file + QStringLiteral("] non esiste"));
            fallito = true;
            continue;
        }
        // Leaving out a busy file is the user's choice, so unlike a missing one it does not set
        // fallito.
        if (!escludi_file_in_uso(arc, file))
            m.attachments << paths::native(file);
    }
}

bool corpo_mime(const QString& testo)
{
    // The sentence is the customary preamble of a multipart message. It is looked for anywhere in
    // the text, so its presence alone makes the body count as ready-made MIME.
    return testo.contains(QLatin1String("This is a multi-part message in MIME format"), Qt::CaseInsensitive);
}

} // namespace

// On the SMTP road the result is true when something went wrong: a refused recipient, a missing
// attachment or a failed send. It can be true even though the mail left for the others.
// destinatari is rewritten there with the accepted pieces only.
bool TARC::invia_email(bool pec, const QString& oggetto, const QString& conoscenza, const QString& testo,
                       QString& destinatari, const QStringList& lista_allegati, const QString& user_host,
                       const QString& user_id, const QString& user_password, const QString& user_e_mail, int porta_smtp,
                       int immagini, const QString& conoscenza_ccn, const QString& no_tls,
                       const QString& protocollo_tls)
{
    const timpostazioni_posta utente = impostazioni_posta_utente();
    const tconto_smtp conto = conto_smtp(
        pec, utente, {user_host, user_id, user_password, user_e_mail, porta_smtp, no_tls, protocollo_tls});
    // This road leaves before v_mail is touched: recipients go on as typed, without the checks
    // below, and the result is that of scrivi_posta_tobit.
    if (impostazione_ditta(QStringLiteral("collegamento_tobit")) == QLatin1String("si"))
        return scrivi_posta_tobit({cartelle.cartella_base, conto.mittente, oggetto, destinatari, conoscenza,
                                   conoscenza_ccn, testo, utente.firma_email, lista_allegati},
                                  QDateTime::currentDateTime());

    // v_mail belongs to the module and is reused, so whatever an earlier message left must go
    // before the new one is filled.
    v_mail.clear();
    imposta_server(*this, conto);
    bool fallito = false;
    destinatari = destinatari_accettati(destinatari, fallito);
    // With no accepted recipient nothing is sent, and fallito already tells whether pieces were
    // refused.
    if (!destinatari.isEmpty()) {
        indirizza(v_mail, pec, conto, utente, destinatari, conoscenza, conoscenza_ccn);
        v_mail.subject = oggetto;
        v_mail.body = testo;
        // A ready-made MIME body is sent as it stands: the files of lista_allegati are neither
        // checked nor attached, and only their presence counts, in choosing the content type.
        if (corpo_mime(testo)) {
            v_mail.mime_body = true;
            v_mail.extra_headers << QStringLiteral("MIME-Version: 1.0");
            intestazioni_mime(v_mail.extra_headers, immagini, !lista_allegati.isEmpty());
        } else {
            allega_file(*this, v_mail, lista_allegati, fallito);
        }
        // Only vcl::Exception becomes a message and a failed result; any other exception passes on
        // to the caller.
        try {
            net::send_mail(server_smtp, open_ssl, v_mail);
        } catch (const vcl::Exception& e) {
            mostra_messaggio(200,
                             QStringLiteral("mail all'indirizzo: ") + destinatari + QStringLiteral(" non inviata") +
                                 a_capo_email + a_capo_email + QStringLiteral("causa del problema") + a_capo_email +
                                 e.Message());
            fallito = true;
        }
    }
    // Reached after a reported failure as well; only the attachments are dropped, while the rest
    // of v_mail stays until the next send.
    v_mail.attachments.clear();
    return fallito;
}

bool TARC::email_configurata() const
{
    // Both values are needed, and one made only of blanks counts as missing.
    return !configurazione_email_sessione.impostazione.trimmed().isEmpty() &&
        !configurazione_email_sessione.mittente.trimmed().isEmpty();
}

void TARC::intestazioni_mime(QStringList& intestazioni, int immagini, bool allegati) const
{
    // The header names the outermost container, so attachments win over pictures and pictures over
    // plain alternatives. Each boundary must match the one that separates the parts in the body
    // text, or mail readers cannot split the message.
    if (allegati) {
        intestazioni << QStringLiteral("Content-Type: multipart/mixed;")
                     << QStringLiteral("\tboundary=\"----=_MAIN_AND_ATTACHMENTS_BOUNDARY_\"");
    } else if (immagini > 0) {
        intestazioni << QStringLiteral("Content-Type: multipart/related;")
                     << QStringLiteral("\ttype=\"multipart/alternative\";")
                     << QStringLiteral("\tboundary=\"----=_MESSAGE_AND_PICS_BOUNDARY_\"");
    } else {
        intestazioni << QStringLiteral("Content-Type: multipart/alternative;")
                     << QStringLiteral("\tboundary=\"----=_TEXT_AND_HTML_BOUNDARY_\"");
    }
}

bool TARC::file_in_uso(const QString& nome_file) const { return sys::file_in_use(paths::native(nome_file)); }
