#pragma once
// "DETEVA": the documents that took over one row of a source document (the
// invoices, delivery notes and receipts of an order row, the orders and
// invoices of a quote row, the invoices of a delivery-note row), found by
// the origin triple their rows carry. The caller fills the public fields and
// shows it modally; Enter or a double click opens the chosen document in its
// own program.
#include <QString>

#include "QVFORMBASE.h"

namespace vcl {
class TRzLabel;
class TRzPanel;
} // namespace vcl
class trzedit_vx;

// The union of the branches that list the targets of a row of kind
// `origine` on the side `modulo` ("vendite", else purchases), ordered by
// document kind and row; empty for a sales origin that has no targets.
QString sql_evasione(const QString& modulo, const QString& origine, const QString& differite);
// The program that maintains a listed target: by its own header table
// (`tabella_documento`, each branch names it) and kind, so that a purchase
// document listed on the sales side opens a purchase program; empty when
// none does.
QString programma_evasione(const QString& tabella_documento, const QString& tipo_documento);

class TDETEVA : public TFORMBASE {
    Q_OBJECT
public:
    explicit TDETEVA(QWidget* owner = nullptr);

    // In, set by the opener before the show.
    QString modulo;
    QString origine;
    QString differite;
    QString cfg_codice, cfg_descrizione;
    QString art_codice, art_descrizione;
    int progressivo = 0;
    int riga = 0;

    vcl::TRzPanel* v_pannello = nullptr;
    vcl::TRzLabel* v_cfg_tipo = nullptr;
    trzedit_vx* v_cfg_codice = nullptr;
    trzedit_vx* v_cfg_descrizione = nullptr;
    trzedit_vx* v_art_codice = nullptr;
    trzedit_vx* v_art_descrizione = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;

    void CreateComponents() override;
    void FormShow() override;

    void v_grigliaDblClick(QObject* sender);
    void v_grigliaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    // The current row's document in its program, modally, its row in slot 29.
    void apri_documento_evasione();

private:
    bool vendite() const;
    void imposta_colonne();
    void esegui_query_evasione();
    void maschere_colonne();
};

// Registers TDETEVA by name.
void inizializza_QVDETEVA();
