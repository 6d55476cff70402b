#pragma once
// "STAQUERY": the query viewer's rows printed. The opener sets `codice` (the
// viewer's program code) and the text and parameters of `query_staquery`;
// the form prints a copy of them with the template "STAQUERY_" + code +
// ".RTM", made from "STAQUERY_STANDARD.RTM" of the program's templates the
// first time, so the user can then change it.
#include "QVSTAMPA.h"

class TSTAQUERY : public TSTAMPA {
    Q_OBJECT
public:
    explicit TSTAQUERY(QWidget* owner = nullptr);

    TMyQuery_vx* query_staquery = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void v_confermaClick(QObject* sender) override;
    void stampa() override;

    // The code as the model's name: path separators as "_".
    QString modello_query() const;
    // The code's template: the first of the four folders holding it, else
    // the standard copied into the last; the path text of the file.
    QString prepara_modello_query();

protected:
    // The program's own templates first: a template made for the company
    // under the second base folder wins over every other.
    QStringList cartelle_modelli() const override;
};

// Registers TSTAQUERY by name.
void inizializza_QVSTAQUERY();
