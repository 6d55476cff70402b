// The stock movement screen driven as a user drives it: new documents and
// their defaults, the header's checks and follow-ups, storing, the locks on
// existing documents and the header changes carried to the rows' movements.
#include "QVGESMOV.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "TField.h"
#include "TRzLabel.h"
#include "TRzToolButton.h"
#include "movimento_di_prova.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

using prova_stock::DbMovimento;

class DbMovimentoTestata : public DbMovimento {
protected:
    static QString campo(TGESMOV* f, const char* nome)
    {
        return f->tabella->FieldByName(QLatin1String(nome))->AsString();
    }
    static QDate data_campo(TGESMOV* f, const char* nome)
    {
        return f->tabella->FieldByName(QLatin1String(nome))->AsDate();
    }
};

// ---------------------------------------------------------------------------
// New documents

TEST_F(DbMovimentoTestata, TheFirstNewDocumentProposesNothingButTheDayAndTheNextOneThePreviousCausalAndDate)
{
    TGESMOV* f = apri();
    nuovo(f);
    EXPECT_EQ(campo(f, "tmo_codice"), QString());
    EXPECT_EQ(data_campo(f, "data_registrazione"), QDate(2024, 6, 14));
    EXPECT_EQ(campo(f, "tva_codice"), QStringLiteral("EUR"));
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("cambio"))->AsFloat(), 1);
    EXPECT_EQ(campo(f, "ese_codice"), QStringLiteral("2024"));
    EXPECT_EQ(f->v_giorno->Caption(), QStringLiteral("ven"));

    scrivi(f->v_tmo_codice, QStringLiteral("CAR"));
    tasto(f->v_tmo_codice, Qt::Key_Tab);
    EXPECT_EQ(campo(f, "tma_codice"), QStringLiteral("M1")) << "the causal's deposit";
    EXPECT_EQ(campo(f, "tipo_movimento"), QStringLiteral("normale"));
    data(f->v_data_registrazione, QStringLiteral("10062024"));
    memorizza_testata(f);
    const int primo = int(f->v_progressivo->Value());
    EXPECT_EQ(colonna(primo,
                      QStringLiteral("concat(tmo_codice, '|', tma_codice, '|', data_registrazione, '|', "
                                     "ese_codice, '|', tva_codice, '|', cambio)")),
              QStringLiteral("CAR|M1|2024-06-10|2024|EUR|1.000000"));

    driver->answer_message(vcl::mrNo, QStringLiteral("il documento è senza righe"));
    tasto(f->v_griglia_righe, Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), f->v_progressivo);
    nuovo(f);
    EXPECT_NE(f->progressivo_inserimento_record, primo);
    EXPECT_EQ(campo(f, "tmo_codice"), QStringLiteral("CAR"));
    EXPECT_EQ(campo(f, "tma_codice"), QStringLiteral("M1"));
    EXPECT_EQ(data_campo(f, "data_registrazione"), QDate(2024, 6, 10));
}

TEST_F(DbMovimentoTestata, TheMainDepositIsTheCausalsElseTheUsersAndAnAgentsWhateverTheCausalSays)
{
    ditta(QStringLiteral("insert into tag (codice, descrizione, tma_codice) values ('AG', 'agente', 'M3')"));
    const struct {
        const char* nome;
        const char* deposito_utente;
        const char* agente;
        const char* con_car;
        const char* con_sca;
        bool modificabile;
    } casi[] = {
        {"nobody's deposit", "", "", "M1", "", true},
        {"the user's deposit", "M2", "", "M1", "M2", true},
        {"an agent's deposit", "M2", "AG", "M3", "M3", false},
    };
    for (const auto& c : casi) {
        utente(QStringLiteral("tma_codice"), QLatin1String(c.deposito_utente));
        utente(QStringLiteral("tag_codice"), QLatin1String(c.agente));
        TGESMOV* f = apri();
        nuovo(f);
        scrivi(f->v_tmo_codice, QStringLiteral("CAR"));
        tasto(f->v_tmo_codice, Qt::Key_Tab);
        EXPECT_EQ(campo(f, "tma_codice"), QLatin1String(c.con_car)) << c.nome;
        scrivi(f->v_tmo_codice, QStringLiteral("SCA"));
        tasto(f->v_tmo_codice, Qt::Key_Tab);
        EXPECT_EQ(campo(f, "tma_codice"), QLatin1String(c.con_sca)) << c.nome << ": a causal without a deposit";
        EXPECT_EQ(m->abilita_campo(f->v_tma_codice, true), c.modificabile) << c.nome;
        f->hide();
        vcl::TForm::Free(f);
    }
}

