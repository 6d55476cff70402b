#pragma once
// "FILTROARC": the archive filter of a record screen, composed one
// comparison at a time from the fields of the screen's query, or edited by
// hand. The caller reads the condition from v_filtro_gesarc unless
// tasto_esc (TBASE's) is still set.
#include <QString>

#include "QVBASE.h"

class TDataSet;
class TMyQuery;
class trzcombobox_vx;
class trzdatetimeedit_vx;
class trzedit_vx;
class trznumericedit_vx;

namespace vcl {
class TRzBitBtn;
class TRzLabel;
} // namespace vcl

class TFILTROARC : public TBASE {
    Q_OBJECT
public:
    explicit TFILTROARC(QWidget* owner = nullptr);

    // The screen's main query, whose fields are offered; set by the caller.
    TDataSet* tabella = nullptr;

    vcl::TRzLabel* lbl_filtro = nullptr;
    trzedit_vx* v_filtro_gesarc = nullptr;
    vcl::TRzLabel* lbl_campo = nullptr;
    trzcombobox_vx* v_campo = nullptr;
    vcl::TRzLabel* lbl_operazione = nullptr;
    trzcombobox_vx* v_operazione = nullptr;
    vcl::TRzLabel* lbl_valore = nullptr;
    trzedit_vx* v_alfa = nullptr;
    trznumericedit_vx* v_intero = nullptr;
    trznumericedit_vx* v_numero = nullptr;
    trzdatetimeedit_vx* v_data = nullptr;
    trzdatetimeedit_vx* v_data_ora = nullptr;
    vcl::TRzBitBtn* v_aggiorna = nullptr;
    vcl::TRzBitBtn* v_azzera = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void v_campoChange(QObject* sender);
    void v_aggiornaClick(QObject* sender);
    void v_azzeraClick(QObject* sender);
    void v_confermaClick(QObject* sender);
    void v_esciClick(QObject* sender);

private:
    void crea_campi();
    void crea_pulsanti();
    // "char", "int", "num", "data", "data_ora", or "" for a name that is no
    // field of `tabella`.
    QString genere_campo(const QString& nome) const;
    QWidget* editor_del_genere(const QString& genere) const;
    QString valore_confronto(const QString& genere) const;
    void nascondi_editor();
    void azzera_scelta();
};

// Shows the filter dialog over `tabella`, starting from the condition
// `filtro`. Confirmed with a condition that reads over the query's fields
// (sql_filtro_archivio), `filtro` takes it and the answer is true; a
// condition that does not read is refused with a message of kind 2 and
// `filtro` stays, as it does after Esc.
bool chiedi_filtro_archivio(QWidget* owner, TMyQuery* tabella, QString& filtro);

void inizializza_QVFILTROARC();
