// The picking list DISORDP of a fixture order printed to PDF and read back:
// the group header with the job or the customer order's customer, the
// finished article's quantities and stock, each component's stock in the
// row's, the principal and the owned deposits, its open supply, packs and
// packages, both sort orders, and the work table's rows of one user only.
#include "QVDISORDP.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "FormKit.h"
#include "raizeedit_vx.h"

namespace {

// Order 1: 10 of F (4 made), job J1 of customer K1; its rows C1 (10, 2
// used, in MP, location U2, boxes of 4 and packs of 3), C2 (in MP, U1), C3
// (no location) and C4 (a location missing from tub). Order 2: a sub-order
// without a job under order 3, which comes from customer order 50 of K2.
class DbDistintaPrelievo : public vx_test::DbElabora {
protected:
    vx_test::TempFolder cartelle;
    QPointer<TDISORDP> aperta;
    // What the last print showed wrong to its reader.
    QStringList difetti;

    void SetUp() override
    {
        DbElabora::SetUp();
        esegui_arc(vx_test::programmi_standard());
        vx_test::imposta_cartelle_stampa(*m, cartelle);
        // The program's own template, where the installation puts it.
        vx_test::copia_modello(cartelle, QStringLiteral("base02"), QStringLiteral("DISORDP_STANDARD.RTM"));
        m->formati.maschera_quantita = QStringLiteral("#,##0.00");
        for (const char* parte : {"stampa_pdf_parte_01", "stampa_pdf_parte_02", "stampa_pdf_parte_03",
                                  "stampa_pdf_parte_04", "stampa_pdf_parte_05"})
            impostazione(QLatin1String(parte), QStringLiteral("nessuno"));
        principale(QStringLiteral("PR"));
        esegui_ditta(QStringLiteral("insert into tma (codice, descrizione, proprieta) values ('M1', 'finiti', 'si'), "
                                    "('MP', 'materie prime', 'si'), ('PR', 'principale', 'si'), ('EX', 'di terzi', "
                                    "'no')"));
        esegui_ditta(QStringLiteral("insert into tub (codice, descrizione) values ('U1', 'scaffale uno'), ('U2', "
                                    "'scaffale due')"));
        esegui_ditta(QStringLiteral(
            "insert into art (codice, descrizione1, descrizione2, tum_codice, tub_codice, quantita_collo, "
            "pezzi_confezione) values ('F', 'armadio', 'grande', 'PZ', '', 0, 0), ('C1', 'anta', '', 'NR', 'U2', 4, "
            "3), ('C2', 'cerniera', '', 'NR', 'U1', 0, 0), ('C3', 'vite', '', 'NR', '', 0, 0), ('C4', 'maniglia', "
            "'', 'NR', 'ZZ', 0, 0)"));
        esegui_ditta(QStringLiteral(
            "insert into mag (art_codice, tma_codice, esistenza, impegnato, ordinato) values ('F', 'M1', 7, 0, 0), "
            "('F', 'MP', 2, 0, 0), ('F', 'EX', 100, 0, 0), ('C1', 'MP', 10, 1, 9), ('C1', 'PR', 5, 2, 3), ('C1', "
            "'EX', 1000, 1000, 1000), ('C2', 'MP', 1, 0, 0)"));
        esegui_ditta(QStringLiteral("insert into cms (codice, descrizione1, descrizione2, cli_codice) values ('J1', "
                                    "'cantiere ', 'nord', 'K1')"));
        esegui_ditta(QStringLiteral("insert into cli (codice, descrizione1, citta) values ('K1', 'ROSSI SPA ', "
                                    "'Milano'), ('K2', 'BIANCHI SRL', 'Roma')"));
        esegui_ditta(QStringLiteral("insert into ovt (progressivo, cli_codice) values (50, 'K2')"));
        esegui_ditta(QStringLiteral(
            "insert into opt (progressivo, art_codice, quantita, quantita_evasa, numero_documento, data_documento, "
            "data_consegna, tma_codice_finiti, cms_codice, progressivo_finito, ovr_progressivo) values (1, 'F', 10, "
            "4, 77, '2024-06-01', '2024-06-20', 'M1', 'J1', 1, 50), (2, 'F', 5, 0, 78, '2024-06-02', null, 'M1', '', "
            "3, 0), (3, 'F', 5, 0, 79, '2024-06-02', null, 'M1', '', 3, 50)"));
        esegui_ditta(QStringLiteral(
            "insert into opr (progressivo, riga, art_codice, quantita, quantita_evasa, tma_codice) values (1, 1, "
            "'C1', 10, 2, 'MP'), (1, 2, 'C2', 1, 0, 'MP'), (1, 3, 'C3', 1, 0, 'MP'), (1, 4, 'C4', 1, 0, 'MP'), (2, "
            "1, 'C2', 1, 0, 'MP')"));
        // Row 1's own supplier order (6 of which 2 came), another row's.
        esegui_ditta(QStringLiteral(
            "insert into oar (progressivo, riga, ovr_tipo, ovr_progressivo, ovr_riga, tum_quantita_base, "
            "tum_quantita_evasa_base) values (1, 1, 'produzione', 1, 1, 6, 2), (1, 2, 'produzione', 1, 2, 100, 0), "
            "(1, 3, 'vendita', 1, 1, 50, 0)"));
        // Another user's rows of the work table.
        esegui_ditta(QStringLiteral("insert into arc_ordinamento.disordp (utn_codice, art_codice, art_codice_finito, "
                                    "art_descrizione) values ('LUIGI', 'ALTRUI', 'F', 'di un altro')"));
    }
    void TearDown() override
    {
        if (aperta)
            aperta->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DbElabora::TearDown();
    }

