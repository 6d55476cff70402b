#pragma once
// "CARLTMEVAPP": the batches reserved for one component row of a production
// order, turned into batch movements of the stock movement row that unloads
// it. The user may only lower what each batch gives; on closing each
// reservation moves to the stock row with the quantity left in it, the part
// not taken stays reserved for a partial fulfilment, and the rest of the
// stock row not covered by batches goes back to the caller in `quantita`.
// Made by class by the fulfilments, by its registered name "TCARLTMEVAPP"
// by the phase completion, given its fields and shown modally; it writes on the company connection, inside the
// caller's transaction when one is open.
#include <QHash>
#include <QString>

#include "dettaglio_riga.h"

class TMyQuery_vx;
class trzdbnumericedit_vx;
class trzedit_vx;
class trznumericedit_vx;

class TCARLTMEVAPP : public tdettaglio_riga {
    Q_OBJECT
    // Published, so that a caller above this library (the phase completion)
    // fills and reads the dialog made by its registered name.
    Q_PROPERTY(QVariant codice MEMBER codice)
    Q_PROPERTY(QString art_codice MEMBER art_codice)
    Q_PROPERTY(QString documento_origine_nuovo MEMBER documento_origine_nuovo)
    Q_PROPERTY(int doc_progressivo_origine_nuovo MEMBER doc_progressivo_origine_nuovo)
    Q_PROPERTY(int doc_riga_origine_nuovo MEMBER doc_riga_origine_nuovo)
    Q_PROPERTY(double quantita MEMBER quantita)
    Q_PROPERTY(QString saldo_acconto MEMBER saldo_acconto)
public:
    explicit TCARLTMEVAPP(QWidget* owner = nullptr);

    // ---- Filled by the caller; `codice` holds the component row's origin
    // ("ordine produzione", order, row) ----
    QString art_codice;
    // The stock movement row receiving the batches ("movimenti magazzino",
    // movement, row).
    QString documento_origine_nuovo = QStringLiteral("movimenti magazzino");
    int doc_progressivo_origine_nuovo = 0;
    int doc_riga_origine_nuovo = 0;
    // In: the movement row's quantity; out: the part no batch covers.
    double quantita = 0;
    // "acconto" for a partial fulfilment.
    QString saldo_acconto;

    trzdbnumericedit_vx* v_quantita = nullptr;
    trznumericedit_vx* v_quantita_totale = nullptr;
    trznumericedit_vx* v_quantita_riga_documento = nullptr;
    trzedit_vx* v_art_codice = nullptr;
    trzedit_vx* v_art_descrizione = nullptr;

    void CreateComponents() override;
    void imposta_archivio() override;
    void FormCreate() override;
    void FormShow() override;
    void pannello_codiceenter(QObject* sender) override;
    void pannello_campienter(QObject* sender) override;
    bool formclosequery() override;
    void controllo_codice() override;
    void controllo_campi() override;
    void after_post() override;
    void after_delete() override;

protected:
    void origine_assegnata() override;
    void saldo_riga() override {}

private:
    bool acconto() const { return saldo_acconto == QLatin1String("acconto"); }
    // The reservations' quantities at the start of a partial fulfilment.
    void memorizza_quantita_iniziali();
    void mostra_totale();
    // Each reservation of the grid converted, kept in part or deleted.
    void converti_approntato();
    void v_quantitaEnter(QObject* sender);
    void v_quantitaExit(QObject* sender);

    // progressivo -> quantity when the dialog started ("acconto" only).
    QHash<int, double> quantita_iniziali;
    double quantita_all_ingresso = 0;
    // The reservations were converted: a second close writes nothing.
    bool convertito = false;
};

void inizializza_QVCARLTMEVAPP();
