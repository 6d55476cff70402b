/*
 * Checks how the module's lookup openers pick a window class, hand their arguments to it and bring
 * the user's choice back. Each test registers a handler on a DialogDriver and then calls an
 * opener, because the handler answers for the window while the call is running. The usual handler
 * copies the window's fields into `visto`, puts a choice into the shared `passaggio.valore_lookup`
 * and returns mrOk. Back in the test, the copy shows what went in, and the caller's variable or
 * list shows what came out.
 */
#include "QVVIS20INH.h"
#include "QVVISINH.h"

#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DialogDriver.h"
#include "ModuloDiProva.h"
#include "TMyConnection.h"
#include "Variants.h"

namespace {

// What the lookup window was handed when it showed.
struct vista {
    QString classe;
    TMyConnection* databasename = nullptr;
    QString nomelookup, chiave_fissa, multiselezione, programma_gestione;
    QVariant filtro_01, filtro_02, filtro_03, valore_iniziale;
    bool obbligatorio = false;
};

class DbLookupOpeners : public vx_test::DbModuloSessione {
protected:
    TARC* m = nullptr;
    vista visto;

    void SetUp() override
    {
        DbModuloSessione::SetUp();
        // `m` is borrowed from the smart pointer in `prova`, which the base SetUp has to fill
        // first; it must not be deleted here.
        m = prova->modulo.get();
        // Both window classes are registered, since the company setting may ask for either one.
        inizializza_QVVISINH();
        inizializza_QVVIS20INH();
    }
    // The window chooses `scelta` (nothing when null) and adds it to the list.
    void scegli(vx_test::DialogDriver& driver, const QString& classe, const QVariant& scelta)
    {
        driver.handle_form(classe, [this, scelta](QWidget* w) {
            auto* f = dynamic_cast<tfinestra_lookup*>(w);
            // The values follow the field order of `vista`, so a field added there needs its value
            // at the same place here. The starting value is read now, before the choice overwrites
            // it.
            visto = {QString::fromLatin1(w->metaObject()->className()),
                     f->databasename,
                     f->nomelookup,
                     f->chiave_fissa,
                     f->multiselezione,
                     f->programma_gestione,
                     f->filtro_01,
                     f->filtro_02,
                     f->filtro_03,
                     ARC->passaggio.valore_lookup,
                     f->obbligatorio};
            if (scelta.isValid()) {
                ARC->passaggio.valore_lookup = scelta;
                // The list pointer may be null, and then the choice travels through valore_lookup
                // alone.
                if (f->lista_multiselezione)
                    f->lista_multiselezione->append(scelta.toString());
            }
            return int(vcl::mrOk);
        });
    }
};

} // namespace

TEST_F(DbLookupOpeners, TheCompanySettingChoosesTheWindow)
{
    struct Caso {
        QString nuovo_vis;
        QString classe;
    };
    // Of the three settings, "si" alone opens TVIS20INH; "no" and an empty one both lead to
    // TVISINH.
    for (const Caso& c : {Caso{"si", "TVIS20INH"}, Caso{"no", "TVISINH"}, Caso{"", "TVISINH"}}) {
        SCOPED_TRACE(c.nuovo_vis.toStdString());
        imposta(QStringLiteral("dit"), {QStringLiteral("nuovo_vis")}, {c.nuovo_vis});
        vx_test::DialogDriver driver;
        scegli(driver, c.classe, QStringLiteral("A2"));
        QVariant valore = QStringLiteral("A1");
        m->apri_lookup(m->arcdit, QStringLiteral("art"), QStringLiteral("art"), valore, 1, 2, 3, QStringLiteral("no"),
                       QStringLiteral("K"), QStringLiteral("GESART"));
        EXPECT_EQ(visto.classe, c.classe);
        EXPECT_EQ(visto.valore_iniziale, QVariant(QStringLiteral("A1")));
        EXPECT_EQ(visto.databasename, m->arcdit);
        EXPECT_EQ(visto.nomelookup, QStringLiteral("art"));
        EXPECT_EQ(visto.chiave_fissa, QStringLiteral("K"));
        EXPECT_EQ(visto.programma_gestione, QStringLiteral("GESART"));
        EXPECT_EQ(visto.filtro_03, QVariant(3));
        EXPECT_FALSE(visto.obbligatorio);
        EXPECT_EQ(valore, QVariant(QStringLiteral("A2")));
    }
}

