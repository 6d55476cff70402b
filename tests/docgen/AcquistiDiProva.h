#pragma once
// The purchase side of the test company for the purchase document
// generator: kinds of every family, two suppliers and a customer, articles
// with purchase categories and their accounts, VAT codes, stock kinds.
//
// Kinds (tda): PR quote (series P), OR order (series A), DD delivery note
// (causal CF, stock kind CAR in M1, analytic and jobs on), DC customer's
// delivery note (jobs only), FT invoice (causal CF, CAR in M1, analytic and jobs on), FD
// deferred invoice, NC credit note (causal NC "decrementa", analytic and
// jobs on), RE "reso", no purchase kind.
// Suppliers: F1 (list L1 without VAT, terms P30 with cash discount SC2,
// category CF1, Italian), F2 (list L2 with VAT, reverse charge, cash-basis
// VAT, exempt by N8 up to the end of 2024, withholding kind RA, nation UE
// intra); customer C1 (sales list V1, address D1). Suppliers' addresses S1.
// Articles: A1 (unit PZ, purchase unit CF, VAT 22, category AQ1), A2 (VAT
// 10, category AQ2), SM and SC the discount articles of the settings.
// Accounts: cpa CF1/AQ1 "COSTI" (gifts "OMAGGI", goods discount "SCONTI"),
// overridden for kind FT by "COSTIFT"; CF1/AQ2 "STATO" a balance-sheet
// account; CF1/AQD "SCFAT" for the discount articles.
#include <QDate>
#include <gtest/gtest.h>
#include <memory>

#include "DMARC.h"
#include "ModuloDiProva.h"
#include "RegistroMessaggi.h"
#include "ZZCREA_DOCUMENTI_ACQUISTO.h"

