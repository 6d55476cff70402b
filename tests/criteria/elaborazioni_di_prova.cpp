/*
 * Supplies the batch programs and the print form that the tests run against, and the fixture that
 * makes them, drives their dialogs and clears up. crea_elaborazione sets a TELAPROVA's flags
 * before run_creation, since FormCreate reads them and passes the results flag on to the base.
 * rispondi_dialogo leaves a polling timer in attese_ that waits for a named modal dialog and then
 * acts on it from inside the dialog's loop. TearDown deletes the timers still waiting before the
 * base fixture is torn down.
 */
#include "elaborazioni_di_prova.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "TRzCheckBox.h"
#include "TRzGroupBox.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TField.h"
#include "query_vx.h"

void TELAPROVA::CreateComponents()
{
    // The base runs first because the edits below are placed in panels inherited from it.
    TELABORA::CreateComponents();
    setObjectName(QStringLiteral("ELAPROVA"));
    v_primo = vcl::componente<trzedit_vx>(pannello_parametri, QStringLiteral("v_primo"), QRect(10, 10, 120, 21));
    v_secondo = vcl::componente<trzedit_vx>(pannello_parametri, QStringLiteral("v_secondo"), QRect(10, 40, 120, 21));
    v_risultato = vcl::componente<trzedit_vx>(pannello_esposizione, QStringLiteral("v_risultato"),
                                              QRect(10, 10, 120, 21));
}

void TELAPROVA::FormCreate()
{
    // The optional panel and the results flag are settled before the base FormCreate, so that it
    // finds them in place.
    if (con_bottoni)
        vcl::componente<vcl::TRzPanel>(pannello_parametri, QStringLiteral("pannello_bottoni"), QRect(10, 80, 120, 30));
    tab_pagina2_abilitata = con_risultati;
    TELABORA::FormCreate();
}

void TELAPROVA::v_confermaClick(QObject* sender)
{
    // conferme rises only when the base click returns without throwing. With passi = 3 the
    // callback gets 1, 2 and 3; a stop asked for inside dopo_passo(1) can first be noticed by the
    // controllo_interrompi of step 2.
    TELABORA::v_confermaClick(sender);
    ++conferme;
    for (int i = 1; i <= passi; ++i) {
        controllo_interrompi();
        if (dopo_passo)
            dopo_passo(i);
    }
}

void TPARPROVA::CreateComponents()
{
    TELABORA::CreateComponents();
    setObjectName(QStringLiteral("PARPROVA"));
    QWidget* p = pannello_parametri;
    v_modo = vcl::componente<trzcombobox_vx>(p, QStringLiteral("v_modo"), QRect(10, 10, 120, 21));
    v_modo->set_Style(vcl::csDropDownList);
    v_modo->set_Items({QStringLiteral("incluso in"), QStringLiteral("escluso da"), QStringLiteral("in elenco")});
    v_modo->set_ItemIndex(0);
    // Connected after the initial set_ItemIndex(0), so that first selection leaves no entry in
    // cambi_modo.
    v_modo->OnChange = [this](QObject* s) { cambi_modo << s; };
    v_testo = vcl::componente<trzedit_vx>(p, QStringLiteral("v_testo"), QRect(10, 40, 120, 21));
    v_data = vcl::componente<trzdatetimeedit_vx>(p, QStringLiteral("v_data"), QRect(10, 70, 120, 21));
    v_numero = vcl::componente<trznumericedit_vx>(p, QStringLiteral("v_numero"), QRect(10, 100, 120, 21));
    v_spunta = vcl::componente<vcl::TRzCheckBox>(p, QStringLiteral("v_spunta"), QRect(10, 130, 120, 21));
    v_gruppo = vcl::componente<vcl::TRzGroupBox>(p, QStringLiteral("v_gruppo"), QRect(200, 10, 200, 60));
    v_in_gruppo = vcl::componente<trzedit_vx>(v_gruppo, QStringLiteral("v_in_gruppo"), QRect(10, 20, 120, 21));
    v_pagine = vcl::componente<vcl::TRzPageControl>(p, QStringLiteral("v_pagine"), QRect(200, 80, 200, 80));
    v_pagina = new vcl::TRzTabSheet(v_pagine);
    v_pagina->setObjectName(QStringLiteral("v_pagina"));
    v_in_pagina = vcl::componente<trzedit_vx>(v_pagina, QStringLiteral("v_in_pagina"), QRect(10, 10, 120, 21));
    v_pannello = vcl::componente<vcl::TRzPanel>(p, QStringLiteral("v_pannello"), QRect(200, 170, 200, 40));
    v_in_pannello = vcl::componente<trzedit_vx>(v_pannello, QStringLiteral("v_in_pannello"), QRect(10, 10, 120, 21));
    v_dati = vcl::componente<trzdbedit_vx>(p, QStringLiteral("v_dati"), QRect(10, 160, 120, 21));
}

