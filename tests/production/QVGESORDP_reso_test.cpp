// A production order made for a returned item: Alt+F9 on a new order's
// finished article picks the return, copies its article, batch and notes,
// and storing the order appends its production row to the return.
#include "QVGESORDP.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVEVARMA.h"
#include "TField.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tautorizzazione_reso.h"

namespace {

using prova_production::DbOrdineProduzione;

// Records each crea_rmr with the fields it found.
class rma_del_reso : public trma {
public:
    // The list belongs to the fixture and is held by reference, so lines written by one engine
    // stay readable after that engine is destroyed.
    explicit rma_del_reso(QStringList& righe) : righe_(righe) {}
    void crea_rmt() override {}
    // Writes nothing to the database: the thirteen fields become one line joined by '|', in the
    // order the expected text uses. An empty field leaves two bars together, so
    // `produzione||produzione` means an empty f_cfg_codice.
    void crea_rmr() override
    {
        righe_ << QStringList{QString::number(f_progressivo),
                              f_intestatario,
                              f_tipo_documento,
                              f_cfg_codice,
                              f_documento_origine,
                              f_data_documento.toString(Qt::ISODate),
                              QString::number(f_numero_documento),
                              f_serie_documento,
                              f_lot_codice,
                              QString::number(f_doc_progressivo_origine),
                              QString::number(f_doc_riga_origine),
                              QString::number(f_quantita_entrate),
                              QString::number(f_quantita_uscite)}
                      .join(u'|');
    }
    void cancella_rmt() override {}
    void cancella_rmr() override {}

private:
    QStringList& righe_;
};

// Swaps the return engine for the recorder and answers the return-search window from the test, so
// what the screen hands over can be compared as text. A test calls con_motore before apri, and
// ricerca before an Alt+F9 that should open the window.
class DbResoOrdine : public DbOrdineProduzione {
protected:
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        // The company's type, and articles the fields accept without warnings.
        impostazioni(QStringLiteral("top_codice = 'T2'"));
        esegui_ditta(QStringLiteral("update art set tipo_articolo = 'fiscale'"));
        // The return's article keeps batches, so its batch stays on the order.
        esegui_ditta(QStringLiteral("update art set lotti = 'si' where codice = 'A2'"));
        esegui_ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio) values ('A1', 'LT'), "
                                    "('A2', 'LT')"));
    }
    void TearDown() override
    {
        // The creator installed by con_motore captures this fixture, so it is replaced by an empty
        // one before the object goes away; otherwise a later call would reach a destroyed fixture.
        imposta_creatore_rma({});
        DbOrdineProduzione::TearDown();
    }
    void con_motore()
    {
        imposta_creatore_rma([this](TMyConnection_vx*) { return std::make_unique<rma_del_reso>(righe_reso); });
    }
    // The next TEVARMA: what it was given, and the return `progressivo`
    // of article A2 handed back.
    void ricerca(QStringList& data, int progressivo)
    {
        // The handler runs later, when Alt+F9 opens the window, and holds `data` by reference: the
        // caller's list must still exist then. Zero stands for leaving without a choice, so the
        // fields stay untouched and mrCancel is returned.
        driver->handle_form(QStringLiteral("TEVARMA"), [&data, progressivo](QWidget* w) {
            auto* r = dynamic_cast<TEVARMA*>(w);
            data << r->modulo + u'|' + r->art_codice;
            if (progressivo != 0) {
                r->progressivo = progressivo;
                r->art_codice = QStringLiteral("A2");
                r->lot_codice = QStringLiteral("L9");
                r->note_documento = QStringLiteral("graffiato");
                r->note_interne = QStringLiteral("interne");
            }
            return int(progressivo != 0 ? vcl::mrOk : vcl::mrCancel);
        });
    }
    void alt_f9(TGESORDP* f)
    {
        fuoco(f->v_art_codice_finiti);
        tasto(f->v_art_codice_finiti, Qt::Key_F9, Qt::AltModifier);
    }
    QStringList righe_reso;
};

