#pragma once
// The one-value dialog with a comparison operator: the grid screens ask
// with it a column's filter value and how to compare it.
#include "QVIMPALF.h"

class TIMPFILTR : public TIMPALF {
    Q_OBJECT
public:
    explicit TIMPFILTR(QWidget* owner = nullptr);

    // The operator to preselect: ">", "<", "=", "<>", ">=" or "<="; any other
    // text leaves "uguale".
    QString operazione;

    trzcombobox_vx* v_operazione = nullptr;
    vcl::TRzLabel* lbl_operazione = nullptr;

    void CreateComponents() override;
    void FormShow() override;

    // The chosen operator as its SQL text, by the item's position.
    QString operatore_scelto() const;
};

void inizializza_QVIMPFILTR();