TEST_F(DbMovimentoTestata, AnAgentsFilterReachesOnlyTheMovementsOfItsDeposit)
{
    movimento(1);
    movimento(2, QStringLiteral("tma_codice"), {QStringLiteral("M2")});
    movimento(3, QStringLiteral("tma_codice"), {QStringLiteral("a'b\\")});
    movimento(4);
    ditta(QStringLiteral("insert into tag (codice, tma_codice) values ('AG', :t)"), {QStringLiteral("a'b\\")});
    utente(QStringLiteral("tag_codice"), QStringLiteral("AG"));
    const struct {
        const char* filtro;
        const char* deposito;
        int primo, ultimo, fuori;
    } casi[] = {
        {"si", "a'b\\", 3, 3, 4},
        {"si", "M1", 1, 4, 3},
        {"no", "a'b\\", 1, 4, 0},
    };
    for (const auto& c : casi) {
        utente(QStringLiteral("tag_filtro"), QLatin1String(c.filtro));
        ditta(QStringLiteral("update tag set tma_codice = :t"), {QString::fromUtf8(c.deposito)});
        TGESMOV* f = apri();
        EXPECT_EQ(f->tma_codice_agente, QString::fromUtf8(c.deposito));
        f->primo_record();
        EXPECT_EQ(int(f->v_progressivo->Value()), c.primo) << c.deposito;
        f->ultimo_record();
        EXPECT_EQ(int(f->v_progressivo->Value()), c.ultimo) << c.deposito;
        if (c.fuori != 0) {
            driver->answer_message(vcl::mrOk, QStringLiteral("valore non consentito"));
            leggi(f, c.fuori);
            EXPECT_EQ(QApplication::focusWidget(), f->v_progressivo) << c.deposito << ": another deposit's movement";
        }
        fuoco(f->v_progressivo);
        EXPECT_EQ(f->visarc_filtro_01, QVariant(QString::fromUtf8(c.deposito))) << "the number's lookup filter";
        f->hide();
        vcl::TForm::Free(f);
    }
}

// ---------------------------------------------------------------------------
// Currency and rate

TEST_F(DbMovimentoTestata, TheAccountCurrencyForcesRateOneAndAForeignRateOfZeroBecomesOne)
{
    TGESMOV* f = apri();
    nuovo(f);
    scrivi(f->v_tmo_codice, QStringLiteral("CAR"));
    tasto(f->v_tmo_codice, Qt::Key_Tab);
    EXPECT_FALSE(m->abilita_campo(f->v_cambio, true)) << "a new document in euro";
    scrivi(f->v_tva_codice, QStringLiteral("USD"));
    EXPECT_TRUE(m->abilita_campo(f->v_cambio, true)) << "a foreign currency's rate is typed";
    tasto(f->v_tva_codice, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("cambio"))->AsFloat(), 1.085) << "the rate of the day";

    scrivi(f->v_cambio, QStringLiteral("0"));
    tasto(f->v_cambio, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("cambio"))->AsFloat(), 1) << "leaving the rate";

    f->tabella->FieldByName(QStringLiteral("cambio"))->set_AsFloat(0);
    fuoco(f->v_descrizione);
    memorizza_testata(f);
    const int numero = int(f->v_progressivo->Value());
    EXPECT_EQ(colonna(numero, QStringLiteral("concat(tva_codice, ' ', cambio)")), QStringLiteral("USD 1.000000"))
        << "posting";

    driver->answer_message(vcl::mrNo, QStringLiteral("il documento è senza righe"));
    tasto(f->v_griglia_righe, Qt::Key_Escape);
    nuovo(f);
    scrivi(f->v_tva_codice, QStringLiteral("USD"));
    tasto(f->v_tva_codice, Qt::Key_Tab);
    scrivi(f->v_tva_codice, QStringLiteral("EUR"));
    EXPECT_FALSE(m->abilita_campo(f->v_cambio, true));
    tasto(f->v_tva_codice, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("cambio"))->AsFloat(), 1);
}

TEST_F(DbMovimentoTestata, ACustomerTakesTheCurrencysSalesPriceDecimalsAnyOtherKindItsPurchaseOnes)
{
    const struct {
        const char* tipo;
        const char* codice;
        int decimali;
    } casi[] = {{"C", "C1", 3}, {"F", "F1", 2}, {"", "", 2}};
    TGESMOV* f = apri();
    nuovo(f);
    for (const auto& c : casi) {
        f->tabella->FieldByName(QStringLiteral("cfg_tipo"))->set_AsString(QLatin1String(c.tipo));
        f->tabella->FieldByName(QStringLiteral("cfg_codice"))->set_AsString(QLatin1String(c.codice));
        scrivi(f->v_tva_codice, QStringLiteral("USD"));
        tasto(f->v_tva_codice, Qt::Key_Tab);
        EXPECT_EQ(f->cifre_decimali_prezzo_acq, c.decimali) << "kind \"" << c.tipo << '"';
    }
}

TEST_F(DbMovimentoTestata, ACounterpartGivesItsCurrencyAndASupplierItsGrossDiscount)
{
    TGESMOV* f = apri();
    nuovo(f);
    fuoco(f->v_cfg_tipo);
    f->tabella->FieldByName(QStringLiteral("cfg_tipo"))->set_AsString(QStringLiteral("F"));
    scrivi(f->v_cfg_codice, QStringLiteral("F1"));
    tasto(f->v_cfg_codice, Qt::Key_Tab);
    EXPECT_EQ(campo(f, "tva_codice"), QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("cambio"))->AsFloat(), 1.085);
    EXPECT_EQ(f->sconto_imponibile_lordo, QStringLiteral("si"));
    EXPECT_EQ(f->v_cfg_descrizione->Text(), QStringLiteral("fornitore"));

    fuoco(f->v_cfg_tipo);
    f->tabella->FieldByName(QStringLiteral("cfg_tipo"))->set_AsString(QString());
    fuoco(f->v_cfg_codice);
    EXPECT_EQ(campo(f, "cfg_codice"), QString()) << "no kind, no code";
    EXPECT_FALSE(f->tool_f4->isEnabled());
}

} // namespace
