#pragma once
// The extra-filter dialogs of the selection openers: a batch form with no
// parameters of its own and no Esci, left by Conferma or Esc. What it leaves
// in filtro_extra is appended as one more line after a selection's WHERE
// fragment, so it must continue the clause ("and ...").
#include <QString>

#include "QVELABORA.h"

class tfiltro_extra : public TELABORA {
    Q_OBJECT
public:
    explicit tfiltro_extra(QWidget* owner = nullptr);

    // True until Conferma.
    bool tasto_escape = true;
    QString filtro_extra;

    void CreateComponents() override;
    void FormCreate() override;
    void v_confermaClick(QObject* sender) override;

protected:
    // The dialog's program code ("SELART01"), its name and caption.
    virtual QString codice_dialogo() const = 0;
};
