// The goods-receipt print STACAR23 of one stock movement to PDF, read back:
// the title, the party, the number and date, the rows and the VAT summary
// separated from the VAT-inclusive amounts.
#include "QVSTACAR23.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "FormKit.h"
#include "ProgrammiDiProva.h"
#include "StampaDiProva.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"

namespace {

class DbStampaCarico : public vx_test::DbElabora {
protected:
    vx_test::TempFolder cartelle;
    // What the last print showed wrong to its reader.
    QStringList difetti;

    void SetUp() override
    {
        DbElabora::SetUp();
        registra_schermata<TSTACAR23>(QStringLiteral("TSTACAR23"));
        esegui_arc(vx_test::programmi_standard());
        vx_test::imposta_cartelle_stampa(*m, cartelle);
        vx_test::copia_modello(cartelle, QStringLiteral("base01"), QStringLiteral("STACAR23_STANDARD.RTM"));
        m->maschera_quantita = QStringLiteral("#,##0.00");
        for (const char* parte : {"stampa_pdf_parte_01", "stampa_pdf_parte_02", "stampa_pdf_parte_03",
                                  "stampa_pdf_parte_04", "stampa_pdf_parte_05"})
            impostazione(QLatin1String(parte), QStringLiteral("nessuno"));
        esegui_ditta(QStringLiteral("insert into tiv (codice, percentuale) values ('22', 22), ('10', 10)"));
        esegui_ditta(QStringLiteral("insert into nom (codice, descrizione1, via, cap, citta, provincia, "
                                    "codice_fiscale, partita_iva) values ('F7', 'MERCATINO SRL', 'Via Po 3', "
                                    "'10100', 'Torino', 'TO', 'MRCXYZ80A01L219K', '01234567890')"));
        esegui_ditta(QStringLiteral("insert into art (codice, descrizione1, tum_codice, tiv_codice_vendite) values "
                                    "('B22', 'borsa', 'PZ', '22'), ('L10', 'libro', 'PZ', '10'), ('N00', "
                                    "'senza iva', 'PZ', '')"));
        esegui_ditta(QStringLiteral("insert into mmt (progressivo, tipo_documento, cfg_tipo, cfg_codice, "
                                    "numero_documento, data_documento, data_registrazione) values (7, 'carico "
                                    "mercatino', 'F', 'F7', 315, '2024-05-02', '2024-05-02')"));
    }
    void TearDown() override
    {
        if (QPointer<TSTACAR23> f = lanciata<TSTACAR23>())
            f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DbElabora::TearDown();
    }
    void riga(int numero, const char* articolo, double importo)
    {
        esegui_ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, quantita, prezzo, importo) "
                                    "values (7, :r, :a, 1, :i, :i2)"),
                     {numero, QLatin1String(articolo), importo, importo});
    }
    // The movement printed to PDF, its text lines.
    QStringList stampa()
    {
        auto* f = vcl::create_form<TSTACAR23>(nullptr);
        f->progressivo_passato = 7;
        f->Show();
        QCoreApplication::processEvents();
        const QStringList righe = vx_test::stampa_pdf(*f, cartelle, &difetti, 0.3 * 72);
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return righe;
    }
};

TEST_F(DbStampaCarico, TheRowsAndTheVatSummaryOfALoadingDocument)
{
    riga(1, "B22", 122);
    riga(2, "L10", 110);
    riga(3, "N00", 5);
    const QStringList righe = stampa();
    const QString testo = righe.join(u'\n');
    for (const char* atteso : {"Documento di Carico", "MERCATINO SRL", "CODICE FISCALE:", "MRCXYZ80A01L219K",
                               "PARTITA IVA:", "01234567890", "315", "02/05/2024", "borsa", "libro", "senza iva"})
        EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso << "\n" << testo.toStdString();
    const auto linea = [&righe](std::initializer_list<const char*> parti) {
        for (const QString& r : righe) {
            bool tutte = true;
            for (const char* p : parti)
                tutte = tutte && r.contains(QLatin1String(p));
            if (tutte)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(linea({"22%", "100.00", "22.00", "122.00"})) << testo.toStdString();
    EXPECT_TRUE(linea({"10%", "100.00", "10.00", "110.00"})) << testo.toStdString();
    EXPECT_TRUE(linea({"0%", "5.00", "0.00"})) << "a row without a sales VAT code counts at 0 %";
    EXPECT_TRUE(testo.contains(QStringLiteral("205.00"))) << "totale imponibile";
    EXPECT_TRUE(testo.contains(QStringLiteral("32.00"))) << "totale iva";
    EXPECT_TRUE(testo.contains(QStringLiteral("237.00"))) << "totale";
    EXPECT_EQ(difetti, QStringList());
}

TEST_F(DbStampaCarico, EachRateIsRoundedToCentsAndTheTaxIsTheRemainder)
{
    riga(1, "B22", 10.01);
    const QString testo = stampa().join(u'\n');
    EXPECT_TRUE(testo.contains(QStringLiteral("8.20"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("1.81"))) << testo.toStdString();
}

TEST_F(DbStampaCarico, APartyMissingFromTheRegistryLeavesItsLinesEmpty)
{
    esegui_ditta(QStringLiteral("update mmt set cfg_codice = 'XX'"));
    riga(1, "B22", 122);
    const QString testo = stampa().join(u'\n');
    EXPECT_TRUE(testo.contains(QStringLiteral("borsa"))) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("MERCATINO")));
}

} // namespace
