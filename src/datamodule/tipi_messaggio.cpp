/*
 * Turns a message code into the constant row that drives each presentation. The rows live as long
 * as the program, so a returned pointer can be kept; e_domanda then judges a row already found.
 */
#include "tipi_messaggio.h"

namespace {

constexpr const char* kErrore = "   ERRORE";
constexpr const char* kAvviso = "   AVVISO";
constexpr const char* kRichiesta = "   RICHIESTA";
constexpr int kSiNo = vcl::mbYes | vcl::mbNo;
constexpr auto kGruppoErrore = gruppo_task_dialog::errore;
constexpr auto kGruppoAttenzione = gruppo_task_dialog::attenzione;
// Layout and classic type are chosen separately: 201 and 202 are warnings shown with this layout,
// while 200 uses the attention one.
constexpr auto kGruppoInformazione = gruppo_task_dialog::informazione;
// Within this layout 300 and 301 differ only in the preselected button, Yes for the first and No
// for the second.
constexpr auto kGruppoConferma = gruppo_task_dialog::conferma;

// Kinds 3 and 4 take on the own form the look of their task-dialog layout
// (a warning and an error): no screen sends them, so the choice is ours.
const tipo_messaggio kTipi[] = {
    {0, vcl::mtError, vcl::mbOK, vcl::mrNone, kGruppoErrore, kErrore, "immagine_errore"},
    {1, vcl::mtError, vcl::mbOK, vcl::mrNone, kGruppoErrore, kErrore, "immagine_errore"},
    {2, vcl::mtError, vcl::mbOK, vcl::mrNone, kGruppoErrore, kErrore, "immagine_errore"},
    {3, vcl::mtError, vcl::mbOK, vcl::mrNone, kGruppoAttenzione, kAvviso, "immagine_warning"},
    {4, vcl::mtError, vcl::mbOK, vcl::mrNone, kGruppoErrore, kErrore, "immagine_errore"},
    {100, vcl::mtInformation, vcl::mbOK, vcl::mrNone, kGruppoInformazione, "   CONFERMA", "immagine_info"},
    {200, vcl::mtWarning, vcl::mbOK, vcl::mrNone, kGruppoAttenzione, kAvviso, "immagine_warning"},
    {201, vcl::mtWarning, vcl::mbOK, vcl::mrNone, kGruppoInformazione, kAvviso, "immagine_warning"},
    {202, vcl::mtWarning, vcl::mbOK, vcl::mrNone, kGruppoInformazione, kAvviso, "immagine_warning"},
    {300, vcl::mtConfirmation, kSiNo, vcl::mrYes, kGruppoConferma, kRichiesta, "immagine_question"},
    {301, vcl::mtConfirmation, kSiNo, vcl::mrNo, kGruppoConferma, kRichiesta, "immagine_question"},
    {303, vcl::mtConfirmation, kSiNo, vcl::mrYes, kGruppoConferma, kRichiesta, "immagine_question"},
    {304, vcl::mtConfirmation, kSiNo, vcl::mrNo, kGruppoConferma, kRichiesta, "immagine_question"},
    // The task dialog and the own form never show it.
    {400, vcl::mtConfirmation, kSiNo | vcl::mbYesToAll, vcl::mrYes, gruppo_task_dialog::nessuno, "", nullptr},
};

} // namespace

// The codes have gaps, 302 for example, so test the result before passing the row to e_domanda,
// which takes a reference.
const tipo_messaggio* cerca_tipo_messaggio(int tipo)
{
    for (const tipo_messaggio& t : kTipi)
        if (t.tipo == tipo)
            return &t;
    return nullptr;
}

// Judged by layout and not by buttons: kind 400 also has Yes and No but gives false, because its
// layout is nessuno.
bool e_domanda(const tipo_messaggio& tipo) { return tipo.gruppo == gruppo_task_dialog::conferma; }
