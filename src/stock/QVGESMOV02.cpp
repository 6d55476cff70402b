/*
 * Edits extra fields of the caller's current row in place, through controls that share the
 * caller's row data source. CreateComponents builds queries, controls, lookups and handlers while
 * the row controls still have no source; FormShow attaches them, so form_chiamante must be set
 * before the show. Leaving a code field checks it against one of the four queries, and entering
 * the confirm button repeats the four checks before the click closes the form. The handlers share
 * state through controllo, the check's outcome, variato_stringa, the job text at entry, and
 * visarc_filtro_01, set on entering a field.
 */
#include "QVGESMOV02.h"

#include <QScopedValueRollback>

#include "DMARC.h"
#include "DataBoundComponent.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVGESMOV.h"
#include "tasto_invio.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "codice_obbligato.h"
#include "collegamento_archivio.h"
#include "leggi_deposito_agente.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "visibilita_valori.h"

TGESMOV02::TGESMOV02(QWidget* owner) : TFORMBASE(owner) {}

// The controls are bound to the caller's row at the show.
void TGESMOV02::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("dati extra riga movimento"));
    resize(640, 430);
    // The order matters: the description fields wrap the queries in data sources, and the lookups
    // and handlers are attached to controls that must already exist.
    crea_query();
    crea_campi_riga();
    imposta_lookup_campi();
    crea_pannello_valori();
    crea_conferma();
    collega_eventi();
}

void TGESMOV02::crea_query()
{
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    tma = vcl::query(this, QStringLiteral("tma"), ditta,
                     QStringLiteral("select descrizione, obsoleto from tma where codice = :codice"));
    // The cmt_codice column is the job's first sub-job by tipologia, null when it has none;
    // v_cms_codiceExit proposes it when the job changes.
    cms = vcl::query(this, QStringLiteral("cms"), ditta,
                     QStringLiteral("select concat(trim(descrizione1), ' ', descrizione2) descrizione, chiusa, "
                                    "obsoleto, (select tipologia from cmt where cmt.cms_codice = cms.codice order by "
                                    "tipologia limit 1) cmt_codice from cms where codice = :codice"));
    cmt = vcl::query(this, QStringLiteral("cmt"), ditta,
                     QStringLiteral("select descrizione from cmt where cms_codice = :cms_codice and tipologia = "
                                    ":tipologia"));
    // The plant's customer is on the head table pvvt, so the join brings in cli_codice, which
    // controllo_impianto compares with the movement's customer.
    pvvr = vcl::query(this, QStringLiteral("pvvr"), ditta,
                      QStringLiteral("select pvvt.cli_codice, pvvr.ind_codice, pvvr.obsoleto from pvvr inner join "
                                     "pvvt on pvvt.progressivo = pvvr.progressivo where pvvr.punto_vendita = "
                                     ":punto_vendita"));
}

