// The postings of a stock row the sales print's emission has written: the
// job movement by the movement type, the lots of an article with lots and
// the location movement of a fiscal article, each with the movement row as
// its origin.
#include <gtest/gtest.h>
#include <memory>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVCARCMMINH.h"
#include "RegoleLotti.h"
#include "ZZMOVMAG.h"
#include "staven_di_prova.h"

namespace {

// Runs the form's three posting methods one at a time on a movement that has just been written.
// The methods work from the fields of the form's movmag, so a test fills these first, as a rule
// through riga_scritta, and then calls one crea_movimenti method. What was posted is read back
// from cmm, ltm and ubm, or from the job window when one opens.
class DbStavenMovimenti : public vx_test::DbStaven {
protected:
    // Built from admin() and the company's schema name, so it can be made only after
    // DbStaven::SetUp and is released before DbStaven::TearDown.
    std::unique_ptr<vx_test::RegoleMagazzino> regole;
    TSTAVEN* f = nullptr;

    void SetUp() override
    {
        DbStaven::SetUp();
        regole = std::make_unique<vx_test::RegoleMagazzino>(admin(), names().ditta);
        for (const char* foglio : {"dit02", "dit04"})
            esegui_arc(QStringLiteral("insert into ") + QLatin1String(foglio) +
                       QStringLiteral(" (codice) values ('T1')"));
        riapri();
        // AL and AN are both fiscal and differ in their lots, which isolates the lot posting; SV
        // is a service, for the case where no location is posted. All three name the location U1.
        esegui_ditta(QStringLiteral("insert into art (codice, tipo_articolo, lotti, scarico_lotti_automatico, "
                                    "tub_codice) values ('AL', 'fiscale', 'si', 'fifo', 'U1'), ('AN', 'fiscale', "
                                    "'no', 'nessuno', 'U1'), ('SV', 'servizio', 'no', 'nessuno', 'U1')"));
        esegui_ditta(QStringLiteral("insert into tma (codice, descrizione) values ('M1', 'sede')"));
        esegui_ditta(QStringLiteral("insert into tub (codice, ubicazione_unica) values ('U1', 'si')"));
        // The types differ in the columns the postings depend on: VNC has jobs off, VCO names
        // 'costo' itself, and RES increases the stock where the others decrease it. The code XXX
        // used by the tests is deliberately not inserted, so it stands for a movement type that is
        // not found.
        esegui_ditta(QStringLiteral(
            "insert into tmo (codice, descrizione, esistenza, commesse, lotti, tipo_movimento_commesse) values "
            "('VEN', 'vendita', 'decrementa', 'si', 'si', ''), ('VNC', 'vendita senza commesse', 'decrementa', "
            "'no', 'si', ''), ('VCO', 'vendita al costo', 'decrementa', 'si', 'no', 'costo'), ('RES', 'reso', "
            "'incrementa', 'si', 'no', '')"));
        // Ten pieces of L1 cover the 3 that the lot test takes. The origin 'carico' keeps this
        // load out of the queries, which filter on 'movimenti magazzino'.
        esegui_ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, "
                                    "quantita, documento_origine) values (1001, 'AL', 'L1', 'M1', 'incrementa', 10, "
                                    "'carico')"));
        f = apri(QStringLiteral("STAFAIV"));
    }
    void TearDown() override
    {
        regole.reset();
        DbStaven::TearDown();
    }

    // The emission's stock row of a movement of `tmo`: header and row
    // written by the form's writer, its postings off, as the emission leaves
    // them; the movement's key.
    int riga_scritta(const char* tmo, const char* art, double quantita)
    {
        // The order matters: the header fields are filled before crea_mmt writes them, and the row
        // can be tied to its header only afterwards, when movmag_progressivo_mmt holds the new
        // key. That key is copied to movmag_progressivo before crea_mmr writes the row.
        TMOVMAG& w = *f->movmag;
        w.movmag_tmo_codice = QLatin1String(tmo);
        w.movmag_tma_codice = QStringLiteral("M1");
        w.movmag_data_registrazione = QDate(2024, 3, 4);
        w.movmag_data_documento = QDate(2024, 3, 1);
        w.movmag_numero_documento = 15;
        w.movmag_serie_documento = QStringLiteral("A");
        w.movmag_cfg_tipo = QStringLiteral("C");
        w.movmag_cfg_codice = QStringLiteral("C1");
        w.crea_mmt();
        w.movmag_progressivo = w.movmag_progressivo_mmt;
        w.movmag_riga = 1;
        w.movmag_art_codice = QLatin1String(art);
        w.movmag_tma_codice_mmr = QStringLiteral("M1");
        w.movmag_quantita = quantita;
        w.movmag_importo = 40;
        w.crea_mmr(false, 0);
        return w.movmag_progressivo_mmt;
    }
    // The trailing 1 is the row number that riga_scritta gives to each row it writes.
    QString origine(int progressivo) const
    {
        return QStringLiteral("movimenti magazzino/") + QString::number(progressivo) + QStringLiteral("/1");
    }
};

struct caso_commessa {
    const char* tmo;
    // Empty: no job window.
    const char* costo_ricavo;
    // Multiplies both the amount and the quantity expected in the window; 0 goes with the cases
    // that open none.
    int segno;
};

