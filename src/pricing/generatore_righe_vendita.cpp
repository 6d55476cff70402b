/*
 * Holds the one installed maker of sales row generators and calls it on request, so the code
 * asking for a generator needs only the abstract class. The maker must be installed before the
 * first request.
 */
#include "generatore_righe_vendita.h"

#include "Exception.h"

namespace {

creatore_generatore_righe_vendita& creatore_installato()
{
    // Built at the first call, so a maker can be installed even during static initialisation.
    static creatore_generatore_righe_vendita creatore;
    return creatore;
}

} // namespace

generatore_righe_vendita::~generatore_righe_vendita() = default;

void imposta_creatore_generatore_righe_vendita(creatore_generatore_righe_vendita creatore)
{
    creatore_installato() = std::move(creatore);
}

bool generatore_righe_vendita_disponibile() { return static_cast<bool>(creatore_installato()); }

std::unique_ptr<generatore_righe_vendita> crea_generatore_righe_vendita(TMyConnection_vx* ordinamento,
                                                                        TMyConnection_vx* documento)
{
    std::unique_ptr<generatore_righe_vendita> generatore;
    if (creatore_installato())
        generatore = creatore_installato()(ordinamento, documento);
    // Reached both without a maker and when the maker returns null.
    if (!generatore)
        throw vcl::Exception(QStringLiteral("generatore documenti di vendita non disponibile"));
    return generatore;
}
