/*
 * Prices a work phase from a supplier's unit price times the quantity, or from a database function
 * when no supplier code is given or that product is zero. The price lookup and the query are built
 * once on the given module and serve every later call.
 */
#include "ZZCALFAS.h"

#include "DMARC.h"
#include "ZZFLSFAS.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

TCALFAS::TCALFAS(TARC& modulo)
    : flsfas(std::make_unique<TFLSFAS>(modulo)),
      query(db::query(modulo.arcdit,
                      QStringLiteral("select F_COSTO_FASE(:fas_codice, :mac_codice, :attrezzaggio, "
                                     ":quantita, :fine_attrezzaggio) costo")))
{
}

TCALFAS::~TCALFAS() = default;

double TCALFAS::calcola_costo(const QString& frn_codice, const QString& art_codice, const QString& art_codice_finito,
                              const QString& fas_codice, const QString& mac_codice, const QDate& data_documento,
                              double quantita, double attrezzaggio, double fine_attrezzaggio)
{
    double costo = 0;
    if (!frn_codice.isEmpty())
        costo = flsfas->assegna_prezzo(frn_codice, art_codice, art_codice_finito, fas_codice, data_documento,
                                       quantita) *
            quantita;
    // A zero supplier cost counts as no price. The function's result is not multiplied here,
    // because the quantity is already one of its parameters.
    if (costo == 0) {
        query->apri({{"fas_codice", fas_codice},
                     {"mac_codice", mac_codice},
                     {"attrezzaggio", attrezzaggio},
                     {"quantita", quantita},
                     {"fine_attrezzaggio", fine_attrezzaggio}});
        costo = query->numero("costo");
    }
    return arrotonda(6, costo);
}
