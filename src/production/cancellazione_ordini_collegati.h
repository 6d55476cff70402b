#pragma once
// A production order deleted with the sub-orders below its rows, for the
// order screen: down the tree, each order and row as far as it may go, all
// in one transaction, the orders deleted told once it is committed. It
// judges the order shown through the screen's own check and writes on the
// company database.
#include <QStringList>
#include <QtGlobal>

class TGESORDP;

class tcancellazione_ordini_collegati {
public:
    explicit tcancellazione_ordini_collegati(TGESORDP& ordine);
    Q_DISABLE_COPY(tcancellazione_ordini_collegati)

    // The order shown and its sub-orders deleted, once confirmed.
    void cancella();

private:
    TGESORDP& f;

    // Order `progressivo` and the sub-orders below its rows deleted as far
    // as they may go; false when it stays. The informations of the orders
    // deleted are added to `cancellati`.
    bool cancella_ordine(int progressivo, QStringList& cancellati);
};
