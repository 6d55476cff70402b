#pragma once
// "DITESE": the choice of the company and fiscal year to work on, and of the
// year's historical archive. The checks and the confirmation stand in
// scelta_ditta_esercizio; this screen gives them their fields, the lookups of
// the two codes and the keys. The caller reads `conferma` after the close.
#include <memory>

#include "QVFORMBASE.h"

class scelta_ditta_esercizio;
class trzdbeditdescrizione_vx;
class trzedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzCheckBox;
class TRzLabel;
} // namespace vcl

class TDITESE : public TFORMBASE {
    Q_OBJECT
public:
    explicit TDITESE(QWidget* owner = nullptr);
    ~TDITESE() override;

    vcl::TRzLabel* etichetta_ditta = nullptr;
    vcl::TRzLabel* etichetta_esercizio = nullptr;
    trzedit_vx* v_ditta = nullptr;
    trzdbeditdescrizione_vx* v_dit_descrizione = nullptr;
    trzedit_vx* v_esercizio = nullptr;
    trzdbeditdescrizione_vx* v_ese_descrizione = nullptr;
    vcl::TRzCheckBox* v_storico = nullptr;
    vcl::TRzCheckBox* v_varia_tutti = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;

    // The validation queries and the confirmation; made with the screen.
    std::unique_ptr<scelta_ditta_esercizio> scelta;
    // True after a confirmed choice.
    bool conferma = false;

    void CreateComponents() override;
    // The company and year choice and their descriptions' sources.
    void imposta_schermata() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void controllo_campi() override;
    void visualizza_stampa_elabora() override;
    void set_codice_archivio() override;
    void get_codice_archivio() override;
    // Esc leaves this screen open: only "Esci" or a confirmation close it.
    void esci() override;

    void v_dittaEnter(QObject* sender);
    void v_dittaExit(QObject* sender);
    void v_esercizioEnter(QObject* sender);
    void v_esercizioExit(QObject* sender);
    void v_confermaEnter(QObject* sender);
    void v_confermaClick(QObject* sender);
    void v_esciClick(QObject* sender);

private:
    // `blocco` true: a missing or forbidden code is refused.
    void controllo_ditta(bool blocco);
    void controllo_esercizio(bool blocco);
    // A held code fills the field and the focus moves on, once the current
    // focus move is over.
    void codice_tenuto(trzedit_vx* campo, const QString& codice);
};

// The unit's initialisation: the screen registered by name for the launcher.
void inizializza_QVDITESE();
