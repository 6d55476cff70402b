/*
 * Checks where `disponi_campi_personalizzati` puts the heading, control and description of each
 * custom field, given the field kinds, their linked flags and a zoom. Each case lists the fields
 * in order and the expected numbers in the same order.
 */
#include "disposizione_campi_personalizzati.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using tipo = tipo_campo_personalizzato;

TEST(DisposizioneCampiPersonalizzati, HeadingsControlsAndDescriptionsAtTheZoom)
{
    struct Caso {
        const char* nome;
        int zoom;
        // The flag marks a linked field, one that may show a description beside its control.
        std::vector<std::pair<tipo, bool>> campi;
        // Per field: heading x, y; control x, y, width (and height for a memo);
        // description x, width (0: none).
        std::vector<std::array<int, 8>> attesi;
    };
    // At zoom 100 a line holds three fields 330 apart, and lines are 40 apart. A memo spans all
    // three places, 965 wide, and the next line starts 70 lower. A linked text has its description
    // from 335 to 970, the right edge of the third place. At 125 x loses its fraction, 335 giving
    // 418, and the line step becomes 50, from 43 to 93.
    const Caso casi[] = {
        {"four texts",
         100,
         {{tipo::testo, false}, {tipo::testo, false}, {tipo::numero, false}, {tipo::data, false}},
         {{5, 40, 5, 55, 305, 0, 0, 0},
          {335, 40, 335, 55, 305, 0, 0, 0},
          {665, 40, 665, 55, 305, 0, 0, 0},
          {5, 80, 5, 95, 305, 0, 0, 0}}},
        {"a memo between two texts",
         100,
         {{tipo::testo, false}, {tipo::memo, false}, {tipo::testo, false}},
         {{5, 40, 5, 55, 305, 0, 0, 0}, {5, 80, 5, 95, 965, 51, 0, 0}, {5, 150, 5, 165, 305, 0, 0, 0}}},
        {"a linked field takes its own line",
         100,
         {{tipo::testo, false}, {tipo::testo, true}, {tipo::numero, false}},
         {{5, 40, 5, 55, 305, 0, 0, 0}, {5, 80, 5, 95, 305, 0, 335, 635}, {5, 120, 5, 135, 305, 0, 0, 0}}},
        {"a linked date has no description",
         100,
         {{tipo::data, true}, {tipo::testo, false}},
         {{5, 40, 5, 55, 305, 0, 0, 0}, {335, 40, 335, 55, 305, 0, 0, 0}}},
        {"four texts at 125",
         125,
         {{tipo::testo, false}, {tipo::testo, false}, {tipo::testo, false}, {tipo::testo, false}},
         {{6, 43, 6, 62, 382, 0, 0, 0},
          {418, 43, 418, 62, 382, 0, 0, 0},
          {831, 43, 831, 62, 382, 0, 0, 0},
          {6, 93, 6, 112, 382, 0, 0, 0}}},
    };
    for (const Caso& c : casi) {
        const auto posti = disponi_campi_personalizzati(c.campi, c.zoom);
        ASSERT_EQ(posti.size(), c.attesi.size()) << c.nome;
        for (std::size_t i = 0; i < posti.size(); ++i) {
            const auto& a = c.attesi[i];
            const auto& p = posti[i];
            EXPECT_EQ(p.titolo, QPoint(a[0], a[1])) << c.nome << " " << i;
            // Only a memo has an expected height; for the others a negative height counts as 0.
            EXPECT_EQ(QRect(p.controllo.x(), p.controllo.y(), p.controllo.width(), std::max(0, p.controllo.height())),
                      QRect(a[2], a[3], a[4], a[5]))
                << c.nome << " " << i;
            // A null rectangle means no description and is compared as 0, as in the table.
            EXPECT_EQ(p.descrizione.isNull() ? 0 : p.descrizione.x(), a[6]) << c.nome << " " << i;
            EXPECT_EQ(p.descrizione.isNull() ? 0 : p.descrizione.width(), a[7]) << c.nome << " " << i;
            if (!p.descrizione.isNull()) {
                EXPECT_EQ(p.descrizione.y(), p.controllo.y()) << c.nome;
            }
        }
    }
}

} // namespace
