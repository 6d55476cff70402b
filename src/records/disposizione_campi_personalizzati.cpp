/*
 * Places custom fields in one pass over the list, keeping a column number from 1 to 3 and two
 * running heights, one for headings and one for controls.
 */
#include "disposizione_campi_personalizzati.h"

int misura_zoom(int n, int zoom) { return n * zoom / 100; }

std::vector<posto_campo_personalizzato> disponi_campi_personalizzati(
    const std::vector<std::pair<tipo_campo_personalizzato, bool>>& campi, int zoom)
{
    const auto z = [zoom](int n) { return misura_zoom(n, zoom); };
    const int sinistra[] = {z(5), z(335), z(665)};
    const int larghezza = z(320) - z(15);
    // Both heights start one line early because the first field adds z(40): at 100 % they go from
    // 0 and 15 to 40 and 55.
    int riga_titolo = 30 + z(-30);
    int riga_campo = 30 + z(-15);
    int colonna = 1;
    std::vector<posto_campo_personalizzato> posti;
    for (const auto& [tipo, collegato] : campi) {
        const bool memo = tipo == tipo_campo_personalizzato::memo;
        if (memo || collegato)
            colonna = 1;
        if (colonna == 1) {
            riga_titolo += z(40);
            riga_campo += z(40);
        }
        posto_campo_personalizzato p;
        const int x = sinistra[colonna - 1];
        p.titolo = QPoint(x, riga_titolo);
        if (memo) {
            p.controllo = QRect(x, riga_campo, z(980) - z(15), z(51));
            // Column 3 makes the next field start a new line, and the extra 30 leaves room for the
            // memo's height.
            colonna = 3;
            riga_titolo += z(30);
            riga_campo += z(30);
        } else {
            p.controllo = QRect(x, riga_campo, larghezza, 0);
        }
        if (collegato && (tipo == tipo_campo_personalizzato::testo || tipo == tipo_campo_personalizzato::numero)) {
            p.descrizione = QRect(z(335), riga_campo, larghezza * 2 + 25, 0);
            colonna = 3;
        }
        colonna = colonna == 3 ? 1 : colonna + 1;
        posti.push_back(p);
    }
    return posti;
}