void TGESMOV02::crea_campi_riga()
{
    using vcl::componente_dati;
    // The data source is left null here and only the field name is fixed; FormShow supplies the
    // source. A control added with this helper must also be added to the list there, or it stays
    // unbound.
    const auto edit = [](const char* nome, QWidget* p, const char* campo, QRect r) {
        return componente_dati<trzdbedit_vx>(p, QLatin1String(nome), nullptr, QLatin1String(campo), r);
    };
    // Descriptions are bound to their own query, not to the row, so they show whatever record the
    // last check or visualizza_descrizioni loaded and need no binding at the show.
    const auto descrizione = [this](const char* nome, TMyQuery_vx* q, QRect r) {
        return componente_dati<trzdbeditdescrizione_vx>(this, QLatin1String(nome), create_ds(q),
                                                        QStringLiteral("descrizione"), r);
    };
    vcl::componente<vcl::TRzLabel>(this, "Label_tma_codice", {8, 42, 110, 20}, "codice deposito");
    v_tma_codice = edit("v_tma_codice", this, "tma_codice", {120, 40, 60, 22});
    v_tma_descrizione = descrizione("v_tma_descrizione", tma, {184, 40, 300, 22});
    vcl::componente<vcl::TRzLabel>(this, "Label_descrizione", {8, 70, 110, 20}, "descrizione");
    v_descrizione = edit("v_descrizione", this, "descrizione", {120, 68, 500, 22});
    vcl::componente<vcl::TRzLabel>(this, "Label_cms_codice", {8, 98, 110, 20}, "codice commessa");
    v_cms_codice = edit("v_cms_codice", this, "cms_codice", {120, 96, 100, 22});
    v_cms_descrizione = descrizione("v_cms_descrizione", cms, {224, 96, 300, 22});
    vcl::componente<vcl::TRzLabel>(this, "Label_tipologia", {8, 126, 110, 20}, "sottocommessa");
    v_tipologia = edit("v_tipologia", this, "tipologia", {120, 124, 100, 22});
    v_cmt_descrizione = descrizione("v_cmt_descrizione", cmt, {224, 124, 300, 22});
    vcl::componente<vcl::TRzLabel>(this, "Label_punto_vendita", {8, 154, 110, 20}, "impianto");
    v_punto_vendita = edit("v_punto_vendita", this, "punto_vendita", {120, 152, 120, 22});
    vcl::componente<vcl::TRzLabel>(this, "Label_contrassegno_doc", {8, 182, 110, 20}, "contrassegno DOC");
    v_contrassegno_doc = edit("v_contrassegno_doc", this, "contrassegno_doc", {120, 180, 200, 22});
    vcl::componente<vcl::TRzLabel>(this, "Label_attestato_idoneita", {330, 182, 110, 20}, "attestato idoneità");
    v_attestato_idoneita = edit("v_attestato_idoneita", this, "attestato_idoneita", {442, 180, 180, 22});
    vcl::componente<vcl::TRzLabel>(this, "Label_note_imbottigliamento", {8, 210, 110, 20}, "note imbottigliamento");
    v_note_imbottigliamento = componente_dati<trzdbmemo_vx>(this, QStringLiteral("v_note_imbottigliamento"), nullptr,
                                                            QStringLiteral("note_imbottigliamento"),
                                                            {120, 208, 500, 60});
}

void TGESMOV02::imposta_lookup_campi()
{
    imposta_lookup(
        v_tma_codice,
        {QStringLiteral("arc.arcdit"), QStringLiteral("tma"), QStringLiteral("TMA"), QStringLiteral("GESTMA")});
    imposta_lookup(v_cms_codice,
                   {QStringLiteral("arc.arcdit"), QStringLiteral("cms"), QStringLiteral("CMS000"),
                    QStringLiteral("GESCMS"), ARC ? ARC->pop_arc_cms : nullptr});
    imposta_lookup(
        v_tipologia,
        {QStringLiteral("arc.arcdit"), QStringLiteral("cmt"), QStringLiteral("CMT"), QStringLiteral("GESCMT")});
    imposta_lookup(v_punto_vendita,
                   {QStringLiteral("arc.arcdit"), QStringLiteral("PVVR"), QStringLiteral("PVVVEN"), QString()});
}

