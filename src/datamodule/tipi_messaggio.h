#pragma once
// The kinds of message the message service knows, with what each of its
// presentations makes of them: the classic dialog, the task dialog and the
// own form TMESSAGGIO.
#include "ModalResult.h"

// The task dialog's layouts; `nessuno` for a kind it does not show.
enum class gruppo_task_dialog { nessuno, errore, attenzione, informazione, conferma };

struct tipo_messaggio {
    int tipo;
    vcl::MsgDlgType tipo_classico;
    int pulsanti;    // MsgButton bits of the classic dialog
    int predefinito; // ModalResult of the preselected button; mrNone: the dialog's own
    gruppo_task_dialog gruppo;
    const char* suffisso_titolo; // appended to the own form's caption
    const char* immagine;        // object name of the own form's picture, or nullptr
};

// The kind, or nullptr for a code the service does not know (it shows nothing).
const tipo_messaggio* cerca_tipo_messaggio(int tipo);

// A yes/no question (kinds 300, 301, 303, 304); kind 400 has its own answers.
bool e_domanda(const tipo_messaggio& tipo);
