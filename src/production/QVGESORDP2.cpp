/*
 * Edits one component row in place: the bound fields work on the caller's row dataset.
 * CreateComponents builds the controls and their exit checks, then FormShow fills in the
 * descriptions, sets what may be edited and lastly turns on `controllo`, which the exit checks
 * wait for. The same article check runs on show, on leaving a code and on confirmation; only the
 * last two may stop the user. The calling screen must be set before the form is shown.
 */
#include "QVGESORDP2.h"

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "TDataSet.h"
#include "TField.h"
#include "TRzButton.h"
#include "TRzLabel.h"
#include "collegamento_archivio.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

TGESORDP2::TGESORDP2(QWidget* owner) : tdati_extra_ordine(owner) {}

void TGESORDP2::CreateComponents()
{
    // Must run first: it makes `v_conferma`, which is moved below to suit this form's size.
    tdati_extra_ordine::CreateComponents();
    set_Caption(QStringLiteral("GESORDP2  Dati aggiuntivi riga ordine di produzione"));
    resize(640, 260);
    using vcl::componente;
    // Labels sit 3 pixels below the top of their field to line up with its text: y 120 puts the
    // label at 123.
    const auto etichetta = [this](const char* nome, int y, const char* testo) {
        componente<vcl::TRzLabel>(this, QLatin1String(nome), {10, y + 3, 160, 17}, QString::fromUtf8(testo));
    };
    v_conferma->setGeometry(530, 220, 95, 28);
    etichetta("lbl_note", 50, "note produzione");
    v_note = campo<trzdbmemo_vx>("v_note", "note", {180, 50, 440, 60});
    etichetta("lbl_art_codice_prelevato", 120, "articolo prelevato");
    v_art_codice_prelevato = campo<trzdbedit_vx>("v_art_codice_prelevato", "art_codice_prelevato", {180, 120, 150, 21});
    v_art_descrizione_prelevato = componente<trzedit_vx>(this, QStringLiteral("v_art_descrizione_prelevato"),
                                                         {340, 120, 280, 21});
    etichetta("lbl_quantita_prelevata", 148, "quantità prelevata");
    v_quantita_prelevata = campo<trzdbnumericedit_vx>("v_quantita_prelevata", "quantita_prelevata",
                                                      {180, 148, 110, 21});
    etichetta("lbl_art_codice_standard", 176, "articolo standard");
    v_art_codice_standard = campo<trzdbedit_vx>("v_art_codice_standard", "art_codice_standard", {180, 176, 150, 21});
    v_art_descrizione_standard = componente<trzedit_vx>(this, QStringLiteral("v_art_descrizione_standard"),
                                                        {340, 176, 280, 21});
    // Looked-up text rather than row data, so it is not for typing.
    for (trzedit_vx* e : {v_art_descrizione_prelevato, v_art_descrizione_standard})
        e->set_ReadOnly(true);
    for (trzdbedit_vx* c : {v_art_codice_prelevato, v_art_codice_standard})
        imposta_lookup(
            c, {QStringLiteral("arc.arcdit"), QStringLiteral("art"), QStringLiteral("ART"), QStringLiteral("GESART")});
    // An unknown code aborts inside the check, so the decimals are only recomputed for an existing
    // article or an emptied field.
    v_art_codice_prelevato->OnExit = [this](QObject*) {
        if (!controllo)
            return;
        controlla_articolo(v_art_codice_prelevato, v_art_descrizione_prelevato, true);
        decimali_prelevato();
    };
    v_art_codice_standard->OnExit = [this](QObject*) {
        if (controllo)
            controlla_articolo(v_art_codice_standard, v_art_descrizione_standard, true);
    };
}

TDataSet* TGESORDP2::dati_chiamante() const { return form_chiamante ? form_chiamante->tabella_righe : nullptr; }

TDataSource* TGESORDP2::sorgente_chiamante() const
{
    return form_chiamante ? form_chiamante->tabella_righe_ds : nullptr;
}

void TGESORDP2::FormShow()
{
    tdati_extra_ordine::FormShow();
    // The unloading asks for the withdrawn article itself, and a fulfilled
    // order's withdrawals are history.
    TDataSet* testata = form_chiamante->tabella;
    // With no row for the order's type `apri` gives false and the field is not read, so the type
    // counts as not interactive.
    auto top = db::query(ARC->arcdit,
                         QStringLiteral("select scarico_componenti_interattivo from top where codice "
                                        "= :codice"));
    const bool interattivo = top->apri({{"codice", testata->FieldByName(QStringLiteral("top_codice"))->AsString()}}) &&
        top->Fields(0)->AsString() == QLatin1String("si");
    // Either condition is enough: an "evaso" order is locked whatever its type, an "inserito" one
    // only when its type has "si".
    const bool sola_lettura = testata->FieldByName(QStringLiteral("situazione"))->AsString() ==
            QLatin1String("evaso") ||
        interattivo;
    v_art_codice_prelevato->set_ReadOnly(sola_lettura);
    v_quantita_prelevata->set_ReadOnly(sola_lettura);
    v_quantita_prelevata->set_DisplayFormat(ARC->formati.maschera_quantita);
    decimali_prelevato();
    visualizza_descrizioni();
    // Turned on after the fields are filled, so a focus change during the set-up cannot raise a
    // refusal.
    controllo = true;
    v_note->setFocus(Qt::OtherFocusReason);
}

void TGESORDP2::decimali_prelevato()
{
    // The decimals depend on the article now in the row, so this has to run again whenever that
    // code changes.
    v_quantita_prelevata->set_decimalplaces(ARC->decimali_unita_misura(valore("art_codice_prelevato").toString(), {}));
}

void TGESORDP2::visualizza_descrizioni()
{
    tdati_extra_ordine::visualizza_descrizioni();
    // The check below reads the caller's dataset, which is null without a calling screen.
    if (!form_chiamante)
        return;
    controlla_articolo(v_art_codice_prelevato, v_art_descrizione_prelevato, false);
    controlla_articolo(v_art_codice_standard, v_art_descrizione_standard, false);
}

void TGESORDP2::controlla_articolo(trzdbedit_vx* campo, trzedit_vx* descrizione, bool blocco)
{
    // Cleared first, so an emptied or unknown code does not keep the previous article's
    // description.
    descrizione->set_Text(QString());
    // The code comes from the dataset through the control's own field name, which lets one method
    // serve both articles.
    const QString codice = dati_chiamante()->FieldByName(campo->DataField())->AsString();
    if (codice.isEmpty())
        return;
    // The first part is trimmed before joining: "Vite  " and "M8" give "Vite M8".
    auto art = db::query(
        ARC->arcdit,
        QStringLiteral("select concat(trim(descrizione1), ' ', descrizione2) from art where codice = :codice"));
    if (art->apri({{"codice", codice}})) {
        descrizione->set_Text(art->Fields(0)->AsString());
        return;
    }
    if (!blocco)
        return;
    // Abort leaves the calling event at once, so the message and the focus must come before it.
    mostra_messaggio(1, codice);
    assegna_fuoco_controllo(campo);
    vcl::Abort();
}

void TGESORDP2::controlli_conferma()
{
    // The codes are checked again even if their fields were never left; the first unknown one
    // stops the confirmation.
    controllo_campi();
    controlla_articolo(v_art_codice_prelevato, v_art_descrizione_prelevato, true);
    controlla_articolo(v_art_codice_standard, v_art_descrizione_standard, true);
}

void inizializza_QVGESORDP2() { vcl::register_form<TGESORDP2>(QStringLiteral("TGESORDP2")); }
