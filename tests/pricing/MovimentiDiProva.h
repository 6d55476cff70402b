#pragma once
// The pricing tests' company: TEST (database arc_test) with its years 2023,
// 2024 (working), 2025 and the October year 2324; own deposits M1 and DP (DP
// with its own standard-cost list), the deposit CV of a third party; causal
// codes for the opening (AP), loads (CA), unloads (SC) and the closing (CH);
// and a writer of stock movements, one row each.
#include "DMARC.h"
#include "ModuloDiProva.h"
#include "scelta_ditta_esercizio.h"

#include <QDate>
#include <QString>

namespace vx_test {

class DbMovimenti : public DbModuloCollegato {
protected:
    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        arc().arc->ExecSQL(QStringLiteral("insert into dit (codice) values ('TEST')"));
        arc().arc->ExecSQL(QStringLiteral("insert into dit05 (codice, tla_codice_costo_standard, "
                                          "tla_codice_valorizzazione) values ('TEST', 'STD', 'VAL')"));
        arc().arc->ExecSQL(QStringLiteral(
            "insert into ese (dit_codice, codice, data_inizio, data_fine, data_bilancio, esercizio_chiuso_magazzino, "
            "esercizio_precedente) values "
            "('TEST', '2023', '2023-01-01', '2023-12-31', '2023-12-31', 'si', ''), "
            "('TEST', '2024', '2024-01-01', '2024-12-31', '2024-12-31', 'no', '2023'), "
            "('TEST', '2025', '2025-01-01', '2025-12-31', '2025-12-31', 'no', '2024'), "
            "('TEST', '2324', '2023-10-01', '2024-09-30', '2024-09-30', 'no', '')"));
        ditta(QStringLiteral("insert into tma (codice, proprieta, tla_codice_costo_standard) values "
                             "('M1', 'si', ''), ('DP', 'si', 'DEP'), ('CV', 'no', '')"));
        ditta(QStringLiteral("insert into tmo (codice, valorizzazione, ultimi_valori, tipo_movimento) values "
                             "('AP', 'incrementa', '', 'apertura inventario'), ('CA', 'incrementa', 'carico', ''), "
                             "('SC', 'decrementa', '', ''), ('CH', 'decrementa', '', 'chiusura inventario')"));
        arc().formati.decimali_importo = 2;
        arc().formati.decimali_prezzo_acq = 4;
    }

    // The company and year chosen as the year screen does, with the
    // company's settings row open.
    void scegli(const QString& esercizio)
    {
        scelta_ditta_esercizio(arc()).conferma(QStringLiteral("TEST"), esercizio, false, false);
        arc().dit->Close();
        arc().dit->ParamByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("TEST"));
        arc().dit->Open();
    }

    // One movement of one row; loads and openings enter, the rest leaves.
    void movimento(const QString& data, const QString& tmo, const QString& esercizio, const QString& art,
                   double quantita, double importo, const QString& tipo_movimento = QStringLiteral("normale"),
                   const QString& tma = QStringLiteral("M1"), double spese = 0)
    {
        const int progressivo = ++progressivo_;
        const bool entra = tmo == QLatin1String("AP") || tmo == QLatin1String("CA");
        ditta(QStringLiteral("insert into mmt (progressivo, tmo_codice, tma_codice, ese_codice, data_registrazione) "
                             "values (%1, '%2', '%3', '%4', '%5')")
                  .arg(progressivo)
                  .arg(tmo, tma, esercizio, data));
        ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, tipo_movimento, quantita, "
                             "quantita_entrate, quantita_uscite, importo_euro, importo_spese_euro) values "
                             "(%1, 1, '%2', '%3', '%4', %5, %6, %7, %8, %9)")
                  .arg(progressivo)
                  .arg(art, tma, tipo_movimento)
                  .arg(quantita)
                  .arg(entra ? quantita : 0)
                  .arg(entra ? 0 : quantita)
                  .arg(importo)
                  .arg(spese));
    }

private:
    int progressivo_ = 0;
};

} // namespace vx_test
