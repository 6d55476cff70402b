// The upgrade program: the libraries' initialisations as the installer's
// (among them the suite login, shown once for a cloud customer when the
// tool connects without given credentials), then the upgrade tool's window
// with the program's arguments, and the message loop until it closes.
#include <QWidget>

#include "ClassRegistry.h"
#include "TApplication.h"
#include "TForm.h"
#include "UnitInitialization.h"
#include "inizializza_librerie.h"

int main(int argc, char** argv)
{
    vcl::TApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("torvalen"));
    inizializza_librerie();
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