void TGESMOV02::crea_pannello_valori()
{
    using vcl::componente_dati;
    pannello_valori = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_valori"), {8, 276, 612, 90});
    // The numeric fields are children of the panel, so they take their coordinates from it and
    // follow its enabled state.
    const auto valore = [this](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbnumericedit_vx>(pannello_valori, QLatin1String(nome), nullptr, QLatin1String(campo),
                                                    r);
    };
    vcl::componente<vcl::TRzLabel>(pannello_valori, "Label_quantita_uscite", {4, 6, 90, 20}, "quantità uscite");
    v_quantita_uscite = valore("v_quantita_uscite", "quantita_uscite", {96, 4, 110, 22});
    vcl::componente<vcl::TRzLabel>(pannello_valori, "Label_quantita_entrate", {214, 6, 90, 20}, "quantità entrate");
    v_quantita_entrate = valore("v_quantita_entrate", "quantita_entrate", {306, 4, 110, 22});
    vcl::componente<vcl::TRzLabel>(pannello_valori, "Label_DOC_RIGA_ORIGINE", {424, 6, 80, 20}, "riga origine");
    v_DOC_RIGA_ORIGINE = valore("v_DOC_RIGA_ORIGINE", "DOC_RIGA_ORIGINE", {506, 4, 90, 22});
    v_importo_euro_label = vcl::componente<vcl::TRzLabel>(pannello_valori, "v_importo_euro_label", {4, 34, 90, 20},
                                                          "importo euro");
    v_importo_euro = valore("v_importo_euro", "importo_euro", {96, 32, 110, 22});
    v_importo_spese_euro_label = vcl::componente<vcl::TRzLabel>(pannello_valori, "v_importo_spese_euro_label",
                                                                {214, 34, 90, 20}, "importo costi euro");
    v_importo_spese_euro = valore("v_importo_spese_euro", "importo_spese_euro", {306, 32, 110, 22});
    // Qt disables the children of a disabled widget, so this single call keeps all five values
    // from being edited while they still follow the row.
    pannello_valori->setEnabled(false);
}

void TGESMOV02::crea_conferma()
{
    v_conferma = vcl::componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {8, 376, 120, 28},
                                                 QStringLiteral("Conferma"));
    bottone_ctrl_shift = v_conferma;
}

void TGESMOV02::collega_eventi()
{
    v_tma_codice->OnExit = [this](QObject*) { controllo_deposito(true); };
    v_cms_codice->OnEnter = [this](QObject* s) { v_cms_codiceEnter(s); };
    v_cms_codice->OnExit = [this](QObject* s) { v_cms_codiceExit(s); };
    v_tipologia->OnEnter = [this](QObject* s) { v_tipologiaEnter(s); };
    v_tipologia->OnExit = [this](QObject*) { controllo_sottocommessa(true); };
    // Seal and certificate share the plant's handlers, so entering either sets the customer filter
    // and leaving either runs the plant check again.
    for (trzdbedit_vx* c : {v_punto_vendita, v_contrassegno_doc, v_attestato_idoneita}) {
        c->OnEnter = [this](QObject* s) { v_impiantoEnter(s); };
        c->OnExit = [this](QObject* s) { v_impiantoExit(s); };
    }
    v_conferma->OnEnter = [this](QObject* s) { v_confermaEnter(s); };
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
}

void TGESMOV02::FormCreate()
{
    TFORMBASE::FormCreate();
    applica_visibilita_valori({v_importo_euro_label, v_importo_euro, v_importo_spese_euro_label, v_importo_spese_euro});
    // The masks come from the session's formats, so ARC must exist by now; the origin row number
    // gets no mask.
    for (trzdbnumericedit_vx* q : {v_quantita_uscite, v_quantita_entrate})
        q->set_DisplayFormat(ARC->formati.maschera_quantita);
    for (trzdbnumericedit_vx* i : {v_importo_euro, v_importo_spese_euro})
        i->set_DisplayFormat(ARC->formati.maschera_importo);
}

