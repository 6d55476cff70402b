#pragma once
// The equivalent-article windows' tests: the screen session, articles with
// one location, and a window shown modally as its caller shows it while the
// test drives it as a user would.
#include <QApplication>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "FormKit.h"
#include "SchermataDiProva.h"

namespace prova_equivalenze {

class DbEquivalenze : public vx_test::DbSchermata {
protected:
    void SetUp() override
    {
        DbSchermata::SetUp();
        m->formati.maschera_quantita = QStringLiteral("#,##0.000");
        esegui_ditta(QStringLiteral("insert into tub (codice, descrizione) values ('U1', 'scaffale 1')"));
    }
    // Articles at location U1, each described as "articolo " + its code.
    void articoli(const QStringList& codici)
    {
        for (const QString& codice : codici)
            esegui_ditta(QStringLiteral("insert into art (codice, descrizione1, descrizione2, tum_codice, tub_codice) "
                                        "values (:c, concat('articolo ', :c), 'bis', 'PZ', 'U1')"),
                         {codice});
    }
    // `articolo` can be replaced by `equivalente` (for `finito`, when given).
    void equivalenza(const QString& articolo, const QString& equivalente, const QString& finito = QString())
    {
        esegui_ditta(QStringLiteral("insert into equ (art_codice, art_codice_equivalente, art_codice_finito) values "
                                    "(:a, :e, :f)"),
                     {articolo, equivalente, finito});
    }

    // The window made as its caller makes it, given its input by `compila`,
    // shown modally and driven by `azione`, which must close it; `leggi`
    // reads its output before it is freed.
    template <class T>
    void mostra_modale(const QString& nome, const std::function<void(T&)>& compila,
                       const std::function<void(T&)>& azione, const std::function<void(T&)>& leggi)
    {
        const vcl::form_ptr<T> f = vcl::create_scoped_form<T>(nullptr);
        ASSERT_TRUE(f->esegui_form);
        compila(*f);
        driver->let_run(nome);
        bool eseguita = false;
        QTimer::singleShot(0, [&] {
            eseguita = true;
            QApplication::setActiveWindow(f.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
            azione(*f);
            if (f->isVisible()) {
                ADD_FAILURE() << "the window is still open";
                f->Close();
            }
        });
        f->ShowModal();
        EXPECT_TRUE(eseguita);
        leggi(*f);
    }

    static void tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(w, k, mod);
        QApplication::processEvents();
    }
};

} // namespace prova_equivalenze
