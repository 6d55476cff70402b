// Program entry: the units' initialisations, library by library in
// dependency order, then the installer's window, and the message loop until
// it closes.
#include "FormKit.h"
#include "TApplication.h"
#include "UnitInitialization.h"
#include "inizializza_librerie.h"
#include "installa.h"

int main(int argc, char** argv)
{
    vcl::TApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("VX_DUVARIVADEVE"));
    inizializza_librerie();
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
