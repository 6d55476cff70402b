#pragma once
// "MESSAGGIO": the message service's own form, with large buttons, used by
// the modern presentation when a caller or the touch mode asks for it.
#include "QVBASE.h"
#include "tmessaggio_proprio.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TMESSAGGIO : public TBASE, public tmessaggio_proprio {
    Q_OBJECT
public:
    explicit TMESSAGGIO(QWidget* owner = nullptr);

    // A spare text; the message service does not use it.
    QString descrizione;
    // tipo and risultato come from tmessaggio_proprio.

    void imposta_testo(const QString& testo) override;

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

// The unit's initialisation: hands the message service the maker of the form.
void inizializza_QVMESSAGGIO();
