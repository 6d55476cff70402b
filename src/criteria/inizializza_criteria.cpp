#include "inizializza_criteria.h"

#include "QVASSPARSEL.h"
#include "QVIMPPARSEL.h"
#include "QVSELART.h"
#include "QVSELART01.h"
#include "QVSELCEN.h"
#include "QVSELCLI.h"
#include "QVSELCLI01.h"
#include "QVSELCMS.h"
#include "QVSELCSP.h"
#include "QVSELDIP.h"
#include "QVSELFRN.h"
#include "QVSELFRN01.h"
#include "QVSELGEN.h"
#include "QVSELIND.h"
#include "QVSELMTR.h"
#include "QVSELNOM.h"
#include "QVSELNOM01.h"
#include "QVSELNOMART.h"
#include "QVSELOPT.h"
#include "QVSELTAG.h"
#include "QVSELTAG01.h"
#include "QVSELTAGCA.h"
#include "QVSELTBA.h"
#include "QVSELTCC.h"
#include "QVSELTCN.h"
#include "QVSELTCO.h"
#include "QVSELTDA.h"
#include "QVSELTDO.h"
#include "QVSELTGM.h"
#include "QVSELTMA.h"
#include "QVSELTMO.h"
#include "QVSELTOP.h"
#include "QVSELTPA.h"
#include "QVSELTTS.h"
#include "QVSELTVC.h"
#include "QVSELVUO.h"
#include "UnitInitialization.h"
#include "applicazione_selezione.h"
#include "inizializza_framework.h"

void inizializza_criteria()
{
    inizializza_framework();
    vcl::initialize_unit(QStringLiteral("QVIMPPARSEL"), inizializza_QVIMPPARSEL);
    vcl::initialize_unit(QStringLiteral("QVASSPARSEL"), inizializza_QVASSPARSEL);
    vcl::initialize_unit(QStringLiteral("QVSELART01"), inizializza_QVSELART01);
    vcl::initialize_unit(QStringLiteral("QVSELCLI01"), inizializza_QVSELCLI01);
    vcl::initialize_unit(QStringLiteral("QVSELNOM01"), inizializza_QVSELNOM01);
    vcl::initialize_unit(QStringLiteral("QVSELFRN01"), inizializza_QVSELFRN01);
    vcl::initialize_unit(QStringLiteral("QVSELTAG01"), inizializza_QVSELTAG01);
    vcl::initialize_unit(QStringLiteral("applicazione_selezione"),
                                              inizializza_applicazione_selezione,
                                              finalizza_applicazione_selezione);
    vcl::initialize_unit(QStringLiteral("QVSELART"), inizializza_QVSELART);
    vcl::initialize_unit(QStringLiteral("QVSELCEN"), inizializza_QVSELCEN);
    vcl::initialize_unit(QStringLiteral("QVSELCLI"), inizializza_QVSELCLI);
    vcl::initialize_unit(QStringLiteral("QVSELIND"), inizializza_QVSELIND);
    vcl::initialize_unit(QStringLiteral("QVSELCMS"), inizializza_QVSELCMS);
    vcl::initialize_unit(QStringLiteral("QVSELNOM"), inizializza_QVSELNOM);
    vcl::initialize_unit(QStringLiteral("QVSELFRN"), inizializza_QVSELFRN);
    vcl::initialize_unit(QStringLiteral("QVSELCSP"), inizializza_QVSELCSP);
    vcl::initialize_unit(QStringLiteral("QVSELMTR"), inizializza_QVSELMTR);
    vcl::initialize_unit(QStringLiteral("QVSELGEN"), inizializza_QVSELGEN);
    vcl::initialize_unit(QStringLiteral("QVSELNOMART"), inizializza_QVSELNOMART);
    vcl::initialize_unit(QStringLiteral("QVSELTTS"), inizializza_QVSELTTS);
    vcl::initialize_unit(QStringLiteral("QVSELTVC"), inizializza_QVSELTVC);
    vcl::initialize_unit(QStringLiteral("QVSELTAG"), inizializza_QVSELTAG);
    vcl::initialize_unit(QStringLiteral("QVSELTAGCA"), inizializza_QVSELTAGCA);
    vcl::initialize_unit(QStringLiteral("QVSELTCC"), inizializza_QVSELTCC);
    vcl::initialize_unit(QStringLiteral("QVSELTCN"), inizializza_QVSELTCN);
    vcl::initialize_unit(QStringLiteral("QVSELTCO"), inizializza_QVSELTCO);
    vcl::initialize_unit(QStringLiteral("QVSELTDO"), inizializza_QVSELTDO);
    vcl::initialize_unit(QStringLiteral("QVSELTMA"), inizializza_QVSELTMA);
    vcl::initialize_unit(QStringLiteral("QVSELTMO"), inizializza_QVSELTMO);
    vcl::initialize_unit(QStringLiteral("QVSELTPA"), inizializza_QVSELTPA);
    vcl::initialize_unit(QStringLiteral("QVSELTDA"), inizializza_QVSELTDA);
    vcl::initialize_unit(QStringLiteral("QVSELTOP"), inizializza_QVSELTOP);
    vcl::initialize_unit(QStringLiteral("QVSELTGM"), inizializza_QVSELTGM);
    vcl::initialize_unit(QStringLiteral("QVSELVUO"), inizializza_QVSELVUO);
    vcl::initialize_unit(QStringLiteral("QVSELDIP"), inizializza_QVSELDIP);
    vcl::initialize_unit(QStringLiteral("QVSELTBA"), inizializza_QVSELTBA);
    vcl::initialize_unit(QStringLiteral("QVSELOPT"), inizializza_QVSELOPT);
}
