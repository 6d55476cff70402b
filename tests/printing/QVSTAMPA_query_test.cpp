// The print form's sort orders and extra filters chosen at Conferma.
#include "QVSTAMPA.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "FormKit.h"
#include "QVPARSTAMPA.h"
#include "QVSTAMPAORDER.h"
#include "QVSTAMPAPROVA.h"
#include "QVSTAMPAWHERE.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzGroupBox.h"
#include "TRzPanel.h"
#include "elaborazioni_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

class DbStampaQuery : public vx_test::DbElabora {
protected:
    void SetUp() override
    {
        DbElabora::SetUp();
        prova_stampa = impostazione_stampa_prova{};
        inizializza_QVSTAMPAPROVA();
        esegui_arc(QStringLiteral(
            "insert into prg (codice, descrizione, record_standard) values ('STAMPAPROVA', 'stampa di prova', 'no')"));
        esegui_ditta(
            QStringLiteral("insert into art (codice, descrizione, pezzi_confezione, data_ora_creazione) values "
                           "('A1', 'vite ab', 5, '2024-12-31 08:00'), ('A2', 'bullone', 10, '2024-12-30 09:00'), "
                           "('A3', 'dado ab', 20, '2024-12-31 18:00'), ('A4', 'x''y', 15, '2025-01-01 10:00')"));
    }
    void TearDown() override
    {
        if (QPointer<TSTAMPAPROVA> f = lanciata<TSTAMPAPROVA>())
            f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vcl::UnRegisterClass(QStringLiteral("TSTAMPAPROVA"));
        DbElabora::TearDown();
    }

    // The print program opened by its code, active.
    TSTAMPAPROVA* apri()
    {
        EXPECT_TRUE(m->esegui_programma(QStringLiteral("stampaprova"), QVariant(), false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TSTAMPAPROVA* f = lanciata<TSTAMPAPROVA>();
        if (f) {
            f->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        }
        return f;
    }
    void testo_query(const QString& testo)
    {
        esegui_arc(QStringLiteral("update prg set testo_query = :t where codice = 'STAMPAPROVA'"), {testo});
    }
    void riga(const char* tabella, const QString& descrizione, const QString& testo)
    {
        esegui_arc(QStringLiteral("insert into ") + QLatin1String(tabella) +
                       QStringLiteral(" (prg_codice, descrizione, testo) values ('STAMPAPROVA', :d, :t)"),
                   {descrizione, testo});
    }
    // The next parameters dialog gets `valori`, one per input, and Conferma.
    void valori_filtro(const QStringList& valori)
    {
        rispondi_dialogo(QStringLiteral("TPARSTAMPA"), [valori](QWidget* w) {
            auto* d = qobject_cast<TPARSTAMPA*>(w);
            for (size_t i = 0; i < d->campo.size(); ++i) {
                const QString v = valori.value(int(i));
                if (auto* data = qobject_cast<trzdatetimeedit_vx*>(d->campo[i]))
                    data->set_Date(QDate::fromString(v, QStringLiteral("yyyy-MM-dd")));
                else if (auto* numero = qobject_cast<trznumericedit_vx*>(d->campo[i]))
                    numero->set_Value(v.toDouble());
                else
                    qobject_cast<trzedit_vx*>(d->campo[i])->set_Text(v);
            }
            d->v_conferma->click();
        });
    }
    static QStringList righe(TMyQuery_vx* q)
    {
        QStringList r;
        for (q->First(); !q->Eof(); q->Next())
            r << q->Fields(0)->AsString();
        return r;
    }
    // The next chooser named `nome` gets the key `tasto` on its grid, the
    // current row moved down `giu` times first; a key that does not close
    // it is followed by the close button.
    void scelta(const QString& nome, int tasto, Qt::KeyboardModifiers m = Qt::NoModifier, int giu = 0)
    {
        rispondi_dialogo(nome, [=](QWidget* w) {
            auto* s = qobject_cast<tscelta_stampa*>(w);
            for (int i = 0; i < giu; ++i)
                s->query->Next();
            if (tasto)
                QTest::keyClick(s->v_griglia, Qt::Key(tasto), m);
            if (s->isVisible()) {
                ++rimaste_aperte;
                s->Close();
            }
        });
    }
    int rimaste_aperte = 0;
};

TEST_F(DbStampaQuery, ASortOrderChooserOpensAtEveryConfermaOnlyWhenTheProgramHasRows)
{
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    f->v_conferma->click();
    EXPECT_EQ(f->stampe, 1) << "no chooser: the driver fails on any dialog";
    EXPECT_TRUE(f->ordinamento_torder.isEmpty());

    riga("torder", QStringLiteral("per descrizione"), QStringLiteral("descrizione desc"));
    riga("torder", QStringLiteral("per codice"), QStringLiteral("codice"));
    struct caso_scelta {
        const char* nome;
        int tasto;
        Qt::KeyboardModifiers modificatori;
        int giu;
        const char* atteso;
        int aperte;
    };
    const caso_scelta casi[] = {
        {"Enter on the first row", Qt::Key_Return, Qt::NoModifier, 0, "codice", 0},
        {"Enter on the second row", Qt::Key_Enter, Qt::NoModifier, 1, "descrizione desc", 0},
        {"Shift+Enter does nothing", Qt::Key_Return, Qt::ShiftModifier, 0, "", 1},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, 0, "", 0},
        {"the close button", 0, Qt::NoModifier, 0, "", 1},
    };
    for (const caso_scelta& c : casi) {
        SCOPED_TRACE(c.nome);
        rimaste_aperte = 0;
        f->ordinamento_torder = QStringLiteral("prima");
        scelta(QStringLiteral("TSTAMPAORDER"), c.tasto, c.modificatori, c.giu);
        f->v_conferma->click();
        EXPECT_EQ(f->ordinamento_torder, QLatin1String(c.atteso));
        EXPECT_EQ(rimaste_aperte, c.aperte);
    }
    EXPECT_EQ(f->stampe, 6);
}

} // namespace
