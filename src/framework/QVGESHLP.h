#pragma once
// "Documentazione personalizzata": the company's own documentation of one
// field of one program (table hlp). The launcher parameter codice is the
// pair [program code, field name]; a supervisor may write the text, anybody
// else only reads it.
#include <QString>

#include "QVBASE.h"

class TMyQuery_vx;
class trzmemo_vx;

namespace vcl {
class TRzBitBtn;
class TRzPanel;
} // namespace vcl

class TGESHLP : public TBASE {
    Q_OBJECT
public:
    explicit TGESHLP(QWidget* owner = nullptr);

    vcl::TRzPanel* v_pannello = nullptr;
    trzmemo_vx* v_descrizione = nullptr;
    vcl::TRzPanel* pannello_bottoni = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    TMyQuery_vx* hlp_select = nullptr;
    TMyQuery_vx* hlp_update = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void v_confermaClick(QObject* sender);

private:
    QString prg_codice;
    QString nome_campo;
    bool esiste_hlp = false;
};

void inizializza_QVGESHLP();
