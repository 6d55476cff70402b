#pragma once
// What the tests of the batch base and the selection forms share: the
// database-screen fixture, batch programs made for real, and modal dialogs
// driven once they are up.
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

#include "FormKit.h"
#include "QVELABORA.h"
#include "SchermataDiProva.h"
#include "TForm.h"
#include "raizeedit_vx.h"

class QTimer;
namespace vcl {
class TRzCheckBox;
class TRzGroupBox;
class TRzPanel;
class TRzTabSheet;
class TRzToolButton;
} // namespace vcl

// A batch program: two parameters, a result field on its results page when
// it has one, and a run of `passi` records.
class TELAPROVA : public TELABORA {
    Q_OBJECT
public:
    using TELABORA::TELABORA;
    trzedit_vx* v_primo = nullptr;
    trzedit_vx* v_secondo = nullptr;
    trzedit_vx* v_risultato = nullptr;
    // Set before the creation runs.
    bool con_risultati = false;
    // A panel named pannello_bottoni among the parameters.
    bool con_bottoni = false;
    int passi = 0;
    // Runs after each step of the run.
    std::function<void(int passo)> dopo_passo;
    int conferme = 0, controlli = 0, descrizioni = 0;
    // Answer of the exit check while controllo_uscita is set.
    bool uscita_permessa = true;

    void CreateComponents() override;
    void FormCreate() override;
    void v_confermaClick(QObject* sender) override;
    void controllo_campi() override { ++controlli; }
    void visualizza_stampa_elabora() override { ++descrizioni; }
    void controlli_uscita(bool& posso_uscire) override { posso_uscire = uscita_permessa; }
    bool campo_controllo() const { return controllo; }
};

// A batch program whose parameters hold one control of every kind a saved
// set keeps, inside the containers a restore searches and one it does not.
class TPARPROVA : public TELABORA {
    Q_OBJECT
public:
    using TELABORA::TELABORA;
    trzcombobox_vx* v_modo = nullptr;
    trzedit_vx* v_testo = nullptr;
    trzdatetimeedit_vx* v_data = nullptr;
    trznumericedit_vx* v_numero = nullptr;
    vcl::TRzCheckBox* v_spunta = nullptr;
    vcl::TRzGroupBox* v_gruppo = nullptr;
    trzedit_vx* v_in_gruppo = nullptr;
    vcl::TRzPageControl* v_pagine = nullptr;
    vcl::TRzTabSheet* v_pagina = nullptr;
    trzedit_vx* v_in_pagina = nullptr;
    vcl::TRzPanel* v_pannello = nullptr;
    trzedit_vx* v_in_pannello = nullptr;
    trzdbedit_vx* v_dati = nullptr;
    // The senders the mode's change event ran with.
    QList<QObject*> cambi_modo;

    void CreateComponents() override;
};

// A print program as the parameter sets see one: parameters, the model list
// and the three output buttons.
class TSTAPROVA : public vcl::TForm {
    Q_OBJECT
public:
    explicit TSTAPROVA(QWidget* owner = nullptr);
    vcl::TRzPanel* pannello_parametri = nullptr;
    trzedit_vx* v_testo = nullptr;
    trzcombobox_vx* v_modello = nullptr;
    vcl::TRzToolButton* v_visualizza = nullptr;
    vcl::TRzToolButton* v_stampa = nullptr;
    vcl::TRzToolButton* v_file = nullptr;
};

namespace vx_test {

class DbElabora : public DbSchermata {
protected:
    void TearDown() override;

    // A setting of the open company's row, read again at once.
    void impostazione(const QString& colonna, const QString& valore);

    // The next modal form named `nome` runs for real; `azione` acts on it
    // once it is shown and should close it (one left open fails the test).
    void rispondi_dialogo(const QString& nome, std::function<void(QWidget*)> azione);

    // A batch program made and created (with a results page when asked).
    vcl::form_ptr<TELAPROVA> crea_elaborazione(bool con_risultati = false, bool con_bottoni = false);
    // A shown screen frees itself when it closes: true when `f` did (`viva`
    // watched it from before the close); `f` gives it up, and one still
    // alive is freed here.
    static bool liberata(vcl::form_ptr<TELAPROVA>& f, const QPointer<TELAPROVA>& viva);

private:
    std::vector<QPointer<QTimer>> attese_;
};

} // namespace vx_test
