#pragma once
// A production order's purchase requests and sub-orders, for the order
// screen: a component row's request for what the dynamic requirement finds
// missing, for one row or for the whole order; a semi-finished row's
// sub-order prepared in a new GESORDP; the warning on clearing
// "semilavorato"; and a deleted row's requests and supplier-order rows
// dropped or detached, the supplier order's owner told by an internal
// message. It reads the order and its current row through the screen.
#include <QString>
#include <QtGlobal>

class QDate;
class TGESORDP;

class trichieste_ordine {
public:
    explicit trichieste_ordine(TGESORDP& ordine);
    Q_DISABLE_COPY(trichieste_ordine)

    // The current component row's purchase request for its shortage.
    void richiesta_riga();
    // A request for every row without request, supplier row or sub-order need.
    void richieste_tutte();
    // The current semi-finished row's sub-order prepared in a new GESORDP.
    void genera_sottordine();
    // Clearing "semilavorato" on a row that has sub-orders is told.
    void semilavorato_tolto();
    // The requests and supplier-order rows of the current row detached,
    // `testo` telling why; a supplier row left linked stops the deletion.
    void scollega_riga(const QString& testo);

private:
    TGESORDP& f;

    // A request of `quantita` for the current row, with the typed `testo`
    // and the delivery `data` (none when invalid).
    void crea_richiesta_acquisto(const QString& testo, double quantita, const QDate& data);
    // The finished-goods deposit handed to a sub-order of this order.
    QString deposito_finiti_sottordine();
    // The owner of supplier order `progressivo_oar` told that its row
    // `riga_oar` no longer follows the current component row.
    void messaggio_riga_cancellata(const QString& testo, int progressivo_oar, int riga_oar);
};