void TGESMOV02::FormShow()
{
    TFORMBASE::FormShow();
    TDataSource* righe = form_chiamante->tabella_righe_ds;
    // From here on, typing in these fields changes the caller's row record directly; there is no
    // copy to bring back at the close.
    for (trzdbedit_vx* e : {v_tma_codice, v_descrizione, v_cms_codice, v_tipologia, v_punto_vendita, v_contrassegno_doc,
                            v_attestato_idoneita})
        e->set_DataSource(righe);
    v_note_imbottigliamento->set_DataSource(righe);
    for (trzdbnumericedit_vx* n :
         {v_quantita_uscite, v_quantita_entrate, v_importo_euro, v_importo_spese_euro, v_DOC_RIGA_ORIGINE})
        n->set_DataSource(righe);

    if (form_chiamante->valorizzazione == QStringLiteral("ignora"))
        ARC->disabilita_campo(v_importo_spese_euro);
    QString deposito_agente;
    leggi_deposito_agente(deposito_agente);
    // With a deposit set for the agent the row's deposit can't be changed here.
    if (!deposito_agente.isEmpty())
        ARC->disabilita_campo(v_tma_codice);
    // The plant stays open only when the header's cfg_tipo is C, as its check compares the plant's
    // customer with the header's cfg_codice.
    if (testata("cfg_tipo") != QStringLiteral("C"))
        ARC->disabilita_campo(v_punto_vendita);
    // The pointer stays null when the tmo query is closed, empty or lacks the field, and the test
    // below then treats the register as not kept. The notes memo is not touched by that test.
    const TField* registro = form_chiamante->tmo->Active() && !form_chiamante->tmo->IsEmpty()
        ? form_chiamante->tmo->FindField(QStringLiteral("registro_imbottigliamento"))
        : nullptr;
    if (!registro || registro->AsString() != si)
        for (QWidget* c : std::initializer_list<QWidget*>{v_contrassegno_doc, v_attestato_idoneita})
            ARC->disabilita_campo(c);
    // Comes last, once the row is bound, and loads the descriptions for the codes the row already
    // has.
    visualizza_descrizioni();
}

// The descriptions of the row's codes, without checking them.
void TGESMOV02::visualizza_descrizioni()
{
    TFORMBASE::visualizza_descrizioni();
    // riga() dereferences form_chiamante, so without a caller only the base's part runs.
    if (!form_chiamante)
        return;
    tma->apri({{"codice", riga("tma_codice")}});
    cms->apri({{"codice", riga("cms_codice")}});
    // A sub-job is identified by job and tipologia together; the same tipologia can exist under
    // another job.
    cmt->apri({{"cms_codice", riga("cms_codice")}, {"tipologia", riga("tipologia")}});
}

