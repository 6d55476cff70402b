#pragma once
// "VISUBI": an article's stock in every location, to pick the location a
// location movement takes. Made by class by the location screen (F9).
#include <QString>

#include "QVBASE.h"

class TMyQuery_vx;
class trzdbgrid_vx;
namespace vcl {
class TRzButton;
}

class TVISUBI : public TBASE {
    Q_OBJECT
public:
    explicit TVISUBI(QWidget* owner = nullptr);

    // In: the article. Out: the location picked, empty when none.
    QString art_codice;
    QString tub_codice;

    TMyQuery_vx* query = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzButton* v_annulla = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void scegli();
};

// The location picked for `art_codice` in the window over `owner`; empty
// when the user left it without a choice.
QString scegli_ubicazione(QWidget* owner, const QString& art_codice);
