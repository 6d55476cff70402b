// The sales print's output step and its mode buttons: plain output in one
// run with its attachments opened, else the dispatch (invio_documenti.h) one
// run per document, then the form closes.
#include "QVSTAVEN.h"

#include "TRzCheckBox.h"
#include "TRzToolButton.h"
#include "DMARC.h"
#include "invio_documenti.h"
#include "raizeedit_vx.h"

// Without per-document dispatch the inherited print runs once and the attachments are opened after
// it; with it, `invio` does the whole output and the form closes. The e-mail and PDF handlers let
// the inherited handler run first, then read the button's Down state to set the per-customer check
// box and the print type. The combined print and PDF button shuts those three buttons while it is
// down.
void TSTAVEN::esegue_stampa()
{
    if (!invio->per_documento()) {
        TSTAMPA::esegue_stampa();
        invio->apri_allegati();
        return;
    }
    invio->invia();
    Close();
}

// Names the base class, since this class's esegue_stampa() would ask per_documento() again and
// start another dispatch.
void TSTAVEN::stampa_documento_inviato() { TSTAMPA::esegue_stampa(); }

// ---------------------------------------------------------------------------
// Tool buttons

void TSTAVEN::stampa_per_cliente(bool premuto)
{
    // A check box has no read-only look of its own: disabled instead.
    v_stampa_cliente->set_Checked(premuto);
    v_stampa_cliente->setEnabled(!premuto);
}

void TSTAVEN::tool_emailClick(QObject* sender)
{
    TSTAMPA::tool_emailClick(sender);
    stampa_per_cliente(tool_email->Down());
    abilita_uscite(!tool_email->Down());
    abilita_tipo_stampa();
}

void TSTAVEN::tool_email_interattivoClick(QObject* sender)
{
    TSTAMPA::tool_email_interattivoClick(sender);
    stampa_per_cliente(tool_email_interattivo->Down());
    abilita_tipo_stampa();
}

void TSTAVEN::tool_pdfClick(QObject* sender)
{
    TSTAMPA::tool_pdfClick(sender);
    // Unlike stampa_per_cliente(), releasing the button leaves the box checked and only enables it
    // again.
    if (tool_pdf->Down())
        v_stampa_cliente->set_Checked(true);
    v_stampa_cliente->setEnabled(!tool_pdf->Down());
    abilita_tipo_stampa();
}

void TSTAVEN::tool_stampa_pdfClick(QObject*)
{
    const bool premuto = tool_stampa_pdf->Down();
    for (vcl::TRzToolButton* b : {tool_pdf, tool_email, tool_email_interattivo})
        b->setEnabled(!premuto);
    if (premuto) {
        invio_email = false;
        forzatura_stampante();
        v_stampa_cliente->set_Checked(true);
    }
    v_stampa_cliente->setEnabled(!premuto);
    abilita_uscite(!premuto);
    abilita_tipo_stampa();
}

void TSTAVEN::abilita_tipo_stampa()
{
    if (tool_email->Down() || tool_email_interattivo->Down() || tool_pdf->Down())
        ARC->disabilita_campo(v_tipo_stampa);
    else
        ARC->abilita_campo(v_tipo_stampa, false);
}

// While the PDF button is down, a click on v_visualizza or v_file is turned back: the clicked
// button is released and v_stampa pressed in its place.
void TSTAVEN::v_uscita_pdfClick(QObject* sender)
{
    v_uscitaClick(sender);
    if (!tool_pdf->Down())
        return;
    if (auto* b = qobject_cast<vcl::TRzToolButton*>(sender))
        b->set_Down(false);
    v_stampa->set_Down(true);
}

void TSTAVEN::collega_eventi_invio()
{
    tool_stampa_pdf->OnClick = [this](QObject* s) { tool_stampa_pdfClick(s); };
    for (vcl::TRzToolButton* b : {v_visualizza, v_file})
        b->OnClick = [this](QObject* s) { v_uscita_pdfClick(s); };
}