QString TGESMOV02::riga(const char* campo) const
{
    // Reads the caller's row record, not the control. A field the dataset lacks gives an empty
    // string, just like an empty one, so a mistyped name shows no error.
    const TField* f = form_chiamante->tabella_righe->FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

QString TGESMOV02::testata(const char* campo) const
{
    // Same reading as riga(), but on the movement's header.
    const TField* f = form_chiamante->tabella->FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

void TGESMOV02::codice_obbligato(bool accetta_vuoto, TMyQuery_vx* q, trzdbedit_vx* campo, bool blocco)
{
    // Common path of the single-code checks. It works on the caller's rows dataset, and the
    // handlers read controllo afterwards to learn whether the code was accepted.
    controllo_codice_obbligato(*this, controllo, accetta_vuoto, q, campo, blocco, nullptr, nullptr,
                               form_chiamante->tabella_righe);
}

// The deposit passes false for accetta_vuoto, while job and plant pass true and may be left blank.
void TGESMOV02::controllo_deposito(bool blocco) { codice_obbligato(false, tma, v_tma_codice, blocco); }

void TGESMOV02::controllo_commessa(bool blocco) { codice_obbligato(true, cms, v_cms_codice, blocco); }

void TGESMOV02::controllo_sottocommessa(bool blocco)
{
    // The first argument depends on the row: an empty sub-job is accepted only while the row has
    // no job. Both key fields are passed because the query needs the pair.
    tabella_controllo(riga("cms_codice").isEmpty(), cmt, v_cms_codice, v_tipologia, blocco, nullptr, nullptr,
                      form_chiamante->tabella_righe);
}

// A plant that exists must be one of the movement's customer.
void TGESMOV02::controllo_impianto(bool blocco)
{
    codice_obbligato(true, pvvr, v_punto_vendita, blocco);
    // The customer is compared only on a blocking check that succeeded, with a plant typed in and
    // its record loaded; a blank plant is therefore accepted.
    if (!blocco || !controllo || v_punto_vendita->Text().isEmpty() || !pvvr->Active() || pvvr->IsEmpty())
        return;
    // For example, a plant of customer 120 passes when the header's cfg_codice is 120, and is
    // refused with the message when it is 121.
    if (pvvr->FieldByName(QStringLiteral("cli_codice"))->AsString() == testata("cfg_codice"))
        return;
    mostra_messaggio(0, QStringLiteral("il cliente dell'impianto non corrisponde a quello del movimento"));
    // The focus goes back to the field before Abort, because nothing after Abort runs; the checks
    // that would follow are skipped too.
    fuoco_campo_rifiutato(v_punto_vendita);
    vcl::Abort();
}

// Keeps the job as it was on entry, so that the exit can tell a real change from a simple passage
// through the field.
void TGESMOV02::v_cms_codiceEnter(QObject*) { variato_stringa = v_cms_codice->Text(); }

void TGESMOV02::v_cms_codiceExit(QObject*)
{
    controllo_commessa(true);
    if (!controllo)
        return;
    // A closed job only gives a warning: the code is kept and the steps below still run.
    if (cms->Active() && !cms->IsEmpty() && cms->FieldByName(QStringLiteral("chiusa"))->AsString() == si)
        mostra_messaggio(200, QStringLiteral("la commessa è chiusa"));
    // The sub-job is replaced only when the job changed and the row is being edited; otherwise the
    // user's own choice would be lost on each passage.
    if (v_cms_codice->Text() == variato_stringa || !ARC->dataset_in_modifica(form_chiamante->tabella_righe))
        return;
    // The old sub-job belonged to the previous job. If the new job has sub-jobs 01 and 02 the row
    // gets 01; with no job record or no sub-jobs it is emptied.
    form_chiamante->tabella_righe->FieldByName(QStringLiteral("tipologia"))
        ->set_AsString(cms->Active() && !cms->IsEmpty() ? cms->FieldByName(QStringLiteral("cmt_codice"))->AsString()
                                                        : QString());
    // Must follow the assignment, since it checks the sub-job just written to the row.
    controllo_sottocommessa(false);
}

// The filter is shared by the fields, so each entry sets it anew: here the row's job, for the
// plant group the header's cfg_codice.
void TGESMOV02::v_tipologiaEnter(QObject*) { visarc_filtro_01 = riga("cms_codice"); }

void TGESMOV02::v_impiantoEnter(QObject*) { visarc_filtro_01 = testata("cfg_codice"); }

void TGESMOV02::v_impiantoExit(QObject*) { controllo_impianto(true); }

void TGESMOV02::v_confermaEnter(QObject*)
{
    // The flag is true only during these checks; the rollback restores its earlier value on
    // leaving the scope, also when a check ends with Abort.
    const QScopedValueRollback in_uscita(ARC->comportamento.controllo_in_uscita, true);
    controllo_deposito(true);
    controllo_commessa(true);
    // Runs after the job's check because the sub-job is looked up under that job.
    controllo_sottocommessa(true);
    controllo_impianto(true);
}

// The checks have already run when the button took the focus, so the click has only to close.
void TGESMOV02::v_confermaClick(QObject*) { Close(); }

void TGESMOV02::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Other modifiers are masked out: Qt adds the keypad one to the numeric pad's Enter, and Ctrl
    // with that key would otherwise fail the comparison below.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Plain Escape drops the row's pending changes, then still reaches the base's handling at the
    // end.
    if (key == Qt::Key_Escape && m == Qt::NoModifier)
        form_chiamante->tabella_righe->Cancel();
    if (vcl::tasto_invio(key) && m == Qt::ControlModifier) {
        key = 0;
        // Giving the button the focus triggers v_confermaEnter, so Ctrl+Enter runs the same checks
        // as reaching it by hand. The key is zeroed and the base is not called, so it isn't
        // handled twice.
        assegna_fuoco_controllo(v_conferma);
        return;
    }
    TFORMBASE::FormKeyDown(key, shift);
}

void inizializza_QVGESMOV02() { vcl::register_form<TGESMOV02>(QStringLiteral("TGESMOV02")); }
