// The analytic and job entries of the purchase generator's rows: the
// amounts with and without VAT, the non-deductible VAT, the credit notes'
// sign, balance-sheet accounts, costs and revenues.
#include "ZZCREA_DOCUMENTI_ACQUISTO.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

#include "AcquistiDiProva.h"

namespace {

using vx_test::DbGeneratoreAcquisti;

// Compared whole with the recorded text, so the carriage return and the accents must match too.
const char* const analitica_patrimoniale =
    "aggiornamento analitica non eseguibile perché\ril sottoconto contabile è patrimoniale";
const char* const commesse_patrimoniale =
    "aggiornamento commesse non eseguibile perché\ril sottoconto contabile è patrimoniale";

// Writes one-row purchase documents with both postings switched on and reads back their analytic
// and job entries as text. The defaults are a row of 2 pieces of A1 at 50, so 100.00, on centre
// CC1 and job J1; a test changes only what its case is about.
class DbPostingAcquisti : public DbGeneratoreAcquisti {
protected:
    // Raised before use, so the first document is number 201 and documents written in the same
    // test never share a number.
    int numero_ = 200;

    // A header of the kind with both postings asked, and one row of it.
    int documento_con_riga(const QString& tda_codice, const std::function<void(tdocacq&)>& testata,
                           const std::function<void(tdocacq&)>& riga)
    {
        // The customer's delivery note, DC, is made out to a customer; the other kinds go to
        // supplier F1.
        fattura(tda_codice, tda_codice == QLatin1String("DC") ? QStringLiteral("C1") : QStringLiteral("F1"));
        // The party's kind must agree with its code: the entries then end in C|C1 instead of F|F1.
        if (tda_codice == QLatin1String("DC"))
            motore->f_cfg_tipo = QStringLiteral("C");
        motore->f_numero_documento = ++numero_;
        motore->f_crea_analitica = true;
        motore->f_crea_commesse = true;
        // Called after the defaults and before the header is written, so a case can overrule them,
        // for instance switch the postings off again.
        if (testata)
            testata(*motore);
        motore->crea_testata({}, {});
        // Not an ASSERT, which cannot be used in a function that returns a value.
        EXPECT_FALSE(motore->errore);
        motore->f_art_codice = QStringLiteral("A1");
        motore->f_quantita = 2;
        motore->f_prezzo = 50;
        motore->f_cen_codice_righe = QStringLiteral("CC1");
        motore->f_cms_codice_righe = QStringLiteral("J1");
        motore->f_tipologia_righe = QStringLiteral("T1");
        // The same for the row: the change comes after the defaults and before crea_riga reads
        // them. An empty function leaves them as they are.
        if (riga)
            riga(*motore);
        motore->crea_riga({}, {});
        // The key by which the entries of this document are looked up.
        return motore->f_progressivo;
    }
    // The entries of the last document written (each family numbers its
    // documents on its own).
    QString voci(const QString& tabella, const QString& colonne, int progressivo)
    {
        // The progressive alone could match a document of another family, so the origin's name is
        // compared as well: for FT it is "fattura acq", built from the kind's own record. The kind
        // is read from the engine, so this must run before another document is begun. No entries
        // give an empty text, several are joined by ";".
        return colonna(QStringLiteral("select concat_ws('|', %1) from %2 where doc_progressivo_origine = %3 and "
                                      "documento_origine = concat((select tipo_documento from tda where codice = "
                                      "'%4'), ' acq')")
                           .arg(colonne, tabella)
                           .arg(progressivo)
                           .arg(motore->f_tda_codice))
            .join(u';');
    }
    // Centre side: debit and credit stand in separate columns, and the expected texts keep the
    // credit at zero even for a credit note, whose debit is negative.
    QString analitica(int progressivo)
    {
        return voci(QStringLiteral("cem"),
                    QStringLiteral("gen_codice, cen_codice, importo_dare, importo_dare_euro, importo_avere, "
                                   "documento_origine, doc_riga_origine, cfg_tipo, cfg_codice"),
                    progressivo);
    }
    // Job side: one signed amount with its quantity, and a word that tells cost from revenue.
    QString commessa(int progressivo)
    {
        return voci(QStringLiteral("cmm"),
                    QStringLiteral("cms_codice, tipologia, costo_ricavo, quantita, importo, documento_origine, "
                                   "doc_riga_origine, cfg_tipo, cfg_codice"),
                    progressivo);
    }
};

// The plain case from which the table below departs: 2 pieces at 50 give 100.00 on both sides, and
// the origin is row 10, the first of the document.
TEST_F(DbPostingAcquisti, AnInvoiceRowPostsItsCostToTheCentreAndTheJob)
{
    const int progressivo = documento_con_riga(QStringLiteral("FT"), {}, {});
    EXPECT_EQ(analitica(progressivo), "COSTIFT|CC1|100.000000|100.000000|0.000000|fattura acq|10|F|F1");
    EXPECT_EQ(commessa(progressivo), "J1|T1|costo|2.000000|100.000000|fattura acq|10|F|F1");
    // Registration and document date differ, the 12th and the 10th of May, so an exchange of the
    // two would show.
    EXPECT_EQ(valore(QStringLiteral("select concat_ws('|', data_registrazione, numero_documento, serie_documento, "
                                    "data_documento, ese_codice, descrizione) from cem where "
                                    "doc_progressivo_origine = %1")
                         .arg(progressivo)),
              "2024-05-12|201|FT|2024-05-10|2024|Vite");
    EXPECT_TRUE(messaggi().isEmpty());
}

// One departure from the plain invoice: what to change in header and row, then the two entries and
// the messages expected. An empty text means that no entry may exist.
struct CasoPosting {
    const char* nome;
    const char* tda_codice;
    std::function<void(tdocacq&)> testata;
    std::function<void(tdocacq&)> riga;
    const char* analitica;
    const char* commessa;
    QStringList messaggi;
};

TEST_F(DbPostingAcquisti, PostingsCaseTable)
{
    // With code 10 the VAT on 100 is 10, and the half that cannot be deducted, 5, joins the cost
    // of the centre: 105. The job keeps 100 in that case, so the two sides need not agree. A gift
    // keeps its quantity on the job but has no amount.
    const CasoPosting casi[] = {
        {"half the VAT cannot be deducted: a cost",
         "FT",
         {},
         [](tdocacq& m) { m.f_tiv_codice = QStringLiteral("10"); },
         "COSTIFT|CC1|105.000000|105.000000|0.000000|fattura acq|10|F|F1",
         "J1|T1|costo|2.000000|100.000000|fattura acq|10|F|F1",
         {}},
        {"a credit note posts negative amounts",
         "NC",
         {},
         {},
         "COSTI|CC1|-100.000000|-100.000000|0.000000|nota credito acq|10|F|F1",
         "J1|T1|costo|-2.000000|-100.000000|nota credito acq|10|F|F1",
         {}},
        {"prices with VAT post the amount without it",
         "FT",
         [](tdocacq& m) { m.f_listino_con_iva = QStringLiteral("si"); },
         [](tdocacq& m) {
             // One piece at 122 with 22 % inside is 122 / 1.22 = 100.00, the amount expected on
             // both sides.
             m.f_quantita = 1;
             m.f_prezzo = 122;
         },
         "COSTIFT|CC1|100.000000|100.000000|0.000000|fattura acq|10|F|F1",
         "J1|T1|costo|1.000000|100.000000|fattura acq|10|F|F1",
         {}},
        {"a gift row carries no amount",
         "FT",
         {},
         [](tdocacq& m) { m.f_tipo_movimento = QStringLiteral("omaggio"); },
         "COSTIFT|CC1|0.000000|0.000000|0.000000|fattura acq|10|F|F1",
         "J1|T1|costo|2.000000|0.000000|fattura acq|10|F|F1",
         {}},
        {"without a cost centre no analytic entry",
         "FT",
         {},
         [](tdocacq& m) { m.f_cen_codice_righe.clear(); },
         "",
         "J1|T1|costo|2.000000|100.000000|fattura acq|10|F|F1",
         {}},
        {"without a job no job entry",
         "FT",
         {},
         [](tdocacq& m) { m.f_tipologia_righe.clear(); },
         "COSTIFT|CC1|100.000000|100.000000|0.000000|fattura acq|10|F|F1",
         "",
         {}},
        {"a balance-sheet account posts neither",
         "FT",
         {},
         [](tdocacq& m) { m.f_art_codice = QStringLiteral("A2"); },
         "",
         "",
         {analitica_patrimoniale, commesse_patrimoniale}},
        {"a kind without postings", "PR", {}, {}, "", "", {}},
        {"postings not asked",
         "FT",
         [](tdocacq& m) {
             // The helper has just set both flags to true; this runs after it and before the
             // header.
             m.f_crea_analitica = false;
             m.f_crea_commesse = false;
         },
         {},
         "",
         "",
         {}},
        // A customer's goods: a revenue, negated since the stock grows.
        {"a customer's delivery note", "DC", {}, {}, "", "J1|T1|ricavo|-2.000000|0.000000|ddt clienti acq|10|C|C1", {}},
    };
    for (const CasoPosting& c : casi) {
        SCOPED_TRACE(c.nome);
        // The recorder serves the whole test: without this the two messages of the balance-sheet
        // case would be counted again in the cases after it.
        registro->messaggi.clear();
        const int progressivo = documento_con_riga(QString::fromUtf8(c.tda_codice), c.testata, c.riga);
        EXPECT_EQ(analitica(progressivo), c.analitica);
        EXPECT_EQ(commessa(progressivo), c.commessa);
        // The whole list is compared, order included: the centre's message comes before the job's.
        EXPECT_EQ(messaggi(), c.messaggi);
    }
}

TEST_F(DbPostingAcquisti, AJobOnABalanceSheetAccountWhenTheCompanyAllowsIt)
{
    // Set before the document is written, so that its row is posted under this setting.
    imposta(QStringLiteral("dit04"), {QStringLiteral("commesse_patrimoniali")}, {QStringLiteral("si")});
    const int progressivo = documento_con_riga(QStringLiteral("FT"), {},
                                               [](tdocacq& m) { m.f_art_codice = QStringLiteral("A2"); });
    // The setting frees the job only: the centre still refuses A2, and its message is the one that
    // remains.
    EXPECT_EQ(analitica(progressivo), "");
    EXPECT_EQ(commessa(progressivo), "J1|T1|costo|2.000000|100.000000|fattura acq|10|F|F1");
    EXPECT_EQ(messaggi(), QStringList{analitica_patrimoniale});
}

} // namespace
