#pragma once
// The sales totals engine on the test company: the engine, the document
// builders, and the VAT-summary rows and header read back as text.
#include "DMARC.h"
#include "DocumentiVendita.h"
#include "ModuloDiProva.h"
#include "ZZTOTVEN.h"

#include <memory>

namespace vx_test {

class DbTotaliVenditaBase : public DbModuloCollegato {
protected:
    std::unique_ptr<DocumentiVendita> vendite;
    std::unique_ptr<TTOTVEN> motore;

    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        arc().formati.decimali_importo = 2;
        vendite = std::make_unique<DocumentiVendita>(admin(), names().ditta);
    }
    void TearDown() override
    {
        motore.reset();
        vendite.reset();
        DbModuloCollegato::TearDown();
    }

    void codice_iva(const char* codice, double percentuale, const char* sconto, const char* ritenuta,
                    const Campi& altri = {})
    {
        vendite->riga(QStringLiteral("tiv"),
                      Campi{{"codice", codice},
                            {"percentuale", percentuale},
                            {"applica_sconto_testata_vendite", sconto},
                            {"soggetto_ritenuta", ritenuta}} +
                          altri);
    }

    void ricalcola(const QString& tipo, int progressivo, bool interattivo = false)
    {
        if (!motore)
            motore = std::make_unique<TTOTVEN>();
        motore->movven_testata(arc().arcdit, tipo, progressivo, interattivo);
    }

    // The same in the caller's transaction, committed after: there the
    // engine reads the summary again only after a write.
    void ricalcola(const QString& tipo, int progressivo, bool interattivo, bool in_transazione)
    {
        if (!in_transazione)
            return ricalcola(tipo, progressivo, interattivo);
        arc().arcdit->StartTransaction();
        ricalcola(tipo, progressivo, interattivo);
        arc().arcdit->Commit();
    }

    // The VAT-summary rows in key order, the named columns joined by "|".
    QStringList iva(const QString& tipo, int progressivo, const QString& colonne)
    {
        return admin().column(QStringLiteral("select concat_ws('|', tiv_codice, tipo_movimento, ") + colonne +
                              QStringLiteral(") from `") + names().ditta + QStringLiteral("`.") +
                              famiglia_vendita(tipo) + QStringLiteral("vi where progressivo = ") +
                              QString::number(progressivo) + QStringLiteral(" order by tiv_codice, tipo_movimento"));
    }
    QString testata(const QString& tipo, int progressivo, const QString& colonne)
    {
        return admin().scalar(QStringLiteral("select concat_ws('|', %1) from %2.%3t where progressivo = %4")
                                  .arg(colonne, names().ditta, famiglia_vendita(tipo) + u'v')
                                  .arg(progressivo));
    }
};

// A VAT-summary row of the goods of one code and kind.
inline Campi riga_iva(const char* codice, double importo, const char* tipo = "normale")
{
    return {{"tiv_codice", codice}, {"tipo_movimento", tipo}, {"importo", importo}};
}
inline Campi riga_documento(const char* articolo, const char* codice, double importo, const char* tipo = "normale")
{
    return {{"art_codice", articolo}, {"tiv_codice", codice}, {"importo", importo}, {"tipo_movimento", tipo}};
}

} // namespace vx_test
