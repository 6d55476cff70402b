#pragma once
// The yellow sticky note of one record of a company table (table pit): F9
// stores it (an empty text deletes it), Ctrl+Del deletes it, F5 sets from
// when to when and for whom it pops up by itself, Esc leaves it unchanged.
// The note is dragged by any point of its surface outside the text.
#include <QPoint>
#include <QString>

#include "QVBASE.h"

class TMyQuery_vx;
class trzdbmemo_vx;

namespace vcl {
class TRzLabel;
class TRzPanel;
} // namespace vcl

class TPOSTIT : public TBASE {
    Q_OBJECT
public:
    explicit TPOSTIT(QWidget* owner = nullptr);

    // The record: its table's name as the caller writes it, and its id.
    QString nome;
    int id = 0;

    trzdbmemo_vx* v_note = nullptr;
    vcl::TRzPanel* pannello_basso = nullptr;
    vcl::TRzLabel* v_inserito = nullptr;
    vcl::TRzLabel* v_modificato = nullptr;
    vcl::TRzLabel* v_legenda = nullptr;
    TMyQuery_vx* pit = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(vcl::CloseAction& action) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void memorizza();
    void cancella();
    void impostazioni();
    // Where the drag took the window: the press point inside it.
    QPoint presa;
    bool trascinamento = false;
    bool trascina(QEvent* event);
};

void inizializza_QVPOSTIT();
