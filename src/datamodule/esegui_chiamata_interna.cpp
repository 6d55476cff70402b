#include "esegui_chiamata_interna.h"

#include <QDebug>
#include <QThreadPool>

#include "Exception.h"
#include "HttpGet.h"

void esegui_chiamata_interna(const QString& url)
{
    // The task owns its copy of the URL and touches nothing of the module.
    QThreadPool::globalInstance()->start([url] {
        try {
            net::http_get(url);
        } catch (...) {
            qWarning().noquote() << QStringLiteral("chiamata interna non riuscita:")
                                 << vcl::exception_message(std::current_exception());
        }
    });
}
