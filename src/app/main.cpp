// Program entry: the units' initialisations in dependency order, then the
// installer's window, and the message loop until it closes.
#include "ClassRegistry.h"
#include "QVCONTACTUS.h"
#include "QVMESSAGGIO.h"
#include "QVPASSWORD.h"
#include "QVSUCCESSIVO.h"
#include "QVSUCCESSIVOINH.h"
#include "QVVIS20INH.h"
#include "QVVISINH.h"
#include "TApplication.h"
#include "UnitInitialization.h"
#include "inizializza_DMARC.h"
#include "installa.h"

namespace {

void inizializza_unita()
{
    // The configuration unit would initialise COM here: there is no COM on
    // this platform, so nothing to set up and nothing to release.
    vcl::initialize_unit(QStringLiteral("ZZCONFIGURAZIONE"), nullptr);
    vcl::initialize_unit(QStringLiteral("QVPASSWORD"), inizializza_QVPASSWORD);
    vcl::initialize_unit(QStringLiteral("DMARC"), inizializza_DMARC);
    vcl::initialize_unit(QStringLiteral("QVCONTACTUS"), inizializza_QVCONTACTUS);
    vcl::initialize_unit(QStringLiteral("QVMESSAGGIO"), inizializza_QVMESSAGGIO);
    vcl::initialize_unit(QStringLiteral("QVSUCCESSIVO"), inizializza_QVSUCCESSIVO);
    vcl::initialize_unit(QStringLiteral("QVSUCCESSIVOINH"), inizializza_QVSUCCESSIVOINH);
    vcl::initialize_unit(QStringLiteral("QVVISINH"), inizializza_QVVISINH);
    vcl::initialize_unit(QStringLiteral("QVVIS20INH"), inizializza_QVVIS20INH);
}

} // namespace

int main(int argc, char** argv)
{
    vcl::TApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("VX_DUVARIVADEVE"));
    inizializza_unita();
    TMAIN* finestra = vcl::create_form<TMAIN>(nullptr);
    int esito = 0;
    if (!app.Terminated()) {
        finestra->Show();
        esito = app.exec();
    }
    vcl::TForm::Free(finestra);
    vcl::finalize_units();
    return esito;
}
