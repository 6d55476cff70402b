#pragma once
// "Assegna variabili per formula in distinta base" (`TFORMULADSB`): the
// values of an article's variables typed as one text of assignments
// ("A=2;B=3,5;") that a production order keeps and the bill explosion puts
// into the bill's formulas. The dialog proposes every variable of the article,
// walks from value to value with Enter and checks the characters of each
// value; it computes nothing.
#include <QString>

#include "QVFORMBASE.h"

class TMyQuery_vx;
class trzedit_vx;
namespace vcl {
class TRzBitBtn;
}

class TFORMULADSB : public TFORMBASE {
    Q_OBJECT
public:
    explicit TFORMULADSB(QWidget* owner = nullptr);

    // In: the order's article and its assignments; out: the confirmed text.
    QString art_codice;
    QString formula;
    // Only shown: the text cannot be changed.
    bool visualizza = false;

    trzedit_vx* v_formula = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    TMyQuery_vx* arv = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void v_formulaEnter(QObject* sender);
    void v_confermaClick(QObject* sender);

private:
    // The messages of a text that does not pass; none when it does.
    static QStringList errori_formula(const QString& testo);
};

void inizializza_QVFORMULADSB();
