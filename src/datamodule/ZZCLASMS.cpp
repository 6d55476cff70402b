/*
 * Sends single SMS messages through an owned control and shows the user the text of a refusal.
 * invia_sms cleans the number, sends, and turns the result code into a message through
 * testo_esito. The service behind the control comes from the factory that inizializza_ZZCLASMS
 * registers, so that has to run before the accounts meant to use it are made.
 */
#include "ZZCLASMS.h"

#include <iterator>

#include "DMARC.h"
#include "FormatFloat.h"
#include "HttpSmsProvider.h"
#include "SmsProvider.h"
#include "ZZSMS.h"
#include "impostazioni_installazione.h"
#include "mostra_messaggio.h"

tclasms::tclasms(const QString& login, const QString& password, const QString& sender) : sms(std::make_unique<TSMSSX>())
{
    sms->set_Login(login);
    sms->set_Password(password);
    sms->set_Sender(sender);
}

tclasms::~tclasms() = default;

QString tclasms::testo_esito(int esito, const QString& nominativo)
{
    // By result code from 1; the first and the third name the recipient.
    static const char* const testi[] = {
        "errore generico sul nominativo ",
        "password SMS errata",
        "formato del numero errato sul nominativo ",
        "sms senza testo",
        "username SMS vuota",
        "non è stata impostata la password",
        "errore server SMS: non è stato possibile creare una sessione",
        "errore server SMS: non è stato possibile contattare il server",
        "errore server SMS: non è stato possibile autenticarsi correttamente",
        "credito SMS insufficiente",
        "errore Server SMS: errore generico",
        "errore Server SMS: errore sconosciuto",
        "sistema SMS off-line",
    };
    // Ties the table to the codes: the index esito - 1 below needs one text for each code up to
    // sms::offline.
    static_assert(std::size(testi) == sms::offline);
    if (!sms::is_refusal(esito))
        return QString();
    const QString testo = QString::fromUtf8(testi[esito - 1]);
    return esito == sms::generic_error || esito == sms::wrong_number ? testo + nominativo : testo;
}

QString tclasms::numero_sms(const QString& cellulare)
{
    const QString numero = cellulare.trimmed();
    QString risultato;
    // Trimming first puts a leading "+" at index 0: " +39 333-12" gives "+3933312", while a "+"
    // further on is dropped.
    for (qsizetype i = 0; i < numero.size(); ++i) {
        const QChar c = numero.at(i);
        if ((c >= u'0' && c <= u'9') || (i == 0 && c == u'+'))
            risultato += c;
    }
    return risultato.trimmed();
}

int tclasms::invia_sms(const QString& cellulare, const QString& messaggio_sms, const QString& nominativo)
{
    // size() counts UTF-16 units, so an emoji takes two of the 160.
    if (messaggio_sms.size() > lunghezza_massima) {
        mostra_messaggio(0, QStringLiteral("il testo è più lungo di 160 caratteri e non può essere inviato"));
        return 0;
    }
    const int esito = sms->Send(numero_sms(cellulare), messaggio_sms);
    const QString testo = testo_esito(esito, nominativo);
    if (!testo.isEmpty())
        mostra_messaggio(0, testo);
    return esito;
}

QString tclasms::credito_residuo()
{
    const QString maschera = ARC ? ARC->formati.maschera_importo : QString();
    // The control's figure is in ten-thousandths of a euro: 125000 stands for 12.5. Without a
    // session the mask is empty.
    return vcl::FormatFloat(maschera, sms->CheckCredits() / 10000.0L) + QStringLiteral(" euro");
}

void inizializza_ZZCLASMS()
{
    sms::set_provider_factory([]() -> std::shared_ptr<sms::provider> {
        // Read at each new account, so a changed setting counts at once.
        const QString indirizzo = indirizzo_servizio_sms();
        if (indirizzo.isEmpty())
            return nullptr;
        return std::make_shared<sms::http_provider>(indirizzo);
    });
}

void finalizza_ZZCLASMS() { sms::set_provider_factory(nullptr); }
