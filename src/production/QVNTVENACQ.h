#pragma once
// "NTVENACQ": the note, delivery date and price flag a purchase request of
// a production order carries to the purchasing office. Made by class by the
// purchase-request command and shown modally; anything but "Conferma" leaves
// `premuto_escape` true.
#include <QDate>
#include <QString>

#include "QVBASE.h"

class trzdatetimeedit_vx;
class trzmemo_vx;
namespace vcl {
class TRzButton;
class TRzCheckBox;
} // namespace vcl

class TNTVENACQ : public TBASE {
    Q_OBJECT
public:
    explicit TNTVENACQ(QWidget* owner = nullptr);

    // Out: the note.
    QString descrizione;
    // In: the order's delivery date; out: the date confirmed.
    QDate data_consegna;
    // Out.
    bool listino_diverso = false;
    bool premuto_escape = true;

    trzmemo_vx* v_descrizione = nullptr;
    trzdatetimeedit_vx* v_data_consegna = nullptr;
    vcl::TRzCheckBox* v_listino_diverso = nullptr;
    vcl::TRzButton* v_conferma = nullptr;
    vcl::TRzButton* v_annulla = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void v_confermaClick(QObject* sender);
};

void inizializza_QVNTVENACQ();
