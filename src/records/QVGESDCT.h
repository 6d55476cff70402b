#pragma once
// "GESDCT": the documents attached to one record of any table (table dct):
// numbered rows, each a description and the full path of a file, which a
// button opens with the program the system associates with it. Opened by
// the launcher with [table name, record id].
#include <QString>

#include "QVGESGRD.h"

class TMyQuery_vx;
class trzdbedit_vx;
namespace vcl {
class TOpenDialog;
class TRzBitBtn;
} // namespace vcl

class TGESDCT : public TGESGRD {
    Q_OBJECT
public:
    explicit TGESDCT(QWidget* owner = nullptr);

    trzdbedit_vx* v_descrizione = nullptr;
    trzdbedit_vx* v_pathname = nullptr;
    vcl::TRzBitBtn* v_sfoglia = nullptr;
    vcl::TRzBitBtn* v_immagine_documento_allegato = nullptr;
    vcl::TOpenDialog* OpenDialog = nullptr;
    // The highest row number of the record's documents.
    TMyQuery_vx* query_last = nullptr;

    // The record the documents belong to, from the launcher's parameter.
    QString codice_01;
    qint32 codice_02 = 0;

    void CreateComponents() override;
    void imposta_archivio() override;
    void FormCreate() override;
    void FormShow() override;

    void esegui_query_codice() override;
    void assegna_codice() override;
    void controllo_codice() override;
    void controllo_campi() override;
    void before_post() override;
    void after_post() override;
    void after_delete() override;
    void abilitazioni() override;

    void v_sfogliaClick(QObject* sender);
    void v_immagine_documento_allegatoClick(QObject* sender);
    void v_pathnameChange(QObject* sender);
    void v_pathnameExit(QObject* sender);
};

void inizializza_QVGESDCT();
