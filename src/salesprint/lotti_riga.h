#pragma once
// The sales print's lots of a work-table row (body: lotti_riga.cpp): the
// row's lot, or its list of lots and serials, into the insert's parameters;
// after its insert one record per further lot when lots print one a record,
// then its configuration's title and components.
#include <QtGlobal>

class TSTAVEN;
class TMyQuery_vx;

class tlotti_riga {
public:
    // The queries are the screen's children, as its other lookups.
    explicit tlotti_riga(TSTAVEN& schermata);
    Q_DISABLE_COPY_MOVE(tlotti_riga)

    // The lots of the current row of the selection; a deferred invoice lists
    // those of its delivery-note row.
    void riga();
    void aggiuntivi();
    void configurazione();

private:
    TSTAVEN& s_;
    TMyQuery_vx *ltm_ = nullptr, *lot_ = nullptr, *cnf_ = nullptr;
};
