// The stock movement screen's label tool reaching the real label program:
// the movement's rows prepared in etiartmo, the program opened on the
// movements' mode with the focus on Conferma, and no list editor at its
// Conferma.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "ModalResult.h"
#include "QVETIART.h"
#include "QVGESMOV.h"
#include "TField.h"
#include "query_vx.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "movimento_di_prova.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// The label program whose run is only counted, registered as the program.
class TETIARTMOVPROVA : public TETIART {
    Q_OBJECT
public:
    using TETIART::TETIART;
    int stampe = 0;
    void esegue_stampa() override { ++stampe; }
};

class DbEtichetteMovimento : public prova_stock::DbMovimento {
protected:
    void SetUp() override
    {
        DbMovimento::SetUp();
        registra_classe<TETIARTMOVPROVA>(QStringLiteral("TETIART"));
        ditta(QStringLiteral("insert ignore into art (codice, descrizione1, tum_codice) values ('A5', 'vite', 'PZ')"));
        movimento(1);
        ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita) values (1, 10, "
                             "'A5', 'M1', 3)"));
    }
};

TEST_F(DbEtichetteMovimento, TheLabelToolOpensTheProgramOnTheMovementsMode)
{
    m->sessione.utente_attivo = QStringLiteral("MARIO");
    TGESMOV* f = apri();
    leggi(f, 1);
    fuoco(f->v_griglia_righe);
    driver->answer_message(vcl::mrNo, QStringLiteral("[Si] etichette per la singola riga"));
    QString modo, lista, origine;
    bool fuoco_conferma = false;
    int stampe = -1;
    driver->let_run(QStringLiteral("ETIARTMOVPROVA"));
    QTimer::singleShot(0, [&] {
        auto* e = qobject_cast<TETIARTMOVPROVA*>(QApplication::activeModalWidget());
        ASSERT_NE(e, nullptr);
        modo = e->v_selezione->Text();
        lista = e->tabella_ordinamento_gestioni;
        origine = e->origine;
        fuoco_conferma = e->focusWidget() == e->v_conferma;
        // Conferma needs no list editor: the movement's list is printed.
        e->v_confermaClick(e->v_conferma);
        stampe = e->stampe;
        e->Close();
    });
    f->tool_etiart->Click();
    EXPECT_EQ(modo, QStringLiteral("movimenti magazzino"));
    EXPECT_EQ(lista, QStringLiteral("etiartmo"));
    EXPECT_EQ(origine, QStringLiteral("magazzino"));
    EXPECT_TRUE(fuoco_conferma);
    EXPECT_EQ(stampe, 1);
    auto q = db::query(m->arcsor, QStringLiteral("select codice from etiartmo where utn_codice = 'MARIO'"));
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsString(), QStringLiteral("A5"));
}

} // namespace

#include "QVETIART_movimenti_test.moc"
