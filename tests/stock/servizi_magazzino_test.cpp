// A caller of the stock services written only against what those services
// promise their callers (the movement screen, the sales print, the
// generators): one movement row written with its job and lots, its
// contract-work register, and the supplier's price list it updates.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "QVCRELCTINH.h"
#include "ZZLIBRERIE_crelct.h"
#include "ZZLIBRERIE_listini.h"
#include "ZZMOVMAG.h"
#include "magazzino_di_prova.h"
#include "raizeedit_vx.h"

namespace {

class DbServiziMagazzino : public prova_stock::DbMagazzino {
protected:
    void SetUp() override
    {
        DbMagazzino::SetUp();
        ditta(QStringLiteral("insert into tlt (codice, art_codice) values ('T1', 'S1')"));
        ditta(QStringLiteral("insert into frn (codice, tla_codice) values ('F1', 'ACQ')"));
    }
    // What the movement screen does for its current row: the register of
    // the row, new or the one it has.
    void registro_della_riga(int progressivo, int riga, double quantita)
    {
        const int registro = lct_della_riga(QStringLiteral("movimenti magazzino"), progressivo, riga);
        ingresso_crelct r;
        r.creazione_modifica = registro == 0;
        r.lct_progressivo = registro;
        r.cli_codice = QStringLiteral("F1");
        r.serie_documento = QStringLiteral("B");
        r.doc_riga_origine = riga;
        r.doc_progressivo_origine = progressivo;
        r.documento_origine = QStringLiteral("movimenti magazzino");
        r.quantita = quantita;
        r.numero_documento = 45;
        r.art_codice = QStringLiteral("A1");
        r.data_documento = QDate(2024, 6, 3);
        r.data_registrazione = QDate(2024, 6, 3);
        driver->let_run(QStringLiteral("CRELCTINH"));
        QTimer::singleShot(0, [] {
            QWidget* s = QApplication::activeModalWidget();
            if (!s) {
                ADD_FAILURE() << "the register is not shown";
                return;
            }
            QApplication::setActiveWindow(s);
            EXPECT_TRUE(QTest::qWaitForWindowActive(s));
            QApplication::processEvents();
            QTest::keyClick(s, Qt::Key_Escape);
        });
        apri_crelct(r);
    }
};

TEST_F(DbServiziMagazzino, AMovementRowPostsItsJobLotsRegisterAndSupplierList)
{
    TMOVMAG scrittore(m->arcdit);
    scrittore.movmag_tmo_codice = QStringLiteral("SCA");
    scrittore.movmag_tma_codice = QStringLiteral("M1");
    scrittore.movmag_cfg_tipo = QStringLiteral("F");
    scrittore.movmag_cfg_codice = QStringLiteral("F1");
    scrittore.movmag_numero_documento = 45;
    scrittore.movmag_serie_documento = QStringLiteral("B");
    scrittore.movmag_data_registrazione = QDate(2024, 6, 3);
    scrittore.movmag_data_documento = QDate(2024, 6, 3);
    scrittore.movmag_cms_codice = QStringLiteral("C1");
    scrittore.movmag_tipologia = QStringLiteral("MAT");
    scrittore.crea_mmt();
    scrittore.movmag_art_codice = QStringLiteral("A1");
    scrittore.movmag_tma_codice_mmr = QStringLiteral("M1");
    scrittore.movmag_quantita = 6;
    scrittore.movmag_prezzo = 12;
    scrittore.movmag_importo = 72;
    scrittore.crea_mmr(true, 0);
    // The row actually written: the header the writer made, its row counter.
    const int progressivo = scrittore.movmag_progressivo_mmt;
    const int riga = scrittore.movmag_riga_mmr;
    ASSERT_EQ(riga, 1);

    registro_della_riga(progressivo, riga, scrittore.movmag_quantita);
    // Opened again for the same row: the register row is edited, not doubled.
    registro_della_riga(progressivo, riga, scrittore.movmag_quantita);

    dati_listini_documento listino;
    listino.frn_codice = scrittore.movmag_cfg_codice;
    listino.art_codice = scrittore.movmag_art_codice;
    listino.usa_prezzo_lordo_listini_vendita = QStringLiteral("si");
    listino.aggiorna_listini_vendita = QStringLiteral("no");
    listino.aggiorna_listini_acquisti = QStringLiteral("listino fornitori");
    listino.tla_codice = QStringLiteral("ACQ");
    listino.data_listino = scrittore.movmag_data_registrazione;
    listino.costo = scrittore.movmag_prezzo;
    listino.prezzo = scrittore.movmag_prezzo;
    EXPECT_TRUE(aggiorna_listini_documento(listino));
    EXPECT_EQ(listino.tipo_aggiornamento, QStringLiteral("fls"));

    const QVariantList origine{QStringLiteral("movimenti magazzino"), progressivo, riga};
    const QString della_riga = QStringLiteral(
        " where documento_origine = :o and doc_progressivo_origine = :p and doc_riga_origine = :r");
    EXPECT_EQ(righe(QStringLiteral("select cms_codice, tipologia, quantita, importo from cmm") + della_riga, origine),
              QStringList({"C1|MAT|6.000000|72.000000"}));
    EXPECT_EQ(righe(QStringLiteral("select lotto, quantita from ltm") + della_riga + QStringLiteral(" order by lotto"),
                    origine),
              QStringList({"L1|4.000000", "L2|2.000000"}));
    EXPECT_EQ(
        righe(QStringLiteral("select art_codice, art_codice_lavorazione, quantita from lct") + della_riga, origine),
        QStringList({"A1|S1|6.000000"}));
    EXPECT_EQ(righe(QStringLiteral("select frn_codice, art_codice, data_inizio, prezzo from fls")),
              QStringList({"F1|A1|2024-06-03|12.000000"}));
}

} // namespace