namespace vx_test {

class DbGeneratoreAcquisti : public DbModuloCollegato {
protected:
    std::unique_ptr<RegistroMessaggi> registro;
    std::unique_ptr<tdocacq> motore;

    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        arc().formati.decimali_importo = 2;
        arc().formati.decimali_ricerca_prezzo = 6;
        arc().formati.divisa_di_conto = QStringLiteral("EUR");
        arc().esercizio.esercizio_attivo = QStringLiteral("2024");
        prova->modulo->arc->ExecSQL(QStringLiteral("insert into dit04 (codice) values ('T1')"));
        prova->modulo->arc->ExecSQL(QStringLiteral("insert into dit03 (codice) values ('T1')"));
        imposta(QStringLiteral("dit04"),
                {QStringLiteral("tiv_codice_omaggi_acquisto"), QStringLiteral("art_codice_sconti_fattura_acq"),
                 QStringLiteral("art_codice_sconto_cassa_acq")},
                {QStringLiteral("OA"), QStringLiteral("SF"), QStringLiteral("SC")});
        ditta(QStringLiteral(
            "insert into tda (codice, tipo_documento, tco_codice, tmo_codice, tma_codice, numerazione, analitica, "
            "commesse, tda_codice_differite) values ('PR', 'preventivo', '', '', '', 'P', 'no', 'no', ''), "
            "('OR', 'ordine', '', 'CAR', 'M1', 'A', 'si', 'si', ''), ('DD', 'ddt', 'CF', 'CAR', 'M1', '', 'si', "
            "'si', 'FD'), ('DC', 'ddt clienti', '', 'CAR', 'M1', '', 'no', 'si', ''), ('FT', 'fattura', 'CF', "
            "'CAR', 'M1', '', 'si', 'si', ''), ('FD', 'fattura differita', 'CD', '', '', '', 'no', 'no', ''), "
            "('NC', 'nota credito', 'NC', 'RES', 'M1', '', 'si', 'si', ''), ('RE', 'reso', '', '', '', '', 'no', "
            "'no', '')"));
        ditta(QStringLiteral("insert into tco (codice, segno_registro_iva, escluso_iva_cassa) values ('CF', "
                             "'incrementa', 'no'), ('CD', 'incrementa', 'no'), ('NC', 'decrementa', 'no')"));
        ditta(QStringLiteral("insert into tmo (codice, esistenza) values ('CAR', 'incrementa'), ('RES', "
                             "'decrementa')"));
        ditta(QStringLiteral("insert into tma (codice) values ('M1'), ('M2')"));
        ditta(QStringLiteral("insert into cen (codice) values ('CC1')"));
        ditta(QStringLiteral("insert into tva (codice, cambio) values ('EUR', 1), ('USD', 1.25)"));
        ditta(QStringLiteral("insert into tna (codice, codice_iso, intra, escluso_iva_cassa) values ('I', 'IT', "
                             "'no', 'no'), ('UE', 'DE', 'si', 'si')"));
        ditta(QStringLiteral("insert into tla (codice, iva_inclusa) values ('L1', 'no'), ('L2', 'si')"));
        ditta(QStringLiteral("insert into tlv (codice, iva_inclusa) values ('V1', 'si')"));
        ditta(QStringLiteral("insert into tpa (codice, tsm_codice) values ('P30', 'SC2'), ('P60', '')"));
        ditta(QStringLiteral("insert into tsm (codice, percentuale_totale) values ('S10', 90), ('SC2', 98), "
                             "('S20', 80)"));
        ditta(QStringLiteral("insert into tiv (codice, percentuale, indetraibile) values ('22', 22, 0), ('10', 10, "
                             "50), ('N8', 0, 0)"));
        ditta(QStringLiteral("insert into tpe (codice, causale_pagamento, abbattimento_irpef, percentuale_ritenuta) "
                             "values ('RA', 'A', 20, 20)"));
        ditta(QStringLiteral("insert into nom (codice, tva_codice, tna_codice) values ('F1', 'EUR', 'I'), ('F2', "
                             "'USD', 'UE'), ('C1', 'EUR', 'I')"));
        ditta(QStringLiteral(
            "insert into frn (codice, tla_codice, tpa_codice, tcf_codice, iva_sospensione, reverse_charge, "
            "tpo_codice, tsp_codice, tpe_codice, tiv_codice, data_esenzione_iva) values ('F1', 'L1', 'P30', 'CF1', "
            "'no', 'no', 'PO1', 'SP1', '', '', null), ('F2', 'L2', 'P60', 'CF1', 'si', 'si', 'PO2', 'SP2', 'RA', "
            "'N8', '2024-12-31')"));
        ditta(QStringLiteral("insert into cli (codice, tlv_codice, tpa_codice, tpo_codice, tsp_codice, tcf_codice) "
                             "values ('C1', 'V1', 'P60', 'PC', 'SC', 'CF1')"));
        ditta(QStringLiteral("insert into ind (cli_codice, indirizzo, descrizione1, via, cap, citta, provincia, "
                             "tna_codice) values ('C1', 'D1', 'Magazzino cliente', 'via Roma 1', '20100', 'Milano', "
                             "'MI', 'I')"));
        ditta(QStringLiteral("insert into inf (frn_codice, indirizzo, descrizione1, descrizione2, via, cap, citta, "
                             "provincia, tna_codice) values ('F1', 'S1', 'Deposito', 'fornitore', 'via Po 2', "
                             "'10100', 'Torino', 'TO', 'I')"));
        ditta(QStringLiteral("insert into tum (codice, decimali) values ('PZ', 0), ('CF', 0)"));
        ditta(QStringLiteral(
            "insert into art (codice, descrizione1, descrizione2, tum_codice, tum_codice_acquisti, "
            "tiv_codice_acquisti, taq_codice, tipo_articolo) values ('A1', 'Vite', 'zincata', 'PZ', 'CF', '22', "
            "'AQ1', 'fiscale'), ('A2', 'Scaffale', '', 'PZ', '', '10', 'AQ2', 'fiscale'), ('SF', 'Sconto "
            "fattura', '', 'PZ', '', '22', 'AQD', 'fiscale'), ('SC', 'Sconto cassa', '', 'PZ', '', '22', 'AQD', "
            "'fiscale')"));
        ditta(QStringLiteral(
            "insert into cpa (tcf_codice, taq_codice, gen_codice, gen_codice_omaggi, gen_codice_sconti) values "
            "('CF1', 'AQ1', 'COSTI', 'OMAGGI', 'SCONTI'), ('CF1', 'AQ2', 'STATO', '', ''), ('CF1', 'AQD', "
            "'SCFAT', '', '')"));
        ditta(QStringLiteral("insert into cpatda (id_cpa, tda_codice, gen_codice, gen_codice_omaggi, "
                             "gen_codice_sconti) select id, 'FT', 'COSTIFT', null, null from cpa where taq_codice = "
                             "'AQ1'"));
        ditta(QStringLiteral("insert into gen (codice, tpc_codice_01) values ('COSTI', 'E'), ('COSTIFT', 'E'), "
                             "('STATO', 'S'), ('OMAGGI', 'E'), ('SCONTI', 'E')"));
        ditta(QStringLiteral("insert into tpc (codice, tipo, codice_01, codice_02, codice_03, codice_04) values "
                             "('E', 'economico', 'E', '', '', ''), ('S', 'patrimoniale', 'S', '', '', ''), "
                             "('S1', 'economico', 'S', '1', '', '')"));
        registro = std::make_unique<RegistroMessaggi>();
        motore = std::make_unique<tdocacq>(arc().arcdit);
    }
    void TearDown() override
    {
        motore.reset();
        registro.reset();
        DbModuloCollegato::TearDown();
    }

    // A query on the company database: the session's database first.
    QString valore(const QString& sql)
    {
        admin().exec(QStringLiteral("use `%1`").arg(names().ditta));
        return admin().scalar(sql);
    }
    QStringList colonna(const QString& sql)
    {
        admin().exec(QStringLiteral("use `%1`").arg(names().ditta));
        return admin().column(sql);
    }
    int righe_di(const QString& tabella) { return valore(QStringLiteral("select count(*) from ") + tabella).toInt(); }
    // The columns of the header `progressivo` of `tabella`, joined by "|".
    QString testata(const QString& tabella, int progressivo, const QString& colonne)
    {
        return valore(QStringLiteral("select concat_ws('|', %1) from %2 where progressivo = %3")
                          .arg(colonne, tabella)
                          .arg(progressivo));
    }
    QStringList messaggi() const
    {
        QStringList testi;
        for (const auto& m : registro->messaggi)
            testi << m.second;
        return testi;
    }

    // An invoice header of F1 dated 10 May 2024 ready to create.
    void fattura(const QString& tda_codice = QStringLiteral("FT"), const QString& frn_codice = QStringLiteral("F1"))
    {
        motore->f_tda_codice = tda_codice;
        motore->f_cfg_tipo = QStringLiteral("F");
        motore->f_frn_codice = frn_codice;
        motore->f_data_documento = QDate(2024, 5, 10);
        motore->f_data_registrazione = QDate(2024, 5, 12);
        motore->f_numero_documento = 15;
        motore->f_serie_documento = QStringLiteral("FT");
    }
};

} // namespace vx_test
