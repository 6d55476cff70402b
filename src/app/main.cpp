// Program entry: the units' initialisations, library by library in
// dependency order, then the installer's window, and the message loop until
// it closes.
#include "FormKit.h"
#include "TApplication.h"
#include "UnitInitialization.h"
#include "inizializza_criteria.h"
#include "inizializza_datamodule.h"
#include "inizializza_framework.h"
#include "inizializza_lookup.h"
#include "inizializza_pricing.h"
#include "inizializza_printing.h"
#include "inizializza_records.h"
#include "inizializza_startup.h"
#include "installa.h"

int main(int argc, char** argv)
{
    vcl::TApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("VX_DUVARIVADEVE"));
    inizializza_startup();
    inizializza_datamodule();
    inizializza_framework();
    inizializza_lookup();
    inizializza_records();
    inizializza_criteria();
    inizializza_printing();
    inizializza_pricing();
    int esito = 0;
    {
        const auto finestra = vcl::scoped(vcl::create_main_form<TMAIN>());
        if (!app.Terminated()) {
            finestra->Show();
            esito = app.exec();
        }
    }
    vcl::finalize_units();
    return esito;
}
