/*
 * A dialog that edits further fields of the caller's current record directly in the caller's
 * dataset, with no copy of its own. Values written are therefore in that record at once, and
 * Escape has to cancel them there.
 */
#include "dati_extra_ordine.h"

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "tasto_invio.h"
#include "TDataSet.h"
#include "TField.h"
#include "TRzButton.h"

tdati_extra_ordine::tdati_extra_ordine(QWidget* owner) : TFORMBASE(owner) {}

void tdati_extra_ordine::CreateComponents()
{
    TFORMBASE::CreateComponents();
    v_conferma = vcl::componente<vcl::TRzButton>(this, QStringLiteral("v_conferma"), {10, 10, 95, 28},
                                                 QStringLiteral("Conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
}

void tdati_extra_ordine::FormShow()
{
    // Links are made at show time, against the data source of the caller, before the base class
    // shows the form.
    for (const auto& collega : collega_)
        collega(sorgente_chiamante());
    tabella_lookup_collegato = dati_chiamante();
    TFORMBASE::FormShow();
}

bool tdati_extra_ordine::in_modifica() const { return ARC->dataset_in_modifica(dati_chiamante()); }

QVariant tdati_extra_ordine::valore(const char* nome) const
{
    return dati_chiamante()->FieldByName(QLatin1String(nome))->Value();
}

void tdati_extra_ordine::imposta_valore(const char* nome, const QVariant& valore)
{
    // Nothing is written when the dataset cannot be put in edit.
    if (in_modifica())
        dati_chiamante()->FieldByName(QLatin1String(nome))->set_Value(valore);
}

void tdati_extra_ordine::v_confermaClick(QObject*)
{
    // Runs first, so an exception from it leaves the dialog open.
    controlli_conferma();
    set_ModalResult(vcl::mrOk);
    close();
}

void tdati_extra_ordine::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Other modifiers, such as the keypad's, are masked out so that they do not spoil the
    // comparisons.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (vcl::tasto_invio(key) && m == Qt::ControlModifier) {
        key = 0;
        v_conferma->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (key == Qt::Key_Escape && m == Qt::NoModifier && dati_chiamante())
        dati_chiamante()->Cancel();
    TFORMBASE::FormKeyDown(key, shift);
}
