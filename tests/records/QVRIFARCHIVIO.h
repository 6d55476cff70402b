#pragma once
// "RIFARCHIVIO": the company's units of measure kept as an archive, the
// example a screen on the archive base copies. The key in the key panel,
// the fields on one page, one field linked to another unit (F4 searches
// it, F5 opens its program), the typed key handed to the base. The
// launcher opens it by its program code.
#include "QVGESARC.h"

class trzdbedit_vx;
class trzdbnumericedit_vx;

class TRIFARCHIVIO : public TGESARC {
    // Its own meta-object: the registration refuses a screen without one.
    Q_OBJECT
public:
    explicit TRIFARCHIVIO(QWidget* owner = nullptr);

    // The key panel's field, then the fields page's, each named as in the
    // form's design and bound to the base's `tabella_ds`.
    trzdbedit_vx* v_codice = nullptr;
    trzdbedit_vx* v_descrizione = nullptr;
    trzdbnumericedit_vx* v_decimali = nullptr;
    trzdbedit_vx* v_tum_codice_base = nullptr;

    // The components; nothing here reads the database.
    void CreateComponents() override;
    // The base's settings (its resets first), then the archive's own: the
    // base opens `tabella` after this.
    void imposta_archivio() override;
    // The typed key, for the base's reading and storing.
    void assegna_codice() override;
};

// The unit's initialisation: the screen registered by name for the launcher.
void inizializza_QVRIFARCHIVIO();
