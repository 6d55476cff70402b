#pragma once
// "MESSAGGIO": the message service's own form, with large buttons, used by
// the modern presentation when a caller or the touch mode asks for it.
#include "TForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TMESSAGGIO : public vcl::TForm {
    Q_OBJECT
public:
    explicit TMESSAGGIO(QWidget* owner = nullptr);

    QString descrizione;
    qint16 tipo = 0;
    qint16 risultato = 0; // 1: the left button; 0 otherwise, also closed without a button

    QPlainTextEdit* v_descrizione = nullptr;
    QPushButton* v_conferma = nullptr;
    QPushButton* v_annulla = nullptr;
    QLabel* immagine_errore = nullptr;
    QLabel* immagine_warning = nullptr;
    QLabel* immagine_info = nullptr;
    QLabel* immagine_question = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void v_confermaClick();
    void v_annullaClick();

private:
    QStringList righe() const;
    void adatta_dimensioni();
    void mostra_aspetto_tipo();
};
