#pragma once
// The frame of the row-detail screens: the details of exactly one origin row
// (a document row, a stock movement row, a journal-entry row) in the grid of
// the grid base, the current one edited below. The screen names the origin's
// key fields and the sums of its totals; the frame binds the origin to the
// grid and the totals, numbers new rows by the detail table's counter, and
// offers the balance of a row (F11), the copy between the two currencies, the
// origin document's program, the detail's archive program and the closing
// check against the origin row.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "FormKit.h"
#include "QVGESGRD.h"

class TDataSet;
class trzdbnumericedit_vx;
namespace vcl {
class TRzEdit;
class TRzToolButton;
class TWinControl;
} // namespace vcl

// The input fields of the screens whose details point back to a document
// row by the origin triple, with the document data every new detail copies.
struct riga_documento_origine {
    QString documento_origine;
    qint32 doc_progressivo_origine = 0;
    qint32 doc_riga_origine = 0;
    double numero_documento = 0;
    QString serie_documento;
    QDate data_documento, data_registrazione;
    // "C" for a customer.
    QString cfg_tipo, cfg_codice;

    // The triple from the frame's origin (the array wins), or the frame's
    // origin from these fields when the opener gave no array.
    void assegna_origine(QVariantList& valori);
    // The triple and the document data into a new detail.
    void copia_in(TDataSet* dettaglio) const;
};

class tdettaglio_riga : public TGESGRD {
    Q_OBJECT
public:
    explicit tdettaglio_riga(QWidget* owner = nullptr);

    // Disabled until a balanced field is entered.
    vcl::TRzToolButton* v_tool_saldo = nullptr;
    // The origin document's program; shown by the screens that name one.
    vcl::TRzToolButton* v_gestione_collegato = nullptr;

    // The origin's key, in the order of `campi_origine`: copied from
    // `codice` at the show.
    QVariantList valori_origine;

    void CreateComponents() override;
    void imposta_archivio() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    bool formclosequery() override;
    void doppio_click_campo(QObject* sender) override;

    void esegui_query_codice() override;
    void assegna_codice() override;
    // A code refused on leaving its field is told before its lookup opens.
    void visualizza_collegato(bool obbligatorio) override;
    void after_post() override;
    void after_delete() override;

    // Closed, bound to the origin and opened again.
    void aggiorna_totali();
    // The balance of the current row, when it can be edited; then the grid.
    void v_tool_saldoClick(QObject* sender);
    void v_gestione_collegatoClick(QObject* sender);
    void v_grigliaEnter_dettaglio(QObject* sender);

protected:
    // ---- Set by the screen in CreateComponents ----
    // The detail table and the origin's key fields in the order of `codice`
    // (every document row is keyed alike; a screen may name others).
    QString tabella_dettaglio_riga;
    QStringList campi_origine{QStringLiteral("documento_origine"), QStringLiteral("doc_progressivo_origine"),
                              QStringLiteral("doc_riga_origine")};
    // The sums the totals read ("sum(importo) importo_totale, ...").
    QString somme_totali;
    // The archive program of one detail (opened on its `progressivo`).
    QString programma_archivio;
    // The grid's columns (by field) shown with the session's amount,
    // quantity and price masks; the prices are the purchase side's when
    // `prezzi_acquisto`.
    QStringList colonne_importi, colonne_quantita, colonne_prezzi;
    bool prezzi_acquisto = false;
    // The totals are refreshed after a store or a delete, too (they always
    // are when the grid is entered).
    bool totali_dopo_scrittura = true;

    // The screen's copy of the origin into its own input fields.
    virtual void origine_assegnata() {}
    // The balanced fields get their new values (the row is editing).
    virtual void saldo_riga() = 0;
    // The screen's closing check; false keeps it open.
    virtual bool controllo_chiusura() { return true; }
    // The origin document's program and row; an empty program: none.
    virtual QString programma_origine() const { return {}; }
    virtual QVariant progressivo_origine() const { return valori_origine.value(1); }
    virtual QVariant riga_origine() const { return valori_origine.value(2); }

    // A code field whose refusal on leaving it names what it held (the
    // focus may have gone back to another part of the key).
    void campo_codice(vcl::TRzEdit* campo);
    // A field whose entry enables the balance and whose exit disables it.
    void campo_saldabile(vcl::TWinControl* campo);
    // The amount `campo` had on entry (variato_importo) changed on exit.
    bool importo_variato(double valore) const;
    // Two amount fields kept in step by `*cambio` on an editable row: a
    // changed currency amount gives the account one (divided, rounded), a
    // changed account amount is copied at rate 1. Before campo_saldabile.
    void coppia_valuta(trzdbnumericedit_vx* valuta, trzdbnumericedit_vx* conto, const double* cambio);
    // The origin's value less the total plus the current one.
    static double saldo(double riga, double totale, double corrente) { return riga - totale + corrente; }
    // The totals query bound to the origin, its parameters named as `campi_origine`.
    void imposta_query_totali();
    // The origin's values into the parameters named as `campi_origine`.
    void collega_origine(TMyQuery* q) const;

private:
    void maschere_colonne();
    // The code field whose exit is running.
    const vcl::TRzEdit* campo_in_uscita = nullptr;
};

// Opening a row-detail screen: made without owner; a screen that refused to
// open is freed unshown; else `codice` gets the origin, `compila` fills the
// input fields, the modal show, `leggi` reads the outputs, and it is freed.
template <class T>
void apri_dettaglio_riga(const QVariant& origine, const std::function<void(T&)>& compila,
                         const std::function<void(T&)>& leggi = {})
{
    const vcl::form_ptr<T> schermata = vcl::create_scoped_form<T>(nullptr);
    if (!schermata->esegui_form)
        return;
    schermata->codice = origine;
    if (compila)
        compila(*schermata);
    schermata->ShowModal();
    if (leggi)
        leggi(*schermata);
}
