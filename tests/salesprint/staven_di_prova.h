#pragma once
// The fixture of the per-document run's tests: customer C1 (Zeta, Italy),
// the invoice document code FT1, article A1, amounts of two decimals, and
// the helpers that make invoices, open the batch form with its selection
// and read the work table back.
#include <QDate>
#include <QString>
#include <QStringList>

#include "stampa_vendite_di_prova.h"

namespace vx_test {

class DbStaven : public DbStampaVendite {
protected:
    void SetUp() override;

    // An unnumbered "fattura immediata" of C1 in state "inserito" of 2024 with
    // `righe` rows of A1 (the builder numbers them 2, 4, 6 ...), the header
    // columns of `testata` over those; its key.
    int fattura(const QDate& data, int righe, const char* serie = "", const Campi& testata = {});
    // The same invoice with rows of their own columns (`sequenza` 1, 2 ...
    // given); the rows name their article.
    int fattura_con_righe(const QDate& data, QList<Campi> righe, const char* serie = "", const Campi& testata = {});
    // The batch form of `codice`, its ranges on 2024 and its selection open.
    TSTAVEN* selezionata(const QString& codice = QStringLiteral("STAFAIV"));
    // An old work-table row of `utente`.
    void riga_utente(const QString& utente);
    // The user's rows as "progressivo/sequenza/riga_dettaglio/serie/situazione_testata/
    // data_documento", in the order written.
    QStringList righe_staven(const QString& utente);
    // One column of the user's rows, in the order written.
    QStringList colonna_staven(const QString& colonna, const QString& utente = QString());
};

} // namespace vx_test
