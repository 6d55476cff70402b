#include "selezioni_di_prova.h"

#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "ModalResult.h"
#include "inizializza_criteria.h"

tvis_selezioni_prova::tvis_selezioni_prova(QWidget* owner) : vcl::TForm(owner)
{
    setObjectName(QStringLiteral("TVISINH"));
}

namespace vx_test {

void DbSelezioni::SetUp()
{
    DbModuloCollegato::SetUp();
    prova->modulo->arcdit->Connect();
    prova->modulo->formati.divisa_di_conto = QStringLiteral("EUR");
    inizializza_criteria();
    registra_classe<tvis_selezioni_prova>(QStringLiteral("TVISINH"));
    driver = std::make_unique<DialogDriver>();
}

void DbSelezioni::TearDown()
{
    driver.reset();
    // Delivers pending deleteLater calls now, or those widgets would still exist while the base
    // class tears down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbModuloCollegato::TearDown();
}

void DbSelezioni::attiva(vcl::TForm* form)
{
    form->Show();
    QApplication::setActiveWindow(form);
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    QApplication::processEvents();
}

void DbSelezioni::risponde(const QStringList& codici, const QVariant& valore)
{
    driver->handle_form(QStringLiteral("TVISINH"), [this, codici, valore](QWidget* w) {
        auto* f = dynamic_cast<tfinestra_lookup*>(w);
        // Recorded before the reply is written, so valore is what the opener passed in and not the
        // answer.
        visti.push_back({f->nomelookup, f->programma_gestione, f->multiselezione, f->filtro_01,
                         ARC->passaggio.valore_lookup, f->databasename});
        if (f->lista_multiselezione) {
            f->lista_multiselezione->clear();
            *f->lista_multiselezione << codici;
        }
        // The default QVariant is invalid and leaves the passed value untouched.
        if (valore.isValid())
            ARC->passaggio.valore_lookup = valore;
        return int(vcl::mrOk);
    });
}

void DbSelezioni::fuoco(QWidget* campo)
{
    campo->setFocus();
    QApplication::processEvents();
}

void DbSelezioni::imposta_ditta(const QString& colonna, const QString& valore)
{
    admin().exec(QStringLiteral("alter table %1.dit add column if not exists %2 varchar(2) default 'no'")
                     .arg(names().arc, colonna));
    imposta(QStringLiteral("dit"), {colonna}, {valore});
}

trzedit_vx* DbSelezioni::edit(QWidget* form, const QString& nome)
{
    auto* e = form->findChild<trzedit_vx*>(nome);
    EXPECT_TRUE(e) << nome.toStdString();
    return e;
}

trzcombobox_vx* DbSelezioni::combo(QWidget* form, const QString& nome)
{
    auto* c = form->findChild<trzcombobox_vx*>(nome);
    EXPECT_TRUE(c) << nome.toStdString();
    return c;
}

void DbSelezioni::scegli_modo(QWidget* form, const QString& campo, const QString& modo, QWidget* dopo)
{
    // For example, campo "x" finds the combo named v_selezione_x.
    trzcombobox_vx* c = combo(form, QStringLiteral("v_selezione_") + campo);
    fuoco(c);
    c->set_Text(modo);
    c->Change();
    fuoco(dopo);
}

void DbSelezioni::premi(QWidget* campo, int tasto, Qt::KeyboardModifiers mod)
{
    QTest::keyClick(campo, Qt::Key(tasto), mod);
    QApplication::processEvents();
}

} // namespace vx_test
