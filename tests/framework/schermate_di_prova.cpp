/*
 * Builds the data screens, lookup window and maintenance screen that tests open, and the fixture
 * steps around them. The screens derived from TANAEQU share one set of fields, whose look*
 * properties tie them to archives and popup menus. FormCreate hands the program type chosen by the
 * test to the base class. DbSchermataDati registers the window classes by name, and
 * rispondi_lookup then answers a lookup through values shared with the form that asked.
 * esegui_modale queues the test's action first and then enters the blocking modal show.
 */
#include "schermate_di_prova.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "FormKit.h"
#include "TPopupMenu.h"
#include "TRzPageControl.h"
#include "TypInfo.h"
#include "query_vx.h"

void TANAEQU::CreateComponents()
{
    TFORMBASE::CreateComponents();
    resize(larghezza_iniziale, 654);
    faldone = vcl::componente<vcl::TRzPageControl>(this, QStringLiteral("faldone"), QRect(0, 60, 900, 500));
    pagina_1 = new vcl::TRzTabSheet(faldone);
    pagina_1->setObjectName(QStringLiteral("pagina_1"));
    pagina_2 = new vcl::TRzTabSheet(faldone);
    pagina_2->setObjectName(QStringLiteral("pagina_2"));
    int y = 10;
    // Places a field at the current y and moves y down by 25, so the order of the calls is the
    // order on the page: v_codice at 10, v_cliente at 35, v_articolo at 60. The grid is placed by
    // hand and takes no step, which leaves v_ultimo at 210.
    const auto campo = [this, &y](auto* c, const char* nome) {
        c->setObjectName(QLatin1String(nome));
        c->setGeometry(10, y, 200, 21);
        y += 25;
        return c;
    };
    v_codice = campo(new trzedit_vx(pagina_1), "v_codice");
    v_cliente = campo(new trzedit_vx(pagina_1), "v_cliente");
    v_cliente->setProperty("lookcolltable", QStringLiteral("CLI"));
    v_cliente->setProperty("lookcollvisname", QStringLiteral("CLI"));
    v_cliente->setProperty("lookcolldatabase", QStringLiteral("arc.arcdit"));
    v_cliente->setProperty("lookcollprogram", QStringLiteral("GESCLIPROVA"));
    v_cliente->setProperty("lookcollpopupmenu", QVariant::fromValue(ARC->pop_arc_cli));
    v_articolo = campo(new trzedit_vx(pagina_1), "v_articolo");
    v_articolo->setProperty("lookcolltable", QStringLiteral("ART"));
    v_articolo->setProperty("lookcollvisname", QStringLiteral("ART"));
    v_articolo->setProperty("lookcollpopupmenu", QVariant::fromValue(ARC->pop_arc));
    v_sola_lettura = campo(new trzedit_vx(pagina_1), "v_sola_lettura");
    v_sola_lettura->setProperty("lookcolltable", QStringLiteral("CLI"));
    // A field with a lookup table that is also read-only, unlike v_cliente, which has the same
    // table.
    v_sola_lettura->set_ReadOnly(true);
    v_riga_articolo = campo(new trzdbedit_vx(pagina_1), "v_riga_articolo");
    v_riga_articolo->setProperty("lookcolltable", QStringLiteral("CLI"));
    v_riga_articolo->setProperty("lookcollprogram", QStringLiteral("GESCLIPROVA"));
    v_numero = campo(new trznumericedit_vx(pagina_1), "v_numero");
    v_numero->setProperty("lookcolltable", QStringLiteral("MTR"));
    v_numero->setProperty("lookcollpopupmenu", QVariant::fromValue(ARC->pop_arc_art));
    v_progressivo = campo(new trzdbnumericedit_vx(pagina_1), "v_progressivo");
    v_note = campo(new trzmemo_vx(pagina_1), "v_note");
    v_griglia = new trzdbgrid_vx(pagina_1);
    v_griglia->setObjectName(QStringLiteral("v_griglia"));
    v_griglia->setGeometry(300, 10, 400, 200);
    v_ultimo = campo(new trzedit_vx(pagina_1), "v_ultimo");
}

void TGESGRIGLIE::CreateComponents()
{
    // The base runs first because it creates pagina_1, the parent of the second grid.
    TANAEQU::CreateComponents();
    griglia_extra = vcl::componente<trzdbgrid_vx>(pagina_1, QStringLiteral("V_Griglia_Extra"), {300, 220, 400, 200});
}

void TANAEQU::FormCreate()
{
    // Set before the base FormCreate, so that the base already finds the test's program type when
    // it runs.
    tipo_programma = tipo_iniziale;
    TFORMBASE::FormCreate();
}

TVISPROVA::TVISPROVA(QWidget* owner) : vcl::TForm(owner) { setObjectName(QStringLiteral("TVISINH")); }

TGESCLIPROVA::TGESCLIPROVA(QWidget* owner) : vcl::TForm(owner) {}

namespace vx_test {

void esegui_modale(DialogDriver& driver, vcl::TForm* form, const std::function<void()>& azione,
                   const QString& messaggio)
{
    driver.let_run(vcl::ClassName(form));
    if (!messaggio.isEmpty())
        driver.answer_message(vcl::mrOk, messaggio);
    // Queued before ShowModal, which does not return until the form closes; the action runs once
    // events are processed. With the form as context, the call is dropped if the form is destroyed
    // first.
    QTimer::singleShot(0, form, [form, azione] {
        azione();
        if (form->isVisible()) {
            ADD_FAILURE() << "the form is still open: " << form->objectName().toStdString();
            form->Close();
        }
    });
    form->ShowModal();
}

void DbSchermataDati::SetUp()
{
    DbSchermata::SetUp();
    m->sessione.ditta_attiva = QStringLiteral("AZ1");
    m->programma.versione_programma = QStringLiteral("24.01");
    m->sessione.utente_supervisore = true;
    // Registered under the name the constructor gives the object, not under the class name.
    registra_classe<TVISPROVA>(QStringLiteral("TVISINH"));
    registra_classe<TGESCLIPROVA>(QStringLiteral("TGESCLIPROVA"));
    registra_classe<TGESXYZ>(QStringLiteral("TGESXYZ"));
}

void DbSchermataDati::rispondi_lookup(const QVariant& scelta)
{
    driver->handle_form(QStringLiteral("TVISINH"), [this, scelta](QWidget* w) {
        auto* v = dynamic_cast<tfinestra_lookup*>(w);
        lookup.connessione = v->databasename;
        lookup.nome = v->nomelookup;
        lookup.obbligatorio = v->obbligatorio;
        // Read before the answer below overwrites the same shared value.
        lookup.valore_iniziale = m->passaggio.valore_lookup;
        ++lookup.volte;
        // An invalid choice leaves the shared value as it was, though the window still answers
        // mrOk.
        if (scelta.isValid())
            m->passaggio.valore_lookup = scelta;
        return int(vcl::mrOk);
    });
}

} // namespace vx_test
