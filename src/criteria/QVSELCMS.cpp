/*
 * Builds the job selection and ties its sub-job group to the job code. The base creates the groups
 * that membri() describes; CreateComponents then rearranges some of them, moves the sub-job
 * controls into their own box and sets new exit handlers on the job code. Those handlers,
 * FormCreate and mostra_prima_dei_modi all end in regola_sottocommesse, which opens the box or
 * closes and clears it. Sub-job lookups and lists take their job from commessa().
 */
#include "QVSELCMS.h"

#include <QApplication>

#include "DMARC.h"
#include "FormKit.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "modi_selezione.h"
#include "raizeedit_vx.h"

TSELCMS::TSELCMS(QWidget* owner) : tselezione(owner) {}

std::vector<membro_gruppo> TSELCMS::membri() const
{
    membro_gruppo codice = gruppo_codice("cms_codice", "codice commessa", 0, {"CMS", "CMS", "GESCMS"},
                                         {"CMS", "CMS", "gescms"}, 20, 20);
    codice.popup = QStringLiteral("pop_arc_cms");
    codice.completa_sempre = true;
    codice.impostazione_numerica = QStringLiteral("codice_commesse_numerico");
    codice.larghezza_numerica = 9;
    // Both ends get the same flag. regola_sottocommesse compares their texts exactly, so one code
    // written in two forms would count as a range.
    codice.numerico_da_trim = codice.numerico_a_trim = true;
    membro_gruppo tipologia = gruppo_codice("cms_tcms_codice", "codice tipologia", 4, {"TCMS", "TCMS", "GESTCMS"},
                                            {"TCMS", "TCMS", "gestcms"}, 4, 4);
    tipologia.ingresso_a_trim = false;
    tipologia.hint_lista = QStringLiteral("elementi selezionati [Ins=seleziona Canc=cancella]");
    membro_gruppo responsabile = gruppo_testo("cms_responsabile", "responsabile", 40, {}, 40);
    responsabile.uscita_modo = false;
    membro_gruppo sottocommessa = gruppo_codice("cmt_codice", "codice sottocommessa", 0, {"CMT", "CMT", "GESCMT"},
                                                {"CMT", "CMT", "gescmt"}, 10, 10);
    sottocommessa.completa_sempre = true;
    return {codice,
            gruppo_data("cms_data", "data assegnazione commessa"),
            gruppo_data("cms_data_chiusura", "data chiusura commessa"),
            gruppo_data("cms_data_consegna", "data consegna commessa"),
            tipologia,
            responsabile,
            sottocommessa};
}

void TSELCMS::CreateComponents()
{
    // The base must run first: gruppo() below looks up controls that this call creates.
    tselezione::CreateComponents();
    // "situazione commesse" at the left of the job type's line.
    tgruppo_selezione* tipologia = gruppo(QStringLiteral("cms_tcms_codice"));
    const int y = tipologia->etichetta->y();
    // Moving the job type 130 to the right frees the left edge for the state label and combo,
    // which start at 8 and are 120 wide, ending at 128.
    for (QWidget* w : std::initializer_list<QWidget*>{tipologia->etichetta, tipologia->v_selezione, tipologia->v_lista,
                                                      tipologia->v_da.front(), tipologia->v_a.front()})
        w->move(w->x() + 130, w->y());
    auto* etichetta = vcl::componente<vcl::TRzLabel>(pannello_parametri, QStringLiteral("lbl_cms_chiusa"),
                                                     {8, y, 120, 14});
    etichetta->set_Caption(QStringLiteral("situazione commesse"));
    v_cms_chiusa = vcl::componente<trzcombobox_vx>(pannello_parametri, QStringLiteral("v_cms_chiusa"),
                                                   {8, y + 15, 120, 21});
    v_cms_chiusa->set_Style(vcl::csDropDownList);
    v_cms_chiusa->set_Items({QStringLiteral("aperte"), QStringLiteral("chiuse"), QStringLiteral("tutte")});
    v_cms_chiusa->set_ItemIndex(0);
    // The sub-jobs in a box of their own, their state below their code.
    tgruppo_selezione* cmt = gruppo(QStringLiteral("cmt_codice"));
    const QRect riga = cmt->etichetta->geometry();
    v_sottocommesse = vcl::componente<vcl::TRzGroupBox>(pannello_parametri, QStringLiteral("v_sottocommesse"),
                                                        {riga.x() - 4, riga.y(), 520, 100});
    v_sottocommesse->set_Caption(QStringLiteral("sottocommesse"));
    for (QWidget* w : std::initializer_list<QWidget*>{cmt->etichetta, cmt->v_selezione, cmt->v_lista, cmt->v_da.front(),
                                                      cmt->v_a.front()}) {
        // The position is worked out while the control and the box still share a parent, because
        // after setParent it would be relative to the box. The label at the row's origin lands at
        // (4, 18), below the box caption.
        const QPoint p = w->pos() - v_sottocommesse->pos() + QPoint(0, 18);
        w->setParent(v_sottocommesse);
        w->move(p);
        // Qt hides a widget when its parent changes, so each one has to be shown again; the list
        // stays hidden.
        w->setVisible(w != cmt->v_lista);
    }
    auto* stato = vcl::componente<vcl::TRzLabel>(v_sottocommesse, QStringLiteral("lbl_cmt_situazione"),
                                                 {4, 60, 200, 14});
    stato->set_Caption(QStringLiteral("situazione sottocommesse"));
    v_cmt_situazione = vcl::componente<trzcombobox_vx>(v_sottocommesse, QStringLiteral("v_cmt_situazione"),
                                                       {4, 75, 150, 21});
    v_cmt_situazione->set_Style(vcl::csDropDownList);
    v_cmt_situazione->set_Items({QStringLiteral("solo inserite"), QStringLiteral("aperto SAL"),
                                 QStringLiteral("ultimate"), QStringLiteral("tutte")});
    v_cmt_situazione->set_ItemIndex(3);

    // Leaving the job code ends with the sub-job rule.
    tgruppo_selezione* cms = gruppo(QStringLiteral("cms_codice"));
    // The rule reads the mode and both edits, so in each of these three handlers it runs after the
    // group's own exit step.
    cms->v_selezione->OnExit = [this, cms](QObject*) {
        cms->uscita_da_modo();
        regola_sottocommesse();
    };
    vcl::TRzEdit* da = cms->v_da.front();
    da->OnExit = [this, cms, da](QObject*) {
        cms->uscita_da(da);
        regola_sottocommesse();
    };
    cms->v_a.front()->OnExit = [this, cms](QObject*) {
        cms->uscita_a(0);
        regola_sottocommesse();
    };
    // F4 in a sub-job edit passes the job as the lookup's first filter.
    cmt->v_da.front()->OnEnter = [this](QObject*) { visarc_filtro_01 = commessa(); };
    // The filter is set on every entry, so it follows the job code as it stands then. The upper
    // edit also needs its group's usual entry step.
    cmt->v_a.front()->OnEnter = [this, cmt](QObject*) {
        visarc_filtro_01 = commessa();
        cmt->ingresso_a();
    };
}