TSTAPROVA::TSTAPROVA(QWidget* owner) : vcl::TForm(owner)
{
    pannello_parametri = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_parametri"));
    v_testo = vcl::componente<trzedit_vx>(pannello_parametri, QStringLiteral("v_testo"));
    v_modello = vcl::componente<trzcombobox_vx>(this, QStringLiteral("v_modello"));
    v_modello->set_Style(vcl::csDropDownList);
    v_modello->set_Items({QStringLiteral("STANDARD.RTM"), QStringLiteral("RIDOTTO.RTM"), QStringLiteral("ESTESO.RTM")});
    v_modello->set_ItemIndex(0);
    int gruppo = 0;
    // The address of each member is paired with its object name, so one loop fills the three
    // pointers; the groups come out as 1, 2 and 3.
    for (auto [bottone, nome] :
         {std::pair{&v_visualizza, "v_visualizza"}, std::pair{&v_stampa, "v_stampa"}, std::pair{&v_file, "v_file"}}) {
        *bottone = vcl::componente<vcl::TRzToolButton>(this, QLatin1String(nome));
        // Each button has a group of its own, so that several can be down.
        (*bottone)->set_GroupIndex(++gruppo);
        (*bottone)->set_AllowAllUp(true);
    }
}

namespace vx_test {

vcl::form_ptr<TELAPROVA> DbElabora::crea_elaborazione(bool con_risultati, bool con_bottoni)
{
    auto* f = new TELAPROVA(nullptr);
    f->con_risultati = con_risultati;
    f->con_bottoni = con_bottoni;
    f->run_creation();
    return vcl::form_ptr<TELAPROVA>(f);
}

bool DbElabora::liberata(vcl::form_ptr<TELAPROVA>& f, const QPointer<TELAPROVA>& viva)
{
    // The pointer gives the form up first, so it cannot free it a second time. Sending the
    // DeferredDelete events carries out a pending deleteLater at once, and the QPointer then reads
    // null.
    f.release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!viva)
        return true;
    vcl::TForm::Free(viva);
    return false;
}

void DbElabora::TearDown()
{
    // A timer that found its dialog has deleted itself, so its QPointer is null and the delete
    // does nothing.
    for (const QPointer<QTimer>& t : attese_)
        delete t.data();
    attese_.clear();
    DbSchermata::TearDown();
}

void DbElabora::impostazione(const QString& colonna, const QString& valore)
{
    imposta(QStringLiteral("dit"), {colonna}, {valore});
}

void DbElabora::rispondi_dialogo(const QString& nome, std::function<void(QWidget*)> azione)
{
    driver->let_run(nome);
    // Polled until the dialog's own loop runs: the timer fires inside it.
    auto* timer = new QTimer();
    attese_.emplace_back(timer);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, nome, azione] {
        QWidget* d = QApplication::activeModalWidget();
        // The name may match either the object name or the class name, ignoring case. Any other
        // modal window leaves the timer polling.
        if (!d ||
            (d->objectName().compare(nome, Qt::CaseInsensitive) != 0 &&
             QString::fromLatin1(d->metaObject()->className()).compare(nome, Qt::CaseInsensitive) != 0))
            return;
        // Stopped before the action, which may run an event loop of its own and would let the
        // timer fire again. deleteLater is needed because this code runs inside the timer's own
        // signal.
        timer->stop();
        timer->deleteLater();
        azione(d);
        // A dialog left open would keep its modal loop running and hang the test, so it is
        // reported and closed.
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog is still open: " << nome.toStdString();
            if (auto* f = qobject_cast<vcl::TForm*>(d))
                f->Close();
        }
    });
    timer->start();
}

} // namespace vx_test
