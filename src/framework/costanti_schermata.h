#pragma once
// The values of `parte_attiva` (where the user works: a panel or a grid) and
// of `tipo_programma` (the kind of screen a base runs). The texts are the
// panels' names and the kinds the screens and programs compare, so they stay.
#include <QLatin1StringView>

namespace parte {
inline constexpr QLatin1StringView codice{"pannello_codice"};
inline constexpr QLatin1StringView codice_base{"pannello_codice_base"};
inline constexpr QLatin1StringView padre{"pannello_padre"};
inline constexpr QLatin1StringView albero{"pannello_albero"};
inline constexpr QLatin1StringView campi{"pannello_campi"};
inline constexpr QLatin1StringView campi_extra{"pannello_campi_extra"};
inline constexpr QLatin1StringView righe{"pannello_righe"};
inline constexpr QLatin1StringView griglia_righe{"griglia_righe"};
inline constexpr QLatin1StringView iva{"pannello_iva"};
inline constexpr QLatin1StringView griglia_iva{"griglia_iva"};
inline constexpr QLatin1StringView dettaglio{"pannello_dettaglio"};
inline constexpr QLatin1StringView griglia_dettaglio{"griglia_dettaglio"};
inline constexpr QLatin1StringView parametri{"pannello_parametri"};
inline constexpr QLatin1StringView selezione{"pannello_selezione"};
inline constexpr QLatin1StringView esposizione{"pannello_esposizione"};
// Any other control of the form.
inline constexpr QLatin1StringView altro{"altro"};
} // namespace parte

namespace tipi_programma {
inline constexpr QLatin1StringView formbase{"formbase"};
inline constexpr QLatin1StringView elabora{"elabora"};
inline constexpr QLatin1StringView gesarc{"gesarc"};
inline constexpr QLatin1StringView gesarcgrd{"gesarcgrd"};
inline constexpr QLatin1StringView gesarcass{"gesarcass"};
inline constexpr QLatin1StringView gesgri{"gesgri"};
inline constexpr QLatin1StringView gesgrd{"gesgrd"};
inline constexpr QLatin1StringView gestree{"gestree"};
inline constexpr QLatin1StringView gesmd{"gesmd"};
// The document kinds all begin with "gesdoc".
inline constexpr QLatin1StringView gesdoc{"gesdoc"};
inline constexpr QLatin1StringView gesdociv{"gesdociv"};
inline constexpr QLatin1StringView gesdocde{"gesdocde"};
} // namespace tipi_programma
