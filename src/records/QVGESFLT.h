#pragma once
// "GESFLT": the saved filters of the lookup windows. The base code is a
// table code of the table register `tbl` (a table of the company database),
// the grid lists that table's filters in `flt`, and the fields below edit
// one filter: up to three columns of the table, each with its comparison,
// and the connectives between them. The lookup window's "crea nuovo filtro"
// opens it by its registered name with the table code.
#include <QStringList>

#include "QVGESGRI.h"

class TMyQuery_vx;
class trzdbcombobox_vx;
class trzdbedit_vx;
namespace vcl {
class TRzLabel;
}

class TGESFLT : public TGESGRI {
    Q_OBJECT
public:
    explicit TGESFLT(QWidget* owner = nullptr);

    vcl::TRzLabel* lbl_campo_filtro = nullptr;
    trzdbedit_vx* v_campo_filtro = nullptr;
    trzdbcombobox_vx* v_operatore_02 = nullptr;
    trzdbcombobox_vx* v_operatore_03 = nullptr;
    trzdbcombobox_vx* v_tbl_campo_01 = nullptr;
    trzdbcombobox_vx* v_tbl_campo_02 = nullptr;
    trzdbcombobox_vx* v_tbl_campo_03 = nullptr;
    trzdbcombobox_vx* v_operazione_01 = nullptr;
    trzdbcombobox_vx* v_operazione_02 = nullptr;
    trzdbcombobox_vx* v_operazione_03 = nullptr;
    // The probe of the table's columns, on the company connection.
    TMyQuery_vx* filtro = nullptr;

    void CreateComponents() override;
    void imposta_archivio() override;

    void assegna_codice() override;
    void controllo_codice() override;
    void codice_base_controllo(bool blocco) override;
    void controllo_campi() override;
    void abilitazioni() override;
    void visualizza_descrizioni() override;
    void controllo_cancella() override;
    void controllo_edit() override;

    void pannello_codiceexit(QObject* sender) override;

    // An empty filter name is refused (message, focus on the name, abort).
    void controllo_filtro();
    // The company table a table code names, compared without regard to
    // case; empty when the company database has none.
    QString tabella_ditta(const QString& codice_tabella);

private:
    void crea_campi_filtro();
    // The three column lists: an empty item, then the table's columns in
    // lower case, sorted.
    void riempi_colonne();
};

void inizializza_QVGESFLT();
