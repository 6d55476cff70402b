#include "inizializza_framework.h"

#include "QVABOUTBOX.h"
#include "QVASSCNFART.h"
#include "QVAVVISO.h"
#include "QVCONTACTUS.h"
#include "QVDITESE.h"
#include "QVDITPG.h"
#include "QVGESHLP.h"
#include "QVMESSAGGIO.h"
#include "QVMSGAUT.h"
#include "QVMENUCOLL.h"
#include "QVMESSAGGIO.h"
#include "QVPREFERITI.h"
#include "QVPASSWORD.h"
#include "QVPOSTIT.h"
#include "QVPOSTIT01.h"
#include "QVRICARF.h"
#include "QVRICBAR.h"
#include "QVSCONTIPERC.h"
#include "QVSUCCESSIVO.h"
#include "QVSUCCESSIVOINH.h"
#include "QVVISRIF.h"
#include "UnitInitialization.h"
#include "inizializza_datamodule.h"

void inizializza_framework()
{
    inizializza_datamodule();
    vcl::initialize_unit(QStringLiteral("QVPASSWORD"), inizializza_QVPASSWORD);
    vcl::initialize_unit(QStringLiteral("QVAVVISO"), inizializza_QVAVVISO);
    vcl::initialize_unit(QStringLiteral("QVCONTACTUS"), inizializza_QVCONTACTUS);
    vcl::initialize_unit(QStringLiteral("QVMESSAGGIO"), inizializza_QVMESSAGGIO);
    vcl::initialize_unit(QStringLiteral("QVRICBAR"), inizializza_QVRICBAR);
    vcl::initialize_unit(QStringLiteral("QVRICARF"), inizializza_QVRICARF);
    vcl::initialize_unit(QStringLiteral("QVSUCCESSIVO"), inizializza_QVSUCCESSIVO);
    vcl::initialize_unit(QStringLiteral("QVSUCCESSIVOINH"), inizializza_QVSUCCESSIVOINH);
    vcl::initialize_unit(QStringLiteral("QVDITESE"), inizializza_QVDITESE);
    vcl::initialize_unit(QStringLiteral("QVABOUTBOX"), inizializza_QVABOUTBOX);
    vcl::initialize_unit(QStringLiteral("QVDITPG"), inizializza_QVDITPG);
    vcl::initialize_unit(QStringLiteral("QVVISRIF"), inizializza_QVVISRIF);
    vcl::initialize_unit(QStringLiteral("QVGESHLP"), inizializza_QVGESHLP);
    vcl::initialize_unit(QStringLiteral("QVPOSTIT"), inizializza_QVPOSTIT);
    vcl::initialize_unit(QStringLiteral("QVPOSTIT01"), inizializza_QVPOSTIT01);
    vcl::initialize_unit(QStringLiteral("QVMSGAUT"), inizializza_QVMSGAUT);
    vcl::initialize_unit(QStringLiteral("QVSCONTIPERC"), inizializza_QVSCONTIPERC);
    vcl::initialize_unit(QStringLiteral("QVASSCNFART"), inizializza_QVASSCNFART);
    vcl::initialize_unit(QStringLiteral("QVPREFERITI"), inizializza_QVPREFERITI);
    vcl::initialize_unit(QStringLiteral("QVMENUCOLL"), inizializza_QVMENUCOLL);
}
