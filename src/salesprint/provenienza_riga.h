#pragma once
// The sales print's provenance of a work-table row (body:
// provenienza_riga.cpp): the shipment a row comes from, its dates, places
// and sender's document, and the load document of goods held for others,
// into the insert's parameters.
#include <QtGlobal>

class TSTAVEN;
class TMyQuery_vx;

class tprovenienza_riga {
public:
    // The queries are the screen's children, as its other lookups.
    explicit tprovenienza_riga(TSTAVEN& schermata);
    Q_DISABLE_COPY_MOVE(tprovenienza_riga)

    // The shipment columns emptied before a row; a row from a shipment then
    // takes that shipment's.
    void azzera_spedizione();
    void spedizione();
    // The goods held for others of the current row of the selection.
    void conto_terzi();

private:
    TSTAVEN& s_;
    TMyQuery_vx *spd_ = nullptr, *lcr_ = nullptr;
};