TEST_F(DbStavenMovimenti, TheJobWindowOpensByTheMovementTypeSigned)
{
    ASSERT_TRUE(f);
    // A type without its own cost or revenue follows the stock: VEN decreases it and gives
    // revenue, RES increases it and gives cost, both positive. VCO decreases the stock but names
    // 'costo', so the cost turns negative: the amount 40 becomes -40 and the quantity 2 becomes
    // -2.
    const caso_commessa casi[] = {
        {"VNC", "", 0}, {"VEN", "ricavo", 1}, {"VCO", "costo", -1}, {"RES", "costo", 1}, {"XXX", "", 0}};
    for (const caso_commessa& c : casi) {
        SCOPED_TRACE(c.tmo);
        const int mmt = riga_scritta(c.tmo, "AN", 2);
        int aperture = 0;
        QString costo_ricavo, origine_vista;
        double importo = 0, quantita = 0;
        int segno = 0;
        // The handler is registered only where a window is expected; in the other cases a window
        // would find no handler and the driver would fail the test.
        if (*c.costo_ricavo)
            driver->handle_form(QStringLiteral("CARCMMINH"), [&](QWidget* w) {
                auto* m = dynamic_cast<TCARCMMINH*>(w);
                ++aperture;
                // A window of another class still counts as opened, but leaves costo_ricavo empty,
                // so the comparison below fails instead of the handler crashing.
                if (m) {
                    costo_ricavo = m->costo_ricavo;
                    importo = m->importo;
                    quantita = m->quantita;
                    segno = m->segno;
                    QStringList o;
                    // The window's key is a list. Joined by slashes it gives the movement's
                    // origin, with its row, and a last element 0.
                    for (const QVariant& v : m->codice.toList())
                        o << v.toString();
                    origine_vista = o.join(u'/');
                }
                return int(vcl::mrCancel);
            });
        f->crea_movimenti_commesse_documento();
        // The count covers the whole table, so the last case, XXX, also requires that the
        // cancelled windows before it stored nothing.
        if (!*c.costo_ricavo) {
            EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from cmm")), QStringLiteral("0"));
            continue;
        }
        EXPECT_EQ(aperture, 1);
        EXPECT_EQ(costo_ricavo, QLatin1String(c.costo_ricavo));
        EXPECT_EQ(segno, c.segno);
        EXPECT_EQ(importo, 40 * c.segno);
        EXPECT_EQ(quantita, 2 * c.segno);
        EXPECT_EQ(origine_vista, origine(mmt) + QStringLiteral("/0"));
    }
}

TEST_F(DbStavenMovimenti, AnArticleWithLotsTakesItsLotsFromTheMovementRow)
{
    ASSERT_TRUE(f);
    const int mmt = riga_scritta("VEN", "AL", 3);
    f->crea_movimenti_lotti_documento();
    // Multiplying by 1e0 turns a decimal into a floating number, so the server prints 3 and not 3
    // followed by its decimals.
    const QString lotti = QStringLiteral(
        "select group_concat(concat_ws('/', lotto, quantita * 1e0, esistenza, documento_origine, "
        "doc_progressivo_origine, doc_riga_origine, numero_documento * 1e0, cfg_codice) order by id) from ltm where "
        "documento_origine = 'movimenti magazzino'");
    EXPECT_EQ(valore_ditta(lotti),
              QStringLiteral("L1/3/decrementa/movimenti magazzino/") + QString::number(mmt) +
                  QStringLiteral("/1/15/C1"));
    riga_scritta("VEN", "AN", 3);
    f->crea_movimenti_lotti_documento();
    // No window either: the driver fails on one.
    riga_scritta("XXX", "AL", 3);
    f->crea_movimenti_lotti_documento();
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from ltm where documento_origine = 'movimenti magazzino'")),
              QStringLiteral("1"))
        << "an article without lots, or a movement type not found, posts none";
}

TEST_F(DbStavenMovimenti, AFiscalRowOfAQuantityGetsItsLocationWhenLocationsAreKept)
{
    ASSERT_TRUE(f);
    const QString ubm = QStringLiteral("select group_concat(concat_ws('/', art_codice, tub_codice, tipo_movimento, "
                                       "quantita * 1e0, documento_origine, doc_progressivo_origine, doc_riga_origine) "
                                       "order by id) from ubm");
    // With no rows group_concat gives NULL, which compares here as an empty string.
    riga_scritta("VEN", "AN", 2);
    f->crea_movimenti_ubicazioni_documento();
    EXPECT_EQ(valore_ditta(ubm), QString()) << "the company keeps no locations";

    // The setting changes while the form stays open, so the next posting has to see it without a
    // riapri().
    impostazione_foglio(QStringLiteral("dit04"), QStringLiteral("ubicazione_multipla"), QStringLiteral("si"));
    const int mmt = riga_scritta("VEN", "AN", 2);
    f->crea_movimenti_ubicazioni_documento();
    const QString attesa = QStringLiteral("AN/U1/scarico/2/movimenti magazzino/") + QString::number(mmt) +
        QStringLiteral("/1");
    EXPECT_EQ(valore_ditta(ubm), attesa);

    riga_scritta("VEN", "AN", 0);
    f->crea_movimenti_ubicazioni_documento();
    // Only the form's fields change here, no new row is written: the article type alone must stop
    // the posting. Since ubm lists the whole table, one extra location would lengthen the result.
    f->movmag->movmag_art_codice = QStringLiteral("SV");
    f->movmag->movmag_quantita = 2;
    f->crea_movimenti_ubicazioni_documento();
    EXPECT_EQ(valore_ditta(ubm), attesa) << "a quantity of 0 or a service posts none";
}

} // namespace
