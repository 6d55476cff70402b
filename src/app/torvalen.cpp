// The upgrade program: the units' initialisations, then the upgrade tool's
// window with the program's arguments, and the message loop until it closes.
#include <QWidget>

#include "ClassRegistry.h"
#include "QVRELEASE.h"
#include "TApplication.h"
#include "TForm.h"
#include "UnitInitialization.h"

namespace {

void inizializza_unita()
{
    // No COM on this platform: the configuration unit has nothing to set up.
    vcl::initialize_unit(QStringLiteral("ZZCONFIGURAZIONE"), nullptr);
    vcl::initialize_unit(QStringLiteral("QVRELEASE"), inizializza_QVRELEASE);
}

} // namespace

int main(int argc, char** argv)
{
    vcl::TApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("torvalen"));
    inizializza_unita();
    const vcl::RegisteredClass* classe = vcl::FindClass(QStringLiteral("trelease"));
    auto* finestra = static_cast<vcl::TForm*>(classe->create(nullptr));
    int esito = 0;
    if (!app.Terminated()) {
        finestra->Show();
        if (!app.Terminated())
            esito = app.exec();
    }
    vcl::TForm::Free(finestra);
    vcl::finalize_units();
    return esito;
}
