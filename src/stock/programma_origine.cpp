#include "programma_origine.h"

#include <array>

namespace {

struct origine_programma {
    const char* origine;
    const char* programma;
};

constexpr std::array<origine_programma, 17> origini_programmi{{
    {"bolla ven", "GESBOLV"},
    {"ddt ven", "GESDDTV"},
    {"ddt fornitori ven", "GESDDTF"},
    {"corrispettivo ven", "GESCORV"},
    {"fattura immediata ven", "GESFAIV"},
    {"fattura differita ven", "GESFADV"},
    {"fattura accompagnatoria ven", "GESFAAV"},
    {"nota credito ven", "GESNOCV"},
    {"ordini produzione", "GESORDP"},
    {"ordini produzione giro m.p.", "GESORDP"},
    {"ordini lavorazione", "GESORDL"},
    {"ddt acq", "GESDDTA"},
    {"ddt clienti acq", "GESDDTC"},
    {"fattura acq", "GESFATA"},
    {"nota credito acq", "GESNOCA"},
    {"assistenza tecnica", "GESCAS"},
    {"ordine produzione alimentari", "GESORDRC"},
}};

} // namespace

QString programma_origine(const QString& documento_origine)
{
    for (const origine_programma& o : origini_programmi)
        if (documento_origine == QLatin1String(o.origine))
            return QLatin1String(o.programma);
    return {};
}