// Applies the rule once after the base's creation, so that the box starts in the state its job
// code calls for.
void TSELCMS::FormCreate()
{
    tselezione::FormCreate();
    regola_sottocommesse();
}

void TSELCMS::mostra_prima_dei_modi()
{
    gruppo(QStringLiteral("cms_codice"))->uscita_da_modo();
    regola_sottocommesse();
}

// The lower edit alone stands for the job, which is enough because the sub-job box is open only
// when both ends are equal.
QString TSELCMS::commessa() const { return gruppo(QStringLiteral("cms_codice"))->v_da.front()->Text(); }

// In mode incluso_in, "C100" to "C100" opens the box; "C100" to "C200", two empty ends or another
// mode close it. Closing also resets the sub-job group, so that no range typed for an earlier job
// stays behind in disabled controls.
void TSELCMS::regola_sottocommesse()
{
    tgruppo_selezione* cms = gruppo(QStringLiteral("cms_codice"));
    const QString da = cms->v_da.front()->Text();
    if (cms->modo() == modo_selezione::incluso_in && da == cms->v_a.front()->Text() && !da.isEmpty()) {
        // A Qt child cannot be enabled while its parent is disabled, so the box is enabled before
        // abilita_pannello runs. The closing branch goes in the opposite order.
        v_sottocommesse->setEnabled(true);
        ARC->abilita_pannello(v_sottocommesse, true);
        return;
    }
    ARC->abilita_pannello(v_sottocommesse, false);
    v_sottocommesse->setEnabled(false);
    tgruppo_selezione* cmt = gruppo(QStringLiteral("cmt_codice"));
    cmt->v_selezione->set_ItemIndex(0);
    cmt->v_da.front()->set_Text(QString());
    // The upper edit takes the group's own z_vuoto, not the empty text given to the lower one.
    cmt->v_a.front()->set_Text(cmt->membro.z_vuoto);
    cmt->v_lista->clear();
}

// Calls the TELABORA version directly and completes the groups itself. The names cover all seven
// entries of membri(); a group added there must be added here too.
void TSELCMS::controllo_campi()
{
    TELABORA::controllo_campi();
    for (const char* campo : {"cms_codice", "cms_data", "cms_data_chiusura", "cms_data_consegna", "cmt_codice",
                              "cms_responsabile", "cms_tcms_codice"})
        gruppo(QLatin1String(campo))->completa();
}

// Accepts null, since QApplication::focusWidget() returns null when no widget of the application
// has the focus.
bool TSELCMS::edit_sottocommessa(const QWidget* w) const
{
    tgruppo_selezione* cmt = gruppo(QStringLiteral("cmt_codice"));
    return w && (w == cmt->v_da.front() || w == cmt->v_a.front());
}

void TSELCMS::set_codice_archivio()
{
    tselezione::set_codice_archivio();
    QWidget* attivo = QApplication::focusWidget();
    // A sub-job is identified together with its job: "C100" and "01" give the list {"C100", "01"}
    // in place of the base's value. The cast holds because the test has just matched one of the
    // two edits.
    if (edit_sottocommessa(attivo))
        codice_archivio = QVariantList{commessa(), static_cast<vcl::TRzEdit*>(attivo)->Text()};
}

QVariant TSELCMS::filtro_lista(const tgruppo_selezione& g) const
{
    return g.membro.campo == QStringLiteral("cmt_codice") ? QVariant(commessa()) : tselezione::filtro_lista(g);
}

// The second part of the key is empty, as only the job is known when the sub-job list is opened.
QVariant TSELCMS::chiave_lista(const tgruppo_selezione& g) const
{
    return g.membro.campo == QStringLiteral("cmt_codice") ? QVariant(QVariantList{commessa(), QString()})
                                                          : tselezione::chiave_lista(g);
}

void inizializza_QVSELCMS() { vcl::register_form<TSELCMS>(QStringLiteral("TSELCMS")); }
