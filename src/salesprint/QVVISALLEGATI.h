#pragma once
// "VISALLEGATI": the attachments gathered for a printed sales document,
// every entry ticked; the user unticks what is not to go with it. The list
// handed in is changed in place: Conferma keeps the ticked entries in their
// order, "Ignora tutti" empties it, closing the window leaves it as given.
#include <QDate>
#include <QString>
#include <QStringList>

#include "QVBASE.h"

class trzdatetimeedit_vx;
class trzedit_vx;
class trznumericedit_vx;
namespace vcl {
class TCheckListBox;
class TRzButton;
class TRzPanel;
} // namespace vcl

class TVISALLEGATI : public TBASE {
    Q_OBJECT
public:
    explicit TVISALLEGATI(QWidget* owner = nullptr);

    // In: the caller's list (a label, "   |   " and a path, or a bare path)
    // and the document. Out: the list itself, reduced to the kept entries.
    QStringList* lista = nullptr;
    QString cli_codice, cli_descrizione;
    QDate data_documento;
    double numero_documento = 0;
    QString serie_documento;

    vcl::TRzPanel* pannello_intestazione = nullptr;
    trzedit_vx* v_cli_codice = nullptr;
    trzedit_vx* v_cli_descrizione = nullptr;
    trzdatetimeedit_vx* v_data_documento = nullptr;
    trznumericedit_vx* v_numero_documento = nullptr;
    trzedit_vx* v_serie_documento = nullptr;
    vcl::TCheckListBox* v_lista = nullptr;
    vcl::TRzButton* v_conferma = nullptr;
    vcl::TRzButton* v_esci = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void v_confermaClick(QObject* sender);
    void v_esciClick(QObject* sender);
};

void inizializza_QVVISALLEGATI();
void finalizza_QVVISALLEGATI();
