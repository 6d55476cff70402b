#pragma once
// "Assegnazione codice articolo fornitore ": the choice of one row when a
// code typed into an article field is the supplier code of several articles.
// The caller hands the matches in `query` and reads the three results; Esc
// leaves without a choice.
#include "QVRICBAR.h"

class TRICARF : public tscelta_da_elenco {
    Q_OBJECT
public:
    explicit TRICARF(QWidget* owner = nullptr);

    // Empty until a row is chosen.
    QString frn_codice;
    QString codice_articolo_fornitore;
    QString art_codice;

    void CreateComponents() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

protected:
    QList<std::pair<QString, int>> colonne() const override;
    QStringList voci_riga() override;
    void scelta(const QString& didascalia, const QStringList& sottovoci) override;
};

// Registers TRICARF by name.
void inizializza_QVRICARF();
