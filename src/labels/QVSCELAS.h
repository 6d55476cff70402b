#pragma once
// "Modalità acquisizione dati": the choice of a reader definition when the
// caller named none and there are several. Enter or a double click chooses
// the selected row; Esc leaves las_codice at "zzzzzzzzzz".
#include <QString>

#include "QVRICBAR.h"

class TMyQuery_vx;

class TSCELAS : public tscelta_da_elenco {
    Q_OBJECT
public:
    // What las_codice holds when nothing was chosen.
    static inline const QString nessuna_scelta = QStringLiteral("zzzzzzzzzz");

    explicit TSCELAS(QWidget* owner = nullptr);

    // In: the definition to start on. Out: the chosen one.
    QString frn_codice;
    QString las_codice = nessuna_scelta;

    TMyQuery_vx* las = nullptr;

    void CreateComponents() override;
    void FormShow() override;

protected:
    QList<std::pair<QString, int>> colonne() const override;
    QStringList voci_riga() override;
    void scelta(const QString& didascalia, const QStringList& sottovoci) override;
};

void inizializza_QVSCELAS();
