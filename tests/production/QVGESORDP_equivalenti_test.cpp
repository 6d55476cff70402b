// The production order's equivalent articles: the finished article from
// the multi-level equivalents window, a component from the equivalents in
// stock, each window given what the order shows and its choice applied.
#include "QVGESORDP.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVANAEQU.h"
#include "QVVISEQU.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

using prova_production::DbOrdineProduzione;

class DbEquivalentiOrdine : public DbOrdineProduzione {
protected:
    // The next TVISEQU hands back `scelto`.
    void equivalente_finito(const QString& scelto)
    {
        driver->handle_form(QStringLiteral("TVISEQU"), [scelto](QWidget* w) {
            dynamic_cast<TVISEQU*>(w)->codice = scelto;
            return int(vcl::mrOk);
        });
    }
    // The next TANAEQU: what it was given, and `scelto` handed back.
    void equivalente_componente(QStringList& dati, const QString& scelto)
    {
        driver->handle_form(QStringLiteral("TANAEQU"), [&dati, scelto](QWidget* w) {
            auto* a = dynamic_cast<TANAEQU*>(w);
            dati << a->art_codice + u'|' + a->tma_codice + u'|' + a->art_codice_filtro;
            a->art_codice_assegnato = scelto;
            return int(vcl::mrOk);
        });
    }
};

TEST_F(DbEquivalentiOrdine, TheFinishedArticleTakesTheEquivalentChosen)
{
    // Articles the field accepts without warnings.
    esegui_ditta(QStringLiteral("update art set tipo_articolo = 'fiscale'"));
    esegui_ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio) values ('A1', 'LT'), ('A2', "
                                "'LT')"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    nuovo(f);
    digita(f->v_art_codice_finiti, QStringLiteral("A1"));
    fuoco(f->v_art_codice_finiti);
    ASSERT_TRUE(f->v_visequ->isEnabled()) << "entering the article opens the command";

    // The same code back: nothing changes.
    equivalente_finito(QStringLiteral("A1"));
    f->v_visequ->click();
    EXPECT_EQ(campo(f, "art_codice"), QStringLiteral("A1"));

    // A quantity of its own: the field refuses to be left at 0.
    f->tabella->FieldByName(QStringLiteral("quantita"))->set_AsFloat(1);
    fuoco(f->v_quantita_finiti);
    // Leaving the article closes the command; entering it again opens it.
    EXPECT_FALSE(f->v_visequ->isEnabled());
    fuoco(f->v_art_codice_finiti);
    equivalente_finito(QStringLiteral("A2"));
    f->v_visequ->click();
    EXPECT_EQ(campo(f, "art_codice"), QStringLiteral("A2"));
    EXPECT_EQ(f->art_finiti->FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("A2"))
        << "the article checked";
    EXPECT_EQ(f->tab_control->ActivePage(), f->tab_pagina1);
    EXPECT_EQ(QApplication::focusWidget(), f->v_art_codice_finiti);
}

TEST_F(DbEquivalentiOrdine, AComponentFromTheEquivalentsInItsDeposit)
{
    ordine(1, QStringLiteral("T1"), QStringLiteral("tma_codice_materie_prime"), {QStringLiteral("MP")});
    esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, tma_codice) values (1, 1, "
                                "'A2', 2, 'DT'), (1, 2, 'A2', 1, '')"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    f->cancella_senza_righe = false;
    leggi(f, 1);
    QStringList dati;

    f->tabella_righe->First();
    equivalente_componente(dati, QStringLiteral("LT"));
    f->scegli_equivalente_componente(QString());
    EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("art_codice"))->AsString(), QStringLiteral("LT"));
    f->tabella_righe->Cancel();

    // A row without a deposit shows the header's; the filter button gives
    // the finished article; an empty choice changes nothing.
    f->tabella_righe->Last();
    equivalente_componente(dati, QString());
    f->v_equivalenti_filtro->OnClick(f->v_equivalenti_filtro);
    EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("art_codice"))->AsString(), QStringLiteral("A2"));
    EXPECT_EQ(dati, (QStringList{"A2|DT|", "A2|MP|A1"}));
}

} // namespace