    void principale(const QString& deposito)
    {
        if (valore_arc(QStringLiteral("select count(*) from dit05 where codice = 'T1'")) == QLatin1String("0"))
            esegui_arc(QStringLiteral("insert into dit05 (codice) values ('T1')"));
        esegui_arc(QStringLiteral("update dit05 set tma_codice_principale = :d where codice = 'T1'"), {deposito});
        riapri();
    }

    // The order printed to PDF in the sort order given; its text lines.
    QStringList stampa(int ordine, const QString& ordinamento = QStringLiteral("codice articolo"))
    {
        auto* f = vcl::create_form<TDISORDP>(nullptr);
        aperta = f;
        f->codice = ordine;
        f->Show();
        QCoreApplication::processEvents();
        f->v_ordinamento->set_ItemIndex(f->v_ordinamento->Items().indexOf(ordinamento));
        // A list prints within the printer table's margins, 0,25 inch by default.
        const QStringList righe = vx_test::stampa_pdf(*f, cartelle, &difetti, 0.25 * 72);
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return righe;
    }

    // The first line holding every part, empty when none does.
    static QString linea(const QStringList& righe, std::initializer_list<const char*> parti)
    {
        for (const QString& r : righe) {
            bool tutte = true;
            for (const char* p : parti)
                tutte = tutte && r.contains(QLatin1String(p));
            if (tutte)
                return r;
        }
        return {};
    }
    // The components in the order printed.
    static QStringList componenti(const QStringList& righe)
    {
        QStringList r;
        for (const QString& riga : righe)
            for (const char* c : {"C1", "C2", "C3", "C4", "ALTRUI"})
                if (riga.startsWith(QLatin1String(c) + u' '))
                    r << QLatin1String(c);
        return r;
    }
};

TEST_F(DbDistintaPrelievo, TheGroupHeaderAndEachComponentsStockAndSupply)
{
    const QStringList righe = stampa(1);
    EXPECT_EQ(difetti, QStringList());
    const QString testo = righe.join(u'\n');
    const std::string t = testo.toStdString();
    EXPECT_FALSE(linea(righe, {"Distinta di prelievo ordine di produzione:", "77", "del", "01/06/2024"}).isEmpty())
        << t;
    EXPECT_FALSE(linea(righe, {"Commessa:", "J1", "cantiere nord"}).isEmpty()) << t;
    EXPECT_FALSE(linea(righe, {"Cliente:", "K1", "ROSSI SPA Milano", "consegna", "20/06/2024"}).isEmpty()) << t;
    EXPECT_FALSE(linea(righe, {"Articolo:", "F", "armadio grande"}).isEmpty()) << t;
    EXPECT_FALSE(linea(righe, {"ordinato/evaso/residuo", "10,00", "4,00", "6,00", "u.m.", "PZ"}).isEmpty()) << t;
    // 7 in M1; 9 over the owned deposits, EX's 100 left out.
    EXPECT_FALSE(linea(righe, {"esistenza deposito/altri", "7,00", "9,00"}).isEmpty()) << t;
    for (const char* titolo : {"codice articolo", "ord.produzione", "ord.deposito", "ordinato altri", "ubicaz.",
                               "esist.deposito", "esistenza altri"})
        EXPECT_TRUE(testo.contains(QLatin1String(titolo))) << titolo;
    // C1: 10 needed; 4 on order for the row, 9 - 4 in MP, 12 owned; in U2;
    // 10 in MP, 15 owned.
    EXPECT_FALSE(linea(righe, {"C1", "anta", "NR", "10,00", "4,00", "5,00", "12,00", "U2", "10,00", "15,00"}).isEmpty())
        << t;
    EXPECT_FALSE(linea(righe, {"C3", "vite"}).isEmpty()) << "a component without a location";
    EXPECT_FALSE(linea(righe, {"C4", "maniglia"}).isEmpty()) << "a location missing from tub";
    EXPECT_FALSE(testo.contains(QStringLiteral("ALTRUI"))) << "another user's rows";
}

TEST_F(DbDistintaPrelievo, TheWorkTableHoldsThePrincipalDepositPacksAndNotes)
{
    esegui_ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio, sequenza, descrizione) values "
                                "('F', 'C1', 20, 'la seconda'), ('F', 'C1', 10, 'tagliare a misura')"));
    const auto riga = [this](const char* articolo) {
        return righe(QStringLiteral("select utn_codice, tub_codice, tub_descrizione, esistenza_tma, "
                                    "esistenza_tma_principale, esistenza, impegnato, ordinato_ordine_produzione, "
                                    "ordinato_tma, ordinato, quantita_residua, numero_colli, numero_confezioni, "
                                    "coalesce(dsb_note, ''), progressivo from arc_ordinamento.disordp where "
                                    "utn_codice = 'MARIO' and art_codice = :a"),
                     {QLatin1String(articolo)});
    };
    stampa(1);
    EXPECT_EQ(riga("C1"), QStringList{"MARIO|U2|scaffale due|10|5|15|3|4|5|12|8|3|4|tagliare a misura|1"});
    EXPECT_EQ(riga("C3"), QStringList{"MARIO|||0|0|0|0|0|0|0|1|0|0||1"});
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from arc_ordinamento.disordp where utn_codice = "
                                          "'LUIGI'")),
              QStringLiteral("1"))
        << "another user's rows stay";

    principale(QString());
    stampa(1);
    EXPECT_EQ(valore_ditta(QStringLiteral("select esistenza_tma_principale from arc_ordinamento.disordp where "
                                          "utn_codice = 'MARIO' and art_codice = 'C1'")),
              QStringLiteral("0"))
        << "no principal deposit set";
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from arc_ordinamento.disordp where utn_codice = "
                                          "'MARIO'")),
              QStringLiteral("4"))
        << "the last run's rows only";
}

