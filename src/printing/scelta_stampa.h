#pragma once
// What the print form's two choosers share (sort orders, extra filters): a
// grid of the program's stored rows of one system table, Enter takes the
// current row's `testo`, Esc hands back nothing. The close button hands back
// nothing too, since the output starts empty.
#include <QString>

#include "QVBASE.h"

class TDataSource;
class TMyQuery_vx;
class trzdbgrid_vx;

// The texts one chooser shows.
struct testi_scelta_stampa {
    QString tabella;
    QString caption;
    QString titolo_descrizione;
    QString titolo_testo;
};

class tscelta_stampa : public TBASE {
    Q_OBJECT
public:
    tscelta_stampa(QWidget* owner, testi_scelta_stampa testi);

    trzdbgrid_vx* v_griglia = nullptr;
    TMyQuery_vx* query = nullptr;
    TDataSource* query_ds = nullptr;
    // In: the program whose rows are offered.
    QString programma_passato;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

protected:
    // The chooser's own output field.
    virtual void imposta_scelta(const QString& testo) = 0;

private:
    testi_scelta_stampa testi_;
};