TEST_F(DbLookupOpeners, TaggedUsersSeeOnlyTheirCustomersAndContacts)
{
    struct Caso {
        QString tag_filtro;
        QString nome;
        QString nome_visto;
        QVariant filtro_visto;
    };
    // The user's tag replaces the caller's filter F1 when tag_filtro is "si" and the lookup is on
    // customers or contacts, whatever the case of its name: CLIENTI becomes cliag with T7.
    // Articles, and customers with "no", keep both name and filter.
    const Caso casi[] = {{"si", "CLIENTI", "cliag", QStringLiteral("T7")},
                         {"si", "nominativi", "nomag", QStringLiteral("T7")},
                         {"si", "art", "art", QStringLiteral("F1")},
                         {"no", "clienti", "clienti", QStringLiteral("F1")}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        imposta(QStringLiteral("utn"), {QStringLiteral("tag_filtro"), QStringLiteral("tag_codice")},
                {c.tag_filtro, QStringLiteral("T7")});
        vx_test::DialogDriver driver;
        scegli(driver, QStringLiteral("TVISINH"), QVariant());
        QVariant valore = QStringLiteral("resta");
        m->apri_lookup(m->arcdit, QString(), c.nome, valore, QStringLiteral("F1"), vcl::Null(), vcl::Null(),
                       QStringLiteral("no"), QString(), QString());
        EXPECT_EQ(visto.nomelookup, c.nome_visto);
        EXPECT_EQ(visto.filtro_01, c.filtro_visto);
        EXPECT_EQ(valore, QVariant(QStringLiteral("resta"))) << "nothing chosen: the value stays";
    }
}

TEST_F(DbLookupOpeners, TheListAndTheRequiredChoiceReachTheWindow)
{
    QStringList lista{QStringLiteral("X")};
    QVariant valore;
    {
        vx_test::DialogDriver driver;
        scegli(driver, QStringLiteral("TVISINH"), QStringLiteral("B"));
        m->apri_lookup_lista(m->arc, QString(), QStringLiteral("utn"), valore, vcl::Null(), vcl::Null(), vcl::Null(),
                             QStringLiteral("si"), QString(), QString(), lista);
    }
    EXPECT_EQ(visto.multiselezione, QStringLiteral("si"));
    // The choice is appended: X was in the list before the call and stays in front of B.
    EXPECT_EQ(lista, (QStringList{QStringLiteral("X"), QStringLiteral("B")}));
    {
        vx_test::DialogDriver driver;
        scegli(driver, QStringLiteral("TVISINH"), QStringLiteral("C"));
        m->apri_lookup_obbligatorio(m->arc, QString(), QStringLiteral("utn"), valore, vcl::Null(), vcl::Null(),
                                    vcl::Null(), QStringLiteral("no"), QString(), QString(), true);
    }
    EXPECT_TRUE(visto.obbligatorio);
    EXPECT_EQ(valore, QVariant(QStringLiteral("C")));
}

TEST_F(DbLookupOpeners, AChoiceIsToldFromAnEscThatKeepsTheValue)
{
    for (const bool sceglie : {true, false}) {
        vx_test::DialogDriver driver;
        // This handler leaves valore_lookup alone, so A1 comes back both times and the value
        // cannot tell choosing A1 from giving up. The modal result can, and lookup_scelto records
        // it.
        driver.handle_form(QStringLiteral("TVISINH"),
                           [sceglie](QWidget*) { return int(sceglie ? vcl::mrOk : vcl::mrCancel); });
        QVariant valore = QStringLiteral("A1");
        m->apri_lookup(m->arcdit, QString(), QStringLiteral("art"), valore, vcl::Null(), vcl::Null(), vcl::Null(),
                       QStringLiteral("no"), QString(), QString());
        EXPECT_EQ(m->passaggio.lookup_scelto, sceglie);
        EXPECT_EQ(valore, QVariant(QStringLiteral("A1")));
    }
}
