#pragma once
// "PARSTAMPA": the values of an extra filter's parameters, asked before a
// print. The description `testo` holds items "name,caption,operator,type"
// separated by ";" (the last may lack it), taken as written; each item gets
// a label and an input made at show, sized by the user's zoom. Conferma
// gives the values in the parameters' order, Esc gives none; an empty value
// means that the print skips that parameter.
#include <QStringList>
#include <vector>

#include "QVFORMBASE.h"

namespace vcl {
class TRzBitBtn;
class TRzLabel;
class TRzPanel;
} // namespace vcl

class TPARSTAMPA : public TFORMBASE {
    Q_OBJECT
public:
    explicit TPARSTAMPA(QWidget* owner = nullptr);

    vcl::TRzPanel* pannello_conferma = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;

    // In: the parameters' description.
    QString testo;
    // Out, one entry per parameter; valore_parametri only after Conferma.
    QStringList nome_parametri, tipo_parametri, operatore_parametri, valore_parametri;
    QStringList caption_parametri;
    std::vector<vcl::TRzLabel*> campo_titolo;
    std::vector<QWidget*> campo;

    void CreateComponents() override;
    void FormShow() override;

    void v_confermaClick(QObject* sender);

private:
    void leggi_parametri();
    void crea_campi();
    QWidget* crea_campo(int indice, int zoom);
};

// A numeric value as the filter writes it: "." for decimals, no thousands,
// empty for 0.
QString valore_numerico_parametro(double valore);

void inizializza_QVPARSTAMPA();
