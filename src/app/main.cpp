// Program entry: the units' initialisations in dependency order, then the
// installer's window, and the message loop until it closes.
#include "ClassRegistry.h"
#include "QVPASSWORD.h"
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