TEST_F(DbDistintaPrelievo, ASubOrderWithoutAJobTakesTheCustomerOfItsFinishedOrder)
{
    const QStringList righe = stampa(2);
    EXPECT_FALSE(linea(righe, {"Cliente:", "K2", "BIANCHI SRL Roma"}).isEmpty()) << righe.join(u'\n').toStdString();
    EXPECT_FALSE(linea(righe, {"78"}).isEmpty());
}

TEST_F(DbDistintaPrelievo, SortedByCodeOrByLocation)
{
    // By code, then location; by location (none first), then code.
    EXPECT_EQ(componenti(stampa(1)), (QStringList{"C1", "C2", "C3", "C4"}));
    EXPECT_EQ(componenti(stampa(1, QStringLiteral("ubicazione "))), (QStringList{"C3", "C4", "C2", "C1"}));
}

TEST_F(DbDistintaPrelievo, AUserModelWithoutTheQuantityFieldsPrints)
{
    cartelle.make_dir(QStringLiteral("c/base01/report"));
    QFile modello(cartelle.path() + QStringLiteral("/c/base01/report/DISORDP_STANDARD.RTM"));
    ASSERT_TRUE(modello.open(QIODevice::WriteOnly));
    modello.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\" units=\"inch\">\n  <band kind=\"detail\" "
        "height=\"0.3\">\n    <dbtext name=\"pp_art_descrizione\" datafield=\"art_descrizione\" width=\"5\" "
        "height=\"0.25\"/>\n  </band>\n</report>\n");
    modello.close();
    const QString testo = stampa(1).join(u'\n');
    EXPECT_TRUE(testo.contains(QStringLiteral("anta"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("maniglia")));
}

} // namespace
