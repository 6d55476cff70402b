// What the browse window keeps from one opening to the next and what leaves
// it: the user's own definition row, the grid layout, the saved filter, the
// column chooser, the sort menu and the exports.
#include "QVVIS20.h"

void TVIS20::collega_eventi_impostazioni() {}

void TVIS20::salva_definizione(const std::function<void()>& procedura)
{
    if (procedura)
        procedura();
}

void TVIS20::salva_impostazioni() {}

void TVIS20::salva_filtro_file() {}

void TVIS20::carica_filtro_file() {}

QString TVIS20::nome_file_filtro() const { return QString(); }

void TVIS20::carica_layout() {}

void TVIS20::gestione_colonne() {}

void TVIS20::aggiorna_menu_ordinamento() {}

void TVIS20::annulla_ordinamento() {}

void TVIS20::esporta_griglia(const QString&) {}