TEST_F(DbResoOrdine, AltF9TakesTheReturnAndStoringTheOrderRecordsItsProductionRow)
{
    // The return's batch stays on an article managed by batches.
    esegui_ditta(QStringLiteral("update art set lotti = 'si' where codice = 'A2'"));
    con_motore();
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    nuovo(f);
    // Set before the return is picked, so the later check can tell that the return's note is added
    // after the existing description and does not replace it. The internal note `interne` is
    // handed back too and must not show up there.
    f->tabella->FieldByName(QStringLiteral("descrizione"))->set_AsString(QStringLiteral("lavorazione"));
    digita(f->v_art_codice_finiti, QStringLiteral("A1"));
    QStringList dati;
    ricerca(dati, 5);
    alt_f9(f);
    EXPECT_EQ(dati, QStringList{"produzione|A1"});
    EXPECT_EQ(f->progressivo_rma, 5);
    EXPECT_EQ(campo(f, "art_codice"), QStringLiteral("A2"));
    EXPECT_EQ(f->art_finiti->FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("A2"))
        << "the article read again";
    EXPECT_EQ(campo(f, "lot_codice"), QStringLiteral("L9"));
    EXPECT_EQ(campo(f, "descrizione"), QStringLiteral("lavorazione\r\n\r\ngraffiato"));

    // Leaving the article keeps the return's batch.
    digita(f->v_quantita_finiti, QStringLiteral("4"));
    EXPECT_EQ(campo(f, "lot_codice"), QStringLiteral("L9"));
    f->tabella->FieldByName(QStringLiteral("numero_documento"))->set_AsInteger(8);
    fuoco(f->v_quantita_finiti);
    tasto(f->v_quantita_finiti, Qt::Key_Return, Qt::ControlModifier);
    const QString progressivo = valore_ditta(QStringLiteral("select max(progressivo) from opt"));
    ASSERT_NE(progressivo, QString());
    // concat_ws skips nulls, so a null column would shift the parts; the check for four parts
    // stops the test before they are used.
    const QString ordine = valore_ditta(
        QStringLiteral("select concat_ws('|', data_documento, numero_documento, serie_documento, lot_codice) from opt "
                       "where progressivo = :p"),
        {progressivo});
    const QStringList o = ordine.split(u'|');
    ASSERT_EQ(o.size(), 4);
    // Return 5 receives the stored order as its origin: date, number and series are read back from
    // opt, %4 is the order's progressivo, the origin row is 0, and the 4 pieces count as incoming
    // with 0 outgoing.
    EXPECT_EQ(righe_reso,
              QStringList{QStringLiteral("5|interno|produzione||produzione|%1|%2|%3|L9|%4|0|4|0")
                              .arg(o[0], o[1], o[2], progressivo)});
    EXPECT_EQ(o[3], QStringLiteral("L9"));
    EXPECT_EQ(f->progressivo_rma, 0) << "the pending return cleared";
    // Called again by hand: storing has reset progressivo_rma to 0, so the list must still hold
    // one line.
    f->registra_reso_produzione();
    EXPECT_EQ(righe_reso.size(), 1) << "nothing pending, nothing recorded";
}

TEST_F(DbResoOrdine, AltF9ChangesNothingWithoutAChoiceOrAnEngine)
{
    con_motore();
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    nuovo(f);
    digita(f->v_art_codice_finiti, QStringLiteral("A1"));
    const auto invariato = [&](const char* lotto) {
        EXPECT_EQ(f->progressivo_rma, 0);
        EXPECT_EQ(campo(f, "art_codice"), QStringLiteral("A1"));
        EXPECT_EQ(campo(f, "lot_codice"), QLatin1String(lotto));
    };
    {
        SCOPED_TRACE("esci");
        QStringList dati;
        ricerca(dati, 0);
        alt_f9(f);
        EXPECT_EQ(dati.size(), 1);
        invariato("");
    }
    {
        SCOPED_TRACE("no engine: no window");
        // Moving the engine out leaves f->rma null. No handler is queued here, so a window opening
        // would be unexpected. The engine goes back before the checks.
        auto motore = std::move(f->rma);
        alt_f9(f);
        f->rma = std::move(motore);
        invariato("");
    }
}

TEST_F(DbResoOrdine, AltF9OnAStoredOrderOpensNothing)
{
    ordine(1, QStringLiteral("T1"), QStringLiteral("lot_codice"), {QStringLiteral("L1")});
    con_motore();
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    leggi(f, 1);
    // Nothing is queued for TEVARMA: on a stored order the key must neither open the search nor
    // touch batch L1.
    alt_f9(f);
    EXPECT_EQ(f->progressivo_rma, 0);
    EXPECT_EQ(campo(f, "lot_codice"), QStringLiteral("L1"));
}

} // namespace
