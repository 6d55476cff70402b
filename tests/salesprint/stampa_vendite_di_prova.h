#pragma once
// The session fixture of the sales print's tests: the eleven kinds'
// programs registered and in the program table, drive C with the print
// folders, the year 2024 with today 15/06/2024, and the sales builders on
// the company database.
#include <QString>
#include <QVariant>
#include <memory>

#include "DocumentiVendita.h"
#include "TempFolder.h"
#include "elaborazioni_di_prova.h"

#include "QVSTAVEN.h"

// The invoice print whose run driver only counts its calls.
class TSTAFAIVCONTATA : public TSTAFAIV {
    Q_OBJECT
public:
    using TSTAFAIV::TSTAFAIV;
    static inline int esecuzioni = 0;
    void esegui_elaborazione_documenti() override { ++esecuzioni; }
};

namespace vx_test {

class DbStampaVendite : public DbElabora {
public:
    // The batch form's ranges opened on the whole of 2024.
    static void intervalli_2024(TSTAVEN* f);

protected:
    TempFolder cartelle;
    std::unique_ptr<DocumentiVendita> vendite;

    void SetUp() override;
    void TearDown() override;

    // The program opened by its code as the menus (batch, no parameter) or
    // a document screen (its key) open it.
    TSTAVEN* apri(const QString& codice, const QVariant& parametro = QVariant());
    // A company setting of a settings sheet, read again at once.
    void impostazione_foglio(const QString& foglio, const QString& colonna, const QString& valore);
    // The session's e-mail settings, both given or both empty.
    void email_sessione(bool configurata);
};

} // namespace vx_test
