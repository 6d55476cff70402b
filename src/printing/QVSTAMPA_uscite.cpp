// The print form's outputs, e-mail and PDF modes, keys, panels, saved sets
// and Conferma.
#include <QCoreApplication>
#include <QScopedValueRollback>
#include <algorithm>
#include <array>
#include <cmath>

#include "DMARC.h"
#include "Exception.h"
#include "QVELABORA.h"
#include "QVSTAMPA.h"
#include "costanti_schermata.h"
#include "TProgressBar.h"
#include "TRzBitBtn.h"
#include "TRzPanel.h"
#include "TRzStatusBar.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TStatusPanel.h"
#include "ZZPARSEL.h"
#include "campo_sessione.h"
#include "cursore_schermo.h"
#include "mostra_messaggio.h"
#include "raizeedit_vx.h"

namespace {

// Qt adds a keypad flag to keys of the numeric pad. Without this mask Ctrl with the pad's Enter
// would not equal plain Ctrl in FormKeyDown, and the key would be ignored.
Qt::KeyboardModifiers modificatori_stampa(Qt::KeyboardModifiers shift)
{
    return shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

} // namespace

// ---------------------------------------------------------------------------
// Outputs

void TSTAMPA::forzatura_stampante()
{
    // With the print button disabled only the two direct modes may go on. In the other case
    // chiudi_e_interrompi leaves by an exception, so the button is not pressed and the caller's
    // remaining steps do not run.
    if (!v_stampa->isEnabled() && !stampa_diretta_pdf && !stampa_diretta_documenti) {
        mostra_messaggio(0, QStringLiteral("il programma non è abilitato alla stampa"));
        chiudi_e_interrompi();
    }
    v_stampa->set_Down(true);
}

void TSTAMPA::abilita_uscite(bool abilita)
{
    const std::pair<const QString*, vcl::TRzToolButton*> uscite[] = {
        {&print_visualizza, v_visualizza}, {&print_stampa, v_stampa}, {&print_file, v_file}, {&print_excel, v_excel}};
    // An output whose setting is "no" is left as it is, in both directions, so enabling the others
    // does not bring it back.
    for (const auto& [impostazione, bottone] : uscite)
        if (*impostazione != QLatin1String("no"))
            bottone->setEnabled(abilita);
    // Excel has conditions beyond its setting, so it is switched off again after the loop may have
    // switched it on.
    if (v_excel->isEnabled() && (!abilita_excel || stampa_diretta_pdf || stampa_diretta_documenti))
        v_excel->setEnabled(false);
}

bool TSTAMPA::uscita_usabile(vcl::TRzToolButton* b) const { return b->isEnabled() && (b != v_excel || abilita_excel); }

vcl::TRzToolButton* TSTAMPA::uscita_successiva(vcl::TRzToolButton* attuale) const
{
    const std::array<vcl::TRzToolButton*, 4> giro{v_visualizza, v_stampa, v_file, v_excel};
    const auto dove = std::find(giro.begin(), giro.end(), attuale);
    const int da = dove == giro.end() ? -1 : int(dove - giro.begin());
    for (int passo = 1; passo < 4; ++passo) {
        // The modulo closes the ring. From v_file (index 2) the steps give 3, 0 and 1: v_excel,
        // v_visualizza, v_stampa. The current button itself is not tried.
        vcl::TRzToolButton* b = giro[size_t((da + passo + 4) % 4)];
        if (uscita_usabile(b))
            return b;
    }
    // Null means that no other output can be used; FormKeyDown then leaves the pressed button
    // alone.
    return nullptr;
}

void TSTAMPA::v_uscitaClick(QObject*)
{
    // E-mail always prints through the PDF device.
    if (invio_email)
        forzatura_stampante();
}

// ---------------------------------------------------------------------------
// E-mail and PDF modes

void TSTAMPA::registra_esclusioni_programma()
{
    // The snapshot is taken once, before a mode has disabled anything. Taken later, it would count
    // buttons switched off by a mode as excluded by the program, and riabilita_uscite would not
    // give them back.
    if (esclusioni_registrate)
        return;
    esclusioni_registrate = true;
    for (vcl::TRzToolButton* b :
         {v_visualizza, v_stampa, v_file, v_excel, tool_email, tool_email_interattivo, tool_email_report, tool_pdf})
        if (!b->isEnabled())
            escluse_dal_programma << b;
}

bool TSTAMPA::uscita_consentita(vcl::TRzToolButton* b) const
{
    // The program's own exclusions come before every setting, so no setting can reopen a button
    // the program had closed.
    if (escluse_dal_programma.contains(b))
        return false;
    // Only the word "no" forbids an output; an empty setting allows it.
    const auto consentita = [](const QString& impostazione) { return impostazione != QLatin1String("no"); };
    if (b == v_visualizza)
        return consentita(print_visualizza);
    if (b == v_stampa)
        return consentita(print_stampa);
    if (b == v_file)
        return consentita(print_file);
    if (b == v_excel)
        return consentita(print_excel) && abilita_excel && !stampa_diretta_pdf && !stampa_diretta_documenti;
    if (b == tool_pdf)
        return !stampa_diretta_pdf;
    // The report by e-mail needs the user's own mail settings, while the other two e-mail buttons
    // fall through to true.
    if (b == tool_email_report)
        return posta_utente_impostata();
    return true;
}

bool TSTAMPA::posta_utente_impostata() const
{
    // Both the host and the address are needed, and a value made of blanks counts as missing.
    return !impostazione_utente(QStringLiteral("user_host")).trimmed().isEmpty() &&
        !impostazione_utente(QStringLiteral("user_e_mail")).trimmed().isEmpty();
}

// Leaving a mode decides each button afresh instead of just enabling it, so those closed for other
// reasons stay closed.
void TSTAMPA::riabilita_uscite(std::initializer_list<vcl::TRzToolButton*> bottoni)
{
    for (vcl::TRzToolButton* b : bottoni)
        b->setEnabled(uscita_consentita(b));
}

// The two e-mail buttons share this code and exclude each other: altro is the one to block. The
// button just clicked is not disabled, so that it can be released.
void TSTAMPA::modo_email(vcl::TRzToolButton* bottone, vcl::TRzToolButton* altro)
{
    registra_esclusioni_programma();
    if (bottone->Down()) {
        invio_email = true;
        // This has to come before abilita_uscite(false), which may disable v_stampa: the check
        // inside would then take the printer for forbidden and close the form.
        forzatura_stampante();
        ARC->disabilita_campo(altro);
        ARC->disabilita_campo(tool_email_report);
        tool_pdf->setEnabled(false);
        abilita_uscite(false);
        return;
    }
    // On release the flag is cleared first, then every button the mode may have blocked is decided
    // again.
    invio_email = false;
    riabilita_uscite({altro, tool_email_report, tool_pdf, v_visualizza, v_stampa, v_file, v_excel});
}

void TSTAMPA::tool_emailClick(QObject*) { modo_email(tool_email, tool_email_interattivo); }

void TSTAMPA::tool_email_interattivoClick(QObject*) { modo_email(tool_email_interattivo, tool_email); }

void TSTAMPA::tool_email_reportClick(QObject*)
{
    registra_esclusioni_programma();
    if (tool_email_report->Down()) {
        // The print button is pressed before it is disabled, because v_confermaClick later reads
        // its Down(). Unlike modo_email, this mode leaves invio_email unchanged.
        v_stampa->set_Down(true);
        for (vcl::TRzToolButton* b : {v_visualizza, v_stampa, v_file, v_excel, tool_pdf})
            b->setEnabled(false);
        ARC->disabilita_campo(tool_email);
        ARC->disabilita_campo(tool_email_interattivo);
        return;
    }
    riabilita_uscite({v_visualizza, v_stampa, v_file, v_excel, tool_pdf, tool_email, tool_email_interattivo});
}

void TSTAMPA::tool_pdfClick(QObject*)
{
    registra_esclusioni_programma();
    imposta_modo_pdf(tool_pdf->Down());
}

void TSTAMPA::imposta_modo_pdf(bool premuto)
{
    if (!premuto) {
        riabilita_uscite(
            {tool_email, tool_email_interattivo, tool_email_report, v_visualizza, v_stampa, v_file, v_excel});
        return;
    }
    // PDF and e-mail exclude each other, so the e-mail flag is dropped and its three buttons are
    // blocked.
    invio_email = false;
    for (vcl::TRzToolButton* b : {tool_email, tool_email_interattivo, tool_email_report})
        b->setEnabled(false);
    // Same order as in modo_email: choose the printer while its button is still enabled, then
    // close the outputs.
    forzatura_stampante();
    abilita_uscite(false);
}

// The flag is the reverse of the button: pressed means that the filters are not asked for.
void TSTAMPA::tool_filtro_selClick(QObject*) { richiesta_filtri = !tool_filtro_sel->Down(); }

// ---------------------------------------------------------------------------
// Keys

void TSTAMPA::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TFORMBASE::FormKeyDown(key, shift);
    // Ctrl must be the only modifier: Ctrl+Shift+P, for example, does nothing here.
    if (modificatori_stampa(shift) != Qt::ControlModifier)
        return;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl+Enter only moves the focus to Conferma, and only from the parameters or the model
        // box. The isAncestorOf test covers the focus resting on a child of the box, such as its
        // edit field.
        if (parte_attiva == parte::parametri || v_modello->hasFocus() || v_modello->isAncestorOf(focusWidget()))
            assegna_fuoco_controllo(v_conferma);
        break;
    case Qt::Key_F5: v_tool_selezioni_stampa->set_Down(!v_tool_selezioni_stampa->Down()); break;
    case Qt::Key_F1:
    case Qt::Key_P:
        // A zeroed key counts as handled, so it does not go on to do something else as well.
        key = 0;
        if (invio_email) {
            forzatura_stampante();
        } else {
            vcl::TRzToolButton* attuale = nullptr;
            for (vcl::TRzToolButton* b : {v_visualizza, v_stampa, v_file, v_excel})
                if (b->Down())
                    attuale = b;
            if (vcl::TRzToolButton* prossima = uscita_successiva(attuale))
                prossima->set_Down(true);
        }
        break;
    case Qt::Key_Q:
    case Qt::Key_F2:
        if (pannello_bottoni_presente) {
            key = 0;
            tool_filtro_sel->set_Down(!tool_filtro_sel->Down());
            // The handler is called by hand after the button is turned, so that richiesta_filtri
            // follows the new state.
            tool_filtro_selClick(tool_filtro_sel);
        }
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Panels and saved parameter sets

void TSTAMPA::pannello_parametriEnter(QObject*)
{
    parte_attiva = parte::parametri;
    // The qualified name runs this class's own handler, even if a derived form overrides it.
    if (offerta_parsel_dovuta(esiste_parsel, eseguito_parsel, tool_leggi_parsel))
        TSTAMPA::tool_leggi_parselClick(tool_leggi_parsel);
    // v_confermaClick disables the toolbar when it prints; coming back to the parameters makes it
    // usable again.
    toolbar->setEnabled(true);
}

void TSTAMPA::pannello_parametriExit(QObject*)
{
    {
        // The flag is true just for the length of the check. The rollback restores its old value
        // even when controllo_campi leaves by an exception, which a plain assignment afterwards
        // would not do.
        const QScopedValueRollback in_corso(controllo_campi_in_corso, true);
        controllo_campi();
    }
    tool_leggi_parsel->setEnabled(false);
}

void TSTAMPA::pannello_selezioneEnter(QObject*)
{
    parte_attiva = parte::selezione;
    modello_da_valore_campo();
    // A set can be saved only while the focus is in the selection panel; pannello_selezioneExit
    // switches the button off again.
    tool_salva_parsel->setEnabled(true);
}

void TSTAMPA::pannello_selezioneExit(QObject*) { tool_salva_parsel->setEnabled(false); }

void TSTAMPA::tool_leggi_parselClick(QObject*)
{
    {
        // The inner block destroys the TPARSEL before the form refreshes itself with the values
        // just loaded.
        TPARSEL parsel;
        parsel.assegna(ARC->sessione.utente_attivo, programma, this);
    }
    visualizza_stampa_elabora();
}

void TSTAMPA::tool_salva_parselClick(QObject*)
{
    TPARSEL parsel;
    // User, program and form are the same three arguments that assegna gets, so a set is read back
    // under the key it was saved with.
    parsel.memorizza(ARC->sessione.utente_attivo, programma, this);
}

// An empty box (no template folder holds a model) keeps the show's model.
void TSTAMPA::v_modelloExit(QObject*)
{
    if (controllo && v_modello->ItemIndex() >= 0)
        nome_template = v_modello->Text().toUpper();
}

void TSTAMPA::v_confermaEnter(QObject*)
{
    if (v_modello->ItemIndex() >= 0)
        nome_template = v_modello->Text();
}

void TSTAMPA::controllo_campi() { TFORMBASE::controllo_campi(); }

// ---------------------------------------------------------------------------
// Conferma, Esci, Interrompi

// The model's name: from after the first "_" (or the start) to the first
// "." after it.
QString modello_da_nome_file(const QString& nome)
{
    // indexOf gives -1 when there is no "_", and the +1 turns that into the start of the name.
    // "FAT_ven_1.rtm" gives "ven_1", and "ven1" stays "ven1".
    const qsizetype inizio = nome.indexOf(u'_') + 1;
    const qsizetype punto = nome.indexOf(u'.', inizio);
    return punto < 0 ? nome.mid(inizio) : nome.mid(inizio, punto - inizio);
}

void TSTAMPA::v_confermaClick(QObject*)
{
    cursore_schermo(Qt::WaitCursor);
    // The order and the filter are chosen first, while the buttons are still enabled.
    scegli_ordinamento_filtro();
    if (tool_email_report->Down())
        tipo_documento_email = programma;
    modello_selezionato = modello_da_nome_file(v_modello->Text());
    if (v_stampa->Down())
        toolbar->setEnabled(false);
    // Conferma and Esci are blocked so that the run cannot be started twice or the form closed
    // under it by these buttons.
    v_conferma->setEnabled(false);
    v_esci->setEnabled(false);
    if (v_file->Down())
        scegli_file_archivio();
    statusbar->Panels(1)->set_Text(QStringLiteral("elaborazione in esecuzione"));
    // The stop button appears only on forms that allow an interruption; elsewhere Conferma and
    // Esci stay visible but disabled.
    if (interruzione_elaborazione)
        prepara_interruzione();
}

void TSTAMPA::prepara_interruzione()
{
    conferma_elaborazione = true;
    v_conferma->setVisible(false);
    v_esci->setVisible(false);
    // Centres v_esci's height on the model box, one pixel up. With the box at y 100 and 24 high,
    // and v_esci 40 high, the top is 100 + 12 - 20 - 1 = 91.
    const int alto = int(std::lround(v_modello->y() + v_modello->height() / 2.0 - v_esci->height() / 2.0 - 1));
    v_interrompi->setGeometry(v_esci->x(), alto, v_esci->width(), v_interrompi->height());
    v_interrompi->setVisible(true);
    // Lets the window repaint at once, so that the stop button shows before the work goes on.
    QCoreApplication::processEvents();
}

void TSTAMPA::v_esciClick(QObject*) { Close(); }

void TSTAMPA::v_interrompiClick(QObject*)
{
    // The click only leaves a request, and only once a run has been confirmed. The run ends at the
    // next controllo_interrompi, between two records and not in the middle of one.
    if (conferma_elaborazione)
        premuto_interruzione_elaborazione = true;
}

void TSTAMPA::controllo_interrompi()
{
    // Meant to be called once for each record: the bar moves at every call, even where the run
    // cannot be interrupted.
    ProgressBar->StepIt();
    if (!interruzione_elaborazione)
        return;
    // Not at every record: repainting the bar for each of ten thousand rows
    // cost more than writing them, and the button still answers at once. A
    // press already seen stops the run at the next record all the same.
    if (!messaggi_elaborati.isValid() || messaggi_elaborati.elapsed() >= 40) {
        // The timer is not valid at the first call, so events are handled at once and then at most
        // every 40 ms. Ten thousand records of 1 ms each take 10 seconds and cause about 250
        // rounds instead of 10,000.
        messaggi_elaborati.start();
        QCoreApplication::processEvents();
    }
    if (premuto_interruzione_elaborazione)
        chiudi_e_interrompi();
}

void TSTAMPA::chiudi_e_interrompi()
{
    Close();
    // Abort raises the silent exception, which shows no message and unwinds the whole run. Nothing
    // after a call to this method is executed, and callers such as forzatura_stampante count on
    // that.
    vcl::Abort();
}
