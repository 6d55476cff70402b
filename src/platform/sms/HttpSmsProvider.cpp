/*
 * Turns each SMS operation into one form POST and reads the reply as a number. send() and
 * credits() build the body with modulo() and the address with unisci(), then hand both to
 * chiedi(), which reports a failed transfer as a flag instead of an exception. The flag has to be
 * checked along with the status, since an unreached service leaves the status at 0, which would
 * pass for no error.
 */
#include "HttpSmsProvider.h"

#include <QByteArray>
#include <QUrl>
#include <curl/curl.h>
#include <utility>

#include "HttpTransfer.h"
#include "Exception.h"

namespace sms {

namespace {

struct risposta_servizio {
    bool raggiunto = false;
    long stato = 0;
    QByteArray corpo;
};

QByteArray campo_modulo(const char* nome, const QString& valore)
{
    // The value is escaped so that its own & or = cannot split the form: "a&b" travels as "a%26b".
    // The field name goes out as it stands.
    return QByteArray(nome) + '=' + QUrl::toPercentEncoding(valore);
}

QByteArray modulo(std::initializer_list<std::pair<const char*, QString>> campi)
{
    QByteArrayList parti;
    for (const auto& [nome, valore] : campi)
        parti << campo_modulo(nome, valore);
    return parti.join('&');
}

risposta_servizio chiedi(const QString& indirizzo, const account& a, const QByteArray& corpo, long connessione_ms,
                         long totale_ms)
{
    risposta_servizio r;
    try {
        net::HttpTransfer transfer(connessione_ms, totale_ms);
        CURL* c = transfer.handle();
        const QByteArray url = indirizzo.toUtf8();
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        // curl keeps this pointer without copying the body, so corpo has to live until perform()
        // returns.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(corpo.size()));
        const QByteArray proxy = a.proxy_address.toUtf8();
        const QByteArray proxy_utente = a.proxy_login.toUtf8();
        const QByteArray proxy_password = a.proxy_password.toUtf8();
        if (!proxy.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
            // A proxy password without a login is not used.
            if (!proxy_utente.isEmpty()) {
                curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxy_utente.constData());
                curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxy_password.constData());
            }
        }
        transfer.perform();
        // Set only after perform() has returned normally; judging the HTTP status is left to the
        // callers.
        r.raggiunto = true;
        r.stato = transfer.status();
        r.corpo = transfer.body().trimmed();
    } catch (const vcl::Exception&) {
        // Unreachable is an answer of its own; curl's text is not shown.
    }
    return r;
}

QString unisci(const QString& indirizzo, const char* operazione)
{
    QString base = indirizzo;
    // Trailing slashes go first, so "base//" and "invio" give "base/invio".
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + u'/' + QLatin1String(operazione);
}

} // namespace

http_provider::http_provider(QString address, long connect_timeout_ms, long timeout_ms)
    : address_(std::move(address)), connect_timeout_ms_(connect_timeout_ms), timeout_ms_(timeout_ms)
{
}

int http_provider::send(const account& a, const outgoing& m)
{
    const QByteArray corpo = modulo({{"login", a.login},
                                     {"password", a.password},
                                     {"mittente", a.sender},
                                     {"numero", m.number},
                                     {"testo", m.text},
                                     {"flash", m.flash ? QStringLiteral("1") : QStringLiteral("0")},
                                     {"qualita", QString::number(m.quality)},
                                     {"notifica", m.notify ? QStringLiteral("1") : QStringLiteral("0")}});
    const risposta_servizio r = chiedi(unisci(address_, "invio"), a, corpo, connect_timeout_ms_, timeout_ms_);
    if (!r.raggiunto)
        return server_unreachable;
    // Tested before the wider range below, which would turn both into server_error.
    if (r.stato == 401 || r.stato == 403)
        return authentication_failed;
    if (r.stato >= 400)
        return server_error;
    bool numero = false;
    // The service's number is passed on as it is: "100" returns sent, while "OK" returns
    // unknown_error.
    const int codice = r.corpo.toInt(&numero);
    return numero ? codice : unknown_error;
}

int http_provider::credits(const account& a)
{
    const QByteArray corpo = modulo({{"login", a.login}, {"password", a.password}});
    const risposta_servizio r = chiedi(unisci(address_, "credito"), a, corpo, connect_timeout_ms_, timeout_ms_);
    bool numero = false;
    const int credito = r.corpo.toInt(&numero);
    // 0 is a real credit, so a failure gives -1 instead; "12500" means 1.25 euro.
    return r.raggiunto && r.stato < 400 && numero ? credito : -1;
}

} // namespace sms
