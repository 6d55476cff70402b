#include "DbProgrammaStampa.h"

#include <QCoreApplication>
#include <QPointer>

#include "ClassRegistry.h"
#include "QVSTAMPAPROVA.h"

namespace vx_test {

void DbProgrammaStampa::SetUp()
{
    DbElabora::SetUp();
    prova_stampa = impostazione_stampa_prova{};
    inizializza_QVSTAMPAPROVA();
    esegui_arc(QStringLiteral(
        "insert into prg (codice, descrizione, record_standard) values ('STAMPAPROVA', 'stampa di prova', 'no')"));
}

void DbProgrammaStampa::TearDown()
{
    if (QPointer<TSTAMPAPROVA> f = lanciata<TSTAMPAPROVA>())
        f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vcl::UnRegisterClass(QStringLiteral("TSTAMPAPROVA"));
    DbElabora::TearDown();
}

} // namespace vx_test
