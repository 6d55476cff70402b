#pragma once
// "EVAORDPINT": the component quantities of one production order's
// fulfilment when its type unloads interactively. It shows the caller's
// `materie_prime` (the planned and the proposed quantity of each component
// row); only the effective quantity can be changed and the cursor stays on
// it; a row whose warehouse production ignores has its "ignora scarico" cell
// in red. Conferma (Ctrl+Enter reaches it) closes; closing stores a pending
// edit. Made by class by the batch fulfilment and shown modally, inside the
// order's transaction: it writes nothing to the database.
#include "QVBASE.h"

class TDataSource;
class TVirtualTable;
class trzdbgrid_vx;
namespace vcl {
class TRzButton;
}

class TEVAORDPINT : public TBASE {
    Q_OBJECT
public:
    explicit TEVAORDPINT(QWidget* owner = nullptr);

    // The caller's component table (fields as the batch fulfilment declares
    // them), set before the show.
    TVirtualTable* materie_prime = nullptr;

    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzButton* v_conferma = nullptr;
    TDataSource* materie_prime_ds = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormClose(vcl::CloseAction& action) override;

    // The one column the user edits.
    static constexpr const char* colonna_modificabile = "quantita";
};

// The component table of a fulfilment, declared, ordered by
// "progressivo;riga" and opened: an insert is refused (aborted silently)
// unless `*inserisci` is set, as it is while the fulfilment fills it; a
// delete always is.
void crea_materie_prime(TVirtualTable* materie_prime, const bool* inserisci);

void inizializza_QVEVAORDPINT();
