#pragma once
// The modes of a selection group, as the mode box shows them and the
// stored parameter sets and the WHERE builders read them back.
#include <QLatin1StringView>

namespace modo_selezione {
// Codes and texts.
inline constexpr QLatin1StringView incluso_in{"incluso in"};
inline constexpr QLatin1StringView escluso_da{"escluso da"};
inline constexpr QLatin1StringView contiene{"contiene"};
inline constexpr QLatin1StringView non_contiene{"non contiene"};
inline constexpr QLatin1StringView in_elenco{"in elenco"};
inline constexpr QLatin1StringView non_in_elenco{"non in elenco"};
// Dates.
inline constexpr QLatin1StringView inclusa_in{"inclusa in"};
inline constexpr QLatin1StringView esclusa_da{"esclusa da"};
} // namespace modo_selezione
