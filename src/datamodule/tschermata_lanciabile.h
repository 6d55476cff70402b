#pragma once
// What the launcher hands a screen and reads back from it. The root form
// TBASE, above the launcher, carries these public fields through this class.
#include <QVariant>

class tschermata_lanciabile {
public:
    virtual ~tschermata_lanciabile();

    // False when the screen refused to open while it was created.
    bool esegui_form = true;
    // The launcher's parameter (empty, one value or a variant array).
    QVariant codice;
    bool record_singolo = false;

protected:
    tschermata_lanciabile() = default;
};
