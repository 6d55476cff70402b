/*
 * Selects the branches of one customer with a single group. FormShow settles the customer and
 * copies it into a hidden edit; the enter handlers and filtro_lista pass it on as a filter, while
 * the archive methods pair it with the branch code, because a branch key has two parts.
 */
#include "QVSELIND.h"

#include <QApplication>

#include "FormKit.h"
#include "TRzPanel.h"
#include "raizeedit_vx.h"
#include "collegamento_archivio.h"

TSELIND::TSELIND(QWidget* owner) : tselezione(owner) {}

std::vector<membro_gruppo> TSELIND::membri() const
{
    membro_gruppo m = gruppo_codice("ind_codice", "codice filiale", 8, {"IND", "INDCLI", "GESINDINH"},
                                    {"ind", "indcli", "gesindinh"}, 8, 8);
    m.completa_sempre = true;
    m.ingresso_modo = false;
    return {m};
}

void TSELIND::CreateComponents()
{
    tselezione::CreateComponents();
    // membri() returns exactly one group, so front() is the only one.
    tgruppo_selezione* g = gruppi.front().get();
    v_cli_codice = vcl::componente<trzedit_vx>(pannello_parametri, QStringLiteral("v_cli_codice"), {8, 60, 90, 21});
    v_cli_codice->set_MaxLength(8);
    // The hidden customer edit borrows the link of the first branch edit.
    imposta_lookup(v_cli_codice, collegamento_di(g->v_da.front()));
    v_cli_codice->setVisible(false);
    // F4 in the branch edits passes the customer as the lookup's first filter.
    g->v_da.front()->OnEnter = [this](QObject*) { visarc_filtro_01 = cli_codice; };
    // This handler also calls ingresso_a(), so the group's own entry step still runs after the
    // filter is set.
    g->v_a.front()->OnEnter = [this, g](QObject*) {
        visarc_filtro_01 = cli_codice;
        g->ingresso_a();
    };
}

void TSELIND::FormShow()
{
    // A customer set by the caller wins; the launcher's parameter is used only when it holds a
    // text.
    if (cli_codice.isEmpty() && codice.typeId() == QMetaType::QString)
        cli_codice = codice.toString();
    tselezione::FormShow();
    v_cli_codice->set_Text(cli_codice);
}

void TSELIND::set_codice_archivio()
{
    tselezione::set_codice_archivio();
    // Replaces the base result with the pair customer, branch, but only while an edit of the group
    // has the focus.
    if (QWidget* attivo = gruppo_attivo() ? QApplication::focusWidget() : nullptr)
        codice_archivio = QVariantList{v_cli_codice->Text(), static_cast<vcl::TRzEdit*>(attivo)->Text()};
}

void TSELIND::get_codice_archivio()
{
    // Takes the branch, the second part of the pair, before the base class handles the answer.
    if (gruppo_attivo() && codice_archivio.typeId() == QMetaType::QVariantList) {
        const QVariantList parti = codice_archivio.toList();
        if (parti.size() > 1)
            static_cast<vcl::TRzEdit*>(QApplication::focusWidget())->set_Text(parti[1].toString());
    }
    tselezione::get_codice_archivio();
}

QVariant TSELIND::filtro_lista(const tgruppo_selezione&) const { return cli_codice; }

// The branch part stays empty, so the key names only the customer.
QVariant TSELIND::chiave_lista(const tgruppo_selezione&) const { return QVariantList{v_cli_codice->Text(), QString()}; }

void inizializza_QVSELIND() { vcl::register_form<TSELIND>(QStringLiteral("TSELIND")); }
